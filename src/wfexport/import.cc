// This file implements the workflow source import: reading the tasks,
// ordering them, rendering one DSL statement per node and the workflow.go
// template around them.
#include "wfexport/import.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "redact/redact.h"
#include "go/format.h"
#include "wfdsl/model.h"
#include "wfdsl/validate.h"
#include "wfexport/node_files.h"
#include "wfexport/node_import.h"
#include "wfexport/node_path.h"
#include "wfexport/python_task.h"
#include "wfexport/render_go.h"

namespace pivrawf::wfexport {

namespace {

constexpr const char* kNoTasksMessage = "工作流中没有任务节点";
constexpr const char* kCycleMessage = "工作流依赖存在环，无法导入";

// One shared object that lives as long as the program, so a reference returned by objectAt never
// points at a temporary.
const json::Object& emptyObject() {
  static const json::Object kEmpty;
  return kEmpty;
}

// The object member `key`, or an empty object.
const json::Object& objectAt(const json::Object& o, std::string_view key) {
  // Missing, null and wrongly typed members give the same empty object. Callers can therefore
  // chain lookups through the record without checking each step.
  const json::Value* v = o.find(key);
  return v != nullptr && v->isObject() ? v->asObject() : emptyObject();
}

// A string member; anything else counts as empty.
std::string stringAt(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? v->asString() : std::string();
}

// A member's text (%v of a non-string value).
std::string textAt(const json::Object& o, std::string_view key) { return stringValue(o.find(key)); }

// Only a JSON true counts; the text "true" or the number 1 gives false.
bool isTrue(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isBool() && v->asBool();
}

// The pointer leads into the record, so it is valid only while the record stays unchanged. Null
// covers both a missing member and one of another type.
const json::Array* arrayAt(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isArray() ? &v->asArray() : nullptr;
}

// The text of a comment argument that comes from the record. Printed as it
// is when every rune is printable; otherwise quoted, so that a line break
// or a stray control character can never end the comment and put record
// text into the code of workflow.go.
std::string commentText(std::string_view s) {
  // Invalid UTF-8 goes straight to the quoted form without entering the loop. A workflow id made
  // of a, a line break and b comes out as "a\nb" on one line, with the break written as an escape.
  bool plain = str::validUTF8(s);
  for (std::string_view rest = s; plain && !rest.empty();) {
    str::Rune r = str::decodeRune(rest);
    if (!str::isPrintRune(r.rune)) plain = false;
    rest.remove_prefix(static_cast<size_t>(r.width));
  }
  return plain ? std::string(s) : str::quote(s);
}

// Types that can be written as a typed constructor call if their payload passes canStructureTask.
// SUB_PROCESS and SECURE_PYTHON are left out because buildNodeStatement has separate branches for
// them.
bool isStructuredType(std::string_view t) {
  return t == "SQL" || t == "HTTP" || t == "LOOP" || t == "SHELL" || t == "SWITCH" || t == "DATASET" ||
         t == "PARAMETER_ASSIGNMENT";
}

// ---- Structurability ----

bool httpConnectionStructurable(const json::Value* conn) {
  if (conn == nullptr || !conn->isObject()) return false;
  const json::Object& c = conn->asObject();
  // Spaces and letter case do not matter here, so " post " is accepted as POST.
  std::string method = str::toUpper(str::trimSpace(textAt(c, "type")));
  if (method != "GET" && method != "POST") return false;
  return safeStructuredHTTPURL(textAt(c, "url"));
}

bool nonBlankAt(const json::Object& o, std::string_view key) { return !str::trimSpace(textAt(o, key)).empty(); }

bool canStructureLoop(const json::Object& params) {
  if (textAt(params, "loopProcessDefinitionId").empty()) return false;
  std::string mode = textAt(params, "loopMode");
  if (mode != "ITERATE" && mode != "CONDITION") return false;
  // The limit is cut to a whole number before the test: 2.9 counts as 2 and passes, 1.5 counts as
  // 1 and is refused. Apart from 0, the range is 2 to 500, and a NaN fails both comparisons.
  double maxLoops = std::trunc(toFloat(params.find("maxLoopTimes")));
  if (!(maxLoops == 0 || (maxLoops >= 2 && maxLoops <= 500))) return false;
  if (mode == "CONDITION") {
    const json::Value* cond = params.find("conditionConfig");
    if (cond == nullptr || !cond->isObject()) return false;
    // The validators return an Error that converts to true when something is wrong, so a true
    // result here means refusal.
    if (wfdsl::ValidateCombineType(textAt(cond->asObject(), "combineType"))) return false;
    return validRawSwitchConditions(cond->asObject().find("conditions"));
  }
  const json::Array* iterate = arrayAt(params, "iterateParams");
  // From here on the mode is ITERATE, which needs at least one parameter, and each one must have a
  // prop and a type that are not blank.
  if (iterate == nullptr || iterate->empty()) return false;
  for (const json::Value& p : *iterate) {
    if (!p.isObject() || !nonBlankAt(p.asObject(), "prop") || !nonBlankAt(p.asObject(), "type")) return false;
  }
  return true;
}

// Missing, null and an empty array mean that a branch has no conditions. A value of another type,
// such as an object, counts as present, so that canStructureSwitch passes it on to the condition
// check, which refuses it.
bool hasConditions(const json::Value* conditions) {
  if (conditions == nullptr || conditions->isNull()) return false;
  return !(conditions->isArray() && conditions->asArray().empty());
}

// A branch without conditions is the default and is accepted only at the end: conditions,
// conditions, none passes, while none, conditions fails at the first branch. A default is not
// required, so a list in which all branches have conditions passes too.
bool canStructureSwitch(const json::Object& params) {
  const json::Array* branches = arrayAt(objectAt(params, "switchResult"), "dependTaskList");
  if (branches == nullptr || branches->empty()) return false;
  for (size_t i = 0; i < branches->size(); ++i) {
    const json::Value& b = (*branches)[i];
    if (!b.isObject()) return false;
    const json::Object& branch = b.asObject();
    if (textAt(branch, "nextNode").empty()) return false;
    if (wfdsl::ValidateCombineType(textAt(branch, "combineType"))) return false;
    const json::Value* conditions = branch.find("conditions");
    if (hasConditions(conditions)) {
      if (!validRawSwitchConditions(conditions)) return false;
    } else if (i + 1 != branches->size()) {
      return false;  // the default branch must come last
    }
  }
  return true;
}

bool canStructureParameterAssignment(const json::Object& params) {
  std::string source = textAt(params, "dataSourceType");
  // Each kind of source is tied to its own id member, so a DATASET source with only an acId is
  // refused.
  bool sourceOK = (source == "DATABASE" && !textAt(params, "acId").empty()) ||
                  (source == "DATASET" && !textAt(params, "dsId").empty());
  if (!sourceOK) return false;
  const json::Array* fields = arrayAt(params, "fieldConfigs");
  if (fields == nullptr || fields->empty()) return false;
  for (const json::Value& f : *fields) {
    if (!f.isObject() || textAt(f.asObject(), "paramName").empty() || textAt(f.asObject(), "fieldName").empty()) {
      return false;
    }
  }
  return true;
}

// ---- Statements ----

std::string dependencyOption(std::string_view condition, std::string_view var) {
  // Conditions other than ALL and FAILURE, unknown ones included, become a plain After. parseDeps
  // has already put SUCCESS where the record gives no condition.
  if (condition == "ALL") return fmt::sprintf("AfterAny(%s)", var);
  if (condition == "FAILURE") return fmt::sprintf("AfterFailure(%s)", var);
  return fmt::sprintf("After(%s)", var);
}

std::string subWorkflowConfig(const json::Object& task, const json::Object& params, const std::string& workflowID) {
  // The literal is left open and closed in the return statement, so optional fields can simply be
  // appended with a leading comma.
  std::string config = fmt::sprintf("SubWorkflowConfig{WorkflowID: %q", workflowID);
  if (std::string desc = textAt(task, "desc"); !desc.empty()) config += fmt::sprintf(", Desc: %q", desc);
  // Must equal the text renderParamMappings gives for no mappings. The comparison is what keeps
  // empty lists out of the generated config.
  constexpr std::string_view kEmptyMappings = "[]ParamMapping{}";
  if (std::string m = renderParamMappings(params.find("subProcessParams")); m != kEmptyMappings) {
    config += ", Params: " + m;
  }
  if (std::string m = renderParamMappings(params.find("subProcessDynamicParams")); m != kEmptyMappings) {
    config += ", DynamicParams: " + m;
  }
  return config + "}";
}

// One workflow parameter as an inline Param literal.
std::string renderParam(const json::Object& p) {
  std::vector<std::string> fields;
  // The text built here has no type name in front of its brace; Go allows that because
  // renderWorkflowParams places it inside a []Param literal.
  fields.push_back("Name: " + str::quote(textAt(p, "name")));
  std::string valueType = textAt(p, "valueType");
  fields.push_back("ValueType: " + str::quote(valueType.empty() ? "STRING" : valueType));
  fields.push_back("DefaultValue: " + renderGoScalar(p.find("defaultValue")));
  if (std::string d = textAt(p, "description"); !d.empty()) fields.push_back("Description: " + str::quote(d));
  if (const json::Array* options = arrayAt(p, "optionValue"); options != nullptr && !options->empty()) {
    std::vector<std::string> quoted;
    // Options are written as quoted strings, because the field is a []string whatever type the
    // record holds.
    for (const json::Value& o : *options) quoted.push_back(str::quote(defaultText(o)));
    fields.push_back("OptionValue: []string{" + str::join(quoted, ", ") + "}");
  }
  // A recorded false is written out, unlike multiple and freeze below, which appear only when
  // true. That keeps a false apart from a member that was absent.
  if (const json::Value* c = p.find("customize"); c != nullptr && c->isBool()) {
    fields.push_back(std::string("Customize: ") + (c->asBool() ? "true" : "false"));
  }
  if (isTrue(p, "multiple")) fields.push_back("Multiple: true");
  if (isTrue(p, "freeze")) fields.push_back("Freeze: true");
  std::string paramType = textAt(p, "paramType");
  fields.push_back("ParamType: " + str::quote(paramType.empty() ? "WORKFLOW" : paramType));
  return "{" + str::join(fields, ", ") + "}";
}

}  // namespace

// ---- Dependencies and order ----

std::vector<importedDep> parseDeps(const json::Object& task, const std::map<std::string, std::string>& idByName) {
  // A typed list with at least one element decides alone; preTasks is then not read, even if none
  // of the typed entries can be resolved. For example {"name":"A","type":"FAILURE"}, with A mapped
  // to id a1, gives {a1, FAILURE}.
  std::vector<importedDep> deps;
  auto lookup = [&](const std::string& name) -> std::string {
    if (name.empty()) return "";
    auto it = idByName.find(name);
    return it == idByName.end() ? std::string() : it->second;
  };
  if (const json::Array* typed = arrayAt(task, "preTaskScheduleTypes"); typed != nullptr && !typed->empty()) {
    for (const json::Value& e : *typed) {
      if (!e.isObject()) continue;
      const json::Object& o = e.asObject();
      // The id wins over the name and is not checked against the imported nodes. An id that no
      // node has stays in the list, and both topoSort and renderDependencyOptions skip it.
      std::string id = stringAt(o, "id");
      if (id.empty()) id = lookup(stringAt(o, "name"));
      if (id.empty()) continue;
      std::string condition = stringAt(o, "type");
      deps.push_back({std::move(id), condition.empty() ? "SUCCESS" : condition});
    }
    return deps;
  }
  // Reached when the typed list is missing or empty. This form knows names only, so each
  // dependency gets the condition SUCCESS, and names without a node are dropped.
  if (const json::Array* names = arrayAt(task, "preTasks")) {
    for (const json::Value& e : *names) {
      std::string id = lookup(e.isString() ? e.asString() : std::string());
      if (!id.empty()) deps.push_back({std::move(id), "SUCCESS"});
    }
  }
  return deps;
}

// Works in rounds over the nodes not yet placed and returns their indexes with upstream nodes
// first. Placing a node lowers the count of those that wait for it, so one that comes later in the
// list can follow in the same round, while an earlier one waits for the next. With c after a, then
// a, then b after a, the order is a, b, c.
Result<std::vector<size_t>> topoSort(const std::vector<importedNode>& nodes) {
  // The keys are views into the ids of nodes, so the vector must not change while this map is in
  // use.
  std::map<std::string_view, size_t> indexByID;
  for (size_t i = 0; i < nodes.size(); ++i) indexByID.emplace(nodes[i].id, i);

  std::vector<size_t> inDegree(nodes.size(), 0);
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (const importedDep& d : nodes[i].deps) {
      // Upstream ids outside the list are not counted. No placed node would ever lower such a
      // count, and the import would end in a false cycle error.
      if (indexByID.contains(d.upstreamID)) ++inDegree[i];
    }
  }

