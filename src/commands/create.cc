// This file implements the create command: the workflow.go skeletons of
// every starter type, the starter node files, the new workspace's state and
// snapshots, and the report.
#include "commands/create.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/json.h"
#include "base/random.h"
#include "base/strings.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "commands/command_table.h"
#include "commands/default_workspace.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"
#include "wfmodel/transaction.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

namespace {

// Comes first in each generated workflow.go and ends with a blank line, so the DefineWorkflow
// function can follow directly. The skeleton test keeps its own copy of this text as gofmt prints
// it, so a change of wording has to be made in both places.
constexpr std::string_view kWorkflowHeader =
    "// workflow.go 是本工作流结构（节点 + 依赖）的事实源。\n"
    "// 修改后执行 pivrawf export 验证，再 pivrawf save-draft 保存。\n"
    "//\n"
    "// 节点源文件约定:\n"
    "//   DATAFLOW/DB_DATAFLOW 节点 -> nodes/<节点ID>/etl.go      (pivraetl DSL，可附 *.sql)\n"
    "//   PYTHON 节点              -> nodes/<节点ID>/script.py    (脚本正文)\n"
    "//                               nodes/<节点ID>/python.json  (服务端字段透传，勿手改)\n"
    "//\n"
    "// 依赖写法: After(n) 成功后 / AfterFailure(n) 失败后 / AfterAny(n) 完成后\n"
    "package main\n"
    "\n"
    "import . \"pivrawf/wfdsl\"\n"
    "\n";

// A callback URL on a reserved domain that can never resolve.
constexpr std::string_view kHTTPPlaceholderURL = "https://callback.example.invalid/callback";

// Shared by DATAFLOW and DB_DATAFLOW. The example nodes are comments and DefineETL returns an
// empty list, so the placeholder ids never become part of the evaluated code.
constexpr std::string_view kETLStarter =
    "// etl.go 定义本数据流节点的 actions，写法见 references/ETL_AI_DEVELOP.md。\n"
    "package main\n"
    "\n"
    "import . \"pivraetl/internal/framework\"\n"
    "\n"
    "func DefineETL() []Node {\n"
    "\t// 示例:\n"
    "\t// input := BasicInputDataset(\"id_input1\", \"输入数据集名\", \"<dsId>\", []Field{...}, Position{X: 200, Y: "
    "100})\n"
    "\t// output := BasicOutputDataset(\"id_output1\", \"输出节点\", input, \"输出数据集名\", Position{X: 400, Y: 100})\n"
    "\t// return []Node{output}\n"
    "\treturn []Node{}\n"
    "}\n";

// Only the import and the print run as written. The load and save calls stay in comments because
// they depend on datasets that the new node's PythonConfig does not name yet.
constexpr std::string_view kPythonStarter =
    "# Python 节点脚本（沙箱环境已注入 DatasetManager）\n"
    "# 读输入: df = load_input1()   # 对应 PythonConfig.InputDatasets 第 1 个，pandas DataFrame\n"
    "# 写输出: save_output1(df)     # 对应 PythonConfig.Outputs 第 1 个\n"
    "import pandas as pd\n"
    "\n"
    "print(\"pandas version:\", pd.__version__)\n";

constexpr std::string_view kSQLStarter =
    "-- 工作流 SQL 节点；请配置 SQLConfig.ConnID / AccountID\n"
    "SELECT 1;\n";

// An empty JSON object, which agrees with the application/json Content-Type that the HTTP skeleton
// declares for its body.json.
constexpr std::string_view kHTTPBodyStarter = "{}\n";

// ORCHESTRATION is the one accepted type without a starter node. The path, file list, write and
// report code all branch on this test to leave the node file out.
bool isOrchestration(std::string_view type) { return type == "ORCHESTRATION"; }

// Builds the function body for both dataflow types; ctor is the DSL constructor to call and goes
// in unquoted. With DataflowNode, id dataflow_12345678 and name q, the first line is df :=
// DataflowNode("dataflow_12345678", "q_数据流", DataflowConfig{}).
std::string dataflowBody(std::string_view ctor, std::string_view nodeID, const std::string& name) {
  std::string q = str::quote(name);
  std::string out;
  // The suffix is joined to the raw name before quoting, so the display name is a single Go
  // string; appending it to the quoted form would put it after the closing quote.
  out += "\tdf := " + std::string(ctor) + "(" + str::quote(nodeID) + ", " + str::quote(name + "_数据流") +
         ", DataflowConfig{})\n";
  out += "\n";
  out += "\t// Python 节点示例（需先创建 nodes/python_xxx/script.py）:\n";
  out += "\t// py := PythonNode(\"python_xxx\", " + str::quote(name + "_python") + ", PythonConfig{\n";
  out += "\t// \tInputDatasets: []string{\"<dsId>\"},\n";
  out += "\t// \tOutputs: []PythonOutput{\n";
  out += "\t// \t\t{Name: \"输出表名\", ParentDirID: \"<目录ID>\", UpdateMode: \"OVERWRITE\"},\n";
  out += "\t// \t},\n";
  out += "\t// },\n";
  out += "\t// \tAfter(df))\n";
  out += "\n";
  out += "\treturn Workflow{\n";
  // The spaces follow gofmt's alignment: "Name:" plus two and "Nodes:" plus one both put the value
  // at column 7. The skeleton test compares this text with formatted output, so a lost space fails
  // it.
  out += "\t\tName:  " + q + ",\n";
  out += "\t\tNodes: []*WfNode{df},\n";
  out += "\t}\n";
  return out;
}

// The counterpart of dataflowBody with Python as the active node and the dataflow node as the
// commented example. All settings inside PythonConfig are comments, so the skeleton evaluates with
// an empty config until the user fills it in.
std::string pythonBody(std::string_view nodeID, const std::string& name) {
  std::string out;
  out += "\tpy := PythonNode(" + str::quote(nodeID) + ", " + str::quote(name + "_python") + ", PythonConfig{\n";
  out += "\t\t// InputDatasets: []string{\"<dsId>\"},          // 输入数据集，脚本中 df = load_input1()\n";
  out += "\t\t// Outputs: []PythonOutput{                    // 输出数据集，脚本中 save_output1(df)\n";
  out += "\t\t// \t{Name: \"输出表名\", ParentDirID: \"<目录ID>\", UpdateMode: \"OVERWRITE\"},\n";
  out += "\t\t// },\n";
  out += "\t\t// CPU: 1, MemoryGB: 2,\n";
  out += "\t})\n";
  out += "\n";
  out += "\t// 数据流节点示例（需先创建 nodes/dataflow_xxx/etl.go）:\n";
  out += "\t// df := DataflowNode(\"dataflow_xxx\", " + str::quote(name + "_数据流") + ", DataflowConfig{}, After(py))\n";
  out += "\n";
  out += "\treturn Workflow{\n";
  out += "\t\tName:  " + str::quote(name) + ",\n";
  out += "\t\tNodes: []*WfNode{py},\n";
  out += "\t}\n";
  return out;
}

// Wraps one ready-made constructor call for the SQL and HTTP types. The call is pasted in as it
// is, so the caller must quote its arguments, while name arrives raw and is quoted here.
std::string singleNodeBody(const std::string& call, const std::string& name) {
  std::string out;
  out += "\tnode := " + call + "\n";
  out += "\n";
  out += "\treturn Workflow{\n";
  // Params is the longest key here, so the padding differs from the dataflow body: 5+3, 7+1 and
  // 6+2 characters all end at column 8.
  out += "\t\tName:   " + str::quote(name) + ",\n";
  out += "\t\tParams: []Param{},\n";
  out += "\t\tNodes:  []*WfNode{node},\n";
  out += "\t}\n";
  return out;
}

// Gives a workflow that evaluates to no nodes at all. Everything about sub-workflows is a comment,
// because the ids of the jobs to reference are not known when the workspace is created.
std::string orchestrationBody(const std::string& name) {
  std::string out;
  out += "\t// 编排工作流：每个节点引用一个已存在的作业工作流（pivracli workflow list 查 ID）。\n";
  out += "\t// 推荐用 pivrawf deps plan --search \"<作业名模式>\" --dir <本目录> 从血缘自动生成本文件。\n";
  out += "\t//\n";
  out += "\t// 规约:\n";
  out += "\t//   - 节点显示名 = 被引用工作流名（deps verify 会校验）\n";
  out += "\t//   - 数据依赖边由血缘自动推导；人工补的控制依赖边必须注释原因\n";
  out += "\t//   - 跨批次（T-1）读上一批产物的依赖不连边，用 CrossBatch 声明\n";
  out += "\t//\n";
  out += "\t// 示例:\n";
  out += "\t// a := SubWorkflowNode(\"<作业A的workflowId>\", \"<作业A名>\", SubWorkflowConfig{WorkflowID: "
         "\"<作业A的workflowId>\"})\n";
  out += "\t// b := SubWorkflowNode(\"<作业B的workflowId>\", \"<作业B名>\", SubWorkflowConfig{WorkflowID: "
         "\"<作业B的workflowId>\"},\n";
  out += "\t// \tAfter(a)) // data-dep: <数据集名>\n";
  out += "\n";
  // The comma after the empty node list is required: the closing brace stands on a later line, and
  // Go rejects a multi-line literal whose last element has no trailing comma.
  out += "\treturn Workflow{Name: " + str::quote(name) + ", Nodes: []*WfNode{},\n";
  out += "\t\t// CrossBatch: []CrossBatchDep{\n";
  out += "\t\t// \t{Consumer: \"<作业B名>\", Dataset: \"<数据集名或dsId>\", Reason: \"读上一批（T-1）产物\"},\n";
  out += "\t\t// },\n";
  out += "\t}\n";
  return out;
}

// The text form of the result, handed to cli::printMaybeJSON as a callback beside the JSON form.
// Its next steps repeat the directory in each command that takes --dir, so they can be copied from
// any working directory if dir is absolute.
void printCreateReport(const CreateOptions& options, const std::string& workflowID, const std::string& dir,
                       const CreateStarter& starter) {
  std::ostream& out = cli::stdoutStream();
  out << "工作流创建成功 (本地)\n";
  out << "  名称: " << options.name << "\n";
  out << "  工作流 ID: " << workflowID << "\n";
  out << "\n";
  out << "工作目录: " << dir << "\n";
  out << "文件:\n";
  out << "  - workflow.go            (工作流结构事实源)\n";
  // An orchestration's starter has empty fields, and without this test the line would read
  // "nodes//" with no file.
  if (!isOrchestration(options.type)) {
    out << "  - nodes/" << starter.nodeID << "/" << starter.fileName << "  (" << starter.label << ")\n";
  }
  out << "\n";
  out << "下一步:\n";
  // The two lists differ in more than wording: an orchestration is generated and checked with the
  // deps commands and then saved with save, while the other types are edited by hand and stored
  // with save-draft.
  if (isOrchestration(options.type)) {
    out << "  1. pivrawf deps plan --search \"<作业名模式>\" --dir " << dir
        << "  # 从血缘自动生成编排（或 --jobs 指定 ID）\n";
    out << "  2. 人工微调 workflow.go（控制依赖边需注释原因）\n";
    out << "  3. pivrawf export --dir " << dir << "\n";
    out << "  4. pivrawf deps verify --dir " << dir << "  # 血缘对账，ERROR 必须修复\n";
    out << "  5. pivrawf save --dir " << dir << " --dry-run，确认后追加 --confirm\n";
  } else {
    out << "  1. 编辑 workflow.go 定义节点和依赖（详见文件内注释）\n";
    out << "  2. 编辑各节点源文件（script.py / etl.go）\n";
    out << "  3. pivrawf export --dir " << dir << "\n";
    out << "  4. pivrawf save-draft --dir " << dir << " --dry-run，确认后追加 --confirm\n";
    out << "  5. pivrawf preview --dir " << dir << "  # 数据流节点预览；Python 节点用 run --node \"<节点名>\" --validate\n";
  }
}

}  // namespace

