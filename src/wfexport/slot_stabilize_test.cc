/*
 * Checks that StabilizePythonOutputSlotIDs copies the slot ids held by built tasks into the SlotID
 * fields of a Go workflow source, and that it reports an error and leaves the source as it was
 * when the match is uncertain. A fixture test writes workflow.go into a temporary workspace, gets
 * a workflow by evaluating that text or by building one by hand, and passes it on with a JSON
 * array of tasks. The returned Error tests true on failure, so ASSERT_FALSE on it means success.
 * Messages are compared whole, so a change of wording there has to be made here too. The last test
 * covers stringLiteral without the fixture.
 */
#include "wfexport/slot_stabilize.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "go/parser.h"
#include "wfdsl/runner.h"
#include "wfexport/python_task.h"

namespace pivrawf::wfexport {
namespace {

using testutil::modeOf;
using testutil::readText;
using testutil::TempDir;
using testutil::writeText;

const auto& A = testutil::parseArray;

const char* kHeader = "package main\n\nimport . \"pivrawf/wfdsl\"\n\n";

// A new node with three outputs: one without SlotID, one with a blank
// SlotID, one already stable.
const char* kThreeOutputs = R"(// DefineWorkflow 定义工作流。
func DefineWorkflow() Workflow {
	src := DataflowNode("df_1", "源", DataflowConfig{})
	// 特征加工
	py := PythonNode("python_1", "特征", PythonConfig{
		InputDatasets: []string{"ds_in"},
		Outputs: []PythonOutput{
			{Name: "a", ParentDirID: "dir_1"}, // 第一个
			{SlotID: "  ", Name: "b"},
			{SlotID: "keep", Name: "c"},
		},
	}, After(src))
	return Workflow{
		Name:  "w",
		Nodes: []*WfNode{src, py},
	}
}
)";

// What gofmt prints for kThreeOutputs with the two slot ids filled in.
const char* kThreeOutputsStable = R"(// DefineWorkflow 定义工作流。
func DefineWorkflow() Workflow {
	src := DataflowNode("df_1", "源", DataflowConfig{})
	// 特征加工
	py := PythonNode("python_1", "特征", PythonConfig{
		InputDatasets: []string{"ds_in"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "a", ParentDirID: "dir_1"}, // 第一个
			{SlotID: "srv_7", Name: "b"},
			{SlotID: "keep", Name: "c"},
		},
	}, After(src))
	return Workflow{
		Name:  "w",
		Nodes: []*WfNode{src, py},
	}
}
)";

// The blanks in " python_1 " and " b" are deliberate: node ids and output names have to match
// after trimming. Output b gets srv_7 here, which shows that the id is taken from the task and not
// numbered afresh.
const char* kThreeOutputsTasks = R"([{"id":"df_1","params":{}},
  {"id":" python_1 ","params":{"outputDatasets":[{"id":"out_1","outputDsName":"a"},
    {"id":"srv_7","outputDsName":" b"},{"id":"keep","outputDsName":"c"}]}}])";

// GoogleTest builds a new fixture object for each test, so no workflow.go is left over from
// another one.
class SlotStabilizeTest : public ::testing::Test {
 protected:
  std::string path() const { return dir.path() + "/workflow.go"; }
  // Runs the source through the DSL and records a failure if that does not work. The message is
  // only read on failure, because GoogleTest evaluates the streamed part only then.
  wfdsl::Workflow evaluate(const std::string& source) {
    auto wf = wfdsl::executeWorkflowSource("workflow.go", source, {});
    EXPECT_TRUE(wf.has_value()) << wf.error().message();
    return wf ? *wf : wfdsl::Workflow{};
  }
  // A workflow with one Python node "python_1" whose outputs carry these
  // names and no SlotID.
  static wfdsl::Workflow pythonWorkflow(const std::vector<std::string>& names) {
    // Built by hand, not evaluated, so that a test can pair a known workflow with a source that
    // disagrees with it or does not even parse.
    wfdsl::Workflow wf;
    wf.arena = std::make_shared<wfdsl::NodeArena>();
    wfdsl::WfNode n;
    n.NodeID = "python_1";
    n.NodeType = std::string(wfdsl::TypePython);
    n.Python = std::make_shared<wfdsl::PythonConfig>();
    for (const std::string& name : names) {
      wfdsl::PythonOutput o;
      o.Name = name;
      n.Python->Outputs.push_back(o);
    }
    wf.add(std::move(n));
    return wf;
  }
  TempDir dir;
};

