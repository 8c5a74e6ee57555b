/*
 * Runs whole command lines through ExecuteC and Main against a small command tree, then checks
 * what they leave behind: settings, returned error, help texts and captured streams. The fixture
 * builds a fresh tree for each test and points the process-wide settings at string streams. The
 * handlers note the command path they find in the settings, which shows that it is in place before
 * a handler starts. Tests that run one tree several times check that flags and program names do
 * not carry over.
 */
#include "cli/root.h"

#include <cstdlib>
#include <new>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/format.h"
#include "cli/settings.h"

namespace pivrawf::cli {
namespace {

// A small tree under the real root: pivrawf instance logs <instanceId>;
// pivrawf save-draft [--dry-run]. Each handler records what it saw.
class RootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the streams are replaced; TearDown copies it back, so the global settings keep
    // no pointers to out_ and err_ once the fixture is gone.
    saved_ = settings();
    settings().out = &out_;
    settings().err = &err_;
    // A name inherited from the shell that starts the tests would change the expected messages.
    unsetenv("PIVRAWF_PROG_NAME");
    setExecutablePath("/usr/local/bin/pivrawf");

    root_ = newRootCommand("pivrawf", "工具", "pivrawf 的说明。\n  pivrawf instance logs <instanceId>");
    auto instance = std::make_unique<Command>("instance", "实例");
    auto logs = std::make_unique<Command>("logs <instanceId>", "日志");
    logs->args = exactArgs(1);
    logs->longHelp = "示例:\n  pivrawf instance logs i-1";
    logs->run = [this](Command& c, const std::vector<std::string>& args) {
      seen_.push_back(settings().commandPath + " " + args.at(0));
      // Fails on purpose, so that a test can read the full command path, program name included,
      // from the error.
      return errorf("%s 失败", c.commandPath());
    };
    instance->add(std::move(logs));
    root_->add(std::move(instance));
    auto save = std::make_unique<Command>("save-draft", "保存草稿");
    save->args = noArgs();
    // The flag writes straight into dryRun_, so a later run without it shows whether the default
    // was put back.
    save->flags().boolVar(&dryRun_, "dry-run", "", false, "只输出计划");
    save->run = [this](Command&, const std::vector<std::string>&) {
      seen_.push_back(settings().commandPath + (dryRun_ ? " dry-run" : ""));
      return Error();
    };
    root_->add(std::move(save));
  }
  void TearDown() override {
    settings() = saved_;
    unsetenv("PIVRAWF_PROG_NAME");
  }

  std::unique_ptr<Command> root_;
  bool dryRun_ = false;
  std::vector<std::string> seen_;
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
      // Only "yaml" has an empty `normalized`, which is why the expected text can name it.
      EXPECT_EQ(e.message(), "不支持的输出格式 \"yaml\"，可选值: auto, json");
    }
  }
}

TEST_F(RootTest, RepeatedExecutionStartsFromDefaults) {
  // The options stand after the positional argument and still count as options; "JSON" reads back
  // as "json", so normalisation is part of the run.
  ExecuteResult first = ExecuteC(*root_, {"instance", "logs", "i-1", "-f", "JSON", "--dir", "/w", "-v"});
  EXPECT_EQ(first.error.message(), "pivrawf instance logs 失败");
  EXPECT_EQ(settings().outputFormat, "json");
  EXPECT_EQ(settings().workspaceDir, "/w");
  EXPECT_TRUE(settings().verbose);
  EXPECT_EQ(settings().commandPath, "instance.logs");

  ExecuteResult second = ExecuteC(*root_, {"save-draft", "--dry-run"});
  EXPECT_FALSE(second.error);
  EXPECT_EQ(settings().outputFormat, "auto");
  EXPECT_EQ(settings().workspaceDir, "");
  EXPECT_FALSE(settings().verbose);
  EXPECT_EQ(settings().commandPath, "save-draft");
  // dryRun_ is true after the run before; the last entry lacks " dry-run" only if this run reset
  // it.
  ExecuteC(*root_, {"save-draft"});
  EXPECT_EQ(seen_, (std::vector<std::string>{"instance.logs i-1", "save-draft dry-run", "save-draft"}));

  // A failure before any command starts leaves the command path empty.
  ExecuteResult third = ExecuteC(*root_, {"instance", "logs"});
  EXPECT_EQ(settings().commandPath, "");
  EXPECT_EQ(third.error.message(), "accepts 1 arg(s), received 0");
  EXPECT_TRUE(third.usageAfterError.starts_with("Usage:\n  pivrawf instance logs <instanceId> [flags]\n"))
      << third.usageAfterError;
}

