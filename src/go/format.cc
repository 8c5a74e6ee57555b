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

}  // namespace

Result<std::string> format(std::string source, std::string filename) {
  auto parsed = parser::parseFile(std::move(filename), std::move(source));
  if (!parsed) return fail(parsed.error());
  ast::sortImports(*parsed->file, *parsed->ast);
  return printer::print(printer::kGofmtConfig, *parsed->file, parsed->ast);
}

Result<std::string> formatFile(const parser::ParsedFile& file) {
  if (file.ast == nullptr || file.file == nullptr) return fail(Error("format: no file to print"));
  if (!hasUnsortedImports(*file.ast)) return printer::print(printer::kGofmtConfig, *file.file, file.ast);
  // Sorting imports moves positions, so work on a fresh parse of the
  // printed text rather than on the caller's tree.
  auto text = printer::print(printer::kGofmtConfig, *file.file, file.ast);
  if (!text) return text;
  auto reparsed = parser::parseFile(file.file->name(), std::move(*text));
  if (!reparsed) return fail(errorf("format.Node internal error (%s)", reparsed.error().message()));
  ast::sortImports(*reparsed->file, *reparsed->ast);
  return printer::print(printer::kGofmtConfig, *reparsed->file, reparsed->ast);
}

}  // namespace pivrawf::go
