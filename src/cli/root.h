// The process entry and the command tree of pivrawf.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/command.h"

namespace pivrawf::cli {

// The whole invocation: parse, run, report; returns the exit status.
int Main(std::string_view version, int argc, char** argv);

// Runs the tree on `args` (the process arguments without the program).
struct ExecuteResult {
  Command* command = nullptr;
  Error error;
  std::string usageAfterError;
};
ExecuteResult ExecuteC(const std::vector<std::string>& args);

// The effective program name: PIVRAWF_PROG_NAME, else the base name of
// the executable path this process was started with.
std::string progName();
void setExecutablePath(std::string path);

Error normalizeOutputFormat();
void RejectUnknownSubcommands(Command& cmd);
void replaceProgNameInTree(Command& cmd, std::string_view oldName, std::string_view newName);
void resetCommandFlags(Command& cmd);
std::string usageStatsCommandPath(const Command* cmd);

// The process-wide tree, built on first use.
Command& rootCommand();

}  // namespace pivrawf::cli
