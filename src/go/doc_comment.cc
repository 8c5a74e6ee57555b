// This file implements doc comment parsing and printing after Go's
// go/doc/comment (the parts gofmt's comment reformatting uses).
#include "go/doc_comment.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/strings.h"
#include "go/unicode.h"

namespace pivrawf::go::comment {

bool Block::blankBetween() const {
  if (forceBlankBetween) return true;
  for (const ListItem& item : items) {
    if (item.content.size() != 1) {
      // Unreachable for parsed comments today, since the only way to get
      // multiple item.Content is multiple paragraphs, which must have been
      // separated by a blank line.
      return true;
    }
  }
  return false;
}

bool Block::blankBefore() const { return forceBlankBefore || blankBetween(); }

namespace {

// The standard library's top-level package names, which a doc link like
// [fmt] or [fmt.Println] may name without a path.
constexpr std::array<std::string_view, 33> kStdPkgs = {
    "bufio",  "bytes",   "context", "crypto",  "embed",   "encoding", "errors",  "expvar", "flag",
    "fmt",    "hash",    "html",    "image",   "io",      "log",      "math",    "mime",   "net",
    "os",     "path",    "plugin",  "reflect", "regexp",  "runtime",  "sort",    "strconv", "strings",
    "sync",   "syscall", "testing", "time",    "unicode", "unsafe",
};

bool isStdPkg(std::string_view path) {
  return std::binary_search(kStdPkgs.begin(), kStdPkgs.end(), path);
}

Text plainText(std::string s) {
  Text t;
  t.text = std::move(s);
  return t;
}

std::vector<std::string_view> splitLines(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    size_t nl = s.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
}

bool isBlankLine(std::string_view s) { return s.empty() || (s.size() == 1 && s[0] == '\n'); }

std::string_view commonPrefix(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return a.substr(0, i);
}

std::string_view leadingSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(0, i);
}

bool indented(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// unindent removes any common space/tab prefix from each line in lines,
// returning a copy of lines in which those prefixes have been trimmed
// from each line. It also replaces any lines containing only spaces with
// blank lines (empty strings).
std::vector<std::string_view> unindent(std::vector<std::string_view> lines) {
  // Trim leading and trailing blank lines.
  size_t b = 0, e = lines.size();
  while (b < e && isBlankLine(lines[b])) ++b;
  while (e > b && isBlankLine(lines[e - 1])) --e;
  if (b == e) return {};
  lines = std::vector<std::string_view>(lines.begin() + static_cast<long>(b), lines.begin() + static_cast<long>(e));

  // Compute and remove common indentation.
  std::string_view prefix = leadingSpace(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!isBlankLine(lines[i])) prefix = commonPrefix(prefix, leadingSpace(lines[i]));
  }

  std::vector<std::string_view> out;
  out.reserve(lines.size());
  for (std::string_view line : lines) {
    if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
    if (str::trimSpaceView(line).empty()) line = {};
    out.push_back(line);
  }
  while (!out.empty() && out.front().empty()) out.erase(out.begin());
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// listMarker parses the line as beginning with a list marker. If it can
// do that, it returns the numeric marker ("" for a bullet list), the rest
// of the line, and true. Otherwise it returns "", "", false.
bool listMarker(std::string_view line, std::string_view* num, std::string_view* rest) {
  line = str::trimSpaceView(line);
  if (line.empty()) return false;

  // Can we find a marker?
  str::Rune r = str::decodeRune(line);
  if (r.rune == U'•' || r.rune == '*' || r.rune == '+' || r.rune == '-') {
    *num = {};
    *rest = line.substr(static_cast<size_t>(r.width));
  } else if ('0' <= line[0] && line[0] <= '9') {
    size_t n = 1;
    while (n < line.size() && '0' <= line[n] && line[n] <= '9') ++n;
    if (n >= line.size() || (line[n] != '.' && line[n] != ')')) return false;
    *num = line.substr(0, n);
    *rest = line.substr(n + 1);
  } else {
    return false;
  }

  if (!indented(*rest) || str::trimSpaceView(*rest).empty()) return false;
  return true;
}

bool isList(std::string_view line) {
  std::string_view num, rest;
  return listMarker(line, &num, &rest);
}

// isHeading reports whether line is a new-style section heading.
bool isHeading(std::string_view line) {
  return line.size() >= 2 && line[0] == '#' && (line[1] == ' ' || line[1] == '\t') &&
         str::trimSpaceView(line) != "#";
}

str::Rune lastRune(std::string_view s) {
  if (s.empty()) return {str::kRuneError, 0};
  size_t start = s.size() - 1;
  while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  str::Rune r = str::decodeRune(s.substr(start));
  if (static_cast<size_t>(r.width) != s.size() - start) return {str::kRuneError, 1};
  return r;
}

// isOldHeading reports whether line is an old-style section heading.
// line is all[off].
bool isOldHeading(std::string_view line, const std::vector<std::string_view>& all, size_t off) {
  if (off <= 0 || !all[off - 1].empty() || off + 2 >= all.size() || !all[off + 1].empty() ||
      !leadingSpace(all[off + 2]).empty()) {
    return false;
  }

  line = str::trimSpaceView(line);

  // a heading must start with an uppercase letter
  str::Rune r = str::decodeRune(line);
  if (!unicode::isLetter(r.rune) || !unicode::isUpper(r.rune)) return false;

  // it must end in a letter or digit:
  r = lastRune(line);
  if (!unicode::isLetter(r.rune) && !unicode::isDigit(r.rune)) return false;

  // exclude lines with illegal characters. we allow "(),"
  constexpr std::string_view kIllegal = ";:!?+*/=[]{}_^\xC2\xB0&\xC2\xA7~%#@<\">\\";
  for (size_t i = 0; i < line.size();) {
    str::Rune c = str::decodeRune(line.substr(i));
    for (size_t j = 0; j < kIllegal.size();) {
      str::Rune k = str::decodeRune(kIllegal.substr(j));
      if (k.rune == c.rune) return false;
      j += static_cast<size_t>(k.width);
    }
    i += static_cast<size_t>(c.width);
  }

  // allow "'" for possessive "'s" only
  for (std::string_view b = line;;) {
    size_t q = b.find('\'');
    if (q == std::string_view::npos) break;
    b = b.substr(q + 1);
    if (b != "s" && !b.starts_with("s ")) return false;  // ' not followed by s and then end-of-word
  }

  // allow "." when followed by non-space
  for (std::string_view b = line;;) {
    size_t d = b.find('.');
    if (d == std::string_view::npos) break;
    b = b.substr(d + 1);
    if (b.empty() || b.starts_with(" ")) return false;  // not followed by non-space
  }
  return true;
}

enum class SpanKind { kNone, kCode, kHeading, kList, kOldHeading, kPara };

struct Span {
  size_t start = 0;
  size_t end = 0;
  SpanKind kind = SpanKind::kNone;
};

// parseSpans parses lines into spans: the paragraphs, code blocks, lists
// and headings of the comment.
std::vector<Span> parseSpans(const std::vector<std::string_view>& lines) {
  std::vector<Span> spans;

  // The loop may process a line twice: once as unindented and again
  // forced indented. So the maximum expected number of iterations is
  // 2*len(lines). The repeating logic can be subtle, though, and to
  // protect against introduction of infinite loops in future changes, we
  // watch to see that we are not looping too much. A panic is better than
  // a quiet infinite loop.
  size_t watchdog = 2 * lines.size() + 2;

  size_t i = 0;
  size_t forceIndent = 0;
  for (;;) {
    // Skip blank lines.
    while (i < lines.size() && lines[i].empty()) ++i;
    if (i >= lines.size()) break;
    if (watchdog-- == 0) break;

    SpanKind kind = SpanKind::kNone;
    size_t start = i;
    size_t end = i;
    if (i < forceIndent || indented(lines[i])) {
      // Indented (or force indented).
      // Ends before next unindented. (Blank lines are OK.)
      // If this is an unindented list that we are heuristically treating
      // as indented, then accept unindented list item lines up to the
      // first blank lines. The heuristic is disabled at blank lines to
      // contain its effect to non-gofmt'ed sections of the comment.
      bool unindentedListOK = isList(lines[i]) && i < forceIndent;
      ++i;
      while (i < lines.size() &&
             (lines[i].empty() || i < forceIndent || indented(lines[i]) || (unindentedListOK && isList(lines[i])))) {
        if (lines[i].empty()) unindentedListOK = false;
        ++i;
      }

      // Drop trailing blank lines.
      end = i;
      while (end > start && lines[end - 1].empty()) --end;

      // If indented lines are followed (without a blank line) by an
      // unindented line ending in a brace, take that one line too. This
      // fixes the common mistake of pasting in something like
      //
      // func main() {
      //	fmt.Println("hello, world")
      // }
      //
      // and forgetting to indent it. The heuristic will never trigger on a
      // gofmt'ed comment, because any gofmt'ed code block or list would be
      // followed by a blank line or end of comment.
      if (end < lines.size() && lines[end].starts_with("}")) ++end;

      if (isList(lines[start])) {
        kind = SpanKind::kList;
      } else {
        kind = SpanKind::kCode;
      }
    } else {
      // Unindented. Ends at next blank or indented line.
      ++i;
      while (i < lines.size() && !lines[i].empty() && !indented(lines[i])) ++i;
      end = i;

      // If unindented lines are followed (without a blank line) by an
      // indented line that would start a code block, check whether the
      // final unindented lines should be left for the indented section.
      // This can happen for the common mistakes of the unindented code or
      // unindented lists. The heuristic will never trigger on a gofmt'ed
      // comment, because any gofmt'ed code block would have a blank line
      // preceding it after the unindented lines.
      if (i < lines.size() && !lines[i].empty() && !isList(lines[i])) {
        if (isList(lines[i - 1])) {
          // If the final unindented lines are a list, then they should go
          // in the code block too.
          forceIndent = end;
          --end;
          while (end > start && isList(lines[end - 1])) --end;
        } else if (lines[i - 1].ends_with("{") || lines[i - 1].ends_with("\\")) {
          // If the final unindented line ended in { or \ it is probably
          // the start of a misindented code block. Give the user a single
          // line fix. Often that's enough; if not, the user can fix the
          // others themselves.
          forceIndent = end;
          --end;
        }

        if (start == end && forceIndent > start) {
          i = start;
          continue;
        }
      }

      // Span is either paragraph or heading.
      if (end - start == 1 && isHeading(lines[start])) {
        kind = SpanKind::kHeading;
      } else if (end - start == 1 && isOldHeading(lines[start], lines, start)) {
        kind = SpanKind::kOldHeading;
      } else {
        kind = SpanKind::kPara;
      }
    }

    spans.push_back({start, end, kind});
    i = end;
  }
  return spans;
}

bool isScheme(std::string_view s) {
  return s == "file" || s == "ftp" || s == "gopher" || s == "http" || s == "https" || s == "mailto" || s == "nntp";
}

bool isHost(char c) {
  return ('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z') || ('0' <= c && c <= '9') || c == '_' || c == '@' ||
         c == '-' || c == '.' || c == '[' || c == ']' || c == ':';
}

bool isPunct(char c) { return c == '.' || c == ',' || c == ':' || c == ';' || c == '?' || c == '!'; }

bool isPath(char c) {
  if (('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z') || ('0' <= c && c <= '9')) return true;
  switch (c) {
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case '&':
    case '#':
    case '=':
    case '@':
    case '~':
    case '_':
    case '/':
    case '-':
    case '[':
    case ']':
    case '{':
    case '}':
    case '%':
      return true;
    default:
      return false;
  }
}

bool isIdentASCII(char c) {
  return ('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z') || ('0' <= c && c <= '9') || c == '_';
}

// parseLink parses a single link definition line:
//
//	[text]: url
//
// It returns false if the line is not a valid link definition.
bool parseLink(std::string_view line, LinkDef* def) {
  if (line.empty() || line[0] != '[') return false;
  size_t i = line.find("]:");
  if (i == std::string_view::npos || i + 3 >= line.size() || (line[i + 2] != ' ' && line[i + 2] != '\t')) {
    return false;
  }
  std::string_view text = line.substr(1, i - 1);
  std::string_view url = str::trimSpaceView(line.substr(i + 3));
  size_t j = url.find("://");
  if (j == std::string_view::npos || !isScheme(url.substr(0, j))) return false;

  // Line has right form and has valid scheme://.
  // That's good enough for us - we are not as picky about the URL
  // as the HTML parser.
  def->text = std::string(text);
  def->url = std::string(url);
  return true;
}

// autoURL checks whether s begins with a URL that should be hyperlinked.
// If so, it returns the URL, which is a prefix of s.
bool autoURL(std::string_view s, std::string_view* url) {
  // Find the ://. Fast path to pick off non-URL, since we call this at
  // every position in the string. The shortest possible URL is ftp://x,
  // 7 bytes.
  size_t i;
  if (s.size() < 7) return false;
  if (s[3] == ':') {
    i = 3;
  } else if (s[4] == ':') {
    i = 4;
  } else if (s[5] == ':') {
    i = 5;
  } else if (s[6] == ':') {
    i = 6;
  } else {
    return false;
  }
  if (i + 3 > s.size() || s.substr(i, 3) != "://") return false;

  // Check valid scheme.
  if (!isScheme(s.substr(0, i))) return false;

  // Scan host part. Must have at least one byte, and must start and end
  // in non-punctuation.
  i += 3;
  if (i >= s.size() || !isHost(s[i]) || isPunct(s[i])) return false;
  ++i;
  size_t end = i;
  while (i < s.size() && isHost(s[i])) {
    if (!isPunct(s[i])) end = i + 1;
    ++i;
  }
  i = end;

  // At this point we are definitely returning a URL (scheme://host). We
  // just have to find the longest path we can add to it. Heuristics
  // abound. We allow parens, braces, and brackets, but only if they
  // match (#5043, #22285). We allow .,:;?! in the path but not at the
  // end, to avoid end-of-sentence punctuation (#18139, #16565).
  std::string stk;
  end = i;
  for (; i < s.size(); ++i) {
    if (isPunct(s[i])) continue;
    if (!isPath(s[i])) break;
    bool stop = false;
    switch (s[i]) {
      case '(':
        stk.push_back(')');
        break;
      case '{':
        stk.push_back('}');
        break;
      case '[':
        stk.push_back(']');
        break;
      case ')':
      case '}':
      case ']':
        if (stk.empty() || stk.back() != s[i]) {
          stop = true;
          break;
        }
        stk.pop_back();
        break;
      default:
        break;
    }
    if (stop) break;
    if (stk.empty()) end = i + 1;
  }

  *url = s.substr(0, end);
  return true;
}

// ident checks whether s begins with a Go identifier. If so, it returns
// the identifier, which is a prefix of s, and ok == true. Otherwise it
// returns "", false. The caller should skip over the first byte of s
// before retrying.
std::string_view ident(std::string_view s) {
  size_t n = 0;
  while (n < s.size()) {
    char c = s[n];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (isIdentASCII(c) && (n > 0 || c < '0' || c > '9')) {
        ++n;
        continue;
      }
      break;
    }
    str::Rune r = str::decodeRune(s.substr(n));
    if (unicode::isLetter(r.rune)) {
      n += static_cast<size_t>(r.width);
      continue;
    }
    break;
  }
  return s.substr(0, n);
}

// isName reports whether s is a capitalized Go identifier (like Name).
bool isName(std::string_view s) {
  std::string_view t = ident(s);
  if (t.empty() || t != s) return false;
  return unicode::isUpper(str::decodeRune(s).rune);
}

bool importPathOK(char c) {
  return ('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z') || ('0' <= c && c <= '9') || c == '-' || c == '.' ||
         c == '~' || c == '_' || c == '+';
}

bool validImportPathElem(std::string_view elem) {
  if (elem.empty() || elem[0] == '.' || elem.back() == '.') return false;
  for (char c : elem) {
    if (!importPathOK(c)) return false;
  }
  return true;
}

bool validImportPath(std::string_view path) {
  if (!str::validUTF8(path)) return false;
  if (path.empty()) return false;
  if (path[0] == '-') return false;
  if (path.find("//") != std::string_view::npos) return false;
  if (path.back() == '/') return false;
  size_t elemStart = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/') {
      if (!validImportPathElem(path.substr(elemStart, i - elemStart))) return false;
      elemStart = i + 1;
    }
  }
  return validImportPathElem(path.substr(elemStart));
}

