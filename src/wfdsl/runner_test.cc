// ExecuteWorkflow end to end: a generated workflow.go, the DSL's
// constructor rules as workflow.go sees them, and every failure step.
#include "wfdsl/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "base/json.h"
#include "wfdsl/validate.h"

namespace pivrawf::wfdsl {
namespace {

// Runs Go workflow scripts through ExecuteWorkflow and compares the resulting model, or the exact
// error text, with what is expected. Most tests pass a script to execute(), which writes it as
// workflow.go in a fresh temporary directory and evaluates it there; errorOf() reduces the same
// path to its message. Tests that need their own interpreter options, a directory without a
// workflow.go or the stored fixture call ExecuteWorkflow directly. The directory may vanish before
// the result is examined, because the source has been read and converted by then. Expected
// messages contain line and column numbers, so moving text inside a script changes them.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six trailing X characters in place, so this must be a writable array
    // and not a pointer to a literal. It returns a pointer into that array, which path_ copies
    // before the array goes out of scope.
    char tmpl[] = "/tmp/interp_runner_XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  // Removes the directory with everything in it; the exit status is dropped, so a failed cleanup
  // does not fail a test. Each object stands for one directory, so it is kept as a local and not
  // copied.
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A
    // stream that stayed open could leave the text buffered when ExecuteWorkflow reads the file.
    std::ofstream(path_ + "/" + name) << text;
  }

 private:
  std::string path_;
};

// Uses the interpreter's default options. The temporary directory is destroyed on return, after
// the Workflow or the error has been produced.
Result<Workflow> execute(const std::string& source) {
  TempDir dir;
  dir.write("workflow.go", source);
  return ExecuteWorkflow(dir.path());
}

// An empty string means the script evaluated successfully, so a case that expects a failure shows
// up as a plain text mismatch when the script unexpectedly works.
std::string errorOf(const std::string& source) {
  auto wf = execute(source);
  return wf ? std::string() : wf.error().message();
}

TEST(RunnerTest, GeneratedWorkflowEvaluatesAndValidates) {
  auto wf = ExecuteWorkflow(std::string(PIVRAWF_SOURCE_DIR) + "/src/wfdsl/testdata/generated");
  ASSERT_TRUE(wf) << wf.error().message();
  EXPECT_EQ(wf->Name, "bench_workflow");
  EXPECT_EQ(wf->Nodes.size(), 40u);
  EXPECT_EQ(wf->CrossBatch.size(), 1u);
  // Validate returns an error that tests true when there is a problem, so false means valid. The
  // second call runs only when the expectation fails, to supply its message.
  EXPECT_FALSE(Validate(*wf)) << Validate(*wf).message();
  // Dependencies point at the very nodes listed in Nodes.
  std::set<const WfNode*> listed(wf->Nodes.begin(), wf->Nodes.end());
  // Counted so that the loop cannot pass for want of work: if conversion dropped the dependencies,
  // nothing inside would be checked, and the lower bound after it catches that.
  size_t deps = 0;
  for (const WfNode* n : wf->Nodes) {
    for (const Dep& d : n->DepsList) {
      // The set compares addresses, so an equal copy of a listed node would fail here. Only the
      // same object counts.
      EXPECT_TRUE(listed.count(d.Node)) << n->NodeID;
      ++deps;
    }
  }
  EXPECT_GT(deps, 20u);
  ASSERT_EQ(wf->Params.size(), 6u);
  EXPECT_EQ(wf->Params[1].DefaultValue.kind(), AnyValue::Kind::kNumber);
  EXPECT_EQ(wf->Params[5].DefaultValue.kind(), AnyValue::Kind::kFloat);
}

