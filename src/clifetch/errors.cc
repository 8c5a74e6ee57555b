/*
 * Formats platform failures as text and recovers them from a child's standard error.
 * parseChildStderr finds the marked lines and passes their JSON to decodeAPIErrorObject, which
 * fills an APIError field by field through readString and readInt. makeAPIError then joins such a
 * value to an Error, with errorText as its message, so the text and the structured payload travel
 * together.
 */
#include "clifetch/errors.h"

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::clifetch {

// ---- APIError ----

std::string APIError::summary() const {
  std::string s = fmt::sprintf("API %d", StatusCode);
  std::string_view status = Status;
  std::string code = std::to_string(StatusCode);
  // The code is already printed, so it is cut from the status: "404 Not Found" with code 404
  // leaves "Not Found", and "403 " leaves nothing, giving just "API 403".
  if (status.starts_with(code)) status.remove_prefix(code.size());
  std::string rest = str::trimSpace(status);
  if (!rest.empty()) s += " " + rest;
  // Method and path appear only as a pair; a method without a path is left out.
  if (!Method.empty() && !Path.empty()) s += fmt::sprintf(" (%s %s)", Method, Path);
  std::vector<std::string> parts;
  // Zero stands for "no business status", so it is not printed.
  if (BusinessStatus != 0) parts.push_back(fmt::sprintf("businessStatus=%d", BusinessStatus));
  if (!Message.empty()) parts.push_back("message=" + Message);
  if (!parts.empty()) s += ": " + str::join(parts, ", ");
  return s;
}

std::string APIError::errorText() const { return text.empty() ? summary() : text; }

Error makeAPIError(APIError e) {
  // The message is built before e is moved from. Inside the call below, the order in which the
  // arguments are evaluated is not fixed, so the text could be read from an emptied object.
  std::string message = e.errorText();
  return Error::withPayload(std::move(e), std::move(message));
}

namespace {

Error fieldTypeError(const json::Value& v, std::string_view field, std::string_view goType) {
  std::string what = json::kindName(v.kind());
  // A number is shown with its literal, so the message names the offending value as well as its
  // kind.
  if (v.isNumber()) what += " " + v.numberText();
  return Error(fmt::sprintf("json: cannot unmarshal %s into Go struct field APIError.%s of type %s", what, field,
                            goType));
}

Error readString(const json::Object& o, std::string_view key, std::string& into) {
  const json::Value* v = o.find(key);
  // An absent or null member is no error and leaves `into` untouched, so the field keeps its
  // default. readInt follows the same rule.
  if (v == nullptr || v->isNull()) return {};
  if (!v->isString()) return fieldTypeError(*v, key, "string");
  into = v->asString();
  return {};
}

Error readInt(const json::Object& o, std::string_view key, int64_t& into) {
  const json::Value* v = o.find(key);
  if (v == nullptr || v->isNull()) return {};
  if (!v->isNumber()) return fieldTypeError(*v, key, "int");
  // The literal must be a base-10 integer within 64 bits; 404.0 or an overflowing value is
  // reported as a type error, not rounded or clamped.
  str::ParseIntResult r = str::parseInt(v->numberText(), 10, 64);
  if (!r.error.empty()) return fieldTypeError(*v, key, "int");
  into = r.value;
  return {};
}

}  // namespace

Result<APIError> decodeAPIErrorObject(const json::Value& v) {
  if (!v.isObject()) {
    return fail(Error(fmt::sprintf("json: cannot unmarshal %s into Go value of type clifetch.APIError",
                                   json::kindName(v.kind()))));
  }
  const json::Object& o = v.asObject();
  APIError e;
  // All the readers run, left to right, while the braced list is built, so a failure does not stop
  // the later ones. The loop then returns the first error in this order, and the partly filled e
  // is dropped.
  for (Error err : {readInt(o, "statusCode", e.StatusCode), readString(o, "status", e.Status),
                    readInt(o, "businessStatus", e.BusinessStatus), readString(o, "message", e.Message),
                    readString(o, "method", e.Method), readString(o, "path", e.Path),
                    readString(o, "source", e.Source)}) {
    if (err) return fail(err);
  }
  // Details may be of any JSON type, so it is kept as encoded text. Encoding drops the spacing of
  // the input: {"b":[1, 2]} becomes {"b":[1,2]}.
  if (const json::Value* d = o.find("details"); d != nullptr && !d->isNull()) e.Details = json::encode(*d);
  return e;
}

ChildFailureText parseChildStderr(std::string_view stderrText) {
  ChildFailureText r;
  std::vector<std::string> kept;
  for (std::string& line : str::split(stderrText, "\n")) {
    // The trimmed view serves only to recognise the marker, so indentation or a trailing "\r" does
    // not hide it. It points into line, which is why line is moved away only after t is no longer
    // needed.
    std::string_view t = str::trimSpaceView(line);
    if (t.starts_with(kStructuredErrorMarker)) {
      auto v = json::decodeJSONLossless(t.substr(kStructuredErrorMarker.size()));
      if (v) {
        if (auto e = decodeAPIErrorObject(*v)) {
          // Only the first structured error is kept, but later valid ones are still removed from
          // the text. A marked line that fails to decode reaches push_back and stays visible to
          // the user.
          if (!r.apiError) r.apiError = std::move(*e);
          continue;
        }
      }
    }
    kept.push_back(std::move(line));
  }
  std::string text = str::join(kept, "\n");
  // The cut comes before trimming: the search needs the newline in front of "Usage:", and trimming
  // first would remove it when the usage text comes first.
  if (size_t usage = text.find("\nUsage:"); usage != std::string::npos) text.resize(usage);
  text = str::trimSpace(text);
  // The prefix is removed once and only at the very start; an "Error: " after a warning line
  // stays. 7 is the length of "Error: ".
  if (text.starts_with("Error: ")) text.erase(0, 7);
  r.cleaned = std::move(text);
  return r;
}

// ---- Reason phrases (net/http's StatusText) ----

std::string_view httpStatusText(int code) {
  switch (code) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 102: return "Processing";
    case 103: return "Early Hints";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 207: return "Multi-Status";
    case 208: return "Already Reported";
    case 226: return "IM Used";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 305: return "Use Proxy";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Request Entity Too Large";
    case 414: return "Request URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Requested Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 418: return "I'm a teapot";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 424: return "Failed Dependency";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 506: return "Variant Also Negotiates";
    case 507: return "Insufficient Storage";
    case 508: return "Loop Detected";
    case 510: return "Not Extended";
    case 511: return "Network Authentication Required";
    // Codes without a phrase here, such as 306 or 599, give an empty view, so a caller that prints
    // the phrase must allow for that.
    default: return "";
  }
}

}  // namespace pivrawf::clifetch
