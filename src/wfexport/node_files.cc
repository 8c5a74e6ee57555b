// This file implements the safe reading of node files and the small
// task-object helpers the builders share.
#include "wfexport/node_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "wfdsl/validate.h"

namespace pivrawf::wfexport {

std::string nodeDir(const std::string& workspaceDir, std::string_view nodeID) {
  return fs::joinPath(fs::joinPath(workspaceDir, "nodes"), nodeID);
}

Error ValidateNodePath(const std::string& workspaceDir, std::string_view nodeID) {
  if (Error e = wfdsl::ValidateNodeID(nodeID)) return e;
  const std::string nodes = fs::joinPath(workspaceDir, "nodes");
  for (const std::string& path : {nodes, fs::joinPath(nodes, nodeID)}) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) {
      int err = errno;
      if (err == ENOENT) continue;
      return errorf("检查节点路径 %s 失败: %w", path, fs::pathError("lstat", path, err));
    }
    if (S_ISLNK(st.st_mode)) return errorf("节点路径不能使用符号链接: %s", path);
  }
  return {};
}

Error validateNoSymlinkComponents(const std::string& baseDir, std::string_view rel) {
  std::string path = baseDir;
  size_t start = 0;
  while (start <= rel.size()) {
    size_t slash = rel.find('/', start);
    std::string_view part = rel.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    start = slash == std::string_view::npos ? rel.size() + 1 : slash + 1;
    if (part.empty() || part == ".") continue;
    path += '/';
    path += part;
    auto st = fs::lstatPath(path);
    if (!st) return st.error();
    if (S_ISLNK(st->st_mode)) return errorf("节点文件路径不能包含符号链接: %s", path);
  }
  return {};
}

Result<std::string> readNodeFile(const std::string& workspaceDir, std::string_view nodeID, std::string_view rel) {
  const std::string cleaned = fs::cleanPath(rel);
  // ".." alone names the nodes/ directory itself: as much an escape as "../x".
  if ((!rel.empty() && rel[0] == '/') || rel == "." || cleaned == ".." || cleaned.starts_with("../")) {
    return fail(errorf("外置文件路径不能逃逸节点目录: %q", rel));
  }
  const std::string dir = nodeDir(workspaceDir, nodeID);
  if (Error e = validateNoSymlinkComponents(dir, cleaned)) return fail(e);
  const std::string path = fs::joinPath(dir, cleaned);
  auto data = readFileNoSymlink(path);
  if (!data) return fail(errorf("缺少外置文件 %s: %w", path, data.error()));
  return data;
}