TEST(RunnerTest, ConstructorRulesAsScriptsSeeThem) {
  auto wf = execute(R"(package main

import . "pivrawf/wfdsl"

func DefineWorkflow() Workflow {
	values := []string{"a", "b"}
	enum := ParamEnum(values...)
	values[0] = "changed"
	raw := RawTask("raw_1")
	cfg := DataflowConfig{Desc: "first"}
	df := DataflowNode("df_1", "清洗", cfg, After(raw), AfterAny(raw))
	cfg.Desc = "second"
	return Workflow{
		Name: "w",
		Params: []Param{
			TimeParam("t", "2024-01-01 00:00:00"),
			BoolParam("b", true),
			StringParam("e", "a", enum),
			NumberParam("n", ExactNumber("1.50")),
			NumberParam("i", 3),
			NumberParam("f", float32(0.1), ParamEnum("0.1")),
		},
		Nodes: []*WfNode{raw, df},
	}
}
)");
  ASSERT_TRUE(wf) << wf.error().message();
  const auto& p = wf->Params;
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].ValueType, "DATE");
  EXPECT_EQ(p[1].ValueType, "STRING");
  EXPECT_EQ(p[1].DefaultValue.str(), "true");
  // Passing values... hands over the slice itself, which shares its array with the script. The
  // later write of "changed" to values[0] would therefore appear here unless ParamEnum had copied
  // the elements when called.
  EXPECT_EQ(p[2].OptionValue.items(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p[3].DefaultValue.kind(), AnyValue::Kind::kNumber);
  // ExactNumber keeps the spelling it was given, including the trailing zero that a float would
  // lose by printing as 1.5.
  EXPECT_EQ(p[3].DefaultValue.str(), "1.50");
  // The untyped constant 3 takes Go's default type int, so it arrives as an integer and not as the
  // exact or float kind of its neighbours.
  EXPECT_EQ(p[4].DefaultValue.kind(), AnyValue::Kind::kInt);
  // A float32 prints and encodes at its own precision, as Go's would; at
  // float64's it would read 0.10000000149011612 and miss its enum.
  EXPECT_EQ(p[5].DefaultValue.text(), "0.1");
  auto encoded = p[5].DefaultValue.toJSON();
  ASSERT_TRUE(encoded) << encoded.error().message();
  EXPECT_EQ(json::encode(*encoded), "0.1");
  EXPECT_TRUE(p[0].Customize);
  // No enum was given, yet the list is not nil. The difference shows in JSON, where Go encodes a
  // nil slice as null and an empty one as [].
  EXPECT_FALSE(p[0].OptionValue.isNil());
  EXPECT_EQ(p[0].ParamType, "WORKFLOW");
  const WfNode* raw = wf->Nodes[0];
  const WfNode* df = wf->Nodes[1];
  EXPECT_EQ(raw->NodeType, "RAW");
  // RawTask takes only an ID, so the name stays empty, but the node still gets a configuration
  // record of its own.
  EXPECT_EQ(raw->NodeName, "");
  ASSERT_NE(raw->Raw, nullptr);
  // The configuration was passed by value, so setting cfg.Desc to "second" after the call changes
  // only the script's variable.
  EXPECT_EQ(df->Dataflow->Desc, "first");
  // Both options name the same upstream node. They stay two entries in argument order, told apart
  // by condition, and are not merged into one.
  ASSERT_EQ(df->DepsList.size(), 2u);
  EXPECT_EQ(df->DepsList[0].Node, raw);
  EXPECT_EQ(df->DepsList[0].Condition, "SUCCESS");
  EXPECT_EQ(df->DepsList[1].Condition, "ALL");
}

TEST(RunnerTest, ScriptFeaturesBuildTheModel) {
  // Loops, maps, closures, methods and a ParamOption written in the script.
  auto wf = execute(R"(package main

import . "pivrawf/wfdsl"

type builder struct {
	nodes []*WfNode
	byID  map[string]*WfNode
}

func (b *builder) sql(id string, deps ...Dep) *WfNode {
	n := SQLNode(id, "n_"+id, SQLConfig{ConnID: "c", AccountID: "a", SQLFile: "query.sql", Retry: RetryConfig{Max: len(b.nodes)}}, deps...)
	b.nodes = append(b.nodes, n)
	b.byID[id] = n
	return n
}

func frozen(p *Param) { p.Freeze = true }

func DefineWorkflow() Workflow {
	b := &builder{byID: map[string]*WfNode{}}
	prev := b.sql("s0")
	for i := range 3 {
		prev = b.sql(string(rune('a'+i)), After(prev))
	}
	var opt ParamOption = frozen
	return Workflow{Name: "loop", Params: []Param{StringParam("x", "1", opt, ParamRequired())}, Nodes: b.nodes}
}
)");
  ASSERT_TRUE(wf) << wf.error().message();
  ASSERT_EQ(wf->Nodes.size(), 4u);
  EXPECT_EQ(wf->Nodes[3]->NodeID, "c");
  // Retry.Max is len(b.nodes) taken before the append, so s0 gets 0 and the loop's a, b and c get
  // 1, 2 and 3. This also shows that the pointer receiver keeps its changes between calls.
  EXPECT_EQ(wf->Nodes[3]->SQL->Retry.Max, 3);
  EXPECT_EQ(wf->Nodes[3]->DepsList[0].Node, wf->Nodes[2]);
  // The script's own function is assigned to a ParamOption variable and receives a pointer to the
  // parameter, so its write must reach the returned Param. ParamRequired follows it in the same
  // list, and both effects have to survive.
  EXPECT_TRUE(wf->Params[0].Freeze);
  EXPECT_TRUE(wf->Params[0].Required);
  EXPECT_FALSE(Validate(*wf)) << Validate(*wf).message();
}

