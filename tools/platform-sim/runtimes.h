// The platform's Python image catalogs:
//   GET /api/python-images/list?keyword=&limit=&offset=
//   GET /api/system-images/list?keyword=&limit=&offset=&type=PYTHON
//
// State, under the family "runtimes": {"pythonImages": [...], "systemImages":
// [...]}, each element answered as stored. Two switches make either list
// fail: "python-images-unavailable" (HTTP 404, as on a platform without
// that list) and "system-images-unavailable" (HTTP 500).
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

class RouteTable;

// Replaces one catalog ("pythonImages" or "systemImages").
void storeImageCatalog(Platform& platform, const std::string& catalog, json::Array images);

// Switches, by name: `pivracli sim switch <name> on|off`.
bool switchOn(Platform& platform, const std::string& name);
Error setSwitch(Platform& platform, const std::string& name, bool on);

void registerRuntimeRoutes(RouteTable& table);

}  // namespace pivrawf::sim
