/*
 * Finds the published version of a workflow with up to three GET requests: the current record,
 * then the version list, then the record of one listed version. Both public reads share a single
 * routine and differ in a constant rule set, which decides how blank types and ids are treated,
 * whether the final record must confirm its version, and how errors are worded. Version types are
 * normalized to trimmed upper-case text before they are compared, so numeric and textual forms
 * meet in the same predicates. Each step wraps the error of the failing request or parse with the
 * workflow id.
 */
#include "release820/release_compat.h"

#include "base/format.h"
#include "base/goformat.h"
#include "base/strings.h"
#include "base/url.h"
#include "clifetch/envelope.h"

namespace pivrawf::release820 {

namespace {

// Ids in responses: a string as it is, a number as its literal text.
std::string idText(const json::Value* v) {
  // The literal text keeps every digit of a long numeric id such as 12345678901234567890, which
  // does not fit a signed 64-bit integer. A missing, null or otherwise typed value becomes "",
  // which callers treat as no id.
  if (v == nullptr) return "";
  if (v->isString()) return v->asString();
  if (v->isNumber()) return v->numberText();
  return "";
}

// The two published-version reads differ only in how much they demand of
// the platform's answers.
struct PublishedReadRules {
  // When set, a blank current type is not accepted as published, blank list ids are skipped, and
  // the version record's own id and type are compared with the request.
  bool strict;
  std::string_view currentLabel;  // identity labels
  std::string_view versionLabel;
};

constexpr PublishedReadRules kStrictRules{true, "strict published current snapshot",
                                          "strict published version snapshot"};
constexpr PublishedReadRules kRunRules{false, "published current snapshot", "published version snapshot"};

// The version list: the body as an object (or a string holding one) whose
// `response` is a list.
Result<json::Array> decodeVersionList(std::string_view body) {
  auto object = clifetch::unwrapEvalResult(body);
  if (!object) return fail(object.error());
  // An error member that is null, or an object without a message, does not fail here; the check
  // for the response list then decides.
  if (const json::Value* error = object->find("error"); error != nullptr && error->isObject()) {
    std::string message = error->getString("message");
    if (!message.empty()) return fail(errorf("API 错误: %s", message));
  }
  const json::Value* list = object->find("response");
  if (list == nullptr || !list->isArray()) return fail(Error("版本列表响应缺少 response 列表"));
  return list->asArray();
}

// The id of the version to read from the list, per the rules.
Result<std::string> selectPublishedVersion(const json::Array& versions, std::string_view workflowID,
                                           std::string_view currentType, const PublishedReadRules& rules) {
  // List order decides: the first acceptable entry wins, and nothing is sorted by date or number.
  // Elements that are not objects are passed over.
  for (const json::Value& v : versions) {
    if (!v.isObject()) continue;
    if (!isPublishedVersionType(normalizeWorkflowVersionType(v.get("versionType")))) continue;
    std::string id = str::trimSpace(idText(v.get("versionId")));
    // For the entries PUBLISH with id " " followed by PUBLISH with id v1, the strict rules go on
    // and return v1, while the run rules stop at the blank id and fail.
    if (rules.strict) {
      if (!id.empty()) return id;
      continue;
    }
    if (id.empty()) break;
    return id;
  }
  if (rules.strict) {
    return fail(errorf("工作流 %s 没有可证明的正式发布版本（currentVersionType=%q）", workflowID, currentType));
  }
  return fail(errorf("工作流 %s 没有可执行的发布版本", workflowID));
}

// Returns early when the current record already counts as published; otherwise one list read and
// one detail read follow.
Result<json::Object> fetchPublishedSnapshot(clifetch::apiDoer& client, std::string_view workflowID,
                                            const PublishedReadRules& rules) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowID), "");
  if (!body) return fail(errorf("无法查询工作流 %s: %w", workflowID, body.error()));
  auto current = clifetch::extractAPIResponse(*body);
  if (!current) return fail(errorf("无法解析工作流 %s: %w", workflowID, current.error()));
  // The identity is checked before the type is looked at, so a record of another workflow can
  // never be returned as the current snapshot.
  if (Error e = clifetch::requireWorkflowIdentity(current->getString("processDefinitionId"), workflowID,
                                                  rules.currentLabel)) {
    return fail(e);
  }
  std::string currentType = normalizeWorkflowVersionType(current->find("currentVersionType"));
  // With a blank current type, the run rules return this record, while the strict rules go on to
  // look for a published entry in the list.
  if (isPublishedVersionType(currentType) || (!rules.strict && currentType.empty())) return current;

  auto listBody = client.Do("GET", workflowVersionsPath(workflowID), "");
  if (!listBody) {
    return fail(rules.strict ? errorf("无法查询工作流 %s 的严格发布版本: %w", workflowID, listBody.error())
                             : errorf("无法查询工作流 %s 的发布版本: %w", workflowID, listBody.error()));
  }
  auto versions = decodeVersionList(*listBody);
  if (!versions) {
    return fail(rules.strict ? errorf("无法解析工作流 %s 的严格发布版本列表: %w", workflowID, versions.error())
                             : errorf("无法解析工作流 %s 的版本列表: %w", workflowID, versions.error()));
  }
  auto versionID = selectPublishedVersion(*versions, workflowID, currentType, rules);
  if (!versionID) return fail(versionID.error());

  auto detailBody = client.Do("GET", workflowVersionPath(workflowID, *versionID), "");
  if (!detailBody) {
    return fail(errorf("无法查询工作流 %s 的发布版本 %s: %w", workflowID, *versionID, detailBody.error()));
  }
  auto detail = clifetch::extractAPIResponse(*detailBody);
  if (!detail) return fail(errorf("无法解析工作流 %s 的发布版本 %s: %w", workflowID, *versionID, detail.error()));
  // The detail is a separate answer, so its workflow identity is checked again, under its own
  // label.
  if (Error e = clifetch::requireWorkflowIdentity(detail->getString("processDefinitionId"), workflowID,
                                                  rules.versionLabel)) {
    return fail(e);
  }
  if (!rules.strict) return detail;

  // The record must prove itself to be the version that was asked for.
  std::string gotID = str::trimSpace(idText(detail->find("versionId")));
  // The record may carry its id and type under the list's member names or under the
  // current-version names; the second pair is used only where the first is blank.
  if (gotID.empty()) gotID = str::trimSpace(idText(detail->find("currentVersionId")));
  std::string gotType = normalizeWorkflowVersionType(detail->find("versionType"));
  if (gotType.empty()) gotType = normalizeWorkflowVersionType(detail->find("currentVersionType"));
  // Only a contradiction fails. With v1 requested, a record that reports neither id nor type
  // passes, while one reporting v2, or v1 with type DRAFT, is refused.
  if ((!gotID.empty() && gotID != *versionID) || (!gotType.empty() && !isPublishedVersionType(gotType))) {
    return fail(errorf("工作流 %s 的发布版本详情身份不匹配: versionId=%q versionType=%q，期望 versionId=%q versionType=PUBLISH",
                       workflowID, gotID, gotType, *versionID));
  }
  return detail;
}

}  // namespace

