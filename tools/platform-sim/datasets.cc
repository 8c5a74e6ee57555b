// Endpoints of the dataset family:
//   GET  /api/data-source/{dsId}
#include "datasets.h"

#include "base/format.h"
#include "base/strings.h"
#include "routes.h"

namespace pivrawf::sim {

namespace {

// Looks the dataset up by the id in the path. A missing one answers business status 1002, not the
// 1012 of the shared notFound helper.
ApiResponse datasetDetail(Platform& p, const ApiRequest&, const RouteParams& params) {
  const std::string& id = params.at("dsId");
  const json::Object* record = findDataset(p, id);
  if (record == nullptr) return ApiResponse::fail(404, 1002, fmt::sprintf("dataset %s does not exist", id));
  return ApiResponse::envelope(json::Value(*record));
}

}  // namespace

Result<std::string> storeDataset(Platform& p, json::Object record) {
  const json::Value* idValue = record.find("dsId");
  // A dsId that is absent, not a string or only blanks ends up as an empty id and is refused.
  std::string id = idValue != nullptr && idValue->isString() ? str::trimSpace(idValue->asString()) : "";
  if (id.empty()) return fail(Error("dataset dsId is required"));
  // Writes the trimmed id back, so " ds_1 " is stored under "ds_1" with the same value in the
  // record.
  record.set("dsId", id);
  p.family("datasets").set(id, json::Value(std::move(record)));
  // Marks the platform as modified; withPlatform saves only when this is set.
  p.changed();
  return id;
}

const json::Object* findDataset(Platform& p, const std::string& dsID) {
  const json::Value* v = p.family("datasets").find(dsID);
  // Points into the platform's own state, so use it before that family is modified. Null covers
  // both a missing entry and one that is not an object.
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

void registerDatasetRoutes(RouteTable& t) {
  t.add({
      {"GET", "/api/data-source/{dsId}", datasetDetail},
  });
}

}  // namespace pivrawf::sim