// Joins a type prefix to the caller's suffix: PYTHON with abcd1234 gives python_abcd1234 and
// script.py. The names query.sql and body.json are also written into the SQL and HTTP skeletons,
// so renaming one here means changing renderCreateWorkflowSource too. A type not listed gets empty
// fields, just as ORCHESTRATION does.
CreateStarter createStarter(std::string_view type, std::string_view suffix) {
  std::string s(suffix);
  if (type == "DATAFLOW") return {"dataflow_" + s, "etl.go", "数据流节点 DSL"};
  // Same id prefix and file name as DATAFLOW; only the label in the report tells the two apart on
  // the file side. In workflow.go the constructor makes the difference.
  if (type == "DB_DATAFLOW") return {"dataflow_" + s, "etl.go", "数据库数据流节点 DSL"};
  if (type == "PYTHON") return {"python_" + s, "script.py", "Python 节点脚本"};
  if (type == "SQL") return {"sql_" + s, "query.sql", "SQL 文件"};
  if (type == "HTTP") return {"http_" + s, "body.json", "HTTP 请求体"};
  return {};
}

std::string createStarterFileContent(std::string_view type) {
  if (type == "DATAFLOW" || type == "DB_DATAFLOW") return std::string(kETLStarter);
  if (type == "PYTHON") return std::string(kPythonStarter);
  if (type == "SQL") return std::string(kSQLStarter);
  if (type == "HTTP") return std::string(kHTTPBodyStarter);
  return {};
}

