// This file implements the structured task builders: the default template
// or the base task.json, the per-type "params", the retry and timeout
// controls, the overlay on the base and the members the DSL controls after
// the overlay (HTTP credentials, the parameter-assignment data source).
#include "wfexport/structured.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/format.h"
#include "base/json_merge.h"
#include "base/strings.h"
#include "base/url.h"
#include "redact/redact.h"
#include "redact/restore.h"
#include "wfdsl/validate.h"
#include "wfexport/node_files.h"
#include "wfexport/node_path.h"

namespace pivrawf::wfexport {

namespace {

// The explicit form of "no credentials". It is written out, not left away, so that it can replace
// an authentication that a base file brought in through the merge.
json::Object noAuthentication() {
  return ObjectBuilder(3).add("name", "").add("type", "None").add("value", "").build();
}

// An empty or nil list gives an empty array, never null; compare dirPathValue.
json::Array stringArray(const wfdsl::Slice<std::string>& items) {
  json::Array out;
  out.reserve(items.size());
  for (const std::string& s : items) out.emplace_back(s);
  return out;
}

json::Object stringMapObject(const wfdsl::StringMap& map) {
  ObjectBuilder b(map.size());
  for (const auto& [k, v] : map) b.add(k, v);
  return b.build();
}

// Keeps Go's difference between a nil and an empty slice: nil becomes JSON null and an empty one
// becomes [].
json::Value dirPathValue(const wfdsl::Slice<wfdsl::DirEntry>& dirs) {
  if (dirs.isNil()) return nullptr;
  json::Array out;
  out.reserve(dirs.size());
  for (const wfdsl::DirEntry& d : dirs) {
    out.emplace_back(ObjectBuilder(2).add("dirId", d.DirID).add("dirName", d.DirName).build());
  }
  return out;
}

// Go's int(x) for the small whole numbers that validation lets through;
// values that are not positive give 0 and huge ones saturate instead of
// being undefined.
int64_t truncateToInt(double v) {
  // Written as a negation so that NaN, for which every ordering comparison is false, also gives 0.
  if (!(v > 0)) return 0;
  // 9.2e18 is a little below 2^63, so any value that gets past this line fits the cast. The cast
  // drops the fraction: 2.9 gives 2 and 0.5 gives 0.
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(v);
}

// The members every structured configuration carries.
struct Controls {
  // Goes into the overlay as "desc", while the other two are handed to applyStructuredControls.
  std::string desc;
  wfdsl::RetryConfig retry;
  int64_t timeoutMinutes = 0;
};

// Works for any configuration with members Desc, Retry and TimeoutMinutes. The values are placed
// by position, so their order must follow the fields of Controls.
template <class Config>
Controls controlsOf(const Config& c) {
  return Controls{c.Desc, c.Retry, c.TimeoutMinutes};
}

// Lets the builders read a configuration without testing for null. The fallback is a static, one
// per type, so the returned reference stays valid; otherwise it refers into the node and must not
// outlive it.
template <class Config>
const Config& configOr(const wfdsl::Ptr<Config>& p) {
  static const Config kEmpty{};
  return p ? *p : kEmpty;
}

// Nothing but white space (Unicode's, as trimming sees it). An ASCII
// character that is not white space settles it without decoding the rest.
bool isBlank(std::string_view text) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // A byte from 0x80 up may belong to a Unicode space, so the decision passes to the trim below.
    // "SELECT 1" is settled at its first letter, while a text of ideographic spaces gets here and
    // is then found blank.
    if (c >= 0x80) break;
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  }
  return str::trimSpaceView(text).empty();
}

// The text of a SQL file that must not be blank.
Result<std::string> readSQLFile(const BuildContext& ctx, const wfdsl::WfNode& node, const std::string& file,
                                const char* readFormat, const char* blankFormat) {
  // An empty file name means query.sql in the node's directory.
  auto text = readNodeFile(ctx.workspaceDir, node.NodeID, file.empty() ? "query.sql" : file, ctx.nodesDirFD);
  if (!text) return fail(errorf(readFormat, node.NodeID, text.error()));
  // Only the test ignores white space; the text is returned as read, with its blanks and line
  // ends.
  if (isBlank(*text)) return fail(errorf(blankFormat, node.NodeID));
  return text;
}

