/*
 * Holds the JSON document model and its conversions: a decoder that keeps each number as its
 * source text, an encoder with optional indentation, and a plain rendering in the style of Go's
 * fmt. Decoding runs through Parser, which loops over explicit stacks and hands each closed
 * non-empty object to Object::fromDecoded to be sorted and rid of repeated keys. Encoding runs
 * through Encoder, which walks a Value recursively and writes into the caller's string. An Object
 * is either sorted by key or in insertion order, and lookup, insertion and comparison choose their
 * path by that flag.
 */
#include "base/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "base/format.h"
#include "base/goformat.h"
#include "base/strings.h"

namespace pivrawf::json {

// ---- Object ----

size_t Object::lowerBound(std::string_view key) const {
  // Gives the index of the first member whose key is not less than `key`, or members_.size() if
  // there is none. This holds only while members_ is sorted, so callers rule out ordered_ first.
  auto it = std::lower_bound(members_.begin(), members_.end(), key,
                             [](const Member& m, std::string_view k) { return m.key < k; });
  return static_cast<size_t>(it - members_.begin());
}

// An ordered object is searched from front to back, since its members stand in insertion order; a
// sorted one is bisected. The pointer refers into members_, so a later insertion or erase can
// leave it dangling.
const Value* Object::find(std::string_view key) const {
  if (ordered_) {
    for (const Member& m : members_) {
      if (m.key == key) return &m.value;
    }
    return nullptr;
  }
  size_t i = lowerBound(key);
  return i < members_.size() && members_[i].key == key ? &members_[i].value : nullptr;
}

Value* Object::find(std::string_view key) {
  return const_cast<Value*>(static_cast<const Object*>(this)->find(key));
}

// An existing key has its value replaced in place, so the member keeps its position. A new key
// goes to the end of an ordered object, and otherwise to its sorted place, which find's bisection
// depends on. The returned reference lasts only until members_ next gains or loses a member.
Value& Object::set(std::string key, Value value) {
  if (Value* existing = find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  if (ordered_) {
    members_.push_back(Member{std::move(key), std::move(value)});
    return members_.back().value;
  }
  size_t i = lowerBound(key);
  auto it = members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(i), Member{std::move(key), std::move(value)});
  return it->value;
}

// A lookup that misses inserts the key with a default Value, so use find or get where reading must
// not change the object.
Value& Object::operator[](std::string_view key) {
  if (Value* existing = find(key)) return *existing;
  return set(std::string(key), Value());
}

// The linear scan serves both forms. Removing a member leaves the others in their relative order,
// so a sorted object stays sorted.
bool Object::erase(std::string_view key) {
  for (auto it = members_.begin(); it != members_.end(); ++it) {
    if (it->key == key) {
      members_.erase(it);
      return true;
    }
  }
  return false;
}

// Takes members in document order and returns a sorted object with one member per key. For b=1,
// a=2, b=3 the stable sort gives a=2, b=1, b=3, and the merge after it leaves a=2, b=3.
Object Object::fromDecoded(std::vector<Member> members) {
  Object o;
  bool sorted = true;
  // The comparison is strict, so equal neighbours count as unsorted too and repeated keys cannot
  // slip past the merge below.
  for (size_t i = 1; i < members.size() && sorted; ++i) sorted = members[i - 1].key < members[i].key;
  if (!sorted) {
    auto byKey = [](const Member& a, const Member& b) { return a.key < b.key; };
    if (members.size() <= 32) {
      // Insertion sort: stable, in place, and quickest for the small
      // objects documents are made of.
      for (size_t i = 1; i < members.size(); ++i) {
        // A member whose key equals its left neighbour's also stays where it is, which is what
        // keeps this sort stable.
        if (!byKey(members[i], members[i - 1])) continue;
        Member m = std::move(members[i]);
        size_t j = i;
        for (; j > 0 && byKey(m, members[j - 1]); --j) members[j] = std::move(members[j - 1]);
        members[j] = std::move(m);
      }
    } else {
      std::stable_sort(members.begin(), members.end(), byKey);
    }
    // Of equal keys the last in the document wins.
    size_t out = 0;
    // `out` counts the members kept so far and never passes i. For a repeated key only the value
    // moves into the slot already kept, and a further repeat overwrites it again.
    for (size_t i = 0; i < members.size(); ++i) {
      if (out > 0 && members[out - 1].key == members[i].key) {
        members[out - 1].value = std::move(members[i].value);
      } else {
        // Until the first repeat `out` equals i, and moving a member onto itself could empty it.
        if (out != i) members[out] = std::move(members[i]);
        ++out;
      }
    }
    members.resize(out);
  }
  o.members_ = std::move(members);
  return o;
}

// Two sorted objects can be compared position by position. If either is ordered, position must not
// count, so each member of a is looked up in b; with equal sizes and no repeated keys that settles
// equality.
bool operator==(const Object& a, const Object& b) {
  if (a.members_.size() != b.members_.size()) return false;
  if (!a.ordered_ && !b.ordered_) return a.members_ == b.members_;
  for (const Member& m : a.members_) {
    const Value* other = b.find(m.key);
    if (other == nullptr || !(*other == m.value)) return false;
  }
  return true;
}

// ---- Value ----

Value::~Value() {
  if (!isArray() && !isObject()) return;
  // Counts the container destructors now nested on this thread. Resetting v_ destroys the
  // children, which enter this destructor one level deeper, so without a bound a deeply nested
  // document could exhaust the call stack.
  static thread_local int depth = 0;
  if (depth < 256) {
    ++depth;
    v_ = std::monostate{};
    --depth;
    return;
  }
  // Past a modest depth, move descendants onto a work list so that each is
  // destroyed with empty children.
  std::vector<Value> pending;
  auto takeChildren = [&pending](Value& v) {
    if (v.isArray()) {
      for (Value& e : v.asArray()) pending.push_back(std::move(e));
      v.asArray().clear();
    } else if (v.isObject()) {
      for (Member& m : v.asObject()) pending.push_back(std::move(m.value));
    }
  };
  takeChildren(*this);
  // Each value hands its children to the list before it goes out of scope, so its own destructor
  // finds nothing to descend into. The nesting then takes up heap space in `pending` and not call
  // stack.
  while (!pending.empty()) {
    Value v = std::move(pending.back());
    pending.pop_back();
    takeChildren(v);
  }
}

// Numbers are held as text, so the layout is settled here and not when encoding: 1e21 becomes
// "1e+21".
Value Value::fromDouble(double v) { return number(goformat::formatJSONFloat(v)); }

const Value* Value::get(std::string_view key) const {
  return isObject() ? asObject().find(key) : nullptr;
}

Value* Value::get(std::string_view key) { return isObject() ? asObject().find(key) : nullptr; }

namespace {
const std::string kNoText;
}  // namespace

// A missing key and a value of another kind both give the shared empty text; a caller that must
// tell them apart needs find.
const std::string& Object::getString(std::string_view key) const {
  const Value* v = find(key);
  return v != nullptr && v->isString() ? v->asString() : kNoText;
}

const std::string& Value::getString(std::string_view key) const {
  return isObject() ? asObject().getString(key) : kNoText;
}

// The whole text has to be an integer within int64_t. "12" gives 12, while "1.0" and "1e3" stop
// the scan early and give nullopt, as does 9223372036854775808, which is one past the maximum.
std::optional<int64_t> Value::toInt64() const {
  if (!isNumber()) return std::nullopt;
  const std::string& t = numberText();
  int64_t out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return out;
}

std::optional<double> Value::toDouble() const {
  if (!isNumber()) return std::nullopt;
  const std::string& t = numberText();
  double out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ptr != t.data() + t.size()) return std::nullopt;
  // A magnitude that double cannot hold, such as 1e400, is reported as out of range and gives
  // nullopt, not infinity.
  if (r.ec != std::errc()) return std::nullopt;
  return out;
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::kNull: return "null";
    case Kind::kBool: return "bool";
    case Kind::kNumber: return "number";
    case Kind::kString: return "string";
    case Kind::kArray: return "array";
    case Kind::kObject: return "object";
  }
  return "value";
}

