// This file implements the node file writers and the configuration
// literals of structured, Dataflow and Python nodes.
#include "wfexport/node_import.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "redact/redact.h"
#include "securefile/write.h"
#include "wfdsl/constructors.h"
#include "wfexport/node_files.h"
#include "wfexport/node_path.h"
#include "wfexport/render_go.h"
#include "wfexport/slot_stabilize.h"

namespace pivrawf::wfexport {

namespace {

// The fallback for lookups that find no object. It is static because callers keep references to
// it, which must not dangle.
const json::Object& emptyObject() {
  static const json::Object kEmpty;
  return kEmpty;
}

const json::Value* get(const json::Object& o, std::string_view key) { return o.find(key); }

// An absent key and a value of another type both give the empty object, so lookups can be chained
// without null checks and end in empty texts. The result may refer into `o`, which has to outlive
// it.
const json::Object& objectAt(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isObject() ? v->asObject() : emptyObject();
}

// Tells a present but empty object from an absent one, which objectAt cannot.
bool isObjectAt(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isObject();
}

// Only a JSON true counts; the string "true" or the number 1 reads as false.
bool boolAt(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isBool() && v->asBool();
}

// Values that are not strings are turned into text, so a numeric id 42 is later quoted as "42" and
// not lost.
std::string textAt(const json::Object& o, std::string_view key) { return stringValue(o.find(key)); }

// "Field: "<quoted text of key>"".
std::string quotedField(std::string_view field, const json::Object& o, std::string_view key) {
  return std::string(field) + ": " + str::quote(textAt(o, key));
}

std::string boolText(bool b) { return b ? "true" : "false"; }

// A composite literal's elements between braces: "{a, b}".
std::string braced(std::initializer_list<std::string> fields) {
  std::string out(1, '{');
  for (const std::string& f : fields) {
    // A size above 1 means something already follows the opening brace. This relies on fields that
    // are not empty, which holds for callers passing "Name: value" texts.
    if (out.size() > 1) out += ", ";
    out += f;
  }
  out += '}';
  return out;
}

// The object elements of an array value (others skipped).
std::vector<const json::Object*> objectElements(const json::Value* v) {
  // The pointers refer into the array, so `v` must stay alive and unchanged while the list is
  // used. Null or a value that is not an array gives an empty list.
  std::vector<const json::Object*> out;
  if (v == nullptr || !v->isArray()) return out;
  for (const json::Value& e : v->asArray()) {
    if (e.isObject()) out.push_back(&e.asObject());
  }
  return out;
}

// The elements must already be Go source text, since nothing is quoted here. Quoted a and b with
// type []string give []string{"a", "b"}; no elements give []string{}.
std::string inlineList(std::string_view type, const std::vector<std::string>& elements) {
  return std::string(type) + "{" + str::join(elements, ", ") + "}";
}

std::string nodeDirectory(const std::string& dir, std::string_view nodeID) {
  return fs::joinPath(fs::joinPath(dir, "nodes"), nodeID);
}

Error makeNodeDirectory(const std::string& path) { return securefile::realFileOps().mkdirAll(path, 0755); }

// Mode 0600 because the complete task still holds the header and query values that
// renderHTTPStringMap leaves out of workflow.go.
Error writeTaskJSON(const std::string& nodePath, const json::Object& task) {
  return securefile::WriteAtomic(fs::joinPath(nodePath, kTaskFileName), json::encodeIndent(json::Value(task)), 0600);
}

// Scalars count as well: a body of 12 or "x" with its quotes is one JSON value, not only objects
// and arrays.
bool isSingleJSONValue(std::string_view text) { return json::decodeJSONLossless(text).has_value(); }

// A body that is missing or not a string reads as empty, both for choosing the file name and for
// the content written.
std::string mainBody(const json::Object& params) {
  const json::Value* body = objectAt(params, "connectionConfig").find("body");
  return body != nullptr && body->isString() ? body->asString() : std::string();
}

// Needs both the flag and a connection object. A connection left behind with the flag off
// therefore gets no body file.
bool recursionConfigured(const json::Object& params) {
  return boolAt(params, "recursionEnabled") && isObjectAt(params, "recursionConnectionConfig");
}

// ---- Per-type configuration fields ----

std::vector<std::string> sqlFields(const json::Object& params) {
  // The SQL text itself does not go into the literal. The file name comes from the same constant
  // writeStructuredFiles uses, so renaming the constant keeps both sides in step.
  return {quotedField("ConnID", params, "cnId"), quotedField("AccountID", params, "acId"),
          "SQLFile: " + str::quote(kQueryFileName), "PreSQL: " + renderStringList(get(params, "preSqlList")),
          "PostSQL: " + renderStringList(get(params, "postSqlList"))};
}

std::vector<std::string> httpFields(const json::Object& params) {
  std::vector<std::string> fields;
  // The name is worked out from the same params the writer sees, so both pick the same file: a
  // body {"a":1} gives body.json, a body a=1 gives body.txt.
  fields.push_back("HTTPConnection: " +
                   renderBlock("HTTPConnection",
                               renderHTTPConnectionFields(objectAt(params, "connectionConfig"), httpBodyFileName(params))));
  // An interval of zero is left out, which in Go leaves the field at zero anyway.
  if (int64_t interval = toInt(get(params, "recursionInterval")); interval > 0) {
    fields.push_back(fmt::sprintf("RecursionInterval: %d", interval));
  }
  if (boolAt(params, "recursionEnabled")) {
    // The & makes the field a Go pointer, so a config without recursion simply omits it and the
    // field stays nil.
    fields.push_back("Recursion: &" +
                     renderBlock("HTTPConnection", renderHTTPConnectionFields(objectAt(params, "recursionConnectionConfig"),
                                                                              kRecursionBodyFileName)));
  }
  return fields;
}

std::vector<std::string> loopFields(const json::Object& params) {
  // These fields are written even when the params lack them, as empty texts, empty lists, or
  // false. Only the condition below is optional.
  std::vector<std::string> fields = {
      quotedField("Mode", params, "loopMode"),
      quotedField("WorkflowID", params, "loopProcessDefinitionId"),
      quotedField("WorkflowName", params, "loopProcessName"),
      "IterateParams: " + renderIterateParams(get(params, "iterateParams")),
      "Params: " + renderParamMappings(get(params, "subProcessParams")),
      "DynamicParams: " + renderParamMappings(get(params, "subProcessDynamicParams")),
      "ContinueOnError: " + boolText(boolAt(params, "continueOnError")),
      fmt::sprintf("MaxLoopTimes: %d", toInt(get(params, "maxLoopTimes"))),
  };
  // Presence decides, not content: an empty conditionConfig object still renders a Condition with
  // an empty CombineType and no conditions.
  if (isObjectAt(params, "conditionConfig")) {
    const json::Object& cond = objectAt(params, "conditionConfig");
    fields.push_back("Condition: &" +
                     renderBlock("LoopConditionConfig", {quotedField("CombineType", cond, "combineType"),
                                                         "Conditions: " + renderSwitchConditions(get(cond, "conditions"))}));
  }
  return fields;
}

std::vector<std::string> shellFields(const json::Object& params) {
  // The script's text goes to the file through writeStructuredFiles; the literal carries only its
  // name.
  std::vector<std::string> fields = {"ScriptFile: " + str::quote(kShellScriptFileName)};
  const json::Object& k8s = objectAt(params, "k8sConfig");
  // With no k8sConfig, objectAt gives the empty object, so this one test covers both levels. CPU
  // and memory are written together once resources exist, with no defaults left out as
  // renderPythonConfig does.
  if (isObjectAt(k8s, "resources")) {
    const json::Object& resources = objectAt(k8s, "resources");
    fields.push_back("CPU: " + formatFloat(toFloat(get(resources, "cpu"))));
    fields.push_back("MemoryGB: " + formatFloat(toFloat(get(resources, "memory"))));
  }
  if (!textAt(params, "imageId").empty()) fields.push_back(quotedField("ImageID", params, "imageId"));
  return fields;
}

std::vector<std::string> datasetFields(const json::Object& params) {
  // All nine fields are always written; an absent key shows up as an empty string, or as an empty
  // list for DirPath.
  return {quotedField("DatasetID", params, "datasetId"),
          quotedField("DatasetName", params, "datasetName"),
          quotedField("DBAccount", params, "dbAccount"),
          quotedField("DBType", params, "dbType"),
          "DirPath: " + renderDirEntries(get(params, "dirPath")),
          quotedField("DisplayType", params, "displayType"),
          quotedField("SchemaSQL", params, "schemaSql"),
          quotedField("UniformResourceType", params, "uniformResourceType"),
          quotedField("UpdateSQL", params, "updateSql")};
}

std::vector<std::string> parameterAssignmentFields(const json::Object& params) {
  // Connection and dataset fields are both written whatever DataSourceType says, so no information
  // depends on reading that value here. The query goes to the same file name as for an SQL node.
  return {quotedField("DataSourceType", params, "dataSourceType"),
          "SQLFile: " + str::quote(kQueryFileName),
          quotedField("ConnID", params, "cnId"),
          quotedField("AccountID", params, "acId"),
          quotedField("DatasetID", params, "dsId"),
          quotedField("DatasetName", params, "dsName"),
          "DirPath: " + renderDirEntries(get(params, "dirPath")),
          quotedField("DisplayType", params, "displayType"),
          "FieldMappings: " + renderFieldMappings(get(params, "fieldConfigs"))};
}

// A float field that is written only when it differs from the default.
void addResourceField(std::vector<std::string>& fields, std::string_view name, const json::Value* v, double dflt) {
  double f = toFloat(v);
  // For CPU the default is 1, so 1 is omitted and 2.5 is written. Zero, negative numbers and NaN
  // fail the first test, and isfinite stops infinity, which has no Go number literal. Comparing
  // exactly is fine because the defaults 1 and 2 have exact double values.
  if (f > 0 && f != dflt && std::isfinite(f)) fields.push_back(std::string(name) + ": " + formatFloat(f));
}

}  // namespace

std::string stringValue(const json::Value* v) {
  // Null must be caught before the last line, since the %v form of a nil value in Go is "<nil>"
  // and not an empty text.
  if (v == nullptr || v->isNull()) return "";
  if (v->isString()) return v->asString();
  return defaultText(*v);
}

// ---- File writers ----

std::string httpBodyFileName(const json::Object& params) {
  // Both writeStructuredFiles and httpFields ask this function, and that is what keeps the written
  // file and the BodyFile name equal.
  return std::string(isSingleJSONValue(mainBody(params)) ? kJSONBodyFileName : kTextBodyFileName);
}

// Writes task.json first and then the files the type needs, stopping at the first error; files
// written before the error stay in place. Types without a branch below, such as LOOP, SWITCH and
// DATASET, end with task.json alone.
Error writeStructuredFiles(const std::string& dir, std::string_view nodeID, std::string_view taskType,
                           const json::Object& task, const json::Object& params) {
  const std::string nodePath = nodeDirectory(dir, nodeID);
  if (Error e = makeNodeDirectory(nodePath)) return e;
  if (Error e = writeTaskJSON(nodePath, task)) return e;
  if (taskType == "SQL" || taskType == "PARAMETER_ASSIGNMENT") {
    // A missing or non-string query still produces an empty query.sql, because the literal names
    // that file in every case.
    const json::Value* sql = get(params, "sql");
    std::string text = sql != nullptr && sql->isString() ? sql->asString() : std::string();
    return securefile::WriteAtomic(fs::joinPath(nodePath, kQueryFileName), text, 0644);
  }
  if (taskType == "HTTP") {
    // Request bodies get the private mode of task.json, while query and script files are written
    // as 0644.
    if (Error e = securefile::WriteAtomic(fs::joinPath(nodePath, httpBodyFileName(params)), mainBody(params), 0600)) {
      return e;
    }
    if (recursionConfigured(params)) {
      // A recursion connection without a body gives an empty file, so the name in the Recursion
      // literal still resolves.
      std::string body = stringValue(objectAt(params, "recursionConnectionConfig").find("body"));
      return securefile::WriteAtomic(fs::joinPath(nodePath, kRecursionBodyFileName), body, 0600);
    }
    // An empty Error means success; the `if (Error e = ...)` tests in these writers rely on it
    // converting to false.
    return {};
  }
  if (taskType == "SHELL") {
    // As with the query, a script that is absent or not a string becomes an empty file and not a
    // missing one.
    const json::Value* script = get(params, "script");
    std::string text = script != nullptr && script->isString() ? script->asString() : std::string();
    return securefile::WriteAtomic(fs::joinPath(nodePath, kShellScriptFileName), text, 0644);
  }
  return {};
}

Error writePythonFiles(const std::string& dir, std::string_view nodeID, const json::Object& params) {
  // The path is checked before anything is created, so a refused node leaves no directory behind.
  if (Error e = ValidateNodePath(dir, nodeID)) return e;
  const std::string nodePath = nodeDirectory(dir, nodeID);
  if (Error e = makeNodeDirectory(nodePath)) return e;
  const json::Value* script = get(params, "script");
  std::string text = script != nullptr && script->isString() ? script->asString() : std::string();
  if (Error e = securefile::WriteAtomic(fs::joinPath(nodePath, kPythonScriptFileName), text, 0644)) return e;
  // Runs last, so python.json is not touched when writing the script failed.
  return WritePythonPassthrough(dir, nodeID, params);
}

// The whole task stays in task.json here; unlike the structured writer, no part of it is split off
// into files of its own.
Error writeRawTaskFile(const std::string& dir, std::string_view nodeID, const json::Object& task) {
  const std::string nodePath = nodeDirectory(dir, nodeID);
  if (Error e = makeNodeDirectory(nodePath)) return e;
  return writeTaskJSON(nodePath, task);
}

// ---- Configuration literals ----

std::string renderBlock(std::string_view typeName, const std::vector<std::string>& fields) {
  // Without this case the layout below would put a lone comma between the braces, which is not
  // valid Go.
  if (fields.empty()) return std::string(typeName) + "{}";
  // Go requires the comma after the last field because the closing brace stands on its own line.
  // Fields A: 1 and B: 2 become two lines indented by two tabs, each ending in a comma.
  return std::string(typeName) + "{\n\t\t" + str::join(fields, ",\n\t\t") + ",\n\t}";
}

std::vector<std::string> renderRetryTimeout(const json::Object& task) {
  std::vector<std::string> fields;
  // Both the switch and a positive count are needed. An enabled retry with 3 times and interval 7
  // gives Retry: RetryConfig{Max: 3, IntervalMinutes: 7}; with a count of 0, or the switch off,
  // there is no field. This reads back the members that applyRetryRule sets.
  if (boolAt(task, "retryEnabled")) {
    if (int64_t max = toInt(get(task, "maxRetryTimes")); max > 0) {
      fields.push_back(fmt::sprintf("Retry: RetryConfig{Max: %d, IntervalMinutes: %d}", max,
                                    toInt(get(task, "retryInterval"))));
    }
  }
  // A parameter that is absent or not an object becomes the empty object and so counts as switched
  // off. An enabled one with duration 45 gives TimeoutMinutes: 45.
  const json::Object& timeout = objectAt(task, "taskTimeoutParameter");
  if (boolAt(timeout, "enable")) {
    if (int64_t duration = toInt(get(timeout, "duration")); duration > 0) {
      fields.push_back(fmt::sprintf("TimeoutMinutes: %d", duration));
    }
  }
  return fields;
}

// The type selects three things that belong together: the constructor, the config type name and
// the field list. Fields common to all types are appended after the choice, so a new type needs
// only its own branch here, plus one in writeStructuredFiles if its fields name a file.
StructuredConfig renderStructuredConfig(std::string_view taskType, const json::Object& task,
                                        const json::Object& params) {
  StructuredConfig out;
  std::string typeName;
  std::vector<std::string> fields;
  if (taskType == "SQL") {
    out.constructor = "SQLNode";
    typeName = "SQLConfig";
    fields = sqlFields(params);
  } else if (taskType == "HTTP") {
    out.constructor = "HTTPNode";
    typeName = "HTTPConfig";
    fields = httpFields(params);
  } else if (taskType == "LOOP") {
    out.constructor = "LoopNode";
    typeName = "LoopConfig";
    fields = loopFields(params);
  } else if (taskType == "SHELL") {
    out.constructor = "ShellNode";
    typeName = "ShellConfig";
    fields = shellFields(params);
  } else if (taskType == "SWITCH") {
    out.constructor = "SwitchNode";
    typeName = "SwitchConfig";
    // The branches lie two levels down; if either level is missing the node gets an empty
    // []SwitchBranch{} and no error.
    fields = {"Branches: " + renderSwitchBranches(get(objectAt(params, "switchResult"), "dependTaskList"))};
  } else if (taskType == "DATASET") {
    out.constructor = "DatasetNode";
    typeName = "DatasetConfig";
    fields = datasetFields(params);
  } else if (taskType == "PARAMETER_ASSIGNMENT") {
    out.constructor = "ParameterAssignmentNode";
    typeName = "ParameterAssignmentConfig";
    fields = parameterAssignmentFields(params);
  } else {
    // Returns before the common fields are added, so the config stays empty even when the task has
    // a description or a retry rule.
    out.constructor = "RawTask";
    return out;
  }
  // The strings can be moved because the returned vector is a temporary that lives until the loop
  // ends.
  for (std::string& f : renderRetryTimeout(task)) fields.push_back(std::move(f));
  if (!textAt(task, "desc").empty()) fields.push_back(quotedField("Desc", task, "desc"));
  out.config = renderBlock(typeName, fields);
  return out;
}

// A task with no description, retry or timeout gives DataflowConfig{}. Description comes first
// here, while the structured and Python configs put it elsewhere, so changing the order changes
// the generated text.
std::string renderDataflowConfig(const json::Object& task) {
  std::vector<std::string> fields;
  if (!textAt(task, "desc").empty()) fields.push_back(quotedField("Desc", task, "desc"));
  for (std::string& f : renderRetryTimeout(task)) fields.push_back(std::move(f));
  return inlineList("DataflowConfig", fields);
}

std::string renderPythonConfig(const json::Object& task, const json::Object& params) {
  std::vector<std::string> fields;

  // Only the ids of the inputs are rendered, in their original order and with repeats kept.
  // Entries that are not objects or have no dsId are skipped, and with none left the field is
  // omitted.
  std::vector<std::string> inputs;
  for (const json::Object* in : objectElements(get(params, "inputDatasets"))) {
    std::string id = textAt(*in, "dsId");
    if (!id.empty()) inputs.push_back(str::quote(id));
  }
  if (!inputs.empty()) fields.push_back("InputDatasets: " + inlineList("[]string", inputs));

  std::vector<std::string> outputs;
  for (const json::Object* out : objectElements(get(params, "outputDatasets"))) outputs.push_back(renderPythonOutput(*out));
  if (!outputs.empty()) {
    // One tab deeper than renderBlock's fields, because this list sits inside such a field. Each
    // output is a bare {...}; Go lets the element type be left out inside []PythonOutput.
    fields.push_back("Outputs: []PythonOutput{\n\t\t\t" + str::join(outputs, ",\n\t\t\t") + ",\n\t\t}");
  }

  if (!textAt(params, "imageId").empty()) fields.push_back(quotedField("ImageID", params, "imageId"));
  const json::Object& k8s = objectAt(params, "k8sConfig");
  if (isObjectAt(k8s, "resources")) {
    const json::Object& resources = objectAt(k8s, "resources");
    // The 1 and 2 are the defaults that are left out, so resources of cpu 1 and memory 4 render
    // only the MemoryGB field.
    addResourceField(fields, "CPU", get(resources, "cpu"), 1);
    addResourceField(fields, "MemoryGB", get(resources, "memory"), 2);
  }
  if (!textAt(task, "desc").empty()) fields.push_back(quotedField("Desc", task, "desc"));
  for (std::string& f : renderRetryTimeout(task)) fields.push_back(std::move(f));
  return renderBlock("PythonConfig", fields);
}

// Several values can stand either on the output or in its dataSource object. The output's own
// value wins and dataSource fills in when it is empty; a missing dataSource reads as empty.
std::string renderPythonOutput(const json::Object& output) {
  const json::Object& dataSource = objectAt(output, "dataSource");
  std::vector<std::string> fields;
  // Spaces around the id are removed, and an id of nothing but spaces counts as absent.
  if (std::string id = str::trimSpace(textAt(output, "id")); !id.empty()) fields.push_back("SlotID: " + str::quote(id));

  std::string name = textAt(output, "outputDsName");
  if (name.empty()) name = textAt(dataSource, "name");
  // The name is written even when both sources are empty, unlike the optional fields around it.
  fields.push_back("Name: " + str::quote(name));

  // Trimming happens before the empty test, so a dsId of spaces falls through to the one in
  // dataSource.
  std::string dsID = str::trimSpace(textAt(output, "dsId"));
  if (dsID.empty()) dsID = str::trimSpace(textAt(dataSource, "dsId"));
  if (!dsID.empty()) {
    fields.push_back("DatasetID: " + str::quote(dsID));
    // Created is tied to a dataset id: the flag alone, without an id, is not rendered.
    if (boolAt(dataSource, "created")) fields.push_back("Created: true");
  }

  std::string parent = textAt(output, "parentDirId");
  if (parent.empty()) parent = textAt(dataSource, "parentDirId");
  if (!parent.empty()) fields.push_back("ParentDirID: " + str::quote(parent));

  if (std::string mode = textAt(output, "updateMode"); !mode.empty()) {
    // A mode with a known constant is written as that bare Go identifier; any other is kept as a
    // quoted string, so an unfamiliar mode is not dropped.
    std::optional<std::string> constant = wfdsl::UpdateModeConstName(mode);
    fields.push_back("UpdateMode: " + (constant ? *constant : str::quote(mode)));
  }

  std::vector<std::string> keys;
  if (const json::Value* pk = get(output, "primaryKeys"); pk != nullptr && pk->isArray()) {
    for (const json::Value& k : pk->asArray()) {
      // Keys that are empty or not strings are skipped, and the rest keep their order.
      if (k.isString() && !k.asString().empty()) keys.push_back(str::quote(k.asString()));
    }
  }
  if (!keys.empty()) fields.push_back("PrimaryKeys: " + inlineList("[]string", keys));

  if (!textAt(output, "outputDsDesc").empty()) fields.push_back(quotedField("Desc", output, "outputDsDesc"));
  return "{" + str::join(fields, ", ") + "}";
}

// Used for the main and the recursion request alike; the caller supplies the file name because the
// two bodies live in different files. The body text is not rendered, and headers and query both
// pass through the filtering map.
std::vector<std::string> renderHTTPConnectionFields(const json::Object& conn, std::string_view bodyFile) {
  return {quotedField("Method", conn, "type"), quotedField("URL", conn, "url"),
          "Headers: " + renderHTTPStringMap(get(conn, "headers")),
          "Query: " + renderHTTPStringMap(get(conn, "parameters")), "BodyFile: " + str::quote(bodyFile)};
}

namespace {

std::string stringMap(const json::Value* v, bool skipSensitive) {
  std::vector<std::string> entries;
  if (v != nullptr && v->isObject()) {
    std::vector<const json::Member*> members;
    for (const json::Member& m : v->asObject()) {
      // The whole entry is dropped, name included, and no placeholder is left in the map. The
      // decision rests on the key alone; the value is not looked at.
      if (skipSensitive && redact::IsSensitiveName(m.key)) continue;
      members.push_back(&m);
    }
    // Sorting pointers avoids copying the members, and it makes the generated text independent of
    // the order in which the object yields its keys.
    std::stable_sort(members.begin(), members.end(),
                     [](const json::Member* a, const json::Member* b) { return a->key < b->key; });
    for (const json::Member* m : members) entries.push_back(str::quote(m->key) + ": " + str::quote(stringValue(&m->value)));
  }
  return inlineList("map[string]string", entries);
}

}  // namespace

// The two variants differ only in the filter. Anything that may carry credentials and ends up in
// workflow.go has to use this one, since renderStringMap writes every key.
std::string renderHTTPStringMap(const json::Value* v) { return stringMap(v, true); }
std::string renderStringMap(const json::Value* v) { return stringMap(v, false); }

std::string renderStringList(const json::Value* v) {
  std::vector<std::string> items;
  if (v != nullptr && v->isArray()) {
    // Elements are converted and not skipped, so positions are kept: [1, "a", null] gives
    // []string{"1", "a", ""}.
    for (const json::Value& e : v->asArray()) items.push_back(str::quote(stringValue(&e)));
  }
  return inlineList("[]string", items);
}

std::string renderDirEntries(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    // The inner braces carry no type name, which Go allows within a list: an entry d1 named A
    // gives []DirEntry{{DirID: "d1", DirName: "A"}}.
    items.push_back(braced({quotedField("DirID", *e, "dirId"), quotedField("DirName", *e, "dirName")}));
  }
  return inlineList("[]DirEntry", items);
}