// splitDocName is the inverse of name.Name: it splits text into the part
// before the last dot and the name after it; foundDot is false when the
// text has no trailing Name.
bool splitDocName(std::string_view text, std::string_view* before, std::string_view* name) {
  size_t i = text.rfind('.');
  std::string_view n = i == std::string_view::npos ? text : text.substr(i + 1);
  if (!isName(n)) {
    *before = text;
    *name = {};
    return false;
  }
  *name = n;
  *before = i == std::string_view::npos ? std::string_view() : text.substr(0, i);
  return true;
}

class DocParser {
 public:
  Doc parse(std::string_view text);

 private:
  Block list(const std::vector<std::string_view>& lines, size_t start, size_t end, bool forceBlankBefore);
  Block code(const std::vector<std::string_view>& lines, size_t start, size_t end);
  bool paragraph(const std::vector<std::string_view>& lines, size_t start, size_t end, Block* out);
  std::vector<Text> parseLinkedText(std::string_view text);
  bool docLink(std::string_view text, std::string_view before, std::string_view after, Text* link);
  void parseText(std::vector<Text>& out, std::string_view s, bool autoLink);

  Doc doc_;
  std::map<std::string, size_t, std::less<>> links_;  // link text -> index in doc_.links (first wins)
};

Doc DocParser::parse(std::string_view text) {
  std::vector<std::string_view> lines = unindent(splitLines(text));

  Span prev;
  for (const Span& s : parseSpans(lines)) {
    switch (s.kind) {
      case SpanKind::kList:
        doc_.content.push_back(list(lines, s.start, s.end, prev.end < s.start));
        break;
      case SpanKind::kCode:
        doc_.content.push_back(code(lines, s.start, s.end));
        break;
      case SpanKind::kOldHeading:
      case SpanKind::kHeading: {
        Block b;
        b.kind = Block::Kind::kHeading;
        std::string_view line = lines[s.start];
        if (s.kind == SpanKind::kHeading) line = line.substr(1);
        b.text.push_back(plainText(std::string(str::trimSpaceView(line))));
        doc_.content.push_back(std::move(b));
        break;
      }
      case SpanKind::kPara: {
        Block b;
        if (paragraph(lines, s.start, s.end, &b)) doc_.content.push_back(std::move(b));
        break;
      }
      case SpanKind::kNone:
        break;
    }
    prev = s;
  }

  // Parse the text of paragraphs and list items for links and quotes now
  // that all link definitions are known.
  for (Block& b : doc_.content) {
    if (b.kind == Block::Kind::kParagraph) {
      std::string plain = std::move(b.text[0].text);
      b.text = parseLinkedText(plain);
    } else if (b.kind == Block::Kind::kList) {
      for (ListItem& item : b.items) {
        for (Block& p : item.content) {
          std::string plain = std::move(p.text[0].text);
          p.text = parseLinkedText(plain);
        }
      }
    }
  }
  return std::move(doc_);
}

