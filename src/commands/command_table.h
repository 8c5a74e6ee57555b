// The command tree of pivrawf as rows of data. Every command is one row:
// its place in the tree, usage line, help texts, argument rule, whether it
// changes platform state, and its handler. Each command family's file ends
// with its rows (export.cc holds `export`, get_status.cc `get` and
// `status`); the commands not built yet keep theirs in not_built.cc and
// answer "[command.not_built]" whatever their flags. CommandTree assembles
// the rows of every family under the root; main.cc hands the tree to
// cli::Main.
//
// Building a command: move its row from not_built.cc to its family's file
// and name the handler there. A new family file also adds its rows
// function below and to the list in command_table.cc.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/mutation.h"

namespace pivrawf::commands {

enum class ArgRule {
  kGroup,       // a group of sub-commands: no handler, help without arguments
  kNone,        // no positional argument
  kExactlyOne,  // "accepts 1 arg(s), received %d"
  kAtMostOne,   // "accepts at most 1 arg(s), received %d"
};

// Declares the command's local flags and sets its run function. `mutation`
// is the record the command's --dry-run, --confirm and --yes are bound to
// (null for a command that changes nothing); it lives as long as the tree.
using Handler = void (*)(cli::Command& cmd, cli::MutationOptions* mutation);

struct CommandRow {
  std::string_view path;       // words below the root: "instance logs"
  std::string_view use;        // name word and argument placeholder
  std::string_view shortHelp;  // one line
  std::string_view longHelp;   // empty: help shows the short help
  ArgRule args;
  bool mutating;    // declares --dry-run, --confirm and --yes
  Handler handler;  // null for groups and for commands not built yet
};

using CommandRows = std::span<const CommandRow>;

// The rows of each command family, at the end of its file.
CommandRows createCommands();
CommandRows editCommands();
CommandRows exportCommands();
CommandRows fmtCommands();
CommandRows getStatusCommands();
CommandRows instanceCommands();
CommandRows pythonRuntimeCommands();
CommandRows runCommands();
CommandRows notBuiltCommands();
CommandRows saveCommands();

// Every row of every family (groups and sub-commands in any order).
std::vector<CommandRow> commandTable();

// The whole tree below its root, built from commandTable(), with the
// storage its mutation flags are bound to.
class CommandTree {
 public:
  CommandTree();
  cli::Command& root() { return *root_; }

 private:
  std::vector<std::unique_ptr<cli::MutationOptions>> mutations_;
  std::unique_ptr<cli::Command> root_;
};

}  // namespace pivrawf::commands
