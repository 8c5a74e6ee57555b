#include "redact/definition.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace pivrawf::redact {
namespace {

const auto& J = testutil::parseJSON;

TEST(RedactHTTPURL, KeepsSchemeHostPathAndHarmlessQuery) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://user:pass@api.example.com/v1/items?a=1&access_token=x&b=2#frag",
       "https://api.example.com/v1/items?a=1&b=2"},
      {"http://h/p?a=1&Access-Token=2", "http://h/p?a=1"},
      {"HTTPS://H:8443/p", "https://H:8443/p"},
      {"https://h/p?a=1;b=2", "https://h/p"},
      {"https://h/p?a%zz=1&b=2", "https://h/p"},
      {"https://h/p?a=%zz&api_key=1", "https://h/p?a=%zz"},
      {"https://h/p?q=a+b&sig=s&x", "https://h/p?q=a+b&x"},
      {"https://h/p?token=1", "https://h/p"},
      {"https://h/a%20b", "https://h/a%20b"},
      {"ftp://h/p", ""},
      {"mailto:a@b.c", ""},
      {"https:/nohost", ""},
      {"{{base}}/p", ""},
      {"https://h:port/", ""},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(RedactHTTPURL(in), want) << in;
}

TEST(RedactAuthentication, DefinitionsLoseCredentialsAtAnyDepth) {
  json::Value task = J(R"({"id":"t","authentication":{"v":1},"authenticationMode":"basic",
    "params":{"deep":{"more":{"authentication":"x","keep":1}},"list":[{"authentication":2,"a":1}],
      "connectionConfig":{"type":"GET","url":"https://u:p@h/p?a=1&token=2#f","body":"secret body",
        "authentication":{"type":"Bearer"},"headers":{"Authorization":"Bearer x","X-Api-Key":"k","Accept":"json"},
        "parameters":{"password":"p","page":"1"}},
      "recursionConnectionConfig":{"url":"ftp://h/x","headers":[{"Authorization":"kept: not an object"}]}}})");
  json::Value before = task;
  json::Value out = RedactAuthentication(task);
  EXPECT_EQ(json::encode(out),
            R"({"authenticationMode":"basic","id":"t","params":{"connectionConfig":{"headers":{"Accept":"json"},)"
            R"("parameters":{"page":"1"},"type":"GET","url":"https://h/p?a=1"},"deep":{"more":{"keep":1}},)"
            R"("list":[{"a":1}],"recursionConnectionConfig":{"headers":[{"Authorization":"kept: not an object"}],)"
            R"("url":""}}})");
  EXPECT_EQ(task, before);
}

TEST(RedactAuthentication, URLsThatDoNotParseAreCutOrEmptied) {
  const std::pair<const char*, const char*> cases[] = {
      // Only keys are decoded; the value's bad escape does not matter.
      {"https://u:p@h/p?x=%zz#f", "https://h/p?x=%zz"},
      // A bad fragment fails the parse; the part before '?' is kept, without user.
      {"https://u:p@h/p?token=1#%zz", "https://h/p"},
      {"https://h/a%zz?token=1", ""},
      {"{{host}}/api?token=1", ""},
      {"https://h/p#%zz", "https://h/p"},
  };
  for (const auto& [in, want] : cases) {
    json::Object conn;
    conn.set("url", in);
    redactHTTPConnection(conn);
    EXPECT_EQ(conn.find("url")->asString(), want) << in;
  }
  json::Object notString;
  notString.set("url", 5);
  redactHTTPConnection(notString);
  EXPECT_EQ(notString.find("url")->numberText(), "5");
}

TEST(RedactAuthentication, ChangeCheckAgreesWithTheCopy) {
  // The check must see every change the redaction makes, and nothing else
  // (a record's member order is no change).
  const char* cases[] = {
      R"({"id":"t","params":{"sql":"select 1","list":[1,{"a":"b"}]}})",
      R"({"params":{"list":[{"x":{"authentication":null}}]}})",
      R"({"authentication":{}})",
      R"({"params":{"connectionConfig":{"url":"https://h/p?a=1","headers":{"Accept":"json"},"parameters":{"page":"1"}}}})",
      R"({"params":{"connectionConfig":{"url":"https://h/p?access_token=1"}}})",
      R"({"params":{"connectionConfig":{"url":"https://u:p@h/p"}}})",
      R"({"params":{"connectionConfig":{"url":"{{base}}/p"}}})",
      R"({"params":{"connectionConfig":{"url":""}}})",
      R"({"params":{"recursionConnectionConfig":{"body":"{}"}}})",
      R"({"params":{"connectionConfig":{"headers":{"X-Api-Key":"k"}}}})",
      R"({"params":{"connectionConfig":{"parameters":{"password":"p"}}}})",
      R"({"params":{"connectionConfig":{"headers":[{"Authorization":"a list is kept"}]}}})",
      R"({"params":{"connectionConfig":"not an object","token":"other members stay"}})",
      R"([{"a":1},{"b":{"connectionConfig":{"body":1}}}])",
  };
  for (const char* text : cases) {
    json::Value v = J(text);
    EXPECT_EQ(AuthenticationRedactionChanges(v), !(RedactAuthentication(v) == v)) << text;
  }
  json::Value record = json::Value::record();
  record.asObject().set("z", 1);
  record.asObject().set("a", 2);
  EXPECT_FALSE(AuthenticationRedactionChanges(record));
  EXPECT_EQ(RedactAuthentication(record), record);
}

}  // namespace
}  // namespace pivrawf::redact