// ---- Decoding ----

namespace {

// Limits how many non-empty containers may be open at once. The parser does not recurse, but
// Encoder::value and appendDefaultText go at least one call deeper for each level of what it
// produces.
constexpr size_t kMaxDepth = 10000;

// Go's quoteChar for syntax error messages.
std::string quoteChar(unsigned char c) {
  // The two quote marks are handled apart because the message uses single quotes, while str::quote
  // escapes for double ones. For other bytes its outer marks are cut off and replaced.
  if (c == '\'') return "'\\''";
  if (c == '"') return "'\"'";
  std::string q = str::quote([&] {
    std::string s;
    str::appendRune(s, c);
    return s;
  }());
  return "'" + q.substr(1, q.size() - 2) + "'";
}

// Containers under construction. Their elements and members wait on two
// shared stacks and move into an exactly sized vector when the container
// closes, so no container grows element by element. The stacks outlive
// one parse on their thread, so a thread that decodes many small
// documents grows them once instead of for every document.
struct Frame {
  bool isObject;
  size_t start;  // first index of this container's entries on its stack
};

struct ParserStacks {
  std::vector<Frame> frames;
  std::vector<Value> elements;
  std::vector<Member> members;
  // Set while a Parser holds these stacks, so that a second one on the same thread does not mix
  // its entries in.
  bool inUse = false;
};
thread_local ParserStacks threadStacks;

// Reads one value from the front of the text and does not judge what follows it. The text is held
// as a view, so it must outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view data) : d_(data), stacks_(threadStacks.inUse ? ownStacks_ : threadStacks) {
    stacks_.inUse = true;
  }
  ~Parser() {
    // A failed parse leaves entries behind.
    stacks_.frames.clear();
    // clear() keeps the capacity, which is what the next parse on this thread gains from.
    stacks_.elements.clear();
    stacks_.members.clear();
    stacks_.inUse = false;
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // After parse() this is just past the value, with any white space behind it unread, or where
  // reading stopped if it failed.
  size_t pos() const { return pos_; }

  Result<Value> parse() {
    skipSpace();
    // Input with nothing but white space gives "EOF", while input that breaks off inside a value
    // gives "unexpected EOF".
    if (pos_ >= d_.size()) return fail(Error("EOF"));
    return parseValue();
  }

 private:
  bool atEnd() const { return pos_ >= d_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(d_[pos_]); }

  void skipSpace() {
    while (pos_ < d_.size()) {
      char c = d_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  // Blames the byte at pos_, so a caller must not step past the offending byte first. At the end
  // of the input the context is dropped.
  Error syntax(std::string_view context) {
    if (atEnd()) return Error("unexpected EOF");
    return Error("invalid character " + quoteChar(peek()) + " " + std::string(context));
  }

  // Everything from `start` up belongs to the closing array, because arrays nested in it have
  // already cut the stack back to their own start.
  Value closeArray(size_t start) {
    Array a(std::make_move_iterator(elements_.begin() + static_cast<std::ptrdiff_t>(start)),
            std::make_move_iterator(elements_.end()));
    elements_.resize(start);
    return Value(std::move(a));
  }

  // The members leave the stack in document order, which fromDecoded needs for the last of equal
  // keys to win.
  Value closeObject(size_t start) {
    std::vector<Member> m(std::make_move_iterator(members_.begin() + static_cast<std::ptrdiff_t>(start)),
                          std::make_move_iterator(members_.end()));
    members_.resize(start);
    return Value(Object::fromDecoded(std::move(m)));
  }

  // The outer loop reads a scalar or opens a container; the inner loop stores finished values and
  // closes containers. In {"a":[1]} the key a waits on members_ and 1 goes onto elements_. The ']'
  // makes an array of it, which the next inner round stores under a, and '}' then closes the
  // object. With no frame left, that object is the result.
  Result<Value> parseValue() {
    std::vector<Frame>& stack = stacks_.frames;
    while (true) {
      skipSpace();
      if (atEnd()) return fail(Error("unexpected EOF"));
      Value v;
      unsigned char c = peek();
      if (c == '{' || c == '[') {
        // Tested before pos_ moves, so that the message names the bracket that went too deep.
        if (stack.size() >= kMaxDepth) return fail(syntax("exceeded max depth"));
        ++pos_;
        skipSpace();
        if (c == '{') {
          // An empty container is finished on the spot and gets no frame. A closing bracket is
          // accepted early only here, so one that follows a comma, as in [1,], is an error.
          if (!atEnd() && peek() == '}') {
            ++pos_;
            v = Value(Object{});
          } else {
            stack.push_back(Frame{true, members_.size()});
            if (Error e = parseKey()) return fail(e);
            continue;
          }
        } else {
          if (!atEnd() && peek() == ']') {
            ++pos_;
            v = Value(Array{});
          } else {
            stack.push_back(Frame{false, elements_.size()});
            continue;
          }
        }
      } else if (c == '"') {
        std::string s;
        if (Error e = parseString(s)) return fail(e);
        v = Value(std::move(s));
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        auto n = parseNumber();
        if (!n) return fail(n.error());
        v = std::move(*n);
      } else if (c == 't') {
        if (Error e = literal("true")) return fail(e);
        v = Value(true);
      } else if (c == 'f') {
        if (Error e = literal("false")) return fail(e);
        v = Value(false);
      } else if (c == 'n') {
        // v is left as constructed, which stands for null.
        if (Error e = literal("null")) return fail(e);
      } else {
        return fail(syntax("looking for beginning of value"));
      }

      // Hand the finished value to its container, closing containers as
      // their ends arrive.
      while (true) {
        if (stack.empty()) return v;
        Frame top = stack.back();
        skipSpace();
        if (top.isObject) {
          // parseKey left this member on the stack without a value. Any objects nested in that
          // value have cut their own members away by now, so back() is this frame's member again.
          members_.back().value = std::move(v);
          if (atEnd()) return fail(Error("unexpected EOF"));
          if (peek() == ',') {
            ++pos_;
            skipSpace();
            if (Error e = parseKey()) return fail(e);
            break;
          }
          if (peek() != '}') return fail(syntax("after object key:value pair"));
          ++pos_;
          v = closeObject(top.start);
        } else {
          elements_.push_back(std::move(v));
          if (atEnd()) return fail(Error("unexpected EOF"));
          if (peek() == ',') {
            ++pos_;
            break;
          }
          if (peek() != ']') return fail(syntax("after array element"));
          ++pos_;
          v = closeArray(top.start);
        }
        // The frame goes only after its container is built; v then goes round again as a value for
        // the frame below, or as the result.
        stack.pop_back();
      }
    }
  }

  // At the start of an object key: the key, then the colon. The member
  // waits on the member stack for its value.
  Error parseKey() {
    if (atEnd()) return Error("unexpected EOF");
    if (peek() != '"') return syntax("looking for beginning of object key string");
    // The key is decoded straight into the new member. parseString does not touch members_, so the
    // reference stays valid. After a failure the half-made member stays until the destructor
    // clears the stack.
    if (Error e = parseString(members_.emplace_back().key)) return e;
    skipSpace();
    if (atEnd()) return Error("unexpected EOF");
    if (peek() != ':') return syntax("after object key");
    ++pos_;
    return {};
  }

  Error literal(std::string_view word) {
    // The cursor stops on the first byte that differs: "nulx" names x and expects l, whereas "nul"
    // runs into the end of the input.
    for (size_t i = 0; i < word.size(); ++i) {
      if (atEnd()) return Error("unexpected EOF");
      if (d_[pos_] != word[i]) {
        return syntax("in literal " + std::string(word) + " (expecting " + quoteChar(word[i]) + ")");
      }
      ++pos_;
    }
    return {};
  }

  static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

  // Checks the number grammar but converts nothing, so 1.50 keeps its last zero and a 30-digit
  // integer keeps its digits.
  Result<Value> parseNumber() {
    size_t start = pos_;
    if (peek() == '-') {
      ++pos_;
      if (atEnd()) return fail(Error("unexpected EOF"));
      if (!isDigit(peek())) return fail(syntax("in numeric literal"));
    }
    // A leading zero stands alone. In 01 the number ends after the 0, and the 1 is then refused as
    // stray text behind a value.
    if (peek() == '0') {
      ++pos_;
    } else {
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    if (!atEnd() && peek() == '.') {
      ++pos_;
      if (atEnd()) return fail(Error("unexpected EOF"));
      if (!isDigit(peek())) return fail(syntax("after decimal point in numeric literal"));
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
      if (atEnd()) return fail(Error("unexpected EOF"));
      if (!isDigit(peek())) return fail(syntax("in exponent of numeric literal"));
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    return Value::number(std::string(d_.substr(start, pos_ - start)));
  }

  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Reads four hex digits after "\u"; -1 on error (error set).
  int readHex4(Error& err) {
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      if (atEnd()) {
        err = Error("unexpected EOF");
        return -1;
      }
      // On a bad digit pos_ stays where it is, so that the message names that character.
      int h = hexValue(d_[pos_]);
      if (h < 0) {
        err = syntax("in \\u hexadecimal character escape");
        return -1;
      }
      v = v * 16 + h;
      ++pos_;
    }
    return v;
  }

  // The string at the cursor, unquoted and unescaped, into `out` (empty).
  Error parseString(std::string& out) {
    ++pos_;  // opening quote
    // Text is copied in runs, and runStart marks the first byte not yet appended. It has to be set
    // to pos_ after each escape or multi-byte character, or source bytes would be copied a second
    // time.
    size_t runStart = pos_;
    while (true) {
      // Fast path: plain ASCII without escapes.
      while (pos_ < d_.size()) {
        auto c = static_cast<unsigned char>(d_[pos_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++pos_;
      }
      out.append(d_.substr(runStart, pos_ - runStart));
      if (atEnd()) return Error("unexpected EOF");
      auto c = peek();
      if (c == '"') {
        ++pos_;
        return {};
      }
      if (c < 0x20) return syntax("in string literal");
      if (c >= 0x80) {
        str::Rune r = str::decodeRune(d_.substr(pos_));
        // Width 1 marks a byte that is not valid UTF-8, and it is replaced by U+FFFD. A U+FFFD
        // that really stands in the text is three bytes wide and is copied as it is.
        if (r.rune == str::kRuneError && r.width == 1) {
          str::appendRune(out, str::kRuneError);
        } else {
          out.append(d_.substr(pos_, r.width));
        }
        pos_ += r.width;
        runStart = pos_;
        continue;
      }
      // Escape.
      ++pos_;
      if (atEnd()) return Error("unexpected EOF");
      char e = d_[pos_];
      switch (e) {
        case '"': case '\\': case '/': out.push_back(e); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          ++pos_;
          Error err;
          int r = readHex4(err);
          if (r < 0) return err;
          char32_t rune = static_cast<char32_t>(r);
          if (rune >= 0xD800 && rune < 0xDC00) {
            // A high surrogate pairs with a following "\uDC00".."\uDFFF".
            if (pos_ + 1 < d_.size() && d_[pos_] == '\\' && d_[pos_ + 1] == 'u') {
              size_t save = pos_;
              pos_ += 2;
              Error err2;
              int low = readHex4(err2);
              if (low < 0) return err2;
              if (low >= 0xDC00 && low < 0xE000) {
                rune = 0x10000 + ((rune - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
              } else {
                pos_ = save;
                rune = str::kRuneError;
              }
            } else {
              rune = str::kRuneError;
            }
          } else if (rune >= 0xDC00 && rune < 0xE000) {
            rune = str::kRuneError;
          }
          str::appendRune(out, rune);
          // readHex4 has already passed the digits, so this case must not reach the shared ++pos_
          // below, which would skip a character.
          runStart = pos_;
          continue;
        }
        default:
          return syntax("in string escape code");
      }
      ++pos_;
      runStart = pos_;
    }
  }

  std::string_view d_;
  size_t pos_ = 0;
  // The order of declaration matters: stacks_ may bind to ownStacks_, and elements_ and members_
  // are initialized through stacks_.
  ParserStacks ownStacks_;  // when the thread's are in use
  ParserStacks& stacks_;
  std::vector<Value>& elements_ = stacks_.elements;
  std::vector<Member>& members_ = stacks_.members;
};

bool onlySpace(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

Result<Value> decodeFirst(std::string_view data, size_t* consumed) {
  Parser p(data);
  auto v = p.parse();
  // Set after a failure as well, where it tells how far reading got.
  if (consumed != nullptr) *consumed = p.pos();
  return v;
}

// The text must hold exactly one value, with only white space behind it. Anything else there is
// decoded once more just to choose the message: "{} {}" reports multiple values, while "{} x"
// reports trailing content and wraps the parser's error for x.
Result<Value> decodeJSONLossless(std::string_view data, const TrailingMessages& messages) {
  size_t used = 0;
  auto v = decodeFirst(data, &used);
  if (!v) return v;
  std::string_view rest = data.substr(used);
  if (onlySpace(rest)) return v;
  size_t extraUsed = 0;
  auto extra = decodeFirst(rest, &extraUsed);
  if (extra) return fail(Error(messages.multipleValues));
  return fail(errorf(messages.trailingFormat, extra.error()));
}

Result<Value> decodeJSONLossless(std::string_view data) {
  static const TrailingMessages kMessages{"JSON 包含多个顶层值", "JSON 尾部包含非法内容: %w"};
  return decodeJSONLossless(data, kMessages);
}

Result<Value> decodeStrictJSON(std::string_view data) {
  static const TrailingMessages kMessages{"JSON contains multiple top-level values",
                                          "JSON has invalid trailing content: %w"};
  return decodeJSONLossless(data, kMessages);
}

Error notAnObjectError(const Value& v) {
  return errorf("json: cannot unmarshal %s into Go value of type map[string]interface {}", kindName(v.kind()));
}

// ---- Encoding ----

namespace {

// How each byte is written inside a string: as itself, escaped, or (a lead
// byte of a multi-byte sequence) after a check of the sequence.
enum ByteClass : uint8_t { kPlain, kEscape, kHTML, kMultiByte };

constexpr std::array<uint8_t, 256> makeByteClasses() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = kEscape;
  t['"'] = kEscape;
  t['\\'] = kEscape;
  t['<'] = kHTML;
  t['>'] = kHTML;
  t['&'] = kHTML;
  for (int c = 0x80; c < 0x100; ++c) t[c] = kMultiByte;
  return t;
}
constexpr std::array<uint8_t, 256> kByteClasses = makeByteClasses();

// Bytes a string can hold and still be written as they are between quotes,
// with and without HTML escaping.
constexpr std::array<uint8_t, 256> makeSpecialBytes(bool escapeHTML) {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    uint8_t cls = kByteClasses[c];
    // Nonzero marks a byte that rules out plain copying. Bytes from 0x80 up are marked in both
    // tables, because their sequences have to be checked first.
    t[c] = cls != kPlain && (cls != kHTML || escapeHTML);
  }
  return t;
}
constexpr std::array<uint8_t, 256> kSpecialWithHTML = makeSpecialBytes(true);
constexpr std::array<uint8_t, 256> kSpecialWithoutHTML = makeSpecialBytes(false);

const uint8_t* specialBytes(bool escapeHTML) {
  return escapeHTML ? kSpecialWithHTML.data() : kSpecialWithoutHTML.data();
}

}  // namespace

// A false result does not prove that an escape is needed, since well-formed non-ASCII text gives
// false too. Empty text gives true.
bool quotesVerbatim(std::string_view s, bool escapeHTML) {
  const uint8_t* special = specialBytes(escapeHTML);
  return std::none_of(s.begin(), s.end(), [&](char c) { return special[static_cast<unsigned char>(c)]; });
}

void appendQuoted(std::string& out, std::string_view s, bool escapeHTML) {
  if (quotesVerbatim(s, escapeHTML)) {
    out += '"';
    out += s;
    out += '"';
    return;
  }
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t start = 0;
  size_t i = 0;
  // Bytes from `start` up to i are accepted but not yet written. Each branch that writes a
  // replacement flushes them first and then sets `start` behind the bytes it replaced.
  auto flush = [&](size_t upTo) { out.append(s.data() + start, upTo - start); };
  while (i < n) {
    const unsigned char c = p[i];
    const uint8_t cls = kByteClasses[c];
    if (cls == kPlain || (cls == kHTML && !escapeHTML)) {
      ++i;
      continue;
    }
    if (cls == kMultiByte) {
      // Well-formed two- and three-byte sequences other than U+2028 and
      // U+2029 pass as they are; everything else takes the full decoder.
      if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
        i += 2;
        continue;
      }
      // 0xE2 is left out because it leads U+2028 and U+2029. 0xE0 and 0xED go to the decoder as
      // well, since not every continuation byte may follow them.
      if (c >= 0xE1 && c <= 0xEC && c != 0xE2 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
          (p[i + 2] & 0xC0) == 0x80) {
        i += 3;
        continue;
      }
      str::Rune r = str::decodeRune(s.substr(i));
      if (r.rune == str::kRuneError && r.width == 1) {
        flush(i);
        out += "\\ufffd";
        start = ++i;
        continue;
      }
      if (r.rune == 0x2028 || r.rune == 0x2029) {
        flush(i);
        out += r.rune == 0x2028 ? "\\u2028" : "\\u2029";
        i += r.width;
        start = i;
        continue;
      }
      i += r.width;
      continue;
    }
    flush(i);
    switch (c) {
      case '\\': case '"':
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
        break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
    start = ++i;
  }
  flush(n);
  out.push_back('"');
}

namespace {

// Writes into the caller's string through a cursor: the string is grown
// ahead, unfilled, and cut to what was written at the end, so each of the
// many short pieces costs one bounds check and a copy.
class Encoder {
 public:
  // Output is added behind what `out` already holds, since len_ starts at its size. The options
  // are kept by reference and must outlive the encoder.
  Encoder(std::string& out, const EncodeOptions& o)
      : out_(out),
        o_(o),
        pretty_(!o.indent.empty() || !o.prefix.empty()),
        special_(specialBytes(o.escapeHTML)),
        len_(out.size()) {
    if (pretty_) newlines_ = preparedNewlines(o);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  // Until this runs, out_ may end in bytes that were never written, so the caller must not read it
  // while the encoder lives.
  ~Encoder() { out_.resize(len_); }

  // `depth` is the level the value itself stands on. No line break is written before it, only
  // before its entries and its closing bracket: [1] at depth 0 with a two-space indent is "[", a
  // break with two spaces, "1", a bare break, "]".
  void value(const Value& v, int depth) {
    switch (v.kind()) {
      case Kind::kNull: put("null"); return;
      case Kind::kBool: put(v.asBool() ? std::string_view("true") : std::string_view("false")); return;
      // A number without text is written as 0, since an empty token would not be JSON.
      case Kind::kNumber: put(v.numberText().empty() ? std::string_view("0") : std::string_view(v.numberText())); return;
      case Kind::kString: quoted(v.asString()); return;
      case Kind::kArray: {
        const Array& a = v.asArray();
        if (a.empty()) {
          put("[]");
          return;
        }
        put('[');
        for (size_t i = 0; i < a.size(); ++i) {
          if (i > 0) put(',');
          newline(depth + 1);
          value(a[i], depth + 1);
        }
        newline(depth);
        put(']');
        return;
      }
      case Kind::kObject: {
        const Object& obj = v.asObject();
        if (obj.empty()) {
          put("{}");
          return;
        }
        put('{');
        if (obj.isRecord() && o_.sortRecords) {
          sortedMembers(obj, depth);
        } else {
          bool first = true;
          for (const Member& m : obj) {
            member(m, depth, first);
            first = false;
          }
        }
        newline(depth);
        put('}');
        return;
      }
    }
  }

 private:
  static constexpr int kPreparedDepth = 16;
  static constexpr size_t kLineCopy = 32;

  // A line break with the indentation of the first levels, ready to copy;
  // made once per thread for the options in use, since a large document
  // is often written piece by piece.
  static std::string_view preparedNewlines(const EncodeOptions& o) {
    // The caller gets a view of `lines`, so it holds only until an Encoder with another prefix or
    // indent is made on this thread. `lines` starts with a line break once made, so empty means
    // first use.
    thread_local std::string prefix, indent, lines;
    if (lines.empty() || prefix != o.prefix || indent != o.indent) {
      prefix = o.prefix;
      indent = o.indent;
      lines = "\n" + o.prefix;
      for (int i = 0; i < kPreparedDepth; ++i) lines += o.indent;
    }
    return lines;
  }

  // Room for n more bytes at the cursor. The string takes its whole
  // capacity, unfilled (growing it past that doubles the capacity).
  char* room(size_t n) {
    // The pointer is good only until the next call that may grow the string, and the cursor does
    // not move until the caller adds to len_.
    if (out_.size() - len_ < n) [[unlikely]] grow(n);
    return out_.data() + len_;
  }
  [[gnu::noinline]] void grow(size_t n) {
    // The bytes already in the string are kept, and the callback accepts the new size without
    // filling the rest.
    out_.resize_and_overwrite(std::max(len_ + n, out_.capacity()), [](char*, size_t size) { return size; });
  }
  void put(char c) {
    *room(1) = c;
    ++len_;
  }
  void put(std::string_view s) {
    std::memcpy(room(s.size()), s.data(), s.size());
    len_ += s.size();
  }

  // Copies s to `at` and tells whether it holds a byte that needs more
  // than copying.
  bool copyPlain(char* at, std::string_view s) const {
    // The flags are gathered over the whole text with no early exit. Copying bytes that turn out
    // to need escaping does no harm, because they do not count until len_ moves.
    uint8_t special = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      auto c = static_cast<unsigned char>(s[i]);
      at[i] = static_cast<char>(c);
      special |= special_[c];
    }
    return special == 0;
  }

  void quoted(std::string_view s) {
    char* at = room(s.size() + 2);
    at[0] = '"';
    if (copyPlain(at + 1, s)) {
      at[s.size() + 1] = '"';
      len_ += s.size() + 2;
      return;
    }
    // Escapes or multi-byte characters: the general path.
    thread_local std::string escaped;
    // The buffer is kept per thread, and clear() leaves its capacity for the next string.
    escaped.clear();
    appendQuoted(escaped, s, o_.escapeHTML);
    put(escaped);
  }

  // The line break before a value at `depth` (at most kPreparedDepth).
  std::string_view prepared(int depth) const {
    return std::string_view(newlines_).substr(0, 1 + o_.prefix.size() + static_cast<size_t>(depth) * o_.indent.size());
  }

  void newline(int depth) {
    if (!pretty_) return;
    if (depth <= kPreparedDepth) {
      put(prepared(depth));
      return;
    }
    // The prepared text covers the first 16 levels, and the rest is added one by one: depth 18
    // appends the indent twice more.
    put(newlines_);
    for (int i = kPreparedDepth; i < depth; ++i) put(o_.indent);
  }

  void member(const Member& m, int depth, bool first) {
    if (pretty_ && depth + 1 <= kPreparedDepth) {
      // The common case in one step: separator, line break, quoted key.
      std::string_view nl = prepared(depth + 1);
      const std::string& key = m.key;
      // Reserves the worst case at once: a comma, the line break or the fixed-size copy if that is
      // longer, the key, and four bytes for its two quotes, the colon and the space.
      char* at = room(1 + std::max(nl.size(), kLineCopy) + key.size() + 4);
      char* p = at;
      if (!first) *p++ = ',';
      // The source must hold at least 32 bytes for the fixed copy. With a two-space indent and no
      // prefix it holds 33, and a break for level 15 takes 31, so the fixed copy serves; level 16
      // takes 33 and is copied by its own length.
      if (nl.size() <= kLineCopy && newlines_.size() >= kLineCopy) {
        // A fixed-size copy is a few moves; what lies past the line break
        // is overwritten next.
        std::memcpy(p, newlines_.data(), kLineCopy);
      } else {
        std::memcpy(p, nl.data(), nl.size());
      }
      p += nl.size();
      *p++ = '"';
      if (copyPlain(p, key)) {
        p += key.size();
        std::memcpy(p, "\": ", 3);
        // len_ has to move before value() runs, since that writes at len_ and may grow the string,
        // which leaves `at` and `p` stale.
        len_ += static_cast<size_t>(p + 3 - at);
        value(m.value, depth + 1);
        return;
      }
      // The opening quote is given back as well, because quoted() below writes its own.
      len_ += static_cast<size_t>(p - 1 - at);  // keep the separator and line break
    } else {
      if (!first) put(',');
      newline(depth + 1);
    }
    quoted(m.key);
    put(pretty_ ? std::string_view(": ") : std::string_view(":"));
    value(m.value, depth + 1);
  }

  void sortedMembers(const Object& obj, int depth) {
    // Sorts pointers, so the object keeps its own order and no member is copied.
    std::vector<const Member*> order;
    order.reserve(obj.size());
    for (const Member& m : obj) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(), [](const Member* a, const Member* b) { return a->key < b->key; });
    bool first = true;
    for (const Member* m : order) {
      member(*m, depth, first);
      first = false;
    }
  }

  std::string& out_;
  const EncodeOptions& o_;
  const bool pretty_;
  const uint8_t* special_;
  size_t len_;  // bytes written; out_ may be longer until the end
  std::string_view newlines_;
};

}  // namespace

void encodeTo(std::string& out, const Value& v, const EncodeOptions& options, int depth) {
  // The temporary Encoder is destroyed at the end of this statement, which cuts `out` to its real
  // length before the caller sees it.
  Encoder(out, options).value(v, depth);
}

std::string encode(const Value& v, const EncodeOptions& options) {
  std::string out;
  encodeTo(out, v, options);
  return out;
}

namespace {

// Strings are written without quotes or escapes, so the text cannot be read back reliably.
// {"b":[1,2],"a":null} gives map[a:<nil> b:[1 2]].
void appendDefaultText(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Kind::kNull: out += "<nil>"; return;
    case Kind::kBool: out += v.asBool() ? "true" : "false"; return;
    case Kind::kNumber: out += v.numberText(); return;
    case Kind::kString: out += v.asString(); return;
    case Kind::kArray: {
      out += '[';
      bool first = true;
      for (const json::Value& e : v.asArray()) {
        if (!first) out += ' ';
        first = false;
        appendDefaultText(out, e);
      }
      out += ']';
      return;
    }
    case Kind::kObject: {
      // Go's fmt prints map keys in sorted order; records are sorted here
      // as well, since a decoded value is a map.
      std::vector<const Member*> members;
      for (const Member& m : v.asObject()) members.push_back(&m);
      std::stable_sort(members.begin(), members.end(),
                       [](const Member* a, const Member* b) { return a->key < b->key; });
      out += "map[";
      bool first = true;
      for (const Member* m : members) {
        if (!first) out += ' ';
        first = false;
        out += m->key;
        out += ':';
        appendDefaultText(out, m->value);
      }
      out += ']';
      return;
    }
  }
}

}  // namespace

std::string defaultText(const Value& v) {
  std::string out;
  appendDefaultText(out, v);
  return out;
}

// Breaks lines with two spaces per level and adds no line break at the end; options not set here
// keep their defaults.
std::string encodeIndent(const Value& v, bool escapeHTML) {
  EncodeOptions o;
  o.escapeHTML = escapeHTML;
  o.indent = "  ";
  return encode(v, o);
}

}  // namespace pivrawf::json
