// This file implements exact constant arithmetic: a small arbitrary
// precision integer and rationals built on it.
#include "go/types/constant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "go/strconv.h"
#include "go/token.h"

namespace pivrawf::go::constant {

using token::Token;

// ---- BigInt ----

BigInt BigInt::fromInt(int64_t v) {
  // The subtraction is done unsigned, so the most negative int64_t is handled too: its magnitude
  // 2^63 has no signed counterpart.
  BigInt b = fromUint(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
  b.neg_ = v < 0;
  return b;
}

BigInt BigInt::fromUint(uint64_t v) {
  BigInt b;
  // Limbs are stored low word first, and zero has no limbs at all. For example 2^32 + 5 becomes
  // {5, 1}.
  while (v != 0) {
    b.mag_.push_back(static_cast<uint32_t>(v));
    v >>= 32;
  }
  return b;
}

// Takes digits only: a sign, a separator or empty input gives nullopt.
std::optional<BigInt> BigInt::parseDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  BigInt r;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t carry = static_cast<uint64_t>(c - '0');
    // Multiplies the number so far by 10 and adds the digit in one pass. On the last digit of
    // "4294967296" the limb 429496729 becomes 4294967296, which leaves 0 in the limb and a carry
    // of 1, so the result is {0, 1}.
    for (uint32_t& limb : r.mag_) {
      uint64_t t = static_cast<uint64_t>(limb) * 10 + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) r.mag_.push_back(static_cast<uint32_t>(carry));
  }
  r.trim();
  return r;
}

// Restores the normal form that the rest of the class relies on: no zero limb at the top, and no
// negative zero. cmpMag compares sizes first and cmp compares signs first, so an untrimmed value
// would compare wrongly.
void BigInt::trim() {
  while (!mag_.empty() && mag_.back() == 0) mag_.pop_back();
  if (mag_.empty()) neg_ = false;
}

size_t BigInt::bitLen() const {
  if (mag_.empty()) return 0;
  // __builtin_clz is undefined for 0, so the top limb must be nonzero, which trim guarantees. {0,
  // 1} gives 32 + 1 = 33 bits.
  return (mag_.size() - 1) * 32 + (32 - __builtin_clz(mag_.back()));
}

bool BigInt::fitsUint64() const { return !neg_ && bitLen() <= 64; }

bool BigInt::fitsInt64() const {
  size_t n = bitLen();
  if (n < 64) return true;
  if (n > 64) return false;
  // Only -2^63 has 64 bits and fits.
  return neg_ && mag_.size() == 2 && mag_[0] == 0 && mag_[1] == 0x80000000u;
}

// Gives the low 64 bits in two's complement and drops higher limbs, so -5 becomes 2^64 - 5. The
// value is exact only if fitsUint64 or fitsInt64 holds; divMod negates the result again to get the
// magnitude back.
uint64_t BigInt::toUint64() const {
  uint64_t v = 0;
  if (!mag_.empty()) v = mag_[0];
  if (mag_.size() > 1) v |= static_cast<uint64_t>(mag_[1]) << 32;
  return neg_ ? 0 - v : v;
}

int64_t BigInt::toInt64() const { return static_cast<int64_t>(toUint64()); }

double BigInt::toDouble() const {
  double d = std::stod(toString());
  return d;
}

std::string BigInt::toString() const {
  if (mag_.empty()) return "0";
  Limbs m = mag_;
  std::string out;
  // Each round divides the whole number by 10^9 and emits the remainder as nine digits, lowest
  // first; the text is reversed at the end.
  while (!m.empty()) {
    uint64_t rem = 0;
    for (size_t i = m.size(); i-- > 0;) {
      // The remainder stays below 10^9, so cur fits in 64 bits and the quotient fits in one limb.
      uint64_t cur = (rem << 32) | m[i];
      m[i] = static_cast<uint32_t>(cur / 1000000000u);
      rem = cur % 1000000000u;
    }
    while (!m.empty() && m.back() == 0) m.pop_back();
    for (int k = 0; k < 9; ++k) {
      out.push_back(static_cast<char>('0' + rem % 10));
      rem /= 10;
      // Only the last group may stop early; the others need their zeros. For 1000000007 the first
      // round emits 7 and eight zeros, the second emits just the 1.
      if (m.empty() && rem == 0) break;
    }
  }
  if (neg_) out.push_back('-');
  std::reverse(out.begin(), out.end());
  return out;
}

