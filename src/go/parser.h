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
// recursion of every later stage too; a file that nests deeper than an
// ordinary stack takes is parsed on a large stack and marked deep
// (token::File::deep) for the later stages (see stack.h).
inline constexpr int kMaxNestLev = 100000;

// Parses a complete Go source file. On failure the error's text is the
// first positioned error (plus " (and N more errors)"); the complete list
// is the error's scanner::ErrorList payload.
Result<ParsedFile> parseFile(std::string filename, std::string source, unsigned mode = kParseComments);

}  // namespace pivrawf::go::parser
