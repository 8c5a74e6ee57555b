// Formatting a generated 2,000-node workflow.go (about 700 KB, nodes of
// every type) the way `pivrawf fmt` does: parse, sort imports, print with
// gofmt's layout; and parsing and printing on their own. For comparison,
// gofmt (Go 1.19) takes about 0.22 s and 22 MB on this file.
//
// The file comes from the workflow generator (2,000 nodes, default seed)
// and is kept in bench/testdata; it is already in gofmt's layout, so the
// output must equal the input.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "go/format.h"
#include "go/parser.h"
#include "go/printer.h"
#include "max_rss.h"

namespace pivrawf::go {
namespace {

const std::string& source() {
  static const std::string text = [] {
    std::ifstream in(std::string(PIVRAWF_SOURCE_DIR) + "/bench/testdata/workflow_2000.go", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  return text;
}

void reportMemory(benchmark::State& state) {
  benchmem::reportMaxRSS(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source().size()));
}

void BM_Gofmt2000(benchmark::State& state) {
  for (auto _ : state) {
    auto out = format(source());
    if (!out || *out != source()) {
      state.SkipWithError(out ? "output differs from the gofmt-canonical input" : out.error().message().c_str());
      return;
    }
    benchmark::DoNotOptimize(out);
  }
  reportMemory(state);
}
BENCHMARK(BM_Gofmt2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Parse2000(benchmark::State& state) {
  for (auto _ : state) {
    auto parsed = parser::parseFile("workflow.go", source());
    if (!parsed) {
      state.SkipWithError(parsed.error().message().c_str());
      return;
    }
    benchmark::DoNotOptimize(parsed);
  }
  reportMemory(state);
}
BENCHMARK(BM_Parse2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Print2000(benchmark::State& state) {
  auto parsed = parser::parseFile("workflow.go", source());
  if (!parsed) {
    state.SkipWithError(parsed.error().message().c_str());
    return;
  }
  for (auto _ : state) {
    std::string out = printer::printFile(*parsed->file, *parsed->ast);
    benchmark::DoNotOptimize(out);
  }
  reportMemory(state);
}
BENCHMARK(BM_Print2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace pivrawf::go
