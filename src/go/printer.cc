// This file implements the printer engine: the white space buffer, the
// interleaving of comments with tokens, position tracking, and the final
// pipeline through the tab writer and trimmer. The node rules are in
// printer_nodes.cc. The layout rules are those of Go's go/printer, so
// that the output is byte-identical to gofmt's.
#include <span>
#include <algorithm>
#include <cstring>

#include "base/strings.h"
#include "go/build_constraint.h"
#include "go/printer_impl.h"
#include "go/stack.h"
#include "go/tabwriter.h"
#include "go/unicode.h"

namespace pivrawf::go::printer {

namespace {

int nlimit(int n) { return n > kMaxNewlines ? kMaxNewlines : n; }

bool mayCombine(Token prev, char next) {
  switch (prev) {
    case Token::kInt:
      return next == '.';  // 1.
    case Token::kAdd:
      return next == '+';  // ++
    case Token::kSub:
      return next == '-';  // --
    case Token::kQuo:
      return next == '*';  // /*
    case Token::kLss:
      return next == '-' || next == '<';  // <- or <<
    case Token::kAnd:
      return next == '&' || next == '^';  // && or &^
    default:
      return false;
  }
}

// Returns true if s contains only white space (only tabs and blanks can
// appear in the printer's context).
bool isBlank(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

// commonPrefix returns the common prefix of a and b.
std::string_view commonPrefix(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i] && (static_cast<unsigned char>(a[i]) <= ' ' || a[i] == '*')) {
    ++i;
  }
  return a.substr(0, i);
}

// trimRight returns s with trailing white space (unicode.IsSpace) removed.
std::string_view trimRight(std::string_view s) {
  size_t end = s.size();
  while (end > 0) {
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    str::Rune r = str::decodeRune(s.substr(start, end - start));
    if (static_cast<size_t>(r.width) != end - start) {
      // not a complete rune: a single invalid byte
      start = end - 1;
      r = {str::kRuneError, 1};
    }
    if (!unicode::isSpace(r.rune)) break;
    end = start;
  }
  return s.substr(0, end);
}

// stripCommonPrefix removes a common prefix from /*-style comment lines
// (unless no comment line is indented, all but the first line have some
// form of space prefix). The prefix is computed using heuristics such
// that is likely that the comment contents are nicely laid out after
// re-printing each line using the printer's current indentation.
void stripCommonPrefix(std::vector<std::string>& lines) {
  if (lines.size() <= 1) return;  // at most one line - nothing to do

  // Compute maximum common white prefix of all but the first, last, and
  // blank lines, and replace blank lines with empty lines (the first line
  // starts with /* and has no prefix). In cases where only the first and
  // last lines are not blank, such as two-line comments, or comments
  // where all inner lines are blank, consider the last line for the
  // prefix computation since otherwise the prefix would be empty.
  //
  // Note that the first and last line are never empty (they contain the
  // opening /* and closing */ respectively) and thus they can be ignored
  // by the blank line check.
  std::string prefix;
  bool prefixSet = false;
  if (lines.size() > 2) {
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      if (isBlank(lines[i])) {
        lines[i].clear();
      } else {
        if (!prefixSet) {
          prefix = lines[i];
          prefixSet = true;
        }
        prefix = std::string(commonPrefix(prefix, lines[i]));
      }
    }
  }
  // If we don't have a prefix yet, consider the last line.
  if (!prefixSet) {
    const std::string& line = lines.back();
    prefix = std::string(commonPrefix(line, line));
  }

  // Check for vertical "line of stars" and correct prefix accordingly.
  bool lineOfStars = false;
  if (size_t star = prefix.find('*'); star != std::string::npos) {
    // remove trailing blank from prefix so stars remain aligned
    prefix.resize(star);
    if (!prefix.empty() && prefix.back() == ' ') prefix.pop_back();
    lineOfStars = true;
  } else {
    // No line of stars present. Determine the white space on the first
    // line after the /* and before the beginning of the comment text,
    // assume two blanks instead of the /* unless the first character
    // after the /* is a tab. If the first comment line is empty but for
    // the opening /*, assume up to 3 blanks or a tab. This whitespace may
    // be found as suffix in the common prefix.
    const std::string& first = lines[0];
    if (isBlank(std::string_view(first).substr(std::min<size_t>(2, first.size())))) {
      // no comment text on the first line: reduce prefix by up to 3
      // blanks or a tab if present - this keeps comment text indented
      // relative to the /* and */'s if it was indented in the first place
      size_t i = prefix.size();
      for (int n = 0; n < 3 && i > 0 && prefix[i - 1] == ' '; ++n) --i;
      if (i == prefix.size() && i > 0 && prefix[i - 1] == '\t') --i;
      prefix.resize(i);
    } else {
      // comment text on the first line
      std::string suffix(first.size(), '\0');
      size_t n = 2;  // start after opening /*
      while (n < first.size() && static_cast<unsigned char>(first[n]) <= ' ') {
        suffix[n] = first[n];
        ++n;
      }
      if (n > 2 && suffix[2] == '\t') {
        // assume the '\t' compensates for the /*
        suffix = suffix.substr(2, n - 2);
      } else {
        // otherwise assume two blanks
        suffix[0] = ' ';
        suffix[1] = ' ';
        suffix.resize(n);
      }
      // Shorten the computed common prefix by the length of suffix, if it
      // is found as suffix of the prefix.
      if (prefix.size() >= suffix.size() && prefix.compare(prefix.size() - suffix.size(), suffix.size(), suffix) == 0) {
        prefix.resize(prefix.size() - suffix.size());
      }
    }
  }

