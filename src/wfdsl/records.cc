/*
 * Turns run-time DSL values into the C++ model records, and describes those records field by field
 * for the code that needs their names, Go types and layouts. Each description is a static
 * RecordDesc whose entries carry a toModel function, and ModelConverter walks a run-time record
 * and its description side by side, calling toModel, which calls back into the converter for the
 * member's type. The converter remembers what it made for each pointer, so shared pointers stay
 * shared. Nodes are queued and filled after the record that reached them, and their arena is
 * handed to the finished Workflow.
 */
#include "wfdsl/records.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/ptr_map.h"

namespace pivrawf::wfdsl {

// ---- Conversion of run-time values into the model ----

class ModelConverter {
 public:
  // The arena exists before any conversion because node pointers turn up, and need an address to
  // point at, while the top record is still being read.
  ModelConverter() : arena_(std::make_shared<NodeArena>()) {}

  // Converts the top record, then drains the queue of nodes it reached. With two listed nodes
  // where the second depends on the first, the top record queues both; filling the second finds
  // the first already known, so the arena ends with two nodes, not three. Cycles end too, since a
  // slot is queued once.
  Result<Workflow> workflow(const Value& v) {
    Workflow wf;
    if (Error e = convert(v, wf)) return fail(e);
    // Nodes are filled after the record that first reaches them, so a long
    // chain of dependencies never nests conversions.
    while (!pending_.empty()) {
      // The pair is copied out before the pop, because converting the node may append to pending_
      // and move its storage. Taking the newest entry first affects only the order of filling, not
      // the result.
      auto [slot, node] = pending_.back();
      pending_.pop_back();
      if (Error e = convert(*slot, *node)) return fail(e);
    }
    // Without this the converter would be the arena's sole owner, and the pointers in Nodes and in
    // each Dep would dangle once it is destroyed. On the error paths above the nodes go away with
    // the converter.
    wf.arena = arena_;
    return wf;
  }

  // NodeType, DependencyCondition and UpdateMode are aliases of std::string, so those fields come
  // through here as well; their text is not checked against the lists of valid values.
  Error convert(const Value& v, std::string& out) {
    if (v.kind() != Value::Kind::kString) return mismatch(v, "string");
    out.assign(v.asString());
    return {};
  }

  Error convert(const Value& v, int64_t& out) {
    if (v.kind() != Value::Kind::kInt) return mismatch(v, "int");
    out = v.asInt();
    return {};
  }

  // Kinds must match exactly and integers are not widened: a CPU of 2 has to arrive as a kFloat
  // value, and a kInt is reported as a mismatch.
  Error convert(const Value& v, double& out) {
    if (v.kind() != Value::Kind::kFloat) return mismatch(v, "float64");
    out = v.asFloat();
    return {};
  }

  Error convert(const Value& v, bool& out) {
    if (v.kind() != Value::Kind::kBool) return mismatch(v, "bool");
    out = v.asBool();
    return {};
  }

  // The value must be an interface even when it is nil. A null box gives the nil AnyValue, which
  // differs from a box holding an empty text or a zero.
  Error convert(const Value& v, AnyValue& out) {
    if (v.kind() != Value::Kind::kIface) return mismatch(v, "any");
    const IfaceBox* box = v.asIface();
    if (box == nullptr) {
      out = AnyValue();
      return {};
    }
    const Value& x = box->value;
    // The case follows the dynamic type in the box, not the kind of the inner value: a plain
    // string and a JSON number are both read with asString, so only the type tells them apart.
    switch (box->type->basic()) {
      case DynamicType::Basic::kString: out = AnyValue::string(std::string(x.asString())); break;
      case DynamicType::Basic::kBool: out = AnyValue::boolean(x.asBool()); break;
      case DynamicType::Basic::kInt: out = AnyValue::integer(x.asInt()); break;
      case DynamicType::Basic::kUint: out = AnyValue::unsignedInteger(x.asUint()); break;
      case DynamicType::Basic::kFloat64: out = AnyValue::floating(x.asFloat()); break;
      case DynamicType::Basic::kJSONNumber: out = AnyValue::number(std::string(x.asString())); break;
      case DynamicType::Basic::kOther:
        // The printed text and the JSON are worked out now. A failed encoding is stored in the
        // AnyValue and does not fail the conversion; it matters only to a consumer that asks for
        // the JSON.
        out = AnyValue::other(box->type->name(), box->type->formatV(x), box->type->marshalJSON(x));
        break;
    }
    return {};
  }

