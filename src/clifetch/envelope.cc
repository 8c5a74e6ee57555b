/*
 * Takes a platform response text apart and builds the request paths that carry a workflow or
 * domain id. Payload extraction rests on the unwrapping step, so an undecodable body and a
 * reported platform error both come back as a failed Result. The domain id lookup ties the pieces
 * together: it tries the workspace snapshot first and, only without an id there, sends a request
 * whose answer goes through the same extraction.
 */
#include "clifetch/envelope.h"

#include <cmath>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "base/url.h"

namespace pivrawf::clifetch {

Result<json::Object> unwrapEvalResult(std::string_view text) {
  if (auto v = json::decodeJSONLossless(text); v && v->isObject()) return std::move(v->asObject());
  // Only one extra layer of encoding is undone: a string whose content is again a JSON string
  // falls through to the error below.
  if (auto s = json::decodeJSONLossless(text); s && s->isString()) {
    if (auto inner = json::decodeJSONLossless(s->asString()); inner && inner->isObject()) {
      return std::move(inner->asObject());
    }
  }
  return fail(Error("无法解析 JSON 响应"));
}

Result<json::Object> extractAPIResponse(std::string_view text) {
  auto obj = unwrapEvalResult(text);
  if (!obj) return obj;
  // A null or text "error", or an object without a usable message, is not treated as a failure, so
  // {"error":"text"} comes back whole.
  if (const json::Value* e = obj->find("error"); e != nullptr && e->isObject()) {
    if (const json::Value* m = e->get("message"); m != nullptr && m->isString() && !m->asString().empty()) {
      return fail(errorf("API 错误: %s", m->asString()));
    }
  }
  if (json::Value* r = obj->find("response"); r != nullptr && r->isObject()) return std::move(r->asObject());
  return obj;
}

std::optional<int64_t> intFromAny(const json::Value& v) {
  std::string text;
  if (v.isString()) {
    text = str::trimSpace(v.asString());
  } else if (v.isNumber()) {
    text = v.numberText();
  } else {
    return std::nullopt;
  }
  // Parsing the literal text avoids a detour through double, but it also means that the JSON
  // number 3.0 gives nullopt, while the double overload turns 3.0 into 3.
  str::ParseIntResult r = str::parseInt(text, 10, 64);
  if (!r.error.empty()) return std::nullopt;
  return r.value;
}

std::optional<int64_t> intFromAny(int64_t v) { return v; }

std::optional<int64_t> intFromAny(double v) {
  // The upper bound is 2^63 and excluded, since INT64_MAX has no exact double; -2^63 is exact and
  // allowed. Casting a value outside this range would be undefined behaviour.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(std::trunc(v));
}

Error requireWorkflowIdentity(std::string_view actual, std::string_view expected, std::string_view label) {
  std::string want = str::trimSpace(expected);
  std::string got = str::trimSpace(actual);
  // This check comes first because two blank ids would otherwise compare equal and pass.
  if (want.empty()) return errorf("[workflow.identity_missing] %s 缺少期望工作流 ID", label);
  if (got.empty()) {
    return errorf("[workflow.identity_missing] %s 响应缺少 processDefinitionId，期望 %s", label, str::displayID(want));
  }
  if (got != want) {
    return errorf("[workflow.identity_mismatch] %s 响应属于工作流 %s，期望 %s", label, str::displayID(got),
                  str::displayID(want));
  }
  return {};
}

std::string withDomID(std::string_view path, std::string_view domID) {
  std::string out(path);
  if (domID.empty()) return out;
  // A path that already has a query, such as "/api/log?limit=1", gets "&"; a second "?" would
  // become part of the limit value.
  out += path.find('?') == std::string_view::npos ? "?" : "&";
  out += "domId=" + url::QueryEscape(domID);
  return out;
}

namespace {

// The domId of the server snapshot; "" when the file is missing, a link,
// unreadable or holds no such member.
std::string snapshotDomID(const std::string& workspaceDir) {
  if (workspaceDir.empty()) return "";
  // The limit of the workspace's own readers (securefile::kWorkspaceFileLimit);
  // a larger file has no domId here.
  static constexpr fs::SizeLimit kLimit{int64_t{128} << 20};
  fs::NoFollowRead r = fs::readNoFollow(fs::joinPath(workspaceDir, "_parent_snapshot.json"), kLimit);
  if (r.status != fs::NoFollowStatus::kRead) return "";
  auto v = json::decodeJSONLossless(r.data);
  if (!v || !v->isObject()) return "";
  const json::Value* extra = v->get("extra");
  return extra != nullptr ? extra->getString("domId") : "";
}

}  // namespace

std::string workflowSelectPath(std::string_view workflowID) {
  return "/api/offline-dev/process/" + url::PathEscape(workflowID) + "/select-by-id";
}

std::string getDomID(apiDoer& doer, const std::string& workspaceDir, std::string_view workflowID) {
  // A local id saves the round trip to the platform.
  if (std::string id = snapshotDomID(workspaceDir); !id.empty()) return id;
  if (str::trimSpace(workflowID).empty()) return "";
  auto body = doer.Do("GET", workflowSelectPath(workflowID), "");
  if (!body) return "";
  auto payload = extractAPIResponse(*body);
  if (!payload) return "";
  const json::Value* dom = payload->find("domId");
  // A domId that is not text, such as 17, counts as absent.
  return dom != nullptr && dom->isString() ? dom->asString() : "";
}

}  // namespace pivrawf::clifetch
