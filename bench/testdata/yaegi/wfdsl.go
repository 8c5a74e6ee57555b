// Package wfdsl is a stand-in for the workflow DSL that pivrawf's own
// interpreter provides, so that the yaegi interpreter can evaluate the same
// workflow.go files for a side-by-side timing (bench/compare-yaegi). The
// names, types and signatures are the DSL's own; the functions only build
// the values, without the checks the real DSL makes.
package wfdsl

import "encoding/json"

type Workflow struct {
	Name       string
	Params     []Param
	Nodes      []*WfNode
	CrossBatch []CrossBatchDep
}
type Param struct {
	Name         string
	Description  string
	ValueType    string
	DefaultValue any
	OptionValue  []string
	Customize    bool
	Multiple     bool
	Freeze       bool
	Required     bool
	ParamType    string
}
type ParamOption func(*Param)
type WfNode struct {
	NodeID              string
	NodeName            string
	NodeType            NodeType
	Dataflow            *DataflowConfig
	Python              *PythonConfig
	Raw                 *RawConfig
	SubWorkflow         *SubWorkflowConfig
	Dataset             *DatasetConfig
	Shell               *ShellConfig
	HTTP                *HTTPConfig
	SQL                 *SQLConfig
	ParameterAssignment *ParameterAssignmentConfig
	Switch              *SwitchConfig
	Loop                *LoopConfig
	DepsList            []Dep
}
type Dep struct {
	Node      *WfNode
	Condition DependencyCondition
}
type RetryConfig struct {
	Max             int
	IntervalMinutes int
}
type DataflowConfig struct {
	Desc           string
	Retry          RetryConfig
	TimeoutMinutes int
}
type PythonConfig struct {
	InputDatasets  []string
	Outputs        []PythonOutput
	ImageID        string
	CPU            float64
	MemoryGB       float64
	Desc           string
	Retry          RetryConfig
	TimeoutMinutes int
}
type PythonOutput struct {
	SlotID              string
	Name                string
	DatasetID           string
	ClearDatasetBinding bool
	Created             bool
	ParentDirID         string
	UpdateMode          UpdateMode
	PrimaryKeys         []string
	Desc                string
}
type RawConfig struct{}
type SubWorkflowConfig struct {
	WorkflowID    string
	Desc          string
	Params        []ParamMapping
	DynamicParams []ParamMapping
}
type ParamMapping struct {
	Name      string
	Value     string
	ValueType string
	ParamType string
	Multiple  bool
}
type DatasetConfig struct {
	DatasetID           string
	DatasetName         string
	DBAccount           string
	DBType              string
	DirPath             []DirEntry
	DisplayType         string
	SchemaSQL           string
	UniformResourceType string
	UpdateSQL           string
	Desc                string
	Retry               RetryConfig
	TimeoutMinutes      int
}
type DirEntry struct {
	DirID   string `json:"dirId"`
	DirName string `json:"dirName"`
}
type ShellConfig struct {
	ScriptFile     string
	ImageID        string
	CPU            float64
	MemoryGB       float64
	Desc           string
	Retry          RetryConfig
	TimeoutMinutes int
}
type HTTPAuthentication struct {
	Type  string
	Name  string
	Value string
}
type HTTPConnection struct {
	Method         string
	URL            string
	Headers        map[string]string
	Query          map[string]string
	BodyFile       string
	Authentication *HTTPAuthentication
}
type HTTPConfig struct {
	HTTPConnection
	Recursion         *HTTPConnection
	RecursionInterval int
	Desc              string
	Retry             RetryConfig
	TimeoutMinutes    int
}
type SQLConfig struct {
	ConnID         string
	AccountID      string
	SQLFile        string
	PreSQL         []string
	PostSQL        []string
	Desc           string
	Retry          RetryConfig
	TimeoutMinutes int
}
type ParameterFieldMapping struct {
	ParamName      string
	DataResultType string
	FieldName      string
	ValueType      string
	DefaultValue   any
}
type ParameterAssignmentConfig struct {
	DataSourceType string
	SQLFile        string
	ConnID         string
	AccountID      string
	DatasetID      string
	DatasetName    string
	DirPath        []DirEntry
	DisplayType    string
	FieldMappings  []ParameterFieldMapping
	Desc           string
	Retry          RetryConfig
	TimeoutMinutes int
}
type SwitchValue struct {
	Value string
	Type  string
}
type SwitchCondition struct {
	FilterType     string
	FieldType      string
	FilterValue    []SwitchValue
	WithoutNull    bool
	FilterCategory string
	ParamType      string
	ParamValue     string
}
type SwitchBranch struct {
	NextNodeID  string
	CombineType string
	Conditions  []SwitchCondition
}
type SwitchConfig struct {
	Branches       []SwitchBranch
	Desc           string
	Retry          RetryConfig
	TimeoutMinutes int
}
type LoopConditionConfig struct {
	CombineType string
	Conditions  []SwitchCondition
}
type LoopIterateParam struct {
	Prop     string
	Value    string
	Type     string
	Multiple bool
}
type LoopConfig struct {
	Mode            string
	WorkflowID      string
	WorkflowName    string
	IterateParams   []LoopIterateParam
	Params          []ParamMapping
	DynamicParams   []ParamMapping
	Condition       *LoopConditionConfig
	ContinueOnError bool
	MaxLoopTimes    int
	Desc            string
	Retry           RetryConfig
	TimeoutMinutes  int
}
type CrossBatchDep struct {
	Consumer string
	Dataset  string
	Reason   string
}
type NodeType string
type DependencyCondition string
type UpdateMode string

