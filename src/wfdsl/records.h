// One declarative description of every DSL record, used both for the
// host package the interpreter is given (the struct types workflow.go
// sees, and the layout their values are made with) and by the conversion
// of an evaluated Workflow into the C++ model (model.h).
//
// Each record lists its fields in Go declaration order with the Go field
// name, the Go type as declared, the JSON key, whether the field is
// embedded, and the C++ member it maps to. The run-time kind and the
// record of a field (for struct fields, pointers to records and lists of
// records) are derived from the C++ member's type, so a field is described
// exactly once; a unit test checks each Go type against the C++ member.
//
// The DSL's functions and records work on the interpreter's values
// (go/interp/value.h), named here without their namespace.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "go/interp/value.h"
#include "wfdsl/model.h"

namespace pivrawf::wfdsl {

using go::interp::CallContext;
using go::interp::Callable;
using go::interp::DynamicType;
using go::interp::Heap;
using go::interp::IfaceBox;
using go::interp::MapObj;
using go::interp::NativeFunction;
using go::interp::predeclaredType;
using go::interp::Record;
using go::interp::RecordLayout;
using go::interp::Value;

class ModelConverter;
struct RecordDesc;

struct FieldDesc {
  std::string_view name;      // Go field name (for an embedded field, its type name)
  std::string_view goType;    // Go type as declared: "string", "[]Param", "*WfNode", "map[string]string", "any", "NodeType"
  std::string_view jsonName;  // the key encoding/json uses
  bool embedded = false;      // HTTPConfig's HTTPConnection
  Value::Kind kind = Value::Kind::kNil;  // run-time kind of the field's values
  // The record of a struct field, of the pointee of a pointer field and of
  // the elements of a list field; null for other fields. A function so
  // that records may refer to each other (WfNode and Dep).
  const RecordDesc& (*record)() = nullptr;

  // The Go spelling of the C++ member's shape ("[]string", "*WfNode"); a
  // named text type spells "string". For consistency checks.
  std::string (*cppShape)() = nullptr;
  // Stores a run-time value into the C++ member of the record at `object`.
  Error (*toModel)(ModelConverter& converter, const Value& value, void* object) = nullptr;
};

// The layout the interpreter makes values of these fields with: each
// field's zero value, and the layouts of the records nested by value.
RecordLayout layoutOf(const std::vector<FieldDesc>& fields);

struct RecordDesc {
  std::string_view name;
  std::vector<FieldDesc> fields;
  // Worked out once from the fields. Run-time records of this type point
  // at it, which is how the model conversion recognises them.
  RecordLayout layout = layoutOf(fields);

  // The index of a field by its Go name, or -1.
  int fieldIndex(std::string_view fieldName) const;
  // The Go struct type: "struct {\n\tName string\n\t...\n}" with JSON tags
  // where a key differs from the field name.
  std::string goStructType() const;
};

// The description of record T; defined for the 28 record types of model.h.
template <class T>
const RecordDesc& describe();
template <>
const RecordDesc& describe<Workflow>();
template <>
const RecordDesc& describe<Param>();
template <>
const RecordDesc& describe<WfNode>();
template <>
const RecordDesc& describe<Dep>();
template <>
const RecordDesc& describe<RetryConfig>();
template <>
const RecordDesc& describe<DataflowConfig>();
template <>
const RecordDesc& describe<PythonConfig>();
template <>
const RecordDesc& describe<PythonOutput>();
template <>
const RecordDesc& describe<RawConfig>();
template <>
const RecordDesc& describe<SubWorkflowConfig>();
template <>
const RecordDesc& describe<ParamMapping>();
template <>
const RecordDesc& describe<DatasetConfig>();
template <>
const RecordDesc& describe<DirEntry>();
template <>
const RecordDesc& describe<ShellConfig>();
template <>
const RecordDesc& describe<HTTPAuthentication>();
template <>
const RecordDesc& describe<HTTPConnection>();
template <>
const RecordDesc& describe<HTTPConfig>();
template <>
const RecordDesc& describe<SQLConfig>();
template <>
const RecordDesc& describe<ParameterFieldMapping>();
template <>
const RecordDesc& describe<ParameterAssignmentConfig>();
template <>
const RecordDesc& describe<SwitchValue>();
template <>
const RecordDesc& describe<SwitchCondition>();
template <>
const RecordDesc& describe<SwitchBranch>();
template <>
const RecordDesc& describe<SwitchConfig>();
template <>
const RecordDesc& describe<LoopConditionConfig>();
template <>
const RecordDesc& describe<LoopIterateParam>();
template <>
const RecordDesc& describe<LoopConfig>();
template <>
const RecordDesc& describe<CrossBatchDep>();

// The 28 records in the order the package declares its types.
std::span<const RecordDesc* const> dslRecords();

// Converts an evaluated Workflow value into the model. Node pointers keep
// their identity (one model node per run-time node, whichever list or
// dependency reaches it), and so do configuration pointers.
Result<Workflow> workflowFromValue(const Value& workflow);

// Converts one record value into the model record T (any record type but
// WfNode, whose identity only a Workflow can own).
template <class T>
Result<T> recordFromValue(const Value& value);

}  // namespace pivrawf::wfdsl