  std::vector<size_t> order;
  std::vector<size_t> pending(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) pending[i] = i;
  std::vector<bool> emitted(nodes.size(), false);
  while (!pending.empty()) {
    std::vector<size_t> next;
    size_t emittedThisRound = 0;
    for (size_t i : pending) {
      if (inDegree[i] > 0) {
        next.push_back(i);
        continue;
      }
      order.push_back(i);
      emitted[i] = true;
      ++emittedThisRound;
      for (size_t j : pending) {
        if (emitted[j]) continue;
        for (const importedDep& d : nodes[j].deps) {
          // There is no break here: a dependency listed twice was counted twice above, so it has
          // to be taken off twice as well.
          if (d.upstreamID == nodes[i].id && inDegree[j] > 0) --inDegree[j];
        }
      }
    }
    // A round that places nothing means the remaining nodes wait on one another or on nodes that
    // do. Without this exit the loop would not end, as pending would stay the same.
    if (emittedThisRound == 0) return fail(Error(kCycleMessage));
    pending = std::move(next);
  }
  return order;
}

// ---- Structurability ----

bool safeStructuredHTTPURL(std::string_view rawURL) {
  if (str::trimSpace(rawURL).empty()) return false;
  Result<url::URL> parsed = url::Parse(rawURL);
  if (!parsed) return false;
  const url::URL& u = *parsed;
  // These parts send the task down the task.json path. The host test also turns away relative
  // addresses such as /v1/items.
  if (u.User.has_value() || !u.Fragment.empty() || !u.Opaque.empty() || u.Host.empty()) return false;
  std::string scheme = str::asciiLower(u.Scheme);
  if (scheme != "http" && scheme != "https") return false;
  url::QueryResult query = url::ParseQuery(u.RawQuery);
  // A query that does not parse is refused outright, since the names below could then be
  // incomplete.
  if (query.err) return false;
  for (const auto& [key, values] : query.values) {
    // Only the parameter names are judged, not their values. One sensitive name is enough to
    // refuse the whole URL.
    if (redact::IsSensitiveName(key)) return false;
  }
  return true;
}

