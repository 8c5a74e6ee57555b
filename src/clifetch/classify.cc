// Classification of platform failures: by the APIError payload when the
// failure has one, otherwise by the wording platform messages use.
#include <re2/re2.h>

#include "base/strings.h"
#include "clifetch/errors.h"

namespace pivrawf::clifetch {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool oneOf(int64_t v, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (v == c) return true;
  }
  return false;
}

// True when some match of `re` in `text` captures one of `codes`.
bool capturesCode(const RE2& re, std::string_view text, std::initializer_list<int> codes) {
  re2::StringPiece input(text.data(), text.size());
  std::string digits;
  // Each match is consumed, so the search goes on behind it: for 404, "status=200 status=404"
  // succeeds on the second match.
  while (RE2::FindAndConsume(&input, re, &digits)) {
    str::ParseIntResult r = str::parseInt(digits, 10, 64);
    // Digits that do not fit into 64 bits give a parse error and are passed over, without ending
    // the search.
    if (r.error.empty() && oneOf(r.value, codes)) return true;
  }
  return false;
}

// The patterns are static, so each is compiled once. They are written in lower case because
// callers lower-case the message first.
const RE2& statusMember() {
  static const RE2 re(R"re("status"\s*:\s*(\d+))re");
  return re;
}
const RE2& statusAssignment() {
  static const RE2 re(R"re(status=(\d+))re");
  return re;
}
const RE2& statusCodePhrase() {
  static const RE2 re(R"re(status code (\d+))re");
  return re;
}
const RE2& biAPIError() {
  static const RE2 re(R"re(bi api 错误 \((\d+)\))re");
  return re;
}

// "404 not found" somewhere in `lower`, not glued to a preceding digit.
bool hasReasonPhrase(std::string_view lower, int code) {
  std::string_view phrase = httpStatusText(code);
  // Without a phrase the needle would be just the number and a space, which could match unrelated
  // text.
  if (phrase.empty()) return false;
  std::string needle = std::to_string(code) + " " + str::toLower(phrase);
  for (size_t pos = lower.find(needle); pos != std::string_view::npos; pos = lower.find(needle, pos + 1)) {
    // "1404 not found" does not count as 404, but the loop goes on, so a separate "404 not found"
    // later in the text still does.
    if (pos == 0 || !isDigit(lower[pos - 1])) return true;
  }
  return false;
}

}  // namespace

bool HasHTTPStatus(const Error& err, std::initializer_list<int> codes) {
  if (!err || codes.size() == 0) return false;
  // A payload with a nonzero status decides alone, and the wording is not consulted even if it
  // mentions one of the codes. A status of 0 falls through to the text.
  if (const APIError* api = err.find<APIError>(); api != nullptr && api->StatusCode != 0) {
    return oneOf(api->StatusCode, codes);
  }
  std::string lower = str::toLower(err.message());
  for (int code : codes) {
    std::string c = std::to_string(code);
    if (str::contains(lower, "api " + c) || str::contains(lower, "http " + c) || hasReasonPhrase(lower, code)) {
      return true;
    }
  }
  return capturesCode(statusMember(), lower, codes) || capturesCode(statusAssignment(), lower, codes) ||
         capturesCode(statusCodePhrase(), lower, codes);
}

bool HasBusinessStatus(const Error& err, std::initializer_list<int> codes) {
  if (!err || codes.size() == 0) return false;
  // Same precedence as for HTTP statuses, but on the business status. The text search leaves out
  // the HTTP wordings and adds the "bi api" one.
  if (const APIError* api = err.find<APIError>(); api != nullptr && api->BusinessStatus != 0) {
    return oneOf(api->BusinessStatus, codes);
  }
  std::string lower = str::toLower(err.message());
  return capturesCode(statusMember(), lower, codes) || capturesCode(statusAssignment(), lower, codes) ||
         capturesCode(biAPIError(), lower, codes);
}

bool IsResourceNotExist(const Error& err) {
  // The code alone is not enough: the message must also say that something does not exist.
  if (!HasBusinessStatus(err, {1012})) return false;
  std::string message = err.message();
  if (const APIError* api = err.find<APIError>()) {
    // The platform's own message is preferred because it lacks the text wrapped around the error;
    // a blank one gives way to errorText.
    message = str::trimSpace(api->Message).empty() ? api->errorText() : api->Message;
  }
  std::string lower = str::toLower(message);
  return str::contains(lower, "doesn't exist") || str::contains(lower, "does not exist") ||
         str::contains(lower, "不存在");
}

}  // namespace pivrawf::clifetch
