#include "redact/redact.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "base/strings.h"

namespace pivrawf::redact {

namespace {

constexpr std::string_view kSensitiveWords[] = {"authorization", "authentication", "apikey",     "token",    "cookie",
                                                "password",      "secret",         "credential", "signature"};

std::string compactJSON(const json::Value& v) { return json::encode(v); }

// Records become sorted generic objects, as a JSON round trip would make them.
json::Value toGeneric(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kArray: {
      json::Array out;
      out.reserve(v.asArray().size());
      for (const json::Value& e : v.asArray()) out.push_back(toGeneric(e));
      return json::Value(std::move(out));
    }
    case json::Kind::kObject: {
      if (!v.asObject().isRecord()) {
        bool anyRecord = false;
        for (const json::Member& m : v.asObject()) anyRecord = anyRecord || m.value.isObject() || m.value.isArray();
        if (!anyRecord) return v;
      }
      std::vector<json::Member> members;
      members.reserve(v.asObject().size());
      for (const json::Member& m : v.asObject()) members.push_back({m.key, toGeneric(m.value)});
      return json::Value(json::Object::fromDecoded(std::move(members)));
    }
    default:
      return v;
  }
}

// The members that name a parameter-like entry; a sensitive name makes
// the entry's value sensitive.
bool namesEntry(std::string_view key) { return key == "name" || key == "prop" || key == "paramName"; }

bool entryNameSensitive(const json::Object& o) {
  return std::any_of(o.begin(), o.end(), [](const json::Member& m) {
    return namesEntry(m.key) && m.value.isString() && IsSensitiveName(m.value.asString());
  });
}

}  // namespace

namespace {

// The sensitive words as one automaton (Aho-Corasick) over ASCII bytes: a
// name is scanned once, a table step per byte, with case folded and
// separators skipped by the table itself, and no copy.
class SensitiveWordMatcher {
 public:
  enum Result { kNoMatch, kMatch, kNonASCII };

  SensitiveWordMatcher() {
    // The trie of the words over 'a'..'z', completed breadth first with the
    // transitions of each state's longest proper suffix that is a prefix.
    std::vector<std::array<uint8_t, 26>> next(1);
    std::vector<bool> accepting(1, false);
    for (std::string_view w : kSensitiveWords) {
      uint8_t state = 0;
      for (char c : w) {
        int sym = c - 'a';
        if (next[state][sym] == 0) {
          next[state][sym] = static_cast<uint8_t>(next.size());
          next.push_back({});
          accepting.push_back(false);
        }
        state = next[state][sym];
      }
      accepting[state] = true;
    }
    std::vector<uint8_t> fail(next.size(), 0), queue;
    for (uint8_t child : next[0]) {
      if (child != 0) queue.push_back(child);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
      uint8_t state = queue[head];
      accepting[state] = accepting[state] || accepting[fail[state]];
      for (int sym = 0; sym < 26; ++sym) {
        uint8_t child = next[state][sym];
        if (child != 0) {
          fail[child] = next[fail[state]][sym];
          queue.push_back(child);
        } else {
          next[state][sym] = next[fail[state]][sym];
        }
      }
    }
    for (size_t state = 0; state < next.size(); ++state) {
      uint8_t* row = table_[state];
      for (int c = 0; c < 256; ++c) {
        uint8_t to = 0;  // any other character breaks a word
        if (c >= 0x80) {
          row[c] = kNonASCIIByte;
          continue;
        }
        if (c == '-' || c == '_' || c == '.') {
          to = static_cast<uint8_t>(state);
        } else if (c >= 'a' && c <= 'z') {
          to = next[state][c - 'a'];
        } else if (c >= 'A' && c <= 'Z') {
          to = next[state][c - 'A'];
        }
        row[c] = accepting[to] ? kAccepted : to;
      }
    }
  }

