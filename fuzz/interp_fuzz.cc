// Random and mutated workflow.go files through parsing, checking and
// evaluation: nothing may crash, and the budget must stop every runaway
// script (libFuzzer's -timeout catches a hang past it).
//
// Every input is also parsed on two threads, split where the first byte
// says, and must give what the one-thread parse gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "go/parser.h"
#include "go/printer.h"
#include "wfdsl/runner.h"

namespace {

// The printed tree with every comment position, or the error list.
std::string parseOutcome(const std::string& source, const pivrawf::go::parser::SplitOptions& split) {
  using namespace pivrawf::go;
  parser::setSplitForTesting(split);
  auto r = parser::parseFile("workflow.go", source, parser::kParseComments);
  std::string out;
  if (!r) {
    if (const auto* list = r.error().find<scanner::ErrorList>()) {
      for (const auto& e : list->list()) out += e.toString() + "\n";
    }
    return "error " + r.error().message() + "\n" + out;
  }
  out = printer::printFile(*r->file, *r->ast);
  for (const ast::CommentGroup* g : r->ast->Comments) {
    for (const ast::Comment* c : g->List) out += std::to_string(c->Slash) + " ";
  }
  out += std::to_string(r->arena->nodeCount());
  return out;
}

void checkSplitParse(const std::string& source) {
  using pivrawf::go::parser::SplitOptions;
  if (source.empty()) return;
  std::string one = parseOutcome(source, {.minBytes = SIZE_MAX});
  int from = static_cast<int>(source.size() * static_cast<unsigned char>(source[0]) / 256);
  bool exact = (static_cast<unsigned char>(source[0]) & 1) != 0;
  std::string two = parseOutcome(source, {.minBytes = 0, .from = from, .exact = exact, .await = true});
  if (one != two) {
    std::fprintf(stderr, "split parse from %d%s differs:\n--- one thread\n%s\n--- split\n%s\n", from,
                 exact ? " (exact)" : "", one.c_str(), two.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  std::string source(reinterpret_cast<const char*>(data), size);
  checkSplitParse(source);
  // The evaluation below parses split too.
  pivrawf::go::parser::setSplitForTesting({.minBytes = 0, .await = true});
  pivrawf::go::interp::Options options;
  options.maxSteps = 200'000;
  options.maxCallDepth = 2'000;
  options.maxHeapBytes = size_t{64} << 20;
  options.printOut = nullptr;
  auto wf = pivrawf::wfdsl::executeWorkflowSource("workflow.go", std::move(source), options);
  (void)wf;
  return 0;
}