// What the model holds does not depend on the workflow's size:
// dependencies and shared configurations keep their identity, an upstream
// reached only through a dependency is still made, and a value whose text
// comes from its String method gets it.
TEST(RunnerTest, ModelIsTheSameForSmallAndLargeWorkflows) {
  // The script uses count, sharing, unlisted and labelled without declaring them. Go accepts
  // package-level declarations in any order, so each variant appends its constants at the end. The
  // script has its own itoa because it can import nothing but the DSL package.
  const std::string head = R"(package main

import . "pivrawf/wfdsl"

type label struct{ n int }

func (l label) String() string { return "label " + itoa(l.n) }

func itoa(i int) string {
	if i == 0 {
		return "0"
	}
	s := ""
	for ; i > 0; i /= 10 {
		s = string(rune('0'+i%10)) + s
	}
	return s
}

func DefineWorkflow() Workflow {
	shared := &DataflowConfig{Desc: "shared"}
	hidden := RawTask("hidden")
	var nodes []*WfNode
	for i := 0; i < count; i++ {
		var deps []Dep
		if i > 0 {
			deps = append(deps, After(nodes[i-1]))
		}
		if i == count/2 && unlisted {
			deps = append(deps, AfterFailure(hidden))
		}
		var n *WfNode
		if i%7 == 3 && labelled {
			n = ParameterAssignmentNode("pa_"+itoa(i), "赋值_"+itoa(i), ParameterAssignmentConfig{
				DataSourceType: "DATABASE",
				FieldMappings:  []ParameterFieldMapping{{ParamName: "p", DefaultValue: label{i}}},
			}, deps...)
		} else {
			n = DataflowNode("df_"+itoa(i), "清洗_"+itoa(i), DataflowConfig{Desc: itoa(i)}, deps...)
			if i%5 == 0 && sharing {
				n.Dataflow = shared
			}
		}
		nodes = append(nodes, n)
	}
	return Workflow{Name: "sizes", Nodes: nodes}
}
)";
  struct Variant {
    const char* name;
    bool sharing, unlisted, labelled;
  };
  // Each feature is switched on alone first, so a failure points at one cause, and then all
  // together, where they can interact.
  const Variant variants[] = {
      {"plain", false, false, false},
      {"shared configuration", true, false, false},
      {"unlisted upstream", false, true, false},
      {"value with a String method", false, false, true},
      {"all together", true, true, true},
  };
  for (const Variant& v : variants) {
    for (int count : {40, 700}) {
      SCOPED_TRACE(std::string(v.name) + " with " + std::to_string(count) + " nodes");
      std::string source = head + "const count = " + std::to_string(count) + "\n" +
                           "const sharing = " + (v.sharing ? "true" : "false") + "\n" +
                           "const unlisted = " + (v.unlisted ? "true" : "false") + "\n" +
                           "const labelled = " + (v.labelled ? "true" : "false") + "\n";
      auto wf = execute(source);
      ASSERT_TRUE(wf) << wf.error().message();
      ASSERT_EQ(wf->Nodes.size(), static_cast<size_t>(count));
      // Reset for every evaluation, because each one builds its own model and addresses from an
      // earlier one mean nothing here.
      const DataflowConfig* shared = nullptr;
      for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const WfNode* n = wf->Nodes[static_cast<size_t>(i)];
        // Mirrors the script's branch order: the label test comes before sharing. With everything
        // on, node 10 meets both conditions (10 % 7 is 3 and 10 % 5 is 0) and becomes a parameter
        // assignment without a Dataflow configuration.
        const bool labelled = v.labelled && i % 7 == 3;
        EXPECT_EQ(n->NodeID, (labelled ? "pa_" : "df_") + std::to_string(i));
        // Every node but the first depends on its predecessor, and the middle one, index 20 of 40
        // or 350 of 700, gains the unlisted upstream as a second entry.
        size_t wantDeps = (i > 0 ? 1 : 0) + (v.unlisted && i == count / 2 ? 1 : 0);
        ASSERT_EQ(n->DepsList.size(), wantDeps);
        if (i > 0) {
          EXPECT_EQ(n->DepsList[0].Node, wf->Nodes[static_cast<size_t>(i - 1)]);
          EXPECT_EQ(n->DepsList[0].Condition, "SUCCESS");
        }
        if (wantDeps == 2) {
          // This node is absent from Nodes, so the dependency is the only way to reach it. It must
          // still be a complete node and not a null or empty placeholder.
          const WfNode* hidden = n->DepsList[1].Node;
          ASSERT_NE(hidden, nullptr);
          EXPECT_EQ(hidden->NodeID, "hidden");
          EXPECT_EQ(hidden->NodeType, "RAW");
          EXPECT_EQ(n->DepsList[1].Condition, "FAILURE");
        }
        if (labelled) {
          ASSERT_NE(n->ParameterAssignment, nullptr);
          ASSERT_EQ(n->ParameterAssignment->FieldMappings.size(), 1u);
          const AnyValue& value = n->ParameterAssignment->FieldMappings[0].DefaultValue;
          EXPECT_EQ(value.kind(), AnyValue::Kind::kOther);
          EXPECT_EQ(value.text(), "label " + std::to_string(i));
          // Labelled nodes have no Dataflow configuration, so the checks below do not apply to
          // them.
          continue;
        }
        ASSERT_NE(n->Dataflow, nullptr);
        if (v.sharing && i % 5 == 0) {
          EXPECT_EQ(n->Dataflow->Desc, "shared");
          // Node 0 is the first to share, and its address becomes the reference. From node 5 on,
          // the comparison proves that one configuration object serves them all; equal text alone
          // would not.
          if (shared == nullptr) shared = n->Dataflow.get();
          EXPECT_EQ(n->Dataflow.get(), shared);
        } else {
          EXPECT_EQ(n->Dataflow->Desc, std::to_string(i));
        }
      }
    }
  }
}

