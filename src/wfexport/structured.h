// The task builders of the structured node types (SQL, HTTP, Shell,
// Dataset, parameter assignment, Switch, Loop).
//
// A structured node may keep the full server task in nodes/<id>/task.json;
// the builder then overlays only the members the DSL owns, so members the
// platform manages survive export and save. HTTP credentials, which the
// workspace keeps redacted, are carried over from that base only while the
// request still goes to the same origin (headers) or the same path (query
// parameters).
#pragma once

#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "wfdsl/model.h"
#include "wfexport/build.h"
#include "wfexport/node_files.h"

namespace pivrawf::wfexport {

// The task object of a SQL, HTTP, SHELL, DATASET, PARAMETER_ASSIGNMENT,
// SWITCH or LOOP node (without the dependency members).
// `deps`, when given, may be added to the task (see DependencyMembers).
Result<json::Object> buildStructuredTask(const wfdsl::WfNode& node, const BuildContext& ctx,
                                         DependencyMembers* deps = nullptr);

// One HTTP request object ("connectionConfig" / "recursionConnectionConfig").
// A body file read failure is returned unwrapped. `nodesDirFD` as for
// readNodeFile.
Result<json::Object> buildHTTPConnection(const std::string& workspaceDir, std::string_view nodeID,
                                         std::string_view method, std::string_view rawURL,
                                         const wfdsl::StringMap& headers, const wfdsl::StringMap& query,
                                         std::string_view bodyFile, const wfdsl::HTTPAuthentication* auth,
                                         int nodesDirFD = -1);

// After the merge with the base: the request members the DSL controls.
void applyHTTPControlledFields(json::Object& task, const json::Object& base, const wfdsl::HTTPConfig& cfg);
void applyHTTPConnectionControlledFields(json::Object& merged, const json::Object& base,
                                         const wfdsl::HTTPConnection& dsl);
// The DSL map, plus (when `carry`) every sensitive-named member of `base`
// that the DSL does not set.
json::Object mergeHTTPSensitiveMap(const wfdsl::StringMap& dsl, const json::Value* base, bool carry);

// Drops the members of the data source the node does not use ("DATABASE":
// dsId, dsName, dirPath, displayType; otherwise cnId, acId).
void applyParameterAssignmentControlledFields(json::Object& task, std::string_view dataSourceType);

json::Array buildSwitchBranches(const wfdsl::Slice<wfdsl::SwitchBranch>& branches);
json::Array buildSwitchConditions(const wfdsl::Slice<wfdsl::SwitchCondition>& conditions);

// The placeholder follow-up request of an HTTP node without recursion.
json::Object placeholderHTTPConnection();

// A sub-workflow or Loop parameter mapping list ("paramType" defaulting to
// `defaultParamType`).
json::Array buildParamMappings(const wfdsl::Slice<wfdsl::ParamMapping>& mappings, std::string_view defaultParamType);

}  // namespace pivrawf::wfexport
