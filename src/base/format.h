// Go-style formatting (fmt.Sprintf) and error construction (fmt.Errorf).
//
// Messages in this program are written with Go's verbs so they read the
// same as the platform's documentation: %s %v %d %q %w %o %x %X %t %c %f %e
// %g %%, with the flags "-+# 0", width and precision.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace pivrawf {

class FmtArg {
 public:
  enum class Kind { kString, kInt, kUint, kFloat, kBool, kError, kNil, kStrings };

  FmtArg(const char* s) : kind_(Kind::kString), s_(s) {}
  FmtArg(std::string_view s) : kind_(Kind::kString), s_(s) {}
  FmtArg(const std::string& s) : kind_(Kind::kString), s_(s) {}
  template <std::signed_integral T>
    requires(!std::same_as<T, char>)
  FmtArg(T v) : kind_(Kind::kInt), i_(v) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  FmtArg(T v) : kind_(Kind::kUint), u_(v) {}
  FmtArg(double v) : kind_(Kind::kFloat), f_(v) {}
  FmtArg(bool v) : kind_(Kind::kBool), b_(v) {}
  FmtArg(const Error& e) : kind_(e ? Kind::kError : Kind::kNil), err_(&e) {}
  FmtArg(std::nullptr_t) : kind_(Kind::kNil) {}
  FmtArg(const std::vector<std::string>& v) : kind_(Kind::kStrings), list_(&v) {}

  Kind kind() const { return kind_; }
  std::string_view str() const { return s_; }
  int64_t i() const { return i_; }
  uint64_t u() const { return u_; }
  double f() const { return f_; }
  bool b() const { return b_; }
  const Error* err() const { return err_; }
  const std::vector<std::string>* list() const { return list_; }

 private:
  Kind kind_;
  std::string_view s_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double f_ = 0;
  bool b_ = false;
  const Error* err_ = nullptr;
  const std::vector<std::string>* list_ = nullptr;
};

namespace fmt {

std::string vsprintf(std::string_view format, std::initializer_list<FmtArg> args,
                     const Error** wrapped = nullptr);

template <class... A>
std::string sprintf(std::string_view format, const A&... args) {
  return vsprintf(format, {FmtArg(args)...});
}

// fmt.Sprint / Sprintln on values: blank-separated like Println.
std::string sprintln(std::initializer_list<FmtArg> args);

}  // namespace fmt

// fmt.Errorf: the formatted text; the first %w operand becomes the cause.
template <class... A>
Error errorf(std::string_view format, const A&... args) {
  const Error* wrapped = nullptr;
  std::string text = fmt::vsprintf(format, {FmtArg(args)...}, &wrapped);
  if (wrapped != nullptr && *wrapped) return Error::wrap(std::move(text), *wrapped);
  return Error(std::move(text));
}

}  // namespace pivrawf
