// Structural validation of an evaluated workflow: parameters, node IDs and
// names, per-type configuration, parameter references, Switch targets,
// dependencies, cross-batch declarations and cycles. It stops at the first
// violation and reads no files. Some rules are also used on their own
// (node directory names, HTTP authentication types, Switch conditions).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/error.h"
#include "wfdsl/model.h"

namespace pivrawf::wfdsl {

// Checks the workflow; a null workflow or one without nodes fails.
Error Validate(const Workflow* wf);
inline Error Validate(const Workflow& wf) { return Validate(&wf); }

// A node ID must be a single safe directory name under nodes/.
Error ValidateNodeID(std::string_view id);

// The canonical authentication type: "None", "ApiKey" or "Bearer".
Result<std::string> NormalizeHTTPAuthenticationType(std::string_view type);

// "AND" or "OR".
Error ValidateCombineType(std::string_view combineType);

Error ValidateSwitchCondition(std::string_view filterType, std::string_view fieldType,
                              std::span<const SwitchValue> filterValue, bool withoutNull,
                              std::string_view filterCategory, std::string_view paramType,
                              std::string_view paramValue);
inline Error ValidateSwitchCondition(const SwitchCondition& c) {
  return ValidateSwitchCondition(c.FilterType, c.FieldType, c.FilterValue.items(), c.WithoutNull, c.FilterCategory,
                                 c.ParamType, c.ParamValue);
}

// The name inside "[<prefix>.<name>]", trimmed; nothing when the text has
// another shape or the name is empty or holds a bracket.
std::optional<std::string> parseBracketParamRef(std::string_view text, std::string_view prefix);

// Resource bounds of a node (CPU, memory): 0 means the engine default,
// anything else must be a whole number within [min, max].
Error validateResourceLimit(std::string_view name, double value, int min, int max);

// The per-type configuration rules of one node.
Error validateNodeConfig(const WfNode& node);

}  // namespace pivrawf::wfdsl
