/*
 * Builds workflows and single values in memory, runs them through the checks and compares the
 * complete error text, with an empty string standing for success. Most tests are tables: a row
 * holds a builder, a runner passes what it builds to Validate, and the later tests call the
 * smaller checks directly. Validation stops at the first violation, so a row must satisfy whatever
 * is checked before the rule it targets. For that reason the shared builders start from a valid
 * default and a row changes just the fields it is about. Comparing whole messages also fixes which
 * fault wins when an input holds several.
 */
#include "wfdsl/validate.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "wfdsl/constructors.h"

namespace pivrawf::wfdsl {
namespace {

// Maps success to "" so that one EXPECT_EQ covers both outcomes. An Error converts to true when it
// holds a failure, and message() is read only then.
std::string message(const Error& e) { return e ? e.message() : ""; }

// Default-constructs a T, lets set change it and returns it, so a configuration can be written as
// one expression inside a table row. T cannot be deduced from a lambda through std::function,
// which is why callers spell it out, as in with<Param>(...).
template <class T>
T with(std::function<void(T&)> set) {
  T v;
  set(v);
  return v;
}

// With its defaults this condition passes ValidateSwitchCondition, so a test can break one field
// and know which rule answers. The default value refers to the workflow parameter "biz": a
// workflow that sets Params without declaring it fails the reference check, while one that leaves
// Params unset does not.
SwitchCondition eqCondition(std::string paramType = "WORKFLOW_PARAM", std::string paramValue = "[WORKFLOW_PARAMS.biz]") {
  SwitchCondition c;
  c.FilterType = "EQ";
  c.FieldType = "STRING";
  // EQ needs at least one filter value, and a value needs a non-blank Type.
  c.FilterValue = {SwitchValue{"1", "CONSTANT"}};
  c.ParamType = std::move(paramType);
  c.ParamValue = std::move(paramValue);
  return c;
}

// A branch without conditions is the unconditional default, so branch("b") must be the last one
// and the only one of its kind. The combine type defaults to "AND" because an empty one is
// rejected even when there are no conditions to combine.
SwitchBranch branch(std::string next, Slice<SwitchCondition> conditions = {}, std::string combine = "AND") {
  SwitchBranch b;
  b.NextNodeID = std::move(next);
  b.CombineType = std::move(combine);
  b.Conditions = std::move(conditions);
  return b;
}

// One workflow per case, built from scratch so every case reads on its own.
struct Case {
  const char* name;
  // Receives a default-constructed workflow whose Params is unset, which turns the parameter
  // reference check off unless the builder sets it.
  std::function<void(Workflow&)> build;
  const char* want;  // "" when valid
};

// Each row gets its own Workflow, so IDs and names cannot clash between rows. EXPECT_EQ rather
// than ASSERT_EQ lets the remaining rows run after a mismatch.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Adds the row name to a failure message; without it a mismatch would point at the shared
    // EXPECT_EQ below and not say which row failed.
    SCOPED_TRACE(c.name);
    Workflow wf;
    c.build(wf);
    EXPECT_EQ(message(Validate(wf)), c.want);
  }
}

// A null pointer and a workflow with an empty node list must give the same message, so callers
// need no null check of their own.
TEST(Validate, NeedsNodes) {
  EXPECT_EQ(message(Validate(nullptr)), "workflow.go 的 DefineWorkflow() 至少需要返回一个节点");
  Workflow empty;
  // Makes the list set but empty. Slice tells this apart from an unset one, a difference that
  // matters for Params in WorkflowParamReferences.
  empty.Nodes = Slice<WfNode*>::makeEmpty();
  EXPECT_EQ(message(Validate(empty)), "workflow.go 的 DefineWorkflow() 至少需要返回一个节点");
}

// Parameter names are compared after trimming, so " a " repeats "a", and the index in the
// missing-name message counts from 0. The builder adds one valid node because a workflow without
// nodes fails whatever its parameters are.
TEST(Validate, Params) {
  auto withParams = [](std::initializer_list<Param> params) {
    // An initializer_list does not own its elements, so they are copied into a vector that lives
    // as long as the returned closure.
    return [params = std::vector<Param>(params)](Workflow& wf) {
      wf.Params = Slice<Param>(params);
      wf.add(DataflowNode("df", "DF", {}));
    };
  };
  // An absent default is not the same as an empty one. This parameter fails its enum check with
  // the text "<nil>", while an empty string default next to an enum passes.
  Param noDefault = NumberParam("n", AnyValue(), {ParamEnum({"a"})});
  // The enum check compares text forms: integer 5 matches "5" and true matches "true", but
  // ExactNumber("1.50") keeps its literal and does not match "1.5". For a required parameter,
  // blanks such as " \t" and an absent value both count as missing, whereas the number 0 is a real
  // value and passes.
  runCases({
      {"valid", withParams({StringParam("a", "x"), NumberParam("b", ExactNumber("1.50"))}), ""},
      {"blank name", withParams({StringParam("a", ""), StringParam(" ", "")}), "Workflow.Params[1] 缺少参数名"},
      {"duplicate trimmed name", withParams({StringParam("a", ""), StringParam(" a ", "")}),
       "Workflow.Params 参数名重复: \"a\""},
      // Every kind of Unicode space is trimmed at either end; CJK text is
      // left as it is, whatever its first and last bytes.
      {"blank name of Unicode spaces", withParams({StringParam("a", ""), StringParam("\u3000\u00a0\u0085\u1680", "")}),
       "Workflow.Params[1] 缺少参数名"},
      {"duplicate name behind Unicode spaces",
       withParams({StringParam("参数", ""), StringParam("\u2000\u200a参数\u2028\u2029", "")}),
       "Workflow.Params 参数名重复: \"参数\""},
      {"duplicate name before a narrow space", withParams({StringParam("名", ""), StringParam("名\u202f\u205f", "")}),
       "Workflow.Params 参数名重复: \"名\""},
      {"names of CJK text", withParams({StringParam("一", ""), StringParam("下一", ""), StringParam("一\u3000下", "")}), ""},
      {"value type", withParams({with<Param>([](Param& p) { p.Name = " t "; p.ValueType = "string"; })}),
       "参数 \"t\" 的 ValueType 非法: \"string\"（平台支持 STRING / NUMBER / DATE）"},
      {"default outside options", withParams({StringParam("e", "c", {ParamEnum({"a", "b"})})}),
       "参数 \"e\" 的默认值 \"c\" 不在枚举候选值中"},
      {"absent default renders <nil>", withParams({noDefault}), "参数 \"n\" 的默认值 \"<nil>\" 不在枚举候选值中"},
      {"empty default passes", withParams({StringParam("e", "", {ParamEnum({"a"})})}), ""},
      {"number default in its text form", withParams({NumberParam("n", AnyValue::integer(5), {ParamEnum({"5"})})}), ""},
      {"exact number keeps its literal", withParams({NumberParam("n", ExactNumber("1.50"), {ParamEnum({"1.5"})})}),
       "参数 \"n\" 的默认值 \"1.50\" 不在枚举候选值中"},
      {"bool default", withParams({BoolParam("b", true, {ParamEnum({"true", "false"})})}), ""},
      {"required blank", withParams({StringParam("r", " \t", {ParamRequired()})}),
       "必填参数 \"r\" 必须提供非空 DefaultValue（平台不持久化 required 标记）"},
      {"required absent", withParams({NumberParam("r", AnyValue(), {ParamRequired()})}),
       "必填参数 \"r\" 必须提供非空 DefaultValue（平台不持久化 required 标记）"},
      {"required number zero", withParams({NumberParam("r", AnyValue::integer(0), {ParamRequired()})}), ""},
  });
}

