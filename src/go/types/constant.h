// Exact values of Go constant expressions (the role of go/constant).
//
// Untyped constants are exact: integers are arbitrary-precision, floating
// point constants are exact rationals, so `0.1 + 0.2 == 0.3` holds and
// `1 << 100 >> 98` is 4. Sizes are bounded (kMaxBits) so that a hostile
// file cannot make the checker allocate without limit; an operation whose
// result passes the bound reports overflow instead.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::go::constant {

// Bits an integer constant (or a rational's numerator and denominator)
// may hold; Go's own checker allows 512 bits for integers.
inline constexpr size_t kMaxBits = 4096;

// The limbs of a BigInt: a vector of uint32_t that keeps up to two limbs
// (every value that fits in 64 bits) in place, without allocating.
class Limbs {
 public:
  Limbs() noexcept {}
  explicit Limbs(size_t n, uint32_t v = 0) { assign(n, v); }
  Limbs(const Limbs& o) {
    if (o.size_ <= kInline) {
      // Small values (the usual case) copy without a loop.
      inline_[0] = o.size_ > 0 ? o.data()[0] : 0;
      inline_[1] = o.size_ > 1 ? o.data()[1] : 0;
      size_ = o.size_;
      return;
    }
    *this = o;
  }
  Limbs(Limbs&& o) noexcept { *this = std::move(o); }
  ~Limbs() {
    if (cap_ > kInline) delete[] heap_;
  }
  Limbs& operator=(const Limbs& o) {
    if (this == &o) return *this;
    size_ = 0;
    reserve(o.size_);
    std::copy(o.begin(), o.end(), data());
    size_ = o.size_;
    return *this;
  }
  Limbs& operator=(Limbs&& o) noexcept {
    if (this == &o) return *this;
    if (o.cap_ > kInline) {
      if (cap_ > kInline) delete[] heap_;
      heap_ = o.heap_;
      cap_ = o.cap_;
      size_ = o.size_;
      o.cap_ = kInline;
      o.size_ = 0;
      return *this;
    }
    size_ = o.size_;
    std::copy(o.begin(), o.end(), data());
    o.size_ = 0;
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t* data() { return cap_ > kInline ? heap_ : inline_; }
  const uint32_t* data() const { return cap_ > kInline ? heap_ : inline_; }
  uint32_t* begin() { return data(); }
  uint32_t* end() { return data() + size_; }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size_; }
  uint32_t& operator[](size_t i) { return data()[i]; }
  uint32_t operator[](size_t i) const { return data()[i]; }
  uint32_t back() const { return data()[size_ - 1]; }
  void pop_back() { --size_; }
  void push_back(uint32_t v) {
    if (size_ == cap_) reserve(size_t{cap_} * 2);
    data()[size_++] = v;
  }
  void assign(size_t n, uint32_t v) {
    size_ = 0;
    reserve(n);
    std::fill(data(), data() + n, v);
    size_ = static_cast<uint32_t>(n);
  }
  friend bool operator==(const Limbs& a, const Limbs& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  static constexpr uint32_t kInline = 2;
  void reserve(size_t n) {
    if (n <= cap_) return;
    uint32_t* p = new uint32_t[n];
    std::copy(begin(), end(), p);
    if (cap_ > kInline) delete[] heap_;
    heap_ = p;
    cap_ = static_cast<uint32_t>(n);
  }
  uint32_t size_ = 0;
  uint32_t cap_ = kInline;
  union {
    uint32_t inline_[kInline] = {0, 0};
    uint32_t* heap_;
  };
};

// A signed arbitrary-precision integer.
class BigInt {
 public:
  BigInt() = default;
  static BigInt fromInt(int64_t v);
  static BigInt fromUint(uint64_t v);
  // Decimal digits only (no sign); nullopt when empty or malformed.
  static std::optional<BigInt> parseDecimal(std::string_view digits);

  bool isZero() const { return mag_.empty(); }
  bool negative() const { return neg_; }
  int sign() const { return isZero() ? 0 : (neg_ ? -1 : 1); }
  size_t bitLen() const;
  bool fitsInt64() const;
  bool fitsUint64() const;
  int64_t toInt64() const;    // REQUIRES: fitsInt64()
  uint64_t toUint64() const;  // low 64 bits of the magnitude, two's complement for negatives
  double toDouble() const;
  std::string toString() const;