  // Handle last line: If it only contains a closing */, align it with the
  // opening /*, otherwise align the text with the other lines.
  std::string& last = lines.back();
  std::string closing = "*/";
  size_t cut = last.find(closing);
  std::string_view before = std::string_view(last).substr(0, cut == std::string::npos ? last.size() : cut);
  if (isBlank(before)) {
    // last line only contains closing */
    if (lineOfStars) closing = " */";  // add blank to align final star
    last = prefix + closing;
  } else {
    // last line contains more comment text - assume it is aligned like
    // the other lines and include in prefix computation
    prefix = std::string(commonPrefix(prefix, last));
  }

  // Remove the common prefix from all but the first and empty lines.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].empty()) lines[i].erase(0, std::min(prefix.size(), lines[i].size()));
  }
}

bool isNL(char b) { return b == '\n' || b == '\f'; }

}  // namespace

Printer::Printer(const Config& cfg, const token::File& fset, Shared& shared)
    : cfg_(cfg), fset_(fset), shared_(shared), nodeSizes_(shared.nodeSizes) {
  pos_.line = 1;
  pos_.column = 1;
  out_.line = 1;
  out_.column = 1;
  if (!shared_.buffers.empty()) {
    output_ = std::move(shared_.buffers.back());
    shared_.buffers.pop_back();
    output_.clear();
  }
}

Printer::~Printer() { shared_.buffers.push_back(std::move(output_)); }

Shared::Shared(const token::File& fset) : nodeSizes(static_cast<size_t>(fset.size()) / 32) {
  const std::vector<int>& lines = fset.lines();
  blockLine.resize(static_cast<size_t>(fset.size()) / 64 + 1);
  size_t line = 0;
  for (size_t b = 0; b < blockLine.size(); ++b) {
    int off = static_cast<int>(b * 64);
    while (line + 1 < lines.size() && lines[line + 1] <= off) ++line;
    blockLine[b] = static_cast<int>(line);
  }
}

// posFor maps a position to file:line:column. Printing walks the source
// mostly forward, so the line of the previous lookup is tried first; else
// the block index gives a line at most a few lines before the answer.
Position Printer::posFor(Pos pos) {
  Position r;
  if (pos == token::kNoPos || !fset_.contains(pos)) return r;
  int off = pos - fset_.base();
  const std::vector<int>& lines = fset_.lines();
  size_t n = lines.size();
  if (!(lineIdx_ < n && lines[lineIdx_] <= off && (lineIdx_ + 1 == n || off < lines[lineIdx_ + 1]))) {
    size_t i = static_cast<size_t>(shared_.blockLine[static_cast<size_t>(off) / 64]);
    while (i + 1 < n && lines[i + 1] <= off) ++i;
    lineIdx_ = i;
  }
  r.filename = fset_.name();
  r.offset = off;
  r.line = static_cast<int>(lineIdx_) + 1;
  r.column = off - lines[lineIdx_] + 1;
  return r;
}

int Printer::lineFor(Pos pos) {
  if (pos != cachedPos_) {
    cachedPos_ = pos;
    cachedLine_ = posFor(pos).line;
  }
  return cachedLine_;
}

// commentsHaveNewline reports whether a list of comments belonging to an
// ast::CommentGroup contains newlines. Because the position information
// may only be partially correct, we also have to read the comment text.
bool Printer::commentsHaveNewline(std::span<ast::Comment* const> list) {
  // len(list) > 0
  int line = lineFor(list[0]->pos());
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0 && lineFor(list[i]->pos()) != line) {
      // not all comments on the same line
      return true;
    }
    std::string_view t = list[i]->Text;
    if (t.size() >= 2 && (t[1] == '/' || t.find('\n') != std::string_view::npos)) return true;
  }
  return false;
}

void Printer::nextComment() {
  while (info_.cindex < comments_.size()) {
    const ast::CommentGroup* c = comments_[info_.cindex];
    ++info_.cindex;
    if (!c->List.empty()) {
      info_.comment = c;
      info_.commentOffset = posFor(c->List[0]->pos()).offset;
      info_.commentNewline = commentsHaveNewline(c->List);
      return;
    }
    // we should not reach here (correct ASTs don't have empty
    // CommentGroup nodes), but be conservative and try again
  }
  // no more comments
  info_.commentOffset = kInfinity;
}

// commentBefore reports whether the current comment group occurs before
// the next position in the source code and printing it does not
// introduce implicit semicolons.
bool Printer::commentBefore(const Position& next) const {
  return info_.commentOffset < next.offset && (!impliedSemi_ || !info_.commentNewline);
}

