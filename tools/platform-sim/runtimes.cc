// Endpoints of the image catalogs (see runtimes.h), and the switches.
#include "runtimes.h"

#include <set>

#include "base/format.h"
#include "base/strings.h"
#include "routes.h"

namespace pivrawf::sim {

namespace {

// The names setSwitch accepts. switchOn does not consult this list, so a new switch must be added
// here as well, or setSwitch will refuse to turn it on.
const std::set<std::string>& knownSwitches() {
  static const std::set<std::string> names = {"python-images-unavailable", "system-images-unavailable",
      // the engine (run_routes.h)
      "numeric-instance-ids", "engine-stuck", "output-writeback-off", "output-writeback-delayed", "commit-token-frozen",
      "evidence-logs-only"};
  return names;
}

// A catalog that was not stored, or is not an array, answers a total of 0 and an empty list rather
// than an error. The total is taken before data is moved into the answer.
ApiResponse catalog(Platform& p, const std::string& name) {
  const json::Value* images = p.family("runtimes").find(name);
  json::Object out;
  json::Array data = images != nullptr && images->isArray() ? images->asArray() : json::Array();
  out.set("total", json::Value::fromInt(static_cast<int64_t>(data.size())));
  out.set("data", json::Value(std::move(data)));
  return ApiResponse::envelope(json::Value(std::move(out)));
}

ApiResponse pythonImages(Platform& p, const ApiRequest& req, const RouteParams&) {
  if (switchOn(p, "python-images-unavailable")) {
    return ApiResponse::fail(404, 0, fmt::sprintf("no such endpoint: %s %s", req.method, req.path));
  }
  return catalog(p, "pythonImages");
}

ApiResponse systemImages(Platform& p, const ApiRequest& req, const RouteParams&) {
  // Tested before the type, so the failure shows for every type asked for.
  if (switchOn(p, "system-images-unavailable")) return ApiResponse::fail(500, 0, "system image service unavailable");
  // The type is compared without regard to case. Another type, or none, gets a successful empty
  // list.
  if (str::toUpper(req.queryValue("type")) != "PYTHON") {
    json::Object out;
    out.set("total", json::Value::fromInt(0));
    out.set("data", json::Value::array());
    return ApiResponse::envelope(json::Value(std::move(out)));
  }
  return catalog(p, "systemImages");
}

}  // namespace

// The whole list is replaced, not merged with the one stored before.
void storeImageCatalog(Platform& p, const std::string& name, json::Array images) {
  p.family("runtimes").set(name, json::Value(std::move(images)));
  p.changed();
}

// A switch that was not set, or holds something other than a boolean, counts as off.
bool switchOn(Platform& p, const std::string& name) {
  const json::Value* v = p.family("switches").find(name);
  return v != nullptr && v->isBool() && v->asBool();
}

Error setSwitch(Platform& p, const std::string& name, bool on) {
  if (knownSwitches().count(name) == 0) {
    // The set is sorted, so the message lists the known names in alphabetical order.
    std::vector<std::string> names(knownSwitches().begin(), knownSwitches().end());
    return errorf("unknown switch %q; known: %s", name, str::join(names, ", "));
  }
  p.family("switches").set(name, on);
  p.changed();
  return {};
}

void registerRuntimeRoutes(RouteTable& t) {
  t.add({
      {"GET", "/api/python-images/list", pythonImages},
      {"GET", "/api/system-images/list", systemImages},
  });
}

}  // namespace pivrawf::sim
