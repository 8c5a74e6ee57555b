// Keeping Python output slot ids stable: the server's Python parameters go
// to nodes/<id>/python.json, and slot ids the builder allocated are written
// back into workflow.go as explicit SlotID fields.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "wfdsl/model.h"

namespace pivrawf::wfexport {

// Writes every member of `params` except "script" to
// nodes/<nodeID>/python.json (0600), git-ignoring it first when it holds
// sensitive data.
Error WritePythonPassthrough(const std::string& workspaceDir, std::string_view nodeID, const json::Object& params);

// After a successful build: writes the slot id of every Python output that
// workflow.go declares without SlotID back into workflow.go (syntax-tree
// edit, gofmt layout, atomic replace). Every failure leaves the file as it
// was.
Error StabilizePythonOutputSlotIDs(const std::string& workspaceDir, const wfdsl::Workflow& wf,
                                   const json::Array& tasks);

}  // namespace pivrawf::wfexport
