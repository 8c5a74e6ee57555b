// A diagnostic endpoint that is not part of the platform: it answers with
// what it received, so the child protocol (standard input, headers,
// multipart parts, downloads) can be checked end to end.
//   GET|POST /api/_sim/echo
#include "base/fsutil.h"
#include "routes.h"

namespace pivrawf::sim {

namespace {

ApiResponse echo(Platform&, const ApiRequest& req, const RouteParams&) {
  json::Object o;
  o.set("method", req.method);
  o.set("path", req.path);
  json::Object query;
  for (const auto& [k, values] : req.query) {
    json::Array a;
    for (const std::string& v : values) a.emplace_back(v);
    query.set(k, json::Value(std::move(a)));
  }
  o.set("query", json::Value(std::move(query)));
  o.set("body", req.body);
  json::Object headers;
  for (const auto& [k, v] : req.headers) headers.set(k, v);
  o.set("headers", json::Value(std::move(headers)));
  json::Object files;
  for (const auto& [name, path] : req.uploads) {
    auto content = fs::readFile(path);
    files.set(name, content ? json::Value(*content) : json::Value());
  }
  o.set("files", json::Value(std::move(files)));
  json::Object fields;
  for (const auto& [name, value] : req.fields) fields.set(name, value);
  o.set("fields", json::Value(std::move(fields)));
  return ApiResponse::envelope(json::Value(std::move(o)));
}

}  // namespace

void registerDiagnosticRoutes(RouteTable& t) {
  t.add({
      {"GET", "/api/_sim/echo", echo},
      {"POST", "/api/_sim/echo", echo},
  });
}

}  // namespace pivrawf::sim
