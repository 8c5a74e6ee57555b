/*
 * Implements AnyValue, a tagged value, and the node storage of Workflow. Each factory sets kind_
 * and the fields that kind uses, and leaves the rest at their defaults; text, toJSON and the
 * comparison then switch on kind_ and read only those fields. Factories accept any input, so NaN,
 * infinities and malformed literals are reported only when toJSON runs.
 */
#include "wfdsl/model.h"

#include <cmath>

#include "base/format.h"
#include "base/goformat.h"

namespace pivrawf::wfdsl {

namespace {

// encoding/json's isValidNumber: the JSON number grammar.
bool validNumberLiteral(std::string_view s) {
  size_t i = 0;
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && s[i] == '-') ++i;
  if (!digit(i)) return false;
  // A leading zero ends the integer part: 01 stops with i at 1 of 2, so the final check rejects
  // it.
  if (s[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  // Anything left over makes the literal invalid: 1.5x stops at 3 of 4.
  return i == s.size();
}

// strconv.FormatFloat(f, 'g', -1, 64), which is also fmt's %v for float64.
std::string formatFloatV(double f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "+Inf" : "-Inf";
  return goformat::formatFloat(f, 'g', -1);
}

}  // namespace

AnyValue AnyValue::string(std::string s) {
  AnyValue v;
  v.kind_ = Kind::kString;
  v.text_ = std::move(s);
  return v;
}

AnyValue AnyValue::boolean(bool b) {
  AnyValue v;
  v.kind_ = Kind::kBool;
  v.b_ = b;
  return v;
}

AnyValue AnyValue::integer(int64_t i) {
  AnyValue v;
  v.kind_ = Kind::kInt;
  v.i_ = i;
  return v;
}

AnyValue AnyValue::unsignedInteger(uint64_t u) {
  AnyValue v;
  v.kind_ = Kind::kUint;
  v.u_ = u;
  return v;
}

AnyValue AnyValue::floating(double f) {
  AnyValue v;
  v.kind_ = Kind::kFloat;
  v.f_ = f;
  return v;
}

AnyValue AnyValue::number(std::string literal) {
  AnyValue v;
  v.kind_ = Kind::kNumber;
  v.text_ = std::move(literal);
  return v;
}

AnyValue AnyValue::other(std::string typeName, std::string text, Result<json::Value> encoded) {
  AnyValue v;
  v.kind_ = Kind::kOther;
  // For kOther, text_ holds the type name and the printable text goes to otherText_. The encoding
  // is shared and const, so copies of the value point to one result.
  v.text_ = std::move(typeName);
  v.otherText_ = std::move(text);
  v.otherJSON_ = std::make_shared<const Result<json::Value>>(std::move(encoded));
  return v;
}

std::string AnyValue::text() const {
  switch (kind_) {
    case Kind::kNil: return "<nil>";
    case Kind::kString: return text_;
    case Kind::kBool: return b_ ? "true" : "false";
    case Kind::kInt: return std::to_string(i_);
    case Kind::kUint: return std::to_string(u_);
    case Kind::kFloat: return formatFloatV(f_);
    case Kind::kNumber: return text_;
    case Kind::kOther: return otherText_;
  }
  return {};
}

Result<json::Value> AnyValue::toJSON() const {
  switch (kind_) {
    case Kind::kNil: return json::Value();
    case Kind::kString: return json::Value(text_);
    case Kind::kBool: return json::Value(b_);
    case Kind::kInt: return json::Value::fromInt(i_);
    case Kind::kUint: return json::Value::fromUint(u_);
    case Kind::kFloat:
      if (std::isnan(f_) || std::isinf(f_)) return fail(errorf("json: unsupported value: %s", formatFloatV(f_)));
      return json::Value::fromDouble(f_);
    case Kind::kNumber: {
      // json.Number's zero value encodes as 0.
      std::string literal = text_.empty() ? "0" : text_;
      if (!validNumberLiteral(literal)) return fail(errorf("json: invalid number literal %q", literal));
      return json::Value::number(literal);
    }
    case Kind::kOther: return *otherJSON_;
  }
  return json::Value();
}

bool operator==(const AnyValue& a, const AnyValue& b) {
  // Kinds are compared first, so integer(3) and floating(3) differ. Numbers compare by literal, so
  // 1.0 and 1.00 differ, and a floating NaN is unequal even to itself.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case AnyValue::Kind::kNil: return true;
    case AnyValue::Kind::kString:
    case AnyValue::Kind::kNumber: return a.text_ == b.text_;
    case AnyValue::Kind::kBool: return a.b_ == b.b_;
    case AnyValue::Kind::kInt: return a.i_ == b.i_;
    case AnyValue::Kind::kUint: return a.u_ == b.u_;
    case AnyValue::Kind::kFloat: return a.f_ == b.f_;
    case AnyValue::Kind::kOther:
      if (a.text_ != b.text_ || a.otherText_ != b.otherText_) return false;
      // Both sides must agree on success before either result is dereferenced below.
      if (a.otherJSON_->has_value() != b.otherJSON_->has_value()) return false;
      return a.otherJSON_->has_value() ? **a.otherJSON_ == **b.otherJSON_
                                       : a.otherJSON_->error().message() == b.otherJSON_->error().message();
  }
  return false;
}

WfNode* Workflow::adopt(WfNode node) {
  // The arena is made with the first node, so a Workflow copied before that gets an arena of its
  // own, while later copies share this one.
  if (!arena) arena = std::make_shared<NodeArena>();
  return arena->make(std::move(node));
}

WfNode* Workflow::add(WfNode node) {
  WfNode* n = adopt(std::move(node));
  // Only this Workflow's list grows; a copy sharing the arena keeps its own Nodes.
  Nodes.push_back(n);
  return n;
}

}  // namespace pivrawf::wfdsl
