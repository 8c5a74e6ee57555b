/*
 * Exercises node file reading, task.json loading, retry and timeout rules, object building and
 * cloning against real temporary directories and exact error texts. The helpers write files, plant
 * symbolic links and turn JSON text into objects and back, and the tests compare whole messages,
 * so a reworded error fails here. The read tests run the same cases by path and through an opened
 * nodes/ descriptor, because both routes must give the same answer. A NodesDir has to be created
 * after nodes/ exists, otherwise its descriptor is -1 and both rounds read by path.
 */
#include "wfexport/node_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/format.h"
#include "wfmodel/merge.h"
#include "wfmodel/test_support.h"

namespace pivrawf::wfexport {
namespace {

using wfmodel::testing::TempDir;

void put(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  wfmodel::testing::writeText(path, text);
}

// The fatal assertion leaves only this helper, so a calling test goes on without the link.
void link(const std::string& target, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
}

// Uses EXPECT because ASSERT needs a function returning void; text that is not an object gives an
// empty object and a recorded failure.
json::Object O(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  EXPECT_TRUE(v && v->isObject()) << text;
  return v && v->isObject() ? v->asObject() : json::Object();
}
// Comparing encoded text checks member order and number spelling as well as the values.
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }

TEST(ValidateNodePath, RefusesBadIDsAndLinkedDirectories) {
  TempDir ws;
  const std::string nodes = ws.path() + "/nodes";
  // Missing directories are fine.
  EXPECT_TRUE(ValidateNodePath(ws.path(), "sql_1").ok());

  struct Case {
    std::string id;
    std::string want;
  };
  // ValidateNodeID refuses these before any lstat, so the messages quote the ID and not a path.
  for (const Case& c : std::vector<Case>{
           {"", "节点 ID 为空"},
           {"../x", R"(节点 ID "../x" 必须是 nodes/ 下的单层安全目录名)"},
           {"a/b", R"(节点 ID "a/b" 必须是 nodes/ 下的单层安全目录名)"},
           {" a", R"(节点 ID " a" 必须是 nodes/ 下的单层安全目录名)"},
       }) {
    EXPECT_EQ(ValidateNodePath(ws.path(), c.id).message(), c.want) << c.id;
  }

  // The target is a real directory, so only an lstat of the entry itself, not of what it points
  // to, can find the link.
  std::filesystem::create_directories(ws.path() + "/elsewhere");
  link(ws.path() + "/elsewhere", nodes + "/linked");
  EXPECT_EQ(ValidateNodePath(ws.path(), "linked").message(), "节点路径不能使用符号链接: " + nodes + "/linked");
  EXPECT_TRUE(ValidateNodePath(ws.path(), "plain").ok());

  TempDir ws2;
  // Here nodes/ itself is the link. It is checked before nodes/plain, so the message stops at
  // nodes/.
  link(ws.path() + "/nodes", ws2.path() + "/nodes");
  EXPECT_EQ(ValidateNodePath(ws2.path(), "plain").message(), "节点路径不能使用符号链接: " + ws2.path() + "/nodes");
}

TEST(ReadNodeFile, StaysInsideTheNodeDirectoryWithoutLinks) {
  TempDir ws;
  const std::string dir = ws.path() + "/nodes/n1";
  put(dir + "/query.sql", "select 1");
  put(dir + "/x.sql", "select x");
  // Shares its name with n1/x.sql: resolving "sub/../x.sql" one level too high would return
  // "outside" instead of "select x".
  put(ws.path() + "/nodes/x.sql", "outside");
  put(ws.path() + "/secret.txt", "secret");
  std::filesystem::create_directories(dir + "/sub");
  std::filesystem::create_directories(dir + "/real");
  put(dir + "/real/in.sql", "inside");
  // With size 0 the read buffer is one byte, the first read returns 0 and the result is an empty
  // string, which is a success and not a missing file.
  put(dir + "/empty.sql", "");
  // The buffer is the file size plus one, 200001 bytes, so a read returning 200000 is already
  // short and ends the loop without a second call.
  const std::string big(200000, 'x');
  put(dir + "/big.sql", big);
  link(dir + "/query.sql", dir + "/link.sql");
  // The parent directory is real and passes the component check; the link is refused only by the
  // no-follow open of the last component.
  link(dir + "/query.sql", dir + "/real/link.sql");
  link(dir + "/real", dir + "/linkdir");
  link(ws.path() + "/secret.txt", dir + "/out.sql");
  // Opening a FIFO for reading waits for a writer unless O_NONBLOCK is set, so without that flag
  // this case would hang instead of being refused as not regular.
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  NodesDir nodes(ws.path());
  // With -1 here the descriptor round below would silently repeat the round by path.
  ASSERT_GE(nodes.fd(), 0);

  struct Case {
    std::string rel;
    std::string want;  // the content, or the error text
    bool ok;
  };
  const std::string escape = "外置文件路径不能逃逸节点目录: ";
  // Paths are cleaned as text first: "a/../../x.sql" becomes "../x.sql" and is an escape, while
  // "sub/.." becomes "." and reaches the node directory, which is then refused as not a regular
  // file. A plain "." is rejected outright. Directories are checked before the file, so
  // "nodir/x.sql" names nodir and "linkdir/in.sql" names linkdir.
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
      // Only a successful descriptor read is used directly; after any other outcome the file is
      // read by path, which is why one expected text serves both rounds.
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
  link(dir, ws.path() + "/nodes/ln");
  // The descriptor call refuses the linked ln and falls back to the path, where O_NOFOLLOW guards
  // just the last component and "query.sql" has no directory part to check.
  EXPECT_EQ(*readNodeFile(ws.path(), "ln", "query.sql", nodes.fd()), "select 1");
  EXPECT_EQ(*readNodeFile(ws.path(), "ln", "query.sql"), "select 1");
}

TEST(ReadFileNoSymlink, RefusesLinksAndOtherKindsOfFile) {
  TempDir ws;
  put(ws.file("a.txt"), "a");
  link(ws.file("a.txt"), ws.file("l.txt"));
  EXPECT_EQ(*readFileNoSymlink(ws.file("a.txt")), "a");
  EXPECT_EQ(readFileNoSymlink(ws.file("l.txt")).error().message(), "节点文件不能使用符号链接: " + ws.file("l.txt"));
  // A directory can be opened read-only, so it is the fstat after the open that refuses it.
  EXPECT_EQ(readFileNoSymlink(ws.path()).error().message(), "节点文件必须是普通文件: " + ws.path());
  auto missing = readFileNoSymlink(ws.file("none"));
  // The open is what fails, yet the error is worded as an lstat failure.
  EXPECT_EQ(missing.error().message(), "lstat " + ws.file("none") + ": no such file or directory");

  // The same answers for a node's file read through the nodes/ directory.
  const std::string dir = ws.path() + "/nodes/n1";
  put(dir + "/a.txt", "a");
  link(dir + "/a.txt", dir + "/l.txt");
  std::filesystem::create_directories(dir + "/d");
  NodesDir nodes(ws.path());
  ASSERT_GE(nodes.fd(), 0);
  // An empty expected text marks the case that must succeed.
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
  // The n2 directory itself is absent, but the message names the full file path, since a missing
  // component is not told apart from a missing file.
  EXPECT_EQ(readNodeFileNoSymlink(ws.path(), nodes.fd(), "n2", "a.txt").error().message(),
            "lstat " + ws.path() + "/nodes/n2/a.txt: no such file or directory");
}

TEST(LoadTaskBase, MissingIsEmptyAndAnythingButOneObjectFails) {
  TempDir ws;
  const std::string path = ws.path() + "/nodes/n1/task.json";
  EXPECT_TRUE(loadTaskBase(ws.path(), "n1")->empty());

  struct Case {
    std::string content;
    std::string want;  // encoded object, or the error text
    bool ok;
  };
  // 1.50 must keep its trailing zero, as numbers stay as written. Here null counts as an empty
  // object, unlike in decodeTaskObject.
  for (const Case& c : std::vector<Case>{
           {R"({"id":"n1","n":1.50})", R"({"id":"n1","n":1.50})", true},
           {"null", "{}", true},
           {"[1]", "解析 " + path + " 失败: json: cannot unmarshal array into Go value of type map[string]interface {}", false},
           {"{} {}", "解析 " + path + " 失败: JSON contains multiple top-level values", false},
           {"{} x", "解析 " + path + " 失败: JSON has invalid trailing content: invalid character 'x' looking for beginning of value", false},
       }) {
    put(path, c.content);
    // Opened after put, because before the first case nodes/ does not exist.
    NodesDir nodes(ws.path());
    for (int fd : {-1, nodes.fd()}) {
      auto got = loadTaskBase(ws.path(), "n1", fd);
      if (c.ok) {
        ASSERT_TRUE(got.has_value()) << c.content << " " << fd << ": " << got.error().message();
        EXPECT_EQ(E(*got), c.want);
      } else {
        ASSERT_FALSE(got.has_value()) << c.content << " " << fd;
        EXPECT_EQ(got.error().message(), c.want);
      }
    }
  }

  // symlink fails on an existing name, so the regular file has to go first.
  std::filesystem::remove(path);
  put(ws.file("elsewhere.json"), "{}");
  link(ws.file("elsewhere.json"), path);
  NodesDir nodes(ws.path());
  for (int fd : {-1, nodes.fd()}) {
    // The link leads to a valid "{}", so the error can come only from the link, and its prefix is
    // that of a failed read, not of a failed parse.
    EXPECT_EQ(loadTaskBase(ws.path(), "n1", fd).error().message(),
              "读取 " + path + " 失败: 节点文件不能使用符号链接: " + path);
  }
  EXPECT_TRUE(loadTaskBase(ws.path(), "n2", nodes.fd())->empty());
}

TEST(DecodeTaskObject, RefusesNullAndNonObjects) {
  EXPECT_EQ(decodeTaskObject("null").error().message(),
            "json: cannot unmarshal null into Go value of type map[string]interface {}");
  EXPECT_EQ(decodeTaskObject("\"x\"").error().message(),
            "json: cannot unmarshal string into Go value of type map[string]interface {}");
  EXPECT_EQ(E(*decodeTaskObject(R"({"b":1,"a":2})")), R"({"a":2,"b":1})");
}

TEST(ApplyStructuredControls, SetsRulesAndSwitchesOffWhatTheBaseEnabled) {
  struct Case {
    const char* name;
    wfdsl::RetryConfig retry;
    int64_t timeout;
    const char* base;
    const char* want;
  };
  // The retry pair is the count, then the interval. With a count of 0 the interval 9 is ignored,
  // and only an enabled flag in the base produces a switch-off; the base's maxRetryTimes 4 is not
  // carried over.
  for (const Case& c : std::vector<Case>{
           {"retry with interval", {3, 7}, 0, "{}", R"({"maxRetryTimes":3,"retryEnabled":true,"retryInterval":7})"},
           {"retry without interval", {2, 0}, 0, "{}", R"({"maxRetryTimes":2,"retryEnabled":true,"retryInterval":5})"},
           {"retry cleared, base enabled", {0, 9}, 0, R"({"retryEnabled":true,"maxRetryTimes":4})",
            R"({"retryEnabled":false})"},
           {"retry cleared, base disabled", {0, 0}, 0, R"({"retryEnabled":false})", "{}"},
           {"timeout", {}, 45, "{}",
            R"({"taskTimeoutParameter":{"duration":45,"enable":true,"strategy":"FAILED","timeUnit":"MINUTES"}})"},
           {"timeout cleared, base enabled", {}, 0, R"({"taskTimeoutParameter":{"enable":true,"duration":9}})",
            R"({"taskTimeoutParameter":{"enable":false}})"},
           {"timeout cleared, base disabled", {}, 0, R"({"taskTimeoutParameter":{"enable":false}})", "{}"},
           {"timeout cleared, base not an object", {}, 0, R"({"taskTimeoutParameter":true})", "{}"},
       }) {
    // Starting from an empty task shows exactly which members the call sets.
    json::Object task;
    applyStructuredControls(task, O(c.base), c.retry, c.timeout);
    EXPECT_EQ(E(task), c.want) << c.name;
  }
}

TEST(ObjectBuilder, BuildsSortedObjectsAndSetsOverABase) {
  // Any order in, sorted out; of repeated keys the last added wins, small
  // and large objects alike.
  for (size_t n : {size_t{5}, size_t{40}}) {
    ObjectBuilder b;
    // Counting down keeps the members unsorted, so build() cannot take its already-sorted
    // shortcut. With the extra k001 there are 6 or 41 members, one on each side of the 16-member
    // limit where pointer sorting starts.
    for (size_t i = n; i > 0; --i) b.add(fmt::sprintf("k%03d", i), json::Value::fromUint(i));
    // Repeats the key added last in the loop, so the size stays n and this value must win, which
    // relies on the sort being stable.
    b.add("k001", "last");
    json::Object o = b.build();
    ASSERT_EQ(o.size(), n) << n;
    EXPECT_EQ(o.members().front().key, "k001");
    EXPECT_EQ(o.members().back().key, fmt::sprintf("k%03d", n));
    EXPECT_EQ(o.find("k001")->asString(), "last");
    for (size_t i = 1; i < o.size(); ++i) EXPECT_LT(o.members()[i - 1].key, o.members()[i].key);
  }

  // buildOver gives what setting each added member in turn gives.
  auto viaSet = [](json::Object base, const std::vector<std::pair<std::string, json::Value>>& added) {
    for (const auto& [k, v] : added) base.set(k, v);
    return base;
  };
  auto viaBuilder = [](json::Object base, const std::vector<std::pair<std::string, json::Value>>& added) {
    ObjectBuilder b;
    for (const auto& [k, v] : added) b.add(k, v);
    return b.buildOver(std::move(base));
  };
  json::Object record = json::Object::record();
  record.set("z", 1);
  record.set("a", 2);
  // Unsorted, with "m" twice. Over the first base the merge yields a, b, c, m, z, where "a" is
  // "replaced" and "m" is "again".
  const std::vector<std::pair<std::string, json::Value>> added = {
      {"m", json::Value("new")}, {"a", json::Value("replaced")}, {"b", json::Value(true)}, {"m", json::Value("again")}};
  // One base for each branch of buildOver: the sorted merge, the plain build over an empty base,
  // and the record whose members are set in place.
  for (const json::Object& base : {O(R"({"a":1,"c":{"x":1},"z":null})"), json::Object(), record}) {
    json::Object want = viaSet(base, added);
    json::Object got = viaBuilder(base, added);
    EXPECT_EQ(E(got), E(want)) << E(base);
    EXPECT_EQ(got.isRecord(), base.isRecord());
  }
}

TEST(CloneMap, GivesWhatAJSONRoundTripGives) {
  // A record inside an array inside a record, so the conversion to sorted objects must reach every
  // level.
  json::Object inner = json::Object::record();
  inner.set("z", 1);
  inner.set("a", "bad\xff");
  json::Object record = json::Object::record();
  record.set("y", json::Value(json::Array{json::Value(inner), json::Value::number("1.50")}));
  // An empty number literal is cloned as 0.
  record.set("b", json::Value::number(""));
  json::Object copy = cloneMap(record);
  EXPECT_FALSE(copy.isRecord());
  EXPECT_EQ(E(copy), E(wfmodel::cloneJSONMap(record)));
  EXPECT_EQ(copy.members()[0].key, "b");
  EXPECT_EQ(copy.find("y")->asArray()[0].asObject().members()[0].key, "a");
  // The stray byte 0xFF is not valid UTF-8 and comes back as U+FFFD, the three bytes EF BF BD.
  EXPECT_EQ(copy.find("y")->asArray()[0].getString("a"), "bad\xef\xbf\xbd");

  json::Object broken;
  // "nan" is outside the JSON number grammar; even nested in an array it makes the whole clone
  // empty, not just this member.
  broken.set("n", json::Value(json::Array{json::Value::number("nan")}));
  EXPECT_TRUE(cloneMap(broken).empty());
}

}  // namespace
}  // namespace pivrawf::wfexport
