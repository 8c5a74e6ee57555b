/*
 * Turns an argument list into one handler call over a tree of commands, and renders help and usage
 * from the same tree. execute drives it: find walks down by sub-command words and hands back the
 * remaining arguments, parseFlags writes flag values into storage the caller owns, and then the
 * help check, the argument rule, one pre-run and the handler follow in that order. Flag lookup
 * climbs from a command to its ancestors, so the meaning of a word can depend on which command is
 * asked. Values and changed marks stay in the tree after a run, so a tree that is executed again
 * needs resetFlags in between.
 */
#include "cli/command.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::cli {

// ---- Flags ----

Error Flag::set(std::string_view text) {
  auto invalid = [&](const std::string& why) {
    std::string flagName = shorthand.empty() ? "--" + name : "-" + shorthand + ", --" + name;
    return errorf("invalid argument %q for %q flag: %s", text, flagName, why);
  };
  switch (type) {
    case Type::kBool: {
      // The target is written only after the parse succeeds, so bad text leaves the old value and
      // `changed` as they were.
      str::ParseBoolResult r = str::parseBool(text);
      if (!r.error.empty()) return invalid(r.error);
      *std::get<bool*>(target) = r.value;
      break;
    }
    case Type::kString:
      *std::get<std::string*>(target) = std::string(text);
      break;
    case Type::kInt: {
      str::ParseIntResult r = str::parseInt(text, 0, 64);
      if (!r.error.empty()) return invalid(r.error);
      *std::get<int64_t*>(target) = r.value;
      break;
    }
    case Type::kStringSlice: {
      // Each occurrence holds comma-separated values; the first occurrence
      // replaces the default, later ones append.
      std::vector<std::string> values;
      // Empty text adds no items, yet it still counts as an occurrence: a first `--f=` replaces
      // the default with an empty list.
      if (!text.empty()) values = str::split(text, ",");
      auto* list = std::get<std::vector<std::string>*>(target);
      // With default [x], `--f a,b --f c` clears x on the first call and ends as a, b, c.
      // `changed` is public, so the private mark alone decides whether to clear.
      if (!sliceTouched_) list->clear();
      list->insert(list->end(), values.begin(), values.end());
      sliceTouched_ = true;
      break;
    }
  }
  changed = true;
  return {};
}

// Rebuilds the value from defValue, so the default text has to stay in the form the FlagSet
// declaring methods write. Clearing sliceTouched_ makes the next list occurrence replace the
// default again instead of appending to it.
void Flag::reset() {
  changed = false;
  sliceTouched_ = false;
  switch (type) {
    case Type::kBool: *std::get<bool*>(target) = defValue == "true"; break;
    case Type::kString: *std::get<std::string*>(target) = defValue; break;
    // intVar produced this text from an int64_t, so the parse error is not looked at here.
    case Type::kInt: *std::get<int64_t*>(target) = str::parseInt(defValue, 0, 64).value; break;
    case Type::kStringSlice: {
      auto* list = std::get<std::vector<std::string>*>(target);
      list->clear();
      // Strips the brackets before splitting: "[a,b]" has size 5, so substr(1, 3) gives "a,b".
      // "[]" is handled by the clear above, leaving an empty list.
      if (defValue != "[]") *list = str::split(defValue.substr(1, defValue.size() - 2), ",");
      break;
    }
  }
}

// flagUsages prints this word as the value placeholder when the usage text has no back-quoted one.
const char* Flag::typeName() const {
  switch (type) {
    case Type::kBool: return "bool";
    case Type::kString: return "string";
    case Type::kInt: return "int";
    case Type::kStringSlice: return "strings";
  }
  return "";
}

// Compares default texts, not current values; flagUsages leaves out the "(default ...)" note when
// this is true.
bool Flag::defaultIsZero() const {
  switch (type) {
    case Type::kBool: return defValue == "false";
    case Type::kString: return defValue.empty();
    case Type::kInt: return defValue == "0";
    case Type::kStringSlice: return defValue == "[]";
  }
  return true;
}

// Takes ownership of the flag and writes its default into the caller's variable at once,
// overwriting what was there. The flag lives behind a unique_ptr, so the returned reference stays
// valid as the vector grows; the caller's variable must outlive the flag.
Flag& FlagSet::add(std::unique_ptr<Flag> f) {
  flags_.push_back(std::move(f));
  Flag& added = *flags_.back();
  added.reset();
  return added;
}