Block DocParser::code(const std::vector<std::string_view>& lines, size_t start, size_t end) {
  std::vector<std::string_view> body =
      unindent(std::vector<std::string_view>(lines.begin() + static_cast<long>(start), lines.begin() + static_cast<long>(end)));
  Block b;
  b.kind = Block::Kind::kCode;
  for (std::string_view line : body) {
    b.code.append(line);
    b.code.push_back('\n');
  }
  return b;
}

// paragraph returns a paragraph block built from the lines. If the lines
// are link definitions, paragraph adds them to the link list and returns
// false.
bool DocParser::paragraph(const std::vector<std::string_view>& lines, size_t start, size_t end, Block* out) {
  // Is this a block of known links? Handle.
  std::vector<LinkDef> defs;
  bool allDefs = true;
  for (size_t i = start; i < end; ++i) {
    LinkDef def;
    if (!parseLink(lines[i], &def)) {
      allDefs = false;
      break;
    }
    defs.push_back(std::move(def));
  }
  if (allDefs) {
    for (LinkDef& def : defs) {
      std::string key = def.text;
      doc_.links.push_back(std::move(def));
      if (links_.find(key) == links_.end()) links_.emplace(key, doc_.links.size() - 1);
    }
    return false;
  }

  std::string joined;
  for (size_t i = start; i < end; ++i) {
    if (i > start) joined.push_back('\n');
    joined.append(lines[i]);
  }
  out->kind = Block::Kind::kParagraph;
  out->text.push_back(plainText(std::move(joined)));
  return true;
}

