// This file implements import sorting (Go's ast.SortImports), which
// gofmt applies before printing.
#include <algorithm>
#include <map>
#include <vector>

#include "go/ast.h"
#include "go/strconv.h"

namespace pivrawf::go::ast {
namespace {

int lineAt(const token::File& fset, Pos pos) { return fset.position(pos).line; }

std::string importPath(const Spec* s) {
  auto path = unquote(static_cast<const ImportSpec*>(s)->Path->Value);
  return path ? *path : std::string();
}

std::string_view importName(const Spec* s) {
  const Ident* n = static_cast<const ImportSpec*>(s)->Name;
  return n == nullptr ? std::string_view() : n->Name;
}

std::string importComment(const Spec* s) {
  const CommentGroup* c = static_cast<const ImportSpec*>(s)->Comment;
  return c == nullptr ? std::string() : c->text();
}

// collapse reports whether next indicates a duplicate of prev that can be
// dropped.
bool collapse(const Spec* prev, const Spec* next) {
  if (importPath(next) != importPath(prev) || importName(next) != importName(prev)) return false;
  return static_cast<const ImportSpec*>(prev)->Comment == nullptr;
}

struct PosSpan {
  Pos start;
  Pos end;
};

struct CgPos {
  bool left;  // true if comment is to the left of the spec, false otherwise
  CommentGroup* cg;
};

std::vector<Spec*> sortSpecs(token::File& fset, File& f, std::vector<Spec*> specs) {
  // Can't short-circuit here even if specs are already sorted, since they
  // may contain duplicate imports to be removed.
  if (specs.size() <= 1) return specs;

  // Record positions for specs.
  std::vector<PosSpan> pos(specs.size());
  for (size_t i = 0; i < specs.size(); ++i) pos[i] = {specs[i]->pos(), specs[i]->end()};

  // Identify comments in this range.
  Pos begSpecs = pos.front().start;
  Pos endSpecs = pos.back().end;
  Pos beg = fset.lineStart(lineAt(fset, begSpecs));
  int endLine = lineAt(fset, endSpecs);
  Pos end = endLine == fset.lineCount() ? endSpecs : fset.lineStart(endLine + 1);
  size_t first = f.Comments.size();
  long last = -1;
  for (size_t i = 0; i < f.Comments.size(); ++i) {
    const CommentGroup* g = f.Comments[i];
    if (g->end() >= end) break;
    if (beg <= g->pos()) {
      first = std::min(first, i);
      last = std::max(last, static_cast<long>(i));
    }
  }
  size_t cbeg = 0, cend = 0;  // the comments range f.Comments[cbeg, cend)
  if (last >= 0) {
    cbeg = first;
    cend = static_cast<size_t>(last) + 1;
  }

  // Assign each comment to the import spec on the same line.
  std::map<const ImportSpec*, std::vector<CgPos>> importComments;
  size_t specIndex = 0;
  for (size_t k = cbeg; k < cend; ++k) {
    CommentGroup* g = f.Comments[k];
    while (specIndex + 1 < specs.size() && pos[specIndex + 1].start <= g->pos()) ++specIndex;
    bool left = false;
    // A block comment can appear before the first import spec.
    if (specIndex == 0 && pos[specIndex].start > g->pos()) {
      left = true;
    } else if (specIndex + 1 < specs.size() &&  // Or it can appear on the left of an import spec.
               lineAt(fset, pos[specIndex].start) + 1 == lineAt(fset, g->pos())) {
      ++specIndex;
      left = true;
    }
    importComments[static_cast<const ImportSpec*>(specs[specIndex])].push_back({left, g});
  }

  // Sort the import specs by import path. Remove duplicates, when possible.
  // (This sort is stable for the short lists where Go's sort is.)
  std::stable_sort(specs.begin(), specs.end(), [](const Spec* a, const Spec* b) {
    std::string ipath = importPath(a), jpath = importPath(b);
    if (ipath != jpath) return ipath < jpath;
    std::string_view iname = importName(a), jname = importName(b);
    if (iname != jname) return iname < jname;
    return importComment(a) < importComment(b);
  });

  std::vector<Spec*> deduped;
  for (size_t i = 0; i < specs.size(); ++i) {
    if (i == specs.size() - 1 || !collapse(specs[i], specs[i + 1])) {
      deduped.push_back(specs[i]);
    } else {
      Pos p = specs[i]->pos();
      fset.mergeLine(lineAt(fset, p));
    }
  }
  specs = std::move(deduped);

  // Fix up comment positions.
  for (size_t i = 0; i < specs.size(); ++i) {
    auto* s = static_cast<ImportSpec*>(specs[i]);
    if (s->Name != nullptr) s->Name->NamePos = pos[i].start;
    s->Path->ValuePos = pos[i].start;
    s->EndPos = pos[i].end;
    auto it = importComments.find(s);
    if (it == importComments.end()) continue;
    for (const CgPos& g : it->second) {
      for (Comment* c : g.cg->List) c->Slash = g.left ? pos[i].start - 1 : pos[i].end;
    }
  }

  std::stable_sort(f.Comments.begin() + static_cast<long>(cbeg), f.Comments.begin() + static_cast<long>(cend),
                   [](const CommentGroup* a, const CommentGroup* b) { return a->pos() < b->pos(); });
  return specs;
}

}  // namespace

void sortImports(token::File& fset, File& f) {
  for (Decl* decl : f.Decls) {
    auto* d = as<GenDecl>(decl);
    if (d == nullptr || d->Tok != Token::kImport) {
      // Not an import declaration, so we're done. Imports are always first.
      break;
    }
    if (!token::isValid(d->Lparen)) continue;  // Not a block: sorted by default.

    // Identify and sort runs of specs on successive lines.
    const std::vector<Spec*> orig(d->Specs.begin(), d->Specs.end());
    std::vector<Spec*> specs;
    size_t i = 0;
    for (size_t j = 0; j < orig.size(); ++j) {
      if (j > i && lineAt(fset, orig[j]->pos()) > 1 + lineAt(fset, orig[j - 1]->end())) {
        // j begins a new run. End this one.
        auto run = sortSpecs(fset, f, std::vector<Spec*>(orig.begin() + static_cast<long>(i),
                                                         orig.begin() + static_cast<long>(j)));
        specs.insert(specs.end(), run.begin(), run.end());
        i = j;
      }
    }
    auto run = sortSpecs(fset, f, std::vector<Spec*>(orig.begin() + static_cast<long>(i), orig.end()));
    specs.insert(specs.end(), run.begin(), run.end());
    // Sorting keeps or drops specs, never adds any: the list's room holds
    // the result.
    std::copy(specs.begin(), specs.end(), d->Specs.begin());
    d->Specs.truncate(specs.size());

    // Deduping can leave a blank line before the rparen; clean that up.
    if (!d->Specs.empty()) {
      const Spec* lastSpec = d->Specs.back();
      int lastLine = lineAt(fset, lastSpec->pos());
      int rParenLine = lineAt(fset, d->Rparen);
      while (rParenLine > lastLine + 1) {
        --rParenLine;
        fset.mergeLine(rParenLine);
      }
    }
  }
}

}  // namespace pivrawf::go::ast
