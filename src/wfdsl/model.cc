/*
 * Builds tagged values, renders them as text or JSON, compares them, and stores nodes in a
 * workflow. Each AnyValue factory sets kind_ and the fields that kind uses; text(), toJSON() and
 * operator== switch on kind_ and read just those, so a new kind needs a case in all three.
 */
#include "wfdsl/model.h"

#include "go/interp/value.h"

namespace pivrawf::wfdsl {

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

// Shares text_ with strings; kind_ alone separates the number 1 from the string "1".
AnyValue AnyValue::number(std::string literal) {
  AnyValue v;
  v.kind_ = Kind::kNumber;
  v.text_ = std::move(literal);
  return v;
}

// Here text_ holds the type name and otherText_ the visible text. A failed encoding is accepted
// and kept, and surfaces when toJSON() returns it.
AnyValue AnyValue::other(std::string typeName, std::string text, Result<json::Value> encoded) {
  AnyValue v;
  v.kind_ = Kind::kOther;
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
    case Kind::kFloat: return go::interp::formatFloat64(f_);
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
    case Kind::kFloat: return go::interp::marshalFloat64(f_);
    case Kind::kNumber: return go::interp::marshalJSONNumber(text_);
    case Kind::kOther: return *otherJSON_;
  }
  return json::Value();
}

// Kinds must match first, so integer(1) differs from unsignedInteger(1). Exact numbers compare by
// their text: "0.10" is not equal to "0.1".
bool operator==(const AnyValue& a, const AnyValue& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case AnyValue::Kind::kNil: return true;
    case AnyValue::Kind::kString:
    case AnyValue::Kind::kNumber: return a.text_ == b.text_;
    case AnyValue::Kind::kBool: return a.b_ == b.b_;
    case AnyValue::Kind::kInt: return a.i_ == b.i_;
    case AnyValue::Kind::kUint: return a.u_ == b.u_;
    // Plain double comparison, so a NaN is not equal even to itself.
    case AnyValue::Kind::kFloat: return a.f_ == b.f_;
    case AnyValue::Kind::kOther:
      if (a.text_ != b.text_ || a.otherText_ != b.otherText_) return false;
      if (a.otherJSON_->has_value() != b.otherJSON_->has_value()) return false;
      // The first dereference reaches the shared Result, the second its value. Two failed
      // encodings are equal when their messages are.
      return a.otherJSON_->has_value() ? **a.otherJSON_ == **b.otherJSON_
                                       : a.otherJSON_->error().message() == b.otherJSON_->error().message();
  }
  return false;
}

// Creates the arena on first use. The node is not put into Nodes; add() does that as well.
WfNode* Workflow::adopt(WfNode node) {
  if (!arena) arena = std::make_shared<NodeArena>();
  return arena->make(std::move(node));
}

WfNode* Workflow::add(WfNode node) {
  WfNode* n = adopt(std::move(node));
  Nodes.push_back(n);
  return n;
}

}  // namespace pivrawf::wfdsl
