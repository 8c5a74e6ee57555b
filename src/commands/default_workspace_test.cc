/*
 * Checks how the default workspace directory is named, where it lies and what may already be
 * there. The naming test is a table of ids and expected names. The acceptance test plants
 * something different for each case under a private temporary root and compares the whole error
 * message, an empty one meaning success. The placement test changes TMPDIR for the process and
 * restores it at the end.
 */
#include "commands/default_workspace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

TEST(DefaultWorkspaceTest, AnIdIsOneDirectoryName) {
  // The id with a NUL byte is built with an explicit length of 5, because a string made from the
  // bare literal would end after the first "a".
  const std::pair<std::string, std::string> cases[] = {
      {"rsales0daily0report00001", "pivrawf_rsales0daily0report00001"},
      {"../../../escaped_ws", "pivrawf_..%2F..%2F..%2Fescaped_ws"},
      {"a/b", "pivrawf_a%2Fb"},
      {"a%2Fb", "pivrawf_a%252Fb"},
      {std::string("a\0b\n\x7f", 5), "pivrawf_a%00b%0A%7F"},
      {"..", "pivrawf_.."},
      {"工作流 1", "pivrawf_工作流 1"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(workspaceDirName(id), name) << id;
}

TEST(DefaultWorkspaceTest, OnlyNothingOrOwnDirectoryIsAccepted) {
  std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-default-ws-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string root = tmpl;
  stdfs::create_directory(root + "/elsewhere");

  struct Case {
    const char* name;
    std::function<bool(const std::string& dir)> plant;  // false: cannot be set up here
    std::string error;                                  // with %s for the directory
  };
  const std::string refusedLink =
      "[workspace.unsafe_default_dir] 默认工作目录 %s 是符号链接，拒绝使用；请删除它或用 --dir 指定工作目录";
  const Case cases[] = {
      {"nothing yet", [](const std::string&) { return true; }, ""},
      {"own directory", [](const std::string& d) { return stdfs::create_directory(d); }, ""},
      {"link to a directory",
       [&](const std::string& d) {
         stdfs::create_directory_symlink(root + "/elsewhere", d);
         return true;
       },
       refusedLink},
      {"dangling link",
       [&](const std::string& d) {
         stdfs::create_symlink(root + "/nowhere", d);
         return true;
       },
       refusedLink},
      {"another user's directory",
       [](const std::string& d) {
         // Only root can give a directory away.
         return ::geteuid() == 0 && stdfs::create_directory(d) && ::chown(d.c_str(), 4242, 4242) == 0;
       },
       "[workspace.unsafe_default_dir] 默认工作目录 %s 属于其他用户（uid 4242），拒绝使用；请用 --dir 指定工作目录"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new number per case gives each one a path nothing was planted at before, even after a
    // skipped case.
    std::string dir = root + "/pivrawf_case" + std::to_string(n++);
    if (!c.plant(dir)) {
      std::cerr << "skipped: " << c.name << "\n";
      continue;
    }
    std::string want = c.error;
    // The path is known only inside the loop, so the table holds %s. An empty expectation has no
    // %s and stays empty.
    if (size_t at = want.find("%s"); at != std::string::npos) want.replace(at, 2, dir);
    EXPECT_EQ(checkDefaultWorkspaceDir(dir).message(), want) << c.name;
  }
  stdfs::remove_all(root);
}

TEST(DefaultWorkspaceTest, LiesInTMPDIROrTmp) {
  const char* saved = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the text getenv pointed to. Afterwards the old pointer is
  // used only for its null test, which tells an unset variable from an empty one.
  std::string keep = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", "/var/scratch", 1);
  EXPECT_EQ(defaultWorkspaceDir("r1"), "/var/scratch/pivrawf_r1");
  ::setenv("TMPDIR", "", 1);
  EXPECT_EQ(defaultWorkspaceDir("r1"), "/tmp/pivrawf_r1");
  if (saved != nullptr) {
    ::setenv("TMPDIR", keep.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace pivrawf::commands
