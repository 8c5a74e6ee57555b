/*
 * Exercises the atomic write, the ignore-file update and the leftover removal on real files in
 * temporary directories. Two FileOps subclasses hook into WriteAtomic: FailingOps makes one chosen
 * step fail, and TempWatchingOps looks at the temporary file right before its rename. The failure
 * tests split at the rename: before it the old content and mode must survive, after it the new
 * content must be in place and the error marked as committed. Most cases also check that no
 * temporary file remains.
 */
#include "securefile/write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "base/fsutil.h"
#include "base/test_support.h"

namespace pivrawf::securefile {
namespace {

using testutil::TempDir;

// A failed read yields "<missing>", so a comparison shows the absence in its output and the test
// goes on.
std::string slurp(const std::string& path) { return fs::readFile(path).value_or("<missing>"); }

using testutil::modeOf;

// Looks at the direct entries of the directory, not below it.
bool hasTempFiles(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with(kTempPrefix)) return true;
  }
  return false;
}

// Fails one named step with EIO, recording the steps it saw.
class FailingOps : public FileOps {
 public:
  explicit FailingOps(std::string failAt) : failAt_(std::move(failAt)) {}
  Error fchmod(int fd, const std::string& n, mode_t m) override {
    if (Error e = step("fchmod")) return e;
    return FileOps::fchmod(fd, n, m);
  }
  Error chmod(const std::string& p, mode_t m) override {
    // WriteAtomic may call chmod twice, on the temporary and on the target. The prefix in the path
    // tells them apart, giving each call a step name of its own.
    bool temp = p.find(std::string(kTempPrefix)) != std::string::npos;
    if (Error e = step(temp ? "chmod-temp" : "chmod-target")) return e;
    return FileOps::chmod(p, m);
  }
  Error write(int fd, const std::string& n, std::string_view d) override {
    if (Error e = step("write")) return e;
    return FileOps::write(fd, n, d);
  }
  Error fsync(int fd, const std::string& n) override {
    if (Error e = step("fsync")) return e;
    return FileOps::fsync(fd, n);
  }
  Error close(int fd, const std::string& n) override {
    // The descriptor is really closed even though a failure is reported: WriteAtomic has given up
    // its copy by then and would leak it.
    if (Error e = step("close")) {
      ::close(fd);
      return e;
    }
    return FileOps::close(fd, n);
  }
  Error rename(const std::string& a, const std::string& b) override {
    if (Error e = step("rename")) return e;
    return FileOps::rename(a, b);
  }
  Error syncDir(const std::string& d) override {
    if (Error e = step("syncdir")) return e;
    return FileOps::syncDir(d);
  }

 private:
  // Any name other than failAt_ yields an empty error, so the caller goes on to the real
  // operation.
  Error step(const std::string& name) {
    if (name != failAt_) return {};
    return Error("injected " + name + " failure");
  }
  std::string failAt_;
};

TEST(WriteAtomic, CreatesParentsAndSetsExactMode) {
  TempDir dir;
  // The strict umask would reduce 0644 to 0600 if the mode were applied at creation alone. It is
  // restored before the assertions, so a failing one cannot leave it set for later tests.
  mode_t old = ::umask(0077);
  Error e = WriteAtomic(dir.file("a/b/c.json"), "{}", 0644);
  ::umask(old);
  ASSERT_FALSE(e) << e.message();
  EXPECT_EQ(slurp(dir.file("a/b/c.json")), "{}");
  EXPECT_EQ(modeOf(dir.file("a/b/c.json")), 0644u);
  EXPECT_EQ(modeOf(dir.file("a/b")), 0700u);  // 0755 under the 0077 umask

  // Overwriting a 0644 file with 0600 shows that the mode comes from the call and not from the
  // file being replaced.
  ASSERT_FALSE(WriteAtomic(dir.file("a/b/c.json"), "secret", 0600));
  EXPECT_EQ(modeOf(dir.file("a/b/c.json")), 0600u);
  EXPECT_EQ(slurp(dir.file("a/b/c.json")), "secret");
  EXPECT_FALSE(hasTempFiles(dir.file("a/b")));
}

// A rename replaces the directory entry, here the link itself, so the file it pointed to keeps its
// content.
TEST(WriteAtomic, ReplacesSymlinkNotItsTarget) {
  TempDir dir;
  ASSERT_FALSE(WriteAtomic(dir.file("target"), "keep", 0644));
  ASSERT_EQ(::symlink((dir.file("target")).c_str(), (dir.file("link")).c_str()), 0);
  ASSERT_FALSE(WriteAtomic(dir.file("link"), "new", 0644));
  EXPECT_EQ(slurp(dir.file("target")), "keep");
  EXPECT_TRUE(S_ISREG(fs::lstatPath(dir.file("link"))->st_mode));
  EXPECT_EQ(slurp(dir.file("link")), "new");
}

