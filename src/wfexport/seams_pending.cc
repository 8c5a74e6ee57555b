// Definitions that their owners replace as the pieces land. Removed once
// every declaration has its real definition.
#include "base/format.h"
#include "wfexport/build.h"
#include "wfexport/node_files.h"
#include "wfexport/python_task.h"
#include "wfexport/slot_stabilize.h"

namespace pivrawf::wfexport {

Result<json::Object> buildPythonTask(const wfdsl::WfNode&, const BuildContext&) {
  return fail(errorf("[command.not_built] Python 节点构建尚未实现"));
}
Error StabilizePythonOutputSlotIDs(const std::string&, const wfdsl::Workflow&, const json::Array&) {
  return errorf("[command.not_built] SlotID 写回尚未实现");
}

}  // namespace pivrawf::wfexport
