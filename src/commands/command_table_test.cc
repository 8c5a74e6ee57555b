#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "base/strings.h"
#include "cli/root.h"
#include "cli/settings.h"

namespace pivrawf::commands {
namespace {

// Rows move between files as commands get built: a row left behind (or
// copied) would give one command two entries, a sub-command without its
// group would have no place in the tree.
TEST(CommandTable, EveryCommandIsOneRowUnderItsGroup) {
  std::vector<CommandRow> table = commandTable();
  std::set<std::string_view> paths, groups;
  for (const CommandRow& row : table) {
    EXPECT_TRUE(paths.insert(row.path).second) << "two rows for " << row.path;
    if (row.args == ArgRule::kGroup) {
      groups.insert(row.path);
      EXPECT_EQ(row.handler, nullptr) << row.path << ": a group has no handler";
    }
  }
  for (const CommandRow& row : table) {
    size_t space = row.path.rfind(' ');
    if (space != std::string_view::npos) {
      EXPECT_TRUE(groups.contains(row.path.substr(0, space))) << row.path;
    }
    EXPECT_EQ(str::split(row.use, " ")[0], row.path.substr(space == std::string_view::npos ? 0 : space + 1));
  }
}

class CommandTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = cli::settings();
    cli::settings().out = &out_;
    cli::settings().err = &err_;
    unsetenv("PIVRAWF_PROG_NAME");
    cli::setExecutablePath("pivrawf");
  }
  void TearDown() override { cli::settings() = saved_; }

  std::ostringstream out_, err_;
  cli::Settings saved_;
};

// A command without a handler refuses to run, whatever flags it is given,
// and after the flags and arguments were checked as for a built one.
TEST_F(CommandTreeTest, CommandsWithoutHandlerAreNotBuilt) {
  CommandTree tree;
  for (const CommandRow& row : commandTable()) {
    if (row.handler != nullptr || row.args == ArgRule::kGroup) continue;
    std::vector<std::string> args = str::split(row.path, " ");
    if (row.args == ArgRule::kExactlyOne) args.push_back("id-1");
    args.insert(args.end(), {"-f", "json", "--dir", "/nonexistent", "-v"});
    if (row.mutating) args.insert(args.end(), {"--dry-run", "--confirm", "--yes"});

    cli::ExecuteResult r = cli::ExecuteC(tree.root(), args);

    EXPECT_EQ(r.error.message(), "[command.not_built] pivrawf " + std::string(row.path) + " 尚未在此版本中实现，暂不可用");
    EXPECT_EQ(r.usageAfterError, "") << row.path;
    EXPECT_EQ(cli::settings().commandPath, str::replaceAll(row.path, " ", ".")) << row.path;
  }
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace pivrawf::commands