// Like the other builders of "params", this returns just that object and hands description, retry
// and timeout back through controls, which buildStructuredTask uses afterwards.
Result<json::Object> sqlParams(const wfdsl::WfNode& node, const BuildContext& ctx, bool hasBase, Controls& controls) {
  const wfdsl::SQLConfig& c = configOr(node.SQL);
  controls = controlsOf(c);
  auto sql = readSQLFile(ctx, node, c.SQLFile, "SQL 节点 %q: %w", "SQL 节点 %q 的 SQL 文件不能为空");
  if (!sql) return fail(sql.error());
  ObjectBuilder p(6);
  p.add("acId", c.AccountID);
  p.add("cnId", c.ConnID);
  // Written only without a base. With one, the overlay leaves the member out, so the merge keeps
  // the field configurations the base holds.
  if (!hasBase) p.add("fieldConfigs", json::Value::array());
  p.add("postSqlList", stringArray(c.PostSQL));
  p.add("preSqlList", stringArray(c.PreSQL));
  p.add("sql", std::move(*sql));
  return p.build();
}

Result<json::Object> httpParams(const wfdsl::WfNode& node, const BuildContext& ctx, bool hasBase, Controls& controls) {
  const wfdsl::HTTPConfig& c = configOr(node.HTTP);
  controls = controlsOf(c);
  auto main = buildHTTPConnection(ctx.workspaceDir, node.NodeID, c.Method, c.URL, c.Headers, c.Query, c.BodyFile,
                                  c.Authentication.get(), ctx.nodesDirFD);
  if (!main) return fail(errorf("HTTP 节点 %q: %w", node.NodeID, main.error()));
  // With a base the member is left out, so that the base's authentication comes through the merge;
  // applyHTTPControlledFields then decides whether it may stay.
  if (!hasBase && !c.Authentication) main->set("authentication", noAuthentication());
  ObjectBuilder p(4);
  p.add("connectionConfig", std::move(*main));
  // The follow-up request is built just like the main one and reads its body file from the same
  // node directory.
  if (c.Recursion) {
    const wfdsl::HTTPConnection& r = *c.Recursion;
    auto follow = buildHTTPConnection(ctx.workspaceDir, node.NodeID, r.Method, r.URL, r.Headers, r.Query, r.BodyFile,
                                      r.Authentication.get(), ctx.nodesDirFD);
    if (!follow) return fail(errorf("HTTP 节点 %q: %w", node.NodeID, follow.error()));
    p.add("recursionConnectionConfig", std::move(*follow));
  } else {
    // The member is present even without a follow-up request, and recursionEnabled below tells the
    // two cases apart.
    p.add("recursionConnectionConfig", placeholderHTTPConnection());
  }
  p.add("recursionEnabled", c.Recursion != nullptr);
  // Any interval below 1 becomes 10, so 0 and -3 both give 10, while 1 stays 1.
  p.add("recursionInterval", json::Value::fromInt(c.RecursionInterval < 1 ? 10 : c.RecursionInterval));
  return p.build();
}

Result<json::Object> shellParams(const wfdsl::WfNode& node, const BuildContext& ctx, Controls& controls) {
  const wfdsl::ShellConfig& c = configOr(node.Shell);
  controls = controlsOf(c);
  auto script = readNodeFile(ctx.workspaceDir, node.NodeID, c.ScriptFile.empty() ? "script.sh" : c.ScriptFile,
                             ctx.nodesDirFD);
  if (!script) return fail(errorf("Shell 节点 %q: %w", node.NodeID, script.error()));
  // The fraction is dropped before the defaults apply: 0.5 CPU becomes 0 and then 1, and 2.9
  // becomes 2. A memory size below 1 ends up as 2.
  int64_t cpu = truncateToInt(c.CPU);
  int64_t memory = truncateToInt(c.MemoryGB);
  json::Object resources = ObjectBuilder(2)
                               .add("cpu", json::Value::fromInt(cpu <= 0 ? 1 : cpu))
                               .add("memory", json::Value::fromInt(memory <= 0 ? 2 : memory))
                               .build();
  ObjectBuilder p(3);
  // Left out when empty so that the merge does not overwrite the base's image with an empty id.
  if (!c.ImageID.empty()) p.add("imageId", c.ImageID);
  p.add("k8sConfig", ObjectBuilder(1).add("resources", std::move(resources)).build());
  p.add("script", std::move(*script));
  return p.build();
}

