// 本文件由 pivrawf 生成，是工作流结构（节点 + 依赖）的事实源。
// 修改后执行 pivrawf export 验证，再 pivrawf save-draft / save 保存。
//
// 节点源文件约定:
//
//	DATAFLOW/DB_DATAFLOW 节点 -> nodes/<节点ID>/etl.go      (pivraetl DSL，可附 *.sql)
//	PYTHON 节点              -> nodes/<节点ID>/script.py    (脚本正文)
//	                            nodes/<节点ID>/python.json  (服务端字段透传，勿手改)
//	RAW 透传节点             -> nodes/<节点ID>/task.json    (完整 TaskNode JSON)
package main

import . "pivrawf/wfdsl"

func DefineWorkflow() Workflow {
	n1 := HTTPNode("h", "带续请求", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "post",
			URL:      "https://x.example/a",
			Headers:  map[string]string{"a": "1", "b": "2"},
			Query:    map[string]string{},
			BodyFile: "body.txt",
		},
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://x.example/b?page=2",
			Headers:  map[string]string{},
			Query:    map[string]string{"page": "2"},
			BodyFile: "recursion-body.txt",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 10,
		Desc:           "说明\n第二行",
	})

	n2 := LoopNode("l", "条件循环", LoopConfig{
		Mode:            "CONDITION",
		WorkflowID:      "w2",
		WorkflowName:    "",
		IterateParams:   []LoopIterateParam{},
		Params:          []ParamMapping{},
		DynamicParams:   []ParamMapping{},
		ContinueOnError: false,
		MaxLoopTimes:    0,
		Condition: &LoopConditionConfig{
			CombineType: "AND",
			Conditions: []SwitchCondition{SwitchCondition{
				FilterType:     "BT",
				FieldType:      "DATE",
				FilterValue:    []SwitchValue{{Value: "2024-01-01", Type: "DATE"}, {Value: "2024-12-31", Type: "DATE"}},
				WithoutNull:    false,
				FilterCategory: "",
				ParamType:      "TIME_MACRO",
				ParamValue:     "{{{today}}}",
			}, SwitchCondition{
				FilterType:     "IS_NULL",
				FieldType:      "STRING",
				FilterValue:    []SwitchValue{},
				WithoutNull:    true,
				FilterCategory: "",
				ParamType:      "DATADRIVEN_PARAM",
				ParamValue:     "[DATADRIVEN_PARAMS.v]",
			}},
		},
	}, AfterAny(n1))

	// "WEIRD\r\n\tx := 1" 节点 "奇怪类型" 以 task.json 透传
	n3 := RawTask("odd")

	// 子工作流节点：引用已存在的工作流 wf-1
	n4 := SubWorkflowNode("sub", "子流程", SubWorkflowConfig{WorkflowID: "wf-1", DynamicParams: []ParamMapping{{Name: "d", Value: "[DYNAMIC_PARAMS.x]", ValueType: "STRING", ParamType: "DYNAMIC", Multiple: false}}}, After(n2), After(n3))

	n5 := PythonNode("py", "空配置", PythonConfig{
		CPU: 0.5,
	})

	n6 := DBDataflowNode("db", "库内数据流", DataflowConfig{Desc: "d"}, AfterFailure(n5), After(n4))

	return Workflow{
		Name:   "边界\t形式 é\u200b",
		Params: []Param{},
		Nodes:  []*WfNode{n1, n2, n3, n4, n5, n6},
	}
}
