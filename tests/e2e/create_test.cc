// pivrawf create as a user meets it: a new workspace of every starter type,
// exported right away against the simulated pivraetl.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "commands/create.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using e2e::modeOf;
using e2e::RunResult;
using e2e::tree;

// What create is expected to produce for one --type value, and what the export that follows should
// report.
struct TypeCase {
  const char* type;
  // Start of the node id; both dataflow types share one, so the type cannot be read back from the
  // id.
  const char* prefix;
  const char* file;
  const char* label;
  // Used twice: as dataflowCount in the export result and as the number of requests the simulator
  // should see.
  int dataflows;
};

TEST(CreateE2E, EveryTypeThenExport) {
  e2e::SimPlatform sim;
  const TypeCase cases[] = {
      {"DATAFLOW", "dataflow_", "etl.go", "数据流节点 DSL", 1},
      {"DB_DATAFLOW", "dataflow_", "etl.go", "数据库数据流节点 DSL", 1},
      {"PYTHON", "python_", "script.py", "Python 节点脚本", 0},
      {"HTTP", "http_", "body.json", "HTTP 请求体", 0},
      {"SQL", "sql_", "query.sql", "SQL 文件", 0},
  };
  // Quotes and non-ASCII text check the escaping in the Go source and in the JSON files, while the
  // console output must show the name unescaped.
  const std::string name = "日报 \"v2\"";
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::string ws = sim.workDir() + "/" + c.type;
    RunResult r = sim.pivrawf({"create", "--name", name, "--type", c.type, "--parent-dir", "dir-7", "--desc", "说明",
                               "--dir", ws});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    size_t at = r.out.find("  工作流 ID: ");
    ASSERT_NE(at, std::string::npos) << r.out;
    // The id is generated, so it is cut out of the output by its length of 24 bytes. The offset
    // uses the byte size of the label, which holds multi-byte characters.
    std::string id = r.out.substr(at + std::string("  工作流 ID: ").size(), 24);
    // The node id ends in the last 8 characters of the workflow id: r0123456789abcdef0123456 with
    // type SQL would give sql_f0123456.
    std::string nodeID = c.prefix + id.substr(16);
    // The whole output is compared, so a wrong guess about the id's length would show up here too.
    EXPECT_EQ(r.out, "工作流创建成功 (本地)\n  名称: " + name + "\n  工作流 ID: " + id + "\n\n工作目录: " + ws +
                         "\n文件:\n  - workflow.go            (工作流结构事实源)\n  - nodes/" + nodeID + "/" + c.file +
                         "  (" + c.label +
                         ")\n\n下一步:\n  1. 编辑 workflow.go 定义节点和依赖（详见文件内注释）\n"
                         "  2. 编辑各节点源文件（script.py / etl.go）\n  3. pivrawf export --dir " +
                         ws + "\n  4. pivrawf save-draft --dir " + ws +
                         " --dry-run，确认后追加 --confirm\n  5. pivrawf preview --dir " + ws +
                         "  # 数据流节点预览；Python 节点用 run --node \"<节点名>\" --validate\n");

    // Compares with the renderer's own result: this proves the right arguments reach the file, not
    // that the generated source is correct.
    EXPECT_EQ(fs::readFile(ws + "/workflow.go").value_or(""),
              commands::renderCreateWorkflowSource(c.type, nodeID, name));
    std::string nodeFile = ws + "/nodes/" + nodeID + "/" + c.file;
    EXPECT_EQ(fs::readFile(nodeFile).value_or(""), commands::createStarterFileContent(c.type));
    EXPECT_EQ(modeOf(nodeFile), 0644u);
    // Byte for byte, with key order, two-space indent and no final newline. A fresh workspace
    // starts at revision 1 and is marked isNew.
    EXPECT_EQ(fs::readFile(ws + "/_wf_state.json").value_or(""),
              "{\n  \"schemaVersion\": 2,\n  \"stateRevision\": 1,\n  \"mode\": \"workflow\",\n  \"parentProcessId\": \"" +
                  id + "\",\n  \"workflowName\": \"日报 \\\"v2\\\"\",\n  \"parentDirId\": \"dir-7\",\n  \"workDir\": \"" + ws +
                  "\",\n  \"isNew\": true\n}");
    std::string snapshot =
        "{\n  \"schemaVersion\": 2,\n  \"processDefinitionId\": \"" + id +
        "\",\n  \"name\": \"日报 \\\"v2\\\"\",\n  \"processType\": \"PROCESS\",\n  \"processDefinitionJson\": {\n"
        "    \"globalParams\": [],\n    \"tasks\": [],\n    \"tenantId\": -1,\n    \"timeout\": 0\n  },\n"
        "  \"dataflowJson\": [],\n  \"locations\": {},\n  \"connects\": [],\n  \"description\": \"说明\",\n"
        "  \"parentDirId\": \"dir-7\"\n}";
    // Both snapshots start out identical, as a workflow that exists only locally has no differing
    // parent version to merge.
    EXPECT_EQ(fs::readFile(ws + "/_parent_merge_snapshot.json").value_or(""), snapshot);
    EXPECT_EQ(fs::readFile(ws + "/_parent_snapshot.json").value_or(""), snapshot);

    // Drops what has been logged so far, so the count below belongs to the export alone.
    sim.clearRequests();
    RunResult ex = sim.pivrawf({"export", "--dir", ws, "--format", "json"});
    ASSERT_EQ(ex.exitCode, 0) << ex.err;
    // The progress line goes to standard error, which leaves standard output as a single JSON
    // document.
    EXPECT_EQ(ex.err, "检测到 workflow 模式，正在解释 workflow.go ...\n");
    EXPECT_EQ(ex.out, fmt::sprintf("{\n  \"artifact\": \"%s/_exported_workflow.json\",\n  \"dataflowCount\": %d,\n"
                                   "  \"nodeCount\": 1,\n  \"workflowName\": \"日报 \\\"v2\\\"\"\n}\n",
                                   ws, c.dataflows));
    std::vector<json::Value> calls = sim.requests();
    // Only the dataflow types need a conversion request; a Python, HTTP or SQL node is exported
    // without contacting the platform.
    ASSERT_EQ(calls.size(), static_cast<size_t>(c.dataflows));
    if (c.dataflows == 1) {
      EXPECT_EQ(calls[0].getString("method"), "GO2JSON");
      EXPECT_EQ(calls[0].getString("path"), ws + "/nodes/" + nodeID);
      // Read again after the export, which records a 24-character id for the node under
      // nodeDataflows.
      auto state = json::decodeJSONLossless(fs::readFile(ws + "/_wf_state.json").value_or(""));
      ASSERT_TRUE(state);
      const json::Value* dataflows = state->get("nodeDataflows");
      // Fatal, because the next line dereferences the pointer.
      ASSERT_NE(dataflows, nullptr);
      EXPECT_EQ(dataflows->getString(nodeID).size(), 24u);
    }
  }
}

