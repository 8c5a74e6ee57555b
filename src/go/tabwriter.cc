// This file implements the elastic tabstop writer and the trimmer, after
// Go's text/tabwriter and the trimmer of go/printer.
#include "go/tabwriter.h"

#include <cstring>

namespace pivrawf::go::printer {

// ---------------------------------------------------------------------------
// Trimmer

namespace {

// Bytes the trimmer and the tab writer treat specially.
struct SpecialBytes {
  bool trim[256] = {};
  bool cell[256] = {};
  constexpr SpecialBytes() {
    constexpr unsigned char kTrim[] = {'\t', ' ', '\n', '\f', '\v', 0xFF};
    constexpr unsigned char kCell[] = {'\t', '\n', '\f', '\v', 0xFF};
    for (unsigned char c : kTrim) trim[c] = true;
    for (unsigned char c : kCell) cell[c] = true;
  }
};
constexpr SpecialBytes kSpecial;

}  // namespace

void Trimmer::write(std::string_view data) {
  size_t m = 0;
  for (size_t n = 0; n < data.size(); ++n) {
    if (state_ == kInText) {
      // fast path: ordinary text
      while (n < data.size() && !kSpecial.trim[static_cast<unsigned char>(data[n])]) ++n;
      if (n == data.size()) break;
    } else if (state_ == kInEscape) {
      const void* e = std::memchr(data.data() + n, kEscape, data.size() - n);
      if (e == nullptr) {
        n = data.size();
        break;
      }
      n = static_cast<size_t>(static_cast<const char*>(e) - data.data());
    }
    char b = data[n];
    if (b == '\v') b = '\t';  // convert to htab
    switch (state_) {
      case kInSpace:
        switch (b) {
          case '\t':
          case ' ':
            space_.push_back(b);
            break;
          case '\n':
          case '\f':
            space_.clear();  // discard trailing space
            out_.push_back('\n');
            break;
          case kEscape:
            out_ += space_;
            state_ = kInEscape;
            m = n + 1;  // +1: skip kEscape
            break;
          default:
            out_ += space_;
            state_ = kInText;
            m = n;
        }
        break;
      case kInEscape:
        if (b == kEscape) {
          out_.append(data.substr(m, n - m));
          state_ = kInSpace;
          space_.clear();
        }
        break;
      case kInText:
        switch (b) {
          case '\t':
          case ' ':
            out_.append(data.substr(m, n - m));
            state_ = kInSpace;
            space_.clear();
            space_.push_back(b);
            break;
          case '\n':
          case '\f':
            out_.append(data.substr(m, n - m));
            state_ = kInSpace;
            space_.clear();
            out_.push_back('\n');
            break;
          case kEscape:
            out_.append(data.substr(m, n - m));
            state_ = kInEscape;
            m = n + 1;  // +1: skip kEscape
            break;
          default:
            break;
        }
        break;
    }
  }
  if (state_ == kInEscape || state_ == kInText) {
    // The tab writer hands over whole cells, so an escaped section never
    // continues into the next write.
    out_.append(data.substr(m));
    state_ = kInSpace;
    space_.clear();
  }
}

// ---------------------------------------------------------------------------
// TabWriter

TabWriter::TabWriter(Trimmer& out, int minwidth, int tabwidth, int padding, char padchar, unsigned flags)
    : out_(out), minwidth_(minwidth), tabwidth_(tabwidth), padding_(padding), padchar_(padchar), flags_(flags) {
  if (padchar == '\t') {
    // tab padding enforces left-alignment
    flags_ &= ~kAlignRight;
  }
  reset();
}

void TabWriter::addLine(bool) {
  if (nlines_ < lines_.size()) {
    lines_[nlines_].clear();
  } else {
    lines_.emplace_back();
  }
  ++nlines_;
}

void TabWriter::reset() {
  buf_.clear();
  pos_ = 0;
  cell_ = Cell{};
  inEscape_ = false;
  nlines_ = 0;
  widths_.clear();
  addLine(true);
}

void TabWriter::writePadding(int textw, int cellw, bool useTabs) {
  if (padchar_ == '\t' || useTabs) {
    // padding is done with tabs
    if (tabwidth_ == 0) return;  // tabs have no width - can't do any padding
    // make cellw the smallest multiple of tabwidth
    cellw = (cellw + tabwidth_ - 1) / tabwidth_ * tabwidth_;
    int n = cellw - textw;  // amount of padding
    if (n < 0) n = 0;
    std::string tabs(static_cast<size_t>((n + tabwidth_ - 1) / tabwidth_), '\t');
    out_.write(tabs);
    return;
  }
  // padding is done with non-tab characters
  if (cellw > textw) out_.write(std::string(static_cast<size_t>(cellw - textw), padchar_));
}

int TabWriter::writeLines(int pos0, int line0, int line1) {
  int pos = pos0;
  for (int i = line0; i < line1; ++i) {
    const std::vector<Cell>& line = lines_[i];
    // if TabIndent is set, use tabs to pad leading empty cells
    bool useTabs = (flags_ & kTabIndent) != 0;
    for (size_t j = 0; j < line.size(); ++j) {
      const Cell& c = line[j];
      if (c.size == 0) {
        // empty cell
        if (j < widths_.size()) writePadding(c.width, widths_[j], useTabs);
      } else {
        // non-empty cell
        useTabs = false;
        if ((flags_ & kAlignRight) == 0) {  // align left
          out_.write(std::string_view(buf_).substr(pos, c.size));
          pos += c.size;
          if (j < widths_.size()) writePadding(c.width, widths_[j], false);
        } else {  // align right
          if (j < widths_.size()) writePadding(c.width, widths_[j], false);
          out_.write(std::string_view(buf_).substr(pos, c.size));
          pos += c.size;
        }
      }
    }
    if (i + 1 == static_cast<int>(nlines_)) {
      // last buffered line - we don't have a newline, so just write any
      // outstanding buffered data
      out_.write(std::string_view(buf_).substr(pos, cell_.size));
      pos += cell_.size;
    } else {
      // not the last line - write newline
      out_.write("\n");
    }
  }
  return pos;
}

// Format the text between line0 and line1 (excluding line1); pos is the
// buffer position corresponding to the beginning of line0. Returns the
// buffer position corresponding to the beginning of line1.
int TabWriter::format(int pos0, int line0, int line1) {
  int pos = pos0;
  size_t column = widths_.size();
  for (int thisLine = line0; thisLine < line1; ++thisLine) {
    if (column + 1 >= lines_[thisLine].size()) continue;
    // cell exists in this column => this line has more cells than the
    // previous line (the last cell per line is ignored because cells are
    // tab-terminated; the last cell per line describes the text before
    // the newline/formfeed and does not belong to a column)

    // print unprinted lines until beginning of block
    pos = writeLines(pos, line0, thisLine);
    line0 = thisLine;

    // column block begin
    int width = minwidth_;     // minimal column width
    bool discardable = true;  // true if all cells in this column are empty and "soft"
    for (; thisLine < line1; ++thisLine) {
      const std::vector<Cell>& line = lines_[thisLine];
      if (column + 1 >= line.size()) break;
      // cell exists in this column
      const Cell& c = line[column];
      // update width
      if (int w = c.width + padding_; w > width) width = w;
      // update discardable
      if (c.width > 0 || c.htab) discardable = false;
    }
    // column block end

    // discard empty columns if necessary
    if (discardable && (flags_ & kDiscardEmptyColumns) != 0) width = 0;

    // format and print all columns to the right of this column
    // (we know the widths of this column and all columns to the left)
    widths_.push_back(width);
    pos = format(pos, line0, thisLine);
    widths_.pop_back();
    line0 = thisLine;
  }
  // print unprinted lines until end
  return writeLines(pos, line0, line1);
}

void TabWriter::append(std::string_view text) {
  buf_.append(text);
  cell_.size += static_cast<int>(text.size());
}

void TabWriter::updateWidth() {
  int n = 0;
  for (size_t i = static_cast<size_t>(pos_); i < buf_.size(); ++i) {
    if ((static_cast<unsigned char>(buf_[i]) & 0xC0) != 0x80) ++n;
  }
  cell_.width += n;
  pos_ = static_cast<int>(buf_.size());
}

void TabWriter::startEscape() { inEscape_ = true; }

void TabWriter::endEscape() {
  updateWidth();
  cell_.width -= 2;  // don't count the Escape chars
  pos_ = static_cast<int>(buf_.size());
  inEscape_ = false;
}

int TabWriter::terminateCell(bool htab) {
  cell_.htab = htab;
  std::vector<Cell>& line = lines_[nlines_ - 1];
  line.push_back(cell_);
  cell_ = Cell{};
  return static_cast<int>(line.size());
}

void TabWriter::flushNoDefers() {
  // add current cell if not empty
  if (cell_.size > 0) {
    if (inEscape_) {
      // inside escape - terminate it even if incomplete
      endEscape();
    }
    terminateCell(false);
  }
  // format contents of buffer
  format(0, 0, static_cast<int>(nlines_));
  reset();
}

void TabWriter::flush() { flushNoDefers(); }

void TabWriter::write(std::string_view buf) {
  size_t n = 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    if (!inEscape_) {
      // fast path: text without cell or line breaks
      while (i < buf.size() && !kSpecial.cell[static_cast<unsigned char>(buf[i])]) ++i;
      if (i == buf.size()) break;
    } else {
      const void* e = std::memchr(buf.data() + i, kEscape, buf.size() - i);
      if (e == nullptr) break;
      i = static_cast<size_t>(static_cast<const char*>(e) - buf.data());
    }
    char ch = buf[i];
    if (!inEscape_) {
      switch (ch) {
        case '\t':
        case '\v':
        case '\n':
        case '\f': {
          // end of cell
          append(buf.substr(n, i - n));
          updateWidth();
          n = i + 1;  // ch consumed
          int ncells = terminateCell(ch == '\t');
          if (ch == '\n' || ch == '\f') {
            // terminate line
            addLine(ch == '\f');
            if (ch == '\f' || ncells == 1) {
              // A '\f' always forces a flush. Otherwise, if the previous
              // line has only one cell which does not have an impact on
              // the formatting of the following lines (the last cell per
              // line is ignored by format()), thus we can flush the
              // Writer contents.
              flushNoDefers();
            }
          }
          break;
        }
        case kEscape:
          // start of escaped sequence
          append(buf.substr(n, i - n));
          updateWidth();
          n = i;
          startEscape();
          break;
        default:
          break;
      }
    } else if (ch == kEscape) {
      // end of escaped sequence
      append(buf.substr(n, i + 1 - n));
      n = i + 1;  // ch consumed
      endEscape();
    }
  }
  // append leftover text
  append(buf.substr(n));
}

}  // namespace pivrawf::go::printer
