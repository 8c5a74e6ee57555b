// Directory trees: what `GET /api/directory/{type}/authorized-tree`
// answers for the MASTER_FLOW (workflows), DATA_SET (datasets) and ETL
// trees.
//
// State, under the family "directories", keyed by tree type: the root node
// as the platform returns it ({"id", "name", "contents": [children]}). A
// tree that was never stored answers an empty root.
#pragma once

#include <string>

#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

class RouteTable;

// Stores (or replaces) the tree of `type`.
void storeDirectoryTree(Platform& platform, const std::string& type, json::Value root);

// Whether the stored tree of `type` holds a node with this `id` or `dirId`.
bool directoryTreeHolds(Platform& platform, const std::string& type, const std::string& id);

void registerDirectoryRoutes(RouteTable& table);

}  // namespace pivrawf::sim
