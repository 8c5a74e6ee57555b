// The interpreter for scripts: evaluates one type-checked Go file of
// package main with Go's semantics (exact constants, wrapping integer
// arithmetic, slices that share their arrays and grow as Go's do, maps,
// pointers with identity, closures with per-iteration loop variables,
// methods, interfaces, defer/panic/recover). The file may import the one
// host package it is given (go/host.h).
//
// Values are the interpreter's Value on a Heap (value.h), the
// representation the host's functions take and return, so calls into the
// host need no conversion.
//
// A run-time panic that the script does not recover becomes an error that
// names its position ("workflow.go:12:5: panic: runtime error: index out
// of range [3] with length 2"); it never ends the process. A budget of
// evaluation steps, call depth and heap bytes turns a runaway script into
// an error as well.
//
// Not thread-safe; one interpreter per evaluation.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "go/host.h"
#include "go/interp/value.h"
#include "go/types/types.h"

namespace pivrawf::go::interp {

struct Options {
  uint64_t maxSteps = 100'000'000;         // statements, loop iterations and calls
  int maxCallDepth = 10'000;               // nested Go calls
  size_t maxHeapBytes = size_t{512} << 20;  // bytes of run-time objects
  int maxCheckErrors = 10;                 // type errors reported at most
  std::FILE* printOut = stderr;            // where print and println write (Go writes to stderr)
};

class Runtime;

// A package-level function of the evaluated file.
struct FunctionValue {
  const types::Signature* signature = nullptr;
  Value value;  // kFunc
};

class Interpreter {
 public:
  explicit Interpreter(Options options = {});
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Makes `host` the package the file may import. REQUIRES: called once,
  // before evalFile; `host` outlives the interpreter. Fails only when the
  // description is not valid Go.
  Error registerHost(const HostPackage& host);

  // Parses, checks and compiles one file, then initialises its package
  // variables and runs its init functions. Syntax and type errors name
  // positions ("workflow.go:3:5: undefined: x").
  Error evalFile(std::string filename, std::string source);

  // A package-level function by its qualified name ("main.Main"),
  // or the value of a package-level variable or constant of that name: one
  // of a type other than an unnamed function type comes with no signature.
  Result<FunctionValue> lookupFunction(std::string_view qualified) const;

  // Calls a function value; one result per result of its signature.
  Result<std::vector<Value>> call(const FunctionValue& fn, std::span<const Value> args);

  // The host package's named type `name` (after registerHost), for
  // comparing signatures.
  const types::Type* hostType(std::string_view name) const;

  Heap& heap();
  uint64_t steps() const;

 private:
  Options options_;
  std::unique_ptr<types::Universe> universe_;  // until evalFile takes it over
  types::Package* host_ = nullptr;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Heap> heap_;
};

}  // namespace pivrawf::go::interp