Flag& FlagSet::boolVar(bool* p, std::string name, std::string shorthand, bool def, std::string usage) {
  auto f = std::make_unique<Flag>();
  f->name = std::move(name);
  f->shorthand = std::move(shorthand);
  f->usage = std::move(usage);
  // reset and defaultIsZero compare against exactly these two words.
  f->defValue = def ? "true" : "false";
  f->type = Flag::Type::kBool;
  f->target = p;
  return add(std::move(f));
}

Flag& FlagSet::stringVar(std::string* p, std::string name, std::string shorthand, std::string def, std::string usage) {
  auto f = std::make_unique<Flag>();
  f->name = std::move(name);
  f->shorthand = std::move(shorthand);
  f->usage = std::move(usage);
  f->defValue = std::move(def);
  f->type = Flag::Type::kString;
  f->target = p;
  return add(std::move(f));
}

Flag& FlagSet::intVar(int64_t* p, std::string name, std::string shorthand, int64_t def, std::string usage) {
  auto f = std::make_unique<Flag>();
  f->name = std::move(name);
  f->shorthand = std::move(shorthand);
  f->usage = std::move(usage);
  f->defValue = std::to_string(def);
  f->type = Flag::Type::kInt;
  f->target = p;
  return add(std::move(f));
}

Flag& FlagSet::stringSliceVar(std::vector<std::string>* p, std::string name, std::string shorthand,
                              std::vector<std::string> def, std::string usage) {
  auto f = std::make_unique<Flag>();
  f->name = std::move(name);
  f->shorthand = std::move(shorthand);
  f->usage = std::move(usage);
  // An empty default becomes "[]", the form that reset and defaultIsZero test for.
  f->defValue = "[" + str::join(def, ",") + "]";
  f->type = Flag::Type::kStringSlice;
  f->target = p;
  return add(std::move(f));
}

// Returns the first match in declaration order; a second flag of the same name would be stored but
// not found here.
Flag* FlagSet::lookup(std::string_view name) {
  for (auto& f : flags_) {
    if (f->name == name) return f.get();
  }
  return nullptr;
}

Flag* FlagSet::lookupShort(char c) {
  for (auto& f : flags_) {
    if (f->shorthand.size() == 1 && f->shorthand[0] == c) return f.get();
  }
  return nullptr;
}

// ---- Argument rules ----

ArgsFunc noArgs() {
  return [](const Command& c, const std::vector<std::string>& args) -> Error {
    // Words a positional-free command receives are reported as unknown commands, quoting only the
    // first.
    if (!args.empty()) return errorf("unknown command %q for %q", args[0], c.commandPath());
    return {};
  };
}

ArgsFunc exactArgs(int n) {
  return [n](const Command&, const std::vector<std::string>& args) -> Error {
    if (static_cast<int>(args.size()) != n) return errorf("accepts %d arg(s), received %d", n, args.size());
    return {};
  };
}

ArgsFunc maximumNArgs(int n) {
  return [n](const Command&, const std::vector<std::string>& args) -> Error {
    if (static_cast<int>(args.size()) > n) return errorf("accepts at most %d arg(s), received %d", n, args.size());
    return {};
  };
}

// ---- Tree ----

Command& Command::add(std::unique_ptr<Command> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  // Keeps help listings and lookups in name order. The order is fixed at insertion, so changing a
  // child's `use` later does not move it until the next add.
  std::stable_sort(children_.begin(), children_.end(),
                   [](const auto& a, const auto& b) { return a->name() < b->name(); });
  return *this;
}

Command& Command::root() {
  Command* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

// Names and aliases are checked child by child, so an alias of an earlier child wins over the name
// of a later one.
Command* Command::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c.get();
    for (const auto& alias : c->aliases) {
      if (alias == name) return c.get();
    }
  }
  return nullptr;
}

std::string Command::name() const {
  // `use` also carries argument placeholders: "logs <id>" gives "logs".
  size_t sp = use.find(' ');
  return sp == std::string::npos ? use : use.substr(0, sp);
}

std::string Command::commandPath() const {
  return parent_ ? parent_->commandPath() + " " + name() : name();
}

std::string Command::dottedPath() const {
  if (parent_ == nullptr) return "";
  std::string above = parent_->dottedPath();
  // The root yields an empty string, so its direct children get their bare name with no leading
  // dot.
  return above.empty() ? name() : above + "." + name();
}