// list returns a list built from the indented lines, using
// forceBlankBefore as the value of the list's forceBlankBefore field.
Block DocParser::list(const std::vector<std::string_view>& lines, size_t start, size_t end, bool forceBlankBefore) {
  std::string_view num, rest;
  listMarker(lines[start], &num, &rest);
  bool numbered = !num.empty();
  Block lst;
  lst.kind = Block::Kind::kList;
  lst.forceBlankBefore = forceBlankBefore;
  ListItem* item = nullptr;
  std::vector<std::string_view> text;
  auto flush = [&]() {
    if (item != nullptr) {
      std::vector<std::string_view> t = text;
      Block para;
      if (!t.empty() && paragraph(t, 0, t.size(), &para)) item->content.push_back(std::move(para));
    }
    text.clear();
  };

  for (size_t k = start; k < end; ++k) {
    std::string_view line = lines[k];
    std::string_view n, after;
    if (listMarker(line, &n, &after) && !n.empty() == numbered) {
      flush();
      lst.items.push_back(ListItem{std::string(n), {}});
      item = &lst.items.back();
      line = after;
    }
    line = str::trimSpaceView(line);
    if (line.empty()) {
      lst.forceBlankBetween = true;
      flush();
      continue;
    }
    text.push_back(str::trimSpaceView(line));
  }
  flush();
  return lst;
}

