/*
 * Translates between batch records and their JSON form, one request or response at a time.
 * Encoding merges the client's headers with those of the request; decoding checks each member's
 * type and stops with an error worded like that of Go's decoder.
 */
#include "clifetch/batch_wire.h"

#include "base/format.h"

namespace pivrawf::clifetch {

std::string encodeBatchRequest(size_t position, const BatchRequest& request,
                               const std::map<std::string, std::string>& clientHeaders) {
  json::Object o = json::Object::record();
  o.set("id", std::to_string(position));
  o.set("method", request.Method);
  o.set("path", request.Path);
  if (!request.Body.empty()) o.set("body", request.Body);
  // Starts from a copy of the client's headers, so a request header of the same spelling replaces
  // the value for this request alone.
  std::map<std::string, std::string> headers = clientHeaders;
  for (const auto& [name, value] : request.Headers) headers[name] = value;
  if (!headers.empty()) {
    json::Object h;
    for (const auto& [name, value] : headers) h.set(name, value);
    o.set("headers", json::Value(std::move(h)));
  }
  if (!request.OutputPath.empty()) o.set("output", request.OutputPath);
  return json::encode(json::Value(std::move(o)));
}

namespace {

Error typeError(const json::Value& v, std::string_view field, std::string_view goType) {
  return Error(fmt::sprintf("json: cannot unmarshal %s into Go struct field batchResponse.%s of type %s",
                            json::kindName(v.kind()), field, goType));
}

Error readString(const json::Object& o, std::string_view key, std::string& into) {
  const json::Value* v = o.find(key);
  // An absent or null member leaves the target untouched, so it keeps the default from
  // BatchWireResponse.
  if (v == nullptr || v->isNull()) return {};
  if (!v->isString()) return typeError(*v, key, "string");
  into = v->asString();
  return {};
}

Error readBool(const json::Object& o, std::string_view key, bool& into) {
  const json::Value* v = o.find(key);
  if (v == nullptr || v->isNull()) return {};
  if (!v->isBool()) return typeError(*v, key, "bool");
  into = v->asBool();
  return {};
}

}  // namespace

Result<BatchWireResponse> decodeBatchResponse(const json::Value& v) {
  if (!v.isObject()) {
    return fail(Error(fmt::sprintf("json: cannot unmarshal %s into Go value of type clifetch.batchResponse",
                                   json::kindName(v.kind()))));
  }
  const json::Object& o = v.asObject();
  BatchWireResponse r;
  // The list runs all five readers in order before the loop looks at any result. If several
  // members have a wrong type, the first in this order is reported.
  for (Error e : {readString(o, "id", r.id), readBool(o, "ok", r.ok), readString(o, "body", r.body),
                  readString(o, "error", r.error), readBool(o, "skipped", r.skipped)}) {
    if (e) return fail(e);
  }
  // A null payload counts as absent. The optional then stays empty, and the batch code builds a
  // plain error from the text.
  if (const json::Value* a = o.find("apiError"); a != nullptr && !a->isNull()) {
    auto api = decodeAPIErrorObject(*a);
    if (!api) return fail(api.error());
    r.apiError = std::move(*api);
  }
  return r;
}

}  // namespace pivrawf::clifetch
