#include "base/json.h"

#include <gtest/gtest.h>

namespace pivrawf::json {
namespace {

TEST(JSONDecode, KeepsNumbersAndSortsKeys) {
  auto v = decodeJSONLossless(R"( {"b": 12345678901234567890123, "a": [0.10, -0, 1e400, 1E+2], "b": 2} )");
  ASSERT_TRUE(v) << v.error().message();
  // The last of duplicate keys wins, as decoding into a Go map does.
  EXPECT_EQ(encode(*v), R"({"a":[0.10,-0,1e400,1E+2],"b":2})");
  EXPECT_EQ(v->get("a")->asArray()[0].numberText(), "0.10");
}

TEST(JSONDecode, ErrorsReadLikeGo) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"", "EOF"},
      {"   ", "EOF"},
      {"{", "unexpected EOF"},
      {"[1,", "unexpected EOF"},
      {"x", "invalid character 'x' looking for beginning of value"},
      {"{\"a\" 1}", "invalid character '1' after object key"},
      {"{\"a\":1 \"b\"}", "invalid character '\"' after object key:value pair"},
      {"[1 2]", "invalid character '2' after array element"},
      {"{1:2}", "invalid character '1' looking for beginning of object key string"},
      {"\"a\nb\"", "invalid character '\\n' in string literal"},
      {"\"\\q\"", "invalid character 'q' in string escape code"},
      {"\"\\u12g4\"", "invalid character 'g' in \\u hexadecimal character escape"},
      {"-x", "invalid character 'x' in numeric literal"},
      {"1.x", "invalid character 'x' after decimal point in numeric literal"},
      {"1ex", "invalid character 'x' in exponent of numeric literal"},
      {"trux", "invalid character 'x' in literal true (expecting 'e')"},
      {"nul", "unexpected EOF"},
      {"{} {}", "JSON 包含多个顶层值"},
      {"01", "JSON 包含多个顶层值"},
      {"{} x", "JSON 尾部包含非法内容: invalid character 'x' looking for beginning of value"},
      {"[] ]", "JSON 尾部包含非法内容: invalid character ']' looking for beginning of value"},
      {"{} {", "JSON 尾部包含非法内容: unexpected EOF"},
      {"'a'", "invalid character '\\'' looking for beginning of value"},
      {"\xef\xbb\xbf{}", "invalid character 'ï' looking for beginning of value"},
  };
  for (const auto& c : cases) {
    auto v = decodeJSONLossless(c.in);
    ASSERT_FALSE(v) << c.in;
    EXPECT_EQ(v.error().message(), c.want) << c.in;
    // A failed decode leaves nothing behind for the next one.
    auto next = decodeJSONLossless(R"({"k":[1,{"x":2}],"z":[]})");
    ASSERT_TRUE(next) << c.in;
    EXPECT_EQ(encode(*next), R"({"k":[1,{"x":2}],"z":[]})") << "after " << c.in;
  }
}

TEST(JSONDecode, StringsRepairedLikeGo) {
  auto v = decodeJSONLossless("[\"a\xff\", \"\\ud83d\\ude00\", \"\\ud800x\", \"\\u00e9\\/\"]");
  ASSERT_TRUE(v) << v.error().message();
  const Array& a = v->asArray();
  EXPECT_EQ(a[0].asString(), "a\uFFFD");
  EXPECT_EQ(a[1].asString(), "\U0001F600");
  EXPECT_EQ(a[2].asString(), "\uFFFDx");
  EXPECT_EQ(a[3].asString(), "é/");
}

TEST(JSONDecode, DepthLimit) {
  std::string deep(10000, '[');
  deep += std::string(10000, ']');
  EXPECT_TRUE(decodeJSONLossless(deep));
  std::string tooDeep(10001, '[');
  tooDeep += std::string(10001, ']');
  auto v = decodeJSONLossless(tooDeep);
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error().message(), "invalid character '[' exceeded max depth");
}