// parseLinkedText parses text that is allowed to contain explicit links,
// such as [math.Sin] or [Go home page], into a slice of Text items.
std::vector<Text> DocParser::parseLinkedText(std::string_view text) {
  std::vector<Text> out;
  size_t wrote = 0;
  auto flushTo = [&](size_t i) {
    if (wrote < i) {
      parseText(out, text.substr(wrote, i - wrote), true);
      wrote = i;
    }
  };

  long start = -1;
  std::string buf;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\t') c = ' ';
    switch (c) {
      case '[':
        start = static_cast<long>(i);
        break;
      case ']':
        if (start >= 0) {
          size_t s = static_cast<size_t>(start);
          if (auto it = links_.find(buf); it != links_.end()) {
            doc_.links[it->second].used = true;
            flushTo(s);
            Text link;
            link.kind = Text::Kind::kLink;
            parseText(link.sub, text.substr(s + 1, i - s - 1), false);
            link.url = doc_.links[it->second].url;
            out.push_back(std::move(link));
            wrote = i + 1;
          } else if (Text link; docLink(text.substr(s + 1, i - s - 1), text.substr(0, s), text.substr(i + 1), &link)) {
            flushTo(s);
            parseText(link.sub, text.substr(s + 1, i - s - 1), false);
            out.push_back(std::move(link));
            wrote = i + 1;
          }
        }
        start = -1;
        buf.clear();
        break;
      default:
        break;
    }
    if (start >= 0 && static_cast<long>(i) != start) buf.push_back(c);
  }

  flushTo(text.size());
  return out;
}

