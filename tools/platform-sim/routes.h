// The endpoints the simulator serves, as a table of method, path pattern
// and handler. Patterns are absolute paths whose "{name}" segments capture
// one percent-decoded path segment:
//
//   {"GET", "/api/offline-dev/process/{id}/select-by-id", selectProcessByID}
//
// Each family of endpoints lives in its own file and adds its rows in a
// register function (registerProcessDefinitionRoutes, ...); adding an
// endpoint is one row and one handler.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "api.h"
#include "platform.h"

namespace pivrawf::sim {

using RouteParams = std::map<std::string, std::string>;
using Handler = ApiResponse (*)(Platform&, const ApiRequest&, const RouteParams&);

struct Route {
  const char* method;
  const char* pattern;
  Handler handler;
};

class RouteTable {
 public:
  void add(const Route& r) { routes_.push_back(r); }
  void add(std::initializer_list<Route> rs) { routes_.insert(routes_.end(), rs); }

  // Answers a request: the matching route with the most literal segments,
  // 405 when only the method differs, 404 when no pattern matches.
  ApiResponse serve(Platform& platform, const ApiRequest& request) const;

 private:
  std::vector<Route> routes_;
};

// Every endpoint the simulator knows.
const RouteTable& allRoutes();

// Family registrations.
void registerProcessDefinitionRoutes(RouteTable& table);
void registerDiagnosticRoutes(RouteTable& table);

}  // namespace pivrawf::sim
