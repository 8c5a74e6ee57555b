// pivracli, simulated: the platform's command-line client as this
// project's tests and demo see it. `fetch` speaks the client protocol
// against a platform kept in $PIVRACLI_SIM_HOME; `sim` administers that
// platform (scenarios, faults, the request log).
#include <iostream>
#include <string>
#include <vector>

#include "admin_command.h"
#include "fetch_command.h"
#include "request_log.h"

namespace {

constexpr const char* kUsage =
    "pivracli (simulated platform)\n"
    "\n"
    "Usage:\n"
    "  pivracli [command]\n"
    "\n"
    "Available Commands:\n"
    "  fetch       Send a request to the platform and print the response body\n"
    "  sim         Administer the simulated platform (scenarios, faults, request log)\n"
    "\n"
    "The platform state lives in the directory named by PIVRACLI_SIM_HOME.\n";

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    std::cout << kUsage;
    return args.empty() ? 1 : 0;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "fetch") return pivrawf::sim::runFetch(rest, pivrawf::sim::CallerInfo::current(argc, argv));
  if (args[0] == "sim") return pivrawf::sim::runAdmin(rest);
  std::cerr << "Error: unknown command \"" << args[0] << "\" for \"pivracli\"\nRun 'pivracli --help' for usage.\n";
  return 1;
}