// IDs and names must each be unique within a workflow. An ID error quotes the node by its name,
// since the ID itself is what is wrong, while a blank name is reported by ID. Raw nodes may have
// no name at all.
TEST(Validate, NodeIdentity) {
  runCases({
      {"nil node",
       [](Workflow& wf) {
         wf.add(DataflowNode("df", "DF", {}));
         // The null entry follows a valid node, so the list is not empty and the error comes from
         // the entry itself.
         wf.Nodes.push_back(nullptr);
       },
       "Workflow.Nodes 中包含 nil 节点"},
      {"unsafe id", [](Workflow& wf) { wf.add(DataflowNode("a/b", "名字", {})); },
       "节点 \"名字\": 节点 ID \"a/b\" 必须是 nodes/ 下的单层安全目录名"},
      {"empty id", [](Workflow& wf) { wf.add(DataflowNode(" ", "名字", {})); }, "节点 \"名字\": 节点 ID 为空"},
      {"duplicate id",
       [](Workflow& wf) {
         wf.add(DataflowNode("df", "DF", {}));
         wf.add(DataflowNode("df", "DF2", {}));
       },
       "节点 ID 重复: \"df\"（\"DF\" 与 \"DF2\"）"},
      {"blank name", [](Workflow& wf) { wf.add(DataflowNode("df", " ", {})); }, "节点 \"df\" 的 name 为空"},
      {"raw node without name", [](Workflow& wf) { wf.add(RawTask("raw")); }, ""},
      {"duplicate name",
       [](Workflow& wf) {
         wf.add(DataflowNode("df", "DF", {}));
         // Two nameless raw nodes sit between the two "DF" nodes. If empty names took part in the
         // uniqueness check, the error would name "raw" and "raw2" instead of "df" and "df2".
         wf.add(RawTask("raw"));
         wf.add(RawTask("raw2"));
         wf.add(DataflowNode("df2", "DF", {}));
       },
       "节点 name 重复: \"DF\"（节点 \"df\" 与 \"df2\"）；工作流引擎按 name 关联依赖，name 必须唯一"},
      {"names differing by a blank",
       [](Workflow& wf) {
         // Node names are compared as written, so "a" and "a " are two names. Parameter names
         // differ here: they are trimmed first.
         wf.add(DataflowNode("a1", "a", {}));
         wf.add(DataflowNode("a2", "a ", {}));
       },
       ""},
      {"sub-workflow referenced twice",
       [](Workflow& wf) {
         wf.add(SubWorkflowNode("s1", "S1", with<SubWorkflowConfig>([](auto& c) { c.WorkflowID = "wf9"; })));
         // The workflow ID is trimmed before comparison, so " wf9 " is the same sub-workflow as
         // "wf9" and the message shows the trimmed form.
         wf.add(SubWorkflowNode("s2", "S2", with<SubWorkflowConfig>([](auto& c) { c.WorkflowID = " wf9 "; })));
       },
       "子工作流 \"wf9\" 被多个节点引用（节点 \"s1\" 与 \"s2\"）；同一作业在编排中只应出现一次"},
  });
}

// Faults far apart in a large workflow: the error is the first in node
// order, and within a node the first in step order.
TEST(Validate, LargeWorkflowReportsTheFirstFaultInNodeOrder) {
  // Big enough to put hundreds of nodes between two faults. The expected "df_699" in the last row
  // depends on this value.
  constexpr int kNodes = 700;
  // Node i is a valid Dataflow node unless a fault is set for it.
  using Fault = std::function<void(Workflow&, WfNode&)>;
  // Returns a builder that adds the nodes in order and applies the faults set for index i right
  // after node i is added. Two entries with the same index both hit that node, as in the rows for
  // 520 and 610.
  auto workflow = [](std::vector<std::pair<int, Fault>> faults) {
    return [faults = std::move(faults)](Workflow& wf) {
      for (int i = 0; i < kNodes; ++i) {
        WfNode* n = wf.add(DataflowNode("df_" + std::to_string(i), "清洗_" + std::to_string(i), {}));
        for (const auto& [at, fault] : faults) {
          // The fault runs while node i is still the last entry of wf.Nodes; the nil fault relies
          // on this.
          if (at == i) fault(wf, *n);
        }
      }
    };
  };
  // Removes the configuration but keeps the node type, so the node fails in its per-type rules and
  // not in its ID or name.
  Fault noConfig = [](Workflow&, WfNode& n) { n.Dataflow = nullptr; };
  // Changes the ID and leaves the name, which is why the expected messages pair "清洗_299" with
  // "a/df_299".
  Fault unsafeID = [](Workflow&, WfNode& n) { n.NodeID = "a/" + n.NodeID; };
  // Clashes with node 0 by ID alone, since the name stays unique. The fault counts at the later
  // node: with this at 200 and a missing configuration at 500, the duplicate is reported.
  Fault sameIDAsFirst = [](Workflow&, WfNode& n) { n.NodeID = "df_0"; };
  // Overwrites the slot in the list and ignores the node it is given. It must run before the next
  // node is added, or it would blank the wrong entry.
  Fault nil = [](Workflow& wf, WfNode&) { wf.Nodes[wf.Nodes.size() - 1] = nullptr; };
  // These rows fail if the rules run as separate passes over all nodes. With a missing
  // configuration at 300 and an unsafe ID at 450, an ID pass followed by a configuration pass
  // would report 450, but the expected error is the one at 300. When one node has both faults, its
  // ID is judged first.
  runCases({
      {"valid", workflow({}), ""},
      {"configuration before an unsafe ID", workflow({{300, noConfig}, {450, unsafeID}}),
       "节点 \"df_300\" 缺少 DataflowConfig"},
      {"unsafe ID before a configuration", workflow({{299, unsafeID}, {300, noConfig}}),
       "节点 \"清洗_299\": 节点 ID \"a/df_299\" 必须是 nodes/ 下的单层安全目录名"},
      {"ID before configuration in one node", workflow({{520, unsafeID}, {520, noConfig}}),
       "节点 \"清洗_520\": 节点 ID \"a/df_520\" 必须是 nodes/ 下的单层安全目录名"},
      {"duplicate ID before a configuration", workflow({{200, sameIDAsFirst}, {500, noConfig}}),
       "节点 ID 重复: \"df_0\"（\"清洗_0\" 与 \"清洗_200\"）"},
      {"duplicate ID before the node's own configuration", workflow({{610, sameIDAsFirst}, {610, noConfig}}),
       "节点 ID 重复: \"df_0\"（\"清洗_0\" 与 \"清洗_610\"）"},
      {"configuration before a nil node", workflow({{50, noConfig}, {100, nil}}), "节点 \"df_50\" 缺少 DataflowConfig"},
      {"nil node before a configuration", workflow({{100, nil}, {650, noConfig}}), "Workflow.Nodes 中包含 nil 节点"},
      {"last node", workflow({{kNodes - 1, noConfig}}), "节点 \"df_699\" 缺少 DataflowConfig"},
  });
}