// A value of a script type in an `any` field is printed as fmt prints it:
// through its Error or String method, which runs after DefineWorkflow has
// returned; a method that panics or exceeds the budget reads as its panic,
// and never ends the process.
TEST(RunnerTest, AnyValuesOfScriptTypesPrintThroughTheirMethods) {
  const std::string source = R"(package main

import . "pivrawf/wfdsl"

type label struct{ n int }

func (l label) String() string { return "label " + string(rune('0'+l.n)) }

type failure struct{}

func (failure) Error() string { return "failed" }

type boom struct{}

func (boom) String() string { panic("boom") }

type spin struct{}

func (spin) String() string {
	for {
	}
}

type deep struct{ n int }

func (d deep) String() string {
	if d.n == 0 {
		return ""
	}
	return deep{d.n - 1}.String() + "x"
}

type byPointer struct{ n int }

func (p *byPointer) String() string { return "pointer" }

type plain struct{ n int }

func DefineWorkflow() Workflow {
	values := []any{label{7}, failure{}, boom{}, deep{3}, deep{1 << 20}, byPointer{2}, &byPointer{3}, plain{4}, spin{}, label{8}}
	var mappings []ParameterFieldMapping
	for _, v := range values {
		mappings = append(mappings, ParameterFieldMapping{ParamName: "p", DefaultValue: v})
	}
	n := ParameterAssignmentNode("pa", "赋值", ParameterAssignmentConfig{DataSourceType: "DATABASE", FieldMappings: mappings})
	return Workflow{Name: "texts", Nodes: []*WfNode{n}}
}
)";
  TempDir dir;
  dir.write("workflow.go", source);
  go::interp::Options options;
  // Small limits let the endless loop and the deep recursion end quickly. Both numbers are quoted
  // in the expected texts below, so they must change together.
  options.maxSteps = 1'000'000;
  options.maxCallDepth = 1'000;
  auto wf = ExecuteWorkflow(dir.path(), options);
  ASSERT_TRUE(wf) << wf.error().message();
  const auto& mappings = wf->Nodes[0]->ParameterAssignment->FieldMappings;
  // Entries match the script's values by position. Going too deep ends only that one value, and
  // later ones still print, whereas spin uses up the steps, so label{8} after it fails although it
  // is cheap. Values that should print normally must come before spin. byPointer{2} prints as {2}
  // because a pointer-receiver method is not in the value's method set, while &byPointer{3} has
  // it.
  const char* want[] = {
      "label 7",
      "failed",
      "%!v(PANIC=String method: boom)",
      "xxx",
      "%!v(PANIC=String method: evaluation stopped: calls nested more than 1000 deep)",
      "{2}",
      "pointer",
      "{4}",
      "%!v(PANIC=String method: evaluation stopped: the script ran more than 1000000 steps)",
      // The budget is the whole evaluation's: spent, it stays spent.
      "%!v(PANIC=String method: evaluation stopped: the script ran more than 1000000 steps)",
  };
  ASSERT_EQ(mappings.size(), std::size(want));
  for (size_t i = 0; i < mappings.size(); ++i) {
    SCOPED_TRACE(i);
    // The kind is the same whether the text came from a method, from a panic or from plain field
    // formatting.
    EXPECT_EQ(mappings[i].DefaultValue.kind(), AnyValue::Kind::kOther);
    EXPECT_EQ(mappings[i].DefaultValue.text(), want[i]);
  }
}