  // With `nonASCIIBreaksWords` a byte of a multi-byte character (in a name
  // already folded) breaks a word like any other character; without, the
  // answer for such a name is kNonASCII, for the caller to fold it first.
  Result match(std::string_view name, bool nonASCIIBreaksWords = false) const {
    uint8_t state = 0;
    for (char ch : name) {
      state = table_[state][static_cast<unsigned char>(ch)];
      if (state >= kNonASCIIByte) [[unlikely]] {
        if (state == kAccepted) return kMatch;
        if (!nonASCIIBreaksWords) return kNonASCII;
        state = 0;
      }
    }
    return kNoMatch;
  }

 private:
  // Two markers above every state: a word was found, a byte of a
  // multi-byte character was met.
  static constexpr uint8_t kAccepted = 0xFF;
  static constexpr uint8_t kNonASCIIByte = 0xFE;
  // One row per state (the words make about 75) and byte.
  uint8_t table_[128][256] = {};
};

bool judgeSensitiveName(std::string_view name) {
  static const SensitiveWordMatcher matcher;
  switch (matcher.match(name)) {
    case SensitiveWordMatcher::kMatch:
      return true;
    case SensitiveWordMatcher::kNoMatch: {
      // Only the exact names remain to check ("sig", "awsaccesskeyid"),
      // which no other first letter can start.
      if (name.size() < 3) return false;
      char first = name[0], lower = static_cast<char>(first | 0x20);
      if (lower != 's' && lower != 'a' && first != '-' && first != '_' && first != '.') return false;
      size_t folded = 0;
      for (char c : name) folded += c != '-' && c != '_' && c != '.';
      if (folded != 3 && folded != 14) return false;
      break;
    }
    case SensitiveWordMatcher::kNonASCII:
      // Lower-casing turns only two non-ASCII characters into ASCII ones:
      // U+0130 (to i) and the Kelvin sign U+212A (to k). Without them,
      // every non-ASCII character stays one and breaks a word, which the
      // table does without folding; nor can such a name be an exact one.
      if (name.find("\xC4\xB0") == std::string_view::npos && name.find("\xE2\x84\xAA") == std::string_view::npos) {
        return matcher.match(name, true) == SensitiveWordMatcher::kMatch;
      }
      break;
  }
  std::string n;
  for (char c : str::toLower(name)) {
    if (c != '-' && c != '_' && c != '.') n.push_back(c);
  }
  return n == "sig" || n == "awsaccesskeyid" || matcher.match(n, true) == SensitiveWordMatcher::kMatch;
}

// The answers for names of up to 32 bytes, kept per thread in a small
// direct-mapped table. A definition repeats a few hundred keys many
// thousands of times, and a hit costs a copy, a hash and a compare of four
// words instead of a walk of the automaton.
class SensitiveNameMemo {
 public:
  static constexpr size_t kMaxName = 32;

  bool answer(std::string_view name) {
    Key key{};
    std::memcpy(key.words, name.data(), name.size());
    key.size = name.size();
    uint64_t h = (key.words[0] ^ key.size) * 0x9E3779B97F4A7C15ULL;
    h = (h ^ key.words[1] ^ (key.words[2] << 1) ^ (key.words[3] << 2)) * 0xC2B2AE3D27D4EB4FULL;
    Entry& e = entries_[h >> (64 - kSlotBits)];
    if (!(e.key == key)) {
      e.sensitive = judgeSensitiveName(name);
      e.key = key;
    }
    return e.sensitive;
  }

