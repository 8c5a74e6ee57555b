// The Go parser: builds the syntax tree of one source file, keeping every
// comment and position, and reports syntax errors the way Go does
// ("workflow.go:3:10: expected ';', found 'IDENT'").
//
// It accepts the whole Go grammar, generics included, never crashes and
// always terminates: after more than ten errors, or when nesting exceeds
// a fixed depth, it gives up with the errors found so far.
#pragma once

#include <memory>
#include <string>

#include "base/error.h"
#include "go/ast.h"
#include "go/scanner.h"
#include "go/token.h"

namespace pivrawf::go::parser {

enum Mode : unsigned {
  kParseComments = 1 << 0,  // keep comments (the printer needs them)
  kAllErrors = 1 << 1,      // report every error, not just the first ten on distinct lines
};

// Everything one parse produces. Move-only; the tree points into `file`
// (text) and `arena` (nodes), which stay at fixed addresses.
struct ParsedFile {
  std::unique_ptr<token::File> file;
  std::unique_ptr<ast::Arena> arena;
  ast::File* ast = nullptr;
};

// Nesting depth (statements, expressions, types) beyond which a file is
// rejected with "exceeded max nesting depth", as in Go. It bounds the
// recursion of every later stage too; parsing and printing run on a
// large stack (see stack.h) so that this depth is safe.
inline constexpr int kMaxNestLev = 100000;

// Parses a complete Go source file. On failure the error's text is the
// first positioned error (plus " (and N more errors)"); the complete list
// is the error's scanner::ErrorList payload.
Result<ParsedFile> parseFile(std::string filename, std::string source, unsigned mode = kParseComments);

// A source of 128 KB or more is parsed on two threads when the process
// may use two cores: the second parses the latter part of a function body
// from a statement near the middle, the first the rest; the result is the
// same as one thread's, node for node.
//
// For tests and fuzzing, which change these (not while a parse runs):
struct SplitOptions {
  size_t minBytes = size_t{128} << 10;  // smaller sources are not split
  int from = -1;        // the second part starts at the first statement found at or after this byte (-1: the middle)
  bool exact = false;   // ... or exactly there, without looking
  bool await = false;   // the first thread waits (up to a second) for the second to start first
};
void setSplitForTesting(const SplitOptions& options);
// Where the last split parse's second part started (-1: nowhere) and
// whether the first thread took it.
struct SplitReport {
  int at = -1;
  bool joined = false;
};
SplitReport lastSplitForTesting();

}  // namespace pivrawf::go::parser