// commentSizeBefore returns the estimated size of the comments on the
// same line before the next position.
int Printer::commentSizeBefore(const Position& next) {
  // save/restore current comment info (nextComment() modifies it)
  CommentInfo saved = info_;
  int size = 0;
  while (commentBefore(next)) {
    for (const ast::Comment* c : info_.comment->List) size += static_cast<int>(c->Text.size());
    nextComment();
  }
  info_ = saved;
  return size;
}

// writeIndent writes indentation.
void Printer::writeIndent() {
  // use "hard" htabs - indentation columns must not be discarded by the
  // tab writer
  int n = cfg_.indent + indent_;  // include base indentation
  if (n > 0) output_.append(static_cast<size_t>(n), '\t');
  // update positions
  pos_.offset += n;
  pos_.column += n;
  out_.column += n;
}

// writeByte writes ch n times to output_ and updates pos_. Only used to
// write formatting (white space) characters.
void Printer::writeByte(char ch, int n) {
  if (aborted_) return;
  if (endAlignment_) {
    // Ignore any alignment control character; and at the end of the line,
    // break with a formfeed to indicate termination of existing columns.
    switch (ch) {
      case '\t':
      case '\v':
        ch = ' ';
        break;
      case '\n':
      case '\f':
        ch = '\f';
        endAlignment_ = false;
        break;
      default:
        break;
    }
  }

  if (out_.column == 1) {
    // no need to write line directives before white space
    writeIndent();
  }

  output_.append(static_cast<size_t>(n), ch);

  // update positions
  pos_.offset += n;
  if (ch == '\n' || ch == '\f') {
    if (abortSize_ >= 0) aborted_ = true;  // does not fit on one line
    pos_.line += n;
    out_.line += n;
    pos_.column = 1;
    out_.column = 1;
    return;
  }
  pos_.column += n;
  out_.column += n;
}

// writeString writes the string s to output_ and updates pos_, out_ and
// last_. If isLit is set, s is escaped with kEscape bytes to protect it
// from being interpreted by the tab writer.
void Printer::writeString(const Position& pos, std::string_view s, bool isLit) {
  if (aborted_) return;
  if (out_.column == 1) writeIndent();

  if (pos.isValid()) {
    // update pos_ (if pos is invalid, continue with existing pos_). Note:
    // Must do this after handling line beginnings because writeIndent
    // updates pos_ if there's indentation, but pos_ is the position of s.
    pos_ = pos;
  }

  if (isLit) {
    // Protect s such that it passes through the tab writer unchanged.
    // Note that valid Go programs cannot contain kEscape bytes since they
    // do not appear in legal UTF-8 sequences.
    output_.push_back(kEscape);
    escapes_ += 2;
  }
  output_.append(s);

  // update positions
  int nlines = 0;
  size_t li = 0;  // index of last newline; valid if nlines > 0
  if (isLit && (std::memchr(s.data(), '\n', s.size()) != nullptr || std::memchr(s.data(), '\f', s.size()) != nullptr)) {
    // Raw string literals and comments may contain line breaks. (Tokens
    // and identifiers never do.)
    for (size_t i = 0; i < s.size(); ++i) {
      if (char ch = s[i]; ch == '\n' || ch == '\f') {
        // account for line break
        ++nlines;
        li = i;
        // A line break inside a literal will break whatever column
        // formatting is in place; ignore any further alignment through
        // the end of the line.
        endAlignment_ = true;
      }
    }
  }
  pos_.offset += static_cast<int>(s.size());
  if (nlines > 0) {
    pos_.line += nlines;
    out_.line += nlines;
    int c = static_cast<int>(s.size() - li);
    pos_.column = c;
    out_.column = c;
  } else {
    pos_.column += static_cast<int>(s.size());
    out_.column += static_cast<int>(s.size());
  }

  if (isLit) output_.push_back(kEscape);

  last_ = pos_;

  if (abortSize_ >= 0 && (nlines > 0 || output_.size() - escapes_ > static_cast<size_t>(abortSize_))) {
    aborted_ = true;
  }
}

