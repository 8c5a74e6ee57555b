// The mutation flags and the confirmation rule that every command which
// changes platform state follows: --dry-run prints the plan and writes
// nothing; otherwise --confirm (or its alias --yes) is required.
#pragma once

#include "base/error.h"
#include "cli/command.h"

namespace pivrawf::cli {

struct MutationOptions {
  bool dryRun = false;
  bool confirm = false;
  bool yes = false;

  bool confirmed() const { return confirm || yes; }
};

void addMutationFlags(Command& cmd, MutationOptions* options);

struct MutationPlan;
// No error when any of dryRun, confirm and yes is set; otherwise the
// refusal naming the plan's action.
Error requireConfirm(bool dryRun, bool confirm, bool yes, const MutationPlan& plan);

}  // namespace pivrawf::cli