TEST(CreateE2E, OrchestrationSkeletonNeedsNodesBeforeExport) {
  e2e::SimPlatform sim;
  std::string ws = sim.workDir() + "/orch";
  RunResult r = sim.pivrawf({"create", "--name", "统一调度", "--type", "ORCHESTRATION", "--parent-dir", "d", "--dir", ws});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("文件:\n  - workflow.go            (工作流结构事实源)\n\n下一步:\n"
                       "  1. pivrawf deps plan --search \"<作业名模式>\" --dir " +
                       ws + "  # 从血缘自动生成编排（或 --jobs 指定 ID）\n  2. 人工微调 workflow.go（控制依赖边需注释原因）\n"
                            "  3. pivrawf export --dir " +
                       ws + "\n  4. pivrawf deps verify --dir " + ws + "  # 血缘对账，ERROR 必须修复\n  5. pivrawf save --dir " +
                       ws + " --dry-run，确认后追加 --confirm\n"),
            std::string::npos)
      << r.out;
  // The nodes directory must exist even though it is empty; is_empty throws on a missing path.
  EXPECT_TRUE(stdfs::is_empty(ws + "/nodes"));

  auto before = tree(ws);
  RunResult ex = sim.pivrawf({"export", "--dir", ws});
  EXPECT_EQ(ex.exitCode, 1);
  EXPECT_EQ(ex.err, "workflow.go 的 DefineWorkflow() 至少需要返回一个节点\n");
  // The failed export must leave no artifact and no changed state behind, so the complete tree is
  // compared.
  EXPECT_EQ(tree(ws), before);
}

