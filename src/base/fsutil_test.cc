/*
 * Exercises the path, directory and file-reading helpers of base/fsutil.h, mostly against real
 * files in temporary directories. The path cases are tables of input and expected text; the other
 * tests build a small tree of files, links, pipes or directories, call a helper, and compare
 * status, mode bits and message. An Error converts to true when it holds a failure, so
 * ASSERT_FALSE around a call means that the call must succeed. Messages are compared word for
 * word, so rewording one in the helpers breaks these tests.
 */
#include "base/fsutil.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/test_support.h"

namespace pivrawf::fs {
namespace {

// The result is cleaned after joining, so ".." can eat into the first part: "a" with "../b" gives
// "b", and "a/../.." with "b" gives "../b". An absolute second part does not replace the first:
// "a" with "/b" gives "a/b".
TEST(FsPaths, JoinAndCleanAsGoDoes) {
  struct Case {
    const char* a;
    const char* b;
    const char* want;
  } joins[] = {
      {"a", "b", "a/b"},          {"/", "b", "/b"},         {"/a", "b/c", "/a/b/c"},
      {"a/", "b", "a/b"},         {"a", "../b", "b"},       {"a/b", "..", "a"},
      {"a", "/b", "a/b"},         {".", "b", "b"},          {"a", ".", "a"},
      {"a", "b//c", "a/b/c"},     {"", "b/./c", "b/c"},     {"a/../..", "b", "../b"},
      {"/ws", "nodes", "/ws/nodes"},
  };
  for (const Case& c : joins) EXPECT_EQ(joinPath(c.a, c.b), c.want) << c.a << " + " << c.b;

  struct CleanCase {
    const char* in;
    const char* want;
  } cleans[] = {
      {"", "."},      {".", "."},       {"/", "/"},     {"a/./b/", "a/b"}, {"/../a", "/a"},
      {"../a", "../a"}, {"a/b", "a/b"}, {"a//b", "a/b"}, {"./a", "a"},      {"a/..", "."},
  };
  for (const CleanCase& c : cleans) EXPECT_EQ(cleanPath(c.in), c.want) << c.in;
}

using testutil::modeOf;

TEST(FsMkdirAll, MakesWhatIsMissingAndLeavesWhatExists) {
  // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
  char tmpl[] = "/tmp/fsutil_mkdir_XXXXXX";
  const std::string root = ::mkdtemp(tmpl);
  // The umask belongs to the whole process. Fixing it at 022 makes the expected modes exact: 0777
  // less 022 is 0755.
  const mode_t old = ::umask(022);

  // A directory the user has closed keeps its mode; what is made below it
  // gets the mode asked for, less the umask.
  ASSERT_EQ(::mkdir((root + "/private").c_str(), 0700), 0);
  ASSERT_FALSE(mkdirAll(root + "/private/a/b", 0777)) << "nested";
  EXPECT_EQ(modeOf(root + "/private"), 0700u);
  EXPECT_EQ(modeOf(root + "/private/a"), 0755u);
  EXPECT_EQ(modeOf(root + "/private/a/b"), 0755u);
  ASSERT_FALSE(mkdirAll(root + "/private", 0755));
  EXPECT_EQ(modeOf(root + "/private"), 0700u);

  ASSERT_FALSE(writeFileNoFollow(root + "/file", "x", 0644));
  // The message names the component that blocks the way, not the full path asked for.
  EXPECT_EQ(mkdirAll(root + "/file/sub", 0755).message(), "mkdir " + root + "/file: not a directory");

  ::umask(old);
  std::filesystem::remove_all(root);
}

TEST(FsReadNoFollow, ReadsRegularFilesAndNamesEveryRefusal) {
  testutil::TempDir dir;
  const std::string file = dir.write("f.txt", "bytes", 0640);
  ASSERT_EQ(::symlink(file.c_str(), dir.file("link").c_str()), 0);
  // Nothing opens the other end of this pipe, so an ordinary blocking open for reading would hang
  // the test.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);

  NoFollowRead r = readNoFollow(file);
  ASSERT_EQ(r.status, NoFollowStatus::kRead);
  EXPECT_EQ(r.data, "bytes");
  EXPECT_EQ(r.mode, 0640u);

  struct Case {
    std::string path;
    std::string want;  // readRegularFileNoFollow's message
  } cases[] = {
      {dir.file("link"), "link " + dir.file("link")},
      {dir.file("fifo"), "kind " + dir.file("fifo")},  // a pipe never blocks the read
      {dir.file("sub"), "kind " + dir.file("sub")},
      {dir.file("none"), "lstat " + dir.file("none") + ": no such file or directory"},
      {dir.file("f.txt/x"), "lstat " + dir.file("f.txt/x") + ": not a directory"},
  };
  for (const Case& c : cases) {
    auto got = readRegularFileNoFollow(c.path, "link %s", "kind %s");
    ASSERT_FALSE(got.has_value()) << c.path;
    EXPECT_EQ(got.error().message(), c.want);
  }
  EXPECT_TRUE(isNotExist(readRegularFileNoFollow(dir.file("none"), "%s", "%s").error()));
  EXPECT_EQ(readNoFollow(dir.file("none")).status, NoFollowStatus::kMissing);
  EXPECT_TRUE(readNoFollow(dir.file("f.txt/x")).inspecting);
}

// A limit refuses a larger file from its size, whichever reader applies
// it; a file of exactly the limit is read.
TEST(FsRead, SizeLimitRefusesLargerFilesBeforeReading) {
  testutil::TempDir dir;
  const std::string at = dir.file("at"), over = dir.file("over"), huge = dir.file("huge");
  ASSERT_FALSE(writeFileNoFollow(at, std::string(1024, 'a'), 0644));
  ASSERT_FALSE(writeFileNoFollow(over, std::string(1025, 'a'), 0644));
  ASSERT_FALSE(writeFileNoFollow(huge, "", 0644));
  ASSERT_EQ(::truncate(huge.c_str(), off_t{3} << 30), 0);  // sparse: never read
  const SizeLimit limit{1024, "文件 %s 过大（%d 字节，上限 %d MiB）"};
  const SizeLimit mib{int64_t{1} << 20, nullptr};

  EXPECT_EQ(readNoFollow(at, limit).status, NoFollowStatus::kRead);
  EXPECT_EQ(readFile(at, limit).value_or(""), std::string(1024, 'a'));
  NoFollowRead r = readNoFollow(over, limit);
  EXPECT_EQ(r.status, NoFollowStatus::kTooLarge);
  // The limit is printed in whole MiB, so 1024 bytes come out as 0.
  EXPECT_EQ(r.error.message(), "文件 " + over + " 过大（1025 字节，上限 0 MiB）");
  EXPECT_EQ(readFile(over, limit).error().message(), "文件 " + over + " 过大（1025 字节，上限 0 MiB）");
  EXPECT_EQ(readRegularFileNoFollow(huge, "%s", "%s", mib).error().message(),
            huge + " 过大（3221225472 字节，上限 1 MiB），拒绝读取");
  EXPECT_EQ(readFile(huge, mib).error().message(), huge + " 过大（3221225472 字节，上限 1 MiB），拒绝读取");
  // Without a limit nothing changes.
  EXPECT_EQ(readNoFollow(over).status, NoFollowStatus::kRead);
}

}  // namespace
}  // namespace pivrawf::fs