bool validRawSwitchConditions(const json::Value* conditions) {
  if (conditions == nullptr || !conditions->isArray() || conditions->asArray().empty()) return false;
  for (const json::Value& c : conditions->asArray()) {
    if (!c.isObject()) return false;
    const json::Object& cond = c.asObject();
    const json::Array* rawValues = arrayAt(cond, "filterValue");
    // The array has to exist but may be empty here; whether a condition needs values is left to
    // ValidateSwitchCondition, which sees the full condition.
    if (rawValues == nullptr) return false;
    std::vector<wfdsl::SwitchValue> values;
    for (const json::Value& v : *rawValues) {
      if (!v.isObject()) return false;
      values.push_back({textAt(v.asObject(), "v"), textAt(v.asObject(), "type")});
    }
    if (wfdsl::ValidateSwitchCondition(textAt(cond, "filterType"), textAt(cond, "fdType"), values,
                                       isTrue(cond, "withoutNull"), textAt(cond, "filterCategory"),
                                       textAt(cond, "paramType"), textAt(cond, "paramValue"))) {
      return false;
    }
  }
  return true;
}

// A false result is not an error. buildNodeStatement then keeps the task as task.json and writes a
// RawTask, so tightening a rule here changes the form of the import and does not stop it.
bool canStructureTask(std::string_view taskType, const json::Object& params) {
  if (taskType == "SQL") return !textAt(params, "acId").empty() && !textAt(params, "sql").empty();
  if (taskType == "HTTP") {
    if (!httpConnectionStructurable(params.find("connectionConfig"))) return false;
    // The second connection is looked at only when recursion is switched on, so leftover settings
    // of a disabled recursion do not matter.
    return !isTrue(params, "recursionEnabled") || httpConnectionStructurable(params.find("recursionConnectionConfig"));
  }
  if (taskType == "LOOP") return canStructureLoop(params);
  if (taskType == "SHELL") {
    const json::Value* script = params.find("script");
    // The type alone is tested, so an empty script is still structured, whereas SQL above needs
    // text that is not empty.
    return script != nullptr && script->isString();
  }
  if (taskType == "SWITCH") return canStructureSwitch(params);
  if (taskType == "DATASET") return !textAt(params, "datasetId").empty();
  if (taskType == "PARAMETER_ASSIGNMENT") return canStructureParameterAssignment(params);
  return false;
}

