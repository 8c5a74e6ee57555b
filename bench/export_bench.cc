// Whole-process cost of `pivrawf export` on a generated 2,000-node workflow
// without Dataflow nodes (no converter calls): start-up, evaluation,
// validation, the build of every task, the release check, the state lock,
// the artifact backups, the private HTTP task files and the exported file.
//
// The workflow comes from the shared generator (2,000 nodes, default seed),
// rewritten by bench/testdata/export_workflow.py so that every node is one
// the export accepts; the node files it reads are made here. The workspace
// is exported once before timing, so the iterations measure the steady
// state of an agent exporting again after an edit.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>

#include "export_workspace.h"

namespace pivrawf {
namespace {

using benchws::BenchWorkspace;

void BM_Export2000NodesWholeProcess(benchmark::State& state) {
  static BenchWorkspace ws;
  if (!ws.error().empty()) {
    state.SkipWithError(ws.error().c_str());
    return;
  }
  for (auto _ : state) {
    process::Outcome o = ws.run({"export", "--dir", ws.dir(), "--format", "json"});
    if (!o.ok()) {
      state.SkipWithError(o.err.c_str());
      return;
    }
  }
  // The largest resident set of any child so far: the export processes
  // (create, the only other child, is far smaller).
  rusage ru{};
  getrusage(RUSAGE_CHILDREN, &ru);
  state.counters["child_maxrss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Export2000NodesWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace pivrawf
