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
// Every member of a JSON fragment in `text` whose name is sensitive gets
// "***" as its value, whatever the value (an object, an array, a text, a
// number), as redactSensitiveTree gives it; so does a fragment quoted once
// more inside a JSON text (\"authentication\":{...}). Fragments may nest
// and may be cut off: a value that does not end runs to the end of the text.
std::string redactSensitiveMembers(std::string_view text);

// redactNamedJSONText, redactSensitiveMembers, the patterns for quoted
// keys, header lines and key=value pairs, then maskURLPasswords.
std::string redactLogText(std::string_view text);
// The redacted text, trimmed and cut to 240 bytes ("..." appended): how a
// response that could not be read is quoted in a message.
std::string redactedResponseSummary(std::string_view text);

// ---- Passwords in URLs ----
//
// A URL's user information may carry a password ("https://svc:PW@host/").
// No member name marks it, so it is found in the text itself: a scheme,
// "://", then an authority (up to "/", "?", "#", a blank, a quote or a
// backslash) whose user information, before its last "@", holds a ":".

// `text` with the password of every such URL replaced by "***"; the user
// name and everything else stay.
std::string maskURLPasswords(std::string_view text);
// maskURLPasswords applied to every text of `v` (not to member names).
void maskURLPasswords(json::Value& v);
// Whether any text of `v` holds a URL with a password.
bool ContainsURLPassword(const json::Value& v);

// What makes a file that holds `v` private: sensitive data by name
// (ContainsSensitiveData) or a URL that carries a password.
bool HoldsSecrets(const json::Value& v);

}  // namespace pivrawf::redact
