// JSON values that keep every number as its literal text, a decoder with
// Go's encoding/json acceptance and error texts, and an encoder with Go's
// output rules.
//
// Generic objects keep their members sorted by key (what Go prints for a
// map); records built with Object::record() keep insertion order (what Go
// prints for a struct). Decoding always yields sorted objects.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/error.h"

namespace pivrawf::json {

enum class Kind : uint8_t { kNull, kBool, kNumber, kString, kArray, kObject };

class Value;
struct Member;

using Array = std::vector<Value>;

class Object {
 public:
  Object() = default;
  // An object whose members print in insertion order (a record).
  static Object record();

  bool isRecord() const { return ordered_; }
  size_t size() const;
  bool empty() const;

  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The text of a string member; the empty text when the member is missing
  // or not a string. The reference lives as long as the member.
  const std::string& getString(std::string_view key) const;
  // Inserts or replaces; returns the stored value.
  Value& set(std::string key, Value value);
  // Returns the member, inserting null when absent.
  Value& operator[](std::string_view key);
  bool erase(std::string_view key);

  std::vector<Member>::const_iterator begin() const;
  std::vector<Member>::const_iterator end() const;
  std::vector<Member>::iterator begin();
  std::vector<Member>::iterator end();
  const std::vector<Member>& members() const { return members_; }

  // For the decoder: members in document order; sorts and keeps the last of
  // duplicate keys, as decoding into a Go map does.
  static Object fromDecoded(std::vector<Member> members);
  // Members the caller has already sorted by key, no key twice (not
  // checked): a generic object without another pass over the keys.
  static Object fromSortedUnique(std::vector<Member> members);

  friend bool operator==(const Object& a, const Object& b);

 private:
  size_t lowerBound(std::string_view key) const;
  std::vector<Member> members_;
  bool ordered_ = false;
};

class Value {
 public:
  struct Number {
    std::string text;
    friend bool operator==(const Number&, const Number&) = default;
  };

  Value();
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  // Deeply nested documents (the decoder accepts 10000 levels) are torn
  // down without recursing once per level.
  ~Value();
  // (Bodies below, once Member is complete.)
  Value(std::nullptr_t);
  Value(bool b);
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Array a);
  Value(Object o);
  Value(Number n);
  // Integers become numbers; any other arithmetic type is a mistake here.
  Value(int v);
  Value(int64_t v);

  static Value number(std::string literal);
  static Value fromInt(int64_t v);
  static Value fromUint(uint64_t v);
  static Value fromDouble(double v);  // Go's float64 JSON text
  static Value array();
  static Value object();
  static Value record();

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::kNull; }
  bool isBool() const { return kind() == Kind::kBool; }
  bool isNumber() const { return kind() == Kind::kNumber; }
  bool isString() const { return kind() == Kind::kString; }
  bool isArray() const { return kind() == Kind::kArray; }
  bool isObject() const { return kind() == Kind::kObject; }

  // Accessors; calling one on the wrong kind is a programming error.
  bool asBool() const { return std::get<bool>(v_); }
  const std::string& numberText() const { return std::get<Number>(v_).text; }
  const std::string& asString() const { return std::get<std::string>(v_); }
  std::string& asString() { return std::get<std::string>(v_); }
  const Array& asArray() const { return std::get<Array>(v_); }
  Array& asArray() { return std::get<Array>(v_); }
  const Object& asObject() const { return std::get<Object>(v_); }
  Object& asObject() { return std::get<Object>(v_); }

  // Object member lookup; null when this is no object or has no such key.
  const Value* get(std::string_view key) const;
  Value* get(std::string_view key);
  // Object::getString of an object; the empty text for any other kind.
  const std::string& getString(std::string_view key) const;

  // Numbers: the literal as an integer or a double when it is one.
  std::optional<int64_t> toInt64() const;
  std::optional<double> toDouble() const;

  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  std::variant<std::monostate, bool, Number, std::string, Array, Object> v_;
};

struct Member {
  std::string key;
  Value value;
  friend bool operator==(const Member&, const Member&) = default;
};

