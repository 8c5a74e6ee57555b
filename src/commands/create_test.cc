/*
 * Checks the create command at two levels. The skeleton tests render workflow.go in memory, run it
 * through the workflow evaluator and the Go formatter, and compare names, node ids and layout. The
 * command tests install the flags on a bare command and run it against a temporary directory, then
 * look at the returned error, the files on disk and the captured output. They share the global cli
 * settings, which the fixture saves, redirects and puts back around each test.
 */
#include "commands/create.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/fsutil.h"
#include "base/strings.h"
#include "cli/settings.h"
#include "go/format.h"
#include "wfdsl/runner.h"
#include "wfdsl/validate.h"

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

// What gofmt makes of the shared header: the indented lines of the package
// doc comment become a code block.
constexpr std::string_view kHeaderAsPrinted =
    "// workflow.go 是本工作流结构（节点 + 依赖）的事实源。\n"
    "// 修改后执行 pivrawf export 验证，再 pivrawf save-draft 保存。\n"
    "//\n"
    "// 节点源文件约定:\n"
    "//\n"
    "//\tDATAFLOW/DB_DATAFLOW 节点 -> nodes/<节点ID>/etl.go      (pivraetl DSL，可附 *.sql)\n"
    "//\tPYTHON 节点              -> nodes/<节点ID>/script.py    (脚本正文)\n"
    "//\t                            nodes/<节点ID>/python.json  (服务端字段透传，勿手改)\n"
    "//\n"
    "// 依赖写法: After(n) 成功后 / AfterFailure(n) 失败后 / AfterAny(n) 完成后\n";

// Cuts off the leading comment, the part gofmt rewrites, so the rest can be compared byte for
// byte. The source must contain the package line; without it substr would throw.
std::string afterHeader(const std::string& source) { return source.substr(source.find("package main\n")); }

// displayName is only the suffix that the skeleton adds to the workflow name, not the whole node
// name.
struct SkeletonCase {
  const char* type;
  const char* nodeID;
  const char* displayName;
};

// Every skeleton evaluates, validates (except the empty orchestration) and
// is laid out as gofmt lays it out; a name with quotes and backslashes
// stays one Go string.
TEST(CreateSkeleton, EvaluatesValidatesAndFormatsLikeGofmt) {
  // Quotes and a backslash would end or alter a Go string if they were not escaped, and the
  // Chinese text shows that non-ASCII characters survive the round trip.
  const std::string name = "销售 \"日报\" \\ v2";
  const SkeletonCase cases[] = {
      {"DATAFLOW", "dataflow_abcd1234", "_数据流"}, {"DB_DATAFLOW", "dataflow_abcd1234", "_数据流"},
      {"PYTHON", "python_abcd1234", "_python"},     {"HTTP", "http_abcd1234", "_http"},
      {"SQL", "sql_abcd1234", "_sql"},
  };
  // Covers the five types that have a starter node. The orchestration is handled after the loop
  // because it has no node to inspect and is not passed to Validate.
  for (const SkeletonCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::string source = renderCreateWorkflowSource(c.type, c.nodeID, name);
    auto wf = wfdsl::executeWorkflowSource("workflow.go", source, {});
    ASSERT_TRUE(wf) << wf.error().message();
    EXPECT_FALSE(wfdsl::Validate(*wf)) << wfdsl::Validate(*wf).message();
    EXPECT_EQ(wf->Name, name);
    // Must stop the test on failure, as the next lines index the first node.
    ASSERT_EQ(wf->Nodes.size(), 1u);
    EXPECT_EQ(wf->Nodes[0]->NodeID, c.nodeID);
    EXPECT_EQ(wf->Nodes[0]->NodeName, name + c.displayName);

    auto formatted = go::format(source);
    ASSERT_TRUE(formatted) << formatted.error().message();
    // Only the header may differ from the formatter's output. Everything from the package line on
    // must already be in gofmt layout, which pins the alignment spaces in the create bodies.
    EXPECT_EQ(*formatted, std::string(kHeaderAsPrinted) + afterHeader(source));
  }

  std::string orchestration = renderCreateWorkflowSource("ORCHESTRATION", "", "统一调度");
  auto wf = wfdsl::executeWorkflowSource("workflow.go", orchestration, {});
  ASSERT_TRUE(wf) << wf.error().message();
  EXPECT_TRUE(wf->Nodes.empty());
  // gofmt pulls the closing brace of the return literal up to its first
  // line and moves the comments below it.
  auto formatted = go::format(orchestration);
  ASSERT_TRUE(formatted) << formatted.error().message();
  // Searches for the changed fragment instead of comparing the whole file, so the wording of the
  // guidance comments above the return can change without breaking this test.
  EXPECT_NE(formatted->find("\treturn Workflow{Name: \"统一调度\", Nodes: []*WfNode{}}// CrossBatch: []CrossBatchDep{\n"
                            "\t// \t{Consumer: \"<作业B名>\", Dataset: \"<数据集名或dsId>\", Reason: \"读上一批（T-1）产物\"},\n"
                            "\t// },\n\n}\n"),
            std::string::npos)
      << *formatted;
}