  Error convert(const Value& v, StringMap& out) {
    if (v.kind() != Value::Kind::kMap) return mismatch(v, "map[string]string");
    // Starting from a fresh map drops old entries and leaves the nil state, which is the right
    // result if the run-time map is nil. A map that exists but has no entries becomes set and
    // empty through makeEmpty below.
    out = StringMap();
    const MapObj* m = v.asMap();
    if (m == nullptr) return {};
    out = StringMap::makeEmpty();
    for (const auto& [key, value] : *m) {
      if (key.kind() != Value::Kind::kString || value.kind() != Value::Kind::kString) {
        return mismatch(value, "map[string]string");
      }
      out.set(std::string(key.asString()), std::string(value.asString()));
    }
    return {};
  }

  template <class T>
  Error convert(const Value& v, Slice<T>& out) {
    // Nil and empty stay apart: a nil slice leaves the list reset, while a slice of length zero
    // reaches the last assignment and becomes set with no items. Workflow.Params depends on this
    // difference.
    if (v.kind() != Value::Kind::kSlice) return mismatch(v, "slice");
    out.reset();
    if (v.isNil()) return {};
    // The vector gets its full size first, so items do not move while they are being converted.
    // Building it apart from the target also means that a failing element leaves the target nil
    // instead of half filled.
    std::vector<T> items(v.len());
    std::span<Value> elems = v.elements();
    for (size_t i = 0; i < elems.size(); ++i) {
      if (Error e = convert(elems[i], items[i])) return e;
    }
    out = Slice<T>(std::move(items));
    return {};
  }

  template <class T>
  Error convert(const Value& v, Ptr<T>& out) {
    // Handles the configuration pointers. Nodes use the raw-pointer overload instead, because the
    // arena owns them.
    if (v.kind() != Value::Kind::kPointer) return mismatch(v, "pointer");
    const Value* slot = v.asPointer();
    if (slot == nullptr) {
      out = nullptr;
      return {};
    }
    // Looks the pointer up by the address of the run-time slot, so two nodes that were given one
    // configuration pointer end up with one shared object and not two equal copies.
    std::shared_ptr<void>& seen = shared_[slot];
    if (seen) {
      // The cast from void is unchecked. It relies on a given slot always being reached through
      // pointers to the same record type T.
      out = std::static_pointer_cast<T>(seen);
      return {};
    }
    auto p = std::make_shared<T>();
    // The entry is stored before the contents are converted, and the reference into shared_ is not
    // used afterwards, since nested pointers add entries to the same map.
    seen = p;
    out = std::move(p);
    return convert(*slot, *out);
  }

  Error convert(const Value& v, WfNode*& out) {
    if (v.kind() != Value::Kind::kPointer) return mismatch(v, "*WfNode");
    const Value* slot = v.asPointer();
    if (slot == nullptr) {
      out = nullptr;
      return {};
    }
    // A slot seen before yields the same WfNode, so a Dep points at the very node listed in
    // Workflow.Nodes, whichever of the two is converted first.
    WfNode*& seen = nodes_[slot];
    if (seen != nullptr) {
      out = seen;
      return {};
    }
    // The node is still blank here; only its address is final. Arena addresses do not change as
    // more nodes are made, so the pointer can be handed out and queued at once. Its fields must
    // not be read until workflow() has drained the queue.
    out = seen = arena_->make();
    pending_.emplace_back(slot, out);
    return {};
  }

  // Records: every field through its description.
  template <class T>
    requires std::is_class_v<T>
  Error convert(const Value& v, T& out) {
    // Chosen for class types that no overload above fits better, that is, the records themselves.
    // A type without a describe specialization cannot be converted this way.
    const RecordDesc& desc = describe<T>();
    const Record* r = v.asStruct();
    // A record's type is recognized by the address of its layout, not by its name or field count.
    // The description must therefore stay the single static object that the run-time records were
    // built from; a copy of it would not match.
    if (r == nullptr || r->layout != &desc.layout) return mismatch(v, desc.name);
    for (uint32_t i = 0; i < r->size; ++i) {
      // Position i means the same field in the run-time record and in the description, which is
      // why the order of the description lists matters. The target is passed as an untyped
      // pointer, and toModel restores its type.
      if (Error e = desc.fields[i].toModel(*this, r->field(i), &out)) return e;
    }
    return {};
  }