 private:
  static constexpr int kSlotBits = 9;
  struct Key {
    uint64_t words[kMaxName / 8];
    uint64_t size;  // 0 in an unused slot, which no name reaches
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Entry {
    Key key;
    bool sensitive;
  };
  Entry entries_[size_t{1} << kSlotBits];
};

thread_local SensitiveNameMemo sensitiveNameMemo;

}  // namespace

bool IsSensitiveName(std::string_view name) {
  // Called for every key of every definition written or shown.
  if (name.empty() || name.size() > SensitiveNameMemo::kMaxName) return judgeSensitiveName(name);
  return sensitiveNameMemo.answer(name);
}

bool ContainsSensitiveData(const json::Value& v) {
  if (v.isArray()) {
    for (const json::Value& e : v.asArray()) {
      if (ContainsSensitiveData(e)) return true;
    }
    return false;
  }
  if (!v.isObject()) return false;
  // One pass over the members: sensitive keys, entries whose name, prop or
  // paramName is sensitive, and nested values.
  for (const json::Member& m : v.asObject()) {
    if (IsSensitiveName(m.key)) return true;
    if (m.value.isString()) {
      if (namesEntry(m.key) && IsSensitiveName(m.value.asString())) return true;
    } else if (ContainsSensitiveData(m.value)) {
      return true;
    }
  }
  return false;
}

json::Value redactSensitiveTree(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kString:
      return json::Value(redactLogText(v.asString()));
    case json::Kind::kArray: {
      json::Array out;
      out.reserve(v.asArray().size());
      for (const json::Value& e : v.asArray()) out.push_back(redactSensitiveTree(e));
      return json::Value(std::move(out));
    }
    case json::Kind::kObject: {
      const json::Object& o = v.asObject();
      bool sensitiveEntry = entryNameSensitive(o);
      json::Object out = o.isRecord() ? json::Object::record() : json::Object();
      std::vector<json::Member> members;
      members.reserve(o.size());
      for (const json::Member& m : o) {
        if (IsSensitiveName(m.key) ||
            (sensitiveEntry && (m.key == "value" || m.key == "defaultValue" || m.key == "direct"))) {
          members.push_back({m.key, json::Value("***")});
        } else {
          members.push_back({m.key, redactSensitiveTree(m.value)});
        }
      }
      if (o.isRecord()) {
        for (auto& m : members) out.set(std::move(m.key), std::move(m.value));
        return json::Value(std::move(out));
      }
      return json::Value(json::Object::fromDecoded(std::move(members)));
    }
    default:
      return v;
  }
}

json::Value redactSensitive(const json::Value& v) { return redactSensitiveTree(toGeneric(v)); }

std::string redactNamedJSONText(std::string_view text) {
  std::string_view trimmed = str::trimSpaceView(text);
  if (!trimmed.empty()) {
    if (auto whole = json::decodeJSONLossless(trimmed)) return compactJSON(redactSensitiveTree(*whole));
  }
  if (text.find('{') == std::string_view::npos) return std::string(text);
  static const RE2 kBraceGroup(R"(\{[^{}]*\})");
  std::string out;
  size_t last = 0;
  // Every non-overlapping brace group, left to right.
  re2::StringPiece rest(text.data(), text.size());
  re2::StringPiece group;
  while (kBraceGroup.Match(rest, 0, rest.size(), RE2::UNANCHORED, &group, 1)) {
    size_t start = static_cast<size_t>(group.data() - text.data());
    size_t end = start + group.size();
    out.append(text.substr(last, start - last));
    std::string_view g(group.data(), group.size());
    if (auto v = json::decodeJSONLossless(g)) {
      out += compactJSON(redactSensitiveTree(*v));
    } else {
      out.append(g);
    }
    last = end;
    rest = re2::StringPiece(text.data() + end, text.size() - end);
  }
  out.append(text.substr(last));
  return out;
}

std::string redactedResponseSummary(std::string_view text) {
  std::string s = str::trimSpace(redactLogText(text));
  if (s.size() > 240) return s.substr(0, 240) + "...";
  return s;
}

// ---- Sensitive members of JSON fragments inside a text ----

