/*
 * Turns each request into one run of the pivracli executable, and the outcome into a body or an
 * error. New applies the options first, then reads the time limit and looks for the executable,
 * since both depend on an environment the options may replace. A request method checks the path,
 * lists the arguments and hands them to runChild, which adds the environment, the silence limit
 * and the waiting notice. Failures are worded from the child's standard error, or from the process
 * error when that is empty.
 */
#include "clifetch/clifetch.h"

#include <re2/re2.h>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"

namespace pivrawf::clifetch {

namespace {

constexpr const char* kRemovedAlways = "PIVRACLI_USAGE_STATS";
constexpr const char* kMetadataNames[] = {"SOLVANE_REQUEST_CLIENT", "SOLVANE_REQUEST_CLIENT_VERSION",
                                          "SOLVANE_REQUEST_COMMAND"};

// An entry without "=" is taken as a name as a whole.
std::string_view entryName(std::string_view entry) {
  size_t eq = entry.find('=');
  return eq == std::string_view::npos ? entry : entry.substr(0, eq);
}

// Removes the whole run of newlines at the end: "a\n\n" gives "a". Spaces and carriage returns
// stay.
std::string trimTrailingNewlines(std::string s) {
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// The error of a failed single, download or upload child.
Error childFailure(std::string_view op, std::string_view method, std::string_view path,
                   const process::Outcome& outcome) {
  ChildFailureText t = parseChildStderr(outcome.err);
  if (!t.cleaned.empty() || t.apiError) {
    // The child's own text is preferred; the summary of the structured error fills in when there
    // is no text.
    std::string detail = !t.cleaned.empty() ? t.cleaned : t.apiError->summary();
    std::string text = fmt::sprintf("CLI %s 失败 (%s %s): %s", op, method, path, detail);
    if (!t.apiError) return Error(std::move(text));
    // The full sentence replaces the text inside the structured error, so callers can classify it
    // and still print the operation, method and path.
    t.apiError->text = std::move(text);
    return makeAPIError(std::move(*t.apiError));
  }
  return errorf("CLI %s 失败 (%s %s): %w", op, method, path, outcome.error);
}

}  // namespace

// ---- Construction ----

Option WithRequestMetadata(RequestMetadata metadata) {
  // Copied, not moved, into the client, so one Option can be applied to several clients.
  return [m = std::move(metadata)](Client& c) { c.requestMetadata_ = m; };
}
Option WithWaitNotice(WaitNotice notice, std::chrono::milliseconds after) {
  return [n = std::move(notice), after](Client& c) {
    c.waitNotice_ = n;
    c.waitNoticeAfter_ = after;
  };
}
Option WithProcessRunner(process::ProcessRunner& runner) {
  // Only the address is kept: the runner must outlive the client and its copies.
  return [&runner](Client& c) { c.runner_ = &runner; };
}
Option WithEnvironment(std::vector<std::string> environment) {
  return [env = std::move(environment)](Client& c) { c.environment_ = env; };
}
Option WithExecutableDir(std::string dir) {
  return [d = std::move(dir)](Client& c) { c.executableDir_ = d; };
}

Result<std::chrono::seconds> parseAPITimeout(std::string_view value) {
  std::string_view v = str::trimSpaceView(value);
  // Unset, empty and blank values all end here, because New passes "" for an unset variable.
  if (v.empty()) return std::chrono::seconds(kDefaultAPITimeout);
  int64_t unit = 1;
  // Takes off one unit letter at most: "15m" leaves 15 with unit 60, so 900 seconds, and a bare
  // "600" keeps the unit of one second.
  switch (v.back()) {
    case 's': unit = 1, v.remove_suffix(1); break;
    case 'm': unit = 60, v.remove_suffix(1); break;
    case 'h': unit = 3600, v.remove_suffix(1); break;
    default: break;
  }
  int64_t n = 0;
  // A lone "h" has nothing left at this point and is refused. Signs, fractions and inner spaces
  // fail the digit test below.
  bool valid = !v.empty() && v.size() <= 9;
  for (char ch : v) {
    valid = valid && ch >= '0' && ch <= '9';
    n = n * 10 + (ch - '0');
  }
  if (!valid) {
    return fail(errorf("环境变量 %s=%q 无效：应为秒数或 90s、15m、1h 这样的时长（0 表示不限）", kAPITimeoutVariable,
                       std::string(value)));
  }
  return std::chrono::seconds(n * unit);
}

Result<Client> New(std::vector<Option> options) {
  Client c;
  // Applied in order, so a later option overrides an earlier one of the same kind.
  for (const Option& o : options) o(c);
  auto timeout = parseAPITimeout(process::lookupEnv(c.programEnvironment(), kAPITimeoutVariable).value_or(""));
  if (!timeout) return fail(timeout.error());
  c.apiTimeout_ = *timeout;
  std::string selfDir;
  // If no directory was given and the program's own path is unknown, selfDir stays empty and
  // resolveExecutable skips that place.
  if (c.executableDir_) {
    selfDir = *c.executableDir_;
  } else if (auto exe = process::executablePath()) {
    selfDir = fs::dirName(*exe);
  }
  auto bin = resolveExecutable(c.programEnvironment(), selfDir);
  if (!bin) return fail(bin.error());
  c.binPath_ = *bin;
  c.kind_ = executableKind(c.binPath_);
  return c;
}

std::vector<std::string> Client::programEnvironment() const {
  // Without WithEnvironment this is read anew on each call, whereas the executable and the time
  // limit stay as New found them.
  return environment_ ? *environment_ : process::currentEnvironment();
}

// ---- Children ----

std::vector<std::string> Client::childEnvironment() const {
  std::vector<std::string> program = programEnvironment();
  const bool metadata = requestMetadata_.Enabled;
  std::vector<std::string> env;
  env.reserve(program.size() + 8);
  for (const std::string& e : program) {
    std::string_view name = entryName(e);
    bool drop = name == kRemovedAlways;
    if (metadata) {
      // Inherited metadata is removed only when this client sets its own; otherwise it passes
      // through to the child.
      for (const char* m : kMetadataNames) drop = drop || name == m;
    }
    if (!drop) env.push_back(e);
  }
  // Inherited entries of this name were dropped in the loop, so this value does not compete with
  // one from outside.
  env.push_back("PIVRACLI_USAGE_STATS=0");
  // A value the user has set wins; structured errors are asked for only when it is missing or
  // empty.
  if (process::lookupEnv(program, "PIVRACLI_STRUCTURED_ERROR").value_or("").empty()) {
    env.push_back("PIVRACLI_STRUCTURED_ERROR=1");
  }
  env.insert(env.end(), extraEnv_.begin(), extraEnv_.end());
  if (metadata) {
    env.push_back("SOLVANE_REQUEST_CLIENT=" + requestMetadata_.Client);
    env.push_back("SOLVANE_REQUEST_CLIENT_VERSION=" + requestMetadata_.ClientVersion);
    env.push_back("SOLVANE_REQUEST_COMMAND=" + requestMetadata_.Command);
  }
  return env;
}

std::vector<std::string> Client::headerArgs(const Headers& callHeaders) const {
  Headers merged = headers_;
  // A header of the call replaces the client's header of the same spelling. The map also makes the
  // argument order the same each time, sorted by name.
  for (const auto& [name, value] : callHeaders) merged[name] = value;
  std::vector<std::string> args;
  for (const auto& [name, value] : merged) {
    args.push_back("--header");
    args.push_back(name + "=" + value);
  }
  return args;
}

process::Outcome Client::runChild(const Context& ctx, std::vector<std::string> args,
                                  std::optional<std::string> input, bool captureStdout,
                                  const Awaited& awaited) const {
  process::Request req;
  req.argv.reserve(args.size() + 1);
  req.argv.push_back(binPath_);
  for (std::string& a : args) req.argv.push_back(std::move(a));
  req.env = childEnvironment();
  req.stdinData = std::move(input);
  req.captureStdout = captureStdout;
  req.waitDelay = std::chrono::seconds(2);
  if (waitNotice_) {
    req.silenceNotice = waitNoticeAfter_;
    // Rounded down to whole seconds for the text: 1500 ms is shown as 1.
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(waitNoticeAfter_).count();
    req.onSilence = [this, awaited, seconds](std::string_view outSoFar) {
      Awaiting a = awaited(outSoFar);
      // The comma belongs to the batch part, so a single request reads （已 10 秒） and a batch （批量请求
      // 2/5，已 10 秒）.
      std::string position = a.batchPosition.empty() ? "" : "批量请求 " + a.batchPosition + "，";
      waitNotice_(fmt::sprintf("正在等待 %s（%s已 %d 秒）\n", a.request, position, seconds));
    };
  }
  // A call without a deadline of its own gets the silence limit.
  if (!ctx.deadline()) req.silenceLimit = apiTimeout_;
  process::ProcessRunner& runner = runner_ != nullptr ? *runner_ : process::defaultRunner();
  process::Outcome o = runner.run(ctx, req);
  if (o.silenced) {
    // Callers prefer standard error over the process error; clearing it lets the time limit
    // message through and keeps partial output from being taken for a lack of batch support.
    o.err.clear();
    o.error = errorf("pivracli 已 %d 秒无应答，已停止该请求；可用环境变量 %s 调整时限（秒数或 90s、15m、1h；0 表示不限）",
                     static_cast<int64_t>(apiTimeout_.count()), kAPITimeoutVariable);
  }
  return o;
}

// ---- Request paths ----

Error checkRequestPath(std::string_view path) {
  // Without "?" the search gives npos and the whole path is checked. The query is left out, so
  // "?next=../x" is no reason to refuse.
  std::string_view p = path.substr(0, path.find('?'));
  // Only one slash is taken off: "/api/x" gives "api" and "x", while "//api" still starts with an
  // empty segment and is refused.
  if (p.starts_with('/')) p.remove_prefix(1);
  for (const std::string& segment : str::split(p, "/")) {
    if (segment.empty() || segment == "." || segment == "..") {
      return errorf("请求路径 %q 含有空段或 \".\"、\"..\" 段，拒绝发送：其中的 ID 不能作为一个路径段", std::string(path));
    }
  }
  return {};
}

// ---- Single requests ----

Client::Awaited Client::awaitingRequest(std::string_view method, std::string_view path) {
  // The request is copied into the closure because the views may not last as long as the callback.
  // The output is ignored, as a single request is awaited until its child ends.
  return [request = std::string(method) + " " + std::string(path)](std::string_view) { return Awaiting{request, ""}; };
}

Result<std::string> Client::Do(std::string_view method, std::string_view path, std::string_view body) {
  return DoWithHeadersContext(Context(), method, path, body, {});
}

Result<std::string> Client::DoContext(const Context& ctx, std::string_view method, std::string_view path,
                                      std::string_view body) {
  return DoWithHeadersContext(ctx, method, path, body, {});
}

Result<std::string> Client::DoWithHeaders(std::string_view method, std::string_view path, std::string_view body,
                                          const Headers& headers) {
  return DoWithHeadersContext(Context(), method, path, body, headers);
}

Result<std::string> Client::DoWithHeadersContext(const Context& ctx, std::string_view method,
                                                 std::string_view path, std::string_view body,
                                                 const Headers& headers) {
  if (Error e = checkRequestPath(path)) return fail(e);
  std::vector<std::string> args = {"fetch", std::string(method), std::string(path)};
  std::optional<std::string> input;
  // The body travels on standard input, which keeps it out of the argument list and its length
  // limit. An empty body sends neither the flag nor any input.
  if (!body.empty()) {
    args.push_back("--stdin");
    input = std::string(body);
  }
  for (std::string& h : headerArgs(headers)) args.push_back(std::move(h));
  process::Outcome o = runChild(ctx, std::move(args), std::move(input), true, awaitingRequest(method, path));
  if (!o.ok()) return fail(childFailure("fetch", method, path, o));
  // The final newline of the child's output is not treated as part of the body: "{}\n" comes back
  // as "{}".
  return trimTrailingNewlines(std::move(o.out));
}

Error Client::DoDownload(std::string_view method, std::string_view path, std::string_view body,
                         const std::string& outputPath) {
  return DoDownloadWithHeaders(method, path, body, outputPath, {});
}

Error Client::DoDownloadWithHeaders(std::string_view method, std::string_view path, std::string_view body,
                                    const std::string& outputPath, const Headers& headers) {
  if (Error e = checkRequestPath(path)) return e;
  std::vector<std::string> args = {"fetch", std::string(method), std::string(path), "--output", outputPath};
  std::optional<std::string> input;
  if (!body.empty()) {
    args.push_back("--stdin");
    input = std::string(body);
  }
  for (std::string& h : headerArgs(headers)) args.push_back(std::move(h));
  // Standard output is not captured, since the child writes the body to outputPath; success is
  // judged by the outcome alone.
  process::Outcome o = runChild(Context(), std::move(args), std::move(input), false, awaitingRequest(method, path));
  if (!o.ok()) return childFailure("fetch download", method, path, o);
  return {};
}

Result<std::string> Client::DoMultipart(std::string_view method, std::string_view path,
                                        const std::map<std::string, std::string>& files,
                                        const std::map<std::string, std::string>& fields) {
  return DoMultipartWithHeaders(method, path, files, fields, {});
}

Result<std::string> Client::DoMultipartWithHeaders(std::string_view method, std::string_view path,
                                                   const std::map<std::string, std::string>& files,
                                                   const std::map<std::string, std::string>& fields,
                                                   const Headers& headers) {
  if (Error e = checkRequestPath(path)) return fail(e);
  std::vector<std::string> args = {"fetch", std::string(method), std::string(path)};
  for (const auto& [name, local] : files) {
    args.push_back("--upload");
    // Only the local path is passed on, as in "file=/tmp/a.txt"; the content is not read here.
    args.push_back(name + "=" + local);
  }
  for (const auto& [name, value] : fields) {
    args.push_back("--field");
    args.push_back(name + "=" + value);
  }
  for (std::string& h : headerArgs(headers)) args.push_back(std::move(h));
  // No input is given, because parts and fields are all named in the arguments.
  process::Outcome o = runChild(Context(), std::move(args), std::nullopt, true, awaitingRequest(method, path));
  if (!o.ok()) return fail(childFailure("fetch upload", method, path, o));
  return trimTrailingNewlines(std::move(o.out));
}

// ---- Finding the executable ----

Result<std::string> resolveExecutable(const std::vector<std::string>& env, const std::string& executableDir) {
  std::string pathList = process::lookupEnv(env, "PATH").value_or("");
  std::string configured = process::lookupEnv(env, "PIVRACLI_PATH").value_or("");
  if (!configured.empty()) {
    // Tried as a path first, then as a command name on PATH. A setting that matches neither is an
    // error rather than a reason to try the default names, so a mistyped value does not silently
    // run another executable.
    if (fs::statPath(configured)) return configured;
    if (auto found = process::lookPath(configured, pathList)) return *found;
    return fail(errorf("PIVRACLI_PATH=%q 不存在", configured));
  }
  // The name decides before the directory: pivracli in the last PATH directory wins over
  // pivracli-lite in the first.
  for (const char* name : {"pivracli", "pivracli-lite"}) {
    if (auto found = process::lookPath(name, pathList)) return *found;
  }
  if (!executableDir.empty()) {
    for (const char* name : {"pivracli", "pivracli-lite"}) {
      std::string candidate = fs::joinPath(executableDir, name);
      if (fs::statPath(candidate)) return candidate;
    }
  }
  return fail(Error("找不到 pivracli 或 pivracli-lite 二进制。请设置 PIVRACLI_PATH 环境变量或将其加入 PATH"));
}

std::string executableKind(std::string_view path) {
  // Makes the last part of a Windows path findable with the same base name logic:
  // "C:\bin\pivracli.exe" leads to "pivracli".
  std::string p = str::replaceAll(path, "\\", "/");
  std::string base = str::toLower(fs::baseName(p));
  // At most one extension is removed, and case no longer matters after the lowering above.
  for (std::string_view ext : {".bat", ".cmd", ".exe"}) {
    if (base.ends_with(ext)) {
      base.resize(base.size() - ext.size());
      break;
    }
  }
  // The optional platform tail is matched but not captured: "pivracli-lite-linux-amd64" gives
  // "pivracli-lite". A name such as "pivracli-2" does not match and yields "", which Kind() shows
  // as "custom".
  static const RE2 kKind(R"re(^(pivracli(?:-lite)?)(?:-(?:darwin|linux|win32)-[a-z0-9_]+)?$)re");
  std::string kind;
  if (!RE2::FullMatch(base, kKind, &kind)) return "";
  return kind;
}

}  // namespace pivrawf::clifetch
