// Evaluation of a generated 2,000-node workflow.go (nodes of every type
// with realistic configuration literals): parse, check, compile, run
// DefineWorkflow, convert the result into the model and validate it, as
// export does; and each stage on its own, to show where the time goes.
//
// The file comes from the workflow generator (2,000 nodes, default seed)
// and is kept in bench/testdata.
#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "go/interp/interp.h"
#include "go/interp/runner.h"
#include "go/parser.h"
#include "go/stack.h"
#include "go/types/check.h"
#include "wfdsl/validate.h"

namespace pivrawf::go {
namespace {

const std::string& source() {
  static const std::string text = [] {
    std::ifstream in(std::string(PIVRAWF_SOURCE_DIR) + "/bench/testdata/workflow_2000.go");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  return text;
}

void reportMemory(benchmark::State& state) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["maxrss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

// The whole path: what ExecuteWorkflow and Validate do for export.
void BM_EvaluateValidateConvert2000(benchmark::State& state) {
  size_t nodes = 0;
  for (auto _ : state) {
    auto wf = interp::executeWorkflowSource("workflow.go", source(), interp::Options{});
    if (!wf) {
      state.SkipWithError(wf.error().message().c_str());
      return;
    }
    if (Error e = wfdsl::Validate(*wf)) {
      state.SkipWithError(e.message().c_str());
      return;
    }
    nodes = wf->Nodes.size();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  reportMemory(state);
}
BENCHMARK(BM_EvaluateValidateConvert2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Parse2000(benchmark::State& state) {
  for (auto _ : state) {
    runWithLargeStack([&] {
      auto f = parser::parseFile("workflow.go", source(), parser::kParseComments);
      benchmark::DoNotOptimize(f);
    });
  }
}
BENCHMARK(BM_Parse2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ParseCheck2000(benchmark::State& state) {
  for (auto _ : state) {
    runWithLargeStack([&] {
      auto f = parser::parseFile("workflow.go", source(), parser::kParseComments);
      auto u = std::make_unique<types::Universe>();
      auto dsl = types::newDSLPackage(*u);
      auto c = types::check(*f, std::move(u), *dsl);
      if (!c) state.SkipWithError(c.error().message().c_str());
      benchmark::DoNotOptimize(c);
    });
  }
}
BENCHMARK(BM_ParseCheck2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Parse, check, compile and package initialisation, then the call alone.
void BM_EvaluateOnly2000(benchmark::State& state) {
  size_t heapBytes = 0;
  for (auto _ : state) {
    interp::Interpreter in;
    if (Error e = in.registerDSL()) state.SkipWithError(e.message().c_str());
    if (Error e = in.evalFile("workflow.go", source())) state.SkipWithError(e.message().c_str());
    auto fn = in.lookupFunction("main.DefineWorkflow");
    auto r = in.call(*fn, {});
    if (!r) state.SkipWithError(r.error().message().c_str());
    heapBytes = in.heap().bytes();
  }
  state.counters["interp_heap_MB"] = static_cast<double>(heapBytes) / (1 << 20);
}
BENCHMARK(BM_EvaluateOnly2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace pivrawf::go