std::string renderFieldMappings(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    // DefaultValue goes through renderGoScalar and not quotedField, so it is the one field here
    // that is not forced into a quoted text.
    items.push_back(renderBlock("ParameterFieldMapping", {quotedField("ParamName", *e, "paramName"),
                                                          quotedField("DataResultType", *e, "dataResultType"),
                                                          quotedField("FieldName", *e, "fieldName"),
                                                          quotedField("ValueType", *e, "valueType"),
                                                          "DefaultValue: " + renderGoScalar(get(*e, "defaultValue"))}));
  }
  return inlineList("[]ParameterFieldMapping", items);
}

// Each branch pulls in renderSwitchConditions, which in turn pulls in renderSwitchValues. The
// indents of nested blocks do not grow with depth; that is left to the later formatting of the
// whole file.
std::string renderSwitchBranches(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    items.push_back(renderBlock("SwitchBranch", {quotedField("NextNodeID", *e, "nextNode"),
                                                 quotedField("CombineType", *e, "combineType"),
                                                 "Conditions: " + renderSwitchConditions(get(*e, "conditions"))}));
  }
  return inlineList("[]SwitchBranch", items);
}

// Also renders the conditions of a loop's Condition, so a change to these fields affects both
// SWITCH and LOOP nodes.
std::string renderSwitchConditions(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    items.push_back(renderBlock("SwitchCondition", {quotedField("FilterType", *e, "filterType"),
                                                    quotedField("FieldType", *e, "fdType"),
                                                    "FilterValue: " + renderSwitchValues(get(*e, "filterValue")),
                                                    "WithoutNull: " + boolText(boolAt(*e, "withoutNull")),
                                                    quotedField("FilterCategory", *e, "filterCategory"),
                                                    quotedField("ParamType", *e, "paramType"),
                                                    quotedField("ParamValue", *e, "paramValue")}));
  }
  return inlineList("[]SwitchCondition", items);
}

