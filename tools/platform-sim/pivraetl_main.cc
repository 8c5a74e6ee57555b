// pivraetl, simulated: converts a Dataflow node's etl.go to the platform's
// action list and back (see etl_convert.h for the file form).
//
//   pivraetl go2json --script-dir DIR     prints {"meta":[...]} for DIR/etl.go
//   pivraetl json2go --input FILE --output-dir DIR
//                                         writes DIR/etl.go from {"name","platform","meta"}
//
// Failures are one message on standard error and exit status 1.
//
// With PIVRACLI_SIM_HOME set, each call is written to the simulator's
// request log (method GO2JSON or JSON2GO, the node directory as path) and
// fault rules whose --method names one of them apply: exit, http (exit 1
// with the message), body and envelope (that text on standard output),
// delay, hang and signal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "etl_convert.h"
#include "faults.h"
#include "request_log.h"
#include "sim_home.h"

namespace pivrawf::sim {
namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  pivraetl go2json --script-dir DIR\n"
    "  pivraetl json2go --input FILE --output-dir DIR\n";

// Prints the message under the program's name and yields exit status 1, so that callers can report
// and leave with `return failWith(...)`.
int failWith(const Error& e) {
  std::cerr << "pivraetl: " << e.message() << "\n";
  return 1;
}

// Accepts `--name value` and `--name=value`, and returns the values keyed without the dashes. Each
// flag in `known` is required as well as permitted, so go2json and json2go can index the map
// without checking. When a flag is repeated, the last value wins.
Result<std::map<std::string, std::string>> parseFlags(const std::vector<std::string>& args,
                                                      std::initializer_list<const char*> known) {
  std::map<std::string, std::string> flags;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    // Only the first '=' splits, so `--input=a=b` gives the value `a=b`. In the two-word form the
    // next argument is taken as the value even when it begins with dashes.
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return fail(errorf("flag needs an argument: %s", name));
    }
    bool ok = false;
    for (const char* k : known) ok = ok || name == k;
    if (!ok) return fail(errorf("unknown flag: %s", name));
    // The check above has matched the name to an entry of `known`, and those begin with "--", so
    // dropping two characters is in range.
    flags[name.substr(2)] = value;
  }
  for (const char* k : known) {
    if (flags.count(std::string(k).substr(2)) == 0) return fail(errorf("missing %s", k));
  }
  return flags;
}

using Flags = std::map<std::string, std::string>;

// Reads and parses the whole source before printing, so a failure leaves standard output empty and
// the caller never sees half a document.
int go2json(Flags& flags) {
  auto source = fs::readFile(fs::joinPath(flags["script-dir"], "etl.go"));
  if (!source) return failWith(source.error());
  auto actions = parseETLSource(*source);
  if (!actions) return failWith(actions.error());
  json::Object out = json::Object::record();
  out.set("meta", json::Value(std::move(*actions)));
  json::EncodeOptions compact;
  compact.escapeHTML = false;
  std::cout << json::encode(json::Value(std::move(out)), compact) << "\n";
  return 0;
}

// Does all reading and checking before the target is opened, because O_TRUNC empties an existing
// etl.go at once. Input that is refused therefore leaves the earlier file as it was.
int json2go(Flags& flags) {
  const std::string& input = flags["input"];
  auto data = fs::readFile(input);
  if (!data) return failWith(data.error());
  auto doc = json::decodeJSONLossless(*data);
  if (!doc) return failWith(errorf("%s: %s", input, doc.error().message()));
  if (!doc->isObject()) return failWith(errorf("%s: not a JSON object", input));
  json::Array actions;
  // A missing or null meta counts as an empty action list; any other value that is not an array is
  // refused.
  if (const json::Value* meta = doc->get("meta"); meta != nullptr && !meta->isNull()) {
    if (!meta->isArray()) return failWith(errorf("%s: meta must be an array of actions", input));
    actions = meta->asArray();
  }
  std::string target = fs::joinPath(flags["output-dir"], "etl.go");
  std::string text = renderETLSource(doc->getString("name"), actions);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failWith(fs::pathError("open", target, errno));
  ssize_t n = ::write(fd, text.data(), text.size());
  // Saved before close, which may overwrite errno.
  int e = errno;
  ::close(fd);
  if (n != static_cast<ssize_t>(text.size())) return failWith(fs::pathError("write", target, e));
  return 0;
}

// ---- The simulator's view of a call ----

struct Call {
  // Empty when no simulator home is in use; fireFault and logCall then do nothing and only the
  // conversion runs.
  std::optional<SimHome> home;
  ApiRequest request;
  CallerInfo caller;
};

