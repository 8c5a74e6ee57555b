// What the platform does to a definition it stores through save or
// save-draft, beyond keeping it:
//
//   - every Python output without a dataset (no dsId and not an explicit
//     unbinding) gets a temporary dataset id that the platform allocates
//     ("ds-tmp-<n>", dsId and dataSource.dsId, created false); the dataset
//     does not exist until a run creates it, and an output still holding an
//     allocated id whose dataset does not exist gets a new one on every
//     save, unless the option "stable-placeholders" is on;
//   - noise: every task gains "sqlErrorMessage": null and "forbidden": false
//     when it lacks them, and the record gains "canManage" and "ownerUid".
//
// Options live in the state under the family "options" (name -> boolean)
// and are set with `pivracli sim option <name> on|off`.
#pragma once

#include <string>

#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

void applySaveEffects(Platform& platform, json::Object& body);

bool simOption(Platform& platform, const std::string& name);
void setSimOption(Platform& platform, const std::string& name, bool on);

}  // namespace pivrawf::sim
