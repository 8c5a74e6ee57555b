// The workflow DSL model: the records a `workflow.go` builds and the rest of
// the program reads (validation, the definition builder, dependency tools).
//
// The records mirror the Go declarations that `workflow.go` sees through the
// "pivrawf/wfdsl" package field for field and in declaration order; member
// names are the Go field names. Three Go properties that the consumers rely
// on are kept:
//   - a list that was never set differs from an empty one (Slice::isNil),
//     e.g. `Workflow.Params` left unset skips the parameter checks;
//   - `any` fields keep their dynamic value (AnyValue): a text, a number with
//     its exact literal (`ExactNumber`), a boolean, or nothing;
//   - nodes are shared by pointer: a Dep points at the very WfNode that is
//     listed in Workflow.Nodes. Nodes live in a NodeArena owned jointly by
//     every copy of the Workflow, so cyclic dependencies cannot leak.
//
// Configuration pointers (`*DataflowConfig`, `*HTTPConnection`, ...) are
// shared_ptr: absent is null, and two nodes built from one pointer share it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::wfdsl {

// ---- Go-like containers ----

// A list with Go's distinction between nil (never set) and empty.
// Default construction is nil; any list of items, even `Slice<T>::makeEmpty()`,
// is set. Appending sets it.
template <class T>
class Slice {
 public:
  Slice() = default;
  Slice(std::initializer_list<T> items) : items_(items), set_(true) {}
  explicit Slice(std::vector<T> items) : items_(std::move(items)), set_(true) {}
  static Slice makeEmpty() { return Slice(std::vector<T>{}); }

  bool isNil() const { return !set_; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  typename std::vector<T>::iterator begin() { return items_.begin(); }
  typename std::vector<T>::iterator end() { return items_.end(); }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

  void push_back(T item) {
    items_.push_back(std::move(item));
    set_ = true;
  }
  // Makes the list set (empty unless items are added) or nil again.
  void markSet() { set_ = true; }
  void reset() {
    items_.clear();
    set_ = false;
  }
  const std::vector<T>& items() const { return items_; }

  friend bool operator==(const Slice&, const Slice&) = default;

 private:
  std::vector<T> items_;
  bool set_ = false;
};

// A Go map[string]string: sorted for deterministic iteration, nil unless set.
class StringMap {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;
  StringMap() = default;
  StringMap(std::initializer_list<Map::value_type> entries) : map_(entries), set_(true) {}
  static StringMap makeEmpty() {
    StringMap m;
    m.set_ = true;
    return m;
  }

  bool isNil() const { return !set_; }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  const std::string* find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  void set(std::string key, std::string value) {
    map_.insert_or_assign(std::move(key), std::move(value));
    set_ = true;
  }
  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }

  friend bool operator==(const StringMap&, const StringMap&) = default;

 private:
  Map map_;
  bool set_ = false;
};

// The value of a Go `any` field as the program needs it after evaluation:
// the dynamic kind, the text `fmt` prints for it (%v) and its JSON encoding.
// Numbers made by `ExactNumber` keep their literal text (kNumber).
class AnyValue {
 public:
  enum class Kind : uint8_t { kNil, kString, kBool, kInt, kUint, kFloat, kNumber, kOther };

  AnyValue() = default;  // nil
  static AnyValue string(std::string s);
  static AnyValue boolean(bool b);
  static AnyValue integer(int64_t v);
  static AnyValue unsignedInteger(uint64_t v);
  static AnyValue floating(double v);
  // A JSON number literal kept as written (what ExactNumber returns).
  static AnyValue number(std::string literal);
  // Any other dynamic type (a named text type, a list, a record, ...): its
  // Go type name, its %v text and its JSON encoding or the encoding error.
  static AnyValue other(std::string typeName, std::string text, Result<json::Value> encoded);

  Kind kind() const { return kind_; }
  bool isNil() const { return kind_ == Kind::kNil; }
  // True only for the predeclared type string (not for named text types).
  bool isString() const { return kind_ == Kind::kString; }
  // kString: the text; kNumber: the literal; kOther: the type name.
  const std::string& str() const { return text_; }
  bool boolValue() const { return b_; }
  int64_t intValue() const { return i_; }
  uint64_t uintValue() const { return u_; }
  double floatValue() const { return f_; }