std::string normalizeWorkflowVersionType(const json::Value* versionType) {
  if (versionType == nullptr) return "";
  std::string text;
  if (versionType->isNumber()) {
    // Integers are tried first, then a plain decimal without exponent, then the literal text, so
    // 1.0 and 1 both give "1".
    if (auto i = versionType->toInt64()) {
      text = std::to_string(*i);
    } else if (auto d = versionType->toDouble()) {
      text = goformat::formatFloat(*d, 'f', -1);
    } else {
      text = versionType->numberText();
    }
  } else if (versionType->isString()) {
    text = versionType->asString();
  }
  // Null, booleans and other types leave the text empty and so end as "".
  return str::toUpper(str::trimSpace(text));
}

bool isDraftVersionType(std::string_view t) { return t == "DRAFT" || t == "DRAFT_ONLY" || t == "0" || t == "2"; }

// The comparison is exact, so the argument must already be normalized. A blank type is neither
// draft nor published.
bool isPublishedVersionType(std::string_view t) { return t == "PUBLISH" || t == "1"; }

std::string workflowVersionsPath(std::string_view workflowID) {
  // Escaping keeps an id such as a/b inside one path segment, as a%2Fb, instead of adding a path
  // level.
  return "/api/offline-dev/process/" + url::PathEscape(workflowID) + "/versions";
}

std::string workflowVersionPath(std::string_view workflowID, std::string_view versionID) {
  return workflowVersionsPath(workflowID) + "/" + url::PathEscape(versionID);
}

Result<json::Object> fetchRelease820PublishedSnapshotStrict(clifetch::apiDoer& client, std::string_view workflowID) {
  return fetchPublishedSnapshot(client, workflowID, kStrictRules);
}

Result<json::Object> fetchRelease820PublishedSnapshotWithIdentity(clifetch::apiDoer& client,
                                                                  std::string_view workflowID) {
  return fetchPublishedSnapshot(client, workflowID, kRunRules);
}

}  // namespace pivrawf::release820
