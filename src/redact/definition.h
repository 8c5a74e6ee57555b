// Redaction of credentials from workflow definitions and HTTP URLs.
//
// Every copy of a server definition that is shown or stored in a readable
// place passes through RedactAuthentication: `authentication` objects go
// at any depth, and HTTP connections lose their body, their secret headers
// and query parameters, and any user information, query secret or
// fragment in their URL. Which names are secret is decided by
// redact::IsSensitiveName.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/url.h"

namespace pivrawf::redact {

// A redacted deep copy of `value` as generic JSON; the input is unchanged.
json::Value RedactAuthentication(const json::Value& value);

// Whether RedactAuthentication would remove or change anything in `value`
// (turning records into generic objects aside), without copying it.
bool AuthenticationRedactionChanges(const json::Value& value);

// The URL without user information, fragment and secret query segments, or
// the empty text when it is not a plain http or https URL with a host.
std::string RedactHTTPURL(std::string_view rawURL);

// Redacts one HTTP connection object in place (`connectionConfig`,
// `recursionConnectionConfig`).
void redactHTTPConnection(json::Object& connection);

// The raw query with every segment whose decoded key is a sensitive name
// removed; dropped whole when it holds a semicolon or a key that cannot be
// decoded.
std::string redactRawHTTPQuery(std::string_view rawQuery);

// Parsed, not opaque, with a host and an http or https scheme.
bool isSafeHierarchicalURL(const url::URL& u);

}  // namespace pivrawf::redact
