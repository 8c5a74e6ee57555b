// Whole-process cost of the command frame: `pivrawf --help` and an
// argument error, next to the process-start floor of /bin/true.
#include <benchmark/benchmark.h>

#include "base/context.h"
#include "base/process.h"

namespace pivrawf {
namespace {

void runProcess(benchmark::State& state, std::vector<std::string> argv) {
  process::PosixProcessRunner runner;
  process::Request req;
  req.argv = std::move(argv);
  for (auto _ : state) {
    process::Outcome o = runner.run(Context::background(), req);
    benchmark::DoNotOptimize(o);
  }
}

void BM_ProcessFloor(benchmark::State& state) { runProcess(state, {"/bin/true"}); }
void BM_Help(benchmark::State& state) { runProcess(state, {PIVRAWF_BINARY_DIR "/pivrawf", "--help"}); }
void BM_ArgumentError(benchmark::State& state) { runProcess(state, {PIVRAWF_BINARY_DIR "/pivrawf", "edit"}); }
BENCHMARK(BM_ProcessFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArgumentError)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pivrawf
