/*
 * Locates the converter, builds its child request and runs it through the given runner, turning
 * the outcome into either standard output or an error. A failed lookup returns before any process
 * starts.
 */
#include "clifetch/pivraetl.h"

#include <cstdlib>

namespace pivrawf::clifetch {

Result<std::string> findPivraetl() {
  const char* configured = std::getenv("PIVRAETL_BIN");
  // A variable set to nothing counts as unset, so the PATH search still runs.
  if (configured != nullptr && *configured != '\0') return std::string(configured);
  if (auto found = process::lookPath("pivraetl")) return *found;
  return fail(Error(
      "找不到 pivraetl 二进制，请确保已安装（npm link 或 go build）并加入 PATH，或设置 PIVRAETL_BIN 环境变量"));
}

process::Request pivraetlCommand(const std::string& path, const std::vector<std::string>& args) {
  process::Request req;
  req.argv.push_back(path);
  req.argv.insert(req.argv.end(), args.begin(), args.end());
  std::vector<std::string> env = process::currentEnvironment();
  env.push_back("PIVRACLI_USAGE_STATS=0");
  req.env = std::move(env);
  return req;
}

Result<std::string> runPivraetlTool(const std::vector<std::string>& args, process::ProcessRunner& runner) {
  auto path = findPivraetl();
  if (!path) return fail(path.error());
  process::Outcome o = runner.run(Context(), pivraetlCommand(*path, args));
  if (o.ok()) return std::move(o.out);
  // Standard error wins because the process error may say no more than the exit status.
  if (!o.err.empty()) return fail(Error(o.err));
  return fail(o.error);
}

}  // namespace pivrawf::clifetch
