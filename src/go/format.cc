// This file implements the gofmt pipeline: parse, sort imports, print.
#include "go/format.h"

#include "base/format.h"
#include "go/ast.h"
#include "go/printer.h"

namespace pivrawf::go {

namespace {

// Grouped imports are assumed unsorted (as go/format does); ungrouped
// imports are sorted by definition.
bool hasUnsortedImports(const ast::File& file) {
  for (const ast::Decl* d : file.Decls) {
    const auto* g = ast::as<ast::GenDecl>(d);
    if (g == nullptr || g->Tok != token::Token::kImport) return false;
    if (token::isValid(g->Lparen)) return true;
  }
  return false;
}

// gofmt joins a file's //go:build and // +build lines again after it has
// turned some line breaks into form feeds, and so takes a form feed inside
// one of those lines for a line break: the line is cut there and the
// others are spliced in, and the file no longer parses. The formatter does
// exactly as gofmt does; output that holds a form feed is parsed again,
// and a file that would be broken is refused instead of written.
Result<std::string> refuseBroken(Result<std::string> text, const std::string& filename) {
  if (!text || text->find('\f') == std::string::npos) return text;
  if (auto again = parser::parseFile(filename, *text); !again) {
    return fail(errorf("%s: formatting would break the file: a //go:build or // +build line holds a form feed "
                       "(formatted, it reads: %s); remove the form feed and format again",
                       filename, again.error().message()));
  }
  return text;
}

}  // namespace

Result<std::string> format(std::string source, std::string filename) {
  auto parsed = parser::parseFile(filename, std::move(source));
  if (!parsed) return fail(parsed.error());
  ast::sortImports(*parsed->file, *parsed->ast);
  return refuseBroken(printer::print(printer::kGofmtConfig, *parsed->file, parsed->ast), filename);
}

Result<std::string> formatFile(const parser::ParsedFile& file) {
  if (file.ast == nullptr || file.file == nullptr) return fail(Error("format: no file to print"));
  const std::string& filename = file.file->name();
  if (!hasUnsortedImports(*file.ast)) {
    return refuseBroken(printer::print(printer::kGofmtConfig, *file.file, file.ast), filename);
  }
  // Sorting imports moves positions, so work on a fresh parse of the
  // printed text rather than on the caller's tree.
  auto text = printer::print(printer::kGofmtConfig, *file.file, file.ast);
  if (!text) return text;
  auto reparsed = parser::parseFile(filename, std::move(*text));
  if (!reparsed) return fail(errorf("format.Node internal error (%s)", reparsed.error().message()));
  ast::sortImports(*reparsed->file, *reparsed->ast);
  return refuseBroken(printer::print(printer::kGofmtConfig, *reparsed->file, reparsed->ast), filename);
}

}  // namespace pivrawf::go