 private:
  // The message names the Go type that was wanted, but gives the kind that was found as the number
  // of its Value::Kind enumerator.
  static Error mismatch(const Value& v, std::string_view want) {
    return errorf("DSL 值与记录字段类型不符: 需要 %s，得到第 %d 类值", want, static_cast<int>(v.kind()));
  }

  // Shared with the Workflow at the end of workflow(), so the nodes outlive the converter.
  std::shared_ptr<NodeArena> arena_;
  // What was made for each run-time slot a pointer reached.
  PtrMap<const Value*, WfNode*> nodes_;
  // Nodes already handed out but not yet filled, each with the run-time slot to fill it from.
  std::vector<std::pair<const Value*, WfNode*>> pending_;
  // The same memory for configuration pointers, with the type erased so that one map serves all
  // record types.
  PtrMap<const Value*, std::shared_ptr<void>> shared_;
};

// ---- Field shapes derived from the C++ member types ----

namespace {

// The primary template takes each type without a specialization below and treats it as a record. A
// member of a new scalar type thus needs its own specialization, or it would be looked up with
// describe.
template <class T>
struct Shape {  // records
  static constexpr Value::Kind kind = Value::Kind::kStruct;
  static const RecordDesc& record() { return describe<T>(); }
  // Kept as a function and not called while a description is being built: WfNode has a list of
  // Dep, and Dep points back to WfNode, so eager calls would re-enter a static that is still being
  // initialized.
  static constexpr auto recordFn = &record;
  static std::string spell() { return std::string(describe<T>().name); }
};
// Plain values have no record behind them, hence the null recordFn. Aliases such as NodeType spell
// as "string" here, although their field entries give the Go type as "NodeType".
template <>
struct Shape<std::string> {
  static constexpr Value::Kind kind = Value::Kind::kString;
  static constexpr const RecordDesc& (*recordFn)() = nullptr;
  static std::string spell() { return "string"; }
};
template <>
struct Shape<int64_t> {
  static constexpr Value::Kind kind = Value::Kind::kInt;
  static constexpr const RecordDesc& (*recordFn)() = nullptr;
  static std::string spell() { return "int"; }
};
template <>
struct Shape<double> {
  static constexpr Value::Kind kind = Value::Kind::kFloat;
  static constexpr const RecordDesc& (*recordFn)() = nullptr;
  static std::string spell() { return "float64"; }
};
template <>
struct Shape<bool> {
  static constexpr Value::Kind kind = Value::Kind::kBool;
  static constexpr const RecordDesc& (*recordFn)() = nullptr;
  static std::string spell() { return "bool"; }
};
template <>
struct Shape<AnyValue> {
  static constexpr Value::Kind kind = Value::Kind::kIface;
  static constexpr const RecordDesc& (*recordFn)() = nullptr;
  static std::string spell() { return "any"; }
};
template <>
struct Shape<StringMap> {
  static constexpr Value::Kind kind = Value::Kind::kMap;
  static constexpr const RecordDesc& (*recordFn)() = nullptr;
  static std::string spell() { return "map[string]string"; }
};
// Lists and pointers pass on the recordFn of what they hold, so a []Param field leads to the
// description of Param, and a []string field has null. Spelling nests the same way: a list of
// WfNode pointers gives "[]*WfNode".
template <class T>
struct Shape<Slice<T>> {
  static constexpr Value::Kind kind = Value::Kind::kSlice;
  static constexpr auto recordFn = Shape<T>::recordFn;
  static std::string spell() { return "[]" + Shape<T>::spell(); }
};
template <class T>
struct Shape<Ptr<T>> {
  static constexpr Value::Kind kind = Value::Kind::kPointer;
  static constexpr auto recordFn = Shape<T>::recordFn;
  static std::string spell() { return "*" + Shape<T>::spell(); }
};
// Needed because nodes are raw pointers, which the shared_ptr specialization does not match.
template <>
struct Shape<WfNode*> {
  static constexpr Value::Kind kind = Value::Kind::kPointer;
  static constexpr auto recordFn = Shape<WfNode>::recordFn;
  static std::string spell() { return "*WfNode"; }
};

template <class M>
struct MemberOf;
// Splits a pointer to member into its class and member type: &RetryConfig::Max gives RetryConfig
// and int64_t.
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

// The kind, record and C++ spelling come from the member type T, while the names and the Go type
// are taken as written. With no JSON name given, the field name serves for both.
template <class T>
FieldDesc shapedField(std::string_view name, std::string_view goType, std::string_view jsonName) {
  FieldDesc f;
  f.name = name;
  f.goType = goType;
  f.jsonName = jsonName.empty() ? name : jsonName;
  f.kind = Shape<T>::kind;
  f.record = Shape<T>::recordFn;
  f.cppShape = &Shape<T>::spell;
  return f;
}

// A field mapped to the C++ data member M.
template <auto M>
FieldDesc field(std::string_view name, std::string_view goType, std::string_view jsonName = {}) {
  using C = typename MemberOf<decltype(M)>::Class;
  using T = typename MemberOf<decltype(M)>::Type;
  FieldDesc f = shapedField<T>(name, goType, jsonName);
  // M is a template argument, so the lambda captures nothing. The object must be exactly of class
  // C, the class that declares the member; an inherited member would name the base class here,
  // which is why embedded structs use embeddedField.
  f.toModel = [](ModelConverter& c, const Value& v, void* object) -> Error {
    return c.convert(v, static_cast<C*>(object)->*M);
  };
  return f;
}

// An embedded struct field, mapped to the C++ base class Base of C.
template <class C, class Base>
FieldDesc embeddedField(std::string_view name) {
  FieldDesc f = shapedField<Base>(name, name, name);
  f.embedded = true;
  f.toModel = [](ModelConverter& c, const Value& v, void* object) -> Error {
    // The pointer goes back to C first and then to Base, so the compiler applies the right base
    // offset. Casting the untyped pointer straight to Base would skip that step.
    return c.convert(v, static_cast<Base&>(*static_cast<C*>(object)));
  };
  return f;
}

// Desc, Retry and TimeoutMinutes close every node-type configuration.
template <class C>
void appendCommonConfig(std::vector<FieldDesc>& fields) {
  fields.push_back(field<&C::Desc>("Desc", "string"));
  fields.push_back(field<&C::Retry>("Retry", "RetryConfig"));
  fields.push_back(field<&C::TimeoutMinutes>("TimeoutMinutes", "int"));
}

// Puts the three shared fields after the given ones, so PythonConfig gets five plus three, and
// DataflowConfig only the three. SubWorkflowConfig and RawConfig do not use it, as they lack Retry
// and TimeoutMinutes.
template <class C>
std::vector<FieldDesc> withCommonConfig(std::vector<FieldDesc> fields) {
  appendCommonConfig<C>(fields);
  return fields;
}

}  // namespace

// ---- The records ----

#define PIVRAWF_DESCRIBE(T, ...)              \
  template <>                                  \
  const RecordDesc& describe<T>() {            \
    static const RecordDesc d{#T, __VA_ARGS__}; \
    return d;                                  \
  }

// Each list below follows the record's declaration order, and the position in it is the field's
// index at run time. A new model member needs an entry here to be converted. The compiler checks
// the member itself, but the Go type beside it is plain text that field() does not compare with
// the member.
PIVRAWF_DESCRIBE(Workflow, {
    field<&Workflow::Name>("Name", "string"),
    field<&Workflow::Params>("Params", "[]Param"),
    field<&Workflow::Nodes>("Nodes", "[]*WfNode"),
    field<&Workflow::CrossBatch>("CrossBatch", "[]CrossBatchDep"),
})

PIVRAWF_DESCRIBE(Param, {
    field<&Param::Name>("Name", "string"),
    field<&Param::Description>("Description", "string"),
    field<&Param::ValueType>("ValueType", "string"),
    field<&Param::DefaultValue>("DefaultValue", "any"),
    field<&Param::OptionValue>("OptionValue", "[]string"),
    field<&Param::Customize>("Customize", "bool"),
    field<&Param::Multiple>("Multiple", "bool"),
    field<&Param::Freeze>("Freeze", "bool"),
    field<&Param::Required>("Required", "bool"),
    field<&Param::ParamType>("ParamType", "string"),
})

PIVRAWF_DESCRIBE(WfNode, {
    field<&WfNode::NodeID>("NodeID", "string"),
    field<&WfNode::NodeName>("NodeName", "string"),
    field<&WfNode::NodeType>("NodeType", "NodeType"),
    field<&WfNode::Dataflow>("Dataflow", "*DataflowConfig"),
    field<&WfNode::Python>("Python", "*PythonConfig"),
    field<&WfNode::Raw>("Raw", "*RawConfig"),
    field<&WfNode::SubWorkflow>("SubWorkflow", "*SubWorkflowConfig"),
    field<&WfNode::Dataset>("Dataset", "*DatasetConfig"),
    field<&WfNode::Shell>("Shell", "*ShellConfig"),
    field<&WfNode::HTTP>("HTTP", "*HTTPConfig"),
    field<&WfNode::SQL>("SQL", "*SQLConfig"),
    field<&WfNode::ParameterAssignment>("ParameterAssignment", "*ParameterAssignmentConfig"),
    field<&WfNode::Switch>("Switch", "*SwitchConfig"),
    field<&WfNode::Loop>("Loop", "*LoopConfig"),
    field<&WfNode::DepsList>("DepsList", "[]Dep"),
})

PIVRAWF_DESCRIBE(Dep, {
    field<&Dep::Node>("Node", "*WfNode"),
    field<&Dep::Condition>("Condition", "DependencyCondition"),
})

PIVRAWF_DESCRIBE(CrossBatchDep, {
    field<&CrossBatchDep::Consumer>("Consumer", "string"),
    field<&CrossBatchDep::Dataset>("Dataset", "string"),
    field<&CrossBatchDep::Reason>("Reason", "string"),
})

PIVRAWF_DESCRIBE(RetryConfig, {
    field<&RetryConfig::Max>("Max", "int"),
    field<&RetryConfig::IntervalMinutes>("IntervalMinutes", "int"),
})

PIVRAWF_DESCRIBE(DataflowConfig, withCommonConfig<DataflowConfig>({}))

PIVRAWF_DESCRIBE(PythonConfig, withCommonConfig<PythonConfig>({
    field<&PythonConfig::InputDatasets>("InputDatasets", "[]string"),
    field<&PythonConfig::Outputs>("Outputs", "[]PythonOutput"),
    field<&PythonConfig::ImageID>("ImageID", "string"),
    field<&PythonConfig::CPU>("CPU", "float64"),
    field<&PythonConfig::MemoryGB>("MemoryGB", "float64"),
}))

PIVRAWF_DESCRIBE(PythonOutput, {
    field<&PythonOutput::SlotID>("SlotID", "string"),
    field<&PythonOutput::Name>("Name", "string"),
    field<&PythonOutput::DatasetID>("DatasetID", "string"),
    field<&PythonOutput::ClearDatasetBinding>("ClearDatasetBinding", "bool"),
    field<&PythonOutput::Created>("Created", "bool"),
    field<&PythonOutput::ParentDirID>("ParentDirID", "string"),
    field<&PythonOutput::UpdateMode>("UpdateMode", "UpdateMode"),
    field<&PythonOutput::PrimaryKeys>("PrimaryKeys", "[]string"),
    field<&PythonOutput::Desc>("Desc", "string"),
})

PIVRAWF_DESCRIBE(RawConfig, {})

PIVRAWF_DESCRIBE(SubWorkflowConfig, {
    field<&SubWorkflowConfig::WorkflowID>("WorkflowID", "string"),
    field<&SubWorkflowConfig::Desc>("Desc", "string"),
    field<&SubWorkflowConfig::Params>("Params", "[]ParamMapping"),
    field<&SubWorkflowConfig::DynamicParams>("DynamicParams", "[]ParamMapping"),
})

PIVRAWF_DESCRIBE(ParamMapping, {
    field<&ParamMapping::Name>("Name", "string"),
    field<&ParamMapping::Value>("Value", "string"),
    field<&ParamMapping::ValueType>("ValueType", "string"),
    field<&ParamMapping::ParamType>("ParamType", "string"),
    field<&ParamMapping::Multiple>("Multiple", "bool"),
})

PIVRAWF_DESCRIBE(DatasetConfig, withCommonConfig<DatasetConfig>({
    field<&DatasetConfig::DatasetID>("DatasetID", "string"),
    field<&DatasetConfig::DatasetName>("DatasetName", "string"),
    field<&DatasetConfig::DBAccount>("DBAccount", "string"),
    field<&DatasetConfig::DBType>("DBType", "string"),
    field<&DatasetConfig::DirPath>("DirPath", "[]DirEntry"),
    field<&DatasetConfig::DisplayType>("DisplayType", "string"),
    field<&DatasetConfig::SchemaSQL>("SchemaSQL", "string"),
    field<&DatasetConfig::UniformResourceType>("UniformResourceType", "string"),
    field<&DatasetConfig::UpdateSQL>("UpdateSQL", "string"),
}))

PIVRAWF_DESCRIBE(DirEntry, {
    field<&DirEntry::DirID>("DirID", "string", "dirId"),
    field<&DirEntry::DirName>("DirName", "string", "dirName"),
})

PIVRAWF_DESCRIBE(ShellConfig, withCommonConfig<ShellConfig>({
    field<&ShellConfig::ScriptFile>("ScriptFile", "string"),
    field<&ShellConfig::ImageID>("ImageID", "string"),
    field<&ShellConfig::CPU>("CPU", "float64"),
    field<&ShellConfig::MemoryGB>("MemoryGB", "float64"),
}))

PIVRAWF_DESCRIBE(HTTPAuthentication, {
    field<&HTTPAuthentication::Type>("Type", "string"),
    field<&HTTPAuthentication::Name>("Name", "string"),
    field<&HTTPAuthentication::Value>("Value", "string"),
})

PIVRAWF_DESCRIBE(HTTPConnection, {
    field<&HTTPConnection::Method>("Method", "string"),
    field<&HTTPConnection::URL>("URL", "string"),
    field<&HTTPConnection::Headers>("Headers", "map[string]string"),
    field<&HTTPConnection::Query>("Query", "map[string]string"),
    field<&HTTPConnection::BodyFile>("BodyFile", "string"),
    field<&HTTPConnection::Authentication>("Authentication", "*HTTPAuthentication"),
})

PIVRAWF_DESCRIBE(HTTPConfig, withCommonConfig<HTTPConfig>({
    embeddedField<HTTPConfig, HTTPConnection>("HTTPConnection"),
    field<&HTTPConfig::Recursion>("Recursion", "*HTTPConnection"),
    field<&HTTPConfig::RecursionInterval>("RecursionInterval", "int"),
}))

PIVRAWF_DESCRIBE(SQLConfig, withCommonConfig<SQLConfig>({
    field<&SQLConfig::ConnID>("ConnID", "string"),
    field<&SQLConfig::AccountID>("AccountID", "string"),
    field<&SQLConfig::SQLFile>("SQLFile", "string"),
    field<&SQLConfig::PreSQL>("PreSQL", "[]string"),
    field<&SQLConfig::PostSQL>("PostSQL", "[]string"),
}))

PIVRAWF_DESCRIBE(ParameterFieldMapping, {
    field<&ParameterFieldMapping::ParamName>("ParamName", "string"),
    field<&ParameterFieldMapping::DataResultType>("DataResultType", "string"),
    field<&ParameterFieldMapping::FieldName>("FieldName", "string"),
    field<&ParameterFieldMapping::ValueType>("ValueType", "string"),
    field<&ParameterFieldMapping::DefaultValue>("DefaultValue", "any"),
})

PIVRAWF_DESCRIBE(ParameterAssignmentConfig, withCommonConfig<ParameterAssignmentConfig>({
    field<&ParameterAssignmentConfig::DataSourceType>("DataSourceType", "string"),
    field<&ParameterAssignmentConfig::SQLFile>("SQLFile", "string"),
    field<&ParameterAssignmentConfig::ConnID>("ConnID", "string"),
    field<&ParameterAssignmentConfig::AccountID>("AccountID", "string"),
    field<&ParameterAssignmentConfig::DatasetID>("DatasetID", "string"),
    field<&ParameterAssignmentConfig::DatasetName>("DatasetName", "string"),
    field<&ParameterAssignmentConfig::DirPath>("DirPath", "[]DirEntry"),
    field<&ParameterAssignmentConfig::DisplayType>("DisplayType", "string"),
    field<&ParameterAssignmentConfig::FieldMappings>("FieldMappings", "[]ParameterFieldMapping"),
}))

PIVRAWF_DESCRIBE(SwitchValue, {
    field<&SwitchValue::Value>("Value", "string"),
    field<&SwitchValue::Type>("Type", "string"),
})

PIVRAWF_DESCRIBE(SwitchCondition, {
    field<&SwitchCondition::FilterType>("FilterType", "string"),
    field<&SwitchCondition::FieldType>("FieldType", "string"),
    field<&SwitchCondition::FilterValue>("FilterValue", "[]SwitchValue"),
    field<&SwitchCondition::WithoutNull>("WithoutNull", "bool"),
    field<&SwitchCondition::FilterCategory>("FilterCategory", "string"),
    field<&SwitchCondition::ParamType>("ParamType", "string"),
    field<&SwitchCondition::ParamValue>("ParamValue", "string"),
})

PIVRAWF_DESCRIBE(SwitchBranch, {
    field<&SwitchBranch::NextNodeID>("NextNodeID", "string"),
    field<&SwitchBranch::CombineType>("CombineType", "string"),
    field<&SwitchBranch::Conditions>("Conditions", "[]SwitchCondition"),
})

PIVRAWF_DESCRIBE(SwitchConfig, withCommonConfig<SwitchConfig>({
    field<&SwitchConfig::Branches>("Branches", "[]SwitchBranch"),
}))

PIVRAWF_DESCRIBE(LoopConditionConfig, {
    field<&LoopConditionConfig::CombineType>("CombineType", "string"),
    field<&LoopConditionConfig::Conditions>("Conditions", "[]SwitchCondition"),
})

PIVRAWF_DESCRIBE(LoopIterateParam, {
    field<&LoopIterateParam::Prop>("Prop", "string"),
    field<&LoopIterateParam::Value>("Value", "string"),
    field<&LoopIterateParam::Type>("Type", "string"),
    field<&LoopIterateParam::Multiple>("Multiple", "bool"),
})

PIVRAWF_DESCRIBE(LoopConfig, withCommonConfig<LoopConfig>({
    field<&LoopConfig::Mode>("Mode", "string"),
    field<&LoopConfig::WorkflowID>("WorkflowID", "string"),
    field<&LoopConfig::WorkflowName>("WorkflowName", "string"),
    field<&LoopConfig::IterateParams>("IterateParams", "[]LoopIterateParam"),
    field<&LoopConfig::Params>("Params", "[]ParamMapping"),
    field<&LoopConfig::DynamicParams>("DynamicParams", "[]ParamMapping"),
    field<&LoopConfig::Condition>("Condition", "*LoopConditionConfig"),
    field<&LoopConfig::ContinueOnError>("ContinueOnError", "bool"),
    field<&LoopConfig::MaxLoopTimes>("MaxLoopTimes", "int"),
}))

#undef PIVRAWF_DESCRIBE

std::span<const RecordDesc* const> dslRecords() {
  // The first call builds all the descriptions. The array is static so that the returned span
  // stays valid. Nothing ties it to the lists above, so a newly described record must be added
  // here too.
  static const RecordDesc* const all[] = {
      &describe<Workflow>(),
      &describe<Param>(),
      &describe<WfNode>(),
      &describe<Dep>(),
      &describe<RetryConfig>(),
      &describe<DataflowConfig>(),
      &describe<PythonConfig>(),
      &describe<PythonOutput>(),
      &describe<RawConfig>(),
      &describe<SubWorkflowConfig>(),
      &describe<ParamMapping>(),
      &describe<DatasetConfig>(),
      &describe<DirEntry>(),
      &describe<ShellConfig>(),
      &describe<HTTPAuthentication>(),
      &describe<HTTPConnection>(),
      &describe<HTTPConfig>(),
      &describe<SQLConfig>(),
      &describe<ParameterFieldMapping>(),
      &describe<ParameterAssignmentConfig>(),
      &describe<SwitchValue>(),
      &describe<SwitchCondition>(),
      &describe<SwitchBranch>(),
      &describe<SwitchConfig>(),
      &describe<LoopConditionConfig>(),
      &describe<LoopIterateParam>(),
      &describe<LoopConfig>(),
      &describe<CrossBatchDep>(),
  };
  return all;
}

// Gives one zero value per field, in field order, and notes which fields are structs held by
// value. For HTTPConfig those are index 0, the embedded HTTPConnection, and index 4, Retry;
// Recursion is a pointer and is not among them.
RecordLayout layoutOf(const std::vector<FieldDesc>& fields) {
  RecordLayout layout;
  layout.zeros.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    layout.zeros.push_back(Value::zeroOf(fields[i].kind));
    // Records nest by value without cycles, so the nested description is
    // complete (or made now) whenever this one is made.
    if (fields[i].kind == Value::Kind::kStruct) {
      // The record function is never null here, because only the primary Shape has kind kStruct.
      // The stored address points into a static description, so it stays valid.
      layout.nested.push_back({static_cast<uint32_t>(i), &fields[i].record().layout});
    }
  }
  return layout;
}

// Matches the Go name exactly and not the JSON name: in DirEntry, "DirID" gives 0 and "dirId"
// gives -1. Fields of an embedded struct are not searched, so "URL" gives -1 in HTTPConfig.
int RecordDesc::fieldIndex(std::string_view fieldName) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == fieldName) return static_cast<int>(i);
  }
  return -1;
}

