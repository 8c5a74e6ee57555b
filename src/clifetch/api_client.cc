/*
 * Builds a platform client that carries this program's name, version and running command with each
 * request, and derives dotted command paths.
 */
#include "base/strings.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "clifetch/clifetch.h"

namespace pivrawf::clifetch {

Result<Client> getAPIClient() {
  const cli::Settings& s = cli::settings();
  std::string version = str::trimSpace(s.version);
  RequestMetadata m;
  m.Client = "pivrawf";
  m.ClientVersion = version.empty() ? "dev" : version;
  m.Command = str::trimSpace(s.commandPath);
  m.Enabled = true;
  return New({WithRequestMetadata(std::move(m)), WithWaitNotice(cli::writeNotice)});
}

std::string CommandPath(const cli::Command& cmd) {
  std::vector<std::string> names;
  // Walks from leaf to root, hence the insertion in front; the parentless root is left out:
  // "instance.logs".
  for (const cli::Command* c = &cmd; c->parent() != nullptr; c = c->parent()) names.insert(names.begin(), c->name());
  return str::join(names, ".");
}

}  // namespace pivrawf::clifetch
