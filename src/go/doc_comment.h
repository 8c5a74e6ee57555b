// Doc comment structure (Go's go/doc/comment): parses the text of a doc
// comment into paragraphs, headings, lists, code blocks and links, and
// prints it back in canonical comment form. gofmt uses the pair to
// reformat the comment above a top-level declaration.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::go::comment {

// A run of text inside a paragraph, heading or list item.
struct Text {
  enum class Kind { kPlain, kItalic, kLink, kDocLink };
  Kind kind = Kind::kPlain;
  std::string text;        // kPlain, kItalic
  std::vector<Text> sub;   // kLink, kDocLink: the link text
  bool autoLink = false;   // kLink: a bare URL in the text
  std::string url;         // kLink
  std::string importPath;  // kDocLink
  std::string recv;        // kDocLink
  std::string name;        // kDocLink
};

struct ListItem;

struct Block {
  enum class Kind { kParagraph, kHeading, kCode, kList };
  Kind kind = Kind::kParagraph;
  std::vector<Text> text;  // kParagraph, kHeading
  std::string code;        // kCode: lines, each ending in "\n"
  std::vector<ListItem> items;  // kList
  bool forceBlankBefore = false;   // kList
  bool forceBlankBetween = false;  // kList

  // For a list: whether a blank line goes before it / between its items.
  bool blankBefore() const;
  bool blankBetween() const;
};

struct ListItem {
  std::string number;          // "1", "2", ...; empty for a bullet
  std::vector<Block> content;  // paragraphs
};

struct LinkDef {
  std::string text;
  std::string url;
  bool used = false;
};

struct Doc {
  std::vector<Block> content;
  std::vector<LinkDef> links;
};

// Parses comment text (markers already removed).
Doc parse(std::string_view text);

// Prints a Doc in comment form, without comment markers: paragraphs,
// "# Heading" lines, tab-indented code, " - item" lists, link
// definitions at the end.
std::string printComment(const Doc& d);

}  // namespace pivrawf::go::comment
