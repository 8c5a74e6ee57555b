// Build constraint lines (Go's go/build/constraint): "//go:build" and
// "// +build" comments, which gofmt keeps in sync with each other.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::go::constraint {

struct Expr {
  enum class Kind { kTag, kNot, kAnd, kOr };
  Kind kind;
  std::string tag;               // kTag
  std::shared_ptr<const Expr> x;  // kNot, kAnd, kOr
  std::shared_ptr<const Expr> y;  // kAnd, kOr
};
using ExprPtr = std::shared_ptr<const Expr>;

bool isGoBuild(std::string_view line);
bool isPlusBuild(std::string_view line);

// Parses a //go:build or // +build line; nullptr when it is neither or
// does not parse.
ExprPtr parse(std::string_view line);

// The //go:build form of the expression.
std::string toString(const ExprPtr& x);

// The // +build lines equivalent to x; nullopt when x is too complex for
// that form.
std::optional<std::vector<std::string>> plusBuildLines(const ExprPtr& x);

}  // namespace pivrawf::go::constraint
