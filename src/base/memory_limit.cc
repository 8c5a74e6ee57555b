/*
 * Subtracts the pages mapped, read from /proc/self/statm, from the soft RLIMIT_AS limit, and caps
 * budgets at half the remainder.
 */
#include "base/memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pivrawf::memory {

std::optional<size_t> addressSpaceLeft() {
  struct rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  // The first field of statm is the whole mapped size, in pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (statm == nullptr) return std::nullopt;
  unsigned long long pages = 0;
  int read = std::fscanf(statm, "%llu", &pages);
  std::fclose(statm);
  if (read != 1) return std::nullopt;
  unsigned long long used = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
  // Compared first because the subtraction is unsigned: 300 MiB used under a 200 MiB limit would
  // wrap to a huge remainder.
  return used >= limit.rlim_cur ? 0 : static_cast<size_t>(limit.rlim_cur - used);
}

size_t fitBudget(size_t budget) {
  std::optional<size_t> left = addressSpaceLeft();
  // An unknown remainder keeps the budget whole, but a remainder of 0 makes it 0.
  return left ? std::min(budget, *left / 2) : budget;
}

}  // namespace pivrawf::memory
