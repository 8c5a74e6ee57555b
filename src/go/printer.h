// The Go printer: lays out a syntax tree exactly as Go's go/printer does
// with gofmt's settings (tabs for indentation, spaces for alignment,
// number literals normalised), comments included.
//
// Layout decisions follow the positions recorded in the tree: line breaks
// present in the source are kept (at most one blank line), lists that
// were on one line stay on one line, and nodes without positions (built
// by an edit) are laid out from their neighbours the way go/printer does.
#pragma once

#include <string>

#include "base/error.h"
#include "go/ast.h"
#include "go/token.h"

namespace pivrawf::go::printer {

enum Mode : unsigned {
  kRawFormat = 1 << 0,  // do not use a tab writer; if set, kUseSpaces is ignored
  kTabIndent = 1 << 1,  // use tabs for indentation independent of kUseSpaces
  kUseSpaces = 1 << 2,  // use spaces instead of tabs for alignment
  kNormalizeNumbers = 1u << 30,  // lower-case number prefixes and exponents (0X1 -> 0x1)
};

struct Config {
  unsigned mode = 0;
  int tabwidth = 8;
  int indent = 0;  // all code is indented at least by this much
};

// The configuration gofmt prints with.
inline constexpr Config kGofmtConfig{kUseSpaces | kTabIndent | kNormalizeNumbers, 8, 0};

// Prints a node of the tree held by `fset`'s file: an ast::File (with all
// its comments), or an expression, statement, declaration or
// import, value or type spec (with the comments attached to the nodes). Fails only for
// a node kind that cannot be printed on its own, or for a deep file (see
// go/stack.h) when no large stack can be had.
Result<std::string> print(const Config& cfg, const token::File& fset, const ast::Node* node);

// Prints a whole file with gofmt's configuration.
std::string printFile(const token::File& fset, const ast::File& file);

}  // namespace pivrawf::go::printer
