// The ETL converter's two directions, for the simulated `pivraetl`.
//
// etl.go keeps the platform's action list verbatim as JSON inside a Go raw
// string, so that go2json(json2go(actions)) gives back the same actions:
//
//   package main
//
//   import . "pivraetl/internal/framework"
//
//   // Dataflow 汇总订单. ...
//   func DefineETL() []Node {
//   	return FromJSON(`
//   [
//     {"id": "act-input", ...}
//   ]
//   `)
//   }
//
// A DefineETL that returns `[]Node{}` has no actions (what the tool writes
// for an empty Dataflow). Any other body is refused with a positioned
// message.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::sim {

// The text of etl.go for a dataflow's name and action list.
std::string renderETLSource(std::string_view name, const json::Array& actions);

// The action list of an etl.go; errors name "etl.go:LINE".
Result<json::Array> parseETLSource(std::string_view source);

}  // namespace pivrawf::sim