int BigInt::cmpMag(const Limbs& a, const Limbs& b) {
  // With trimmed operands the one with more limbs is larger, so limbs are compared only at equal
  // length, from the top down.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int BigInt::cmp(const BigInt& a, const BigInt& b) {
  if (a.neg_ != b.neg_) return a.neg_ ? -1 : 1;
  int c = cmpMag(a.mag_, b.mag_);
  // Among negatives the larger magnitude is the smaller number: for -5 and -3 cmpMag gives 1 and
  // the result is -1.
  return a.neg_ ? -c : c;
}

Limbs BigInt::addMag(const Limbs& a, const Limbs& b) {
  // One spare limb takes the final carry; if it stays zero it is removed below.
  Limbs r(std::max(a.size(), b.size()) + 1, 0);
  uint64_t carry = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    uint64_t t = carry;
    if (i < a.size()) t += a[i];
    if (i < b.size()) t += b[i];
    r[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  while (!r.empty() && r.back() == 0) r.pop_back();
  return r;
}

// REQUIRES: |a| >= |b|.
Limbs BigInt::subMag(const Limbs& a, const Limbs& b) {
  Limbs r(a.size(), 0);
  int64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // t can go below zero, but not below -2^32, so adding 2^32 once brings it back into limb
    // range. {0, 1} minus {1} gives 0xffffffff with a borrow, then 1 - 1 = 0, which is stripped.
    int64_t t = static_cast<int64_t>(a[i]) - borrow - (i < b.size() ? static_cast<int64_t>(b[i]) : 0);
    borrow = t < 0;
    r[i] = static_cast<uint32_t>(t + (borrow << 32));
  }
  while (!r.empty() && r.back() == 0) r.pop_back();
  return r;
}

BigInt BigInt::operator-() const {
  BigInt r = *this;
  // Zero keeps its positive sign, as trim would have it.
  if (!r.mag_.empty()) r.neg_ = !r.neg_;
  return r;
}

BigInt operator+(const BigInt& a, const BigInt& b) {
  BigInt r;
  // Equal signs add magnitudes. Otherwise the smaller magnitude is taken from the larger, as
  // subMag requires, and the larger one's sign wins: 5 + (-8) gives 8 - 5 = 3 with the sign of -8.
  // Equal magnitudes leave no limbs, and trim then clears the sign.
  if (a.neg_ == b.neg_) {
    r.mag_ = BigInt::addMag(a.mag_, b.mag_);
    r.neg_ = a.neg_;
  } else if (BigInt::cmpMag(a.mag_, b.mag_) >= 0) {
    r.mag_ = BigInt::subMag(a.mag_, b.mag_);
    r.neg_ = a.neg_;
  } else {
    r.mag_ = BigInt::subMag(b.mag_, a.mag_);
    r.neg_ = b.neg_;
  }
  r.trim();
  return r;
}

BigInt operator-(const BigInt& a, const BigInt& b) { return a + (-b); }