// Per-type configuration rules, each on a one-node workflow.
struct ConfigCase {
  const char* name;
  // Makes the node afresh; runConfigCases puts it into an otherwise empty workflow.
  std::function<WfNode()> node;
  // Empty when the node passes. The node also goes through the workflow-wide checks, so it needs a
  // usable ID and name.
  const char* want;
};

// Goes through Validate instead of calling validateNodeConfig, so the rows also prove that the
// per-type rules are reached from the entry point. Params stays unset, so parameter references in
// conditions are not looked up.
void runConfigCases(const std::vector<ConfigCase>& cases) {
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    Workflow wf;
    wf.add(c.node());
    EXPECT_EQ(message(Validate(wf)), c.want);
  }
}

// A node with a valid ID and name and no configuration. The type is set directly, so it can be any
// text, such as "FOO".
WfNode bare(std::string id, std::string type) {
  WfNode n;
  n.NodeID = std::move(id);
  n.NodeName = "名字";
  n.NodeType = std::move(type);
  return n;
}

// Type names are matched exactly, so "sql" is unknown. DATAFLOW and DB_DATAFLOW need the same
// DataflowConfig, RAW needs none, and a SWITCH without configuration is reported as having no
// branches.
TEST(ValidateNodeConfig, TypesAndMissingConfigurations) {
  runConfigCases({
      {"unknown type", [] { return bare("n", "FOO"); }, "节点 \"n\" 类型非法: \"FOO\""},
      {"lower-case type", [] { return bare("n", "sql"); }, "节点 \"n\" 类型非法: \"sql\""},
      {"raw", [] { return bare("n", "RAW"); }, ""},
      {"dataflow", [] { return bare("n", "DATAFLOW"); }, "节点 \"n\" 缺少 DataflowConfig"},
      {"db dataflow", [] { return bare("n", "DB_DATAFLOW"); }, "节点 \"n\" 缺少 DataflowConfig"},
      {"python", [] { return bare("n", "PYTHON"); }, "节点 \"n\" 缺少 PythonConfig"},
      {"sub-workflow", [] { return bare("n", "SUB_WORKFLOW"); }, "节点 \"n\" 缺少 SubWorkflowConfig"},
      {"dataset", [] { return bare("n", "DATASET"); }, "数据集节点 \"n\" 缺少 DatasetConfig"},
      {"shell", [] { return bare("n", "SHELL"); }, "Shell 节点 \"n\" 缺少 ShellConfig"},
      {"http", [] { return bare("n", "HTTP"); }, "HTTP 节点 \"n\" 缺少 HTTPConfig"},
      {"sql", [] { return bare("n", "SQL"); }, "SQL 节点 \"n\" 缺少 SQLConfig"},
      {"parameter assignment", [] { return bare("n", "PARAMETER_ASSIGNMENT"); },
       "参数赋值节点 \"n\" 缺少 ParameterAssignmentConfig"},
      {"switch", [] { return bare("n", "SWITCH"); }, "Switch 节点 \"n\" 至少需要一个条件分支"},
      {"loop", [] { return bare("n", "LOOP"); }, "Loop 节点 \"n\" 缺少 LoopConfig"},
      {"config of another type does not count",
       [] {
         WfNode n = bare("n", "SQL");
         // The check looks at the configuration that belongs to the node's own type, so a
         // DataflowConfig does not help a SQL node.
         n.Dataflow = std::make_shared<DataflowConfig>();
         return n;
       },
       "SQL 节点 \"n\" 缺少 SQLConfig"},
  });
}

WfNode python(std::function<void(PythonConfig&)> set) { return PythonNode("py", "PY", with<PythonConfig>(set)); }

// The setter defaults to a no-op, so output("a") is a plain named output without a dataset
// binding.
PythonOutput output(std::string name, std::function<void(PythonOutput&)> set = [](PythonOutput&) {}) {
  PythonOutput o;
  o.Name = std::move(name);
  set(o);
  return o;
}

// Output names are trimmed for the uniqueness check, so " a" repeats "a", but other messages quote
// the name as written. Positions in these messages count from 1: the blank second output is "第 2
// 个", unlike the [0]-based indexes used for Switch and Loop.
TEST(ValidateNodeConfig, Python) {
  runConfigCases({
      {"valid",
       [] {
         return python([](PythonConfig& c) {
           c.InputDatasets = {"ds1"};
           // The three outputs cover the accepted bindings: none, an existing DatasetID marked as
           // created, and a cleared binding with neither DatasetID nor Created.
           c.Outputs = {output("a", [](PythonOutput& o) { o.UpdateMode = "APPEND"; }),
                        output("b", [](PythonOutput& o) {
                          o.DatasetID = "d";
                          o.Created = true;
                        }),
                        output("c", [](PythonOutput& o) { o.ClearDatasetBinding = true; })};
         });
       },
       ""},
      {"output without name", [] { return python([](PythonConfig& c) { c.Outputs = {output("a"), output(" ")}; }); },
       "节点 \"py\" 的第 2 个输出数据集缺少 Name"},
      {"repeated name", [] { return python([](PythonConfig& c) { c.Outputs = {output("a"), output(" a")}; }); },
       "节点 \"py\" 的输出数据集 Name=\"a\" 重复；稳定 slot 身份要求同一 Python 节点内输出名唯一"},
      {"blank dataset id",
       [] { return python([](PythonConfig& c) { c.Outputs = {output(" a", [](PythonOutput& o) { o.DatasetID = " "; })}; }); },
       "节点 \"py\" 输出数据集 \" a\" 的 DatasetID 不能为空白字符"},
      {"clear with dataset id",
       [] {
         return python([](PythonConfig& c) {
           c.Outputs = {output("a", [](PythonOutput& o) {
             o.DatasetID = "d";
             o.ClearDatasetBinding = true;
           })};
         });
       },
       "节点 \"py\" 输出数据集 \"a\" 不能同时设置 DatasetID 与 ClearDatasetBinding=true"},
      {"clear with created",
       [] {
         return python([](PythonConfig& c) {
           c.Outputs = {output("a", [](PythonOutput& o) {
             // There is no DatasetID here, so Created=true is also wrong by itself. The expected
             // message is the one about clearing, which means that rule is checked before the one
             // that asks for a DatasetID.
             o.Created = true;
             o.ClearDatasetBinding = true;
           })};
         });
       },
       "节点 \"py\" 输出数据集 \"a\" 解除绑定时不能设置 Created=true"},
      {"created without dataset id",
       [] { return python([](PythonConfig& c) { c.Outputs = {output("a", [](PythonOutput& o) { o.Created = true; })}; }); },
       "节点 \"py\" 输出数据集 \"a\" 设置 Created=true 时必须提供 DatasetID"},
      {"update mode is exact",
       [] {
         return python([](PythonConfig& c) { c.Outputs = {output("a", [](PythonOutput& o) { o.UpdateMode = "overwrite"; })}; });
       },
       "节点 \"py\" 输出数据集 \"a\" 的 UpdateMode 非法: \"overwrite\"（支持 OVERWRITE / APPEND）"},
      {"blank input", [] { return python([](PythonConfig& c) { c.InputDatasets = {"ds1", "  "}; }); },
       "节点 \"py\" 的第 2 个输入数据集 ID 为空"},
  });
}

