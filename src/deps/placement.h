// Where the dataset outputs of a workflow definition land.
//
// Every output of a Dataflow node (OUTPUT_DATASET and
// INCREMENT_OUTPUT_DATASET actions of its dataflow record) and every Python
// output slot writes into one dataset: an existing one (a dataset id) or
// one the platform creates in a target directory. Save refuses new outputs
// without a directory, checks the directories against the platform's
// directory trees, and reports what the platform made of them after the
// write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace pivrawf::deps {

struct OutputPlacement {
  std::string TaskID;
  std::string Name;
  std::string DsID;
  std::string ParentDirID;
  std::string ParentDirName;
  json::Array DirPath;  // as the platform gave it
  bool Created = false;
  bool HasDataSource = false;
  bool TopLevelBinding = false;  // a dataset id without a dataSource object

  // Name, or TaskID when the name is empty.
  std::string DisplayName() const { return Name.empty() ? TaskID : Name; }
};

// The placement of one output object of task `taskID` (null: only the task
// id is set).
OutputPlacement placementFromOutput(const std::string& taskID, const json::Object* output);

// The placements of a definition record (processDefinitionJson with its
// tasks, and dataflowJson), in task order; either may also be JSON text of
// the object. Null gives none.
std::vector<OutputPlacement> CollectOutputPlacements(const json::Object* definition);
// The same on the parts: the engine definition (with its tasks) and the
// dataflow records (may be null).
std::vector<OutputPlacement> CollectOutputPlacements(const json::Object& processDefinition,
                                                     const json::Array* dataflowJson);

// An object, or JSON text of one; nothing otherwise.
std::optional<json::Object> asMap(const json::Value* v);

}  // namespace pivrawf::deps
