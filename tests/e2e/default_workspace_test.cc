// edit without --dir works in <TMPDIR>/pivrawf_<id>, a place anyone may
// have reached first: a symbolic link or another user's directory planted
// there is refused with one line before anything is fetched or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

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

}  // namespace
}  // namespace pivrawf