// Decides what listings and suggestions show. A group without a handler counts only if some
// descendant can be shown, and the help command is excluded, so usageText has to ask for it by
// name.
bool Command::isAvailable() const {
  if (hidden) return false;
  if (parent_ != nullptr && name() == "help") return false;
  if (runnable()) return true;
  return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->isAvailable(); });
}

// Runs lazily because the shorthand depends on flags declared by then, on this command or
// inherited. An existing "help" flag is kept, and if h is already taken the flag gets only its
// long form.
void Command::ensureHelpFlag() {
  if (helpFlag_) return;
  helpFlag_ = true;
  if (lookupFlag("help") != nullptr) return;
  local_.boolVar(&helpValue_, "help", lookupShortFlag('h') ? "" : "h", false, "help for " + name());
}

// The nearest declaration wins: own local flags, own persistent flags, then each ancestor's
// persistent ones. An ancestor's local flags are not visible from here.
Flag* Command::lookupFlag(std::string_view name) {
  for (Command* c = this; c != nullptr; c = c->parent_) {
    if (c == this) {
      if (Flag* f = local_.lookup(name)) return f;
    }
    if (Flag* f = c->persistent_.lookup(name)) return f;
  }
  return nullptr;
}

Flag* Command::lookupShortFlag(char ch) {
  for (Command* c = this; c != nullptr; c = c->parent_) {
    if (c == this) {
      if (Flag* f = local_.lookupShort(ch)) return f;
    }
    if (Flag* f = c->persistent_.lookupShort(ch)) return f;
  }
  return nullptr;
}

// Whether a flag word without "=" consumes the next argument.
bool Command::flagTakesValue(std::string_view arg) {
  Flag* f = nullptr;
  if (arg.starts_with("--")) {
    f = lookupFlag(arg.substr(2));
  } else if (arg.size() == 2) {
    f = lookupShortFlag(arg[1]);
  } else {
    return false;
  }
  // An unknown flag is assumed to take a value, so the word after it is not mistaken for a
  // sub-command.
  return f == nullptr || !f->isBool();
}

// Returns the words that could name a sub-command. Grouped shorthands such as -abc and flags with
// "=" are dropped without taking the next word along.
std::vector<std::string> Command::stripFlags(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    if (s == "--") break;
    bool longFlag = s.starts_with("--") && s.find('=') == std::string::npos;
    bool shortFlag = !longFlag && s.starts_with("-") && s.size() == 2 && s.find('=') == std::string::npos;
    if ((longFlag || shortFlag) && flagTakesValue(s)) {
      // Like cobra: a value-taking flag near the end stops the scan.
      if (args.size() - i - 1 <= 1) break;
      ++i;
      continue;
    }
    if (!s.empty() && s[0] != '-') words.push_back(s);
  }
  return words;
}

// Each round removes one sub-command word from `rest` and descends, so the loop ends. Flags stay
// in place, which lets the command finally found parse those typed before its name: `--config x
// list -v` leaves `--config x -v`.
Result<Command*> Command::find(const std::vector<std::string>& args, std::vector<std::string>& rest) {
  Command* c = this;
  rest = args;
  while (true) {
    // Recomputed for each command, because the flags visible from it decide which words are
    // values.
    std::vector<std::string> words = c->stripFlags(rest);
    if (words.empty()) break;
    Command* next = c->child(words[0]);
    if (next == nullptr) break;
    // Drop the first occurrence of the sub-command word that is not a flag value.
    for (size_t i = 0; i < rest.size(); ++i) {
      const std::string& s = rest[i];
      if (s == "--") break;
      bool flagWord = s.starts_with("-") && s.find('=') == std::string::npos &&
                      (s.starts_with("--") || s.size() == 2);
      // Must skip the same words as stripFlags. With a value flag --name, `--name list list`
      // erases the second "list" and keeps the first as the value.
      if (flagWord && c->flagTakesValue(s)) {
        ++i;
        continue;
      }
      if (s == words[0]) {
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    c = next;
  }
  // Only a root without its own argument rule rejects leftover words; deeper commands get them as
  // arguments. execute gives the root a help child first, so a root whose handler takes positional
  // words needs `args` set.
  if (!c->args && c->hasSubCommands() && c->parent_ == nullptr) {
    std::vector<std::string> words = c->stripFlags(rest);
    if (!words.empty()) {
      std::string text = fmt::sprintf("unknown command %q for %q", words[0], c->commandPath());
      std::vector<std::string> suggestions = c->suggestionsFor(words[0]);
      if (!suggestions.empty()) {
        text += "\n\nDid you mean this?\n";
        for (const auto& s : suggestions) text += "\t" + s + "\n";
      }
      return fail(Error(text));
    }
  }
  return c;
}

namespace {
// Edit distance ignoring case, counted in bytes, with only two table rows kept: "lst" to "list"
// costs one insertion, so 1.
size_t levenshtein(std::string a, std::string b) {
  a = str::toLower(a);
  b = str::toLower(b);
  std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
  // Turning an empty prefix of `a` into the first j bytes of `b` takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
    }
    std::swap(prev, cur);
  }
  // The swap after each row leaves the finished one in `prev`; for an empty `a` this is still the
  // starting row, b.size().
  return prev[b.size()];
}
}  // namespace