std::string renderSwitchValues(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    // The value is always quoted text, with its kind kept beside it: v 5 with type "n" gives
    // {Value: "5", Type: "n"}.
    items.push_back(braced({quotedField("Value", *e, "v"), quotedField("Type", *e, "type")}));
  }
  return inlineList("[]SwitchValue", items);
}

std::string renderIterateParams(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    // Multiple is written even when false, and anything but a JSON true counts as false.
    items.push_back(braced({quotedField("Prop", *e, "prop"), quotedField("Value", *e, "value"),
                            quotedField("Type", *e, "type"), "Multiple: " + boolText(boolAt(*e, "multiple"))}));
  }
  return inlineList("[]LoopIterateParam", items);
}

// Serves both the Params and the DynamicParams of a loop, which share this element shape; entries
// keep their order, and repeated names are not merged.
std::string renderParamMappings(const json::Value* v) {
  std::vector<std::string> items;
  for (const json::Object* e : objectElements(v)) {
    items.push_back(braced({quotedField("Name", *e, "name"), quotedField("Value", *e, "value"),
                            quotedField("ValueType", *e, "valueType"), quotedField("ParamType", *e, "paramType"),
                            "Multiple: " + boolText(boolAt(*e, "multiple"))}));
  }
  return inlineList("[]ParamMapping", items);
}

}  // namespace pivrawf::wfexport
