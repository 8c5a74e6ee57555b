// Seeded platform states, by name: `pivracli sim seed <name>`.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "platform.h"

namespace pivrawf::sim {

struct Scenario {
  const char* name;
  const char* description;
  Error (*apply)(Platform&);
};

const std::vector<Scenario>& scenarios();

// scenarios_edit.cc: workflows of every node kind, for edit and export.
Error seedEditWorkflows(Platform& platform);
// scenarios_save.cc: a workflow whose save passes every check, with its
// datasets and directory trees.
Error seedSaveWorkflows(Platform& platform);

// The "workflows" scenario (销售日报 and 同步维表).
Error seedSalesWorkflows(Platform& platform);

// scenarios_instances.cc: the engine history of 销售日报, and the image
// catalogs.
Error seedInstances(Platform& platform);
Error seedRunWorkflows(Platform& platform);
Error seedRuntimes(Platform& platform);

}  // namespace pivrawf::sim
