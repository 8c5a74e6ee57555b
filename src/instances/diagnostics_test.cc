/*
 * Checks how failure texts are classified and how the evidence of a whole instance is ranked. The
 * classification tests feed single texts to classifyFailureEvidence and look at category, status,
 * slot, reference and message. The analysis tests build records whose log texts live in a
 * LogSpool, and the same spool must be handed to the analysis so that it can read them back. The
 * last test covers the two fallbacks used when there are no records: the instance's own reason,
 * then the placeholder.
 */
#include "instances/diagnostics.h"

#include <gtest/gtest.h>

#include "instances/records.h"
#include "instances/test_support.h"

namespace pivrawf::instances {
namespace {

TEST(ClassifyFailureEvidence, FirstMatchingCategoryWins) {
  struct Case {
    const char* text;
    const char* category;
    const char* slot;
  };
  // Several texts match more than one category or use mixed case, so the table pins down the order
  // of the tests and the lower-casing. The last three show that a slot is extracted even when the
  // category stays UNKNOWN.
  const Case cases[] = {
      {"Container OOMKilled", "OOM", ""},
      {"EXIT CODE 137 while writing parquet", "OOM", ""},
      {"pyarrow.lib.ArrowInvalid: could not convert 'x'", "SERIALIZATION", ""},
      {"failed to register output dataset", "OUTPUT_REGISTRATION", ""},
      {"register took too long", "UNKNOWN", ""},
      {"数据集注册失败", "OUTPUT_REGISTRATION", ""},
      {"missing dsIds in response", "OUTPUT_REGISTRATION", ""},
      {"dial tcp: Connection Refused", "CONNECTION", ""},
      {"save_output3 raised ValueError", "UNKNOWN", "output3"},
      {"写入输出 2 失败", "UNKNOWN", "output2"},
      {"Output12 empty", "UNKNOWN", "output12"},
  };
  for (const Case& c : cases) {
    FailureEvidence e = classifyFailureEvidence(c.text, "t1", "脚本", "ui");
    EXPECT_EQ(e.category, c.category) << c.text;
    // The std::string makes this a comparison of contents; comparing two const char* values would
    // compare addresses.
    EXPECT_EQ(e.status, std::string(c.category) == "UNKNOWN" ? "UNKNOWN" : "CONFIRMED") << c.text;
    EXPECT_EQ(e.outputSlot, c.slot) << c.text;
    EXPECT_EQ(e.evidenceRefs, std::vector<std::string>{"task:t1:ui"});
  }
}

TEST(ClassifyFailureEvidence, MessagesAreRedactedTrimmedAndCut) {
  FailureEvidence e = classifyFailureEvidence("  password=hunter2 failed \n", "t", "n", "failedReason");
  EXPECT_EQ(e.message, "password=*** failed");
  // 300 bytes exceed the limit of 240, and in ASCII text each byte is a character, so exactly 240
  // remain before the dots.
  e = classifyFailureEvidence(std::string(300, 'x'), "t", "n", "ui");
  EXPECT_EQ(e.message, std::string(240, 'x') + "...");
  // A cut never splits a character: 80 three-byte characters and one more.
  std::string han;
  // 81 characters of three bytes make 243 bytes. Byte 240 starts the last character, so the cut
  // needs no step back and keeps 80 whole characters.
  for (int i = 0; i < 81; ++i) han += "错";
  e = classifyFailureEvidence(han, "t", "n", "ui");
  EXPECT_EQ(e.message.size(), 240u + 3u);
  // The extra byte shifts the characters to offsets 1, 4, ... 238, 241. Byte 240 now lies inside
  // the one starting at 238, so the cut moves back to 238: "x" and 79 characters, 1 + 237 bytes.
  e = classifyFailureEvidence("x" + han, "t", "n", "ui");
  EXPECT_EQ(e.message, "x" + han.substr(0, 237) + "...");
}

// Builds a record named "n" plus its id and stores its log texts in `spool`, which has to outlive
// the analysis. An empty `reason` leaves failedReason out altogether, while an empty `state` is
// still set as "".
TaskLogRecord record(LogSpool& spool, const char* id, const char* state, const char* reason,
                     std::vector<std::pair<std::string, std::string>> logs) {
  TaskLogRecord r;
  r.fields.set("id", id);
  r.fields.set("name", std::string("n") + id);
  r.fields.set("state", state);
  if (*reason != '\0') r.fields.set("failedReason", reason);
  for (auto& [type, text] : logs) {
    TaskLogEntry e;
    e.lines = spool.put(text);
    r.logs.emplace_back(type, std::move(e));
  }
  return r;
}

TEST(AnalyzeInstanceLogDiagnostics, RankedEvidenceOfFailedRecords) {
  LogSpool spool;
  TaskLogRecord parent = record(spool, "p", "FAILURE", "", {{"ui", "connection reset by peer"}});
  // The analysis does not consult this flag; it reaches the children through subProcessTasks.
  parent.hasSubProcess = true;
  // The blanks around "kill" check that the state is trimmed before it is judged, and the blank UI
  // log must yield no evidence.
  parent.subProcessTasks = {record(spool, "c", " kill ", "parquet write failed", {{"ui", "  "}, {"detail", "OOMKilled"}})};
  std::vector<TaskLogRecord> records = {
      record(spool, "ok", "SUCCESS", "", {{"ui", "exit code 137"}}),  // not a failure
      parent,
      record(spool, "e", "", "output register error", {}),  // no state, a failure reason
  };
  LogDiagnostics d = analyzeInstanceLogDiagnostics(records, json::Value::object(), spool);
  EXPECT_EQ(d.firstFailure.taskId, "p");
  EXPECT_EQ(d.firstFailure.category, "CONNECTION");
  EXPECT_EQ(d.rootCause.taskId, "c");
  EXPECT_EQ(d.rootCause.category, "OOM");
  EXPECT_EQ(d.rootCause.evidenceRefs, std::vector<std::string>{"task:c:detail"});
  // Four pieces are collected in order: p's UI log, c's failedReason, c's DETAIL log and e's
  // failedReason. The third is the root cause, which leaves three.
  ASSERT_EQ(d.secondaryErrors.size(), 3u);
  EXPECT_EQ(d.secondaryErrors[1].evidenceRefs, std::vector<std::string>{"task:c:failedReason"});
  EXPECT_EQ(d.secondaryErrors[2].category, "OUTPUT_REGISTRATION");
}

TEST(AnalyzeInstanceLogDiagnostics, FallsBackToTheInstanceFailureReason) {
  LogSpool spool;
  // The instance as the logs command shows it: normalised, failedReason kept.
  json::Value instance = normalizeInstance(testing::parseObject(
      R"({"id": "i9", "name": "日报", "state": "FAILURE", "failedReason": "pyarrow failure", "other": 1})"));
  // With no records the instance's id and name stand in for the task's, and the reference ends in
  // "instance.failedReason" to tell this source from a task's own reason.
  LogDiagnostics d = analyzeInstanceLogDiagnostics({}, instance, spool);
  EXPECT_EQ(d.rootCause.category, "SERIALIZATION");
  EXPECT_EQ(d.rootCause.taskId, "i9");
  EXPECT_EQ(d.rootCause.taskName, "日报");
  EXPECT_EQ(d.rootCause.evidenceRefs, std::vector<std::string>{"task:i9:instance.failedReason"});

  // An object without a failedReason leaves no evidence at all. Comparing the encoded text also
  // proves that taskId, taskName and outputSlot are absent and fixes the order of the keys.
  d = analyzeInstanceLogDiagnostics({}, json::Value::object(), spool);
  EXPECT_EQ(json::encode(d.toJSON()),
            R"({"firstFailure":{"status":"UNKNOWN","category":"UNKNOWN","message":"没有足够日志证据确定根因",)"
            R"("evidenceRefs":[]},"rootCause":{"status":"UNKNOWN","category":"UNKNOWN","message":"没有足够日志证据确定根因",)"
            R"("evidenceRefs":[]},"secondaryErrors":[]})");
}

}  // namespace
}  // namespace pivrawf::instances