// Covers a multi-line literal with comments: ids go in for the missing and the blank SlotID,
// "keep" stays, and the comments survive the rewrite.
TEST_F(SlotStabilizeTest, WritesAllocatedIDsBackAndIsStableAfterwards) {
  const std::string source = std::string(kHeader) + kThreeOutputs;
  // Mode 0640 is set explicitly so that the check below can tell whether the rewritten file kept
  // its permissions.
  writeText(path(), source, 0640);
  wfdsl::Workflow wf = evaluate(source);
  ASSERT_FALSE(StabilizePythonOutputSlotIDs(dir.path(), wf, A(kThreeOutputsTasks)));
  EXPECT_EQ(readText(path()), std::string(kHeader) + kThreeOutputsStable);
  EXPECT_EQ(modeOf(path()), 0640u);

  // The next export finds every SlotID set and leaves the file alone.
  struct stat before{};
  ::stat(path().c_str(), &before);
  // Evaluates what is now on disk, so the second call sees the ids only if they were really
  // written.
  wfdsl::Workflow again = evaluate(readText(path()));
  // Nodes[1] is the Python node, after the dataflow source, and Outputs[1] is b, whose SlotID was
  // blank before the first call.
  ASSERT_EQ(again.Nodes[1]->Python->Outputs[1].SlotID, "srv_7");
  ASSERT_FALSE(StabilizePythonOutputSlotIDs(dir.path(), again, A(kThreeOutputsTasks)));
  struct stat after{};
  ::stat(path().c_str(), &after);
  EXPECT_EQ(readText(path()), std::string(kHeader) + kThreeOutputsStable);
  // Equal text alone would not show a rewrite with the same content; an unchanged inode shows that
  // the file was not replaced by a new one.
  EXPECT_EQ(before.st_ino, after.st_ino);
}

// Built by the Python builder from python.json: the output named like a
// server output keeps that slot, the new one gets out_1; a second export
// builds the same ids and rewrites nothing.
TEST_F(SlotStabilizeTest, BuilderAllocationsRoundTrip) {
  // The new output comes first and the one known to the server second, so matching by position
  // would give srv_7 to the wrong output.
  const std::string source = std::string(kHeader) + R"(func DefineWorkflow() Workflow {
	py := PythonNode("python_1", "p", PythonConfig{Outputs: []PythonOutput{{Name: "new"}, {Name: "bound"}}})
	return Workflow{Name: "w", Nodes: []*WfNode{py}}
}
)";
  writeText(path(), source);
  std::filesystem::create_directories(dir.path() + "/nodes/python_1");
  writeText(dir.path() + "/nodes/python_1/script.py", "print(1)\n");
  writeText(dir.path() + "/nodes/python_1/python.json",
            R"({"outputDatasets":[{"id":"srv_7","outputDsName":"bound","dsId":"d7","dataSource":{"dsId":"d7"}}]})");
  BuildContext ctx;
  ctx.workspaceDir = dir.path();
  // Wraps the single built task in an array, the form StabilizePythonOutputSlotIDs takes.
  auto build = [&](const wfdsl::Workflow& wf) {
    auto task = buildPythonTask(*wf.Nodes[0], ctx);
    EXPECT_TRUE(task.has_value()) << task.error().message();
    return json::Array{json::Value(task ? *task : json::Object{})};
  };
  wfdsl::Workflow wf = evaluate(source);
  json::Array first = build(wf);
  ASSERT_FALSE(StabilizePythonOutputSlotIDs(dir.path(), wf, first));
  const std::string stable = readText(path());
  EXPECT_NE(stable.find(R"({SlotID: "out_1", Name: "new"}, {SlotID: "srv_7", Name: "bound"})"), std::string::npos)
      << stable;

  wfdsl::Workflow again = evaluate(stable);
  json::Array second = build(again);
  // Compares the whole encoded tasks, so any member that changes between the two exports fails the
  // test, not just an id.
  EXPECT_EQ(json::encode(json::Value(second)), json::encode(json::Value(first)));
  ASSERT_FALSE(StabilizePythonOutputSlotIDs(dir.path(), again, second));
  EXPECT_EQ(readText(path()), stable);
}

