// Go literal decoding (strconv.Unquote and UnquoteChar), used for import
// paths and by later stages that evaluate string and rune literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pivrawf::go {

// strconv.Unquote: the value of a Go string or rune literal ("...",
// `...` or '...'); nullopt for a malformed literal.
std::optional<std::string> unquote(std::string_view s);

// strconv.UnquoteChar: decodes the first character or escape of s inside
// a literal quoted by `quote`. On success sets value (a rune, or a single
// byte when multibyte is false) and returns the number of bytes consumed;
// returns 0 on a syntax error.
size_t unquoteChar(std::string_view s, char quote, char32_t* value, bool* multibyte);

}  // namespace pivrawf::go