// ---- Statements ----

std::string renderDependencyOptions(const importedNode& node, const statementContext& ctx) {
  // The result begins with a comma so that it can follow the last constructor argument directly.
  // Dependencies on a1 by SUCCESS and b1 by ALL, with variables n1 and n2, give ", After(n1),
  // AfterAny(n2)"; without dependencies it is empty and leaves no stray comma.
  std::vector<std::string> options;
  for (const importedDep& d : node.deps) {
    auto it = ctx.nodesByID.find(d.upstreamID);
    if (it == ctx.nodesByID.end()) continue;
    options.push_back(dependencyOption(d.condition, it->second->varName));
  }
  if (options.empty()) return "";
  return ", " + str::join(options, ", ");
}

// Returns the Go text for one node and stages the files that text relies on. For dataflow nodes it
// stages nothing and adds to result instead. Upstream variables must have their names already,
// because the options print them. A failed write ends the import with that error.
Result<std::string> buildNodeStatement(const importedNode& node, const statementContext& ctx, ImportResult& result) {
  const json::Object& task = *node.task;
  const json::Object& params = objectAt(task, "params");
  const std::string options = renderDependencyOptions(node, ctx);
  const std::string& var = node.varName;
  const std::string& type = node.taskType;

  if (isStructuredType(type)) {
    if (canStructureTask(type, params)) {
      if (Error e = writeStructuredFiles(ctx.stagingDir, node.id, type, task, params)) return fail(e);
      StructuredConfig sc = renderStructuredConfig(type, task, params);
      return fmt::sprintf("\t%s := %s(%q, %q, %s%s)\n", var, sc.constructor, node.id, node.name, sc.config, options);
    }
    // The payload does not fit the typed form, so the complete task goes to a file and the
    // generated comment tells the user why a RawTask stands here.
    if (Error e = writeRawTaskFile(ctx.stagingDir, node.id, task)) return fail(e);
    return fmt::sprintf(
        "\t// %s 节点 %q 的 payload 不符合当前结构化合约，继续以 task.json 无损透传\n\t%s := RawTask(%q%s)\n",
        commentText(type), node.name, var, node.id, options);
  }

  if (type == "SUB_PROCESS") {
    std::string processType = textAt(params, "processType");
    if (processType == "PROCESS") {
      // subProcessId is preferred; processDefinitionId is used only when the first is missing,
      // empty or not a string.
      std::string workflowID = stringAt(params, "subProcessId");
      if (workflowID.empty()) workflowID = stringAt(params, "processDefinitionId");
      // The config literal holds just the id, description and mappings. Build uses a
      // sub-workflow's task.json as its base, so members the literal cannot express, such as
      // version, are kept through this file.
      if (Error e = writeRawTaskFile(ctx.stagingDir, node.id, task)) return fail(e);
      return fmt::sprintf("\t// 子工作流节点：引用已存在的工作流 %s\n\t%s := SubWorkflowNode(%q, %q, %s%s)\n",
                          commentText(workflowID), var, node.id, node.name,
                          subWorkflowConfig(task, params, workflowID), options);
    }
    // Whatever is neither PROCESS nor DB_DATAFLOW, a missing process type included, is treated as
    // DATAFLOW.
    std::string dataflowType = processType == "DB_DATAFLOW" ? "DB_DATAFLOW" : "DATAFLOW";
    std::string dataflowID = stringAt(params, "processDefinitionId");
    // Recorded under the node id even when it is empty. The context of Build takes a map of the
    // same shape and reuses the ids found there.
    result.NodeDataflows[node.id] = dataflowID;
    ImportedDataflow df{node.id, dataflowID, node.name, dataflowType, {}};
    // Actions are matched by dataflow id, not by node id. Without a match the node is still
    // imported, with an empty action list.
    if (auto it = ctx.dataflowActions.find(dataflowID); it != ctx.dataflowActions.end()) df.Actions = it->second;
    result.Dataflows.push_back(std::move(df));
    return fmt::sprintf("\t%s := %s(%q, %q, %s%s)\n", var,
                        dataflowType == "DB_DATAFLOW" ? "DBDataflowNode" : "DataflowNode", node.id, node.name,
                        renderDataflowConfig(task), options);
  }

  if (type == "SECURE_PYTHON") {
    if (Error e = writePythonFiles(ctx.stagingDir, node.id, params)) return fail(e);
    return fmt::sprintf("\t%s := PythonNode(%q, %q, %s%s)\n", var, node.id, node.name,
                        renderPythonConfig(task, params), options);
  }

  // Types without a branch above end here and lose nothing, as the whole task is stored. The type
  // is record text, so it passes through commentText before it enters the comment line.
  if (Error e = writeRawTaskFile(ctx.stagingDir, node.id, task)) return fail(e);
  return fmt::sprintf("\t// %s 节点 %q 以 task.json 透传\n\t%s := RawTask(%q%s)\n", commentText(type), node.name, var,
                      node.id, options);
}

