/*
 * Turns plans, JSON values and status texts into the text or the JSON form, and records write
 * failures on the standard descriptors. The print functions return an empty Error even when the
 * stream beneath them failed; the failure stays in the CheckedStdBuf under std::cout or std::cerr.
 * So guardStandardStreams has to run before the first output and standardStreamsFailure after the
 * last, or a cut document would pass as success.
 */
#include "cli/output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <streambuf>
#include <vector>

#include "base/fsutil.h"
#include "base/strings.h"
#include "cli/mutation.h"
#include "cli/settings.h"

namespace pivrawf::cli {

// ---- Plans ----

json::Value RequestPlan::toJSON() const {
  // A record, which redactSensitive turns into a generic object: the printed keys come out sorted
  // ("body", "method", "path"), not in the order of the set calls.
  json::Value v = json::Value::record();
  json::Object& o = v.asObject();
  o.set("method", Method);
  o.set("path", Path);
  if (Body) o.set("body", *Body);
  return v;
}

json::Value MutationPlan::toJSON() const {
  json::Value v = json::Value::record();
  json::Object& o = v.asObject();
  auto requests = [](const std::vector<RequestPlan>& list) {
    json::Array a;
    for (const RequestPlan& r : list) a.push_back(r.toJSON());
    return json::Value(std::move(a));
  };
  o.set("action", Action);
  o.set("risk", Risk);
  if (Target) o.set("target", *Target);
  if (Environment) o.set("environment", *Environment);
  if (Before) o.set("before", *Before);
  if (After) o.set("after", *After);
  if (Impact) o.set("impact", *Impact);
  if (!Reads.empty()) o.set("reads", requests(Reads));
  if (!Writes.empty()) o.set("writes", requests(Writes));
  o.set("submitted", Submitted);
  if (!Notes.empty()) {
    json::Array notes;
    for (const std::string& n : Notes) notes.emplace_back(n);
    o.set("notes", json::Value(std::move(notes)));
  }
  return v;
}

// A blank variable counts as unset: " prod " gives "prod", a missing or all-space profile gives
// "<active>". The command entry is whatever commandPath holds now, so persistentPreRun must have
// set it.
json::Value commandEnvironment() {
  json::Value env = json::Value::object();
  const char* profile = std::getenv("PIVRACLI_PROFILE");
  std::string p = str::trimSpace(profile ? profile : "");
  env.asObject().set("profile", p.empty() ? "<active>" : p);
  env.asObject().set("command", settings().commandPath);
  const char* cliPath = std::getenv("PIVRACLI_PATH");
  std::string path = str::trimSpace(cliPath ? cliPath : "");
  if (!path.empty()) env.asObject().set("pivracliPath", path);
  return env;
}

// Passing means that one of the three flags is set, not that writing is allowed: a dry run passes
// too, so the caller must hold back its write requests itself.
Error requireConfirm(bool dryRun, bool confirm, bool yes, const MutationPlan& plan) {
  if (dryRun || confirm || yes) return {};
  return errorf("%s 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）", plan.Action);
}

void addMutationFlags(Command& cmd, MutationOptions* options) {
  cmd.flags().boolVar(&options->dryRun, "dry-run", "", false, "只读取线上状态并输出变更计划，不提交写请求");
  cmd.flags().boolVar(&options->confirm, "confirm", "", false, "确认执行会修改线上状态的操作");
  cmd.flags().boolVar(&options->yes, "yes", "", false, "兼容别名，等价于 --confirm");
}

// ---- Printing ----

Error printJSONValue(const json::Value& v) {
  std::ostream& out = stdoutStream();
  out << json::encodeIndent(redact::redactSensitive(v)) << "\n";
  out.flush();
  return {};
}

Error printMaybeJSON(const json::Value& v, const std::function<void()>& textPrinter) {
  if (jsonOutput()) return printJSONValue(v);
  textPrinter();
  return {};
}

// The prefix goes before each line but the first, the indent once per level: a top-level member
// has 4 + 2 = 6 spaces before it, the closing brace 4. Nothing is flushed here; printPlan does
// that at its end.
Error printIndentedJSON(const json::Value& v) {
  json::EncodeOptions o;
  o.prefix.assign(4, ' ');
  o.indent.assign(2, ' ');
  stdoutStream() << json::encode(redact::redactSensitive(v), o) << "\n";
  return {};
}

Error printPlan(const MutationPlan& plan) {
  if (jsonOutput()) return printJSONValue(plan.toJSON());
  std::ostream& out = stdoutStream();
  out << "操作: " << plan.Action << "\n";
  out << "风险: " << plan.Risk << "\n";
  out << "提交写请求: " << (plan.Submitted ? "true" : "false") << "\n";
  const std::pair<const char*, const std::optional<json::Value>*> sections[] = {
      {"目标:", &plan.Target},       {"执行环境:", &plan.Environment}, {"变更前:", &plan.Before},
      {"预期变更后:", &plan.After}, {"影响检查:", &plan.Impact},
  };
  for (const auto& [title, value] : sections) {
    if (!value->has_value()) continue;
    out << title << "\n";
    if (Error e = printIndentedJSON(**value)) return e;
  }
  if (!plan.Reads.empty()) {
    out << "读取:\n";
    for (const RequestPlan& r : plan.Reads) out << "  - " << r.Method << " " << r.Path << "\n";
  }
  if (!plan.Writes.empty()) {
    out << "计划写入:\n";
    for (const RequestPlan& r : plan.Writes) {
      out << "  - " << r.Method << " " << r.Path << "\n";
      if (r.Body) {
        if (Error e = printIndentedJSON(*r.Body)) return e;
      }
    }
  }
  for (const std::string& note : plan.Notes) out << "说明: " << note << "\n";
  out.flush();
  return {};
}

void writeStatus(std::string_view text) {
  std::ostream& out = jsonOutput() ? stderrStream() : stdoutStream();
  out << redact::redactLogText(text);
  out.flush();
}

void writeNotice(std::string_view text) {
  std::ostream& err = stderrStream();
  err << redact::redactLogText(text);
  err.flush();
}

// ---- Output that could not be written ----

namespace {

// A stream buffer over a standard descriptor that keeps the errno of its
// first failed write. After a failure it writes nothing more: what follows
// would only be a fragment.
class CheckedStdBuf final : public std::streambuf {
 public:
  // With capacity 0 no put area is set, so epptr() - pptr() stays 0 and each non-empty write goes
  // straight to the descriptor.
  CheckedStdBuf(int fd, std::string name, size_t capacity) : fd_(fd), name_(std::move(name)), buf_(capacity) {
    if (capacity > 0) setp(buf_.data(), buf_.data() + buf_.size());
  }

