/*
 * Runs literal argument lists through a small command tree and checks the parsed flags, the error
 * texts and the help layout. Each flag is bound to a field of the fixture, and the callbacks of
 * the two leaf commands record which one ran and with which arguments, so a test calls exec() and
 * then reads the fields. Errors and help are compared as whole strings, so a change of wording or
 * spacing fails a test.
 */
#include "cli/command.h"

#include <sstream>

#include <gtest/gtest.h>

namespace pivrawf::cli {
namespace {

// A small tree: app [--dir] [-f format] [-v]; app run [-n int] [--tag list] [--wait]; app group sub <id>.
struct Fixture {
  // Flags write to the addresses of these fields and the callbacks capture this, so a Fixture must
  // stay where it was built.
  std::string dir, format = "auto", name;
  bool verbose = false, wait = false;
  int64_t limit = 0;
  std::vector<std::string> tags;
  std::vector<std::string> seenArgs;
  // Stays empty until a callback runs, which lets the error tests prove that the command was not
  // reached.
  std::string ran;
  Command root{"app", "the app"};

  Fixture() {
    root.persistentFlags().stringVar(&dir, "dir", "", "", "工作目录路径");
    root.persistentFlags().stringVar(&format, "format", "f", "auto", "输出格式: auto, json");
    root.persistentFlags().boolVar(&verbose, "verbose", "v", false, "显示详细日志");
    auto run = std::make_unique<Command>("run", "运行");
    run->args = noArgs();
    run->flags().intVar(&limit, "limit", "n", 0, "条数");
    run->flags().stringSliceVar(&tags, "tag", "", {}, "标签");
    run->flags().boolVar(&wait, "wait", "", false, "等待");
    run->flags().stringVar(&name, "name", "", "", "名称");
    run->run = [this](Command& c, const std::vector<std::string>& a) {
      ran = c.commandPath();
      seenArgs = a;
      return Error();
    };
    root.add(std::move(run));
    auto group = std::make_unique<Command>("group", "组");
    // Only the first word is the name: the recorded path is "app group sub", without "<id>".
    auto sub = std::make_unique<Command>("sub <id>", "子命令");
    sub->args = exactArgs(1);
    sub->run = [this](Command& c, const std::vector<std::string>& a) {
      ran = c.commandPath();
      seenArgs = a;
      return Error();
    };
    group->add(std::move(sub));
    root.add(std::move(group));
  }

