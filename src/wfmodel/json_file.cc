/*
 * Ties the workspace's JSON system files to the shared no-follow read, strict decoder and atomic
 * write.
 */
#include "wfmodel/json_file.h"

#include "base/format.h"
#include "base/fsutil.h"
#include "securefile/write.h"

namespace pivrawf::wfmodel {

Result<json::Value> readJSON(const std::string& path) {
  constexpr const char* kRefused = "系统文件必须是普通文件且不能是符号链接: %s";
  auto data = fs::readRegularFileNoFollow(path, kRefused, kRefused, securefile::kWorkspaceFileLimit);
  // Passed on unwrapped, so callers can still tell a missing file from other failures; only
  // decoding errors gain the path.
  if (!data) return fail(data.error());
  auto value = json::decodeStrictJSON(*data);
  if (!value) return fail(errorf("%s: %w", path, value.error()));
  return value;
}

Error writeJSON(const std::string& path, const json::Value& value) {
  return securefile::WriteAtomic(path, json::encodeIndent(value), 0644);
}

}  // namespace pivrawf::wfmodel
