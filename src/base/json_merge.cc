// This file implements equivalence, round-trip copies and the overlay of
// JSON trees.
#include "base/json_merge.h"

#include <optional>
#include <string_view>
#include <vector>

#include "base/strings.h"

namespace pivrawf::json {

namespace {

// Go's encoding/json accepts a json.Number only when its text is a JSON
// number; the empty text is written as 0.
bool validNumber(std::string_view s) {
  // An empty text passes because numberText() below reads it as 0.
  if (s.empty()) return true;
  size_t i = 0;
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (s[i] == '-') ++i;
  if (i >= s.size()) return false;
  // A leading zero stands alone: "01" stops at index 1 and fails the length check at the end.
  if (s[i] == '0') {
    ++i;
  } else if (s[i] >= '1' && s[i] <= '9') {
    while (digit(i)) ++i;
  } else {
    return false;
  }
  // The point is consumed only with a digit behind it, so "1." leaves i on the point and the final
  // check refuses it.
  if (i + 1 < s.size() && s[i] == '.' && digit(i + 1)) {
    i += 2;
    while (digit(i)) ++i;
  }
  // "1e" does not enter this branch and "1e+" is refused after the sign; with "1ex" no digit is
  // consumed and the final check fails.
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (s[i] == '+' || s[i] == '-') {
      ++i;
      if (i >= s.size()) return false;
    }
    while (digit(i)) ++i;
  }
  // Valid only if the scan used up the whole text; "0x10" stops at index 1 of 4.
  return i == s.size();
}

// The view points into `v` (or at a literal), so it must not outlive the value.
std::string_view numberText(const Value& v) {
  const std::string& t = v.numberText();
  return t.empty() ? std::string_view("0") : std::string_view(t);
}

bool equivalentStrings(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (str::validUTF8(a) && str::validUTF8(b)) return false;
  // Invalid bytes encode as \ufffd; compare what the encoder writes.
  std::string ea;
  std::string eb;
  appendQuoted(ea, a, false);
  appendQuoted(eb, b, false);
  return ea == eb;
}

bool equivalent(const Value& a, const Value& b);

bool equivalentObjects(const Object& a, const Object& b) {
  // Equal sizes keep `ib` inside `b` in the lockstep walk, and let the lookup loop skip a second
  // pass from `b` to `a`.
  if (a.size() != b.size()) return false;
  // Two generic objects are both sorted by key, so position n of one must hold the same key as
  // position n of the other.
  if (!a.isRecord() && !b.isRecord()) {
    auto ib = b.begin();
    for (const Member& m : a) {
      if (m.key != ib->key || !equivalent(m.value, ib->value)) return false;
      ++ib;
    }
    return true;
  }
  // A record has insertion order, so members are looked up by key instead. With equal sizes and no
  // repeated keys, finding each member of `a` in `b` proves the key sets equal.
  for (const Member& m : a) {
    const Value* other = b.find(m.key);
    if (other == nullptr || !equivalent(m.value, *other)) return false;
  }
  return true;
}

bool equivalent(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::kNull:
      return true;
    case Kind::kBool:
      return a.asBool() == b.asBool();
    case Kind::kNumber:
      // Both texts are validated before comparing, which is why "0x10" is not even equal to
      // itself. The comparison is textual: "1.0" and "1" differ, "" and "0" match.
      return validNumber(a.numberText()) && validNumber(b.numberText()) && numberText(a) == numberText(b);
    case Kind::kString:
      return equivalentStrings(a.asString(), b.asString());
    case Kind::kArray: {
      const Array& x = a.asArray();
      const Array& y = b.asArray();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!equivalent(x[i], y[i])) return false;
      }
      return true;
    }
    case Kind::kObject:
      return equivalentObjects(a.asObject(), b.asObject());
  }
  return false;
}

// A generic (sorted) view of an object: the object itself, or a sorted copy
// of a record kept in `storage`.
const Object& sortedView(const Object& o, Object& storage) {
  // A generic object is returned without copying and `storage` stays unused; either way the result
  // is a reference, so both arguments must outlive it.
  if (!o.isRecord()) return o;
  storage = Object::fromDecoded(std::vector<Member>(o.begin(), o.end()));
  return storage;
}

// The order is the precedence: the first usable member decides, and later ones are ignored.
constexpr std::string_view kIdentityMembers[] = {"id", "outputDsName", "paramName", "nextNode", "prop", "name", "dirId"};