std::vector<std::string> Command::suggestionsFor(std::string_view typed) const {
  std::vector<std::string> out;
  std::string lowerTyped = str::toLower(typed);
  for (const auto& c : children_) {
    if (!c->isAvailable()) continue;
    std::string n = c->name();
    // The prefix test catches short forms the distance misses: "inst" is 4 edits from "instance"
    // but is still suggested.
    if (levenshtein(std::string(typed), n) <= 2 || str::toLower(n).starts_with(lowerTyped)) out.push_back(n);
  }
  return out;
}

// execute does not call this. Without it, a --help given in one run would still be marked changed
// in the next and print help again.
void Command::resetFlags() {
  for (auto& f : local_.all()) f->reset();
  for (auto& f : persistent_.all()) f->reset();
  for (auto& c : children_) c->resetFlags();
}

// ---- Flag parsing ----

namespace {

// After an unknown flag without "=value": the next word is taken for its
// value unless it looks like a flag itself.
void skipUnknownFlagValue(const std::vector<std::string>& args, size_t& i) {
  // Advances the caller's index, so its loop does not see the value as a positional. A lone "-"
  // also starts with a dash and is left in place.
  if (i + 1 < args.size() && !args[i + 1].starts_with("-")) ++i;
}

}  // namespace

// Flags and positionals may be mixed. Results are appended to `positional`, and flags set before
// an error keep their new values.
Error Command::parseFlags(const std::vector<std::string>& args, std::vector<std::string>& positional) {
  ensureHelpFlag();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    // A lone "-" and an empty string are positionals, not flags.
    if (s.size() < 2 || s[0] != '-') {
      positional.push_back(s);
      continue;
    }
    if (s == "--") {
      // Everything after "--" is positional even with a leading dash; the "--" itself is dropped.
      positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return {};
    }
    if (s[1] == '-') {
      std::string_view body = std::string_view(s).substr(2);
      size_t eq = body.find('=');
      std::string_view fname = body.substr(0, eq);
      // Rejects a bare "--=v" and three or more dashes before looking up a name.
      if (fname.empty() || fname[0] == '-' || fname[0] == '=') return errorf("bad flag syntax: %s", s);
      Flag* f = lookupFlag(fname);
      if (f == nullptr && ignoreUnknownFlags) {
        if (eq == std::string_view::npos) skipUnknownFlagValue(args, i);
        continue;
      }
      if (f == nullptr) return errorf("unknown flag: --%s", fname);
      if (eq != std::string_view::npos) {
        if (Error e = f->set(body.substr(eq + 1))) return e;
      } else if (f->isBool()) {
        // A boolean does not take the next word: `--f false` sets it to true and leaves "false" as
        // a positional, so turning it off needs `--f=false`.
        if (Error e = f->set("true")) return e;
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it looks like, so `--name --other` stores "--other".
        if (Error e = f->set(args[++i])) return e;
      } else {
        return errorf("flag needs an argument: %s", s);
      }
      continue;
    }
    // One or more shorthands: -abc, -fvalue, -f=value, -f value.
    std::string_view shorts = std::string_view(s).substr(1);
    while (!shorts.empty()) {
      char c = shorts[0];
      if (c == '=') return errorf("bad flag syntax: %s", s);
      Flag* f = lookupShortFlag(c);
      if (f == nullptr && ignoreUnknownFlags) {
        // Only a lone unknown letter may own the next word; in -xyz the remaining letters are
        // dropped with it. Known letters earlier in the group are already set.
        if (shorts.size() == 1) skipUnknownFlagValue(args, i);
        break;
      }
      if (f == nullptr) return errorf("unknown shorthand flag: %q in -%s", static_cast<int>(c), shorts);
      std::string_view after = shorts.substr(1);
      if (!after.empty() && after[0] == '=') {
        if (Error e = f->set(after.substr(1))) return e;
        shorts = {};
      } else if (f->isBool()) {
        if (Error e = f->set("true")) return e;
        // Carries on with the rest of the group: for a boolean v and an integer n, -vn5 sets v and
        // then gives n the text "5".
        shorts = after;
      } else if (!after.empty()) {
        if (Error e = f->set(after)) return e;
        shorts = {};
      } else if (i + 1 < args.size()) {
        if (Error e = f->set(args[++i])) return e;
        shorts = {};
      } else {
        return errorf("flag needs an argument: %q in -%s", static_cast<int>(c), shorts);
      }
    }
  }
  return {};
}

