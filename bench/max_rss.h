// The benchmark process's peak resident memory as a counter.
#pragma once

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace pivrawf::benchmem {

inline void reportMaxRSS(benchmark::State& state) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["maxrss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

}  // namespace pivrawf::benchmem
