// Redaction of secrets from everything the program prints or writes as
// diagnostics: texts (header lines, key=value pairs, embedded JSON) and
// JSON trees (members with sensitive names, values of sensitive entries).
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace pivrawf::redact {

// A name is sensitive when, lower-cased without "-", "_" and ".", it
// contains authorization, authentication, apikey, token, cookie, password,
// secret, credential or signature, or equals sig or awsaccesskeyid.
bool IsSensitiveName(std::string_view name);
bool ContainsSensitiveData(const json::Value& v);

// Turns records into generic (sorted) objects and redacts the tree, as
// printing does.
json::Value redactSensitive(const json::Value& v);
json::Value redactSensitiveTree(const json::Value& v);

std::string redactNamedJSONText(std::string_view text);
std::string redactLogText(std::string_view text);
// The redacted text, trimmed and cut to 240 bytes ("..." appended): how a
// response that could not be read is quoted in a message.
std::string redactedResponseSummary(std::string_view text);

}  // namespace pivrawf::redact