  // What fmt's %v prints: "<nil>", the text, "true", 12, 0.5, 1e+21, ...
  std::string text() const;
  // What encoding/json writes for the value; NaN, infinities and invalid
  // number literals fail with Go's messages.
  Result<json::Value> toJSON() const;

  friend bool operator==(const AnyValue& a, const AnyValue& b);

 private:
  Kind kind_ = Kind::kNil;
  bool b_ = false;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double f_ = 0;
  std::string text_;
  std::string otherText_;
  std::shared_ptr<const Result<json::Value>> otherJSON_;
};

// ---- Named types, constants and lists ----

using NodeType = std::string;
using DependencyCondition = std::string;
using UpdateMode = std::string;

inline constexpr std::string_view TypeDataflow = "DATAFLOW";
inline constexpr std::string_view TypeDBDataflow = "DB_DATAFLOW";
inline constexpr std::string_view TypePython = "PYTHON";
inline constexpr std::string_view TypeRaw = "RAW";
inline constexpr std::string_view TypeSubWorkflow = "SUB_WORKFLOW";
inline constexpr std::string_view TypeDataset = "DATASET";
inline constexpr std::string_view TypeShell = "SHELL";
inline constexpr std::string_view TypeHTTP = "HTTP";
inline constexpr std::string_view TypeSQL = "SQL";
inline constexpr std::string_view TypeParamAssign = "PARAMETER_ASSIGNMENT";
inline constexpr std::string_view TypeSwitch = "SWITCH";
inline constexpr std::string_view TypeLoop = "LOOP";

inline constexpr std::string_view CondSuccess = "SUCCESS";
inline constexpr std::string_view CondFailure = "FAILURE";
inline constexpr std::string_view CondAll = "ALL";

inline constexpr std::string_view UpdateModeOVERWRITE = "OVERWRITE";
inline constexpr std::string_view UpdateModeAPPEND = "APPEND";

inline constexpr std::array<std::string_view, 12> ValidNodeTypes = {
    TypeDataflow, TypeDBDataflow, TypePython,      TypeRaw,    TypeSubWorkflow, TypeDataset,
    TypeShell,    TypeHTTP,       TypeSQL,         TypeParamAssign, TypeSwitch, TypeLoop};
inline constexpr std::array<std::string_view, 3> ValidDependencyConditions = {CondSuccess, CondFailure, CondAll};
inline constexpr std::array<std::string_view, 2> ValidUpdateModes = {UpdateModeOVERWRITE, UpdateModeAPPEND};

// ---- Records ----

template <class T>
using Ptr = std::shared_ptr<T>;

struct WfNode;

struct Param {
  std::string Name;
  std::string Description;
  std::string ValueType;  // "STRING", "NUMBER" or "DATE"
  AnyValue DefaultValue;
  Slice<std::string> OptionValue;  // candidate values
  bool Customize = false;
  bool Multiple = false;
  bool Freeze = false;
  bool Required = false;
  std::string ParamType;
  friend bool operator==(const Param&, const Param&) = default;
};

struct Dep {
  WfNode* Node = nullptr;  // the upstream node
  wfdsl::DependencyCondition Condition;
  friend bool operator==(const Dep&, const Dep&) = default;
};

struct CrossBatchDep {
  std::string Consumer;  // a node's display name, ID or referenced workflow ID
  std::string Dataset;   // dataset id or name
  std::string Reason;
  friend bool operator==(const CrossBatchDep&, const CrossBatchDep&) = default;
};

struct RetryConfig {
  int64_t Max = 0;  // retry count
  int64_t IntervalMinutes = 0;
  friend bool operator==(const RetryConfig&, const RetryConfig&) = default;
};

struct DataflowConfig {
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const DataflowConfig&, const DataflowConfig&) = default;
};

