// Evaluation of a generated 2,000-node workflow.go (nodes of every type
// with realistic configuration literals): parse, check, compile, run
// DefineWorkflow, convert the result into the model and validate it, as
// export does; and each stage on its own, to show where the time goes.
//
// The file comes from the workflow generator (2,000 nodes, default seed)
// and is kept in bench/testdata.
#include <time.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "go/interp/interp.h"
#include "go/interp/runtime.h"
#include "go/parser.h"
#include "go/stack.h"
#include "go/types/check.h"
#include "max_rss.h"
#include "wfdsl/records.h"
#include "wfdsl/runner.h"
#include "wfdsl/symbols.h"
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

// The whole path: what ExecuteWorkflow and Validate do for export.
void BM_EvaluateValidateConvert2000(benchmark::State& state) {
  size_t nodes = 0;
  for (auto _ : state) {
    auto wf = wfdsl::executeWorkflowSource("workflow.go", source(), interp::Options{});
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
  benchmem::reportMaxRSS(state);
}
BENCHMARK(BM_EvaluateValidateConvert2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Parse2000(benchmark::State& state) {
  for (auto _ : state) {
    auto f = parser::parseFile("workflow.go", source(), parser::kParseComments);
    benchmark::DoNotOptimize(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source().size()));
}
BENCHMARK(BM_Parse2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The checker runs on the large stack, as the interpreter does.
void BM_ParseCheck2000(benchmark::State& state) {
  for (auto _ : state) {
    (void)runWithLargeStack([&] {
      auto f = parser::parseFile("workflow.go", source(), parser::kParseComments);
      auto u = std::make_unique<types::Universe>();
      auto dsl = types::newHostPackage(*u, wfdsl::dslPackage());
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
    if (Error e = in.registerHost(wfdsl::dslPackage())) state.SkipWithError(e.message().c_str());
    if (Error e = in.evalFile("workflow.go", source())) state.SkipWithError(e.message().c_str());
    auto fn = in.lookupFunction("main.DefineWorkflow");
    auto r = in.call(*fn, {});
    if (!r) state.SkipWithError(r.error().message().c_str());
    heapBytes = in.heap().bytes();
  }
  state.counters["interp_heap_MB"] = static_cast<double>(heapBytes) / (1 << 20);
}
BENCHMARK(BM_EvaluateOnly2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

double wallMillis() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The whole path again, with the wall time of each stage as a counter (in
// milliseconds per iteration): parse, check (the DSL package included),
// compile (and package initialisation), run DefineWorkflow, convert into
// the model and validate, and tear the interpreter down.
void BM_Stages2000(benchmark::State& state) {
  double parse = 0, check = 0, compile = 0, run = 0, convert = 0, teardown = 0;
  for (auto _ : state) {
    (void)runWithLargeStack([&] {
      double t0 = wallMillis();
      auto f = parser::parseFile("workflow.go", source(), parser::kParseComments);
      double t1 = wallMillis();
      auto u = std::make_unique<types::Universe>();
      auto dsl = types::newHostPackage(*u, wfdsl::dslPackage());
      auto c = types::check(*f, std::move(u), *dsl);
      if (!c) {
        state.SkipWithError(c.error().message().c_str());
        return;
      }
      double t2 = wallMillis();
      interp::Heap heap(interp::Options{}.maxHeapBytes);
      interp::Options options;
      auto rt = std::make_unique<interp::Runtime>(options, heap, std::move(*f), std::move(*c));
      rt->compile();
      rt->initPackage();
      double t3 = wallMillis();
      const types::Object* fn = rt->checked->main->scope->lookup("DefineWorkflow");
      interp::Value result;
      rt->callValue(interp::Value::func(rt->funcValues.at(static_cast<const types::Func*>(fn))), nullptr, 0, &result, 1,
                    token::kNoPos);
      double t4 = wallMillis();
      auto wf = wfdsl::workflowFromValue(result);
      if (!wf || wfdsl::Validate(*wf)) {
        state.SkipWithError("conversion or validation failed");
        return;
      }
      double t5 = wallMillis();
      rt.reset();
      double t6 = wallMillis();
      parse += t1 - t0;
      check += t2 - t1;
      compile += t3 - t2;
      run += t4 - t3;
      convert += t5 - t4;
      teardown += t6 - t5;
    });
  }
  double n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parse / n;
  state.counters["check_ms"] = check / n;
  state.counters["compile_ms"] = compile / n;
  state.counters["run_ms"] = run / n;
  state.counters["convert_validate_ms"] = convert / n;
  state.counters["teardown_ms"] = teardown / n;
}
BENCHMARK(BM_Stages2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace pivrawf::go