BigInt operator*(const BigInt& a, const BigInt& b) {
  BigInt r;
  if (a.isZero() || b.isZero()) return r;
  r.mag_.assign(a.mag_.size() + b.mag_.size(), 0);
  for (size_t i = 0; i < a.mag_.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.mag_.size(); ++j) {
      // The worst case, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 - 1, so the sum never
      // wraps.
      uint64_t t = static_cast<uint64_t>(a.mag_[i]) * b.mag_[j] + r.mag_[i + j] + carry;
      r.mag_[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // The row's last carry goes just above the limbs that it has added to. The product fits in the
    // combined limb count, so k stays in range.
    size_t k = i + b.mag_.size();
    while (carry != 0) {
      uint64_t t = static_cast<uint64_t>(r.mag_[k]) + carry;
      r.mag_[k++] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  r.neg_ = a.neg_ != b.neg_;
  r.trim();
  return r;
}

// Divides toward zero, and the remainder takes the sign of a: -7 by 2 gives -3 and -1. b must not
// be zero. Either output may be null, and since both results are built in locals before being
// stored, an output may also be one of the inputs, as in Value::rational.
void BigInt::divMod(const BigInt& a, const BigInt& b, BigInt* q, BigInt* r) {
  if (a.bitLen() <= 64 && b.bitLen() <= 64) {
    uint64_t x = a.neg_ ? 0 - a.toUint64() : a.toUint64();
    uint64_t y = b.neg_ ? 0 - b.toUint64() : b.toUint64();
    BigInt qq = fromUint(x / y), rr = fromUint(x % y);
    // The sign is set only on nonzero results because these do not go through trim afterwards.
    if (!qq.isZero()) qq.neg_ = a.neg_ != b.neg_;
    if (!rr.isZero()) rr.neg_ = a.neg_;
    if (q) *q = qq;
    if (r) *r = rr;
    return;
  }
  // Schoolbook binary long division: sizes are bounded by kMaxBits.
  BigInt quot, rem;
  size_t n = a.bitLen();
  BigInt bm = b;
  bm.neg_ = false;
  quot.mag_.assign((n + 31) / 32, 0);
  // Brings down one bit of a at a time, from the top, and subtracts the divisor whenever it fits.
  // In small numbers, 7 by 2 gives remainders 1, 1, 1 and quotient bits 0, 1, 1, so 3 with 1 left
  // over.
  for (size_t i = n; i-- > 0;) {
    rem = rem.shl(1);
    if ((a.mag_[i / 32] >> (i % 32)) & 1) {
      // A zero remainder has no limbs, so one is added to hold the new bit.
      if (rem.mag_.empty()) rem.mag_.push_back(0);
      rem.mag_[0] |= 1;
    }
    if (cmpMag(rem.mag_, bm.mag_) >= 0) {
      rem.mag_ = subMag(rem.mag_, bm.mag_);
      quot.mag_[i / 32] |= 1u << (i % 32);
    }
  }
  quot.neg_ = a.neg_ != b.neg_;
  quot.trim();
  rem.neg_ = a.neg_;
  rem.trim();
  if (q) *q = quot;
  if (r) *r = rem;
}

BigInt BigInt::shl(size_t n) const {
  if (isZero()) return *this;
  BigInt r;
  r.neg_ = neg_;
  size_t limbs = n / 32, bits = n % 32;
  r.mag_.assign(limbs, 0);
  uint32_t carry = 0;
  for (uint32_t limb : mag_) {
    // Whole-limb shifts are kept apart because shifting a 32-bit value by 32 is undefined.
    // Shifting 1 left by 33 adds one zero limb and then moves by 1 bit, giving {0, 2}.
    r.mag_.push_back(bits == 0 ? limb : (limb << bits) | carry);
    carry = bits == 0 ? 0 : limb >> (32 - bits);
  }
  if (carry != 0) r.mag_.push_back(carry);
  r.trim();
  return r;
}

BigInt BigInt::shr(size_t n) const {
  if (neg_) {
    // floor(x / 2^n) for negative x is -((|x| - 1) >> n) - 1.
    BigInt m = -*this - fromInt(1);
    // For -5 shifted by 1, m is 4, which shifts to 2, and the result is -2 - 1 = -3, the floor of
    // -2.5.
    return -(m.shr(n)) - fromInt(1);
  }
  BigInt r;
  size_t limbs = n / 32, bits = n % 32;
  // All bits are shifted out, so the result is zero; through the branch above, a negative number
  // ends at -1 instead.
  if (limbs >= mag_.size()) return r;
  for (size_t i = limbs; i < mag_.size(); ++i) {
    uint32_t lo = mag_[i] >> bits;
    uint32_t hi = (bits != 0 && i + 1 < mag_.size()) ? mag_[i + 1] << (32 - bits) : 0;
    r.mag_.push_back(lo | hi);
  }
  r.trim();
  return r;
}

// Writes x as n limbs of two's complement by inverting the magnitude and adding 1. For -1 and n =
// 2, {1, 0} becomes two limbs of all ones.
Limbs BigInt::twos(const BigInt& x, size_t n) {
  Limbs w(n, 0);
  for (size_t i = 0; i < x.mag_.size() && i < n; ++i) w[i] = x.mag_[i];
  if (x.neg_) {
    uint64_t carry = 1;
    for (uint32_t& limb : w) {
      uint64_t t = static_cast<uint64_t>(~limb) + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  return w;
}

BigInt BigInt::fromTwos(Limbs w) {
  BigInt r;
  // The top bit is read as the sign, and a negative number is inverted and incremented to recover
  // its magnitude.
  bool neg = !w.empty() && (w.back() & 0x80000000u);
  if (neg) {
    uint64_t carry = 1;
    for (uint32_t& limb : w) {
      uint64_t t = static_cast<uint64_t>(~limb) + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  r.mag_ = std::move(w);
  r.neg_ = neg;
  r.trim();
  return r;
}

template <class F>
BigInt BigInt::bitwise(const BigInt& a, const BigInt& b, F f) {
  // The extra limb keeps the top bit free for the sign; without it 0x80000000 would come back
  // negative. Negative operands behave as if sign-extended without end, so -4 & 6 is 4.
  size_t n = std::max(a.mag_.size(), b.mag_.size()) + 1;
  Limbs x = twos(a, n), y = twos(b, n);
  for (size_t i = 0; i < n; ++i) x[i] = f(x[i], y[i]);
  return fromTwos(std::move(x));
}

BigInt BigInt::bitAnd(const BigInt& a, const BigInt& b) { return bitwise(a, b, [](uint32_t x, uint32_t y) { return x & y; }); }
BigInt BigInt::bitOr(const BigInt& a, const BigInt& b) { return bitwise(a, b, [](uint32_t x, uint32_t y) { return x | y; }); }
BigInt BigInt::bitXor(const BigInt& a, const BigInt& b) { return bitwise(a, b, [](uint32_t x, uint32_t y) { return x ^ y; }); }
BigInt BigInt::bitAndNot(const BigInt& a, const BigInt& b) {
  return bitwise(a, b, [](uint32_t x, uint32_t y) { return x & ~y; });
}
// In two's complement ~x equals -x - 1, so 5 becomes -6.
BigInt BigInt::bitNot() const { return -*this - fromInt(1); }

// Euclid's algorithm on magnitudes: 12 and 18 go through (18, 12) and (12, 6) to 6. If one
// argument is zero, the result is the magnitude of the other.
BigInt BigInt::gcd(BigInt a, BigInt b) {
  a.neg_ = false;
  b.neg_ = false;
  while (!b.isZero()) {
    BigInt r;
    divMod(a, b, nullptr, &r);
    a = std::move(b);
    b = std::move(r);
  }
  return a;
}

// ---- Value ----

Value Value::boolean(bool b) {
  Value v;
  v.kind_ = Kind::kBool;
  v.b_ = b;
  return v;
}

Value Value::string(std::string s) {
  Value v;
  v.kind_ = Kind::kString;
  // The text sits in shared storage and sv_ points into it, so copies of the value share one
  // string and their views stay valid.
  v.s_ = std::make_shared<const std::string>(std::move(s));
  v.sv_ = *v.s_;
  return v;
}

Value Value::stringView(std::string_view s) {
  Value v;
  v.kind_ = Kind::kString;
  // Nothing is copied or owned here: the caller must keep the bytes alive as long as the value or
  // a copy of it is used.
  v.sv_ = s;
  return v;
}

Value Value::integer(BigInt i) {
  Value v;
  v.kind_ = Kind::kInt;
  v.num_ = std::move(i);
  return v;
}

// Builds the normal form of a fraction: positive denominator, lowest terms, and zero as 0/1. 6
// over -4 becomes -6 over 4, then -3/2. isIntegral and compare depend on this form. den must not
// be zero.
Value Value::rational(BigInt num, BigInt den) {
  if (den.negative()) {
    num = -num;
    den = -den;
  }
  BigInt g = BigInt::gcd(num, den);
  if (!g.isZero() && !(g == BigInt::fromInt(1))) {
    BigInt::divMod(num, g, &num, nullptr);
    BigInt::divMod(den, g, &den, nullptr);
  }
  if (num.isZero()) den = BigInt::fromInt(1);
  Value v;
  v.kind_ = Kind::kFloat;
  v.num_ = std::move(num);
  v.den_ = std::move(den);
  return v;
}

Value Value::fromDouble(double f) {
  if (!std::isfinite(f)) return Value();
  int exp = 0;
  double m = std::frexp(f, &exp);
  // f = m * 2^exp with 0.5 <= |m| < 1: take 53 bits of mantissa.
  int64_t mant = static_cast<int64_t>(std::ldexp(m, 53));
  exp -= 53;
  if (mant == 0) return rational(BigInt(), BigInt::fromInt(1));
  // mant * 2^exp in lowest terms: an odd numerator over a power of two.
  while ((mant & 1) == 0 && exp < 0) {
    mant /= 2;
    ++exp;
  }
  Value v;
  v.kind_ = Kind::kFloat;
  v.num_ = BigInt::fromInt(mant);
  v.den_ = BigInt::fromInt(1);
  if (exp >= 0) {
    v.num_ = v.num_.shl(static_cast<size_t>(exp));
  } else {
    v.den_ = v.den_.shl(static_cast<size_t>(-exp));
  }
  return v;
}

namespace {

std::optional<BigInt> parseBase(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  BigInt r;
  BigInt b = BigInt::fromInt(base);
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    // The digit test accepts hex letters for any base; this check rejects what the base does not
    // have, such as 9 in octal.
    if (d >= base) return std::nullopt;
    r = r * b + BigInt::fromInt(d);
    // Tested after each digit, so a very long literal stops early instead of growing without
    // bound.
    if (r.bitLen() > kMaxBits) return std::nullopt;
  }
  return r;
}

BigInt pow10(size_t n) {
  BigInt r = BigInt::fromInt(1), ten = BigInt::fromInt(10);
  for (size_t i = 0; i < n; ++i) r = r * ten;
  return r;
}

}  // namespace

Value Value::fromLiteral(std::string_view lit, bool isFloat) {
  if (!lit.empty() && lit[0] == '\'') {
    // unquote checks the literal as a whole; unquoteChar then decodes the part between the quotes,
    // so 'a' gives the integer 97.
    auto s = go::unquote(lit);
    if (!s) return Value();
    char32_t r = 0;
    bool multi = false;
    std::string_view inner = lit.substr(1, lit.size() - 2);
    if (go::unquoteChar(inner, '\'', &r, &multi) == 0) return Value();
    return integer(static_cast<int64_t>(r));
  }
  // At most 18 digits stay below 10^18, so v cannot overflow. A leading 0 is left to the general
  // path, since it may start a base prefix or an octal number.
  if (!isFloat && !lit.empty() && lit.size() <= 18 && lit[0] != '0') {
    // A short decimal literal fits in 64 bits as it is.
    int64_t v = 0;
    bool plain = true;
    for (char c : lit) {
      if (c < '0' || c > '9') {
        plain = false;
        break;
      }
      v = v * 10 + (c - '0');
    }
    if (plain) return integer(v);
  }
  std::string s;
  // Digit separators are dropped without checking where they stand.
  for (char c : lit) {
    if (c != '_') s.push_back(c);
  }
  if (!isFloat) {
    int base = 10;
    std::string_view d = s;
    if (d.size() > 1 && d[0] == '0') {
      // Setting bit 0x20 lowercases a letter, so 0X and 0x are treated alike. A 0 followed by
      // anything but x, b or o means octal: 0755 is 493.
      char p = static_cast<char>(d[1] | 0x20);
      if (p == 'x') base = 16, d.remove_prefix(2);
      else if (p == 'b') base = 2, d.remove_prefix(2);
      else if (p == 'o') base = 8, d.remove_prefix(2);
      else base = 8, d.remove_prefix(1);
    }
    auto v = parseBase(d, base);
    if (!v) return Value();
    return integer(*v);
  }
  // Floating point: decimal mantissa with optional exponent, or a hex
  // mantissa with a binary exponent.
  bool hex = s.size() > 1 && s[0] == '0' && (s[1] | 0x20) == 'x';
  std::string_view body = s;
  if (hex) body.remove_prefix(2);
  size_t epos = body.find_first_of(hex ? "pP" : "eE");
  std::string_view mant = body.substr(0, epos);
  int64_t exp = 0;
  if (epos != std::string_view::npos) {
    std::string_view e = body.substr(epos + 1);
    bool eneg = false;
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) eneg = e[0] == '-', e.remove_prefix(1);
    // Six exponent digits at most keep exp small; larger exponents are refused by the range checks
    // below.
    if (e.empty() || e.size() > 6) return Value();
    for (char c : e) {
      if (c < '0' || c > '9') return Value();
      exp = exp * 10 + (c - '0');
    }
    if (eneg) exp = -exp;
  }
  std::string digits;
  int64_t fracDigits = 0;
  bool seenDot = false;
  // The mantissa is read as one integer without its dot, and the digits after the dot lower the
  // exponent. 1.25 becomes 125 with exp -2, that is 125/100, which rational reduces to 5/4.
  for (char c : mant) {
    if (c == '.') {
      seenDot = true;
      continue;
    }
    digits.push_back(c);
    if (seenDot) ++fracDigits;
  }
  if (digits.empty()) digits.push_back('0');
  auto num = parseBase(digits, hex ? 16 : 10);
  if (!num) return Value();
  BigInt den = BigInt::fromInt(1);
  if (hex) {
    // A hex digit after the dot is worth four binary places: 0x1.8p1 reads as 24 with exp 1 - 4 =
    // -3, so 24/8 = 3.
    exp -= 4 * fracDigits;
    if (exp > static_cast<int64_t>(kMaxBits) || -exp > static_cast<int64_t>(kMaxBits)) return Value();
    if (exp >= 0) *num = num->shl(static_cast<size_t>(exp));
    else den = den.shl(static_cast<size_t>(-exp));
  } else {
    exp -= fracDigits;
    // 10^1200 needs about 4000 bits: the bound of every constant.
    if (exp > 1200 || exp < -1200) return Value();
    if (exp >= 0) *num = *num * pow10(static_cast<size_t>(exp));
    else den = pow10(static_cast<size_t>(-exp));
  }
  return rational(std::move(*num), std::move(den));
}

bool Value::isIntegral() const {
  if (kind_ == Kind::kInt) return true;
  // Testing the denominator is enough because fractions are kept in lowest terms.
  return kind_ == Kind::kFloat && den_ == BigInt::fromInt(1);
}

std::optional<BigInt> Value::toInt() const {
  if (!isIntegral()) return std::nullopt;
  return num_;
}

Value Value::toFloat() const {
  if (kind_ == Kind::kInt) return rational(num_, BigInt::fromInt(1));
  // Bools, strings and unknown values come back unchanged, so callers check the kind afterwards.
  return *this;
}

namespace {

// The decimal expansion of num/den with `digits` significant digits, as
// text strtod can read ("1234567e-3").
std::string decimalText(const BigInt& num, const BigInt& den, int digits) {
  BigInt n = num, d = den;
  bool neg = n.negative();
  if (neg) n = -n;
  if (n.isZero()) return "0";
  // Scale so that the quotient has at least `digits` digits.
  int64_t scale = 0;
  int64_t nd = static_cast<int64_t>(n.toString().size()), dd = static_cast<int64_t>(d.toString().size());
  // The difference in digit counts estimates the size of the quotient. For 1/8 with 3 digits,
  // scale is 3, 1000 / 8 is 125, and the text is "125e-3". Digits beyond the quotient are cut off,
  // not rounded.
  scale = digits - (nd - dd);
  if (scale > 0) n = n * pow10(static_cast<size_t>(scale));
  else if (scale < 0) d = d * pow10(static_cast<size_t>(-scale));
  BigInt q;
  BigInt::divMod(n, d, &q, nullptr);
  std::string out = neg ? "-" : "";
  out += q.toString();
  out += 'e';
  out += std::to_string(-scale);
  return out;
}

}  // namespace

double Value::toDouble() const {
  // Exact operands: one correctly rounded conversion or division.
  if (kind_ == Kind::kInt && num_.bitLen() <= 53) return static_cast<double>(num_.toInt64());
  if (kind_ == Kind::kFloat && num_.bitLen() <= 53 && den_.bitLen() <= 53) {
    return static_cast<double>(num_.toInt64()) / static_cast<double>(den_.toInt64());
  }
  switch (kind_) {
    // Larger values go through decimal text so that strtod does the rounding; 40 digits are far
    // more than a double can hold.
    case Kind::kInt: return std::strtod(num_.toString().c_str(), nullptr);
    case Kind::kFloat: return std::strtod(decimalText(num_, den_, 40).c_str(), nullptr);
    default: return 0;
  }
}

std::string Value::toString() const {
  switch (kind_) {
    case Kind::kUnknown: return "unknown";
    case Kind::kBool: return b_ ? "true" : "false";
    case Kind::kString: {
      std::string out = "\"";
      for (char c : stringVal()) {
        // Only quotes and backslashes are escaped; other bytes, newlines included, are written as
        // they are.
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
      }
      return out + "\"";
    }
    case Kind::kInt: return num_.toString();
    case Kind::kFloat: {
      // A whole float prints in full and without a point, so 3.0 gives "3".
      if (den_ == BigInt::fromInt(1)) return num_.toString();
      // go/constant prints floats with %.6g.
      double f = toDouble();
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.6g", f);
      return buf;
    }
  }
  return "";
}

// ---- Operations ----

Value unaryOp(int op, const Value& x, bool* overflow) {
  switch (static_cast<Token>(op)) {
    case Token::kAdd: return x;
    case Token::kSub:
      if (x.kind() == Value::Kind::kInt) return Value::integer(-x.intVal());
      // The numerator carries the sign, so negating it is enough.
      if (x.kind() == Value::Kind::kFloat) return Value::rational(-x.intVal(), x.denominator());
      return Value();
    case Token::kXor:
      if (x.kind() == Value::Kind::kInt) return Value::integer(x.intVal().bitNot());
      return Value();
    case Token::kNot:
      if (x.kind() == Value::Kind::kBool) return Value::boolean(!x.boolVal());
      return Value();
    default: break;
  }
  (void)overflow;
  return Value();
}

namespace {

bool tooBig(const BigInt& b) { return b.bitLen() > kMaxBits; }

}  // namespace

Value binaryOp(const Value& x, int opi, const Value& y, bool intDiv, bool* overflow) {
  Token op = static_cast<Token>(opi);
  if (!x.known() || !y.known()) return Value();
  if (x.kind() == Value::Kind::kBool && y.kind() == Value::Kind::kBool) {
    if (op == Token::kLand) return Value::boolean(x.boolVal() && y.boolVal());
    if (op == Token::kLor) return Value::boolean(x.boolVal() || y.boolVal());
    return Value();
  }
  if (x.kind() == Value::Kind::kString && y.kind() == Value::Kind::kString) {
    if (op == Token::kAdd) {
      std::string sum;
      sum.reserve(x.stringVal().size() + y.stringVal().size());
      sum.append(x.stringVal()).append(y.stringVal());
      return Value::string(std::move(sum));
    }
    return Value();
  }
  // Two integers under / without intDiv skip this block and divide as fractions: 7 / 2 is 3 with
  // intDiv and 7/2 without.
  if (x.kind() == Value::Kind::kInt && y.kind() == Value::Kind::kInt && (op != Token::kQuo || intDiv)) {
    const BigInt& a = x.intVal();
    const BigInt& b = y.intVal();
    BigInt r;
    switch (op) {
      case Token::kAdd: r = a + b; break;
      case Token::kSub: r = a - b; break;
      case Token::kMul:
        // A product has as many bits as both factors together, or one fewer. Anything refused here
        // would be too big for certain, and it is refused before the work is done; the borderline
        // case is left to tooBig.
        if (a.bitLen() + b.bitLen() > kMaxBits + 1) {
          *overflow = true;
          return Value();
        }
        r = a * b;
        break;
      case Token::kQuo:
        // Division by zero returns an empty Value without setting overflow, which lets the caller
        // tell the two apart.
        if (b.isZero()) return Value();
        BigInt::divMod(a, b, &r, nullptr);
        break;
      case Token::kRem:
        if (b.isZero()) return Value();
        BigInt::divMod(a, b, nullptr, &r);
        break;
      case Token::kAnd: r = BigInt::bitAnd(a, b); break;
      case Token::kOr: r = BigInt::bitOr(a, b); break;
      case Token::kXor: r = BigInt::bitXor(a, b); break;
      case Token::kAndNot: r = BigInt::bitAndNot(a, b); break;
      default: return Value();
    }
    if (tooBig(r)) {
      *overflow = true;
      return Value();
    }
    return Value::integer(std::move(r));
  }
  // Rational arithmetic.
  Value fx = x.toFloat(), fy = y.toFloat();
  // Catches mixed kinds such as a string and a number, since toFloat converts only integers.
  if (fx.kind() != Value::Kind::kFloat || fy.kind() != Value::Kind::kFloat) return Value();
  const BigInt &an = fx.intVal(), &ad = fx.denominator(), &bn = fy.intVal(), &bd = fy.denominator();
  size_t bits = std::max({an.bitLen(), ad.bitLen(), bn.bitLen(), bd.bitLen()});
  // Cross-multiplying and adding can take twice the widest operand's bits plus one, so the limit
  // is tested before any product is formed.
  if (bits * 2 + 2 > kMaxBits) {
    *overflow = true;
    return Value();
  }
  switch (op) {
    case Token::kAdd: return Value::rational(an * bd + bn * ad, ad * bd);
    case Token::kSub: return Value::rational(an * bd - bn * ad, ad * bd);
    case Token::kMul: return Value::rational(an * bn, ad * bd);
    case Token::kQuo:
      if (bn.isZero()) return Value();
      // A negative divisor makes this denominator negative; rational moves the sign to the
      // numerator.
      return Value::rational(an * bd, ad * bn);
    default: return Value();
  }
}

Value shift(const Value& x, int opi, uint64_t s, bool* overflow) {
  // A float with a whole value may be shifted too: 1.0 << 3 is 8.
  auto i = x.toInt();
  if (!i) return Value();
  if (static_cast<Token>(opi) == Token::kShl) {
    // s is tested alone first so that the sum cannot wrap for a huge count. Zero stays zero
    // however far it is shifted.
    if (s > kMaxBits || i->bitLen() + s > kMaxBits) {
      if (!i->isZero()) {
        *overflow = true;
        return Value();
      }
      return Value::integer(BigInt());
    }
    return Value::integer(i->shl(static_cast<size_t>(s)));
  }
  // After so long a right shift only the sign is left: 0, or -1 for negatives, in line with the
  // floor rounding in shr.
  if (s > kMaxBits + 64) return Value::integer(i->negative() ? BigInt::fromInt(-1) : BigInt());
  return Value::integer(i->shr(static_cast<size_t>(s)));
}

bool compare(const Value& x, int opi, const Value& y) {
  Token op = static_cast<Token>(opi);
  int c = 0;
  if (x.kind() == Value::Kind::kBool && y.kind() == Value::Kind::kBool) {
    // Bools have no order, so c only tells equal from different and the ordering operators give
    // false.
    c = x.boolVal() == y.boolVal() ? 0 : 1;
    if (op == Token::kEql) return c == 0;
    if (op == Token::kNeq) return c != 0;
    return false;
  }
  if (x.kind() == Value::Kind::kString && y.kind() == Value::Kind::kString) {
    c = x.stringVal().compare(y.stringVal());
  } else if (x.kind() == Value::Kind::kInt && y.kind() == Value::Kind::kInt) {
    c = BigInt::cmp(x.intVal(), y.intVal());
  } else {
    Value fx = x.toFloat(), fy = y.toFloat();
    if (fx.kind() != Value::Kind::kFloat || fy.kind() != Value::Kind::kFloat) return false;
    // Denominators are positive, so cross-multiplying keeps the order without dividing: 1/3 and
    // 1/2 compare as 2 and 3.
    c = BigInt::cmp(fx.intVal() * fy.denominator(), fy.intVal() * fx.denominator());
  }
  switch (op) {
    case Token::kEql: return c == 0;
    case Token::kNeq: return c != 0;
    case Token::kLss: return c < 0;
    case Token::kLeq: return c <= 0;
    case Token::kGtr: return c > 0;
    case Token::kGeq: return c >= 0;
    default: return false;
  }
}

}  // namespace pivrawf::go::constant