ParamMapping mapping(std::string name, std::string value) {
  ParamMapping m;
  m.Name = std::move(name);
  m.Value = std::move(value);
  return m;
}

// Covers the node types with few rules. A configuration may carry other fields, but the required
// ID decides: a DatasetName does not replace DatasetID, and a ConnID does not replace AccountID.
TEST(ValidateNodeConfig, SubWorkflowDatasetSQLAndShell) {
  auto sub = [](std::function<void(SubWorkflowConfig&)> set) {
    return [set] { return SubWorkflowNode("s", "S", with<SubWorkflowConfig>(set)); };
  };
  auto shell = [](double cpu, double memory) {
    return [cpu, memory] {
      // The inner lambda may capture by reference because with() runs it before returning. The
      // outer closure runs later and so holds copies of cpu and memory.
      return ShellNode("sh", "SH", with<ShellConfig>([&](ShellConfig& c) {
                         c.CPU = cpu;
                         c.MemoryGB = memory;
                       }));
    };
  };
  // Shell limits include both ends, 1..10 for CPU and 2..20 for memory, and 0 is accepted although
  // it lies outside them. NaN needs its own row: it compares false with any bound, so a plain
  // "below min or above max" test would let it through.
  runConfigCases({
      {"sub-workflow id",
       sub([](SubWorkflowConfig& c) { c.WorkflowID = " "; }),
       "子工作流节点 \"s\" 缺少 WorkflowID（被引用工作流的 processDefinitionId，可用 pivracli workflow list 查询）"},
      {"mappings count across both lists",
       sub([](SubWorkflowConfig& c) {
         c.WorkflowID = "w";
         c.Params = {mapping("a", "1")};
         // Numbering runs on from Params into DynamicParams: one entry there plus the second one
         // here makes the blank value number 3. A value of blanks counts as missing.
         c.DynamicParams = {mapping("b", "2"), mapping("c", " ")};
       }),
       "子工作流节点 \"s\" 的第 3 个参数映射缺少 Name 或 Value"},
      {"dataset id",
       [] { return DatasetNode("ds", "DS", with<DatasetConfig>([](DatasetConfig& c) { c.DatasetName = "x"; })); },
       "数据集节点 \"ds\" 必须提供已有 DatasetID；8.2.0 DATASET 任务只支持刷新已有数据集，不会根据 DatasetName/SchemaSQL 创建数据集"},
      {"dataset", [] { return DatasetNode("ds", "DS", with<DatasetConfig>([](DatasetConfig& c) { c.DatasetID = "1"; })); },
       ""},
      {"sql account", [] { return SQLNode("q", "Q", with<SQLConfig>([](SQLConfig& c) { c.ConnID = "c"; })); },
       "SQL 节点 \"q\" 缺少 AccountID"},
      {"sql", [] { return SQLNode("q", "Q", with<SQLConfig>([](SQLConfig& c) { c.AccountID = "a"; })); }, ""},
      {"shell defaults", shell(0, 0), ""},
      {"shell bounds", shell(10, 20), ""},
      {"shell fractional cpu", shell(0.5, 0), "Shell 节点 \"sh\": CPU 必须是 1..10 的整数（0 表示使用默认值）"},
      {"shell cpu above", shell(11, 0), "Shell 节点 \"sh\": CPU 必须是 1..10 的整数（0 表示使用默认值）"},
      {"shell cpu not a number", shell(std::nan(""), 0), "Shell 节点 \"sh\": CPU 必须是 1..10 的整数（0 表示使用默认值）"},
      {"shell memory below", shell(1, 1), "Shell 节点 \"sh\": MemoryGB 必须是 2..20 的整数（0 表示使用默认值）"},
      {"shell memory negative", shell(1, -2), "Shell 节点 \"sh\": MemoryGB 必须是 2..20 的整数（0 表示使用默认值）"},
  });
}

TEST(ValidateNodeConfig, HTTP) {
  // Starts from a valid GET request and then applies the row's change. The closure is copied into
  // the row, so it captures set by value.
  auto http = [](std::function<void(HTTPConfig&)> set) {
    return [set] {
      HTTPConfig c;
      c.Method = "GET";
      c.URL = "https://example.com/api";
      set(c);
      return HTTPNode("h", "H", c);
    };
  };
  auto auth = [](std::string type) { return std::make_shared<HTTPAuthentication>(HTTPAuthentication{type, "", ""}); };
  // Builds the follow-up request. Its method, URL and authentication are checked separately from
  // the main request, with messages that say "递归请求".
  auto recursion = [](std::string method, std::string url) {
    auto r = std::make_shared<HTTPConnection>();
    r->Method = std::move(method);
    r->URL = std::move(url);
    return r;
  };
  runConfigCases({
      {"valid", http([&](HTTPConfig& c) {
         // The method is trimmed and its case ignored, so " post " counts as POST. An error still
         // quotes the text as written, as the "put" row shows.
         c.Method = " post ";
         c.Authentication = auth("api-key");
         c.Recursion = recursion("get", "https://example.com/next");
       }),
       ""},
      {"method", http([](HTTPConfig& c) { c.Method = "put"; }), "HTTP 节点 \"h\" 的 Method 非法: \"put\"（平台支持 GET / POST）"},
      {"url", http([](HTTPConfig& c) { c.URL = " "; }), "HTTP 节点 \"h\" 缺少 URL"},
      {"authentication", http([&](HTTPConfig& c) { c.Authentication = auth("basic"); }),
       "HTTP 节点 \"h\" 的主请求认证: Authentication.Type 非法: \"basic\"（支持 None / ApiKey / Bearer）"},
      {"recursion method", http([&](HTTPConfig& c) { c.Recursion = recursion("", "u"); }),
       "HTTP 节点 \"h\" 的递归请求 Method 非法: \"\"（平台支持 GET / POST）"},
      {"recursion url", http([&](HTTPConfig& c) { c.Recursion = recursion("GET", ""); }), "HTTP 节点 \"h\" 的递归请求缺少 URL"},
      {"recursion authentication",
       http([&](HTTPConfig& c) {
         // The connection must be in place first, because the next line writes through the
         // pointer.
         c.Recursion = recursion("GET", "u");
         c.Recursion->Authentication = auth("oauth");
       }),
       "HTTP 节点 \"h\" 的递归请求认证: Authentication.Type 非法: \"oauth\"（支持 None / ApiKey / Bearer）"},
  });
}

