/*
 * Checks printing, confirmation, error text extraction and file reading against exact strings. The
 * fixture points the global settings at two string streams, so a test sees apart what would go to
 * standard output and to standard error. The two plan printing tests set the environment variables
 * before calling samplePlan, since the plan reads them while it is built.
 */
#include "cli/output.h"

#include <sstream>
#include <filesystem>

#include <gtest/gtest.h>

#include "base/fsutil.h"
#include "cli/mutation.h"
#include "cli/settings.h"

namespace pivrawf::cli {
namespace {

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = settings();
    settings().out = &out_;
    settings().err = &err_;
    settings().commandPath = "folder.move";
  }
  // settings() is shared by the whole process; without the restore it would keep pointers to out_
  // and err_ after the fixture is gone.
  void TearDown() override { settings() = saved_; }

  MutationPlan samplePlan() {
    MutationPlan plan;
    plan.Action = "移动目录";
    plan.Risk = "CONTROLLED";
    plan.Target = json::decodeJSONLossless(R"({"dirId":"d1"})").value();
    plan.Environment = commandEnvironment();
    plan.Reads.push_back({"GET", "/api/dir/d1", std::nullopt});
    plan.Writes.push_back({"POST", "/api/dir/move", json::decodeJSONLossless(R"({"name":"secret_key","value":"v","to":"<d2>"})").value()});
    plan.Notes.push_back("只移动目录");
    return plan;
  }

  std::ostringstream out_, err_;
  Settings saved_;
};

TEST_F(OutputTest, PlanInTextForm) {
  setenv("PIVRACLI_PROFILE", " prod ", 1);
  unsetenv("PIVRACLI_PATH");
  settings().outputFormat = "auto";
  ASSERT_FALSE(printPlan(samplePlan()));
  // Only lines after the first carry the 4-space prefix, and keys come out sorted: "command"
  // before "profile", though it is set second.
  EXPECT_EQ(out_.str(),
            "操作: 移动目录\n"
            "风险: CONTROLLED\n"
            "提交写请求: false\n"
            "目标:\n"
            "{\n      \"dirId\": \"d1\"\n    }\n"
            "执行环境:\n"
            "{\n      \"command\": \"folder.move\",\n      \"profile\": \"prod\"\n    }\n"
            "读取:\n"
            "  - GET /api/dir/d1\n"
            "计划写入:\n"
            "  - POST /api/dir/move\n"
            "{\n      \"name\": \"secret_key\",\n      \"to\": \"\\u003cd2\\u003e\",\n      \"value\": \"***\"\n    }\n"
            "说明: 只移动目录\n");
  unsetenv("PIVRACLI_PROFILE");
}

TEST_F(OutputTest, PlanInJSONFormIsOneRedactedDocument) {
  unsetenv("PIVRACLI_PROFILE");
  setenv("PIVRACLI_PATH", "/opt/pivracli", 1);
  settings().outputFormat = "json";
  MutationPlan plan = samplePlan();
  plan.Submitted = true;
  ASSERT_FALSE(printPlan(plan));
  // Must land in err_ alone: in out_ it would follow the document, and the decode below would
  // fail.
  statusln("已移动目录", "d1");
  auto doc = json::decodeJSONLossless(out_.str());
  ASSERT_TRUE(doc) << out_.str();
  EXPECT_EQ(json::encode(*doc),
            R"({"action":"移动目录","environment":{"command":"folder.move","pivracliPath":"/opt/pivracli","profile":"\u003cactive\u003e"},)"
            R"("notes":["只移动目录"],"reads":[{"method":"GET","path":"/api/dir/d1"}],"risk":"CONTROLLED","submitted":true,)"
            R"("target":{"dirId":"d1"},"writes":[{"body":{"name":"secret_key","to":"\u003cd2\u003e","value":"***"},"method":"POST","path":"/api/dir/move"}]})");
  EXPECT_EQ(err_.str(), "已移动目录 d1\n");
  unsetenv("PIVRACLI_PATH");
}

TEST_F(OutputTest, StatusGoesToStdoutInAutoFormat) {
  settings().outputFormat = "auto";
  statusf("token=%s 完成 %d 项\n", "abc", 3);
  EXPECT_EQ(out_.str(), "token=*** 完成 3 项\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(OutputTest, RequireConfirm) {
  MutationPlan plan = samplePlan();
  EXPECT_FALSE(requireConfirm(true, false, false, plan));
  EXPECT_FALSE(requireConfirm(false, false, true, plan));
  EXPECT_EQ(requireConfirm(false, false, false, plan).message(),
            "移动目录 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）");
}

TEST(ErrorText, MessageAndSummary) {
  EXPECT_EQ(extractBIErrorMessage(R"(HTTP 500: {"error": {"message": "目录不存在"}} trailing)"), "目录不存在");
  // The first brace never parses; the second object does but has no message, so the result is
  // empty and "later" is not reached.
  EXPECT_EQ(extractBIErrorMessage(R"(x {bad {"error": {"code": 1}} {"error": {"message": "later"}})"), "");
  EXPECT_EQ(redactedResponseSummary("  " + std::string(300, 'z')), std::string(240, 'z') + "...");
}

TEST(ReadJSONFile, Errors) {
  EXPECT_EQ(readJSONFile("  ").error().message(), "--file 必填");
  EXPECT_EQ(readJSONFile("/nonexistent/x.json").error().message(), "open /nonexistent/x.json: no such file or directory");
  // The process id keeps test runs going on at the same time from sharing the file.
  std::string path = (std::filesystem::temp_directory_path() / ("pivrawf-rj-" + std::to_string(::getpid()))).string();
  ASSERT_FALSE(fs::writeFileNoFollow(path, "[1]", 0600));
  EXPECT_EQ(readJSONFile(path).error().message(), "json: cannot unmarshal array into Go value of type map[string]interface {}");
  // A complete object followed by a second one must be refused, not cut to the first.
  ASSERT_FALSE(fs::writeFileNoFollow(path, R"({"n": 10000000000000000000001} {})", 0600));
  EXPECT_EQ(readJSONFile(path).error().message(), "JSON 包含多个顶层值");
  // The number has 23 digits, more than a 64-bit integer or a double can hold exactly, so only its
  // kept text can give it back.
  ASSERT_FALSE(fs::writeFileNoFollow(path, R"({"n": 10000000000000000000001})", 0600));
  auto obj = readJSONFile(" " + path + " ");
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->find("n")->numberText(), "10000000000000000000001");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace pivrawf::cli
