/*
 * Exercises formatGoFile and the fmt command on a real file in a fresh temporary directory. The
 * fixture points the process-wide cli::settings() at string streams and at that directory, so a
 * test can run the command in-process and compare its output exactly. A test writes workflow.go,
 * calls the formatter or runCommand, and then checks both the result and the bytes left on disk.
 */
#include "commands/fmt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/fsutil.h"
#include "cli/settings.h"

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

constexpr const char* kMessy = "package main\n\nfunc DefineWorkflow() Workflow {\nreturn Workflow{Name: \"w\",\n"
                               "Nodes: []*WfNode{}}\n}\n";
constexpr const char* kCanonical = "package main\n\nfunc DefineWorkflow() Workflow {\n\treturn Workflow{Name: \"w\",\n"
                                   "\t\tNodes: []*WfNode{}}\n}\n";

class FmtTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the template has to be a mutable string;
    // afterwards it holds the real directory name.
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-fmt-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/workflow.go";
    // Taken before the overrides so that TearDown can restore them; otherwise the global settings
    // would keep pointing at this fixture's destroyed streams.
    saved_ = cli::settings();
    cli::settings().out = &out_;
    cli::settings().err = &err_;
    cli::settings().outputFormat = "auto";
    cli::settings().workspaceDir = dir_;
  }
  void TearDown() override {
    cli::settings() = saved_;
    stdfs::remove_all(dir_);
  }

  void write(const std::string& text, mode_t mode = 0644) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // mode is set.
    std::ofstream(path_, std::ios::binary) << text;
    ::chmod(path_.c_str(), mode);
  }
  std::string read() { return *fs::readFile(path_); }
  // Builds a new command for each call and returns a flag error the same way as an error from the
  // handler.
  Error runCommand(std::vector<std::string> args) {
    cli::Command cmd("fmt [path]", "");
    installFmt(cmd, nullptr);
    std::vector<std::string> positional;
    if (Error e = cmd.parseFlags(args, positional)) return e;
    return cmd.run(cmd, positional);
  }

  std::string dir_, path_;
  std::ostringstream out_, err_;
  cli::Settings saved_;
};

TEST_F(FmtTest, RewritesAtomicallyKeepingTheMode) {
  write(kMessy, 0640);
  auto r = formatGoFile(path_, false);
  ASSERT_TRUE(r.has_value()) << r.error().message();
  EXPECT_TRUE(r->changed);
  EXPECT_TRUE(r->written);
  EXPECT_EQ(read(), kCanonical);
  struct stat st;
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A temporary file left behind by the rewrite would show up here as a second name.
  for (const auto& e : stdfs::directory_iterator(dir_)) EXPECT_EQ(e.path().filename(), "workflow.go");
}

TEST_F(FmtTest, CanonicalFileIsLeftAlone) {
  write(kCanonical);
  struct stat before, after;
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  auto r = formatGoFile(path_, false);
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->changed);
  EXPECT_FALSE(r->written);
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  // Replacing the file by a rename would give it another inode, even with identical bytes.
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(FmtTest, SyntaxErrorNamesThePositionAndWritesNothing) {
  const std::string broken = "package main\n\nfunc DefineWorkflow() Workflow {\n\tx := 1 2\n}\n";
  write(broken);
  auto r = formatGoFile(path_, false);
  ASSERT_FALSE(r.has_value());
  // Columns count from 1 and a tab counts as one: tab 1, x 2, := 4, 1 at 7, so the stray 2 is at
  // 9.
  EXPECT_EQ(r.error().message(), path_ + ":4:9: expected ';', found 2 (and 1 more errors)");
  EXPECT_EQ(read(), broken);
}

TEST_F(FmtTest, RefusesSymbolicLinksAndMissingFiles) {
  write(kMessy);
  std::string link = dir_ + "/link.go";
  ASSERT_EQ(::symlink(path_.c_str(), link.c_str()), 0);
  auto r = formatGoFile(link, false);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), link + " 必须是普通文件且不能是符号链接");
  EXPECT_EQ(read(), kMessy);

  auto missing = formatGoFile(dir_ + "/none.go", false);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message(),
            "读取 " + dir_ + "/none.go 失败: lstat " + dir_ + "/none.go: no such file or directory");
}

TEST_F(FmtTest, CommandFormatsTheWorkspaceFileInTextAndJSON) {
  write(kMessy);
  EXPECT_FALSE(runCommand({}));
  EXPECT_EQ(out_.str(), "已格式化 " + path_ + "\n");
  EXPECT_EQ(read(), kCanonical);

  out_.str("");
  cli::settings().outputFormat = "json";
  // The argument is a directory here, and the file is already canonical from the first run, so
  // changed and written are both false.
  EXPECT_FALSE(runCommand({dir_}));
  EXPECT_EQ(out_.str(),
            "{\n  \"changed\": false,\n  \"check\": false,\n  \"path\": \"" + path_ + "\",\n  \"written\": false\n}\n");
}

TEST_F(FmtTest, CheckListsTheFileFailsAndWritesNothing) {
  write(kMessy);
  Error e = runCommand({"--check", path_});
  ASSERT_TRUE(e);
  EXPECT_EQ(e.message(), path_ + " 需要格式化（运行 pivrawf fmt 修正）");
  // In check mode the output holds the bare path, while the advice to format travels in the
  // returned error.
  EXPECT_EQ(out_.str(), path_ + "\n");
  EXPECT_EQ(read(), kMessy);

  write(kCanonical);
  out_.str("");
  EXPECT_FALSE(runCommand({"--check"}));
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace pivrawf::commands