TEST(ValidateNodeConfig, ParameterAssignment) {
  // The base reads from a DATABASE with an account and has one complete field mapping, so it is
  // valid before the row's change.
  auto assign = [](std::function<void(ParameterAssignmentConfig&)> set) {
    return [set] {
      ParameterAssignmentConfig c;
      c.DataSourceType = "DATABASE";
      c.AccountID = "acc";
      ParameterFieldMapping m;
      m.ParamName = "p";
      m.FieldName = "f";
      c.FieldMappings = {m};
      set(c);
      return ParameterAssignmentNode("pa", "PA", c);
    };
  };
  runConfigCases({
      {"database", assign([](auto&) {}), ""},
      {"dataset", assign([](auto& c) {
         // The source type decides which ID is needed. AccountID is still set from the base and
         // does no harm here, but it cannot replace DatasetID, as the "dataset id" row shows.
         c.DataSourceType = "DATASET";
         c.DatasetID = "ds";
       }),
       ""},
      {"source type is exact", assign([](auto& c) { c.DataSourceType = "database"; }),
       "参数赋值节点 \"pa\" 的 DataSourceType 非法: \"database\"（支持 DATABASE / DATASET）"},
      {"database account", assign([](auto& c) { c.AccountID = " "; }), "参数赋值节点 \"pa\" 使用 DATABASE 时必须提供 AccountID"},
      {"dataset id", assign([](auto& c) { c.DataSourceType = "DATASET"; }), "参数赋值节点 \"pa\" 使用 DATASET 时必须提供 DatasetID"},
      {"no mappings", assign([](auto& c) { c.FieldMappings.reset(); }), "参数赋值节点 \"pa\" 至少需要一个 FieldMapping"},
      {"mapping field name",
       assign([](auto& c) {
         ParameterFieldMapping m;
         m.ParamName = "q";
         // The base already holds one good mapping, so this incomplete one has index 1 in the
         // message.
         c.FieldMappings.push_back(m);
       }),
       "参数赋值节点 \"pa\" 的 FieldMappings[1] 缺少 ParamName 或 FieldName"},
      {"mapping names are not trimmed",
       assign([](auto& c) {
         // Mapping names are tested for being empty, not for being blank, so a single space
         // passes. AccountID in the same configuration is different: blanks count as missing
         // there.
         c.FieldMappings[0].ParamName = " ";
         c.FieldMappings[0].FieldName = " ";
       }),
       ""},
  });
}

// A Switch node "sw" with the given branches, and nodes "a" and "b" that
// depend on it.
std::function<void(Workflow&)> switchWorkflow(Slice<SwitchBranch> branches) {
  // Branches are captured by value because the builder runs later, inside runCases.
  return [branches](Workflow& wf) {
    SwitchConfig c;
    c.Branches = branches;
    WfNode* sw = wf.add(SwitchNode("sw", "SW", c));
    wf.add(RawTask("a", {After(sw)}));
    // The two nodes use different dependency kinds on purpose: either one makes the node a direct
    // downstream of "sw", so both "a" and "b" are valid branch targets.
    wf.add(RawTask("b", {AfterFailure(sw)}));
  };
}

// The default branch is recognised by its empty condition list. A conditional branch after a
// default and two defaults break the same rule and give the same message.
TEST(ValidateNodeConfig, Switch) {
  SwitchCondition badFilter = eqCondition();
  // Placed second in its row, after a valid condition, so the expected path is
  // Branches[0].Conditions[1]. This proves that the walk goes past the first condition.
  badFilter.FilterType = "XX";
  runCases({
      {"conditional then default", switchWorkflow({branch("a", {eqCondition("TIME_MACRO", "{{{today}}}")}), branch("b")}),
       ""},
      {"no branches", switchWorkflow(Slice<SwitchBranch>::makeEmpty()), "Switch 节点 \"sw\" 至少需要一个条件分支"},
      {"next node", switchWorkflow({branch(" ")}), "Switch 节点 \"sw\" 的 Branches[0] 缺少 NextNodeID"},
      {"combine type empty", switchWorkflow({branch("a", {}, "")}),
       "Switch 节点 \"sw\" 的 Branches[0]: CombineType 不能为空（支持 AND / OR）"},
      {"combine type exact", switchWorkflow({branch("a", {}, "or")}),
       "Switch 节点 \"sw\" 的 Branches[0]: CombineType 非法: \"or\"（支持 AND / OR）"},
      {"condition", switchWorkflow({branch("a", {eqCondition("DYNAMIC_PARAM", "[DYNAMIC_PARAMS.x]"), badFilter})}),
       "Switch 节点 \"sw\" 的 Branches[0].Conditions[1]: FilterType 非法: \"XX\""},
      {"default not last", switchWorkflow({branch("a"), branch("b", {eqCondition("TIME_MACRO", "{{{x}}}")})}),
       "Switch 节点 \"sw\" 只能有一个无条件默认分支，且必须位于最后"},
      {"two defaults", switchWorkflow({branch("a"), branch("b")}),
       "Switch 节点 \"sw\" 只能有一个无条件默认分支，且必须位于最后"},
  });
}

