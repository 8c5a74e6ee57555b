/*
 * Checks the reading of task.json, the retry and timeout rules and the object builder against
 * literal results. Objects are compared by their encoded text, so member order and the spelling of
 * numbers count as well as the values. The file cases work in a temporary workspace and run every
 * read twice, without a directory descriptor and through the one NodesDir opened, and both ways
 * must give the same object or the same message. The builder is measured against plain repeated
 * set calls, which define the right answer.
 */
#include "wfexport/node_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/format.h"
#include "base/test_support.h"

namespace pivrawf::wfexport {
namespace {

using testutil::TempDir;

using testutil::symlinkAt;
using testutil::writeText;

const auto& O = testutil::parseObject;
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }

TEST(LoadTaskBase, MissingIsEmptyAndAnythingButOneObjectFails) {
  TempDir ws;
  const std::string path = ws.path() + "/nodes/n1/task.json";
  // Nothing has been written to the workspace yet, so a missing file reads as an empty object and
  // not as an error.
  EXPECT_TRUE(loadTaskBase(ws.path(), "n1")->empty());

  struct Case {
    std::string content;
    std::string want;  // encoded object, or the error text
    bool ok;
  };
  // The first case pins that 1.50 keeps its literal text and does not become 1.5. The last two
  // differ in what follows the first object: a second value and stray text have separate messages.
  for (const Case& c : std::vector<Case>{
           {R"({"id":"n1","n":1.50})", R"({"id":"n1","n":1.50})", true},
           {"null", "{}", true},
           {"[1]", "解析 " + path + " 失败: json: cannot unmarshal array into Go value of type map[string]interface {}", false},
           {"{} {}", "解析 " + path + " 失败: JSON contains multiple top-level values", false},
           {"{} x", "解析 " + path + " 失败: JSON has invalid trailing content: invalid character 'x' looking for beginning of value", false},
       }) {
    writeText(path, c.content);
    NodesDir nodes(ws.path());
    // -1 is the default argument of loadTaskBase, the value a caller without an open nodes
    // directory passes.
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

  // The regular file has to go first, because a link cannot be created over an existing name. The
  // link's target holds a valid object, so the failure can only come from the link itself.
  std::filesystem::remove(path);
  writeText(ws.file("elsewhere.json"), "{}");
  symlinkAt(ws.file("elsewhere.json"), path);
  NodesDir nodes(ws.path());
  for (int fd : {-1, nodes.fd()}) {
    EXPECT_EQ(loadTaskBase(ws.path(), "n1", fd).error().message(),
              "读取 " + path + " 失败: 节点文件不能使用符号链接: " + path);
  }
  // An absent node is also an empty object when the nodes directory is already open.
  EXPECT_TRUE(loadTaskBase(ws.path(), "n2", nodes.fd())->empty());
}

TEST(DecodeTaskObject, RefusesNullAndNonObjects) {
  // Here null is an error, while loadTaskBase above turns a file holding null into an empty
  // object.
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
  // An interval without a count, {0, 9}, does not enable retry. When a rule is cleared, an
  // explicit false appears only if the base had it switched on; otherwise the task gets no member
  // at all.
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
    // The task starts empty, so the result shows just what the call adds: a base count of 4 is not
    // carried over.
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
    // Keys go in from highest to lowest, padded to three digits so that text order equals number
    // order.
    for (size_t i = n; i > 0; --i) b.add(fmt::sprintf("k%03d", i), json::Value::fromUint(i));
    // This is addition n + 1 but a repeat of k001, so the object must still have n members.
    b.add("k001", "last");
    json::Object o = b.build();
    ASSERT_EQ(o.size(), n) << n;
    EXPECT_EQ(o.members().front().key, "k001");
    EXPECT_EQ(o.members().back().key, fmt::sprintf("k%03d", n));
    EXPECT_EQ(o.find("k001")->asString(), "last");
    // Strictly less proves both the order and the absence of duplicates.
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
  // The key m comes twice, and a replaces a member that two of the bases have. Over the first base
  // the result is a "replaced", b true, c kept, m "again", z null.
  const std::vector<std::pair<std::string, json::Value>> added = {
      {"m", json::Value("new")}, {"a", json::Value("replaced")}, {"b", json::Value(true)}, {"m", json::Value("again")}};
  for (const json::Object& base : {O(R"({"a":1,"c":{"x":1},"z":null})"), json::Object(), record}) {
    json::Object want = viaSet(base, added);
    json::Object got = viaBuilder(base, added);
    EXPECT_EQ(E(got), E(want)) << E(base);
    // The kind of the base must survive too: a record stays a record.
    EXPECT_EQ(got.isRecord(), base.isRecord());
  }
}

}  // namespace
}  // namespace pivrawf::wfexport