  BigInt operator-() const;
  friend BigInt operator+(const BigInt& a, const BigInt& b);
  friend BigInt operator-(const BigInt& a, const BigInt& b);
  friend BigInt operator*(const BigInt& a, const BigInt& b);
  // Truncated division and remainder, as Go's / and % on integers.
  // REQUIRES: b non-zero.
  static void divMod(const BigInt& a, const BigInt& b, BigInt* q, BigInt* r);
  BigInt shl(size_t n) const;
  BigInt shr(size_t n) const;  // arithmetic (floor) shift
  static BigInt bitAnd(const BigInt& a, const BigInt& b);
  static BigInt bitOr(const BigInt& a, const BigInt& b);
  static BigInt bitXor(const BigInt& a, const BigInt& b);
  static BigInt bitAndNot(const BigInt& a, const BigInt& b);
  BigInt bitNot() const;  // -x - 1
  static BigInt gcd(BigInt a, BigInt b);
  static int cmp(const BigInt& a, const BigInt& b);
  friend bool operator==(const BigInt& a, const BigInt& b) { return a.neg_ == b.neg_ && a.mag_ == b.mag_; }

 private:
  void trim();
  static int cmpMag(const Limbs& a, const Limbs& b);
  static Limbs addMag(const Limbs& a, const Limbs& b);
  static Limbs subMag(const Limbs& a, const Limbs& b);
  static Limbs twos(const BigInt& x, size_t n);
  static BigInt fromTwos(Limbs w);
  template <class F>
  static BigInt bitwise(const BigInt& a, const BigInt& b, F f);

  bool neg_ = false;
  Limbs mag_;  // little-endian limbs, no leading zeros
};

// A constant value: unknown (after an error), bool, string, integer or an
// exact rational (floating-point constants).
class Value {
 public:
  enum class Kind : uint8_t { kUnknown, kBool, kString, kInt, kFloat };

  Value() = default;
  static Value boolean(bool b);
  static Value string(std::string s);
  // A string constant whose bytes are not copied: they must outlive every
  // use of the value (the source text of a literal without escapes).
  static Value stringView(std::string_view s);
  static Value integer(BigInt i);
  static Value integer(int64_t i) { return integer(BigInt::fromInt(i)); }
  // A rational num/den, normalised; an integral rational stays kFloat.
  static Value rational(BigInt num, BigInt den);
  static Value fromDouble(double f);
  // A Go integer, float or rune literal as written ("0x1F", "1_000", "1e3",
  // "'a'"); unknown when malformed or too large.
  static Value fromLiteral(std::string_view lit, bool isFloat);

  Kind kind() const { return kind_; }
  bool known() const { return kind_ != Kind::kUnknown; }
  bool boolVal() const { return b_; }
  std::string_view stringVal() const { return sv_; }
  // A string value made by stringView (its bytes live elsewhere).
  bool borrowedString() const { return kind_ == Kind::kString && s_ == nullptr; }
  const BigInt& intVal() const { return num_; }  // kInt: the value; kFloat: numerator
  const BigInt& denominator() const { return den_; }
  // kFloat whose value is a whole number, or kInt.
  bool isIntegral() const;
  // The value as an integer (kInt, or an integral kFloat).
  std::optional<BigInt> toInt() const;
  // The value as a rational (kInt becomes x/1).
  Value toFloat() const;
  double toDouble() const;  // nearest float64 (inf when out of range)
  // Go's %v of the exact value as go/constant prints it ("3", "0.1", "true", "\"a\"").
  std::string toString() const;

  // Makes this value stringView(s), in place.
  void setStringView(std::string_view s) {
    if (kind_ != Kind::kUnknown) *this = Value();
    kind_ = Kind::kString;
    sv_ = s;
  }

  // Whether o holds this very value in the same representation (the same
  // string storage, equal numbers): assigning o to this would change
  // nothing.
  bool sameAs(const Value& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
      case Kind::kUnknown: return true;
      case Kind::kBool: return b_ == o.b_;
      case Kind::kString: return s_ == o.s_ && sv_.data() == o.sv_.data() && sv_.size() == o.sv_.size();
      case Kind::kInt:
      case Kind::kFloat: return num_ == o.num_ && den_ == o.den_;
    }
    return false;
  }

 private:
  Kind kind_ = Kind::kUnknown;
  bool b_ = false;
  // String values are shared between copies (the checker copies constants
  // freely); never modified after creation. sv_ is the value's text: in *s_,
  // or borrowed (s_ null).
  std::shared_ptr<const std::string> s_;
  std::string_view sv_;
  BigInt num_;
  BigInt den_;
};

// The operators; `op` is a token::Token value. Results are unknown when
// an operand is unknown. Integer division by zero must be rejected by
// the caller. `overflow` is set when the result exceeds kMaxBits.
Value unaryOp(int op, const Value& x, bool* overflow);
// Arithmetic on two values of the same kind class (both numeric, both
// strings, both booleans); mixed int/float operands are promoted.
// intDiv: `/` on integer operands truncates.
Value binaryOp(const Value& x, int op, const Value& y, bool intDiv, bool* overflow);
Value shift(const Value& x, int op, uint64_t s, bool* overflow);
bool compare(const Value& x, int op, const Value& y);

}  // namespace pivrawf::go::constant
