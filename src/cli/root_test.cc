#include "cli/root.h"

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/settings.h"

namespace pivrawf::cli {
namespace {

class RootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = settings();
    settings().out = &out_;
    settings().err = &err_;
    unsetenv("PIVRAWF_PROG_NAME");
    setExecutablePath("/usr/local/bin/pivrawf");
  }
  void TearDown() override {
    settings() = saved_;
    unsetenv("PIVRAWF_PROG_NAME");
    ExecuteC({"--help"});  // leaves the shared tree named pivrawf again
    settings() = saved_;
  }
  std::ostringstream out_, err_;
  Settings saved_;
};

TEST_F(RootTest, OutputFormatNormalisation) {
  struct Case {
    const char* in;
    const char* normalized;  // empty: refused
  } cases[] = {{"JSON", "json"}, {" json ", "json"}, {"", "auto"}, {"Auto", "auto"}, {"yaml", ""}};
  for (const auto& c : cases) {
    settings().outputFormat = c.in;
    Error e = normalizeOutputFormat();
    if (*c.normalized) {
      EXPECT_FALSE(e) << c.in;
      EXPECT_EQ(settings().outputFormat, c.normalized);
    } else {
      EXPECT_EQ(e.message(), "不支持的输出格式 \"yaml\"，可选值: auto, json");
    }
  }
}

TEST_F(RootTest, RepeatedExecutionStartsFromDefaults) {
  ExecuteResult first = ExecuteC({"instance", "logs", "i-1", "-f", "JSON", "--dir", "/w", "-v"});
  ASSERT_TRUE(first.error);
  EXPECT_EQ(settings().outputFormat, "json");
  EXPECT_EQ(settings().commandPath, "instance.logs");
  EXPECT_EQ(usageStatsCommandPath(first.command), "instance logs");

  ExecuteResult second = ExecuteC({"save-draft", "--dry-run"});
  EXPECT_EQ(settings().outputFormat, "auto");
  EXPECT_EQ(settings().workspaceDir, "");
  EXPECT_FALSE(settings().verbose);
  EXPECT_EQ(settings().commandPath, "save-draft");
  EXPECT_EQ(usageStatsCommandPath(second.command), "save-draft");

  // A failure before any command starts leaves the command path empty.
  ExecuteResult third = ExecuteC({"instance", "logs"});
  EXPECT_EQ(settings().commandPath, "");
  EXPECT_FALSE(third.usageAfterError.empty());
  EXPECT_EQ(usageStatsCommandPath(nullptr), "pivrawf");
}

TEST_F(RootTest, ProgramNameAppliesToTreeAndUsageName) {
  setenv("PIVRAWF_PROG_NAME", "wf", 1);
  EXPECT_EQ(progName(), "wf");
  ExecuteResult r = ExecuteC({"instance", "rerun", "x"});
  EXPECT_EQ(r.command->commandPath(), "wf instance rerun");
  EXPECT_EQ(usageStatsCommandPath(r.command), "instance rerun");
  EXPECT_EQ(r.error.message(), "[command.not_built] wf instance rerun 尚未在此版本中实现，暂不可用");
  unsetenv("PIVRAWF_PROG_NAME");
  EXPECT_EQ(progName(), "pivrawf");
}

TEST_F(RootTest, ErrorsAreRedacted) {
  ExecuteResult r = ExecuteC({"Authorization: Bearer abc"});
  EXPECT_EQ(r.error.message(), "unknown command \"Authorization: ***");
}

TEST_F(RootTest, MainPrintsOneLineAndReturnsStatus) {
  char prog[] = "/opt/bin/pivrawf";
  char word[] = "nosuchcommand";
  char* argv[] = {prog, word, nullptr};
  EXPECT_EQ(Main("  ", 2, argv), 1);
  EXPECT_EQ(settings().version, "dev");
  EXPECT_EQ(err_.str(), "unknown command \"nosuchcommand\" for \"pivrawf\"\n");
  char* help[] = {prog, nullptr};
  EXPECT_EQ(Main(" 1.2.3 ", 1, help), 0);
  EXPECT_EQ(settings().version, "1.2.3");
  EXPECT_EQ(settings().rawVersion, " 1.2.3 ");
}

}  // namespace
}  // namespace pivrawf::cli
