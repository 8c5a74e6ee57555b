// Strict reading and writing of the workspace's JSON system files.
//
// A system file is read only when it is a regular file reached without
// following a symbolic link, and it must hold exactly one JSON value
// (json::decodeStrictJSON); numbers keep their literal text. Writes are
// atomic.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::wfmodel {

// Reads one JSON value from a system file ("系统文件必须是普通文件且不能是符号链接: %s"
// for a link or another kind of file; a missing file fails with lstat's
// not-exist error, fs::isNotExist; a file above securefile::kWorkspaceFileLimit is not
// read). A file that is no valid JSON fails with "%s: %w" (path, the
// decoder's error).
Result<json::Value> readJSON(const std::string& path);

// Encodes `value` with two-space indentation, no final newline, and writes
// it atomically with mode 0644.
Error writeJSON(const std::string& path, const json::Value& value);

}  // namespace pivrawf::wfmodel
