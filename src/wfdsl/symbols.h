// The package "pivrawf/wfdsl" as workflow.go sees it, described to the
// checker and the interpreter as their host package (go/host.h): exactly
// 83 names (32 types, 17 constants, 3 list variables, 31 functions).
//
// Types: records carry the layout of their RecordDesc (records.h) and
// `goType` holds the struct type text; the other named types hold their
// underlying type ("string" for NodeType, DependencyCondition and
// UpdateMode; "func(*Param)" for ParamOption). Constants are typed text
// constants. Variables are lists whose initial value each interpreter
// creates afresh with `varInit`. Functions carry their Go signature and a
// Callable taking and returning the interpreter's run-time values.
//
// Signatures mention one type workflow.go cannot name: `json.Number`, the
// result of ExactNumber (a named string type of package encoding/json,
// listed among the hidden types). An `any` argument is passed as a kIface
// value; a string held in one uses predeclaredType("string").
//
// Errors returned by the functions are Go run-time panics (for example
// calling a nil ParamOption).
#pragma once

#include <string_view>

#include "go/host.h"
#include "wfdsl/records.h"

namespace pivrawf::wfdsl {

inline constexpr std::string_view kDSLImportPath = "pivrawf/wfdsl";
inline constexpr std::string_view kDSLPackageName = "wfdsl";

// The one description of the package: its 83 symbols (types, constants,
// variables, functions, each group in the order the package declares
// them) and the hidden types their signatures use.
const go::HostPackage& dslPackage();

}  // namespace pivrawf::wfdsl
