/*
 * Finds the handler for a request by comparing its path, segment by segment, with a table built
 * once from the family registrations. The path is split and decoded, each pattern is scored by its
 * literal segments, and the best route with the right method answers.
 */
#include "routes.h"

#include "base/format.h"
#include "base/strings.h"
#include "datasets.h"
#include "instances.h"
#include "run_routes.h"
#include "runtimes.h"
#include "directories.h"

namespace pivrawf::sim {

namespace {

// Matches `segments` against a pattern; returns the number of literal
// segments on success, -1 otherwise.
int matchPattern(std::string_view pattern, const std::vector<std::string>& segments, RouteParams& params) {
  // The empty part before the leading slash counts as a literal, so
  // "/api/offline-dev/process/{id}/versions" scores 5.
  std::vector<std::string> parts = str::split(pattern, "/");
  if (parts.size() != segments.size()) return -1;
  int literals = 0;
  RouteParams captured;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p.size() > 2 && p.front() == '{' && p.back() == '}') {
      if (segments[i].empty()) return -1;
      captured[p.substr(1, p.size() - 2)] = segments[i];
      continue;
    }
    if (p != segments[i]) return -1;
    ++literals;
  }
  // Written only on a full match, so a failed attempt leaves the caller's params untouched.
  params = std::move(captured);
  return literals;
}

}  // namespace

ApiResponse RouteTable::serve(Platform& platform, const ApiRequest& request) const {
  std::vector<std::string> segments;
  for (const std::string& raw : str::split(request.path, "/")) {
    // Decoding comes after splitting, so an id sent as "a%2Fb" stays one segment, "a/b".
    auto decoded = url::PathUnescape(raw);
    if (!decoded) return badRequest(fmt::sprintf("invalid path %q: %s", request.path, decoded.error().message()));
    segments.push_back(*decoded);
  }
  const Route* best = nullptr;
  RouteParams bestParams;
  int bestScore = -1;
  bool pathKnown = false;
  for (const Route& r : routes_) {
    RouteParams params;
    int score = matchPattern(r.pattern, segments, params);
    if (score < 0) continue;
    // Set before the method is compared, which is how a wrong method gets 405 rather than 404.
    pathKnown = true;
    // On equal scores the route registered first stays.
    if (request.method != r.method || score <= bestScore) continue;
    best = &r;
    bestParams = std::move(params);
    bestScore = score;
  }
  if (best != nullptr) return best->handler(platform, request, bestParams);
  if (pathKnown) {
    return ApiResponse::fail(405, 0, fmt::sprintf("method %s is not allowed for %s", request.method, request.path));
  }
  return ApiResponse::fail(404, 0, fmt::sprintf("no such endpoint: %s %s", request.method, request.path));
}

const RouteTable& allRoutes() {
  static const RouteTable table = [] {
    RouteTable t;
    registerProcessDefinitionRoutes(t);
    registerDatasetRoutes(t);
    registerInstanceRoutes(t);
    registerRunRoutes(t);
    registerRuntimeRoutes(t);
    registerDirectoryRoutes(t);
    registerDiagnosticRoutes(t);
    return t;
  }();
  return table;
}

}  // namespace pivrawf::sim
