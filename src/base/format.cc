/*
 * Renders Go-style format strings into text. vsprintf copies the literal parts, parses flags,
 * width and precision into a Spec, and hands one argument with its verb to formatArg, which picks
 * a formatter by the argument's kind. The formatters build a body and append it to the shared
 * output through pad, where the width is applied. A mismatch between format and arguments is
 * reported inside the text itself, as in %!d(string=x), %!d(MISSING) or %!(EXTRA int=1).
 */
#include "base/format.h"

#include <cmath>

#include "base/goformat.h"
#include "base/strings.h"

namespace pivrawf::fmt {

namespace {

// Width and precision are -1 when absent, which differs from an explicit 0: %.0f asks for no
// decimals, %f for the default six.
struct Spec {
  bool minus = false, plus = false, sharp = false, space = false, zero = false;
  int width = -1;
  int prec = -1;
};

std::string typeName(const FmtArg& a) {
  switch (a.kind()) {
    case FmtArg::Kind::kString: return "string";
    case FmtArg::Kind::kInt: return "int";
    case FmtArg::Kind::kUint: return "uint";
    case FmtArg::Kind::kFloat: return "float64";
    case FmtArg::Kind::kBool: return "bool";
    case FmtArg::Kind::kError: return "*errors.errorString";
    case FmtArg::Kind::kNil: return "<nil>";
    case FmtArg::Kind::kStrings: return "[]string";
  }
  return "?";
}

// Width counts runes, not bytes, so multi-byte text is not padded short. A body as long as the
// width or longer is written uncut, and the absent width of -1 adds nothing.
void pad(std::string& out, std::string_view body, const Spec& spec, bool numeric) {
  int width = spec.width;
  int len = static_cast<int>(str::runeCount(body));
  if (width <= len) {
    out.append(body);
    return;
  }
  int fill = width - len;
  if (spec.minus) {
    out.append(body);
    out.append(fill, ' ');
  } else if (spec.zero && numeric) {
    // The sign goes ahead of the zeros: -42 with %05d has three runes and a fill of 2, giving
    // -0042 rather than 00-42.
    size_t signLen = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
    out.append(body.substr(0, signLen));
    out.append(fill, '0');
    out.append(body.substr(signLen));
  } else if (spec.zero && !numeric) {
    out.append(fill, '0');
    out.append(body);
  } else {
    out.append(fill, ' ');
    out.append(body);
  }
}

// Takes digits from the lowest up and puts each in front: 420 in base 8 yields 4, 4, 6 and reads
// 644. The loop produces nothing for zero, hence the early return.
std::string formatUnsigned(uint64_t v, int base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  if (v == 0) return "0";
  std::string s;
  while (v > 0) {
    s.insert(s.begin(), digits[v % static_cast<uint64_t>(base)]);
    v /= static_cast<uint64_t>(base);
  }
  return s;
}

void formatInteger(std::string& out, bool neg, uint64_t mag, char verb, const Spec& spec) {
  std::string body;
  int base = 10;
  bool upper = false;
  switch (verb) {
    case 'o': base = 8; break;
    case 'x': base = 16; break;
    case 'X': base = 16; upper = true; break;
    case 'b': base = 2; break;
    default: break;
  }
  std::string digits = formatUnsigned(mag, base, upper);
  if (spec.prec >= 0) {
    // An explicit precision of 0 prints the value 0 as no digits at all; otherwise precision is a
    // minimum digit count, filled up with zeros.
    if (spec.prec == 0 && mag == 0) digits.clear();
    while (static_cast<int>(digits.size()) < spec.prec) digits.insert(digits.begin(), '0');
  }
  if (spec.sharp) {
    // Octal gets a leading 0 only if the precision has not already supplied one: 8 becomes 10 and
    // then 010.
    if (base == 8 && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");
    if (base == 16) digits.insert(0, upper ? "0X" : "0x");
  }
  if (neg) {
    body = "-";
  } else if (spec.plus) {
    body = "+";
  } else if (spec.space) {
    body = " ";
  }
  body += digits;
  Spec s = spec;
  // Precision has already fixed the digit count, so the width is filled with blanks: 7 with %06.3d
  // gives three blanks and 007.
  if (spec.prec >= 0) s.zero = false;
  pad(out, body, s, true);
}

void formatFloatArg(std::string& out, double v, char verb, const Spec& spec) {
  std::string body;
  switch (verb) {
    case 'v':
    case 'g':
    case 'G':
      // An absent precision passes through as -1 and selects the shortest text that reads back as
      // the same value; the other verbs replace it with 6.
      body = goformat::formatFloat(v, verb == 'G' ? 'G' : 'g', spec.prec);
      break;
    case 'e':
    case 'E':
      body = goformat::formatFloat(v, verb, spec.prec < 0 ? 6 : spec.prec);
      break;
    default:
      body = goformat::formatFloat(v, 'f', spec.prec < 0 ? 6 : spec.prec);
      break;
  }
  if (body == "+Inf" && !spec.plus) body = "Inf";
  if (spec.plus && body[0] != '-' && body[0] != '+') body.insert(0, "+");
  if (spec.space && !spec.plus && body[0] != '-') body.insert(0, " ");
  pad(out, body, spec, !std::isinf(v) && !std::isnan(v));
}

void formatString(std::string& out, std::string_view s, char verb, const Spec& spec) {
  if (spec.prec >= 0 && verb != 'x' && verb != 'X') {
    // Precision truncates to that many runes.
    size_t i = 0;
    // Advances by whole runes, so a multi-byte character is not split: %.3s on four 3-byte
    // characters keeps 9 bytes. The size check lets a precision beyond the text keep all of it.
    for (int n = 0; n < spec.prec && i < s.size(); ++n) i += str::decodeRune(s.substr(i)).width;
    s = s.substr(0, i);
  }
  switch (verb) {
    case 'q':
      pad(out, str::quote(s), spec, false);
      return;
    case 'x':
    case 'X': {
      const char* digits = verb == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
      std::string hex;
      for (unsigned char c : s) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 0xF]);
      }
      pad(out, hex, spec, false);
      return;
    }
    default:
      pad(out, s, spec, false);
      return;
  }
}

