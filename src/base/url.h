// URL parsing and escaping with the acceptance, fields and error texts of
// Go's net/url, for the places where this program must judge and rewrite
// URLs exactly as the platform's Go services do (redacting HTTP node URLs,
// building request paths and query strings).
//
// Only what the program needs is here: Parse, the query parser, the escape
// and unescape functions, Hostname/Port, EscapedPath and String. Relative
// reference resolution is left out.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace pivrawf::url {

// Payload of every error returned by parse: Go's *url.Error. The text is
// `op "url": cause`, and unwrap() yields the cause.
struct ParseError {
  std::string op;
  std::string url;
};

// Payloads of the causes Go reports as EscapeError ("invalid URL escape
// \"%zz\"") and InvalidHostError ("invalid character \" \" in host name").
struct EscapeError {
  std::string text;
};
struct InvalidHostError {
  std::string text;
};

// User name and optional password (Go's *Userinfo).
struct Userinfo {
  std::string username;
  std::string password;
  bool passwordSet = false;

  // "username[:password]", escaped.
  std::string String() const;
};

// A parsed URL reference: [scheme:][//[userinfo@]host][/]path[?query][#fragment]
// or scheme:opaque[?query][#fragment]. Path and Fragment are decoded;
// RawPath and RawFragment hold the original encoding only when it differs
// from the default one.
struct URL {
  std::string Scheme;
  std::string Opaque;
  std::optional<Userinfo> User;
  std::string Host;  // host or host:port
  std::string Path;
  std::string RawPath;
  bool OmitHost = false;
  bool ForceQuery = false;
  std::string RawQuery;
  std::string Fragment;
  std::string RawFragment;

  std::string Hostname() const;  // Host without port and IPv6 brackets
  std::string Port() const;
  std::string EscapedPath() const;
  std::string EscapedFragment() const;
  bool IsAbs() const { return !Scheme.empty(); }
  // Reassembles the URL.
  std::string String() const;
};

// Go's url.Parse. The error carries a ParseError payload.
Result<URL> Parse(std::string_view rawURL);

// Query values: key -> values in order of appearance; keys sorted.
using Values = std::map<std::string, std::vector<std::string>>;

// Go's url.ParseQuery: every valid pair is kept in `values` even when an
// error is returned; the error is the first escape error met, or "invalid
// semicolon separator in query" when a later pair holds a semicolon.
struct QueryResult {
  Values values;
  Error err;
};
QueryResult ParseQuery(std::string_view query);
// Values.Encode: "k=v" pairs sorted by key, joined by "&".
std::string EncodeValues(const Values& values);

std::string QueryEscape(std::string_view s);
Result<std::string> QueryUnescape(std::string_view s);
std::string PathEscape(std::string_view s);
Result<std::string> PathUnescape(std::string_view s);

}  // namespace pivrawf::url
