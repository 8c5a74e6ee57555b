/*
 * Sorts code points by their Unicode general category, which utf8proc supplies through one
 * range-checked helper. Letter, digit and upper-case tests answer ASCII by plain comparison first;
 * the white space test goes to the shared string helper instead.
 */
#include "go/unicode.h"

#include <utf8proc.h>

#include "base/strings.h"

namespace pivrawf::go::unicode {
namespace {

utf8proc_category_t category(char32_t r) {
  // Tested before the cast to a signed type: 0xFFFFFFFF would otherwise become -1. As unassigned,
  // such values fail every category test below, isGraphic included.
  if (r > 0x10FFFF) return UTF8PROC_CATEGORY_CN;
  return utf8proc_category(static_cast<utf8proc_int32_t>(r));
}

}  // namespace

bool isLetter(char32_t r) {
  if (r < 0x80) return (r >= 'a' && r <= 'z') || (r >= 'A' && r <= 'Z');
  switch (category(r)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool isDigit(char32_t r) {
  if (r < 0x80) return r >= '0' && r <= '9';
  return category(r) == UTF8PROC_CATEGORY_ND;
}

bool isUpper(char32_t r) {
  if (r < 0x80) return r >= 'A' && r <= 'Z';
  return category(r) == UTF8PROC_CATEGORY_LU;
}

bool isPunct(char32_t r) {
  // Symbols are a separate group, so '$' (Sc) and '+' (Sm) give false, unlike C's ispunct.
  switch (category(r)) {
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
      return true;
    default:
      return false;
  }
}

bool isGraphic(char32_t r) {
  // Lists the exclusions: a plain space (Zs) is graphic, a tab (Cc) is not.
  switch (category(r)) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    default:
      return true;
  }
}

bool isSpace(char32_t r) { return str::isSpaceRune(r); }

}  // namespace pivrawf::go::unicode