// Picks the body for the type and wraps it in the header and the DefineWorkflow function. Anything
// that is not one of the five node types falls through to the orchestration body, which ignores
// nodeID, so refusing unknown types is left to runCreate.
std::string renderCreateWorkflowSource(std::string_view type, std::string_view nodeID, std::string_view nameView) {
  std::string name(nameView);
  std::string body;
  if (type == "DATAFLOW") {
    body = dataflowBody("DataflowNode", nodeID, name);
  } else if (type == "DB_DATAFLOW") {
    body = dataflowBody("DBDataflowNode", nodeID, name);
  } else if (type == "PYTHON") {
    body = pythonBody(nodeID, name);
  } else if (type == "SQL") {
    // The call text is assembled here because singleNodeBody does not quote it. SQLFile must equal
    // the file name createStarter gives for SQL; the connection and account ids are placeholders
    // for the user to replace.
    body = singleNodeBody("SQLNode(" + str::quote(nodeID) + ", " + str::quote(name + "_sql") +
                              ", SQLConfig{ConnID: \"<cnId>\", AccountID: \"<acId>\", SQLFile: \"query.sql\"})",
                          name);
  } else if (type == "HTTP") {
    body = singleNodeBody("HTTPNode(" + str::quote(nodeID) + ", " + str::quote(name + "_http") +
                              ", HTTPConfig{HTTPConnection: HTTPConnection{Method: \"POST\", URL: " +
                              str::quote(kHTTPPlaceholderURL) +
                              ", Headers: map[string]string{\"Content-Type\": \"application/json\"}, BodyFile: "
                              "\"body.json\"}})",
                          name);
  } else {
    body = orchestrationBody(name);
  }
  // The bodies hold only statements, including the return, so the package clause, import and
  // function braces are added once here for all types.
  std::string out(kWorkflowHeader);
  out += "func DefineWorkflow() Workflow {\n";
  out += body;
  out += "}\n";
  return out;
}