// Declared ahead because formatArg and badVerb call each other.
void badVerb(std::string& out, char verb, const FmtArg& a);

void formatArg(std::string& out, const FmtArg& a, char verb, const Spec& spec) {
  switch (a.kind()) {
    case FmtArg::Kind::kString:
      if (verb == 's' || verb == 'v' || verb == 'q' || verb == 'x' || verb == 'X') {
        formatString(out, a.str(), verb, spec);
      } else {
        badVerb(out, verb, a);
      }
      return;
    case FmtArg::Kind::kInt:
    case FmtArg::Kind::kUint: {
      bool neg = a.kind() == FmtArg::Kind::kInt && a.i() < 0;
      // Negating after the cast to unsigned is defined for INT64_MIN too, whose magnitude 2^63
      // does not fit in int64_t.
      uint64_t mag = a.kind() == FmtArg::Kind::kUint ? a.u()
                     : neg                           ? 0 - static_cast<uint64_t>(a.i())
                                                     : static_cast<uint64_t>(a.i());
      switch (verb) {
        case 'd': case 'v': case 'o': case 'x': case 'X': case 'b':
          formatInteger(out, neg, mag, verb, spec);
          return;
        case 'c': {
          std::string r;
          str::appendRune(r, static_cast<char32_t>(mag));
          pad(out, r, spec, false);
          return;
        }
        case 'q':
          pad(out, str::quoteRune(static_cast<char32_t>(mag)), spec, false);
          return;
        default:
          badVerb(out, verb, a);
          return;
      }
    }
    case FmtArg::Kind::kFloat:
      if (verb == 'v' || verb == 'g' || verb == 'G' || verb == 'e' || verb == 'E' || verb == 'f' || verb == 'F') {
        formatFloatArg(out, a.f(), verb, spec);
      } else {
        badVerb(out, verb, a);
      }
      return;
    case FmtArg::Kind::kBool:
      if (verb == 't' || verb == 'v') {
        pad(out, a.b() ? "true" : "false", spec, false);
      } else {
        badVerb(out, verb, a);
      }
      return;
    case FmtArg::Kind::kError:
      if (verb == 's' || verb == 'v' || verb == 'w' || verb == 'q' || verb == 'x' || verb == 'X') {
        formatString(out, a.err()->message(), verb == 'w' ? 'v' : verb, spec);
      } else {
        badVerb(out, verb, a);
      }
      return;
    case FmtArg::Kind::kNil:
      if (verb == 'v') {
        pad(out, "<nil>", spec, false);
      } else {
        out += "%!";
        out.push_back(verb);
        out += "(<nil>)";
      }
      return;
    case FmtArg::Kind::kStrings: {
      if (verb != 'v' && verb != 's' && verb != 'q') {
        badVerb(out, verb, a);
        return;
      }
      out.push_back('[');
      const auto& list = *a.list();
      for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(' ');
        // Flags, width and precision apply to each element, not to the bracketed list as a whole.
        formatString(out, list[i], verb, spec);
      }
      out.push_back(']');
      return;
    }
  }
}