TEST(JSONEncode, GoRules) {
  Value v = Value::object();
  v.asObject().set("z", Value("<a&b>\u2028\b\f\x01\xff"));
  v.asObject().set("a", Value::array());
  v.asObject().set("m", Value::object());
  Value rec = Value::record();
  rec.asObject().set("second", 2);
  rec.asObject().set("first", Value(true));
  v.asObject().set("r", rec);
  EXPECT_EQ(encode(v), R"({"a":[],"m":{},"r":{"second":2,"first":true},"z":"\u003ca\u0026b\u003e\u2028\b\f\u0001\ufffd"})");
  EncodeOptions noHTML;
  noHTML.escapeHTML = false;
  EXPECT_EQ(encode(Value("<&>"), noHTML), "\"<&>\"");
  EXPECT_EQ(encodeIndent(v),
            "{\n  \"a\": [],\n  \"m\": {},\n  \"r\": {\n    \"second\": 2,\n    \"first\": true\n  },\n"
            "  \"z\": \"\\u003ca\\u0026b\\u003e\\u2028\\b\\f\\u0001\\ufffd\"\n}");
  // Keys that need escaping sit among plain ones with their separators.
  Value keys = Value::object();
  keys.asObject().set("a", 1);
  keys.asObject().set("\xe5\x90\x8d", Value("\xe5\x80\xbc"));
  keys.asObject().set("q\"<", Value::array());
  std::string reserved = "x";
  reserved.reserve(4096);
  EncodeOptions indented;
  indented.indent = "  ";
  encodeTo(reserved, keys, indented);
  EXPECT_EQ(reserved, "x{\n  \"a\": 1,\n  \"q\\\"\\u003c\": [],\n  \"\xe5\x90\x8d\": \"\xe5\x80\xbc\"\n}");
  EncodeOptions prefixed;
  prefixed.prefix = "    ";
  prefixed.indent = "  ";
  EXPECT_EQ(encode(decodeJSONLossless(R"({"a":[1]})").value(), prefixed), "{\n      \"a\": [\n        1\n      ]\n    }");
}

TEST(JSONEncode, StringsByteByByte) {
  // Multi-byte sequences pass through when well formed; anything else is
  // repaired or escaped as Go does.
  const std::pair<std::string, std::string> cases[] = {
      {"plain ascii", R"("plain ascii")"},
      {"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},                    // two-byte
      {"\xe4\xb8\xad\xe6\x96\x87", "\"\xe4\xb8\xad\xe6\x96\x87\""},    // three-byte
      {"\xe2\x82\xac", "\"\xe2\x82\xac\""},                                 // U+20AC: same lead byte as U+2028
      {"a\xe2\x80\xa8" "b\xe2\x80\xa9", R"("a\u2028b\u2029")"},
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                       // four-byte
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},                           // a surrogate is not UTF-8
      {"\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},                           // overlong
      {"\xc3", R"("\ufffd")"},                                                  // cut short at the end
      {"\xe4\xb8", R"("\ufffd\ufffd")"},
      {"\xc3(", R"("\ufffd(")"},
      {"tab\tquote\"back\\\x7f", R"("tab\tquote\"back\\")"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(encode(Value(in)), want) << in;
}

TEST(JSONEncode, SortedRecordsAndPiecesOfALargerDocument) {
  Value rec = Value::record();
  rec.asObject().set("b", 1);
  rec.asObject().set("a", Value::array());
  rec.asObject()["a"].asArray().push_back(Value::record());
  rec.asObject()["a"].asArray()[0].asObject().set("z", 1);
  rec.asObject()["a"].asArray()[0].asObject().set("y", 2);
  EncodeOptions sorted;
  sorted.sortRecords = true;
  EXPECT_EQ(encode(rec, sorted), R"({"a":[{"y":2,"z":1}],"b":1})");
  EXPECT_EQ(encode(rec), R"({"b":1,"a":[{"z":1,"y":2}]})");

  // A value written at depth 2 lines up with the document around it, also
  // past the depths whose indentation is prepared in advance.
  sorted.indent = "  ";
  std::string out = "[";
  encodeTo(out, rec, sorted, 2);
  EXPECT_EQ(out, "[{\n      \"a\": [\n        {\n          \"y\": 2,\n          \"z\": 1\n        }\n      ],\n"
                 "      \"b\": 1\n    }");
  Value deep = Value(1);
  for (int i = 0; i < 20; ++i) {
    Array a;
    a.push_back(std::move(deep));
    deep = Value(std::move(a));
  }
  std::string indented = encodeIndent(deep);
  EXPECT_NE(indented.find("\n" + std::string(40, ' ') + "1\n"), std::string::npos);
  EXPECT_EQ(decodeJSONLossless(indented).value(), deep);
}

TEST(JSONValue, ObjectEditing) {
  Value v = Value::object();
  Object& o = v.asObject();
  o["b"] = 1;
  o["a"] = Value("x");
  o.set("b", 2);
  EXPECT_EQ(encode(v), R"({"a":"x","b":2})");
  EXPECT_TRUE(o.erase("a"));
  EXPECT_FALSE(o.erase("a"));
  EXPECT_EQ(v.get("b")->toInt64(), 2);
  EXPECT_EQ(Value::number("1.5").toInt64(), std::nullopt);
  EXPECT_EQ(Value::fromDouble(0.1).numberText(), "0.1");
  // Records compare equal to generic objects with the same members.
  Value rec = Value::record();
  rec.asObject().set("b", 2);
  EXPECT_EQ(rec, v);
}

}  // namespace
}  // namespace pivrawf::json
