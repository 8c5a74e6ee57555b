/*
 * Turns a dataflow's action list into Go source and back. Rendering puts the JSON into a raw
 * string inside DefineETL; parsing walks that function with one byte offset that moves past each
 * expected token, so the steps must stay in source order. Both directions share the exact spelling
 * of the signature and of the FromJSON wrapper, and a change to one must be made in the other.
 */
#include "etl_convert.h"

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::sim {

namespace {

// Includes the opening brace, so the offset just past it is already inside the function body.
constexpr std::string_view kSignature = "func DefineETL() []Node {";

int lineOf(std::string_view source, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < source.size(); ++i) {
    if (source[i] == '\n') ++line;
  }
  return line;
}

size_t skipSpace(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  return i;
}

// Skips white space and // comments.
size_t skipSpaceAndComments(std::string_view s, size_t i) {
  while (true) {
    i = skipSpace(s, i);
    if (s.substr(i).starts_with("//")) {
      size_t nl = s.find('\n', i);
      i = nl == std::string_view::npos ? s.size() : nl + 1;
      continue;
    }
    return i;
  }
}

Error errorAt(std::string_view source, size_t offset, std::string_view what) {
  return Error(fmt::sprintf("etl.go:%d: %s", lineOf(source, offset), what));
}

}  // namespace

std::string renderETLSource(std::string_view name, const json::Array& actions) {
  // An empty list is written as a plain [], which parses back through the FromJSON branch to no
  // actions.
  std::string list = actions.empty() ? "[]" : json::encodeIndent(json::Value(actions), false);
  // A raw string cannot hold a back-quote; inside JSON strings it is
  // written as an escape, which decodes to the same text.
  list = str::replaceAll(list, "`", "\\u0060");
  std::string out =
      "package main\n"
      "\n"
      "import . \"pivraetl/internal/framework\"\n"
      "\n";
  out += "// Dataflow " + str::quote(name) +
         ". The actions are the platform's own JSON; edit them in place.\n";
  out += "func DefineETL() []Node {\n\treturn FromJSON(`\n" + list + "\n`)\n}\n";
  return out;
}

Result<json::Array> parseETLSource(std::string_view source) {
  size_t fn = source.find(kSignature);
  if (fn == std::string_view::npos) return fail(Error("etl.go: func DefineETL() []Node not found"));
  size_t i = skipSpaceAndComments(source, fn + kSignature.size());
  if (!source.substr(i).starts_with("return")) return fail(errorAt(source, i, "expected a return statement"));
  i = skipSpace(source, i + 6);

  json::Array actions;
  if (source.substr(i).starts_with("[]Node{")) {
    i = skipSpaceAndComments(source, i + 7);
    if (i >= source.size() || source[i] != '}') {
      return fail(errorAt(source, i, "only an empty []Node{} can be converted; keep the actions in FromJSON(`...`)"));
    }
    ++i;
  } else if (source.substr(i).starts_with("FromJSON(`")) {
    // 10 is the length of FromJSON(` including the back-quote, so the JSON starts right behind it.
    size_t start = i + 10;
    // The first back-quote ends the list, which holds because rendering escapes those inside the
    // JSON.
    size_t end = source.find('`', start);
    if (end == std::string_view::npos) return fail(errorAt(source, i, "raw string not terminated"));
    auto v = json::decodeJSONLossless(source.substr(start, end - start));
    if (!v) return fail(errorAt(source, start, "invalid actions JSON: " + v.error().message()));
    if (!v->isArray()) return fail(errorAt(source, start, "the actions must be a JSON array"));
    actions = std::move(v->asArray());
    i = skipSpace(source, end + 1);
    if (i >= source.size() || source[i] != ')') return fail(errorAt(source, i, "expected ) after the actions"));
    ++i;
  } else {
    return fail(errorAt(source, i, "DefineETL must return []Node{} or FromJSON(`...`)"));
  }
  // Comments are allowed before the closing brace; whatever follows the brace is not examined.
  i = skipSpaceAndComments(source, i);
  if (i >= source.size() || source[i] != '}') return fail(errorAt(source, i, "expected } closing DefineETL"));
  return actions;
}

}  // namespace pivrawf::sim
