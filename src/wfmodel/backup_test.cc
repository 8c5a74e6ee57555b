/*
 * Runs the backup functions on a real temporary workspace and inspects the resulting names,
 * contents and permission bits. Times are passed in as fixed values where names matter, so the
 * expected directory names are exact. Functions returning Error are checked with ASSERT_FALSE,
 * because an Error that tests false means success.
 */
#include "wfmodel/backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "base/fsutil.h"
#include "base/test_support.h"

namespace pivrawf::wfmodel {
namespace {

namespace stdfs = std::filesystem;
using testutil::modeOf;

class BackupTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer, and
    // `tmpl` then holds the real path.
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-backup-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    ws_ = tmpl;
  }
  void TearDown() override { stdfs::remove_all(ws_); }

  // The names directly under the backup root, as a set because directory order is unspecified.
  std::set<std::string> entries() const {
    std::set<std::string> out;
    for (const auto& e : stdfs::directory_iterator(ws_ + "/.pivrawf-backup")) out.insert(e.path().filename());
    return out;
  }

  std::string ws_;
};

TEST_F(BackupTest, KeepsFilesWithTheirModesAndNamesByTime) {
  auto now = std::chrono::system_clock::from_time_t(1735689600);  // 2025-01-01 00:00:00 UTC
  // One private file and one nested file, so both mode handling and the creation of parent
  // directories are exercised.
  std::vector<BackupFile> files = {{"workflow.go", "secret", 0600}, {"nodes/n1/script.py", "print(1)\n", 0644}};
  auto first = writeWorkspaceBackup(ws_, ws_, files, now);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ(*first, ws_ + "/.pivrawf-backup/20250101T000000Z");
  EXPECT_EQ(fs::readFile(*first + "/nodes/n1/script.py").value_or("?"), "print(1)\n");
  EXPECT_EQ(modeOf(*first + "/workflow.go"), 0600u);
  EXPECT_EQ(modeOf(*first + "/nodes/n1/script.py"), 0644u);
  // Directories must be 0700 even where the file inside is 0644.
  for (const std::string& d : {ws_ + "/.pivrawf-backup", *first, *first + "/nodes", *first + "/nodes/n1"}) {
    EXPECT_EQ(modeOf(d), 0700u) << d;
  }
  EXPECT_EQ(fs::readFile(ws_ + "/.gitignore").value_or("?"), "/.pivrawf-backup/\n/**/.pivrawf-write-*\n");

  // The same second again: a suffix, and the ignore entry is not repeated.
  auto second = writeWorkspaceBackup(ws_, ws_, files, now);
  ASSERT_TRUE(second) << second.error().message();
  EXPECT_EQ(*second, ws_ + "/.pivrawf-backup/20250101T000000Z-2");
  EXPECT_EQ(fs::readFile(ws_ + "/.gitignore").value_or("?"), "/.pivrawf-backup/\n/**/.pivrawf-write-*\n");

  // Discarding the last backup of a root removes the root too.
  ASSERT_FALSE(discardWorkspaceBackup(*second));
  // The root may go only now: the first discard left this backup in it.
  ASSERT_FALSE(discardWorkspaceBackup(*first));
  EXPECT_FALSE(stdfs::exists(ws_ + "/.pivrawf-backup"));
}

TEST_F(BackupTest, PruneKeepsTheNewestByTimeAndSuffix) {
  const std::string root = ws_ + "/.pivrawf-backup";
  // Four valid names and two that do not match the pattern. By age they run 20241231T235959Z,
  // 20250101T000000Z, "-2", "-10", so keeping 2 removes the first two; plain text order would
  // wrongly put "-10" before "-2".
  for (const char* name : {"20250101T000000Z", "20250101T000000Z-2", "20250101T000000Z-10", "20241231T235959Z",
                           "notes", "20250101T000000Z-x"}) {
    stdfs::create_directories(root + "/" + name);
  }
  stdfs::create_directory_symlink(ws_, root + "/20260101T000000Z");  // not a backup: never followed or removed
  ASSERT_FALSE(pruneWorkspaceBackups(ws_, 2));
  EXPECT_EQ(entries(), (std::set<std::string>{"20250101T000000Z-2", "20250101T000000Z-10", "notes",
                                              "20250101T000000Z-x", "20260101T000000Z"}));
}

TEST_F(BackupTest, RootThatIsALinkIsRefused) {
  stdfs::create_directory(ws_ + "/elsewhere");
  stdfs::create_directory_symlink(ws_ + "/elsewhere", ws_ + "/.pivrawf-backup");
  auto r = writeWorkspaceBackup(ws_, ws_, {{"workflow.go", "x", 0644}}, std::chrono::system_clock::now());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "备份目录必须是普通目录且不能是符号链接: " + ws_ + "/.pivrawf-backup");
  // The refusal must come before anything is written through the link.
  EXPECT_TRUE(stdfs::is_empty(ws_ + "/elsewhere"));
}

}  // namespace
}  // namespace pivrawf::wfmodel