// For %d given the string x this writes %!d(string=x). The value goes back through formatArg with
// 'v', which every kind accepts; a kind that refused it would make the two functions recurse
// without end.
void badVerb(std::string& out, char verb, const FmtArg& a) {
  out += "%!";
  out.push_back(verb);
  out += "(" + typeName(a) + "=";
  formatArg(out, a, 'v', Spec{});
  out += ")";
}

}  // namespace

// The next pointer moves left to right and is shared by verbs and * numbers, so %*d takes two
// arguments, the width first. When wrapped is given, it receives a pointer to the caller's own
// Error, not a copy, so it is usable only as long as that object lives.
std::string vsprintf(std::string_view format, std::initializer_list<FmtArg> args, const Error** wrapped) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const FmtArg* next = args.begin();
  size_t i = 0;
  while (i < format.size()) {
    size_t pct = format.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, pct - i));
    i = pct + 1;
    Spec spec;
    for (; i < format.size(); ++i) {
      char c = format[i];
      if (c == '-') {
        spec.minus = true;
        spec.zero = false;
      } else if (c == '+') {
        spec.plus = true;
      } else if (c == '#') {
        spec.sharp = true;
      } else if (c == ' ') {
        spec.space = true;
      } else if (c == '0') {
        // A minus flag wins over 0 in either order, so left-aligned output is not filled with
        // zeros.
        spec.zero = !spec.minus;
      } else {
        break;
      }
    }
    auto readNumber = [&](int& target) {
      if (i < format.size() && format[i] == '*') {
        ++i;
        if (next != args.end()) {
          target = static_cast<int>(next->kind() == FmtArg::Kind::kInt ? next->i() : static_cast<int64_t>(next->u()));
          ++next;
        }
        return;
      }
      int n = -1;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = (n < 0 ? 0 : n) * 10 + (format[i] - '0');
        ++i;
      }
      // Without digits the target keeps its value: -1 for an absent width, 0 for a bare dot.
      if (n >= 0) target = n;
    };
    readNumber(spec.width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      spec.prec = 0;
      readNumber(spec.prec);
    }
    if (i >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    // Decoded as a whole rune so that a multi-byte verb is stepped over in one go; a non-ASCII
    // verb is shown as a question mark.
    str::Rune verbRune = str::decodeRune(format.substr(i));
    i += verbRune.width;
    char verb = verbRune.rune < 0x80 ? static_cast<char>(verbRune.rune) : '?';
    if (verb == '%') {
      out.push_back('%');
      continue;
    }
    if (next == args.end()) {
      out += "%!";
      out.push_back(verb);
      out += "(MISSING)";
      continue;
    }
    const FmtArg& arg = *next++;
    // Records the first %w operand that holds an error and ignores later ones. An empty Error has
    // kind kNil, so it is not taken as a cause.
    if (verb == 'w' && wrapped != nullptr && *wrapped == nullptr && arg.kind() == FmtArg::Kind::kError) {
      *wrapped = arg.err();
    }
    formatArg(out, arg, verb, spec);
  }
  // Also reached when the format ends without a verb, so unused arguments are reported in that
  // case too.
  if (next != args.end()) {
    out += "%!(EXTRA ";
    for (bool first = true; next != args.end(); ++next, first = false) {
      if (!first) out += ", ";
      out += typeName(*next) + "=";
      formatArg(out, *next, 'v', Spec{});
    }
    out += ")";
  }
  return out;
}

std::string sprintln(std::initializer_list<FmtArg> args) {
  std::string out;
  bool first = true;
  for (const FmtArg& a : args) {
    if (!first) out.push_back(' ');
    first = false;
    formatArg(out, a, 'v', Spec{});
  }
  out.push_back('\n');
  return out;
}

}  // namespace pivrawf::fmt
