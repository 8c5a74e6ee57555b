/*
 * Drives the waiting loop with scripted engine answers and checks the final error, which is empty
 * for success. The table test uses a zero interval so that its polls follow each other without
 * delay; the timeout test uses a real one-second deadline. Both rely on the fake engine repeating
 * its last answer once the script runs out.
 */
#include "instances/poll.h"

#include <gtest/gtest.h>

#include <sstream>


namespace pivrawf::instances {
namespace {


class SequenceEngine : public clifetch::apiDoer {
 public:
  std::vector<Result<std::string>> answers;
  size_t next = 0;
  Result<std::string> Do(std::string_view, std::string_view, std::string_view) override {
    // The index stops at the last answer, so a single "running" state lasts for any number of
    // polls. `answers` must not be empty.
    return answers.at(std::min(next++, answers.size() - 1));
  }
};

// Builds a successful engine envelope; `failedReason` is left out altogether when `reason` is
// empty. The arguments are not escaped.
std::string state(const std::string& s, const std::string& reason = "") {
  return R"({"error":null,"response":{"state":")" + s + R"(")" +
         (reason.empty() ? "" : R"(,"failedReason":")" + reason + "\"") + "}}";
}

TEST(PollProcessInstance, ToleratesThreeBadReadsAndClassifiesTheEnd) {
  struct Case {
    std::vector<Result<std::string>> answers;
    std::string error;  // empty: success
  } cases[] = {
      {{fail(Error("boom")), "not json", fail(Error("boom")), state("RUNNING_EXEUTION"), state("success")}, ""},
      {{fail(Error("boom")), fail(Error("boom")), fail(Error("boom")), fail(Error("boom"))}, "查询实例状态失败: boom"},
      {{"<html>", "<html>", "<html>", "<html>"}, "查询实例状态连续返回非 JSON 响应: <html>"},
      {{state(" stop_by_timeout ")}, "工作流执行未成功: STOP_BY_TIMEOUT (instanceId=i1)"},
      {{state("", ""), state("FAILURE", "oom")}, "工作流执行失败 (FAILURE): oom"},
  };
  // The first row has three bad reads of both kinds, then a good one, then a lower-case "success".
  // The last row starts with an empty state, which must keep the loop going.
  for (const Case& c : cases) {
    auto engine = std::make_shared<SequenceEngine>();
    engine->answers = c.answers;
    std::ostringstream out;
    Output o{out, out, false};
    Error e = pollProcessInstance(engine, "d1", "i1", {300, false, std::chrono::milliseconds(0)}, o);
    EXPECT_EQ(e.message(), c.error);
  }
}

TEST(PollProcessInstance, TimeoutIsRecognisedByIdentity) {
  auto engine = std::make_shared<SequenceEngine>();
  engine->answers = {state("RUNNING_EXEUTION")};
  std::ostringstream out;
  Output o{out, out, false};
  Error e = pollProcessInstance(engine, "d1", "i1", {1, false, std::chrono::milliseconds(50)}, o);
  // Identity must survive the wrapping that adds the seconds to the message.
  EXPECT_TRUE(e.is(waitTimeoutError()));
  EXPECT_EQ(e.message(), "等待超时 (1 秒)");
  EXPECT_EQ(pollProcessInstance(engine, "d1", "i1", {0, false}, o).message(), "--timeout 必须大于 0");
}

}  // namespace
}  // namespace pivrawf::instances