Result<std::string> readFileNoSymlink(const std::string& path) {
  auto st = fs::lstatPath(path);
  if (!st) return fail(st.error());
  if (S_ISLNK(st->st_mode)) return fail(errorf("节点文件不能使用符号链接: %s", path));
  if (!S_ISREG(st->st_mode)) return fail(errorf("节点文件必须是普通文件: %s", path));
  // The checks above name the problem; O_NOFOLLOW and the descriptor check
  // close the window in which the entry could be swapped for a link or a
  // FIFO after the lstat.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err == ELOOP) return fail(errorf("节点文件不能使用符号链接: %s", path));
    return fail(fs::pathError("open", path, err));
  }
  struct stat fst{};
  if (::fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
    ::close(fd);
    return fail(errorf("节点文件必须是普通文件: %s", path));
  }
  std::string out;
  out.reserve(static_cast<size_t>(fst.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail(fs::pathError("read", path, err));
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

Result<json::Value> decodeJSONLossless(std::string_view data) {
  static const json::TrailingMessages kMessages{"JSON contains multiple top-level values",
                                                "JSON has invalid trailing content: %w"};
  return json::decodeJSONLossless(data, kMessages);
}

Result<json::Object> decodeTaskObject(std::string_view data) {
  auto v = decodeJSONLossless(data);
  if (!v) return fail(v.error());
  if (!v->isObject()) {
    // A Go map target accepts null as an empty map; a task file holding
    // null is as useless as one holding a list, so both are refused.
    return fail(errorf("json: cannot unmarshal %s into Go value of type map[string]interface {}",
                       json::kindName(v->kind())));
  }
  return std::move(v->asObject());
}

Result<json::Object> loadTaskBase(const std::string& workspaceDir, std::string_view nodeID) {
  const std::string path = fs::joinPath(nodeDir(workspaceDir, nodeID), "task.json");
  auto data = readFileNoSymlink(path);
  if (!data) {
    if (fs::isNotExist(data.error())) return json::Object();
    return fail(errorf("读取 %s 失败: %w", path, data.error()));
  }
  auto base = decodeJSONLossless(*data);
  if (!base) return fail(errorf("解析 %s 失败: %w", path, base.error()));
  if (base->isNull()) return json::Object();
  if (!base->isObject()) {
    return fail(errorf("解析 %s 失败: %w", path,
                       errorf("json: cannot unmarshal %s into Go value of type map[string]interface {}",
                              json::kindName(base->kind()))));
  }
  return std::move(base->asObject());
}

namespace {

json::Object timeoutEnabled(int64_t minutes) {
  json::Object t;
  t.set("enable", true);
  t.set("strategy", "FAILED");
  t.set("duration", json::Value::fromInt(minutes));
  t.set("timeUnit", "MINUTES");
  return t;
}

}  // namespace

void applyRetryRule(json::Object& task, const wfdsl::RetryConfig& retry) {
  task.set("retryEnabled", true);
  task.set("maxRetryTimes", json::Value::fromInt(retry.Max));
  task.set("retryInterval", json::Value::fromInt(retry.IntervalMinutes > 0 ? retry.IntervalMinutes : 5));
}

void applyTimeoutRule(json::Object& task, int64_t timeoutMinutes) {
  task.set("taskTimeoutParameter", timeoutEnabled(timeoutMinutes));
}

void applyStructuredControls(json::Object& task, const json::Object& base, const wfdsl::RetryConfig& retry,
                             int64_t timeoutMinutes) {
  if (retry.Max >= 1) {
    applyRetryRule(task, retry);
  } else if (const json::Value* enabled = base.find("retryEnabled"); enabled && enabled->isBool() && enabled->asBool()) {
    task.set("retryEnabled", false);
  }
  if (timeoutMinutes >= 1) {
    applyTimeoutRule(task, timeoutMinutes);
  } else if (const json::Value* t = base.find("taskTimeoutParameter"); t && t->isObject()) {
    const json::Value* enable = t->get("enable");
    if (enable && enable->isBool() && enable->asBool()) {
      json::Object off;
      off.set("enable", false);
      task.set("taskTimeoutParameter", std::move(off));
    }
  }
}

namespace {

// What a JSON round trip makes of a string: invalid UTF-8 becomes U+FFFD.
std::string roundTripText(const std::string& s) { return str::validUTF8(s) ? s : str::toValidUTF8(s); }

// The JSON number grammar (what the encoder accepts as a literal).
bool isJSONNumber(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

// A structural copy that gives what encoding and decoding would give:
// records become generic (sorted) objects, invalid UTF-8 is repaired, an
// empty number literal becomes 0. `ok` turns false at a number the encoder
// would refuse.
json::Value cloneValue(const json::Value& v, bool& ok);

json::Object cloneObject(const json::Object& o, bool& ok) {
  std::vector<json::Member> members;
  members.reserve(o.size());
  for (const json::Member& m : o) members.push_back(json::Member{roundTripText(m.key), cloneValue(m.value, ok)});
  return json::Object::fromDecoded(std::move(members));
}

json::Value cloneValue(const json::Value& v, bool& ok) {
  switch (v.kind()) {
    case json::Kind::kNumber:
      if (v.numberText().empty()) return json::Value::number("0");
      if (!isJSONNumber(v.numberText())) ok = false;
      return v;
    case json::Kind::kString:
      return json::Value(roundTripText(v.asString()));
    case json::Kind::kArray: {
      json::Array out;
      out.reserve(v.asArray().size());
      for (const json::Value& e : v.asArray()) out.push_back(cloneValue(e, ok));
      return json::Value(std::move(out));
    }
    case json::Kind::kObject:
      return json::Value(cloneObject(v.asObject(), ok));
    default:
      return v;
  }
}

}  // namespace

json::Object cloneMap(const json::Object& object) {
  bool ok = true;
  json::Object out = cloneObject(object, ok);
  return ok ? out : json::Object();
}

}  // namespace pivrawf::wfexport
