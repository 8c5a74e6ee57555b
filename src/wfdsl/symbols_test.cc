/*
 * Checks the DSL package from the outside: its list of names, its type descriptions, and the
 * values its functions build. The DSLCalls fixture looks functions up by name and calls them with
 * interpreter values on one heap, much as a running script would. Many tests then convert the
 * result into the C++ model with workflowFromValue or recordFromValue and compare fields there.
 * The recurring concerns are what is copied and what is shared: configurations and option lists
 * are copied, while nodes and dependency lists keep their identity.
 */
#include "wfdsl/symbols.h"

#include <set>

#include <gtest/gtest.h>

#include "wfdsl/constructors.h"

namespace pivrawf::wfdsl {
namespace {

using go::HostSymbol;

// Gives nullptr for an unknown name, which the name test relies on to show that a name is absent.
const HostSymbol* findDSLSymbol(std::string_view name) { return dslPackage().find(name); }

// The description a run-time record was made from.
const RecordDesc& descOf(const Record* r) {
  // A record keeps a pointer to the layout it was made from, so comparing addresses identifies its
  // type even if two records had the same fields.
  for (const RecordDesc* desc : dslRecords()) {
    if (&desc->layout == r->layout) return *desc;
  }
  // Records a test failure but still has to return a reference, so the Workflow description stands
  // in and later field lookups may fail as well.
  ADD_FAILURE() << "not a DSL record";
  return describe<Workflow>();
}

// Calls DSL functions the way the interpreter does, on one heap.
class DSLCalls : public ::testing::Test {
 protected:
  // For calls expected to succeed: an error is reported with the function name and message, and
  // the value returned is then whatever out holds.
  Value call(std::string_view name, std::initializer_list<Value> args) {
    const HostSymbol* s = findDSLSymbol(name);
    EXPECT_NE(s, nullptr) << name;
    Value out;
    // The braces at the call site keep the arguments alive until the call returns, so the span may
    // point straight at them.
    Error e = s->function->call(ctx_, std::span<const Value>(args.begin(), args.size()), std::span<Value>(&out, 1));
    EXPECT_FALSE(e) << name << ": " << e.message();
    return out;
  }
  // For calls expected to fail: returns the error and drops the result.
  Error callError(std::string_view name, std::initializer_list<Value> args) {
    Value out;
    return findDSLSymbol(name)->function->call(ctx_, std::span<const Value>(args.begin(), args.size()),
                                                std::span<Value>(&out, 1));
  }
  Value list(std::initializer_list<Value> items) {
    uint32_t n = static_cast<uint32_t>(items.size());
    // The slice must have its full length before the copy, since std::copy assigns to existing
    // elements and does not grow the target.
    Value s = heap_.newSlice(n, n, Value());
    std::copy(items.begin(), items.end(), s.elements().begin());
    return s;
  }
  Value text(std::string_view s) { return heap_.newString(s); }
  // Makes an interface value with the named predeclared dynamic type, the form an argument of Go
  // type any has.
  Value boxed(std::string_view type, Value v) { return heap_.box(predeclaredType(type), v); }
  template <class T>
  Value record() {
    // A record with Go zero values, as a script gets from an empty composite literal such as
    // PythonConfig{}.
    return heap_.newStruct(describe<T>().layout);
  }
  // Takes a const Value but returns a writable reference, because the fields live in the record
  // the value refers to. Assigning through it changes the record itself, which the tests use to
  // imitate a script's field assignments.
  static Value& field(const Value& v, std::string_view name) {
    Record* r = v.asStruct();
    return r->field(static_cast<uint32_t>(descOf(r).fieldIndex(name)));
  }
  // The pointer must not be nil; the reference leads to the pointed-to cell, so writes through it
  // are seen by all holders of the pointer.
  static Value& deref(const Value& pointer) { return *pointer.asPointer(); }

