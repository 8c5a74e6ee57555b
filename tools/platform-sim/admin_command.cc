/*
 * Carries out the `pivracli sim` verbs by reading and rewriting JSON files in the simulator's home
 * directory. runAdmin picks the verb from the first argument; verbs that edit the platform hand a
 * callback to withPlatform, which loads state.json, runs the callback and saves the result. Fault
 * verbs go through faultCommand, which does the same with a FaultBook. Both keep the home lock
 * from the read to the write, so that concurrent commands do not lose each other's changes.
 * Failures end in failWith.
 */
#include "admin_command.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "faults.h"
#include "instances.h"
#include "process_definitions.h"
#include "runtimes.h"
#include "save_effects.h"
#include "scenarios.h"
#include "sim_home.h"

namespace pivrawf::sim {

namespace {

// The fault kinds and flags are repeated here by hand: knownKinds() in faults.cc decides which
// kinds are accepted and parseFaultRule which flags, so a new one has to be added to this text as
// well.
constexpr const char* kUsage =
    "Usage:\n"
    "  pivracli sim reset\n"
    "  pivracli sim seed <scenario>\n"
    "  pivracli sim scenarios\n"
    "  pivracli sim put-workflow <file> [--draft]\n"
    "  pivracli sim put-instance <file>\n"
    "  pivracli sim switch <name> on|off\n"
    "  pivracli sim fault add <kind> [--method M] [--path REGEXP] [--command PATH] [--nth N] [--times N]\n"
    "                         [--status-code N] [--status TEXT] [--business-status N] [--message TEXT]\n"
    "                         [--stderr auto|structured|text|both|usage|none] [--body TEXT]\n"
    "                         [--seconds S] [--exit-code N] [--signal N] [--item N]\n"
    "                         [--field PATH] [--member PATH] [--value JSON] [--workflow ID]\n"
    "  pivracli sim option <name> on|off\n"
    "  pivracli sim fault list\n"
    "  pivracli sim fault clear\n"
    "  pivracli sim log\n"
    "  pivracli sim state\n"
    "\n"
    "Fault kinds: http, envelope, body, delay, hang, exit, signal, alter, batch-unsupported, batch-short,\n"
    "batch-bad-id, batch-garbage, mutate, alter-stored, identity.\n";

// Returns the exit code so that a caller can report and leave in one statement, `return
// failWith(e)`.
int failWith(const Error& e) {
  std::cerr << "Error: " << e.message() << "\n";
  return 1;
}

// Runs `body` on the platform state under the home lock and saves it.
Error withPlatform(const SimHome& home, const std::function<Error(Platform&)>& body) {
  // Taken before the read, not just before the write: a state read outside the lock could be stale
  // by the time it is written back.
  HomeLock lock(home);
  if (Error e = lock.lock()) return e;
  auto state = home.readJSON("state.json", json::Value::object());
  if (!state) return state.error();
  Platform p(std::move(*state));
  // An error from the body leaves before the write, so whatever it had already changed in `p` is
  // dropped and state.json stays as it was.
  if (Error e = body(p)) return e;
  // A body that changed nothing causes no write. Code that edits the state must therefore mark the
  // platform as changed, or its edit is lost here.
  if (p.isChanged()) return home.writeJSON("state.json", p.state());
  return {};
}

// Parses a whole decimal number. `name` is the flag as typed, dashes included, and serves only the
// error text: `--nth 2x` reports `invalid --nth "2x"`.
Result<int64_t> intOption(const std::string& name, const std::string& value) {
  str::ParseIntResult r = str::parseInt(value, 10, 64);
  if (!r.error.empty()) return fail(errorf("invalid %s %q", name, value));
  return r.value;
}

// Builds a rule from the kind followed by flags, starting from the defaults in FaultRule. A
// repeated flag overwrites the earlier value, and the rule is validated as a whole only after the
// last flag, so flags may come in any order.
Result<FaultRule> parseFaultRule(const std::vector<std::string>& args) {
  if (args.empty()) return fail(Error("fault add needs a kind"));
  FaultRule r;
  r.kind = args[0];
  // Set before the flags are read so that --message can still replace it.
  if (r.kind == "envelope") r.message = "injected business error";
  for (size_t i = 1; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    // Splits at the first '=' only, so `--path=a=b` gives the value `a=b`. This form can also pass
    // an empty value: `--value=` is how an alter rule asks for removal.
    if (size_t eq = flag.find('='); eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag.resize(eq);
    } else if (i + 1 < args.size()) {
      // Takes the next argument as the value whatever it looks like, even if it starts with
      // dashes, and moves `i` past it.
      value = args[++i];
    } else {
      return fail(errorf("flag needs an argument: %s", flag));
    }
    // Writes to the rule's field only after a successful parse; the error goes into `e`, which is
    // checked once after the whole chain of flags.
    auto number = [&](int64_t& into) -> Error {
      auto n = intOption(flag, value);
      if (!n) return n.error();
      into = *n;
      return {};
    };
    Error e;
    if (flag == "--method") {
      r.method = str::toUpper(value);
    } else if (flag == "--path") {
      r.path = value;
    } else if (flag == "--command") {
      r.command = value;
    } else if (flag == "--nth") {
      e = number(r.nth);
    } else if (flag == "--times") {
      e = number(r.times);
    } else if (flag == "--status-code") {
      e = number(r.statusCode);
    } else if (flag == "--status") {
      r.status = value;
    } else if (flag == "--business-status") {
      e = number(r.businessStatus);
    } else if (flag == "--message") {
      r.message = value;
    } else if (flag == "--stderr") {
      r.stderrForm = value;
    } else if (flag == "--body") {
      r.body = value;
    } else if (flag == "--seconds") {
      char* end = nullptr;
      r.seconds = std::strtod(value.c_str(), &end);
      // strtod stops at the first character it cannot use, so both ends are checked: `end` at the
      // start means no number was read (an empty value), and a leftover character means trailing
      // text, as in `2s`.
      if (end == value.c_str() || *end != '\0' || r.seconds < 0) e = errorf("invalid --seconds %q", value);
    } else if (flag == "--exit-code") {
      e = number(r.exitCode);
    } else if (flag == "--signal") {
      e = number(r.signal);
    } else if (flag == "--item") {
      e = number(r.item);
    } else if (flag == "--field") {
      r.field = value;
    } else if (flag == "--member") {
      r.member = value;
    } else if (flag == "--value") {
      r.value = value;
    } else if (flag == "--workflow") {
      r.workflow = value;
    } else {
      e = errorf("unknown flag: %s", flag);
    }
    if (e) return fail(e);
  }
  // An exit fault writes its message to standard error, so the general default text is removed
  // here and the process exits silently unless another message was given.
  if (r.kind == "exit" && r.message == "injected failure") r.message.clear();
  if (Error e = r.validate()) return fail(e);
  return r;
}

// Runs fault list, clear or add on the book in faults.json. `list` returns before the save and
// leaves the file untouched, while `clear` and `add` fall through to the common save at the end.
int faultCommand(const SimHome& home, const std::vector<std::string>& args) {
  if (args.empty()) return failWith(Error("fault needs add, list or clear"));
  HomeLock lock(home);
  if (Error e = lock.lock()) return failWith(e);
  auto book = FaultBook::load(home);
  if (!book) return failWith(book.error());
  if (args[0] == "list") {
    json::Array rules;
    for (const FaultRule& r : book->rules()) rules.push_back(r.toJSON());
    std::cout << json::encodeIndent(json::Value(std::move(rules)), false) << "\n";
    return 0;
  }
  if (args[0] == "clear") {
    book->clear();
  } else if (args[0] == "add") {
    // Drops the word "add", so parseFaultRule sees the kind as its first argument.
    auto rule = parseFaultRule(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!rule) return failWith(rule.error());
    std::cout << book->add(std::move(*rule)) << "\n";
  } else {
    return failWith(errorf("unknown fault command %q", args[0]));
  }
  if (Error e = book->save(home)) return failWith(e);
  return 0;
}

// Copies a file to standard output unchanged. A file that does not exist yet counts as empty:
// nothing is printed and the exit code is 0.
int printFile(const std::string& path) {
  auto data = fs::readFile(path);
  if (!data) {
    if (fs::isNotExist(data.error())) return 0;
    return failWith(data.error());
  }
  std::cout << *data;
  return 0;
}

}  // namespace

// Returns the process exit code. Help and the scenario list are answered before the home is looked
// up, so they work without a usable $PIVRACLI_SIM_HOME.
int runAdmin(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    std::cout << "Administers the simulated platform in $PIVRACLI_SIM_HOME.\n\n" << kUsage;
    // The same text is printed either way, but a bare `pivracli sim` counts as a mistake and exits
    // with 1, while asking for help exits with 0.
    return args.empty() ? 1 : 0;
  }
  if (args[0] == "scenarios") {
    for (const Scenario& s : scenarios()) std::cout << s.name << "\t" << s.description << "\n";
    return 0;
  }
  auto home = SimHome::fromEnvironment();
  if (!home) return failWith(home.error());
  const std::string& verb = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());

  if (verb == "reset") {
    HomeLock lock(*home);
    if (Error e = lock.lock()) return failWith(e);
    // Removed under the lock, so a reset cannot fall between another command's read and write. A
    // file that is already absent is not an error.
    for (const char* name : {"state.json", "faults.json", "requests.jsonl"}) ::unlink(home->path(name).c_str());
    return 0;
  }
  if (verb == "seed") {
    if (rest.size() != 1) return failWith(Error("seed needs one scenario name; see pivracli sim scenarios"));
    for (const Scenario& s : scenarios()) {
      if (rest[0] == s.name) {
        Error e = withPlatform(*home, s.apply);
        return e ? failWith(e) : 0;
      }
    }
    return failWith(errorf("unknown scenario %q; see pivracli sim scenarios", rest[0]));
  }
  if (verb == "put-workflow") {
    bool draft = false;
    std::string file;
    for (const std::string& a : rest) {
      if (a == "--draft") {
        draft = true;
      } else if (file.empty()) {
        file = a;
      } else {
        return failWith(errorf("unexpected argument %q", a));
      }
    }
    if (file.empty()) return failWith(Error("put-workflow needs a JSON file"));
    auto data = fs::readFile(file);
    if (!data) return failWith(data.error());
    auto record = json::decodeJSONLossless(*data);
    if (!record || !record->isObject()) {
      // `record` is tested again because two cases arrive here: text that did not decode, which
      // has an error to show, and valid JSON of another type, which has none.
      return failWith(errorf("%s: %s", file, record ? std::string("not a JSON object") : record.error().message()));
    }
    std::string version;
    Error e = withPlatform(*home, [&](Platform& p) -> Error {
      // Moves the record out of the enclosing scope, which is fine because withPlatform runs its
      // body at most once. --draft is passed on inverted, as the last argument.
      auto v = storeProcessDefinition(p, std::move(record->asObject()), !draft);
      if (!v) return v.error();
      version = *v;
      return {};
    });
    if (e) return failWith(e);
    std::cout << version << "\n";
    return 0;
  }
  if (verb == "put-instance") {
    if (rest.size() != 1) return failWith(Error("put-instance needs one JSON file"));
    auto data = fs::readFile(rest[0]);
    if (!data) return failWith(data.error());
    auto doc = json::decodeJSONLossless(*data);
    if (!doc) return failWith(errorf("%s: %s", rest[0], doc.error().message()));
    // A single document is wrapped into a one-element array, so one loop serves both input forms.
    // An empty array stores nothing and prints nothing.
    json::Array specs = doc->isArray() ? doc->asArray() : json::Array{*doc};
    std::vector<std::string> ids;
    Error e = withPlatform(*home, [&](Platform& p) -> Error {
      for (const json::Value& spec : specs) {
        // The first spec that fails ends the batch, and withPlatform then saves none of it: if the
        // second of three is refused, the first is not kept either.
        auto id = storeInstance(p, spec);
        if (!id) return id.error();
        ids.push_back(*id);
      }
      return {};
    });
    if (e) return failWith(e);
    // Printed only after the save succeeded, one id per line in input order, so no id is shown for
    // an instance that was not written.
    for (const std::string& id : ids) std::cout << id << "\n";
    return 0;
  }
  if (verb == "switch") {
    if (rest.size() != 2 || (rest[1] != "on" && rest[1] != "off")) {
      return failWith(Error("switch needs a name and on or off"));
    }
    Error e = withPlatform(*home, [&](Platform& p) { return setSwitch(p, rest[0], rest[1] == "on"); });
    return e ? failWith(e) : 0;
  }
  if (verb == "fault") return faultCommand(*home, rest);
  if (verb == "option") {
    if (rest.size() != 2 || (rest[1] != "on" && rest[1] != "off")) return failWith(Error("option needs a name and on or off"));
    Error e = withPlatform(*home, [&](Platform& p) -> Error {
      // Unlike setSwitch above, no result is passed on from this call, so the body itself reports
      // success.
      setSimOption(p, rest[0], rest[1] == "on");
      return {};
    });
    return e ? failWith(e) : 0;
  }
  if (verb == "log") return printFile(home->path("requests.jsonl"));
  if (verb == "state") return printFile(home->path("state.json"));
  std::cerr << "Error: unknown sim command " << str::quote(verb) << "\n" << kUsage;
  return 1;
}

}  // namespace pivrawf::sim
