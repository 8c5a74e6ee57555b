// The benchmarks run with the allocator set up as the command sets it up,
// so in-process figures and page faults match what the command does.
#include <benchmark/benchmark.h>

#include "base/allocator.h"

int main(int argc, char** argv) {
  pivrawf::allocator::tuneForOneCommand();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