// writeCommentPrefix writes the whitespace before a comment. If there is
// any pending whitespace, it consumes as much of it as is likely to help
// position the comment nicely. pos is the comment position, next the
// position of the item after all pending comments, prev is the previous
// comment in a group of comments (or nullptr), and tok is the next token.
void Printer::writeCommentPrefix(const Position& pos, const Position& next, const ast::Comment* prev, Token tok) {
  if (output_.empty()) {
    // the comment is the first item to be printed - don't write any whitespace
    return;
  }

  if (pos.isValid() && pos.filename != last_.filename) {
    // comment in a different file - separate with newlines
    writeByte('\f', kMaxNewlines);
    return;
  }

  if (pos.line == last_.line && (prev == nullptr || prev->Text[1] != '/')) {
    // comment on the same line as last item: separate with at least one
    // separator
    bool hasSep = false;
    if (prev == nullptr) {
      // first comment of a comment group
      size_t j = 0;
      for (size_t i = 0; i < wsbuf_.size(); ++i) {
        WhiteSpace ch = wsbuf_[i];
        if (ch == WhiteSpace::kBlank) {
          // ignore any blanks before a comment
          wsbuf_[i] = WhiteSpace::kIgnore;
          continue;
        }
        if (ch == WhiteSpace::kVtab) {
          // respect existing tabs - important for proper formatting of
          // commented structs
          hasSep = true;
          continue;
        }
        if (ch == WhiteSpace::kIndent) {
          // apply pending indentation
          continue;
        }
        j = i;
        break;
      }
      writeWhitespace(j);
    }
    // make sure there is at least one separator
    if (!hasSep) {
      char sep = '\t';
      if (pos.line == next.line) {
        // next item is on the same line as the comment (which must be a
        // /*-style comment): separate with a blank instead of a tab
        sep = ' ';
      }
      writeByte(sep, 1);
    }
  } else {
    // comment on a different line: separate with at least one line break
    bool droppedLinebreak = false;
    size_t j = 0;
    for (size_t i = 0; i < wsbuf_.size(); ++i) {
      WhiteSpace ch = wsbuf_[i];
      bool stop = true;
      switch (ch) {
        case WhiteSpace::kBlank:
        case WhiteSpace::kVtab:
          // ignore any horizontal whitespace before line breaks
          wsbuf_[i] = WhiteSpace::kIgnore;
          stop = false;
          break;
        case WhiteSpace::kIndent:
          // apply pending indentation
          stop = false;
          break;
        case WhiteSpace::kUnindent:
          // if this is not the last unindent, apply it as it is (likely)
          // belonging to the last construct (e.g., a multi-line expression
          // list) and is not part of closing a block
          if (i + 1 < wsbuf_.size() && wsbuf_[i + 1] == WhiteSpace::kUnindent) {
            stop = false;
            break;
          }
          // if the next token is not a closing }, apply the unindent if it
          // appears that the comment is aligned with the token; otherwise
          // assume the unindent is part of a closing block and stop (this
          // scenario appears with comments before a case label where the
          // comments apply to the next case instead of the current one)
          if (tok != Token::kRbrace && pos.column == next.column) stop = false;
          break;
        case WhiteSpace::kNewline:
        case WhiteSpace::kFormfeed:
          wsbuf_[i] = WhiteSpace::kIgnore;
          droppedLinebreak = prev == nullptr;  // record only if first comment of a group
          break;
        default:
          break;
      }
      if (!stop) continue;
      j = i;
      break;
    }
    writeWhitespace(j);

    // determine number of linebreaks before the comment
    int n = 0;
    if (pos.isValid() && last_.isValid()) {
      n = pos.line - last_.line;
      if (n < 0) n = 0;  // should never happen
    }

    // at the package scope level only (indent_ == 0), add an extra newline
    // if we dropped one before: this preserves a blank line before
    // documentation comments at the package scope level (issue 2570)
    if (indent_ == 0 && droppedLinebreak) ++n;

    // make sure there is at least one line break if the previous comment
    // was a line comment
    if (n == 0 && prev != nullptr && prev->Text[1] == '/') n = 1;

    if (n > 0) {
      // use formfeeds to break columns before a comment; this is
      // analogous to using formfeeds to separate individual lines of
      // /*-style comments
      writeByte('\f', nlimit(n));
    }
  }
}

void Printer::writeComment(const ast::Comment* comment) {
  std::string_view text = comment->Text;
  Position pos = posFor(comment->pos());

  constexpr std::string_view kLinePrefix = "//line ";
  int savedIndent = indent_;
  bool restoreIndent = false;
  if (text.starts_with(kLinePrefix) && (!pos.isValid() || pos.column == 1)) {
    // Possibly a //-style line directive. Suspend indentation temporarily
    // to keep line directive valid.
    restoreIndent = true;
    indent_ = 0;
  }

  // shortcut common case of //-style comments
  if (text.size() >= 2 && text[1] == '/') {
    if (constraint::isGoBuild(text)) {
      goBuild_.push_back(output_.size());
    } else if (constraint::isPlusBuild(text)) {
      plusBuild_.push_back(output_.size());
    }
    writeString(pos, trimRight(text), true);
    if (restoreIndent) indent_ = savedIndent;
    return;
  }

  // for /*-style comments, print line by line and let the write function
  // take care of the proper indentation
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }

  // The comment started in the first column but is going to be indented.
  // For an idempotent result, add indentation to all lines such that they
  // look like they were indented before - this will make sure the common
  // prefix computation is the same independent of how many times
  // formatting is applied (was issue 1835).
  if (pos.isValid() && pos.column == 1 && indent_ > 0) {
    for (size_t i = 1; i < lines.size(); ++i) lines[i] = "   " + lines[i];
  }

  stripCommonPrefix(lines);

  // write comment lines, separated by formfeed, without a line break
  // after the last line
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      writeByte('\f', 1);
      pos = pos_;
    }
    if (!lines[i].empty()) writeString(pos, trimRight(lines[i]), true);
  }
  if (restoreIndent) indent_ = savedIndent;
}