// Empty strings are written too and so replace the base's values. uniformResourceType is the
// exception: when empty it is left out and the base's value stays.
json::Object datasetParams(const wfdsl::WfNode& node, Controls& controls) {
  const wfdsl::DatasetConfig& c = configOr(node.Dataset);
  controls = controlsOf(c);
  ObjectBuilder p(9);
  p.add("datasetId", c.DatasetID);
  p.add("datasetName", c.DatasetName);
  p.add("dbAccount", c.DBAccount);
  p.add("dbType", c.DBType);
  p.add("dirPath", dirPathValue(c.DirPath));
  p.add("displayType", c.DisplayType);
  p.add("schemaSql", c.SchemaSQL);
  p.add("updateSql", c.UpdateSQL);
  if (!c.UniformResourceType.empty()) p.add("uniformResourceType", c.UniformResourceType);
  return p.build();
}

Result<json::Object> parameterAssignmentParams(const wfdsl::WfNode& node, const BuildContext& ctx,
                                               Controls& controls) {
  const wfdsl::ParameterAssignmentConfig& c = configOr(node.ParameterAssignment);
  // Set before any step that can fail, though buildStructuredTask looks at controls only after it
  // has checked the result.
  controls = controlsOf(c);
  auto sql = readSQLFile(ctx, node, c.SQLFile, "参数赋值节点 %q: %w", "参数赋值节点 %q 的 SQL 文件不能为空");
  if (!sql) return fail(sql.error());
  json::Array fields;
  fields.reserve(c.FieldMappings.size());
  for (const wfdsl::ParameterFieldMapping& m : c.FieldMappings) {
    // The conversion of a default value can fail, and one bad value fails the whole node; no
    // partial list of mappings is returned.
    auto def = m.DefaultValue.toJSON();
    if (!def) return fail(errorf("参数赋值节点 %q: %w", node.NodeID, def.error()));
    ObjectBuilder f(5);
    f.add("paramName", m.ParamName);
    // Empty types get defaults, so a mapping that states only its names is sent with FIRST here
    // and STRING as valueType below.
    f.add("dataResultType", m.DataResultType.empty() ? std::string("FIRST") : m.DataResultType);
    f.add("fieldName", m.FieldName);
    f.add("valueType", m.ValueType.empty() ? std::string("STRING") : m.ValueType);
    f.add("defaultValue", std::move(*def));
    fields.emplace_back(f.build());
  }
  ObjectBuilder p(7);
  p.add("dataSourceType", c.DataSourceType);
  p.add("sql", std::move(*sql));
  p.add("fieldConfigs", std::move(fields));
  if (c.DataSourceType == "DATABASE") {
    p.add("cnId", c.ConnID);
    p.add("acId", c.AccountID);
  } else {
    p.add("dsId", c.DatasetID);
    p.add("dsName", c.DatasetName);
    p.add("dirPath", dirPathValue(c.DirPath));
    p.add("displayType", c.DisplayType);
  }
  return p.build();
}

json::Object switchParams(const wfdsl::WfNode& node, Controls& controls) {
  const wfdsl::SwitchConfig& c = configOr(node.Switch);
  controls = controlsOf(c);
  // The branches sit two levels down, at params.switchResult.dependTaskList.
  json::Object result = ObjectBuilder(1).add("dependTaskList", buildSwitchBranches(c.Branches)).build();
  return ObjectBuilder(1).add("switchResult", std::move(result)).build();
}

