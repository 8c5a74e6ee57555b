// Dataset nodes and dataset-sourced parameter assignments as the 8.2.0
// engine runs them.
//
// The engine fails at run time on some dataset kinds: a Dataset node on an
// offline-development output dataset (the platform answers its refresh
// with a text the engine reads as JSON), and a parameter assignment on a
// direct-link dataset (error 60006). These checks read the detail of every
// referenced dataset (GET /api/data-source/<dsId>) and refuse such nodes,
// and nodes whose dataset cannot be shown to be of a known kind, before a
// save or a run.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::release820 {

// The dataset kinds (uniformResourceType, upper-cased) the 8.2.0 engine
// knows.
bool isKnownRelease820DatasetType(std::string_view uniformResourceType);

// Every DATASET task must name a dataset of a known kind that is not an
// offline-development output; the first offending task stops the check.
Error validateRelease820DatasetTasks(clifetch::apiDoer& client, const json::Array& tasks);

// Every PARAMETER_ASSIGNMENT task whose dataSourceType is DATASET must name
// a dataset of a known kind that is not a direct link.
Error validateRelease820ParameterAssignmentTasks(clifetch::apiDoer& client, const json::Array& tasks);

// Where to point a user whose Dataset node reads an offline-development
// output: the workflow that produces it, when the detail names one.
std::string release820DatasetProducerHint(const json::Object& detail);

}  // namespace pivrawf::release820
