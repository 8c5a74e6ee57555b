// Comparing, copying and overlaying JSON trees the way the engine's
// documents are merged: equivalence of canonical encodings, deep copies
// that give what a JSON round trip gives, and the overlay that completes a
// local item with the members of its server counterpart.
//
// Lists are overlaid element by element, matched by identity: the first
// of the members id, outputDsName, paramName, nextNode, prop, name and
// dirId that is a non-empty string (together with that member's name),
// or, for an element without identity, the position. Nothing here modifies
// its inputs.
#pragma once

#include "base/json.h"

namespace pivrawf::json {

// Two values are equivalent when their canonical JSON encodings (object
// keys sorted, numbers in their literal text, strings as JSON writes them)
// are equal byte for byte. A value that cannot be encoded (a number whose
// text is no JSON number) is equivalent to nothing, not even itself.
bool jsonEquivalent(const Value& a, const Value& b);
bool jsonEquivalent(const Object& a, const Object& b);

// A deep copy of `object` as encoding and decoding it would make it:
// records become generic (sorted) objects, invalid UTF-8 becomes U+FFFD,
// an empty number literal becomes 0; an empty object when a number could
// not be encoded.
Object cloneMap(const Object& object);

// Overlay of `over` on `under`: members of `under` stay, members of `over`
// win; objects on both sides merge recursively, arrays on both sides merge
// with mergeObjectSlice, any other `over` value (null included) replaces.
Object DeepMergeMap(const Object& under, const Object& over);

// The elements of `over`, in its order, each object completed by its
// counterpart in `under` (the first object of `under` with the same
// identity, or for an element without identity the object at the same
// position) through DeepMergeMap.
Array mergeObjectSlice(const Array& under, const Array& over);

// The overlay of one member: DeepMergeMap for two objects, mergeObjectSlice
// for two arrays, else `over`.
Value overlayValue(const Value& under, const Value& over);
// Whether overlayValue(under, over) is equivalent to `target`, without
// building the overlay.
bool overlayEquivalent(const Value& under, const Value& over, const Value& target);

}  // namespace pivrawf::json
