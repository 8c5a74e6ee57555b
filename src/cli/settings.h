// The process-wide invocation settings: written while the command line is
// parsed and the pre-run step runs, read by every command afterwards.
#pragma once

#include <iosfwd>
#include <string>

namespace pivrawf::cli {

struct Settings {
  std::string version = "dev";  // trimmed build version, "dev" when empty
  std::string outputFormat = "auto";
  std::string workspaceDir;
  bool verbose = false;
  std::string commandPath;  // "instance.logs"; empty until a command starts
  bool alreadyExecuted = false;
  std::ostream* out = nullptr;  // standard output unless a test redirects it
  std::ostream* err = nullptr;  // standard error unless a test redirects it
};

Settings& settings();
std::ostream& stdoutStream();
std::ostream& stderrStream();
bool jsonOutput();

}  // namespace pivrawf::cli
