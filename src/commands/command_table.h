// The command tree of pivrawf as data: every command's place, usage line,
// help texts, argument rule and whether it changes platform state. The
// root (cli/root.cc) assembles the tree from this table and attaches the
// handlers that the command families register (handlers.cc).
#pragma once

#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/mutation.h"

namespace pivrawf::commands {

enum class ArgRule { kGroup, kNone, kExactlyOne, kAtMostOne };

struct CommandSpec {
  std::string_view path;  // words below the root: "instance logs"
  std::string_view use;
  std::string_view shortHelp;
  ArgRule args;
  bool mutating;
  std::string_view longHelp;  // empty: the short help is shown
};

const std::vector<CommandSpec>& commandTable();

// The root command's usage word, short help and long help.
extern const std::string_view kRootUse;
extern const std::string_view kRootShort;
extern const std::string_view kRootLong;

// A command family's handler for one command path: it declares the local
// flags and sets `run`. `mutation` is the command's own mutation flag
// record (null for commands that change nothing).
struct HandlerSpec {
  std::string_view path;
  void (*install)(cli::Command& cmd, cli::MutationOptions* mutation);
};

// Every handler that is built, from every command family.
std::vector<HandlerSpec> handlerTable();

}  // namespace pivrawf::commands
