// The Python task builder: script.py + python.json + the DSL configuration
// -> a SECURE_PYTHON task, with output slots matched to the server's by a
// stable slot id.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "wfdsl/model.h"
#include "wfexport/build.h"
#include "wfexport/node_files.h"

namespace pivrawf::wfexport {

// `deps`, when given, is added to the task (see DependencyMembers).
Result<json::Object> buildPythonTask(const wfdsl::WfNode& node, const BuildContext& ctx,
                                     DependencyMembers* deps = nullptr);
Result<json::Object> buildPythonParams(const wfdsl::PythonConfig& cfg, const std::string& script,
                                       const json::Object& sidecar);
Result<json::Array> mergeOutputs(const wfdsl::Slice<wfdsl::PythonOutput>& dsl, const json::Array& server);

Error ValidatePythonOutputIDs(std::string_view nodeID, const json::Object& params);
Error ValidatePythonOutputNames(std::string_view nodeID, const json::Object& params);
Error ValidatePythonOutputBindings(std::string_view nodeID, const json::Object& params);
Error ValidatePythonScriptPaths(std::string_view nodeID, std::string_view script);

}  // namespace pivrawf::wfexport