  // Must be declared before ctx_, which is built from it; members are initialised in declaration
  // order.
  Heap heap_;
  CallContext ctx_{heap_};
};

// Compares names as sets, so it detects missing and additional names but does not check their
// order.
TEST(DSLSymbolTable, HoldsExactlyThePackageNames) {
  const std::vector<std::string_view> want = {
      // types
      "Workflow", "Param", "ParamOption", "WfNode", "Dep", "RetryConfig", "DataflowConfig", "PythonConfig",
      "PythonOutput", "RawConfig", "SubWorkflowConfig", "ParamMapping", "DatasetConfig", "DirEntry", "ShellConfig",
      "HTTPAuthentication", "HTTPConnection", "HTTPConfig", "SQLConfig", "ParameterFieldMapping",
      "ParameterAssignmentConfig", "SwitchValue", "SwitchCondition", "SwitchBranch", "SwitchConfig",
      "LoopConditionConfig", "LoopIterateParam", "LoopConfig", "CrossBatchDep", "NodeType", "DependencyCondition",
      "UpdateMode",
      // constants
      "TypeDataflow", "TypeDBDataflow", "TypePython", "TypeRaw", "TypeSubWorkflow", "TypeDataset", "TypeShell",
      "TypeHTTP", "TypeSQL", "TypeParamAssign", "TypeSwitch", "TypeLoop", "CondSuccess", "CondFailure", "CondAll",
      "UpdateModeOVERWRITE", "UpdateModeAPPEND",
      // lists
      "ValidNodeTypes", "ValidDependencyConditions", "ValidUpdateModes",
      // functions
      "NewWorkflow", "StringParam", "NumberParam", "BoolParam", "DateParam", "TimeParam", "ExactNumber", "ParamDesc",
      "ParamRequired", "ParamEnum", "ParamMultiple", "ParamRef", "DynamicParamRef", "DataDrivenParamRef",
      "BuiltinParamRef", "DataflowNode", "DBDataflowNode", "PythonNode", "RawTask", "SubWorkflowNode", "SubTaskNode",
      "DatasetNode", "ShellNode", "HTTPNode", "SQLNode", "ParameterAssignmentNode", "SwitchNode", "LoopNode", "After",
      "AfterFailure", "AfterAny"};
  ASSERT_EQ(want.size(), 83u);
  std::vector<std::string_view> got;
  // Indexed by the numeric value of Kind, so this relies on the four kinds being numbered 0 to 3.
  int kinds[4] = {};
  for (const HostSymbol& s : dslPackage().symbols) {
    got.push_back(s.name);
    ++kinds[static_cast<int>(s.kind)];
    // Beyond counting, each symbol must carry the payload its kind needs, such as a callable for a
    // function.
    switch (s.kind) {
      case HostSymbol::Kind::kType: break;
      case HostSymbol::Kind::kConst: EXPECT_FALSE(s.constValue.empty()) << s.name; break;
      case HostSymbol::Kind::kVar: EXPECT_NE(s.varInit, nullptr) << s.name; break;
      case HostSymbol::Kind::kFunc: EXPECT_NE(s.function, nullptr) << s.name; break;
    }
  }
  EXPECT_EQ(std::set<std::string_view>(got.begin(), got.end()), std::set<std::string_view>(want.begin(), want.end()));
  // A set hides repeats, so the size is checked too: a name listed twice would give 84 entries
  // while the sets still agreed.
  EXPECT_EQ(got.size(), 83u);
  // The 32 types are the 28 records, ParamOption and three named text types. Together with 17
  // constants, 3 variables and 31 functions they make 83.
  EXPECT_EQ(kinds[static_cast<int>(HostSymbol::Kind::kType)], 32);
  EXPECT_EQ(kinds[static_cast<int>(HostSymbol::Kind::kConst)], 17);
  EXPECT_EQ(kinds[static_cast<int>(HostSymbol::Kind::kVar)], 3);
  EXPECT_EQ(kinds[static_cast<int>(HostSymbol::Kind::kFunc)], 31);
  // A name outside the package must not be found.
  EXPECT_EQ(findDSLSymbol("UpdateModeConstName"), nullptr);
}

TEST(DSLSymbolTable, DescribesTypesConstantsAndSignatures) {
  EXPECT_EQ(findDSLSymbol("TypeParamAssign")->constValue, "PARAMETER_ASSIGNMENT");
  EXPECT_EQ(findDSLSymbol("TypeParamAssign")->goType, "NodeType");
  EXPECT_EQ(findDSLSymbol("CondAll")->goType, "DependencyCondition");
  EXPECT_EQ(findDSLSymbol("UpdateModeAPPEND")->goType, "UpdateMode");
  EXPECT_EQ(findDSLSymbol("NodeType")->goType, "string");
  EXPECT_EQ(findDSLSymbol("ParamOption")->goType, "func(*Param)");
  EXPECT_EQ(findDSLSymbol("RawTask")->goType, "func(id string, deps ...Dep) *WfNode");
  EXPECT_EQ(findDSLSymbol("HTTPNode")->goType, "func(id string, name string, cfg HTTPConfig, deps ...Dep) *WfNode");
  EXPECT_EQ(findDSLSymbol("ExactNumber")->goType, "func(s string) json.Number");
  EXPECT_EQ(dslPackage().hiddenTypes[0].qualified, "json.Number");
  // The embedded HTTPConnection appears without a field name, and the tabs and line breaks are
  // part of the expected text.
  EXPECT_EQ(findDSLSymbol("HTTPConfig")->goType,
            "struct {\n\tHTTPConnection\n\tRecursion *HTTPConnection\n\tRecursionInterval int\n\tDesc string\n"
            "\tRetry RetryConfig\n\tTimeoutMinutes int\n}");
  EXPECT_EQ(findDSLSymbol("DirEntry")->goType,
            "struct {\n\tDirID string `json:\"dirId\"`\n\tDirName string `json:\"dirName\"`\n}");
  // A record without fields is written on one line, unlike the others.
  EXPECT_EQ(findDSLSymbol("RawConfig")->goType, "struct{}");

  Heap heap;
  // The initialiser needs a heap to build its list on, so the test supplies a local one.
  Value types = findDSLSymbol("ValidNodeTypes")->varInit(heap);
  // Stops the test on a wrong length, since the next lines read elements 0 and 11 directly.
  ASSERT_EQ(types.len(), 12u);
  EXPECT_EQ(types.elements()[0].asString(), "DATAFLOW");
  EXPECT_EQ(types.elements()[11].asString(), "LOOP");
  EXPECT_EQ(findDSLSymbol("ValidDependencyConditions")->varInit(heap).len(), 3u);
  EXPECT_EQ(findDSLSymbol("ValidUpdateModes")->varInit(heap).elements()[1].asString(), "APPEND");
}

// The Go type written for each field must agree with the C++ member it
// converts into; named text types are strings underneath.
TEST(DSLRecords, GoTypesAgreeWithTheModel) {
  // 28 counts only the records; types without a RecordDesc are not in this list.
  ASSERT_EQ(dslRecords().size(), 28u);
  for (const RecordDesc* desc : dslRecords()) {
    for (const FieldDesc& f : desc->fields) {
      SCOPED_TRACE(std::string(desc->name) + "." + std::string(f.name));
      std::string goType(f.goType);
      // Only exact names are replaced, so a slice of one of these types would still be compared
      // under its own name.
      if (goType == "NodeType" || goType == "DependencyCondition" || goType == "UpdateMode") goType = "string";
      EXPECT_EQ(goType, f.cppShape());
      // States an implication: a field that is not a struct, a pointer or a slice must not name a
      // nested record. An int field with a record set would fail here.
      EXPECT_EQ(f.kind == Value::Kind::kStruct || f.kind == Value::Kind::kPointer || f.goType.starts_with("[]") ||
                    f.record == nullptr,
                true);
      // A struct field needs the reverse as well: its record must be present and bear the same
      // name as the Go type.
      if (f.kind == Value::Kind::kStruct) {
        ASSERT_NE(f.record, nullptr);
        EXPECT_EQ(f.record().name, f.goType);
      }
    }
  }
  EXPECT_EQ(describe<WfNode>().fieldIndex("DepsList"), 14);
  // An unknown field gives -1, so callers that cast the index to unsigned must be sure the name
  // exists.
  EXPECT_EQ(describe<WfNode>().fieldIndex("Missing"), -1);
}

// The layouts derived from the fields: Go's zero values, nested records
// made in their places and copied with the record.
TEST_F(DSLCalls, RecordsHoldGoZeroValuesAndCopyTheirNestedRecords) {
  Value cfg = record<HTTPConfig>();
  // Refers to the nested record inside cfg, not to a copy, so the last checks on conn still show
  // the original after the copy has been changed.
  Value& conn = field(cfg, "HTTPConnection");
  ASSERT_NE(conn.asStruct(), nullptr);
  EXPECT_EQ(&descOf(conn.asStruct()), &describe<HTTPConnection>());
  EXPECT_EQ(field(conn, "Method").kind(), Value::Kind::kString);
  EXPECT_EQ(field(conn, "Method").asString(), "");
  // A zero map is nil yet still has the map kind, so code can tell which sort of nil it holds.
  EXPECT_TRUE(field(conn, "Headers").isNil());
  EXPECT_EQ(field(conn, "Headers").kind(), Value::Kind::kMap);
  EXPECT_TRUE(field(cfg, "Recursion").isNil());
  EXPECT_EQ(field(cfg, "RecursionInterval").kind(), Value::Kind::kInt);
  // Retry is a struct and not a pointer, so its fields can be read without creating it first.
  EXPECT_EQ(field(field(cfg, "Retry"), "Max").asInt(), 0);
  EXPECT_EQ(field(record<Param>(), "DefaultValue").kind(), Value::Kind::kIface);

  // The original gets 1 and the copy 2. If the copy shared its nested Retry record, the original
  // would read 2 below.
  field(field(cfg, "Retry"), "Max") = Value::integer(1);
  Value copy = heap_.copy(cfg);
  field(field(copy, "Retry"), "Max") = Value::integer(2);
  field(field(copy, "HTTPConnection"), "URL") = text("v");
  EXPECT_EQ(field(field(cfg, "Retry"), "Max").asInt(), 1);
  EXPECT_EQ(field(conn, "URL").asString(), "");
  // A copy keeps the same layout address, which descOf depends on.
  EXPECT_EQ(copy.asStruct()->layout, &describe<HTTPConfig>().layout);
}

// Follows a small workflow from script calls to the C++ model: one dataflow node and one Python
// node that depends on it.
TEST_F(DSLCalls, BuildTheTwoNodeExampleWithSharedNodes) {
  Value df = call("DataflowNode", {text("dataflow_1"), text("数据流"), record<DataflowConfig>(), Value::nilSlice()});

  Value cfg = record<PythonConfig>();
  Value out = record<PythonOutput>();
  field(out, "Name") = text("out");
  field(out, "ParentDirID") = text("dir1");
  field(out, "UpdateMode") = text("OVERWRITE");
  field(cfg, "InputDatasets") = list({text("ds1")});
  field(cfg, "Outputs") = list({out});
  // After receives the pointer df, the same value later listed in the workflow, which is what
  // makes the identity check on the converted model possible.
  Value py = call("PythonNode", {text("python_1"), text("脚本"), cfg, list({call("After", {df})})});
  // The node keeps its own copy of the configuration.
  field(cfg, "ImageID") = text("changed");

  Value wf = call("NewWorkflow", {list({df, py})});
  field(wf, "Name") = text("demo");
  Value param = call("StringParam", {text("biz_date"), text("2024-01-01"), list({call("ParamDesc", {text("业务日期")})})});
  field(wf, "Params") = list({param});

  Result<Workflow> model = workflowFromValue(wf);
  // Ends the test on a failed conversion, as the lines below dereference the model.
  ASSERT_TRUE(model) << model.error().message();
  EXPECT_EQ(model->Name, "demo");
  ASSERT_EQ(model->Nodes.size(), 2u);
  const WfNode* mdf = model->Nodes[0];
  const WfNode* mpy = model->Nodes[1];
  EXPECT_EQ(mdf->NodeID, "dataflow_1");
  EXPECT_EQ(mdf->NodeType, "DATAFLOW");
  EXPECT_TRUE(mdf->Dataflow);
  // A nil dependency list must stay nil in the model and not become an empty one.
  EXPECT_TRUE(mdf->DepsList.isNil());
  EXPECT_EQ(mpy->NodeName, "脚本");
  ASSERT_TRUE(mpy->Python);
  // ImageID was changed after the node was made, so an empty text here proves that the constructor
  // took a copy.
  EXPECT_EQ(mpy->Python->ImageID, "");
  EXPECT_EQ(mpy->Python->InputDatasets, (Slice<std::string>{"ds1"}));
  ASSERT_EQ(mpy->Python->Outputs.size(), 1u);
  EXPECT_EQ(mpy->Python->Outputs[0].UpdateMode, "OVERWRITE");
  EXPECT_TRUE(mpy->Python->Outputs[0].PrimaryKeys.isNil());
  ASSERT_EQ(mpy->DepsList.size(), 1u);
  EXPECT_EQ(mpy->DepsList[0].Node, mdf);  // the very node listed in Nodes
  EXPECT_EQ(mpy->DepsList[0].Condition, "SUCCESS");
  // CrossBatch was never set, so this checks that a zero slice field converts to nil.
  EXPECT_TRUE(model->CrossBatch.isNil());

  // Builds the same parameter with the C++ constructors, so the script functions and the C++ ones
  // are held to the same result in every compared field.
  Param want = StringParam("biz_date", "2024-01-01", {ParamDesc("业务日期")});
  ASSERT_EQ(model->Params.size(), 1u);
  EXPECT_EQ(model->Params[0], want);
}

// Runs each constructor that takes a configuration through the same checks, then handles RawTask
// and the dependency functions apart, as their arguments differ.
TEST_F(DSLCalls, NodeConstructorsSetTypeAndConfig) {
  struct Case {
    const char* fn;
    const char* config;
    const char* type;
    const char* field;
  };
  const Case cases[] = {
      {"DataflowNode", "DataflowConfig", "DATAFLOW", "Dataflow"},
      {"DBDataflowNode", "DataflowConfig", "DB_DATAFLOW", "Dataflow"},
      {"PythonNode", "PythonConfig", "PYTHON", "Python"},
      {"SubWorkflowNode", "SubWorkflowConfig", "SUB_WORKFLOW", "SubWorkflow"},
      {"SubTaskNode", "SubWorkflowConfig", "SUB_WORKFLOW", "SubWorkflow"},
      {"DatasetNode", "DatasetConfig", "DATASET", "Dataset"},
      {"ShellNode", "ShellConfig", "SHELL", "Shell"},
      {"HTTPNode", "HTTPConfig", "HTTP", "HTTP"},
      {"SQLNode", "SQLConfig", "SQL", "SQL"},
      {"ParameterAssignmentNode", "ParameterAssignmentConfig", "PARAMETER_ASSIGNMENT", "ParameterAssignment"},
      {"SwitchNode", "SwitchConfig", "SWITCH", "Switch"},
      {"LoopNode", "LoopConfig", "LOOP", "Loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    // Uses the layout published in the symbol table, so the test also shows that the type symbol
    // and the constructor agree on the record.
    const RecordLayout* configLayout = findDSLSymbol(c.config)->record;
    ASSERT_NE(configLayout, nullptr);
    Value node = call(c.fn, {text("id"), text("name"), heap_.newStruct(*configLayout), Value::nilSlice()});
    Value& n = deref(node);
    EXPECT_EQ(field(n, "NodeType").asString(), c.type);
    EXPECT_EQ(field(n, "NodeName").asString(), "name");
    Value* config = field(n, c.field).asPointer();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->asStruct()->layout, configLayout);
    EXPECT_EQ(descOf(config->asStruct()).name, c.config);
    // Walks over all pointer fields of the node, which start with "*" in their Go type, to show
    // that only the expected one was set. A new pointer field on WfNode is covered without
    // changing the test.
    for (const FieldDesc& f : describe<WfNode>().fields) {
      if (f.goType.starts_with("*") && f.name != c.field) {
        EXPECT_TRUE(field(n, f.name).isNil()) << f.name;
      }
    }
  }

  Value raw = call("RawTask", {text("r"), Value::nilSlice()});
  EXPECT_EQ(field(deref(raw), "NodeType").asString(), "RAW");
  // RawTask takes no name, so the field keeps its zero value.
  EXPECT_EQ(field(deref(raw), "NodeName").asString(), "");
  EXPECT_NE(field(deref(raw), "Raw").asPointer(), nullptr);

  const std::pair<const char*, const char*> deps[] = {
      {"After", "SUCCESS"}, {"AfterFailure", "FAILURE"}, {"AfterAny", "ALL"}};
  for (auto [fn, condition] : deps) {
    Value d = call(fn, {raw});
    // Compares addresses: the Dep must point at the node itself, not at an equal copy.
    EXPECT_EQ(field(d, "Node").asPointer(), raw.asPointer());
    EXPECT_EQ(field(d, "Condition").asString(), condition);
  }
}

// A spread argument (`deps...`) is stored as the caller's slice, sharing
// its elements, as Go's variadic call does.
TEST_F(DSLCalls, DependencyListIsStoredUnchanged) {
  Value up = call("RawTask", {text("up"), Value::nilSlice()});
  Value deps = list({call("After", {up})});
  Value node = call("RawTask", {text("down"), deps});
  Value stored = field(deref(node), "DepsList");
  // Equal data pointers show that both slices have the same elements, so a later change through
  // deps would be visible in the node.
  EXPECT_EQ(stored.sliceData(), deps.sliceData());
  EXPECT_EQ(stored.len(), 1u);
}

// A ParamOption written in the script: the interpreter passes a closure
// that the constructor calls with a pointer to the parameter.
class ScriptOption final : public Callable {
 public:
  // With an error given, each call fails with it and the parameter is left alone; by default the
  // option succeeds and marks the parameter.
  explicit ScriptOption(Error fail = {}) : fail_(std::move(fail)) {}
  Error call(CallContext&, std::span<const Value> args, std::span<Value>) const override {
    // Checked before the argument is used, so a failing option never touches the pointer.
    if (fail_) return fail_;
    Record* p = args[0].asPointer()->asStruct();
    p->field(static_cast<uint32_t>(descOf(p).fieldIndex("Freeze"))) = Value::boolean(true);
    p->field(static_cast<uint32_t>(descOf(p).fieldIndex("Description"))) = Value::string("script");
    return {};
  }

