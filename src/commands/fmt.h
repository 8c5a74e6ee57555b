// pivrawf fmt: formats a workspace's workflow.go exactly as gofmt would,
// or (--check) reports whether it would change.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cli/mutation.h"

namespace pivrawf::commands {

// What formatting one file found and did.
struct FmtResult {
  std::string path;
  bool changed = false;  // the canonical form differs from the file
  bool written = false;  // the file was replaced with its canonical form
};

// Formats the Go source file at `path`. Unless `check` is set, a file
// that changes is replaced atomically, keeping its permission bits. A
// file that does not parse is an error carrying the first syntax error's
// position ("workflow.go:3:10: expected ..."); nothing is written then.
// The path must name a regular file, not a symbolic link.
Result<FmtResult> formatGoFile(const std::string& path, bool check);

// Declares --check and sets the handler of `pivrawf fmt [path]`. Without a
// path it formats workflow.go of the --dir workspace; a directory path
// means the workflow.go inside it.
void installFmt(cli::Command& cmd, cli::MutationOptions* mutation);

}  // namespace pivrawf::commands
