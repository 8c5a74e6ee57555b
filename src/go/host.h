// The host package: the one package a script may import, provided by the
// program that embeds the checker and the interpreter. The embedder
// describes it once, as data, and hands the description to both (the way
// go/types is handed an importer): its import path and name, its types as
// Go source, its constants, its variables with their initial values, its
// functions with the native code that runs them, and the layouts of the
// struct types whose values the host reads back.
//
// The checker turns the description into a package (types::newHostPackage)
// and checks it like source; the interpreter calls the native functions
// with its own values (go/interp/value.h) and makes the host's records
// with their layouts, so the host recognises them when it reads them.
//
// A description is immutable and must outlive every check and
// interpreter given it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "go/interp/value.h"

namespace pivrawf::go {

struct HostSymbol {
  enum class Kind { kType, kConst, kVar, kFunc };

  std::string_view name;
  Kind kind = Kind::kType;
  // kType: the underlying type as Go source ("string", "func(*Option)",
  // "struct {\n\tName string\n}"); kConst, kVar: the declared type
  // ("Mode", "[]Mode"); kFunc: the signature ("func(name string, opts
  // ...Option) *Item").
  std::string goType;
  const interp::RecordLayout* record = nullptr;            // kType of a struct the host reads back
  std::string_view constValue;                              // kConst: a text constant's value
  interp::Value (*varInit)(interp::Heap&) = nullptr;        // kVar: a fresh initial value per evaluation
  const interp::Callable* function = nullptr;               // kFunc

  // One symbol of each kind (a record type passes its layout).
  static HostSymbol makeType(std::string_view name, std::string underlying,
                             const interp::RecordLayout* record = nullptr) {
    HostSymbol s(name, Kind::kType, std::move(underlying));
    s.record = record;
    return s;
  }
  static HostSymbol makeConst(std::string_view name, std::string type, std::string_view value) {
    HostSymbol s(name, Kind::kConst, std::move(type));
    s.constValue = value;
    return s;
  }
  static HostSymbol makeVar(std::string_view name, std::string type, interp::Value (*init)(interp::Heap&)) {
    HostSymbol s(name, Kind::kVar, std::move(type));
    s.varInit = init;
    return s;
  }
  static HostSymbol makeFunc(std::string_view name, std::string signature, const interp::Callable& fn) {
    HostSymbol s(name, Kind::kFunc, std::move(signature));
    s.function = &fn;
    return s;
  }

 private:
  HostSymbol(std::string_view n, Kind k, std::string t) : name(n), kind(k), goType(std::move(t)) {}
};

// A type of another package that signatures name but scripts cannot import
// (json.Number). Its run-time type is the interpreter's predeclared one of
// the same qualified name.
struct HostHiddenType {
  std::string_view package;     // import path: "encoding/json"
  std::string_view name;        // "Number"
  std::string_view qualified;   // as signatures spell it: "json.Number"
  std::string_view underlying;  // a predeclared type: "string"
};

struct HostPackage {
  std::string_view path;  // the import path
  std::string_view name;  // the package name
  // How messages name the scripts that import the package ("goroutines
  // (go statements) are not supported in <scripts>").
  std::string_view scripts;
  // In the order the package declares them: types, constants, variables,
  // functions.
  std::vector<HostSymbol> symbols;
  std::vector<HostHiddenType> hiddenTypes;

  // The symbol of that name, or null.
  const HostSymbol* find(std::string_view symbolName) const {
    for (const HostSymbol& s : symbols) {
      if (s.name == symbolName) return &s;
    }
    return nullptr;
  }
};

}  // namespace pivrawf::go
