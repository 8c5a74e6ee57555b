/*
 * These tests drive the scope comparison, the query-segment filter and the two restoring entry
 * points over literal URLs and one shared stored task. The restoring tests redact that stored
 * task, sometimes edit the result, hydrate it from the stored copy and compare what came back.
 * What returns narrows with the edit: everything for an unchanged request, less for a new path,
 * nothing for a new host. The last test adds the reader callback and checks which ids it is asked
 * for, in what order, and how its failures surface.
 */
#include "redact/restore.h"

#include <gtest/gtest.h>

#include <map>

#include "base/test_support.h"
#include "redact/definition.h"

namespace pivrawf::redact {
namespace {

const auto& J = testutil::parseJSON;

// Each row is compared on both flags, and no row has a matching path without a matching origin.
TEST(HTTPCredentialScope, OriginAndPathRules) {
  struct Case {
    const char* a;
    const char* b;
    bool origin;
    bool path;
  };
  // An explicit :443 counts as a different origin from the same host without a port, although it
  // is the https default. "/a%2Fb" and "/a/b" decode alike but differ in escaped form, so only the
  // origin matches. Case folding reaches beyond ASCII, as the two spellings of the umlaut host
  // show, but an umlaut never equals its plain letter. A URL that fails to parse does not match
  // even itself.
  for (const Case& c : std::vector<Case>{
           {"https://h.example.com/a", "HTTPS://H.EXAMPLE.COM/a", true, true},
           {"https://h.example.com", "https://h.example.com/", true, true},
           {"https://h.example.com/a?x=1", "https://h.example.com/a#f", true, true},
           {"https://h.example.com/a", "https://h.example.com/A", true, false},
           {"https://h.example.com/a%2Fb", "https://h.example.com/a/b", true, false},
           {"https://h.example.com:443/a", "https://h.example.com/a", false, false},
           {"https://h.example.com/a", "http://h.example.com/a", false, false},
           {"mailto:x@h.example.com", "mailto:x@h.example.com", false, false},
           {"/relative", "/relative", false, false},
           {"", "", false, false},
           {"https://h.example.com/%zz", "https://h.example.com/%zz", false, false},
           {"https://\u00c4.example/a", "https://\u00e4.example/a", true, true},
           {"https://\u00c4.example/a", "https://a.example/a", false, false},
       }) {
    HTTPCredentialScope scope = httpCredentialScope(c.a, c.b);
    EXPECT_EQ(scope.origin, c.origin) << c.a << " " << c.b;
    EXPECT_EQ(scope.path, c.path) << c.a << " " << c.b;
  }
}

// Matching ignores case and takes a key without "=" too, so "token" alone is a segment. Values
// stay escaped: "x%2By" is not turned into "x+y". One bad key such as "a%zz" empties the result
// for the whole query, including the valid "token=2" after it.
TEST(RestoreHTTPSecrets, SensitiveQuerySegments) {
  struct Case {
    const char* query;
    std::vector<std::string> segments;
  } cases[] = {
      {"a=1&access_token=x%2By&b=2&Api-Key=k", {"access_token=x%2By", "Api-Key=k"}},
      {"token", {"token"}},
      {"a=1&token=2;b=3", {}},
      {"a%zz=1&token=2", {}},
      {"", {}},
      {"sign=1&key=2", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sensitiveRawHTTPQuerySegments(c.query), c.segments) << c.query;
}

// An HTTP task as its private copy (nodes/<id>/task.json) holds it.
const std::string kStoredTask = testutil::sharedTestdata("http_task_with_secrets.json");

// Redacts a parsed task the way export does, giving a fresh object that a test can edit while
// `stored` keeps the secrets.
json::Object exportedOf(const json::Value& stored) { return RedactAuthentication(stored).asObject(); }

// Returns a reference into `task`, so a test edits the request in place. The task must have both
// "params" and "connectionConfig" as objects, since neither lookup is checked.
json::Object& connection(json::Object& task) { return task.find("params")->asObject().find("connectionConfig")->asObject(); }

TEST(RestoreHTTPSecrets, RedactedTaskComesBackWhole) {
  json::Value stored = J(kStoredTask);
  json::Object exported = exportedOf(stored);
  // These two assertions prove that redaction removed something; without them the round trip below
  // could pass on a task that never lost its secrets.
  ASSERT_EQ(connection(exported).getString("url"), "https://api.example.invalid/v1/hook?a=1&b=2");
  ASSERT_EQ(connection(exported).find("body"), nullptr);

  // The recursion request has no URL, like its copy: it is the same
  // request and gets its authentication back.
  hydrateHTTPSecrets(exported, stored.asObject());
  json::Object want = stored.asObject();
  // With the query left as exported, the token segment returns to its place between a=1 and b=2.
  // An edited query gets it at the end instead, as the next test shows.
  connection(want).set("url", "https://user:pw@api.example.invalid/v1/hook?a=1&access_token=s3cr3t&b=2");
  // Comparing the encoded text covers every member of the task, including ones that should not
  // have changed.
  EXPECT_EQ(json::encode(json::Value(exported)), json::encode(json::Value(want)));
}

TEST(RestoreHTTPSecrets, EditedRequestsGetOnlyWhatStillFits) {
  json::Value stored = J(kStoredTask);

  // Same path, the user edited the query: user and secret segments are
  // appended; parameters and body come back.
  json::Object edited = exportedOf(stored);
  // The query goes from a=1&b=2 to a=9. The user's value must survive and the dropped b=2 must not
  // return, because only secret segments are restored.
  connection(edited).set("url", "https://api.example.invalid/v1/hook?a=9");
  hydrateHTTPSecrets(edited, stored.asObject());
  EXPECT_EQ(connection(edited).getString("url"), "https://user:pw@api.example.invalid/v1/hook?a=9&access_token=s3cr3t");
  EXPECT_EQ(connection(edited).getString("body"), "{\"k\":1}");
  EXPECT_EQ(connection(edited).find("parameters")->getString("token"), "qtok");

  // Another path: headers and authentication only.
  json::Object moved = exportedOf(stored);
  connection(moved).set("url", "https://api.example.invalid/v2/other?a=1&b=2");
  hydrateHTTPSecrets(moved, stored.asObject());
  EXPECT_EQ(connection(moved).getString("url"), "https://api.example.invalid/v2/other?a=1&b=2");
  EXPECT_EQ(connection(moved).find("headers")->getString("Authorization"), "Bearer abc");
  EXPECT_NE(connection(moved).find("authentication"), nullptr);
  EXPECT_EQ(connection(moved).find("parameters")->get("token"), nullptr);
  EXPECT_EQ(connection(moved).find("body"), nullptr);

  // Another host: nothing at all.
  json::Object rehosted = exportedOf(stored);
  connection(rehosted).set("url", "https://evil.example.invalid/v1/hook?a=1&b=2");
  // Taken after the URL edit, so the comparison below sees only what hydration itself changes.
  std::string before = json::encode(json::Value(connection(rehosted)));
  hydrateHTTPSecrets(rehosted, stored.asObject());
  EXPECT_EQ(json::encode(json::Value(connection(rehosted))), before);
}

TEST(RestoreHTTPSecrets, ExportedDefinitionReadsEachHTTPTasksCopy) {
  json::Value stored = J(kStoredTask);
  json::Object exported = J(R"({"tasks":[{"id":"sql_1","type":"SQL"},{"type":"HTTP"},{"id":"http_2","type":"HTTP"}]})").asObject();
  // The redacted task becomes the fourth element, index 3 below, after an SQL task, an HTTP task
  // without an id and an HTTP task whose copy is absent.
  exported.find("tasks")->asArray().push_back(json::Value(exportedOf(stored)));
  std::vector<std::string> asked;
  std::map<std::string, Result<std::optional<std::string>>> copies = {
      {"http_2", std::optional<std::string>()}, {"http_1", std::optional<std::string>(kStoredTask)}};
  // `at` throws for an id not in the map, so a lookup for sql_1 would fail the test, and `asked`
  // records the order of calls.
  auto read = [&](const std::string& id) -> Result<std::optional<std::string>> {
    asked.push_back(id);
    return copies.at(id);
  };
  // An Error is true when it holds a failure. The absent copy of http_2 is therefore no failure,
  // and the loop goes on to http_1.
  ASSERT_FALSE(hydrateExportedAuthentication(exported, read));
  EXPECT_EQ(asked, (std::vector<std::string>{"http_2", "http_1"}));  // HTTP tasks with an id, in order
  EXPECT_EQ(connection(exported.find("tasks")->asArray()[3].asObject()).getString("body"), "{\"k\":1}");

  // The reader's failure is returned as it is; a copy that is not one
  // object is named.
  copies.at("http_2") = fail(Error("no access"));
  // http_2 comes before http_1 in the list, so its failure is the one that is reported.
  EXPECT_EQ(hydrateExportedAuthentication(exported, read).message(), "no access");
  for (const auto& [text, want] : std::vector<std::pair<std::string, std::string>>{
           {"[1]", "解析节点 http_2 的 task.json 失败: json: cannot unmarshal array into Go value of type "
                   "map[string]interface {}"},
           {"{} {}", "解析节点 http_2 的 task.json 失败: JSON 包含多个顶层值"},
       }) {
    copies.at("http_2") = std::optional<std::string>(text);
    EXPECT_EQ(hydrateExportedAuthentication(exported, read).message(), want) << text;
  }
}

}  // namespace
}  // namespace pivrawf::redact