  // The first failure as an error, or empty.
  Error failure() const { return errno_ == 0 ? Error() : fs::pathError("write", name_, errno_); }
  void markClosed() { fd_ = -1; }

 protected:
  // Called when the put area is full or missing. Pending bytes go out first to keep the order; an
  // eof argument asks for that flush alone, and not_eof reports it as done.
  int_type overflow(int_type c) override {
    if (!flushBuffer()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    if (buf_.empty()) return writeAll(&ch, 1) ? c : traits_type::eof();
    *pptr() = ch;
    pbump(1);
    return c;
  }

  // Text that fits is only copied. Otherwise the pending bytes go out first and the text follows
  // directly: with 65,000 of 65,536 bytes used, 1,000 more exceed the 536 left, so 65,000 and then
  // 1,000 bytes are written. Returning 0 makes the ostream set badbit.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    size_t size = static_cast<size_t>(n);
    if (size <= static_cast<size_t>(epptr() - pptr())) {
      traits_type::copy(pptr(), s, size);
      pbump(static_cast<int>(size));
      return n;
    }
    if (!flushBuffer() || !writeAll(s, size)) return 0;
    return n;
  }

  int sync() override { return flushBuffer() ? 0 : -1; }

 private:
  bool flushBuffer() {
    size_t pending = static_cast<size_t>(pptr() - pbase());
    // An earlier failure is reported even with nothing pending, so a later flush can't look
    // successful.
    if (pending == 0) return errno_ == 0;
    bool ok = writeAll(pbase(), pending);
    // Reset after a failure too: some of the bytes may already be out, and the rest will never be
    // sent.
    setp(buf_.data(), buf_.data() + buf_.size());
    return ok;
  }

