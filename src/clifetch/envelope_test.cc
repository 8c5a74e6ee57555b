/*
 * Checks the response helpers mostly through tables of input and expected outcome, with errors
 * compared by their exact text. The domain id test uses a doer that records paths, so it can show
 * both which id was returned and whether the platform was asked at all.
 */
#include "clifetch/envelope.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::clifetch {
namespace {

TEST(EnvelopeTest, ExtractAPIResponse) {
  struct Case {
    const char* body;
    // Success and failure share one text column, so a single comparison covers both.
    const char* want;  // the payload encoded, or "error: ..."
  };
  // The long id and the literal 0.10 would change if numbers passed through a double. A "response"
  // that is text or an array leaves the whole object as the payload, and trailing content after a
  // complete object makes the body undecodable.
  Case cases[] = {
      {R"({"error":null,"response":{"id":12345678901234567890123,"x":0.10}})", R"({"id":12345678901234567890123,"x":0.10})"},
      {R"("{\"response\":{\"a\":1}}")", R"({"a":1})"},
      {R"({"response":"123","status":0})", R"({"response":"123","status":0})"},
      {R"({"response":[1]})", R"({"response":[1]})"},
      {R"({"error":{"message":"无权限"},"response":{}})", "error: API 错误: 无权限"},
      {R"({"error":{"message":""},"response":{"a":1}})", R"({"a":1})"},
      {R"({"error":"text"})", R"({"error":"text"})"},
      {"not json", "error: 无法解析 JSON 响应"},
      {R"("just text")", "error: 无法解析 JSON 响应"},
      {R"([{"a":1}])", "error: 无法解析 JSON 响应"},
      {R"({"a":1}{"b":2})", "error: 无法解析 JSON 响应"},
      {"", "error: 无法解析 JSON 响应"},
  };
  for (const Case& c : cases) {
    auto got = extractAPIResponse(c.body);
    std::string text = got ? json::encode(json::Value(*got)) : "error: " + got.error().message();
    EXPECT_EQ(text, c.want) << c.body;
  }
}

TEST(EnvelopeTest, IntFromAny) {
  struct Case {
    json::Value v;
    std::optional<int64_t> want;
  };
  // The pair around INT64_MAX pins the overflow edge: ...807 is accepted and ...808 is nullopt
  // instead of being clamped.
  Case cases[] = {
      {json::Value(" 42 "), 42},
      {json::Value::number("-7"), -7},
      {json::Value::number("9223372036854775807"), INT64_MAX},
      {json::Value::number("9223372036854775808"), std::nullopt},
      {json::Value::number("3.0"), std::nullopt},
      {json::Value("0x10"), std::nullopt},
      {json::Value(true), std::nullopt},
      {json::Value(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(intFromAny(c.v), c.want) << json::encode(c.v);
  EXPECT_EQ(intFromAny(int64_t{5}), 5);
  // Truncation goes toward zero, so -2.9 gives -2 where rounding down would give -3.
  EXPECT_EQ(intFromAny(-2.9), -2);
  EXPECT_EQ(intFromAny(1e300), std::nullopt);
}

TEST(EnvelopeTest, RequireWorkflowIdentity) {
  // An Error that converts to false means success here.
  EXPECT_FALSE(requireWorkflowIdentity(" wf1 ", "wf1", "edit readback"));
  EXPECT_EQ(requireWorkflowIdentity("WF1", "wf1", "edit readback").message(),
            "[workflow.identity_mismatch] edit readback 响应属于工作流 WF1，期望 wf1");
  EXPECT_EQ(requireWorkflowIdentity("", "wf1", "save preflight").message(),
            "[workflow.identity_missing] save preflight 响应缺少 processDefinitionId，期望 wf1");
  EXPECT_EQ(requireWorkflowIdentity("wf1", "  ", "get").message(), "[workflow.identity_missing] get 缺少期望工作流 ID");
}

TEST(EnvelopeTest, WithDomID) {
  EXPECT_EQ(withDomID("/api/i/1/select-by-id", ""), "/api/i/1/select-by-id");
  EXPECT_EQ(withDomID("/api/i/1/select-by-id", "d1"), "/api/i/1/select-by-id?domId=d1");
  // Query escaping writes the space as "+" and "&" as "%26", so the id cannot start a parameter of
  // its own.
  EXPECT_EQ(withDomID("/api/log?limit=1", "a b&c"), "/api/log?limit=1&domId=a+b%26c");
}

// Gives the same answer to every request; the test sets it before each call that is expected to
// reach the platform.
class RecordingDoer : public apiDoer {
 public:
  std::vector<std::string> paths;
  Result<std::string> answer;
  Result<std::string> Do(std::string_view, std::string_view path, std::string_view) override {
    paths.emplace_back(path);
    return answer;
  }
};

TEST(EnvelopeTest, GetDomID) {
  testutil::TempDir ws;
  RecordingDoer doer;
  doer.answer = R"({"response":{"domId":"dom-remote"}})";
  EXPECT_EQ(getDomID(doer, ws.path(), "wf1"), "dom-remote");
  EXPECT_EQ(doer.paths, std::vector<std::string>{"/api/offline-dev/process/wf1/select-by-id"});

  ws.write("_parent_snapshot.json", R"({"schemaVersion":2,"processDefinitionId":"wf1","extra":{"domId":"dom-local"}})");
  doer.paths.clear();
  EXPECT_EQ(getDomID(doer, ws.path(), "wf1"), "dom-local");
  // No recorded path proves that the snapshot id was used without a request, which the returned id
  // alone would not show.
  EXPECT_TRUE(doer.paths.empty());

  // The empty workspace argument skips the snapshot written above, so the failing platform answer
  // is what gets tested.
  doer.answer = fail(Error("CLI fetch 失败 (GET /x): exit status 1"));
  EXPECT_EQ(getDomID(doer, "", "wf1"), "");
  doer.answer = R"({"response":{"domId":17}})";
  EXPECT_EQ(getDomID(doer, "", "wf1"), "");

  // An id cannot leave its path segment.
  doer.paths.clear();
  getDomID(doer, "", "a/../b?x=1");
  // Slashes and "?" are escaped, while dots and "=" stay as they are; without the escaped slashes
  // the ".." cannot act as a path step.
  EXPECT_EQ(doer.paths, std::vector<std::string>{"/api/offline-dev/process/a%2F..%2Fb%3Fx=1/select-by-id"});
}

}  // namespace
}  // namespace pivrawf::clifetch
