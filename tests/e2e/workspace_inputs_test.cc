// Workspace files a command cannot use: files too large to be read whole
// are refused from their size, with one line that names the file and the
// limit, before anything is read (a 2 GB node file, .gitignore or snapshot
// no longer ends in an allocation failure after seconds of reading); JSON
// that does not decode is reported with the file's path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

namespace stdfs = std::filesystem;

constexpr const char* kWorkflow = "rchannel0reconcile000011";
constexpr off_t kHuge = off_t{2} << 30;

// Every entry below `dir` with its mode and size (the huge files are
// sparse and never read here).
std::map<std::string, std::string> shape(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(dir)) {
    std::string value = fmt::sprintf("%o", modeOf(e.path().string()));
    if (e.is_regular_file()) {
      value += fmt::sprintf(" %d", static_cast<int64_t>(e.file_size()));
      if (e.file_size() < (1 << 20)) value += " " + read(e.path().string());
    }
    out[stdfs::relative(e.path(), dir).string()] = value;
  }
  return out;
}

TEST(WorkspaceInputsE2E, HugeFilesAreRefusedBeforeReading) {
  struct Case {
    const char* file;
    std::vector<std::string> command;  // after "--dir <ws>"
    std::string message;               // <ws> stands for the workspace
  };
  const std::string tooLarge = " 过大（2147483648 字节，上限 ";
  const Case cases[] = {
      {"nodes/rnodehttppaging000000014/body.json", {"export"},
       "HTTP 节点 \"rnodehttppaging000000014\": 节点文件 <ws>/nodes/rnodehttppaging000000014/body.json" + tooLarge +
           "64 MiB），拒绝读取\n"},
      {"nodes/rnodesqlchannel000000011/query.sql", {"export"},
       "节点文件 <ws>/nodes/rnodesqlchannel000000011/query.sql" + tooLarge + "64 MiB），拒绝读取\n"},
      {"_parent_snapshot.json", {"export"},
       "工作目录无效: 工作区系统文件 _parent_snapshot.json 无效: 读取 parent snapshot 失败: 工作区文件 "
       "<ws>/_parent_snapshot.json" + tooLarge + "128 MiB），拒绝读取\n"},
      {"workflow.go", {"export"}, "无法读取 <ws>/workflow.go: Go 源文件 <ws>/workflow.go" + tooLarge + "64 MiB），拒绝读取\n"},
      {"workflow.go", {"fmt"}, "读取 <ws>/workflow.go 失败: Go 源文件 <ws>/workflow.go" + tooLarge + "64 MiB），拒绝读取\n"},
      {".gitignore", {"edit", kWorkflow},
       "读取现有工作区 .gitignore 失败: 工作区文件 <ws>/.gitignore" + tooLarge + "128 MiB），拒绝读取\n"},
      {".gitignore", {"export"}, "工作区文件 <ws>/.gitignore" + tooLarge + "128 MiB），拒绝读取\n"},
  };
  SimPlatform sim;
  sim.seed("edit-workflows");
  const std::string ws = sim.workDir() + "/ws";
  RunResult edit = sim.pivrawf({"edit", kWorkflow, "--dir", ws});
  ASSERT_EQ(edit.exitCode, 0) << edit.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.command[0]);
    const std::string path = ws + "/" + c.file;
    const std::string saved = read(path);
    ASSERT_EQ(::truncate(path.c_str(), kHuge), 0);
    auto before = shape(ws);
    std::vector<std::string> args = c.command;
    args.insert(args.end(), {"--dir", ws});
    auto start = std::chrono::steady_clock::now();
    RunResult r = sim.pivrawf(args);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.exitCode, 1);
    std::string want = c.message;
    for (size_t at; (at = want.find("<ws>")) != std::string::npos;) want.replace(at, 4, ws);
    EXPECT_TRUE(r.err.ends_with(want)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(shape(ws), before);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    sim.writeFile("work/ws/" + std::string(c.file), saved);
  }
}

TEST(WorkspaceInputsE2E, MalformedJSONNamesTheFile) {
  struct Case {
    const char* file;
    const char* content;
    std::string message;  // <ws> stands for the workspace
  };
  const Case cases[] = {
      {"_wf_state.json", "{} {}", "工作目录无效: 读取工作流状态失败: <ws>/_wf_state.json: JSON contains multiple top-level values\n"},
      {"_parent_snapshot.json", "{\"schemaVersion\": 2,",
       "工作目录无效: 工作区系统文件 _parent_snapshot.json 无效: 读取 parent snapshot 失败: <ws>/_parent_snapshot.json: "
       "unexpected EOF\n"},
      {"_parent_merge_snapshot.json", "[1] x",
       "工作目录无效: 工作区系统文件 _parent_merge_snapshot.json 无效: <ws>/_parent_merge_snapshot.json: JSON has invalid "
       "trailing content: invalid character 'x' looking for beginning of value\n"},
  };
  SimPlatform sim;
  sim.seed("edit-workflows");
  const std::string ws = sim.workDir() + "/ws";
  ASSERT_EQ(sim.pivrawf({"edit", kWorkflow, "--dir", ws}).exitCode, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string saved = read(ws + "/" + c.file);
    sim.writeFile("work/ws/" + std::string(c.file), c.content);
    RunResult r = sim.pivrawf({"export", "--dir", ws});
    EXPECT_EQ(r.exitCode, 1);
    std::string want = c.message;
    for (size_t at; (at = want.find("<ws>")) != std::string::npos;) want.replace(at, 4, ws);
    EXPECT_EQ(r.err, want);
    sim.writeFile("work/ws/" + std::string(c.file), saved);
  }
}

}  // namespace
}  // namespace pivrawf::e2e