json::Object loopParams(const wfdsl::WfNode& node, Controls& controls) {
  const wfdsl::LoopConfig& c = configOr(node.Loop);
  controls = controlsOf(c);
  json::Array iterate;
  iterate.reserve(c.IterateParams.size());
  for (const wfdsl::LoopIterateParam& ip : c.IterateParams) {
    iterate.emplace_back(
        ObjectBuilder(4).add("prop", ip.Prop).add("value", ip.Value).add("type", ip.Type).add("multiple", ip.Multiple).build());
  }
  ObjectBuilder p(9);
  p.add("loopMode", c.Mode);
  p.add("loopProcessDefinitionId", c.WorkflowID);
  p.add("loopProcessName", c.WorkflowName);
  p.add("iterateParams", std::move(iterate));
  // The second argument is used only for mappings that state no ParamType of their own, so the
  // same kind of list can serve both members.
  p.add("subProcessParams", buildParamMappings(c.Params, "WORKFLOW"));
  p.add("subProcessDynamicParams", buildParamMappings(c.DynamicParams, "DYNAMIC"));
  p.add("continueOnError", c.ContinueOnError);
  // Only 0 counts as not set and gives 128; any other value, a negative one included, passes
  // unchanged.
  p.add("maxLoopTimes", json::Value::fromInt(c.MaxLoopTimes == 0 ? 128 : c.MaxLoopTimes));
  if (c.Condition) {
    // combineType is written as it stands here, whereas buildSwitchBranches turns an empty one
    // into AND.
    p.add("conditionConfig", ObjectBuilder(2)
                                 .add("combineType", c.Condition->CombineType)
                                 .add("conditions", buildSwitchConditions(c.Condition->Conditions))
                                 .build());
  } else {
    // An explicit null keeps the member in the overlay, so "no condition" is stated and not merely
    // missing.
    p.add("conditionConfig", nullptr);
  }
  return p.build();
}

// The overlay of a structured task: without a base file the full template,
// with one only the identity members, plus "desc" and "params" either way.
// Members are added in key order so the object needs no sorting.
json::Object buildOverlay(const wfdsl::WfNode& node, bool hasBase, std::string desc, json::Object params,
                          DependencyMembers* deps) {
  // deps may be null. When there is a base they are not added here, nor later in
  // buildStructuredTask, so adding them to the merged task is left to its caller. A new member has
  // to go in at its sorted place, in the branch that fits it: outside the hasBase tests it would
  // overwrite the base's value.
  ObjectBuilder t(16);
  if (!hasBase) {
    t.add("dataFlowNode", false);
    t.add("dbdataFlowNode", false);
  }
  t.add("desc", std::move(desc));
  t.add("id", node.NodeID);
  // This and the other members under !hasBase are template defaults. A base keeps its own values
  // for them, since the overlay then does not mention them.
  if (!hasBase) t.add("maxRetryTimes", 1);
  t.add("name", node.NodeName);
  t.add("params", std::move(params));
  // Merged with a base, the task takes them after the merge.
  if (!hasBase && deps != nullptr) deps->addTo(t);
  if (!hasBase) {
    t.add("retryEnabled", false);
    t.add("retryInterval", 5);
    t.add("runFlag", "NORMAL");
    t.add("subProcessNode", false);
    // The template has a duration of 30 minutes but is not enabled. buildStructuredTask passes the
    // finished overlay to applyStructuredControls, along with the node's own retry and timeout
    // settings.
    t.add("taskTimeoutParameter", ObjectBuilder(4)
                                      .add("duration", 30)
                                      .add("enable", false)
                                      .add("strategy", "FAILED")
                                      .add("timeUnit", "MINUTES")
                                      .build());
  }
  t.add("type", node.NodeType);
  if (!hasBase) t.add("workerGroupId", 0);
  return t.build();
}

}  // namespace