namespace {

constexpr size_t kNone = std::string_view::npos;

// Where a JSON string ends (just past its closing quote) when its content
// starts at `from`, or kNone. A fragment quoted inside another JSON text
// (`escaped`) writes its quotes as \" and its backslashes as \\.
size_t stringEnd(std::string_view t, size_t from, bool escaped) {
  bool innerEscape = false;
  for (size_t i = from; i < t.size(); ++i) {
    if (!escaped) {
      if (t[i] == '\\') {
        ++i;
      } else if (t[i] == '"') {
        return i + 1;
      }
      continue;
    }
    if (t[i] != '\\' || i + 1 == t.size()) {
      innerEscape = false;
      continue;
    }
    char next = t[++i];
    if (next == '"' && !innerEscape) return i + 1;
    innerEscape = next == '\\' && !innerEscape;
  }
  return kNone;
}

size_t skipBlanks(std::string_view t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  return i;
}

// Where the JSON value that starts at `at` ends; a value cut off (a
// shortened error text) runs to the end of the text.
size_t valueEnd(std::string_view t, size_t at, bool escaped) {
  if (at >= t.size()) return at;
  if (!escaped && t[at] == '"') return std::min(stringEnd(t, at + 1, false), t.size());
  if (escaped && t.substr(at, 2) == "\\\"") return std::min(stringEnd(t, at + 2, true), t.size());
  if (t[at] == '{' || t[at] == '[') {
    int depth = 0;
    for (size_t i = at; i < t.size(); ++i) {
      char c = t[i];
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      } else if (!escaped && c == '"') {
        i = stringEnd(t, i + 1, false);
        if (i == kNone) return t.size();
        --i;
      } else if (escaped && c == '\\' && i + 1 < t.size() && t[i + 1] == '"') {
        i = stringEnd(t, i + 2, true);
        if (i == kNone) return t.size();
        --i;
      }
    }
    return t.size();
  }
  size_t i = at;
  while (i < t.size() && std::string_view(",}] \t\r\n\\").find(t[i]) == kNone) ++i;
  return i;
}

}  // namespace

std::string redactSensitiveMembers(std::string_view text) {
  size_t i = text.find('"');
  if (i == kNone) return std::string(text);
  std::string out;
  size_t last = 0;
  while (i != kNone) {
    const bool escaped = i > 0 && text[i - 1] == '\\';
    const size_t keyEnd = stringEnd(text, i + 1, escaped);
    if (keyEnd == kNone) {
      // An unterminated text (cut short) may still hold quoted fragments.
      i = text.find('"', i + 1);
      continue;
    }
    std::string_view key = text.substr(i + 1, keyEnd - (escaped ? 2 : 1) - (i + 1));
    // A text that names no member may hold a quoted fragment: its inner
    // quotes are tried as well.
    size_t next = i + 1;
    if (size_t colon = skipBlanks(text, keyEnd); colon < text.size() && text[colon] == ':' && IsSensitiveName(key)) {
      size_t value = skipBlanks(text, colon + 1);
      size_t end = valueEnd(text, value, escaped);
      if (end > value) {
        out.append(text.substr(last, value - last));
        out += escaped ? "\\\"***\\\"" : "\"***\"";
        last = next = end;
      }
    }
    i = text.find('"', next);
  }
  out.append(text.substr(last));
  return out;
}