// Pins the full text for one type, with name q becoming the node name q_sql, along with the exact
// SQL and HTTP starter files.
TEST(CreateSkeleton, ExactSQLFile) {
  EXPECT_EQ(afterHeader(renderCreateWorkflowSource("SQL", "sql_12345678", "q")),
            "package main\n\nimport . \"pivrawf/wfdsl\"\n\n"
            "func DefineWorkflow() Workflow {\n"
            "\tnode := SQLNode(\"sql_12345678\", \"q_sql\", SQLConfig{ConnID: \"<cnId>\", AccountID: \"<acId>\", "
            "SQLFile: \"query.sql\"})\n"
            "\n"
            "\treturn Workflow{\n"
            "\t\tName:   \"q\",\n"
            "\t\tParams: []Param{},\n"
            "\t\tNodes:  []*WfNode{node},\n"
            "\t}\n"
            "}\n");
  EXPECT_EQ(createStarterFileContent("SQL"), "-- 工作流 SQL 节点；请配置 SQLConfig.ConnID / AccountID\nSELECT 1;\n");
  EXPECT_EQ(createStarterFileContent("HTTP"), "{}\n");
}

class CreateCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-create-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so the string's own storage is
    // passed and tmpl holds the real path afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    saved_ = cli::settings();
    cli::settings().out = &out_;
    cli::settings().err = &err_;
    cli::settings().outputFormat = "auto";
    // The ws directory is deliberately not created, so a test can tell whether the command made
    // it.
    cli::settings().workspaceDir = dir_ + "/ws";
  }
  void TearDown() override {
    // The settings point at this fixture's streams, so they must be restored before those streams
    // are destroyed.
    cli::settings() = saved_;
    stdfs::remove_all(dir_);
  }
  // Builds a fresh command for each call, so flags from one run do not carry over to the next. It
  // calls run directly without cli::ExecuteC, which is why the fixture fills in the settings by
  // hand.
  Error runCommand(std::vector<std::string> args) {
    cli::Command cmd("create", "");
    installCreate(cmd, nullptr);
    std::vector<std::string> positional;
    if (Error e = cmd.parseFlags(args, positional)) return e;
    return cmd.run(cmd, positional);
  }

  std::string dir_;
  std::ostringstream out_, err_;
  cli::Settings saved_;
};

// The first two cases fail in the flag check and the last two in the type check. Both come before
// any directory is made, which the final expectation confirms.
TEST_F(CreateCommandTest, RefusesTypesAndMissingFlags) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--parent-dir", "d"}, "required flag(s) \"name\" not set"},
      {{}, "required flag(s) \"name\", \"parent-dir\" not set"},
      {{"--name", "n", "--parent-dir", "d", "--type", "SHELL"},
       "8.2.0 工作流后端不支持 SHELL TaskNode（发布校验器未注册该类型）；请改用 Python 节点或平台支持的作业类型"},
      {{"--name", "n", "--parent-dir", "d", "--type", "python"},
       "不支持的 --type \"python\"（8.2.0 可选 DATAFLOW / DB_DATAFLOW / PYTHON / HTTP / SQL / ORCHESTRATION）"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runCommand(c.args).message(), c.message);
  }
  EXPECT_FALSE(stdfs::exists(dir_ + "/ws"));
}

// The second run changes both the name and the type, so a stray write would show up either as
// different state bytes or as a python_ directory beside the sql_ one.
TEST_F(CreateCommandTest, SecondCreateIntoTheSameDirectoryWritesNothing) {
  ASSERT_FALSE(runCommand({"--name", "n", "--parent-dir", "d", "--type", "SQL"}));
  std::string before = *fs::readFile(dir_ + "/ws/_wf_state.json");
  Error e = runCommand({"--name", "m", "--parent-dir", "d", "--type", "PYTHON"});
  EXPECT_EQ(e.message(), dir_ + "/ws/workflow.go 已存在，请换一个工作目录");
  EXPECT_EQ(*fs::readFile(dir_ + "/ws/_wf_state.json"), before);
  int nodeDirs = 0;
  for (const auto& entry : stdfs::directory_iterator(dir_ + "/ws/nodes")) {
    EXPECT_TRUE(str::contains(entry.path().filename().string(), "sql_"));
    ++nodeDirs;
  }
  EXPECT_EQ(nodeDirs, 1);
}

TEST_F(CreateCommandTest, DefaultDirectoryUnderTMPDIR) {
  // An empty workspace directory is what makes the command choose its default location.
  cli::settings().workspaceDir.clear();
  std::string tmp = dir_ + "/tmp";
  stdfs::create_directories(tmp);
  const char* old = std::getenv("TMPDIR");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  std::string saved = old != nullptr ? old : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  cli::settings().outputFormat = "json";
  Error e = runCommand({"--name", "n", "--parent-dir", "d", "--type", "ORCHESTRATION"});
  // TMPDIR is put back before the first assertion, so a failure here cannot leave the changed
  // value for later tests.
  if (old != nullptr) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ASSERT_FALSE(e) << e.message();
  std::vector<std::string> made;
  for (const auto& entry : stdfs::directory_iterator(tmp)) made.push_back(entry.path().filename().string());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0].starts_with("pivrawf_r")) << made[0];
  // The directory name is the 8-character prefix plus a 24-character workflow id, 32 in all.
  EXPECT_EQ(made[0].size(), std::string("pivrawf_").size() + 24);
  std::string ws = tmp + "/" + made[0];
  EXPECT_NE(out_.str().find("\"workDir\": \"" + ws + "\""), std::string::npos) << out_.str();
  // The closing bracket straight after workflow.go proves that no node file is listed for an
  // orchestration.
  EXPECT_NE(out_.str().find("\"files\": [\n    \"" + ws + "/workflow.go\"\n  ]"), std::string::npos) << out_.str();
  EXPECT_TRUE(stdfs::is_directory(ws + "/nodes"));
  EXPECT_TRUE(stdfs::is_empty(ws + "/nodes"));
}

}  // namespace
}  // namespace pivrawf::commands
