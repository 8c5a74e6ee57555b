/*
 * These checks walk a task list, pick the tasks that depend on a dataset, fetch each dataset's
 * detail through the client and return the first reason to refuse. Both validators share the same
 * path: read the dataset id, fetch the detail, confirm its type, then apply the one rule that
 * differs between them. An empty Error means that no task was refused. Nothing is cached here, so
 * two tasks on one dataset cause two requests.
 */
#include "release820/dataset_tasks.h"

#include "base/format.h"
#include "base/strings.h"
#include "bindings/output_binding.h"
#include "clifetch/envelope.h"

namespace pivrawf::release820 {

namespace {

// Compared exactly, so entries must be upper case. A kind missing from this list makes both
// validators refuse the node, even when nothing else is wrong with it.
constexpr std::string_view kKnownDatasetTypes[] = {
    "DATA_SET_ETL",          "DATA_SET_UNIVERSE",   "DATA_SET_ACCOUNT",          "DATA_SET_FILE",
    "DATA_SET_DB_DIRECT_LINK", "DATA_SET_DB_EXTRACT", "DATA_SET_HIGH_PERF",      "DATA_SET_SPARK_VIEW",
    "DATA_SET_ORACLE_PROCEDURE", "DATA_SET_WEBSERVICE", "DATA_SET_OTHERS",       "DATA_SET_OFFLINE_DEV",
};

// A string member trimmed, or a number's literal text.
std::string textMember(const json::Object* o, std::string_view key) {
  // A null object reads as one without the key, which lets callers chain this onto objectMember
  // without a check between.
  const json::Value* v = o != nullptr ? o->find(key) : nullptr;
  if (v == nullptr) return "";
  if (v->isString()) return str::trimSpace(v->asString());
  // An id written as the number 12 yields "12", so numeric and string ids build the same request
  // path.
  if (v->isNumber()) return v->numberText();
  return "";
}

// Null when the object, the key or an object value is absent. The result points into `o` and must
// not outlive it.
const json::Object* objectMember(const json::Object* o, std::string_view key) {
  const json::Value* v = o != nullptr ? o->find(key) : nullptr;
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

std::string taskType(const json::Object& task) { return str::toUpper(textMember(&task, "type")); }

// The dataset's detail, with the messages of the check that needs it
// (`prefix` names the node: "校验数据集节点 %q 失败: ").
Result<json::Object> fetchDatasetDetail(clifetch::apiDoer& client, const std::string& prefix,
                                        const std::string& dsID) {
  // A failed request and an unreadable reply get different messages, and both wrap the underlying
  // error so the cause stays in the text.
  auto body = client.Do("GET", bindings::datasetDetailPath(dsID), "");
  if (!body) return fail(errorf("%s无法查询数据集 %s: %w", prefix, dsID, body.error()));
  auto detail = clifetch::extractAPIResponse(*body);
  if (!detail) return fail(errorf("%s无法解析数据集 %s 详情: %w", prefix, dsID, detail.error()));
  return detail;
}

// The detail's uniformResourceType, upper-cased, when it is set and known.
Result<std::string> knownDatasetType(const json::Object& detail, const std::string& prefix, const std::string& dsID) {
  // The type is kept as the platform spelled it for the error text and upper-cased only for the
  // lookup and the result, so "data_set_db_extract" passes as DATA_SET_DB_EXTRACT.
  std::string type = textMember(&detail, "uniformResourceType");
  if (type.empty()) {
    return fail(errorf("%s数据集 %s 详情缺少 uniformResourceType，无法确认 8.2.0 兼容性", prefix, dsID));
  }
  if (!isKnownRelease820DatasetType(str::toUpper(type))) {
    return fail(errorf("%s数据集 %s 的 uniformResourceType=%q 不属于 8.2.0 已知数据集类型", prefix, dsID, type));
  }
  return str::toUpper(type);
}

}  // namespace

// Case matters here: callers must upper-case the value first, as knownDatasetType does.
bool isKnownRelease820DatasetType(std::string_view uniformResourceType) {
  for (std::string_view known : kKnownDatasetTypes) {
    if (uniformResourceType == known) return true;
  }
  return false;
}

Error validateRelease820DatasetTasks(clifetch::apiDoer& client, const json::Array& tasks) {
  for (const json::Value& t : tasks) {
    // Elements that are not objects are passed over, not refused. The type is trimmed and
    // upper-cased, so " dataset " is checked as well.
    if (!t.isObject() || taskType(t.asObject()) != "DATASET") continue;
    const json::Object& task = t.asObject();
    std::string name = textMember(&task, "name");
    std::string prefix = fmt::sprintf("校验数据集节点 %q 失败: ", name);
    std::string dsID = textMember(objectMember(&task, "params"), "datasetId");
    // Checked before the fetch, so a node without an id costs no request. Missing params end here
    // too, because they read as an empty id.
    if (dsID.empty()) return errorf("%s缺少 datasetId，无法确认 8.2.0 兼容性", prefix);
    auto detail = fetchDatasetDetail(client, prefix, dsID);
    if (!detail) return detail.error();
    auto type = knownDatasetType(*detail, prefix, dsID);
    if (!type) return type.error();
    // The kind is in the known list, so it gets this far and is refused with advice on what to use
    // instead of the general unknown-type message.
    if (*type == "DATA_SET_OFFLINE_DEV") {
      return errorf(
          "数据集节点 %q 引用了离线开发输出数据集 %s；8.2.0 DatasetTask 会把 BI 返回的“已触发更新，请稍等!”文本误当 "
          "JSON，运行必然失败。%s数据库抽取或直连数据集仍可使用 DatasetNode",
          name, dsID, release820DatasetProducerHint(*detail));
    }
  }
  return {};
}

Error validateRelease820ParameterAssignmentTasks(clifetch::apiDoer& client, const json::Array& tasks) {
  for (const json::Value& t : tasks) {
    if (!t.isObject() || taskType(t.asObject()) != "PARAMETER_ASSIGNMENT") continue;
    const json::Object& task = t.asObject();
    const json::Object* params = objectMember(&task, "params");
    // Other sources, and a missing dataSourceType, leave the loop before the id is required or a
    // request is made.
    if (str::toUpper(textMember(params, "dataSourceType")) != "DATASET") continue;
    std::string name = textMember(&task, "name");
    std::string prefix = fmt::sprintf("校验参数赋值节点 %q 失败: ", name);
    std::string dsID = textMember(params, "dsId");
    if (dsID.empty()) return errorf("%sDATASET 来源缺少 dsId，无法确认 8.2.0 兼容性", prefix);
    auto detail = fetchDatasetDetail(client, prefix, dsID);
    if (!detail) return detail.error();
    auto type = knownDatasetType(*detail, prefix, dsID);
    if (!type) return type.error();
    std::string sourceType = str::toUpper(textMember(objectMember(&*detail, "config"), "sourceType"));
    // Either sign is enough. A DATA_SET_OTHERS dataset whose config.sourceType is
    // DIRECT_CONNECT_DATABASE is refused although its type alone would pass.
    if (sourceType == "DIRECT_CONNECT_DATABASE" || *type == "DATA_SET_DB_DIRECT_LINK") {
      return errorf(
          "参数赋值节点 %q 引用了直连数据集 %s；8.2.0 BI 执行接口会返回“离线开发不支持的数据集”(60006)。请把该节点改为 "
          "DataSourceType: \"DATABASE\" 并直接选择对应 StarRocks 数据账户；DATASET 来源仅使用 8.2.0 "
          "后端支持的非直连抽取/产出数据集",
          name, dsID);
    }
  }
  return {};
}

// Takes the first producer with a non-empty string id and names it, with the workflow name when
// there is one. Each return ends in a full-width semicolon because validateRelease820DatasetTasks
// places the text in the middle of a sentence.
std::string release820DatasetProducerHint(const json::Object& detail) {
  const json::Object* model = objectMember(&detail, "model");
  const json::Value* producers = model != nullptr ? model->find("masterFlowSetting") : nullptr;
  if (producers != nullptr && producers->isArray()) {
    for (const json::Value& p : producers->asArray()) {
      if (!p.isObject()) continue;
      const json::Value* id = p.get("masterFlowId");
      // Entries without a usable id are skipped, so [{"masterFlowId":""},{"masterFlowId":"rprod"}]
      // yields rprod.
      if (id == nullptr || !id->isString() || id->asString().empty()) continue;
      std::string name = p.getString("name");
      if (!name.empty()) return fmt::sprintf("请改用 SubWorkflowNode 引用产出工作流 %s（%s）；", name, id->asString());
      return fmt::sprintf("请改用 SubWorkflowNode 引用产出工作流 %s；", id->asString());
    }
  }
  // Reached when the detail has no producer list or no entry in it qualifies.
  return "请改用 SubWorkflowNode 引用该数据集的产出工作流；";
}

}  // namespace pivrawf::release820