std::string redactLogText(std::string_view text) {
  std::string out = redactSensitiveMembers(redactNamedJSONText(text));
  // Each pattern pairs a name with its value through ':' or '='.
  if (out.find_first_of(":=") == std::string::npos) return out;
  static const RE2 kQuotedKey(
      R"re((?i)("(?:[^"\\]|\\.)*(?:token|password|secret|credential|authorization|authentication|cookie|api[-_.]?key)(?:[^"\\]|\\.)*"\s*:\s*)"(?:[^"\\]|\\.)*")re");
  static const RE2 kHeaderLine(R"re((?im)(\b(?:authorization|authentication|cookie)\b\s*[:=]\s*)[^\r\n]+)re");
  static const RE2 kKeyValue(
      R"re((?i)(\b[A-Za-z0-9_.-]*(?:token|password|secret|credential|authorization|authentication|cookie|api[-_.]?key)[A-Za-z0-9_.-]*\b\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&]+))re");
  RE2::GlobalReplace(&out, kQuotedKey, R"(\1"***")");
  RE2::GlobalReplace(&out, kHeaderLine, R"(\1***)");
  RE2::GlobalReplace(&out, kKeyValue, R"(\1***)");
  return maskURLPasswords(out);
}

// ---- Passwords in URLs ----

namespace {

bool isSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

bool endsAuthority(char c) {
  switch (c) {
    case '/': case '?': case '#': case ' ': case '\t': case '\r': case '\n': case '"': case '\'': case '`':
    case '<': case '>': case '\\':
      return true;
    default:
      return false;
  }
}

struct Span {
  size_t begin = 0, end = 0;
};

// The next URL password at or after `from` (not one already "***").
std::optional<Span> nextURLPassword(std::string_view text, size_t from) {
  for (size_t sep = text.find("://", from); sep != std::string_view::npos; sep = text.find("://", sep + 3)) {
    size_t scheme = sep;
    while (scheme > 0 && isSchemeChar(text[scheme - 1])) --scheme;
    while (scheme < sep && !std::isalpha(static_cast<unsigned char>(text[scheme]))) ++scheme;
    if (scheme == sep) continue;
    const size_t start = sep + 3;
    size_t end = start;
    while (end < text.size() && !endsAuthority(text[end])) ++end;
    size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string_view::npos || at < start) continue;
    size_t colon = text.find(':', start);
    if (colon == std::string_view::npos || colon >= at || colon + 1 == at) continue;
    if (text.substr(colon + 1, at - colon - 1) == "***") continue;
    return Span{colon + 1, at};
  }
  return std::nullopt;
}

bool textHoldsURLPassword(std::string_view text) {
  return text.find("://") != std::string_view::npos && nextURLPassword(text, 0).has_value();
}

}  // namespace

std::string maskURLPasswords(std::string_view text) {
  std::optional<Span> found = text.find("://") == std::string_view::npos ? std::nullopt : nextURLPassword(text, 0);
  if (!found) return std::string(text);
  std::string out;
  size_t last = 0;
  for (; found; found = nextURLPassword(text, found->end)) {
    out.append(text.substr(last, found->begin - last));
    out += "***";
    last = found->end;
  }
  out.append(text.substr(last));
  return out;
}

void maskURLPasswords(json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kString:
      if (textHoldsURLPassword(v.asString())) v.asString() = maskURLPasswords(v.asString());
      return;
    case json::Kind::kArray:
      for (json::Value& e : v.asArray()) maskURLPasswords(e);
      return;
    case json::Kind::kObject:
      for (json::Member& m : v.asObject()) maskURLPasswords(m.value);
      return;
    default:
      return;
  }
}

bool ContainsURLPassword(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kString:
      return textHoldsURLPassword(v.asString());
    case json::Kind::kArray:
      return std::any_of(v.asArray().begin(), v.asArray().end(), [](const json::Value& e) { return ContainsURLPassword(e); });
    case json::Kind::kObject:
      return std::any_of(v.asObject().begin(), v.asObject().end(),
                         [](const json::Member& m) { return ContainsURLPassword(m.value); });
    default:
      return false;
  }
}

// ContainsSensitiveData || ContainsURLPassword in one walk (every piece of
// an export is judged).
bool HoldsSecrets(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kString:
      return textHoldsURLPassword(v.asString());
    case json::Kind::kArray:
      return std::any_of(v.asArray().begin(), v.asArray().end(), [](const json::Value& e) { return HoldsSecrets(e); });
    case json::Kind::kObject:
      for (const json::Member& m : v.asObject()) {
        if (IsSensitiveName(m.key)) return true;
        if (m.value.isString()) {
          if (namesEntry(m.key) && IsSensitiveName(m.value.asString())) return true;
          if (textHoldsURLPassword(m.value.asString())) return true;
        } else if (HoldsSecrets(m.value)) {
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

}  // namespace pivrawf::redact
