// Parsing the generated 2,000-node workflow.go (700 KB, one function of
// ~16,000 lines) on one thread and split over two, alternately, so the
// two figures see the same machine load. Wall time is what counts: the
// split parse spends a little more CPU to finish sooner.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "go/parser.h"
#include "go/stack.h"

namespace pivrawf::go {
namespace {

const std::string& workflowSource() {
  static const std::string text = [] {
    std::ifstream in(std::string(PIVRAWF_SOURCE_DIR) + "/bench/testdata/workflow_2000.go");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  return text;
}

void parseWith(benchmark::State& state, const parser::SplitOptions& options) {
  parser::setSplitForTesting(options);
  size_t joined = 0, runs = 0;
  for (auto _ : state) {
    runWithLargeStack([&] {
      auto f = parser::parseFile("workflow.go", workflowSource(), parser::kParseComments);
      if (!f) state.SkipWithError(f.error().message().c_str());
      benchmark::DoNotOptimize(f);
    });
    joined += parser::lastSplitForTesting().joined;
    ++runs;
  }
  parser::setSplitForTesting({});
  state.counters["joined"] = runs == 0 ? 0 : static_cast<double>(joined) / static_cast<double>(runs);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * workflowSource().size()));
}

void BM_ParseOneThread2000(benchmark::State& state) { parseWith(state, {.minBytes = SIZE_MAX}); }
void BM_ParseSplit2000(benchmark::State& state) { parseWith(state, {}); }

BENCHMARK(BM_ParseOneThread2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseSplit2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pivrawf::go
