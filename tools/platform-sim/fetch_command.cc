/*
 * Parses a fetch command line, serves one request or a batch of them against a simulated platform,
 * and reports bodies and failures. runFetch parses the arguments and opens a Session, which takes
 * the home lock and loads the fault rules and state that later requests share. serveSingle and
 * serveBatch turn their input into ApiRequest values and pass each to Session::serve. Both close
 * the session before printing results, so changed state is written and the lock released first. A
 * fault rule may end the process inside serve, which then does its own logging and closing.
 */
#include "fetch_command.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "faults.h"
#include "platform.h"
#include "routes.h"
#include "save_faults.h"
#include "sim_home.h"

namespace pivrawf::sim {

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  pivracli fetch METHOD PATH [flags]\n"
    "  pivracli fetch --batch [--stop-on-error]\n"
    "\n"
    "Flags:\n"
    "      --batch             read one JSON request per line from standard input\n"
    "      --field strings     multipart form field name=value (repeatable)\n"
    "      --header strings    request header name=value (repeatable)\n"
    "  -h, --help              help for fetch\n"
    "      --output string     write the response body to this file\n"
    "      --stdin             read the request body from standard input\n"
    "      --stop-on-error     with --batch: skip the requests after the first failure\n"
    "      --upload strings    multipart file part name=path (repeatable)\n";

using Pairs = std::vector<std::pair<std::string, std::string>>;

// What parseArgs found. Unless help is set, positional holds exactly METHOD and PATH for a single
// request and nothing for a batch, so serveSingle indexes it without checking.
struct FetchArgs {
  std::vector<std::string> positional;
  bool useStdin = false;
  bool batch = false;
  bool stopOnError = false;
  bool help = false;
  // Unset means the body goes to standard output. An explicit empty value, as in "--output=",
  // still counts as set and reaches open() as a path.
  std::optional<std::string> output;
  Pairs headers, uploads, fields;
};

// Splits at the first '=', so "a=b=c" gives "a" and "b=c". "a=" is accepted with an empty value,
// while "=b" and "b" are refused. The flag comes without its dashes because the message adds them.
Error splitPair(const std::string& flag, const std::string& value, Pairs& into) {
  size_t eq = value.find('=');
  if (eq == std::string::npos || eq == 0) {
    return errorf("invalid argument %q for %q flag: expected name=value", value, "--" + flag);
  }
  into.emplace_back(value.substr(0, eq), value.substr(eq + 1));
  return {};
}

// Flags and positional arguments may come in any order. The first malformed argument ends parsing,
// even after --help. Checks on how flags combine wait until the loop is done, because --batch may
// follow the flags that depend on it.
Result<FetchArgs> parseArgs(const std::vector<std::string>& args) {
  FetchArgs a;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Whatever follows "--" is positional, even if it starts with a dash.
    if (arg == "--") {
      a.positional.insert(a.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (arg == "-h" || arg == "--help") {
      a.help = true;
      continue;
    }
    // A lone "-" counts as positional. Other single-dash arguments are refused, since -h is the
    // one short form and was handled above.
    if (!arg.starts_with("--")) {
      if (arg.size() > 1 && arg[0] == '-') {
        return fail(errorf("unknown shorthand flag: %q in %s", std::string(1, arg[1]), arg));
      }
      a.positional.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    std::optional<std::string> inlineValue;
    // Cutting at the first '=' keeps later ones in the value: "--header=a=b" becomes the name
    // "header" and the value "a=b".
    if (size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "stdin" || name == "batch" || name == "stop-on-error") {
      // A switch does not consume the next argument. Bare or with "=true" it turns on, with any
      // other inline value it turns off, and the last occurrence wins.
      bool& target = name == "stdin" ? a.useStdin : name == "batch" ? a.batch : a.stopOnError;
      target = !inlineValue || *inlineValue == "true";
      continue;
    }
    if (name != "header" && name != "output" && name != "upload" && name != "field") {
      return fail(Error("unknown flag: --" + name));
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so "--output --batch" names a file
      // "--batch" and does not start a batch.
      value = args[++i];
    } else {
      return fail(Error("flag needs an argument: --" + name));
    }
    Error e;
    if (name == "header") e = splitPair(name, value, a.headers);
    if (name == "upload") e = splitPair(name, value, a.uploads);
    if (name == "field") e = splitPair(name, value, a.fields);
    if (name == "output") a.output = value;
    if (e) return fail(e);
  }
  // Help is answered before the count checks, so "fetch --help" works without METHOD and PATH.
  if (a.help) return a;
  if (a.batch) {
    if (!a.positional.empty()) {
      return fail(errorf("--batch takes no arguments, received %d", a.positional.size()));
    }
    return a;
  }
  if (a.stopOnError) return fail(Error("--stop-on-error requires --batch"));
  if (a.positional.size() != 2) return fail(errorf("accepts 2 arg(s), received %d", a.positional.size()));
  return a;
}

// Reads until end of input. An interrupted read is retried, and any other read error ends the loop
// with the data gathered so far.
std::string readAllStdin() {
  std::string data;
  char buf[65536];
  while (true) {
    ssize_t n = ::read(0, buf, sizeof buf);
    if (n > 0) {
      data.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return data;
}

// Keeps the full target for messages and logs and splits a copy into path and query: "/a?x=1"
// gives the path "/a" and parses "x=1". When a header name repeats, the last value wins.
ApiRequest makeRequest(std::string method, std::string target, std::string body, const Pairs& headers,
                       Pairs uploads, Pairs fields) {
  ApiRequest r;
  r.method = str::toUpper(method);
  r.target = std::move(target);
  size_t q = r.target.find('?');
  // Without a '?', q is npos and substr returns the whole target, so that case needs no branch.
  r.path = r.target.substr(0, q);
  if (q != std::string::npos) r.query = url::ParseQuery(r.target.substr(q + 1)).values;
  r.body = std::move(body);
  for (const auto& [k, v] : headers) r.headers[k] = v;
  r.uploads = std::move(uploads);
  r.fields = std::move(fields);
  if (const char* c = std::getenv("SOLVANE_REQUEST_COMMAND")) r.command = c;
  return r;
}

// ---- Reporting failures ----

std::string summary(const ApiRequest& req, const ApiFailure& f) {
  // Builds text such as "API 404 Not Found (GET /a): businessStatus=5, message=gone".
  std::string s = fmt::sprintf("API %d", f.statusCode);
  std::string status = f.statusText();
  std::string code = std::to_string(f.statusCode);
  // The status text may already begin with the code. Cutting it off avoids "API 404 404 Not
  // Found".
  std::string rest = str::trimSpace(status.starts_with(code) ? status.substr(code.size()) : status);
  if (!rest.empty()) s += " " + rest;
  s += fmt::sprintf(" (%s %s)", req.method, req.target);
  std::vector<std::string> parts;
  if (f.businessStatus != 0) parts.push_back(fmt::sprintf("businessStatus=%d", f.businessStatus));
  if (!f.message.empty()) parts.push_back("message=" + f.message);
  // A zero business status and an empty message are left out, and with neither present the colon
  // goes too.
  if (!parts.empty()) s += ": " + str::join(parts, ", ");
  return s;
}

// Machine-readable form of the same failure. The businessStatus key is absent when zero, but
// message is set even when empty, and path carries the whole target with its query.
json::Value structuredError(const ApiRequest& req, const ApiFailure& f) {
  json::Object o = json::Object::record();
  o.set("statusCode", json::Value::fromInt(f.statusCode));
  o.set("status", f.statusText());
  if (f.businessStatus != 0) o.set("businessStatus", json::Value::fromInt(f.businessStatus));
  o.set("message", f.message);
  o.set("method", req.method);
  o.set("path", req.target);
  o.set("source", "pivracli-sim");
  return json::Value(std::move(o));
}

// "auto" prints the text, plus the structured line if the environment variable is exactly "1".
// "structured" drops the text, "both" forces the two, and "usage" adds the usage after the text.
// Any other form prints nothing. The structured line goes first.
void writeFailure(const ApiRequest& req, const ApiFailure& f, const std::string& form) {
  const char* asked = std::getenv("PIVRACLI_STRUCTURED_ERROR");
  bool structured = form == "structured" || form == "both" || (form == "auto" && asked && std::string(asked) == "1");
  bool text = form == "auto" || form == "text" || form == "both" || form == "usage";
  if (structured) {
    std::cerr << "PIVRACLI_API_ERROR_V1:" << compactJSON(structuredError(req, f)) << "\n";
  }
  if (text) std::cerr << "Error: " << summary(req, f) << "\n";
  if (form == "usage") std::cerr << kUsage;
}

int usageError(const Error& e) {
  std::cerr << "Error: " << e.message() << "\n" << kUsage;
  return 1;
}

// Creates or truncates the file, so an empty body leaves an empty file. The bytes are written as
// they are, without an added line feed.
Error writeOutputFile(const std::string& path, const std::string& body) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fs::pathError("open", path, errno);
  size_t off = 0;
  while (off < body.size()) {
    // write() may take fewer bytes than asked, so off advances by the count returned and the loop
    // sends the rest.
    ssize_t n = ::write(fd, body.data() + off, body.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close() may overwrite errno.
      int e = errno;
      ::close(fd);
      return fs::pathError("write", path, e);
    }
    off += static_cast<size_t>(n);
  }
  ::close(fd);
  return {};
}

// ---- Serving under the home lock ----

// One process's access to the platform: the lock, the fault rules and the
// state, loaded once and written back when changed.
class Session {
 public:
  Session(SimHome home, const CallerInfo& caller) : home_(std::move(home)), lock_(home_), caller_(caller) {}

  // Must succeed before faults() or serve() is called, since both dereference members that load()
  // fills.
  Error open() {
    if (Error e = lock_.lock()) return e;
    return load();
  }

  // Flushes before unlocking, so the next holder of the lock reads the new files. The lock is
  // released even when the flush failed, and the error is returned afterwards.
  Error close() {
    Error e = flush();
    lock_.unlock();
    return e;
  }

  FaultBook& faults() { return *faults_; }

  // stderrForm is passed on to writeFailure for a single request. An "http" fault can replace the
  // default, and batches do not use it.
  struct Served {
    ApiResponse response;
    std::string stderrForm = "auto";
  };

  // Answers one request. Request faults that end or stall the process
  // (hang, exit, signal) take effect here and do not return.
  Served serve(const ApiRequest& req) {
    const FaultRule* rule = faults_->fire(req);
    if (rule != nullptr && rule->kind == "delay") {
      // pause() reloads the fault book that rule came from, so the value is copied first and the
      // pointer dropped afterwards. The request then goes on as if no rule had matched, and is
      // logged with rule id 0.
      double seconds = rule->seconds;
      pause(seconds);
      rule = nullptr;
    }
    if (rule != nullptr && (rule->kind == "hang" || rule->kind == "exit" || rule->kind == "signal")) {
      endProcess(req, *rule);
    }
    Served s;
    std::string outcome;
    int64_t ruleId = 0;
    // Data faults still run the normal route. One step acts on the platform before it, the other
    // also receives the finished response.
    if (rule != nullptr && isDataFault(rule->kind)) {
      applyFaultBeforeServing(*platform_, req, *rule);
      s.response = allRoutes().serve(*platform_, req);
      applyFaultAfterServing(*platform_, req, *rule, s.response);
      ruleId = rule->id;
      outcome = "fault:" + rule->kind;
    } else if (rule == nullptr || rule->kind == "alter") {
      s.response = allRoutes().serve(*platform_, req);
      outcome = s.response.ok ? "ok" : "error";
      // An "alter" rule changes successful bodies. If the route itself failed, the response stays
      // as it is and is logged as a plain "error" with rule id 0.
      if (rule != nullptr && s.response.ok) {
        s.response.body = rule->alterBody(s.response.body);
        ruleId = rule->id;
        outcome = "fault:alter";
      }
    } else {
      // The remaining kinds answer in place of the route, so the platform state is not consulted.
      ruleId = rule->id;
      outcome = "fault:" + rule->kind;
      if (rule->kind == "http") {
        s.response = ApiResponse::fail(rule->failure());
        s.stderrForm = rule->stderrForm;
      } else if (rule->kind == "envelope") {
        json::Object err;
        err.set("message", rule->message);
        json::Object o;
        o.set("error", json::Value(std::move(err)));
        o.set("response", json::Value());
        s.response = ApiResponse::raw(compactJSON(json::Value(std::move(o))));
      } else {
        s.response = ApiResponse::raw(rule->body);
      }
    }
    log(req, &s.response, outcome, ruleId);
    return s;
  }

  // A null response records a request that got no answer, as when the process is about to end. A
  // log that cannot be written is reported without failing the request.
  void log(const ApiRequest& req, const ApiResponse* response, const std::string& outcome, int64_t ruleId) {
    if (Error e = appendLog(home_, logEntry(caller_, req, response, outcome, ruleId))) {
      std::cerr << "pivracli: request log: " << e.message() << "\n";
    }
  }

 private:
  // Both reads finish before either member is replaced, so a failed reload after a pause leaves
  // the earlier pair in place.
  Error load() {
    auto faults = FaultBook::load(home_);
    if (!faults) return faults.error();
    auto state = home_.readJSON("state.json", json::Value::object());
    if (!state) return state.error();
    faults_.emplace(std::move(*faults));
    platform_.emplace(std::move(*state));
    return {};
  }

  // Writes only what changed, fault rules first. If saving them fails, the state is not written.
  Error flush() {
    if (faults_ && faults_->changed()) {
      if (Error e = faults_->save(home_)) return e;
    }
    if (platform_ && platform_->isChanged()) {
      if (Error e = home_.writeJSON("state.json", platform_->state())) return e;
    }
    return {};
  }

  // Waits without holding the lock, then continues with fresh state.
  void pause(double seconds) {
    // Changes must be on disk before the lock is given up. Otherwise another process would start
    // from old state, and the load() below would discard this one's changes.
    if (Error e = flush()) std::cerr << "pivracli: " << e.message() << "\n";
    lock_.unlock();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    if (Error e = lock_.lock()) std::cerr << "pivracli: " << e.message() << "\n";
    if (Error e = load()) std::cerr << "pivracli: " << e.message() << "\n";
  }

  // Logs and closes first, because neither _Exit nor a killing signal runs destructors, and a
  // hanging process would otherwise keep the lock.
  [[noreturn]] void endProcess(const ApiRequest& req, const FaultRule& rule) {
    log(req, nullptr, "fault:" + rule.kind, rule.id);
    (void)close();
    // _Exit does not flush C++ streams, so buffered output has to go out here.
    std::cout.flush();
    if (rule.kind == "exit") {
      if (!rule.message.empty()) std::cerr << rule.message << "\n";
      std::cerr.flush();
      std::_Exit(static_cast<int>(rule.exitCode));
    }
    // Restoring the default action keeps an inherited "ignore" setting from swallowing the signal.
    // A signal whose default does not end the process falls through to the endless wait below.
    if (rule.kind == "signal") {
      ::signal(static_cast<int>(rule.signal), SIG_DFL);
      ::kill(::getpid(), static_cast<int>(rule.signal));
    }
    while (true) ::pause();  // hang: until killed
  }

  // Must stay declared before lock_: members are initialised in declaration order, and lock_ is
  // built from home_.
  SimHome home_;
  HomeLock lock_;
  // A reference, so the caller's object must outlive the session.
  const CallerInfo& caller_;
  std::optional<FaultBook> faults_;
  std::optional<Platform> platform_;
};

// ---- Single requests ----

int serveSingle(const FetchArgs& a, Session& session) {
  std::string body = a.useStdin ? readAllStdin() : "";
  // Upload paths are checked before serving, so a missing file fires no fault rule and leaves no
  // log entry.
  for (const auto& [name, path] : a.uploads) {
    if (!fs::exists(path)) {
      (void)session.close();
      std::cerr << "Error: " << fs::pathError("open", path, ENOENT).message() << "\n";
      return 1;
    }
  }
  ApiRequest req = makeRequest(a.positional[0], a.positional[1], std::move(body), a.headers, a.uploads, a.fields);
  Session::Served s = session.serve(req);
  // A failed write-back is reported, but the exit code still follows the response.
  if (Error e = session.close()) std::cerr << "pivracli: " << e.message() << "\n";
  if (!s.response.ok) {
    writeFailure(req, s.response.failure, s.stderrForm);
    return 1;
  }
  if (a.output) {
    if (Error e = writeOutputFile(*a.output, s.response.body)) {
      std::cerr << "Error: " << e.message() << "\n";
      return 1;
    }
    return 0;
  }
  std::cout << s.response.body << "\n";
  return 0;
}

// ---- Batches ----

struct BatchItem {
  // Echoed in the answer to match it with its request. It is not checked for presence or
  // duplicates.
  std::string id;
  std::string method;
  std::string path;
  std::string body;
  Pairs headers;
  std::string output;
};

// Parses the whole input before anything is served, so one bad line rejects the batch with no
// request run. Blank lines are skipped but counted, which keeps reported line numbers true to the
// input.
Result<std::vector<BatchItem>> readBatch(std::string_view input) {
  std::vector<BatchItem> items;
  int line = 0;
  for (const std::string& text : str::split(input, "\n")) {
    ++line;
    if (str::trimSpace(text).empty()) continue;
    auto v = json::decodeJSONLossless(text);
    if (!v || !v->isObject()) {
      return fail(errorf("invalid batch request on line %d: %s", line,
                         v ? std::string("not a JSON object") : v.error().message()));
    }
    BatchItem it;
    it.id = v->getString("id");
    it.method = v->getString("method");
    it.path = v->getString("path");
    it.body = v->getString("body");
    it.output = v->getString("output");
    if (const json::Value* h = v->get("headers"); h != nullptr && h->isObject()) {
      for (const json::Member& m : h->asObject()) {
        // Header values that are not strings are dropped without an error.
        if (m.value.isString()) it.headers.emplace_back(m.key, m.value.asString());
      }
    }
    if (it.method.empty() || it.path.empty()) {
      return fail(errorf("invalid batch request on line %d: method and path are required", line));
    }
    items.push_back(std::move(it));
  }
  return items;
}

json::Value failedItem(const std::string& id, const ApiRequest& req, const ApiFailure& f) {
  json::Object o = json::Object::record();
  o.set("id", id);
  o.set("ok", false);
  o.set("error", summary(req, f));
  o.set("apiError", structuredError(req, f));
  return json::Value(std::move(o));
}

// Collects one output line per request and prints them after the session closes, since a batch
// fault may still edit them. Failed requests show in their lines, not in the exit code.
int serveBatch(const FetchArgs& a, Session& session) {
  auto items = readBatch(readAllStdin());
  if (!items) {
    (void)session.close();
    std::cerr << "Error: " << items.error().message() << "\n";
    return 1;
  }
  const char* command = std::getenv("SOLVANE_REQUEST_COMMAND");
  const FaultRule* batchRule = session.faults().fireBatch(command ? command : "");
  std::optional<FaultRule> batchFault;
  // Copied because a delay inside serve() reloads the fault book while this rule is still needed
  // after the loop.
  if (batchRule != nullptr) batchFault = *batchRule;
  if (batchFault && batchFault->kind == "batch-unsupported") {
    // A stand-alone request built for the log entry, as no batch item has been served.
    ApiRequest invocation = makeRequest("FETCH", "--batch", "", {}, {}, {});
    session.log(invocation, nullptr, "fault:batch-unsupported", batchFault->id);
    (void)session.close();
    return usageError(Error("unknown flag: --batch"));
  }

  std::vector<std::string> lines;
  // Position of the first failed request counted from 1, with 0 for none. If the third fails under
  // --stop-on-error, the fourth and later are answered as skipped after request 3. Blank input
  // lines do not count.
  size_t failedAt = 0;
  for (size_t i = 0; i < items->size(); ++i) {
    const BatchItem& it = (*items)[i];
    if (a.stopOnError && failedAt != 0) {
      json::Object o = json::Object::record();
      o.set("id", it.id);
      o.set("ok", false);
      o.set("skipped", true);
      o.set("error", fmt::sprintf("skipped: aborted after request %d failed (--stop-on-error)", failedAt));
      lines.push_back(compactJSON(json::Value(std::move(o))));
      continue;
    }
    ApiRequest req = makeRequest(it.method, it.path, it.body, it.headers, {}, {});
    Session::Served s = session.serve(req);
    json::Value out;
    if (s.response.ok && !it.output.empty()) {
      // A file that cannot be written turns the served request into a failure, which also triggers
      // --stop-on-error. After a successful write the body is cleared, so the answer carries an
      // empty one.
      if (Error e = writeOutputFile(it.output, s.response.body)) {
        s.response = ApiResponse::fail(500, 0, e.message());
      } else {
        s.response.body.clear();
      }
    }
    if (s.response.ok) {
      json::Object o = json::Object::record();
      o.set("id", it.id);
      o.set("ok", true);
      o.set("body", s.response.body);
      out = json::Value(std::move(o));
    } else {
      out = failedItem(it.id, req, s.response.failure);
      if (failedAt == 0) failedAt = i + 1;
    }
    lines.push_back(compactJSON(out));
  }
  if (Error e = session.close()) std::cerr << "pivracli: " << e.message() << "\n";

  if (batchFault && !lines.empty()) {
    // The rule counts items from 1, and out-of-range values move to the nearest line: with 3
    // lines, 0 gives index 0 and 9 gives index 2. The check for empty lines above matters, as
    // clamp needs its low bound not to exceed the high one.
    size_t item = static_cast<size_t>(std::clamp<int64_t>(batchFault->item, 1, static_cast<int64_t>(lines.size()))) - 1;
    if (batchFault->kind == "batch-short") lines.pop_back();
    if (batchFault->kind == "batch-garbage") lines[item] = "{\"id\": oops";
    if (batchFault->kind == "batch-bad-id") {
      // The line was written by compactJSON above, so it decodes to an object again. An id "7"
      // becomes "bad-7".
      auto v = json::decodeJSONLossless(lines[item]);
      v->asObject().set("id", "bad-" + v->getString("id"));
      lines[item] = compactJSON(*v);
    }
  }
  for (const std::string& l : lines) std::cout << l << "\n";
  return 0;
}

}  // namespace

// Argument errors and help are answered before the home is looked up, so they work without one and
// take no lock.
int runFetch(const std::vector<std::string>& args, const CallerInfo& caller) {
  auto parsed = parseArgs(args);
  if (!parsed) return usageError(parsed.error());
  if (parsed->help) {
    std::cout << "Sends one request to the platform and prints the response body.\n\n" << kUsage;
    return 0;
  }
  auto home = SimHome::fromEnvironment();
  if (!home) {
    std::cerr << "Error: " << home.error().message() << "\n";
    return 1;
  }
  Session session(std::move(*home), caller);
  if (Error e = session.open()) {
    std::cerr << "Error: " << e.message() << "\n";
    return 1;
  }
  return parsed->batch ? serveBatch(*parsed, session) : serveSingle(*parsed, session);
}

}  // namespace pivrawf::sim
