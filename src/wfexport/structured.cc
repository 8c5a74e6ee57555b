// This file implements the structured task builders: the default template
// or the base task.json, the per-type "params", the retry and timeout
// controls, the overlay on the base and the members the DSL controls after
// the overlay (HTTP credentials, the parameter-assignment data source).
#include "wfexport/structured.h"

#include <cstdint>
#include <limits>

#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "cli/redact.h"
#include "wfdsl/validate.h"
#include "wfexport/node_files.h"
#include "wfmodel/merge.h"

namespace pivrawf::wfexport {

namespace {

json::Object noAuthentication() {
  json::Object a;
  a.set("type", "None");
  a.set("name", "");
  a.set("value", "");
  return a;
}

json::Array stringArray(const wfdsl::Slice<std::string>& items) {
  json::Array out;
  out.reserve(items.size());
  for (const std::string& s : items) out.emplace_back(s);
  return out;
}

json::Object stringMapObject(const wfdsl::StringMap& map) {
  json::Object out;
  for (const auto& [k, v] : map) out.set(k, v);
  return out;
}

json::Value dirPathValue(const wfdsl::Slice<wfdsl::DirEntry>& dirs) {
  if (dirs.isNil()) return nullptr;
  json::Array out;
  out.reserve(dirs.size());
  for (const wfdsl::DirEntry& d : dirs) {
    json::Object e;
    e.set("dirId", d.DirID);
    e.set("dirName", d.DirName);
    out.emplace_back(std::move(e));
  }
  return out;
}

// Go's int(x) for the small whole numbers that validation lets through;
// values that are not positive give 0 and huge ones saturate instead of
// being undefined.
int64_t truncateToInt(double v) {
  if (!(v > 0)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(v);
}

bool equalFold(std::string_view a, std::string_view b) { return str::toLower(a) == str::toLower(b); }

// The members every structured configuration carries.
struct Controls {
  std::string desc;
  wfdsl::RetryConfig retry;
  int64_t timeoutMinutes = 0;
};

template <class Config>
Controls controlsOf(const Config& c) {
  return Controls{c.Desc, c.Retry, c.TimeoutMinutes};
}

template <class Config>
const Config& configOr(const wfdsl::Ptr<Config>& p) {
  static const Config kEmpty{};
  return p ? *p : kEmpty;
}

// The text of a SQL file that must not be blank.
Result<std::string> readSQLFile(const BuildContext& ctx, const wfdsl::WfNode& node, const std::string& file,
                                const char* readFormat, const char* blankFormat) {
  auto text = readNodeFile(ctx.workspaceDir, node.NodeID, file.empty() ? "query.sql" : file);
  if (!text) return fail(errorf(readFormat, node.NodeID, text.error()));
  if (str::trimSpaceView(*text).empty()) return fail(errorf(blankFormat, node.NodeID));
  return text;
}

Result<json::Object> sqlParams(const wfdsl::WfNode& node, const BuildContext& ctx, bool hasBase, Controls& controls) {
  const wfdsl::SQLConfig& c = configOr(node.SQL);
  controls = controlsOf(c);
  auto sql = readSQLFile(ctx, node, c.SQLFile, "SQL 节点 %q: %w", "SQL 节点 %q 的 SQL 文件不能为空");
  if (!sql) return fail(sql.error());
  json::Object p;
  p.set("cnId", c.ConnID);
  p.set("acId", c.AccountID);
  p.set("sql", std::move(*sql));
  p.set("preSqlList", stringArray(c.PreSQL));
  p.set("postSqlList", stringArray(c.PostSQL));
  if (!hasBase) p.set("fieldConfigs", json::Value::array());
  return p;
}

Result<json::Object> httpParams(const wfdsl::WfNode& node, const BuildContext& ctx, bool hasBase, Controls& controls) {
  const wfdsl::HTTPConfig& c = configOr(node.HTTP);
  controls = controlsOf(c);
  auto main = buildHTTPConnection(ctx.workspaceDir, node.NodeID, c.Method, c.URL, c.Headers, c.Query, c.BodyFile,
                                  c.Authentication.get());
  if (!main) return fail(errorf("HTTP 节点 %q: %w", node.NodeID, main.error()));
  if (!hasBase && !c.Authentication) main->set("authentication", noAuthentication());
  json::Object p;
  p.set("connectionConfig", std::move(*main));
  p.set("recursionEnabled", c.Recursion != nullptr);
  p.set("recursionInterval", json::Value::fromInt(c.RecursionInterval < 1 ? 10 : c.RecursionInterval));
  if (c.Recursion) {
    const wfdsl::HTTPConnection& r = *c.Recursion;
    auto follow = buildHTTPConnection(ctx.workspaceDir, node.NodeID, r.Method, r.URL, r.Headers, r.Query, r.BodyFile,
                                      r.Authentication.get());
    if (!follow) return fail(errorf("HTTP 节点 %q: %w", node.NodeID, follow.error()));
    p.set("recursionConnectionConfig", std::move(*follow));
  } else {
    p.set("recursionConnectionConfig", placeholderHTTPConnection());
  }
  return p;
}

Result<json::Object> shellParams(const wfdsl::WfNode& node, const BuildContext& ctx, Controls& controls) {
  const wfdsl::ShellConfig& c = configOr(node.Shell);
  controls = controlsOf(c);
  auto script = readNodeFile(ctx.workspaceDir, node.NodeID, c.ScriptFile.empty() ? "script.sh" : c.ScriptFile);
  if (!script) return fail(errorf("Shell 节点 %q: %w", node.NodeID, script.error()));
  int64_t cpu = truncateToInt(c.CPU);
  int64_t memory = truncateToInt(c.MemoryGB);
  json::Object resources;
  resources.set("cpu", json::Value::fromInt(cpu <= 0 ? 1 : cpu));
  resources.set("memory", json::Value::fromInt(memory <= 0 ? 2 : memory));
  json::Object k8s;
  k8s.set("resources", std::move(resources));
  json::Object p;
  p.set("script", std::move(*script));
  p.set("k8sConfig", std::move(k8s));
  if (!c.ImageID.empty()) p.set("imageId", c.ImageID);
  return p;
}

json::Object datasetParams(const wfdsl::WfNode& node, Controls& controls) {
  const wfdsl::DatasetConfig& c = configOr(node.Dataset);
  controls = controlsOf(c);
  json::Object p;
  p.set("datasetId", c.DatasetID);
  p.set("datasetName", c.DatasetName);
  p.set("dbAccount", c.DBAccount);
  p.set("dbType", c.DBType);
  p.set("dirPath", dirPathValue(c.DirPath));
  p.set("displayType", c.DisplayType);
  p.set("schemaSql", c.SchemaSQL);
  p.set("updateSql", c.UpdateSQL);
  if (!c.UniformResourceType.empty()) p.set("uniformResourceType", c.UniformResourceType);
  return p;
}

Result<json::Object> parameterAssignmentParams(const wfdsl::WfNode& node, const BuildContext& ctx,
                                               Controls& controls) {
  const wfdsl::ParameterAssignmentConfig& c = configOr(node.ParameterAssignment);
  controls = controlsOf(c);
  auto sql = readSQLFile(ctx, node, c.SQLFile, "参数赋值节点 %q: %w", "参数赋值节点 %q 的 SQL 文件不能为空");
  if (!sql) return fail(sql.error());
  json::Array fields;
  fields.reserve(c.FieldMappings.size());
  for (const wfdsl::ParameterFieldMapping& m : c.FieldMappings) {
    auto def = m.DefaultValue.toJSON();
    if (!def) return fail(errorf("参数赋值节点 %q: %w", node.NodeID, def.error()));
    json::Object f;
    f.set("paramName", m.ParamName);
    f.set("dataResultType", m.DataResultType.empty() ? std::string("FIRST") : m.DataResultType);
    f.set("fieldName", m.FieldName);
    f.set("valueType", m.ValueType.empty() ? std::string("STRING") : m.ValueType);
    f.set("defaultValue", std::move(*def));
    fields.emplace_back(std::move(f));
  }
  json::Object p;
  p.set("dataSourceType", c.DataSourceType);
  p.set("sql", std::move(*sql));
  p.set("fieldConfigs", std::move(fields));
  if (c.DataSourceType == "DATABASE") {
    p.set("cnId", c.ConnID);
    p.set("acId", c.AccountID);
  } else {
    p.set("dsId", c.DatasetID);
    p.set("dsName", c.DatasetName);
    p.set("dirPath", dirPathValue(c.DirPath));
    p.set("displayType", c.DisplayType);
  }
  return p;
}

json::Object switchParams(const wfdsl::WfNode& node, Controls& controls) {
  const wfdsl::SwitchConfig& c = configOr(node.Switch);
  controls = controlsOf(c);
  json::Object result;
  result.set("dependTaskList", buildSwitchBranches(c.Branches));
  json::Object p;
  p.set("switchResult", std::move(result));
  return p;
}

json::Object loopParams(const wfdsl::WfNode& node, Controls& controls) {
  const wfdsl::LoopConfig& c = configOr(node.Loop);
  controls = controlsOf(c);
  json::Array iterate;
  iterate.reserve(c.IterateParams.size());
  for (const wfdsl::LoopIterateParam& ip : c.IterateParams) {
    json::Object e;
    e.set("prop", ip.Prop);
    e.set("value", ip.Value);
    e.set("type", ip.Type);
    e.set("multiple", ip.Multiple);
    iterate.emplace_back(std::move(e));
  }
  json::Object p;
  p.set("loopMode", c.Mode);
  p.set("loopProcessDefinitionId", c.WorkflowID);
  p.set("loopProcessName", c.WorkflowName);
  p.set("iterateParams", std::move(iterate));
  p.set("subProcessParams", buildParamMappings(c.Params, "WORKFLOW"));
  p.set("subProcessDynamicParams", buildParamMappings(c.DynamicParams, "DYNAMIC"));
  p.set("continueOnError", c.ContinueOnError);
  p.set("maxLoopTimes", json::Value::fromInt(c.MaxLoopTimes == 0 ? 128 : c.MaxLoopTimes));
  if (c.Condition) {
    json::Object cond;
    cond.set("combineType", c.Condition->CombineType);
    cond.set("conditions", buildSwitchConditions(c.Condition->Conditions));
    p.set("conditionConfig", std::move(cond));
  } else {
    p.set("conditionConfig", nullptr);
  }
  return p;
}

// The template of a structured task that has no base file.
json::Object defaultTemplate(const wfdsl::WfNode& node) {
  json::Object t;
  t.set("id", node.NodeID);
  t.set("name", node.NodeName);
  t.set("type", node.NodeType);
  t.set("runFlag", "NORMAL");
  t.set("retryEnabled", false);
  t.set("maxRetryTimes", 1);
  t.set("retryInterval", 5);
  t.set("workerGroupId", 0);
  json::Object timeout;
  timeout.set("enable", false);
  timeout.set("duration", 30);
  timeout.set("timeUnit", "MINUTES");
  timeout.set("strategy", "FAILED");
  t.set("taskTimeoutParameter", std::move(timeout));
  t.set("dataFlowNode", false);
  t.set("subProcessNode", false);
  t.set("dbdataFlowNode", false);
  return t;
}

}  // namespace

json::Object placeholderHTTPConnection() {
  json::Object headers;
  headers.set("Content-Type", "application/json");
  json::Object c;
  c.set("type", "GET");
  c.set("url", "");
  c.set("body", "");
  c.set("headers", std::move(headers));
  c.set("parameters", json::Value::object());
  c.set("authentication", noAuthentication());
  return c;
}

json::Array buildParamMappings(const wfdsl::Slice<wfdsl::ParamMapping>& mappings, std::string_view defaultParamType) {
  json::Array out;
  out.reserve(mappings.size());
  for (const wfdsl::ParamMapping& m : mappings) {
    json::Object e;
    e.set("name", m.Name);
    e.set("value", m.Value);
    e.set("valueType", m.ValueType.empty() ? std::string("STRING") : m.ValueType);
    e.set("paramType", m.ParamType.empty() ? std::string(defaultParamType) : m.ParamType);
    e.set("multiple", m.Multiple);
    out.emplace_back(std::move(e));
  }
  return out;
}

json::Array buildSwitchConditions(const wfdsl::Slice<wfdsl::SwitchCondition>& conditions) {
  json::Array out;
  out.reserve(conditions.size());
  for (const wfdsl::SwitchCondition& c : conditions) {
    json::Array values;
    values.reserve(c.FilterValue.size());
    for (const wfdsl::SwitchValue& v : c.FilterValue) {
      json::Object e;
      e.set("v", v.Value);
      e.set("type", v.Type);
      values.emplace_back(std::move(e));
    }
    json::Object e;
    e.set("filterType", c.FilterType);
    e.set("fdType", c.FieldType);
    e.set("filterValue", std::move(values));
    e.set("withoutNull", c.WithoutNull);
    e.set("filterCategory", c.FilterCategory);
    e.set("paramType", c.ParamType);
    e.set("paramValue", c.ParamValue);
    out.emplace_back(std::move(e));
  }
  return out;
}

json::Array buildSwitchBranches(const wfdsl::Slice<wfdsl::SwitchBranch>& branches) {
  json::Array out;
  out.reserve(branches.size());
  for (const wfdsl::SwitchBranch& b : branches) {
    json::Object e;
    e.set("nextNode", b.NextNodeID);
    e.set("combineType", b.CombineType.empty() ? std::string("AND") : b.CombineType);
    e.set("conditions", buildSwitchConditions(b.Conditions));
    out.emplace_back(std::move(e));
  }
  return out;
}

Result<json::Object> buildHTTPConnection(const std::string& workspaceDir, std::string_view nodeID,
                                         std::string_view method, std::string_view rawURL,
                                         const wfdsl::StringMap& headers, const wfdsl::StringMap& query,
                                         std::string_view bodyFile, const wfdsl::HTTPAuthentication* auth) {
  json::Object c;
  c.set("type", str::toUpper(method));
  c.set("url", rawURL);
  c.set("headers", stringMapObject(headers));
  c.set("parameters", stringMapObject(query));
  if (!bodyFile.empty()) {
    auto body = readNodeFile(workspaceDir, nodeID, bodyFile);
    if (!body) return fail(body.error());
    c.set("body", std::move(*body));
  }
  if (auth != nullptr) {
    auto type = wfdsl::NormalizeHTTPAuthenticationType(auth->Type);
    if (!type) return fail(type.error());
    json::Object a;
    a.set("type", std::move(*type));
    a.set("name", auth->Name);
    a.set("value", auth->Value);
    c.set("authentication", std::move(a));
  }
  return c;
}

bool sameHTTPCredentialOrigin(std::string_view a, std::string_view b) {
  auto ua = url::Parse(str::trimSpaceView(a));
  auto ub = url::Parse(str::trimSpaceView(b));
  if (!ua || !ub) return false;
  if (!ua->Opaque.empty() || !ub->Opaque.empty()) return false;
  if (ua->Scheme.empty() || ua->Host.empty() || ub->Scheme.empty() || ub->Host.empty()) return false;
  return equalFold(ua->Scheme, ub->Scheme) && equalFold(ua->Host, ub->Host);
}

bool sameHTTPCredentialPath(std::string_view a, std::string_view b) {
  if (!sameHTTPCredentialOrigin(a, b)) return false;
  auto ua = url::Parse(str::trimSpaceView(a));
  auto ub = url::Parse(str::trimSpaceView(b));
  std::string pa = ua->EscapedPath();
  std::string pb = ub->EscapedPath();
  if (pa.empty()) pa = "/";
  if (pb.empty()) pb = "/";
  return pa == pb;
}

json::Object mergeHTTPSensitiveMap(const wfdsl::StringMap& dsl, const json::Value* base, bool carry) {
  json::Object out = stringMapObject(dsl);
  if (!carry || base == nullptr || !base->isObject()) return out;
  for (const json::Member& m : base->asObject()) {
    if (cli::IsSensitiveName(m.key) && dsl.find(m.key) == nullptr) out.set(m.key, m.value);
  }
  return out;
}

void applyHTTPConnectionControlledFields(json::Object& merged, const json::Object& base,
                                         const wfdsl::HTTPConnection& dsl) {
  const json::Value* baseURLValue = base.find("url");
  std::string baseURL = baseURLValue != nullptr && baseURLValue->isString() ? baseURLValue->asString() : "";
  const bool origin = sameHTTPCredentialOrigin(dsl.URL, baseURL);
  const bool path = origin && sameHTTPCredentialPath(dsl.URL, baseURL);
  merged.set("headers", mergeHTTPSensitiveMap(dsl.Headers, base.find("headers"), origin));
  merged.set("parameters", mergeHTTPSensitiveMap(dsl.Query, base.find("parameters"), path));
  if (!dsl.Authentication && !origin) merged.set("authentication", noAuthentication());
  if (dsl.BodyFile.empty()) merged.erase("body");
}

void applyHTTPControlledFields(json::Object& task, const json::Object& base, const wfdsl::HTTPConfig& cfg) {
  json::Value* params = task.find("params");
  if (params == nullptr || !params->isObject()) return;
  static const json::Object kEmpty;
  const json::Value* baseParams = base.find("params");
  auto apply = [&](std::string_view key, const wfdsl::HTTPConnection& dsl) {
    json::Value* merged = params->asObject().find(key);
    if (merged == nullptr || !merged->isObject()) return;
    const json::Value* b = baseParams != nullptr ? baseParams->get(key) : nullptr;
    applyHTTPConnectionControlledFields(merged->asObject(), b != nullptr && b->isObject() ? b->asObject() : kEmpty,
                                        dsl);
  };
  apply("connectionConfig", cfg);
  if (cfg.Recursion) {
    apply("recursionConnectionConfig", *cfg.Recursion);
  } else {
    params->asObject().set("recursionConnectionConfig", placeholderHTTPConnection());
  }
}

void applyParameterAssignmentControlledFields(json::Object& task, std::string_view dataSourceType) {
  json::Value* params = task.find("params");
  if (params == nullptr || !params->isObject()) return;
  json::Object& p = params->asObject();
  if (equalFold(dataSourceType, "DATABASE")) {
    for (const char* key : {"dsId", "dsName", "dirPath", "displayType"}) p.erase(key);
  } else {
    for (const char* key : {"cnId", "acId"}) p.erase(key);
  }
}

Result<json::Object> buildStructuredTask(const wfdsl::WfNode& node, const BuildContext& ctx) {
  auto base = loadTaskBase(ctx.workspaceDir, node.NodeID);
  if (!base) return fail(base.error());
  const bool hasBase = !base->empty();

  Controls controls;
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

  json::Object overlay;
  if (hasBase) {
    overlay.set("id", node.NodeID);
    overlay.set("name", node.NodeName);
    overlay.set("type", node.NodeType);
  } else {
    overlay = defaultTemplate(node);
  }
  overlay.set("desc", std::move(controls.desc));
  overlay.set("params", std::move(*params));
  applyStructuredControls(overlay, *base, controls.retry, controls.timeoutMinutes);

  json::Object task = hasBase ? wfmodel::DeepMergeMap(*base, overlay) : std::move(overlay);
  if (type == wfdsl::TypeHTTP) {
    applyHTTPControlledFields(task, *base, configOr(node.HTTP));
  } else if (type == wfdsl::TypeParamAssign) {
    applyParameterAssignmentControlledFields(task, configOr(node.ParameterAssignment).DataSourceType);
  }
  return task;
}

}  // namespace pivrawf::wfexport