// The chmod-temp case needs 0600, because the second chmod of the temporary runs only for modes
// that give group and others nothing. The other cases use 0644.
TEST(WriteAtomic, FailuresBeforeRenameKeepOldContent) {
  struct Case {
    const char* step;
    mode_t perm;
    std::string want;  // DIR stands for the directory
  } cases[] = {
      {"fchmod", 0644, "injected fchmod failure"},
      {"chmod-temp", 0600, "保护敏感文件失败: injected chmod-temp failure"},
      {"write", 0644, "injected write failure"},
      {"fsync", 0644, "injected fsync failure"},
      {"close", 0644, "injected close failure"},
      {"rename", 0644, "替换文件 DIR/f.json 失败: injected rename failure"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_FALSE(WriteAtomic(dir.file("f.json"), "old", 0644));
    FailingOps ops(c.step);
    Error e = WriteAtomic(ops, dir.file("f.json"), "new content", c.perm);
    ASSERT_TRUE(e) << c.step;
    EXPECT_FALSE(isCommitted(e)) << c.step;
    std::string want = c.want;
    // The directory is known only at run time, so the placeholder is filled in here.
    if (size_t d = want.find("DIR"); d != std::string::npos) want.replace(d, 3, dir.path());
    EXPECT_EQ(e.message(), want) << c.step;
    EXPECT_EQ(slurp(dir.file("f.json")), "old") << c.step;
    // Also holds for the case that asked for 0600: the target's mode must not change before the
    // rename.
    EXPECT_EQ(modeOf(dir.file("f.json")), 0644u) << c.step;
    EXPECT_FALSE(hasTempFiles(dir.path())) << c.step;
  }
}

// The mode 0600 runs both chmod steps, yet only the one on the target is made to fail here.
TEST(WriteAtomic, FailuresAfterRenameAreCommitted) {
  for (const char* step : {"chmod-target", "syncdir"}) {
    TempDir dir;
    FailingOps ops(step);
    Error e = WriteAtomic(ops, dir.file("f.json"), "new", 0600);
    ASSERT_TRUE(e) << step;
    EXPECT_TRUE(isCommitted(e)) << step;
    EXPECT_EQ(slurp(dir.file("f.json")), "new");
    EXPECT_FALSE(hasTempFiles(dir.path()));
    std::string want = std::string(step) == "syncdir"
                           ? "同步文件目录 " + dir.path() + " 失败: injected syncdir failure"
                           : "设置文件权限 " + dir.file("f.json") + " 失败: injected chmod-target failure";
    EXPECT_EQ(e.message(), want);
    // The committed error unwraps to the underlying failure.
    EXPECT_EQ(e.unwrap().message(), want);
  }
}

// What a temporary file looks like just before its rename.
class TempWatchingOps : public FileOps {
 public:
  Error rename(const std::string& from, const std::string& to) override {
    // Name and mode are taken before delegating, since the old path is gone after the rename.
    name = fs::baseName(from);
    mode = modeOf(from);
    return FileOps::rename(from, to);
  }
  std::string name;
  mode_t mode = 0;
};

TEST(WriteAtomic, TemporaryFilesNameTheirWriterAndHaveTheFinalMode) {
  TempDir dir;
  for (mode_t perm : {0600, 0644}) {
    TempWatchingOps ops;
    ASSERT_FALSE(WriteAtomic(ops, dir.file("f.json"), "x", perm));
    // The prefix is spelled out instead of using kTempPrefix, so changing the constant fails this
    // test.
    EXPECT_TRUE(ops.name.starts_with(".pivrawf-write-" + std::to_string(::getpid()) + "-")) << ops.name;
    EXPECT_EQ(ops.mode, perm);
  }
}

TEST(WriteAtomic, UnwritableDirectoryIsReported) {
  // Root may write into a 0500 directory, so the expected failure would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir dir;
  ::mkdir((dir.file("ro")).c_str(), 0500);
  // The directory can be searched but not written, so no temporary can be created in it.
  Error e = WriteAtomic(dir.file("ro/f"), "x", 0644);
  ::chmod((dir.file("ro")).c_str(), 0700);
  ASSERT_TRUE(e);
  EXPECT_NE(e.message().find("permission denied"), std::string::npos) << e.message();
}

TEST(EnsureWorkspaceIgnoreEntry, AppendsOnceAndKeepsBytes) {
  TempDir dir;
  std::string gi = dir.file(".gitignore");
  ASSERT_FALSE(WriteAtomic(gi, "node_modules\n  /_error_detail.json  \n", 0644));
  // Both the argument and the line in the file carry blanks and match once trimmed. The file stays
  // byte for byte the same, without even the temporaries' entry being added.
  ASSERT_FALSE(EnsureWorkspaceIgnoreEntry(dir.path(), " /_error_detail.json "));
  EXPECT_EQ(slurp(gi), "node_modules\n  /_error_detail.json  \n");

  // Has no final newline, so the update must add one before its entry. The rewrite also changes
  // the mode from 0600 to 0644.
  ASSERT_FALSE(WriteAtomic(gi, "a", 0600));
  ASSERT_FALSE(EnsureWorkspaceIgnoreEntry(dir.path(), "/x.json"));
  EXPECT_EQ(slurp(gi), "a\n/x.json\n/**/.pivrawf-write-*\n");
  EXPECT_EQ(modeOf(gi), 0644u);

  TempDir fresh;
  ASSERT_FALSE(EnsureWorkspaceIgnoreEntry(fresh.path(), "/y"));
  EXPECT_EQ(slurp(fresh.file(".gitignore")), "/y\n/**/.pivrawf-write-*\n");
  // The temporaries' entry is added once.
  ASSERT_FALSE(EnsureWorkspaceIgnoreEntry(fresh.path(), "/z"));
  // Already listed by the first call, so this one writes nothing.
  ASSERT_FALSE(EnsureWorkspaceIgnoreEntry(fresh.path(), std::string(kTempIgnoreEntry)));
  EXPECT_EQ(slurp(fresh.file(".gitignore")), "/y\n/**/.pivrawf-write-*\n/z\n");
}

TEST(RemoveDeadWriterTemporaries, RemovesOnlyLeftoversOfGoneWriters) {
  TempDir ws;
  // Names a process that no longer exists; the live name below carries the id of this test
  // process.
  const std::string dead = ".pivrawf-write-" + std::to_string(testutil::deadProcessID()) + "-";
  const std::string live = ".pivrawf-write-" + std::to_string(::getpid()) + "-1";
  auto put = [&](const std::string& rel) {
    std::filesystem::create_directories(std::filesystem::path(ws.file(rel)).parent_path());
    std::ofstream(ws.file(rel)) << "secret";
  };
  // Covers the workspace itself, two depths below nodes/, and a name that has digits but no dash
  // and so counts as having no process id.
  const std::vector<std::string> removed = {dead + "1", "nodes/a/" + dead + "2", "nodes/a/sub/" + dead + "3",
                                            "nodes/b/.pivrawf-write-4711"};
  // Kept for different reasons: a live writer, a recent file without a process id, a directory
  // outside nodes/, and a name that lacks the prefix's leading dot.
  const std::vector<std::string> kept = {live, "nodes/a/" + live, "nodes/b/.pivrawf-write-4712",
                                         "other/" + dead + "5", "nodes/a/" + dead.substr(1) + "6"};
  for (const auto& rel : removed) put(rel);
  for (const auto& rel : kept) put(rel);
  // A name without a process id counts as left over once it is old.
  struct timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  // An age of 3600 seconds exceeds the limit of 600, while the sibling ending in 4712 was just
  // written.
  ASSERT_EQ(::utimensat(AT_FDCWD, ws.file("nodes/b/.pivrawf-write-4711").c_str(), old, 0), 0);
  // Links are neither removed nor followed.
  ASSERT_EQ(::symlink(ws.file("other").c_str(), ws.file("nodes/c").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", ws.file("nodes/" + dead + "7").c_str()), 0);

  removeDeadWriterTemporaries(ws.path());
  for (const auto& rel : removed) EXPECT_FALSE(fs::exists(ws.file(rel))) << rel;
  for (const auto& rel : kept) EXPECT_TRUE(fs::exists(ws.file(rel))) << rel;
  // The link points nowhere, so the link itself has to be examined.
  EXPECT_TRUE(fs::lstatPath(ws.file("nodes/" + dead + "7")).has_value());
  // A missing workspace must return quietly.
  removeDeadWriterTemporaries(ws.file("missing"));
  // A workspace reached through a link is the user's choice.
  put(dead + "8");
  ASSERT_EQ(::symlink(ws.path().c_str(), (ws.path() + "-link").c_str()), 0);
  removeDeadWriterTemporaries(ws.path() + "-link");
  ::unlink((ws.path() + "-link").c_str());
  EXPECT_FALSE(fs::exists(ws.file(dead + "8")));
}

TEST(EnsureWorkspaceIgnoreEntry, RefusesBadEntriesAndLinks) {
  TempDir dir;
  EXPECT_EQ(EnsureWorkspaceIgnoreEntry(dir.path(), "x.json").message(), "无效的工作区 Git 忽略规则 \"x.json\"");
  // The message shows the trimmed entry; what is refused is the missing "/".
  EXPECT_EQ(EnsureWorkspaceIgnoreEntry(dir.path(), " x.json\n").message(), "无效的工作区 Git 忽略规则 \"x.json\"");
  // The break in the middle survives trimming and is shown escaped in the message.
  EXPECT_EQ(EnsureWorkspaceIgnoreEntry(dir.path(), "/a\nb").message(), "无效的工作区 Git 忽略规则 \"/a\\nb\"");
  ASSERT_FALSE(WriteAtomic(dir.file("real"), "", 0644));
  ASSERT_EQ(::symlink((dir.file("real")).c_str(), (dir.file(".gitignore")).c_str()), 0);
  EXPECT_EQ(EnsureWorkspaceIgnoreEntry(dir.path(), "/x").message(),
            "工作区 .gitignore 必须是普通文件且不能是符号链接: " + dir.file(".gitignore"));
  // Nothing was written through the refused link.
  EXPECT_EQ(slurp(dir.file("real")), "");
}

}  // namespace
}  // namespace pivrawf::securefile