// ---- Help and usage ----

namespace {
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

// Pads by character count instead of bytes, so names with multi-byte characters line up.
std::string rpad(const std::string& s, size_t width) {
  size_t n = str::runeCount(s);
  return n >= width ? s : s + std::string(width - n, ' ');
}
}  // namespace

std::string Command::flagUsages(bool inherited) {
  std::vector<Flag*> flags;
  if (inherited) {
    for (Command* c = parent_; c != nullptr; c = c->parent_) {
      for (auto& f : c->persistent_.all()) {
        // A flag redeclared on this command hides the inherited one, matching lookupFlag, so it is
        // listed only under the command's own flags.
        if (local_.lookup(f->name) == nullptr && persistent_.lookup(f->name) == nullptr) flags.push_back(f.get());
      }
    }
  } else {
    for (auto& f : local_.all()) flags.push_back(f.get());
    for (auto& f : persistent_.all()) flags.push_back(f.get());
  }
  std::sort(flags.begin(), flags.end(), [](Flag* a, Flag* b) { return a->name < b->name; });
  std::vector<std::pair<std::string, std::string>> lines;
  size_t maxlen = 0;
  for (Flag* f : flags) {
    if (f->hidden) continue;
    // Six spaces take the width of "  -x, ", which keeps the long names in one column.
    std::string line = f->shorthand.empty() ? "      --" + f->name : "  -" + f->shorthand + ", --" + f->name;
    // A back-quoted word in the usage names the value placeholder.
    std::string usage = f->usage;
    std::string varname = f->isBool() ? "" : f->typeName();
    size_t q1 = usage.find('`');
    if (q1 != std::string::npos) {
      size_t q2 = usage.find('`', q1 + 1);
      if (q2 != std::string::npos) {
        // Usage "write to `file`" on --out shows "--out file" in the left column and "write to
        // file" in the right.
        varname = usage.substr(q1 + 1, q2 - q1 - 1);
        usage = usage.substr(0, q1) + varname + usage.substr(q2 + 1);
      }
    }
    if (!varname.empty()) line += " " + varname;
    // Measured before the default note is added, since that note belongs to the right-hand column.
    maxlen = std::max(maxlen, line.size() + 1);
    if (!f->defaultIsZero()) {
      usage += f->type == Flag::Type::kString ? fmt::sprintf(" (default %q)", f->defValue)
                                              : " (default " + f->defValue + ")";
    }
    lines.emplace_back(line, usage);
  }
  std::string out;
  for (auto& [head, usage] : lines) {
    // Heads of 10 and 14 bytes give maxlen 15, so they get 7 and 3 spaces and both usage texts
    // start at column 17.
    out += head + " " + std::string(maxlen - head.size(), ' ') + " " + usage + "\n";
  }
  return out;
}