// `member` is the index into kIdentityMembers, so an id "x" and a name "x" are different
// identities. `value` is a view into the element's own string and is valid only while that element
// is unchanged.
struct Identity {
  size_t member;
  std::string_view value;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> elementIdentity(const Object& o) {
  for (size_t i = 0; i < std::size(kIdentityMembers); ++i) {
    const Value* v = o.find(kIdentityMembers[i]);
    // An empty or non-string member falls through to the next name: {"id":"","name":"y"} is
    // identified by its name.
    if (v != nullptr && v->isString() && !v->asString().empty()) return Identity{i, v->asString()};
  }
  return std::nullopt;
}

}  // namespace

// Every number is checked while comparing, so a tree that cannot be encoded
// never compares equivalent.
bool jsonEquivalent(const Value& a, const Value& b) { return equivalent(a, b); }
bool jsonEquivalent(const Object& a, const Object& b) { return equivalentObjects(a, b); }

// Merges two key-sorted sequences in one pass. With `under` {a,b} and `over` {b,c}, a is copied, b
// is overlaid and c comes from the tail. The result is generic even when an input is a record.
Object DeepMergeMap(const Object& under, const Object& over) {
  Object us;
  Object os;
  const Object& u = sortedView(under, us);
  const Object& o = sortedView(over, os);
  std::vector<Member> out;
  out.reserve(u.size() + o.size());
  auto iu = u.begin();
  auto io = o.begin();
  while (iu != u.end() && io != o.end()) {
    if (iu->key < io->key) {
      out.push_back(*iu++);
    } else if (io->key < iu->key) {
      out.push_back(*io++);
    } else {
      out.push_back(Member{io->key, overlayValue(iu->value, io->value)});
      ++iu;
      ++io;
    }
  }
  // At most one of these tails is non-empty, and its keys sort after everything already in `out`.
  out.insert(out.end(), iu, u.end());
  out.insert(out.end(), io, o.end());
  return Object::fromDecoded(std::move(out));
}

namespace {

// Finds the counterparts of the elements of `over` in `under` (see
// mergeObjectSlice), computing the identities of `under` once.
class SliceMatcher {
 public:
  // `ids_` runs parallel to `under`; an element that is no object gets an empty entry, so a filled
  // entry implies that asObject() is valid there.
  explicit SliceMatcher(const Array& under) : under_(under) {
    ids_.reserve(under.size());
    for (const Value& e : under) ids_.push_back(e.isObject() ? elementIdentity(e.asObject()) : std::nullopt);
  }

  // The counterpart of the object `element` at position `i` of `over`.
  const Object* counterpart(const Object& element, size_t i) const {
    if (auto id = elementIdentity(element)) {
      for (size_t k = 0; k < under_.size(); ++k) {
        if (ids_[k] && *ids_[k] == *id) return &under_[k].asObject();
      }
      // An element with an identity never falls back to its position, so a new item does not
      // inherit members from an unrelated one.
      return nullptr;
    }
    // Only the element of `over` has to lack an identity here; the object at its position is taken
    // even if it has one.
    return i < under_.size() && under_[i].isObject() ? &under_[i].asObject() : nullptr;
  }

 private:
  // Held by reference, and counterpart() returns pointers into it, so the array must outlive the
  // matcher and those pointers.
  const Array& under_;
  std::vector<std::optional<Identity>> ids_;
};

// Walks the merged key sequence of `under` and `over` in step with the sorted target and stops at
// the first difference, following the same three cases as DeepMergeMap.
bool overlayObjectEquivalent(const Object& under, const Object& over, const Object& target) {
  Object us;
  Object os;
  Object ts;
  const Object& u = sortedView(under, us);
  const Object& o = sortedView(over, os);
  const Object& t = sortedView(target, ts);
  auto iu = u.begin();
  auto io = o.begin();
  auto it = t.begin();
  while (iu != u.end() || io != o.end()) {
    const Value* uv = nullptr;
    const Value* ov = nullptr;
    const std::string* key;
    // The end checks come first so that an exhausted iterator is never dereferenced.
    if (io == o.end() || (iu != u.end() && iu->key < io->key)) {
      key = &iu->key;
      uv = &(iu++)->value;
    } else if (iu == u.end() || io->key < iu->key) {
      key = &io->key;
      ov = &(io++)->value;
    } else {
      key = &iu->key;
      uv = &(iu++)->value;
      ov = &(io++)->value;
    }
    // The target must have exactly the next merged key; a missing or an additional key both show
    // up as a mismatch.
    if (it == t.end() || it->key != *key) return false;
    const Value& tv = (it++)->value;
    bool same = ov == nullptr ? jsonEquivalent(*uv, tv)
                : uv == nullptr ? jsonEquivalent(*ov, tv)
                                : overlayEquivalent(*uv, *ov, tv);
    if (!same) return false;
  }
  // Members left in the target, such as c in {a,b,c} against a merge of {a} and {b}, make it
  // different.
  return it == t.end();
}

}  // namespace