 private:
  Error fail_;
};

// ScriptOption sets Description to "script" first and ParamDesc sets it to "last" afterwards, so
// the final text reveals the order in which the options ran.
TEST_F(DSLCalls, ParamOptionsApplyInOrder) {
  ScriptOption script;
  Value p = call("DateParam", {text("d"), text(""), list({Value::func(&script), call("ParamDesc", {text("last")}),
                                                          call("ParamRequired", {}), call("ParamMultiple", {})})});
  Result<Param> model = recordFromValue<Param>(p);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->ValueType, "DATE");
  // Freeze is set only by the script option, so this shows that it ran and that the later options
  // left its change in place.
  EXPECT_TRUE(model->Freeze);
  EXPECT_TRUE(model->Required);
  EXPECT_TRUE(model->Multiple);
  EXPECT_EQ(model->Description, "last");
}

// Covers three ways to fail: a nil option, an option that returns an error, and an option called
// with a nil parameter.
TEST_F(DSLCalls, ParamOptionFailuresArePanics) {
  Error e = callError("StringParam", {text("p"), text(""), list({Value::func(nullptr)})});
  EXPECT_EQ(e.message(), "runtime error: invalid memory address or nil pointer dereference");

  ScriptOption failing(Error("panic: boom"));
  Error e2 = callError("StringParam", {text("p"), text(""), list({Value::func(&failing)})});
  // The option's own message must come through unchanged, with nothing added by StringParam.
  EXPECT_EQ(e2.message(), "panic: boom");

  Value option = call("ParamRequired", {});
  Value out;
  Value nilParam = Value::pointer(nullptr);
  // Calls the option directly, because StringParam always passes a valid pointer. The result span
  // has size 0, as an option returns nothing.
  Error e3 = option.asFunc()->call(ctx_, std::span<const Value>(&nilParam, 1), std::span<Value>(&out, 0));
  EXPECT_EQ(e3.message(), "runtime error: invalid memory address or nil pointer dereference");
}

// Changes the list at two moments: before the option is used, to test the copy made by ParamEnum,
// and after p1 is built, to test the copy made for each parameter.
TEST_F(DSLCalls, ParamEnumKeepsItsOwnCopy) {
  Value values = list({text("a"), text("b")});
  Value option = call("ParamEnum", {values});
  values.elements()[0] = text("changed before use");
  Value p1 = call("StringParam", {text("p1"), text("a"), list({option})});
  Value p2 = call("StringParam", {text("p2"), text("a"), list({option})});
  field(p1, "OptionValue").elements()[1] = text("changed in p1");

  Result<Param> m2 = recordFromValue<Param>(p2);
  ASSERT_TRUE(m2);
  // Would read "changed before use" first if the option shared the caller's list, and "changed in
  // p1" second if the parameters shared one.
  EXPECT_EQ(m2->OptionValue, (Slice<std::string>{"a", "b"}));
  EXPECT_NE(field(p1, "OptionValue").sliceData(), field(p2, "OptionValue").sliceData());

  // A ParamEnum without values replaces the list with an empty one, which must still not be nil.
  Value none = call("StringParam", {text("p3"), text(""), list({call("ParamEnum", {Value::nilSlice()})})});
  EXPECT_FALSE(field(none, "OptionValue").isNil());
}

// Passes defaults of several dynamic types and checks that each arrives in the model with its type
// kept, except that BoolParam turns its boolean into text.
TEST_F(DSLCalls, DefaultsKeepTheirDynamicType) {
  struct Case {
    const char* fn;
    Value def;
    AnyValue want;
    const char* valueType;
  };
  const Case cases[] = {
      {"NumberParam", boxed("json.Number", call("ExactNumber", {text("1.50")})), AnyValue::number("1.50"), "NUMBER"},
      {"NumberParam", boxed("float64", Value::floating(0.5)), AnyValue::floating(0.5), "NUMBER"},
      {"NumberParam", boxed("int", Value::integer(10)), AnyValue::integer(10), "NUMBER"},
      {"NumberParam", Value::iface(nullptr), AnyValue(), "NUMBER"},
      {"BoolParam", Value::boolean(true), AnyValue::string("true"), "STRING"},
      {"BoolParam", Value::boolean(false), AnyValue::string("false"), "STRING"},
      {"TimeParam", text("10:00"), AnyValue::string("10:00"), "DATE"},
  };
  for (const Case& c : cases) {
    // Names the case by its expected default, since several cases call the same function.
    SCOPED_TRACE(c.want.text());
    Result<Param> p = recordFromValue<Param>(call(c.fn, {text("n"), c.def, Value::nilSlice()}));
    ASSERT_TRUE(p) << p.error().message();
    EXPECT_EQ(p->DefaultValue, c.want);
    EXPECT_EQ(p->ValueType, c.valueType);
  }
  Result<Param> exact =
      recordFromValue<Param>(call("NumberParam", {text("n"), boxed("json.Number", text("1.50")), Value::nilSlice()}));
  // The number is encoded from its original text; going through a floating-point value would give
  // 1.5 and lose the final zero.
  EXPECT_EQ(json::encode(*exact->DefaultValue.toJSON()), "1.50");
}

// Each function must use its own prefix and put the name after a dot inside the brackets, with no
// other change.
TEST_F(DSLCalls, RefsBuildBracketedText) {
  EXPECT_EQ(call("ParamRef", {text("biz_date")}).asString(), "[WORKFLOW_PARAMS.biz_date]");
  EXPECT_EQ(call("DynamicParamRef", {text("x")}).asString(), "[DYNAMIC_PARAMS.x]");
  EXPECT_EQ(call("DataDrivenParamRef", {text("x")}).asString(), "[DATADRIVEN_PARAMS.x]");
  EXPECT_EQ(call("BuiltinParamRef", {text("x")}).asString(), "[BUILTIN_PARAMS.x]");
}

// A dynamic type the interpreter would supply for a type of its own.
class NamedTextType final : public DynamicType {
 public:
  // The qualified name marks this as a type other than the predeclared string, although the values
  // underneath are texts.
  std::string name() const override { return "wfdsl.NodeType"; }
  std::string formatV(const Value& v) const override { return std::string(v.asString()); }
  Result<json::Value> marshalJSON(const Value& v) const override { return json::Value(v.asString()); }
};

TEST_F(DSLCalls, ConversionKeepsPointerIdentity) {
  // A node that depends on itself, an upstream reachable only through a
  // dependency, and two nodes sharing one configuration pointer.
  Value self = call("RawTask", {text("self"), Value::nilSlice()});
  // The cycle has to be closed by assignment, because the node must exist before AfterAny can
  // point to it.
  field(deref(self), "DepsList") = list({call("AfterAny", {self})});
  // This node is never listed in the workflow; only the dependencies of a and b lead to it.
  Value hidden = call("RawTask", {text("hidden"), Value::nilSlice()});

  Value http = record<HTTPConfig>();
  Value headers = heap_.newMap();
  headers.asMap()->set(text("Accept"), text("json"));
  field(field(http, "HTTPConnection"), "Method") = text("GET");
  field(field(http, "HTTPConnection"), "Headers") = headers;
  // Goes into both nodes below as the same pointer. The HTTPNode function could not produce this,
  // as it copies the configuration on each call.
  Value sharedConfig = Value::pointer(heap_.newCell(http));
  // Builds the node by hand, setting what a constructor would set except NodeName, so that the
  // shared pointer can be stored directly.
  auto nodeWithConfig = [&](std::string_view id) {
    Value n = record<WfNode>();
    field(n, "NodeID") = text(id);
    field(n, "NodeType") = text("HTTP");
    field(n, "HTTP") = sharedConfig;
    field(n, "DepsList") = list({call("After", {hidden})});
    return Value::pointer(heap_.newCell(n));
  };
  Value a = nodeWithConfig("a");
  Value b = nodeWithConfig("b");

  // The node self is listed twice on purpose: the model must keep four entries but make the first
  // and the last the same node.
  Value wf = call("NewWorkflow", {list({self, a, b, self})});
  Value fp = record<ParameterFieldMapping>();
  NamedTextType nodeType;
  // The box is given the address of nodeType, so that local object has to live until the
  // conversion further down is done.
  field(fp, "DefaultValue") = heap_.box(&nodeType, text("SQL"));

  Result<Workflow> model = workflowFromValue(wf);
  ASSERT_TRUE(model) << model.error().message();
  ASSERT_EQ(model->Nodes.size(), 4u);
  const WfNode* mself = model->Nodes[0];
  EXPECT_EQ(model->Nodes[3], mself);
  // The self-dependency must lead back to the converted node itself, which also shows that the
  // conversion ends on a cycle.
  EXPECT_EQ(mself->DepsList[0].Node, mself);
  const WfNode* ma = model->Nodes[1];
  const WfNode* mb = model->Nodes[2];
  EXPECT_EQ(ma->HTTP, mb->HTTP);
  EXPECT_EQ(ma->HTTP->Method, "GET");
  EXPECT_EQ(ma->HTTP->Headers, (StringMap{{"Accept", "json"}}));
  EXPECT_TRUE(ma->HTTP->Query.isNil());
  ASSERT_NE(ma->DepsList[0].Node, nullptr);
  EXPECT_EQ(ma->DepsList[0].Node, mb->DepsList[0].Node);
  EXPECT_EQ(ma->DepsList[0].Node->NodeID, "hidden");
  // Four distinct nodes were made: self, a, b and hidden. The repeated self adds none, and hidden
  // counts although it is not listed.
  EXPECT_EQ(model->arena->size(), 4u);

  Result<ParameterFieldMapping> mapping = recordFromValue<ParameterFieldMapping>(fp);
  ASSERT_TRUE(mapping);
  // A text of another named type is not treated as a plain string: its kind is kOther and isString
  // is false, while its text remains readable.
  EXPECT_EQ(mapping->DefaultValue.kind(), AnyValue::Kind::kOther);
  EXPECT_EQ(mapping->DefaultValue.text(), "SQL");
  EXPECT_FALSE(mapping->DefaultValue.isString());
}

// Long dependency chains convert without deep recursion.
TEST_F(DSLCalls, ConvertsLongChains) {
  // Large enough that a conversion using one nested call per dependency would go 20000 levels
  // deep.
  const int kNodes = 20000;
  Value prev = Value::pointer(nullptr);
  std::vector<Value> nodes;
  for (int i = 0; i < kNodes; ++i) {
    // The first node has no predecessor and gets a nil list, which is what ends the walk at the
    // bottom of the test.
    Value deps = prev.isNil() ? Value::nilSlice() : list({call("After", {prev})});
    prev = call("RawTask", {text("n" + std::to_string(i)), deps});
    nodes.push_back(prev);
  }
  // Only the last node is listed; the rest are reached through dependencies.
  Result<Workflow> model = workflowFromValue(call("NewWorkflow", {list({prev})}));
  ASSERT_TRUE(model);
  // Every node must be present exactly once, though the workflow lists only the last.
  EXPECT_EQ(model->arena->size(), static_cast<size_t>(kNodes));
  const WfNode* n = model->Nodes[0];
  // Starts at 1 to count the listed node itself; 19999 steps along the chain then bring it to
  // 20000.
  int depth = 1;
  while (!n->DepsList.empty()) {
    n = n->DepsList[0].Node;
    ++depth;
  }
  EXPECT_EQ(depth, kNodes);
  // The walk ends at the node made first, so the links kept their direction.
  EXPECT_EQ(n->NodeID, "n0");
}

TEST_F(DSLCalls, ConversionRejectsMismatchedValues) {
  Value wf = record<Workflow>();
  // Field assignment through the helper does no type check, so an integer can be put where the
  // model needs a text.
  field(wf, "Name") = Value::integer(3);
  Result<Workflow> model = workflowFromValue(wf);
  ASSERT_FALSE(model);
  // The message names the expected type and gives the kind of the value found as a number, here 2
  // for an integer. It is compared in full, so changing the wording means changing this line.
  EXPECT_EQ(model.error().message(), "DSL 值与记录字段类型不符: 需要 string，得到第 2 类值");
  // A record of the wrong type must be refused as a whole, even though its fields are all valid
  // for a Param.
  EXPECT_FALSE(workflowFromValue(record<Param>()));
}

}  // namespace
}  // namespace pivrawf::wfdsl