struct PythonOutput {
  std::string SlotID;  // stable output slot id
  std::string Name;    // output dataset name
  std::string DatasetID;
  bool ClearDatasetBinding = false;
  bool Created = false;
  std::string ParentDirID;
  wfdsl::UpdateMode UpdateMode;
  Slice<std::string> PrimaryKeys;
  std::string Desc;
  friend bool operator==(const PythonOutput&, const PythonOutput&) = default;
};

struct PythonConfig {
  Slice<std::string> InputDatasets;  // dataset ids
  Slice<PythonOutput> Outputs;
  std::string ImageID;
  double CPU = 0;
  double MemoryGB = 0;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const PythonConfig&, const PythonConfig&) = default;
};

// A pass-through node: its task comes verbatim from task.json.
struct RawConfig {
  friend bool operator==(const RawConfig&, const RawConfig&) = default;
};

struct ParamMapping {
  std::string Name;
  std::string Value;
  std::string ValueType;
  std::string ParamType;
  bool Multiple = false;
  friend bool operator==(const ParamMapping&, const ParamMapping&) = default;
};

struct SubWorkflowConfig {
  std::string WorkflowID;  // the referenced workflow's process definition id
  std::string Desc;
  Slice<ParamMapping> Params;
  Slice<ParamMapping> DynamicParams;
  friend bool operator==(const SubWorkflowConfig&, const SubWorkflowConfig&) = default;
};

struct DirEntry {
  std::string DirID;    // JSON key "dirId"
  std::string DirName;  // JSON key "dirName"
  friend bool operator==(const DirEntry&, const DirEntry&) = default;
};

struct DatasetConfig {
  std::string DatasetID;
  std::string DatasetName;
  std::string DBAccount;
  std::string DBType;
  Slice<DirEntry> DirPath;
  std::string DisplayType;
  std::string SchemaSQL;
  std::string UniformResourceType;
  std::string UpdateSQL;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const DatasetConfig&, const DatasetConfig&) = default;
};

struct ShellConfig {
  std::string ScriptFile;  // file in the node directory
  std::string ImageID;
  double CPU = 0;
  double MemoryGB = 0;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const ShellConfig&, const ShellConfig&) = default;
};

struct HTTPAuthentication {
  std::string Type;
  std::string Name;
  std::string Value;
  friend bool operator==(const HTTPAuthentication&, const HTTPAuthentication&) = default;
};

struct HTTPConnection {
  std::string Method;
  std::string URL;
  StringMap Headers;
  StringMap Query;
  std::string BodyFile;  // file in the node directory
  Ptr<HTTPAuthentication> Authentication;
  friend bool operator==(const HTTPConnection&, const HTTPConnection&) = default;
};

// Go embeds HTTPConnection in HTTPConfig; the base class gives the same
// promoted access (cfg.Method, cfg.URL) for the main request.
struct HTTPConfig : HTTPConnection {
  Ptr<HTTPConnection> Recursion;  // the follow-up request
  int64_t RecursionInterval = 0;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const HTTPConfig&, const HTTPConfig&) = default;
};

struct SQLConfig {
  std::string ConnID;
  std::string AccountID;
  std::string SQLFile;  // file in the node directory
  Slice<std::string> PreSQL;
  Slice<std::string> PostSQL;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const SQLConfig&, const SQLConfig&) = default;
};

struct ParameterFieldMapping {
  std::string ParamName;
  std::string DataResultType;
  std::string FieldName;
  std::string ValueType;
  AnyValue DefaultValue;
  friend bool operator==(const ParameterFieldMapping&, const ParameterFieldMapping&) = default;
};

struct ParameterAssignmentConfig {
  std::string DataSourceType;  // "DATABASE" or "DATASET"
  std::string SQLFile;
  std::string ConnID;
  std::string AccountID;
  std::string DatasetID;
  std::string DatasetName;
  Slice<DirEntry> DirPath;
  std::string DisplayType;
  Slice<ParameterFieldMapping> FieldMappings;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const ParameterAssignmentConfig&, const ParameterAssignmentConfig&) = default;
};