// docLink parses text, which was found inside [ ] brackets, as a doc link
// if possible, returning the DocLink and true or false otherwise. The
// before and after strings are the text before the [ and after the ] on
// the same line. Doc links must be preceded and followed by punctuation,
// spaces, tabs, or the start or end of a line.
bool DocParser::docLink(std::string_view text, std::string_view before, std::string_view after, Text* link) {
  if (!before.empty()) {
    str::Rune r = lastRune(before);
    if (!unicode::isPunct(r.rune) && r.rune != ' ' && r.rune != '\t' && r.rune != '\n') return false;
  }
  if (!after.empty()) {
    str::Rune r = str::decodeRune(after);
    if (!unicode::isPunct(r.rune) && r.rune != ' ' && r.rune != '\t' && r.rune != '\n') return false;
  }
  if (text.starts_with("*")) text.remove_prefix(1);
  std::string_view pkg, name, recv;
  bool ok = splitDocName(text, &pkg, &name);
  if (ok) {
    std::string_view p2, r2;
    splitDocName(pkg, &p2, &r2);
    // splitDocName(pkg) yields (pkg, recv)
    pkg = p2;
    recv = r2;
  }
  std::string importPath;
  if (!pkg.empty()) {
    if (pkg.find('/') != std::string_view::npos) {
      // assume a full import path
      if (!validImportPath(pkg)) return false;
      importPath = std::string(pkg);
    } else if (isStdPkg(pkg)) {
      importPath = std::string(pkg);
    } else {
      return false;
    }
  } else {
    // A symbol in the current package: no symbol lookup is available, so
    // this is never a doc link.
    return false;
  }
  link->kind = Text::Kind::kDocLink;
  link->importPath = std::move(importPath);
  link->recv = std::string(recv);
  link->name = std::string(name);
  return true;
}

