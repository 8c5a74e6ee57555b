// pivrawf fmt as a user meets it: the real binary formatting a
// workspace's workflow.go, checking it, and refusing broken source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e_util.h"

namespace pivrawf {
namespace {

using e2e::RunResult;

// Differs from kCanonical in three spots: the indented PYTHON line has no empty comment line
// before it and uses spaces, and the values after CPU and Name are not aligned with their
// neighbours.
constexpr const char* kMessy =
    "// 本文件由 pivrawf 生成，是工作流结构（节点 + 依赖）的事实源。\n"
    "//\n"
    "// 节点源文件约定:\n"
    "//   PYTHON 节点 -> nodes/<节点ID>/script.py\n"
    "package main\n\nimport . \"pivrawf/wfdsl\"\n\n"
    "func DefineWorkflow() Workflow {\n"
    "\tn1 := PythonNode(\"python_1\", \"清洗\", PythonConfig{\n"
    "\t\tInputDatasets: []string{\"ds_1\"},\n"
    "\t\tCPU: 2,\n"
    "\t})\n"
    "\treturn Workflow{\n"
    "\t\tName: \"w\",\n"
    "\t\tNodes: []*WfNode{n1},\n"
    "\t}\n}\n";

// The expected bytes. Values line up after the longest key of their block: "InputDatasets:" takes
// 14 columns plus one space, so "CPU:" gets 11 spaces to reach the same column.
constexpr const char* kCanonical =
    "// 本文件由 pivrawf 生成，是工作流结构（节点 + 依赖）的事实源。\n"
    "//\n"
    "// 节点源文件约定:\n"
    "//\n"
    "//\tPYTHON 节点 -> nodes/<节点ID>/script.py\n"
    "package main\n\nimport . \"pivrawf/wfdsl\"\n\n"
    "func DefineWorkflow() Workflow {\n"
    "\tn1 := PythonNode(\"python_1\", \"清洗\", PythonConfig{\n"
    "\t\tInputDatasets: []string{\"ds_1\"},\n"
    "\t\tCPU:           2,\n"
    "\t})\n"
    "\treturn Workflow{\n"
    "\t\tName:  \"w\",\n"
    "\t\tNodes: []*WfNode{n1},\n"
    "\t}\n}\n";

class FmtE2E : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the template has to be a writable string, and
    // dir_ is taken from it only after the call succeeded.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pivrawf-fmt-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file() const { return dir_ + "/workflow.go"; }
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and
  // closed before the binary opens the file.
  void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  std::string read() const { return *fs::readFile(file()); }
  RunResult pivrawf(std::vector<std::string> args) {
    args.insert(args.begin(), e2e::binaryPath("pivrawf"));
    e2e::RunOptions options;
    options.env = {"PIVRACLI_USAGE_STATS=0"};
    return e2e::run(std::move(args), options);
  }

  std::string dir_;
};

TEST_F(FmtE2E, FormatsTheWorkspaceFile) {
  write(kMessy);
  RunResult r = pivrawf({"fmt", "--dir", dir_});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "已格式化 " + file() + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read(), kCanonical);

  // The second run names the file instead of the directory and finds canonical text, so it reports
  // neither a change nor a write.
  RunResult again = pivrawf({"fmt", file(), "--format", "json"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "{\n  \"changed\": false,\n  \"check\": false,\n  \"path\": \"" + file() +
                           "\",\n  \"written\": false\n}\n");
}

TEST_F(FmtE2E, CheckReportsWithoutWriting) {
  write(kMessy);
  RunResult r = pivrawf({"fmt", "--check", "--dir", dir_});
  // With --check, exit code 1 means formatting is needed: the bare path goes to stdout, the advice
  // to stderr.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, file() + "\n");
  EXPECT_EQ(r.err, file() + " 需要格式化（运行 pivrawf fmt 修正）\n");
  EXPECT_EQ(read(), kMessy);

  write(kCanonical);
  RunResult ok = pivrawf({"fmt", "--check", dir_});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
}

TEST_F(FmtE2E, BrokenSourceIsAPositionedErrorAndStaysUntouched) {
  const std::string broken = "package main\n\nfunc DefineWorkflow() Workflow {\n\treturn Workflow{Name: \"w\"\n}\n";
  write(broken);
  RunResult r = pivrawf({"fmt", "--dir", dir_});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, file() + ":4:27: missing ',' before newline in composite literal (and 1 more errors)\n");
  EXPECT_EQ(read(), broken);
}

}  // namespace
}  // namespace pivrawf