struct SwitchValue {
  std::string Value;
  std::string Type;
  friend bool operator==(const SwitchValue&, const SwitchValue&) = default;
};

struct SwitchCondition {
  std::string FilterType;
  std::string FieldType;
  Slice<SwitchValue> FilterValue;
  bool WithoutNull = false;
  std::string FilterCategory;
  std::string ParamType;
  std::string ParamValue;
  friend bool operator==(const SwitchCondition&, const SwitchCondition&) = default;
};

struct SwitchBranch {
  std::string NextNodeID;  // the target node's ID
  std::string CombineType;  // "AND" or "OR"
  Slice<SwitchCondition> Conditions;  // empty: the default branch
  friend bool operator==(const SwitchBranch&, const SwitchBranch&) = default;
};

struct SwitchConfig {
  Slice<SwitchBranch> Branches;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const SwitchConfig&, const SwitchConfig&) = default;
};

struct LoopIterateParam {
  std::string Prop;
  std::string Value;
  std::string Type;
  bool Multiple = false;
  friend bool operator==(const LoopIterateParam&, const LoopIterateParam&) = default;
};

struct LoopConditionConfig {
  std::string CombineType;
  Slice<SwitchCondition> Conditions;
  friend bool operator==(const LoopConditionConfig&, const LoopConditionConfig&) = default;
};

struct LoopConfig {
  std::string Mode;  // "ITERATE" or "CONDITION"
  std::string WorkflowID;  // the workflow run per iteration
  std::string WorkflowName;
  Slice<LoopIterateParam> IterateParams;
  Slice<ParamMapping> Params;
  Slice<ParamMapping> DynamicParams;
  Ptr<LoopConditionConfig> Condition;
  bool ContinueOnError = false;
  int64_t MaxLoopTimes = 0;
  std::string Desc;
  RetryConfig Retry;
  int64_t TimeoutMinutes = 0;
  friend bool operator==(const LoopConfig&, const LoopConfig&) = default;
};

struct WfNode {
  std::string NodeID;    // also the node's directory name under nodes/
  std::string NodeName;  // display name; the engine links dependencies by it
  wfdsl::NodeType NodeType;
  Ptr<DataflowConfig> Dataflow;
  Ptr<PythonConfig> Python;
  Ptr<RawConfig> Raw;
  Ptr<SubWorkflowConfig> SubWorkflow;
  Ptr<DatasetConfig> Dataset;
  Ptr<ShellConfig> Shell;
  Ptr<HTTPConfig> HTTP;
  Ptr<SQLConfig> SQL;
  Ptr<ParameterAssignmentConfig> ParameterAssignment;
  Ptr<SwitchConfig> Switch;
  Ptr<LoopConfig> Loop;
  Slice<Dep> DepsList;
};

// Owns nodes at stable addresses for as long as any Workflow using it lives.
class NodeArena {
 public:
  WfNode* make(WfNode node) {
    WfNode* n = make();
    *n = std::move(node);
    return n;
  }
  // A new empty node.
  WfNode* make() {
    // Nodes are made a chunk at a time: one allocation for many nodes.
    if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<WfNode[]>(kChunk));
    return &chunks_.back()[size_++ % kChunk];
  }
  size_t size() const { return size_; }

 private:
  static constexpr size_t kChunk = 32;
  std::vector<std::unique_ptr<WfNode[]>> chunks_;
  size_t size_ = 0;
};

struct Workflow {
  std::string Name;
  Slice<Param> Params;  // nil: left unset, which validation and building distinguish
  Slice<WfNode*> Nodes;
  Slice<CrossBatchDep> CrossBatch;

  // The owner of every node reachable from this workflow. Copies of a
  // Workflow share it, as copies of a Go Workflow share their nodes.
  std::shared_ptr<NodeArena> arena;

  // Stores the node in the arena and lists it in Nodes.
  WfNode* add(WfNode node);
  // Stores the node in the arena without listing it (an upstream that is
  // reachable only through a dependency).
  WfNode* adopt(WfNode node);
};

}  // namespace pivrawf::wfdsl