TEST(RunnerTest, QualifiedImport) {
  auto wf = execute(R"(package main

import w "pivrawf/wfdsl"

func DefineWorkflow() w.Workflow {
	n := w.ShellNode("sh_1", "shell", w.ShellConfig{ScriptFile: "script.sh"})
	return w.Workflow{Name: "q", Nodes: []*w.WfNode{n}}
}
)");
  ASSERT_TRUE(wf) << wf.error().message();
  EXPECT_EQ(wf->Nodes[0]->NodeType, "SHELL");
  // This DefineWorkflow also has the wrong signature, but the unused import is reported because
  // the file is checked before the function is looked up.
  EXPECT_EQ(errorOf("package main\n\nimport \"pivrawf/wfdsl\"\n\nfunc DefineWorkflow() {}\n"),
            "workflow.go 语法或类型错误: workflow.go:3:8: \"pivrawf/wfdsl\" imported and not used");
}

// DSL records copy as Go structs do, nested and embedded records included.
TEST(RunnerTest, RecordAssignmentCopiesNestedAndEmbeddedRecords) {
  auto wf = execute(R"(package main

import . "pivrawf/wfdsl"

func DefineWorkflow() Workflow {
	a := HTTPConfig{Retry: RetryConfig{Max: 1}}
	a.URL = "u"
	b := a
	b.Retry.Max = 2
	b.URL = "v"
	return Workflow{Name: "copies", Nodes: []*WfNode{HTTPNode("http_a", "a", a), HTTPNode("http_b", "b", b)}}
}
)");
  ASSERT_TRUE(wf) << wf.error().message();
  ASSERT_EQ(wf->Nodes.size(), 2u);
  // If the assignment had shared storage, the later writes through b would show here as 2 and "v".
  EXPECT_EQ(wf->Nodes[0]->HTTP->Retry.Max, 1);
  EXPECT_EQ(wf->Nodes[0]->HTTP->URL, "u");
  EXPECT_EQ(wf->Nodes[1]->HTTP->Retry.Max, 2);
  EXPECT_EQ(wf->Nodes[1]->HTTP->URL, "v");
}

// The lookup accepts a package variable as well as a declared function, and the signature check
// then applies to the function type in the same way.
TEST(RunnerTest, DefineWorkflowMayBeAVariableHoldingTheFunction) {
  auto wf = execute(R"(package main

import . "pivrawf/wfdsl"

var DefineWorkflow = func() Workflow {
	return Workflow{Name: "held", Nodes: []*WfNode{RawTask("raw_1")}}
}
)");
  ASSERT_TRUE(wf) << wf.error().message();
  EXPECT_EQ(wf->Name, "held");
  ASSERT_EQ(wf->Nodes.size(), 1u);
}

