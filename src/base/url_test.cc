#include "base/url.h"

#include <gtest/gtest.h>

namespace pivrawf::url {
namespace {

struct ParseCase {
  std::string in;
  std::string scheme, opaque, user, host, path, rawPath, rawQuery, fragment;
  std::string string;  // String() of the result
};

TEST(URLParse, FieldsAndStringMatchGo) {
  const ParseCase cases[] = {
      {"http://www.google.com", "http", "", "", "www.google.com", "", "", "", "", "http://www.google.com"},
      {"HTTP://Example.COM/a", "http", "", "", "Example.COM", "/a", "", "", "", "http://Example.COM/a"},
      {"http://www.google.com/file%20one%26two", "http", "", "", "www.google.com", "/file one&two",
       "/file%20one%26two", "", "", "http://www.google.com/file%20one%26two"},
      {"mailto:webmaster@golang.org", "mailto", "webmaster@golang.org", "", "", "", "", "", "",
       "mailto:webmaster@golang.org"},
      {"https://user:p%40ss@host:8443/p?a=1&b=2#frag", "https", "", "user:p%40ss", "host:8443", "/p", "", "a=1&b=2",
       "frag", "https://user:p%40ss@host:8443/p?a=1&b=2#frag"},
      {"http://a@b@c/", "http", "", "a%40b", "c", "/", "", "", "", "http://a%40b@c/"},
      {"http://[fe80::1%25en0]:8080/", "http", "", "", "[fe80::1%en0]:8080", "/", "", "", "",
       "http://[fe80::1%25en0]:8080/"},
      {"file:///etc/passwd", "file", "", "", "", "/etc/passwd", "", "", "", "file:///etc/passwd"},
      {"http:/path", "http", "", "", "", "/path", "", "", "", "http:/path"},
      {"http://x.com?a=1", "http", "", "", "x.com", "", "", "a=1", "", "http://x.com?a=1"},
      {"http://x/a b", "http", "", "", "x", "/a b", "/a b", "", "", "http://x/a%20b"},
      {"http://x/%2F", "http", "", "", "x", "//", "/%2F", "", "", "http://x/%2F"},
      {"http://\xe6\x97\xa5.jp/", "http", "", "", "\xe6\x97\xa5.jp", "/", "", "", "", "http://%E6%97%A5.jp/"},
      {"{{base}}/api?token=1", "", "", "", "", "{{base}}/api", "{{base}}/api", "token=1", "", "%7B%7Bbase%7D%7D/api?token=1"},
      {"//host/p", "", "", "", "host", "/p", "", "", "", "//host/p"},
      {"a:b/c", "a", "b/c", "", "", "", "", "", "", "a:b/c"},
      {"http://x/#a%20b", "http", "", "", "x", "/", "", "", "a b", "http://x/#a%20b"},
      {"*", "", "", "", "", "*", "", "", "", "*"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.in);
    auto u = Parse(c.in);
    ASSERT_TRUE(u.has_value()) << u.error().message();
    EXPECT_EQ(u->Scheme, c.scheme);
    EXPECT_EQ(u->Opaque, c.opaque);
    EXPECT_EQ(u->User ? u->User->String() : "", c.user);
    EXPECT_EQ(u->Host, c.host);
    EXPECT_EQ(u->Path, c.path);
    EXPECT_EQ(u->RawPath, c.rawPath);
    EXPECT_EQ(u->RawQuery, c.rawQuery);
    EXPECT_EQ(u->Fragment, c.fragment);
    EXPECT_EQ(u->String(), c.string);
  }
}

TEST(URLParse, FlagsAndHostParts) {
  auto forced = Parse("http://x.com/?");
  ASSERT_TRUE(forced.has_value());
  EXPECT_TRUE(forced->ForceQuery);
  EXPECT_EQ(forced->String(), "http://x.com/?");

  auto twoMarks = Parse("http://x.com/??");
  ASSERT_TRUE(twoMarks.has_value());
  EXPECT_FALSE(twoMarks->ForceQuery);
  EXPECT_EQ(twoMarks->RawQuery, "?");

  auto omit = Parse("http:/path");
  ASSERT_TRUE(omit.has_value());
  EXPECT_TRUE(omit->OmitHost);

  auto v6 = Parse("http://[fe80::1%25en0]:8080/");
  ASSERT_TRUE(v6.has_value());
  EXPECT_EQ(v6->Hostname(), "fe80::1%en0");
  EXPECT_EQ(v6->Port(), "8080");

  auto plain = Parse("https://example.org:8000/path");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->Hostname(), "example.org");
  EXPECT_EQ(plain->Port(), "8000");

