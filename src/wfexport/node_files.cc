// This file implements the safe reading of node files and the small
// task-object helpers the builders share.
#include "wfexport/node_files.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "wfdsl/validate.h"

namespace pivrawf::wfexport {

std::string nodeDir(const std::string& workspaceDir, std::string_view nodeID) {
  // Called for every node file: one string when nothing needs cleaning.
  if (fs::isCleanPath(workspaceDir) && fs::isCleanPath(nodeID) && nodeID.find('/') == std::string_view::npos) {
    std::string out;
    out.reserve(workspaceDir.size() + 7 + nodeID.size());
    out += workspaceDir;
    out += workspaceDir == "/" ? "nodes/" : "/nodes/";
    out += nodeID;
    return out;
  }
  return fs::joinPath(fs::joinPath(workspaceDir, "nodes"), nodeID);
}

NodesDir::NodesDir(const std::string& workspaceDir) {
  const std::string nodes = fs::joinPath(workspaceDir, "nodes");
  fd_ = ::open(nodes.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

NodesDir::~NodesDir() {
  if (fd_ >= 0) ::close(fd_);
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

namespace {

// Why a file could not be read without following a link.
enum class NoFollowFailure { kNone, kLink, kNotRegular, kError };

struct NoFollowRead {
  std::string data;
  NoFollowFailure failure = NoFollowFailure::kNone;
  Error err;                // kError: what went wrong, unless `missing`
  bool missing = false;     // kError: the entry does not exist (no error built yet)
  bool inspection = false;  // kError: `err` is what inspecting the entry (lstat) reports
};

// What lstat reports for a missing entry.
Error missingError(const std::string& path) { return fs::pathError("lstat", path, ENOENT); }

// The rest of a no-follow read once `fd` is open (it is closed here): a
// regular file read to its end.
NoFollowRead readOpened(int fd, const std::string& path) {
  NoFollowRead r;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.failure = NoFollowFailure::kNotRegular;
    return r;
  }
  // One read for the whole file: a read that returns less than asked for
  // has reached the end of a regular file.
  size_t len = 0;
  r.data.resize(static_cast<size_t>(st.st_size) + 1);
  while (true) {
    if (len == r.data.size()) r.data.resize(r.data.size() * 2);
    ssize_t n = ::read(fd, r.data.data() + len, r.data.size() - len);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      r.data.clear();
      r.failure = NoFollowFailure::kError;
      r.err = fs::pathError("read", path, err);
      return r;
    }
    len += static_cast<size_t>(n);
    if (n == 0 || len < r.data.size()) break;
  }
  ::close(fd);
  r.data.resize(len);
  return r;
}

// Reads a regular file through a descriptor opened with O_NOFOLLOW, so the
// kind of the entry is judged on what is actually read (no window between
// a check and the open) and a missing file costs one system call. The
// failures read as if the entry had been inspected with lstat first.
NoFollowRead readNoFollow(const std::string& path) {
  NoFollowRead r;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int openErr = errno;
    if (openErr == ELOOP) {
      r.failure = NoFollowFailure::kLink;
      return r;
    }
    r.failure = NoFollowFailure::kError;
    if (openErr == ENOENT) {
      r.missing = true;
      r.inspection = true;
      return r;
    }
    // Rare: let lstat name the problem; an entry it accepts failed to open.
    auto st = fs::lstatPath(path);
    if (!st) {
      r.err = st.error();
      r.inspection = true;
    } else if (S_ISLNK(st->st_mode)) {
      r.failure = NoFollowFailure::kLink;
    } else if (!S_ISREG(st->st_mode)) {
      r.failure = NoFollowFailure::kNotRegular;
    } else {
      r.err = fs::pathError("open", path, openErr);
    }
    return r;
  }
  return readOpened(fd, path);
}

// How a read through a NodesDir ended.
enum class BeneathRead {
  kRead,      // `data` holds the file
  kMissing,   // some component does not exist
  kFallback,  // anything else: read by path, which tells what is wrong
};

BeneathRead readBeneath(int nodesDirFD, std::string_view nodeID, std::string_view rel, std::string& data) {
  char relPath[256];
  if (nodesDirFD < 0 || nodeID.size() + 1 + rel.size() >= sizeof relPath) return BeneathRead::kFallback;
  char* end = std::copy(nodeID.begin(), nodeID.end(), relPath);
  *end++ = '/';
  end = std::copy(rel.begin(), rel.end(), end);
  *end = '\0';
  if (std::string_view(relPath, static_cast<size_t>(end - relPath)).find('\0') != std::string_view::npos) {
    return BeneathRead::kFallback;
  }
  open_how how{};
  how.flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  // A kernel (or sandbox) without the call says so once; then everything
  // is read by path.
  static std::atomic<bool> unsupported{false};
  if (unsupported.load(std::memory_order_relaxed)) return BeneathRead::kFallback;
  int fd = static_cast<int>(::syscall(SYS_openat2, nodesDirFD, relPath, &how, sizeof how));
  if (fd < 0) {
    if (errno == ENOSYS) unsupported.store(true, std::memory_order_relaxed);
    return errno == ENOENT ? BeneathRead::kMissing : BeneathRead::kFallback;
  }
  NoFollowRead r = readOpened(fd, std::string());
  if (r.failure != NoFollowFailure::kNone) return BeneathRead::kFallback;
  data = std::move(r.data);
  return BeneathRead::kRead;
}

}  // namespace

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

Result<std::string> readNodeFile(const std::string& workspaceDir, std::string_view nodeID, std::string_view rel,
                                 int nodesDirFD) {
  const std::string cleaned = fs::cleanPath(rel);
  // ".." alone names the nodes/ directory itself: as much an escape as "../x".
  if ((!rel.empty() && rel[0] == '/') || rel == "." || cleaned == ".." || cleaned.starts_with("../")) {
    return fail(errorf("外置文件路径不能逃逸节点目录: %q", rel));
  }
  if (cleaned != ".") {
    std::string data;
    if (readBeneath(nodesDirFD, nodeID, cleaned, data) == BeneathRead::kRead) return data;
  }
  const std::string dir = nodeDir(workspaceDir, nodeID);
  // The directories on the way are checked one by one; the file itself is
  // checked by the no-follow read, with the messages the component check
  // would give for it.
  const size_t lastSlash = cleaned.rfind('/');
  if (lastSlash != std::string::npos) {
    if (Error e = validateNoSymlinkComponents(dir, std::string_view(cleaned).substr(0, lastSlash))) return fail(e);
  }
  const std::string path = fs::joinPath(dir, cleaned);
  if (cleaned == ".") {
    auto data = readFileNoSymlink(path);
    if (!data) return fail(errorf("缺少外置文件 %s: %w", path, data.error()));
    return data;
  }
  NoFollowRead r = readNoFollow(path);
  switch (r.failure) {
    case NoFollowFailure::kNone:
      return std::move(r.data);
    case NoFollowFailure::kLink:
      return fail(errorf("节点文件路径不能包含符号链接: %s", path));
    case NoFollowFailure::kNotRegular:
      return fail(errorf("缺少外置文件 %s: %w", path, errorf("节点文件必须是普通文件: %s", path)));
    case NoFollowFailure::kError:
      // A file that cannot be inspected (a missing one) is reported as the
      // component check finds it; one that cannot be read as the read does.
      if (r.missing) return fail(missingError(path));
      if (r.inspection) return fail(r.err);
      return fail(errorf("缺少外置文件 %s: %w", path, r.err));
  }
  return fail(r.err);
}

namespace {

// readFileNoSymlink's answer for a read result.
Result<std::string> readFailure(const std::string& path, NoFollowRead r) {
  switch (r.failure) {
    case NoFollowFailure::kNone:
      return std::move(r.data);
    case NoFollowFailure::kLink:
      return fail(errorf("节点文件不能使用符号链接: %s", path));
    case NoFollowFailure::kNotRegular:
      return fail(errorf("节点文件必须是普通文件: %s", path));
    case NoFollowFailure::kError:
      return fail(r.missing ? missingError(path) : r.err);
  }
  return fail(r.err);
}

}  // namespace

Result<std::string> readFileNoSymlink(const std::string& path) { return readFailure(path, readNoFollow(path)); }

Result<std::string> readNodeFileNoSymlink(const std::string& workspaceDir, int nodesDirFD, std::string_view nodeID,
                                          std::string_view name) {
  std::string data;
  switch (readBeneath(nodesDirFD, nodeID, name, data)) {
    case BeneathRead::kRead:
      return data;
    case BeneathRead::kMissing:
      return fail(missingError(fs::joinPath(nodeDir(workspaceDir, nodeID), name)));
    case BeneathRead::kFallback:
      break;
  }
  return readFileNoSymlink(fs::joinPath(nodeDir(workspaceDir, nodeID), name));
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

Result<json::Object> loadTaskBase(const std::string& workspaceDir, std::string_view nodeID, int nodesDirFD) {
  NoFollowRead r;
  switch (readBeneath(nodesDirFD, nodeID, "task.json", r.data)) {
    case BeneathRead::kRead:
      break;
    case BeneathRead::kMissing:
      return json::Object();
    case BeneathRead::kFallback:
      r = readNoFollow(fs::joinPath(nodeDir(workspaceDir, nodeID), "task.json"));
      break;
  }
  if (r.failure == NoFollowFailure::kError && r.missing) return json::Object();
  auto path = [&] { return fs::joinPath(nodeDir(workspaceDir, nodeID), "task.json"); };
  if (r.failure != NoFollowFailure::kNone) {
    auto failed = readFailure(path(), std::move(r));
    return fail(errorf("读取 %s 失败: %w", path(), failed.error()));
  }
  auto base = decodeJSONLossless(r.data);
  if (!base) return fail(errorf("解析 %s 失败: %w", path(), base.error()));
  if (base->isNull()) return json::Object();
  if (!base->isObject()) {
    return fail(errorf("解析 %s 失败: %w", path(),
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

json::Object ObjectBuilder::build() {
  bool sorted = true;
  for (size_t i = 1; i < members_.size() && sorted; ++i) sorted = members_[i - 1].key < members_[i].key;
  if (sorted) return json::Object::fromSortedUnique(std::move(members_));
  // Small objects are sorted in place by fromDecoded, which costs fewer
  // moves than the allocations below.
  if (members_.size() > 16) {
    // Order pointers, then move each member once (sorting the members
    // themselves would move them many times over).
    auto byKey = [](const json::Member* a, const json::Member* b) { return a->key < b->key; };
    std::vector<const json::Member*> order;
    order.reserve(members_.size());
    for (const json::Member& m : members_) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(), byKey);
    std::vector<json::Member> out;
    out.reserve(members_.size());
    for (const json::Member* m : order) out.push_back(std::move(*const_cast<json::Member*>(m)));
    members_ = std::move(out);
  }
  return json::Object::fromDecoded(std::move(members_));
}

json::Object ObjectBuilder::buildOver(json::Object base) {
  if (base.isRecord()) {
    for (json::Member& m : members_) base.set(std::move(m.key), std::move(m.value));
    members_.clear();
    return base;
  }
  if (base.empty()) return build();
  json::Object added = build();
  std::vector<json::Member> merged;
  merged.reserve(base.size() + added.size());
  auto b = base.begin();
  auto a = added.begin();
  while (b != base.end() || a != added.end()) {
    if (a == added.end() || (b != base.end() && b->key < a->key)) {
      merged.push_back(std::move(*b++));
    } else {
      if (b != base.end() && b->key == a->key) ++b;
      merged.push_back(std::move(*a++));
    }
  }
  return json::Object::fromSortedUnique(std::move(merged));
}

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
