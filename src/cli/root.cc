#include "cli/root.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <ostream>

#include "base/format.h"
#include "base/signals.h"
#include "base/strings.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "redact/redact.h"

namespace pivrawf::cli {

namespace {

std::string& executablePath() {
  static std::string path;
  return path;
}

Error persistentPreRun(Command& cmd, const std::vector<std::string>&) {
  cmd.root().silenceUsage = true;
  settings().commandPath = cmd.dottedPath();
  return normalizeOutputFormat();
}

}  // namespace

std::unique_ptr<Command> newRootCommand(std::string use, std::string shortHelp, std::string longHelp) {
  auto root = std::make_unique<Command>(std::move(use), std::move(shortHelp));
  root->longHelp = std::move(longHelp);
  Settings& s = settings();
  root->persistentFlags().boolVar(&s.verbose, "verbose", "v", false, "显示详细日志");
  root->persistentFlags().stringVar(&s.workspaceDir, "dir", "", "", "工作目录路径");
  root->persistentFlags().stringVar(&s.outputFormat, "format", "f", "auto", "输出格式: auto, json");
  root->persistentPreRun = persistentPreRun;
  return root;
}

void setExecutablePath(std::string path) { executablePath() = std::move(path); }

std::string progName() {
  const char* env = std::getenv("PIVRAWF_PROG_NAME");
  // A variable that is set but empty counts as unset.
  if (env != nullptr && *env != '\0') return env;
  const std::string& path = executablePath();
  size_t slash = path.find_last_of('/');
  // "/usr/local/bin/pivrawf" yields "pivrawf", and a path without a slash is used whole. An empty
  // path, or one ending in a slash, falls back to the fixed name.
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return base.empty() ? "pivrawf" : base;
}

Error normalizeOutputFormat() {
  std::string& format = settings().outputFormat;
  // Works on a copy, so a refused value stays in the settings as typed and the message can quote
  // it. " JSON " becomes "json", and blank input becomes "auto".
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
  // Leaves and commands that already have a run function are skipped, which also makes repeated
  // calls on the same tree harmless.
  if (!cmd.hasSubCommands() || cmd.run) return;
  cmd.run = [](Command& self, const std::vector<std::string>& args) -> Error {
    // A group called without arguments prints its help and succeeds; with arguments, the first one
    // is reported as an unknown command.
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

ExecuteResult ExecuteC(Command& root, const std::vector<std::string>& args) {
  Settings& s = settings();
  if (s.alreadyExecuted) resetCommandFlags(root);
  s.alreadyExecuted = true;
  s.commandPath.clear();
  root.silenceUsage = false;

  // The root's usage word is the program name that the tree's texts carry.
  std::string name = progName();
  if (std::string old = root.use; name != old) replaceProgNameInTree(root, old, name);
  root.use = name;
  RejectUnknownSubcommands(root);

  Execution ex = execute(root, args, stdoutStream());
  ExecuteResult result;
  result.command = ex.command;
  result.usageAfterError = ex.usageAfterError;
  if (ex.error) result.error = Error(redact::redactLogText(ex.error.message()));
  return result;
}

namespace {

// The error as printed: control characters other than the line breaks and
// tabs that messages are made of are written as \xNN, so that nothing a
// platform answer or an argument carries can move the cursor, clear the
// screen or hide the rest of the line.
std::string printableErrorText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\n' && c != '\t') || b == 0x7F) {
      out += fmt::sprintf("\\x%02x", static_cast<int64_t>(b));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

int Main(std::string_view version, Command& root, int argc, char** argv) {
  try {
    Settings& s = settings();
    s.version = str::trimSpace(version);
    if (s.version.empty()) s.version = "dev";
    if (argc > 0) setExecutablePath(argv[0]);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

    ExecuteResult r = ExecuteC(root, args);
    // After SIGINT or SIGTERM the command has stopped at a safe point and
    // undone what it had not committed; one line says what was kept.
    if (signals::received() != 0) {
      stderrStream() << signals::interruptLine() << "\n";
      stderrStream().flush();
      return signals::interruptExitCode();
    }
    if (!r.error) r.error = standardStreamsFailure();
    if (!r.error) return 0;
    std::ostream& err = stderrStream();
    err << printableErrorText(r.error.message()) << "\n";
    if (!r.usageAfterError.empty()) err << r.usageAfterError << "\n";
    err.flush();
    return 1;
  } catch (const std::bad_alloc&) {
    // Not a fault of the program: the machine (or its limits) had no more
    // memory for what the command had to hold.
    std::string command = settings().commandPath.empty() ? std::string("命令") : settings().commandPath;
    stderrStream() << "内存不足: " << command << " 所需的内存无法分配，命令未完成\n";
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