TEST(ValidateNodeConfig, Loop) {
  // The base is a valid ITERATE loop with one complete parameter. Rows that switch to CONDITION
  // keep that parameter, which does not satisfy the need for a condition.
  auto loop = [](std::function<void(LoopConfig&)> set) {
    return [set] {
      LoopConfig c;
      c.Mode = "ITERATE";
      c.WorkflowID = "w";
      LoopIterateParam p;
      p.Prop = "x";
      p.Type = "STRING";
      c.IterateParams = {p};
      set(c);
      return LoopNode("lp", "LP", c);
    };
  };
  auto condition = [](std::string combine, Slice<SwitchCondition> conditions) {
    auto c = std::make_shared<LoopConditionConfig>();
    c->CombineType = std::move(combine);
    c->Conditions = std::move(conditions);
    return c;
  };
  SwitchCondition badField = eqCondition("TIME_MACRO", "{{{x}}}");
  // The only invalid field of this condition. It stands second in its row, so the error must name
  // Conditions[1].
  badField.FieldType = "BLOB";
  // MaxLoopTimes accepts 2 and 500 and rejects 1 and 501, so both ends are included. Rows that
  // leave it at its default pass this check as well.
  runConfigCases({
      {"iterate", loop([](LoopConfig&) {}), ""},
      {"condition",
       loop([&](LoopConfig& c) {
         c.Mode = "CONDITION";
         c.Condition = condition("OR", {eqCondition("TIME_MACRO", "{{{x}}}")});
       }),
       ""},
      {"mode", loop([](LoopConfig& c) { c.Mode = "iterate"; }), "Loop 节点 \"lp\" 的 Mode 非法: \"iterate\"（支持 ITERATE / CONDITION）"},
      {"workflow id", loop([](LoopConfig& c) { c.WorkflowID = " "; }), "Loop 节点 \"lp\" 缺少 WorkflowID"},
      {"iterate without params", loop([](LoopConfig& c) { c.IterateParams.reset(); }),
       "Loop 节点 \"lp\" 的 ITERATE 模式至少需要一个 IterateParam"},
      {"condition absent", loop([](LoopConfig& c) { c.Mode = "CONDITION"; }), "Loop 节点 \"lp\" 的 CONDITION 模式至少需要一个条件"},
      {"condition empty",
       loop([&](LoopConfig& c) {
         c.Mode = "CONDITION";
         // A condition object with an empty list is treated like a missing one and gives the same
         // message, so the list must be looked at and not just the pointer.
         c.Condition = condition("AND", {});
       }),
       "Loop 节点 \"lp\" 的 CONDITION 模式至少需要一个条件"},
      {"iterate param type", loop([](LoopConfig& c) { c.IterateParams[0].Type = " "; }),
       "Loop 节点 \"lp\" 的 IterateParams[0] 缺少 Prop 或 Type"},
      {"condition combine type",
       loop([&](LoopConfig& c) {
         c.Mode = "CONDITION";
         c.Condition = condition("", {eqCondition()});
       }),
       "Loop 节点 \"lp\": CombineType 不能为空（支持 AND / OR）"},
      {"condition rule",
       loop([&](LoopConfig& c) {
         c.Mode = "CONDITION";
         c.Condition = condition("AND", {eqCondition("TIME_MACRO", "{{{x}}}"), badField});
       }),
       "Loop 节点 \"lp\" 的 Condition.Conditions[1]: FieldType 非法: \"BLOB\""},
      {"max loop times 1", loop([](LoopConfig& c) { c.MaxLoopTimes = 1; }), "Loop 节点 \"lp\" 的 MaxLoopTimes 必须在 2..500"},
      {"max loop times 501", loop([](LoopConfig& c) { c.MaxLoopTimes = 501; }), "Loop 节点 \"lp\" 的 MaxLoopTimes 必须在 2..500"},
      {"max loop times 2", loop([](LoopConfig& c) { c.MaxLoopTimes = 2; }), ""},
      {"max loop times 500", loop([](LoopConfig& c) { c.MaxLoopTimes = 500; }), ""},
  });
}

// The lookup depends on whether Params is set. Left unset, any reference is accepted; set but
// empty, any reference counts as undeclared.
TEST(Validate, WorkflowParamReferences) {
  auto conditionOn = [](std::string paramValue, std::function<void(Workflow&)> params) {
    return [paramValue, params](Workflow& wf) {
      params(wf);
      switchWorkflow({branch("a", {eqCondition("WORKFLOW_PARAM", paramValue)})})(wf);
    };
  };
  auto unset = [](Workflow&) {};
  auto empty = [](Workflow& wf) { wf.Params = Slice<Param>::makeEmpty(); };
  // Both sides are trimmed before comparison: the declared " biz " and the " biz " inside the
  // brackets meet as "biz".
  auto declared = [](Workflow& wf) { wf.Params = {StringParam(" biz ", "")}; };
  auto loopOn = [](Workflow& wf) {
    wf.Params = {StringParam("biz", "")};
    LoopConfig c;
    c.Mode = "CONDITION";
    c.WorkflowID = "w";
    c.Condition = std::make_shared<LoopConditionConfig>();
    c.Condition->CombineType = "AND";
    // The blanks around the brackets must be removed before parsing, since parseBracketParamRef
    // returns nothing for text that starts with a space. If that trimming were lost, this value
    // could not resolve to "other".
    c.Condition->Conditions = {eqCondition("WORKFLOW_PARAM", " [WORKFLOW_PARAMS.other] ")};
    wf.add(LoopNode("lp", "LP", c));
  };
  runCases({
      {"params unset skip the check", conditionOn("[WORKFLOW_PARAMS.biz]", unset), ""},
      {"empty params", conditionOn("[WORKFLOW_PARAMS.biz]", empty),
       "节点 \"sw\" 引用了未声明的工作流参数 \"biz\"；请在 Workflow.Params 中声明"},
      {"declared after trimming", conditionOn("[WORKFLOW_PARAMS. biz ]", declared), ""},
      {"loop condition", loopOn, "节点 \"lp\" 引用了未声明的工作流参数 \"other\"；请在 Workflow.Params 中声明"},
  });
}

// A branch target must depend directly on the Switch node; being listed in the workflow is not
// enough. Dependencies are then checked for a null upstream, an upstream outside the list and an
// unknown condition.
TEST(Validate, SwitchTargetsAndDependencies) {
  runCases({
      {"target reached through AfterFailure", switchWorkflow({branch("b")}), ""},
      {"target not downstream",
       [](Workflow& wf) {
         switchWorkflow({branch("c")})(wf);
         wf.add(RawTask("c"));
       },
       "Switch 节点 \"sw\" 的分支目标 \"c\" 不是其直接下游节点；请在目标节点添加 After(sw)"},
      {"nil dependency",
       [](Workflow& wf) {
         wf.add(RawTask("a"));
         wf.add(RawTask("b", {After(nullptr)}));
       },
       "节点 \"b\" 存在空依赖（After(nil)）"},
      {"upstream not listed",
       [](Workflow& wf) {
         // adopt() gives a node pointer without adding the node to Nodes, which is how a
         // dependency on an unlisted node comes about.
         WfNode* ghost = wf.adopt(RawTask("ghost"));
         wf.add(RawTask("b", {After(ghost)}));
       },
       "节点 \"b\" 依赖的节点 \"ghost\" 不在 Workflow.Nodes 列表中"},
      {"upstream matched by id",
       [](Workflow& wf) {
         wf.add(RawTask("a"));
         // A second object with the same ID as the listed "a". The dependency passes because
         // upstream nodes are matched by NodeID, not by pointer.
         WfNode* twin = wf.adopt(RawTask("a"));
         wf.add(RawTask("b", {After(twin)}));
       },
       ""},
      {"condition",
       [](Workflow& wf) {
         WfNode* a = wf.add(RawTask("a"));
         // Written as a plain Dep to get a condition text of its own choosing, which After and its
         // siblings leave no room for.
         wf.add(RawTask("b", {Dep{a, "success"}}));
       },
       "节点 \"b\" 的依赖条件非法: \"success\""},
  });
}