// The type is checked before an id is drawn or a directory touched. Matching is exact, so "python"
// is refused. A type added here also needs branches in createStarter, createStarterFileContent and
// renderCreateWorkflowSource; otherwise it would get the orchestration source and an empty node
// id.
Error runCreate(const CreateOptions& options) {
  const std::string& t = options.type;
  if (t == "DATAFLOW" || t == "DB_DATAFLOW" || t == "PYTHON" || t == "HTTP" || t == "SQL" || t == "ORCHESTRATION") {
    return runCreateWorkflow(options);
  }
  if (t == "SHELL") {
    return errorf(
        "8.2.0 工作流后端不支持 SHELL TaskNode（发布校验器未注册该类型）；请改用 Python 节点或平台支持的作业类型");
  }
  return errorf("不支持的 --type %q（8.2.0 可选 DATAFLOW / DB_DATAFLOW / PYTHON / HTTP / SQL / ORCHESTRATION）", t);
}

// Works in a fixed order: choose the directory, recover it, refuse an existing workflow, prepare
// all texts and records in memory, then create the directory, run the transaction and report.
// Nothing is reported before the state has been saved.
Error runCreateWorkflow(const CreateOptions& options) {
  std::string workflowID = random::GenerateID();
  // Node ids carry the last eight characters of the workflow id: a 24-character id is cut from
  // position 16. An id of eight or fewer is used whole, which also keeps the unsigned subtraction
  // from wrapping.
  std::string suffix = workflowID.size() < 9 ? workflowID : workflowID.substr(workflowID.size() - 8);

  std::string dir = cli::settings().workspaceDir;
  // Remembered because dir is filled in just below, and the later check after mkdirAll applies
  // only to a default directory, not to one the user chose.
  const bool defaultDir = dir.empty();
  if (defaultDir) {
    dir = defaultWorkspaceDir(workflowID);
    if (Error e = checkDefaultWorkspaceDir(dir)) return e;
  }

  // What an interrupted create left here goes first, so that its
  // workflow.go does not count as an existing workflow.
  if (Error e = wfmodel::RecoverWorkspace(dir)) return e;
  std::string workflowPath = fs::joinPath(dir, "workflow.go");
  // Anything by that name stops the command, a directory included, so an earlier workspace keeps
  // its state, snapshots and node files.
  if (struct stat st; ::stat(workflowPath.c_str(), &st) == 0) {
    return errorf("%s 已存在，请换一个工作目录", workflowPath);
  }

  const bool orchestration = isOrchestration(options.type);
  // One starter serves the source text, the node path and the report, which keeps the id in
  // workflow.go equal to the directory name under nodes/.
  CreateStarter starter = createStarter(options.type, suffix);
  std::string source = renderCreateWorkflowSource(options.type, starter.nodeID, options.name);

  std::string nodesDir = fs::joinPath(dir, "nodes");
  // For an orchestration this is nodes/ itself, so the directory is still created but stays empty.
  std::string nodeDirPath = orchestration ? nodesDir : fs::joinPath(nodesDir, starter.nodeID);
  std::string nodeFile = orchestration ? std::string() : fs::joinPath(nodeDirPath, starter.fileName);
  // Full paths for the JSON report, limited to the files a user edits. The transaction has its own
  // list, relative to the workspace and with the bookkeeping files included.
  std::vector<std::string> files = {workflowPath};
  if (!orchestration) files.push_back(nodeFile);

  wfmodel::WorkflowState state;
  state.Mode = std::string(wfmodel::kWorkflowMode);
  // The same id goes into the state, the snapshot and the report; the state and the snapshot must
  // agree on which workflow this is.
  state.ParentProcessID = workflowID;
  state.WorkflowName = options.name;
  state.ParentDirID = options.parentDir;
  state.WorkDir = dir;
  state.IsNew = true;

  wfmodel::ParentSnapshot snapshot;
  snapshot.ProcessDefinitionID = workflowID;
  snapshot.Name = options.name;
  snapshot.ProcessType = "PROCESS";
  snapshot.Description = options.desc;
  // The task list is empty even when workflow.go already has a starter node: the snapshot does not
  // describe the skeleton.
  json::Object definition;
  definition.set("tasks", json::Value::array());
  definition.set("globalParams", json::Value::array());
  definition.set("tenantId", json::Value::fromInt(-1));
  definition.set("timeout", json::Value::fromInt(0));
  snapshot.ProcessDefinitionJSON = std::move(definition);
  snapshot.DataflowJSON = json::Array{};
  snapshot.Locations = json::Value::object();
  snapshot.Connects = json::Value::array();
  snapshot.ParentDirID = options.parentDir;

  // The directory holds the lock, so it comes first; everything in it is
  // one workspace transaction whose commit point is the first state file.
  if (Error e = fs::mkdirAll(dir, 0755)) return errorf("创建工作目录失败: %w", e);
  // Repeats the earlier check now that the directory exists, since what stands at that path can
  // have changed since the first look.
  if (defaultDir) {
    if (Error e = checkDefaultWorkspaceDir(dir)) return e;
  }
  // Both callbacks capture local variables by reference, so this object must not be kept beyond
  // the call that receives it.
  wfmodel::WorkspaceChange change;
  change.command = "create";
  // Paths are relative to the workspace directory. A file newly written by apply needs an entry
  // here as well, under the same orchestration condition.
  change.files = [&]() -> Result<std::vector<std::string>> {
    std::vector<std::string> rel = {"workflow.go", ".gitignore", std::string(wfmodel::kMergeSnapshotFileName),
                                    std::string(wfmodel::kParentSnapshotFileName)};
    if (!orchestration) rel.push_back("nodes/" + starter.nodeID + "/" + starter.fileName);
    return rel;
  };
  // workflow.go and the node file are new files, written in place.
  change.apply = [&]() -> Error {
    // Creates nodes/ and the starter's own directory in one call; the node file write below relies
    // on it.
    if (Error e = fs::mkdirAll(nodeDirPath, 0755)) return errorf("创建工作目录失败: %w", e);
    if (Error e = fs::writeFileNoFollow(workflowPath, source, 0644, true)) {
      return errorf("写入 workflow.go 失败: %w", e);
    }
    if (!orchestration) {
      if (Error e = fs::writeFileNoFollow(nodeFile, createStarterFileContent(options.type), 0644)) {
        return errorf("写入 %s 失败: %w", starter.fileName, e);
      }
    }
    // Each save gets its own copy, so whatever one does to its argument cannot show up in the
    // other snapshot.
    wfmodel::ParentSnapshot merge = snapshot;
    if (Error e = wfmodel::SaveMergeSnapshot(dir, merge)) return errorf("保存安全 merge snapshot 失败: %w", e);
    wfmodel::ParentSnapshot parent = snapshot;
    if (Error e = wfmodel::SaveParentSnapshot(dir, parent)) return errorf("保存 parent snapshot 失败: %w", e);
    return {};
  };
  if (Error e = wfmodel::SaveWorkflowStateInTransaction(dir, state, change)) {
    return errorf("保存工作流状态失败: %w", e);
  }

  // Carries the facts of the text report in machine-readable form, without the next steps. For an
  // orchestration the file list holds workflow.go alone.
  json::Object report = json::Object::record();
  report.set("created", true);
  report.set("name", options.name);
  report.set("workflowId", workflowID);
  report.set("type", options.type);
  report.set("workDir", dir);
  json::Array fileList;
  for (const std::string& f : files) fileList.push_back(json::Value(f));
  report.set("files", json::Value(std::move(fileList)));
  return cli::printMaybeJSON(json::Value(std::move(report)),
                             [&]() { printCreateReport(options, workflowID, dir, starter); });
}

