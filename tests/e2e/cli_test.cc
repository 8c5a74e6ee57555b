// The command frame as a user meets it: the real binary, its output streams
// and its exit status.
#include <gtest/gtest.h>

#include "e2e_util.h"

namespace pivrawf {
namespace {

using e2e::RunResult;

// Puts the path of the built binary in front of the arguments, so callers list only what a user
// would type after the program name.
RunResult pivrawf(std::vector<std::string> args, std::vector<std::string> extraEnv = {}) {
  args.insert(args.begin(), e2e::binaryPath("pivrawf"));
  e2e::RunOptions options;
  options.env = std::move(extraEnv);
  return e2e::run(std::move(args), options);
}

TEST(CLI, HelpForRootAndGroups) {
  // Without arguments the program prints its help to standard output and succeeds; a group named
  // without a subcommand does the same.
  RunResult root = pivrawf({});
  EXPECT_EQ(root.exitCode, 0);
  EXPECT_TRUE(root.out.starts_with("pivrawf 提供工作流引擎中工作流（ProcessDefinition）的编辑闭环。\n")) << root.out;
  EXPECT_NE(root.out.find("\nUsage:\n  pivrawf [flags]\n  pivrawf [command]\n"), std::string::npos);
  EXPECT_EQ(root.err, "");

  RunResult group = pivrawf({"instance"});
  EXPECT_EQ(group.exitCode, 0);
  EXPECT_TRUE(group.out.starts_with("工作流实例操作（查看/重跑/停止/失败续跑）\n\nUsage:\n  pivrawf instance [flags]\n"));
  EXPECT_NE(group.out.find("  resume-failed 从失败节点续跑工作流实例\n"), std::string::npos);

  // A leaf command needs the flag, since a bare "edit" is an argument error.
  RunResult leaf = pivrawf({"edit", "--help"});
  EXPECT_EQ(leaf.exitCode, 0);
  EXPECT_TRUE(leaf.out.starts_with("从工作流引擎获取工作流定义，导入为本地可编辑源文件。\n")) << leaf.out;

  // Help wins over the argument check: folder move is given no folder here and still prints its
  // flags.
  RunResult mutating = pivrawf({"folder", "move", "-h"});
  EXPECT_NE(mutating.out.find("      --dry-run   只读取线上状态并输出变更计划，不提交写请求\n"), std::string::npos)
      << mutating.out;
  EXPECT_NE(mutating.out.find("      --yes       兼容别名，等价于 --confirm\n"), std::string::npos);
}

TEST(CLI, FailuresAreOneLineWithUsageOnlyForArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string firstLines;  // standard error up to the usage text
    // True when the usage text follows the message. For example, "edit" alone gives "accepts 1
    // arg(s), received 0" plus usage, while a rejected --format value gives its one message and
    // nothing more.
    bool usage;
  } cases[] = {
      {{"instance", "frobnicate"},
       "unknown command \"frobnicate\" for \"pivrawf instance\"\nRun 'pivrawf instance --help' for usage.\n", false},
      {{"instance", "lgos"},
       "unknown command \"lgos\" for \"pivrawf instance\"\n\nDid you mean this?\n\tlogs\nRun 'pivrawf instance --help' for "
       "usage.\n",
       false},
      {{"eidt", "wf1"}, "unknown command \"eidt\" for \"pivrawf\"\n\nDid you mean this?\n\tedit\n\n", false},
      {{"edit"}, "accepts 1 arg(s), received 0\n", true},
      {{"instance", "list", "a", "b"}, "accepts at most 1 arg(s), received 2\n", true},
      {{"export", "x"}, "unknown command \"x\" for \"pivrawf export\"\n", true},
      {{"export", "--bogus"}, "unknown flag: --bogus\n", true},
      {{"edit", "wf1", "--format", "yaml"}, "不支持的输出格式 \"yaml\"，可选值: auto, json\n", false},
      {{"instance", "rerun", "i1", "-f", "JSON"},
       "[command.not_built] pivrawf instance rerun 尚未在此版本中实现，暂不可用\n",
       false},
      {{"folder", "move", "d1", "--confirm", "--format", " json "},
       "[command.not_built] pivrawf folder move 尚未在此版本中实现，暂不可用\n", false},
      {{"schedule", "set", "wf1", "--cron", "0 0 * * *", "-q", "--bogus=1", "--confirm"},
       "[command.not_built] pivrawf schedule set 尚未在此版本中实现，暂不可用\n", false},
  };
  // The rows ending in command.not_built also show which input gets past parsing: the formats
  // "JSON" and " json " are accepted, so case and surrounding blanks do not matter.
  for (const auto& c : cases) {
    RunResult r = pivrawf(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args[0];
    // Errors leave standard output empty, so a script reading it does not mistake a message for a
    // result.
    EXPECT_EQ(r.out, "") << c.args[0];
    // Must be fatal, because the substr below relies on the prefix being there.
    ASSERT_TRUE(r.err.starts_with(c.firstLines)) << r.err;
    std::string rest = r.err.substr(c.firstLines.size());
    if (c.usage) {
      EXPECT_TRUE(rest.starts_with("Usage:\n  pivrawf ")) << rest;
    } else {
      // Exact comparison, so a stray usage text or an extra line after the message fails the case.
      EXPECT_EQ(rest, "");
    }
  }
}

TEST(CLI, ProgramNameFromEnvironment) {
  // The variable replaces the name throughout the help text. The test looks for a single leftover
  // "pivrawf" anywhere, which covers the description, the usage lines and the examples together.
  RunResult r = pivrawf({"--help"}, {"PIVRAWF_PROG_NAME=wf"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.find("pivrawf"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  wf edit <workflowId>"), std::string::npos);
  EXPECT_NE(r.out.find("Usage:\n  wf [flags]\n"), std::string::npos);

  // Examples of a nested command are built separately from the root help, so one is checked as
  // well.
  RunResult alert = pivrawf({"alert", "--help"}, {"PIVRAWF_PROG_NAME=wf"});
  EXPECT_NE(alert.out.find("  wf alert set <workflowId> --file alert.json --dry-run\n"), std::string::npos) << alert.out;
}

TEST(CLI, HelpCommand) {
  // The help command follows a path of several names; "schedule event" must give the text of the
  // inner group, not that of schedule.
  RunResult r = pivrawf({"help", "schedule", "event"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.starts_with("工作流事件调度配置（查看/设置/下线）\n")) << r.out;
}

}  // namespace
}  // namespace pivrawf
