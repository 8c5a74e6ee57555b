/*
 * Pins the accept and refuse decisions, and the exact error texts, of the node directory check and
 * the node file reads, using real files and links in temporary workspaces. readNodeFile is run
 * both by path and through an opened NodesDir, and the two must agree case by case. Tests that
 * open a NodesDir create nodes/ first and assert its descriptor, because with fd() at -1 the
 * descriptor cases would just repeat the read by path.
 */
#include "wfexport/node_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/test_support.h"

namespace pivrawf::wfexport {
namespace {

using testutil::TempDir;

using testutil::symlinkAt;
using testutil::writeText;

TEST(ValidateNodePath, RefusesBadIDsAndLinkedDirectories) {
  TempDir ws;
  const std::string nodes = ws.path() + "/nodes";
  // Missing directories are fine.
  EXPECT_TRUE(ValidateNodePath(ws.path(), "sql_1").ok());

  // `want` is compared with the whole message, so rewording an error means changing these tables
  // too. The " a" case shows that a blank in an ID is refused, not trimmed away.
  struct Case {
    std::string id;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{
           {"", "节点 ID 为空"},
           {"../x", R"(节点 ID "../x" 必须是 nodes/ 下的单层安全目录名)"},
           {"a/b", R"(节点 ID "a/b" 必须是 nodes/ 下的单层安全目录名)"},
           {" a", R"(节点 ID " a" 必须是 nodes/ 下的单层安全目录名)"},
       }) {
    EXPECT_EQ(ValidateNodePath(ws.path(), c.id).message(), c.want) << c.id;
  }

  std::filesystem::create_directories(ws.path() + "/elsewhere");
  symlinkAt(ws.path() + "/elsewhere", nodes + "/linked");
  // The message names the linked component itself. "plain" below has no entry under nodes/ and
  // still passes, so one linked node does not affect its siblings.
  EXPECT_EQ(ValidateNodePath(ws.path(), "linked").message(), "节点路径不能使用符号链接: " + nodes + "/linked");
  EXPECT_TRUE(ValidateNodePath(ws.path(), "plain").ok());

  TempDir ws2;
  symlinkAt(ws.path() + "/nodes", ws2.path() + "/nodes");
  // Here nodes/ is the link, so the error stops at nodes/ and does not mention the node.
  EXPECT_EQ(ValidateNodePath(ws2.path(), "plain").message(), "节点路径不能使用符号链接: " + ws2.path() + "/nodes");
}

TEST(ReadNodeFile, StaysInsideTheNodeDirectoryWithoutLinks) {
  TempDir ws;
  const std::string dir = ws.path() + "/nodes/n1";
  writeText(dir + "/query.sql", "select 1");
  writeText(dir + "/x.sql", "select x");
  // This file really exists where "../x.sql" points, so that case proves a refusal and not just a
  // missing file.
  writeText(ws.path() + "/nodes/x.sql", "outside");
  writeText(ws.path() + "/secret.txt", "secret");
  std::filesystem::create_directories(dir + "/sub");
  std::filesystem::create_directories(dir + "/real");
  writeText(dir + "/real/in.sql", "inside");
  writeText(dir + "/empty.sql", "");
  // Large enough that a read returning only part of the file would fail the comparison.
  const std::string big(200000, 'x');
  writeText(dir + "/big.sql", big);
  symlinkAt(dir + "/query.sql", dir + "/link.sql");
  symlinkAt(dir + "/query.sql", dir + "/real/link.sql");
  symlinkAt(dir + "/real", dir + "/linkdir");
  symlinkAt(ws.path() + "/secret.txt", dir + "/out.sql");
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened it
  // plainly would hang here.
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  NodesDir nodes(ws.path());
  ASSERT_GE(nodes.fd(), 0);

  struct Case {
    std::string rel;
    std::string want;  // the content, or the error text
    bool ok;
  };
  const std::string escape = "外置文件路径不能逃逸节点目录: ";
  // Paths are judged after cleaning: "sub/../x.sql" reads x.sql, while "a/../../x.sql" is an
  // escape even though "a" does not exist. "sub/.." cleans to the node directory itself and fails
  // as not a regular file, whereas a literal "." counts as an escape.
  for (const Case& c : std::vector<Case>{
           {"query.sql", "select 1", true},
           {"sub/../x.sql", "select x", true},
           {"./real/in.sql", "inside", true},
           {"empty.sql", "", true},
           {"big.sql", big, true},
           {"real/link.sql", "节点文件路径不能包含符号链接: " + dir + "/real/link.sql", false},
           {"sub/..", "缺少外置文件 " + dir + ": 节点文件必须是普通文件: " + dir, false},
           {"../x.sql", escape + R"("../x.sql")", false},
           {"a/../../x.sql", escape + R"("a/../../x.sql")", false},
           {"..", escape + R"("..")", false},
           {".", escape + R"(".")", false},
           {ws.path() + "/secret.txt", escape + "\"" + ws.path() + "/secret.txt\"", false},
           {"missing.sql", "lstat " + dir + "/missing.sql: no such file or directory", false},
           {"nodir/x.sql", "lstat " + dir + "/nodir: no such file or directory", false},
           {"link.sql", "节点文件路径不能包含符号链接: " + dir + "/link.sql", false},
           {"out.sql", "节点文件路径不能包含符号链接: " + dir + "/out.sql", false},
           {"linkdir/in.sql", "节点文件路径不能包含符号链接: " + dir + "/linkdir", false},
           {"sub", "缺少外置文件 " + dir + "/sub: 节点文件必须是普通文件: " + dir + "/sub", false},
           {"fifo", "缺少外置文件 " + dir + "/fifo: 节点文件必须是普通文件: " + dir + "/fifo", false},
       }) {
    // By path and through the opened nodes/ directory alike.
    for (int fd : {-1, nodes.fd()}) {
      auto got = readNodeFile(ws.path(), "n1", c.rel, fd);
      if (c.ok) {
        ASSERT_TRUE(got.has_value()) << c.rel << " " << fd << ": " << got.error().message();
        EXPECT_EQ(*got, c.want) << c.rel << " " << fd;
      } else {
        ASSERT_FALSE(got.has_value()) << c.rel << " " << fd;
        EXPECT_EQ(got.error().message(), c.want) << c.rel << " " << fd;
      }
    }
  }
  // A linked node directory is refused before any file is read (see
  // ValidateNodePath); a file read on its own goes through it either way.
  symlinkAt(dir, ws.path() + "/nodes/ln");
  // The kernel call refuses the linked "ln", so this read succeeds only through the fallback by
  // path.
  EXPECT_EQ(*readNodeFile(ws.path(), "ln", "query.sql", nodes.fd()), "select 1");
  EXPECT_EQ(*readNodeFile(ws.path(), "ln", "query.sql"), "select 1");
}

TEST(ReadFileNoSymlink, RefusesLinksAndOtherKindsOfFile) {
  TempDir ws;
  writeText(ws.file("a.txt"), "a");
  symlinkAt(ws.file("a.txt"), ws.file("l.txt"));
  EXPECT_EQ(*readFileNoSymlink(ws.file("a.txt")), "a");
  EXPECT_EQ(readFileNoSymlink(ws.file("l.txt")).error().message(), "节点文件不能使用符号链接: " + ws.file("l.txt"));
  EXPECT_EQ(readFileNoSymlink(ws.path()).error().message(), "节点文件必须是普通文件: " + ws.path());
  auto missing = readFileNoSymlink(ws.file("none"));
  EXPECT_EQ(missing.error().message(), "lstat " + ws.file("none") + ": no such file or directory");

  // The same answers for a node's file read through the nodes/ directory.
  const std::string dir = ws.path() + "/nodes/n1";
  writeText(dir + "/a.txt", "a");
  symlinkAt(dir + "/a.txt", dir + "/l.txt");
  std::filesystem::create_directories(dir + "/d");
  NodesDir nodes(ws.path());
  ASSERT_GE(nodes.fd(), 0);
  // An empty `want` stands for success, and the content is then checked to be "a".
  for (const auto& [name, want] : std::vector<std::pair<std::string, std::string>>{
           {"a.txt", ""},
           {"l.txt", "节点文件不能使用符号链接: " + dir + "/l.txt"},
           {"d", "节点文件必须是普通文件: " + dir + "/d"},
           {"none", "lstat " + dir + "/none: no such file or directory"},
       }) {
    auto got = readNodeFileNoSymlink(ws.path(), nodes.fd(), "n1", name);
    EXPECT_EQ(got ? "" : got.error().message(), want) << name;
    if (got) {
      EXPECT_EQ(*got, "a");
    }
  }
  // With the whole node directory missing, the error still names the full file path, unlike
  // readNodeFile, which names the first missing component.
  EXPECT_EQ(readNodeFileNoSymlink(ws.path(), nodes.fd(), "n2", "a.txt").error().message(),
            "lstat " + ws.path() + "/nodes/n2/a.txt: no such file or directory");
}

}  // namespace
}  // namespace pivrawf::wfexport