// writeCommentSuffix writes a line break after a comment if indicated and
// processes any leftover indentation information. If a line break is
// needed, the kind of break (newline vs formfeed) depends on the pending
// whitespace. The result indicates if a newline was written or if a
// formfeed was dropped from the whitespace buffer.
std::pair<bool, bool> Printer::writeCommentSuffix(bool needsLinebreak) {
  bool wroteNewline = false, droppedFF = false;
  for (size_t i = 0; i < wsbuf_.size(); ++i) {
    switch (wsbuf_[i]) {
      case WhiteSpace::kBlank:
      case WhiteSpace::kVtab:
        // ignore trailing whitespace
        wsbuf_[i] = WhiteSpace::kIgnore;
        break;
      case WhiteSpace::kIndent:
      case WhiteSpace::kUnindent:
        // don't lose indentation information
        break;
      case WhiteSpace::kNewline:
      case WhiteSpace::kFormfeed:
        // if we need a line break, keep exactly one but remember if we
        // dropped any formfeeds
        if (needsLinebreak) {
          needsLinebreak = false;
          wroteNewline = true;
        } else {
          if (wsbuf_[i] == WhiteSpace::kFormfeed) droppedFF = true;
          wsbuf_[i] = WhiteSpace::kIgnore;
        }
        break;
      default:
        break;
    }
  }
  writeWhitespace(wsbuf_.size());

  // make sure we have a line break
  if (needsLinebreak) {
    writeByte('\n', 1);
    wroteNewline = true;
  }
  return {wroteNewline, droppedFF};
}

// containsLinebreak reports whether the whitespace buffer contains any
// line breaks.
bool Printer::containsLinebreak() const {
  for (WhiteSpace ch : wsbuf_) {
    if (ch == WhiteSpace::kNewline || ch == WhiteSpace::kFormfeed) return true;
  }
  return false;
}

// intersperseComments consumes all comments that appear before the next
// token tok and prints it together with the buffered whitespace (i.e.,
// the whitespace that needs to be written before the next token). A
// heuristic is used to mix the comments and whitespace. The result
// indicates if a newline was written or if a formfeed was dropped from the
// whitespace buffer.
std::pair<bool, bool> Printer::intersperseComments(const Position& next, Token tok) {
  const ast::Comment* last = nullptr;
  while (commentBefore(next)) {
    const ast::CommentGroup* group = info_.comment;
    std::vector<const ast::Comment*> list(group->List.begin(), group->List.end());
    bool changed = false;
    if (lastTok_ != Token::kImport &&  // do not rewrite cgo's import "C" comments
        posFor(group->pos()).column == 1 && posFor(group->end() + 1) == next) {
      // Unindented comment abutting next token position: a top-level doc
      // comment.
      list = formatDocComment(group->List, shared_.comments, shared_.texts);
      changed = true;

      if (!group->List.empty() && list.empty()) {
        // The doc comment was removed entirely. Keep preceding whitespace.
        writeCommentPrefix(posFor(group->pos()), next, last, tok);
        // Change print state to continue at next.
        pos_ = next;
        last_ = next;
        // There can't be any more comments.
        nextComment();
        return writeCommentSuffix(false);
      }
    }
    for (const ast::Comment* c : list) {
      writeCommentPrefix(posFor(c->pos()), next, last, tok);
      writeComment(c);
      last = c;
    }
    // In case list was rewritten, change print state to where the
    // original list would have ended.
    if (!group->List.empty() && changed) {
      last = group->List.back();
      pos_ = posFor(last->end());
      last_ = pos_;
    }
    nextComment();
  }

  if (last != nullptr) {
    // If the last comment is a /*-style comment and the next item follows
    // on the same line but is not a comma, and not a "closing" token
    // immediately following its corresponding "opening" token, add an
    // extra separator unless explicitly disabled. Use a blank as separator
    // unless we have pending linebreaks, they are not disabled, and we are
    // outside a composite literal, in which case we want a linebreak
    // (issue 15137).
    bool needsLinebreak = false;
    if ((mode_ & static_cast<int>(PMode::kNoExtraBlank)) == 0 && last->Text[1] == '*' &&
        lineFor(last->pos()) == next.line && tok != Token::kComma &&
        (tok != Token::kRparen || prevOpen_ == Token::kLparen) &&
        (tok != Token::kRbrack || prevOpen_ == Token::kLbrack)) {
      if (containsLinebreak() && (mode_ & static_cast<int>(PMode::kNoExtraLinebreak)) == 0 && level_ == 0) {
        needsLinebreak = true;
      } else {
        writeByte(' ', 1);
      }
    }
    // Ensure that there is a line break after a //-style comment, before
    // EOF, and before a closing '}' unless explicitly disabled.
    if (last->Text[1] == '/' || tok == Token::kEOF ||
        (tok == Token::kRbrace && (mode_ & static_cast<int>(PMode::kNoExtraLinebreak)) == 0)) {
      needsLinebreak = true;
    }
    return writeCommentSuffix(needsLinebreak);
  }

  // no comment was written - we should never reach here since
  // intersperseComments should not be called in that case
  return {false, false};
}