std::string Command::usageText() {
  // The help flag has to exist before the flag lists below are built, or it would be absent from
  // them.
  ensureHelpFlag();
  std::string out = "Usage:";
  if (runnable()) {
    // Uses the full `use` with its argument placeholders; commandPath would keep only the name.
    std::string useLine = parent_ ? parent_->commandPath() + " " + use : use;
    if (useLine.find("[flags]") == std::string::npos) useLine += " [flags]";
    out += "\n  " + useLine;
  }
  bool hasAvailableSubs = std::any_of(children_.begin(), children_.end(),
                                      [](const auto& c) { return c->isAvailable() || c->name() == "help"; });
  if (hasAvailableSubs) out += "\n  " + commandPath() + " [command]";
  if (!aliases.empty()) out += "\n\nAliases:\n  " + name() + ", " + str::join(aliases, ", ");
  if (!example.empty()) out += "\n\nExamples:\n" + example;
  if (hasAvailableSubs) {
    size_t padding = 11;
    // Hidden children widen the column too, as every child's name is measured.
    for (const auto& c : children_) padding = std::max(padding, c->name().size());
    out += "\n\nAvailable Commands:";
    for (const auto& c : children_) {
      if (c->isAvailable() || c->name() == "help") out += "\n  " + rpad(c->name(), padding) + " " + c->shortHelp;
    }
  }
  std::string local = flagUsages(false);
  if (!local.empty()) out += "\n\nFlags:\n" + trimRight(local);
  std::string inherited = flagUsages(true);
  if (!inherited.empty()) out += "\n\nGlobal Flags:\n" + trimRight(inherited);
  if (hasAvailableSubs) out += "\n\nUse \"" + commandPath() + " [command] --help\" for more information about a command.";
  out += "\n";
  return out;
}

std::string Command::helpText() {
  std::string out;
  std::string text = trimRight(longHelp.empty() ? shortHelp : longHelp);
  if (!text.empty()) out += text + "\n\n";
  // A command with neither handler nor children shows only its description.
  if (runnable() || hasSubCommands()) out += usageText();
  return out;
}

void Command::addHelpCommand() {
  // execute calls this on each run; the mark prevents a second help command. The handler is left
  // empty here and set by execute.
  if (helpAdded_) return;
  helpAdded_ = true;
  auto help = std::make_unique<Command>("help [command]", "Help about any command");
  help->longHelp = "Help provides help for any command in the application.\nSimply type " + name() +
                   " help [path to command] for full details.";
  add(std::move(help));
}

// ---- Execution ----

Execution execute(Command& root, const std::vector<std::string>& args, std::ostream& out) {
  Execution ex;
  root.addHelpCommand();
  Command* helpCmd = root.child("help");
  // Installed anew on each run because it holds a reference to this call's `out`, which must not
  // be used after that stream is gone.
  helpCmd->run = [&out](Command& self, const std::vector<std::string>& words) -> Error {
    std::vector<std::string> rest;
    auto target = self.root().find(words, rest);
    // An unknown topic prints the root usage but is not an error. Extra words below the root are
    // ignored: `help instance foo` shows the help of instance when it has no child foo.
    if (!target || *target == nullptr) {
      out << "Unknown help topic [`" << str::join(words, " ") << "`]\n" << self.root().usageText();
      return {};
    }
    out << (*target)->helpText();
    return {};
  };

  std::vector<std::string> rest;
  auto found = root.find(args, rest);
  // No command was found, so `command` stays null and no usage text is attached.
  if (!found) {
    ex.error = found.error();
    return ex;
  }
  Command* cmd = *found;
  ex.command = cmd;

  auto usageOnError = [&](Error e) {
    ex.error = std::move(e);
    // Either the root or the command itself can suppress the usage text.
    if (!root.silenceUsage && !cmd->silenceUsage) ex.usageAfterError = cmd->usageText();
    return ex;
  };

  std::vector<std::string> positional;
  if (Error e = cmd->parseFlags(rest, positional)) return usageOnError(e);
  Flag* help = cmd->flags().lookup("help");
  // Checked before the argument rule, so --help works with a wrong number of arguments, though a
  // flag error before this point still wins. The value is tested as well, so --help=false runs the
  // command.
  if (help != nullptr && help->changed && *std::get<bool*>(help->target)) {
    out << cmd->helpText();
    return ex;
  }
  // A group without a handler prints its help and succeeds; its leftover words are not checked.
  if (!cmd->runnable()) {
    out << cmd->helpText();
    return ex;
  }
  if (cmd->args) {
    if (Error e = cmd->args(*cmd, positional)) return usageOnError(e);
  }
  for (Command* c = cmd; c != nullptr; c = c->parent()) {
    if (c->persistentPreRun) {
      // Only the nearest pre-run is called, starting with the command's own, so it replaces those
      // further up. It receives the command being run, not the ancestor that declared it.
      if (Error e = c->persistentPreRun(*cmd, positional)) return usageOnError(e);
      break;
    }
  }
  // A handler's error is returned without usage text, as the command line itself was accepted.
  ex.error = cmd->run(*cmd, positional);
  return ex;
}

}  // namespace pivrawf::cli
