// `pivracli fetch`: the child protocol of the delegated client.
//
//   pivracli fetch METHOD PATH [--stdin] [--header name=value]...
//   pivracli fetch METHOD PATH --output FILE ...
//   pivracli fetch METHOD PATH [--upload name=path]... [--field name=value]...
//   pivracli fetch --batch [--stop-on-error]
//
// Success: the response body on standard output (or in FILE), exit 0.
// Failure: "Error: <summary>" on standard error, preceded by the
// structured line "PIVRACLI_API_ERROR_V1:{...}" when the caller set
// PIVRACLI_STRUCTURED_ERROR=1; exit 1. A batch answers one JSON object per
// request on standard output and exits 0 even when requests failed.
#pragma once

#include <string>
#include <vector>

#include "request_log.h"

namespace pivrawf::sim {

int runFetch(const std::vector<std::string>& args, const CallerInfo& caller);

}  // namespace pivrawf::sim
