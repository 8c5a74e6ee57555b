// This file implements the python-runtime command.
#include "commands/python_runtime.h"

#include <unistd.h>

#include <ostream>

#include "base/fsutil.h"
#include "base/strings.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "clifetch/clifetch.h"
#include "commands/api_client.h"
#include "commands/command_table.h"
#include "wfdsl/runner.h"
#include "wfmodel/state.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

// A given directory is returned without looking for a workflow.go in it, so a wrong --dir reaches
// the workspace check and does not fall back to the current directory.
std::string runtimeWorkDir() {
  std::string dir = str::trimSpace(cli::settings().workspaceDir);
  if (!dir.empty()) return dir;
  char buf[4096];
  // getcwd also fails when the path does not fit the buffer; that counts as having no workspace.
  if (::getcwd(buf, sizeof buf) == nullptr) return "";
  std::string cwd = buf;
  return fs::exists(fs::joinPath(cwd, wfmodel::kWorkflowSourceFileName)) ? cwd : "";
}

std::vector<instances::PythonRuntimeNodeSpec> pythonRuntimeSpecsFromWorkflow(const wfdsl::Workflow& workflow) {
  std::vector<instances::PythonRuntimeNodeSpec> specs;
  for (const wfdsl::WfNode* node : workflow.Nodes) {
    if (node == nullptr || node->NodeType != wfdsl::TypePython || node->Python == nullptr) continue;
    specs.push_back({node->NodeID, node->NodeName, str::trimSpace(node->Python->ImageID)});
  }
  return specs;
}

Result<std::vector<instances::PythonRuntimeNodeSpec>> pythonRuntimeSpecsFromWorkspace(const std::string& dir) {
  // The state is checked before workflow.go is executed, so a workspace that fails the check never
  // gets its source run.
  auto state = wfmodel::loadValidatedWorkflowState(dir);
  if (!state) return fail(errorf("Python Runtime 工作区门禁失败: %w", state.error()));
  auto workflow = wfdsl::ExecuteWorkflow(dir);
  if (!workflow) return fail(errorf("解析工作区 Python Runtime 失败: %w", workflow.error()));
  return pythonRuntimeSpecsFromWorkflow(*workflow);
}

// Resolves the nodes, builds the report, stores it, then prints it. Without a workspace the node
// list stays empty and nothing is stored.
Error runPythonRuntimeWithClient(clifetch::apiDoer& client, const std::string& imageID, const std::string& workDir) {
  std::vector<instances::PythonRuntimeNodeSpec> specs;
  if (!workDir.empty()) {
    auto found = pythonRuntimeSpecsFromWorkspace(workDir);
    if (!found) return found.error();
    specs = std::move(*found);
  }
  instances::PythonRuntimeReport report = instances::resolvePythonRuntimeReport(client, specs, str::trimSpace(imageID));
  json::Value reportJSON = report.toJSON();
  if (!workDir.empty()) {
    // Saving comes before printing, so a failed write returns its error with no report shown.
    if (auto saved = instances::savePythonRuntimeReport(workDir, reportJSON); !saved) return saved.error();
  }
  json::Object doc;
  doc.set("pythonRuntime", reportJSON);
  // The JSON form wraps the same value that was saved under "pythonRuntime"; the lambda writes the
  // text form.
  return cli::printMaybeJSON(json::Value(std::move(doc)), [&]() {
    cli::stdoutStream() << instances::formatPythonRuntimeReport(report);
    cli::stdoutStream().flush();
  });
}

void installPythonRuntime(cli::Command& cmd, cli::MutationOptions*) {
  // The flag keeps this address and the run handler reads it after this function has returned,
  // hence the static storage.
  static std::string imageID;
  cmd.flags().stringVar(&imageID, "image-id", "", "", "解析指定镜像 ID；不指定时使用默认镜像");
  cmd.run = [](cli::Command&, const std::vector<std::string>&) -> Error {
    // The directory is resolved when the command runs, since --dir has not been parsed at
    // installation.
    std::string dir = runtimeWorkDir();
    auto client = getAPIClient();
    if (!client) return client.error();
    return runPythonRuntimeWithClient(*client, imageID, dir);
  };
}

// ---- Command table rows ----

namespace {

constexpr std::string_view kPythonRuntimeLong =
    "查询当前环境可用的 Python Runtime，并解析 Python 版本、镜像来源和节点选择结果。\n"
    "\n"
    "不指定 --image-id 时返回默认 Runtime；指定 --dir 时还会解析工作区内每个 Python 节点。\n"
    "建议 AI 在编写或修改 Python 节点前使用 --format json 获取结构化兼容性上下文。";

}  // namespace

CommandRows pythonRuntimeCommands() {
  // The row is marked as not mutating, which fits an installer that ignores its mutation options.
  static constexpr CommandRow rows[] = {
      {"python-runtime", "python-runtime", "查询 Python 节点运行时上下文（面向 AI）", kPythonRuntimeLong,
       ArgRule::kNone, false, installPythonRuntime},
  };
  return rows;
}

}  // namespace pivrawf::commands
