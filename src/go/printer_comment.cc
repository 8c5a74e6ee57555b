// This file implements the reformatting of doc comments that gofmt has
// applied since Go 1.19 (go/printer's formatDocComment): the comment above
// a top-level declaration is parsed as a doc comment and printed back in
// canonical form.
#include "go/doc_comment.h"
#include "go/printer_impl.h"

namespace pivrawf::go::printer {

namespace {

// allStars reports whether text is the interior of an old-style /* */
// comment with a star at the start of each line.
bool allStars(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      size_t j = i + 1;
      while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
      if (j < text.size() && text[j] != '*') return false;
    }
  }
  return true;
}

}  // namespace

std::vector<const ast::Comment*> formatDocComment(std::span<ast::Comment* const> list,
                                                  std::deque<ast::Comment>& nodes,
                                                  std::deque<std::string>& texts) {
  std::vector<const ast::Comment*> unchanged(list.begin(), list.end());
  if (list.empty()) return unchanged;

  // Extract comment text (removing comment markers).
  bool block = false;
  std::string text;
  std::vector<const ast::Comment*> directives;
  if (list.size() == 1 && list[0]->Text.starts_with("/*")) {
    block = true;
    std::string_view t = list[0]->Text;
    if (t.find('\n') == std::string_view::npos || allStars(t)) {
      // Single-line /* .. */ comment in doc comment position, or multiline
      // old-style comment like
      //	/*
      //	 * Comment
      //	 * text here.
      //	 */
      // Should not happen, since it will not work well as a doc comment,
      // but if it does, just ignore: reformatting it will only make the
      // situation worse.
      return unchanged;
    }
    text = std::string(t.substr(2, t.size() - 4));  // cut /* and */
  } else if (list[0]->Text.starts_with("//")) {
    for (const ast::Comment* c : list) {
      if (!c->Text.starts_with("//")) return unchanged;
      std::string_view body = c->Text.substr(2);
      // Accumulate //go:build etc lines separately.
      if (ast::isDirective(body)) {
        directives.push_back(c);
        continue;
      }
      if (body.starts_with(" ")) body.remove_prefix(1);
      text.append(body);
      text.push_back('\n');
    }
  } else {
    // Not sure what this is, so leave alone.
    return unchanged;
  }

  if (text.empty()) return unchanged;

  // Parse comment and reformat as text.
  text = comment::printComment(comment::parse(text));

  // For /* */ comment, return one big comment with text inside.
  Pos slash = list[0]->Slash;
  if (block) {
    texts.push_back("/*\n" + text + "*/");
    ast::Comment& c = nodes.emplace_back();
    c.Slash = slash;
    c.Text = texts.back();
    return {&c};
  }

  // For // comment, return sequence of // lines.
  std::vector<const ast::Comment*> out;
  auto add = [&](std::string line) {
    texts.push_back(std::move(line));
    ast::Comment& c = nodes.emplace_back();
    c.Slash = slash;
    c.Text = texts.back();
    out.push_back(&c);
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (line.empty()) {
      add("//");
    } else if (line.starts_with("\t")) {
      add("//" + std::string(line));
    } else {
      add("// " + std::string(line));
    }
  }
  if (!directives.empty()) {
    add("//");
    for (const ast::Comment* c : directives) add(std::string(c->Text));
  }
  return out;
}

}  // namespace pivrawf::go::printer
