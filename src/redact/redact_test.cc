#include "redact/redact.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pivrawf::redact {
namespace {

TEST(Redact, SensitiveNames) {
  struct Case {
    const char* name;
    bool sensitive;
  } cases[] = {
      {"Sig", true},         {"signal", false},        {"x_signature_v2", true}, {"aws-access-key-id", true},
      {"X-Api-Key", true},   {"access_token", true},   {"Set-Cookie", true},     {"client.secret", true},
      {"AWSAccessKeyId", true}, {"sign", false},       {"key", false},           {"user", false},
      {"PassWord", true},    {"credentials", true},
      // Keys outside the ASCII fast path: non-ASCII letters, very long keys.
      {"Ä_TOKEN", true},     {"ÄRGER", false},         {"ＴＯＫＥＮ", false},
      {"To\u212Aen", true},  // the Kelvin sign lower-cases to k
      {"ap\u0130key", true},  // and the dotted capital I to i
      {"用户_Token", true},  {"令牌token值", true},     {"密码", false},          {"to令ken", false},
      {"\xff\xfeSIG", false}, {"sig\xff", false},   {"\xc4sig", false},
      // Words that overlap a false start, are split by separators, or are
      // broken by other characters.
      {"autauthorization", true}, {"toktoken", true},    {"secresecret", true},    {"cocookie", true},
      {"apapikey", true},    {"to-ken", true},         {"Pass.Word", true},      {"tok3n", false},
      {"s-i-g", true},       {"_sig_", true},          {"sigs", false},          {"xsig", false},
      {"awsaccesskeyidx", false}, {"", false},         {"a", false},
  };
  std::string longKey(200, 'x');
  EXPECT_FALSE(IsSensitiveName(longKey));
  EXPECT_TRUE(IsSensitiveName(longKey + "_Secret"));
  for (const auto& c : cases) EXPECT_EQ(IsSensitiveName(c.name), c.sensitive) << c.name;
}

// Answers are remembered per name: names that differ only past the first
// words, in length, or by a trailing NUL, asked again after thousands of
// others have taken their places, still get their own answers.
TEST(Redact, SensitiveNamesAskedRepeatedly) {
  std::vector<std::pair<std::string, bool>> names;
  for (int i = 0; i < 3000; ++i) {
    std::string n = "field_" + std::to_string(i);
    names.emplace_back(n, false);
    names.emplace_back(n + "_token", true);
    names.emplace_back(std::string(24, 'k') + (i % 2 ? "secret" : "sec") + std::to_string(i % 10), i % 2 == 1);
  }
  names.emplace_back(std::string("sig\0", 4), false);
  names.emplace_back("sig", true);
  names.emplace_back(std::string(32, 'x'), false);
  names.emplace_back(std::string(31, 'x') + "token", true);
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, sensitive] : names) EXPECT_EQ(IsSensitiveName(name), sensitive) << name;
  }
}

