// The package "pivrawf/wfdsl" as workflow.go sees it: exactly 83 names
// (32 types, 17 constants, 3 list variables, 31 functions), described as
// data for the interpreter to register.
//
// Types: records carry their RecordDesc (records.h) and `goType` holds the
// struct type text; the other named types hold their underlying type
// ("string" for NodeType, DependencyCondition and UpdateMode;
// "func(*Param)" for ParamOption). Constants are typed text constants.
// Variables are lists whose initial value each interpreter creates afresh
// with `varInit`. Functions carry their Go signature and a Callable taking
// and returning the run-time values of value.h.
//
// Signatures mention one type workflow.go cannot name: `json.Number`, the
// result of ExactNumber (a named string type of package encoding/json,
// listed by dslHiddenTypes()). An `any` argument is passed as a kIface
// value; a string held in one uses predeclaredType("string").
//
// Errors returned by the functions are Go run-time panics (for example
// calling a nil ParamOption).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "wfdsl/records.h"
#include "wfdsl/value.h"

namespace pivrawf::wfdsl {

inline constexpr std::string_view kDSLImportPath = "pivrawf/wfdsl";
inline constexpr std::string_view kDSLPackageName = "wfdsl";

enum class SymbolKind { kType, kConst, kVar, kFunc };

struct Symbol {
  std::string_view name;
  SymbolKind kind = SymbolKind::kType;
  // kType: the underlying type; kConst, kVar: the declared type ("NodeType",
  // "[]NodeType"); kFunc: the signature ("func(id string, deps ...Dep) *WfNode").
  std::string goType;
  const RecordDesc* record = nullptr;   // kType of a record
  std::string_view constValue;          // kConst
  Value (*varInit)(Heap&) = nullptr;    // kVar
  const Callable* function = nullptr;   // kFunc
};

// All 83 symbols: types, constants, variables, functions, each group in the
// order the package declares them.
std::span<const Symbol> dslSymbols();
const Symbol* findDSLSymbol(std::string_view name);

// Types that signatures use but the package does not export.
struct HiddenType {
  std::string_view package;     // import path
  std::string_view name;        // "Number"
  std::string_view qualified;   // as signatures spell it: "json.Number"
  std::string_view underlying;  // "string"
};
std::span<const HiddenType> dslHiddenTypes();

}  // namespace pivrawf::wfdsl