// The fault rule that decides this call, if any.
std::optional<FaultRule> fireFault(Call& call) {
  // Failing to take the lock or load the rules counts as "no fault", so trouble in the simulator's
  // home does not stop a conversion.
  if (!call.home) return std::nullopt;
  HomeLock lock(*call.home);
  if (lock.lock()) return std::nullopt;
  auto book = FaultBook::load(*call.home);
  if (!book) return std::nullopt;
  const FaultRule* rule = book->fire(call.request);
  std::optional<FaultRule> fired;
  // Copied because the book is local to this function, while the caller needs the rule after it
  // returns.
  if (rule != nullptr) fired = *rule;
  // Saved under the same lock as the load, so that calls running side by side do not overwrite
  // each other's rule state.
  if (book->changed()) (void)book->save(*call.home);
  return fired;
}

// Takes the lock anew, since fireFault's lock ends with that function; a delay or hang thus does
// not keep other calls out of the home. A failure to log is ignored and leaves the exit status
// alone.
void logCall(Call& call, const std::string& outcome, int64_t rule) {
  if (!call.home) return;
  HomeLock lock(*call.home);
  if (lock.lock()) return;
  (void)appendLog(*call.home, logEntry(call.caller, call.request, nullptr, outcome, rule));
}

// Acts out a fault; returns the exit status, or nullopt to convert as usual.
std::optional<int> applyFault(Call& call, const FaultRule& rule) {
  // A delay does not replace the conversion, so it is not logged here: runConverter writes one
  // entry afterwards, with the real outcome and this rule's id.
  if (rule.kind == "delay") {
    std::this_thread::sleep_for(std::chrono::duration<double>(rule.seconds));
    return std::nullopt;
  }
  // Logged before the fault is acted out, because a hang never returns and a signal can end the
  // process.
  logCall(call, "fault:" + rule.kind, rule.id);
  // Both kinds exit 0 without converting, so the caller sees a successful run with unexpected
  // output. The text is printed with no newline added.
  if (rule.kind == "body" || rule.kind == "envelope") {
    std::cout << (rule.kind == "body" ? rule.body : "{\"error\":{\"message\":" + str::quote(rule.message) + "}}");
    return 0;
  }
  if (rule.kind == "signal") {
    ::signal(static_cast<int>(rule.signal), SIG_DFL);
    ::kill(::getpid(), static_cast<int>(rule.signal));
  }
  if (rule.kind == "hang") {
    while (true) ::pause();
  }
  if (!rule.message.empty()) std::cerr << rule.message << "\n";
  // Only an "exit" rule chooses its own status; the kinds that are left, such as http, give 1.
  return rule.kind == "exit" ? static_cast<int>(rule.exitCode) : 1;
}

// Runs one call in a fixed order: flags, fault, conversion, log entry. Wrong flags end the call
// before a fault can fire, so they are not logged either.
int runConverter(const std::string& verb, const std::vector<std::string>& args, int argc, char** argv) {
  bool toJSON = verb == "go2json";
  auto flags = toJSON ? parseFlags(args, {"--script-dir"}) : parseFlags(args, {"--input", "--output-dir"});
  if (!flags) return failWith(flags.error());

  Call call{std::nullopt, {}, CallerInfo::current(argc, argv)};
  // An unset or empty variable, or a home that cannot be opened, leaves call.home empty.
  if (const char* dir = std::getenv("PIVRACLI_SIM_HOME"); dir != nullptr && *dir != '\0') {
    if (auto home = SimHome::fromEnvironment()) call.home = std::move(*home);
  }
  call.request.method = str::toUpper(verb);
  // The path member is filled along with target because logEntry writes target as the entry's
  // "path".
  call.request.path = call.request.target = toJSON ? (*flags)["script-dir"] : (*flags)["output-dir"];
  // The log holds the name of the input file here, not its contents.
  if (!toJSON) call.request.body = (*flags)["input"];
  if (const char* c = std::getenv("SOLVANE_REQUEST_COMMAND")) call.request.command = c;

  int64_t delayedBy = 0;
  // Zero means that no rule took part, and logEntry then leaves out "faultRule". After a delay,
  // the rule's id is kept for the entry written below.
  if (auto rule = fireFault(call)) {
    if (auto status = applyFault(call, *rule)) return *status;
    delayedBy = rule->id;
  }
  int status = toJSON ? go2json(*flags) : json2go(*flags);
  logCall(call, status == 0 ? "ok" : "error", delayedBy);
  return status;
}

}  // namespace
}  // namespace pivrawf::sim

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << pivrawf::sim::kUsage;
    return 1;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "go2json" || args[0] == "json2go") return pivrawf::sim::runConverter(args[0], rest, argc, argv);
  if (args[0] == "-h" || args[0] == "--help") {
    std::cout << pivrawf::sim::kUsage;
    return 0;
  }
  std::cerr << "pivraetl: unknown command \"" << args[0] << "\"\n" << pivrawf::sim::kUsage;
  return 1;
}