// writeWhitespace writes the first n whitespace entries.
void Printer::writeWhitespace(size_t n) {
  // write entries
  for (size_t i = 0; i < n; ++i) {
    WhiteSpace ch = wsbuf_[i];
    switch (ch) {
      case WhiteSpace::kIgnore:
        break;
      case WhiteSpace::kIndent:
        ++indent_;
        break;
      case WhiteSpace::kUnindent:
        --indent_;
        if (indent_ < 0) indent_ = 0;
        break;
      case WhiteSpace::kNewline:
      case WhiteSpace::kFormfeed:
        // A line break immediately followed by a "correcting" unindent is
        // swapped with the unindent - this permits proper label
        // positioning. If a comment is between the line break and the
        // label, the unindent is not part of the comment whitespace prefix
        // and the comment will be positioned correctly indented.
        if (i + 1 < n && wsbuf_[i + 1] == WhiteSpace::kUnindent) {
          // Use a formfeed to terminate the current section. Otherwise, a
          // long label name on the next line leading to a wide column may
          // increase the indentation column of lines before the label;
          // effectively leading to wrong indentation.
          wsbuf_[i] = WhiteSpace::kUnindent;
          wsbuf_[i + 1] = WhiteSpace::kFormfeed;
          --i;  // do it again
          continue;
        }
        writeByte(static_cast<char>(ch), 1);
        break;
      default:
        writeByte(static_cast<char>(ch), 1);
    }
  }
  // shift remaining entries down
  wsbuf_.eraseFront(n);
}

// ---------------------------------------------------------------------------
// Printing interface

void Printer::recordPrevOpen() {
  // record previous opening token, if any
  if (lastTok_ == Token::kIllegal) {
    // ignore (white space)
  } else if (lastTok_ == Token::kLparen || lastTok_ == Token::kLbrack) {
    prevOpen_ = lastTok_;
  } else {
    // other tokens followed any opening token
    prevOpen_ = Token::kIllegal;
  }
}

void Printer::printArg(WhiteSpace x) {
  recordPrevOpen();
  if (x == WhiteSpace::kIgnore) {
    // don't add ignore's to the buffer; they may screw up "correcting"
    // unindents (see LabeledStmt)
    return;
  }
  if (wsbuf_.size() == 16) {
    // Whitespace sequences are very short so this should never happen.
    // Handle gracefully (but possibly with bad comment placement) if it
    // does happen.
    writeWhitespace(wsbuf_.size());
  }
  wsbuf_.push_back(x);
  if (x == WhiteSpace::kNewline || x == WhiteSpace::kFormfeed) {
    // newlines affect the current state (impliedSemi_) and not the state
    // after printing arg (impliedSemi) because comments can be
    // interspersed before the arg in this case
    impliedSemi_ = false;
  }
  lastTok_ = Token::kIllegal;
}

void Printer::printArg(Pos x) {
  if (token::isValid(x)) pos_ = posFor(x);  // accurate position of next item
}

void Printer::printArg(Token x) {
  bool impliedSemi = false;
  switch (x) {
    case Token::kBreak:
    case Token::kContinue:
    case Token::kFallthrough:
    case Token::kReturn:
    case Token::kInc:
    case Token::kDec:
    case Token::kRparen:
    case Token::kRbrack:
    case Token::kRbrace:
      // some keywords followed by a newline imply a semicolon
      impliedSemi = true;
      break;
    default:
      break;
  }
  printText(token::toString(x), false, x, impliedSemi, true);
}

void Printer::printArg(const ast::Ident* x) { printText(x->Name, false, Token::kIdent, true); }

void Printer::printArg(const ast::BasicLit* x) { printText(x->Value, true, x->Kind, true); }

void Printer::printText(std::string_view data, bool isLit, Token tok, bool impliedSemi, bool isToken) {
  if (aborted_) return;
  recordPrevOpen();
  if (isToken && mayCombine(lastTok_, data[0])) {
    // the previous and the current token must be separated by a blank
    // otherwise they combine into a different incorrect token sequence
    // (except for kInt followed by a '.' this should never happen because
    // it is taken care of via binary expression formatting)
    wsbuf_.clear();
    wsbuf_.push_back(WhiteSpace::kBlank);
  }
  lastTok_ = tok;

  Position next = pos_;  // estimated/accurate position of next item
  auto [wroteNewline, droppedFF] = flush(next, lastTok_);

  // intersperse extra newlines if present in the source and if they don't
  // cause extra semicolons (don't do this in flush as it will cause extra
  // newlines at the end of a file)
  if (!impliedSemi_) {
    int n = nlimit(next.line - pos_.line);
    // don't exceed kMaxNewlines if we already wrote one
    if (wroteNewline && n == kMaxNewlines) n = kMaxNewlines - 1;
    if (n > 0) {
      char ch = '\n';
      if (droppedFF) ch = '\f';  // use formfeed since we dropped one before
      writeByte(ch, n);
      impliedSemi = false;
    }
  }

  // the next token starts now - record its line number if requested
  if (linePtr_ != nullptr) {
    *linePtr_ = out_.line;
    linePtr_ = nullptr;
  }

  writeString(next, data, isLit);
  impliedSemi_ = impliedSemi;
}

