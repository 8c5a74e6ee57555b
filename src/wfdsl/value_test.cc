/*
 * Tests that heap-held values behave as Go's do: zero values, struct copy and assignment,
 * equality, hashing, boxing in interfaces, and formatting as text and JSON. Tests build records
 * from type descriptors on a Heap of their own and reach nested fields through one lookup helper,
 * so no state passes between tests. The last test covers the heap's byte accounting and alignment.
 */
#include "wfdsl/value.h"

#include <cmath>

#include <gtest/gtest.h>

#include "wfdsl/records.h"

namespace pivrawf::wfdsl {
namespace {

// Returns a reference into the record's own storage, so assigning to the result changes the
// record. The value must hold a struct and the name must be one of its fields; neither is checked
// here.
Value& field(const Value& v, std::string_view name) {
  Record* r = v.asStruct();
  return r->field(static_cast<uint32_t>(r->desc->fieldIndex(name)));
}

TEST(Heap, NewRecordsHoldGoZeroValues) {
  Heap heap;
  Value cfg = heap.newStruct(describe<HTTPConfig>());
  Value& conn = field(cfg, "HTTPConnection");
  // A nested struct has its record from the start, while Recursion below starts out nil.
  ASSERT_NE(conn.asStruct(), nullptr);
  EXPECT_EQ(field(conn, "Method").kind(), Value::Kind::kString);
  EXPECT_EQ(field(conn, "Method").asString(), "");
  EXPECT_TRUE(field(conn, "Headers").isNil());
  // A nil map still reports its kind, so nil and kind are separate questions.
  EXPECT_EQ(field(conn, "Headers").kind(), Value::Kind::kMap);
  EXPECT_TRUE(field(cfg, "Recursion").isNil());
  EXPECT_EQ(field(cfg, "RecursionInterval").kind(), Value::Kind::kInt);
  EXPECT_EQ(field(field(cfg, "Retry"), "Max").asInt(), 0);
  EXPECT_EQ(field(heap.newStruct(describe<Param>()), "DefaultValue").kind(), Value::Kind::kIface);
}

// Go copies structs on assignment; a pointer to a field keeps seeing the
// storage it points into, which assignment overwrites in place.
TEST(Heap, CopyAndAssignFollowGoStructSemantics) {
  Heap heap;
  Value a = heap.newStruct(describe<DataflowConfig>());
  field(field(a, "Retry"), "Max") = Value::integer(1);

  Value b = heap.copy(a);
  field(field(b, "Retry"), "Max") = Value::integer(2);
  EXPECT_EQ(field(field(a, "Retry"), "Max").asInt(), 1);

  // Taken before the assignment, so that reading 2 through it afterwards proves the cell shares
  // a's record and the old storage was overwritten, not replaced.
  Value* retry = &field(a, "Retry");  // &a.Retry
  Value* cell = heap.newCell(a);      // a variable holding a
  heap.assign(*cell, b);              // a = b
  EXPECT_EQ(field(*retry, "Max").asInt(), 2);
  // Changing b to 3 must leave 2 behind the pointer: assignment copies the contents and does not
  // link the two records.
  field(field(b, "Retry"), "Max") = Value::integer(3);
  EXPECT_EQ(field(*retry, "Max").asInt(), 2);
  EXPECT_TRUE(goEqual(*cell, heap.copy(*cell)));
  EXPECT_FALSE(goEqual(*cell, b));
}

TEST(Values, EqualityAndHashingFollowGo) {
  Heap heap;
  Value x = Value::floating(0.0);
  Value negZero = Value::floating(-0.0);
  EXPECT_TRUE(goEqual(x, negZero));
  // The two zeros differ in their sign bit but compare equal, so their hashes must match for map
  // lookup to work.
  EXPECT_EQ(goHash(x), goHash(negZero));
  Value nan = Value::floating(std::nan(""));
  // Comparing a value with itself rules out a shortcut by identity.
  EXPECT_FALSE(goEqual(nan, nan));
  EXPECT_TRUE(goEqual(heap.newString("ab"), Value::string("ab")));
  EXPECT_EQ(goHash(heap.newString("ab")), goHash(Value::string("ab")));
  EXPECT_TRUE(goEqual(Value::nilSlice(), Value()));
  EXPECT_FALSE(goEqual(heap.newSlice(0, 0, Value()), Value::nilSlice()));
  EXPECT_FALSE(heap.newSlice(0, 0, Value()).isNil());

  const DynamicType* str = predeclaredType("string");
  const DynamicType* num = predeclaredType("json.Number");
  EXPECT_TRUE(goEqual(heap.box(str, Value::string("1")), heap.box(str, Value::string("1"))));
  // Equal payloads are not enough: the dynamic types must match too.
  EXPECT_FALSE(goEqual(heap.box(str, Value::string("1")), heap.box(num, Value::string("1"))));
  EXPECT_TRUE(heap.box(nullptr, Value::string("1")).isNil());

  Value m = heap.newMap();
  m.asMap()->set(heap.newString("k"), Value::integer(1));
  // A key with equal text replaces the entry, wherever the string is stored: 1 becomes 2 and the
  // size stays 1.
  m.asMap()->set(Value::string("k"), Value::integer(2));
  ASSERT_NE(m.asMap()->find(Value::string("k")), nullptr);
  EXPECT_EQ(m.asMap()->find(Value::string("k"))->asInt(), 2);
  EXPECT_EQ(m.asMap()->size(), 1u);
}

TEST(Values, PredeclaredTypesFormatLikeGo) {
  // The json column holds the encoded text or, when marshalling fails, the error message.
  struct Case {
    const char* type;
    Value v;
    const char* text;
    const char* json;
  };
  const Case cases[] = {
      {"int8", Value::integer(-5), "-5", "-5"},
      {"byte", Value::unsignedInteger(255), "255", "255"},
      {"float64", Value::floating(2.5e-7), "2.5e-07", "2.5e-7"},
      {"bool", Value::boolean(false), "false", "false"},
      {"string", Value::string("<a>"), "<a>", "\"\\u003ca\\u003e\""},
      {"json.Number", Value::string("007"), "007", "json: invalid number literal \"007\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const DynamicType* t = predeclaredType(c.type);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->formatV(c.v), c.text);
    Result<json::Value> j = t->marshalJSON(c.v);
    EXPECT_EQ(j ? json::encode(*j) : j.error().message(), c.json);
  }
  EXPECT_EQ(predeclaredType("rune"), predeclaredType("int32"));
  EXPECT_EQ(predeclaredType("complex128"), nullptr);
}

TEST(Heap, CountsBytesAgainstItsLimit) {
  Heap heap(100 * 1024);
  EXPECT_FALSE(heap.exhausted());
  EXPECT_TRUE(heap.wouldExceed(200 * 1024));
  // The cap of 1000 rounds ends the loop even if the heap never reports exhaustion.
  for (int i = 0; i < 1000 && !heap.exhausted(); ++i) heap.newSlice(100, 100, Value());
  EXPECT_TRUE(heap.exhausted());
  // The allocation that crosses the limit is still counted, so callers must check exhausted()
  // themselves.
  EXPECT_GT(heap.bytes(), heap.limit());
  // Large blocks get chunks of their own and stay aligned.
  Heap big;
  auto* p = static_cast<std::byte*>(big.allocate(1 << 20, 64));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.allocate(8, 8)) % 8, 0u);
}

}  // namespace
}  // namespace pivrawf::wfdsl
