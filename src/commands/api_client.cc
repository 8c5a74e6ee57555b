/*
 * Builds a new client on each call from the settings as they stand at that moment, so the version
 * and command path must be filled in before the call.
 */
#include "commands/api_client.h"

#include "base/strings.h"
#include "cli/output.h"
#include "cli/settings.h"

namespace pivrawf::commands {

Result<clifetch::Client> getAPIClient() {
  const cli::Settings& s = cli::settings();
  std::string version = str::trimSpace(s.version);
  clifetch::RequestMetadata m;
  m.Client = "pivrawf";
  m.ClientVersion = version.empty() ? "dev" : version;
  m.Command = str::trimSpace(s.commandPath);
  m.Enabled = true;
  return clifetch::New({clifetch::WithRequestMetadata(std::move(m)), clifetch::WithWaitNotice(cli::writeNotice)});
}

}  // namespace pivrawf::commands