  auto creds = Parse("https://user:secret@h/");
  ASSERT_TRUE(creds.has_value());
  ASSERT_TRUE(creds->User.has_value());
  EXPECT_EQ(creds->User->username, "user");
  EXPECT_EQ(creds->User->password, "secret");
  EXPECT_TRUE(creds->User->passwordSet);
}

TEST(URLParse, ErrorsReadLikeGo) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://host:port/", R"(parse "http://host:port/": invalid port ":port" after host)"},
      {"http://%41:8080/", R"(parse "http://%41:8080/": invalid URL escape "%41")"},
      {"http://a b.com/", R"(parse "http://a b.com/": invalid character " " in host name)"},
      {"http://x/%zz", R"(parse "http://x/%zz": invalid URL escape "%zz")"},
      {"http://x/%4", R"(parse "http://x/%4": invalid URL escape "%4")"},
      {":foo", R"(parse ":foo": missing protocol scheme)"},
      {"1a:b", R"(parse "1a:b": first path segment in URL cannot contain colon)"},
      {"http://[::1", R"(parse "http://[::1": missing ']' in host)"},
      {"http://[::1]x/", R"(parse "http://[::1]x/": invalid port "x" after host)"},
      {"http://us er@x/", R"(parse "http://us er@x/": net/url: invalid userinfo)"},
      {"http://us%zzer@x/", R"(parse "http://us%zzer@x/": invalid URL escape "%zz")"},
      {"http://x.com/a\x7f", R"(parse "http://x.com/a\x7f": net/url: invalid control character in URL)"},
      // The fragment error names the whole input, the others the part before '#'.
      {"http://x/#a%zz", R"(parse "http://x/#a%zz": invalid URL escape "%zz")"},
      {"http://x/%zz#f", R"(parse "http://x/%zz": invalid URL escape "%zz")"},
  };
  for (const auto& [in, want] : cases) {
    auto u = Parse(in);
    ASSERT_FALSE(u.has_value()) << in;
    EXPECT_EQ(u.error().message(), want);
    const ParseError* pe = u.error().find<ParseError>();
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(pe->op, "parse");
  }
  EXPECT_NE(Parse("http://x/%zz").error().find<EscapeError>(), nullptr);
  EXPECT_NE(Parse("http://a b/").error().find<InvalidHostError>(), nullptr);
}

TEST(URLQuery, ParseQueryKeepsValidPairsAndReportsErrors) {
  struct Case {
    std::string in;
    Values want;
    std::string err;
  };
  const Case cases[] = {
      {"a=1&b=2&a=3", {{"a", {"1", "3"}}, {"b", {"2"}}}, ""},
      {"q=a+b%20c&empty&=x&&", {{"q", {"a b c"}}, {"empty", {""}}, {"", {"x"}}}, ""},
      {"a=1;b=2&c=3", {{"c", {"3"}}}, "invalid semicolon separator in query"},
      {"a%zz=1&b=2", {{"b", {"2"}}}, R"(invalid URL escape "%zz")"},
      {"x=%zz&y=%&z=1", {{"z", {"1"}}}, R"(invalid URL escape "%zz")"},
      // A semicolon error replaces an earlier escape error, as in Go.
      {"a%zz=1&b;=2", {}, "invalid semicolon separator in query"},
      {"b;=2&a%zz=1", {}, "invalid semicolon separator in query"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    QueryResult r = ParseQuery(c.in);
    EXPECT_EQ(r.values, c.want);
    EXPECT_EQ(r.err ? r.err.message() : "", c.err);
  }
}

TEST(URLEscape, EscapeAndUnescape) {
  EXPECT_EQ(QueryEscape("a b/c?d=e&f+g~-_.*"), "a+b%2Fc%3Fd%3De%26f%2Bg~-_.%2A");
  EXPECT_EQ(PathEscape("a b/c?d;e,f"), "a%20b%2Fc%3Fd%3Be%2Cf");
  EXPECT_EQ(PathEscape("a+b:c@d=$&"), "a+b:c@d=$&");
  EXPECT_EQ(QueryEscape("\xe4\xb8\xad"), "%E4%B8%AD");

  EXPECT_EQ(QueryUnescape("a+b%2fc").value(), "a b/c");
  EXPECT_EQ(PathUnescape("a+b%2Fc").value(), "a+b/c");
  EXPECT_EQ(QueryUnescape("%4").error().message(), R"(invalid URL escape "%4")");
  EXPECT_EQ(QueryUnescape("ab%").error().message(), R"(invalid URL escape "%")");
  EXPECT_EQ(PathUnescape("%g1x").error().message(), R"(invalid URL escape "%g1")");

  EXPECT_EQ(EncodeValues({{"b", {"2"}}, {"a", {"1 2", "x&y"}}}), "a=1+2&a=x%26y&b=2");
  EXPECT_EQ(EncodeValues({}), "");
}

}  // namespace
}  // namespace pivrawf::url
