// A command tree with persistent and local flags that parses and reports
// like the Go cobra/pflag pair that agents already know: the same flag
// syntax (--f=v, --f v, -f v, -fv, -abc, --), the same error texts and the
// same help and usage layout.
#pragma once

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/error.h"

namespace pivrawf::cli {

class Command;

// One flag bound to caller-owned storage.
class Flag {
 public:
  enum class Type { kBool, kString, kInt, kStringSlice };

  std::string name;
  std::string shorthand;  // empty or one character
  std::string usage;
  std::string defValue;  // the default as text, as pflag shows it
  bool changed = false;
  bool hidden = false;
  Type type = Type::kString;
  std::variant<bool*, std::string*, int64_t*, std::vector<std::string>*> target;

  // Sets the value from its text; `append` lets repeated list flags add up.
  Error set(std::string_view text);
  void reset();
  bool isBool() const { return type == Type::kBool; }
  const char* typeName() const;  // "bool", "string", "int", "strings"
  bool defaultIsZero() const;

 private:
  bool sliceTouched_ = false;
  friend class Command;
};

// The flags declared on one command: local or persistent (inherited by
// every descendant).
class FlagSet {
 public:
  Flag& boolVar(bool* p, std::string name, std::string shorthand, bool def, std::string usage);
  Flag& stringVar(std::string* p, std::string name, std::string shorthand, std::string def, std::string usage);
  Flag& intVar(int64_t* p, std::string name, std::string shorthand, int64_t def, std::string usage);
  Flag& stringSliceVar(std::vector<std::string>* p, std::string name, std::string shorthand,
                       std::vector<std::string> def, std::string usage);

  Flag* lookup(std::string_view name);
  Flag* lookupShort(char c);
  std::vector<std::unique_ptr<Flag>>& all() { return flags_; }
  const std::vector<std::unique_ptr<Flag>>& all() const { return flags_; }

 private:
  Flag& add(std::unique_ptr<Flag> f);
  std::vector<std::unique_ptr<Flag>> flags_;
};

using RunFunc = std::function<Error(Command&, const std::vector<std::string>&)>;
using ArgsFunc = std::function<Error(const Command&, const std::vector<std::string>&)>;

class Command {
 public:
  std::string use;
  std::string shortHelp;
  std::string longHelp;
  std::string example;
  std::vector<std::string> aliases;
  bool hidden = false;
  ArgsFunc args;           // argument-count rule; empty accepts anything
  RunFunc run;             // the handler; empty for groups without one
  RunFunc persistentPreRun;
  bool silenceUsage = false;
  // Unknown flags (and the value word after one) are skipped instead of
  // failing the parse, like pflag's UnknownFlags whitelist: a command that
  // is not built yet answers the same whatever flags it is given.
  bool ignoreUnknownFlags = false;

  Command() = default;
  Command(std::string use, std::string shortHelp) : use(std::move(use)), shortHelp(std::move(shortHelp)) {}

  Command& add(std::unique_ptr<Command> child);
  Command* parent() const { return parent_; }
  Command& root();
  const std::vector<std::unique_ptr<Command>>& children() const { return children_; }
  Command* child(std::string_view name) const;

  std::string name() const;
  std::string commandPath() const;  // "pivrawf instance logs"
  // The names of the command and its ancestors without the root, outermost
  // first, joined by ".": "instance.logs"; empty for the root.
  std::string dottedPath() const;
  bool runnable() const { return static_cast<bool>(run); }
  bool hasSubCommands() const { return !children_.empty(); }
  bool isAvailable() const;

  FlagSet& flags() { return local_; }
  FlagSet& persistentFlags() { return persistent_; }

  // Finds the command named by the leading words of `args`; `rest`
  // receives the arguments left for it (flags included).
  Result<Command*> find(const std::vector<std::string>& args, std::vector<std::string>& rest);

  // Sub-command names close to `typed` (edit distance 2 or a prefix).
  std::vector<std::string> suggestionsFor(std::string_view typed) const;

  std::string helpText();
  std::string usageText();

  // Returns every flag of this command and its descendants to its default.
  void resetFlags();

  // Parses flags and positional arguments for this command.
  Error parseFlags(const std::vector<std::string>& args, std::vector<std::string>& positional);

  // The help sub-command cobra adds to the root.
  void addHelpCommand();

 private:
  Flag* lookupFlag(std::string_view name);
  Flag* lookupShortFlag(char c);
  bool flagTakesValue(std::string_view arg);
  std::vector<std::string> stripFlags(const std::vector<std::string>& args);
  std::string flagUsages(bool inherited);
  void ensureHelpFlag();

  Command* parent_ = nullptr;
  std::vector<std::unique_ptr<Command>> children_;
  FlagSet local_;
  FlagSet persistent_;
  bool helpFlag_ = false;
  bool helpValue_ = false;
  bool helpAdded_ = false;
};

// Argument-count rules with cobra's texts.
ArgsFunc noArgs();
ArgsFunc exactArgs(int n);
ArgsFunc maximumNArgs(int n);

// What one execution of a tree produced: the command that ran (or null),
// its error, and the usage text to print after the error when the failure
// came between finding the command and starting it.
struct Execution {
  Command* command = nullptr;
  Error error;
  std::string usageAfterError;
};

// Finds the command, parses its flags, checks its arguments, runs the
// persistent pre-run of the nearest ancestor that has one, then the handler.
Execution execute(Command& root, const std::vector<std::string>& args, std::ostream& out);

}  // namespace pivrawf::cli
