// The handlers that are built, gathered from every command family. A
// command without an entry here reports that it is not available yet.
#include "commands/command_table.h"

namespace pivrawf::commands {

std::vector<HandlerSpec> handlerTable() {
  std::vector<HandlerSpec> all;
  return all;
}

}  // namespace pivrawf::commands