inline Value::Value() = default;
inline Value::Value(const Value&) = default;
inline Value::Value(Value&&) noexcept = default;
inline Value& Value::operator=(const Value&) = default;
inline Value& Value::operator=(Value&&) noexcept = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool b) : v_(b) {}
inline Value::Value(const char* s) : v_(std::string(s)) {}
inline Value::Value(std::string s) : v_(std::move(s)) {}
inline Value::Value(std::string_view s) : v_(std::string(s)) {}
inline Value::Value(Array a) : v_(std::move(a)) {}
inline Value::Value(Object o) : v_(std::move(o)) {}
inline Value::Value(Number n) : v_(std::move(n)) {}
inline Value::Value(int v) : Value(fromInt(v)) {}
inline Value::Value(int64_t v) : Value(fromInt(v)) {}
inline Value Value::number(std::string literal) { return Value(Number{std::move(literal)}); }
inline Value Value::fromInt(int64_t v) { return number(std::to_string(v)); }
inline Value Value::fromUint(uint64_t v) { return number(std::to_string(v)); }
inline Value Value::array() { return Value(Array{}); }
inline Value Value::object() { return Value(Object{}); }

inline Object Object::record() {
  Object o;
  o.ordered_ = true;
  return o;
}
inline Value Value::record() { return Value(Object::record()); }
inline Object Object::fromSortedUnique(std::vector<Member> members) {
  Object o;
  o.members_ = std::move(members);
  return o;
}
inline size_t Object::size() const { return members_.size(); }
inline bool Object::empty() const { return members_.empty(); }
inline std::vector<Member>::const_iterator Object::begin() const { return members_.begin(); }
inline std::vector<Member>::const_iterator Object::end() const { return members_.end(); }
inline std::vector<Member>::iterator Object::begin() { return members_.begin(); }
inline std::vector<Member>::iterator Object::end() { return members_.end(); }

// The name Go uses for a JSON kind in unmarshal errors ("array", "object", ...).
const char* kindName(Kind k);

// ---- Decoding ----

// Decodes exactly one JSON value. Numbers keep their literal text; invalid
// UTF-8 inside strings becomes U+FFFD. After the value only white space may
// follow: a second value fails with "JSON 包含多个顶层值" and other trailing
// content with "JSON 尾部包含非法内容: %w". Syntax errors read like Go's
// ("invalid character 'x' looking for beginning of value", "unexpected EOF").
Result<Value> decodeJSONLossless(std::string_view data);

// The same decoder with the trailing-content messages of the caller's own.
struct TrailingMessages {
  const char* multipleValues;  // plain text
  const char* trailingFormat;  // one %w
};
Result<Value> decodeJSONLossless(std::string_view data, const TrailingMessages& messages);

// decodeJSONLossless with the messages of Go's own decoder after the value
// ("JSON contains multiple top-level values", "JSON has invalid trailing
// content: %w"): how the workspace's files and the node files are read.
Result<Value> decodeStrictJSON(std::string_view data);

// What Go's decoder says when a map target is given another kind of
// value: "json: cannot unmarshal array into Go value of type
// map[string]interface {}".
Error notAnObjectError(const Value& v);

// Decodes the first value of `data`; `consumed` receives the offset after
// it. Empty input (white space only) fails with "EOF".
Result<Value> decodeFirst(std::string_view data, size_t* consumed);

// ---- Encoding ----

struct EncodeOptions {
  bool escapeHTML = true;  // <, > and & as \u003c, \u003e, \u0026
  std::string prefix;      // written after each newline when indenting
  std::string indent;      // empty: compact
  // Records print their members sorted by key, as the generic object a
  // JSON round trip makes of them.
  bool sortRecords = false;
};

std::string encode(const Value& v, const EncodeOptions& options = {});
// `depth`: the nesting level of `v` in an indented document the caller is
// writing piece by piece (its lines are indented one level deeper).
void encodeTo(std::string& out, const Value& v, const EncodeOptions& options = {}, int depth = 0);
// Go's MarshalIndent(v, "", "  ").
std::string encodeIndent(const Value& v, bool escapeHTML = true);
// What Go's %v prints for a decoded JSON value: <nil>, true/false, the
// number's literal text, the string itself, [a b] for arrays and
// map[k:v ...] (keys sorted) for objects.
std::string defaultText(const Value& v);
// A JSON string literal.
void appendQuoted(std::string& out, std::string_view s, bool escapeHTML);
// Whether every byte of `s` is written as itself between the quotes.
bool quotesVerbatim(std::string_view s, bool escapeHTML);

}  // namespace pivrawf::json
