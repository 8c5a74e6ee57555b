// Datasets: what `GET /api/data-source/{dsId}` answers.
//
// State, under the family "datasets", keyed by dataset id: the dataset's
// detail record as the platform returns it (`dsId`, `name`,
// `uniformResourceType`, `displayType`, `dirPath`, `parentDirId`,
// `parentDirName`, `model.masterFlowSetting`, a commit token, size
// metadata, ...). A dataset that is not stored does not exist: the request
// fails with HTTP 404, business status 1002 and a message naming the id,
// which is how the platform reports an id it allocated for a Python output
// whose first run has not created the dataset yet.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

class RouteTable;

// Stores (or replaces) a dataset detail; `record` must carry a non-blank
// string `dsId`. Returns the id.
Result<std::string> storeDataset(Platform& platform, json::Object record);

// The stored detail of a dataset, or null.
const json::Object* findDataset(Platform& platform, const std::string& dsID);

void registerDatasetRoutes(RouteTable& table);

}  // namespace pivrawf::sim