// flush prints any pending comments and whitespace occurring textually
// before the position of the next token tok. The result indicates if a
// newline was written or if a formfeed was dropped from the whitespace
// buffer.
std::pair<bool, bool> Printer::flush(const Position& next, Token tok) {
  if (commentBefore(next)) {
    // if there are comments before the next item, intersperse them
    return intersperseComments(next, tok);
  }
  // otherwise, write any leftover whitespace
  writeWhitespace(wsbuf_.size());
  return {false, false};
}

namespace {

const ast::CommentGroup* getDoc(const ast::Node* n) {
  switch (n->kind) {
    case ast::Kind::kField:
      return static_cast<const ast::Field*>(n)->Doc;
    case ast::Kind::kImportSpec:
      return static_cast<const ast::ImportSpec*>(n)->Doc;
    case ast::Kind::kValueSpec:
      return static_cast<const ast::ValueSpec*>(n)->Doc;
    case ast::Kind::kTypeSpec:
      return static_cast<const ast::TypeSpec*>(n)->Doc;
    case ast::Kind::kGenDecl:
      return static_cast<const ast::GenDecl*>(n)->Doc;
    case ast::Kind::kFuncDecl:
      return static_cast<const ast::FuncDecl*>(n)->Doc;
    case ast::Kind::kFile:
      return static_cast<const ast::File*>(n)->Doc;
    default:
      return nullptr;
  }
}

}  // namespace

bool Printer::printNode(const ast::Node* node) {
  if (const auto* f = ast::as<ast::File>(node); f != nullptr && !f->Comments.empty()) {
    // use the file's comments
    comments_.assign(f->Comments.begin(), f->Comments.end());
    haveComments_ = true;
  }

  // if there are no comments, use node comments
  useNodeComments_ = !haveComments_;

  // get comments ready for use
  nextComment();

  print(PMode::kNone);

  // format node
  if (ast::isExpr(node->kind)) {
    expr(static_cast<const ast::Expr*>(node));
  } else if (ast::isStmt(node->kind)) {
    // A labeled statement will un-indent to position the label. Set
    // indent_ to 1 so we don't get indent "underflow".
    if (node->kind == ast::Kind::kLabeledStmt) indent_ = 1;
    stmt(static_cast<const ast::Stmt*>(node), false);
  } else if (ast::isDecl(node->kind)) {
    decl(static_cast<const ast::Decl*>(node));
  } else if (ast::isSpec(node->kind)) {
    spec(static_cast<const ast::Spec*>(node), 1, false);
  } else if (node->kind == ast::Kind::kFile) {
    file(static_cast<const ast::File*>(node));
  } else {
    return false;
  }
  (void)getDoc;
  return true;
}

void Printer::finish() {
  // print outstanding comments
  impliedSemi_ = false;  // EOF acts like a newline
  Position eof;
  eof.offset = kInfinity;
  eof.line = kInfinity;
  flush(eof, Token::kEOF);
  // output is buffered in output_ now; fix //go:build and // +build
  // comments if needed
  fixGoBuildLines();
}