// Writes the record as a Go struct type, one tab-indented field per line. An embedded field shows
// its type alone, as Go does, and a record without fields, such as RawConfig, becomes "struct{}".
std::string RecordDesc::goStructType() const {
  if (fields.empty()) return "struct{}";
  std::string out = "struct {\n";
  for (const FieldDesc& f : fields) {
    out += '\t';
    if (!f.embedded) {
      out += f.name;
      out += ' ';
    }
    out += f.goType;
    // A tag appears only where the JSON name differs, so DirID is written as DirID string
    // `json:"dirId"` while most fields have none.
    if (f.jsonName != f.name) {
      out += " `json:\"";
      out += f.jsonName;
      out += "\"`";
    }
    out += '\n';
  }
  out += '}';
  return out;
}

// Each call has its own converter, so converting one value twice gives two workflows that share no
// nodes.
Result<Workflow> workflowFromValue(const Value& workflow) { return ModelConverter().workflow(workflow); }

// Converts a single record on its own. Pointer sharing is kept within the call but not between
// calls, and on failure the partly filled record is dropped.
template <class T>
Result<T> recordFromValue(const Value& value) {
  T out;
  ModelConverter c;
  if (Error e = c.convert(value, out)) return fail(e);
  return out;
}

// The template's body is in this source file, so other files can link only to the instantiations
// listed here; a new record type needs its own line. Workflow has workflowFromValue instead, which
// also fills the queued nodes and passes on the arena.
template Result<Param> recordFromValue<Param>(const Value&);
template Result<Dep> recordFromValue<Dep>(const Value&);
template Result<CrossBatchDep> recordFromValue<CrossBatchDep>(const Value&);
template Result<RetryConfig> recordFromValue<RetryConfig>(const Value&);
template Result<DataflowConfig> recordFromValue<DataflowConfig>(const Value&);
template Result<PythonConfig> recordFromValue<PythonConfig>(const Value&);
template Result<PythonOutput> recordFromValue<PythonOutput>(const Value&);
template Result<RawConfig> recordFromValue<RawConfig>(const Value&);
template Result<SubWorkflowConfig> recordFromValue<SubWorkflowConfig>(const Value&);
template Result<ParamMapping> recordFromValue<ParamMapping>(const Value&);
template Result<DatasetConfig> recordFromValue<DatasetConfig>(const Value&);
template Result<DirEntry> recordFromValue<DirEntry>(const Value&);
template Result<ShellConfig> recordFromValue<ShellConfig>(const Value&);
template Result<HTTPAuthentication> recordFromValue<HTTPAuthentication>(const Value&);
template Result<HTTPConnection> recordFromValue<HTTPConnection>(const Value&);
template Result<HTTPConfig> recordFromValue<HTTPConfig>(const Value&);
template Result<SQLConfig> recordFromValue<SQLConfig>(const Value&);
template Result<ParameterFieldMapping> recordFromValue<ParameterFieldMapping>(const Value&);
template Result<ParameterAssignmentConfig> recordFromValue<ParameterAssignmentConfig>(const Value&);
template Result<SwitchValue> recordFromValue<SwitchValue>(const Value&);
template Result<SwitchCondition> recordFromValue<SwitchCondition>(const Value&);
template Result<SwitchBranch> recordFromValue<SwitchBranch>(const Value&);
template Result<SwitchConfig> recordFromValue<SwitchConfig>(const Value&);
template Result<LoopConditionConfig> recordFromValue<LoopConditionConfig>(const Value&);
template Result<LoopIterateParam> recordFromValue<LoopIterateParam>(const Value&);
template Result<LoopConfig> recordFromValue<LoopConfig>(const Value&);

}  // namespace pivrawf::wfdsl