TEST(Redact, LogText) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"Authorization: Bearer abc.def", "Authorization: ***"},
      {"request failed\ncookie=sid=1; path=/\nnext line", "request failed\ncookie=***\nnext line"},
      {"login with password=hunter2, user=bob", "login with password=***, user=bob"},
      {"api-key: 'k 1' token=\"a b\"", "api-key: *** token=***"},
      {R"({"b": 1, "a": "<x>"})", R"({"a":"\u003cx\u003e","b":1})"},
      {R"(  {"name": "db_password", "value": "p"}  )", R"({"name":"db_password","value":"***"})"},
      {R"(failed: {"accessToken": "t1", "n": 2} and {bad json})", R"(failed: {"accessToken":"***","n":2} and {bad json})"},
      {R"(body "X-Auth-Token" : "abc" end)", R"(body "X-Auth-Token" : "***" end)"},
      {"nothing to hide", "nothing to hide"},
      {"检测到 workflow 模式，正在解释 token 文件 ...", "检测到 workflow 模式，正在解释 token 文件 ..."},
      {" 42\n", "42"},
      // Members named as secrets inside fragments that nest, that are quoted
      // once more, or that a shortened text cuts off.
      {R"(API 错误: {"authentication":{"type":"BASIC","value":"u:p"}} (POST /save))",
       R"(API 错误: {"authentication":"***"} (POST /save))"},
      {R"(x {"cfg":{"apiKey":[1,2]},"sig":7,"n":{"k":1}})", R"(x {"cfg":{"apiKey":"***"},"sig":"***","n":{"k":1}})"},
      {R"(message="{\"authentication\":{\"value\":\"a\\\"}b\"},\"n\":1}")", R"(message="{\"authentication\":\"***\",\"n\":1}")"},
      {R"(failed: {"password":{"a":"b... (完整错误已保存))", R"(failed: {"password":"***")"},
      {R"(error: "{\"token\":{\"v\":\"s\"}} cut)", R"(error: "{\"token\":\"***\"} cut)"},
      {R"(echo {"Signature": 12 , "note": "sig"} {"type": [1})", R"(echo {"Signature":"***","note":"sig"} {"type": [1})"},
      // Passwords of URLs, wherever they stand; a query the name rule does
      // not call secret stays.
      {"GET https://svc:PW@host/a?sig=abc failed", "GET https://svc:***@host/a?sig=abc failed"},
      {"dsn=jdbc:mysql://u:p@w@db:3306/x;", "dsn=jdbc:mysql://u:***@db:3306/x;"},
      {R"({"url":"https://a:b@h/x"})", R"({"url":"https://a:***@h/x"})"},
      {"https://user@host:8080/x http://host:8080/a@b ://x:y@z", "https://user@host:8080/x http://host:8080/a@b ://x:y@z"},
  };
  for (const auto& c : cases) EXPECT_EQ(redactLogText(c.in), c.want) << c.in;
}

TEST(Redact, URLPasswordsInTrees) {
  auto v = json::decodeJSONLossless(R"({"a":[{"dsn":"mysql://svc:PW@db/x"}],"b":"https://u@h/"})");
  ASSERT_TRUE(v);
  EXPECT_FALSE(ContainsSensitiveData(*v));
  EXPECT_TRUE(ContainsURLPassword(*v));
  EXPECT_TRUE(HoldsSecrets(*v));
  maskURLPasswords(*v);
  EXPECT_EQ(json::encode(*v), R"({"a":[{"dsn":"mysql://svc:***@db/x"}],"b":"https://u@h/"})");
  EXPECT_FALSE(ContainsURLPassword(*v));
  EXPECT_FALSE(HoldsSecrets(*v));
  EXPECT_TRUE(HoldsSecrets(json::decodeJSONLossless(R"([{"prop":"token"}])").value()));
}

TEST(Redact, TreeKeepsEntryNamesAndHidesValues) {
  auto v = json::decodeJSONLossless(R"({
    "globalParams": [{"prop": "api_token", "value": "s1", "direct": "IN"}, {"prop": "day", "value": "1"}],
    "headers": {"Authorization": "Bearer x", "Accept": "json"},
    "nested": [{"paramName": "secret_key", "defaultValue": 7}],
    "note": "password=abc"
  })");
  ASSERT_TRUE(v);
  json::Value r = redactSensitive(*v);
  EXPECT_EQ(json::encode(r),
            R"({"globalParams":[{"direct":"***","prop":"api_token","value":"***"},{"prop":"day","value":"1"}],)"
            R"("headers":{"Accept":"json","Authorization":"***"},"nested":[{"defaultValue":"***","paramName":"secret_key"}],)"
            R"("note":"password=***"})");
  EXPECT_TRUE(ContainsSensitiveData(*v));
  EXPECT_TRUE(ContainsSensitiveData(json::decodeJSONLossless(R"([{"prop":"token","value":1}])").value()));
  EXPECT_FALSE(ContainsSensitiveData(json::decodeJSONLossless(R"({"a":[{"name":"day"}],"b":"token"})").value()));
}

TEST(Redact, RecordsBecomeSortedObjects) {
  json::Value rec = json::Value::record();
  rec.asObject().set("zeta", 1);
  rec.asObject().set("alpha", json::Value("token: x"));
  EXPECT_EQ(json::encode(redactSensitive(rec)), R"({"alpha":"token: ***","zeta":1})");
}

}  // namespace
}  // namespace pivrawf::redact