// fixGoBuildLines keeps the //go:build and // +build lines of the file
// in sync: it moves them to one place at the top (just after the last
// blank line before the first non-comment), writes the //go:build line
// from the expression, and regenerates the // +build lines from it when
// the file has any.
void Printer::fixGoBuildLines() {
  if (goBuild_.empty() && plusBuild_.empty()) return;

  // Find latest possible placement of //go:build and // +build comments.
  // That's just after the last blank line before we find a non-comment.
  // (We'll add another blank line after our comment block.) Note that we
  // are processing tab writer input, so every comment begins and ends
  // with a kEscape byte. And some newlines have turned into \f bytes.
  std::string& out = output_;
  size_t insert = 0;
  for (size_t pos = 0;;) {
    // Skip leading space at beginning of line.
    bool blank = true;
    while (pos < out.size() && (out[pos] == ' ' || out[pos] == '\t')) ++pos;
    // Skip over // comment if any.
    if (pos + 3 < out.size() && out[pos] == kEscape && out[pos + 1] == '/' && out[pos + 2] == '/') {
      blank = false;
      while (pos < out.size() && !isNL(out[pos])) ++pos;
    }
    // Stop if we find anything else.
    if (pos >= out.size() || !isNL(out[pos])) break;
    ++pos;
    if (blank) insert = pos;
  }

  // If there is a //go:build comment before the place we identified, use
  // that point instead. (Earlier in the file is always fine.)
  if (!goBuild_.empty() && goBuild_[0] < insert) {
    insert = goBuild_[0];
  } else if (!plusBuild_.empty() && plusBuild_[0] < insert) {
    insert = plusBuild_[0];
  }

  auto lineAt = [&out](size_t start) {
    size_t pos = start;
    while (pos < out.size() && !isNL(out[pos])) ++pos;
    if (pos < out.size()) ++pos;
    return std::string_view(out).substr(start, pos - start);
  };
  auto commentTextAt = [&out](size_t start) {
    if (start < out.size() && out[start] == kEscape) ++start;
    size_t pos = start;
    while (pos < out.size() && out[pos] != kEscape && !isNL(out[pos])) ++pos;
    return std::string_view(out).substr(start, pos - start);
  };

  constraint::ExprPtr x;
  if (goBuild_.empty()) {
    // Build //go:build line from // +build lines.
    for (size_t pos : plusBuild_) {
      constraint::ExprPtr y = constraint::parse(commentTextAt(pos));
      if (y == nullptr) {
        x = nullptr;
        break;
      }
      x = x == nullptr ? y : std::make_shared<constraint::Expr>(constraint::Expr{constraint::Expr::Kind::kAnd, {}, x, y});
    }
  } else if (goBuild_.size() == 1) {
    // Parse //go:build line.
    x = constraint::parse(commentTextAt(goBuild_[0]));
  }

  std::string block;
  if (x == nullptr) {
    // Don't have a valid //go:build expression to treat as truth. Bring
    // all the lines together but leave them alone. Note that these are
    // already tab writer-escaped.
    for (size_t pos : goBuild_) block.append(lineAt(pos));
    for (size_t pos : plusBuild_) block.append(lineAt(pos));
  } else {
    block.push_back(kEscape);
    block.append("//go:build ");
    block.append(constraint::toString(x));
    block.push_back(kEscape);
    block.push_back('\n');
    if (!plusBuild_.empty()) {
      auto lines = constraint::plusBuildLines(x);
      if (!lines) lines = std::vector<std::string>{"// +build error: expression too complex for // +build lines"};
      for (const std::string& line : *lines) {
        block.push_back(kEscape);
        block.append(line);
        block.push_back(kEscape);
        block.push_back('\n');
      }
    }
  }
  block.push_back('\n');

  // Build sorted list of lines to delete from remainder of output.
  std::vector<size_t> toDelete = goBuild_;
  toDelete.insert(toDelete.end(), plusBuild_.begin(), plusBuild_.end());
  std::sort(toDelete.begin(), toDelete.end());

  // appendLines is like append(x, y...) but it avoids creating doubled
  // blank lines, which would not be gofmt-standard output. It assumes that
  // only whole blocks of lines are being appended, not line fragments.
  auto appendLines = [](std::string& dst, std::string_view y) {
    if (!y.empty() && isNL(y[0]) &&  // y starts in blank line
        (dst.empty() || (dst.size() >= 2 && isNL(dst.back()) && isNL(dst[dst.size() - 2])))) {  // dst is empty or ends in blank line
      y.remove_prefix(1);  // delete y's leading blank line
    }
    dst.append(y);
  };

  // Collect output after insertion point, with lines deleted, into after.
  std::string after;
  size_t start = insert;
  for (size_t end : toDelete) {
    if (end < start) continue;
    appendLines(after, std::string_view(out).substr(start, end - start));
    start = end + lineAt(end).size();
  }
  appendLines(after, std::string_view(out).substr(start));
  if (size_t n = after.size(); n >= 2 && isNL(after[n - 1]) && isNL(after[n - 2])) after.pop_back();

  out.resize(insert);
  out.append(block);
  out.append(after);
}

// ---------------------------------------------------------------------------
// Public interface

namespace {

std::string runPipeline(const Config& cfg, const std::string& text) {
  std::string result;
  result.reserve(text.size());
  Trimmer trimmer(result);
  if ((cfg.mode & kRawFormat) != 0) {
    trimmer.write(text);
    return result;
  }
  int minwidth = cfg.tabwidth;
  char padchar = '\t';
  if ((cfg.mode & kUseSpaces) != 0) padchar = ' ';
  unsigned twmode = TabWriter::kDiscardEmptyColumns;
  if ((cfg.mode & kTabIndent) != 0) {
    minwidth = 0;
    twmode |= TabWriter::kTabIndent;
  }
  TabWriter tw(trimmer, minwidth, cfg.tabwidth, 1, padchar, twmode);
  tw.write(text);
  tw.flush();
  return result;
}

}  // namespace

Result<std::string> print(const Config& cfg, const token::File& fset, const ast::Node* node) {
  bool ok = false;
  std::string out;
  bool ran = runWithLargeStack(fset, [&]() {
    Shared shared(fset);
    Printer p(cfg, fset, shared);
    if (node == nullptr || !p.printNode(node)) return;
    p.finish();
    out = runPipeline(cfg, p.output());
    ok = true;
  });
  if (!ran) return fail(Error(fset.name() + ": exceeded max nesting depth"));
  if (!ok) return fail(Error("go/printer: unsupported node type"));
  return out;
}

std::string printFile(const token::File& fset, const ast::File& file) {
  auto r = print(kGofmtConfig, fset, &file);
  return r ? *r : std::string();
}

}  // namespace pivrawf::go::printer
