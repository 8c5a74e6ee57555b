/*
 * Pins down how raw engine JSON becomes what the commands print: ids as text, states in canonical
 * form, normalised objects and lists taken out of responses. Each test feeds literal values
 * through the helpers and compares the exact text or the encoded JSON, so number spelling, blanks
 * and key order all count. The tests share no state and can run in any order.
 */
#include "instances/records.h"

#include <gtest/gtest.h>

#include "instances/test_support.h"

namespace pivrawf::instances {
namespace {

using testing::parseJSON;
using testing::parseObject;

// The first id has 23 digits, more than a 64-bit integer holds, so it passes only if the number's
// own text is used. Likewise 1.50 keeps its zero and " 0042 " its blanks; a boolean, an object or
// a missing member gives "".
TEST(StringFromAny, IdsKeepTheirCharacters) {
  json::Value doc = parseJSON(R"({"n": 12345678901234567890123, "s": " 0042 ", "f": 1.50, "b": true, "o": {}})");
  EXPECT_EQ(stringFromAny(doc.get("n")), "12345678901234567890123");
  EXPECT_EQ(stringFromAny(doc.get("s")), " 0042 ");
  EXPECT_EQ(stringFromAny(doc.get("f")), "1.50");
  EXPECT_EQ(stringFromAny(doc.get("b")), "");
  EXPECT_EQ(stringFromAny(doc.get("o")), "");
  EXPECT_EQ(stringFromAny(doc.get("missing")), "");
  EXPECT_EQ(stringFromAny(int64_t{-7}), "-7");
  // Differs from stringFromAny in that a boolean is printed as text; a missing member is still "".
  EXPECT_EQ(stringValueForOutput(doc.get("b")), "true");
  EXPECT_EQ(stringValueForOutput(doc.get("missing")), "");
  EXPECT_EQ(defaultText(doc.get("missing")), "<nil>");
  // Keys come out sorted, and the blanks around 0042 belong to the value.
  EXPECT_EQ(defaultText(&doc), "map[b:true f:1.50 n:12345678901234567890123 o:map[] s: 0042 ]");
}

TEST(InstanceStates, CanonicalFormsAndTheEngineFilter) {
  struct Case {
    const char* in;
    const char* canonical;
    bool ok;
    const char* filter;  // "" when refused
  };
  // The canonical text is trimmed and upper-cased even for a refused state: "paused" gives PAUSED
  // with ok false. The filter goes the other way, from any accepted spelling of running to
  // RUNNING_EXEUTION, the one sent to the engine.
  const Case cases[] = {
      {"running", "RUNNING_EXECUTION", true, "RUNNING_EXEUTION"},
      {" Running_Exeution ", "RUNNING_EXECUTION", true, "RUNNING_EXEUTION"},
      {"RUNNING_EXECUTION", "RUNNING_EXECUTION", true, "RUNNING_EXEUTION"},
      {"queueing", "QUEUEING", true, "QUEUEING"},
      {" stop_by_timeout ", "STOP_BY_TIMEOUT", true, "STOP_BY_TIMEOUT"},
      {"success", "SUCCESS", true, "SUCCESS"},
      {"paused", "PAUSED", false, ""},
      {"KILL", "KILL", false, ""},
  };
  for (const Case& c : cases) {
    auto [canonical, ok] = canonicalInstanceState(c.in);
    EXPECT_EQ(canonical, c.canonical) << c.in;
    EXPECT_EQ(ok, c.ok) << c.in;
    auto filter = normalizeInstanceState(c.in);
    if (*c.filter != '\0') {
      EXPECT_EQ(filter.value_or("<error>"), c.filter) << c.in;
    } else {
      ASSERT_FALSE(filter.has_value()) << c.in;
      // The message quotes the input as typed, so "paused" stays in lower case.
      EXPECT_EQ(filter.error().message(),
                std::string("--state 非法或 8.2.0 后端不支持精确过滤: \"") + c.in +
                    "\"（支持 RUNNING_EXECUTION（别名 RUNNING、RUNNING_EXEUTION）、STOP、FAILURE、SUCCESS、QUEUEING、"
                    "STOP_BY_TIMEOUT）");
    }
  }
  // Whatever is neither a failure nor a success counts as pending, the empty state included.
  EXPECT_EQ(instanceTerminalKind(" failure "), "failure");
  EXPECT_EQ(instanceTerminalKind("submitted_failure"), "failure");
  EXPECT_EQ(instanceTerminalKind("SUCCESS"), "success");
  EXPECT_EQ(instanceTerminalKind("RUNNING_EXEUTION"), "pending");
  EXPECT_EQ(instanceTerminalKind(""), "pending");
}

TEST(NormalizeInstance, CanonicalStateWithBackendStateAndTheFailureReason) {
  struct Case {
    const char* state;
    const char* shown;
    const char* backend;  // "" when absent
  };
  // backendState is kept only where normalising changed the text: "success" becomes SUCCESS and
  // leaves a trace, "SUCCESS" does not. A state that is not a string passes through as it is.
  const Case cases[] = {
      {"\"RUNNING_EXEUTION\"", "\"RUNNING_EXECUTION\"", "RUNNING_EXEUTION"},
      {"\"success\"", "\"SUCCESS\"", "success"},
      {"\"SUCCESS\"", "\"SUCCESS\"", ""},
      {"\"KILL\"", "\"KILL\"", ""},
      {"7", "7", ""},
  };
  for (const Case& c : cases) {
    json::Object in = parseObject(std::string(R"({"id": 98765432109876543210, "name": "n", "state": )") + c.state +
                                  R"(, "failedReason": "OOM", "duration": 12, "queueDuration": 3, "extra": 1})");
    json::Value out = normalizeInstance(in);
    EXPECT_EQ(json::encode(*out.get("state")), c.shown) << c.state;
    EXPECT_EQ(out.getString("backendState"), c.backend) << c.state;
    // getString gives "" for an absent member too, so absence needs its own check.
    EXPECT_EQ(out.get("backendState") != nullptr, *c.backend != '\0') << c.state;
    EXPECT_EQ(out.getString("id"), "98765432109876543210");
    EXPECT_EQ(out.getString("failedReason"), "OOM");
    EXPECT_EQ(out.get("durationSeconds")->numberText(), "12");
    EXPECT_EQ(out.get("queueDurationSeconds")->numberText(), "3");
    // Members outside the known set are dropped.
    EXPECT_EQ(out.get("extra"), nullptr);
  }
  json::Value task = normalizeTask(parseObject(R"({"id": 5, "state": "running", "duration": 2, "retryTimes": 1})"));
  EXPECT_EQ(json::encode(task),
            R"({"backendState":"running","durationSeconds":2,"id":"5","retryTimes":1,"state":"RUNNING_EXECUTION"})");
}

// With true, a plain "id" becomes a string at the top and directly in a taskList element, but
// stays a number in "nested" and "other". Keys such as taskInstId and subProcessInstanceId are
// converted wherever they stand.
TEST(NormalizeOpaqueInstanceOutput, IdsInsideTaskListsAndIdLikeKeys) {
  json::Value in = parseJSON(R"({
    "id": 11111111111111111111, "processInstanceId": 22222222222222222222, "count": 3,
    "taskList": [{"id": 33333333333333333333, "taskInstId": 4, "nested": {"id": 5}}],
    "other": {"id": 6, "subProcessInstanceId": 7}
  })");
  EXPECT_EQ(json::encode(normalizeOpaqueInstanceOutput(in, true)),
            R"({"count":3,"id":"11111111111111111111","other":{"id":6,"subProcessInstanceId":"7"},)"
            R"("processInstanceId":"22222222222222222222","taskList":[{"id":"33333333333333333333","nested":{"id":5},)"
            R"("taskInstId":"4"}]})");
  EXPECT_EQ(normalizeOpaqueInstanceOutput(in, false).get("id")->numberText(), "11111111111111111111");
}

TEST(ResponseObjectList, MissingNullWrongTypes) {
  struct Case {
    const char* body;
    const char* error;  // "" for success
    size_t size;
  };
  // A null list counts as empty while a missing one is an error. One wrong element fails the whole
  // list, and the message gives its index from 0.
  const Case cases[] = {
      {R"({"taskList": [{"id": 1}, {}]})", "", 2},
      {R"({"taskList": null})", "", 0},
      {R"({})", "响应缺少字段 \"taskList\"", 0},
      {R"({"taskList": "x"})", "响应字段 \"taskList\" 类型错误: string", 0},
      {R"({"taskList": [{}, 3]})", "响应字段 \"taskList\"[1] 类型错误: number", 0},
  };
  for (const Case& c : cases) {
    auto list = responseObjectList(parseObject(c.body), "taskList");
    if (*c.error == '\0') {
      ASSERT_TRUE(list.has_value()) << c.body;
      EXPECT_EQ(list->size(), c.size);
    } else {
      ASSERT_FALSE(list.has_value()) << c.body;
      EXPECT_EQ(list.error().message(), c.error);
    }
  }
}

// The bound is the retries plus the current attempt: 2 gives 3, and " 4 " is trimmed and gives 5.
// Negative, unreadable or missing counts give 1.
TEST(TaskAttemptLowerBound, RetriesReadAsIntegers) {
  EXPECT_EQ(taskAttemptLowerBound(parseObject(R"({"retryTimes": 2})")), 3);
  EXPECT_EQ(taskAttemptLowerBound(parseObject(R"({"retryTimes": " 4 "})")), 5);
  EXPECT_EQ(taskAttemptLowerBound(parseObject(R"({"retryTimes": -1})")), 1);
  EXPECT_EQ(taskAttemptLowerBound(parseObject(R"({"retryTimes": "x"})")), 1);
  EXPECT_EQ(taskAttemptLowerBound(parseObject(R"({})")), 1);
}

}  // namespace
}  // namespace pivrawf::instances
