// pivraetl, simulated: converts a Dataflow node's etl.go to the platform's
// action list and back (see etl_convert.h for the file form).
//
//   pivraetl go2json --script-dir DIR     prints {"meta":[...]} for DIR/etl.go
//   pivraetl json2go --input FILE --output-dir DIR
//                                         writes DIR/etl.go from {"name","platform","meta"}
//
// Failures are one message on standard error and exit status 1.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "etl_convert.h"

namespace pivrawf::sim {
namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  pivraetl go2json --script-dir DIR\n"
    "  pivraetl json2go --input FILE --output-dir DIR\n";

int failWith(const Error& e) {
  std::cerr << "pivraetl: " << e.message() << "\n";
  return 1;
}

Result<std::map<std::string, std::string>> parseFlags(const std::vector<std::string>& args,
                                                      std::initializer_list<const char*> known) {
  std::map<std::string, std::string> flags;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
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
    flags[name.substr(2)] = value;
  }
  for (const char* k : known) {
    if (flags.count(std::string(k).substr(2)) == 0) return fail(errorf("missing %s", k));
  }
  return flags;
}

int go2json(const std::vector<std::string>& args) {
  auto flags = parseFlags(args, {"--script-dir"});
  if (!flags) return failWith(flags.error());
  auto source = fs::readFile(fs::joinPath((*flags)["script-dir"], "etl.go"));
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

int json2go(const std::vector<std::string>& args) {
  auto flags = parseFlags(args, {"--input", "--output-dir"});
  if (!flags) return failWith(flags.error());
  const std::string& input = (*flags)["input"];
  auto data = fs::readFile(input);
  if (!data) return failWith(data.error());
  auto doc = json::decodeJSONLossless(*data);
  if (!doc) return failWith(errorf("%s: %s", input, doc.error().message()));
  if (!doc->isObject()) return failWith(errorf("%s: not a JSON object", input));
  json::Array actions;
  if (const json::Value* meta = doc->get("meta"); meta != nullptr && !meta->isNull()) {
    if (!meta->isArray()) return failWith(errorf("%s: meta must be an array of actions", input));
    actions = meta->asArray();
  }
  std::string target = fs::joinPath((*flags)["output-dir"], "etl.go");
  std::string text = renderETLSource(doc->getString("name"), actions);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failWith(fs::pathError("open", target, errno));
  ssize_t n = ::write(fd, text.data(), text.size());
  int e = errno;
  ::close(fd);
  if (n != static_cast<ssize_t>(text.size())) return failWith(fs::pathError("write", target, e));
  return 0;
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
  if (args[0] == "go2json") return pivrawf::sim::go2json(rest);
  if (args[0] == "json2go") return pivrawf::sim::json2go(rest);
  if (args[0] == "-h" || args[0] == "--help") {
    std::cout << pivrawf::sim::kUsage;
    return 0;
  }
  std::cerr << "pivraetl: unknown command \"" << args[0] << "\"\n" << pivrawf::sim::kUsage;
  return 1;
}
