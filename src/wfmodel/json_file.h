// Strict reading and writing of the workspace's JSON system files.
//
// A system file is read only when it is a regular file reached without
// following a symbolic link, and it must hold exactly one JSON value;
// numbers keep their literal text. Writes are atomic.
#pragma once

#include <sys/types.h>

#include <string>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::wfmodel {

// The bytes of a regular file, opened without following a symbolic link.
// A link or another kind of file fails with `refusedFormat` (one %s, the
// path); a missing file fails with the lstat error (fs::isNotExist).
Result<std::string> readRegularFileNoFollow(const std::string& path, const char* refusedFormat);

// Reads one JSON value from a system file ("系统文件必须是普通文件且不能是符号链接: %s"
// for a link; "JSON contains multiple top-level values" or "JSON has
// invalid trailing content: %w" after the value).
Result<json::Value> readJSON(const std::string& path);

// The decoder readJSON uses, for bytes already in memory.
Result<json::Value> decodeStrictJSON(std::string_view data);

// Encodes `value` with two-space indentation, no final newline, and writes
// it atomically with mode 0644.
Error writeJSON(const std::string& path, const json::Value& value);

}  // namespace pivrawf::wfmodel
