// The Unicode classes Go's lexical grammar and doc comments depend on
// (Go's unicode.IsLetter, IsDigit, IsUpper, IsPunct, IsGraphic, IsSpace).
#pragma once

namespace pivrawf::go::unicode {

bool isLetter(char32_t r);   // categories Lu, Ll, Lt, Lm, Lo
bool isDigit(char32_t r);    // category Nd
bool isUpper(char32_t r);    // category Lu
bool isPunct(char32_t r);    // categories P*
bool isGraphic(char32_t r);  // L, M, N, P, S and Zs
bool isSpace(char32_t r);    // Go's white space set

}  // namespace pivrawf::go::unicode
