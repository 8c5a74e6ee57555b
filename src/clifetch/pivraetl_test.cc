/*
 * Runs the converter calls against a small shell script that stands in for the real tool, chosen
 * through PIVRAETL_BIN. The script's cases cover output on success, failure with text on standard
 * error and failure without any.
 */
#include "clifetch/pivraetl.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::clifetch {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string because the setenv that follows may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PivraetlTest, RunsTheConfiguredTool) {
  testutil::TempDir dir;
  // Echoing the usage variable into the JSON lets the test see the child's environment.
  std::string tool = dir.script("etl", R"(
case "$1" in
  go2json) printf '{"meta":[],"stats":"%s"}\n' "$PIVRACLI_USAGE_STATS" ;;
  warn) echo "line 1" >&2; printf 'line 2\n' >&2; exit 2 ;;
  *) exit 3 ;;
esac
)");
  ScopedEnv bin("PIVRAETL_BIN", tool);
  EXPECT_EQ(findPivraetl().value_or("?"), tool);
  EXPECT_EQ(runPivraetlTool({"go2json", "--script-dir", dir.path()}).value_or("?"), "{\"meta\":[],\"stats\":\"0\"}\n");
  // Standard error comes back untrimmed, final newline included.
  EXPECT_EQ(runPivraetlTool({"warn"}).error().message(), "line 1\nline 2\n");
  EXPECT_EQ(runPivraetlTool({"other"}).error().message(), "exit status 3");

  process::Request req = pivraetlCommand(tool, {"json2go", "--input", "x"});
  EXPECT_EQ(req.argv, (std::vector<std::string>{tool, "json2go", "--input", "x"}));
  EXPECT_FALSE(req.stdinData);
  EXPECT_EQ(req.dir, "");
}

TEST(PivraetlTest, MissingTool) {
  // An empty variable counts as unset, so the search moves on to PATH.
  ScopedEnv bin("PIVRAETL_BIN", "");
  ScopedEnv path("PATH", "/nonexistent");
  EXPECT_EQ(findPivraetl().error().message(),
            "找不到 pivraetl 二进制，请确保已安装（npm link 或 go build）并加入 PATH，或设置 PIVRAETL_BIN 环境变量");
}

}  // namespace
}  // namespace pivrawf::clifetch
