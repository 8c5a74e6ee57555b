// The handlers that are built, gathered from every command family. A
// command without an entry here reports that it is not available yet.
#include "commands/command_table.h"
#include "commands/fmt.h"
#include "commands/get_status.h"
#include "commands/create.h"
#include "commands/edit.h"
#include "commands/export.h"

namespace pivrawf::commands {

std::vector<HandlerSpec> handlerTable() {
  return {
      {"create", installCreate},
      {"edit", installEdit},
      {"export", installExport},
      {"fmt", installFmt},
      {"get", installGet},
      {"status", installStatus},
  };
}

}  // namespace pivrawf::commands
