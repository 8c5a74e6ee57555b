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
	n1 := PythonNode("python_1", "etl_dim_product_1", PythonConfig{
		InputDatasets: []string{"ds_in_118", "ds_in_229", "ds_in_436"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 60,
	})

	n2 := SwitchNode("switch_2", "渠道归因_2", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_3",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "13", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "dataflow_4", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, AfterAny(n1))

	n3 := HTTPNode("http_3", "报表推送_3", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/3?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t3"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/3?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t3"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n2))

	n4 := SQLNode("dataflow_4", "risk_score_4", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n2), After(n3))

	n5 := SQLNode("sql_5", "risk_score_5", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, AfterAny(n4))

	n6 := SQLNode("db_dataflow_6", "feature_build_6", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n4))

	n7 := SQLNode("shell_7", "对账校验_7", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1))

	n8 := HTTPNode("http_8", "渠道归因_8", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/8?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t8"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "owner: data-team",
	}, After(n3), After(n4), After(n6))

	n9 := PythonNode("python_9", "渠道归因_9", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_9_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_9_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_9_out_3", DatasetID: "ds_9_3", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 8,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n2), After(n4), AfterAny(n7))

	n10 := PythonNode("python_10", "daily_sales_agg_10", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_10_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 30,
	}, After(n8))

	n11 := HTTPNode("http_11", "订单清洗_11", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/11?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t11"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n3))

	n12 := SQLNode("db_dataflow_12", "对账校验_12", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n4), After(n11))

	n13 := HTTPNode("http_13", "对账校验_13", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/13?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t13"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 30,
	}, After(n2), AfterAny(n6))

	n14 := PythonNode("python_14", "报表推送_14", PythonConfig{
		InputDatasets: []string{"ds_in_11"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_14_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_14_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_14_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		TimeoutMinutes: 120,
	})

	n15 := SQLNode("db_dataflow_15", "risk_score_15", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n6), After(n10), After(n13))

	n16 := SQLNode("shell_16", "feature_build_16", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n3))

	n17 := PythonNode("python_17", "渠道归因_17", PythonConfig{
		InputDatasets: []string{"ds_in_221", "ds_in_48", "ds_in_241"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_17_out_1", DatasetID: "ds_17_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 1.5,
		Desc:     "path C:\\data\\in",
	}, After(n13))

	n18 := DatasetNode("dataset_18", "对账校验_18", DatasetConfig{
		DatasetID:           "ds_18",
		DatasetName:         "ods_t_18",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d18", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes:      120,
		Desc:                "增量同步\n失败时重试",
	}, After(n12))

	// 子工作流节点：引用已存在的工作流 700001
	n19 := SubWorkflowNode("subflow_19", "库存同步_19", SubWorkflowConfig{WorkflowID: "700001", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1), AfterFailure(n3))

	n20 := PythonNode("python_20", "库存同步_20", PythonConfig{
		InputDatasets: []string{"ds_in_344"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_20_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n6))

	n21 := PythonNode("python_21", "日志解析_21", PythonConfig{
		InputDatasets: []string{"ds_in_9", "ds_in_33"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_21_out_1", DatasetID: "ds_21_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_21_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n10), After(n18))

	n22 := SQLNode("sql_22", "daily_sales_agg_22", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1))

	// 子工作流节点：引用已存在的工作流 700002
	n23 := SubWorkflowNode("subflow_23", "risk_score_23", SubWorkflowConfig{WorkflowID: "700002", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	n24 := SQLNode("dataflow_24", "日志解析_24", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n4))

	n25 := PythonNode("python_25", "渠道归因_25", PythonConfig{
		InputDatasets: []string{"ds_in_83"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_25_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_25_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_25_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n5))

	n26 := SQLNode("db_dataflow_26", "库存同步_26", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n10))

	n27 := PythonNode("python_27", "etl_dim_product_27", PythonConfig{
		InputDatasets: []string{"ds_in_92"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_27_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_27_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		MemoryGB:       8,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, After(n22))

	n28 := PythonNode("python_28", "报表推送_28", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_28_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
	}, After(n16))

	n29 := SQLNode("db_dataflow_29", "risk_score_29", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n8))

	n30 := SQLNode("sql_30", "用户画像_30", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n1), AfterFailure(n21))

	n31 := PythonNode("python_31", "etl_dim_product_31", PythonConfig{
		InputDatasets: []string{"ds_in_217", "ds_in_136", "ds_in_261"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_31_out_1", DatasetID: "ds_31_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		TimeoutMinutes: 120,
	}, AfterFailure(n24))

	n32 := PythonNode("python_32", "渠道归因_32", PythonConfig{
		InputDatasets: []string{"ds_in_497", "ds_in_201", "ds_in_252"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_32_out_1", DatasetID: "ds_32_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_32_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n16), After(n30))

	n33 := PythonNode("python_33", "渠道归因_33", PythonConfig{
		InputDatasets: []string{"ds_in_184", "ds_in_436", "ds_in_168"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_33_out_1", DatasetID: "ds_33_1", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      4,
		MemoryGB: 1.5,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n12))

	n34 := SQLNode("sql_34", "渠道归因_34", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n16))

	n35 := SQLNode("dataflow_35", "daily_sales_agg_35", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n34))

	n36 := PythonNode("python_36", "daily_sales_agg_36", PythonConfig{
		InputDatasets: []string{"ds_in_370"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_36_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 30,
	}, After(n20))

	n37 := HTTPNode("http_37", "feature_build_37", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/37?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t37"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n23))

	n38 := SQLNode("sql_38", "risk_score_38", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:      "每日 02:00 之后运行",
	})

	n39 := SQLNode("sql_39", "用户画像_39", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, AfterFailure(n30))

	n40 := PythonNode("python_40", "订单清洗_40", PythonConfig{
		InputDatasets: []string{"ds_in_165"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_40_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_40_out_2", DatasetID: "ds_40_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:            4,
		MemoryGB:       8,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n26), After(n27))

	// DATA_QUALITY 节点 "日志解析_41" 以 task.json 透传
	n41 := RawTask("raw_41", AfterFailure(n15))

	n42 := SwitchNode("switch_42", "库存同步_42", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_43",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "4", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "dataflow_44", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:  "每日 02:00 之后运行",
	}, After(n37), After(n40))

	n43 := PythonNode("python_43", "daily_sales_agg_43", PythonConfig{
		InputDatasets: []string{"ds_in_27"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_43_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_43_out_2", DatasetID: "ds_43_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_43_out_3", DatasetID: "ds_43_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
	}, After(n42), AfterAny(n18))

	n44 := SQLNode("dataflow_44", "库存同步_44", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n42), After(n21), After(n41))

	n45 := SQLNode("shell_45", "日志解析_45", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n27))

	n46 := SQLNode("shell_46", "报表推送_46", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	// 子工作流节点：引用已存在的工作流 700003
	n47 := SubWorkflowNode("subflow_47", "报表推送_47", SubWorkflowConfig{WorkflowID: "700003", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n20), After(n31), AfterAny(n45))

	n48 := SQLNode("db_dataflow_48", "日志解析_48", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n34), After(n42))

	n49 := HTTPNode("http_49", "报表推送_49", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/49?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t49"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/49?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t49"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "owner: data-team",
	}, After(n27))

	n50 := SQLNode("shell_50", "用户画像_50", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n35), After(n41))

	n51 := SQLNode("dataflow_51", "用户画像_51", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n52 := SQLNode("sql_52", "risk_score_52", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n32))

	n53 := SwitchNode("switch_53", "库存同步_53", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "switch_54",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "95", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "sql_55", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n23))

	n54 := SwitchNode("switch_54", "报表推送_54", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_55",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "21", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_56", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n53))

	n55 := SQLNode("sql_55", "feature_build_55", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n53), After(n54), After(n42))

	n56 := SQLNode("sql_56", "feature_build_56", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n54), After(n38))

	n57 := PythonNode("python_57", "risk_score_57", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_57_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n30))

	n58 := PythonNode("python_58", "daily_sales_agg_58", PythonConfig{
		InputDatasets: []string{"ds_in_456", "ds_in_380"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_58_out_1", DatasetID: "ds_58_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:      2,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n35))

	n59 := HTTPNode("http_59", "日志解析_59", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/59?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t59"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n34))

	n60 := SQLNode("db_dataflow_60", "订单清洗_60", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n35))

	n61 := PythonNode("python_61", "对账校验_61", PythonConfig{
		InputDatasets: []string{"ds_in_273"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_61_out_1", DatasetID: "ds_61_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_61_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_61_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     0.5,
		Desc:    "path C:\\data\\in",
	}, AfterFailure(n41))

	n62 := SQLNode("sql_62", "渠道归因_62", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n32), After(n34), After(n37))

	n63 := SQLNode("shell_63", "feature_build_63", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n52))

	n64 := SQLNode("shell_64", "对账校验_64", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n44), After(n48))

	n65 := SQLNode("dataflow_65", "渠道归因_65", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n58), After(n59))

	n66 := SQLNode("db_dataflow_66", "日志解析_66", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n59))

	n67 := SQLNode("sql_67", "报表推送_67", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n60))

	n68 := HTTPNode("http_68", "risk_score_68", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/68?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t68"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "owner: data-team",
	}, After(n57))

	n69 := SQLNode("sql_69", "dedup_events_69", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, AfterFailure(n68))

	n70 := SQLNode("dataflow_70", "dedup_events_70", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n55))

	n71 := SQLNode("sql_71", "dedup_events_71", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n45))

	n72 := PythonNode("python_72", "库存同步_72", PythonConfig{
		InputDatasets: []string{"ds_in_213", "ds_in_76"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_72_out_1", DatasetID: "ds_72_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	}, AfterFailure(n57))

	n73 := PythonNode("python_73", "daily_sales_agg_73", PythonConfig{
		InputDatasets: []string{"ds_in_45", "ds_in_1"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_73_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_73_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "owner: data-team",
	}, After(n46))

	n74 := SQLNode("shell_74", "dedup_events_74", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n57))

	n75 := SubWorkflowNode("loop_75", "daily_sales_agg_75", SubWorkflowConfig{WorkflowID: "9loop_75"}, After(n64))

	n76 := SQLNode("sql_76", "库存同步_76", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n59), After(n74))

	n77 := SQLNode("dataflow_77", "订单清洗_77", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n53))

	n78 := PythonNode("python_78", "对账校验_78", PythonConfig{
		InputDatasets: []string{"ds_in_219"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_78_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 120,
	}, After(n69), After(n73))

	n79 := SQLNode("sql_79", "渠道归因_79", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n68), After(n73), AfterFailure(n77))

	n80 := SubWorkflowNode("loop_80", "daily_sales_agg_80", SubWorkflowConfig{WorkflowID: "9loop_80"}, After(n61))

	n81 := HTTPNode("http_81", "渠道归因_81", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/81?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t81"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n72))

	n82 := SQLNode("sql_82", "渠道归因_82", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n80))

	n83 := SwitchNode("switch_83", "risk_score_83", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_84",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "4", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_85", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, After(n53))

	n84 := PythonNode("python_84", "daily_sales_agg_84", PythonConfig{
		InputDatasets: []string{"ds_in_129"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_84_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_84_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_84_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n83))

	n85 := SQLNode("sql_85", "risk_score_85", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, After(n83), After(n84))

	n86 := DatasetNode("dataset_86", "dedup_events_86", DatasetConfig{
		DatasetID:           "ds_86",
		DatasetName:         "ods_t_86",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d86", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
	}, After(n57), After(n68))

	n87 := SQLNode("sql_87", "渠道归因_87", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n64), After(n68), After(n76))

	n88 := SQLNode("sql_88", "feature_build_88", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 10},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n67), After(n71))

	n89 := SQLNode("dataflow_89", "日志解析_89", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n72))

	n90 := SQLNode("sql_90", "订单清洗_90", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n80))

	n91 := DatasetNode("dataset_91", "dedup_events_91", DatasetConfig{
		DatasetID:           "ds_91",
		DatasetName:         "ods_t_91",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d91", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 2, IntervalMinutes: 10},
		Desc:                "每日 02:00 之后运行",
	}, After(n81), After(n86))

	n92 := PythonNode("python_92", "risk_score_92", PythonConfig{
		InputDatasets: []string{"ds_in_223", "ds_in_157", "ds_in_52"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_92_out_1", DatasetID: "ds_92_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 120,
	}, After(n80))

	n93 := HTTPNode("http_93", "订单清洗_93", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/93?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t93"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n86))

	n94 := HTTPNode("http_94", "etl_dim_product_94", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/94?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t94"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	})

	n95 := SwitchNode("switch_95", "etl_dim_product_95", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_96",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "54", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "http_97", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, After(n84))

	n96 := SQLNode("shell_96", "etl_dim_product_96", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n95))

	n97 := HTTPNode("http_97", "对账校验_97", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/97?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t97"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/97?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t97"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n95))

	n98 := SQLNode("sql_98", "dedup_events_98", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, AfterAny(n77), After(n81))

	n99 := SQLNode("sql_99", "渠道归因_99", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "增量同步\n失败时重试",
	}, After(n70))

	n100 := SQLNode("db_dataflow_100", "用户画像_100", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n96))

	n101 := PythonNode("python_101", "对账校验_101", PythonConfig{
		InputDatasets: []string{"ds_in_173", "ds_in_468", "ds_in_188"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_101_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_101_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_101_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n92))

	n102 := SwitchNode("switch_102", "报表推送_102", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_103",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "89", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "python_104", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n77))

	n103 := SQLNode("sql_103", "库存同步_103", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n102), After(n82))

	n104 := PythonNode("python_104", "daily_sales_agg_104", PythonConfig{
		InputDatasets: []string{"ds_in_473"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_104_out_1", DatasetID: "ds_104_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 8,
	}, After(n102), After(n76))

	n105 := SQLNode("sql_105", "库存同步_105", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "增量同步\n失败时重试",
	}, After(n83), After(n86), After(n91))

	n106 := SQLNode("sql_106", "feature_build_106", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n90))

	n107 := SQLNode("dataflow_107", "etl_dim_product_107", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n82), After(n91))

	n108 := SQLNode("dataflow_108", "渠道归因_108", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n82))

	n109 := SQLNode("sql_109", "risk_score_109", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n80))

	n110 := SQLNode("sql_110", "dedup_events_110", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n87))

	n111 := SQLNode("sql_111", "daily_sales_agg_111", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	})

	n112 := SQLNode("sql_112", "dedup_events_112", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n88), After(n102), AfterAny(n110))

	n113 := PythonNode("python_113", "daily_sales_agg_113", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_113_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_113_out_2", DatasetID: "ds_113_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:            0.5,
		Desc:           "增量同步\n失败时重试",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n92), After(n112))

	n114 := PythonNode("python_114", "报表推送_114", PythonConfig{
		InputDatasets: []string{"ds_in_420"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_114_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_114_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_114_out_3", DatasetID: "ds_114_3", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n98), AfterFailure(n110))

	n115 := PythonNode("python_115", "渠道归因_115", PythonConfig{
		InputDatasets: []string{"ds_in_158", "ds_in_359"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_115_out_1", DatasetID: "ds_115_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-3",
		Desc:    "按 \"biz_date\" 分区处理",
	}, After(n85), After(n86), AfterAny(n107))

	n116 := SQLNode("sql_116", "订单清洗_116", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n110))

	n117 := SwitchNode("switch_117", "risk_score_117", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_118",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "http_119", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n100))

	n118 := HTTPNode("http_118", "订单清洗_118", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/118?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t118"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/118?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t118"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n117))

	n119 := HTTPNode("http_119", "报表推送_119", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/119?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t119"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n117))

	n120 := HTTPNode("http_120", "daily_sales_agg_120", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/120?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t120"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "owner: data-team",
	}, After(n118))

	n121 := SQLNode("dataflow_121", "订单清洗_121", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n95))

	n122 := SwitchNode("switch_122", "渠道归因_122", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_123",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "python_124", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n117))

	n123 := SQLNode("shell_123", "报表推送_123", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n122), After(n100), After(n105))

	n124 := PythonNode("python_124", "risk_score_124", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_124_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 8,
	}, After(n122))

	n125 := PythonNode("python_125", "渠道归因_125", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_125_out_1", DatasetID: "ds_125_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   4,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n108))

	n126 := PythonNode("python_126", "对账校验_126", PythonConfig{
		InputDatasets: []string{"ds_in_84"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_126_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_126_out_2", DatasetID: "ds_126_2", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 1.5,
		Desc:     "每日 02:00 之后运行",
	}, AfterAny(n103))

	n127 := SQLNode("shell_127", "etl_dim_product_127", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n119))

	n128 := PythonNode("python_128", "etl_dim_product_128", PythonConfig{
		InputDatasets: []string{"ds_in_286", "ds_in_213"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_128_out_1", DatasetID: "ds_128_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_128_out_2", DatasetID: "ds_128_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		CPU:            4,
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n105))

	n129 := PythonNode("python_129", "对账校验_129", PythonConfig{
		InputDatasets: []string{"ds_in_438"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_129_out_1", DatasetID: "ds_129_1", ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      4,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n111))

	n130 := SQLNode("sql_130", "dedup_events_130", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n106), AfterFailure(n110), After(n129))

	n131 := SQLNode("dataflow_131", "feature_build_131", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n124))

	n132 := PythonNode("python_132", "risk_score_132", PythonConfig{
		InputDatasets: []string{"ds_in_127"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_132_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_132_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_132_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	}, After(n124))

	n133 := PythonNode("python_133", "用户画像_133", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_133_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	})

	n134 := SQLNode("sql_134", "库存同步_134", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n115), After(n122), After(n125))

	n135 := PythonNode("python_135", "risk_score_135", PythonConfig{
		InputDatasets: []string{"ds_in_142", "ds_in_445"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_135_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n134))

	n136 := SQLNode("dataflow_136", "daily_sales_agg_136", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n110))

	n137 := SQLNode("shell_137", "daily_sales_agg_137", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n116), After(n130))

	n138 := SQLNode("sql_138", "feature_build_138", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, AfterAny(n109), After(n117))

	n139 := SQLNode("dataflow_139", "日志解析_139", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n114), After(n117), After(n138))

	n140 := SQLNode("sql_140", "用户画像_140", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_5",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	})

	n141 := PythonNode("python_141", "dedup_events_141", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_141_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_141_out_2", DatasetID: "ds_141_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_141_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		TimeoutMinutes: 30,
	}, After(n119))

	n142 := SQLNode("dataflow_142", "feature_build_142", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n143 := SQLNode("db_dataflow_143", "etl_dim_product_143", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n123))

	n144 := PythonNode("python_144", "用户画像_144", PythonConfig{
		InputDatasets: []string{"ds_in_406", "ds_in_151", "ds_in_286"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_144_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "每日 02:00 之后运行",
	}, AfterAny(n135), After(n140))

	n145 := PythonNode("python_145", "daily_sales_agg_145", PythonConfig{
		InputDatasets: []string{"ds_in_202", "ds_in_313"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_145_out_1", DatasetID: "ds_145_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_145_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n119))

	// 子工作流节点：引用已存在的工作流 700006
	n146 := SubWorkflowNode("subflow_146", "库存同步_146", SubWorkflowConfig{WorkflowID: "700006", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n124), After(n135), AfterFailure(n141))

	n147 := SQLNode("sql_147", "日志解析_147", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, After(n121), After(n136), After(n142))

	n148 := PythonNode("python_148", "报表推送_148", PythonConfig{
		InputDatasets: []string{"ds_in_173", "ds_in_350"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_148_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_148_out_2", DatasetID: "ds_148_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     4,
		Desc:    "path C:\\data\\in",
	}, After(n128))

	n149 := SQLNode("sql_149", "用户画像_149", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	})

	n150 := HTTPNode("http_150", "dedup_events_150", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/150?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t150"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n121))

	n151 := PythonNode("python_151", "订单清洗_151", PythonConfig{
		InputDatasets: []string{"ds_in_304"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_151_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_151_out_2", DatasetID: "ds_151_2", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_151_out_3", DatasetID: "ds_151_3", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 4,
	}, After(n124))

	n152 := PythonNode("python_152", "库存同步_152", PythonConfig{
		InputDatasets: []string{"ds_in_226"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_152_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_152_out_2", DatasetID: "ds_152_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "owner: data-team",
	}, After(n133), After(n137))

	n153 := PythonNode("python_153", "feature_build_153", PythonConfig{
		InputDatasets: []string{"ds_in_102", "ds_in_368", "ds_in_187"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_153_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n149))

	n154 := SQLNode("shell_154", "dedup_events_154", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n140), After(n148))

	n155 := PythonNode("python_155", "etl_dim_product_155", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_155_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n134))

	n156 := SQLNode("shell_156", "dedup_events_156", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n140), AfterFailure(n150))

	n157 := SQLNode("shell_157", "库存同步_157", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n128), After(n129), After(n154))

	n158 := SQLNode("sql_158", "渠道归因_158", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	})

	n159 := PythonNode("python_159", "feature_build_159", PythonConfig{
		InputDatasets: []string{"ds_in_99", "ds_in_162"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_159_out_1", DatasetID: "ds_159_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_159_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
	}, After(n136))

	n160 := ParameterAssignmentNode("param_assign_160", "risk_score_160", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 60,
	}, After(n146))

	n161 := HTTPNode("http_161", "etl_dim_product_161", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/161?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t161"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/161?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t161"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, AfterFailure(n131), After(n144))

	n162 := SQLNode("sql_162", "risk_score_162", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_162"},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n136))

	n163 := PythonNode("python_163", "feature_build_163", PythonConfig{
		InputDatasets: []string{"ds_in_256", "ds_in_499"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_163_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_163_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
	}, After(n137))

	n164 := SQLNode("sql_164", "daily_sales_agg_164", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n146), After(n147), AfterFailure(n149))

	n165 := SQLNode("dataflow_165", "对账校验_165", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n163))

	n166 := SQLNode("sql_166", "etl_dim_product_166", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_166"},
		Desc:      "每日 02:00 之后运行",
	}, AfterFailure(n140))

	n167 := SQLNode("dataflow_167", "对账校验_167", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n139))

	n168 := SQLNode("sql_168", "报表推送_168", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n165))

	n169 := PythonNode("python_169", "渠道归因_169", PythonConfig{
		InputDatasets: []string{"ds_in_250", "ds_in_272"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_169_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		CPU:      2,
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n143), After(n165), After(n166))

	n170 := SQLNode("dataflow_170", "对账校验_170", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n171 := ParameterAssignmentNode("param_assign_171", "报表推送_171", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:  "path C:\\data\\in",
	}, AfterFailure(n155))

	n172 := SwitchNode("switch_172", "dedup_events_172", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_173",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "36", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "switch_174", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	})

	n173 := SQLNode("dataflow_173", "渠道归因_173", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n172))

	n174 := SwitchNode("switch_174", "订单清洗_174", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_175",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "49", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "subflow_176", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n172))

	n175 := SQLNode("dataflow_175", "daily_sales_agg_175", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n174))

	// 子工作流节点：引用已存在的工作流 700007
	n176 := SubWorkflowNode("subflow_176", "订单清洗_176", SubWorkflowConfig{WorkflowID: "700007", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n174), After(n160), After(n161))

	n177 := SQLNode("shell_177", "库存同步_177", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n162), After(n175))

	n178 := SQLNode("db_dataflow_178", "feature_build_178", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n173), After(n174))

	n179 := SQLNode("dataflow_179", "对账校验_179", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n149), AfterAny(n166), After(n170))

	n180 := PythonNode("python_180", "dedup_events_180", PythonConfig{
		InputDatasets: []string{"ds_in_204", "ds_in_319"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_180_out_1", DatasetID: "ds_180_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_180_out_2", DatasetID: "ds_180_2", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		CPU: 4,
	}, After(n171))

	n181 := SwitchNode("switch_181", "daily_sales_agg_181", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_182",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "85", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "http_183", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "path C:\\data\\in",
	}, After(n163))

	n182 := PythonNode("python_182", "dedup_events_182", PythonConfig{
		InputDatasets: []string{"ds_in_284"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_182_out_1", DatasetID: "ds_182_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_182_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Desc:    "按 \"biz_date\" 分区处理",
	}, After(n181))

	n183 := HTTPNode("http_183", "日志解析_183", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/183?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t183"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n181), AfterAny(n161), After(n172))

	n184 := ParameterAssignmentNode("param_assign_184", "feature_build_184", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, AfterFailure(n158))

	n185 := SQLNode("sql_185", "日志解析_185", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:      "每日 02:00 之后运行",
	}, After(n184))

	n186 := PythonNode("python_186", "日志解析_186", PythonConfig{
		InputDatasets: []string{"ds_in_355"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_186_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_186_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 60,
	}, After(n161), After(n163), After(n167))

	n187 := SwitchNode("switch_187", "日志解析_187", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "param_assign_188",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "37", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "shell_189", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n185))

	n188 := ParameterAssignmentNode("param_assign_188", "risk_score_188", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 60,
	}, After(n187), After(n165), After(n169), After(n177))

	n189 := SQLNode("shell_189", "daily_sales_agg_189", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n187), After(n165), AfterAny(n167))

	n190 := SQLNode("sql_190", "订单清洗_190", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterFailure(n164), AfterAny(n179))

	n191 := SQLNode("dataflow_191", "订单清洗_191", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n177))

	n192 := SQLNode("dataflow_192", "risk_score_192", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n176))

	n193 := PythonNode("python_193", "库存同步_193", PythonConfig{
		InputDatasets: []string{"ds_in_134"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_193_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_193_out_2", DatasetID: "ds_193_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_193_out_3", DatasetID: "ds_193_3", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		CPU:     4,
	}, After(n174))

	n194 := SQLNode("shell_194", "用户画像_194", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n167))

	n195 := SQLNode("db_dataflow_195", "对账校验_195", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n174), After(n182), After(n189))

	n196 := PythonNode("python_196", "用户画像_196", PythonConfig{
		InputDatasets: []string{"ds_in_223"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_196_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Desc:    "每日 02:00 之后运行",
		Retry:   RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n169), After(n194))

	n197 := PythonNode("python_197", "dedup_events_197", PythonConfig{
		InputDatasets: []string{"ds_in_414", "ds_in_56"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_197_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_197_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n183))

	n198 := SQLNode("shell_198", "risk_score_198", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n192))

	n199 := SQLNode("dataflow_199", "feature_build_199", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n193))

	n200 := SQLNode("sql_200", "报表推送_200", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n178), AfterFailure(n180))

	n201 := SQLNode("dataflow_201", "feature_build_201", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n202 := SwitchNode("switch_202", "etl_dim_product_202", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_203",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "67", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "python_204", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n190))

	// 子工作流节点：引用已存在的工作流 700008
	n203 := SubWorkflowNode("subflow_203", "渠道归因_203", SubWorkflowConfig{WorkflowID: "700008", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n202))

	n204 := PythonNode("python_204", "dedup_events_204", PythonConfig{
		InputDatasets: []string{"ds_in_174", "ds_in_96", "ds_in_481"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_204_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_204_out_2", DatasetID: "ds_204_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Desc:    "path C:\\data\\in",
		Retry:   RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n202), After(n198))

	n205 := PythonNode("python_205", "库存同步_205", PythonConfig{
		InputDatasets: []string{"ds_in_341", "ds_in_77"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_205_out_1", DatasetID: "ds_205_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_205_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "按 \"biz_date\" 分区处理",
	}, After(n189), After(n197))

	n206 := SQLNode("dataflow_206", "订单清洗_206", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n194))

	n207 := SubWorkflowNode("loop_207", "日志解析_207", SubWorkflowConfig{WorkflowID: "9loop_207"}, After(n188))

	n208 := HTTPNode("http_208", "feature_build_208", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/208?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t208"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n186))

	n209 := SQLNode("dataflow_209", "库存同步_209", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n181))

	n210 := PythonNode("python_210", "dedup_events_210", PythonConfig{
		InputDatasets: []string{"ds_in_47", "ds_in_99"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_210_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_210_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_210_out_3", DatasetID: "ds_210_3", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n189))

	n211 := SQLNode("shell_211", "risk_score_211", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n212 := HTTPNode("http_212", "feature_build_212", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/212?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t212"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n203))

	// 子工作流节点：引用已存在的工作流 700010
	n213 := SubWorkflowNode("subflow_213", "用户画像_213", SubWorkflowConfig{WorkflowID: "700010", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n193))

	n214 := SQLNode("dataflow_214", "etl_dim_product_214", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n204), After(n213))

	n215 := SwitchNode("switch_215", "库存同步_215", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_216",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "74", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "sql_217", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n212))

	n216 := SQLNode("shell_216", "feature_build_216", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n215))

	n217 := SQLNode("sql_217", "库存同步_217", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_16",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n215))

	n218 := SubWorkflowNode("loop_218", "报表推送_218", SubWorkflowConfig{WorkflowID: "9loop_218"}, AfterAny(n200), After(n212))

	n219 := PythonNode("python_219", "用户画像_219", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_219_out_1", DatasetID: "ds_219_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 1.5,
	}, After(n190))

	n220 := SQLNode("shell_220", "risk_score_220", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n190), After(n195), AfterFailure(n202))

	n221 := PythonNode("python_221", "库存同步_221", PythonConfig{
		InputDatasets: []string{"ds_in_419"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_221_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_221_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       8,
		TimeoutMinutes: 120,
	}, AfterAny(n207))

	n222 := PythonNode("python_222", "daily_sales_agg_222", PythonConfig{
		InputDatasets: []string{"ds_in_23", "ds_in_375", "ds_in_118"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_222_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_222_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 120,
	}, After(n215), After(n220))

	// 子工作流节点：引用已存在的工作流 700012
	n223 := SubWorkflowNode("subflow_223", "库存同步_223", SubWorkflowConfig{WorkflowID: "700012", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n208), After(n221))

	n224 := PythonNode("python_224", "feature_build_224", PythonConfig{
		InputDatasets: []string{"ds_in_31"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_224_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_224_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_224_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "每日 02:00 之后运行",
	}, After(n197), AfterAny(n214))

	n225 := SQLNode("shell_225", "risk_score_225", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n197), After(n202), After(n222))

	n226 := SQLNode("sql_226", "日志解析_226", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n203))

	n227 := SwitchNode("switch_227", "渠道归因_227", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_228",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "85", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "dataflow_229", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	})

	n228 := SQLNode("dataflow_228", "库存同步_228", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n227))

	n229 := SQLNode("dataflow_229", "daily_sales_agg_229", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n227))

	n230 := SQLNode("dataflow_230", "订单清洗_230", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n231 := SwitchNode("switch_231", "etl_dim_product_231", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_232",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "52", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "dataset_233", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n216))

	n232 := SQLNode("sql_232", "daily_sales_agg_232", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n231))

	n233 := DatasetNode("dataset_233", "对账校验_233", DatasetConfig{
		DatasetID:           "ds_233",
		DatasetName:         "ods_t_233",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d233", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes:      60,
	}, After(n231))

	n234 := SwitchNode("switch_234", "feature_build_234", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_235",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "68", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "sql_236", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n204))

	n235 := PythonNode("python_235", "feature_build_235", PythonConfig{
		InputDatasets: []string{"ds_in_319", "ds_in_109"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_235_out_1", DatasetID: "ds_235_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n234))

	n236 := SQLNode("sql_236", "用户画像_236", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, After(n234), After(n223))

	n237 := PythonNode("python_237", "feature_build_237", PythonConfig{
		InputDatasets: []string{"ds_in_463", "ds_in_172"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_237_out_1", DatasetID: "ds_237_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 60,
	}, After(n224))

	n238 := PythonNode("python_238", "库存同步_238", PythonConfig{
		InputDatasets: []string{"ds_in_124", "ds_in_438"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_238_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_238_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_238_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 60,
	}, After(n221), After(n232))

	n239 := PythonNode("python_239", "库存同步_239", PythonConfig{
		InputDatasets: []string{"ds_in_57", "ds_in_324"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_239_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_239_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "owner: data-team",
	}, After(n223))

	n240 := SwitchNode("switch_240", "feature_build_240", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_241",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "97", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "http_242", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n220))

	n241 := HTTPNode("http_241", "daily_sales_agg_241", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/241?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t241"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n240))

	n242 := HTTPNode("http_242", "etl_dim_product_242", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/242?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t242"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "每日 02:00 之后运行",
	}, After(n240), After(n225), After(n227), After(n230))

	n243 := SQLNode("dataflow_243", "对账校验_243", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n241))

	n244 := SQLNode("sql_244", "risk_score_244", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n221))

	n245 := HTTPNode("http_245", "dedup_events_245", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/245?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t245"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n244))

	n246 := SQLNode("dataflow_246", "daily_sales_agg_246", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n247 := SQLNode("sql_247", "报表推送_247", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:      "path C:\\data\\in",
	}, AfterAny(n227), After(n237))

	n248 := PythonNode("python_248", "日志解析_248", PythonConfig{
		InputDatasets: []string{"ds_in_58", "ds_in_190"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_248_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_248_out_2", DatasetID: "ds_248_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_248_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n233), After(n238))

	n249 := PythonNode("python_249", "etl_dim_product_249", PythonConfig{
		InputDatasets: []string{"ds_in_161", "ds_in_387"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_249_out_1", DatasetID: "ds_249_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_249_out_2", DatasetID: "ds_249_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_249_out_3", DatasetID: "ds_249_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, AfterAny(n239))

	n250 := SQLNode("dataflow_250", "daily_sales_agg_250", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n227))

	// 子工作流节点：引用已存在的工作流 700013
	n251 := SubWorkflowNode("subflow_251", "库存同步_251", SubWorkflowConfig{WorkflowID: "700013", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n234))

	n252 := SQLNode("sql_252", "risk_score_252", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_252"},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:      "path C:\\data\\in",
	}, After(n238), AfterFailure(n246))

	// 子工作流节点：引用已存在的工作流 700014
	n253 := SubWorkflowNode("subflow_253", "报表推送_253", SubWorkflowConfig{WorkflowID: "700014", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterAny(n240), After(n252))

	n254 := SQLNode("sql_254", "risk_score_254", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n233))

	n255 := SQLNode("dataflow_255", "订单清洗_255", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n237), After(n253))

	n256 := HTTPNode("http_256", "库存同步_256", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/256?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t256"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n246), After(n249))

	n257 := HTTPNode("http_257", "渠道归因_257", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/257?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t257"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 60,
	}, After(n242))

	n258 := PythonNode("python_258", "渠道归因_258", PythonConfig{
		InputDatasets: []string{"ds_in_31", "ds_in_162", "ds_in_41"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_258_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 1.5,
	})

	n259 := SQLNode("shell_259", "feature_build_259", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n247))

	n260 := PythonNode("python_260", "dedup_events_260", PythonConfig{
		InputDatasets: []string{"ds_in_296"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_260_out_1", DatasetID: "ds_260_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
	}, AfterFailure(n253))

	n261 := PythonNode("python_261", "feature_build_261", PythonConfig{
		InputDatasets: []string{"ds_in_237", "ds_in_302", "ds_in_77"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_261_out_1", DatasetID: "ds_261_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_261_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_261_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		TimeoutMinutes: 60,
	}, After(n251))

	n262 := SwitchNode("switch_262", "对账校验_262", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_263",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "python_264", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n250))

	n263 := PythonNode("python_263", "dedup_events_263", PythonConfig{
		InputDatasets: []string{"ds_in_68"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_263_out_1", DatasetID: "ds_263_1", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-2",
		CPU:     2,
	}, After(n262))

	n264 := PythonNode("python_264", "etl_dim_product_264", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_264_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_264_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_264_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n262))

	n265 := SubWorkflowNode("loop_265", "etl_dim_product_265", SubWorkflowConfig{WorkflowID: "9loop_265"}, After(n252), After(n254))

	n266 := SQLNode("db_dataflow_266", "报表推送_266", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n250))

	n267 := PythonNode("python_267", "daily_sales_agg_267", PythonConfig{
		InputDatasets: []string{"ds_in_118", "ds_in_58"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_267_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
	}, After(n258))

	n268 := PythonNode("python_268", "库存同步_268", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_268_out_1", DatasetID: "ds_268_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_268_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 1},
	}, AfterAny(n258), After(n259), After(n261))

	n269 := PythonNode("python_269", "etl_dim_product_269", PythonConfig{
		InputDatasets: []string{"ds_in_410"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_269_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_269_out_2", DatasetID: "ds_269_2", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_269_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 30,
	}, AfterAny(n267), After(n268))

	n270 := SQLNode("shell_270", "订单清洗_270", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n255))

	n271 := PythonNode("python_271", "daily_sales_agg_271", PythonConfig{
		InputDatasets: []string{"ds_in_484"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_271_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_271_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_271_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
	})

	// 子工作流节点：引用已存在的工作流 700016
	n272 := SubWorkflowNode("subflow_272", "报表推送_272", SubWorkflowConfig{WorkflowID: "700016", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n258))

	n273 := SQLNode("dataflow_273", "用户画像_273", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n269))

	n274 := ParameterAssignmentNode("param_assign_274", "feature_build_274", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "path C:\\data\\in",
	}, After(n271), After(n273))

	// 子工作流节点：引用已存在的工作流 700017
	n275 := SubWorkflowNode("subflow_275", "etl_dim_product_275", SubWorkflowConfig{WorkflowID: "700017", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n248))

	n276 := SQLNode("dataflow_276", "risk_score_276", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n254), After(n273))

	n277 := SQLNode("dataflow_277", "用户画像_277", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n264), After(n266))

	n278 := SQLNode("sql_278", "daily_sales_agg_278", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
	}, AfterAny(n263))

	n279 := PythonNode("python_279", "对账校验_279", PythonConfig{
		InputDatasets: []string{"ds_in_434", "ds_in_272", "ds_in_382"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_279_out_1", DatasetID: "ds_279_1", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	}, After(n277))

	n280 := SQLNode("shell_280", "对账校验_280", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n250), After(n268), After(n276))

	n281 := PythonNode("python_281", "feature_build_281", PythonConfig{
		InputDatasets: []string{"ds_in_413", "ds_in_94"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_281_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	})

	n282 := PythonNode("python_282", "报表推送_282", PythonConfig{
		InputDatasets: []string{"ds_in_77", "ds_in_435"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_282_out_1", DatasetID: "ds_282_1", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 1.5,
		Desc:     "path C:\\data\\in",
	}, After(n258))

	n283 := SubWorkflowNode("loop_283", "feature_build_283", SubWorkflowConfig{WorkflowID: "9loop_283"}, AfterFailure(n260), After(n275), After(n278))

	n284 := SQLNode("dataflow_284", "报表推送_284", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n258))

	n285 := SQLNode("sql_285", "日志解析_285", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_285"},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n279))

	n286 := SQLNode("db_dataflow_286", "dedup_events_286", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n259))

	n287 := SQLNode("dataflow_287", "渠道归因_287", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n286))

	n288 := PythonNode("python_288", "dedup_events_288", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_288_out_1", DatasetID: "ds_288_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_288_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_288_out_3", DatasetID: "ds_288_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "增量同步\n失败时重试",
		Retry:   RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n276))

	// 子工作流节点：引用已存在的工作流 700019
	n289 := SubWorkflowNode("subflow_289", "日志解析_289", SubWorkflowConfig{WorkflowID: "700019", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n271))

	n290 := ParameterAssignmentNode("param_assign_290", "etl_dim_product_290", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n275))

	n291 := ParameterAssignmentNode("param_assign_291", "feature_build_291", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, AfterFailure(n266), After(n284))

	n292 := PythonNode("python_292", "risk_score_292", PythonConfig{
		InputDatasets: []string{"ds_in_30", "ds_in_53"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_292_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_292_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_292_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
	}, After(n274), After(n278), After(n279))

	n293 := PythonNode("python_293", "etl_dim_product_293", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_293_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_293_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 1.5,
	}, After(n281))

	n294 := SQLNode("sql_294", "渠道归因_294", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n285))

	n295 := ParameterAssignmentNode("param_assign_295", "库存同步_295", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, AfterFailure(n283))

	n296 := SQLNode("sql_296", "risk_score_296", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:      "owner: data-team",
	}, After(n280), After(n285))

	n297 := SQLNode("shell_297", "etl_dim_product_297", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n287))

	n298 := SQLNode("shell_298", "dedup_events_298", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n296))

	n299 := SQLNode("dataflow_299", "dedup_events_299", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n289), AfterAny(n291), AfterFailure(n296))

	n300 := SQLNode("sql_300", "报表推送_300", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, After(n297))

	n301 := SQLNode("dataflow_301", "dedup_events_301", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n272), After(n288))

	n302 := PythonNode("python_302", "库存同步_302", PythonConfig{
		InputDatasets: []string{"ds_in_336", "ds_in_84", "ds_in_224"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_302_out_1", DatasetID: "ds_302_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_302_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_302_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n288))

	n303 := PythonNode("python_303", "报表推送_303", PythonConfig{
		InputDatasets: []string{"ds_in_484"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_303_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n276))

	n304 := SQLNode("dataflow_304", "渠道归因_304", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n287), After(n294))

	n305 := SubWorkflowNode("loop_305", "risk_score_305", SubWorkflowConfig{WorkflowID: "9loop_305"}, After(n291), After(n293))

	n306 := SQLNode("db_dataflow_306", "订单清洗_306", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n276), After(n279), After(n289))

	n307 := SQLNode("shell_307", "对账校验_307", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n297))

	n308 := SQLNode("sql_308", "用户画像_308", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n301))

	n309 := DatasetNode("dataset_309", "risk_score_309", DatasetConfig{
		DatasetID:           "ds_309",
		DatasetName:         "ods_t_309",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d309", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		TimeoutMinutes:      120,
	}, After(n282), After(n308))

	n310 := SQLNode("dataflow_310", "etl_dim_product_310", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n295), After(n302))

	n311 := SQLNode("dataflow_311", "feature_build_311", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n288), After(n295))

	n312 := SQLNode("dataflow_312", "库存同步_312", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n287), After(n288), After(n291))

	n313 := SQLNode("dataflow_313", "daily_sales_agg_313", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n310))

	n314 := SwitchNode("switch_314", "etl_dim_product_314", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_315",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "dataflow_316", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n291), After(n307))

	// 子工作流节点：引用已存在的工作流 700021
	n315 := SubWorkflowNode("subflow_315", "用户画像_315", SubWorkflowConfig{WorkflowID: "700021", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n314))

	n316 := SQLNode("dataflow_316", "etl_dim_product_316", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n314))

	n317 := SQLNode("dataflow_317", "报表推送_317", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n291), After(n298), After(n299))

	n318 := SQLNode("sql_318", "对账校验_318", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_318"},
		TimeoutMinutes: 120,
	}, After(n290))

	n319 := SQLNode("sql_319", "用户画像_319", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, AfterAny(n297))

	n320 := SQLNode("sql_320", "日志解析_320", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n297))

	n321 := PythonNode("python_321", "feature_build_321", PythonConfig{
		InputDatasets: []string{"ds_in_10", "ds_in_451"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_321_out_1", DatasetID: "ds_321_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_321_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_321_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
	}, After(n304))

	n322 := PythonNode("python_322", "daily_sales_agg_322", PythonConfig{
		InputDatasets: []string{"ds_in_371", "ds_in_90", "ds_in_114"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_322_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 120,
	})

	n323 := PythonNode("python_323", "对账校验_323", PythonConfig{
		InputDatasets: []string{"ds_in_293", "ds_in_306"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_323_out_1", DatasetID: "ds_323_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_323_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 1.5,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 10},
	}, AfterAny(n316))

	n324 := PythonNode("python_324", "daily_sales_agg_324", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_324_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_324_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n322))

	n325 := SQLNode("sql_325", "daily_sales_agg_325", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n296), After(n309), After(n312))

	n326 := PythonNode("python_326", "报表推送_326", PythonConfig{
		InputDatasets: []string{"ds_in_281", "ds_in_119"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_326_out_1", DatasetID: "ds_326_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_326_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_326_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		MemoryGB:       8,
		TimeoutMinutes: 30,
	})

	n327 := PythonNode("python_327", "订单清洗_327", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_327_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_327_out_2", DatasetID: "ds_327_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_327_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Desc:           "owner: data-team",
		TimeoutMinutes: 120,
	}, After(n298), After(n313))

	n328 := SQLNode("sql_328", "对账校验_328", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n324))

	n329 := SQLNode("dataflow_329", "渠道归因_329", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n317), After(n323))

	n330 := HTTPNode("http_330", "报表推送_330", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/330?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t330"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:  "owner: data-team",
	}, After(n305))

	n331 := SQLNode("sql_331", "日志解析_331", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n316))

	n332 := SwitchNode("switch_332", "etl_dim_product_332", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_333",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "87", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_334", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:  "增量同步\n失败时重试",
	}, After(n329))

	n333 := PythonNode("python_333", "报表推送_333", PythonConfig{
		InputDatasets: []string{"ds_in_179"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_333_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_333_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n332))

	n334 := SQLNode("sql_334", "对账校验_334", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n332))

	n335 := HTTPNode("http_335", "日志解析_335", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/335?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t335"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n307))

	n336 := PythonNode("python_336", "库存同步_336", PythonConfig{
		InputDatasets: []string{"ds_in_48", "ds_in_196"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_336_out_1", DatasetID: "ds_336_1", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		CPU: 4,
	}, After(n317))

	n337 := DatasetNode("dataset_337", "订单清洗_337", DatasetConfig{
		DatasetID:           "ds_337",
		DatasetName:         "ods_t_337",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d337", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 2, IntervalMinutes: 5},
		Desc:                "每日 02:00 之后运行",
	}, AfterAny(n329))

	n338 := PythonNode("python_338", "对账校验_338", PythonConfig{
		InputDatasets: []string{"ds_in_40", "ds_in_221"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_338_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 4,
	}, After(n319), After(n324))

	n339 := HTTPNode("http_339", "日志解析_339", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/339?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t339"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n311), AfterAny(n321), After(n327))

	n340 := SubWorkflowNode("loop_340", "etl_dim_product_340", SubWorkflowConfig{WorkflowID: "9loop_340"}, AfterAny(n321))

	n341 := HTTPNode("http_341", "库存同步_341", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/341?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t341"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/341?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t341"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, AfterAny(n313), AfterFailure(n326))

	n342 := SQLNode("dataflow_342", "订单清洗_342", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n335))

	n343 := PythonNode("python_343", "库存同步_343", PythonConfig{
		InputDatasets: []string{"ds_in_148", "ds_in_257"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_343_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_343_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_343_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 1},
	})

	n344 := SQLNode("sql_344", "dedup_events_344", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_16",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	})

	// 子工作流节点：引用已存在的工作流 700023
	n345 := SubWorkflowNode("subflow_345", "feature_build_345", SubWorkflowConfig{WorkflowID: "700023", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n321), AfterAny(n335))

	n346 := SQLNode("dataflow_346", "daily_sales_agg_346", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n320))

	// 子工作流节点：引用已存在的工作流 700024
	n347 := SubWorkflowNode("subflow_347", "feature_build_347", SubWorkflowConfig{WorkflowID: "700024", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n327), After(n331))

	n348 := PythonNode("python_348", "用户画像_348", PythonConfig{
		InputDatasets: []string{"ds_in_422", "ds_in_426"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_348_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 8,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n328))

	// 子工作流节点：引用已存在的工作流 700025
	n349 := SubWorkflowNode("subflow_349", "报表推送_349", SubWorkflowConfig{WorkflowID: "700025", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n340), AfterFailure(n348))

	n350 := PythonNode("python_350", "订单清洗_350", PythonConfig{
		InputDatasets: []string{"ds_in_271"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_350_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "按 \"biz_date\" 分区处理",
		Retry:   RetryConfig{Max: 5, IntervalMinutes: 1},
	})

	n351 := SQLNode("dataflow_351", "订单清洗_351", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n324), After(n334), After(n343))

	// 子工作流节点：引用已存在的工作流 700026
	n352 := SubWorkflowNode("subflow_352", "库存同步_352", SubWorkflowConfig{WorkflowID: "700026", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterFailure(n350))

	n353 := HTTPNode("http_353", "daily_sales_agg_353", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/353?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t353"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 120,
	}, AfterAny(n347))

	// 子工作流节点：引用已存在的工作流 700027
	n354 := SubWorkflowNode("subflow_354", "渠道归因_354", SubWorkflowConfig{WorkflowID: "700027", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n348))

	n355 := SwitchNode("switch_355", "用户画像_355", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_356",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "68", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "shell_357", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n331), After(n343), AfterFailure(n350))

	n356 := SQLNode("shell_356", "feature_build_356", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n355))

	n357 := SQLNode("shell_357", "用户画像_357", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n355))

	n358 := PythonNode("python_358", "报表推送_358", PythonConfig{
		InputDatasets: []string{"ds_in_381", "ds_in_213"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_358_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n338))

	n359 := SQLNode("db_dataflow_359", "用户画像_359", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n347))

	n360 := PythonNode("python_360", "用户画像_360", PythonConfig{
		InputDatasets: []string{"ds_in_430"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_360_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, AfterFailure(n353), After(n354))

	n361 := SQLNode("shell_361", "dedup_events_361", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n337))

	n362 := SQLNode("shell_362", "feature_build_362", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n337))

	n363 := SQLNode("dataflow_363", "渠道归因_363", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n358))

	n364 := PythonNode("python_364", "risk_score_364", PythonConfig{
		InputDatasets: []string{"ds_in_220"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_364_out_1", DatasetID: "ds_364_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
	}, After(n350))

	n365 := ParameterAssignmentNode("param_assign_365", "daily_sales_agg_365", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "每日 02:00 之后运行",
	}, After(n360), After(n364))

	n366 := HTTPNode("http_366", "报表推送_366", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/366?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t366"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n365))

	n367 := SQLNode("sql_367", "对账校验_367", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, AfterFailure(n355), After(n359))

	n368 := SQLNode("sql_368", "feature_build_368", SQLConfig{
		ConnID:         "conn_15",
		AccountID:      "acct_16",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_368"},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n367))

	n369 := SwitchNode("switch_369", "用户画像_369", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_370",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "60", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "dataflow_371", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n347))

	n370 := SQLNode("sql_370", "日志解析_370", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n369))

	n371 := SQLNode("dataflow_371", "etl_dim_product_371", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n369))

	n372 := SQLNode("dataflow_372", "risk_score_372", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n364))

	n373 := SQLNode("dataflow_373", "risk_score_373", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n371))

	n374 := PythonNode("python_374", "库存同步_374", PythonConfig{
		InputDatasets: []string{"ds_in_251", "ds_in_77", "ds_in_58"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_374_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_374_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_374_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n355), After(n367))

	n375 := SQLNode("sql_375", "risk_score_375", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	})

	n376 := SQLNode("db_dataflow_376", "risk_score_376", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n351), After(n353), After(n370))

	n377 := SQLNode("sql_377", "feature_build_377", SQLConfig{
		ConnID:         "conn_15",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, After(n361))

	n378 := PythonNode("python_378", "etl_dim_product_378", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_378_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		MemoryGB:       1.5,
		TimeoutMinutes: 30,
	}, AfterFailure(n374))

	n379 := SQLNode("dataflow_379", "daily_sales_agg_379", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n368))

	n380 := PythonNode("python_380", "etl_dim_product_380", PythonConfig{
		InputDatasets: []string{"ds_in_488"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_380_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_380_out_2", DatasetID: "ds_380_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:      4,
		MemoryGB: 1.5,
	}, After(n372))

	n381 := PythonNode("python_381", "日志解析_381", PythonConfig{
		InputDatasets: []string{"ds_in_441", "ds_in_129"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_381_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 0.5,
	}, After(n359))

	n382 := SQLNode("dataflow_382", "订单清洗_382", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n369), After(n381))

	n383 := HTTPNode("http_383", "库存同步_383", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/383?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t383"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/383?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t383"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, AfterFailure(n379))

	n384 := SQLNode("dataflow_384", "dedup_events_384", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n359), After(n374))

	n385 := SQLNode("dataflow_385", "库存同步_385", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n383))

	n386 := SQLNode("sql_386", "daily_sales_agg_386", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	})

	n387 := PythonNode("python_387", "feature_build_387", PythonConfig{
		InputDatasets: []string{"ds_in_375", "ds_in_196"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_387_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n379), After(n384))

	n388 := PythonNode("python_388", "用户画像_388", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_388_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_388_out_2", DatasetID: "ds_388_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n377))

	n389 := SQLNode("sql_389", "用户画像_389", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
	}, AfterFailure(n359))

	n390 := SQLNode("sql_390", "订单清洗_390", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n362), After(n365), After(n366))

	n391 := SQLNode("sql_391", "库存同步_391", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_391"},
	}, After(n365))

	n392 := SQLNode("db_dataflow_392", "库存同步_392", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n373), After(n382), After(n388))

	n393 := SQLNode("shell_393", "etl_dim_product_393", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n394 := SQLNode("shell_394", "日志解析_394", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n364), After(n370))

	n395 := PythonNode("python_395", "risk_score_395", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_395_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_395_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_395_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "owner: data-team",
	}, After(n377))

	n396 := SQLNode("sql_396", "feature_build_396", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n377), After(n393))

	n397 := SQLNode("sql_397", "日志解析_397", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, AfterFailure(n380))

	n398 := PythonNode("python_398", "feature_build_398", PythonConfig{
		InputDatasets: []string{"ds_in_368"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_398_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, AfterAny(n368), After(n386), After(n392))

	n399 := SQLNode("db_dataflow_399", "dedup_events_399", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n397))

	n400 := SQLNode("sql_400", "risk_score_400", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, AfterAny(n379), After(n396))

	// 子工作流节点：引用已存在的工作流 700028
	n401 := SubWorkflowNode("subflow_401", "报表推送_401", SubWorkflowConfig{WorkflowID: "700028", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	// 子工作流节点：引用已存在的工作流 700029
	n402 := SubWorkflowNode("subflow_402", "库存同步_402", SubWorkflowConfig{WorkflowID: "700029", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n389), After(n401))

	n403 := SQLNode("dataflow_403", "etl_dim_product_403", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n387))

	n404 := SQLNode("sql_404", "对账校验_404", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	})

	n405 := PythonNode("python_405", "报表推送_405", PythonConfig{
		InputDatasets: []string{"ds_in_7"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_405_out_1", DatasetID: "ds_405_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_405_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n386))

	n406 := PythonNode("python_406", "daily_sales_agg_406", PythonConfig{
		InputDatasets: []string{"ds_in_43"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_406_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_406_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_406_out_3", DatasetID: "ds_406_3", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
	}, After(n389))

	n407 := SQLNode("sql_407", "用户画像_407", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n402))

	n408 := SwitchNode("switch_408", "feature_build_408", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_409",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "http_410", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n407))

	n409 := PythonNode("python_409", "对账校验_409", PythonConfig{
		InputDatasets: []string{"ds_in_42", "ds_in_8", "ds_in_430"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_409_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_409_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		MemoryGB:       8,
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n408))

	n410 := HTTPNode("http_410", "risk_score_410", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/410?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t410"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n408))

	n411 := SwitchNode("switch_411", "渠道归因_411", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_412",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "shell_413", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:  "增量同步\n失败时重试",
	}, After(n392), After(n399), After(n405))

	n412 := SQLNode("dataflow_412", "渠道归因_412", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n411))

	n413 := SQLNode("shell_413", "报表推送_413", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n411))

	n414 := SwitchNode("switch_414", "daily_sales_agg_414", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_415",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "46", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "shell_416", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, AfterAny(n412))

	n415 := SQLNode("dataflow_415", "risk_score_415", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n414))

	n416 := SQLNode("shell_416", "订单清洗_416", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n414))

	n417 := SQLNode("shell_417", "报表推送_417", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n400))

	n418 := SQLNode("sql_418", "渠道归因_418", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n412))

	n419 := SwitchNode("switch_419", "报表推送_419", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_420",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "37", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "param_assign_421", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n412))

	// 子工作流节点：引用已存在的工作流 700030
	n420 := SubWorkflowNode("subflow_420", "etl_dim_product_420", SubWorkflowConfig{WorkflowID: "700030", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n419))

	n421 := ParameterAssignmentNode("param_assign_421", "etl_dim_product_421", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n419))

	n422 := SQLNode("sql_422", "库存同步_422", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 1},
	}, AfterAny(n404))

	n423 := PythonNode("python_423", "dedup_events_423", PythonConfig{
		InputDatasets: []string{"ds_in_241"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_423_out_1", DatasetID: "ds_423_1", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-3",
		CPU:     2,
		Desc:    "owner: data-team",
	}, After(n414))

	n424 := SQLNode("dataflow_424", "daily_sales_agg_424", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n410))

	n425 := PythonNode("python_425", "feature_build_425", PythonConfig{
		InputDatasets: []string{"ds_in_167"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_425_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 120,
	}, After(n402), After(n418))

	n426 := SQLNode("sql_426", "渠道归因_426", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	})

	n427 := SQLNode("shell_427", "日志解析_427", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n405))

	n428 := PythonNode("python_428", "dedup_events_428", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_428_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_428_out_2", DatasetID: "ds_428_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_428_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n409), After(n411), After(n423))

	n429 := SQLNode("shell_429", "报表推送_429", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n399), After(n425))

	n430 := SQLNode("shell_430", "库存同步_430", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n410))

	n431 := SQLNode("dataflow_431", "risk_score_431", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n406))

	n432 := SQLNode("sql_432", "库存同步_432", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_432"},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, After(n404), After(n413))

	n433 := PythonNode("python_433", "用户画像_433", PythonConfig{
		InputDatasets: []string{"ds_in_218", "ds_in_136"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_433_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
	}, After(n414), After(n421), After(n432))

	n434 := SQLNode("shell_434", "渠道归因_434", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n419))

	n435 := PythonNode("python_435", "订单清洗_435", PythonConfig{
		InputDatasets: []string{"ds_in_365", "ds_in_292"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_435_out_1", DatasetID: "ds_435_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_435_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n420))

	n436 := SubWorkflowNode("loop_436", "订单清洗_436", SubWorkflowConfig{WorkflowID: "9loop_436"}, After(n409), After(n432))

	n437 := HTTPNode("http_437", "对账校验_437", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/437?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t437"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n410), After(n420), After(n430))

	n438 := SQLNode("sql_438", "对账校验_438", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_438"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n415))

	n439 := SQLNode("dataflow_439", "用户画像_439", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n438))

	// 子工作流节点：引用已存在的工作流 700032
	n440 := SubWorkflowNode("subflow_440", "渠道归因_440", SubWorkflowConfig{WorkflowID: "700032", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	n441 := DatasetNode("dataset_441", "用户画像_441", DatasetConfig{
		DatasetID:           "ds_441",
		DatasetName:         "ods_t_441",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d441", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:                "按 \"biz_date\" 分区处理",
	}, AfterFailure(n416), After(n425))

	n442 := PythonNode("python_442", "用户画像_442", PythonConfig{
		InputDatasets: []string{"ds_in_195", "ds_in_307"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_442_out_1", DatasetID: "ds_442_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_442_out_2", DatasetID: "ds_442_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_442_out_3", DatasetID: "ds_442_3", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   2,
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n427))

	n443 := HTTPNode("http_443", "库存同步_443", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/443?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t443"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n423))

	n444 := SwitchNode("switch_444", "risk_score_444", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_445",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "27", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "shell_446", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, After(n432))

	n445 := SQLNode("shell_445", "daily_sales_agg_445", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n444), After(n437))

	n446 := SQLNode("shell_446", "risk_score_446", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n444))

	n447 := SQLNode("db_dataflow_447", "risk_score_447", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n419))

	// 子工作流节点：引用已存在的工作流 700033
	n448 := SubWorkflowNode("subflow_448", "daily_sales_agg_448", SubWorkflowConfig{WorkflowID: "700033", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n419), AfterFailure(n438))

	n449 := ParameterAssignmentNode("param_assign_449", "daily_sales_agg_449", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	})

	n450 := SQLNode("dataflow_450", "库存同步_450", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n434), After(n444))

	n451 := HTTPNode("http_451", "日志解析_451", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/451?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t451"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n439), After(n442), After(n446))

	n452 := SQLNode("db_dataflow_452", "库存同步_452", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n424), After(n436))

	n453 := PythonNode("python_453", "feature_build_453", PythonConfig{
		InputDatasets: []string{"ds_in_60", "ds_in_250"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_453_out_1", DatasetID: "ds_453_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_453_out_2", DatasetID: "ds_453_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "owner: data-team",
	}, After(n446))

	n454 := SQLNode("dataflow_454", "报表推送_454", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n455 := PythonNode("python_455", "日志解析_455", PythonConfig{
		InputDatasets: []string{"ds_in_370", "ds_in_66", "ds_in_114"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_455_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_455_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n429))

	// 子工作流节点：引用已存在的工作流 700034
	n456 := SubWorkflowNode("subflow_456", "日志解析_456", SubWorkflowConfig{WorkflowID: "700034", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	n457 := DatasetNode("dataset_457", "daily_sales_agg_457", DatasetConfig{
		DatasetID:           "ds_457",
		DatasetName:         "ods_t_457",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d457", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes:      60,
		Desc:                "owner: data-team",
	}, After(n453))

	n458 := PythonNode("python_458", "渠道归因_458", PythonConfig{
		InputDatasets: []string{"ds_in_405"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_458_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_458_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_458_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n436), After(n447))

	n459 := SQLNode("sql_459", "订单清洗_459", SQLConfig{
		ConnID:         "conn_7",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_459"},
		TimeoutMinutes: 60,
	}, After(n438), After(n450))

	n460 := SQLNode("dataflow_460", "订单清洗_460", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n430), After(n444), After(n446))

	n461 := PythonNode("python_461", "日志解析_461", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_461_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_461_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Desc:  "每日 02:00 之后运行",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	})

	n462 := SQLNode("dataflow_462", "对账校验_462", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n445))

	n463 := PythonNode("python_463", "daily_sales_agg_463", PythonConfig{
		InputDatasets: []string{"ds_in_142", "ds_in_293"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_463_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_463_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_463_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n438), After(n451), AfterAny(n454))

	n464 := SQLNode("shell_464", "日志解析_464", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n451))

	n465 := PythonNode("python_465", "feature_build_465", PythonConfig{
		InputDatasets: []string{"ds_in_291"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_465_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		TimeoutMinutes: 30,
	}, After(n448))

	n466 := PythonNode("python_466", "daily_sales_agg_466", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_466_out_1", DatasetID: "ds_466_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_466_out_2", DatasetID: "ds_466_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_466_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n446))

	n467 := SQLNode("db_dataflow_467", "报表推送_467", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n446))

	n468 := PythonNode("python_468", "dedup_events_468", PythonConfig{
		InputDatasets: []string{"ds_in_388", "ds_in_196", "ds_in_41"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_468_out_1", DatasetID: "ds_468_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_468_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_468_out_3", DatasetID: "ds_468_3", ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-2",
		CPU:      0.5,
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n445))

	n469 := SQLNode("sql_469", "订单清洗_469", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n450))

	n470 := SQLNode("sql_470", "feature_build_470", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	})

	n471 := HTTPNode("http_471", "报表推送_471", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/471?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t471"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n450), After(n458))

	n472 := PythonNode("python_472", "报表推送_472", PythonConfig{
		InputDatasets: []string{"ds_in_422"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_472_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		CPU:     4,
		Desc:    "path C:\\data\\in",
		Retry:   RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n465))

	n473 := SQLNode("dataflow_473", "etl_dim_product_473", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n448), AfterFailure(n455), After(n459))

	n474 := SQLNode("sql_474", "feature_build_474", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n458))

	n475 := SQLNode("dataflow_475", "feature_build_475", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n451))

	n476 := SQLNode("sql_476", "库存同步_476", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_476"},
	}, After(n459), After(n474))

	n477 := SQLNode("dataflow_477", "报表推送_477", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n455), After(n465))

	n478 := SQLNode("shell_478", "库存同步_478", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n461), After(n471))

	n479 := HTTPNode("http_479", "库存同步_479", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/479?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t479"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n469))

	n480 := HTTPNode("http_480", "报表推送_480", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/480?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t480"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/480?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t480"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "path C:\\data\\in",
	}, AfterAny(n461))

	n481 := ParameterAssignmentNode("param_assign_481", "日志解析_481", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 30,
	}, After(n471))

	n482 := SQLNode("sql_482", "etl_dim_product_482", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_482"},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n458))

	n483 := SQLNode("sql_483", "feature_build_483", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n461), After(n465))

	n484 := SwitchNode("switch_484", "报表推送_484", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_485",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "7", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_486", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:  "每日 02:00 之后运行",
	}, After(n466))

	n485 := HTTPNode("http_485", "库存同步_485", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/485?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t485"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n484))

	n486 := SQLNode("sql_486", "dedup_events_486", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_486"},
		Desc:      "path C:\\data\\in",
	}, After(n484))

	n487 := SQLNode("dataflow_487", "报表推送_487", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n481))

	n488 := SQLNode("dataflow_488", "订单清洗_488", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n462), After(n483))

	n489 := PythonNode("python_489", "订单清洗_489", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_489_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_489_out_2", DatasetID: "ds_489_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_489_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "owner: data-team",
	}, After(n486))

	n490 := HTTPNode("http_490", "risk_score_490", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/490?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t490"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n465))

	n491 := PythonNode("python_491", "渠道归因_491", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_491_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Desc:  "每日 02:00 之后运行",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
	}, AfterAny(n465), After(n488), After(n490))

	n492 := SQLNode("shell_492", "报表推送_492", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n493 := SQLNode("sql_493", "daily_sales_agg_493", SQLConfig{
		ConnID:         "conn_6",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_493"},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n482))

	n494 := ParameterAssignmentNode("param_assign_494", "risk_score_494", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, After(n481), After(n485), After(n489))

	n495 := HTTPNode("http_495", "feature_build_495", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/495?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t495"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "每日 02:00 之后运行",
	}, After(n486))

	n496 := ParameterAssignmentNode("param_assign_496", "daily_sales_agg_496", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, After(n472))

	n497 := PythonNode("python_497", "订单清洗_497", PythonConfig{
		InputDatasets: []string{"ds_in_103"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_497_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n491))

	n498 := SQLNode("sql_498", "库存同步_498", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, AfterAny(n473))

	n499 := SQLNode("sql_499", "feature_build_499", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, AfterAny(n474))

	n500 := SQLNode("dataflow_500", "risk_score_500", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n474), After(n481), AfterAny(n492))

	n501 := SQLNode("sql_501", "用户画像_501", SQLConfig{
		ConnID:         "conn_20",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n484), After(n488), After(n495))

	n502 := SQLNode("dataflow_502", "订单清洗_502", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n486), After(n494))

	n503 := SQLNode("sql_503", "渠道归因_503", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 10},
		Desc:      "每日 02:00 之后运行",
	}, After(n498))

	n504 := PythonNode("python_504", "渠道归因_504", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_504_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_504_out_2", DatasetID: "ds_504_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_504_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
	})

	n505 := SQLNode("db_dataflow_505", "订单清洗_505", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n485))

	n506 := SQLNode("db_dataflow_506", "risk_score_506", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n503))

	n507 := SQLNode("dataflow_507", "日志解析_507", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n490))

	n508 := SQLNode("dataflow_508", "feature_build_508", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n492), AfterFailure(n495), After(n496))

	n509 := HTTPNode("http_509", "渠道归因_509", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/509?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t509"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
	}, AfterAny(n486))

	n510 := SQLNode("shell_510", "对账校验_510", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n482))

	n511 := SQLNode("sql_511", "risk_score_511", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_511"},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, AfterFailure(n483), AfterAny(n486))

	n512 := SQLNode("sql_512", "feature_build_512", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n493))

	n513 := SQLNode("dataflow_513", "daily_sales_agg_513", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n512))

	n514 := PythonNode("python_514", "报表推送_514", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_514_out_1", DatasetID: "ds_514_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_514_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_514_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		Desc:           "owner: data-team",
		TimeoutMinutes: 120,
	}, AfterFailure(n491))

	n515 := PythonNode("python_515", "用户画像_515", PythonConfig{
		InputDatasets: []string{"ds_in_25", "ds_in_149"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_515_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_515_out_2", DatasetID: "ds_515_2", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-2",
		Desc:    "owner: data-team",
	}, After(n507))

	n516 := SQLNode("dataflow_516", "对账校验_516", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n492), After(n506))

	n517 := SQLNode("sql_517", "etl_dim_product_517", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n503))

	n518 := SwitchNode("switch_518", "对账校验_518", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_519",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "53", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "sql_520", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, After(n500))

	n519 := HTTPNode("http_519", "feature_build_519", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/519?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t519"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "owner: data-team",
	}, After(n518), After(n495), After(n510))

	n520 := SQLNode("sql_520", "etl_dim_product_520", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n518))

	n521 := SubWorkflowNode("loop_521", "etl_dim_product_521", SubWorkflowConfig{WorkflowID: "9loop_521"}, AfterAny(n497))

	n522 := SQLNode("sql_522", "etl_dim_product_522", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n510))

	n523 := HTTPNode("http_523", "渠道归因_523", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/523?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t523"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/523?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t523"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n502))

	n524 := SQLNode("dataflow_524", "日志解析_524", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n508), After(n517))

	n525 := SQLNode("shell_525", "对账校验_525", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n506))

	n526 := SubWorkflowNode("loop_526", "dedup_events_526", SubWorkflowConfig{WorkflowID: "9loop_526"}, After(n497), AfterAny(n517))

	n527 := SQLNode("dataflow_527", "库存同步_527", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n507), After(n508))

	n528 := PythonNode("python_528", "订单清洗_528", PythonConfig{
		InputDatasets: []string{"ds_in_6"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_528_out_1", DatasetID: "ds_528_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 120,
	}, After(n512))

	n529 := SQLNode("sql_529", "日志解析_529", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n517), After(n526))

	n530 := SQLNode("sql_530", "对账校验_530", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n500), AfterAny(n507), After(n512))

	n531 := SQLNode("dataflow_531", "dedup_events_531", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n529))

	n532 := PythonNode("python_532", "risk_score_532", PythonConfig{
		InputDatasets: []string{"ds_in_106"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_532_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_532_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_532_out_3", DatasetID: "ds_532_3", ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n510), After(n525))

	n533 := SQLNode("dataflow_533", "库存同步_533", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n505))

	n534 := SQLNode("db_dataflow_534", "daily_sales_agg_534", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n510), After(n520))

	n535 := SQLNode("dataflow_535", "库存同步_535", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n529))

	n536 := SwitchNode("switch_536", "订单清洗_536", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_537",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "41", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "shell_538", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n521))

	n537 := SQLNode("sql_537", "用户画像_537", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n536), After(n520), AfterFailure(n531))

	n538 := SQLNode("shell_538", "库存同步_538", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n536))

	// 子工作流节点：引用已存在的工作流 700037
	n539 := SubWorkflowNode("subflow_539", "渠道归因_539", SubWorkflowConfig{WorkflowID: "700037", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n516))

	n540 := SQLNode("shell_540", "用户画像_540", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n515))

	n541 := SQLNode("sql_541", "日志解析_541", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n536))

	n542 := SQLNode("shell_542", "dedup_events_542", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n539))

	n543 := SQLNode("sql_543", "risk_score_543", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n526), After(n528))

	n544 := SQLNode("sql_544", "dedup_events_544", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_544"},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n515), After(n532), After(n536))

	n545 := SQLNode("sql_545", "报表推送_545", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, AfterFailure(n520))

	n546 := SQLNode("dataflow_546", "daily_sales_agg_546", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n535), After(n540))

	n547 := SQLNode("sql_547", "etl_dim_product_547", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n531), After(n539))

	n548 := SQLNode("sql_548", "feature_build_548", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "每日 02:00 之后运行",
	}, After(n547))

	// 子工作流节点：引用已存在的工作流 700038
	n549 := SubWorkflowNode("subflow_549", "dedup_events_549", SubWorkflowConfig{WorkflowID: "700038", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n524), After(n537))

	n550 := HTTPNode("http_550", "渠道归因_550", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/550?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t550"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	}, After(n531), After(n548))

	n551 := SwitchNode("switch_551", "库存同步_551", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_552",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "27", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "http_553", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, After(n525), AfterFailure(n528), AfterFailure(n546))

	n552 := HTTPNode("http_552", "订单清洗_552", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/552?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t552"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/552?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t552"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "owner: data-team",
	}, After(n551))

	n553 := HTTPNode("http_553", "库存同步_553", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/553?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t553"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n551))

	n554 := SQLNode("sql_554", "daily_sales_agg_554", SQLConfig{
		ConnID:         "conn_15",
		AccountID:      "acct_16",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	})

	n555 := SQLNode("dataflow_555", "对账校验_555", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n556 := SQLNode("dataflow_556", "daily_sales_agg_556", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n551))

	n557 := SQLNode("shell_557", "daily_sales_agg_557", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n550))

	n558 := SwitchNode("switch_558", "risk_score_558", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_559",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "52", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_560", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, After(n535))

	n559 := SQLNode("sql_559", "渠道归因_559", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_559"},
	}, After(n558))

	n560 := PythonNode("python_560", "报表推送_560", PythonConfig{
		InputDatasets: []string{"ds_in_164"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_560_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
	}, After(n558), AfterFailure(n538))

	n561 := HTTPNode("http_561", "日志解析_561", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/561?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t561"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "owner: data-team",
	}, After(n535))

	n562 := SQLNode("sql_562", "对账校验_562", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n557))

	n563 := SQLNode("sql_563", "渠道归因_563", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_20",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n534), After(n547), After(n561))

	n564 := PythonNode("python_564", "订单清洗_564", PythonConfig{
		InputDatasets: []string{"ds_in_9", "ds_in_104", "ds_in_98"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_564_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_564_out_2", DatasetID: "ds_564_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_564_out_3", DatasetID: "ds_564_3", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB:       1.5,
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n545))

	n565 := SQLNode("sql_565", "用户画像_565", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n540), After(n564))

	n566 := SQLNode("shell_566", "渠道归因_566", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n567 := SQLNode("db_dataflow_567", "用户画像_567", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n543))

	n568 := SQLNode("dataflow_568", "报表推送_568", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n548), After(n565))

	n569 := SQLNode("shell_569", "订单清洗_569", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n566), After(n568))

	n570 := PythonNode("python_570", "etl_dim_product_570", PythonConfig{
		InputDatasets: []string{"ds_in_32", "ds_in_483"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_570_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_570_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_570_out_3", DatasetID: "ds_570_3", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n562), After(n568))

	n571 := SQLNode("sql_571", "订单清洗_571", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n569))

	n572 := DatasetNode("dataset_572", "risk_score_572", DatasetConfig{
		DatasetID:           "ds_572",
		DatasetName:         "ods_t_572",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d572", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
	}, After(n550), After(n564))

	n573 := SQLNode("shell_573", "订单清洗_573", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n565))

	n574 := SQLNode("dataflow_574", "日志解析_574", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n562))

	n575 := SQLNode("shell_575", "feature_build_575", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n561))

	n576 := SQLNode("sql_576", "etl_dim_product_576", SQLConfig{
		ConnID:         "conn_15",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, AfterFailure(n555))

	n577 := PythonNode("python_577", "对账校验_577", PythonConfig{
		InputDatasets: []string{"ds_in_44"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_577_out_1", DatasetID: "ds_577_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       8,
		TimeoutMinutes: 30,
	}, After(n560))

	n578 := PythonNode("python_578", "daily_sales_agg_578", PythonConfig{
		InputDatasets: []string{"ds_in_385", "ds_in_397"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_578_out_1", DatasetID: "ds_578_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_578_out_2", DatasetID: "ds_578_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_578_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 5},
	}, AfterAny(n555))

	n579 := SwitchNode("switch_579", "日志解析_579", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_580",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "8", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "python_581", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n559), After(n562), After(n566))

	n580 := SQLNode("dataflow_580", "日志解析_580", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n579))

	n581 := PythonNode("python_581", "etl_dim_product_581", PythonConfig{
		InputDatasets: []string{"ds_in_171"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_581_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Desc:    "owner: data-team",
	}, After(n579))

	n582 := HTTPNode("http_582", "dedup_events_582", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/582?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t582"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n553), After(n568), After(n580))

	n583 := SQLNode("sql_583", "risk_score_583", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n573))

	n584 := SQLNode("dataflow_584", "库存同步_584", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n561), After(n570), After(n571))

	n585 := SQLNode("sql_585", "渠道归因_585", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "增量同步\n失败时重试",
	}, After(n559))

	n586 := SQLNode("shell_586", "库存同步_586", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n571), After(n578), After(n580))

	n587 := PythonNode("python_587", "dedup_events_587", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_587_out_1", DatasetID: "ds_587_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-3",
		CPU:     0.5,
		Desc:    "增量同步\n失败时重试",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n577), After(n578), After(n585))

	n588 := SQLNode("shell_588", "渠道归因_588", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n578))

	n589 := SQLNode("shell_589", "渠道归因_589", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n579), After(n582))

	n590 := HTTPNode("http_590", "库存同步_590", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/590?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t590"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "path C:\\data\\in",
	}, After(n569))

	n591 := SQLNode("dataflow_591", "dedup_events_591", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n571), After(n576))

	n592 := SQLNode("sql_592", "dedup_events_592", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n565), After(n570))

	n593 := PythonNode("python_593", "dedup_events_593", PythonConfig{
		InputDatasets: []string{"ds_in_385", "ds_in_356", "ds_in_341"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_593_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		MemoryGB:       1.5,
		TimeoutMinutes: 30,
	}, After(n590))

	n594 := SQLNode("sql_594", "对账校验_594", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_594"},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	}, After(n564))

	n595 := PythonNode("python_595", "risk_score_595", PythonConfig{
		InputDatasets: []string{"ds_in_188"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_595_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 1.5,
	}, After(n589))

	n596 := HTTPNode("http_596", "日志解析_596", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/596?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t596"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/596?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t596"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, After(n579))

	n597 := SwitchNode("switch_597", "feature_build_597", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_598",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "59", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "python_599", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:  "owner: data-team",
	}, After(n567))

	n598 := SQLNode("dataflow_598", "用户画像_598", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n597))

	n599 := PythonNode("python_599", "feature_build_599", PythonConfig{
		InputDatasets: []string{"ds_in_484"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_599_out_1", DatasetID: "ds_599_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 8,
		Desc:     "增量同步\n失败时重试",
	}, After(n597))

	n600 := ParameterAssignmentNode("param_assign_600", "日志解析_600", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, AfterFailure(n574))

	n601 := SQLNode("shell_601", "库存同步_601", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n577))

	n602 := SwitchNode("switch_602", "库存同步_602", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_603",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "66", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "subflow_604", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	}, After(n597), After(n598))

	n603 := PythonNode("python_603", "risk_score_603", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_603_out_1", DatasetID: "ds_603_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n602), After(n585), After(n587))

	// 子工作流节点：引用已存在的工作流 700039
	n604 := SubWorkflowNode("subflow_604", "对账校验_604", SubWorkflowConfig{WorkflowID: "700039", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n602))

	n605 := SQLNode("sql_605", "订单清洗_605", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n581), After(n582))

	n606 := SQLNode("dataflow_606", "daily_sales_agg_606", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n607 := SQLNode("db_dataflow_607", "daily_sales_agg_607", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n591), AfterAny(n598))

	n608 := HTTPNode("http_608", "feature_build_608", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/608?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t608"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:  "owner: data-team",
	}, After(n582))

	n609 := HTTPNode("http_609", "daily_sales_agg_609", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/609?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t609"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/609?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t609"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 120,
	}, After(n587), After(n596), After(n604))

	n610 := PythonNode("python_610", "对账校验_610", PythonConfig{
		InputDatasets: []string{"ds_in_465"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_610_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		CPU:      4,
		MemoryGB: 1.5,
	}, After(n580), AfterAny(n581))

	n611 := SQLNode("sql_611", "dedup_events_611", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_611"},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n583), AfterAny(n592))

	n612 := PythonNode("python_612", "对账校验_612", PythonConfig{
		InputDatasets: []string{"ds_in_347", "ds_in_123"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_612_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_612_out_2", DatasetID: "ds_612_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 30,
	}, After(n596))

	n613 := ParameterAssignmentNode("param_assign_613", "daily_sales_agg_613", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "增量同步\n失败时重试",
	}, After(n591))

	n614 := SQLNode("db_dataflow_614", "用户画像_614", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n599))

	// 子工作流节点：引用已存在的工作流 700040
	n615 := SubWorkflowNode("subflow_615", "库存同步_615", SubWorkflowConfig{WorkflowID: "700040", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterFailure(n586))

	n616 := SQLNode("shell_616", "渠道归因_616", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n611))

	n617 := SQLNode("sql_617", "daily_sales_agg_617", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_617"},
		TimeoutMinutes: 30,
	}, After(n602), After(n611))

	n618 := SQLNode("dataflow_618", "渠道归因_618", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n597))

	n619 := SQLNode("sql_619", "daily_sales_agg_619", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n603), After(n618))

	n620 := PythonNode("python_620", "对账校验_620", PythonConfig{
		InputDatasets: []string{"ds_in_476", "ds_in_329", "ds_in_440"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_620_out_1", DatasetID: "ds_620_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_620_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_620_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	})

	n621 := PythonNode("python_621", "etl_dim_product_621", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_621_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_621_out_2", DatasetID: "ds_621_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB:       8,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, After(n592), After(n609), After(n611))

	n622 := SQLNode("shell_622", "库存同步_622", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n598), After(n616), After(n617))

	n623 := SQLNode("dataflow_623", "渠道归因_623", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n614))

	n624 := SQLNode("shell_624", "daily_sales_agg_624", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n597), After(n613))

	n625 := PythonNode("python_625", "渠道归因_625", PythonConfig{
		InputDatasets: []string{"ds_in_210", "ds_in_444"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_625_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_625_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_625_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
	}, AfterAny(n614))

	n626 := SQLNode("shell_626", "库存同步_626", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n619), After(n623))

	n627 := SQLNode("shell_627", "对账校验_627", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n625))

	n628 := SQLNode("dataflow_628", "用户画像_628", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n627))

	n629 := PythonNode("python_629", "feature_build_629", PythonConfig{
		InputDatasets: []string{"ds_in_305", "ds_in_100", "ds_in_86"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_629_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n612))

	n630 := SQLNode("dataflow_630", "feature_build_630", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n624))

	n631 := SQLNode("sql_631", "库存同步_631", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, After(n611))

	n632 := PythonNode("python_632", "feature_build_632", PythonConfig{
		InputDatasets: []string{"ds_in_119"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_632_out_1", DatasetID: "ds_632_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n624))

	n633 := PythonNode("python_633", "库存同步_633", PythonConfig{
		InputDatasets: []string{"ds_in_331"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_633_out_1", DatasetID: "ds_633_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_633_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n628))

	n634 := PythonNode("python_634", "库存同步_634", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_634_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_634_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_634_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "每日 02:00 之后运行",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 1},
	})

	n635 := SQLNode("sql_635", "库存同步_635", SQLConfig{
		ConnID:         "conn_7",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n634))

	n636 := SwitchNode("switch_636", "库存同步_636", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_637",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "python_638", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n606), After(n608))

	n637 := PythonNode("python_637", "日志解析_637", PythonConfig{
		InputDatasets: []string{"ds_in_24"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_637_out_1", DatasetID: "ds_637_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-1",
		Desc:    "增量同步\n失败时重试",
	}, After(n636))

	n638 := PythonNode("python_638", "feature_build_638", PythonConfig{
		InputDatasets: []string{"ds_in_328"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_638_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_638_out_2", DatasetID: "ds_638_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
	}, After(n636))

	n639 := SQLNode("shell_639", "feature_build_639", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n622))

	n640 := HTTPNode("http_640", "订单清洗_640", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/640?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t640"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 30,
	}, After(n623))

	n641 := ParameterAssignmentNode("param_assign_641", "feature_build_641", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "owner: data-team",
	})

	n642 := SQLNode("sql_642", "订单清洗_642", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n635))

	n643 := SQLNode("dataflow_643", "risk_score_643", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n625))

	n644 := HTTPNode("http_644", "库存同步_644", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/644?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t644"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/644?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t644"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n623), After(n641))

	n645 := PythonNode("python_645", "日志解析_645", PythonConfig{
		InputDatasets: []string{"ds_in_392", "ds_in_221"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_645_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_645_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_645_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n637))

	n646 := SQLNode("shell_646", "用户画像_646", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n623), After(n628), After(n645))

	n647 := PythonNode("python_647", "risk_score_647", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_647_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_647_out_2", DatasetID: "ds_647_2", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
	})

	n648 := SQLNode("dataflow_648", "feature_build_648", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n618), After(n628))

	n649 := SQLNode("sql_649", "库存同步_649", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n631), AfterAny(n648))

	n650 := SQLNode("dataflow_650", "渠道归因_650", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n643))

	n651 := PythonNode("python_651", "feature_build_651", PythonConfig{
		InputDatasets: []string{"ds_in_286", "ds_in_345", "ds_in_25"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_651_out_1", DatasetID: "ds_651_1", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-1",
	}, After(n626))

	n652 := PythonNode("python_652", "daily_sales_agg_652", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_652_out_1", DatasetID: "ds_652_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_652_out_2", DatasetID: "ds_652_2", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_652_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 60,
	}, After(n633))

	n653 := HTTPNode("http_653", "daily_sales_agg_653", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/653?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t653"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n643))

	n654 := SQLNode("sql_654", "dedup_events_654", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_654"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n625), After(n639))

	n655 := SQLNode("sql_655", "库存同步_655", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n638), After(n645))

	n656 := PythonNode("python_656", "日志解析_656", PythonConfig{
		InputDatasets: []string{"ds_in_377"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_656_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_656_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "每日 02:00 之后运行",
	})

	n657 := SQLNode("shell_657", "daily_sales_agg_657", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n650))

	n658 := SQLNode("dataflow_658", "渠道归因_658", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n650))

	n659 := SQLNode("sql_659", "risk_score_659", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	})

	// 子工作流节点：引用已存在的工作流 700041
	n660 := SubWorkflowNode("subflow_660", "用户画像_660", SubWorkflowConfig{WorkflowID: "700041", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n653))

	// DATA_QUALITY 节点 "报表推送_661" 以 task.json 透传
	n661 := RawTask("raw_661", AfterFailure(n657))

	n662 := PythonNode("python_662", "库存同步_662", PythonConfig{
		InputDatasets: []string{"ds_in_146"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_662_out_1", DatasetID: "ds_662_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_662_out_2", DatasetID: "ds_662_2", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_662_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n635))

	n663 := HTTPNode("http_663", "日志解析_663", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/663?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t663"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n651), After(n660))

	n664 := SwitchNode("switch_664", "feature_build_664", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_665",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "54", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "dataflow_666", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
	})

	n665 := SQLNode("dataflow_665", "渠道归因_665", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n664))

	n666 := SQLNode("dataflow_666", "报表推送_666", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n664))

	n667 := SQLNode("sql_667", "库存同步_667", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n664))

	// 子工作流节点：引用已存在的工作流 700042
	n668 := SubWorkflowNode("subflow_668", "库存同步_668", SubWorkflowConfig{WorkflowID: "700042", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n659))

	n669 := SQLNode("dataflow_669", "daily_sales_agg_669", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n653))

	n670 := SwitchNode("switch_670", "dedup_events_670", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_671",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "1", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_672", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n654))

	n671 := SQLNode("shell_671", "etl_dim_product_671", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n670))

	n672 := PythonNode("python_672", "订单清洗_672", PythonConfig{
		InputDatasets: []string{"ds_in_169", "ds_in_144", "ds_in_369"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_672_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_672_out_2", DatasetID: "ds_672_2", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 120,
	}, After(n670), After(n657), AfterFailure(n666))

	// 子工作流节点：引用已存在的工作流 700043
	n673 := SubWorkflowNode("subflow_673", "risk_score_673", SubWorkflowConfig{WorkflowID: "700043", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n643), After(n647))

	n674 := PythonNode("python_674", "订单清洗_674", PythonConfig{
		InputDatasets: []string{"ds_in_216"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_674_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_674_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	})

	n675 := PythonNode("python_675", "用户画像_675", PythonConfig{
		InputDatasets: []string{"ds_in_314", "ds_in_439"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_675_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Desc:    "owner: data-team",
	}, AfterAny(n664), After(n665))

	n676 := SQLNode("shell_676", "用户画像_676", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n650), After(n651), After(n673))

	n677 := PythonNode("python_677", "库存同步_677", PythonConfig{
		InputDatasets: []string{"ds_in_369", "ds_in_309"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_677_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_677_out_2", DatasetID: "ds_677_2", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_677_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
	}, After(n671))

	n678 := SQLNode("dataflow_678", "etl_dim_product_678", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n660), After(n665))

	n679 := PythonNode("python_679", "日志解析_679", PythonConfig{
		InputDatasets: []string{"ds_in_172", "ds_in_146"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_679_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_679_out_2", DatasetID: "ds_679_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_679_out_3", DatasetID: "ds_679_3", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:   2,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n661), After(n673), After(n674))

	n680 := SQLNode("sql_680", "对账校验_680", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
	})

	n681 := HTTPNode("http_681", "用户画像_681", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/681?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t681"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/681?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t681"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 30,
	}, After(n680))

	// 子工作流节点：引用已存在的工作流 700044
	n682 := SubWorkflowNode("subflow_682", "对账校验_682", SubWorkflowConfig{WorkflowID: "700044", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n675))

	n683 := PythonNode("python_683", "dedup_events_683", PythonConfig{
		InputDatasets: []string{"ds_in_498", "ds_in_134"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_683_out_1", DatasetID: "ds_683_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-1",
		Desc:    "每日 02:00 之后运行",
	}, After(n680))

	n684 := PythonNode("python_684", "etl_dim_product_684", PythonConfig{
		InputDatasets: []string{"ds_in_31", "ds_in_89", "ds_in_206"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_684_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, After(n663), After(n679))

	n685 := SwitchNode("switch_685", "报表推送_685", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_686",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "41", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "dataflow_687", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "path C:\\data\\in",
	}, After(n655))

	n686 := PythonNode("python_686", "库存同步_686", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_686_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_686_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_686_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n685))

	n687 := SQLNode("dataflow_687", "渠道归因_687", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n685))

	n688 := PythonNode("python_688", "dedup_events_688", PythonConfig{
		InputDatasets: []string{"ds_in_49"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_688_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_688_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		MemoryGB:       8,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 30,
	}, After(n665), AfterAny(n678))

	n689 := PythonNode("python_689", "报表推送_689", PythonConfig{
		InputDatasets: []string{"ds_in_287"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_689_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		MemoryGB:       4,
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n675), After(n678))

	n690 := PythonNode("python_690", "feature_build_690", PythonConfig{
		InputDatasets: []string{"ds_in_234", "ds_in_277", "ds_in_221"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_690_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     2,
		Desc:    "每日 02:00 之后运行",
	}, After(n670), After(n676))

	n691 := SQLNode("sql_691", "feature_build_691", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n664), AfterFailure(n667))

	n692 := SQLNode("shell_692", "库存同步_692", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n664), After(n670), After(n675))

	n693 := SQLNode("shell_693", "risk_score_693", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n669), After(n677))

	n694 := SwitchNode("switch_694", "对账校验_694", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_695",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "95", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "dataflow_696", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, AfterFailure(n672))

	n695 := SQLNode("shell_695", "dedup_events_695", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n694))

	n696 := SQLNode("dataflow_696", "daily_sales_agg_696", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n694))

	n697 := SQLNode("sql_697", "订单清洗_697", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n668), After(n687))

	n698 := ParameterAssignmentNode("param_assign_698", "risk_score_698", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "owner: data-team",
	}, AfterAny(n685))

	n699 := SQLNode("sql_699", "库存同步_699", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:      "owner: data-team",
	}, After(n672), After(n691))

	n700 := PythonNode("python_700", "etl_dim_product_700", PythonConfig{
		InputDatasets: []string{"ds_in_302", "ds_in_452", "ds_in_415"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_700_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_700_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n699))

	n701 := PythonNode("python_701", "日志解析_701", PythonConfig{
		InputDatasets: []string{"ds_in_60", "ds_in_403"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_701_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_701_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		CPU:            4,
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 120,
	})

	// 子工作流节点：引用已存在的工作流 700045
	n702 := SubWorkflowNode("subflow_702", "库存同步_702", SubWorkflowConfig{WorkflowID: "700045", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterFailure(n689))

	n703 := SQLNode("sql_703", "feature_build_703", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_20",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, AfterAny(n674), After(n678))

	n704 := SQLNode("dataflow_704", "库存同步_704", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n675), After(n703))

	n705 := SQLNode("sql_705", "库存同步_705", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_705"},
	}, After(n704))

	n706 := SQLNode("sql_706", "对账校验_706", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:      "owner: data-team",
	}, After(n677))

	n707 := SQLNode("sql_707", "dedup_events_707", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n705))

	n708 := PythonNode("python_708", "日志解析_708", PythonConfig{
		InputDatasets: []string{"ds_in_308", "ds_in_401"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_708_out_1", DatasetID: "ds_708_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "每日 02:00 之后运行",
	}, After(n694))

	n709 := SQLNode("dataflow_709", "daily_sales_agg_709", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n679))

	n710 := SQLNode("db_dataflow_710", "库存同步_710", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n682), After(n683))

	n711 := PythonNode("python_711", "feature_build_711", PythonConfig{
		InputDatasets: []string{"ds_in_387"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_711_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_711_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_711_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n707))

	n712 := SwitchNode("switch_712", "报表推送_712", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "db_dataflow_713",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "shell_714", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, AfterAny(n702), After(n711))

	n713 := SQLNode("db_dataflow_713", "risk_score_713", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n712))

	n714 := SQLNode("shell_714", "日志解析_714", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n712))

	n715 := SQLNode("shell_715", "用户画像_715", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n716 := SQLNode("shell_716", "etl_dim_product_716", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n717 := SQLNode("shell_717", "risk_score_717", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n711))

	n718 := SQLNode("shell_718", "对账校验_718", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n696))

	n719 := SQLNode("dataflow_719", "feature_build_719", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n699))

	n720 := ParameterAssignmentNode("param_assign_720", "库存同步_720", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n693))

	n721 := PythonNode("python_721", "risk_score_721", PythonConfig{
		InputDatasets: []string{"ds_in_330", "ds_in_471"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_721_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 1.5,
	}, After(n692), After(n714))

	// 子工作流节点：引用已存在的工作流 700046
	n722 := SubWorkflowNode("subflow_722", "daily_sales_agg_722", SubWorkflowConfig{WorkflowID: "700046", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n718))

	n723 := SwitchNode("switch_723", "库存同步_723", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "switch_724",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "76", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "python_725", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n702))

	n724 := SwitchNode("switch_724", "订单清洗_724", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_725",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "17", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "python_726", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n723))

	n725 := PythonNode("python_725", "feature_build_725", PythonConfig{
		InputDatasets: []string{"ds_in_56", "ds_in_79", "ds_in_106"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_725_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_725_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 60,
	}, After(n723), After(n724))

	n726 := PythonNode("python_726", "日志解析_726", PythonConfig{
		InputDatasets: []string{"ds_in_330"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_726_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_726_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n724))

	n727 := HTTPNode("http_727", "dedup_events_727", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/727?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t727"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/727?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t727"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "增量同步\n失败时重试",
	}, AfterFailure(n703))

	n728 := SQLNode("sql_728", "日志解析_728", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_728"},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "每日 02:00 之后运行",
	})

	n729 := SQLNode("dataflow_729", "用户画像_729", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n700), After(n715))

	n730 := SubWorkflowNode("loop_730", "etl_dim_product_730", SubWorkflowConfig{WorkflowID: "9loop_730"}, After(n718))

	n731 := PythonNode("python_731", "订单清洗_731", PythonConfig{
		InputDatasets: []string{"ds_in_138", "ds_in_298", "ds_in_248"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_731_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_731_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	})

	n732 := SQLNode("sql_732", "订单清洗_732", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n730))

	n733 := SQLNode("db_dataflow_733", "报表推送_733", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n706), After(n715), After(n716))

	n734 := PythonNode("python_734", "库存同步_734", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_734_out_1", DatasetID: "ds_734_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "owner: data-team",
	}, After(n731))

	n735 := SQLNode("dataflow_735", "日志解析_735", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n724))

	n736 := SQLNode("shell_736", "dedup_events_736", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n720), After(n734))

	n737 := SwitchNode("switch_737", "库存同步_737", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_738",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "66", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "sql_739", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n715))

	n738 := PythonNode("python_738", "用户画像_738", PythonConfig{
		InputDatasets: []string{"ds_in_125"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_738_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_738_out_2", DatasetID: "ds_738_2", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_738_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n737))

	n739 := SQLNode("sql_739", "feature_build_739", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n737))

	n740 := PythonNode("python_740", "dedup_events_740", PythonConfig{
		InputDatasets: []string{"ds_in_188"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_740_out_1", DatasetID: "ds_740_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-1",
		CPU:      0.5,
		MemoryGB: 4,
		Desc:     "path C:\\data\\in",
	}, After(n710))

	n741 := HTTPNode("http_741", "feature_build_741", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/741?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t741"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "每日 02:00 之后运行",
	}, After(n711))

	n742 := PythonNode("python_742", "订单清洗_742", PythonConfig{
		InputDatasets: []string{"ds_in_200", "ds_in_394"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_742_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_742_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_742_out_3", DatasetID: "ds_742_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n720), After(n733), After(n739))

	n743 := PythonNode("python_743", "用户画像_743", PythonConfig{
		InputDatasets: []string{"ds_in_322"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_743_out_1", DatasetID: "ds_743_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_743_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_743_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		MemoryGB:       4,
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 120,
	}, AfterFailure(n721), After(n741))

	n744 := SQLNode("dataflow_744", "报表推送_744", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n736))

	n745 := SQLNode("shell_745", "dedup_events_745", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n730))

	n746 := SQLNode("dataflow_746", "feature_build_746", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n716), After(n732))

	n747 := PythonNode("python_747", "库存同步_747", PythonConfig{
		InputDatasets: []string{"ds_in_359", "ds_in_471"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_747_out_1", DatasetID: "ds_747_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_747_out_2", DatasetID: "ds_747_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_747_out_3", DatasetID: "ds_747_3", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-1",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n719))

	n748 := HTTPNode("http_748", "日志解析_748", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/748?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t748"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n720))

	n749 := HTTPNode("http_749", "日志解析_749", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/749?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t749"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, AfterAny(n743))

	n750 := SwitchNode("switch_750", "risk_score_750", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_751",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "83", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "db_dataflow_752", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n727))

	n751 := SQLNode("dataflow_751", "日志解析_751", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n750))

	n752 := SQLNode("db_dataflow_752", "报表推送_752", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n750), AfterFailure(n746))

	n753 := PythonNode("python_753", "订单清洗_753", PythonConfig{
		InputDatasets: []string{"ds_in_295", "ds_in_435", "ds_in_396"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_753_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_753_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n725), After(n750))

	n754 := SQLNode("sql_754", "渠道归因_754", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_754"},
	}, After(n729), After(n742))

	n755 := SQLNode("dataflow_755", "库存同步_755", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n748))

	n756 := SQLNode("dataflow_756", "库存同步_756", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n733))

	n757 := HTTPNode("http_757", "daily_sales_agg_757", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/757?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t757"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 60,
	}, After(n734))

	n758 := DatasetNode("dataset_758", "订单清洗_758", DatasetConfig{
		DatasetID:           "ds_758",
		DatasetName:         "ods_t_758",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d758", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "每日 02:00 之后运行",
	}, After(n746), After(n755))

	n759 := SQLNode("sql_759", "库存同步_759", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	})

	n760 := PythonNode("python_760", "etl_dim_product_760", PythonConfig{
		InputDatasets: []string{"ds_in_244", "ds_in_318", "ds_in_419"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_760_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_760_out_2", DatasetID: "ds_760_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Retry:   RetryConfig{Max: 2, IntervalMinutes: 1},
	})

	n761 := SQLNode("shell_761", "daily_sales_agg_761", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n733), AfterAny(n744))

	n762 := SQLNode("db_dataflow_762", "dedup_events_762", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n742))

	n763 := SubWorkflowNode("loop_763", "feature_build_763", SubWorkflowConfig{WorkflowID: "9loop_763"}, After(n740))

	n764 := SQLNode("shell_764", "日志解析_764", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n742))

	n765 := HTTPNode("http_765", "库存同步_765", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/765?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t765"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/765?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t765"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "owner: data-team",
	}, After(n764))

	n766 := SQLNode("shell_766", "对账校验_766", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n767 := SQLNode("sql_767", "dedup_events_767", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n740), After(n752), After(n761))

	// 子工作流节点：引用已存在的工作流 700049
	n768 := SubWorkflowNode("subflow_768", "etl_dim_product_768", SubWorkflowConfig{WorkflowID: "700049", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n745), AfterAny(n758), After(n760))

	n769 := HTTPNode("http_769", "订单清洗_769", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/769?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t769"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/769?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t769"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n761))

	n770 := SQLNode("dataflow_770", "对账校验_770", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n744))

	n771 := PythonNode("python_771", "risk_score_771", PythonConfig{
		InputDatasets: []string{"ds_in_151", "ds_in_441"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_771_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
	}, After(n766))

	n772 := SQLNode("dataflow_772", "报表推送_772", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n767))

	n773 := SQLNode("sql_773", "对账校验_773", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_773"},
	}, After(n769), After(n770))

	n774 := PythonNode("python_774", "dedup_events_774", PythonConfig{
		InputDatasets: []string{"ds_in_255", "ds_in_446", "ds_in_173"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_774_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_774_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_774_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "增量同步\n失败时重试",
	}, After(n747), After(n773))

	n775 := SQLNode("dataflow_775", "etl_dim_product_775", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n751))

	n776 := SQLNode("sql_776", "日志解析_776", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, AfterFailure(n763), After(n766), AfterFailure(n772))

	n777 := PythonNode("python_777", "日志解析_777", PythonConfig{
		InputDatasets: []string{"ds_in_88", "ds_in_47", "ds_in_94"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_777_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n766))

	n778 := HTTPNode("http_778", "渠道归因_778", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/778?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t778"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/778?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t778"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n764))

	n779 := SQLNode("shell_779", "渠道归因_779", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n771))

	n780 := SQLNode("dataflow_780", "daily_sales_agg_780", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n766))

	n781 := SQLNode("dataflow_781", "risk_score_781", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n782 := SQLNode("dataflow_782", "渠道归因_782", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n768))

	n783 := SQLNode("dataflow_783", "用户画像_783", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n784 := SQLNode("shell_784", "对账校验_784", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n785 := SQLNode("sql_785", "risk_score_785", SQLConfig{
		ConnID:         "conn_20",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_785"},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n756))

	n786 := SQLNode("sql_786", "库存同步_786", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, After(n783), After(n785))

	n787 := PythonNode("python_787", "库存同步_787", PythonConfig{
		InputDatasets: []string{"ds_in_186", "ds_in_459"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_787_out_1", DatasetID: "ds_787_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       4,
		Desc:           "增量同步\n失败时重试",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n761), After(n770), After(n784))

	// 子工作流节点：引用已存在的工作流 700050
	n788 := SubWorkflowNode("subflow_788", "用户画像_788", SubWorkflowConfig{WorkflowID: "700050", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n770))

	n789 := SQLNode("dataflow_789", "daily_sales_agg_789", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n776))

	n790 := SQLNode("dataflow_790", "报表推送_790", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n761), After(n776), After(n778))

	n791 := PythonNode("python_791", "日志解析_791", PythonConfig{
		InputDatasets: []string{"ds_in_162"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_791_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n776))

	n792 := ParameterAssignmentNode("param_assign_792", "用户画像_792", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n770))

	n793 := SQLNode("sql_793", "订单清洗_793", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n768))

	// 子工作流节点：引用已存在的工作流 700051
	n794 := SubWorkflowNode("subflow_794", "risk_score_794", SubWorkflowConfig{WorkflowID: "700051", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n779))

	// 子工作流节点：引用已存在的工作流 700052
	n795 := SubWorkflowNode("subflow_795", "risk_score_795", SubWorkflowConfig{WorkflowID: "700052", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n771), After(n775))

	n796 := ParameterAssignmentNode("param_assign_796", "risk_score_796", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, After(n776), After(n792))

	n797 := HTTPNode("http_797", "feature_build_797", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/797?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t797"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	}, After(n787))

	// 子工作流节点：引用已存在的工作流 700053
	n798 := SubWorkflowNode("subflow_798", "库存同步_798", SubWorkflowConfig{WorkflowID: "700053", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterAny(n774))

	// 子工作流节点：引用已存在的工作流 700054
	n799 := SubWorkflowNode("subflow_799", "daily_sales_agg_799", SubWorkflowConfig{WorkflowID: "700054", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n775), After(n776), After(n790))

	n800 := HTTPNode("http_800", "订单清洗_800", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/800?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t800"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/800?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t800"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, After(n783), After(n799))

	n801 := PythonNode("python_801", "订单清洗_801", PythonConfig{
		InputDatasets: []string{"ds_in_447", "ds_in_330"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_801_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_801_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_801_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n790))

	n802 := SQLNode("sql_802", "用户画像_802", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n776), After(n781), After(n786))

	n803 := SQLNode("sql_803", "对账校验_803", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n791), After(n802))

	// DATA_QUALITY 节点 "渠道归因_804" 以 task.json 透传
	n804 := RawTask("raw_804", After(n795))

	n805 := HTTPNode("http_805", "订单清洗_805", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/805?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t805"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "owner: data-team",
	}, After(n785), After(n795))

	n806 := SQLNode("shell_806", "用户画像_806", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n784), After(n793))

	n807 := SQLNode("shell_807", "risk_score_807", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n783))

	n808 := SQLNode("dataflow_808", "dedup_events_808", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n787))

	n809 := DatasetNode("dataset_809", "etl_dim_product_809", DatasetConfig{
		DatasetID:           "ds_809",
		DatasetName:         "ods_t_809",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d809", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes:      60,
		Desc:                "按 \"biz_date\" 分区处理",
	}, After(n793), AfterFailure(n805))

	n810 := SQLNode("sql_810", "dedup_events_810", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	}, After(n801))

	n811 := SQLNode("dataflow_811", "daily_sales_agg_811", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n784))

	n812 := SQLNode("sql_812", "etl_dim_product_812", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_812"},
		TimeoutMinutes: 60,
	}, After(n811))

	n813 := ParameterAssignmentNode("param_assign_813", "报表推送_813", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, After(n790), After(n794), After(n810))

	n814 := SQLNode("sql_814", "库存同步_814", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n808))

	n815 := PythonNode("python_815", "risk_score_815", PythonConfig{
		InputDatasets: []string{"ds_in_469", "ds_in_164", "ds_in_14"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_815_out_1", DatasetID: "ds_815_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_815_out_2", DatasetID: "ds_815_2", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_815_out_3", DatasetID: "ds_815_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "path C:\\data\\in",
	}, After(n811))

	n816 := PythonNode("python_816", "daily_sales_agg_816", PythonConfig{
		InputDatasets: []string{"ds_in_187", "ds_in_44", "ds_in_25"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_816_out_1", DatasetID: "ds_816_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_816_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		MemoryGB:       1.5,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 30,
	}, After(n799))

	n817 := SQLNode("shell_817", "报表推送_817", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n794), After(n809))

	n818 := SQLNode("sql_818", "dedup_events_818", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_818"},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n813))

	// 子工作流节点：引用已存在的工作流 700055
	n819 := SubWorkflowNode("subflow_819", "对账校验_819", SubWorkflowConfig{WorkflowID: "700055", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterFailure(n790), After(n792))

	n820 := PythonNode("python_820", "feature_build_820", PythonConfig{
		InputDatasets: []string{"ds_in_363", "ds_in_286", "ds_in_486"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_820_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_820_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 4,
	}, After(n791))

	n821 := SQLNode("db_dataflow_821", "对账校验_821", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n803), AfterAny(n808))

	n822 := SQLNode("shell_822", "feature_build_822", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n807))

	n823 := PythonNode("python_823", "渠道归因_823", PythonConfig{
		InputDatasets: []string{"ds_in_286"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_823_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 120,
	}, After(n800), After(n802))

	n824 := PythonNode("python_824", "对账校验_824", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_824_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_824_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_824_out_3", DatasetID: "ds_824_3", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	})

	n825 := SQLNode("sql_825", "库存同步_825", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_825"},
		Desc:      "owner: data-team",
	}, AfterAny(n795), After(n801), After(n824))

	n826 := SQLNode("dataflow_826", "日志解析_826", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n809))

	n827 := PythonNode("python_827", "库存同步_827", PythonConfig{
		InputDatasets: []string{"ds_in_25"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_827_out_1", DatasetID: "ds_827_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_827_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n818))

	n828 := SQLNode("dataflow_828", "报表推送_828", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n809))

	n829 := SQLNode("sql_829", "订单清洗_829", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 10},
	}, AfterAny(n821))

	n830 := SQLNode("sql_830", "渠道归因_830", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:      "path C:\\data\\in",
	}, After(n813), AfterFailure(n817))

	n831 := PythonNode("python_831", "daily_sales_agg_831", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_831_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 4,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 5},
	})

	n832 := PythonNode("python_832", "对账校验_832", PythonConfig{
		InputDatasets: []string{"ds_in_340"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_832_out_1", DatasetID: "ds_832_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_832_out_2", DatasetID: "ds_832_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	}, After(n828))

	n833 := SwitchNode("switch_833", "risk_score_833", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_834",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "python_835", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 120,
		Desc:           "path C:\\data\\in",
	}, After(n817))

	n834 := SQLNode("sql_834", "daily_sales_agg_834", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_834"},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n833))

	n835 := PythonNode("python_835", "库存同步_835", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_835_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_835_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_835_out_3", DatasetID: "ds_835_3", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		TimeoutMinutes: 60,
	}, After(n833), After(n809), After(n821))

	n836 := SwitchNode("switch_836", "报表推送_836", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_837",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "79", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "dataflow_838", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 120,
	}, After(n831))

	n837 := PythonNode("python_837", "dedup_events_837", PythonConfig{
		InputDatasets: []string{"ds_in_479"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_837_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_837_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_837_out_3", DatasetID: "ds_837_3", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:      2,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n836))

	n838 := SQLNode("dataflow_838", "daily_sales_agg_838", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n836))

	n839 := SwitchNode("switch_839", "订单清洗_839", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_840",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "43", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "dataflow_841", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, AfterFailure(n809))

	n840 := SQLNode("shell_840", "dedup_events_840", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n839))

	n841 := SQLNode("dataflow_841", "库存同步_841", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n839))

	// 子工作流节点：引用已存在的工作流 700056
	n842 := SubWorkflowNode("subflow_842", "报表推送_842", SubWorkflowConfig{WorkflowID: "700056", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n830))

	n843 := SQLNode("sql_843", "daily_sales_agg_843", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, AfterAny(n835))

	n844 := SwitchNode("switch_844", "feature_build_844", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_845",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "25", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "db_dataflow_846", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "增量同步\n失败时重试",
	}, After(n814))

	// 子工作流节点：引用已存在的工作流 700057
	n845 := SubWorkflowNode("subflow_845", "订单清洗_845", SubWorkflowConfig{WorkflowID: "700057", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n844))

	n846 := SQLNode("db_dataflow_846", "feature_build_846", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n844))

	n847 := SQLNode("shell_847", "报表推送_847", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n819), After(n825), After(n841))

	n848 := SQLNode("sql_848", "用户画像_848", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_848"},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, AfterFailure(n820))

	n849 := DatasetNode("dataset_849", "订单清洗_849", DatasetConfig{
		DatasetID:           "ds_849",
		DatasetName:         "ods_t_849",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d849", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes:      60,
		Desc:                "owner: data-team",
	}, After(n841))

	n850 := HTTPNode("http_850", "etl_dim_product_850", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/850?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t850"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n825))

	n851 := SQLNode("shell_851", "用户画像_851", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n846), After(n847))

	n852 := HTTPNode("http_852", "库存同步_852", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/852?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t852"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n838), After(n848))

	// DATA_QUALITY 节点 "对账校验_853" 以 task.json 透传
	n853 := RawTask("raw_853", After(n837))

	n854 := SQLNode("dataflow_854", "daily_sales_agg_854", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n829), AfterFailure(n840), After(n848))

	n855 := PythonNode("python_855", "feature_build_855", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_855_out_1", DatasetID: "ds_855_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_855_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "增量同步\n失败时重试",
	}, After(n827), After(n847))

	n856 := SQLNode("shell_856", "dedup_events_856", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n849), AfterFailure(n850))

	n857 := HTTPNode("http_857", "库存同步_857", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/857?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t857"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n841))

	n858 := SQLNode("sql_858", "etl_dim_product_858", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterFailure(n829))

	n859 := SQLNode("sql_859", "库存同步_859", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n834))

	n860 := SQLNode("dataflow_860", "对账校验_860", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n834), After(n850))

	n861 := SwitchNode("switch_861", "对账校验_861", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_862",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "20", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_863", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	})

	n862 := HTTPNode("http_862", "etl_dim_product_862", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/862?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t862"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n861))

	n863 := SQLNode("sql_863", "对账校验_863", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n861))

	n864 := PythonNode("python_864", "feature_build_864", PythonConfig{
		InputDatasets: []string{"ds_in_283"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_864_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_864_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n850), After(n862))

	n865 := SwitchNode("switch_865", "用户画像_865", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_866",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "76", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "python_867", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n855))

	n866 := SQLNode("sql_866", "报表推送_866", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:      "增量同步\n失败时重试",
	}, After(n865), After(n838), After(n847), After(n859))

	n867 := PythonNode("python_867", "用户画像_867", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_867_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_867_out_2", DatasetID: "ds_867_2", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		Desc: "path C:\\data\\in",
	}, After(n865))

	n868 := SQLNode("dataflow_868", "报表推送_868", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n839))

	n869 := SQLNode("shell_869", "daily_sales_agg_869", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n870 := PythonNode("python_870", "用户画像_870", PythonConfig{
		InputDatasets: []string{"ds_in_25"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_870_out_1", DatasetID: "ds_870_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_870_out_2", DatasetID: "ds_870_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_870_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
	}, After(n840), After(n865))

	n871 := PythonNode("python_871", "渠道归因_871", PythonConfig{
		InputDatasets: []string{"ds_in_313", "ds_in_352"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_871_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_871_out_2", DatasetID: "ds_871_2", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		CPU:  0.5,
		Desc: "owner: data-team",
	}, After(n852))

	n872 := SQLNode("dataflow_872", "渠道归因_872", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n873 := SwitchNode("switch_873", "daily_sales_agg_873", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_874",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "param_assign_875", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, After(n868))

	n874 := SQLNode("shell_874", "渠道归因_874", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n873))

	n875 := ParameterAssignmentNode("param_assign_875", "库存同步_875", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, After(n873))

	n876 := SQLNode("sql_876", "daily_sales_agg_876", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n854))

	n877 := SQLNode("sql_877", "对账校验_877", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n848))

	n878 := SQLNode("sql_878", "库存同步_878", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, After(n870))

	n879 := SQLNode("sql_879", "报表推送_879", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 10},
		Desc:      "owner: data-team",
	}, After(n856))

	n880 := SQLNode("sql_880", "etl_dim_product_880", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_880"},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:      "owner: data-team",
	})

	n881 := HTTPNode("http_881", "dedup_events_881", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/881?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t881"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/881?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t881"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "每日 02:00 之后运行",
	}, AfterFailure(n858), After(n862), After(n865))

	n882 := DatasetNode("dataset_882", "对账校验_882", DatasetConfig{
		DatasetID:           "ds_882",
		DatasetName:         "ods_t_882",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d882", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
	}, After(n862))

	n883 := SQLNode("dataflow_883", "用户画像_883", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n866))

	n884 := SQLNode("sql_884", "对账校验_884", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, AfterFailure(n866))

	n885 := SQLNode("dataflow_885", "订单清洗_885", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n858))

	n886 := SQLNode("dataflow_886", "日志解析_886", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n862))

	n887 := SQLNode("sql_887", "dedup_events_887", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n857), AfterFailure(n865))

	n888 := SQLNode("sql_888", "dedup_events_888", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 5},
	}, After(n867), After(n881))

	n889 := SQLNode("sql_889", "订单清洗_889", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n860), After(n866))

	n890 := ParameterAssignmentNode("param_assign_890", "用户画像_890", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n871), After(n882), After(n883))

	n891 := PythonNode("python_891", "daily_sales_agg_891", PythonConfig{
		InputDatasets: []string{"ds_in_206"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_891_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		TimeoutMinutes: 30,
	}, After(n864), After(n890))

	n892 := SQLNode("sql_892", "etl_dim_product_892", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n862), AfterAny(n882))

	// DATA_QUALITY 节点 "daily_sales_agg_893" 以 task.json 透传
	n893 := RawTask("raw_893")

	n894 := SQLNode("shell_894", "对账校验_894", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n875), After(n890))

	n895 := SQLNode("sql_895", "渠道归因_895", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n890), AfterAny(n891))

	n896 := SQLNode("dataflow_896", "报表推送_896", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n877))

	n897 := SQLNode("dataflow_897", "daily_sales_agg_897", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n873))

	// 子工作流节点：引用已存在的工作流 700058
	n898 := SubWorkflowNode("subflow_898", "对账校验_898", SubWorkflowConfig{WorkflowID: "700058", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n870), AfterAny(n881))

	// 子工作流节点：引用已存在的工作流 700059
	n899 := SubWorkflowNode("subflow_899", "渠道归因_899", SubWorkflowConfig{WorkflowID: "700059", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n872), After(n874), AfterAny(n876))

	n900 := SQLNode("shell_900", "feature_build_900", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n871), After(n880))

	// 子工作流节点：引用已存在的工作流 700060
	n901 := SubWorkflowNode("subflow_901", "订单清洗_901", SubWorkflowConfig{WorkflowID: "700060", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n899))

	// 子工作流节点：引用已存在的工作流 700061
	n902 := SubWorkflowNode("subflow_902", "用户画像_902", SubWorkflowConfig{WorkflowID: "700061", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n898))

	n903 := SwitchNode("switch_903", "对账校验_903", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_904",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "44", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "sql_905", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
	}, After(n900))

	n904 := SQLNode("dataflow_904", "日志解析_904", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n903))

	n905 := SQLNode("sql_905", "用户画像_905", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n903), After(n892))

	n906 := HTTPNode("http_906", "risk_score_906", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/906?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t906"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n888))

	n907 := SQLNode("dataflow_907", "报表推送_907", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n878), AfterFailure(n885))

	n908 := SQLNode("shell_908", "渠道归因_908", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n907))

	n909 := SQLNode("sql_909", "daily_sales_agg_909", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n887), After(n894))

	n910 := SQLNode("dataflow_910", "订单清洗_910", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n886))

	n911 := SQLNode("sql_911", "feature_build_911", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n895))

	n912 := PythonNode("python_912", "etl_dim_product_912", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_912_out_1", DatasetID: "ds_912_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	})

	n913 := SQLNode("dataflow_913", "daily_sales_agg_913", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n896))

	n914 := SQLNode("db_dataflow_914", "risk_score_914", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n915 := PythonNode("python_915", "dedup_events_915", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_915_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		MemoryGB:       8,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 120,
	}, After(n887))

	n916 := PythonNode("python_916", "报表推送_916", PythonConfig{
		InputDatasets: []string{"ds_in_83", "ds_in_296"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_916_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_916_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	}, After(n907))

	n917 := SQLNode("dataflow_917", "库存同步_917", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n887), After(n912))

	n918 := SwitchNode("switch_918", "risk_score_918", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_919",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "dataflow_920", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n915))

	n919 := SQLNode("sql_919", "对账校验_919", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_919"},
		TimeoutMinutes: 60,
	}, After(n918))

	n920 := SQLNode("dataflow_920", "渠道归因_920", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n918), AfterAny(n894), After(n898))

	// DATA_QUALITY 节点 "etl_dim_product_921" 以 task.json 透传
	n921 := RawTask("raw_921")

	n922 := SQLNode("dataflow_922", "daily_sales_agg_922", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n894), After(n909))

	n923 := SQLNode("sql_923", "daily_sales_agg_923", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_20",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n913))

	n924 := SQLNode("shell_924", "用户画像_924", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n896), After(n910))

	n925 := SQLNode("shell_925", "用户画像_925", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n901))

	n926 := SQLNode("db_dataflow_926", "feature_build_926", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n919))

	n927 := HTTPNode("http_927", "日志解析_927", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/927?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t927"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n921), After(n925))

	n928 := SQLNode("sql_928", "订单清洗_928", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n916))

	n929 := SQLNode("shell_929", "daily_sales_agg_929", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n912), AfterAny(n916), After(n921))

	n930 := SQLNode("sql_930", "etl_dim_product_930", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, AfterFailure(n904), AfterFailure(n917))

	n931 := ParameterAssignmentNode("param_assign_931", "dedup_events_931", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 120,
	}, After(n907))

	n932 := SQLNode("shell_932", "etl_dim_product_932", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n905), After(n917))

	n933 := PythonNode("python_933", "对账校验_933", PythonConfig{
		InputDatasets: []string{"ds_in_2", "ds_in_269", "ds_in_191"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_933_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_933_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_933_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n914), After(n917))

	n934 := PythonNode("python_934", "库存同步_934", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_934_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_934_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_934_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
	}, AfterFailure(n912))

	n935 := ParameterAssignmentNode("param_assign_935", "订单清洗_935", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	})

	n936 := PythonNode("python_936", "feature_build_936", PythonConfig{
		InputDatasets: []string{"ds_in_151", "ds_in_494"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_936_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Retry:   RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n913), AfterFailure(n915))

	n937 := PythonNode("python_937", "对账校验_937", PythonConfig{
		InputDatasets: []string{"ds_in_454", "ds_in_9"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_937_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n914))

	n938 := SQLNode("dataflow_938", "库存同步_938", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n914))

	n939 := SQLNode("sql_939", "订单清洗_939", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n934))

	n940 := DatasetNode("dataset_940", "dedup_events_940", DatasetConfig{
		DatasetID:           "ds_940",
		DatasetName:         "ods_t_940",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d940", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes:      30,
	}, AfterAny(n921))

	n941 := SQLNode("dataflow_941", "对账校验_941", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n927), After(n940))

	n942 := SQLNode("shell_942", "对账校验_942", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n932))

	n943 := HTTPNode("http_943", "报表推送_943", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/943?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t943"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n929))

	n944 := PythonNode("python_944", "对账校验_944", PythonConfig{
		InputDatasets: []string{"ds_in_250", "ds_in_178"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_944_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_944_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		CPU:            0.5,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, AfterAny(n921), After(n923), After(n930))

	n945 := SQLNode("sql_945", "订单清洗_945", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_945"},
		TimeoutMinutes: 30,
	}, After(n943))

	// DATA_QUALITY 节点 "feature_build_946" 以 task.json 透传
	n946 := RawTask("raw_946", After(n924))

	n947 := SQLNode("sql_947", "库存同步_947", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n924), After(n929))

	n948 := SQLNode("sql_948", "risk_score_948", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n927))

	n949 := SQLNode("dataflow_949", "daily_sales_agg_949", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n928), After(n933))

	n950 := DatasetNode("dataset_950", "用户画像_950", DatasetConfig{
		DatasetID:           "ds_950",
		DatasetName:         "ods_t_950",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d950", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "owner: data-team",
	}, After(n936), After(n942))

	n951 := ParameterAssignmentNode("param_assign_951", "日志解析_951", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "每日 02:00 之后运行",
	}, After(n936))

	n952 := PythonNode("python_952", "对账校验_952", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_952_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n927), After(n934))

	n953 := SQLNode("sql_953", "订单清洗_953", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n932), AfterFailure(n948))

	n954 := SQLNode("db_dataflow_954", "对账校验_954", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n942))

	n955 := SQLNode("shell_955", "渠道归因_955", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n932))

	n956 := PythonNode("python_956", "feature_build_956", PythonConfig{
		InputDatasets: []string{"ds_in_76", "ds_in_363"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_956_out_1", DatasetID: "ds_956_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB:       1.5,
		TimeoutMinutes: 60,
	}, After(n955))

	n957 := SQLNode("dataflow_957", "对账校验_957", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n927))

	n958 := SQLNode("dataflow_958", "etl_dim_product_958", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n948))

	n959 := SQLNode("sql_959", "daily_sales_agg_959", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 10},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n942), After(n954), AfterFailure(n955))

	n960 := HTTPNode("http_960", "daily_sales_agg_960", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/960?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t960"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 60,
	}, After(n952), After(n956), After(n959))

	n961 := SwitchNode("switch_961", "用户画像_961", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_962",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "32", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "shell_963", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "每日 02:00 之后运行",
	}, After(n949))

	n962 := HTTPNode("http_962", "dedup_events_962", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/962?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t962"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/962?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t962"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n961))

	n963 := SQLNode("shell_963", "日志解析_963", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n961))

	n964 := PythonNode("python_964", "报表推送_964", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_964_out_1", DatasetID: "ds_964_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_964_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_964_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 60,
	}, After(n962))

	n965 := SQLNode("dataflow_965", "订单清洗_965", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n956))

	n966 := SQLNode("shell_966", "feature_build_966", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n962))

	n967 := SQLNode("dataflow_967", "daily_sales_agg_967", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n968 := SQLNode("sql_968", "daily_sales_agg_968", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n962))

	// 子工作流节点：引用已存在的工作流 700062
	n969 := SubWorkflowNode("subflow_969", "feature_build_969", SubWorkflowConfig{WorkflowID: "700062", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n952))

	n970 := PythonNode("python_970", "渠道归因_970", PythonConfig{
		InputDatasets: []string{"ds_in_466", "ds_in_334", "ds_in_450"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_970_out_1", DatasetID: "ds_970_1", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n946), After(n964))

	n971 := SwitchNode("switch_971", "etl_dim_product_971", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_972",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "26", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "dataflow_973", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, After(n961))

	n972 := PythonNode("python_972", "dedup_events_972", PythonConfig{
		InputDatasets: []string{"ds_in_72", "ds_in_92", "ds_in_360"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_972_out_1", DatasetID: "ds_972_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_972_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_972_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "每日 02:00 之后运行",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n971))

	n973 := SQLNode("dataflow_973", "用户画像_973", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n971))

	// 子工作流节点：引用已存在的工作流 700063
	n974 := SubWorkflowNode("subflow_974", "用户画像_974", SubWorkflowConfig{WorkflowID: "700063", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n945))

	n975 := PythonNode("python_975", "etl_dim_product_975", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_975_out_1", DatasetID: "ds_975_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n961), After(n971))

	n976 := SQLNode("sql_976", "订单清洗_976", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, AfterFailure(n947), AfterFailure(n959), After(n971))

	n977 := SQLNode("db_dataflow_977", "订单清洗_977", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n955))

	n978 := SwitchNode("switch_978", "feature_build_978", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "raw_979",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "72", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "dataflow_980", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, After(n973))

	// DATA_QUALITY 节点 "feature_build_979" 以 task.json 透传
	n979 := RawTask("raw_979", After(n978), After(n952), After(n960))

	n980 := SQLNode("dataflow_980", "risk_score_980", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n978))

	n981 := SQLNode("sql_981", "报表推送_981", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_981"},
	}, AfterFailure(n960), After(n968))

	// 子工作流节点：引用已存在的工作流 700064
	n982 := SubWorkflowNode("subflow_982", "报表推送_982", SubWorkflowConfig{WorkflowID: "700064", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n961))

	n983 := SQLNode("sql_983", "日志解析_983", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n966), After(n967))

	n984 := PythonNode("python_984", "渠道归因_984", PythonConfig{
		InputDatasets: []string{"ds_in_371", "ds_in_451", "ds_in_119"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_984_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, After(n968), After(n974))

	n985 := SQLNode("shell_985", "渠道归因_985", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n974))

	n986 := SQLNode("dataflow_986", "日志解析_986", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n979))

	n987 := SQLNode("sql_987", "daily_sales_agg_987", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_987"},
		Desc:      "每日 02:00 之后运行",
	}, After(n983))

	n988 := PythonNode("python_988", "dedup_events_988", PythonConfig{
		InputDatasets: []string{"ds_in_442"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_988_out_1", DatasetID: "ds_988_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_988_out_2", DatasetID: "ds_988_2", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID:  "img-py39-2",
		CPU:      2,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, AfterFailure(n982))

	n989 := SubWorkflowNode("loop_989", "daily_sales_agg_989", SubWorkflowConfig{WorkflowID: "9loop_989"}, AfterAny(n970))

	n990 := SQLNode("shell_990", "订单清洗_990", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n977))

	// 子工作流节点：引用已存在的工作流 700066
	n991 := SubWorkflowNode("subflow_991", "feature_build_991", SubWorkflowConfig{WorkflowID: "700066", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n983), After(n990))

	n992 := ParameterAssignmentNode("param_assign_992", "用户画像_992", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, AfterAny(n966))

	n993 := SQLNode("dataflow_993", "对账校验_993", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n963))

	n994 := SQLNode("sql_994", "dedup_events_994", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_994"},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n966), After(n993))

	n995 := SQLNode("db_dataflow_995", "etl_dim_product_995", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n988))

	n996 := SQLNode("shell_996", "dedup_events_996", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n982))

	n997 := SwitchNode("switch_997", "库存同步_997", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_998",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "68", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "dataflow_999", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n976))

	n998 := PythonNode("python_998", "dedup_events_998", PythonConfig{
		InputDatasets: []string{"ds_in_158", "ds_in_115"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_998_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_998_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_998_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
	}, After(n997))

	n999 := SQLNode("dataflow_999", "对账校验_999", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n997))

	n1000 := SQLNode("shell_1000", "etl_dim_product_1000", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n982))

	n1001 := SQLNode("db_dataflow_1001", "订单清洗_1001", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n976))

	n1002 := PythonNode("python_1002", "报表推送_1002", PythonConfig{
		InputDatasets: []string{"ds_in_484"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1002_out_1", DatasetID: "ds_1002_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1002_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1002_out_3", DatasetID: "ds_1002_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 60,
	}, After(n980))

	n1003 := PythonNode("python_1003", "daily_sales_agg_1003", PythonConfig{
		InputDatasets: []string{"ds_in_82", "ds_in_143", "ds_in_172"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1003_out_1", DatasetID: "ds_1003_1", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1003_out_2", DatasetID: "ds_1003_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1003_out_3", DatasetID: "ds_1003_3", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-2",
	}, After(n973))

	n1004 := SQLNode("sql_1004", "dedup_events_1004", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_10",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n983))

	n1005 := SQLNode("sql_1005", "dedup_events_1005", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n976))

	n1006 := ParameterAssignmentNode("param_assign_1006", "报表推送_1006", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n994))

	n1007 := SQLNode("sql_1007", "feature_build_1007", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_5",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1007"},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n981), AfterFailure(n987), After(n997))

	n1008 := SQLNode("sql_1008", "etl_dim_product_1008", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n982), After(n1006))

	n1009 := PythonNode("python_1009", "日志解析_1009", PythonConfig{
		InputDatasets: []string{"ds_in_267", "ds_in_426"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1009_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n985), After(n1005))

	n1010 := SQLNode("db_dataflow_1010", "feature_build_1010", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1002), After(n1006))

	n1011 := SQLNode("dataflow_1011", "feature_build_1011", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n989))

	n1012 := SQLNode("shell_1012", "库存同步_1012", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n988), After(n998))

	n1013 := SQLNode("dataflow_1013", "risk_score_1013", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1014 := PythonNode("python_1014", "报表推送_1014", PythonConfig{
		InputDatasets: []string{"ds_in_260", "ds_in_109"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1014_out_1", DatasetID: "ds_1014_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1014_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
	}, After(n1010))

	n1015 := SQLNode("dataflow_1015", "报表推送_1015", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n993))

	n1016 := SQLNode("sql_1016", "报表推送_1016", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n1009))

	n1017 := SQLNode("dataflow_1017", "日志解析_1017", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1010))

	n1018 := SQLNode("sql_1018", "库存同步_1018", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n998))

	n1019 := PythonNode("python_1019", "risk_score_1019", PythonConfig{
		InputDatasets: []string{"ds_in_341", "ds_in_124"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1019_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1019_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "owner: data-team",
		TimeoutMinutes: 60,
	}, After(n995))

	n1020 := SwitchNode("switch_1020", "etl_dim_product_1020", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_1021",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "sql_1022", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1005), AfterAny(n1011))

	n1021 := SQLNode("shell_1021", "dedup_events_1021", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1020))

	n1022 := SQLNode("sql_1022", "订单清洗_1022", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1020))

	n1023 := PythonNode("python_1023", "用户画像_1023", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1023_out_1", DatasetID: "ds_1023_1", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1023_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1023_out_3", DatasetID: "ds_1023_3", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		Desc: "每日 02:00 之后运行",
	}, AfterFailure(n993), After(n999))

	n1024 := SQLNode("dataflow_1024", "etl_dim_product_1024", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1025 := SQLNode("shell_1025", "daily_sales_agg_1025", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1006))

	n1026 := SQLNode("sql_1026", "用户画像_1026", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n1008))

	n1027 := HTTPNode("http_1027", "etl_dim_product_1027", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1027?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1027"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, AfterFailure(n1006), After(n1017))

	// 子工作流节点：引用已存在的工作流 700067
	n1028 := SubWorkflowNode("subflow_1028", "渠道归因_1028", SubWorkflowConfig{WorkflowID: "700067", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n999), After(n1014), After(n1025))

	n1029 := SQLNode("dataflow_1029", "dedup_events_1029", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1027))

	n1030 := SQLNode("sql_1030", "feature_build_1030", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_1030"},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	})

	n1031 := SQLNode("dataflow_1031", "用户画像_1031", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1019))

	n1032 := PythonNode("python_1032", "用户画像_1032", PythonConfig{
		InputDatasets: []string{"ds_in_101"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1032_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1032_out_2", DatasetID: "ds_1032_2", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   4,
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n1010), After(n1016), After(n1021))

	n1033 := PythonNode("python_1033", "daily_sales_agg_1033", PythonConfig{
		InputDatasets: []string{"ds_in_364", "ds_in_46"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1033_out_1", DatasetID: "ds_1033_1", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1033_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		MemoryGB:       4,
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	})

	n1034 := SQLNode("dataflow_1034", "etl_dim_product_1034", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1013))

	n1035 := PythonNode("python_1035", "对账校验_1035", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1035_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1035_out_2", DatasetID: "ds_1035_2", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1035_out_3", DatasetID: "ds_1035_3", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 8,
	}, After(n1032))

	n1036 := SQLNode("sql_1036", "日志解析_1036", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1018))

	n1037 := SQLNode("shell_1037", "feature_build_1037", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1012), AfterFailure(n1029))

	n1038 := SQLNode("sql_1038", "库存同步_1038", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, AfterFailure(n1013))

	n1039 := SQLNode("shell_1039", "用户画像_1039", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1029), After(n1034))

	n1040 := PythonNode("python_1040", "日志解析_1040", PythonConfig{
		InputDatasets: []string{"ds_in_175"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1040_out_1", DatasetID: "ds_1040_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 1.5,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n1027), After(n1032))

	n1041 := PythonNode("python_1041", "日志解析_1041", PythonConfig{
		InputDatasets: []string{"ds_in_111", "ds_in_84", "ds_in_409"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1041_out_1", DatasetID: "ds_1041_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1041_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1041_out_3", DatasetID: "ds_1041_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "path C:\\data\\in",
	}, After(n1019), AfterAny(n1031))

	n1042 := SQLNode("sql_1042", "feature_build_1042", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1042"},
		Desc:      "owner: data-team",
	}, After(n1033))

	n1043 := SwitchNode("switch_1043", "渠道归因_1043", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "db_dataflow_1044",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "56", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_1045", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
	}, After(n1033))

	n1044 := SQLNode("db_dataflow_1044", "用户画像_1044", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1043))

	n1045 := PythonNode("python_1045", "feature_build_1045", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1045_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1045_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1045_out_3", DatasetID: "ds_1045_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:      4,
		MemoryGB: 4,
	}, After(n1043), After(n1029))

	n1046 := PythonNode("python_1046", "feature_build_1046", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1046_out_1", DatasetID: "ds_1046_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1046_out_2", DatasetID: "ds_1046_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
	}, After(n1022), After(n1027))

	n1047 := SQLNode("dataflow_1047", "日志解析_1047", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1021))

	n1048 := SQLNode("sql_1048", "对账校验_1048", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	})

	n1049 := PythonNode("python_1049", "risk_score_1049", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1049_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1049_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1049_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n1045))

	n1050 := PythonNode("python_1050", "用户画像_1050", PythonConfig{
		InputDatasets: []string{"ds_in_442", "ds_in_73", "ds_in_48"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1050_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1050_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1050_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       4,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 30,
	}, After(n1020), After(n1047))

	n1051 := SQLNode("shell_1051", "dedup_events_1051", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1052 := SubWorkflowNode("loop_1052", "feature_build_1052", SubWorkflowConfig{WorkflowID: "9loop_1052"}, After(n1048))

	n1053 := SQLNode("dataflow_1053", "用户画像_1053", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1035))

	n1054 := SQLNode("sql_1054", "feature_build_1054", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_10",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1054"},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1044))

	n1055 := SQLNode("sql_1055", "库存同步_1055", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1033))

	n1056 := PythonNode("python_1056", "对账校验_1056", PythonConfig{
		InputDatasets: []string{"ds_in_340", "ds_in_326", "ds_in_318"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1056_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "path C:\\data\\in",
	}, After(n1044))

	n1057 := SQLNode("dataflow_1057", "订单清洗_1057", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1041))

	n1058 := PythonNode("python_1058", "dedup_events_1058", PythonConfig{
		InputDatasets: []string{"ds_in_203"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1058_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1058_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Desc:  "每日 02:00 之后运行",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1037))

	n1059 := SQLNode("dataflow_1059", "库存同步_1059", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1051), AfterAny(n1058))

	n1060 := HTTPNode("http_1060", "risk_score_1060", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1060?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1060"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1060?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1060"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:  "path C:\\data\\in",
	}, AfterAny(n1033))

	n1061 := SQLNode("shell_1061", "用户画像_1061", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1044))

	n1062 := PythonNode("python_1062", "dedup_events_1062", PythonConfig{
		InputDatasets: []string{"ds_in_96", "ds_in_124", "ds_in_481"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1062_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1062_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       1.5,
		TimeoutMinutes: 30,
	})

	n1063 := PythonNode("python_1063", "用户画像_1063", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1063_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		CPU:            0.5,
		MemoryGB:       4,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n1041))

	n1064 := SQLNode("shell_1064", "daily_sales_agg_1064", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1046), After(n1053), After(n1058))

	n1065 := PythonNode("python_1065", "订单清洗_1065", PythonConfig{
		InputDatasets: []string{"ds_in_77", "ds_in_294"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1065_out_1", DatasetID: "ds_1065_1", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1065_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n1046))

	n1066 := SQLNode("dataflow_1066", "渠道归因_1066", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1040))

	n1067 := SQLNode("dataflow_1067", "feature_build_1067", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1041))

	n1068 := PythonNode("python_1068", "报表推送_1068", PythonConfig{
		InputDatasets: []string{"ds_in_496"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1068_out_1", DatasetID: "ds_1068_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1068_out_2", DatasetID: "ds_1068_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 30,
	}, After(n1040))

	n1069 := PythonNode("python_1069", "报表推送_1069", PythonConfig{
		InputDatasets: []string{"ds_in_226"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1069_out_1", DatasetID: "ds_1069_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1069_out_2", DatasetID: "ds_1069_2", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_1069_out_3", DatasetID: "ds_1069_3", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
	}, AfterFailure(n1048), After(n1061))

	n1070 := PythonNode("python_1070", "daily_sales_agg_1070", PythonConfig{
		InputDatasets: []string{"ds_in_398", "ds_in_295", "ds_in_398"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1070_out_1", DatasetID: "ds_1070_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1070_out_2", DatasetID: "ds_1070_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_1070_out_3", DatasetID: "ds_1070_3", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
	}, After(n1064))

	n1071 := SQLNode("dataflow_1071", "渠道归因_1071", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1059), After(n1063))

	// 子工作流节点：引用已存在的工作流 700069
	n1072 := SubWorkflowNode("subflow_1072", "渠道归因_1072", SubWorkflowConfig{WorkflowID: "700069", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1059))

	n1073 := SQLNode("sql_1073", "对账校验_1073", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1044))

	n1074 := PythonNode("python_1074", "etl_dim_product_1074", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1074_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1074_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	}, After(n1072))

	n1075 := SQLNode("shell_1075", "日志解析_1075", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1050))

	n1076 := SQLNode("dataflow_1076", "报表推送_1076", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1059))

	n1077 := SQLNode("sql_1077", "用户画像_1077", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	})

	n1078 := SQLNode("dataflow_1078", "对账校验_1078", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1077))

	n1079 := DatasetNode("dataset_1079", "dedup_events_1079", DatasetConfig{
		DatasetID:           "ds_1079",
		DatasetName:         "ods_t_1079",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1079", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "增量同步\n失败时重试",
	}, After(n1067), After(n1077))

	n1080 := SQLNode("dataflow_1080", "对账校验_1080", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1058), After(n1065))

	n1081 := HTTPNode("http_1081", "报表推送_1081", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1081?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1081"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n1064))

	n1082 := SQLNode("sql_1082", "库存同步_1082", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "每日 02:00 之后运行",
	}, After(n1055), After(n1064))

	n1083 := SwitchNode("switch_1083", "risk_score_1083", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1084",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "69", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "switch_1085", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	})

	n1084 := SQLNode("sql_1084", "日志解析_1084", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1084"},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1083))

	n1085 := SwitchNode("switch_1085", "risk_score_1085", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1086",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "27", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "shell_1087", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
	}, After(n1083))

	n1086 := SQLNode("dataflow_1086", "dedup_events_1086", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1085))

	n1087 := SQLNode("shell_1087", "用户画像_1087", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1085), After(n1060))

	n1088 := SQLNode("sql_1088", "日志解析_1088", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1088"},
	}, After(n1069), After(n1076))

	n1089 := SQLNode("sql_1089", "日志解析_1089", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1089"},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	}, After(n1072), After(n1086))

	n1090 := SQLNode("sql_1090", "用户画像_1090", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n1064))

	n1091 := SQLNode("sql_1091", "日志解析_1091", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	})

	n1092 := SQLNode("dataflow_1092", "库存同步_1092", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1078))

	// 子工作流节点：引用已存在的工作流 700070
	n1093 := SubWorkflowNode("subflow_1093", "etl_dim_product_1093", SubWorkflowConfig{WorkflowID: "700070", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1083), After(n1085), After(n1088))

	n1094 := SQLNode("sql_1094", "对账校验_1094", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1094"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1081))

	n1095 := SQLNode("sql_1095", "对账校验_1095", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1082))

	n1096 := PythonNode("python_1096", "risk_score_1096", PythonConfig{
		InputDatasets: []string{"ds_in_329"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1096_out_1", DatasetID: "ds_1096_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1096_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1096_out_3", DatasetID: "ds_1096_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n1068), After(n1086))

	n1097 := SQLNode("sql_1097", "渠道归因_1097", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterFailure(n1072), AfterFailure(n1078))

	n1098 := PythonNode("python_1098", "库存同步_1098", PythonConfig{
		InputDatasets: []string{"ds_in_232", "ds_in_1"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1098_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1098_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1096))

	n1099 := PythonNode("python_1099", "渠道归因_1099", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1099_out_1", DatasetID: "ds_1099_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1099_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		CPU:            0.5,
		TimeoutMinutes: 30,
	}, After(n1087), After(n1089))

	n1100 := SQLNode("db_dataflow_1100", "库存同步_1100", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1091))

	n1101 := SQLNode("sql_1101", "订单清洗_1101", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n1072), After(n1073), After(n1086))

	n1102 := SQLNode("dataflow_1102", "订单清洗_1102", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1099))

	n1103 := SQLNode("dataflow_1103", "dedup_events_1103", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1073))

	n1104 := SQLNode("sql_1104", "feature_build_1104", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, After(n1091), After(n1102))

	n1105 := SQLNode("sql_1105", "日志解析_1105", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n1093))

	n1106 := SQLNode("dataflow_1106", "feature_build_1106", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1100))

	n1107 := PythonNode("python_1107", "渠道归因_1107", PythonConfig{
		InputDatasets: []string{"ds_in_13"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1107_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1107_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 30,
	}, After(n1080))

	n1108 := SQLNode("dataflow_1108", "用户画像_1108", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1094))

	n1109 := SQLNode("shell_1109", "订单清洗_1109", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1086), After(n1095), After(n1099))

	n1110 := SQLNode("sql_1110", "feature_build_1110", SQLConfig{
		ConnID:         "conn_19",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1107))

	n1111 := SQLNode("sql_1111", "库存同步_1111", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1111"},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 10},
		Desc:      "owner: data-team",
	}, After(n1109))

	n1112 := SwitchNode("switch_1112", "对账校验_1112", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_1113",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "shell_1114", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	}, AfterFailure(n1083))

	n1113 := SQLNode("shell_1113", "用户画像_1113", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1112))

	n1114 := SQLNode("shell_1114", "daily_sales_agg_1114", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1112))

	n1115 := PythonNode("python_1115", "渠道归因_1115", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1115_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1104))

	n1116 := SQLNode("dataflow_1116", "feature_build_1116", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1093))

	n1117 := SQLNode("shell_1117", "订单清洗_1117", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1087), After(n1113))

	n1118 := PythonNode("python_1118", "对账校验_1118", PythonConfig{
		InputDatasets: []string{"ds_in_176", "ds_in_46"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1118_out_1", DatasetID: "ds_1118_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1092), AfterFailure(n1111))

	// 子工作流节点：引用已存在的工作流 700071
	n1119 := SubWorkflowNode("subflow_1119", "对账校验_1119", SubWorkflowConfig{WorkflowID: "700071", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1101), After(n1111))

	n1120 := PythonNode("python_1120", "渠道归因_1120", PythonConfig{
		InputDatasets: []string{"ds_in_41", "ds_in_129"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1120_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1120_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1120_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 30,
	}, After(n1095))

	n1121 := SwitchNode("switch_1121", "对账校验_1121", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1122",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "switch_1123", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	})

	n1122 := PythonNode("python_1122", "daily_sales_agg_1122", PythonConfig{
		InputDatasets: []string{"ds_in_282"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1122_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1122_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     4,
		Retry:   RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n1121))

	n1123 := SwitchNode("switch_1123", "etl_dim_product_1123", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "switch_1124",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "99", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "dataflow_1125", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1121), After(n1108), After(n1114))

	n1124 := SwitchNode("switch_1124", "订单清洗_1124", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1125",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "7", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "switch_1126", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, After(n1123))

	n1125 := SQLNode("dataflow_1125", "feature_build_1125", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1123), After(n1124))

	n1126 := SwitchNode("switch_1126", "渠道归因_1126", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1127",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "52", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "switch_1128", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1124))

	n1127 := PythonNode("python_1127", "库存同步_1127", PythonConfig{
		InputDatasets: []string{"ds_in_452", "ds_in_38", "ds_in_393"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1127_out_1", DatasetID: "ds_1127_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1127_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n1126))

	n1128 := SwitchNode("switch_1128", "feature_build_1128", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1129",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "26", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "db_dataflow_1130", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:  "每日 02:00 之后运行",
	}, After(n1126))

	n1129 := SQLNode("dataflow_1129", "用户画像_1129", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1128))

	n1130 := SQLNode("db_dataflow_1130", "报表推送_1130", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1128), After(n1122))

	n1131 := PythonNode("python_1131", "订单清洗_1131", PythonConfig{
		InputDatasets: []string{"ds_in_50", "ds_in_279", "ds_in_330"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1131_out_1", DatasetID: "ds_1131_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 1.5,
		Desc:     "每日 02:00 之后运行",
	}, After(n1124))

	n1132 := SQLNode("sql_1132", "用户画像_1132", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1132"},
	}, After(n1123))

	n1133 := SQLNode("dataflow_1133", "报表推送_1133", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1111))

	n1134 := SQLNode("shell_1134", "日志解析_1134", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1123), After(n1130))

	n1135 := HTTPNode("http_1135", "daily_sales_agg_1135", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1135?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1135"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	})

	n1136 := SQLNode("sql_1136", "用户画像_1136", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1136"},
		Desc:      "path C:\\data\\in",
	}, After(n1106), After(n1116))

	n1137 := PythonNode("python_1137", "订单清洗_1137", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1137_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1137_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		MemoryGB:       8,
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n1112), After(n1130))

	n1138 := DatasetNode("dataset_1138", "库存同步_1138", DatasetConfig{
		DatasetID:           "ds_1138",
		DatasetName:         "ods_t_1138",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1138", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:                "增量同步\n失败时重试",
	}, AfterAny(n1109), After(n1118))

	// 子工作流节点：引用已存在的工作流 700072
	n1139 := SubWorkflowNode("subflow_1139", "etl_dim_product_1139", SubWorkflowConfig{WorkflowID: "700072", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterAny(n1111), AfterFailure(n1119))

	n1140 := SQLNode("sql_1140", "用户画像_1140", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1125))

	n1141 := SQLNode("dataflow_1141", "库存同步_1141", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1123))

	n1142 := SQLNode("sql_1142", "日志解析_1142", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_1142"},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1137), AfterFailure(n1141))

	n1143 := SwitchNode("switch_1143", "feature_build_1143", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1144",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "78", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "http_1145", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	}, After(n1134), After(n1139), After(n1141))

	n1144 := SQLNode("sql_1144", "dedup_events_1144", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_11",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n1143))

	n1145 := HTTPNode("http_1145", "daily_sales_agg_1145", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1145?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1145"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1145?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1145"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1143))

	n1146 := SQLNode("sql_1146", "用户画像_1146", SQLConfig{
		ConnID:         "conn_19",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1123), After(n1144))

	n1147 := SQLNode("db_dataflow_1147", "etl_dim_product_1147", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1119), After(n1146))

	// 子工作流节点：引用已存在的工作流 700073
	n1148 := SubWorkflowNode("subflow_1148", "订单清洗_1148", SubWorkflowConfig{WorkflowID: "700073", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1126))

	n1149 := SQLNode("dataflow_1149", "risk_score_1149", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1140))

	n1150 := SQLNode("sql_1150", "日志解析_1150", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1121), AfterFailure(n1136), After(n1141))

	n1151 := PythonNode("python_1151", "报表推送_1151", PythonConfig{
		InputDatasets: []string{"ds_in_448", "ds_in_146"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1151_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1151_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, AfterFailure(n1146))

	n1152 := SQLNode("sql_1152", "daily_sales_agg_1152", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1139))

	n1153 := PythonNode("python_1153", "etl_dim_product_1153", PythonConfig{
		InputDatasets: []string{"ds_in_181", "ds_in_351", "ds_in_10"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1153_out_1", DatasetID: "ds_1153_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1153_out_2", DatasetID: "ds_1153_2", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 120,
	}, AfterFailure(n1136), After(n1138), AfterAny(n1143))

	n1154 := SQLNode("shell_1154", "报表推送_1154", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1155 := PythonNode("python_1155", "库存同步_1155", PythonConfig{
		InputDatasets: []string{"ds_in_120"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1155_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1155_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n1127), After(n1152))

	n1156 := PythonNode("python_1156", "risk_score_1156", PythonConfig{
		InputDatasets: []string{"ds_in_225"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1156_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1156_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1151))

	n1157 := PythonNode("python_1157", "用户画像_1157", PythonConfig{
		InputDatasets: []string{"ds_in_485", "ds_in_467", "ds_in_364"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1157_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1157_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1157_out_3", DatasetID: "ds_1157_3", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      4,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n1152))

	n1158 := PythonNode("python_1158", "etl_dim_product_1158", PythonConfig{
		InputDatasets: []string{"ds_in_343", "ds_in_393"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1158_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1158_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       4,
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1131))

	n1159 := SQLNode("sql_1159", "risk_score_1159", SQLConfig{
		ConnID:         "conn_7",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n1148))

	n1160 := SQLNode("dataflow_1160", "feature_build_1160", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1150))

	n1161 := SQLNode("dataflow_1161", "渠道归因_1161", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1132), After(n1138), After(n1139))

	n1162 := SubWorkflowNode("loop_1162", "库存同步_1162", SubWorkflowConfig{WorkflowID: "9loop_1162"}, After(n1152))

	// 子工作流节点：引用已存在的工作流 700075
	n1163 := SubWorkflowNode("subflow_1163", "报表推送_1163", SubWorkflowConfig{WorkflowID: "700075", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1160))

	n1164 := SQLNode("shell_1164", "dedup_events_1164", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1137), After(n1141), After(n1154))

	n1165 := HTTPNode("http_1165", "feature_build_1165", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1165?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1165"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1165?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1165"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "owner: data-team",
	}, After(n1142), After(n1147), After(n1160))

	n1166 := HTTPNode("http_1166", "etl_dim_product_1166", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1166?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1166"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n1138), After(n1146))

	n1167 := PythonNode("python_1167", "用户画像_1167", PythonConfig{
		InputDatasets: []string{"ds_in_190"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1167_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1167_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 4,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n1144))

	n1168 := HTTPNode("http_1168", "对账校验_1168", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1168?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1168"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1168?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1168"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, AfterAny(n1160))

	n1169 := PythonNode("python_1169", "库存同步_1169", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1169_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1169_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1169_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1152), After(n1154), After(n1156))

	n1170 := SQLNode("sql_1170", "报表推送_1170", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1145))

	n1171 := SQLNode("dataflow_1171", "渠道归因_1171", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1163))

	n1172 := PythonNode("python_1172", "对账校验_1172", PythonConfig{
		InputDatasets: []string{"ds_in_22"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1172_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1172_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1172_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 4,
		Desc:     "path C:\\data\\in",
	}, AfterFailure(n1154))

	n1173 := HTTPNode("http_1173", "订单清洗_1173", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1173?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1173"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, AfterFailure(n1162), After(n1166))

	// 子工作流节点：引用已存在的工作流 700076
	n1174 := SubWorkflowNode("subflow_1174", "对账校验_1174", SubWorkflowConfig{WorkflowID: "700076", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1144), After(n1148), After(n1165))

	n1175 := SQLNode("dataflow_1175", "dedup_events_1175", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1176 := SwitchNode("switch_1176", "日志解析_1176", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1177",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "55", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "shell_1178", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, After(n1151))

	n1177 := SQLNode("dataflow_1177", "daily_sales_agg_1177", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1176), After(n1153), After(n1164), After(n1172))

	n1178 := SQLNode("shell_1178", "日志解析_1178", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1176), After(n1167), After(n1168))

	// DATA_QUALITY 节点 "日志解析_1179" 以 task.json 透传
	n1179 := RawTask("raw_1179", After(n1151))

	n1180 := HTTPNode("http_1180", "库存同步_1180", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1180?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1180"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1180?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1180"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1153))

	n1181 := PythonNode("python_1181", "dedup_events_1181", PythonConfig{
		InputDatasets: []string{"ds_in_226", "ds_in_135", "ds_in_31"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1181_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		CPU:            0.5,
		Desc:           "owner: data-team",
		TimeoutMinutes: 60,
	}, After(n1157), After(n1158))

	n1182 := SQLNode("db_dataflow_1182", "日志解析_1182", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1165))

	n1183 := SQLNode("dataflow_1183", "对账校验_1183", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1162), AfterAny(n1176))

	n1184 := SQLNode("dataflow_1184", "risk_score_1184", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1166), AfterFailure(n1180))

	n1185 := HTTPNode("http_1185", "库存同步_1185", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1185?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1185"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1185?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1185"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n1170))

	n1186 := SQLNode("db_dataflow_1186", "渠道归因_1186", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1163))

	n1187 := SQLNode("shell_1187", "对账校验_1187", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1176))

	n1188 := SQLNode("sql_1188", "feature_build_1188", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1188"},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "增量同步\n失败时重试",
	}, After(n1165))

	n1189 := SQLNode("sql_1189", "对账校验_1189", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterFailure(n1170), After(n1177))

	n1190 := PythonNode("python_1190", "订单清洗_1190", PythonConfig{
		InputDatasets: []string{"ds_in_460"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1190_out_1", DatasetID: "ds_1190_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1190_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n1174))

	n1191 := SQLNode("shell_1191", "日志解析_1191", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1188))

	// 子工作流节点：引用已存在的工作流 700077
	n1192 := SubWorkflowNode("subflow_1192", "dedup_events_1192", SubWorkflowConfig{WorkflowID: "700077", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterFailure(n1164))

	n1193 := PythonNode("python_1193", "订单清洗_1193", PythonConfig{
		InputDatasets: []string{"ds_in_300", "ds_in_459"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1193_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1193_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 60,
	}, AfterFailure(n1164), AfterFailure(n1173))

	n1194 := SQLNode("sql_1194", "日志解析_1194", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	})

	n1195 := SQLNode("sql_1195", "订单清洗_1195", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1185), After(n1190), AfterAny(n1192))

	n1196 := SQLNode("dataflow_1196", "订单清洗_1196", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1171))

	n1197 := SQLNode("shell_1197", "feature_build_1197", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1184))

	n1198 := ParameterAssignmentNode("param_assign_1198", "daily_sales_agg_1198", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "owner: data-team",
	}, After(n1185), After(n1193), AfterAny(n1196))

	n1199 := PythonNode("python_1199", "用户画像_1199", PythonConfig{
		InputDatasets: []string{"ds_in_411"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1199_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1199_out_2", DatasetID: "ds_1199_2", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n1189))

	// 子工作流节点：引用已存在的工作流 700078
	n1200 := SubWorkflowNode("subflow_1200", "etl_dim_product_1200", SubWorkflowConfig{WorkflowID: "700078", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1179))

	n1201 := SQLNode("dataflow_1201", "日志解析_1201", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1179))

	n1202 := HTTPNode("http_1202", "对账校验_1202", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1202?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1202"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1202?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1202"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "owner: data-team",
	}, After(n1173))

	n1203 := PythonNode("python_1203", "库存同步_1203", PythonConfig{
		InputDatasets: []string{"ds_in_111", "ds_in_89"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1203_out_1", DatasetID: "ds_1203_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 60,
	}, After(n1173), After(n1174), AfterAny(n1187))

	n1204 := SQLNode("shell_1204", "对账校验_1204", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1190))

	n1205 := PythonNode("python_1205", "用户画像_1205", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1205_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		CPU:     4,
		Desc:    "path C:\\data\\in",
	}, After(n1181), AfterAny(n1197))

	n1206 := SQLNode("dataflow_1206", "订单清洗_1206", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1197))

	n1207 := ParameterAssignmentNode("param_assign_1207", "日志解析_1207", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1199), After(n1205))

	n1208 := SQLNode("shell_1208", "etl_dim_product_1208", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1180), After(n1192))

	n1209 := HTTPNode("http_1209", "etl_dim_product_1209", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1209?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1209"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1184), After(n1193))

	n1210 := SQLNode("sql_1210", "dedup_events_1210", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_5",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n1199), After(n1206))

	n1211 := SQLNode("sql_1211", "日志解析_1211", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n1204))

	n1212 := SQLNode("sql_1212", "对账校验_1212", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 5},
		Desc:      "每日 02:00 之后运行",
	}, After(n1183), After(n1207))

	n1213 := HTTPNode("http_1213", "dedup_events_1213", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1213?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1213"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n1185), After(n1186))

	n1214 := SQLNode("shell_1214", "etl_dim_product_1214", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1186))

	n1215 := PythonNode("python_1215", "订单清洗_1215", PythonConfig{
		InputDatasets: []string{"ds_in_114", "ds_in_271"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1215_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1215_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 1.5,
		Desc:     "每日 02:00 之后运行",
	}, After(n1211))

	n1216 := SQLNode("db_dataflow_1216", "报表推送_1216", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1213))

	n1217 := SQLNode("sql_1217", "订单清洗_1217", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1187), After(n1188))

	n1218 := SQLNode("sql_1218", "报表推送_1218", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n1193), After(n1205), After(n1212))

	// 子工作流节点：引用已存在的工作流 700079
	n1219 := SubWorkflowNode("subflow_1219", "用户画像_1219", SubWorkflowConfig{WorkflowID: "700079", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1204))

	n1220 := HTTPNode("http_1220", "订单清洗_1220", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1220?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1220"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1220?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1220"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, After(n1206))

	n1221 := PythonNode("python_1221", "feature_build_1221", PythonConfig{
		InputDatasets: []string{"ds_in_469", "ds_in_3"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1221_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1221_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1221_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n1193), After(n1200), After(n1219))

	n1222 := SQLNode("dataflow_1222", "对账校验_1222", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1193))

	n1223 := PythonNode("python_1223", "risk_score_1223", PythonConfig{
		InputDatasets: []string{"ds_in_284", "ds_in_356", "ds_in_256"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1223_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1223_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, AfterFailure(n1201))

	n1224 := PythonNode("python_1224", "daily_sales_agg_1224", PythonConfig{
		InputDatasets: []string{"ds_in_292", "ds_in_68", "ds_in_218"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1224_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "owner: data-team",
	}, After(n1201), AfterAny(n1207))

	n1225 := PythonNode("python_1225", "feature_build_1225", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1225_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1225_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1225_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1196))

	n1226 := PythonNode("python_1226", "risk_score_1226", PythonConfig{
		InputDatasets: []string{"ds_in_17", "ds_in_10", "ds_in_101"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1226_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1226_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 1.5,
		Desc:     "每日 02:00 之后运行",
	}, After(n1202), After(n1215))

	n1227 := HTTPNode("http_1227", "库存同步_1227", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1227?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1227"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:  "owner: data-team",
	}, AfterAny(n1206))

	n1228 := SQLNode("shell_1228", "订单清洗_1228", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1203), After(n1207))

	n1229 := HTTPNode("http_1229", "daily_sales_agg_1229", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1229?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1229"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n1201))

	n1230 := SQLNode("dataflow_1230", "risk_score_1230", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1220), AfterAny(n1228))

	n1231 := PythonNode("python_1231", "feature_build_1231", PythonConfig{
		InputDatasets: []string{"ds_in_248"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1231_out_1", DatasetID: "ds_1231_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1231_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1231_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		CPU:      0.5,
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	}, AfterAny(n1210))

	n1232 := ParameterAssignmentNode("param_assign_1232", "渠道归因_1232", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, AfterFailure(n1205))

	n1233 := HTTPNode("http_1233", "用户画像_1233", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1233?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1233"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "owner: data-team",
	}, After(n1220))

	n1234 := DatasetNode("dataset_1234", "dedup_events_1234", DatasetConfig{
		DatasetID:           "ds_1234",
		DatasetName:         "ods_t_1234",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1234", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "path C:\\data\\in",
	}, After(n1218), After(n1221))

	n1235 := PythonNode("python_1235", "daily_sales_agg_1235", PythonConfig{
		InputDatasets: []string{"ds_in_135"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1235_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1235_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
	}, After(n1210))

	n1236 := SQLNode("dataflow_1236", "用户画像_1236", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1234))

	n1237 := SQLNode("sql_1237", "daily_sales_agg_1237", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1211))

	n1238 := SQLNode("shell_1238", "etl_dim_product_1238", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1231))

	// 子工作流节点：引用已存在的工作流 700080
	n1239 := SubWorkflowNode("subflow_1239", "用户画像_1239", SubWorkflowConfig{WorkflowID: "700080", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1227), After(n1228))

	n1240 := SQLNode("sql_1240", "对账校验_1240", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1239))

	n1241 := SQLNode("dataflow_1241", "etl_dim_product_1241", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1236))

	n1242 := PythonNode("python_1242", "用户画像_1242", PythonConfig{
		InputDatasets: []string{"ds_in_472", "ds_in_449"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1242_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
	}, After(n1230))

	n1243 := HTTPNode("http_1243", "用户画像_1243", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1243?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1243"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 30,
	})

	n1244 := SubWorkflowNode("loop_1244", "feature_build_1244", SubWorkflowConfig{WorkflowID: "9loop_1244"}, After(n1230))

	// 子工作流节点：引用已存在的工作流 700082
	n1245 := SubWorkflowNode("subflow_1245", "渠道归因_1245", SubWorkflowConfig{WorkflowID: "700082", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1230))

	n1246 := SQLNode("shell_1246", "risk_score_1246", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1222), After(n1225))

	n1247 := SQLNode("dataflow_1247", "渠道归因_1247", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1237))

	n1248 := PythonNode("python_1248", "报表推送_1248", PythonConfig{
		InputDatasets: []string{"ds_in_491", "ds_in_403"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1248_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1248_out_2", DatasetID: "ds_1248_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1243))

	n1249 := HTTPNode("http_1249", "feature_build_1249", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1249?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1249"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1249?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1249"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 60,
	}, After(n1240))

	// 子工作流节点：引用已存在的工作流 700083
	n1250 := SubWorkflowNode("subflow_1250", "报表推送_1250", SubWorkflowConfig{WorkflowID: "700083", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1245))

	n1251 := ParameterAssignmentNode("param_assign_1251", "dedup_events_1251", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1228), After(n1246))

	n1252 := PythonNode("python_1252", "dedup_events_1252", PythonConfig{
		InputDatasets: []string{"ds_in_199"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1252_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 30,
	}, After(n1232), AfterFailure(n1242), After(n1243))

	n1253 := SQLNode("sql_1253", "用户画像_1253", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "path C:\\data\\in",
	}, After(n1232), After(n1252))

	n1254 := SQLNode("sql_1254", "日志解析_1254", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1237), AfterAny(n1242))

	n1255 := SQLNode("db_dataflow_1255", "库存同步_1255", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1232), After(n1239))

	n1256 := HTTPNode("http_1256", "日志解析_1256", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1256?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1256"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 120,
	}, After(n1234))

	// 子工作流节点：引用已存在的工作流 700084
	n1257 := SubWorkflowNode("subflow_1257", "日志解析_1257", SubWorkflowConfig{WorkflowID: "700084", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1235), After(n1243))

	n1258 := SQLNode("shell_1258", "feature_build_1258", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1252))

	n1259 := SQLNode("shell_1259", "报表推送_1259", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1241))

	n1260 := SQLNode("shell_1260", "订单清洗_1260", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1261 := SQLNode("shell_1261", "订单清洗_1261", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1232), After(n1243))

	n1262 := SQLNode("sql_1262", "risk_score_1262", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_11",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1262"},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n1250))

	n1263 := PythonNode("python_1263", "库存同步_1263", PythonConfig{
		InputDatasets: []string{"ds_in_177", "ds_in_136", "ds_in_26"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1263_out_1", DatasetID: "ds_1263_1", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1263_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1263_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "owner: data-team",
	}, After(n1259))

	n1264 := HTTPNode("http_1264", "报表推送_1264", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1264?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1264"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 60,
	}, AfterFailure(n1258))

	n1265 := PythonNode("python_1265", "日志解析_1265", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1265_out_1", DatasetID: "ds_1265_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1265_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n1253))

	n1266 := SQLNode("sql_1266", "etl_dim_product_1266", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1266"},
		Desc:      "增量同步\n失败时重试",
	}, AfterFailure(n1249), AfterAny(n1250))

	n1267 := SQLNode("dataflow_1267", "库存同步_1267", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1246))

	n1268 := SQLNode("sql_1268", "订单清洗_1268", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 10},
		Desc:      "owner: data-team",
	}, After(n1261))

	n1269 := SQLNode("sql_1269", "feature_build_1269", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, After(n1257), After(n1261))

	n1270 := SQLNode("sql_1270", "daily_sales_agg_1270", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1270"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1253))

	n1271 := ParameterAssignmentNode("param_assign_1271", "订单清洗_1271", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 60,
	}, After(n1262))

	n1272 := PythonNode("python_1272", "dedup_events_1272", PythonConfig{
		InputDatasets: []string{"ds_in_231", "ds_in_296"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1272_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1272_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
	}, After(n1266), After(n1271))

	n1273 := PythonNode("python_1273", "feature_build_1273", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1273_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1273_out_2", DatasetID: "ds_1273_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1273_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "增量同步\n失败时重试",
	}, After(n1246))

	n1274 := DatasetNode("dataset_1274", "feature_build_1274", DatasetConfig{
		DatasetID:           "ds_1274",
		DatasetName:         "ods_t_1274",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1274", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "owner: data-team",
	}, After(n1244))

	n1275 := SQLNode("dataflow_1275", "feature_build_1275", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1252))

	n1276 := SQLNode("dataflow_1276", "日志解析_1276", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1275))

	n1277 := SQLNode("db_dataflow_1277", "daily_sales_agg_1277", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1254), After(n1272))

	n1278 := SQLNode("sql_1278", "库存同步_1278", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n1265))

	n1279 := SubWorkflowNode("loop_1279", "feature_build_1279", SubWorkflowConfig{WorkflowID: "9loop_1279"}, AfterFailure(n1253), After(n1270))

	n1280 := SQLNode("shell_1280", "risk_score_1280", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1252), AfterAny(n1263), After(n1271))

	n1281 := SQLNode("dataflow_1281", "渠道归因_1281", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1265), After(n1269))

	n1282 := SQLNode("sql_1282", "对账校验_1282", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1282"},
	}, After(n1258), After(n1278))

	n1283 := SQLNode("db_dataflow_1283", "用户画像_1283", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1271))

	n1284 := SQLNode("sql_1284", "库存同步_1284", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1262))

	n1285 := SQLNode("db_dataflow_1285", "报表推送_1285", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1273))

	n1286 := PythonNode("python_1286", "risk_score_1286", PythonConfig{
		InputDatasets: []string{"ds_in_241"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1286_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1274))

	n1287 := SQLNode("dataflow_1287", "订单清洗_1287", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1288 := SQLNode("dataflow_1288", "etl_dim_product_1288", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1267))

	n1289 := PythonNode("python_1289", "订单清洗_1289", PythonConfig{
		InputDatasets: []string{"ds_in_259"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1289_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1289_out_2", DatasetID: "ds_1289_2", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		CPU:  2,
		Desc: "增量同步\n失败时重试",
	}, AfterFailure(n1271), AfterAny(n1284))

	n1290 := HTTPNode("http_1290", "daily_sales_agg_1290", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1290?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1290"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n1283))

	n1291 := SQLNode("dataflow_1291", "订单清洗_1291", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1271))

	n1292 := PythonNode("python_1292", "risk_score_1292", PythonConfig{
		InputDatasets: []string{"ds_in_59"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1292_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     0.5,
		Desc:    "增量同步\n失败时重试",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n1263))

	n1293 := SQLNode("sql_1293", "feature_build_1293", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, AfterAny(n1282), After(n1283))

	n1294 := SwitchNode("switch_1294", "库存同步_1294", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_1295",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "78", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "sql_1296", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, AfterAny(n1292))

	n1295 := HTTPNode("http_1295", "日志解析_1295", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1295?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1295"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1295?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1295"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 120,
	}, After(n1294))

	n1296 := SQLNode("sql_1296", "用户画像_1296", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_16",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1294), AfterFailure(n1285), After(n1289))

	n1297 := SQLNode("shell_1297", "etl_dim_product_1297", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1271))

	n1298 := SQLNode("dataflow_1298", "订单清洗_1298", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1271))

	n1299 := PythonNode("python_1299", "日志解析_1299", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1299_out_1", DatasetID: "ds_1299_1", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1299_out_2", DatasetID: "ds_1299_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-1",
		CPU:     0.5,
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n1286), After(n1294))

	n1300 := SQLNode("dataflow_1300", "对账校验_1300", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1301 := SQLNode("dataflow_1301", "订单清洗_1301", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1296))

	n1302 := SQLNode("dataflow_1302", "订单清洗_1302", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1289))

	n1303 := SQLNode("sql_1303", "dedup_events_1303", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1303"},
		Desc:      "每日 02:00 之后运行",
	}, After(n1290))

	n1304 := PythonNode("python_1304", "dedup_events_1304", PythonConfig{
		InputDatasets: []string{"ds_in_222"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1304_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1304_out_2", DatasetID: "ds_1304_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1277), After(n1289), After(n1296))

	n1305 := PythonNode("python_1305", "risk_score_1305", PythonConfig{
		InputDatasets: []string{"ds_in_220"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1305_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1305_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, AfterAny(n1294))

	n1306 := SQLNode("dataflow_1306", "库存同步_1306", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1288))

	n1307 := PythonNode("python_1307", "渠道归因_1307", PythonConfig{
		InputDatasets: []string{"ds_in_274"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1307_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1307_out_2", DatasetID: "ds_1307_2", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		CPU:            4,
		MemoryGB:       1.5,
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, After(n1301))

	n1308 := HTTPNode("http_1308", "日志解析_1308", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1308?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1308"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1308?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1308"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n1291), After(n1295))

	n1309 := SQLNode("sql_1309", "feature_build_1309", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1283))

	n1310 := PythonNode("python_1310", "对账校验_1310", PythonConfig{
		InputDatasets: []string{"ds_in_354"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1310_out_1", DatasetID: "ds_1310_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1310_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1310_out_3", DatasetID: "ds_1310_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 5},
	})

	n1311 := SQLNode("db_dataflow_1311", "库存同步_1311", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1312 := SwitchNode("switch_1312", "feature_build_1312", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1313",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "44", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_1314", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	})

	n1313 := SQLNode("sql_1313", "日志解析_1313", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1312))

	n1314 := SQLNode("sql_1314", "报表推送_1314", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1312), AfterAny(n1304))

	n1315 := SQLNode("dataflow_1315", "日志解析_1315", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1294), After(n1303))

	n1316 := PythonNode("python_1316", "报表推送_1316", PythonConfig{
		InputDatasets: []string{"ds_in_483", "ds_in_237", "ds_in_500"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1316_out_1", DatasetID: "ds_1316_1", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1316_out_2", DatasetID: "ds_1316_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-1",
		CPU:     4,
	}, After(n1301))

	n1317 := SQLNode("sql_1317", "订单清洗_1317", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1317"},
		Desc:      "path C:\\data\\in",
	}, After(n1306))

	n1318 := PythonNode("python_1318", "库存同步_1318", PythonConfig{
		InputDatasets: []string{"ds_in_497"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1318_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1318_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1302), After(n1305))

	n1319 := HTTPNode("http_1319", "日志解析_1319", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1319?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1319"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	})

	n1320 := PythonNode("python_1320", "渠道归因_1320", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1320_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1320_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1315))

	n1321 := SQLNode("shell_1321", "daily_sales_agg_1321", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1306))

	n1322 := SQLNode("dataflow_1322", "渠道归因_1322", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1307))

	n1323 := SQLNode("shell_1323", "用户画像_1323", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1297))

	n1324 := SQLNode("sql_1324", "对账校验_1324", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterFailure(n1294), After(n1297))

	n1325 := PythonNode("python_1325", "feature_build_1325", PythonConfig{
		InputDatasets: []string{"ds_in_321"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1325_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "按 \"biz_date\" 分区处理",
	}, After(n1296), AfterFailure(n1308))

	n1326 := SQLNode("sql_1326", "risk_score_1326", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_5",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, After(n1307))

	n1327 := PythonNode("python_1327", "报表推送_1327", PythonConfig{
		InputDatasets: []string{"ds_in_460", "ds_in_386", "ds_in_315"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1327_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		CPU:            4,
		MemoryGB:       4,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	}, After(n1304))

	n1328 := PythonNode("python_1328", "dedup_events_1328", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1328_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n1308))

	n1329 := SQLNode("dataflow_1329", "库存同步_1329", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1304))

	n1330 := SQLNode("dataflow_1330", "报表推送_1330", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1320))

	n1331 := SQLNode("shell_1331", "用户画像_1331", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1327))

	n1332 := SubWorkflowNode("loop_1332", "库存同步_1332", SubWorkflowConfig{WorkflowID: "9loop_1332"}, After(n1323))

	n1333 := SQLNode("dataflow_1333", "日志解析_1333", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1325))

	n1334 := HTTPNode("http_1334", "订单清洗_1334", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1334?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1334"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:  "按 \"biz_date\" 分区处理",
	}, AfterAny(n1317))

	n1335 := PythonNode("python_1335", "dedup_events_1335", PythonConfig{
		InputDatasets: []string{"ds_in_307"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1335_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1335_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1335_out_3", DatasetID: "ds_1335_3", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n1332))

	n1336 := SQLNode("shell_1336", "dedup_events_1336", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1314), After(n1335))

	n1337 := SQLNode("dataflow_1337", "dedup_events_1337", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1311))

	n1338 := SQLNode("sql_1338", "库存同步_1338", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1338"},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1311), After(n1313), After(n1319))

	n1339 := PythonNode("python_1339", "日志解析_1339", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1339_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1339_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1339_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "path C:\\data\\in",
		Retry:   RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1316), After(n1333))

	n1340 := HTTPNode("http_1340", "订单清洗_1340", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1340?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1340"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, AfterAny(n1310), After(n1312))

	n1341 := PythonNode("python_1341", "库存同步_1341", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1341_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1341_out_2", DatasetID: "ds_1341_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1341_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, AfterFailure(n1321), After(n1334))

	n1342 := SQLNode("sql_1342", "feature_build_1342", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n1334))

	n1343 := SQLNode("dataflow_1343", "对账校验_1343", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1317), After(n1330))

	n1344 := HTTPNode("http_1344", "dedup_events_1344", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1344?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1344"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1344?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1344"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:  "owner: data-team",
	}, After(n1317))

	n1345 := SQLNode("sql_1345", "用户画像_1345", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1322), After(n1331))

	n1346 := SQLNode("sql_1346", "feature_build_1346", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1346"},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1345))

	n1347 := SQLNode("shell_1347", "etl_dim_product_1347", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1328))

	n1348 := SQLNode("dataflow_1348", "daily_sales_agg_1348", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1330), After(n1338), After(n1343))

	n1349 := PythonNode("python_1349", "etl_dim_product_1349", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1349_out_1", DatasetID: "ds_1349_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1349_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, AfterFailure(n1331))

	n1350 := HTTPNode("http_1350", "订单清洗_1350", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1350?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1350"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
		Desc:  "path C:\\data\\in",
	}, After(n1345))

	n1351 := SQLNode("dataflow_1351", "daily_sales_agg_1351", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1338))

	n1352 := HTTPNode("http_1352", "日志解析_1352", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1352?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1352"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n1323))

	n1353 := DatasetNode("dataset_1353", "用户画像_1353", DatasetConfig{
		DatasetID:           "ds_1353",
		DatasetName:         "ods_t_1353",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1353", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "增量同步\n失败时重试",
	}, After(n1337))

	n1354 := SQLNode("sql_1354", "对账校验_1354", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1335), After(n1341))

	n1355 := PythonNode("python_1355", "feature_build_1355", PythonConfig{
		InputDatasets: []string{"ds_in_66"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1355_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1355_out_2", DatasetID: "ds_1355_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "owner: data-team",
	}, After(n1354))

	n1356 := SwitchNode("switch_1356", "报表推送_1356", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1357",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "63", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_1358", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 5},
	}, After(n1329))

	n1357 := SQLNode("sql_1357", "报表推送_1357", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1356), After(n1332))

	n1358 := PythonNode("python_1358", "日志解析_1358", PythonConfig{
		InputDatasets: []string{"ds_in_492", "ds_in_210", "ds_in_369"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1358_out_1", DatasetID: "ds_1358_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1358_out_2", DatasetID: "ds_1358_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1358_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "增量同步\n失败时重试",
	}, After(n1356), After(n1337))

	n1359 := PythonNode("python_1359", "报表推送_1359", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1359_out_1", DatasetID: "ds_1359_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1359_out_2", DatasetID: "ds_1359_2", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		CPU:            4,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	})

	n1360 := SQLNode("sql_1360", "渠道归因_1360", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	})

	n1361 := PythonNode("python_1361", "feature_build_1361", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1361_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       1.5,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1334))

	// 子工作流节点：引用已存在的工作流 700087
	n1362 := SubWorkflowNode("subflow_1362", "feature_build_1362", SubWorkflowConfig{WorkflowID: "700087", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1335), After(n1343), After(n1355))

	n1363 := SQLNode("shell_1363", "daily_sales_agg_1363", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1355))

	n1364 := HTTPNode("http_1364", "daily_sales_agg_1364", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1364?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1364"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1364?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1364"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 120,
	}, After(n1360))

	n1365 := SQLNode("dataflow_1365", "订单清洗_1365", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1342))

	// 子工作流节点：引用已存在的工作流 700088
	n1366 := SubWorkflowNode("subflow_1366", "用户画像_1366", SubWorkflowConfig{WorkflowID: "700088", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1345))

	n1367 := PythonNode("python_1367", "订单清洗_1367", PythonConfig{
		InputDatasets: []string{"ds_in_74"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1367_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1367_out_2", DatasetID: "ds_1367_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, After(n1356))

	n1368 := SQLNode("shell_1368", "etl_dim_product_1368", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1340), After(n1365))

	n1369 := SQLNode("dataflow_1369", "daily_sales_agg_1369", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1345), AfterFailure(n1358))

	n1370 := PythonNode("python_1370", "etl_dim_product_1370", PythonConfig{
		InputDatasets: []string{"ds_in_365", "ds_in_295", "ds_in_404"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1370_out_1", DatasetID: "ds_1370_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1370_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n1365))

	n1371 := PythonNode("python_1371", "etl_dim_product_1371", PythonConfig{
		InputDatasets: []string{"ds_in_211", "ds_in_160"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1371_out_1", DatasetID: "ds_1371_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		CPU:      2,
		MemoryGB: 4,
	}, After(n1349), After(n1368))

	n1372 := PythonNode("python_1372", "订单清洗_1372", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1372_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		CPU:     0.5,
		Desc:    "按 \"biz_date\" 分区处理",
		Retry:   RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1344), AfterFailure(n1354), AfterFailure(n1370))

	n1373 := HTTPNode("http_1373", "报表推送_1373", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1373?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1373"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:  "owner: data-team",
	}, After(n1353))

	n1374 := SQLNode("dataflow_1374", "报表推送_1374", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1355), After(n1359))

	n1375 := SQLNode("sql_1375", "渠道归因_1375", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	})

	n1376 := SQLNode("sql_1376", "库存同步_1376", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1355))

	n1377 := SQLNode("dataflow_1377", "用户画像_1377", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1350), After(n1375))

	n1378 := SQLNode("sql_1378", "对账校验_1378", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n1352), After(n1357))

	n1379 := SQLNode("shell_1379", "daily_sales_agg_1379", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1373))

	// 子工作流节点：引用已存在的工作流 700089
	n1380 := SubWorkflowNode("subflow_1380", "对账校验_1380", SubWorkflowConfig{WorkflowID: "700089", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1351), AfterAny(n1354))

	n1381 := SQLNode("sql_1381", "dedup_events_1381", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, AfterAny(n1377))

	n1382 := SwitchNode("switch_1382", "对账校验_1382", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "param_assign_1383",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "96", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "http_1384", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, After(n1380))

	n1383 := ParameterAssignmentNode("param_assign_1383", "用户画像_1383", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "owner: data-team",
	}, After(n1382))

	n1384 := HTTPNode("http_1384", "dedup_events_1384", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1384?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1384"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1384?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1384"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n1382))

	n1385 := SQLNode("db_dataflow_1385", "feature_build_1385", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1374))

	n1386 := SQLNode("dataflow_1386", "feature_build_1386", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1375), AfterFailure(n1378))

	n1387 := PythonNode("python_1387", "对账校验_1387", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1387_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1387_out_2", DatasetID: "ds_1387_2", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, AfterFailure(n1383))

	n1388 := HTTPNode("http_1388", "dedup_events_1388", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1388?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1388"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n1365), After(n1372))

	n1389 := PythonNode("python_1389", "dedup_events_1389", PythonConfig{
		InputDatasets: []string{"ds_in_204", "ds_in_314", "ds_in_150"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1389_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1389_out_2", DatasetID: "ds_1389_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n1376))

	n1390 := SQLNode("sql_1390", "feature_build_1390", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n1365), After(n1380))

	n1391 := SQLNode("sql_1391", "risk_score_1391", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1366), After(n1378), After(n1379))

	n1392 := PythonNode("python_1392", "日志解析_1392", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1392_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1392_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1392_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Retry:   RetryConfig{Max: 2, IntervalMinutes: 5},
	}, After(n1378), After(n1384))

	n1393 := PythonNode("python_1393", "库存同步_1393", PythonConfig{
		InputDatasets: []string{"ds_in_374", "ds_in_466", "ds_in_77"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1393_out_1", DatasetID: "ds_1393_1", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 120,
	}, After(n1380))

	n1394 := HTTPNode("http_1394", "对账校验_1394", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1394?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1394"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	})

	n1395 := SQLNode("sql_1395", "对账校验_1395", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1391))

	// 子工作流节点：引用已存在的工作流 700090
	n1396 := SubWorkflowNode("subflow_1396", "报表推送_1396", SubWorkflowConfig{WorkflowID: "700090", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1392))

	// 子工作流节点：引用已存在的工作流 700091
	n1397 := SubWorkflowNode("subflow_1397", "渠道归因_1397", SubWorkflowConfig{WorkflowID: "700091", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1373))

	n1398 := PythonNode("python_1398", "日志解析_1398", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1398_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1398_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1398_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n1371))

	n1399 := SQLNode("shell_1399", "库存同步_1399", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1386))

	n1400 := PythonNode("python_1400", "daily_sales_agg_1400", PythonConfig{
		InputDatasets: []string{"ds_in_420", "ds_in_220"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1400_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1386))

	n1401 := SQLNode("db_dataflow_1401", "库存同步_1401", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1389))

	n1402 := SQLNode("db_dataflow_1402", "用户画像_1402", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1403 := DatasetNode("dataset_1403", "库存同步_1403", DatasetConfig{
		DatasetID:           "ds_1403",
		DatasetName:         "ods_t_1403",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1403", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		TimeoutMinutes:      60,
	}, After(n1373), After(n1378), After(n1385))

	n1404 := SQLNode("sql_1404", "feature_build_1404", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1404"},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, AfterAny(n1390))

	n1405 := PythonNode("python_1405", "用户画像_1405", PythonConfig{
		InputDatasets: []string{"ds_in_424", "ds_in_266", "ds_in_82"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1405_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1405_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1405_out_3", DatasetID: "ds_1405_3", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-2",
		CPU:     2,
		Desc:    "path C:\\data\\in",
	}, After(n1386), After(n1397))

	n1406 := SQLNode("sql_1406", "etl_dim_product_1406", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1387), After(n1391))

	n1407 := SQLNode("sql_1407", "dedup_events_1407", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n1378), After(n1393))

	n1408 := PythonNode("python_1408", "订单清洗_1408", PythonConfig{
		InputDatasets: []string{"ds_in_36"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1408_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1408_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1408_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n1389), After(n1405))

	n1409 := SQLNode("dataflow_1409", "库存同步_1409", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1392))

	n1410 := SwitchNode("switch_1410", "报表推送_1410", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "loop_1411",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "36", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "http_1412", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1403))

	n1411 := SubWorkflowNode("loop_1411", "etl_dim_product_1411", SubWorkflowConfig{WorkflowID: "9loop_1411"}, After(n1410), After(n1385), After(n1389), After(n1409))

	n1412 := HTTPNode("http_1412", "feature_build_1412", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1412?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1412"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "path C:\\data\\in",
	}, After(n1410))

	n1413 := PythonNode("python_1413", "渠道归因_1413", PythonConfig{
		InputDatasets: []string{"ds_in_312"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1413_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1413_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1413_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "path C:\\data\\in",
	}, After(n1391))

	// 子工作流节点：引用已存在的工作流 700093
	n1414 := SubWorkflowNode("subflow_1414", "报表推送_1414", SubWorkflowConfig{WorkflowID: "700093", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1407))

	n1415 := SQLNode("sql_1415", "daily_sales_agg_1415", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1385), AfterAny(n1387))

	n1416 := HTTPNode("http_1416", "etl_dim_product_1416", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1416?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1416"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "path C:\\data\\in",
	}, After(n1411))

	n1417 := PythonNode("python_1417", "daily_sales_agg_1417", PythonConfig{
		InputDatasets: []string{"ds_in_370", "ds_in_79", "ds_in_300"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1417_out_1", DatasetID: "ds_1417_1", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1417_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1417_out_3", DatasetID: "ds_1417_3", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:  2,
		Desc: "owner: data-team",
	})

	n1418 := PythonNode("python_1418", "dedup_events_1418", PythonConfig{
		InputDatasets: []string{"ds_in_303", "ds_in_358"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1418_out_1", DatasetID: "ds_1418_1", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1418_out_2", DatasetID: "ds_1418_2", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1418_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n1398), After(n1399))

	// 子工作流节点：引用已存在的工作流 700094
	n1419 := SubWorkflowNode("subflow_1419", "对账校验_1419", SubWorkflowConfig{WorkflowID: "700094", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1408))

	n1420 := SQLNode("dataflow_1420", "daily_sales_agg_1420", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1412))

	n1421 := PythonNode("python_1421", "日志解析_1421", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1421_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, AfterAny(n1418))

	n1422 := SQLNode("sql_1422", "库存同步_1422", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n1414))

	// DATA_QUALITY 节点 "etl_dim_product_1423" 以 task.json 透传
	n1423 := RawTask("raw_1423", After(n1399), After(n1402))

	n1424 := HTTPNode("http_1424", "库存同步_1424", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1424?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1424"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "每日 02:00 之后运行",
	}, After(n1419), After(n1421))

	n1425 := SQLNode("dataflow_1425", "etl_dim_product_1425", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1422))

	// DATA_QUALITY 节点 "渠道归因_1426" 以 task.json 透传
	n1426 := RawTask("raw_1426", After(n1401), After(n1406), AfterFailure(n1423))

	n1427 := HTTPNode("http_1427", "订单清洗_1427", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1427?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1427"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n1418))

	n1428 := SwitchNode("switch_1428", "etl_dim_product_1428", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1429",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "91", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "dataflow_1430", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "增量同步\n失败时重试",
	}, AfterAny(n1411), After(n1424))

	n1429 := SQLNode("sql_1429", "订单清洗_1429", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1429"},
		Desc:      "每日 02:00 之后运行",
	}, After(n1428))

	n1430 := SQLNode("dataflow_1430", "risk_score_1430", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1428))

	// 子工作流节点：引用已存在的工作流 700095
	n1431 := SubWorkflowNode("subflow_1431", "对账校验_1431", SubWorkflowConfig{WorkflowID: "700095", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1416))

	n1432 := SQLNode("sql_1432", "用户画像_1432", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n1410))

	// 子工作流节点：引用已存在的工作流 700096
	n1433 := SubWorkflowNode("subflow_1433", "渠道归因_1433", SubWorkflowConfig{WorkflowID: "700096", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	n1434 := SQLNode("sql_1434", "dedup_events_1434", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1405), AfterAny(n1423), After(n1429))

	// 子工作流节点：引用已存在的工作流 700097
	n1435 := SubWorkflowNode("subflow_1435", "库存同步_1435", SubWorkflowConfig{WorkflowID: "700097", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1411))

	n1436 := SQLNode("sql_1436", "对账校验_1436", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1436"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1418))

	n1437 := SQLNode("db_dataflow_1437", "feature_build_1437", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1416))

	n1438 := SQLNode("sql_1438", "渠道归因_1438", SQLConfig{
		ConnID:         "conn_3",
		AccountID:      "acct_17",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, AfterFailure(n1412))

	n1439 := SQLNode("dataflow_1439", "用户画像_1439", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1440 := PythonNode("python_1440", "日志解析_1440", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1440_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1440_out_2", DatasetID: "ds_1440_2", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-1",
	}, AfterAny(n1421), After(n1426))

	n1441 := SQLNode("sql_1441", "feature_build_1441", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, AfterFailure(n1428))

	n1442 := SwitchNode("switch_1442", "订单清洗_1442", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1443",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "30", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "switch_1444", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, AfterFailure(n1415), After(n1419))

	n1443 := SQLNode("dataflow_1443", "报表推送_1443", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1442))

	n1444 := SwitchNode("switch_1444", "etl_dim_product_1444", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_1445",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "http_1446", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:  "增量同步\n失败时重试",
	}, After(n1442), After(n1435), After(n1441))

	n1445 := HTTPNode("http_1445", "用户画像_1445", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1445?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1445"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n1444), After(n1429))

	n1446 := HTTPNode("http_1446", "daily_sales_agg_1446", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1446?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1446"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n1444))

	n1447 := SQLNode("db_dataflow_1447", "订单清洗_1447", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1441))

	// DATA_QUALITY 节点 "渠道归因_1448" 以 task.json 透传
	n1448 := RawTask("raw_1448")

	n1449 := HTTPNode("http_1449", "risk_score_1449", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1449?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1449"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n1419))

	n1450 := SQLNode("sql_1450", "dedup_events_1450", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1443))

	n1451 := PythonNode("python_1451", "日志解析_1451", PythonConfig{
		InputDatasets: []string{"ds_in_22", "ds_in_188"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1451_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 60,
	}, AfterAny(n1433), After(n1441))

	n1452 := SQLNode("sql_1452", "risk_score_1452", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1423), After(n1446))

	n1453 := PythonNode("python_1453", "用户画像_1453", PythonConfig{
		InputDatasets: []string{"ds_in_143"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1453_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1453_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n1428), AfterFailure(n1447))

	// 子工作流节点：引用已存在的工作流 700098
	n1454 := SubWorkflowNode("subflow_1454", "订单清洗_1454", SubWorkflowConfig{WorkflowID: "700098", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1427), After(n1443), After(n1444))

	n1455 := SQLNode("dataflow_1455", "daily_sales_agg_1455", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1451))

	n1456 := SQLNode("dataflow_1456", "报表推送_1456", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1429))

	n1457 := SQLNode("sql_1457", "feature_build_1457", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_2",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1441), After(n1452))

	n1458 := SQLNode("sql_1458", "库存同步_1458", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1457))

	n1459 := SQLNode("sql_1459", "日志解析_1459", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, AfterFailure(n1444), After(n1449), After(n1458))

	n1460 := SQLNode("sql_1460", "daily_sales_agg_1460", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1439), After(n1444), After(n1456))

	n1461 := SQLNode("sql_1461", "日志解析_1461", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1436))

	n1462 := SwitchNode("switch_1462", "报表推送_1462", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "db_dataflow_1463",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "69", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "sql_1464", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	})

	n1463 := SQLNode("db_dataflow_1463", "日志解析_1463", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1462))

	n1464 := SQLNode("sql_1464", "etl_dim_product_1464", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n1462))

	n1465 := HTTPNode("http_1465", "daily_sales_agg_1465", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1465?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1465"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "path C:\\data\\in",
	}, AfterAny(n1453))

	n1466 := PythonNode("python_1466", "etl_dim_product_1466", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1466_out_1", DatasetID: "ds_1466_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1466_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1466_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 30,
	}, After(n1441), AfterAny(n1455))

	n1467 := PythonNode("python_1467", "daily_sales_agg_1467", PythonConfig{
		InputDatasets: []string{"ds_in_334"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1467_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
	}, After(n1438), After(n1456))

	n1468 := SQLNode("dataflow_1468", "报表推送_1468", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1439), After(n1444))

	n1469 := PythonNode("python_1469", "报表推送_1469", PythonConfig{
		InputDatasets: []string{"ds_in_326", "ds_in_193"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1469_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n1460), After(n1466))

	// 子工作流节点：引用已存在的工作流 700099
	n1470 := SubWorkflowNode("subflow_1470", "报表推送_1470", SubWorkflowConfig{WorkflowID: "700099", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1452))

	n1471 := PythonNode("python_1471", "订单清洗_1471", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1471_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     2,
		Desc:    "增量同步\n失败时重试",
	}, After(n1455), AfterFailure(n1461))

	n1472 := PythonNode("python_1472", "对账校验_1472", PythonConfig{
		InputDatasets: []string{"ds_in_238", "ds_in_409", "ds_in_75"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1472_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 30,
	}, After(n1448), After(n1454), After(n1457))

	n1473 := SQLNode("dataflow_1473", "日志解析_1473", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1443))

	n1474 := SQLNode("sql_1474", "用户画像_1474", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, AfterFailure(n1465))

	n1475 := HTTPNode("http_1475", "etl_dim_product_1475", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1475?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1475"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n1471))

	// DATA_QUALITY 节点 "订单清洗_1476" 以 task.json 透传
	n1476 := RawTask("raw_1476", After(n1464), After(n1471))

	n1477 := SwitchNode("switch_1477", "订单清洗_1477", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1478",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "90", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "python_1479", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n1447))

	n1478 := SQLNode("sql_1478", "用户画像_1478", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1478"},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n1477))

	n1479 := PythonNode("python_1479", "dedup_events_1479", PythonConfig{
		InputDatasets: []string{"ds_in_350"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1479_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1479_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 1.5,
	}, After(n1477))

	n1480 := PythonNode("python_1480", "etl_dim_product_1480", PythonConfig{
		InputDatasets: []string{"ds_in_367", "ds_in_217", "ds_in_235"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1480_out_1", DatasetID: "ds_1480_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1480_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1480_out_3", DatasetID: "ds_1480_3", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 4,
		Desc:     "owner: data-team",
	}, After(n1455), After(n1479))

	n1481 := SQLNode("sql_1481", "etl_dim_product_1481", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1479))

	n1482 := HTTPNode("http_1482", "daily_sales_agg_1482", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1482?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1482"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	})

	n1483 := SQLNode("dataflow_1483", "库存同步_1483", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1464), After(n1470), AfterAny(n1474))

	n1484 := ParameterAssignmentNode("param_assign_1484", "feature_build_1484", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n1469))

	n1485 := SQLNode("sql_1485", "feature_build_1485", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1475))

	n1486 := SQLNode("sql_1486", "渠道归因_1486", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n1477), After(n1479))

	n1487 := SQLNode("sql_1487", "daily_sales_agg_1487", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n1476))

	n1488 := PythonNode("python_1488", "用户画像_1488", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1488_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1465), After(n1470), After(n1484))

	n1489 := PythonNode("python_1489", "库存同步_1489", PythonConfig{
		InputDatasets: []string{"ds_in_439"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1489_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1489_out_2", DatasetID: "ds_1489_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1489_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 120,
	}, After(n1462), After(n1481))

	// 子工作流节点：引用已存在的工作流 700100
	n1490 := SubWorkflowNode("subflow_1490", "渠道归因_1490", SubWorkflowConfig{WorkflowID: "700100", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1469))

	n1491 := SQLNode("dataflow_1491", "用户画像_1491", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1485))

	n1492 := PythonNode("python_1492", "报表推送_1492", PythonConfig{
		InputDatasets: []string{"ds_in_201", "ds_in_341", "ds_in_285"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1492_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		CPU:            4,
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1482))

	n1493 := SQLNode("dataflow_1493", "risk_score_1493", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1463))

	n1494 := SQLNode("shell_1494", "feature_build_1494", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1483))

	n1495 := SQLNode("dataflow_1495", "渠道归因_1495", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1476))

	n1496 := PythonNode("python_1496", "对账校验_1496", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1496_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 0.5,
	}, After(n1470), After(n1472))

	n1497 := SQLNode("dataflow_1497", "risk_score_1497", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1475), AfterFailure(n1493))

	n1498 := SQLNode("sql_1498", "risk_score_1498", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1480), After(n1486))

	n1499 := SQLNode("shell_1499", "daily_sales_agg_1499", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1471))

	n1500 := SQLNode("dataflow_1500", "feature_build_1500", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1479), After(n1487), After(n1496))

	n1501 := SwitchNode("switch_1501", "日志解析_1501", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "param_assign_1502",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "40", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "http_1503", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:  "path C:\\data\\in",
	}, AfterAny(n1483), After(n1488))

	n1502 := ParameterAssignmentNode("param_assign_1502", "报表推送_1502", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "每日 02:00 之后运行",
	}, After(n1501))

	n1503 := HTTPNode("http_1503", "渠道归因_1503", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1503?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1503"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1503?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1503"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n1501))

	n1504 := PythonNode("python_1504", "etl_dim_product_1504", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1504_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1504_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1504_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     2,
	}, After(n1496))

	n1505 := SQLNode("dataflow_1505", "渠道归因_1505", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1477), After(n1478))

	// 子工作流节点：引用已存在的工作流 700101
	n1506 := SubWorkflowNode("subflow_1506", "etl_dim_product_1506", SubWorkflowConfig{WorkflowID: "700101", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1502))

	n1507 := SwitchNode("switch_1507", "risk_score_1507", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1508",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "33", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "db_dataflow_1509", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1481), After(n1490))

	n1508 := PythonNode("python_1508", "库存同步_1508", PythonConfig{
		InputDatasets: []string{"ds_in_412", "ds_in_146"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1508_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1508_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n1507))

	n1509 := SQLNode("db_dataflow_1509", "报表推送_1509", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1507))

	n1510 := SQLNode("dataflow_1510", "订单清洗_1510", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1488))

	n1511 := SQLNode("shell_1511", "报表推送_1511", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1484))

	n1512 := PythonNode("python_1512", "etl_dim_product_1512", PythonConfig{
		InputDatasets: []string{"ds_in_138"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1512_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		CPU:     0.5,
		Desc:    "每日 02:00 之后运行",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n1495))

	n1513 := SQLNode("dataflow_1513", "订单清洗_1513", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1486))

	n1514 := SQLNode("shell_1514", "库存同步_1514", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1484), AfterFailure(n1486), After(n1492))

	n1515 := SwitchNode("switch_1515", "etl_dim_product_1515", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1516",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "9", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "sql_1517", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
	}, After(n1486), After(n1512))

	n1516 := PythonNode("python_1516", "risk_score_1516", PythonConfig{
		InputDatasets: []string{"ds_in_279", "ds_in_1", "ds_in_452"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1516_out_1", DatasetID: "ds_1516_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1515))

	n1517 := SQLNode("sql_1517", "etl_dim_product_1517", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1515))

	n1518 := SQLNode("shell_1518", "库存同步_1518", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1500), After(n1501))

	n1519 := SwitchNode("switch_1519", "daily_sales_agg_1519", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "db_dataflow_1520",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "40", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "param_assign_1521", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "owner: data-team",
	}, AfterAny(n1505), After(n1509))

	n1520 := SQLNode("db_dataflow_1520", "用户画像_1520", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1519))

	n1521 := ParameterAssignmentNode("param_assign_1521", "渠道归因_1521", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1519))

	n1522 := PythonNode("python_1522", "订单清洗_1522", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1522_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1522_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1522_out_3", DatasetID: "ds_1522_3", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		Desc:           "增量同步\n失败时重试",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n1510))

	n1523 := PythonNode("python_1523", "daily_sales_agg_1523", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1523_out_1", DatasetID: "ds_1523_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1523_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       1.5,
		TimeoutMinutes: 120,
	}, After(n1493), After(n1515))

	n1524 := PythonNode("python_1524", "feature_build_1524", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1524_out_1", DatasetID: "ds_1524_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1524_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1524_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1505), After(n1515))

	n1525 := SQLNode("sql_1525", "risk_score_1525", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_11",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1505))

	n1526 := PythonNode("python_1526", "渠道归因_1526", PythonConfig{
		InputDatasets: []string{"ds_in_21", "ds_in_96", "ds_in_67"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1526_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1526_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n1498), After(n1515), AfterAny(n1517))

	n1527 := SQLNode("dataflow_1527", "risk_score_1527", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1497))

	n1528 := PythonNode("python_1528", "对账校验_1528", PythonConfig{
		InputDatasets: []string{"ds_in_206", "ds_in_137", "ds_in_152"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1528_out_1", DatasetID: "ds_1528_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 8,
		Desc:     "owner: data-team",
	}, After(n1510))

	n1529 := PythonNode("python_1529", "risk_score_1529", PythonConfig{
		InputDatasets: []string{"ds_in_479", "ds_in_476"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1529_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		CPU:     2,
		Desc:    "每日 02:00 之后运行",
		Retry:   RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1511))

	n1530 := ParameterAssignmentNode("param_assign_1530", "渠道归因_1530", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:  "每日 02:00 之后运行",
	}, After(n1506), After(n1511), AfterAny(n1520))

	n1531 := SQLNode("dataflow_1531", "etl_dim_product_1531", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1508))

	n1532 := ParameterAssignmentNode("param_assign_1532", "dedup_events_1532", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
		Desc:  "owner: data-team",
	}, After(n1511))

	n1533 := SQLNode("shell_1533", "对账校验_1533", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1521))

	n1534 := PythonNode("python_1534", "dedup_events_1534", PythonConfig{
		InputDatasets: []string{"ds_in_386"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1534_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1534_out_2", DatasetID: "ds_1534_2", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1534_out_3", DatasetID: "ds_1534_3", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 4,
	})

	// 子工作流节点：引用已存在的工作流 700102
	n1535 := SubWorkflowNode("subflow_1535", "daily_sales_agg_1535", SubWorkflowConfig{WorkflowID: "700102", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1511))

	n1536 := PythonNode("python_1536", "日志解析_1536", PythonConfig{
		InputDatasets: []string{"ds_in_292", "ds_in_491"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1536_out_1", DatasetID: "ds_1536_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 4,
	}, After(n1524))

	n1537 := SubWorkflowNode("loop_1537", "用户画像_1537", SubWorkflowConfig{WorkflowID: "9loop_1537"})

	n1538 := PythonNode("python_1538", "渠道归因_1538", PythonConfig{
		InputDatasets: []string{"ds_in_261", "ds_in_350", "ds_in_52"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1538_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1538_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1538_out_3", DatasetID: "ds_1538_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB:       4,
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1524))

	n1539 := SQLNode("dataflow_1539", "报表推送_1539", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1516), After(n1531), AfterFailure(n1534))

	n1540 := SQLNode("sql_1540", "risk_score_1540", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:      "path C:\\data\\in",
	}, After(n1526), After(n1530))

	n1541 := PythonNode("python_1541", "订单清洗_1541", PythonConfig{
		InputDatasets: []string{"ds_in_467"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1541_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1541_out_2", DatasetID: "ds_1541_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1541_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n1515), After(n1524), AfterAny(n1537))

	n1542 := HTTPNode("http_1542", "daily_sales_agg_1542", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1542?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1542"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n1532), After(n1541))

	n1543 := PythonNode("python_1543", "dedup_events_1543", PythonConfig{
		InputDatasets: []string{"ds_in_17", "ds_in_47", "ds_in_5"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1543_out_1", DatasetID: "ds_1543_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1543_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 120,
	}, After(n1532))

	n1544 := HTTPNode("http_1544", "库存同步_1544", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1544?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1544"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1544?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1544"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n1524))

	n1545 := PythonNode("python_1545", "dedup_events_1545", PythonConfig{
		InputDatasets: []string{"ds_in_271"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1545_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "path C:\\data\\in",
	}, AfterAny(n1540))

	n1546 := SQLNode("sql_1546", "用户画像_1546", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 120,
	})

	n1547 := PythonNode("python_1547", "risk_score_1547", PythonConfig{
		InputDatasets: []string{"ds_in_468", "ds_in_413", "ds_in_410"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1547_out_1", DatasetID: "ds_1547_1", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1547_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1547_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Retry:   RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1536))

	n1548 := SQLNode("dataflow_1548", "报表推送_1548", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1541))

	n1549 := SQLNode("sql_1549", "daily_sales_agg_1549", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1549"},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, After(n1529))

	n1550 := SQLNode("dataflow_1550", "订单清洗_1550", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1524))

	n1551 := SQLNode("dataflow_1551", "报表推送_1551", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1533))

	n1552 := SQLNode("shell_1552", "库存同步_1552", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1523), After(n1531))

	n1553 := PythonNode("python_1553", "库存同步_1553", PythonConfig{
		InputDatasets: []string{"ds_in_105", "ds_in_77", "ds_in_54"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1553_out_1", DatasetID: "ds_1553_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:        "img-py39-3",
		MemoryGB:       8,
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1540))

	n1554 := PythonNode("python_1554", "feature_build_1554", PythonConfig{
		InputDatasets: []string{"ds_in_451", "ds_in_39"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1554_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1554_out_2", DatasetID: "ds_1554_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1554_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1545))

	n1555 := SQLNode("shell_1555", "daily_sales_agg_1555", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1556 := SQLNode("dataflow_1556", "库存同步_1556", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1535))

	// 子工作流节点：引用已存在的工作流 700104
	n1557 := SubWorkflowNode("subflow_1557", "对账校验_1557", SubWorkflowConfig{WorkflowID: "700104", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1546))

	n1558 := SQLNode("db_dataflow_1558", "渠道归因_1558", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1557))

	n1559 := SQLNode("sql_1559", "对账校验_1559", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_1559"},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n1546))

	n1560 := PythonNode("python_1560", "risk_score_1560", PythonConfig{
		InputDatasets: []string{"ds_in_29", "ds_in_111"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1560_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1560_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1560_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	})

	n1561 := PythonNode("python_1561", "库存同步_1561", PythonConfig{
		InputDatasets: []string{"ds_in_117"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1561_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1561_out_2", DatasetID: "ds_1561_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "path C:\\data\\in",
	}, After(n1541))

	n1562 := PythonNode("python_1562", "报表推送_1562", PythonConfig{
		InputDatasets: []string{"ds_in_51", "ds_in_91", "ds_in_300"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1562_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1562_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1562_out_3", DatasetID: "ds_1562_3", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n1539), After(n1556))

	n1563 := SQLNode("sql_1563", "报表推送_1563", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1563"},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n1535))

	n1564 := SQLNode("shell_1564", "feature_build_1564", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1538))

	n1565 := DatasetNode("dataset_1565", "渠道归因_1565", DatasetConfig{
		DatasetID:           "ds_1565",
		DatasetName:         "ods_t_1565",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1565", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "path C:\\data\\in",
	}, After(n1552))

	n1566 := SQLNode("db_dataflow_1566", "日志解析_1566", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1540), After(n1562), After(n1564))

	n1567 := SQLNode("shell_1567", "报表推送_1567", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1551))

	n1568 := SQLNode("dataflow_1568", "日志解析_1568", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1552))

	n1569 := PythonNode("python_1569", "用户画像_1569", PythonConfig{
		InputDatasets: []string{"ds_in_464", "ds_in_193", "ds_in_187"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1569_out_1", DatasetID: "ds_1569_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1559), After(n1564))

	n1570 := SQLNode("db_dataflow_1570", "报表推送_1570", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1559))

	n1571 := SQLNode("shell_1571", "feature_build_1571", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1549), After(n1560))

	n1572 := HTTPNode("http_1572", "订单清洗_1572", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1572?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1572"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:  "按 \"biz_date\" 分区处理",
	}, AfterAny(n1554))

	n1573 := DatasetNode("dataset_1573", "报表推送_1573", DatasetConfig{
		DatasetID:           "ds_1573",
		DatasetName:         "ods_t_1573",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1573", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:                "path C:\\data\\in",
	}, After(n1551), After(n1563))

	n1574 := HTTPNode("http_1574", "feature_build_1574", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1574?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1574"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1550))

	n1575 := SQLNode("sql_1575", "报表推送_1575", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_1575"},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1557), After(n1564))

	n1576 := SQLNode("sql_1576", "对账校验_1576", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n1564))

	n1577 := SQLNode("sql_1577", "risk_score_1577", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n1570))

	n1578 := SQLNode("sql_1578", "daily_sales_agg_1578", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1578"},
		Desc:      "path C:\\data\\in",
	}, AfterFailure(n1563), After(n1572), After(n1573))

	n1579 := SQLNode("shell_1579", "渠道归因_1579", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1553))

	n1580 := SQLNode("sql_1580", "日志解析_1580", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1569), After(n1579))

	n1581 := SwitchNode("switch_1581", "daily_sales_agg_1581", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1582",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "39", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "sql_1583", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, After(n1562))

	n1582 := SQLNode("sql_1582", "etl_dim_product_1582", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n1581))

	n1583 := SQLNode("sql_1583", "risk_score_1583", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1581))

	n1584 := HTTPNode("http_1584", "日志解析_1584", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1584?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1584"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 120,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1570), After(n1573))

	n1585 := SQLNode("shell_1585", "订单清洗_1585", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1581))

	n1586 := SQLNode("sql_1586", "日志解析_1586", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
	}, AfterFailure(n1557))

	n1587 := SQLNode("sql_1587", "feature_build_1587", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n1582))

	n1588 := HTTPNode("http_1588", "日志解析_1588", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1588?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1588"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1588?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1588"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "增量同步\n失败时重试",
	}, After(n1560), After(n1566), AfterFailure(n1581))

	n1589 := SQLNode("sql_1589", "feature_build_1589", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1559), After(n1575))

	n1590 := SQLNode("dataflow_1590", "报表推送_1590", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1586))

	n1591 := SQLNode("dataflow_1591", "用户画像_1591", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1561))

	n1592 := SQLNode("sql_1592", "用户画像_1592", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	})

	n1593 := PythonNode("python_1593", "渠道归因_1593", PythonConfig{
		InputDatasets: []string{"ds_in_443", "ds_in_269"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1593_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1593_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1593_out_3", DatasetID: "ds_1593_3", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-1",
		CPU:     2,
		Desc:    "增量同步\n失败时重试",
	})

	n1594 := SQLNode("sql_1594", "对账校验_1594", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, AfterAny(n1568))

	// 子工作流节点：引用已存在的工作流 700105
	n1595 := SubWorkflowNode("subflow_1595", "daily_sales_agg_1595", SubWorkflowConfig{WorkflowID: "700105", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1566))

	n1596 := PythonNode("python_1596", "feature_build_1596", PythonConfig{
		InputDatasets: []string{"ds_in_254", "ds_in_201"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1596_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1596_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 60,
	}, AfterFailure(n1572))

	n1597 := SQLNode("db_dataflow_1597", "渠道归因_1597", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1589))

	n1598 := SQLNode("shell_1598", "feature_build_1598", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1578))

	// 子工作流节点：引用已存在的工作流 700106
	n1599 := SubWorkflowNode("subflow_1599", "feature_build_1599", SubWorkflowConfig{WorkflowID: "700106", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1586), After(n1596), After(n1597))

	n1600 := SQLNode("shell_1600", "etl_dim_product_1600", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1589))

	n1601 := SQLNode("sql_1601", "对账校验_1601", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1581), After(n1595))

	n1602 := SQLNode("dataflow_1602", "渠道归因_1602", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1603 := SQLNode("db_dataflow_1603", "日志解析_1603", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1580))

	n1604 := SQLNode("sql_1604", "用户画像_1604", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1586), After(n1601))

	n1605 := SQLNode("dataflow_1605", "feature_build_1605", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1580))

	n1606 := HTTPNode("http_1606", "日志解析_1606", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1606?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1606"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, AfterAny(n1581), After(n1588), After(n1600))

	n1607 := PythonNode("python_1607", "渠道归因_1607", PythonConfig{
		InputDatasets: []string{"ds_in_44"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1607_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		TimeoutMinutes: 60,
	}, After(n1589))

	n1608 := SQLNode("shell_1608", "dedup_events_1608", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1592))

	n1609 := SQLNode("shell_1609", "日志解析_1609", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1603))

	n1610 := SQLNode("dataflow_1610", "订单清洗_1610", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1585))

	n1611 := PythonNode("python_1611", "报表推送_1611", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1611_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1611_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "增量同步\n失败时重试",
	}, AfterFailure(n1584), AfterFailure(n1587), After(n1607))

	n1612 := SQLNode("dataflow_1612", "daily_sales_agg_1612", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1584), After(n1589), AfterAny(n1608))

	n1613 := SQLNode("sql_1613", "库存同步_1613", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, After(n1605))

	n1614 := HTTPNode("http_1614", "用户画像_1614", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1614?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1614"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
		Desc:  "每日 02:00 之后运行",
	}, AfterAny(n1610))

	n1615 := SwitchNode("switch_1615", "渠道归因_1615", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1616",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "41", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_1617", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, AfterAny(n1592))

	n1616 := PythonNode("python_1616", "daily_sales_agg_1616", PythonConfig{
		InputDatasets: []string{"ds_in_226", "ds_in_80"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1616_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1616_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		MemoryGB:       8,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n1615))

	n1617 := PythonNode("python_1617", "daily_sales_agg_1617", PythonConfig{
		InputDatasets: []string{"ds_in_352", "ds_in_13", "ds_in_179"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1617_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1617_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1617_out_3", DatasetID: "ds_1617_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		TimeoutMinutes: 60,
	}, After(n1615))

	n1618 := PythonNode("python_1618", "dedup_events_1618", PythonConfig{
		InputDatasets: []string{"ds_in_485", "ds_in_488", "ds_in_8"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1618_out_1", DatasetID: "ds_1618_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1618_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		CPU:            0.5,
		MemoryGB:       8,
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n1604))

	n1619 := SubWorkflowNode("loop_1619", "渠道归因_1619", SubWorkflowConfig{WorkflowID: "9loop_1619"}, After(n1609))

	n1620 := SQLNode("sql_1620", "用户画像_1620", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1620"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1595), After(n1603), After(n1606))

	n1621 := PythonNode("python_1621", "daily_sales_agg_1621", PythonConfig{
		InputDatasets: []string{"ds_in_371", "ds_in_274", "ds_in_417"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1621_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	})

	n1622 := SQLNode("shell_1622", "daily_sales_agg_1622", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1592), After(n1601))

	n1623 := DatasetNode("dataset_1623", "feature_build_1623", DatasetConfig{
		DatasetID:           "ds_1623",
		DatasetName:         "ods_t_1623",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1623", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "增量同步\n失败时重试",
	}, After(n1615))

	n1624 := SQLNode("sql_1624", "报表推送_1624", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
		Desc:      "owner: data-team",
	}, After(n1607), After(n1623))

	n1625 := PythonNode("python_1625", "报表推送_1625", PythonConfig{
		InputDatasets: []string{"ds_in_219", "ds_in_139"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1625_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1625_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1601))

	n1626 := ParameterAssignmentNode("param_assign_1626", "etl_dim_product_1626", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		TimeoutMinutes: 30,
	}, After(n1617))

	n1627 := SQLNode("shell_1627", "渠道归因_1627", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1614), After(n1618))

	n1628 := PythonNode("python_1628", "用户画像_1628", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1628_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
		Desc:     "path C:\\data\\in",
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 5},
	}, AfterFailure(n1610), AfterFailure(n1624))

	n1629 := HTTPNode("http_1629", "对账校验_1629", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1629?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1629"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	})

	n1630 := SQLNode("sql_1630", "订单清洗_1630", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, AfterAny(n1619))

	n1631 := SQLNode("sql_1631", "feature_build_1631", SQLConfig{
		ConnID:         "conn_7",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{"ANALYZE t_1631"},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, AfterFailure(n1628))

	n1632 := SQLNode("dataflow_1632", "dedup_events_1632", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1620), After(n1626))

	n1633 := SQLNode("dataflow_1633", "订单清洗_1633", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1603), After(n1623))

	n1634 := SQLNode("db_dataflow_1634", "订单清洗_1634", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n1613), After(n1614))

	n1635 := SQLNode("sql_1635", "渠道归因_1635", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "path C:\\data\\in",
	}, After(n1605), After(n1613))

	n1636 := SQLNode("sql_1636", "订单清洗_1636", SQLConfig{
		ConnID:         "conn_19",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n1635))

	n1637 := SwitchNode("switch_1637", "对账校验_1637", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1638",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "92", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "python_1639", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1635), AfterFailure(n1636))

	n1638 := PythonNode("python_1638", "日志解析_1638", PythonConfig{
		InputDatasets: []string{"ds_in_190"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1638_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1638_out_2", DatasetID: "ds_1638_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_1638_out_3", DatasetID: "ds_1638_3", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:        "img-py39-2",
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	}, After(n1637))

	n1639 := PythonNode("python_1639", "用户画像_1639", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1639_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1639_out_2", DatasetID: "ds_1639_2", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   4,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1637))

	// 子工作流节点：引用已存在的工作流 700108
	n1640 := SubWorkflowNode("subflow_1640", "报表推送_1640", SubWorkflowConfig{WorkflowID: "700108", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, AfterFailure(n1610))

	n1641 := SQLNode("sql_1641", "dedup_events_1641", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1640))

	n1642 := SQLNode("sql_1642", "日志解析_1642", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1620), After(n1632), After(n1633))

	n1643 := SQLNode("sql_1643", "报表推送_1643", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n1618))

	n1644 := PythonNode("python_1644", "渠道归因_1644", PythonConfig{
		InputDatasets: []string{"ds_in_363", "ds_in_200", "ds_in_493"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1644_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		MemoryGB:       1.5,
		TimeoutMinutes: 30,
	}, After(n1642))

	n1645 := SQLNode("dataflow_1645", "报表推送_1645", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1629))

	n1646 := PythonNode("python_1646", "dedup_events_1646", PythonConfig{
		InputDatasets: []string{"ds_in_111"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1646_out_1", DatasetID: "ds_1646_1", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
	}, After(n1642))

	n1647 := PythonNode("python_1647", "订单清洗_1647", PythonConfig{
		InputDatasets: []string{"ds_in_122", "ds_in_45", "ds_in_29"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1647_out_1", DatasetID: "ds_1647_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1647_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1647_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-2",
		CPU:      0.5,
		MemoryGB: 4,
	}, After(n1617), AfterAny(n1634))

	n1648 := SubWorkflowNode("loop_1648", "feature_build_1648", SubWorkflowConfig{WorkflowID: "9loop_1648"}, After(n1629))

	n1649 := SQLNode("shell_1649", "对账校验_1649", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1640))

	n1650 := SwitchNode("switch_1650", "对账校验_1650", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1651",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "23", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "shell_1652", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1630))

	n1651 := PythonNode("python_1651", "daily_sales_agg_1651", PythonConfig{
		InputDatasets: []string{"ds_in_462", "ds_in_168"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1651_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 30,
	}, After(n1650), After(n1622), After(n1640))

	n1652 := SQLNode("shell_1652", "用户画像_1652", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1650), After(n1632))

	n1653 := SQLNode("dataflow_1653", "dedup_events_1653", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1654 := SQLNode("sql_1654", "feature_build_1654", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, After(n1632), After(n1645))

	n1655 := SQLNode("shell_1655", "dedup_events_1655", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1639))

	n1656 := PythonNode("python_1656", "报表推送_1656", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1656_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
	}, After(n1631), After(n1638), After(n1642))

	n1657 := SQLNode("dataflow_1657", "feature_build_1657", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1647), After(n1649), After(n1654))

	n1658 := SQLNode("sql_1658", "用户画像_1658", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n1640))

	n1659 := SwitchNode("switch_1659", "feature_build_1659", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1660",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "39", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "dataflow_1661", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1639), After(n1649))

	n1660 := SQLNode("sql_1660", "etl_dim_product_1660", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "每日 02:00 之后运行",
	}, After(n1659))

	n1661 := SQLNode("dataflow_1661", "订单清洗_1661", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1659))

	n1662 := SQLNode("sql_1662", "risk_score_1662", SQLConfig{
		ConnID:         "conn_19",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, AfterFailure(n1649))

	n1663 := SQLNode("sql_1663", "daily_sales_agg_1663", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n1636))

	n1664 := SQLNode("dataflow_1664", "dedup_events_1664", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1653))

	n1665 := SQLNode("sql_1665", "订单清洗_1665", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1637))

	n1666 := SQLNode("dataflow_1666", "日志解析_1666", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1641), After(n1648))

	n1667 := PythonNode("python_1667", "渠道归因_1667", PythonConfig{
		InputDatasets: []string{"ds_in_414"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1667_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1667_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1667_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 10},
	}, AfterFailure(n1650), AfterFailure(n1659))

	n1668 := SQLNode("dataflow_1668", "etl_dim_product_1668", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1650))

	n1669 := PythonNode("python_1669", "对账校验_1669", PythonConfig{
		InputDatasets: []string{"ds_in_241"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1669_out_1", DatasetID: "ds_1669_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1669_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1669_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
	}, After(n1648), After(n1652))

	n1670 := SQLNode("sql_1670", "订单清洗_1670", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1670"},
	}, After(n1654), After(n1663))

	n1671 := SQLNode("sql_1671", "日志解析_1671", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1644))

	n1672 := SwitchNode("switch_1672", "daily_sales_agg_1672", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_1673",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "38", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "shell_1674", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n1645))

	n1673 := SQLNode("shell_1673", "对账校验_1673", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1672))

	n1674 := SQLNode("shell_1674", "dedup_events_1674", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1672))

	n1675 := SubWorkflowNode("loop_1675", "库存同步_1675", SubWorkflowConfig{WorkflowID: "9loop_1675"})

	n1676 := SQLNode("dataflow_1676", "渠道归因_1676", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1664))

	n1677 := SQLNode("dataflow_1677", "feature_build_1677", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1653), After(n1675))

	n1678 := PythonNode("python_1678", "dedup_events_1678", PythonConfig{
		InputDatasets: []string{"ds_in_326", "ds_in_95"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1678_out_1", DatasetID: "ds_1678_1", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-3",
		CPU:     4,
	}, AfterFailure(n1671))

	n1679 := PythonNode("python_1679", "订单清洗_1679", PythonConfig{
		InputDatasets: []string{"ds_in_21", "ds_in_347"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1679_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1679_out_2", DatasetID: "ds_1679_2", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      0.5,
		MemoryGB: 1.5,
		Desc:     "path C:\\data\\in",
	}, After(n1650), After(n1668))

	n1680 := SQLNode("sql_1680", "库存同步_1680", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1670))

	n1681 := SQLNode("sql_1681", "对账校验_1681", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_11",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1672))

	n1682 := PythonNode("python_1682", "risk_score_1682", PythonConfig{
		InputDatasets: []string{"ds_in_373", "ds_in_401"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1682_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n1663), AfterFailure(n1668), After(n1680))

	// 子工作流节点：引用已存在的工作流 700111
	n1683 := SubWorkflowNode("subflow_1683", "对账校验_1683", SubWorkflowConfig{WorkflowID: "700111", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1658), After(n1679))

	n1684 := ParameterAssignmentNode("param_assign_1684", "对账校验_1684", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
	}, After(n1657))

	n1685 := PythonNode("python_1685", "渠道归因_1685", PythonConfig{
		InputDatasets: []string{"ds_in_405", "ds_in_275"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1685_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1685_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n1656), After(n1657))

	n1686 := PythonNode("python_1686", "risk_score_1686", PythonConfig{
		InputDatasets: []string{"ds_in_95"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1686_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n1676))

	n1687 := PythonNode("python_1687", "渠道归因_1687", PythonConfig{
		InputDatasets: []string{"ds_in_242", "ds_in_246"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1687_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1687_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "增量同步\n失败时重试",
	}, After(n1681))

	n1688 := SQLNode("shell_1688", "risk_score_1688", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1658), After(n1669))

	n1689 := SwitchNode("switch_1689", "用户画像_1689", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1690",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "67", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "python_1691", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, AfterFailure(n1666))

	n1690 := PythonNode("python_1690", "对账校验_1690", PythonConfig{
		InputDatasets: []string{"ds_in_248"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1690_out_1", DatasetID: "ds_1690_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1690_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n1689))

	n1691 := PythonNode("python_1691", "daily_sales_agg_1691", PythonConfig{
		InputDatasets: []string{"ds_in_478", "ds_in_277"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1691_out_1", DatasetID: "ds_1691_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1691_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1691_out_3", DatasetID: "ds_1691_3", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   2,
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n1689), After(n1669))

	n1692 := SQLNode("sql_1692", "risk_score_1692", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	})

	n1693 := SQLNode("dataflow_1693", "报表推送_1693", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1676), After(n1687))

	n1694 := PythonNode("python_1694", "报表推送_1694", PythonConfig{
		InputDatasets: []string{"ds_in_412"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1694_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1694_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1694_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	}, After(n1670), After(n1686))

	n1695 := PythonNode("python_1695", "dedup_events_1695", PythonConfig{
		InputDatasets: []string{"ds_in_435"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1695_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1695_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n1669))

	n1696 := PythonNode("python_1696", "feature_build_1696", PythonConfig{
		InputDatasets: []string{"ds_in_183"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1696_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1696_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n1687))

	n1697 := PythonNode("python_1697", "库存同步_1697", PythonConfig{
		InputDatasets: []string{"ds_in_178", "ds_in_38"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1697_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1697_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n1681), After(n1691))

	n1698 := SQLNode("dataflow_1698", "feature_build_1698", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1675), After(n1678), After(n1686))

	n1699 := SQLNode("sql_1699", "日志解析_1699", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1677))

	n1700 := SQLNode("dataflow_1700", "对账校验_1700", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1676))

	n1701 := PythonNode("python_1701", "daily_sales_agg_1701", PythonConfig{
		InputDatasets: []string{"ds_in_161", "ds_in_255", "ds_in_279"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1701_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 120,
	}, After(n1679))

	n1702 := PythonNode("python_1702", "对账校验_1702", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1702_out_1", DatasetID: "ds_1702_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1702_out_2", DatasetID: "ds_1702_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 120,
	}, AfterFailure(n1676))

	n1703 := SwitchNode("switch_1703", "报表推送_1703", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1704",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "53", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "sql_1705", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
	}, After(n1678), After(n1681))

	n1704 := PythonNode("python_1704", "dedup_events_1704", PythonConfig{
		InputDatasets: []string{"ds_in_422"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1704_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1704_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1704_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
	}, After(n1703))

	n1705 := SQLNode("sql_1705", "报表推送_1705", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n1703), AfterAny(n1685))

	n1706 := SQLNode("sql_1706", "订单清洗_1706", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1687))

	n1707 := SQLNode("dataflow_1707", "库存同步_1707", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1681))

	n1708 := SQLNode("dataflow_1708", "订单清洗_1708", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1709 := PythonNode("python_1709", "feature_build_1709", PythonConfig{
		InputDatasets: []string{"ds_in_460", "ds_in_477"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1709_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1709_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1709_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		CPU:            0.5,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 60,
	}, After(n1695))

	n1710 := PythonNode("python_1710", "报表推送_1710", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1710_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1710_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n1681))

	n1711 := SQLNode("sql_1711", "risk_score_1711", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:      "增量同步\n失败时重试",
	}, AfterAny(n1701))

	n1712 := HTTPNode("http_1712", "etl_dim_product_1712", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1712?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1712"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n1698), After(n1710))

	n1713 := PythonNode("python_1713", "对账校验_1713", PythonConfig{
		InputDatasets: []string{"ds_in_239"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1713_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1713_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "owner: data-team",
	})

	n1714 := PythonNode("python_1714", "用户画像_1714", PythonConfig{
		InputDatasets: []string{"ds_in_363"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1714_out_1", DatasetID: "ds_1714_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1714_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n1690))

	// 子工作流节点：引用已存在的工作流 700112
	n1715 := SubWorkflowNode("subflow_1715", "risk_score_1715", SubWorkflowConfig{WorkflowID: "700112", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	n1716 := PythonNode("python_1716", "用户画像_1716", PythonConfig{
		InputDatasets: []string{"ds_in_114", "ds_in_456"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1716_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		CPU:     4,
		Desc:    "owner: data-team",
	}, After(n1700))

	n1717 := HTTPNode("http_1717", "对账校验_1717", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1717?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1717"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1717?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1717"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, After(n1696), After(n1712))

	n1718 := SwitchNode("switch_1718", "报表推送_1718", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1719",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "21", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "http_1720", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, AfterFailure(n1702))

	n1719 := PythonNode("python_1719", "daily_sales_agg_1719", PythonConfig{
		InputDatasets: []string{"ds_in_468", "ds_in_490"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1719_out_1", DatasetID: "ds_1719_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1719_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1718))

	n1720 := HTTPNode("http_1720", "库存同步_1720", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1720?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1720"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "owner: data-team",
	}, After(n1718))

	n1721 := PythonNode("python_1721", "订单清洗_1721", PythonConfig{
		InputDatasets: []string{"ds_in_490", "ds_in_434", "ds_in_268"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1721_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n1695), AfterAny(n1701), After(n1710))

	n1722 := PythonNode("python_1722", "渠道归因_1722", PythonConfig{
		InputDatasets: []string{"ds_in_14", "ds_in_401"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1722_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "增量同步\n失败时重试",
	}, After(n1697), AfterFailure(n1704))

	n1723 := SQLNode("dataflow_1723", "risk_score_1723", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1719))

	n1724 := SQLNode("dataflow_1724", "渠道归因_1724", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1713))

	n1725 := SQLNode("sql_1725", "对账校验_1725", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n1708), After(n1714))

	n1726 := SQLNode("db_dataflow_1726", "dedup_events_1726", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1710), After(n1721))

	n1727 := HTTPNode("http_1727", "订单清洗_1727", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1727?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1727"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1727?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1727"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
		Desc:  "增量同步\n失败时重试",
	}, AfterFailure(n1708), After(n1713))

	n1728 := SQLNode("shell_1728", "渠道归因_1728", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1709))

	n1729 := PythonNode("python_1729", "dedup_events_1729", PythonConfig{
		InputDatasets: []string{"ds_in_340"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1729_out_1", DatasetID: "ds_1729_1", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		CPU:            4,
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 10},
		TimeoutMinutes: 120,
	}, After(n1715), After(n1717), AfterAny(n1718))

	n1730 := PythonNode("python_1730", "用户画像_1730", PythonConfig{
		InputDatasets: []string{"ds_in_62", "ds_in_401"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1730_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1730_out_2", DatasetID: "ds_1730_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n1705))

	n1731 := SQLNode("shell_1731", "日志解析_1731", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1709), After(n1723))

	n1732 := PythonNode("python_1732", "日志解析_1732", PythonConfig{
		InputDatasets: []string{"ds_in_199", "ds_in_39"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1732_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     2,
		Desc:    "path C:\\data\\in",
	}, After(n1702))

	n1733 := DatasetNode("dataset_1733", "对账校验_1733", DatasetConfig{
		DatasetID:           "ds_1733",
		DatasetName:         "ods_t_1733",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1733", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "path C:\\data\\in",
	}, After(n1730), After(n1731))

	n1734 := HTTPNode("http_1734", "日志解析_1734", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1734?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1734"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:  "path C:\\data\\in",
	}, After(n1723))

	n1735 := PythonNode("python_1735", "risk_score_1735", PythonConfig{
		InputDatasets: []string{"ds_in_265", "ds_in_212", "ds_in_3"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1735_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1735_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		CPU:            0.5,
		MemoryGB:       1.5,
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 60,
	}, After(n1729))

	n1736 := SQLNode("dataflow_1736", "dedup_events_1736", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1725))

	n1737 := SQLNode("dataflow_1737", "etl_dim_product_1737", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1724))

	n1738 := SQLNode("db_dataflow_1738", "订单清洗_1738", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1715))

	n1739 := PythonNode("python_1739", "etl_dim_product_1739", PythonConfig{
		InputDatasets: []string{"ds_in_464", "ds_in_129", "ds_in_219"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1739_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1739_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n1731))

	n1740 := PythonNode("python_1740", "etl_dim_product_1740", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1740_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1740_out_2", DatasetID: "ds_1740_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      0.5,
		MemoryGB: 4,
	}, After(n1723))

	n1741 := SQLNode("dataflow_1741", "etl_dim_product_1741", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1742 := PythonNode("python_1742", "订单清洗_1742", PythonConfig{
		InputDatasets: []string{"ds_in_108", "ds_in_223", "ds_in_160"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1742_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1742_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1742_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		MemoryGB:       4,
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1712))

	n1743 := SQLNode("dataflow_1743", "dedup_events_1743", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1740))

	n1744 := SQLNode("sql_1744", "etl_dim_product_1744", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{"ANALYZE t_1744"},
	})

	n1745 := SwitchNode("switch_1745", "dedup_events_1745", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_1746",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "99", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "sql_1747", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, AfterFailure(n1738))

	n1746 := SQLNode("shell_1746", "daily_sales_agg_1746", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1745))

	n1747 := SQLNode("sql_1747", "库存同步_1747", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1745), AfterFailure(n1737))

	n1748 := SwitchNode("switch_1748", "日志解析_1748", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1749",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "88", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "db_dataflow_1750", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, AfterFailure(n1731), After(n1733))

	n1749 := SQLNode("dataflow_1749", "dedup_events_1749", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1748), AfterFailure(n1723), After(n1746))

	n1750 := SQLNode("db_dataflow_1750", "daily_sales_agg_1750", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1748), After(n1722), After(n1738))

	n1751 := PythonNode("python_1751", "报表推送_1751", PythonConfig{
		InputDatasets: []string{"ds_in_498"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1751_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1751_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1751_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "按 \"biz_date\" 分区处理",
		Retry:   RetryConfig{Max: 1, IntervalMinutes: 5},
	}, AfterAny(n1729))

	n1752 := HTTPNode("http_1752", "daily_sales_agg_1752", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1752?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1752"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1752?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1752"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1741), After(n1744))

	n1753 := SwitchNode("switch_1753", "risk_score_1753", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_1754",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "97", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "sql_1755", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1744))

	// 子工作流节点：引用已存在的工作流 700113
	n1754 := SubWorkflowNode("subflow_1754", "dedup_events_1754", SubWorkflowConfig{WorkflowID: "700113", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1753))

	n1755 := SQLNode("sql_1755", "日志解析_1755", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1753))

	n1756 := PythonNode("python_1756", "报表推送_1756", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1756_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1756_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1756_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		CPU:     2,
	}, After(n1742))

	n1757 := PythonNode("python_1757", "daily_sales_agg_1757", PythonConfig{
		InputDatasets: []string{"ds_in_138"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1757_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1757_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n1752), AfterAny(n1755))

	n1758 := HTTPNode("http_1758", "risk_score_1758", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1758?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1758"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1753))

	n1759 := SwitchNode("switch_1759", "risk_score_1759", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1760",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "86", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "subflow_1761", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	})

	n1760 := SQLNode("sql_1760", "feature_build_1760", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n1759))

	// 子工作流节点：引用已存在的工作流 700114
	n1761 := SubWorkflowNode("subflow_1761", "feature_build_1761", SubWorkflowConfig{WorkflowID: "700114", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1759))

	// 子工作流节点：引用已存在的工作流 700115
	n1762 := SubWorkflowNode("subflow_1762", "dedup_events_1762", SubWorkflowConfig{WorkflowID: "700115", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1759))

	n1763 := SQLNode("shell_1763", "渠道归因_1763", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1751))

	n1764 := SQLNode("dataflow_1764", "日志解析_1764", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1742))

	n1765 := SQLNode("sql_1765", "risk_score_1765", SQLConfig{
		ConnID:         "conn_14",
		AccountID:      "acct_11",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1735))

	n1766 := SQLNode("dataflow_1766", "feature_build_1766", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1749))

	n1767 := SQLNode("dataflow_1767", "报表推送_1767", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1743), After(n1744))

	n1768 := SQLNode("sql_1768", "etl_dim_product_1768", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "增量同步\n失败时重试",
	})

	n1769 := PythonNode("python_1769", "对账校验_1769", PythonConfig{
		InputDatasets: []string{"ds_in_354"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1769_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1769_out_2", DatasetID: "ds_1769_2", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
	})

	n1770 := PythonNode("python_1770", "对账校验_1770", PythonConfig{
		InputDatasets: []string{"ds_in_23"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1770_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1770_out_2", DatasetID: "ds_1770_2", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
	}, After(n1759), After(n1764))

	n1771 := PythonNode("python_1771", "订单清洗_1771", PythonConfig{
		InputDatasets: []string{"ds_in_335", "ds_in_159", "ds_in_93"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1771_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n1752))

	n1772 := SQLNode("sql_1772", "订单清洗_1772", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1749))

	n1773 := SwitchNode("switch_1773", "库存同步_1773", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_1774",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "95", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_1775", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n1759))

	n1774 := SQLNode("shell_1774", "渠道归因_1774", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1773), After(n1759), After(n1768))

	n1775 := PythonNode("python_1775", "feature_build_1775", PythonConfig{
		InputDatasets: []string{"ds_in_11"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1775_out_1", DatasetID: "ds_1775_1", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1775_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1775_out_3", DatasetID: "ds_1775_3", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-3",
		CPU:     2,
		Desc:    "按 \"biz_date\" 分区处理",
		Retry:   RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1773), After(n1771))

	n1776 := SQLNode("sql_1776", "用户画像_1776", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1768))

	n1777 := SQLNode("sql_1777", "订单清洗_1777", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_13",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1777"},
		TimeoutMinutes: 120,
	}, After(n1754))

	n1778 := PythonNode("python_1778", "dedup_events_1778", PythonConfig{
		InputDatasets: []string{"ds_in_342", "ds_in_120", "ds_in_65"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1778_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
	}, After(n1751), After(n1757), After(n1774))

	n1779 := PythonNode("python_1779", "risk_score_1779", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1779_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		MemoryGB: 4,
		Desc:     "owner: data-team",
	}, After(n1777))

	n1780 := SQLNode("sql_1780", "渠道归因_1780", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	})

	n1781 := PythonNode("python_1781", "feature_build_1781", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1781_out_1", DatasetID: "ds_1781_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1781_out_2", DatasetID: "ds_1781_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1781_out_3", DatasetID: "ds_1781_3", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "owner: data-team",
	}, After(n1772))

	n1782 := SQLNode("sql_1782", "对账校验_1782", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
		Desc:      "path C:\\data\\in",
	}, After(n1758))

	n1783 := PythonNode("python_1783", "dedup_events_1783", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1783_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1783_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, AfterAny(n1753), After(n1770))

	n1784 := SwitchNode("switch_1784", "对账校验_1784", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1785",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "91", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "db_dataflow_1786", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
	}, After(n1774), AfterFailure(n1782))

	n1785 := SQLNode("dataflow_1785", "feature_build_1785", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1784), AfterAny(n1757), After(n1760))

	n1786 := SQLNode("db_dataflow_1786", "库存同步_1786", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1784))

	n1787 := SQLNode("sql_1787", "daily_sales_agg_1787", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1759))

	n1788 := SwitchNode("switch_1788", "渠道归因_1788", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_1789",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "switch_1790", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n1773), After(n1775), After(n1777))

	// 子工作流节点：引用已存在的工作流 700116
	n1789 := SubWorkflowNode("subflow_1789", "daily_sales_agg_1789", SubWorkflowConfig{WorkflowID: "700116", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1788))

	n1790 := SwitchNode("switch_1790", "日志解析_1790", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_1791",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_1792", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1788), After(n1771), After(n1789))

	n1791 := SQLNode("shell_1791", "feature_build_1791", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1790), After(n1776), AfterAny(n1787))

	n1792 := PythonNode("python_1792", "对账校验_1792", PythonConfig{
		InputDatasets: []string{"ds_in_345", "ds_in_87"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1792_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1792_out_2", DatasetID: "ds_1792_2", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_1792_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
	}, After(n1790))

	n1793 := PythonNode("python_1793", "daily_sales_agg_1793", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1793_out_1", DatasetID: "ds_1793_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1793_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1793_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n1767), After(n1783))

	n1794 := SQLNode("sql_1794", "feature_build_1794", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1786))

	n1795 := SubWorkflowNode("loop_1795", "日志解析_1795", SubWorkflowConfig{WorkflowID: "9loop_1795"}, After(n1766))

	n1796 := SQLNode("shell_1796", "报表推送_1796", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1785))

	n1797 := PythonNode("python_1797", "dedup_events_1797", PythonConfig{
		InputDatasets: []string{"ds_in_108", "ds_in_163"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1797_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1797_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1797_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	})

	n1798 := SQLNode("dataflow_1798", "库存同步_1798", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1799 := ParameterAssignmentNode("param_assign_1799", "库存同步_1799", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1787))

	n1800 := SQLNode("sql_1800", "dedup_events_1800", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n1794))

	n1801 := SwitchNode("switch_1801", "risk_score_1801", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "switch_1802",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "20", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "http_1803", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
	})

	n1802 := SwitchNode("switch_1802", "feature_build_1802", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_1803",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "24", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "sql_1804", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n1801), After(n1772))

	n1803 := HTTPNode("http_1803", "dedup_events_1803", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1803?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1803"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1803?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1803"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "owner: data-team",
	}, After(n1801), After(n1802), AfterFailure(n1799))

	n1804 := SQLNode("sql_1804", "feature_build_1804", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n1802))

	n1805 := SQLNode("shell_1805", "risk_score_1805", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1783))

	n1806 := SQLNode("dataflow_1806", "订单清洗_1806", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1776))

	n1807 := PythonNode("python_1807", "etl_dim_product_1807", PythonConfig{
		InputDatasets: []string{"ds_in_147"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1807_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
	}, After(n1786), After(n1803))

	n1808 := DatasetNode("dataset_1808", "etl_dim_product_1808", DatasetConfig{
		DatasetID:           "ds_1808",
		DatasetName:         "ods_t_1808",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1808", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "按 \"biz_date\" 分区处理",
	}, After(n1807))

	n1809 := PythonNode("python_1809", "risk_score_1809", PythonConfig{
		InputDatasets: []string{"ds_in_37", "ds_in_325"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1809_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
	}, After(n1781), After(n1797))

	n1810 := SQLNode("dataflow_1810", "feature_build_1810", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1806))

	n1811 := SQLNode("sql_1811", "对账校验_1811", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n1791), After(n1793), After(n1802))

	n1812 := ParameterAssignmentNode("param_assign_1812", "daily_sales_agg_1812", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "owner: data-team",
	}, After(n1795), After(n1809))

	n1813 := PythonNode("python_1813", "报表推送_1813", PythonConfig{
		InputDatasets: []string{"ds_in_138", "ds_in_493", "ds_in_380"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1813_out_1", DatasetID: "ds_1813_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1813_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		CPU:            0.5,
		MemoryGB:       4,
		TimeoutMinutes: 30,
	})

	n1814 := PythonNode("python_1814", "订单清洗_1814", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1814_out_1", DatasetID: "ds_1814_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1814_out_2", DatasetID: "ds_1814_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   0.5,
		Desc:  "每日 02:00 之后运行",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n1789))

	n1815 := SwitchNode("switch_1815", "对账校验_1815", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1816",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "45", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "dataflow_1817", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1805))

	n1816 := SQLNode("dataflow_1816", "订单清洗_1816", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1815))

	n1817 := SQLNode("dataflow_1817", "risk_score_1817", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1815), After(n1789), AfterFailure(n1793), After(n1814))

	n1818 := SQLNode("dataflow_1818", "库存同步_1818", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1797))

	n1819 := PythonNode("python_1819", "对账校验_1819", PythonConfig{
		InputDatasets: []string{"ds_in_488"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1819_out_1", DatasetID: "ds_1819_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1819_out_2", DatasetID: "ds_1819_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1819_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1809))

	n1820 := DatasetNode("dataset_1820", "daily_sales_agg_1820", DatasetConfig{
		DatasetID:           "ds_1820",
		DatasetName:         "ods_t_1820",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1820", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 2, IntervalMinutes: 10},
	})

	n1821 := SQLNode("shell_1821", "feature_build_1821", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1804), After(n1818))

	n1822 := PythonNode("python_1822", "渠道归因_1822", PythonConfig{
		InputDatasets: []string{"ds_in_157", "ds_in_144"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1822_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1822_out_2", DatasetID: "ds_1822_2", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "path C:\\data\\in",
		Retry:   RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1800), After(n1802))

	n1823 := PythonNode("python_1823", "用户画像_1823", PythonConfig{
		InputDatasets: []string{"ds_in_254", "ds_in_386", "ds_in_370"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1823_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1823_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1814))

	n1824 := PythonNode("python_1824", "订单清洗_1824", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1824_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1824_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1824_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		MemoryGB:       4,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 120,
	}, AfterFailure(n1797), After(n1799), AfterFailure(n1815))

	n1825 := SQLNode("dataflow_1825", "feature_build_1825", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1815), After(n1816))

	// 子工作流节点：引用已存在的工作流 700118
	n1826 := SubWorkflowNode("subflow_1826", "报表推送_1826", SubWorkflowConfig{WorkflowID: "700118", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1825))

	n1827 := PythonNode("python_1827", "daily_sales_agg_1827", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1827_out_1", DatasetID: "ds_1827_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_1827_out_2", DatasetID: "ds_1827_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
		},
		CPU:  0.5,
		Desc: "owner: data-team",
	}, After(n1807), After(n1811))

	n1828 := PythonNode("python_1828", "渠道归因_1828", PythonConfig{
		InputDatasets: []string{"ds_in_46", "ds_in_71", "ds_in_148"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1828_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1828_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1809))

	n1829 := SQLNode("dataflow_1829", "dedup_events_1829", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1813))

	n1830 := SQLNode("sql_1830", "日志解析_1830", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1810))

	// 子工作流节点：引用已存在的工作流 700119
	n1831 := SubWorkflowNode("subflow_1831", "对账校验_1831", SubWorkflowConfig{WorkflowID: "700119", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1828))

	n1832 := SQLNode("sql_1832", "渠道归因_1832", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1806), After(n1829))

	// 子工作流节点：引用已存在的工作流 700120
	n1833 := SubWorkflowNode("subflow_1833", "etl_dim_product_1833", SubWorkflowConfig{WorkflowID: "700120", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1803))

	n1834 := SQLNode("sql_1834", "daily_sales_agg_1834", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1834"},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1816), After(n1817))

	n1835 := SQLNode("db_dataflow_1835", "库存同步_1835", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1836 := SwitchNode("switch_1836", "feature_build_1836", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_1837",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "20", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "sql_1838", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, AfterFailure(n1813))

	n1837 := SQLNode("sql_1837", "daily_sales_agg_1837", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1836), After(n1816))

	n1838 := SQLNode("sql_1838", "对账校验_1838", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_19",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1836))

	n1839 := SQLNode("sql_1839", "对账校验_1839", SQLConfig{
		ConnID:         "conn_1",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, After(n1825))

	n1840 := SQLNode("dataflow_1840", "feature_build_1840", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1838))

	n1841 := SQLNode("db_dataflow_1841", "feature_build_1841", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1824))

	n1842 := PythonNode("python_1842", "报表推送_1842", PythonConfig{
		InputDatasets: []string{"ds_in_57"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1842_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1842_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-3",
		CPU:            4,
		TimeoutMinutes: 60,
	}, After(n1836))

	n1843 := PythonNode("python_1843", "feature_build_1843", PythonConfig{
		InputDatasets: []string{"ds_in_55", "ds_in_207"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1843_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1843_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 5},
	}, After(n1841))

	n1844 := HTTPNode("http_1844", "dedup_events_1844", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1844?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1844"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	})

	n1845 := PythonNode("python_1845", "库存同步_1845", PythonConfig{
		InputDatasets: []string{"ds_in_188", "ds_in_207"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1845_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n1817))

	n1846 := PythonNode("python_1846", "daily_sales_agg_1846", PythonConfig{
		InputDatasets: []string{"ds_in_251", "ds_in_360", "ds_in_178"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1846_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1846_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n1821), After(n1843))

	n1847 := PythonNode("python_1847", "daily_sales_agg_1847", PythonConfig{
		InputDatasets: []string{"ds_in_407", "ds_in_392", "ds_in_315"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1847_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "增量同步\n失败时重试",
	}, After(n1835), AfterAny(n1846))

	n1848 := SQLNode("dataflow_1848", "feature_build_1848", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1821))

	n1849 := PythonNode("python_1849", "risk_score_1849", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1849_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "增量同步\n失败时重试",
	}, After(n1846))

	n1850 := SQLNode("dataflow_1850", "dedup_events_1850", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1822))

	n1851 := SQLNode("sql_1851", "订单清洗_1851", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 5},
	}, AfterAny(n1824), After(n1839))

	n1852 := SQLNode("shell_1852", "报表推送_1852", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1837))

	n1853 := SwitchNode("switch_1853", "用户画像_1853", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1854",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "sql_1855", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n1824))

	n1854 := PythonNode("python_1854", "对账校验_1854", PythonConfig{
		InputDatasets: []string{"ds_in_333"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1854_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1854_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
		Desc:    "owner: data-team",
	}, After(n1853))

	n1855 := SQLNode("sql_1855", "对账校验_1855", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1853))

	n1856 := PythonNode("python_1856", "dedup_events_1856", PythonConfig{
		InputDatasets: []string{"ds_in_247"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1856_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1856_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1856_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n1840))

	n1857 := SQLNode("dataflow_1857", "dedup_events_1857", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1836))

	n1858 := SQLNode("sql_1858", "渠道归因_1858", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 10},
	}, AfterFailure(n1837))

	n1859 := HTTPNode("http_1859", "用户画像_1859", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1859?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1859"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "owner: data-team",
	}, After(n1844), After(n1851))

	n1860 := SQLNode("shell_1860", "用户画像_1860", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1861 := SubWorkflowNode("loop_1861", "库存同步_1861", SubWorkflowConfig{WorkflowID: "9loop_1861"}, After(n1836))

	n1862 := PythonNode("python_1862", "feature_build_1862", PythonConfig{
		InputDatasets: []string{"ds_in_125"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1862_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1862_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1862_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 8,
	}, After(n1854))

	n1863 := SQLNode("dataflow_1863", "etl_dim_product_1863", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1864 := SQLNode("sql_1864", "risk_score_1864", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:      "按 \"biz_date\" 分区处理",
	}, AfterAny(n1836))

	n1865 := PythonNode("python_1865", "报表推送_1865", PythonConfig{
		InputDatasets: []string{"ds_in_124"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1865_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1865_out_2", DatasetID: "ds_1865_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		CPU:            4,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1841), After(n1859))

	n1866 := PythonNode("python_1866", "对账校验_1866", PythonConfig{
		InputDatasets: []string{"ds_in_358", "ds_in_16"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1866_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1866_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1866_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 120,
	}, After(n1837), After(n1839), After(n1862))

	n1867 := SQLNode("dataflow_1867", "对账校验_1867", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1855), After(n1856))

	n1868 := SQLNode("sql_1868", "risk_score_1868", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1868"},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	}, After(n1842))

	n1869 := PythonNode("python_1869", "渠道归因_1869", PythonConfig{
		InputDatasets: []string{"ds_in_142"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1869_out_1", DatasetID: "ds_1869_1", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1869_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
	}, After(n1851), After(n1861))

	n1870 := PythonNode("python_1870", "日志解析_1870", PythonConfig{
		InputDatasets: []string{"ds_in_432"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1870_out_1", DatasetID: "ds_1870_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_1870_out_2", DatasetID: "ds_1870_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 8,
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	})

	n1871 := SQLNode("dataflow_1871", "dedup_events_1871", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1867))

	n1872 := SQLNode("shell_1872", "dedup_events_1872", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1854))

	n1873 := SQLNode("sql_1873", "用户画像_1873", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, After(n1852))

	// DATA_QUALITY 节点 "订单清洗_1874" 以 task.json 透传
	n1874 := RawTask("raw_1874", After(n1864))

	n1875 := SQLNode("sql_1875", "用户画像_1875", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, After(n1857))

	// 子工作流节点：引用已存在的工作流 700122
	n1876 := SubWorkflowNode("subflow_1876", "日志解析_1876", SubWorkflowConfig{WorkflowID: "700122", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1854))

	n1877 := SQLNode("sql_1877", "etl_dim_product_1877", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	})

	n1878 := SQLNode("sql_1878", "risk_score_1878", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n1853))

	n1879 := SQLNode("db_dataflow_1879", "daily_sales_agg_1879", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1849), After(n1863), After(n1874))

	n1880 := PythonNode("python_1880", "日志解析_1880", PythonConfig{
		InputDatasets: []string{"ds_in_201", "ds_in_379"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1880_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "每日 02:00 之后运行",
	}, After(n1867))

	n1881 := PythonNode("python_1881", "用户画像_1881", PythonConfig{
		InputDatasets: []string{"ds_in_319", "ds_in_47"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1881_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, AfterAny(n1877))

	n1882 := SQLNode("shell_1882", "渠道归因_1882", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1853), After(n1865))

	n1883 := SwitchNode("switch_1883", "日志解析_1883", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1884",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "49", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "python_1885", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1863), After(n1873))

	n1884 := PythonNode("python_1884", "库存同步_1884", PythonConfig{
		InputDatasets: []string{"ds_in_261"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1884_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1884_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n1883), After(n1863), After(n1871), After(n1882))

	n1885 := PythonNode("python_1885", "对账校验_1885", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1885_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1885_out_2", DatasetID: "ds_1885_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		MemoryGB: 8,
		Desc:     "增量同步\n失败时重试",
	}, After(n1883))

	n1886 := SQLNode("dataflow_1886", "daily_sales_agg_1886", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1864), After(n1872), After(n1874))

	n1887 := SQLNode("dataflow_1887", "用户画像_1887", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1879))

	n1888 := HTTPNode("http_1888", "库存同步_1888", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1888?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1888"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:  "每日 02:00 之后运行",
	}, After(n1883), After(n1885))

	n1889 := SQLNode("dataflow_1889", "feature_build_1889", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1859), After(n1881))

	n1890 := SQLNode("dataflow_1890", "订单清洗_1890", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1871))

	n1891 := SQLNode("sql_1891", "dedup_events_1891", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_3",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	})

	n1892 := DatasetNode("dataset_1892", "daily_sales_agg_1892", DatasetConfig{
		DatasetID:           "ds_1892",
		DatasetName:         "ods_t_1892",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1892", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "path C:\\data\\in",
	}, After(n1862), After(n1880), After(n1891))

	n1893 := SQLNode("dataflow_1893", "渠道归因_1893", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1875), After(n1882), After(n1885))

	n1894 := SQLNode("sql_1894", "库存同步_1894", SQLConfig{
		ConnID:         "conn_13",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1872), AfterFailure(n1889))

	n1895 := PythonNode("python_1895", "对账校验_1895", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1895_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		CPU:      4,
		MemoryGB: 1.5,
	}, After(n1874))

	n1896 := SQLNode("db_dataflow_1896", "feature_build_1896", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1884), After(n1894), After(n1895))

	// 子工作流节点：引用已存在的工作流 700123
	n1897 := SubWorkflowNode("subflow_1897", "dedup_events_1897", SubWorkflowConfig{WorkflowID: "700123", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1873))

	n1898 := PythonNode("python_1898", "订单清洗_1898", PythonConfig{
		InputDatasets: []string{"ds_in_148", "ds_in_281", "ds_in_70"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1898_out_1", DatasetID: "ds_1898_1", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:        "img-py39-2",
		MemoryGB:       1.5,
		TimeoutMinutes: 120,
	}, After(n1869), After(n1892))

	n1899 := SQLNode("dataflow_1899", "daily_sales_agg_1899", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1881), After(n1884))

	n1900 := SQLNode("shell_1900", "库存同步_1900", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1870), After(n1882))

	n1901 := SQLNode("sql_1901", "feature_build_1901", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1901"},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "path C:\\data\\in",
	}, AfterAny(n1884), AfterFailure(n1896))

	n1902 := SQLNode("sql_1902", "对账校验_1902", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1902"},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, AfterFailure(n1892), After(n1898))

	n1903 := SQLNode("sql_1903", "risk_score_1903", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n1892))

	n1904 := SQLNode("shell_1904", "库存同步_1904", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1893), After(n1901))

	n1905 := SQLNode("dataflow_1905", "对账校验_1905", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1885))

	n1906 := SQLNode("dataflow_1906", "渠道归因_1906", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1889))

	n1907 := SQLNode("dataflow_1907", "dedup_events_1907", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1885), After(n1899))

	n1908 := SQLNode("sql_1908", "risk_score_1908", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_12",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1879))

	n1909 := SQLNode("sql_1909", "报表推送_1909", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, AfterFailure(n1897))

	n1910 := SwitchNode("switch_1910", "对账校验_1910", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_1911",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "db_dataflow_1912", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n1903))

	n1911 := SQLNode("dataflow_1911", "订单清洗_1911", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1910))

	n1912 := SQLNode("db_dataflow_1912", "渠道归因_1912", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1910))

	n1913 := HTTPNode("http_1913", "对账校验_1913", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1913?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1913"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1911))

	n1914 := ParameterAssignmentNode("param_assign_1914", "etl_dim_product_1914", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "owner: data-team",
	}, After(n1908))

	n1915 := PythonNode("python_1915", "daily_sales_agg_1915", PythonConfig{
		InputDatasets: []string{"ds_in_370", "ds_in_420"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1915_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1915_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1915_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "每日 02:00 之后运行",
	}, After(n1908))

	n1916 := SQLNode("shell_1916", "库存同步_1916", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1886), AfterFailure(n1905))

	n1917 := PythonNode("python_1917", "daily_sales_agg_1917", PythonConfig{
		InputDatasets: []string{"ds_in_14", "ds_in_95"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1917_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1917_out_2", DatasetID: "ds_1917_2", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1917_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Retry:   RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n1895))

	n1918 := SQLNode("shell_1918", "risk_score_1918", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1896))

	n1919 := PythonNode("python_1919", "日志解析_1919", PythonConfig{
		InputDatasets: []string{"ds_in_444"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1919_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, AfterAny(n1893), After(n1905))

	n1920 := SQLNode("sql_1920", "订单清洗_1920", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1908), After(n1916))

	n1921 := SQLNode("sql_1921", "对账校验_1921", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1918))

	n1922 := SQLNode("shell_1922", "etl_dim_product_1922", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1892), After(n1898))

	// 子工作流节点：引用已存在的工作流 700124
	n1923 := SubWorkflowNode("subflow_1923", "etl_dim_product_1923", SubWorkflowConfig{WorkflowID: "700124", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1908))

	n1924 := HTTPNode("http_1924", "订单清洗_1924", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1924?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1924"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n1916), After(n1920))

	n1925 := SQLNode("sql_1925", "渠道归因_1925", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1921), After(n1923))

	n1926 := SQLNode("sql_1926", "daily_sales_agg_1926", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_20",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n1904), After(n1905))

	n1927 := PythonNode("python_1927", "渠道归因_1927", PythonConfig{
		InputDatasets: []string{"ds_in_247"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1927_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1927_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 30,
	}, After(n1910))

	n1928 := SQLNode("sql_1928", "对账校验_1928", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "owner: data-team",
	}, After(n1916))

	n1929 := SQLNode("sql_1929", "报表推送_1929", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_1929"},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1915))

	n1930 := SQLNode("shell_1930", "对账校验_1930", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1903))

	n1931 := PythonNode("python_1931", "dedup_events_1931", PythonConfig{
		InputDatasets: []string{"ds_in_206", "ds_in_442", "ds_in_4"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1931_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1931_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, AfterAny(n1927))

	n1932 := SQLNode("sql_1932", "对账校验_1932", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n1905))

	n1933 := PythonNode("python_1933", "用户画像_1933", PythonConfig{
		InputDatasets: []string{"ds_in_243"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1933_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1933_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1933_out_3", DatasetID: "ds_1933_3", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 30,
	}, After(n1910))

	n1934 := SQLNode("shell_1934", "risk_score_1934", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1912))

	n1935 := HTTPNode("http_1935", "etl_dim_product_1935", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1935?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1935"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, After(n1922))

	n1936 := SQLNode("db_dataflow_1936", "订单清洗_1936", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1919))

	n1937 := SQLNode("shell_1937", "feature_build_1937", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1938 := SQLNode("shell_1938", "etl_dim_product_1938", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1912))

	n1939 := SQLNode("dataflow_1939", "risk_score_1939", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1931))

	n1940 := PythonNode("python_1940", "对账校验_1940", PythonConfig{
		InputDatasets: []string{"ds_in_121"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1940_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1940_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1940_out_3", DatasetID: "ds_1940_3", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-3",
		Desc:    "owner: data-team",
	})

	n1941 := SQLNode("shell_1941", "库存同步_1941", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1919))

	n1942 := SQLNode("dataflow_1942", "etl_dim_product_1942", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1939))

	n1943 := PythonNode("python_1943", "etl_dim_product_1943", PythonConfig{
		InputDatasets: []string{"ds_in_200"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1943_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1943_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1940))

	n1944 := SQLNode("db_dataflow_1944", "risk_score_1944", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1929))

	n1945 := HTTPNode("http_1945", "订单清洗_1945", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1945?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1945"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1945?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1945"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	})

	n1946 := DatasetNode("dataset_1946", "报表推送_1946", DatasetConfig{
		DatasetID:           "ds_1946",
		DatasetName:         "ods_t_1946",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1946", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes:      60,
	}, After(n1939))

	n1947 := SQLNode("sql_1947", "dedup_events_1947", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n1944))

	n1948 := ParameterAssignmentNode("param_assign_1948", "risk_score_1948", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Desc: "path C:\\data\\in",
	}, After(n1943))

	n1949 := PythonNode("python_1949", "etl_dim_product_1949", PythonConfig{
		InputDatasets: []string{"ds_in_375"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1949_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1949_out_2", DatasetID: "ds_1949_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1949_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
	}, After(n1928))

	n1950 := SQLNode("sql_1950", "用户画像_1950", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_11",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	})

	n1951 := PythonNode("python_1951", "库存同步_1951", PythonConfig{
		InputDatasets: []string{"ds_in_500", "ds_in_313"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1951_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1951_out_2", DatasetID: "ds_1951_2", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_1951_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n1939))

	n1952 := PythonNode("python_1952", "用户画像_1952", PythonConfig{
		InputDatasets: []string{"ds_in_441", "ds_in_416"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1952_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1952_out_2", DatasetID: "ds_1952_2", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_1952_out_3", DatasetID: "ds_1952_3", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB: 1.5,
	}, After(n1927))

	n1953 := SwitchNode("switch_1953", "报表推送_1953", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1954",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "12", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "shell_1955", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n1943))

	n1954 := PythonNode("python_1954", "订单清洗_1954", PythonConfig{
		InputDatasets: []string{"ds_in_324"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1954_out_1", DatasetID: "ds_1954_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		TimeoutMinutes: 60,
	}, After(n1953))

	n1955 := SQLNode("shell_1955", "feature_build_1955", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1953), After(n1928), After(n1944), After(n1950))

	n1956 := SQLNode("sql_1956", "etl_dim_product_1956", SQLConfig{
		ConnID:         "conn_18",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
	}, After(n1954))

	n1957 := SubWorkflowNode("loop_1957", "risk_score_1957", SubWorkflowConfig{WorkflowID: "9loop_1957"}, After(n1938), After(n1956))

	// DATA_QUALITY 节点 "risk_score_1958" 以 task.json 透传
	n1958 := RawTask("raw_1958", AfterFailure(n1929))

	n1959 := PythonNode("python_1959", "daily_sales_agg_1959", PythonConfig{
		InputDatasets: []string{"ds_in_387", "ds_in_129"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1959_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1959_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "增量同步\n失败时重试",
	}, After(n1930), After(n1958))

	n1960 := SQLNode("dataflow_1960", "对账校验_1960", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1933))

	// DATA_QUALITY 节点 "对账校验_1961" 以 task.json 透传
	n1961 := RawTask("raw_1961", After(n1949), AfterFailure(n1960))

	n1962 := SQLNode("dataflow_1962", "daily_sales_agg_1962", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1948))

	n1963 := PythonNode("python_1963", "daily_sales_agg_1963", PythonConfig{
		InputDatasets: []string{"ds_in_239", "ds_in_219", "ds_in_150"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1963_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		TimeoutMinutes: 120,
	}, After(n1937))

	// 子工作流节点：引用已存在的工作流 700126
	n1964 := SubWorkflowNode("subflow_1964", "日志解析_1964", SubWorkflowConfig{WorkflowID: "700126", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n1963))

	n1965 := SQLNode("sql_1965", "报表推送_1965", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1941), After(n1948), After(n1963))

	n1966 := SQLNode("dataflow_1966", "订单清洗_1966", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1942), After(n1956))

	n1967 := SQLNode("sql_1967", "渠道归因_1967", SQLConfig{
		ConnID:         "conn_17",
		AccountID:      "acct_20",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n1939), AfterFailure(n1941), After(n1951))

	n1968 := SQLNode("db_dataflow_1968", "feature_build_1968", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1958))

	n1969 := SQLNode("sql_1969", "日志解析_1969", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n1939), After(n1945))

	n1970 := SQLNode("sql_1970", "日志解析_1970", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n1940), After(n1945), After(n1951))

	n1971 := PythonNode("python_1971", "对账校验_1971", PythonConfig{
		InputDatasets: []string{"ds_in_178", "ds_in_222", "ds_in_49"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1971_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		CPU:            4,
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, After(n1944))

	n1972 := SQLNode("sql_1972", "渠道归因_1972", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_1972"},
		TimeoutMinutes: 30,
		Desc:           "每日 02:00 之后运行",
	}, After(n1953))

	n1973 := DatasetNode("dataset_1973", "feature_build_1973", DatasetConfig{
		DatasetID:           "ds_1973",
		DatasetName:         "ods_t_1973",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d1973", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n1956))

	n1974 := SQLNode("sql_1974", "feature_build_1974", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n1957))

	n1975 := HTTPNode("http_1975", "用户画像_1975", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1975?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1975"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		TimeoutMinutes: 60,
		Desc:           "每日 02:00 之后运行",
	}, After(n1948))

	n1976 := SQLNode("dataflow_1976", "渠道归因_1976", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1958), After(n1963), After(n1975))

	n1977 := PythonNode("python_1977", "库存同步_1977", PythonConfig{
		InputDatasets: []string{"ds_in_186", "ds_in_234"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1977_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n1950), After(n1962), After(n1965))

	n1978 := PythonNode("python_1978", "报表推送_1978", PythonConfig{
		InputDatasets: []string{"ds_in_247", "ds_in_201", "ds_in_382"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1978_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1978_out_2", DatasetID: "ds_1978_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		Desc: "path C:\\data\\in",
	}, After(n1976))

	n1979 := SubWorkflowNode("loop_1979", "etl_dim_product_1979", SubWorkflowConfig{WorkflowID: "9loop_1979"}, After(n1978))

	n1980 := PythonNode("python_1980", "daily_sales_agg_1980", PythonConfig{
		InputDatasets: []string{"ds_in_246"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1980_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1980_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		Desc:           "owner: data-team",
		TimeoutMinutes: 60,
	}, After(n1967))

	n1981 := SQLNode("dataflow_1981", "feature_build_1981", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n1982 := SQLNode("shell_1982", "库存同步_1982", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1962))

	n1983 := SQLNode("shell_1983", "etl_dim_product_1983", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1966), After(n1981))

	n1984 := SQLNode("sql_1984", "etl_dim_product_1984", SQLConfig{
		ConnID:    "conn_12",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n1964), After(n1978))

	n1985 := SQLNode("db_dataflow_1985", "用户画像_1985", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1965), After(n1972))

	n1986 := HTTPNode("http_1986", "日志解析_1986", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/1986?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1986"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1986?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1986"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 120,
		Desc:           "增量同步\n失败时重试",
	}, After(n1962), After(n1970))

	n1987 := SQLNode("db_dataflow_1987", "用户画像_1987", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n1957), After(n1972), After(n1975))

	n1988 := HTTPNode("http_1988", "etl_dim_product_1988", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/1988?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t1988"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	})

	n1989 := PythonNode("python_1989", "对账校验_1989", PythonConfig{
		InputDatasets: []string{"ds_in_287", "ds_in_1"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1989_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1989_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n1962))

	n1990 := SQLNode("shell_1990", "risk_score_1990", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1979))

	n1991 := PythonNode("python_1991", "库存同步_1991", PythonConfig{
		InputDatasets: []string{"ds_in_217", "ds_in_320"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1991_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1991_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1991_out_3", DatasetID: "ds_1991_3", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:            0.5,
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n1962), After(n1974), After(n1990))

	n1992 := SQLNode("dataflow_1992", "日志解析_1992", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1985))

	n1993 := SQLNode("db_dataflow_1993", "daily_sales_agg_1993", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1979), AfterAny(n1992))

	n1994 := PythonNode("python_1994", "feature_build_1994", PythonConfig{
		InputDatasets: []string{"ds_in_33", "ds_in_255", "ds_in_42"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1994_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1994_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "增量同步\n失败时重试",
	}, After(n1968), After(n1970), After(n1980))

	n1995 := SQLNode("db_dataflow_1995", "对账校验_1995", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1970), After(n1974), After(n1991))

	n1996 := SwitchNode("switch_1996", "对账校验_1996", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_1997",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_1998", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "增量同步\n失败时重试",
	}, AfterAny(n1989))

	n1997 := PythonNode("python_1997", "对账校验_1997", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1997_out_1", DatasetID: "ds_1997_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_1997_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_1997_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "每日 02:00 之后运行",
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n1996))

	n1998 := PythonNode("python_1998", "渠道归因_1998", PythonConfig{
		InputDatasets: []string{"ds_in_440", "ds_in_352"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1998_out_1", DatasetID: "ds_1998_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-3",
		CPU:     2,
		Desc:    "按 \"biz_date\" 分区处理",
	}, After(n1996))

	n1999 := ParameterAssignmentNode("param_assign_1999", "报表推送_1999", ParameterAssignmentConfig{
		DataSourceType: "DATABASE",
		SQLFile:        "query.sql",
		ConnID:         "conn_1",
		AccountID:      "acct_1",
		DatasetID:      "",
		DatasetName:    "",
		DirPath:        []DirEntry{},
		DisplayType:    "",
		FieldMappings: []ParameterFieldMapping{ParameterFieldMapping{
			ParamName:      "region",
			DataResultType: "SINGLE",
			FieldName:      "region_code",
			ValueType:      "STRING",
			DefaultValue:   "cn",
		}},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n1980))

	n2000 := SQLNode("db_dataflow_2000", "库存同步_2000", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1974), AfterAny(n1979))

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
		Nodes: []*WfNode{n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19, n20, n21, n22, n23, n24, n25, n26, n27, n28, n29, n30, n31, n32, n33, n34, n35, n36, n37, n38, n39, n40, n41, n42, n43, n44, n45, n46, n47, n48, n49, n50, n51, n52, n53, n54, n55, n56, n57, n58, n59, n60, n61, n62, n63, n64, n65, n66, n67, n68, n69, n70, n71, n72, n73, n74, n75, n76, n77, n78, n79, n80, n81, n82, n83, n84, n85, n86, n87, n88, n89, n90, n91, n92, n93, n94, n95, n96, n97, n98, n99, n100, n101, n102, n103, n104, n105, n106, n107, n108, n109, n110, n111, n112, n113, n114, n115, n116, n117, n118, n119, n120, n121, n122, n123, n124, n125, n126, n127, n128, n129, n130, n131, n132, n133, n134, n135, n136, n137, n138, n139, n140, n141, n142, n143, n144, n145, n146, n147, n148, n149, n150, n151, n152, n153, n154, n155, n156, n157, n158, n159, n160, n161, n162, n163, n164, n165, n166, n167, n168, n169, n170, n171, n172, n173, n174, n175, n176, n177, n178, n179, n180, n181, n182, n183, n184, n185, n186, n187, n188, n189, n190, n191, n192, n193, n194, n195, n196, n197, n198, n199, n200, n201, n202, n203, n204, n205, n206, n207, n208, n209, n210, n211, n212, n213, n214, n215, n216, n217, n218, n219, n220, n221, n222, n223, n224, n225, n226, n227, n228, n229, n230, n231, n232, n233, n234, n235, n236, n237, n238, n239, n240, n241, n242, n243, n244, n245, n246, n247, n248, n249, n250, n251, n252, n253, n254, n255, n256, n257, n258, n259, n260, n261, n262, n263, n264, n265, n266, n267, n268, n269, n270, n271, n272, n273, n274, n275, n276, n277, n278, n279, n280, n281, n282, n283, n284, n285, n286, n287, n288, n289, n290, n291, n292, n293, n294, n295, n296, n297, n298, n299, n300, n301, n302, n303, n304, n305, n306, n307, n308, n309, n310, n311, n312, n313, n314, n315, n316, n317, n318, n319, n320, n321, n322, n323, n324, n325, n326, n327, n328, n329, n330, n331, n332, n333, n334, n335, n336, n337, n338, n339, n340, n341, n342, n343, n344, n345, n346, n347, n348, n349, n350, n351, n352, n353, n354, n355, n356, n357, n358, n359, n360, n361, n362, n363, n364, n365, n366, n367, n368, n369, n370, n371, n372, n373, n374, n375, n376, n377, n378, n379, n380, n381, n382, n383, n384, n385, n386, n387, n388, n389, n390, n391, n392, n393, n394, n395, n396, n397, n398, n399, n400, n401, n402, n403, n404, n405, n406, n407, n408, n409, n410, n411, n412, n413, n414, n415, n416, n417, n418, n419, n420, n421, n422, n423, n424, n425, n426, n427, n428, n429, n430, n431, n432, n433, n434, n435, n436, n437, n438, n439, n440, n441, n442, n443, n444, n445, n446, n447, n448, n449, n450, n451, n452, n453, n454, n455, n456, n457, n458, n459, n460, n461, n462, n463, n464, n465, n466, n467, n468, n469, n470, n471, n472, n473, n474, n475, n476, n477, n478, n479, n480, n481, n482, n483, n484, n485, n486, n487, n488, n489, n490, n491, n492, n493, n494, n495, n496, n497, n498, n499, n500, n501, n502, n503, n504, n505, n506, n507, n508, n509, n510, n511, n512, n513, n514, n515, n516, n517, n518, n519, n520, n521, n522, n523, n524, n525, n526, n527, n528, n529, n530, n531, n532, n533, n534, n535, n536, n537, n538, n539, n540, n541, n542, n543, n544, n545, n546, n547, n548, n549, n550, n551, n552, n553, n554, n555, n556, n557, n558, n559, n560, n561, n562, n563, n564, n565, n566, n567, n568, n569, n570, n571, n572, n573, n574, n575, n576, n577, n578, n579, n580, n581, n582, n583, n584, n585, n586, n587, n588, n589, n590, n591, n592, n593, n594, n595, n596, n597, n598, n599, n600, n601, n602, n603, n604, n605, n606, n607, n608, n609, n610, n611, n612, n613, n614, n615, n616, n617, n618, n619, n620, n621, n622, n623, n624, n625, n626, n627, n628, n629, n630, n631, n632, n633, n634, n635, n636, n637, n638, n639, n640, n641, n642, n643, n644, n645, n646, n647, n648, n649, n650, n651, n652, n653, n654, n655, n656, n657, n658, n659, n660, n661, n662, n663, n664, n665, n666, n667, n668, n669, n670, n671, n672, n673, n674, n675, n676, n677, n678, n679, n680, n681, n682, n683, n684, n685, n686, n687, n688, n689, n690, n691, n692, n693, n694, n695, n696, n697, n698, n699, n700, n701, n702, n703, n704, n705, n706, n707, n708, n709, n710, n711, n712, n713, n714, n715, n716, n717, n718, n719, n720, n721, n722, n723, n724, n725, n726, n727, n728, n729, n730, n731, n732, n733, n734, n735, n736, n737, n738, n739, n740, n741, n742, n743, n744, n745, n746, n747, n748, n749, n750, n751, n752, n753, n754, n755, n756, n757, n758, n759, n760, n761, n762, n763, n764, n765, n766, n767, n768, n769, n770, n771, n772, n773, n774, n775, n776, n777, n778, n779, n780, n781, n782, n783, n784, n785, n786, n787, n788, n789, n790, n791, n792, n793, n794, n795, n796, n797, n798, n799, n800, n801, n802, n803, n804, n805, n806, n807, n808, n809, n810, n811, n812, n813, n814, n815, n816, n817, n818, n819, n820, n821, n822, n823, n824, n825, n826, n827, n828, n829, n830, n831, n832, n833, n834, n835, n836, n837, n838, n839, n840, n841, n842, n843, n844, n845, n846, n847, n848, n849, n850, n851, n852, n853, n854, n855, n856, n857, n858, n859, n860, n861, n862, n863, n864, n865, n866, n867, n868, n869, n870, n871, n872, n873, n874, n875, n876, n877, n878, n879, n880, n881, n882, n883, n884, n885, n886, n887, n888, n889, n890, n891, n892, n893, n894, n895, n896, n897, n898, n899, n900, n901, n902, n903, n904, n905, n906, n907, n908, n909, n910, n911, n912, n913, n914, n915, n916, n917, n918, n919, n920, n921, n922, n923, n924, n925, n926, n927, n928, n929, n930, n931, n932, n933, n934, n935, n936, n937, n938, n939, n940, n941, n942, n943, n944, n945, n946, n947, n948, n949, n950, n951, n952, n953, n954, n955, n956, n957, n958, n959, n960, n961, n962, n963, n964, n965, n966, n967, n968, n969, n970, n971, n972, n973, n974, n975, n976, n977, n978, n979, n980, n981, n982, n983, n984, n985, n986, n987, n988, n989, n990, n991, n992, n993, n994, n995, n996, n997, n998, n999, n1000, n1001, n1002, n1003, n1004, n1005, n1006, n1007, n1008, n1009, n1010, n1011, n1012, n1013, n1014, n1015, n1016, n1017, n1018, n1019, n1020, n1021, n1022, n1023, n1024, n1025, n1026, n1027, n1028, n1029, n1030, n1031, n1032, n1033, n1034, n1035, n1036, n1037, n1038, n1039, n1040, n1041, n1042, n1043, n1044, n1045, n1046, n1047, n1048, n1049, n1050, n1051, n1052, n1053, n1054, n1055, n1056, n1057, n1058, n1059, n1060, n1061, n1062, n1063, n1064, n1065, n1066, n1067, n1068, n1069, n1070, n1071, n1072, n1073, n1074, n1075, n1076, n1077, n1078, n1079, n1080, n1081, n1082, n1083, n1084, n1085, n1086, n1087, n1088, n1089, n1090, n1091, n1092, n1093, n1094, n1095, n1096, n1097, n1098, n1099, n1100, n1101, n1102, n1103, n1104, n1105, n1106, n1107, n1108, n1109, n1110, n1111, n1112, n1113, n1114, n1115, n1116, n1117, n1118, n1119, n1120, n1121, n1122, n1123, n1124, n1125, n1126, n1127, n1128, n1129, n1130, n1131, n1132, n1133, n1134, n1135, n1136, n1137, n1138, n1139, n1140, n1141, n1142, n1143, n1144, n1145, n1146, n1147, n1148, n1149, n1150, n1151, n1152, n1153, n1154, n1155, n1156, n1157, n1158, n1159, n1160, n1161, n1162, n1163, n1164, n1165, n1166, n1167, n1168, n1169, n1170, n1171, n1172, n1173, n1174, n1175, n1176, n1177, n1178, n1179, n1180, n1181, n1182, n1183, n1184, n1185, n1186, n1187, n1188, n1189, n1190, n1191, n1192, n1193, n1194, n1195, n1196, n1197, n1198, n1199, n1200, n1201, n1202, n1203, n1204, n1205, n1206, n1207, n1208, n1209, n1210, n1211, n1212, n1213, n1214, n1215, n1216, n1217, n1218, n1219, n1220, n1221, n1222, n1223, n1224, n1225, n1226, n1227, n1228, n1229, n1230, n1231, n1232, n1233, n1234, n1235, n1236, n1237, n1238, n1239, n1240, n1241, n1242, n1243, n1244, n1245, n1246, n1247, n1248, n1249, n1250, n1251, n1252, n1253, n1254, n1255, n1256, n1257, n1258, n1259, n1260, n1261, n1262, n1263, n1264, n1265, n1266, n1267, n1268, n1269, n1270, n1271, n1272, n1273, n1274, n1275, n1276, n1277, n1278, n1279, n1280, n1281, n1282, n1283, n1284, n1285, n1286, n1287, n1288, n1289, n1290, n1291, n1292, n1293, n1294, n1295, n1296, n1297, n1298, n1299, n1300, n1301, n1302, n1303, n1304, n1305, n1306, n1307, n1308, n1309, n1310, n1311, n1312, n1313, n1314, n1315, n1316, n1317, n1318, n1319, n1320, n1321, n1322, n1323, n1324, n1325, n1326, n1327, n1328, n1329, n1330, n1331, n1332, n1333, n1334, n1335, n1336, n1337, n1338, n1339, n1340, n1341, n1342, n1343, n1344, n1345, n1346, n1347, n1348, n1349, n1350, n1351, n1352, n1353, n1354, n1355, n1356, n1357, n1358, n1359, n1360, n1361, n1362, n1363, n1364, n1365, n1366, n1367, n1368, n1369, n1370, n1371, n1372, n1373, n1374, n1375, n1376, n1377, n1378, n1379, n1380, n1381, n1382, n1383, n1384, n1385, n1386, n1387, n1388, n1389, n1390, n1391, n1392, n1393, n1394, n1395, n1396, n1397, n1398, n1399, n1400, n1401, n1402, n1403, n1404, n1405, n1406, n1407, n1408, n1409, n1410, n1411, n1412, n1413, n1414, n1415, n1416, n1417, n1418, n1419, n1420, n1421, n1422, n1423, n1424, n1425, n1426, n1427, n1428, n1429, n1430, n1431, n1432, n1433, n1434, n1435, n1436, n1437, n1438, n1439, n1440, n1441, n1442, n1443, n1444, n1445, n1446, n1447, n1448, n1449, n1450, n1451, n1452, n1453, n1454, n1455, n1456, n1457, n1458, n1459, n1460, n1461, n1462, n1463, n1464, n1465, n1466, n1467, n1468, n1469, n1470, n1471, n1472, n1473, n1474, n1475, n1476, n1477, n1478, n1479, n1480, n1481, n1482, n1483, n1484, n1485, n1486, n1487, n1488, n1489, n1490, n1491, n1492, n1493, n1494, n1495, n1496, n1497, n1498, n1499, n1500, n1501, n1502, n1503, n1504, n1505, n1506, n1507, n1508, n1509, n1510, n1511, n1512, n1513, n1514, n1515, n1516, n1517, n1518, n1519, n1520, n1521, n1522, n1523, n1524, n1525, n1526, n1527, n1528, n1529, n1530, n1531, n1532, n1533, n1534, n1535, n1536, n1537, n1538, n1539, n1540, n1541, n1542, n1543, n1544, n1545, n1546, n1547, n1548, n1549, n1550, n1551, n1552, n1553, n1554, n1555, n1556, n1557, n1558, n1559, n1560, n1561, n1562, n1563, n1564, n1565, n1566, n1567, n1568, n1569, n1570, n1571, n1572, n1573, n1574, n1575, n1576, n1577, n1578, n1579, n1580, n1581, n1582, n1583, n1584, n1585, n1586, n1587, n1588, n1589, n1590, n1591, n1592, n1593, n1594, n1595, n1596, n1597, n1598, n1599, n1600, n1601, n1602, n1603, n1604, n1605, n1606, n1607, n1608, n1609, n1610, n1611, n1612, n1613, n1614, n1615, n1616, n1617, n1618, n1619, n1620, n1621, n1622, n1623, n1624, n1625, n1626, n1627, n1628, n1629, n1630, n1631, n1632, n1633, n1634, n1635, n1636, n1637, n1638, n1639, n1640, n1641, n1642, n1643, n1644, n1645, n1646, n1647, n1648, n1649, n1650, n1651, n1652, n1653, n1654, n1655, n1656, n1657, n1658, n1659, n1660, n1661, n1662, n1663, n1664, n1665, n1666, n1667, n1668, n1669, n1670, n1671, n1672, n1673, n1674, n1675, n1676, n1677, n1678, n1679, n1680, n1681, n1682, n1683, n1684, n1685, n1686, n1687, n1688, n1689, n1690, n1691, n1692, n1693, n1694, n1695, n1696, n1697, n1698, n1699, n1700, n1701, n1702, n1703, n1704, n1705, n1706, n1707, n1708, n1709, n1710, n1711, n1712, n1713, n1714, n1715, n1716, n1717, n1718, n1719, n1720, n1721, n1722, n1723, n1724, n1725, n1726, n1727, n1728, n1729, n1730, n1731, n1732, n1733, n1734, n1735, n1736, n1737, n1738, n1739, n1740, n1741, n1742, n1743, n1744, n1745, n1746, n1747, n1748, n1749, n1750, n1751, n1752, n1753, n1754, n1755, n1756, n1757, n1758, n1759, n1760, n1761, n1762, n1763, n1764, n1765, n1766, n1767, n1768, n1769, n1770, n1771, n1772, n1773, n1774, n1775, n1776, n1777, n1778, n1779, n1780, n1781, n1782, n1783, n1784, n1785, n1786, n1787, n1788, n1789, n1790, n1791, n1792, n1793, n1794, n1795, n1796, n1797, n1798, n1799, n1800, n1801, n1802, n1803, n1804, n1805, n1806, n1807, n1808, n1809, n1810, n1811, n1812, n1813, n1814, n1815, n1816, n1817, n1818, n1819, n1820, n1821, n1822, n1823, n1824, n1825, n1826, n1827, n1828, n1829, n1830, n1831, n1832, n1833, n1834, n1835, n1836, n1837, n1838, n1839, n1840, n1841, n1842, n1843, n1844, n1845, n1846, n1847, n1848, n1849, n1850, n1851, n1852, n1853, n1854, n1855, n1856, n1857, n1858, n1859, n1860, n1861, n1862, n1863, n1864, n1865, n1866, n1867, n1868, n1869, n1870, n1871, n1872, n1873, n1874, n1875, n1876, n1877, n1878, n1879, n1880, n1881, n1882, n1883, n1884, n1885, n1886, n1887, n1888, n1889, n1890, n1891, n1892, n1893, n1894, n1895, n1896, n1897, n1898, n1899, n1900, n1901, n1902, n1903, n1904, n1905, n1906, n1907, n1908, n1909, n1910, n1911, n1912, n1913, n1914, n1915, n1916, n1917, n1918, n1919, n1920, n1921, n1922, n1923, n1924, n1925, n1926, n1927, n1928, n1929, n1930, n1931, n1932, n1933, n1934, n1935, n1936, n1937, n1938, n1939, n1940, n1941, n1942, n1943, n1944, n1945, n1946, n1947, n1948, n1949, n1950, n1951, n1952, n1953, n1954, n1955, n1956, n1957, n1958, n1959, n1960, n1961, n1962, n1963, n1964, n1965, n1966, n1967, n1968, n1969, n1970, n1971, n1972, n1973, n1974, n1975, n1976, n1977, n1978, n1979, n1980, n1981, n1982, n1983, n1984, n1985, n1986, n1987, n1988, n1989, n1990, n1991, n1992, n1993, n1994, n1995, n1996, n1997, n1998, n1999, n2000},
	}
}