// ---- Parameters, layout, template ----

std::string renderWorkflowParams(const json::Value* globalParams) {
  // nil and an empty list are not the same to Build: with nil, parameter references in tasks are
  // not checked, while an empty list makes every named reference an undeclared one.
  if (globalParams == nullptr || !globalParams->isArray()) return "nil";
  std::vector<std::string> literals;
  for (const json::Value& p : globalParams->asArray()) {
    if (p.isObject()) literals.push_back(renderParam(p.asObject()));
  }
  // Without a single object element the list is empty as well; the list
  // layout below would leave a lone comma, which is no Go.
  if (literals.empty()) return "[]Param{}";
  // The comma after the last literal is required by Go, because the closing brace stands on its
  // own line.
  return "[]Param{\n\t\t\t" + str::join(literals, ",\n\t\t\t") + ",\n\t\t}";
}

Layout parseLayout(const json::Object& record) {
  const json::Object* locations = nullptr;
  // The locations at the top of the record win, but only if there are some. An empty object there
  // falls back to the ones inside processDefinitionJson.
  if (const json::Value* top = record.find("locations"); top != nullptr && top->isObject() && !top->asObject().empty()) {
    locations = &top->asObject();
  } else {
    locations = &objectAt(objectAt(record, "processDefinitionJson"), "locations");
  }
  Layout layout;
  // Decoded objects keep their members sorted by key already.
  for (const json::Member& m : *locations) {
    if (!m.value.isObject()) continue;
    const json::Object& pos = m.value.asObject();
    layout[m.key] = Position{toFloat(pos.find("x")), toFloat(pos.find("y"))};
  }
  return layout;
}

