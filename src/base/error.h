// Error values in the style of Go's error interface.
//
// An Error is either empty (success) or carries its full message text, an
// optional wrapped cause and an optional typed payload. Wrapping keeps the
// chain so callers can ask for a payload anywhere in it (`find<T>()`, like
// Go's errors.As) while printing only the outermost text.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace pivrawf {

class Error {
 public:
  Error() = default;  // success

  // A leaf error with the given text.
  explicit Error(std::string message);

  // An error whose text is `message` and whose cause (Unwrap) is `cause`.
  static Error wrap(std::string message, Error cause);

  // An error carrying a typed payload, found later with find<T>().
  template <class T>
  static Error withPayload(T payload, std::string message, Error cause = {}) {
    Error e = wrap(std::move(message), std::move(cause));
    auto rep = std::const_pointer_cast<Rep>(e.rep_);
    rep->payload = std::make_shared<T>(std::move(payload));
    rep->payloadType = &typeid(T);
    return e;
  }

  explicit operator bool() const { return rep_ != nullptr; }
  bool ok() const { return rep_ == nullptr; }

  // The full text; empty for success.
  const std::string& message() const;
  // The wrapped cause, or an empty error.
  Error unwrap() const;

  // The first payload of type T along the chain (this error first).
  template <class T>
  const T* find() const {
    for (const Rep* r = rep_.get(); r != nullptr; r = r->cause.get()) {
      if (r->payloadType != nullptr && *r->payloadType == typeid(T)) {
        return static_cast<const T*>(r->payload.get());
      }
    }
    return nullptr;
  }

  // True when this error or one it wraps is the very same error value as
  // `target` (Go's errors.Is on sentinel errors).
  bool is(const Error& target) const;

 private:
  struct Rep {
    std::string message;
    std::shared_ptr<const Rep> cause;
    std::shared_ptr<const void> payload;
    const std::type_info* payloadType = nullptr;
  };
  std::shared_ptr<const Rep> rep_;
};

template <class T>
using Result = std::expected<T, Error>;

// Shorthand for returning an error from a function that returns Result<T>.
inline std::unexpected<Error> fail(Error e) { return std::unexpected<Error>(std::move(e)); }

}  // namespace pivrawf