  bool writeAll(const char* p, size_t n) {
    if (errno_ != 0) return false;
    if (fd_ < 0) {
      errno_ = EBADF;
      return false;
    }
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w > 0) {
        p += w;
        n -= static_cast<size_t>(w);
        continue;
      }
      if (w < 0 && errno == EINTR) continue;
      if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // A descriptor left non-blocking by whoever started us.
        pollfd pfd{fd_, POLLOUT, 0};
        // Waits without a time limit, since retrying at once would spin. If poll itself fails, its
        // errno is the one kept below.
        if (::poll(&pfd, 1, -1) >= 0 || errno == EINTR) continue;
      }
      // A return of 0 sets no errno of its own, so EIO is recorded to keep errno_ non-zero.
      errno_ = w < 0 ? errno : EIO;
      return false;
    }
    return true;
  }

  int fd_;
  std::string name_;
  std::vector<char> buf_;
  int errno_ = 0;
};

// Never destroyed: std::cout is flushed at exit, after static objects of
// this file would be gone.
CheckedStdBuf* stdoutBuf = nullptr;
CheckedStdBuf* stderrBuf = nullptr;

CheckedStdBuf* guard(int fd, const char* name, size_t capacity, std::ostream& stream) {
  auto* buf = new CheckedStdBuf(fd, name, capacity);
  if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
    // open takes the lowest free number. If only 1 is closed it returns 1 and the slot is filled;
    // if 0 is closed too it returns 0, which is copied onto 1 and closed again.
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
    buf->markClosed();
  }
  stream.rdbuf(buf);
  return buf;
}

}  // namespace

void guardStandardStreams() {
  ::signal(SIGPIPE, SIG_IGN);
  // A second call would replace the buffers and lose a failure already recorded.
  if (stdoutBuf != nullptr) return;
  stdoutBuf = guard(STDOUT_FILENO, "/dev/stdout", 64 << 10, std::cout);
  stderrBuf = guard(STDERR_FILENO, "/dev/stderr", 0, std::cerr);
}

Error standardStreamsFailure() {
  std::ostream& out = stdoutStream();
  // The flush comes first because up to 64 KiB may still be buffered, and their write can be the
  // one that fails.
  out.flush();
  // The recorded errno counts only while output goes to std::cout. If another stream is in use,
  // such as a string stream, bad() below is the only sign.
  Error outErr = stdoutBuf != nullptr && &out == &std::cout ? stdoutBuf->failure() : Error();
  if (!outErr && out.bad()) outErr = Error("write /dev/stdout: failed");
  if (outErr) return errorf("[output.write_failed] 写入标准输出失败，输出不完整: %w", outErr);
  std::ostream& err = stderrStream();
  err.flush();
  Error errErr = stderrBuf != nullptr && &err == &std::cerr ? stderrBuf->failure() : Error();
  if (!errErr && err.bad()) errErr = Error("write /dev/stderr: failed");
  if (errErr) return errorf("[output.write_failed] 写入标准错误失败，输出不完整: %w", errErr);
  return {};
}

// ---- Files given by the user ----

Result<json::Object> readJSONFile(const std::string& path) {
  std::string trimmed = str::trimSpace(path);
  if (trimmed.empty()) return fail(Error("--file 必填"));
  // A request body, never near this size.
  static constexpr fs::SizeLimit kLimit{int64_t{64} << 20, "JSON 文件 %s 过大（%d 字节，上限 %d MiB），拒绝读取"};
  auto data = fs::readFile(trimmed, kLimit);
  if (!data) return fail(data.error());
  auto v = json::decodeJSONLossless(*data);
  if (!v) return fail(v.error());
  // A file holding just null counts as an empty object; an array or a scalar is an error.
  if (v->isNull()) return json::Object();
  if (!v->isObject()) return fail(json::notAnObjectError(*v));
  return std::move(v->asObject());
}

// ---- Long platform error texts ----

std::string extractBIErrorMessage(std::string_view text) {
  // Each brace is tried as the start of an object. When one fails to parse, the search resumes one
  // character later, so an object inside the failed stretch is still found.
  for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    size_t used = 0;
    auto v = json::decodeFirst(text.substr(i), &used);
    if (!v || !v->isObject()) continue;
    const json::Value* err = v->get("error");
    if (err != nullptr && err->isObject()) {
      const json::Value* msg = err->get("message");
      if (msg != nullptr && msg->isString()) return msg->asString();
    }
    return "";
  }
  return "";
}

std::string redactedResponseSummary(std::string_view text) { return redact::redactedResponseSummary(text); }

}  // namespace pivrawf::cli
