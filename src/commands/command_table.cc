// This file assembles the command tree from the rows of every command
// family and holds the root's own texts.
#include "commands/command_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "cli/root.h"

namespace pivrawf::commands {

namespace {

constexpr std::string_view kRootUse = "pivrawf";
constexpr std::string_view kRootShort = "Solvane工作流编辑命令行工具";
constexpr std::string_view kRootLong =
    "pivrawf 提供工作流引擎中工作流（ProcessDefinition）的编辑闭环。\n"
    "\n"
    "工作流是一个节点 DAG，节点可以是数据流（Dataflow，BI ETL 的扩展）、\n"
    "Python 脚本、参数赋值等类型。本地用 workflow.go 描述工作流结构，\n"
    "各节点源文件放在 nodes/<节点ID>/ 下。\n"
    "\n"
    "认证由底层 CLI 负责：\n"
    "  - pivracli: 使用 'pivracli auth use <profile>' 设置的活跃环境\n"
    "\n"
    "使用流程:\n"
    "  pivrawf edit <workflowId>                        # 导入工作流为 workflow.go + nodes/\n"
    "                                                   # ... AI 修改 workflow.go 和 nodes/ 下源文件 ...\n"
    "  pivrawf export                                   # 导出并验证\n"
    "  pivrawf save-draft --dry-run                     # 查看草稿保存计划\n"
    "  pivrawf save-draft --confirm                     # 确认保存草稿\n"
    "  pivrawf run --node \"<节点名>\" --validate --confirm # 校验 Python 节点\n"
    "  pivrawf save --confirm                           # 保存并发布\n"
    "\n"
    "创建新工作流:\n"
    "  pivrawf create --name \"my workflow\" --parent-dir <dirId>\n"
    "  pivrawf create --name \"py\" --type PYTHON --parent-dir <dirId>";

// What a command without a handler answers, whatever its flags.
Error notBuilt(const cli::Command& cmd) {
  // The full command path is named, so the answer is clear for nested commands too.
  return errorf("[command.not_built] %s 尚未在此版本中实现，暂不可用", cmd.commandPath());
}

cli::ArgsFunc argsFor(ArgRule rule) {
  switch (rule) {
    case ArgRule::kNone: return cli::noArgs();
    case ArgRule::kExactlyOne: return cli::exactArgs(1);
    case ArgRule::kAtMostOne: return cli::maximumNArgs(1);
    // A group gets an empty function, meaning that no argument rule is set for it.
    case ArgRule::kGroup: return {};
  }
  return {};
}

// Counts the spaces in the path: "a" has depth 0 and "a b c" has depth 2.
size_t depth(const CommandRow& row) { return static_cast<size_t>(std::count(row.path.begin(), row.path.end(), ' ')); }

}  // namespace

// Joins the families in the order listed; a new family has to be added here for its commands to
// reach the tree.
std::vector<CommandRow> commandTable() {
  std::vector<CommandRow> table;
  for (CommandRows family : {createCommands(), editCommands(), exportCommands(), fmtCommands(), getStatusCommands(),
                             instanceCommands(), pythonRuntimeCommands(), runCommands(), saveCommands(),
                             notBuiltCommands()}) {
    table.insert(table.end(), family.begin(), family.end());
  }
  return table;
}

CommandTree::CommandTree() : root_(cli::newRootCommand(std::string(kRootUse), std::string(kRootShort),
                                                       std::string(kRootLong))) {
  // Groups before their sub-commands; siblings are ordered by name when added.
  std::vector<CommandRow> rows = commandTable();
  // The parent lookup below needs each group to be in the tree already. Sorting by depth ensures
  // that whatever order the families come in, and the stable sort keeps table order among rows of
  // equal depth.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return depth(a) < depth(b); });
  for (const CommandRow& row : rows) {
    std::vector<std::string> words = str::split(row.path, " ");
    cli::Command* parent = root_.get();
    // Walks from the root through every word but the last, so "a b c" ends at "b" under "a". A
    // one-word path skips the loop and is attached to the root.
    for (size_t i = 0; i + 1 < words.size() && parent != nullptr; ++i) parent = parent->child(words[i]);
    // A missing group is a mistake in the table, so construction stops instead of leaving the
    // command out.
    if (parent == nullptr) throw std::logic_error("command row without its group: " + std::string(row.path));

    auto cmd = std::make_unique<cli::Command>(std::string(row.use), std::string(row.shortHelp));
    cmd->longHelp = row.longHelp;
    cmd->args = argsFor(row.args);
    // Stays null for rows that do not mutate, and the handler receives it that way.
    cli::MutationOptions* mutation = nullptr;
    if (row.mutating) {
      // The options live on the heap and are owned by mutations_, so the pointer given to the
      // flags and the handler stays valid while more rows are added.
      mutation = mutations_.emplace_back(std::make_unique<cli::MutationOptions>()).get();
      cli::addMutationFlags(*cmd, mutation);
    }
    if (row.handler != nullptr) {
      // This call sets the command up while the tree is being built; it does not run the command.
      row.handler(*cmd, mutation);
    } else if (row.args != ArgRule::kGroup) {
      // Unknown flags are let through so that the user gets the not-built answer and not a
      // complaint about a flag. Groups without a handler get no run function at all.
      cmd->ignoreUnknownFlags = true;
      cmd->run = [](cli::Command& self, const std::vector<std::string>&) { return notBuilt(self); };
    }
    // Ownership passes to the parent here, so cmd must not be used afterwards.
    parent->add(std::move(cmd));
  }
}

}  // namespace pivrawf::commands
