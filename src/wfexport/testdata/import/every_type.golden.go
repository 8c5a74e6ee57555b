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
	n1 := DataflowNode("dataflow_orders", "订单清洗", DataflowConfig{Desc: "清洗订单", Retry: RetryConfig{Max: 2, IntervalMinutes: 3}, TimeoutMinutes: 45})

	n2 := DBDataflowNode("dbdf_sum", "订单汇总", DataflowConfig{}, After(n1))

	n3 := SQLNode("sql_load", "装载明细", SQLConfig{
		ConnID:    "cn-1",
		AccountID: "ac-1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET mem_limit=12345678901234567890"},
		PostSQL:   []string{},
		Desc:      "写入明细表",
	}, After(n2))

	n4 := HTTPNode("http_notify", "通知下游", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.com/v1/notify?channel=ops",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "orders"},
			Query:    map[string]string{"channel": "ops"},
			BodyFile: "body.json",
		},
		RecursionInterval: 10,
		Retry:             RetryConfig{Max: 3, IntervalMinutes: 2},
	}, AfterAny(n3))

	// HTTP 节点 "令牌回调" 的 payload 不符合当前结构化合约，继续以 task.json 无损透传
	n5 := RawTask("http_token", AfterFailure(n3))

	n6 := ShellNode("shell_clean", "清理临时表", ShellConfig{
		ScriptFile: "script.sh",
		CPU:        1,
		MemoryGB:   2,
		ImageID:    "img-sh-1",
	}, After(n4))

	n7 := DatasetNode("dataset_sync", "同步数据集", DatasetConfig{
		DatasetID:           "ds-77",
		DatasetName:         "orders_ds",
		DBAccount:           "acct",
		DBType:              "MYSQL",
		DirPath:             []DirEntry{{DirID: "d1", DirName: "根目录"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "CREATE TABLE x (id int)",
		UniformResourceType: "DATASET",
		UpdateSQL:           "SELECT 1",
	}, After(n1))

	n8 := ParameterAssignmentNode("param_assign", "读取阈值", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "cn-2",
		AccountID:      "ac-2",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "threshold",
			DataResultType: "FIRST",
			FieldName:      "threshold",
			ValueType:      "NUMBER",
			DefaultValue:   ExactNumber("12345678901234567890"),
		}},
	})

	n9 := SwitchNode("switch_route", "阈值分支", SwitchConfig{
		Branches: []SwitchBranch{SwitchBranch{
			NextNodeID:  "loop_each",
			CombineType: "AND",
			Conditions: []SwitchCondition{SwitchCondition{
				FilterType:     "GT",
				FieldType:      "INT",
				FilterValue:    []SwitchValue{{Value: "100", Type: "INT"}},
				WithoutNull:    false,
				FilterCategory: "PARAM",
				ParamType:      "WORKFLOW_PARAM",
				ParamValue:     "[WORKFLOW_PARAMS.threshold]",
			}},
		}, SwitchBranch{
			NextNodeID:  "sub_report",
			CombineType: "AND",
			Conditions:  []SwitchCondition{},
		}},
	}, After(n8))

	n10 := LoopNode("loop_each", "逐区处理", LoopConfig{
		Mode:            "ITERATE",
		WorkflowID:      "wf-region",
		WorkflowName:    "区域作业",
		IterateParams:   []LoopIterateParam{{Prop: "region", Value: "east,west", Type: "STRING", Multiple: true}},
		Params:          []ParamMapping{{Name: "biz_date", Value: "[WORKFLOW_PARAMS.biz_date]", ValueType: "STRING", ParamType: "WORKFLOW", Multiple: false}},
		DynamicParams:   []ParamMapping{},
		ContinueOnError: true,
		MaxLoopTimes:    200,
	}, After(n9))

	// 子工作流节点：引用已存在的工作流 wf-report-01
	n11 := SubWorkflowNode("sub_report", "生成报表", SubWorkflowConfig{WorkflowID: "wf-report-01", Desc: "引用报表作业", Params: []ParamMapping{{Name: "threshold", Value: "[WORKFLOW_PARAMS.threshold]", ValueType: "NUMBER", ParamType: "WORKFLOW", Multiple: false}}}, After(n9))

	n12 := PythonNode("py_score", "评分", PythonConfig{
		InputDatasets: []string{"ds-in-001"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "score_result", DatasetID: "ds-out-123", Created: true, ParentDirID: "dir-9", UpdateMode: UpdateModeOVERWRITE, Desc: "评分结果"},
			{SlotID: "out_2", Name: "score_detail", ParentDirID: "dir-9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39",
		CPU:      2,
		MemoryGB: 8,
		Desc:     "打分模型",
	}, After(n1))

	// DEPENDENT 节点 "依赖检查" 以 task.json 透传
	n13 := RawTask("raw_dep", After(n12))

	return Workflow{
		Name: "订单日报 \"v2\"",
		Params: []Param{
			{Name: "biz_date", ValueType: "DATE", DefaultValue: "2024-01-01", Description: "业务日期", Customize: true, ParamType: "WORKFLOW"},
			{Name: "threshold", ValueType: "NUMBER", DefaultValue: ExactNumber("12345678901234567890"), Customize: true, Freeze: true, ParamType: "WORKFLOW"},
			{Name: "region", ValueType: "STRING", DefaultValue: "east", Description: "区域", OptionValue: []string{"east", "west"}, Customize: false, Multiple: true, ParamType: "WORKFLOW"},
		},
		Nodes: []*WfNode{n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13},
	}
}