TEST_F(SlotStabilizeTest, NothingToWriteTouchesNothing) {
  // Not even a missing workflow.go matters when nothing was allocated.
  wfdsl::Workflow wf = pythonWorkflow({});
  // An empty task list is accepted here because the node has no outputs. With one output and no
  // task for its node, the call fails, as AllocationsMustMatchTheBuiltOutputs shows.
  EXPECT_FALSE(StabilizePythonOutputSlotIDs(dir.path(), wf, A("[]")));
  EXPECT_FALSE(std::filesystem::exists(path()));
}

// Each SlotID goes in front of the existing fields on the same line: {Name: "x"} becomes {SlotID:
// "out_1", Name: "x"}. Both nodes have an output x with id out_1, so the edit must be found by
// node as well as by output name.
TEST_F(SlotStabilizeTest, InsertsIntoSingleLineLiterals) {
  const std::string in = std::string(kHeader) + R"(func DefineWorkflow() Workflow {
	a := PythonNode("python_1", "p", PythonConfig{Outputs: []PythonOutput{{Name: "x"}, {Name: "y", Desc: "d"}}})
	b := PythonNode("python_2", "q", PythonConfig{Outputs: []PythonOutput{{Name: "x"}}}, After(a))
	return Workflow{Name: "w", Nodes: []*WfNode{a, b}}
}
)";
  const std::string want = std::string(kHeader) + R"(func DefineWorkflow() Workflow {
	a := PythonNode("python_1", "p", PythonConfig{Outputs: []PythonOutput{{SlotID: "out_1", Name: "x"}, {SlotID: "out_2", Name: "y", Desc: "d"}}})
	b := PythonNode("python_2", "q", PythonConfig{Outputs: []PythonOutput{{SlotID: "out_1", Name: "x"}}}, After(a))
	return Workflow{Name: "w", Nodes: []*WfNode{a, b}}
}
)";
  writeText(path(), in);
  json::Array tasks = A(R"([
    {"id":"python_1","params":{"outputDatasets":[{"id":"out_1","outputDsName":"x"},{"id":"out_2","outputDsName":"y"}]}},
    {"id":"python_2","params":{"outputDatasets":[{"id":"out_1","outputDsName":"x"}]}}])");
  ASSERT_FALSE(StabilizePythonOutputSlotIDs(dir.path(), evaluate(in), tasks));
  EXPECT_EQ(readText(path()), want);
}