// parseText parses s as text and returns the result of appending those
// parsed Text elements to out. parseText does not handle explicit links
// like [math.Sin] or [Go home page]: those are handled by
// parseLinkedText. If autoLink is true, then parseText recognizes URLs
// and words from d.Words and converts those to links as appropriate.
void DocParser::parseText(std::vector<Text>& out, std::string_view s, bool autoLink) {
  std::string w;
  size_t wrote = 0;
  auto writeUntil = [&](size_t i) {
    w.append(s.substr(wrote, i - wrote));
    wrote = i;
  };
  auto flush = [&](size_t i) {
    writeUntil(i);
    if (!w.empty()) {
      out.push_back(plainText(w));
      w.clear();
    }
  };
  for (size_t i = 0; i < s.size();) {
    std::string_view t = s.substr(i);
    if (autoLink) {
      if (std::string_view url; autoURL(t, &url)) {
        flush(i);
        // Note: The old comment parser would look up the URL in words and
        // replace the target with words[URL] if it was non-empty. That
        // would allow creating links that display as one URL but when
        // clicked go to a different URL. Not sure what the point of that
        // is, so we're not doing that lookup here.
        Text link;
        link.kind = Text::Kind::kLink;
        link.autoLink = true;
        link.sub.push_back(plainText(std::string(url)));
        link.url = std::string(url);
        out.push_back(std::move(link));
        i += url.size();
        wrote = i;
        continue;
      }
      if (std::string_view id = ident(t); !id.empty()) {
        // No word list: identifiers are never italicized.
        i += id.size();
        continue;
      }
    }
    if (t.starts_with("``")) {
      if (t.size() >= 3 && t[2] == '`') {
        // Do not convert `` inside ```, in case people are mistakenly
        // writing Markdown.
        i += 3;
        while (i < s.size() && s[i] == '`') ++i;
        continue;
      }
      writeUntil(i);
      w.append("\u201c");
      i += 2;
      wrote = i;
    } else if (t.starts_with("''")) {
      writeUntil(i);
      w.append("\u201d");
      i += 2;
      wrote = i;
    } else {
      ++i;
    }
  }
  flush(s.size());
}

