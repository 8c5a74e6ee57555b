// Elastic tabstops for the printer's output (Go's text/tabwriter),
// followed by the trimmer that drops trailing blanks and the escape bytes
// that protect literal text.
//
// Text is split into cells by '\t' and '\v'; the cells of a column in
// consecutive lines are padded to the column's widest cell. A line with
// one cell, or a '\f', ends the block of aligned lines. Text between two
// kEscape bytes is one unit: its tabs and newlines do not count as cell
// or line breaks, and the escapes themselves are not counted in a width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::go::printer {

inline constexpr char kEscape = '\xff';

// Strips kEscape bytes and trailing blanks and tabs from lines, and turns
// '\f' into '\n' and '\v' into '\t'. Appends to `out`.
class Trimmer {
 public:
  explicit Trimmer(std::string& out) : out_(out) {}
  void write(std::string_view data);

 private:
  enum State { kInSpace, kInEscape, kInText };
  std::string& out_;
  State state_ = kInSpace;
  std::string space_;
};

class TabWriter {
 public:
  enum Flags : unsigned {
    kAlignRight = 1 << 2,
    kDiscardEmptyColumns = 1 << 3,
    kTabIndent = 1 << 4,
  };

  TabWriter(Trimmer& out, int minwidth, int tabwidth, int padding, char padchar, unsigned flags);
  void write(std::string_view buf);
  void flush();

 private:
  struct Cell {
    int size = 0;       // cell size in bytes
    int width = 0;      // cell width in runes
    bool htab = false;  // true if the cell is terminated by an htab ('\t')
  };

  void addLine(bool flushed);
  void reset();
  void writePadding(int textw, int cellw, bool useTabs);
  int writeLines(int pos0, int line0, int line1);
  int format(int pos0, int line0, int line1);
  void append(std::string_view text);
  void updateWidth();
  void startEscape();
  void endEscape();
  int terminateCell(bool htab);
  void flushNoDefers();

  Trimmer& out_;
  int minwidth_;
  int tabwidth_;
  int padding_;
  char padchar_;
  unsigned flags_;

  std::string buf_;  // collected text excluding tabs or line breaks
  int pos_ = 0;      // buffer position up to which cell.width of incomplete cell has been computed
  Cell cell_;        // current incomplete cell
  bool inEscape_ = false;
  std::vector<std::vector<Cell>> lines_;  // lines_[0, nlines_) are in use; the rest are kept for reuse
  size_t nlines_ = 0;
  std::vector<int> widths_;  // list of column widths in runes - re-used during formatting
};

}  // namespace pivrawf::go::printer
