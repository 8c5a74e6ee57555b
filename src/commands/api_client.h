// The platform client of this invocation.
#pragma once

#include "base/error.h"
#include "clifetch/clifetch.h"

namespace pivrawf::commands {

// The client every platform command starts with: clifetch::New with the
// request metadata of this invocation (client "pivrawf", the program
// version, "dev" when the build has none, and the current dotted command
// path, each trimmed). Fails when pivracli cannot be found.
Result<clifetch::Client> getAPIClient();

}  // namespace pivrawf::commands
