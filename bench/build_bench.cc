// The definition builder alone on the generated 2,000-node export
// workspace (no Dataflow nodes): reading every node file, building and
// checking every task, the layout and the connections. The workflow is
// evaluated once, outside the timing loop, as export evaluates it.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "export_workspace.h"
#include "go/interp/runner.h"
#include "wfexport/build.h"

namespace pivrawf {
namespace {

void BM_Build2000(benchmark::State& state) {
  static benchws::BenchWorkspace ws;
  if (!ws.error().empty()) {
    state.SkipWithError(ws.error().c_str());
    return;
  }
  auto wf = go::interp::ExecuteWorkflow(ws.dir());
  if (!wf) {
    state.SkipWithError(wf.error().message().c_str());
    return;
  }
  wfexport::BuildContext ctx;
  ctx.workspaceDir = ws.dir();
  ctx.generateID = [] { return std::string("generated"); };
  ctx.exportActions = [](const std::string&) -> Result<json::Array> { return json::Array{}; };
  size_t tasks = 0;
  for (auto _ : state) {
    std::map<std::string, std::string> dataflows;
    ctx.nodeDataflows = &dataflows;
    auto built = wfexport::Build(&*wf, ctx);
    if (!built) {
      state.SkipWithError(built.error().message().c_str());
      return;
    }
    tasks = built->Tasks.size();
    benchmark::DoNotOptimize(built);
  }
  state.counters["tasks"] = static_cast<double>(tasks);
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["maxrss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Build2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace pivrawf