Value overlayValue(const Value& under, const Value& over) {
  if (under.isObject() && over.isObject()) return Value(DeepMergeMap(under.asObject(), over.asObject()));
  if (under.isArray() && over.isArray()) return Value(mergeObjectSlice(under.asArray(), over.asArray()));
  return over;
}

// Mirrors overlayValue and mergeObjectSlice branch by branch; a change to the merge rules there
// has to be made here too.
bool overlayEquivalent(const Value& under, const Value& over, const Value& target) {
  if (under.isObject() && over.isObject()) {
    return target.isObject() && overlayObjectEquivalent(under.asObject(), over.asObject(), target.asObject());
  }
  if (under.isArray() && over.isArray()) {
    if (!target.isArray()) return false;
    const Array& o = over.asArray();
    const Array& t = target.asArray();
    if (o.size() != t.size()) return false;
    SliceMatcher matcher(under.asArray());
    for (size_t i = 0; i < o.size(); ++i) {
      const Object* c = o[i].isObject() ? matcher.counterpart(o[i].asObject(), i) : nullptr;
      bool same = c == nullptr ? jsonEquivalent(o[i], t[i])
                               : t[i].isObject() && overlayObjectEquivalent(*c, o[i].asObject(), t[i].asObject());
      if (!same) return false;
    }
    return true;
  }
  return jsonEquivalent(over, target);
}

// Elements found only in `under` are dropped, and two elements of `over` with the same identity
// are both completed from the same counterpart.
Array mergeObjectSlice(const Array& under, const Array& over) {
  SliceMatcher matcher(under);
  Array out;
  out.reserve(over.size());
  for (size_t i = 0; i < over.size(); ++i) {
    const Value& e = over[i];
    const Object* c = e.isObject() ? matcher.counterpart(e.asObject(), i) : nullptr;
    out.push_back(c == nullptr ? e : Value(DeepMergeMap(*c, e.asObject())));
  }
  return out;
}

namespace {

// What a JSON round trip makes of a string: invalid UTF-8 becomes U+FFFD.
std::string roundTripText(const std::string& s) { return str::validUTF8(s) ? s : str::toValidUTF8(s); }

// A structural copy that gives what encoding and decoding would give:
// records become generic (sorted) objects, invalid UTF-8 is repaired, an
// empty number literal becomes 0. `ok` turns false at a number the encoder
// would refuse.
Value cloneValue(const Value& v, bool& ok);

Object cloneObject(const Object& o, bool& ok) {
  std::vector<Member> members;
  members.reserve(o.size());
  // Keys are repaired before fromDecoded sorts them, so keys that become equal through the repair
  // collapse to the last one.
  for (const Member& m : o) members.push_back(Member{roundTripText(m.key), cloneValue(m.value, ok)});
  return Object::fromDecoded(std::move(members));
}

Value cloneValue(const Value& v, bool& ok) {
  switch (v.kind()) {
    case Kind::kNumber:
      if (v.numberText().empty()) return Value::number("0");
      // The flag is only ever cleared, so one bad number anywhere in the tree marks the whole
      // copy; copying goes on and cloneMap discards the result.
      if (!validNumber(v.numberText())) ok = false;
      return v;
    case Kind::kString:
      return Value(roundTripText(v.asString()));
    case Kind::kArray: {
      Array out;
      out.reserve(v.asArray().size());
      for (const Value& e : v.asArray()) out.push_back(cloneValue(e, ok));
      return Value(std::move(out));
    }
    case Kind::kObject:
      return Value(cloneObject(v.asObject(), ok));
    default:
      return v;
  }
}

}  // namespace

Object cloneMap(const Object& object) {
  bool ok = true;
  Object out = cloneObject(object, ok);
  // All or nothing: {"n":[nan]} gives an empty object, which is also the result for an empty
  // input.
  return ok ? out : Object();
}

}  // namespace pivrawf::json