  // Replaces help on each call but calls no reset itself; a test that reuses one Fixture calls
  // resetFlags() in between.
  Execution exec(std::vector<std::string> args) {
    std::ostringstream out;
    Execution ex = execute(root, args, out);
    help = out.str();
    return ex;
  }
  std::string help;
};

// In "-vn", "7" the boolean v takes no value, so n is read from the same cluster and takes the
// next argument. "0x10" is parsed as hexadecimal, giving 16, and repeated --tag options append:
// "a,b" then "c" gives three tags.
TEST(CommandParse, FlagForms) {
  struct Case {
    std::vector<std::string> args;
    std::string dir, format;
    int64_t limit;
    bool verbose, wait;
    std::vector<std::string> tags;
  } cases[] = {
      {{"run", "--dir=/w", "-f", "json"}, "/w", "json", 0, false, false, {}},
      {{"--dir", "/w", "run", "-fjson", "-n5"}, "/w", "json", 5, false, false, {}},
      {{"run", "-f=json", "-vn", "7", "--wait"}, "", "json", 7, true, true, {}},
      {{"run", "--limit", "0x10", "--wait=false"}, "", "auto", 16, false, false, {}},
      {{"run", "--tag", "a,b", "--tag=c"}, "", "auto", 0, false, false, {"a", "b", "c"}},
      {{"-v", "run"}, "", "auto", 0, true, false, {}},
  };
  for (const auto& c : cases) {
    Fixture f;
    Execution ex = f.exec(c.args);
    ASSERT_FALSE(ex.error) << ex.error.message();
    EXPECT_EQ(f.ran, "app run");
    EXPECT_EQ(f.dir, c.dir);
    EXPECT_EQ(f.format, c.format);
    EXPECT_EQ(f.limit, c.limit);
    EXPECT_EQ(f.verbose, c.verbose);
    EXPECT_EQ(f.wait, c.wait);
    EXPECT_EQ(f.tags, c.tags);
  }
}

// "-vx" is reported as "in -x" because v has already been consumed. The long run of nines exceeds
// the int64 maximum of 9223372036854775807, hence out of range rather than invalid syntax. An
// unknown name directly under app gives no usage text, while a surplus argument to run does.
TEST(CommandParse, ErrorsReadLikeCobra) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
    bool usage;
  } cases[] = {
      {{"run", "--nope"}, "unknown flag: --nope", true},
      {{"run", "-x"}, "unknown shorthand flag: 'x' in -x", true},
      {{"run", "-vx"}, "unknown shorthand flag: 'x' in -x", true},
      {{"run", "--dir"}, "flag needs an argument: --dir", true},
      {{"run", "-f"}, "flag needs an argument: 'f' in -f", true},
      {{"run", "-n", "abc"}, "invalid argument \"abc\" for \"-n, --limit\" flag: strconv.ParseInt: parsing \"abc\": invalid syntax", true},
      {{"run", "--limit=99999999999999999999"},
       "invalid argument \"99999999999999999999\" for \"-n, --limit\" flag: strconv.ParseInt: parsing "
       "\"99999999999999999999\": value out of range",
       true},
      {{"run", "--wait=maybe"}, "invalid argument \"maybe\" for \"--wait\" flag: strconv.ParseBool: parsing \"maybe\": invalid syntax", true},
      {{"run", "extra"}, "unknown command \"extra\" for \"app run\"", true},
      {{"group", "sub"}, "accepts 1 arg(s), received 0", true},
      {{"group", "sub", "a", "b"}, "accepts 1 arg(s), received 2", true},
      {{"rnu"}, "unknown command \"rnu\" for \"app\"\n\nDid you mean this?\n\trun\n", false},
      {{"zzz"}, "unknown command \"zzz\" for \"app\"", false},
      {{"run", "---x"}, "bad flag syntax: ---x", true},
  };
  for (const auto& c : cases) {
    Fixture f;
    Execution ex = f.exec(c.args);
    ASSERT_TRUE(ex.error) << c.args[0];
    EXPECT_EQ(ex.error.message(), c.error);
    EXPECT_EQ(!ex.usageAfterError.empty(), c.usage) << c.error;
    EXPECT_TRUE(f.ran.empty());
  }
}

TEST(CommandParse, PositionalArgumentsAndDoubleDash) {
  Fixture f;
  ASSERT_FALSE(f.exec({"group", "--dir", "d", "sub", "-v", "id-1"}).error);
  EXPECT_EQ(f.ran, "app group sub");
  EXPECT_EQ(f.seenArgs, std::vector<std::string>{"id-1"});
  EXPECT_EQ(f.dir, "d");

  // After "--" a leading dash no longer marks a flag, and the separator itself is not handed to
  // the command.
  Fixture g;
  ASSERT_FALSE(g.exec({"group", "sub", "--", "-dash-id"}).error);
  EXPECT_EQ(g.seenArgs, std::vector<std::string>{"-dash-id"});
}

TEST(CommandParse, ResetRestoresDefaults) {
  Fixture f;
  ASSERT_FALSE(f.exec({"run", "--tag", "a", "-n", "3", "--name", "x", "-v"}).error);
  f.root.resetFlags();
  EXPECT_TRUE(f.tags.empty());
  EXPECT_EQ(f.limit, 0);
  EXPECT_EQ(f.name, "");
  EXPECT_FALSE(f.verbose);
  // The next --tag must start a new list: an "a" left over from the first run would fail the
  // comparison.
  ASSERT_FALSE(f.exec({"run", "--tag", "b"}).error);
  EXPECT_EQ(f.tags, std::vector<std::string>{"b"});
}

TEST(CommandHelp, LayoutLikeCobra) {
  Fixture f;
  ASSERT_FALSE(f.exec({"run", "--help"}).error);
  EXPECT_TRUE(f.ran.empty());
  // Descriptions line up within each section separately, flags are sorted by long name, and only
  // format, whose default is not empty, shows one.
  EXPECT_EQ(f.help,
            "运行\n\n"
            "Usage:\n  app run [flags]\n\n"
            "Flags:\n"
            "  -h, --help          help for run\n"
            "  -n, --limit int     条数\n"
            "      --name string   名称\n"
            "      --tag strings   标签\n"
            "      --wait          等待\n\n"
            "Global Flags:\n"
            "      --dir string      工作目录路径\n"
            "  -f, --format string   输出格式: auto, json (default \"auto\")\n"
            "  -v, --verbose         显示详细日志\n");
}

}  // namespace
}  // namespace pivrawf::cli