// The workflow and the task stay the same in all cases, python_1 with output a and id out_1; only
// the source text differs, so the expected error comes from reading that text.
TEST_F(SlotStabilizeTest, RefusesWhatItCannotProveAndLeavesTheFileAlone) {
  const std::string kUnclear =
      "Python 节点 \"python_1\" output1 (a) 的新 SlotID=out_1 无法无歧义写回 workflow.go；请显式填写 SlotID 后重新 export";
  // Names no node, unlike kUnclear: a single PythonNode call with an id that is not a string
  // literal blocks the write for the whole file, since that call might be the one for python_1.
  const std::string kDynamic =
      "workflow.go 含动态 PythonNode task ID，无法证明新 SlotID 的唯一写回位置；请显式填写 SlotID 后重新 export";
  const std::string kTasks = R"([{"id":"python_1","params":{"outputDatasets":[{"id":"out_1","outputDsName":"a"}]}}])";
  struct Case {
    std::string name;
    std::string body;  // DefineWorkflow's body
    std::string want;
  };
  // The match is made on the source text, not on what runs: the second call under "if false" still
  // counts, and " python_1" equals python_1 once trimmed. In the same way "a" and "a " are two
  // outputs with one name. A constant id is refused like a variable, although its value could be
  // worked out.
  std::vector<Case> cases = {
      {"dynamic id elsewhere",
       "\tid := \"python_2\"\n"
       "\ta := PythonNode(\"python_1\", \"p\", PythonConfig{Outputs: []PythonOutput{{Name: \"a\"}}})\n"
       "\tb := PythonNode(id, \"q\", PythonConfig{})\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a, b}}\n",
       kDynamic},
      {"constant id",
       "\tconst id = \"python_1\"\n"
       "\ta := PythonNode(id, \"p\", PythonConfig{Outputs: []PythonOutput{{Name: \"a\"}}})\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kDynamic},
      {"same id twice",
       "\ta := PythonNode(\"python_1\", \"p\", PythonConfig{Outputs: []PythonOutput{{Name: \"a\"}}})\n"
       "\tif false {\n"
       "\t\ta = PythonNode(\" python_1\", \"p\", PythonConfig{})\n"
       "\t}\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kUnclear},
      {"two outputs with the name",
       "\ta := PythonNode(\"python_1\", \"p\", PythonConfig{Outputs: []PythonOutput{{Name: \"a\"}, {Name: \"a \"}}})\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kUnclear},
      {"name not a literal",
       "\tn := \"a\"\n"
       "\ta := PythonNode(\"python_1\", \"p\", PythonConfig{Outputs: []PythonOutput{{Name: n}}})\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kUnclear},
      {"SlotID not a literal",
       "\ts := \"\"\n"
       "\ta := PythonNode(\"python_1\", \"p\", PythonConfig{Outputs: []PythonOutput{{SlotID: s, Name: \"a\"}}})\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kUnclear},
      {"outputs in a variable",
       "\touts := []PythonOutput{{Name: \"a\"}}\n"
       "\ta := PythonNode(\"python_1\", \"p\", PythonConfig{Outputs: outs})\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kUnclear},
      {"no call for the node",
       "\ta := RawTask(\"python_1\")\n"
       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{a}}\n",
       kUnclear},
      {"syntax error", "\treturn Workflow{\n",
       "解析 workflow.go 以持久化 SlotID 失败: workflow.go:7:3: expected '}', found 'EOF'"},
  };
  for (const Case& c : cases) {
    const std::string source = std::string(kHeader) + "func DefineWorkflow() Workflow {\n" + c.body + "}\n";
    writeText(path(), source);
    Error e = StabilizePythonOutputSlotIDs(dir.path(), pythonWorkflow({"a"}), A(kTasks));
    EXPECT_EQ(e.message(), c.want) << c.name;
    // Checked after each case, so a partial write before the refusal would be caught.
    EXPECT_EQ(readText(path()), source) << c.name;
  }
}

TEST_F(SlotStabilizeTest, AllocationsMustMatchTheBuiltOutputs) {
  struct Case {
    std::vector<std::string> names;
    std::string tasks;
    std::string want;
  };
  // Output numbers in the messages start at 1. In order, the cases are too few task outputs, no
  // task with the node's id, a blank id, an output entry that is not an object, a different name,
  // and a blank name. The last one fails although both names are blank, because a blank name
  // identifies nothing.
  std::vector<Case> cases = {
      {{"a", "b"}, R"([{"id":"python_1","params":{"outputDatasets":[{"id":"out_1","outputDsName":"a"}]}}])",
       "Python 节点 \"python_1\" output2 缺少可持久化的稳定 SlotID"},
      {{"a"}, R"([{"id":"other","params":{"outputDatasets":[{"id":"out_1","outputDsName":"a"}]}}])",
       "Python 节点 \"python_1\" output1 缺少可持久化的稳定 SlotID"},
      {{"a"}, R"([{"id":"python_1","params":{"outputDatasets":[{"id":" ","outputDsName":"a"}]}}])",
       "Python 节点 \"python_1\" output1 未分配稳定 SlotID"},
      {{"a"}, R"([{"id":"python_1","params":{"outputDatasets":["x"]}}])",
       "Python 节点 \"python_1\" output1 未分配稳定 SlotID"},
      {{"a"}, R"([{"id":"python_1","params":{"outputDatasets":[{"id":"s","outputDsName":"b"}]}}])",
       "Python 节点 \"python_1\" output1 无法证明 SlotID=s 对应当前输出名称"},
      {{" "}, R"([{"id":"python_1","params":{"outputDatasets":[{"id":"s","outputDsName":" "}]}}])",
       "Python 节点 \"python_1\" output1 无法证明 SlotID=s 对应当前输出名称"},
  };
  const std::string source = std::string(kHeader) + kThreeOutputs;
  // Written once for all cases, as each of them must fail without changing it; the single
  // comparison after the loop covers them together.
  writeText(path(), source);
  for (const Case& c : cases) {
    Error e = StabilizePythonOutputSlotIDs(dir.path(), pythonWorkflow(c.names), A(c.tasks));
    EXPECT_EQ(e.message(), c.want) << c.tasks;
  }
  EXPECT_EQ(readText(path()), source);
}

TEST_F(SlotStabilizeTest, WorkflowFileMustBeARegularFile) {
  json::Array tasks = A(R"([{"id":"python_1","params":{"outputDatasets":[{"id":"out_1","outputDsName":"a"}]}}])");
  // With an id to write, a missing file is an error, in contrast to NothingToWriteTouchesNothing.
  Error missing = StabilizePythonOutputSlotIDs(dir.path(), pythonWorkflow({"a"}), tasks);
  EXPECT_EQ(missing.message(),
            "检查 workflow.go 以持久化 SlotID 失败: lstat " + path() + ": no such file or directory");

  // The link target holds a valid workflow, so the refusal is due to the link itself. The relative
  // target resolves against the directory of the link.
  writeText(dir.path() + "/real.go", std::string(kHeader) + kThreeOutputs);
  ::symlink("real.go", path().c_str());
  Error link = StabilizePythonOutputSlotIDs(dir.path(), pythonWorkflow({"a"}), tasks);
  EXPECT_EQ(link.message(), "workflow.go 必须是普通文件且不能是符号链接");
  EXPECT_EQ(readText(dir.path() + "/real.go"), std::string(kHeader) + kThreeOutputs);
}

TEST(StringLiteral, OnlyStringLiterals) {
  // After C++ unescaping, the Go source holds a backslash and a letter in both strings. Go decodes
  // the escape in the quoted one and keeps it as text in the raw one.
  auto parsed = go::parser::parseFile("x.go", "package p\nvar _ = f(\"a\\tb\", `raw\\n`, x, 1, 'c')\n");
  ASSERT_TRUE(parsed.has_value());
  std::vector<std::optional<std::string>> got;
  go::ast::inspect(parsed->ast, [&](const go::ast::Node* n) {
    if (const auto* call = go::ast::as<go::ast::CallExpr>(n)) {
      for (const go::ast::Expr* a : call->Args) got.push_back(stringLiteral(a));
    }
    // Returning true lets the walk go on into the children; the call sits below the variable
    // declaration.
    return true;
  });
  // The identifier, the integer and the character literal give no value, which keeps "not a string
  // literal" apart from an empty string.
  std::vector<std::optional<std::string>> want = {"a\tb", "raw\\n", std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace pivrawf::wfexport
