// Canonical Go formatting: what `gofmt` does to a file, and what Go's
// go/format does to a syntax tree that a program has edited.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "go/parser.h"

namespace pivrawf::go {

// Formats a complete Go source file exactly as gofmt does: parses it with
// its comments, sorts imports, and prints it with gofmt's settings. A
// file that does not parse gives the parser's positioned error, for
// example "workflow.go:3:10: expected ';', found 'IDENT'".
Result<std::string> format(std::string source, std::string filename = "workflow.go");

// Prints a parsed file, possibly edited by the program, in canonical
// layout (Go's format.Node): grouped imports are re-sorted first, which
// re-parses the printed text. Nodes the edit added without positions are
// laid out from their neighbours.
Result<std::string> formatFile(const parser::ParsedFile& file);

}  // namespace pivrawf::go
