/*
 * Pins down what the constructors produce and how AnyValue prints and encodes. Parameter and
 * AnyValue cases are tables whose rows are labelled with SCOPED_TRACE, so a failure names its row.
 * The node test chains nodes through one Workflow: pointers returned by add feed the dependencies
 * of later nodes and are then compared by identity.
 */
#include "wfdsl/constructors.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace pivrawf::wfdsl {
namespace {

TEST(ParamConstructors, StartFromTheCommonDefaults) {
  struct Case {
    const char* name;
    Param param;
    const char* valueType;
    AnyValue def;
  };
  const Case cases[] = {
      {"string", StringParam("a", "x"), "STRING", AnyValue::string("x")},
      {"number", NumberParam("a", AnyValue::integer(3)), "NUMBER", AnyValue::integer(3)},
      {"bool true", BoolParam("a", true), "STRING", AnyValue::string("true")},
      {"bool false", BoolParam("a", false), "STRING", AnyValue::string("false")},
      {"date", DateParam("a", "2024-01-01"), "DATE", AnyValue::string("2024-01-01")},
      {"time", TimeParam("a", "12:00"), "DATE", AnyValue::string("12:00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.param.Name, "a");
    EXPECT_EQ(c.param.ValueType, c.valueType);
    EXPECT_EQ(c.param.DefaultValue, c.def);
    // Checked apart from empty(), because a nil list is empty too.
    EXPECT_FALSE(c.param.OptionValue.isNil());
    EXPECT_TRUE(c.param.OptionValue.empty());
    EXPECT_TRUE(c.param.Customize);
    EXPECT_EQ(c.param.ParamType, "WORKFLOW");
    EXPECT_FALSE(c.param.Required || c.param.Multiple || c.param.Freeze);
    EXPECT_EQ(c.param.Description, "");
  }
}

TEST(ParamConstructors, OptionsApplyInOrderAndEnumCopies) {
  std::vector<std::string> values = {"a", "b"};
  ParamOption enumOption = ParamEnum(values);
  // Changing the source after the option is built shows that ParamEnum kept its own copy: the
  // result still starts with "a".
  values[0] = "changed";
  // ParamDesc appears twice to show the order: the second one overwrites "first".
  Param p = StringParam("p", "a", {ParamDesc("first"), ParamRequired(), enumOption, ParamMultiple(), ParamDesc("last")});
  EXPECT_EQ(p.Description, "last");
  EXPECT_TRUE(p.Required);
  EXPECT_TRUE(p.Multiple);
  EXPECT_EQ(p.OptionValue, (Slice<std::string>{"a", "b"}));
}

TEST(NodeConstructors, SetTypeNameConfigAndDeps) {
  DataflowConfig dataflow;
  dataflow.Desc = "d";
  SubWorkflowConfig subWorkflow;
  subWorkflow.WorkflowID = "w";
  Workflow wf;
  // add returns the node's address in the arena, which stays valid while more nodes are added, so
  // up and raw can be used in later dependencies.
  WfNode* up = wf.add(DataflowNode("df", "Dataflow", dataflow));
  WfNode* raw = wf.add(RawTask("raw", {After(up)}));
  WfNode* py = wf.add(PythonNode("py", "Python", PythonConfig{}, {AfterFailure(up), AfterAny(raw)}));
  WfNode* sub = wf.add(SubTaskNode("sub", "Sub", subWorkflow));

  EXPECT_EQ(up->NodeType, "DATAFLOW");
  ASSERT_TRUE(up->Dataflow);
  EXPECT_EQ(up->Dataflow->Desc, "d");
  // The omitted deps argument defaults to {}, which makes a nil Slice, not a set empty one.
  EXPECT_TRUE(up->DepsList.isNil());

  EXPECT_EQ(raw->NodeType, "RAW");
  EXPECT_EQ(raw->NodeName, "");
  EXPECT_TRUE(raw->Raw);
  ASSERT_EQ(raw->DepsList.size(), 1u);
  EXPECT_EQ(raw->DepsList[0].Node, up);
  EXPECT_EQ(raw->DepsList[0].Condition, "SUCCESS");

  ASSERT_EQ(py->DepsList.size(), 2u);
  EXPECT_EQ(py->DepsList[0].Condition, "FAILURE");
  EXPECT_EQ(py->DepsList[1].Condition, "ALL");
  EXPECT_EQ(py->DepsList[1].Node, raw);

  EXPECT_EQ(sub->NodeType, "SUB_WORKFLOW");
  EXPECT_EQ(sub->SubWorkflow->WorkflowID, "w");
  // Compares pointers, so it checks the order of adding and that the list holds the very nodes the
  // dependencies point at.
  EXPECT_EQ(wf.Nodes, (Slice<WfNode*>{up, raw, py, sub}));
}

TEST(ParamRefs, WrapTheNameInItsPrefix) {
  EXPECT_EQ(ParamRef("biz_date"), "[WORKFLOW_PARAMS.biz_date]");
  EXPECT_EQ(DynamicParamRef("x"), "[DYNAMIC_PARAMS.x]");
  EXPECT_EQ(DataDrivenParamRef("x"), "[DATADRIVEN_PARAMS.x]");
  EXPECT_EQ(BuiltinParamRef("x"), "[BUILTIN_PARAMS.x]");
}

TEST(UpdateModeConstName, NamesOnlyValidModes) {
  EXPECT_EQ(UpdateModeConstName("OVERWRITE"), "UpdateModeOVERWRITE");
  EXPECT_EQ(UpdateModeConstName("APPEND"), "UpdateModeAPPEND");
  EXPECT_EQ(UpdateModeConstName("overwrite"), std::nullopt);
  EXPECT_EQ(UpdateModeConstName(""), std::nullopt);
}

TEST(AnyValue, TextAndJSONFollowGo) {
  struct Case {
    AnyValue v;
    const char* text;  // fmt %v
    const char* json;  // encoding/json, or the error text
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Text and JSON can differ for one value: the double 1000000 prints as 1e+06 but encodes as
  // 1000000, and an empty ExactNumber prints as nothing but encodes as 0. The unsigned row is 2^64
  // - 1, which does not fit int64_t.
  const Case cases[] = {
      {AnyValue(), "<nil>", "null"},
      {AnyValue::string("a\"b"), "a\"b", "\"a\\\"b\""},
      {AnyValue::boolean(true), "true", "true"},
      {AnyValue::integer(-7), "-7", "-7"},
      {AnyValue::unsignedInteger(18446744073709551615u), "18446744073709551615", "18446744073709551615"},
      {AnyValue::floating(0.5), "0.5", "0.5"},
      {AnyValue::floating(1e21), "1e+21", "1e+21"},
      {AnyValue::floating(1000000), "1e+06", "1000000"},
      {AnyValue::floating(std::nan("")), "NaN", "json: unsupported value: NaN"},
      {AnyValue::floating(-inf), "-Inf", "json: unsupported value: -Inf"},
      {ExactNumber("1.50"), "1.50", "1.50"},
      {ExactNumber(""), "", "0"},
      {ExactNumber("1.5x"), "1.5x", "json: invalid number literal \"1.5x\""},
      {AnyValue::other("wfdsl.NodeType", "SQL", json::Value("SQL")), "SQL", "\"SQL\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.v.text(), c.text);
    Result<json::Value> j = c.v.toJSON();
    // The json column holds either the encoded value or the error message, depending on whether
    // toJSON succeeded.
    EXPECT_EQ(j ? json::encode(*j) : j.error().message(), c.json);
  }
  // A named text type has kind kOther, so it does not count as a string even though its value is
  // text.
  EXPECT_FALSE(AnyValue::other("wfdsl.NodeType", "", json::Value("")).isString());
}

}  // namespace
}  // namespace pivrawf::wfdsl