// A complete GET request with an empty URL that stands in for a missing follow-up request. It is
// used twice: httpParams puts it into the overlay, and applyHTTPControlledFields sets it again
// after the merge.
json::Object placeholderHTTPConnection() {
  return ObjectBuilder(6)
      .add("authentication", noAuthentication())
      .add("body", "")
      .add("headers", ObjectBuilder(1).add("Content-Type", "application/json").build())
      .add("parameters", json::Value::object())
      .add("type", "GET")
      .add("url", "")
      .build();
}

// Gives one entry per mapping, in the same order and with duplicates kept. A mapping without
// types, built with the default "DYNAMIC", gets paramType DYNAMIC and valueType STRING.
json::Array buildParamMappings(const wfdsl::Slice<wfdsl::ParamMapping>& mappings, std::string_view defaultParamType) {
  json::Array out;
  out.reserve(mappings.size());
  for (const wfdsl::ParamMapping& m : mappings) {
    ObjectBuilder e(5);
    e.add("multiple", m.Multiple);
    e.add("name", m.Name);
    e.add("paramType", m.ParamType.empty() ? std::string(defaultParamType) : m.ParamType);
    e.add("value", m.Value);
    e.add("valueType", m.ValueType.empty() ? std::string("STRING") : m.ValueType);
    out.emplace_back(e.build());
  }
  return out;
}

// Shared by the switch branches and the loop condition, so a change to the members affects both
// node types. No defaults are filled in; empty fields are written as empty.
json::Array buildSwitchConditions(const wfdsl::Slice<wfdsl::SwitchCondition>& conditions) {
  json::Array out;
  out.reserve(conditions.size());
  for (const wfdsl::SwitchCondition& c : conditions) {
    json::Array values;
    values.reserve(c.FilterValue.size());
    for (const wfdsl::SwitchValue& v : c.FilterValue) {
      values.emplace_back(ObjectBuilder(2).add("type", v.Type).add("v", v.Value).build());
    }
    ObjectBuilder e(7);
    e.add("fdType", c.FieldType);
    e.add("filterCategory", c.FilterCategory);
    e.add("filterType", c.FilterType);
    e.add("filterValue", std::move(values));
    e.add("paramType", c.ParamType);
    e.add("paramValue", c.ParamValue);
    e.add("withoutNull", c.WithoutNull);
    out.emplace_back(e.build());
  }
  return out;
}

json::Array buildSwitchBranches(const wfdsl::Slice<wfdsl::SwitchBranch>& branches) {
  json::Array out;
  out.reserve(branches.size());
  for (const wfdsl::SwitchBranch& b : branches) {
    // An empty combine type means that all conditions must hold, so it is written as AND.
    out.emplace_back(ObjectBuilder(3)
                         .add("combineType", b.CombineType.empty() ? std::string("AND") : b.CombineType)
                         .add("conditions", buildSwitchConditions(b.Conditions))
                         .add("nextNode", b.NextNodeID)
                         .build());
  }
  return out;
}

Result<json::Object> buildHTTPConnection(const std::string& workspaceDir, std::string_view nodeID,
                                         std::string_view method, std::string_view rawURL,
                                         const wfdsl::StringMap& headers, const wfdsl::StringMap& query,
                                         std::string_view bodyFile, const wfdsl::HTTPAuthentication* auth,
                                         int nodesDirFD) {
  // Tells "no body file" from "an empty body file": the first leaves the member out and the second
  // writes an empty string. The distinction matters in a merge, where a missing member leaves the
  // base's body in place until applyHTTPConnectionControlledFields removes it.
  std::optional<std::string> body;
  if (!bodyFile.empty()) {
    auto data = readNodeFile(workspaceDir, nodeID, bodyFile, nodesDirFD);
    if (!data) return fail(data.error());
    body = std::move(*data);
  }
  ObjectBuilder c(6);
  // Without stated authentication the member is left out; the callers decide between the base's
  // value and noAuthentication().
  if (auth != nullptr) {
    // Normalizing can reject a type, and the error goes back without the node id; httpParams puts
    // that in front, as it does for a body file that cannot be read.
    auto type = wfdsl::NormalizeHTTPAuthenticationType(auth->Type);
    if (!type) return fail(type.error());
    c.add("authentication",
          ObjectBuilder(3).add("name", auth->Name).add("type", std::move(*type)).add("value", auth->Value).build());
  }
  if (body) c.add("body", std::move(*body));
  c.add("headers", stringMapObject(headers));
  c.add("parameters", stringMapObject(query));
  // The method is sent in upper case, so "get" and "GET" give the same task.
  c.add("type", str::toUpper(method));
  c.add("url", rawURL);
  return c.build();
}

