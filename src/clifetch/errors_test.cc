/*
 * Checks how an APIError is worded, how a child's standard error is split, and how failures are
 * classified. The classification tests pair payloads with texts that disagree or are incomplete,
 * which shows when the payload decides and when the text is consulted. Wrapping with %w checks
 * that a payload is still found beneath added context.
 */
#include "clifetch/errors.h"

#include <gtest/gtest.h>

#include "base/format.h"

namespace pivrawf::clifetch {
namespace {

TEST(APIErrorTest, Summary) {
  struct Case {
    APIError e;
    const char* want;
  };
  // The initialisers follow the field order of APIError, with the preformatted text last. The 500
  // case has a method but no path, so neither is shown. The last case shows that a set text
  // replaces the summary altogether.
  Case cases[] = {
      {{404, "404 Not Found", 1012, "工作流 x 不存在", "GET", "/api/p", "", "", ""},
       "API 404 Not Found (GET /api/p): businessStatus=1012, message=工作流 x 不存在"},
      {{500, "Internal Server Error", 0, "", "POST", "", "", "", ""}, "API 500 Internal Server Error"},
      {{403, "403 ", 0, "denied", "", "", "", "", ""}, "API 403: message=denied"},
      {{0, "", 1002, "", "GET", "/api/q", "", "", ""}, "API 0 (GET /api/q): businessStatus=1002"},
      {{404, "404 Not Found", 0, "", "", "", "", "", "CLI fetch 失败 (GET /x): gone"}, "CLI fetch 失败 (GET /x): gone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.e.errorText(), c.want);
    EXPECT_EQ(makeAPIError(c.e).message(), c.want);
  }
}

TEST(APIErrorTest, ParseChildStderr) {
  // The marked line is indented and ends in "\r\n", so it is recognised only after trimming.
  // "Error: " survives in the cleaned text because the warning comes before it, while the usage
  // block is cut.
  auto t = parseChildStderr(
      "warning: slow network\n"
      "  PIVRACLI_API_ERROR_V1:{\"statusCode\":409,\"details\":{\"b\":[1, 2]},\"source\":\"gateway\"}\r\n"
      "Error: conflict\nUsage:\n  pivracli fetch\n");
  ASSERT_TRUE(t.apiError);
  EXPECT_EQ(t.apiError->StatusCode, 409);
  EXPECT_EQ(t.apiError->Details, "{\"b\":[1,2]}");
  EXPECT_EQ(t.apiError->Source, "gateway");
  EXPECT_EQ(t.cleaned, "warning: slow network\nError: conflict");

  t = parseChildStderr("Error: plain\n");
  EXPECT_FALSE(t.apiError);
  EXPECT_EQ(t.cleaned, "plain");
}

TEST(ClassifyTest, HTTPStatus) {
  // The code says 403 and the text says 404, so a lookup that read the text would give the wrong
  // answer in both "payload decides" cases.
  APIError withCode{403, "", 0, "", "", "", "", "", "text says status=404"};
  // A zero StatusCode counts as unset, so here the 404 has to come from the text.
  APIError withoutCode{0, "", 0, "", "", "", "", "", "API 404 Not Found"};
  struct Case {
    const char* name;
    Error err;
    std::initializer_list<int> codes;
    bool want;
  };
  Case cases[] = {
      {"no error", Error(), {404}, false},
      {"no codes", Error("api 404"), {}, false},
      {"status=", Error("request failed: status=403"), {403}, true},
      {"api prefix", Error("CLI fetch 失败 (GET /x): API 404 Not Found"), {404}, true},
      {"http prefix", Error("HTTP 401 from gateway"), {401}, true},
      {"reason phrase", Error("got 404 not found"), {404}, true},
      {"glued to a digit", Error("code 1404 not found"), {404}, false},
      {"json member", Error(R"(body {"status": 401})"), {401}, true},
      {"status code phrase", Error("unexpected status code 502"), {502}, true},
      {"other code", Error("status=403"), {404, 500}, false},
      {"payload decides", errorf("读取失败: %w", makeAPIError(withCode)), {404}, false},
      {"payload decides yes", errorf("读取失败: %w", makeAPIError(withCode)), {403}, true},
      {"zero payload falls back to text", makeAPIError(withoutCode), {404}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasHTTPStatus(c.err, c.codes), c.want) << c.name;
}

TEST(ClassifyTest, BusinessStatusAndMissingResources) {
  APIError missing{404, "404 Not Found", 1012, "process definition p1 does not exist", "GET", "/x", "", "", "t"};
  // The message is only spaces, so the evidence that the resource is missing has to come from the
  // preformatted text.
  APIError blankMessage{404, "", 1012, "  ", "", "", "", "", "CLI fetch 失败 (GET /x): 工作流不存在"};
  APIError otherStatus{404, "", 1002, "does not exist", "", "", "", "", ""};
  struct Case {
    const char* name;
    Error err;
    bool business1012;
    bool notExist;
  };
  // A missing resource needs both the status and the wording: the JSON text has 1012 with the
  // message "ok", and the last case has the wording without a status, so neither counts. The
  // payload with status 1002 fails despite saying "does not exist".
  Case cases[] = {
      {"payload", errorf("获取定义失败: %w", makeAPIError(missing)), true, true},
      {"blank message uses the text", makeAPIError(blankMessage), true, true},
      {"other business status", makeAPIError(otherStatus), false, false},
      {"text status=", Error("status=1012 resource doesn't exist"), true, true},
      {"text bi api", Error("BI API 错误 (1012): 数据集不存在"), true, true},
      {"text json", Error(R"({"status":1012,"message":"ok"})"), true, false},
      {"no status", Error("workflow does not exist"), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasBusinessStatus(c.err, {1012}), c.business1012) << c.name;
    EXPECT_EQ(IsResourceNotExist(c.err), c.notExist) << c.name;
  }
}

}  // namespace
}  // namespace pivrawf::clifetch
