#include "wfmodel/json_file.h"

#include "base/fsutil.h"
#include "securefile/write.h"

namespace pivrawf::wfmodel {

Result<json::Value> readJSON(const std::string& path) {
  constexpr const char* kRefused = "系统文件必须是普通文件且不能是符号链接: %s";
  auto data = fs::readRegularFileNoFollow(path, kRefused, kRefused);
  if (!data) return fail(data.error());
  return json::decodeStrictJSON(*data);
}

Error writeJSON(const std::string& path, const json::Value& value) {
  return securefile::WriteAtomic(path, json::encodeIndent(value), 0644);
}

}  // namespace pivrawf::wfmodel