// The DSL decides the map, and a base can only add entries with sensitive names that the DSL does
// not state. Say the DSL has A, and the base has A, B and K, of which only K is sensitive: with
// carry the result is the DSL's A and the base's K, without it just A. B is dropped, so an
// ordinary header deleted from the DSL does not come back from the base.
json::Object mergeHTTPSensitiveMap(const wfdsl::StringMap& dsl, const json::Value* base, bool carry) {
  json::Object out = stringMapObject(dsl);
  // A missing base map, or a value there that is not an object, counts as nothing to carry.
  if (!carry || base == nullptr || !base->isObject()) return out;
  for (const json::Member& m : base->asObject()) {
    if (redact::IsSensitiveName(m.key) && dsl.find(m.key) == nullptr) out.set(m.key, m.value);
  }
  return out;
}

// Corrects one request after the merge, which by itself would keep every header, parameter,
// credential and body of the base that the DSL no longer mentions. merged is changed in place,
// while base must still be the object from before the merge, as the stored URL and secrets are
// read from it.
void applyHTTPConnectionControlledFields(json::Object& merged, const json::Object& base,
                                         const wfdsl::HTTPConnection& dsl) {
  // The stored secrets are carried to the request the DSL now states, so
  // the URLs are compared trimmed (blanks around a URL do not move the
  // request), and a request without a URL keeps none of them. (Restoring an
  // export compares a request with its own private copy: see
  // redact::hydrateHTTPSecrets.)
  const redact::HTTPCredentialScope scope =
      redact::httpCredentialScope(str::trimSpaceView(dsl.URL), str::trimSpaceView(base.getString("url")));
  // The two results guard different things: origin decides about headers and authentication, path
  // about query parameters. One can hold without the other, so they must not be swapped or
  // combined.
  const bool origin = scope.origin;
  const bool path = scope.path;
  // Sets the whole map and does not add to the merged one, because the merged one still contains
  // the base's ordinary entries.
  merged.set("headers", mergeHTTPSensitiveMap(dsl.Headers, base.find("headers"), origin));
  merged.set("parameters", mergeHTTPSensitiveMap(dsl.Query, base.find("parameters"), path));
  // Authentication stated in the DSL is already in place. Otherwise the base's value stays only
  // for the same origin; for a different one it is replaced, so that stored credentials do not go
  // to another host.
  if (!dsl.Authentication && !origin) merged.set("authentication", noAuthentication());
  // The body comes from the DSL alone: without a body file, the one merged in from the base has to
  // go.
  if (dsl.BodyFile.empty()) merged.erase("body");
}

// Must run after the merge, with the task as merged and the base as loaded. It does nothing if the
// task has no params object.
void applyHTTPControlledFields(json::Object& task, const json::Object& base, const wfdsl::HTTPConfig& cfg) {
  json::Value* params = task.find("params");
  if (params == nullptr || !params->isObject()) return;
  // Stands in for a request the base does not have, so the function above needs no null case; with
  // no stored URL or maps there is nothing to carry over.
  static const json::Object kEmpty;
  const json::Value* baseParams = base.find("params");
  auto apply = [&](std::string_view key, const wfdsl::HTTPConnection& dsl) {
    json::Value* merged = params->asObject().find(key);
    if (merged == nullptr || !merged->isObject()) return;
    const json::Value* b = baseParams != nullptr ? baseParams->get(key) : nullptr;
    applyHTTPConnectionControlledFields(merged->asObject(), b != nullptr && b->isObject() ? b->asObject() : kEmpty,
                                        dsl);
  };
  // The configuration itself serves as the main request, since it has the same request members as
  // the follow-up one.
  apply("connectionConfig", cfg);
  if (cfg.Recursion) {
    apply("recursionConnectionConfig", *cfg.Recursion);
  } else {
    // The placeholder in the overlay is not enough, because merging it with a base could leave
    // headers or a body of an earlier follow-up request among its members.
    params->asObject().set("recursionConnectionConfig", placeholderHTTPConnection());
  }
}

