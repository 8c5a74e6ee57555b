#include "cli/root.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <ostream>

#include "base/format.h"
#include "base/signals.h"
#include "base/strings.h"
#include "cli/mutation.h"
#include "redact/redact.h"
#include "cli/settings.h"
#include "commands/command_table.h"

namespace pivrawf::cli {

namespace {

std::string& executablePath() {
  static std::string path;
  return path;
}

// The name the tree's help texts currently carry.
std::string& treeProgName() {
  static std::string name = "pivrawf";
  return name;
}

Error notBuilt(const Command& cmd) {
  return errorf("[command.not_built] %s 尚未在此版本中实现，暂不可用", cmd.commandPath());
}

ArgsFunc argsFor(commands::ArgRule rule) {
  switch (rule) {
    case commands::ArgRule::kNone: return noArgs();
    case commands::ArgRule::kExactlyOne: return exactArgs(1);
    case commands::ArgRule::kAtMostOne: return maximumNArgs(1);
    case commands::ArgRule::kGroup: return {};
  }
  return {};
}

Error persistentPreRun(Command& cmd, const std::vector<std::string>&) {
  cmd.root().silenceUsage = true;
  std::vector<std::string> names;
  for (const Command* c = &cmd; c->parent() != nullptr; c = c->parent()) names.insert(names.begin(), c->name());
  settings().commandPath = str::join(names, ".");
  return normalizeOutputFormat();
}

std::unique_ptr<Command> buildTree() {
  auto root = std::make_unique<Command>(std::string(commands::kRootUse), std::string(commands::kRootShort));
  root->longHelp = commands::kRootLong;
  Settings& s = settings();
  root->persistentFlags().boolVar(&s.verbose, "verbose", "v", false, "显示详细日志");
  root->persistentFlags().stringVar(&s.workspaceDir, "dir", "", "", "工作目录路径");
  root->persistentFlags().stringVar(&s.outputFormat, "format", "f", "auto", "输出格式: auto, json");
  root->persistentPreRun = persistentPreRun;

  static std::vector<std::unique_ptr<MutationOptions>> mutationRecords;
  std::vector<commands::HandlerSpec> handlers = commands::handlerTable();

  for (const commands::CommandSpec& spec : commands::commandTable()) {
    std::vector<std::string> words = str::split(spec.path, " ");
    Command* parent = root.get();
    for (size_t i = 0; i + 1 < words.size(); ++i) parent = parent->child(words[i]);
    auto cmd = std::make_unique<Command>(std::string(spec.use), std::string(spec.shortHelp));
    cmd->longHelp = spec.longHelp;
    cmd->args = argsFor(spec.args);
    MutationOptions* mutation = nullptr;
    if (spec.mutating) {
      mutationRecords.push_back(std::make_unique<MutationOptions>());
      mutation = mutationRecords.back().get();
      addMutationFlags(*cmd, mutation);
    }
    if (spec.args != commands::ArgRule::kGroup) {
      cmd->run = [](Command& self, const std::vector<std::string>&) { return notBuilt(self); };
      for (const commands::HandlerSpec& h : handlers) {
        if (h.path == spec.path) h.install(*cmd, mutation);
      }
    }
    parent->add(std::move(cmd));
  }
  return root;
}

}  // namespace

Command& rootCommand() {
  static std::unique_ptr<Command> root = buildTree();
  return *root;
}

void setExecutablePath(std::string path) { executablePath() = std::move(path); }

std::string progName() {
  const char* env = std::getenv("PIVRAWF_PROG_NAME");
  if (env != nullptr && *env != '\0') return env;
  const std::string& path = executablePath();
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return base.empty() ? "pivrawf" : base;
}

Error normalizeOutputFormat() {
  std::string& format = settings().outputFormat;
  std::string normalized = str::toLower(str::trimSpace(format));
  if (normalized.empty()) normalized = "auto";
  if (normalized != "auto" && normalized != "json") {
    return errorf("不支持的输出格式 %q，可选值: auto, json", format);
  }
  format = normalized;
  return {};
}

void RejectUnknownSubcommands(Command& cmd) {
  for (const auto& child : cmd.children()) RejectUnknownSubcommands(*child);
  if (!cmd.hasSubCommands() || cmd.run) return;
  cmd.run = [](Command& self, const std::vector<std::string>& args) -> Error {
    if (args.empty()) {
      stdoutStream() << self.helpText();
      return {};
    }
    std::string text = fmt::sprintf("unknown command %q for %q", args[0], self.commandPath());
    std::vector<std::string> suggestions = self.suggestionsFor(args[0]);
    if (!suggestions.empty()) text += "\n\nDid you mean this?\n\t" + str::join(suggestions, "\n\t");
    return errorf("%s\nRun '%s --help' for usage.", text, self.commandPath());
  };
}

void replaceProgNameInTree(Command& cmd, std::string_view oldName, std::string_view newName) {
  cmd.longHelp = str::replaceAll(cmd.longHelp, oldName, newName);
  cmd.example = str::replaceAll(cmd.example, oldName, newName);
  for (const auto& child : cmd.children()) replaceProgNameInTree(*child, oldName, newName);
}

void resetCommandFlags(Command& cmd) { cmd.resetFlags(); }

std::string usageStatsCommandPath(const Command* cmd) {
  if (cmd == nullptr) return "pivrawf";
  std::vector<std::string> words = str::fields(cmd->commandPath());
  if (words.size() > 1) return str::join(std::vector<std::string>(words.begin() + 1, words.end()), " ");
  return cmd->name();
}

ExecuteResult ExecuteC(const std::vector<std::string>& args) {
  Command& root = rootCommand();
  Settings& s = settings();
  if (s.alreadyExecuted) resetCommandFlags(root);
  s.alreadyExecuted = true;
  s.commandPath.clear();
  root.silenceUsage = false;

  std::string name = progName();
  if (name != treeProgName()) {
    replaceProgNameInTree(root, treeProgName(), name);
    treeProgName() = name;
  }
  root.use = name;
  RejectUnknownSubcommands(root);

  Execution ex = execute(root, args, stdoutStream());
  ExecuteResult result;
  result.command = ex.command;
  result.usageAfterError = ex.usageAfterError;
  if (ex.error) result.error = Error(redact::redactLogText(ex.error.message()));
  return result;
}

int Main(std::string_view version, int argc, char** argv) {
  try {
    Settings& s = settings();
    s.rawVersion = std::string(version);
    s.version = str::trimSpace(version);
    if (s.version.empty()) s.version = "dev";
    if (argc > 0) setExecutablePath(argv[0]);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

    ExecuteResult r = ExecuteC(args);
    // After SIGINT or SIGTERM the command has stopped at a safe point and
    // undone what it had not committed; one line says what was kept.
    if (signals::received() != 0) {
      stderrStream() << signals::interruptLine() << "\n";
      stderrStream().flush();
      return signals::interruptExitCode();
    }
    if (!r.error) return 0;
    std::ostream& err = stderrStream();
    err << r.error.message() << "\n";
    if (!r.usageAfterError.empty()) err << r.usageAfterError << "\n";
    err.flush();
    return 1;
  } catch (const std::exception& e) {
    stderrStream() << "[internal.bug] 内部错误: " << redact::redactLogText(e.what()) << "\n";
    return 1;
  } catch (...) {
    stderrStream() << "[internal.bug] 内部错误\n";
    return 1;
  }
}

}  // namespace pivrawf::cli