std::string renderWorkflowFile(std::string_view workflowName, std::string_view statements, std::string_view params,
                               const std::vector<std::string>& varNames) {
  // The dot import in this text lets the statements call After, RawTask and the other constructors
  // without a package name. The statements and params are inserted as they are, so they must be
  // valid Go already.
  std::string out =
      "// 本文件由 pivrawf 生成，是工作流结构（节点 + 依赖）的事实源。\n"
      "// 修改后执行 pivrawf export 验证，再 pivrawf save-draft / save 保存。\n"
      "//\n"
      "// 节点源文件约定:\n"
      "//   DATAFLOW/DB_DATAFLOW 节点 -> nodes/<节点ID>/etl.go      (pivraetl DSL，可附 *.sql)\n"
      "//   PYTHON 节点              -> nodes/<节点ID>/script.py    (脚本正文)\n"
      "//                               nodes/<节点ID>/python.json  (服务端字段透传，勿手改)\n"
      "//   RAW 透传节点             -> nodes/<节点ID>/task.json    (完整 TaskNode JSON)\n"
      "package main\n"
      "\n"
      "import . \"pivrawf/wfdsl\"\n"
      "\n"
      "func DefineWorkflow() Workflow {\n";
  out += statements;
  out += "\treturn Workflow{\n";
  out += "\t\tName:   " + str::quote(workflowName) + ",\n";
  out += "\t\tParams: ";
  out += params;
  out += ",\n";
  // Listing each variable here also counts as its use. Go would reject a node that no other node
  // depends on as an unused variable.
  out += "\t\tNodes:  []*WfNode{" + str::join(varNames, ", ") + "},\n";
  out += "\t}\n";
  out += "}\n";
  return out;
}