TEST(CreateE2E, WorkspacePlacement) {
  e2e::SimPlatform sim;
  // Without --dir: <TMPDIR>/pivrawf_<id>.
  RunResult r = sim.pivrawf({"create", "--name", "t", "--parent-dir", "d", "--type", "SQL", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto doc = json::decodeJSONLossless(r.out);
  ASSERT_TRUE(doc && doc->isObject()) << r.out;
  std::string id = doc->getString("workflowId");
  // The simulator's own tmp directory stands in for TMPDIR, which keeps default workspaces inside
  // the test's root.
  std::string ws = sim.root() + "/tmp/pivrawf_" + id;
  EXPECT_EQ(doc->getString("workDir"), ws);
  // Lists only the sources meant for editing; the state file and the snapshots are created but not
  // mentioned.
  EXPECT_EQ(json::encode(*doc->get("files")),
            "[\"" + ws + "/workflow.go\",\"" + ws + "/nodes/sql_" + id.substr(16) + "/query.sql\"]");
  EXPECT_TRUE(stdfs::exists(ws + "/_parent_merge_snapshot.json"));

  // An existing directory without workflow.go is used; its files stay.
  std::string mine = sim.writeFile("work/existing/notes.txt", "keep me");
  RunResult into = sim.pivrawf({"create", "--name", "e", "--parent-dir", "d", "--dir", sim.workDir() + "/existing"});
  ASSERT_EQ(into.exitCode, 0) << into.err;
  EXPECT_EQ(fs::readFile(mine).value_or(""), "keep me");

  // A second create into it fails before writing anything.
  auto before = tree(sim.workDir() + "/existing");
  // The workflow.go written by the first create is what blocks the second, not the mere presence
  // of the directory.
  RunResult again = sim.pivrawf({"create", "--name", "e2", "--parent-dir", "d", "--dir", sim.workDir() + "/existing"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.err, sim.workDir() + "/existing/workflow.go 已存在，请换一个工作目录\n");
  EXPECT_EQ(tree(sim.workDir() + "/existing"), before);

  // A nodes directory the user has closed stays closed.
  std::string closed = sim.workDir() + "/closed";
  stdfs::create_directories(closed + "/nodes");
  // Mode 0700. The directory already exists when create runs, so its permissions must be left as
  // they are.
  stdfs::permissions(closed + "/nodes", stdfs::perms::owner_all);
  RunResult orch = sim.pivrawf({"create", "--name", "o", "--type", "ORCHESTRATION", "--parent-dir", "d", "--dir", closed});
  ASSERT_EQ(orch.exitCode, 0) << orch.err;
  EXPECT_EQ(stdfs::status(closed + "/nodes").permissions(), stdfs::perms::owner_all);

  RunResult shell = sim.pivrawf({"create", "--name", "s", "--parent-dir", "d", "--type", "shell"});
  EXPECT_EQ(shell.exitCode, 1);
  EXPECT_EQ(shell.err, "不支持的 --type \"shell\"（8.2.0 可选 DATAFLOW / DB_DATAFLOW / PYTHON / HTTP / SQL / ORCHESTRATION）\n");
  RunResult missing = sim.pivrawf({"create", "--type", "SQL"});
  EXPECT_EQ(missing.exitCode, 1);
  // Both absent flags are named in one message, so the user need not discover them one at a time.
  EXPECT_EQ(missing.err, "required flag(s) \"name\", \"parent-dir\" not set\n");
}

}  // namespace
}  // namespace pivrawf