// The flags write through pointers into the shared options, and the run function holds a reference
// to them. That keeps the fields alive after this function returns; a plain local would leave the
// pointers dangling. The mutation record is ignored because the table row declares no mutation
// flags.
void installCreate(cli::Command& cmd, cli::MutationOptions*) {
  auto options = std::make_shared<CreateOptions>();
  cmd.flags().stringVar(&options->name, "name", "", "", "工作流名称 (必需)");
  cmd.flags().stringVar(&options->type, "type", "", "DATAFLOW",
                        "初始节点类型: DATAFLOW / DB_DATAFLOW / PYTHON / HTTP / SQL / ORCHESTRATION");
  cmd.flags().stringVar(&options->desc, "desc", "", "", "描述");
  cmd.flags().stringVar(&options->parentDir, "parent-dir", "", "", "工作流目录 ID (必需，可用 pivracli workflow tree 获取)");
  cmd.run = [options](cli::Command& c, const std::vector<std::string>&) -> Error {
    // Required flags are checked after the pre-run step, in name order,
    // with the parser's own wording.
    std::vector<std::string> missing;
    // Tests whether a flag was given, not whether its value is empty. --type is not in the list
    // because it defaults to DATAFLOW.
    for (const char* name : {"name", "parent-dir"}) {
      const cli::Flag* f = c.flags().lookup(name);
      if (f == nullptr || !f->changed) missing.push_back(name);
    }
    // The format supplies the outer quotes and the separator the inner ones, so two missing flags
    // read "name", "parent-dir".
    if (!missing.empty()) return errorf("required flag(s) \"%s\" not set", str::join(missing, "\", \""));
    return runCreate(*options);
  };
}

