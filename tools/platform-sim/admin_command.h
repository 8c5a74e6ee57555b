// `pivracli sim ...`: administration of the simulated platform, for tests
// and demos. Not part of the platform's own client.
//
//   pivracli sim reset                        forget all state, faults and the log
//   pivracli sim seed <scenario>              add a scenario's data
//   pivracli sim scenarios                    list the scenarios
//   pivracli sim put-workflow <file> [--draft]  store a workflow record as a save would
//   pivracli sim fault add <kind> [options]   add a fault rule; prints its id
//   pivracli sim fault list | clear
//   pivracli sim log                          the request log, one JSON object per line
//   pivracli sim state                        the platform state document
#pragma once

#include <string>
#include <vector>

namespace pivrawf::sim {

int runAdmin(const std::vector<std::string>& args);

}  // namespace pivrawf::sim