TEST(RunnerTest, FailureSteps) {
  // execute() always writes a workflow.go, so the unreadable-file case needs a directory of its
  // own that stays empty.
  TempDir empty;
  auto missing = ExecuteWorkflow(empty.path());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "无法读取 " + empty.path() + "/workflow.go: open " + empty.path() + "/workflow.go: no such file or directory");

  struct Case {
    const char* name;
    std::string source;
    std::string want;
  };
  const std::string head = "package main\n\nimport . \"pivrawf/wfdsl\"\n\n";
  // The prefix of each message tells which step failed: evaluating the file, finding the function,
  // checking its signature or calling it. Package variables are initialised while the file is
  // evaluated, so a panic there carries the syntax-or-type prefix and not the call's. A nil
  // function variable has the right type, so it passes the signature check and fails only when
  // called.
  const Case cases[] = {
      {"another import", "package main\n\nimport \"os\"\n\nfunc DefineWorkflow() {}\n",
       "workflow.go 语法或类型错误: workflow.go:3:8: import \"os\" is not available: workflow scripts can import only "
       "\"pivrawf/wfdsl\""},
      {"a feature scripts may not use", head + "func DefineWorkflow() Workflow {\n\tgo RawTask(\"a\")\n\treturn Workflow{}\n}\n",
       "workflow.go 语法或类型错误: workflow.go:6:2: goroutines (go statements) are not supported in workflow scripts"},
      {"syntax error", head + "func DefineWorkflow() Workflow {\n\treturn Workflow{\n}\n",
       "workflow.go 语法或类型错误: workflow.go:7:3: expected '}', found 'EOF'"},
      {"no DefineWorkflow", head + "func Other() Workflow { return Workflow{} }\n",
       "未在 workflow.go 中找到 DefineWorkflow 函数: undefined: main.DefineWorkflow"},
      {"DefineWorkflow with a parameter", head + "func DefineWorkflow(n int) Workflow { return Workflow{} }\n",
       "DefineWorkflow 函数签名不匹配，应为: func DefineWorkflow() Workflow"},
      {"DefineWorkflow a variable of another type", head + "var DefineWorkflow = Workflow{}\n",
       "DefineWorkflow 函数签名不匹配，应为: func DefineWorkflow() Workflow"},
      {"DefineWorkflow a constant", head + "var _ Workflow\n\nconst DefineWorkflow = \"w\"\n",
       "DefineWorkflow 函数签名不匹配，应为: func DefineWorkflow() Workflow"},
      {"DefineWorkflow a variable of a named function type",
       head + "type define func() Workflow\n\nvar DefineWorkflow define = func() Workflow { return Workflow{} }\n",
       "DefineWorkflow 函数签名不匹配，应为: func DefineWorkflow() Workflow"},
      {"DefineWorkflow a type", head + "type DefineWorkflow Workflow\n",
       "未在 workflow.go 中找到 DefineWorkflow 函数: main.DefineWorkflow is not a function"},
      {"DefineWorkflow a nil function variable", head + "var DefineWorkflow func() Workflow\n",
       "执行 DefineWorkflow 失败: workflow.go: panic: runtime error: invalid memory address or nil pointer dereference"},
      {"DefineWorkflow returning a pointer", head + "func DefineWorkflow() *Workflow { return &Workflow{} }\n",
       "DefineWorkflow 函数签名不匹配，应为: func DefineWorkflow() Workflow"},
      {"panic in DefineWorkflow",
       head + "func DefineWorkflow() Workflow {\n\tvar nodes []*WfNode\n\treturn Workflow{Nodes: nodes[1:2]}\n}\n",
       "执行 DefineWorkflow 失败: workflow.go:7:30: panic: runtime error: slice bounds out of range [:2] with capacity 0"},
      {"panic while initialising a package variable",
       head + "var first = RawTask(\"a\").DepsList[0]\n\nfunc DefineWorkflow() Workflow { return Workflow{} }\n",
       "workflow.go 语法或类型错误: workflow.go:5:34: panic: runtime error: index out of range [0] with length 0"},
      {"nil option", head + "func DefineWorkflow() Workflow {\n\tvar o ParamOption\n\treturn Workflow{Params: []Param{StringParam(\"a\", \"b\", o)}}\n}\n",
       "执行 DefineWorkflow 失败: workflow.go:7:45: panic: runtime error: invalid memory address or nil pointer "
       "dereference"},
      {"type error", head + "func DefineWorkflow() Workflow {\n\treturn Workflow{Name: 1}\n}\n",
       "workflow.go 语法或类型错误: workflow.go:6:24: cannot use 1 (untyped int constant) as string value in struct "
       "literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An expectation and not an assertion, so one mismatch does not hide the remaining cases. Each
    // case gets its own directory and interpreter, so their order does not matter.
    EXPECT_EQ(errorOf(c.source), c.want);
  }
}

}  // namespace
}  // namespace pivrawf::wfdsl
