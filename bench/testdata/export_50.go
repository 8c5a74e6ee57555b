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
	n1 := PythonNode("python_1", "risk_score_1", PythonConfig{
		InputDatasets: []string{"ds_in_398", "ds_in_346", "ds_in_378"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1_out_2", DatasetID: "ds_1_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		Desc: "path C:\\data\\in",
	})

	n2 := SwitchNode("switch_2", "渠道归因_2", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_3",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "94", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "dataflow_4", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1))

	n3 := HTTPNode("http_3", "订单清洗_3", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/3?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t3"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n2))

	n4 := SQLNode("dataflow_4", "risk_score_4", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n2))

	n5 := SQLNode("sql_5", "对账校验_5", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n2), After(n3), After(n4))

	n6 := SQLNode("db_dataflow_6", "报表推送_6", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n2))

	n7 := SQLNode("shell_7", "feature_build_7", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n8 := HTTPNode("http_8", "risk_score_8", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/8?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t8"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/8?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t8"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n3), After(n4))

	n9 := PythonNode("python_9", "用户画像_9", PythonConfig{
		InputDatasets: []string{"ds_in_461", "ds_in_374"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_9_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		TimeoutMinutes: 60,
	})

	n10 := PythonNode("python_10", "daily_sales_agg_10", PythonConfig{
		InputDatasets: []string{"ds_in_346", "ds_in_295"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_10_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_10_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		TimeoutMinutes: 30,
	}, After(n2))

	n11 := HTTPNode("http_11", "risk_score_11", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/11?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t11"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n3), AfterFailure(n8), After(n10))

	n12 := SQLNode("db_dataflow_12", "报表推送_12", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n10))

	n13 := HTTPNode("http_13", "etl_dim_product_13", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/13?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t13"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "每日 02:00 之后运行",
	})

	n14 := PythonNode("python_14", "报表推送_14", PythonConfig{
		InputDatasets: []string{"ds_in_429"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_14_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_14_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "按 \"biz_date\" 分区处理",
	})

	n15 := SQLNode("db_dataflow_15", "订单清洗_15", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n6))

	n16 := SQLNode("shell_16", "risk_score_16", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n9))

	n17 := PythonNode("python_17", "渠道归因_17", PythonConfig{
		InputDatasets: []string{"ds_in_301", "ds_in_401", "ds_in_475"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_17_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "owner: data-team",
	}, After(n4))

	n18 := DatasetNode("dataset_18", "risk_score_18", DatasetConfig{
		DatasetID:           "ds_18",
		DatasetName:         "ods_t_18",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d18", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes:      120,
	}, After(n4))

	// 子工作流节点：引用已存在的工作流 700001
	n19 := SubWorkflowNode("subflow_19", "订单清洗_19", SubWorkflowConfig{WorkflowID: "700001", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n6), After(n14))

	n20 := PythonNode("python_20", "库存同步_20", PythonConfig{
		InputDatasets: []string{"ds_in_466", "ds_in_419", "ds_in_151"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_20_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       4,
		Desc:           "owner: data-team",
		TimeoutMinutes: 30,
	}, After(n11), After(n15))

	n21 := PythonNode("python_21", "用户画像_21", PythonConfig{
		InputDatasets: []string{"ds_in_107", "ds_in_158", "ds_in_102"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_21_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_21_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n10))

	n22 := SQLNode("sql_22", "daily_sales_agg_22", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n1))

	// 子工作流节点：引用已存在的工作流 700002
	n23 := SubWorkflowNode("subflow_23", "etl_dim_product_23", SubWorkflowConfig{WorkflowID: "700002", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n3))

	n24 := SQLNode("dataflow_24", "订单清洗_24", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n5))

	n25 := PythonNode("python_25", "渠道归因_25", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_25_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 0.5,
	}, AfterFailure(n5), After(n18))

	n26 := SQLNode("db_dataflow_26", "渠道归因_26", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n14))

	n27 := PythonNode("python_27", "订单清洗_27", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_27_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_27_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_27_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		CPU:            4,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	}, After(n19))

	n28 := PythonNode("python_28", "risk_score_28", PythonConfig{
		InputDatasets: []string{"ds_in_477", "ds_in_352"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_28_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_28_out_2", DatasetID: "ds_28_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		CPU:            2,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 60,
	}, AfterFailure(n24))

	n29 := SQLNode("db_dataflow_29", "risk_score_29", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n25))

	n30 := SQLNode("sql_30", "库存同步_30", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterAny(n20), After(n29))

	n31 := PythonNode("python_31", "daily_sales_agg_31", PythonConfig{
		InputDatasets: []string{"ds_in_197", "ds_in_264"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_31_out_1", DatasetID: "ds_31_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		TimeoutMinutes: 60,
	}, After(n30))

	n32 := PythonNode("python_32", "daily_sales_agg_32", PythonConfig{
		InputDatasets: []string{"ds_in_274", "ds_in_210", "ds_in_466"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_32_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_32_out_2", DatasetID: "ds_32_2", ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_32_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     2,
		Retry:   RetryConfig{Max: 2, IntervalMinutes: 10},
	})

	n33 := PythonNode("python_33", "报表推送_33", PythonConfig{
		InputDatasets: []string{"ds_in_160", "ds_in_300"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_33_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n18))

	n34 := SQLNode("sql_34", "用户画像_34", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n27))

	n35 := SQLNode("dataflow_35", "risk_score_35", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n36 := PythonNode("python_36", "渠道归因_36", PythonConfig{
		InputDatasets: []string{"ds_in_253", "ds_in_58", "ds_in_332"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_36_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_36_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_36_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n20), AfterAny(n25), After(n32))

	n37 := HTTPNode("http_37", "risk_score_37", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/37?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t37"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:  "path C:\\data\\in",
	}, After(n17), After(n26), AfterFailure(n34))

	n38 := SQLNode("sql_38", "对账校验_38", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n13), After(n35))

	n39 := SQLNode("sql_39", "报表推送_39", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, After(n25))

	n40 := PythonNode("python_40", "feature_build_40", PythonConfig{
		InputDatasets: []string{"ds_in_85"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_40_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n16))

	// DATA_QUALITY 节点 "渠道归因_41" 以 task.json 透传
	n41 := RawTask("raw_41", After(n13))

	n42 := SwitchNode("switch_42", "feature_build_42", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_43",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "48", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "dataflow_44", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, After(n35))

	n43 := PythonNode("python_43", "feature_build_43", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_43_out_1", DatasetID: "ds_43_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_43_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, After(n42), AfterFailure(n31))

	n44 := SQLNode("dataflow_44", "对账校验_44", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n42), After(n25), After(n28))

	n45 := SQLNode("shell_45", "用户画像_45", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n16), AfterFailure(n20), After(n40))

	n46 := SQLNode("shell_46", "订单清洗_46", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n30))

	// 子工作流节点：引用已存在的工作流 700003
	n47 := SubWorkflowNode("subflow_47", "daily_sales_agg_47", SubWorkflowConfig{WorkflowID: "700003", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n26))

	n48 := SQLNode("db_dataflow_48", "报表推送_48", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n18), AfterFailure(n19), After(n20))

	n49 := HTTPNode("http_49", "etl_dim_product_49", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/49?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t49"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n27))

	n50 := SQLNode("shell_50", "日志解析_50", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	return Workflow{
		Name: "bench_workflow",
		Params: []Param{
			StringParam("biz_date", "2024-01-01", ParamDesc("业务日期"), ParamRequired()),
			NumberParam("batch_size", ExactNumber("1000")),
			StringParam("region", "cn", ParamEnum("cn", "us", "eu"), ParamMultiple()),
			BoolParam("full_refresh", false),
			DateParam("start_date", "2024-01-01"),
			{Name: "ratio", ValueType: "NUMBER", DefaultValue: 0.25, Description: "采样比例", Customize: true, ParamType: "WORKFLOW"},
		},
		Nodes: []*WfNode{n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19, n20, n21, n22, n23, n24, n25, n26, n27, n28, n29, n30, n31, n32, n33, n34, n35, n36, n37, n38, n39, n40, n41, n42, n43, n44, n45, n46, n47, n48, n49, n50},
	}
}