// ---------------------------------------------------------------------------
// Printing

void indentText(std::string& out, std::string_view indent, std::string_view s) {
  while (!s.empty()) {
    size_t nl = s.find('\n');
    if (nl == std::string_view::npos) {
      out.append(s);
      return;
    }
    out.append(s.substr(0, nl));
    out.push_back('\n');
    out.append(indent);
    s.remove_prefix(nl + 1);
  }
}

void printText(std::string& out, std::string_view indent, const std::vector<Text>& x) {
  for (const Text& t : x) {
    switch (t.kind) {
      case Text::Kind::kPlain:
      case Text::Kind::kItalic:
        indentText(out, indent, t.text);
        break;
      case Text::Kind::kLink:
        if (t.autoLink) {
          printText(out, indent, t.sub);
        } else {
          out.push_back('[');
          printText(out, indent, t.sub);
          out.push_back(']');
        }
        break;
      case Text::Kind::kDocLink:
        out.push_back('[');
        printText(out, indent, t.sub);
        out.push_back(']');
        break;
    }
  }
}

void printBlock(std::string& out, const Block& x) {
  switch (x.kind) {
    case Block::Kind::kParagraph:
      printText(out, "", x.text);
      out.push_back('\n');
      break;
    case Block::Kind::kHeading:
      out.append("# ");
      printText(out, "", x.text);
      out.push_back('\n');
      break;
    case Block::Kind::kCode: {
      std::string_view md = x.code;
      while (!md.empty()) {
        size_t nl = md.find('\n');
        std::string_view line = md.substr(0, nl);
        md = nl == std::string_view::npos ? std::string_view() : md.substr(nl + 1);
        if (!line.empty()) {
          out.push_back('\t');
          out.append(line);
        }
        out.push_back('\n');
      }
      break;
    }
    case Block::Kind::kList: {
      bool loose = x.blankBetween();
      for (size_t i = 0; i < x.items.size(); ++i) {
        const ListItem& item = x.items[i];
        if (i > 0 && loose) out.push_back('\n');
        out.push_back(' ');
        if (item.number.empty()) {
          out.append(" - ");
        } else {
          out.append(item.number);
          out.append(". ");
        }
        for (size_t j = 0; j < item.content.size(); ++j) {
          constexpr std::string_view kFourSpace = "    ";
          if (j > 0) {
            out.push_back('\n');
            out.append(kFourSpace);
          }
          printText(out, kFourSpace, item.content[j].text);
          out.push_back('\n');
        }
      }
      break;
    }
  }
}

}  // namespace

Doc parse(std::string_view text) { return DocParser().parse(text); }

std::string printComment(const Doc& d) {
  std::string out;
  for (size_t i = 0; i < d.content.size(); ++i) {
    const Block& x = d.content[i];
    bool blankBefore = x.kind == Block::Kind::kList ? x.blankBefore() : true;
    if (i > 0 && blankBefore) out.push_back('\n');
    printBlock(out, x);
  }

  // Print all the link definitions that were used, and then a blank line
  // and all the unused link definitions.
  for (int pass = 0; pass < 2; ++pass) {
    bool used = pass == 0;
    bool first = true;
    for (const LinkDef& def : d.links) {
      if (def.used == used) {
        if (first) {
          out.push_back('\n');
          first = false;
        }
        out.push_back('[');
        out.append(def.text);
        out.append("]: ");
        out.append(def.url);
        out.push_back('\n');
      }
    }
  }
  return out;
}

}  // namespace pivrawf::go::comment
