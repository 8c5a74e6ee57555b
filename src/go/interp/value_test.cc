/*
 * Tests the value model against Go's rules: zero records, struct copying and assignment, equality,
 * hashing and map keys, the text and JSON forms of predeclared types, and heap accounting. The
 * struct tests build records from the layouts in Layouts and reach into them through field(),
 * indexed by ConfigField. Each test makes its own heap, and records point back at their layout, so
 * the Layouts object is declared before the heap and outlives it.
 */
#include "go/interp/value.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pivrawf::go::interp {
namespace {

// Two host record layouts: Retry{Max int} and
// Config{Retry Retry; Name string; Headers map[string]string; Next *Config}.
struct Layouts {
  RecordLayout retry{{Value::integer(0)}, {}};
  // Slot 0 is left null in the zeros and listed as nested, so the heap fills it with a Retry
  // record. The entry holds the address of the sibling member, so a copied Layouts would still
  // point into the original.
  RecordLayout config{{Value::structure(nullptr), Value::string(""), Value::map(nullptr), Value::pointer(nullptr)},
                      {{0, &retry}}};
};

// The order must follow config.zeros, because these serve as field indexes.
enum ConfigField : uint32_t { kRetry, kName, kHeaders, kNext };

// Returns the slot itself, so tests can write through it. v must hold a non-null record.
Value& field(const Value& v, uint32_t i) { return v.asStruct()->field(i); }

TEST(Heap, NewRecordsHoldTheirLayoutsZeroValues) {
  Layouts l;
  Heap heap;
  Value cfg = heap.newStruct(l.config);
  EXPECT_EQ(cfg.asStruct()->layout, &l.config);
  EXPECT_EQ(cfg.asStruct()->size, 4u);
  Value& retry = field(cfg, kRetry);
  ASSERT_NE(retry.asStruct(), nullptr);
  EXPECT_EQ(retry.asStruct()->layout, &l.retry);
  EXPECT_EQ(field(retry, 0).kind(), Value::Kind::kInt);
  EXPECT_EQ(field(retry, 0).asInt(), 0);
  EXPECT_EQ(field(cfg, kName).asString(), "");
  EXPECT_TRUE(field(cfg, kHeaders).isNil());
  EXPECT_EQ(field(cfg, kHeaders).kind(), Value::Kind::kMap);
  EXPECT_TRUE(field(cfg, kNext).isNil());
  // Each record gets nested records of its own.
  EXPECT_NE(field(heap.newStruct(l.config), kRetry).asStruct(), retry.asStruct());
}

// Go copies structs on assignment; a pointer to a field keeps seeing the
// storage it points into, which assignment overwrites in place.
TEST(Heap, CopyAndAssignFollowGoStructSemantics) {
  Layouts l;
  Heap heap;
  Value a = heap.newStruct(l.config);
  field(field(a, kRetry), 0) = Value::integer(1);
  // Next points at a second Config in its own cell, which lets the test tell a shared pointer from
  // a cloned target.
  Value next = Value::pointer(heap.newCell(heap.newStruct(l.config)));
  field(a, kNext) = next;

  Value b = heap.copy(a);
  EXPECT_EQ(b.asStruct()->layout, &l.config);
  // b has its own Retry, so writing 2 there must leave a's value at 1.
  field(field(b, kRetry), 0) = Value::integer(2);
  EXPECT_EQ(field(field(a, kRetry), 0).asInt(), 1);
  EXPECT_EQ(field(b, kNext).asPointer(), next.asPointer());  // pointers are shared

  Value* retry = &field(a, kRetry);  // &a.Retry
  // newCell does not clone, so the cell and a refer to one record. That is why the assignment
  // below is visible through retry, a pointer taken from a.
  Value* cell = heap.newCell(a);     // a variable holding a
  heap.assign(*cell, b);             // a = b
  EXPECT_EQ(field(*retry, 0).asInt(), 2);
  // The assignment copied the contents and did not link the two records, so a later write to b
  // stays in b.
  field(field(b, kRetry), 0) = Value::integer(3);
  EXPECT_EQ(field(*retry, 0).asInt(), 2);
  // A separate record with equal fields compares equal: the maps are both nil and Next is the same
  // address. b differs because its Retry now holds 3.
  EXPECT_TRUE(goEqual(*cell, heap.copy(*cell)));
  EXPECT_FALSE(goEqual(*cell, b));

  // A struct of the script (no layout) copies field by field.
  Value plain = heap.newSlice(1, 1, Value::integer(0));
  Record* r = heap.make<Record>();
  r->size = 2;
  r->fields = heap.newValues(2);
  r->fields[0] = heap.copy(a);
  r->fields[1] = plain;
  // With a null layout, copy visits each field in turn: the nested Config is cloned, so writing 9
  // leaves the source at 2, while the slice keeps its element array.
  Value s = heap.copy(Value::structure(r));
  field(field(field(s, 0), kRetry), 0) = Value::integer(9);
  EXPECT_EQ(field(field(r->fields[0], kRetry), 0).asInt(), 2);
  EXPECT_EQ(field(s, 1).sliceData(), plain.sliceData());
}

TEST(Values, EqualityAndHashingFollowGo) {
  Heap heap;
  Value x = Value::floating(0.0);
  Value negZero = Value::floating(-0.0);
  EXPECT_TRUE(goEqual(x, negZero));
  EXPECT_EQ(goHash(x), goHash(negZero));
  Value nan = Value::floating(std::nan(""));
  EXPECT_FALSE(goEqual(nan, nan));
  EXPECT_TRUE(goEqual(heap.newString("ab"), Value::string("ab")));
  EXPECT_EQ(goHash(heap.newString("ab")), goHash(Value::string("ab")));
  // The kinds differ here, yet both sides are nil. Two slices are equal only if both are nil, so
  // the empty but non-nil one below is unequal to the nil slice.
  EXPECT_TRUE(goEqual(Value::nilSlice(), Value()));
  EXPECT_FALSE(goEqual(heap.newSlice(0, 0, Value()), Value::nilSlice()));
  EXPECT_FALSE(heap.newSlice(0, 0, Value()).isNil());

  const DynamicType* str = predeclaredType("string");
  const DynamicType* num = predeclaredType("json.Number");
  EXPECT_TRUE(goEqual(heap.box(str, Value::string("1")), heap.box(str, Value::string("1"))));
  EXPECT_FALSE(goEqual(heap.box(str, Value::string("1")), heap.box(num, Value::string("1"))));
  EXPECT_TRUE(heap.box(nullptr, Value::string("1")).isNil());

  Value m = heap.newMap();
  m.asMap()->set(heap.newString("k"), Value::integer(1));
  // The key's bytes are in a different place from the first key's, but hashing and equality use
  // the contents, so this replaces the value 1 and the map keeps one entry.
  m.asMap()->set(Value::string("k"), Value::integer(2));
  ASSERT_NE(m.asMap()->find(Value::string("k")), nullptr);
  EXPECT_EQ(m.asMap()->find(Value::string("k"))->asInt(), 2);
  EXPECT_EQ(m.asMap()->size(), 1u);
}

TEST(Values, PredeclaredTypesFormatLikeGo) {
  struct Case {
    const char* type;
    Value v;
    const char* text;
    // Holds the encoded JSON, or the error message when marshalling fails.
    const char* json;
  };
  // The float row shows that the two forms differ: %v pads the exponent to two digits and JSON
  // does not. The last row prints its literal untouched but cannot be marshalled, because of the
  // leading zeros.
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
  // An alias must yield the very same object, since types are compared by address.
  EXPECT_EQ(predeclaredType("rune"), predeclaredType("int32"));
  EXPECT_EQ(predeclaredType("complex128"), nullptr);
}

TEST(Heap, CountsBytesAgainstItsLimit) {
  Heap heap(100 * 1024);
  EXPECT_FALSE(heap.exhausted());
  EXPECT_TRUE(heap.wouldExceed(200 * 1024));
  // Each slice takes 100 values of 24 bytes, 2400 in all, so 27 fit in the first 64 KiB chunk. The
  // 28th opens a second, bringing the count to 131072 bytes, past the limit of 102400, and the
  // loop ends.
  for (int i = 0; i < 1000 && !heap.exhausted(); ++i) heap.newSlice(100, 100, Value());
  EXPECT_TRUE(heap.exhausted());
  EXPECT_GT(heap.bytes(), heap.limit());
  // Large blocks get chunks of their own and stay aligned.
  Heap big;
  auto* p = static_cast<std::byte*>(big.allocate(1 << 20, 64));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  // The large block did not become the current chunk, so this small request opens an ordinary one.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.allocate(8, 8)) % 8, 0u);
}

}  // namespace
}  // namespace pivrawf::go::interp
