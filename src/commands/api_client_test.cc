#include "commands/api_client.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/settings.h"
#include "base/test_support.h"

namespace pivrawf::commands {
namespace {

TEST(GetAPIClient, CarriesTheInvocation) {
  testutil::TempDir dir;
  std::string cli = dir.script("pivracli", "env | grep '^SOLVANE_REQUEST_' | sort\n");
  ::setenv("PIVRACLI_PATH", cli.c_str(), 1);
  cli::Settings saved = cli::settings();
  cli::settings().version = " 1.4.0 ";
  cli::settings().commandPath = "schedule.event.set";
  auto c = getAPIClient();
  // The settings are restored before the first assertion, because a failing ASSERT_TRUE returns
  // from the test at once.
  cli::settings() = saved;
  ::unsetenv("PIVRACLI_PATH");
  ASSERT_TRUE(c) << c.error().message();
  EXPECT_EQ(c->BinPath(), cli);
  EXPECT_EQ(c->Kind(), "pivracli");
  EXPECT_EQ(c->Do("GET", "/api/x", "").value_or("?"),
            "SOLVANE_REQUEST_CLIENT=pivrawf\nSOLVANE_REQUEST_CLIENT_VERSION=1.4.0\n"
            "SOLVANE_REQUEST_COMMAND=schedule.event.set");
}

}  // namespace
}  // namespace pivrawf::commands
