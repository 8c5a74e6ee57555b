// Random and mutated workflow.go files through parsing, checking and
// evaluation: nothing may crash, and the budget must stop every runaway
// script (libFuzzer's -timeout catches a hang past it).
#include <cstdint>
#include <string>

#include "wfdsl/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  std::string source(reinterpret_cast<const char*>(data), size);
  pivrawf::go::interp::Options options;
  options.maxSteps = 200'000;
  options.maxCallDepth = 2'000;
  options.maxHeapBytes = size_t{64} << 20;
  options.printOut = nullptr;
  auto wf = pivrawf::wfdsl::executeWorkflowSource("workflow.go", std::move(source), options);
  (void)wf;
  return 0;
}
