#include "base/json_merge.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace pivrawf::json {
namespace {

const auto& J = testutil::parseJSON;
const auto& O = testutil::parseObject;
const auto& A = testutil::parseArray;
std::string E(const Object& o) { return encode(Value(o)); }
std::string E(const Array& a) { return encode(Value(a)); }

// What encoding and decoding make of an object.
Object roundTrip(const Object& o) { return decodeJSONLossless(encode(Value(o)))->asObject(); }

TEST(JSONEquivalent, ComparesCanonicalEncodings) {
  Object record = Object::record();
  record.set("b", 1);
  record.set("a", Value(Array{Value("x")}));
  EXPECT_TRUE(jsonEquivalent(Value(record), J(R"({"a":["x"],"b":1})")));
  EXPECT_TRUE(jsonEquivalent(J(R"({"a":{"c":null,"d":true}})"), J(R"({"a":{"d":true,"c":null}})")));
  EXPECT_FALSE(jsonEquivalent(J("[1,2]"), J("[2,1]")));
  // Numbers compare by their literal text.
  EXPECT_TRUE(jsonEquivalent(J("12345678901234567890123"), J("12345678901234567890123")));
  EXPECT_FALSE(jsonEquivalent(J("1.0"), J("1")));
  EXPECT_FALSE(jsonEquivalent(J("{\"a\":1}"), J("{\"a\":\"1\"}")));
  // A number that cannot be encoded is equivalent to nothing, not even itself.
  Value bad = Value::number("0x10");
  EXPECT_FALSE(jsonEquivalent(bad, bad));
  EXPECT_TRUE(jsonEquivalent(Value::number(""), J("0")));
  // Invalid UTF-8 is written as \ufffd, a literal U+FFFD as itself.
  EXPECT_TRUE(jsonEquivalent(Value("a\xff"), Value("a\xfe")));
  EXPECT_FALSE(jsonEquivalent(Value("a\xff"), Value("a\xef\xbf\xbd")));
}

TEST(DeepMergeMap, OverlayKeepsUnderOnlyMembersAndLetsOverWin) {
  Object under = O(R"({"a":1,"b":{"x":1,"y":2},"c":[{"id":"k","v":1,"w":2}],"d":"keep","f":{"g":1}})");
  Object over = O(R"({"b":{"y":3},"c":[{"id":"k","v":9}],"d":null,"e":null,"f":[1]})");
  EXPECT_EQ(E(DeepMergeMap(under, over)),
            R"({"a":1,"b":{"x":1,"y":3},"c":[{"id":"k","v":9,"w":2}],"d":null,"e":null,"f":[1]})");
  // Inputs stay as they were.
  EXPECT_EQ(E(under), R"({"a":1,"b":{"x":1,"y":2},"c":[{"id":"k","v":1,"w":2}],"d":"keep","f":{"g":1}})");

  Object record = Object::record();
  record.set("z", 1);
  record.set("a", 2);
  EXPECT_EQ(E(DeepMergeMap(record, O(R"({"m":3})"))), R"({"a":2,"m":3,"z":1})");
}

TEST(DeepMergeMap, ArrayElementsMatchByIdentityOrPosition) {
  Array under = A(R"([{"id":"x","a":1},{"name":"x","b":2},{"q":1,"p":1},{"id":"","name":"y","c":3},5])");
  Array over = A(R"([{"name":"x","c":3},{"id":"x"},{"q":2},{"name":"y"},"s",{"id":"new"}])");
  // An id "x" never matches a name "x"; an empty id falls through to name;
  // an element without identity takes the object at its position.
  EXPECT_EQ(E(mergeObjectSlice(under, over)),
            R"([{"b":2,"c":3,"name":"x"},{"a":1,"id":"x"},{"p":1,"q":2},{"c":3,"id":"","name":"y"},"s",{"id":"new"}])");
  // The result has exactly the elements of `over`.
  EXPECT_EQ(E(mergeObjectSlice(under, A("[]"))), "[]");
  EXPECT_EQ(E(mergeObjectSlice(A(R"([{"a":1}])"), A(R"([5,{"b":2}])"))), R"([5,{"b":2}])");
}

TEST(CloneMap, GivesWhatAJSONRoundTripGives) {
  Object inner = Object::record();
  inner.set("z", 1);
  inner.set("a", "bad\xff");
  Object record = Object::record();
  record.set("y", Value(Array{Value(inner), Value::number("1.50")}));
  record.set("b", Value::number(""));
  Object copy = cloneMap(record);
  EXPECT_FALSE(copy.isRecord());
  EXPECT_EQ(E(copy), E(roundTrip(record)));
  EXPECT_EQ(copy.members()[0].key, "b");
  EXPECT_EQ(copy.find("y")->asArray()[0].asObject().members()[0].key, "a");
  EXPECT_EQ(copy.find("y")->asArray()[0].getString("a"), "bad\xef\xbf\xbd");

  Object broken;
  broken.set("n", Value(Array{Value::number("nan")}));
  EXPECT_TRUE(cloneMap(broken).empty());
}

TEST(CloneMap, RecordsBecomeGenericAndUnencodableNumbersEmptyTheCopy) {
  Object record = Object::record();
  record.set("z", Value::number("1e400"));
  record.set("a", "<&>");
  Object copy = cloneMap(record);
  EXPECT_FALSE(copy.isRecord());
  EXPECT_EQ(E(copy), R"({"a":"\u003c\u0026\u003e","z":1e400})");
  Object broken;
  broken.set("n", Value::number("nan"));
  EXPECT_TRUE(cloneMap(broken).empty());
}

}  // namespace
}  // namespace pivrawf::json
