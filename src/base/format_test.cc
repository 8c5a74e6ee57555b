/*
 * Pins formatting, error wrapping, float printing and string helpers to exact texts in Go's
 * conventions. The larger tests build a table of inputs and wanted results, then compare row by
 * row with EXPECT, so one wrong row does not hide the next.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/goformat.h"
#include "base/strings.h"

namespace pivrawf {
namespace {

TEST(Sprintf, GoVerbs) {
  // An empty Error prints as <nil> because FmtArg gives it the kind kNil.
  Error cause("boom");
  // Missing, surplus or mistyped operands are reported inside the text. 'x' + 0 promotes the
  // character to int, since FmtArg's signed integer constructor rejects char. Precision on %s
  // counts characters, so %.3s keeps nine of the twelve bytes.
  struct Case {
    std::string got, want;
  } cases[] = {
      {fmt::sprintf("%s|%v|%d", "a", 7, -3), "a|7|-3"},
      {fmt::sprintf("%q", "节点\n\"x\"\t\x01"), "\"节点\\n\\\"x\\\"\\t\\x01\""},
      {fmt::sprintf("%q", "\xff"), "\"\\xff\""},
      {fmt::sprintf("%q", "\u00a0\u200b"), "\"\\u00a0\\u200b\""},
      {fmt::sprintf("%o|%04o|%#o", 0644, 0600, 8), "644|0600|010"},
      {fmt::sprintf("%x|%X|%x", 255, 255, "hi"), "ff|FF|6869"},
      {fmt::sprintf("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042"},
      {fmt::sprintf("%t %v", true, false), "true false"},
      {fmt::sprintf("%v %v %v", 1.0, 1e21, 123456789.0), "1 1e+21 1.23456789e+08"},
      {fmt::sprintf("%.2f|%g|%e", 3.14159, 0.000012, 1234.5), "3.14|1.2e-05|1.234500e+03"},
      {fmt::sprintf("%w / %v", cause, Error()), "boom / <nil>"},
      {fmt::sprintf("100%% %d"), "100% %!d(MISSING)"},
      {fmt::sprintf("%d", "x"), "%!d(string=x)"},
      {fmt::sprintf("a", 1), "a%!(EXTRA int=1)"},
      {fmt::sprintf("%v", std::vector<std::string>{"a", "b"}), "[a b]"},
      {fmt::sprintf("%q", 'x' + 0), "'x'"},
      {fmt::sprintf("%.3s", "节点名称"), "节点名"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Errorf, WrapsFirstErrorOperand) {
  struct Payload {
    int code;
  };
  Error inner = Error::withPayload(Payload{404}, "not found");
  // vsprintf hands back the %w operand through its `wrapped` pointer and errorf makes it the
  // cause, which is how find and is reach inner.
  Error outer = errorf("节点 %q: %w", "n1", inner);
  EXPECT_EQ(outer.message(), "节点 \"n1\": not found");
  // ASSERT stops the test here, since the next line dereferences the result.
  ASSERT_NE(outer.find<Payload>(), nullptr);
  EXPECT_EQ(outer.find<Payload>()->code, 404);
  EXPECT_TRUE(outer.is(inner));
  EXPECT_EQ(outer.unwrap().message(), "not found");
  // %v formats the text but does not wrap.
  EXPECT_EQ(errorf("x: %v", inner).find<Payload>(), nullptr);
}

TEST(GoFormat, FloatsMatchStrconv) {
  // A prec of -1 asks for the shortest digits that read back as the same double. 2.5 without
  // decimals is a tie and goes to the even 2; 1.005 gives 1.00 because its double lies just below.
  struct Case {
    double v;
    char fmt;
    int prec;
    const char* want;
  } cases[] = {
      {0, 'g', -1, "0"},          {-0.0, 'g', -1, "-0"},       {0.1, 'g', -1, "0.1"},
      {1e6, 'g', -1, "1e+06"},    {123456, 'g', -1, "123456"}, {1e-5, 'g', -1, "1e-05"},
      {0.0001, 'g', -1, "0.0001"}, {2.5, 'f', 0, "2"},         {1.005, 'f', 2, "1.00"},
      {100, 'g', 3, "100"},       {1e100, 'e', -1, "1e+100"},  {5e-324, 'g', -1, "5e-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(goformat::formatFloat(c.v, c.fmt, c.prec), c.want) << c.v;
  // JSON numbers switch to an exponent at 1e21 and below 1e-6, and write it without a leading
  // zero: 1e-7, not 1e-07.
  EXPECT_EQ(goformat::formatJSONFloat(1e21), "1e+21");
  EXPECT_EQ(goformat::formatJSONFloat(1e20), "100000000000000000000");
  EXPECT_EQ(goformat::formatJSONFloat(1e-7), "1e-7");
  EXPECT_EQ(goformat::formatJSONFloat(0.000001), "0.000001");
  EXPECT_EQ(goformat::formatJSONFloat(-2.5), "-2.5");
}

TEST(Strings, GoSemantics) {
  EXPECT_EQ(str::trimSpace("\u3000 x y\t\n\u00a0"), "x y");
  // A byte that is not valid UTF-8 is no space and must survive trimming.
  EXPECT_EQ(str::trimSpace(" \xff "), "\xff");
  // ASCII ends, non-ASCII inside or at one end only, nothing but spaces.
  for (auto [in, want] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {" \t\v\f\r\n ", ""}, {"  a\u00e4 b \n", "a\u00e4 b"}, {"a \u2003", "a"},
           {"\u0085\u2003 a", "a"}, {"\u00e4 ", "\u00e4"}, {" \u3000\u00a0", ""}, {"\u4e2d\u6587", "\u4e2d\u6587"},
           {" \u4e2d \u6587\u3000", "\u4e2d \u6587"}, {"\u205f\u4e2d\u1680", "\u4e2d"}, {"\xe2\x80", "\xe2\x80"}}) {
    EXPECT_EQ(str::trimSpace(in), want) << in;
  }
  EXPECT_EQ(str::toLower("JSON Ä"), "json ä");
  EXPECT_EQ(str::fields("  a \t b\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(str::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  // Each invalid byte gets its own U+FFFD, so the cut-off tail becomes two.
  EXPECT_EQ(str::toValidUTF8("a\xffz\xe4\xb8"), "a\uFFFDz\uFFFD\uFFFD");
}

TEST(Strings, DisplayIDQuotesOnlyWhatQuoteWouldChange) {
  for (auto [in, want] : std::vector<std::pair<std::string, std::string>>{
           {"rsales0daily0report00001", "rsales0daily0report00001"},
           {"工作流-1", "工作流-1"},
           {"", ""},
           {"a\nb", R"("a\nb")"},
           {"a\x1b[2Jb", R"("a\x1b[2Jb")"},
           {"r\"q", R"("r\"q")"},
           {"bad\xff", R"("bad\xff")"}}) {
    EXPECT_EQ(str::displayID(in), want) << in;
  }
}

TEST(Strings, ParseIntLikeStrconv) {
  struct Case {
    const char* in;
    int64_t value;
    const char* error;
  } cases[] = {
      {"42", 42, ""},
      {"-0x1F", -31, ""},
      {"1_000", 1000, ""},
      {"0o17", 15, ""},
      {"017", 15, ""},
      {"_1", 0, "strconv.ParseInt: parsing \"_1\": invalid syntax"},
      {"abc", 0, "strconv.ParseInt: parsing \"abc\": invalid syntax"},
      {"", 0, "strconv.ParseInt: parsing \"\": invalid syntax"},
      {"9223372036854775807", INT64_MAX, ""},
      {"9223372036854775808", INT64_MAX, "strconv.ParseInt: parsing \"9223372036854775808\": value out of range"},
      {"-9223372036854775808", INT64_MIN, ""},
      {"99999999999999999999", INT64_MAX, "strconv.ParseInt: parsing \"99999999999999999999\": value out of range"},
  };
  for (const auto& c : cases) {
    // Base 0 lets the prefix choose the base, so 0o17 and 017 are both 8 + 7 = 15.
    str::ParseIntResult r = str::parseInt(c.in, 0, 64);
    EXPECT_EQ(r.error, c.error) << c.in;
    // Out-of-range input yields the nearest limit, so its value is compared too; after a syntax
    // error the value is left unchecked.
    if (r.error.empty() || std::string(c.error).find("range") != std::string::npos) {
      EXPECT_EQ(r.value, c.value) << c.in;
    }
  }
  EXPECT_EQ(str::parseBool("T").value, true);
  EXPECT_EQ(str::parseBool("yes").error, "strconv.ParseBool: parsing \"yes\": invalid syntax");
}

}  // namespace
}  // namespace pivrawf
