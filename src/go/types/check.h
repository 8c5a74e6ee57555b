// The type checker for scripts: Go's typing rules for one file of package
// main that may import only the host package (go/host.h).
//
// Errors read like the Go compiler's ("workflow.go:12:5: cannot use 1
// (untyped int constant) as string value in struct literal"). Language
// features a script has no use for (goroutines, channels, select,
// generics, complex numbers, goto, unsafe, cgo, //go: directives) are
// rejected with a positioned error that names them.
//
// The result keeps everything the interpreter needs: the type and mode of
// every expression, the object of every identifier, field and method
// selections, and per function its frame layout and captured variables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "go/parser.h"
#include "go/types/types.h"

namespace pivrawf::go::types {

// Package-level variables initialised by one declaration, in the order
// Go initialises them (dependencies first).
struct Initializer {
  std::vector<Var*> lhs;         // blank variables included (as null)
  const ast::Expr* rhs = nullptr;  // null: zero values
  const ast::ValueSpec* spec = nullptr;
};

struct Checked {
  std::unique_ptr<Universe> universe;
  Info info;
  Package* main = nullptr;
  Package* host = nullptr;  // null when the file does not import it
  std::vector<Var*> packageVars;       // index = Var::index
  std::vector<Initializer> initOrder;
  std::vector<Func*> initFuncs;        // func init() in source order
  std::vector<std::unique_ptr<FuncInfo>> funcInfos;
};

// The host package as the checker sees it, declared from its description
// in the given universe. Fails only when the description is not valid Go.
// The package keeps pointers into the description.
Result<Package*> newHostPackage(Universe& universe, const HostPackage& description);

// Checks a parsed file in `universe` (which the result then owns); `host`
// is the package the file may import, never null (made by newHostPackage
// in the same universe). At most `maxErrors` errors are collected; the error's text
// lists them one per line.
Result<std::unique_ptr<Checked>> check(const parser::ParsedFile& file, std::unique_ptr<Universe> universe,
                                       Package* host, int maxErrors = 10);

// Go's types.ExprString: a compact rendering of an expression for
// messages ("f(x, y)", "T{…}", "func() {…}").
std::string exprString(const ast::Expr* e);

}  // namespace pivrawf::go::types
