// The definition builder and the saving of its result, each alone, on the
// generated 2,000-node export workspace (no Dataflow nodes). Building reads
// every node file, builds and checks every task, the layout and the
// connections; saving redacts, checks and encodes the definition and
// writes what changed. The workflow is evaluated once, outside the timing
// loop, as export evaluates it.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "commands/export.h"
#include "export_workspace.h"
#include "max_rss.h"
#include "wfdsl/runner.h"
#include "wfexport/build.h"

namespace pivrawf {
namespace {

benchws::BenchWorkspace& workspace() {
  static benchws::BenchWorkspace ws;
  return ws;
}

const wfdsl::Workflow* evaluated() {
  static auto wf = wfdsl::ExecuteWorkflow(workspace().dir());
  return wf ? &*wf : nullptr;
}

Result<wfexport::BuildResult> build(const wfdsl::Workflow& wf) {
  wfexport::BuildContext ctx;
  ctx.workspaceDir = workspace().dir();
  ctx.generateID = [] { return std::string("generated"); };
  ctx.exportActions = [](const std::string&) -> Result<json::Array> { return json::Array{}; };
  std::map<std::string, std::string> dataflows;
  ctx.nodeDataflows = &dataflows;
  return wfexport::Build(const_cast<wfdsl::Workflow*>(&wf), ctx);
}

bool ready(benchmark::State& state) {
  if (!workspace().error().empty()) {
    state.SkipWithError(workspace().error().c_str());
    return false;
  }
  if (evaluated() == nullptr) {
    state.SkipWithError("workflow.go does not evaluate");
    return false;
  }
  return true;
}

void BM_Build2000(benchmark::State& state) {
  if (!ready(state)) return;
  size_t tasks = 0;
  for (auto _ : state) {
    auto built = build(*evaluated());
    if (!built) {
      state.SkipWithError(built.error().message().c_str());
      return;
    }
    tasks = built->Tasks.size();
    benchmark::DoNotOptimize(built);
  }
  state.counters["tasks"] = static_cast<double>(tasks);
  benchmem::reportMaxRSS(state);
}
BENCHMARK(BM_Build2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Steady state: the files already hold what is written, as on a re-export.
void BM_SaveExport2000(benchmark::State& state) {
  if (!ready(state)) return;
  auto built = build(*evaluated());
  if (!built) {
    state.SkipWithError(built.error().message().c_str());
    return;
  }
  for (auto _ : state) {
    if (Error e = commands::saveExportedWorkflow(workspace().dir(), *built)) {
      state.SkipWithError(e.message().c_str());
      return;
    }
  }
  benchmem::reportMaxRSS(state);
}
BENCHMARK(BM_SaveExport2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace pivrawf
