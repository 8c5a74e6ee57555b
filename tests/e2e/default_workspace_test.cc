// edit without --dir works in <TMPDIR>/pivrawf_<id>, a place anyone may
// have reached first: a symbolic link or another user's directory planted
// there is refused with one line before anything is fetched or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <utility>

#include "e2e_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;

constexpr const char* kWorkflow = "rsales0daily0report00001";

TEST(DefaultWorkspaceE2E, PlantedDefaultDirectoryIsRefused) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& dir, const std::string& elsewhere)> plant;
    std::string error;  // %s: the default directory
  };
  const Case cases[] = {
      {"link to another directory",
       [](const std::string& d, const std::string& elsewhere) {
         stdfs::create_directory_symlink(elsewhere, d);
         return true;
       },
       "[workspace.unsafe_default_dir] 默认工作目录 %s 是符号链接，拒绝使用；请删除它或用 --dir 指定工作目录\n"},
      {"another user's directory",
       [](const std::string& d, const std::string&) {
         return ::geteuid() == 0 && stdfs::create_directory(d) && ::chown(d.c_str(), 4242, 4242) == 0;
       },
       "[workspace.unsafe_default_dir] 默认工作目录 %s 属于其他用户（uid 4242），拒绝使用；请用 --dir 指定工作目录\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::SimPlatform sim;
    sim.seed("workflows");
    const std::string dir = sim.root() + "/tmp/pivrawf_" + kWorkflow;
    const std::string elsewhere = sim.root() + "/elsewhere";
    stdfs::create_directory(elsewhere);
    if (!c.plant(dir, elsewhere)) {
      std::cerr << "skipped (needs root): " << c.name << "\n";
      continue;
    }
    auto before = e2e::tree(sim.root() + "/tmp");
    for (const char* format : {"auto", "json"}) {
      e2e::RunResult r = sim.pivrawf({"edit", kWorkflow, "--format", format});
      EXPECT_EQ(r.exitCode, 1) << format;
      std::string want = c.error;
      want.replace(want.find("%s"), 2, dir);
      EXPECT_EQ(r.err, want) << format;
      EXPECT_EQ(r.out, "") << format;
    }
    EXPECT_TRUE(stdfs::is_empty(elsewhere));
    EXPECT_EQ(e2e::tree(sim.root() + "/tmp"), before);
    EXPECT_TRUE(sim.requests().empty());

    // Once the plant is gone the same command makes the workspace there.
    stdfs::remove_all(dir);
    e2e::RunResult r = sim.pivrawf({"edit", kWorkflow});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir + "/workflow.go"));
  }
}

// The platform answers for any id it holds; whatever the id, the workspace
// edit makes without --dir is one directory inside the temporary
// directory, and an id that cannot be one path segment of a request is
// refused before anything is asked or written.
TEST(DefaultWorkspaceE2E, AnIdStaysOneDirectoryAndOnePathSegment) {
  e2e::SimPlatform sim;
  auto put = [&](const std::string& id) {
    std::string record = R"({"processDefinitionId": )" + json::encode(json::Value(id)) +
                         R"(, "name": "逃逸", "processDefinitionJson": {"tasks": [
        {"id": "n1", "name": "脚本", "type": "SHELL", "params": {"script": "echo 1"}}]}})";
    e2e::RunResult r = sim.pivracli({"sim", "put-workflow", sim.writeFile("record.json", record)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  };
  const std::pair<std::string, std::string> kept[] = {
      {"../../../escaped_ws", "pivrawf_..%2F..%2F..%2Fescaped_ws"},
      {"a/b", "pivrawf_a%2Fb"},
  };
  for (const auto& [id, name] : kept) {
    SCOPED_TRACE(id);
    put(id);
    e2e::RunResult r = sim.pivrawf({"edit", id});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(sim.root() + "/tmp/" + name + "/workflow.go"));
  }
  EXPECT_EQ(std::distance(stdfs::directory_iterator(sim.root() + "/tmp"), stdfs::directory_iterator()), 2);
  for (const char* outside : {"/escaped_ws", "/../escaped_ws", "/work/escaped_ws"}) {
    EXPECT_FALSE(fs::exists(sim.root() + outside)) << outside;
  }

  for (const std::string id : {"..", "."}) {
    SCOPED_TRACE(id);
    put(id);
    sim.clearRequests();
    for (const char* verb : {"edit", "get"}) {
      e2e::RunResult r = sim.pivrawf({verb, id});
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_TRUE(str::contains(r.err, "请求路径 \"/api/offline-dev/process/" + id +
                                           "/select-by-id\" 含有空段或 \".\"、\"..\" 段，拒绝发送：其中的 ID 不能作为一个路径段\n"))
          << r.err;
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_FALSE(fs::exists(sim.root() + "/tmp/pivrawf_" + id));
  }
}

}  // namespace
}  // namespace pivrawf
