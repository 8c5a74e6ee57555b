// Keeping Python output slot ids stable: the server's Python parameters go
// to nodes/<id>/python.json, and slot ids the builder allocated are written
// back into workflow.go as explicit SlotID fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "go/ast.h"
#include "wfdsl/model.h"

namespace pivrawf::wfexport {

// Writes every member of `params` except "script" to
// nodes/<nodeID>/python.json (0600), git-ignoring it first when it holds
// sensitive data.
Error WritePythonPassthrough(const std::string& workspaceDir, std::string_view nodeID, const json::Object& params);
// The bytes WritePythonPassthrough writes for `params`.
std::string PythonPassthroughContent(const json::Object& params);

// After a successful build: writes the slot id of every Python output that
// workflow.go declares without SlotID back into workflow.go (syntax-tree
// edit, gofmt layout, atomic replace). Every failure leaves the file as it
// was.
//
// The write-back must be provably the right place: every PythonNode call
// names its task ID with a string literal, the node's ID appears in exactly
// one such call, and exactly one output literal there has the allocated
// name and no (or a blank) SlotID. Otherwise it fails and asks the user to
// fill SlotID in by hand.
Error StabilizePythonOutputSlotIDs(const std::string& workspaceDir, const wfdsl::Workflow& wf,
                                   const json::Array& tasks);

// The value of a string literal ("..." or `...`); nothing for any other
// expression.
std::optional<std::string> stringLiteral(const go::ast::Expr* expr);

}  // namespace pivrawf::wfexport