// ---- Command table rows ----

namespace {

// The accepted types are spelled out here, in the --type help and in runCreate's refusal message;
// a new type belongs in all three.
constexpr std::string_view kCreateLong =
    "创建一个新的工作流工作区。\n"
    "\n"
    "生成 workflow.go（工作流结构事实源）和 nodes/ 下的节点源文件骨架。\n"
    "--type 控制初始节点类型，后续在 workflow.go 中可自由增删节点：\n"
    "  DATAFLOW      数据流节点（默认，nodes/dataflow_1/etl.go）\n"
    "  DB_DATAFLOW   数据库数据流节点（SQL 下推）\n"
    "  PYTHON        Python 节点（nodes/python_1/script.py）\n"
    "  HTTP          HTTP 节点（nodes/http_1/body.json）\n"
    "  SQL           SQL 节点（nodes/sql_1/query.sql）\n"
    "  ORCHESTRATION 编排工作流骨架（SubWorkflowNode 引用已有作业；\n"
    "                可用 pivrawf deps plan 从血缘自动生成节点和依赖）\n"
    "\n"
    "示例:\n"
    "  pivrawf create --name \"销售数据清洗\" --parent-dir <dirId>\n"
    "  pivrawf create --name \"My Dataflow\" --type DB_DATAFLOW --parent-dir <dirId>\n"
    "  pivrawf create --name \"Python清洗\" --type PYTHON --parent-dir <dirId>\n"
    "  pivrawf create --name \"统一调度\" --type ORCHESTRATION --parent-dir <dirId>\n"
    "  pivrawf create --name \"测试\" --parent-dir <dirId> --dir /tmp/my-workflow";

}  // namespace

// The rows are static because the returned span only points at them; a local array would be gone
// once the function returns.
CommandRows createCommands() {
  static constexpr CommandRow rows[] = {
      {"create", "create", "创建新工作流（workflow.go + nodes/）", kCreateLong, ArgRule::kNone, false, installCreate},
  };
  return rows;
}

}  // namespace pivrawf::commands