TEST(Validate, CrossBatch) {
  auto declare = [](std::vector<CrossBatchDep> decls) {
    return [decls](Workflow& wf) {
      wf.add(DataflowNode("df", "DF", {}));
      wf.add(SubWorkflowNode("sub", "SUB", with<SubWorkflowConfig>([](auto& c) { c.WorkflowID = "wf7"; })));
      wf.CrossBatch = Slice<CrossBatchDep>(decls);
    };
  };
  // The first row names one node twice, as "DF" and as "df", with the same dataset, and still
  // passes: duplicates are found by the written Consumer and Dataset, not by the node they resolve
  // to. The third field plays no part, so "a" and "b" do not tell two declarations apart. A
  // Consumer is matched untrimmed, so "DF " finds no node.
  runCases({
      {"by name, id and sub-workflow", declare({{"DF", "ds1", ""}, {"df", "ds1", ""}, {"wf7", "ds2", "why"}}), ""},
      {"consumer", declare({{"DF", "ds1", ""}, {" ", "ds1", ""}}), "CrossBatch[1] 缺少 Consumer（消费方节点显示名）"},
      {"dataset", declare({{"DF", " ", ""}}), "CrossBatch[0]（Consumer=\"DF\"）缺少 Dataset（数据集 dsId）"},
      {"unknown consumer", declare({{"nobody", "ds1", ""}}),
       "CrossBatch[0] 的 Consumer \"nobody\" 不是当前编排中的节点（按节点显示名/节点ID/子工作流ID 匹配）"},
      {"consumer as written", declare({{"DF ", "ds1", ""}}),
       "CrossBatch[0] 的 Consumer \"DF \" 不是当前编排中的节点（按节点显示名/节点ID/子工作流ID 匹配）"},
      {"duplicate", declare({{"DF", "ds1", "a"}, {"DF", "ds1", "b"}}), "CrossBatch 声明重复: Consumer=\"DF\" Dataset=\"ds1\""},
  });
}

// An arrow in the message points from a node to one it depends on, and the path ends with the node
// that closes the cycle.
TEST(Validate, Cycles) {
  runCases({
      {"two-node cycle",
       [](Workflow& wf) {
         WfNode* a = wf.add(RawTask("a"));
         WfNode* b = wf.add(RawTask("b", {After(a)}));
         // The back edge is added afterwards because "a" has to exist before "b" can depend on it.
         a->DepsList.push_back(After(b));
       },
       "检测到循环依赖: a -> b -> a"},
      {"self", [](Workflow& wf) {
         WfNode* a = wf.add(RawTask("a"));
         a->DepsList.push_back(AfterAny(a));
       },
       "检测到循环依赖: a -> a"},
      {"path from the first node searched",
       [](Workflow& wf) {
         WfNode* a = wf.adopt(RawTask("a"));
         WfNode* b = wf.adopt(RawTask("b", {After(a)}));
         a->DepsList.push_back(After(b));
         WfNode* c = wf.add(RawTask("c", {After(a)}));
         // Replaces the list so that "c" comes first. The search starts there and follows c -> a
         // -> b -> a, so the message includes the lead-in "c" even though it is not on the cycle.
         wf.Nodes = {c, a, b};
       },
       "检测到循环依赖: c -> a -> b -> a"},
      {"diamond is not a cycle",
       [](Workflow& wf) {
         WfNode* a = wf.add(RawTask("a"));
         WfNode* b = wf.add(RawTask("b", {After(a)}));
         WfNode* c = wf.add(RawTask("c", {After(a)}));
         // "a" is reached twice, through "b" and through "c". A search that took any visited node
         // for a cycle would fail here; only a node still on the current path closes one.
         wf.add(RawTask("d", {After(b), After(c)}));
       },
       ""},
  });
}

TEST(ValidateNodeID, AcceptsSingleSafeNames) {
  // The first member is a std::string so that the ID with an embedded NUL can be built with an
  // explicit length of 3; as a C string it would end after "a". Messages show control characters
  // in escaped form, so a raw ESC sequence is not printed. Blanks at either end are rejected, not
  // trimmed, and ".." is refused as a whole name but allowed inside "a..b".
  const std::pair<std::string, const char*> cases[] = {
      {std::string("a\0b", 3), "节点 ID \"a\\x00b\" 必须是 nodes/ 下的单层安全目录名"},
      {"a\x1b[2Jb", "节点 ID \"a\\x1b[2Jb\" 必须是 nodes/ 下的单层安全目录名"},
      {"node_1", ""},
      {"节点", ""},
      {"a..b", ""},
      {"", "节点 ID 为空"},
      {" \t", "节点 ID 为空"},
      {" a", "节点 ID \" a\" 必须是 nodes/ 下的单层安全目录名"},
      {"a\n", "节点 ID \"a\\n\" 必须是 nodes/ 下的单层安全目录名"},
      {".", "节点 ID \".\" 必须是 nodes/ 下的单层安全目录名"},
      {"..", "节点 ID \"..\" 必须是 nodes/ 下的单层安全目录名"},
      {"a/b", "节点 ID \"a/b\" 必须是 nodes/ 下的单层安全目录名"},
      {"a/", "节点 ID \"a/\" 必须是 nodes/ 下的单层安全目录名"},
      {"a\\b", "节点 ID \"a\\\\b\" 必须是 nodes/ 下的单层安全目录名"},
  };
  for (auto [id, want] : cases) EXPECT_EQ(message(ValidateNodeID(id)), want) << id;
}

TEST(NormalizeHTTPAuthenticationType, MapsSpellingsToCanonicalTypes) {
  // Case, surrounding blanks, "_" and "-" do not count, so "Api-Key" and "api_key" both reduce to
  // "apikey". By the same rule "_-" reduces to nothing and gives "None", as the empty string does.
  const std::pair<const char*, const char*> cases[] = {
      {"", "None"},       {" none ", "None"},   {"NONE", "None"},     {"api_key", "ApiKey"}, {"Api-Key", "ApiKey"},
      {"apikey", "ApiKey"}, {"bearer", "Bearer"}, {"TOKEN", "Bearer"}, {"_-", "None"},
  };
  for (auto [in, want] : cases) {
    Result<std::string> got = NormalizeHTTPAuthenticationType(in);
    // ASSERT rather than EXPECT, because the next line dereferences the result and must not run on
    // an error.
    ASSERT_TRUE(got) << in;
    EXPECT_EQ(*got, want) << in;
  }
  // The message quotes the input unchanged, including the leading blank that matching ignores.
  EXPECT_EQ(NormalizeHTTPAuthenticationType(" basic").error().message(),
            "Authentication.Type 非法: \" basic\"（支持 None / ApiKey / Bearer）");
}

