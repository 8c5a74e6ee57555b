// The handlers that are built, gathered from every command family. A
// command without an entry here reports that it is not available yet.
#include "commands/command_table.h"
#include "commands/fmt.h"
#include "commands/get_status.h"
#include "commands/create.h"
#include "commands/edit.h"
#include "commands/export.h"
#include "commands/instance.h"
#include "commands/python_runtime.h"

namespace pivrawf::commands {

std::vector<HandlerSpec> handlerTable() {
  return {
      {"create", installCreate},
      {"edit", installEdit},
      {"export", installExport},
      {"fmt", installFmt},
      {"get", installGet},
      {"instance get", installInstanceGet},
      {"instance latest", installInstanceLatest},
      {"instance list", installInstanceList},
      {"instance logs", installInstanceLogs},
      {"instance rerun", installInstanceRerun},
      {"instance resume-failed", installInstanceResumeFailed},
      {"instance stop", installInstanceStop},
      {"instance tasks", installInstanceTasks},
      {"python-runtime", installPythonRuntime},
      {"status", installStatus},
  };
}

}  // namespace pivrawf::commands
