// Reading platform responses: the envelope every body comes in, the
// helpers that read ids and numbers from it, and the domain scoping of
// workflow and instance paths.
//
// A body is a JSON object, or a JSON string whose content is a JSON
// object (some endpoints answer with their object encoded once more).
// Numbers keep their literal text throughout, so 20-digit ids survive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::clifetch {

// The body as a JSON object, else as a JSON string holding an object;
// otherwise "无法解析 JSON 响应".
Result<json::Object> unwrapEvalResult(std::string_view text);

// The payload of a response: fails with "API 错误: %s" when the member
// "error" is an object with a non-empty text "message"; otherwise the
// member "response" when it is an object, else the whole object.
Result<json::Object> extractAPIResponse(std::string_view text);

// A base-10 64-bit integer from a text (trimmed) or a JSON number literal;
// integers pass unchanged, floating values are truncated toward zero;
// anything else is nullopt.
std::optional<int64_t> intFromAny(const json::Value& v);
std::optional<int64_t> intFromAny(int64_t v);
std::optional<int64_t> intFromAny(double v);

// Refuses a response that does not belong to the expected workflow. Both
// ids are trimmed and compared exactly (case matters).
Error requireWorkflowIdentity(std::string_view actual, std::string_view expected, std::string_view label);

// `path` with "domId=<id>" appended as a query parameter; unchanged for an
// empty id.
std::string withDomID(std::string_view path, std::string_view domID);

// GET path of a workflow's current definition; the id is escaped as one
// path segment, so no id can reach another endpoint.
std::string workflowSelectPath(std::string_view workflowID);

// The workflow's domain id: the "domId" kept in the workspace's server
// snapshot (`_parent_snapshot.json`, member "extra"), else the one the
// platform reports for the workflow, else "". Failures are not reported.
std::string getDomID(apiDoer& doer, const std::string& workspaceDir, std::string_view workflowID);

}  // namespace pivrawf::clifetch