// ---- Import ----

Result<ImportResult> importUnformatted(const std::string& stagingDir, const json::Object& record) {
  // Runs in fixed stages: collect and check the tasks, resolve dependencies, sort, name the
  // variables, then render. No node file is written before the sort has succeeded, so a duplicate
  // id or a cycle is found while the staging directory is still untouched by this function.
  const json::Object& definition = objectAt(record, "processDefinitionJson");
  const json::Array* tasks = arrayAt(definition, "tasks");
  if (tasks == nullptr || tasks->empty()) return fail(Error(kNoTasksMessage));

  std::vector<importedNode> nodes;
  std::map<std::string, std::string> idByName;
  std::map<std::string, size_t> indexByID;
  for (const json::Value& element : *tasks) {
    if (!element.isObject()) continue;
    const json::Object& task = element.asObject();
    importedNode node;
    node.task = &task;
    node.id = stringAt(task, "id");
    node.name = stringAt(task, "name");
    node.taskType = stringAt(task, "type");

    // These checks come before the id checks, so a Python task with a bad output and no id reports
    // the output first.
    if (node.taskType == "SECURE_PYTHON") {
      const json::Object& params = objectAt(task, "params");
      if (Error e = ValidatePythonOutputIDs(node.id, params)) return fail(e);
      if (Error e = ValidatePythonOutputNames(node.id, params)) return fail(e);
      if (Error e = ValidatePythonOutputBindings(node.id, params)) return fail(e);
    }
    if (node.id.empty()) {
      const json::Value* name = task.find("name");
      return fail(errorf("任务节点缺少 id: %v", name != nullptr ? defaultText(*name) : std::string("<nil>")));
    }
    // The id becomes a directory name under stagingDir, so it has to pass before a later stage
    // builds a path from it.
    if (Error e = ValidateNodePath(stagingDir, node.id)) return fail(errorf("无法导入任务节点 %q: %w", node.name, e));
    // Two tasks under one id would share a node directory and a variable;
    // one of them would silently be lost on the next save.
    if (indexByID.contains(node.id)) {
      return fail(errorf("无法导入任务节点 %q: %w", node.name, errorf("任务节点 id 重复: %q", node.id)));
    }

    // Must stay ahead of the push_back, since the current size is the index the node is about to
    // get.
    indexByID.emplace(node.id, nodes.size());
    if (!node.name.empty()) idByName[node.name] = node.id;
    nodes.push_back(std::move(node));
  }

  // Needs a pass of its own: a task may name an upstream that comes later in the list, so idByName
  // has to be complete first.
  for (importedNode& node : nodes) node.deps = parseDeps(*node.task, idByName);

  Result<std::vector<size_t>> order = topoSort(nodes);
  if (!order) return fail(order.error());

  ImportResult result;
  result.Layout = parseLayout(record);

  statementContext ctx;
  ctx.stagingDir = stagingDir;
  if (const json::Value* dataflows = record.find("dataflowJson"); dataflows != nullptr && dataflows->isArray()) {
    for (const json::Value& d : dataflows->asArray()) {
      if (!d.isObject()) continue;
      std::string id = stringAt(d.asObject(), "processDefinitionId");
      if (id.empty()) continue;
      const json::Array* actions = arrayAt(objectAt(d.asObject(), "content"), "actions");
      // An entry without actions is stored as an empty list, and a later entry with the same id
      // replaces an earlier one.
      ctx.dataflowActions[id] = actions != nullptr ? *actions : json::Array{};
    }
  }

  std::vector<std::string> varNames;
  for (size_t k = 0; k < order->size(); ++k) {
    importedNode& node = nodes[(*order)[k]];
    // Numbers follow the sorted order, so n1 is the first node declared and a statement refers
    // only to variables declared above it, as Go demands.
    node.varName = fmt::sprintf("n%d", k + 1);
    varNames.push_back(node.varName);
  }
  // The map points into nodes, so the vector must not grow or be reordered from here on.
  for (const importedNode& node : nodes) ctx.nodesByID.emplace(node.id, &node);

  std::string statements;
  for (size_t i : *order) {
    Result<std::string> statement = buildNodeStatement(nodes[i], ctx, result);
    if (!statement) return fail(statement.error());
    statements += *statement;
    statements += '\n';
  }

  result.WorkflowGoSource = renderWorkflowFile(stringAt(record, "name"), statements,
                                               renderWorkflowParams(definition.find("globalParams")), varNames);
  result.NodeCount = static_cast<int>(nodes.size());
  return result;
}

// Files staged before a failure stay in stagingDir; nothing here removes them.
Result<ImportResult> Import(const std::string& stagingDir, const json::Object& record) {
  Result<ImportResult> result = importUnformatted(stagingDir, record);
  if (!result) return result;
  // Canonical layout, as every later rewrite of workflow.go prints it. The
  // filled template is valid Go already; should the formatter refuse it, it
  // is kept as it is.
  if (Result<std::string> formatted = go::format(result->WorkflowGoSource)) {
    result->WorkflowGoSource = std::move(*formatted);
  }
  return result;
}

}  // namespace pivrawf::wfexport
