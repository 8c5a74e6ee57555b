/*
 * Fills a caller's variables from the members of a JSON object, with type errors worded as Go
 * words them. Each field method looks its member up, checks the kind and either assigns the value
 * or records an error. Only the first error is kept and decoding goes on after it, so callers read
 * all fields and then check once. A missing member leaves the variable as it was.
 */
#include "wfmodel/struct_decode.h"

#include <charconv>

#include "base/strings.h"

namespace pivrawf::wfmodel {

namespace {

// What Go names a JSON value in a type error.
std::string describe(const json::Value& v) { return json::kindName(v.kind()); }

}  // namespace

// Null is accepted like an object without members. The decoder keeps a pointer into the value, so
// the value must outlive it.
StructDecoder::StructDecoder(const json::Value& value, std::string structName) : struct_(std::move(structName)) {
  if (value.isObject()) {
    object_ = &value.asObject();
  } else if (!value.isNull()) {
    err_ = Error("json: cannot unmarshal " + describe(value) + " into Go value of type wfmodel." + struct_);
  }
}

// An exact name wins even if a differently cased one stands earlier; otherwise the first match
// ignoring ASCII case is taken, so "PARENTPROCESSID" serves "parentProcessId".
const json::Value* StructDecoder::member(std::string_view key) const {
  if (object_ == nullptr) return nullptr;
  if (const json::Value* v = object_->find(key)) return v;
  std::string folded = str::asciiLower(key);
  for (const json::Member& m : *object_) {
    if (str::asciiLower(m.key) == folded) return &m.value;
  }
  return nullptr;
}

// Later errors are dropped, so the order of the field calls decides which one is reported.
void StructDecoder::typeError(std::string_view value, std::string_view key, std::string_view type) {
  if (err_) return;
  err_ = Error("json: cannot unmarshal " + std::string(value) + " into Go struct field " + struct_ + "." +
               std::string(key) + " of type " + std::string(type));
}

void StructDecoder::intField(std::string_view key, int64_t& out) {
  const json::Value* v = member(key);
  if (v == nullptr || v->isNull()) return;
  if (!v->isNumber()) return typeError(describe(*v), key, "int");
  const std::string& t = v->numberText();
  int64_t n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be consumed: "1.5" stops at the point and is refused, as are "1e3" and
  // values outside 64 bits. The output is untouched on failure.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return typeError("number " + t, key, "int");
  out = n;
}

void StructDecoder::uint64Field(std::string_view key, uint64_t& out) {
  const json::Value* v = member(key);
  if (v == nullptr || v->isNull()) return;
  if (!v->isNumber()) return typeError(describe(*v), key, "uint64");
  const std::string& t = v->numberText();
  uint64_t n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  // Accepts 0 up to 18446744073709551615; "-1" is refused with its text in the message.
  if (t.empty() || t[0] == '-' || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
    return typeError("number " + t, key, "uint64");
  }
  out = n;
}

void StructDecoder::float64Field(std::string_view key, double& out) {
  const json::Value* v = member(key);
  if (v == nullptr || v->isNull()) return;
  if (!v->isNumber()) return typeError(describe(*v), key, "float64");
  // The number's own text goes into the error when it has no double value.
  auto d = v->toDouble();
  if (!d) return typeError("number " + v->numberText(), key, "float64");
  out = *d;
}

void StructDecoder::stringField(std::string_view key, std::string& out) {
  const json::Value* v = member(key);
  if (v == nullptr || v->isNull()) return;
  if (!v->isString()) return typeError(describe(*v), key, "string");
  out = v->asString();
}

void StructDecoder::boolField(std::string_view key, bool& out) {
  const json::Value* v = member(key);
  if (v == nullptr || v->isNull()) return;
  if (!v->isBool()) return typeError(describe(*v), key, "bool");
  out = v->asBool();
}

// Null empties the map, while an object is merged into what the map already holds. A null element
// becomes an empty string; one of another type is recorded as an error and skipped, and the rest
// are still read.
void StructDecoder::stringMapField(std::string_view key, std::map<std::string, std::string>& out) {
  const json::Value* v = member(key);
  if (v == nullptr) return;
  if (v->isNull()) {
    out.clear();
    return;
  }
  if (!v->isObject()) return typeError(describe(*v), key, "map[string]string");
  for (const json::Member& m : v->asObject()) {
    if (m.value.isNull()) {
      out[m.key] = "";
    } else if (!m.value.isString()) {
      typeError(describe(m.value), key, "string");
    } else {
      out[m.key] = m.value.asString();
    }
  }
}

// Follows the string map's rules, with a null element read as false.
void StructDecoder::boolMapField(std::string_view key, std::map<std::string, bool>& out) {
  const json::Value* v = member(key);
  if (v == nullptr) return;
  if (v->isNull()) {
    out.clear();
    return;
  }
  if (!v->isObject()) return typeError(describe(*v), key, "map[string]bool");
  for (const json::Member& m : v->asObject()) {
    if (m.value.isNull()) {
      out[m.key] = false;
    } else if (!m.value.isBool()) {
      typeError(describe(m.value), key, "bool");
    } else {
      out[m.key] = m.value.asBool();
    }
  }
}

// Null resets the optional while {} sets an empty object, so the caller can tell them apart.
void StructDecoder::objectField(std::string_view key, std::optional<json::Object>& out) {
  const json::Value* v = member(key);
  if (v == nullptr) return;
  if (v->isNull()) {
    out.reset();
    return;
  }
  if (!v->isObject()) return typeError(describe(*v), key, "map[string]interface {}");
  out = v->asObject();
}

void StructDecoder::objectArrayField(std::string_view key, std::optional<json::Array>& out) {
  const json::Value* v = member(key);
  if (v == nullptr) return;
  if (v->isNull()) {
    out.reset();
    return;
  }
  if (!v->isArray()) return typeError(describe(*v), key, "[]map[string]interface {}");
  json::Array items;
  items.reserve(v->asArray().size());
  for (const json::Value& e : v->asArray()) {
    if (e.isObject() || e.isNull()) {
      items.push_back(e);
    } else {
      typeError(describe(e), key, "map[string]interface {}");
      // An empty object takes the place of a wrong element, so the following ones keep their
      // positions.
      items.push_back(json::Value::object());
    }
  }
  out = std::move(items);
}

// Any kind is accepted, so this records no error; null resets the optional instead of being
// stored.
void StructDecoder::anyField(std::string_view key, std::optional<json::Value>& out) {
  const json::Value* v = member(key);
  if (v == nullptr) return;
  if (v->isNull()) {
    out.reset();
    return;
  }
  out = *v;
}

}  // namespace pivrawf::wfmodel
