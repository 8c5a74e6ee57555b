/*
 * Masks secrets in JSON trees and in free text, judging by names and not by the look of a value.
 * The two paths call each other: redactSensitiveTree hands the strings it does not mask to
 * redactLogText, which parses JSON found in text and passes it back to redactSensitiveTree. JSON
 * quoted inside a JSON string is masked that way too, and the recursion ends because each decoding
 * strips a layer of quoting.
 */
#include "cli/redact.h"

#include <re2/re2.h>

#include "base/strings.h"

namespace pivrawf::cli {

namespace {

// Matched anywhere in a folded name, so entries must be lower case without '-', '_' or '.':
// "X-Api-Key" folds to "xapikey", which contains "apikey".
const char* const kSensitiveWords[] = {"authorization", "authentication", "apikey",     "token",    "cookie",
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
        // A generic object with only scalar members has nothing to convert. A nested object or
        // array forces the rebuild, since a record may sit below it.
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

// Handles entries such as {"name":"password","value":"x"}, where the key "value" gives nothing
// away and the sensitive word is itself a value.
bool entryNameSensitive(const json::Object& o) {
  for (const char* key : {"name", "prop", "paramName"}) {
    const json::Value* v = o.find(key);
    if (v != nullptr && v->isString() && IsSensitiveName(v->asString())) return true;
  }
  return false;
}

}  // namespace

namespace {

bool sensitiveFolded(std::string_view n) {
  for (const char* w : kSensitiveWords) {
    if (n.find(w) != std::string_view::npos) return true;
  }
  // Whole-name matches only: as a substring "sig" would also hit "design".
  return n == "sig" || n == "awsaccesskeyid";
}

}  // namespace

bool IsSensitiveName(std::string_view name) {
  // Called for every key of every definition written or shown, so the
  // common case (a short ASCII key) is folded on the stack.
  char buf[128];
  // Folding here drops characters and adds none, so a name of up to 128 bytes can't overrun buf. A
  // byte of 0x80 or above abandons this path, and the name is folded afresh below.
  if (name.size() <= sizeof buf) {
    size_t n = 0;
    bool ascii = true;
    for (char c : name) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
      if (c == '-' || c == '_' || c == '.') continue;
      buf[n++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (ascii) return sensitiveFolded(std::string_view(buf, n));
  }
  std::string n;
  for (char c : str::toLower(name)) {
    if (c != '-' && c != '_' && c != '.') n.push_back(c);
  }
  return sensitiveFolded(n);
}

bool ContainsSensitiveData(const json::Value& v) {
  if (v.isArray()) {
    for (const json::Value& e : v.asArray()) {
      if (ContainsSensitiveData(e)) return true;
    }
    return false;
  }
  if (!v.isObject()) return false;
  const json::Object& o = v.asObject();
  if (entryNameSensitive(o)) return true;
  for (const json::Member& m : o) {
    if (IsSensitiveName(m.key) || ContainsSensitiveData(m.value)) return true;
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
        // A sensitive key masks its whole value, be it a number or a subtree. In a sensitive entry
        // only three more keys are masked, so {"name":"token","to":"b","value":"v"} keeps "to".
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
  static const RE2 kBraceGroup(R"(\{[^{}]*\})");
  std::string out;
  size_t last = 0;
  // Every non-overlapping brace group, left to right.
  re2::StringPiece rest(text.data(), text.size());
  re2::StringPiece group;
  // The pattern admits no inner braces, so it finds innermost groups: in a {"x":{"token":"t"}} b
  // it takes {"token":"t"}, and the outer braces are copied as they are.
  while (kBraceGroup.Match(rest, 0, rest.size(), RE2::UNANCHORED, &group, 1)) {
    size_t start = static_cast<size_t>(group.data() - text.data());
    size_t end = start + group.size();
    out.append(text.substr(last, start - last));
    std::string_view g(group.data(), group.size());
    if (auto v = json::decodeJSONLossless(g)) {
      out += compactJSON(redactSensitiveTree(*v));
    } else {
      // Left as it is for the patterns of redactLogText, which need no valid JSON.
      out.append(g);
    }
    last = end;
    rest = re2::StringPiece(text.data() + end, text.size() - end);
  }
  out.append(text.substr(last));
  return out;
}

std::string redactLogText(std::string_view text) {
  static const RE2 kQuotedKey(
      R"re((?i)("(?:[^"\\]|\\.)*(?:token|password|secret|credential|authorization|authentication|cookie|api[-_.]?key)(?:[^"\\]|\\.)*"\s*:\s*)"(?:[^"\\]|\\.)*")re");
  static const RE2 kHeaderLine(R"re((?im)(\b(?:authorization|authentication|cookie)\b\s*[:=]\s*)[^\r\n]+)re");
  static const RE2 kKeyValue(
      R"re((?i)(\b[A-Za-z0-9_.-]*(?:token|password|secret|credential|authorization|authentication|cookie|api[-_.]?key)[A-Za-z0-9_.-]*\b\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&]+))re");
  // JSON is masked by structure first; the patterns then cover what did not parse, such as
  // {"api_key": "x" without its closing brace.
  std::string out = redactNamedJSONText(text);
  RE2::GlobalReplace(&out, kQuotedKey, R"(\1"***")");
  // Takes the rest of the line, as these values may contain spaces: "Authorization: Bearer xyz"
  // becomes "Authorization: ***", where kKeyValue alone would stop after "Bearer".
  RE2::GlobalReplace(&out, kHeaderLine, R"(\1***)");
  // The first group puts name and separator back: "token=abc 3" becomes "token=*** 3", an unquoted
  // value ending at white space, a comma, a semicolon or an ampersand.
  RE2::GlobalReplace(&out, kKeyValue, R"(\1***)");
  return out;
}

}  // namespace pivrawf::cli
