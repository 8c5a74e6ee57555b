// The process entry of a command tree: the root with the global flags,
// one execution of the tree, and the whole invocation.
//
// The frame knows no command: the caller builds the tree (a root from
// newRootCommand with its sub-commands below) and hands it to Main. One
// invocation runs exactly one command; a failure is printed as one line
// on standard error and ends the invocation with status 1.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/command.h"

namespace pivrawf::cli {

// A root command named `use`: it declares the global flags (--verbose,
// --dir, --format), bound to settings(), and the pre-run step every
// command of the tree inherits (usage silenced for handler failures, the
// current command path set, the output format normalised).
std::unique_ptr<Command> newRootCommand(std::string use, std::string shortHelp, std::string longHelp);

// The whole invocation of the tree `root`: parse, run, report; returns the
// exit status.
int Main(std::string_view version, Command& root, int argc, char** argv);

// Runs the tree on `args` (the process arguments without the program).
struct ExecuteResult {
  Command* command = nullptr;
  Error error;
  std::string usageAfterError;
};
ExecuteResult ExecuteC(Command& root, const std::vector<std::string>& args);

// The effective program name: PIVRAWF_PROG_NAME, else the base name of
// the executable path this process was started with.
std::string progName();
void setExecutablePath(std::string path);

Error normalizeOutputFormat();
void RejectUnknownSubcommands(Command& cmd);
void replaceProgNameInTree(Command& cmd, std::string_view oldName, std::string_view newName);
void resetCommandFlags(Command& cmd);

}  // namespace pivrawf::cli