// The members of one kind of data source have no meaning for the other, yet a merge keeps those of
// a base written before the kind was changed. Removing them here leaves the task with a single
// source.
void applyParameterAssignmentControlledFields(json::Object& task, std::string_view dataSourceType) {
  json::Value* params = task.find("params");
  if (params == nullptr || !params->isObject()) return;
  json::Object& p = params->asObject();
  if (str::equalFold(dataSourceType, "DATABASE")) {
    for (const char* key : {"dsId", "dsName", "dirPath", "displayType"}) p.erase(key);
  } else {
    for (const char* key : {"cnId", "acId"}) p.erase(key);
  }
}

// Loads the base, builds the node's params, wraps them in an overlay, merges, and last corrects
// the members that a merge must not settle. The first error ends the build, and no partial task is
// returned.
Result<json::Object> buildStructuredTask(const wfdsl::WfNode& node, const BuildContext& ctx, DependencyMembers* deps) {
  auto base = loadTaskBase(ctx.workspaceDir, node.NodeID, ctx.nodesDirFD);
  if (!base) return fail(base.error());
  // An empty base object counts as no base and selects the full template.
  const bool hasBase = !base->empty();

  Controls controls;
  // Each branch below either assigns this or returns, so a new node type needs its own branch
  // before the check that follows the chain.
  Result<json::Object> params;
  const std::string_view type = node.NodeType;
  if (type == wfdsl::TypeSQL) {
    params = sqlParams(node, ctx, hasBase, controls);
  } else if (type == wfdsl::TypeHTTP) {
    params = httpParams(node, ctx, hasBase, controls);
  } else if (type == wfdsl::TypeShell) {
    params = shellParams(node, ctx, controls);
  } else if (type == wfdsl::TypeDataset) {
    params = datasetParams(node, controls);
  } else if (type == wfdsl::TypeParamAssign) {
    params = parameterAssignmentParams(node, ctx, controls);
  } else if (type == wfdsl::TypeSwitch) {
    params = switchParams(node, controls);
  } else if (type == wfdsl::TypeLoop) {
    params = loopParams(node, controls);
  } else {
    return fail(errorf("不支持的节点类型: %s", node.NodeType));
  }
  if (!params) return fail(params.error());

  // Moves the description and the params away; retry and timeout are separate fields of controls
  // and remain usable on the next line.
  json::Object overlay = buildOverlay(node, hasBase, std::move(controls.desc), std::move(*params), deps);
  // Comes before the merge because it works on the overlay, and the values it puts there must win
  // over the base. It also gets the base, which is an empty object when there is none.
  applyStructuredControls(overlay, *base, controls.retry, controls.timeoutMinutes);

  // The overlay is the second argument, so its values take precedence, and members found only in
  // the base survive. The base is read again below and must not be moved from here.
  json::Object task = hasBase ? json::DeepMergeMap(*base, overlay) : std::move(overlay);
  // Runs without a base too; the empty base then has no secrets to offer, and the result follows
  // from the DSL alone.
  if (type == wfdsl::TypeHTTP) {
    applyHTTPControlledFields(task, *base, configOr(node.HTTP));
  } else if (type == wfdsl::TypeParamAssign) {
    applyParameterAssignmentControlledFields(task, configOr(node.ParameterAssignment).DataSourceType);
  }
  return task;
}

}  // namespace pivrawf::wfexport