// Matching is exact: " AND" is not trimmed. An empty value has a message of its own.
TEST(ValidateCombineType, AcceptsAndOr) {
  EXPECT_EQ(message(ValidateCombineType("AND")), "");
  EXPECT_EQ(message(ValidateCombineType("OR")), "");
  EXPECT_EQ(message(ValidateCombineType("")), "CombineType 不能为空（支持 AND / OR）");
  EXPECT_EQ(message(ValidateCombineType(" AND")), "CombineType 非法: \" AND\"（支持 AND / OR）");
}

TEST(ValidateSwitchCondition, Rules) {
  // Hides the Case declared above within this test; its setter changes a condition, not a
  // workflow.
  struct Case {
    const char* name;
    std::function<void(SwitchCondition&)> set;
    const char* want;
  };
  // The fields differ in strictness. FilterType and FieldType ignore case, while ParamType is
  // trimmed but must match in case, so " TIME_MACRO " passes and "workflow_param" does not.
  const Case cases[] = {
      {"valid", [](SwitchCondition&) {}, ""},
      {"filter type ignores case", [](SwitchCondition& c) { c.FilterType = "not_contains"; }, ""},
      {"filter type", [](SwitchCondition& c) { c.FilterType = "LIKE"; }, "FilterType 非法: \"LIKE\""},
      {"field type ignores case", [](SwitchCondition& c) { c.FieldType = "sub_date"; }, ""},
      {"field type", [](SwitchCondition& c) { c.FieldType = "BLOB"; }, "FieldType 非法: \"BLOB\""},
      {"param type blank", [](SwitchCondition& c) { c.ParamType = " "; }, "ParamType 和 ParamValue 不能为空"},
      {"param value blank", [](SwitchCondition& c) { c.ParamValue = ""; }, "ParamType 和 ParamValue 不能为空"},
      {"time macro",
       [](SwitchCondition& c) {
         c.ParamType = " TIME_MACRO ";
         c.ParamValue = " {{{yyyyMMdd}}} ";
       },
       ""},
      {"time macro blank inside",
       [](SwitchCondition& c) {
         c.ParamType = "TIME_MACRO";
         c.ParamValue = "{{{ }}}";
       },
       "TIME_MACRO 的 ParamValue 必须使用 {{{<macro>}}} 表达式"},
      {"time macro braces",
       [](SwitchCondition& c) {
         c.ParamType = "TIME_MACRO";
         c.ParamValue = "{{x}}";
       },
       "TIME_MACRO 的 ParamValue 必须使用 {{{<macro>}}} 表达式"},
      {"dynamic param",
       [](SwitchCondition& c) {
         c.ParamType = "DYNAMIC_PARAM";
         // Well formed, but with the prefix of another parameter type. The prefix has to agree
         // with ParamType.
         c.ParamValue = "[WORKFLOW_PARAMS.x]";
       },
       "DYNAMIC_PARAM 的 ParamValue 必须使用 [DYNAMIC_PARAMS.<name>] 表达式"},
      {"workflow param",
       [](SwitchCondition& c) { c.ParamValue = "[WORKFLOW_PARAMS.]"; },
       "WORKFLOW_PARAM 的 ParamValue 必须使用 ParamRef(...) 生成的 [WORKFLOW_PARAMS.<name>] 参数引用表达式"},
      {"data-driven param",
       [](SwitchCondition& c) {
         c.ParamType = "DATADRIVEN_PARAM";
         c.ParamValue = "DATADRIVEN_PARAMS.x";
       },
       "DATADRIVEN_PARAM 的 ParamValue 必须使用 [DATADRIVEN_PARAMS.<name>] 表达式"},
      {"data-driven param valid",
       [](SwitchCondition& c) {
         c.ParamType = "DATADRIVEN_PARAM";
         c.ParamValue = "[DATADRIVEN_PARAMS.col]";
       },
       ""},
      {"param type", [](SwitchCondition& c) { c.ParamType = "workflow_param"; },
       "ParamType 非法: \"workflow_param\"（支持 WORKFLOW_PARAM / DYNAMIC_PARAM / DATADRIVEN_PARAM / TIME_MACRO）"},
      {"values need a type",
       [](SwitchCondition& c) { c.FilterValue.push_back(SwitchValue{"2", " "}); },
       "FilterValue[1].Type 不能为空"},
      {"values required",
       [](SwitchCondition& c) { c.FilterValue.reset(); },
       "FilterValue 不能为空"},
      {"IS_NULL without values",
       [](SwitchCondition& c) {
         c.FilterType = "IS_NULL";
         c.FilterValue.reset();
       },
       ""},
      {"is_null compares case-sensitively",
       [](SwitchCondition& c) {
         // The filter type check ignores case and lets this pass, but the exemption from having
         // values compares exactly, so the condition is treated as one that needs values.
         c.FilterType = "is_null";
         c.FilterValue.reset();
       },
       "FilterValue 不能为空"},
      {"NOT_NULL with untyped value",
       [](SwitchCondition& c) {
         c.FilterType = "NOT_NULL";
         // NOT_NULL does not need values, but any that are given must still have a Type.
         c.FilterValue = {SwitchValue{"", ""}};
       },
       "FilterValue[0].Type 不能为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh valid condition for each row, so no change carries over to the next.
    SwitchCondition cond = eqCondition();
    c.set(cond);
    EXPECT_EQ(message(ValidateSwitchCondition(cond)), c.want);
  }
}

TEST(ParseBracketParamRef, ExtractsTheName) {
  // The name runs from the first dot after the prefix to the final bracket, so
  // "[WORKFLOW_PARAMS.a.b]" yields "a.b". Blanks are trimmed inside the brackets but not outside
  // them, and a second bracket on either side makes the text invalid.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"[WORKFLOW_PARAMS.biz_date]", "biz_date"},
      {"[WORKFLOW_PARAMS. biz ]", "biz"},
      {"[WORKFLOW_PARAMS.a.b]", "a.b"},
      {"[WORKFLOW_PARAMS.]", std::nullopt},
      {"[WORKFLOW_PARAMS.  ]", std::nullopt},
      {"[WORKFLOW_PARAMS.x]]", std::nullopt},
      {"[WORKFLOW_PARAMS.[x]", std::nullopt},
      {"[WORKFLOW_PARAMS.x", std::nullopt},
      {"WORKFLOW_PARAMS.x]", std::nullopt},
      {"[WORKFLOW_PARAMSx]", std::nullopt},
      {"[DYNAMIC_PARAMS.x]", std::nullopt},
      {" [WORKFLOW_PARAMS.x]", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(parseBracketParamRef(text, "WORKFLOW_PARAMS"), want) << text;
}

}  // namespace
}  // namespace pivrawf::wfdsl