const TypeDataflow NodeType = "DATAFLOW"
const TypeDBDataflow NodeType = "DB_DATAFLOW"
const TypePython NodeType = "PYTHON"
const TypeRaw NodeType = "RAW"
const TypeSubWorkflow NodeType = "SUB_WORKFLOW"
const TypeDataset NodeType = "DATASET"
const TypeShell NodeType = "SHELL"
const TypeHTTP NodeType = "HTTP"
const TypeSQL NodeType = "SQL"
const TypeParamAssign NodeType = "PARAMETER_ASSIGNMENT"
const TypeSwitch NodeType = "SWITCH"
const TypeLoop NodeType = "LOOP"
const CondSuccess DependencyCondition = "SUCCESS"
const CondFailure DependencyCondition = "FAILURE"
const CondAll DependencyCondition = "ALL"
const UpdateModeOVERWRITE UpdateMode = "OVERWRITE"
const UpdateModeAPPEND UpdateMode = "APPEND"

var ValidNodeTypes = []NodeType{TypeDataflow, TypeDBDataflow, TypePython, TypeRaw, TypeSubWorkflow, TypeDataset,
	TypeShell, TypeHTTP, TypeSQL, TypeParamAssign, TypeSwitch, TypeLoop}
var ValidDependencyConditions = []DependencyCondition{CondSuccess, CondFailure, CondAll}
var ValidUpdateModes = []UpdateMode{UpdateModeOVERWRITE, UpdateModeAPPEND}

func NewWorkflow(nodes ...*WfNode) Workflow { return Workflow{Nodes: nodes} }

func newParam(name, valueType string, def any, opts []ParamOption) Param {
	p := Param{Name: name, DefaultValue: def, ValueType: valueType, OptionValue: []string{}, Customize: true, ParamType: "WORKFLOW"}
	for _, o := range opts {
		o(&p)
	}
	return p
}

func StringParam(name string, defaultValue string, opts ...ParamOption) Param {
	return newParam(name, "STRING", defaultValue, opts)
}

func NumberParam(name string, defaultValue any, opts ...ParamOption) Param {
	return newParam(name, "NUMBER", defaultValue, opts)
}

func BoolParam(name string, defaultValue bool, opts ...ParamOption) Param {
	v := "false"
	if defaultValue {
		v = "true"
	}
	return newParam(name, "BOOLEAN", v, opts)
}

func DateParam(name string, defaultValue string, opts ...ParamOption) Param {
	return newParam(name, "DATE", defaultValue, opts)
}

func TimeParam(name string, defaultValue string, opts ...ParamOption) Param {
	return newParam(name, "TIME", defaultValue, opts)
}

func ExactNumber(s string) json.Number { return json.Number(s) }

func ParamDesc(desc string) ParamOption { return func(p *Param) { p.Description = desc } }
func ParamRequired() ParamOption        { return func(p *Param) { p.Required = true } }
func ParamMultiple() ParamOption        { return func(p *Param) { p.Multiple = true } }

func ParamEnum(values ...string) ParamOption {
	return func(p *Param) { p.OptionValue = append([]string{}, values...) }
}

func ParamRef(name string) string           { return "[WORKFLOW_PARAMS." + name + "]" }
func DynamicParamRef(name string) string    { return "[DYNAMIC_PARAMS." + name + "]" }
func DataDrivenParamRef(name string) string { return "[DATA_DRIVEN_PARAMS." + name + "]" }
func BuiltinParamRef(name string) string    { return "[BUILTIN_PARAMS." + name + "]" }

func node(id, name string, t NodeType, deps []Dep) *WfNode {
	return &WfNode{NodeID: id, NodeName: name, NodeType: t, DepsList: deps}
}

func DataflowNode(id string, name string, cfg DataflowConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeDataflow, deps)
	n.Dataflow = &cfg
	return n
}

func DBDataflowNode(id string, name string, cfg DataflowConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeDBDataflow, deps)
	n.Dataflow = &cfg
	return n
}

func PythonNode(id string, name string, cfg PythonConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypePython, deps)
	n.Python = &cfg
	return n
}

func RawTask(id string, deps ...Dep) *WfNode {
	n := node(id, "", TypeRaw, deps)
	n.Raw = &RawConfig{}
	return n
}

func SubWorkflowNode(id string, name string, cfg SubWorkflowConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeSubWorkflow, deps)
	n.SubWorkflow = &cfg
	return n
}

func SubTaskNode(id string, name string, cfg SubWorkflowConfig, deps ...Dep) *WfNode {
	return SubWorkflowNode(id, name, cfg, deps...)
}

func DatasetNode(id string, name string, cfg DatasetConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeDataset, deps)
	n.Dataset = &cfg
	return n
}

func ShellNode(id string, name string, cfg ShellConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeShell, deps)
	n.Shell = &cfg
	return n
}

func HTTPNode(id string, name string, cfg HTTPConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeHTTP, deps)
	n.HTTP = &cfg
	return n
}

func SQLNode(id string, name string, cfg SQLConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeSQL, deps)
	n.SQL = &cfg
	return n
}

func ParameterAssignmentNode(id string, name string, cfg ParameterAssignmentConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeParamAssign, deps)
	n.ParameterAssignment = &cfg
	return n
}

func SwitchNode(id string, name string, cfg SwitchConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeSwitch, deps)
	n.Switch = &cfg
	return n
}

func LoopNode(id string, name string, cfg LoopConfig, deps ...Dep) *WfNode {
	n := node(id, name, TypeLoop, deps)
	n.Loop = &cfg
	return n
}

func After(node *WfNode) Dep        { return Dep{Node: node, Condition: CondSuccess} }
func AfterFailure(node *WfNode) Dep { return Dep{Node: node, Condition: CondFailure} }
func AfterAny(node *WfNode) Dep     { return Dep{Node: node, Condition: CondAll} }