TEST_F(RootTest, ProgramNameAppliesToTreeAndUsageName) {
  // The tree was already built under "pivrawf", so the new name reaches its texts only if ExecuteC
  // rewrites them.
  setenv("PIVRAWF_PROG_NAME", "wf", 1);
  EXPECT_EQ(progName(), "wf");
  ExecuteResult r = ExecuteC(*root_, {"instance", "logs", "x"});
  EXPECT_EQ(r.command->commandPath(), "wf instance logs");
  EXPECT_EQ(r.error.message(), "wf instance logs 失败");
  EXPECT_EQ(root_->longHelp, "wf 的说明。\n  wf instance logs <instanceId>");
  EXPECT_EQ(r.command->longHelp, "示例:\n  wf instance logs i-1");

  unsetenv("PIVRAWF_PROG_NAME");
  EXPECT_EQ(progName(), "pivrawf");
  // The help texts now say "wf"; this run has to bring the default name back.
  ExecuteC(*root_, {"--help"});
  EXPECT_EQ(root_->longHelp, "pivrawf 的说明。\n  pivrawf instance logs <instanceId>");
}

TEST_F(RootTest, ErrorsAreRedacted) {
  ExecuteResult r = ExecuteC(*root_, {"Authorization: Bearer abc"});
  // The mask covers the rest of the line too: the closing quote and the 'for "pivrawf"' that the
  // next test shows are gone.
  EXPECT_EQ(r.error.message(), "unknown command \"Authorization: ***");
}

TEST_F(RootTest, MainPrintsOneLineAndReturnsStatus) {
  char prog[] = "/opt/bin/pivrawf";
  char word[] = "nosuchcommand";
  char* argv[] = {prog, word, nullptr};
  // A version of blanks is trimmed to nothing and becomes "dev".
  EXPECT_EQ(Main("  ", *root_, 2, argv), 1);
  EXPECT_EQ(settings().version, "dev");
  EXPECT_EQ(err_.str(), "unknown command \"nosuchcommand\" for \"pivrawf\"\n");
  char* help[] = {prog, nullptr};
  EXPECT_EQ(Main(" 1.2.3 ", *root_, 1, help), 0);
  EXPECT_EQ(settings().version, "1.2.3");
  EXPECT_TRUE(out_.str().starts_with("pivrawf 的说明。\n")) << out_.str();
}

// A command that runs out of memory says so in one line; a real fault of
// the program still reads as one.
TEST_F(RootTest, MainWritesControlCharactersOfErrorsVisibly) {
  auto failing = std::make_unique<Command>("export", "导出");
  failing->args = noArgs();
  failing->run = [](Command&, const std::vector<std::string>&) {
    return Error("第一行\n\t第二行 \x1b[2J\r清屏\x7f");
  };
  root_->add(std::move(failing));
  char prog[] = "pivrawf";
  char word[] = "export";
  char* argv[] = {prog, word, nullptr};
  EXPECT_EQ(Main("1", *root_, 2, argv), 1);
  // Newline and tab pass through as layout, while escape, carriage return and delete come out as
  // visible \x codes.
  EXPECT_EQ(err_.str(), "第一行\n\t第二行 \\x1b[2J\\x0d清屏\\x7f\n");
}

TEST_F(RootTest, MainReportsAllocationFailuresAsLackOfMemory) {
  auto failing = std::make_unique<Command>("export", "导出");
  failing->args = noArgs();
  bool memory = true;
  // The return type is spelled out because the body only throws, and a deduced one would be void.
  // `memory` is captured by reference, so one command can fail in two ways.
  failing->run = [&memory](Command&, const std::vector<std::string>&) -> Error {
    if (memory) throw std::bad_alloc();
    throw std::logic_error("broken invariant");
  };
  root_->add(std::move(failing));
  char prog[] = "pivrawf";
  char word[] = "export";
  char* argv[] = {prog, word, nullptr};
  EXPECT_EQ(Main("1", *root_, 2, argv), 1);
  EXPECT_EQ(err_.str(), "内存不足: export 所需的内存无法分配，命令未完成\n");
  // The stream accumulates, and the next comparison must see the second run alone.
  err_.str("");
  memory = false;
  EXPECT_EQ(Main("1", *root_, 2, argv), 1);
  EXPECT_EQ(err_.str(), "[internal.bug] 内部错误: broken invariant\n");
}

}  // namespace
}  // namespace pivrawf::cli
