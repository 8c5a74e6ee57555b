// Dataflow sidecars: the `dataflowJson` records a workflow's server record
// carries beside its engine definition, one per platform dataflow that a
// Dataflow node edits. They are classified against the tasks that
// reference them, and records that no task references any more are
// carried over unchanged when a definition is saved.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/json.h"

namespace pivrawf::wfmodel {

struct DataflowSidecarRef {
  std::string DataflowID;  // "dataflowId"
  std::string Name;        // "name", left out when empty
  std::string Type;        // "type", left out when empty

  json::Value toJSON() const;
};

// Ids of the dataflows the tasks reference: SUB_PROCESS tasks (any case)
// whose params.processType is not PROCESS, by params.processDefinitionId;
// all values trimmed.
std::set<std::string> referencedDataflowIDs(const json::Array& tasks);

struct DataflowSidecars {
  std::vector<DataflowSidecarRef> all;
  std::vector<DataflowSidecarRef> referenced;
  std::vector<DataflowSidecarRef> orphan;  // unreferenced, or without id
};

// Classifies the `dataflowJson` objects of a server record against the
// tasks of its `processDefinitionJson`; each list sorted by DataflowID.
DataflowSidecars ClassifyDataflowSidecars(const json::Object& record);

struct PreservedSidecars {
  json::Array records;                // target records, then the carried-over ones
  std::vector<std::string> preserved;  // their ids, sorted
};

// Appends to `target` every `source` record with a non-empty id that no
// task references and that `target` does not hold yet.
PreservedSidecars PreserveOrphanDataflowSidecars(const json::Array& tasks, const json::Array& source,
                                                 const json::Array& target);

}  // namespace pivrawf::wfmodel
