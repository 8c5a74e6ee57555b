/*
 * Turns doubles into text in two stages: decimalDigits takes the significant digits and the place
 * of the decimal point from std::to_chars, and fmtE or fmtF then lays them out with sign, point,
 * padding and exponent. formatFloat picks the layout and works out how many decimals it needs, and
 * for 'f' with a given precision it first lets std::to_chars write the whole text. formatJSONFloat
 * builds on formatFloat and then shortens some exponents.
 */
#include "base/goformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pivrawf::goformat {

namespace {

// A decimal form of |v|: the value is 0.d1d2d3... * 10^dp.
struct Digits {
  // Empty stands for zero, so callers test for that before reading d[0].
  std::string d;  // significant digits, no trailing zeros
  int dp = 0;
};

// Digits rounded to `count` significant digits, or the shortest
// round-tripping digits when count < 0.
Digits decimalDigits(double v, int count) {
  Digits out;
  v = std::fabs(v);
  if (v == 0) return out;
  char buf[64];
  std::to_chars_result r = count < 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                                     : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                                     std::max(count - 1, 0));
  std::string_view s(buf, r.ptr - buf);
  size_t e = s.find('e');
  for (char c : s.substr(0, e)) {
    if (c != '.') out.d.push_back(c);
  }
  // The scientific form has its point after the first digit, one place right of where Digits puts
  // it, hence the + 1: 1500 arrives as 1.5e+03 and becomes d "15", dp 4.
  out.dp = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
  while (out.d.size() > 1 && out.d.back() == '0') out.d.pop_back();
  if (out.d == "0") out.d.clear();
  return out;
}

// Digits past prec are dropped without rounding, so digs must already be rounded to prec + 1
// digits. Missing digits are filled with zeros.
std::string fmtE(bool neg, const Digits& digs, int prec, char fmt) {
  std::string out;
  if (neg) out.push_back('-');
  out.push_back(digs.d.empty() ? '0' : digs.d[0]);
  if (prec > 0) {
    out.push_back('.');
    for (int i = 1; i <= prec; ++i) {
      out.push_back(i < static_cast<int>(digs.d.size()) ? digs.d[i] : '0');
    }
  }
  out.push_back(fmt);
  int exp = digs.d.empty() ? 0 : digs.dp - 1;
  out.push_back(exp < 0 ? '-' : '+');
  exp = std::abs(exp);
  std::string e = std::to_string(exp);
  if (e.size() < 2) e.insert(0, "0");
  out += e;
  return out;
}

std::string fmtF(bool neg, const Digits& digs, int prec) {
  std::string out;
  if (neg) out.push_back('-');
  int nd = static_cast<int>(digs.d.size());
  if (digs.dp > 0) {
    for (int i = 0; i < digs.dp; ++i) out.push_back(i < nd ? digs.d[i] : '0');
  } else {
    out.push_back('0');
  }
  if (prec > 0) {
    out.push_back('.');
    for (int i = 1; i <= prec; ++i) {
      // j is the index of the i-th decimal and is negative for zeros right after the point. For
      // 0.05 (d "5", dp -1), i = 1 gives j = -1 and writes '0', and i = 2 gives j = 0 and writes
      // '5'.
      int j = digs.dp + i - 1;
      out.push_back(j >= 0 && j < nd ? digs.d[j] : '0');
    }
  }
  return out;
}

}  // namespace

std::string formatFloat(double v, char fmt, int prec) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  bool neg = std::signbit(v);
  bool shortest = prec < 0;
  switch (fmt) {
    case 'f': {
      if (shortest) {
        Digits digs = decimalDigits(v, -1);
        // The decimals needed are the digits right of the point: 0.05 has 1 - (-1) = 2, while 1500
        // has 2 - 4, which is clamped to 0.
        return fmtF(neg, digs, std::max(static_cast<int>(digs.d.size()) - digs.dp, 0));
      }
      char buf[512];
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
      if (r.ec != std::errc()) return fmtF(neg, decimalDigits(v, -1), prec);
      return std::string(buf, r.ptr - buf);
    }
    case 'e':
    case 'E': {
      Digits digs = decimalDigits(v, shortest ? -1 : prec + 1);
      if (shortest) prec = std::max(static_cast<int>(digs.d.size()) - 1, 0);
      return fmtE(neg, digs, prec, fmt);
    }
    case 'g':
    case 'G': {
      if (prec == 0) prec = 1;
      Digits digs = decimalDigits(v, shortest ? -1 : prec);
      int nd = static_cast<int>(digs.d.size());
      if (shortest) prec = std::max(nd, 1);
      int eprec = prec;
      if (eprec > nd && nd >= digs.dp) eprec = nd;
      // Shortest output switches to the exponent form at a fixed exponent of 6, however many
      // digits there are: 100000 stays as it is and 1000000 becomes 1e+06.
      if (shortest) eprec = 6;
      int exp = digs.dp - 1;
      if (nd == 0) exp = 0;
      if (exp < -4 || exp >= eprec) {
        // The 'g' layouts don't pad with zeros: 1e20 at precision 5 has one digit, so prec drops
        // to 1 and the text is 1e+20.
        if (prec > nd) prec = std::max(nd, 1);
        return fmtE(neg, digs, prec - 1, static_cast<char>(fmt + 'e' - 'g'));
      }
      if (prec > digs.dp) prec = nd;
      return fmtF(neg, digs, std::max(prec - digs.dp, 0));
    }
    default:
      return std::string("%") + fmt;
  }
}

double shortestFloat32(float v) {
  if (!std::isfinite(v)) return v;
  char buf[64];
  // The float overload gives the fewest digits that identify the float; parsing those digits as a
  // double gives the result.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  std::from_chars(buf, r.ptr, d);
  return d;
}

std::string formatJSONFloat(double v) {
  double abs = std::fabs(v);
  char fmt = 'f';
  if (abs != 0 && (abs < 1e-6 || abs >= 1e21)) fmt = 'e';
  std::string out = formatFloat(v, fmt, -1);
  if (fmt == 'e') {
    size_t n = out.size();
    // Padded negative exponents here are -07 to -09, because smaller values have two real digits;
    // 1e-10 has '1' at n - 2 and is left alone.
    if (n >= 4 && out[n - 4] == 'e' && out[n - 3] == '-' && out[n - 2] == '0') {
      out.erase(n - 2, 1);
    }
  }
  return out;
}

}  // namespace pivrawf::goformat
