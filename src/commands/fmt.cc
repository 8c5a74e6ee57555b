// This file implements the fmt command: the gofmt pipeline of the Go
// front end applied to workflow.go, with an atomic rewrite.
#include "commands/fmt.h"

#include <sys/stat.h>

#include <memory>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/json.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "commands/command_table.h"
#include "go/format.h"
#include "securefile/write.h"
#include "wfdsl/runner.h"

namespace pivrawf::commands {

// Formats in memory and compares with the bytes read, so a failed check, read or parse returns
// before any write.
Result<FmtResult> formatGoFile(const std::string& path, bool check) {
  // lstat reports a link as a link, which lets the regular-file check below refuse it instead of
  // following it to its target.
  auto st = fs::lstatPath(path);
  if (!st) return fail(errorf("读取 %s 失败: %w", path, st.error()));
  if (!S_ISREG(st->st_mode)) return fail(errorf("%s 必须是普通文件且不能是符号链接", path));
  auto source = fs::readFile(path, wfdsl::kWorkflowSourceLimit);
  if (!source) return fail(errorf("读取 %s 失败: %w", path, source.error()));

  FmtResult result;
  result.path = path;
  auto formatted = go::format(*source, path);
  if (!formatted) return fail(formatted.error());
  result.changed = *formatted != *source;
  // Under `check` a differing file returns with changed true and written false; a file already in
  // canonical form returns with both false.
  if (check || !result.changed) return result;

  // The mask drops the file type bits and keeps the permissions: 0100644 becomes 0644.
  if (Error e = securefile::WriteAtomic(path, *formatted, st->st_mode & 07777)) {
    return fail(errorf("写入 %s 失败: %w", path, e));
  }
  result.written = true;
  return result;
}

namespace {

std::string targetPath(const std::vector<std::string>& args) {
  if (args.empty()) {
    const std::string& dir = cli::settings().workspaceDir;
    return dir.empty() ? std::string("workflow.go") : fs::joinPath(dir, "workflow.go");
  }
  struct stat st;
  // stat follows links, so a link to a directory also selects the workflow.go inside. A path that
  // cannot be examined is returned as given, leaving formatGoFile to report the error.
  if (::stat(args[0].c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fs::joinPath(args[0], "workflow.go");
  return args[0];
}

Error runFmt(const std::vector<std::string>& args, bool check) {
  std::string path = targetPath(args);
  auto r = formatGoFile(path, check);
  if (!r) return r.error();

  json::Value doc = json::Value::object();
  doc.asObject().set("path", r->path);
  doc.asObject().set("check", check);
  doc.asObject().set("changed", r->changed);
  doc.asObject().set("written", r->written);
  Error printed = cli::printMaybeJSON(doc, [&]() {
    std::ostream& out = cli::stdoutStream();
    if (check) {
      // Like gofmt -l: the files that would change, one per line.
      if (r->changed) out << r->path << "\n";
    } else if (r->written) {
      out << "已格式化 " << r->path << "\n";
    } else {
      out << r->path << " 已符合 gofmt 格式，无需修改\n";
    }
  });
  if (printed) return printed;
  // Returned after printing, so the listing or JSON document is already out when the command
  // fails. A run that rewrites the file succeeds.
  if (check && r->changed) return errorf("%s 需要格式化（运行 pivrawf fmt 修正）", r->path);
  return {};
}

}  // namespace

void installFmt(cli::Command& cmd, cli::MutationOptions*) {
  auto check = std::make_shared<bool>(false);
  // The flag keeps only a raw pointer; the copy of the shared pointer captured by the handler
  // keeps the bool alive after this function returns.
  cmd.flags().boolVar(check.get(), "check", "", false, "只检查：列出需要格式化的文件并以状态 1 退出，不写文件");
  cmd.run = [check](cli::Command&, const std::vector<std::string>& args) { return runFmt(args, *check); };
}

// ---- Command table rows ----

CommandRows fmtCommands() {
  // kAtMostOne limits the command to a single path, which is why targetPath looks no further than
  // args[0].
  static constexpr CommandRow rows[] = {
      {"fmt", "fmt [path]", "按 gofmt 规则格式化 workflow.go（--check 只检查不写入）", {}, ArgRule::kAtMostOne, false, installFmt},
  };
  return rows;
}

}  // namespace pivrawf::commands
