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
		InputDatasets: []string{"ds_in_295", "ds_in_330", "ds_in_174"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_1_out_1", DatasetID: "ds_1_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		MemoryGB:       4,
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	})

	n2 := SwitchNode("switch_2", "库存同步_2", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_3",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "3", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "dataflow_4", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
	}, After(n1))

	n3 := HTTPNode("http_3", "渠道归因_3", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/3?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t3"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
	}, After(n2))

	n4 := SQLNode("dataflow_4", "dedup_events_4", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n2))

	n5 := SQLNode("sql_5", "对账校验_5", SQLConfig{
		ConnID:         "conn_20",
		AccountID:      "acct_10",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_5"},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n4))

	n6 := SQLNode("db_dataflow_6", "订单清洗_6", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n4), After(n5))

	n7 := SQLNode("shell_7", "feature_build_7", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1), After(n3), After(n6))

	n8 := HTTPNode("http_8", "risk_score_8", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/8?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t8"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 30,
	}, AfterFailure(n5))

	n9 := PythonNode("python_9", "日志解析_9", PythonConfig{
		InputDatasets: []string{"ds_in_331", "ds_in_450", "ds_in_189"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_9_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_9_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_9_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		CPU:            4,
		MemoryGB:       1.5,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n5))

	n10 := PythonNode("python_10", "报表推送_10", PythonConfig{
		InputDatasets: []string{"ds_in_378", "ds_in_468"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_10_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_10_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_10_out_3", DatasetID: "ds_10_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
	}, AfterAny(n4))

	n11 := HTTPNode("http_11", "etl_dim_product_11", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/11?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t11"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n10))

	n12 := SQLNode("db_dataflow_12", "用户画像_12", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1), AfterAny(n8), After(n9))

	n13 := HTTPNode("http_13", "risk_score_13", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/13?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t13"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/13?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t13"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
		Desc:  "每日 02:00 之后运行",
	}, After(n3), After(n9))

	n14 := PythonNode("python_14", "用户画像_14", PythonConfig{
		InputDatasets: []string{"ds_in_61"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_14_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	})

	n15 := SQLNode("db_dataflow_15", "渠道归因_15", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n1), After(n6))

	n16 := SQLNode("shell_16", "渠道归因_16", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n9))

	n17 := PythonNode("python_17", "risk_score_17", PythonConfig{
		InputDatasets: []string{"ds_in_185"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_17_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_17_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_17_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n8))

	n18 := DatasetNode("dataset_18", "dedup_events_18", DatasetConfig{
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
	}, After(n9), After(n13))

	// 子工作流节点：引用已存在的工作流 700001
	n19 := SubWorkflowNode("subflow_19", "报表推送_19", SubWorkflowConfig{WorkflowID: "700001", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n5), After(n10), After(n14))

	n20 := PythonNode("python_20", "feature_build_20", PythonConfig{
		InputDatasets: []string{"ds_in_85"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_20_out_1", DatasetID: "ds_20_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "owner: data-team",
	}, After(n7))

	n21 := PythonNode("python_21", "渠道归因_21", PythonConfig{
		InputDatasets: []string{"ds_in_139", "ds_in_183", "ds_in_313"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_21_out_1", DatasetID: "ds_21_1", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_21_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n20))

	n22 := SQLNode("sql_22", "dedup_events_22", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n21))

	// 子工作流节点：引用已存在的工作流 700002
	n23 := SubWorkflowNode("subflow_23", "报表推送_23", SubWorkflowConfig{WorkflowID: "700002", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n5), After(n9), After(n20))

	n24 := SQLNode("dataflow_24", "对账校验_24", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n23))

	n25 := PythonNode("python_25", "dedup_events_25", PythonConfig{
		InputDatasets: []string{"ds_in_350"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_25_out_1", DatasetID: "ds_25_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_25_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "owner: data-team",
	}, After(n23))

	n26 := SQLNode("db_dataflow_26", "库存同步_26", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n8), After(n10), After(n15))

	n27 := PythonNode("python_27", "risk_score_27", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_27_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_27_out_2", DatasetID: "ds_27_2", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-1",
		CPU:      4,
		MemoryGB: 4,
		Desc:     "path C:\\data\\in",
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n3))

	n28 := PythonNode("python_28", "risk_score_28", PythonConfig{
		InputDatasets: []string{"ds_in_47", "ds_in_98"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_28_out_1", DatasetID: "ds_28_1", Created: true, ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		CPU:     2,
		Desc:    "path C:\\data\\in",
	}, AfterAny(n9))

	n29 := SQLNode("db_dataflow_29", "dedup_events_29", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n20))

	n30 := SQLNode("sql_30", "dedup_events_30", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n3), After(n9), After(n23))

	n31 := PythonNode("python_31", "risk_score_31", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_31_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 0.5,
	}, After(n2), After(n5), AfterFailure(n18))

	n32 := PythonNode("python_32", "对账校验_32", PythonConfig{
		InputDatasets: []string{"ds_in_134"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_32_out_1", DatasetID: "ds_32_1", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_32_out_2", DatasetID: "ds_32_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n12))

	n33 := PythonNode("python_33", "etl_dim_product_33", PythonConfig{
		InputDatasets: []string{"ds_in_50", "ds_in_210"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_33_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_33_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_33_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
	}, After(n13))

	n34 := SQLNode("sql_34", "feature_build_34", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_34"},
		Desc:      "增量同步\n失败时重试",
	}, AfterAny(n18))

	n35 := SQLNode("dataflow_35", "日志解析_35", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n7), After(n34))

	n36 := PythonNode("python_36", "daily_sales_agg_36", PythonConfig{
		InputDatasets: []string{"ds_in_483", "ds_in_409"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_36_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
	})

	n37 := HTTPNode("http_37", "risk_score_37", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/37?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t37"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n15), After(n28), After(n29))

	n38 := SQLNode("sql_38", "feature_build_38", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:      "每日 02:00 之后运行",
	}, AfterFailure(n15), After(n17))

	n39 := SQLNode("sql_39", "库存同步_39", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 60,
		Desc:           "path C:\\data\\in",
	}, After(n32))

	n40 := PythonNode("python_40", "etl_dim_product_40", PythonConfig{
		InputDatasets: []string{"ds_in_3", "ds_in_277", "ds_in_62"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_40_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_40_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_40_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
	}, AfterAny(n27))

	// DATA_QUALITY 节点 "feature_build_41" 以 task.json 透传
	n41 := RawTask("raw_41", After(n31))

	n42 := SwitchNode("switch_42", "日志解析_42", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_43",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "17", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "dataflow_44", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 120,
	}, After(n30), After(n33), After(n35))

	n43 := PythonNode("python_43", "dedup_events_43", PythonConfig{
		InputDatasets: []string{"ds_in_89"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_43_out_1", DatasetID: "ds_43_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_43_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_43_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   0.5,
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
	}, After(n42), After(n23), After(n26))

	n44 := SQLNode("dataflow_44", "对账校验_44", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n42), After(n18))

	n45 := SQLNode("shell_45", "daily_sales_agg_45", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n20), After(n41))

	n46 := SQLNode("shell_46", "订单清洗_46", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n19), After(n39))

	// 子工作流节点：引用已存在的工作流 700003
	n47 := SubWorkflowNode("subflow_47", "daily_sales_agg_47", SubWorkflowConfig{WorkflowID: "700003", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n18), After(n44))

	n48 := SQLNode("db_dataflow_48", "用户画像_48", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n33), After(n46))

	n49 := HTTPNode("http_49", "日志解析_49", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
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
	}, After(n39), AfterFailure(n47))

	n50 := SQLNode("shell_50", "报表推送_50", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n51 := SQLNode("dataflow_51", "dedup_events_51", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n29))

	n52 := SQLNode("sql_52", "库存同步_52", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_52"},
	}, After(n41))

	n53 := SwitchNode("switch_53", "etl_dim_product_53", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "switch_54",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "GT",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "36", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "sql_55", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n42))

	n54 := SwitchNode("switch_54", "对账校验_54", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_55",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "89", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "sql_56", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n53))

	n55 := SQLNode("sql_55", "日志解析_55", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_5",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n53), After(n54))

	n56 := SQLNode("sql_56", "库存同步_56", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n54))

	n57 := PythonNode("python_57", "库存同步_57", PythonConfig{
		InputDatasets: []string{"ds_in_461", "ds_in_395"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_57_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_57_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		CPU:      0.5,
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 5},
	})

	n58 := PythonNode("python_58", "daily_sales_agg_58", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_58_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_58_out_2", DatasetID: "ds_58_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, AfterAny(n45))

	n59 := HTTPNode("http_59", "risk_score_59", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/59?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t59"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n29))

	n60 := SQLNode("db_dataflow_60", "risk_score_60", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n41), AfterAny(n53))

	n61 := PythonNode("python_61", "渠道归因_61", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_61_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_61_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_61_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
	}, After(n52))

	n62 := SQLNode("sql_62", "dedup_events_62", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n35), After(n60))

	n63 := SQLNode("shell_63", "报表推送_63", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n34))

	n64 := SQLNode("shell_64", "对账校验_64", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n52), After(n63))

	n65 := SQLNode("dataflow_65", "日志解析_65", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n46))

	n66 := SQLNode("db_dataflow_66", "用户画像_66", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n59))

	n67 := SQLNode("sql_67", "dedup_events_67", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 5},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n41), After(n53))

	n68 := HTTPNode("http_68", "feature_build_68", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/68?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t68"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/68?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t68"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n43), After(n50))

	n69 := SQLNode("sql_69", "渠道归因_69", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, AfterAny(n60), After(n62))

	n70 := SQLNode("dataflow_70", "etl_dim_product_70", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n40), After(n44))

	n71 := SQLNode("sql_71", "订单清洗_71", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n45), After(n57), After(n67))

	n72 := PythonNode("python_72", "dedup_events_72", PythonConfig{
		InputDatasets: []string{"ds_in_492", "ds_in_83", "ds_in_90"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_72_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_72_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_72_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  0.5,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n61), After(n64))

	n73 := PythonNode("python_73", "库存同步_73", PythonConfig{
		InputDatasets: []string{"ds_in_11"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_73_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_73_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, AfterAny(n57), After(n63))

	n74 := SQLNode("shell_74", "feature_build_74", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n71))

	n75 := SubWorkflowNode("loop_75", "对账校验_75", SubWorkflowConfig{WorkflowID: "9loop_75"}, After(n53), After(n56), After(n57))

	n76 := SQLNode("sql_76", "daily_sales_agg_76", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_76"},
		Desc:      "path C:\\data\\in",
	}, After(n53), After(n64))

	n77 := SQLNode("dataflow_77", "对账校验_77", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n78 := PythonNode("python_78", "etl_dim_product_78", PythonConfig{
		InputDatasets: []string{"ds_in_204", "ds_in_183", "ds_in_384"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_78_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_78_out_2", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            4,
		MemoryGB:       8,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 60,
	}, After(n48), After(n57))

	n79 := SQLNode("sql_79", "用户画像_79", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n62))

	n80 := SubWorkflowNode("loop_80", "库存同步_80", SubWorkflowConfig{WorkflowID: "9loop_80"}, AfterAny(n78))

	n81 := HTTPNode("http_81", "库存同步_81", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/81?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t81"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, AfterAny(n57), After(n76))

	n82 := SQLNode("sql_82", "dedup_events_82", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "按 \"biz_date\" 分区处理",
	}, After(n60), After(n76))

	n83 := SwitchNode("switch_83", "日志解析_83", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_84",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "86", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "sql_85", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 5},
		Desc:  "增量同步\n失败时重试",
	}, After(n55), After(n56), After(n74))

	n84 := PythonNode("python_84", "库存同步_84", PythonConfig{
		InputDatasets: []string{"ds_in_338", "ds_in_450"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_84_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 120,
	}, After(n83), After(n63), After(n69))

	n85 := SQLNode("sql_85", "报表推送_85", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_17",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n83))

	n86 := DatasetNode("dataset_86", "订单清洗_86", DatasetConfig{
		DatasetID:           "ds_86",
		DatasetName:         "ods_t_86",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d86", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "每日 02:00 之后运行",
	})

	n87 := SQLNode("sql_87", "risk_score_87", SQLConfig{
		ConnID:    "conn_11",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n81), After(n82))

	n88 := SQLNode("sql_88", "feature_build_88", SQLConfig{
		ConnID:         "conn_19",
		AccountID:      "acct_19",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{"ANALYZE t_88"},
		TimeoutMinutes: 60,
		Desc:           "增量同步\n失败时重试",
	}, After(n59), After(n75), After(n82))

	n89 := SQLNode("dataflow_89", "dedup_events_89", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n69), AfterFailure(n70), After(n88))

	n90 := SQLNode("sql_90", "用户画像_90", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	})

	n91 := DatasetNode("dataset_91", "用户画像_91", DatasetConfig{
		DatasetID:           "ds_91",
		DatasetName:         "ods_t_91",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d91", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		TimeoutMinutes:      60,
		Desc:                "path C:\\data\\in",
	}, After(n79))

	n92 := PythonNode("python_92", "用户画像_92", PythonConfig{
		InputDatasets: []string{"ds_in_329", "ds_in_135", "ds_in_121"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_92_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		MemoryGB:       1.5,
		Desc:           "增量同步\n失败时重试",
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, After(n66), After(n78), After(n89))

	n93 := HTTPNode("http_93", "订单清洗_93", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/93?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t93"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/93?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t93"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 120,
		Desc:           "path C:\\data\\in",
	}, After(n91))

	n94 := HTTPNode("http_94", "用户画像_94", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/94?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t94"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n74), After(n83), AfterAny(n93))

	n95 := SwitchNode("switch_95", "订单清洗_95", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_96",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "63", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "http_97", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 1},
	})

	n96 := SQLNode("shell_96", "feature_build_96", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n95))

	n97 := HTTPNode("http_97", "daily_sales_agg_97", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/97?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t97"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/97?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t97"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
		Desc:  "path C:\\data\\in",
	}, After(n95), After(n77))

	n98 := SQLNode("sql_98", "etl_dim_product_98", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n91))

	n99 := SQLNode("sql_99", "日志解析_99", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_9",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n77))

	n100 := SQLNode("db_dataflow_100", "订单清洗_100", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n77), After(n86))

	n101 := PythonNode("python_101", "渠道归因_101", PythonConfig{
		InputDatasets: []string{"ds_in_450", "ds_in_403", "ds_in_422"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_101_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_101_out_2", DatasetID: "ds_101_2", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_101_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 1.5,
	}, After(n80), After(n84))

	n102 := SwitchNode("switch_102", "dedup_events_102", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_103",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "89", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "python_104", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	}, AfterAny(n74), After(n99))

	n103 := SQLNode("sql_103", "库存同步_103", SQLConfig{
		ConnID:         "conn_20",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n102), After(n73), After(n95))

	n104 := PythonNode("python_104", "日志解析_104", PythonConfig{
		InputDatasets: []string{"ds_in_251", "ds_in_163", "ds_in_481"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_104_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
	}, After(n102), After(n77), After(n90))

	n105 := SQLNode("sql_105", "dedup_events_105", SQLConfig{
		ConnID:    "conn_9",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n104))

	n106 := SQLNode("sql_106", "用户画像_106", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n86))

	n107 := SQLNode("dataflow_107", "报表推送_107", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n82), After(n83))

	n108 := SQLNode("dataflow_108", "feature_build_108", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n96))

	n109 := SQLNode("sql_109", "dedup_events_109", SQLConfig{
		ConnID:    "conn_6",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
	})

	n110 := SQLNode("sql_110", "日志解析_110", SQLConfig{
		ConnID:         "conn_2",
		AccountID:      "acct_10",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, After(n86))

	n111 := SQLNode("sql_111", "对账校验_111", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n87), After(n105))

	n112 := SQLNode("sql_112", "dedup_events_112", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_112"},
		Desc:      "每日 02:00 之后运行",
	}, After(n87), After(n111))

	n113 := PythonNode("python_113", "用户画像_113", PythonConfig{
		InputDatasets: []string{"ds_in_491", "ds_in_242"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_113_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_113_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 1.5,
		Retry:    RetryConfig{Max: 5, IntervalMinutes: 10},
	}, After(n103))

	n114 := PythonNode("python_114", "daily_sales_agg_114", PythonConfig{
		InputDatasets: []string{"ds_in_439", "ds_in_243"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_114_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n86), After(n105))

	n115 := PythonNode("python_115", "订单清洗_115", PythonConfig{
		InputDatasets: []string{"ds_in_32"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_115_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_115_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_115_out_3", DatasetID: "ds_115_3", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-2",
		CPU:      2,
		MemoryGB: 4,
		Desc:     "按 \"biz_date\" 分区处理",
		Retry:    RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n89))

	n116 := SQLNode("sql_116", "feature_build_116", SQLConfig{
		ConnID:    "conn_5",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:      "path C:\\data\\in",
	}, After(n100), After(n104))

	n117 := SwitchNode("switch_117", "渠道归因_117", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_118",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "56", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "http_119", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	})

	n118 := HTTPNode("http_118", "渠道归因_118", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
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

	n119 := HTTPNode("http_119", "对账校验_119", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/119?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t119"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 30,
		Desc:           "增量同步\n失败时重试",
	}, After(n117))

	n120 := HTTPNode("http_120", "渠道归因_120", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/120?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t120"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/120?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t120"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
	}, AfterFailure(n103))

	n121 := SQLNode("dataflow_121", "risk_score_121", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n99))

	n122 := SwitchNode("switch_122", "risk_score_122", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_123",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IS_NULL",
						FieldType:      "DOUBLE",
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
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n116))

	n123 := SQLNode("shell_123", "报表推送_123", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n122))

	n124 := PythonNode("python_124", "日志解析_124", PythonConfig{
		InputDatasets: []string{"ds_in_37", "ds_in_20", "ds_in_266"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_124_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n122))

	n125 := PythonNode("python_125", "etl_dim_product_125", PythonConfig{
		InputDatasets: []string{"ds_in_100", "ds_in_83"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_125_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_125_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_125_out_3", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-1",
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 60,
	})

	n126 := PythonNode("python_126", "库存同步_126", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_126_out_1", DatasetID: "ds_126_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_126_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_126_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  4,
		Desc: "owner: data-team",
	}, After(n115))

	n127 := SQLNode("shell_127", "risk_score_127", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n109))

	n128 := PythonNode("python_128", "feature_build_128", PythonConfig{
		InputDatasets: []string{"ds_in_100", "ds_in_485", "ds_in_500"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_128_out_1", DatasetID: "ds_128_1", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_128_out_2", DatasetID: "ds_128_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_128_out_3", DatasetID: "ds_128_3", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
		},
		MemoryGB:       8,
		Desc:           "owner: data-team",
		TimeoutMinutes: 120,
	}, After(n122))

	n129 := PythonNode("python_129", "订单清洗_129", PythonConfig{
		InputDatasets: []string{"ds_in_278", "ds_in_444"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_129_out_1", DatasetID: "ds_129_1", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_129_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_129_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "增量同步\n失败时重试",
		TimeoutMinutes: 30,
	}, After(n105), AfterAny(n106), AfterFailure(n118))

	n130 := SQLNode("sql_130", "dedup_events_130", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_4",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n100), After(n112), After(n115))

	n131 := SQLNode("dataflow_131", "dedup_events_131", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n116))

	n132 := PythonNode("python_132", "daily_sales_agg_132", PythonConfig{
		InputDatasets: []string{"ds_in_410", "ds_in_237", "ds_in_166"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_132_out_1", DatasetID: "ds_132_1", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_132_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
	})

	n133 := PythonNode("python_133", "渠道归因_133", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_133_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_133_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_133_out_3", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 1.5,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n129))

	n134 := SQLNode("sql_134", "etl_dim_product_134", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_4",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 60,
	}, After(n129))

	n135 := PythonNode("python_135", "daily_sales_agg_135", PythonConfig{
		InputDatasets: []string{"ds_in_300", "ds_in_268"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_135_out_1", DatasetID: "ds_135_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_135_out_2", DatasetID: "ds_135_2", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
	})

	n136 := SQLNode("dataflow_136", "daily_sales_agg_136", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n121))

	n137 := SQLNode("shell_137", "daily_sales_agg_137", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n114), AfterFailure(n130))

	n138 := SQLNode("sql_138", "订单清洗_138", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_2",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n111), AfterAny(n118))

	n139 := SQLNode("dataflow_139", "报表推送_139", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n120))

	n140 := SQLNode("sql_140", "etl_dim_product_140", SQLConfig{
		ConnID:         "conn_12",
		AccountID:      "acct_18",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 30,
		Desc:           "path C:\\data\\in",
	}, After(n129))

	n141 := PythonNode("python_141", "用户画像_141", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_141_out_1", DatasetID: "ds_141_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-1",
		Desc:    "增量同步\n失败时重试",
	}, After(n112))

	n142 := SQLNode("dataflow_142", "daily_sales_agg_142", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n138))

	n143 := SQLNode("db_dataflow_143", "dedup_events_143", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n117), After(n124))

	n144 := PythonNode("python_144", "dedup_events_144", PythonConfig{
		InputDatasets: []string{"ds_in_66"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_144_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc: "path C:\\data\\in",
	}, After(n130))

	n145 := PythonNode("python_145", "对账校验_145", PythonConfig{
		InputDatasets: []string{"ds_in_57"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_145_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_145_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Desc:           "每日 02:00 之后运行",
		TimeoutMinutes: 60,
	}, After(n133))

	// 子工作流节点：引用已存在的工作流 700006
	n146 := SubWorkflowNode("subflow_146", "risk_score_146", SubWorkflowConfig{WorkflowID: "700006", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}})

	n147 := SQLNode("sql_147", "报表推送_147", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n122))

	n148 := PythonNode("python_148", "日志解析_148", PythonConfig{
		InputDatasets: []string{"ds_in_9", "ds_in_33"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_148_out_1", DatasetID: "ds_148_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_148_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n135), After(n146))

	n149 := SQLNode("sql_149", "daily_sales_agg_149", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_15",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, After(n119))

	n150 := HTTPNode("http_150", "risk_score_150", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/150?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t150"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 10},
	}, After(n123))

	n151 := PythonNode("python_151", "渠道归因_151", PythonConfig{
		InputDatasets: []string{"ds_in_83"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_151_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_151_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_151_out_3", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 8,
		Desc:     "path C:\\data\\in",
	}, After(n125))

	n152 := PythonNode("python_152", "库存同步_152", PythonConfig{
		InputDatasets: []string{"ds_in_495", "ds_in_145", "ds_in_432"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_152_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 1, IntervalMinutes: 10},
	}, AfterFailure(n133), AfterAny(n135), After(n138))

	n153 := PythonNode("python_153", "库存同步_153", PythonConfig{
		InputDatasets: []string{"ds_in_354"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_153_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
	}, After(n131))

	n154 := SQLNode("shell_154", "对账校验_154", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n151))

	n155 := PythonNode("python_155", "用户画像_155", PythonConfig{
		InputDatasets: []string{"ds_in_325", "ds_in_458", "ds_in_320"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_155_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_155_out_2", DatasetID: "ds_155_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n126))

	n156 := SQLNode("shell_156", "报表推送_156", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n130))

	n157 := SQLNode("shell_157", "feature_build_157", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n135), After(n141))

	n158 := SQLNode("sql_158", "用户画像_158", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_1",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n154))

	n159 := PythonNode("python_159", "feature_build_159", PythonConfig{
		InputDatasets: []string{"ds_in_462"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_159_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 4,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 10},
	}, After(n144))

	n160 := ParameterAssignmentNode("param_assign_160", "渠道归因_160", ParameterAssignmentConfig{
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
		Desc:           "增量同步\n失败时重试",
	}, After(n137), AfterAny(n140))

	n161 := HTTPNode("http_161", "dedup_events_161", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/161?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t161"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n131), After(n149))

	n162 := SQLNode("sql_162", "dedup_events_162", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, After(n161))

	n163 := PythonNode("python_163", "daily_sales_agg_163", PythonConfig{
		InputDatasets: []string{"ds_in_370"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_163_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 30,
	}, After(n147))

	n164 := SQLNode("sql_164", "feature_build_164", SQLConfig{
		ConnID:         "conn_20",
		AccountID:      "acct_6",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n153))

	n165 := SQLNode("dataflow_165", "risk_score_165", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n162))

	n166 := SQLNode("sql_166", "订单清洗_166", SQLConfig{
		ConnID:         "conn_11",
		AccountID:      "acct_15",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 120,
	}, AfterFailure(n157))

	n167 := SQLNode("dataflow_167", "订单清洗_167", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n142), AfterFailure(n163))

	n168 := SQLNode("sql_168", "库存同步_168", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "owner: data-team",
	}, After(n138))

	n169 := PythonNode("python_169", "渠道归因_169", PythonConfig{
		InputDatasets: []string{"ds_in_69", "ds_in_462"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_169_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_169_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "path C:\\data\\in",
		TimeoutMinutes: 60,
	})

	n170 := SQLNode("dataflow_170", "etl_dim_product_170", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n141), After(n144))

	n171 := ParameterAssignmentNode("param_assign_171", "feature_build_171", ParameterAssignmentConfig{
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
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 1},
		TimeoutMinutes: 120,
		Desc:           "path C:\\data\\in",
	}, AfterAny(n141), After(n157), After(n170))

	n172 := SwitchNode("switch_172", "对账校验_172", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_173",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "21", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("biz_date"),
					},
				},
			},
			{NextNodeID: "switch_174", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, AfterAny(n155), AfterAny(n157))

	n173 := SQLNode("dataflow_173", "库存同步_173", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n172), After(n150), After(n170))

	n174 := SwitchNode("switch_174", "日志解析_174", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_175",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "66", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "subflow_176", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "每日 02:00 之后运行",
	}, After(n172))

	n175 := SQLNode("dataflow_175", "etl_dim_product_175", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n174))

	// 子工作流节点：引用已存在的工作流 700007
	n176 := SubWorkflowNode("subflow_176", "报表推送_176", SubWorkflowConfig{WorkflowID: "700007", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n174))

	n177 := SQLNode("shell_177", "订单清洗_177", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n163))

	n178 := SQLNode("db_dataflow_178", "渠道归因_178", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n153))

	n179 := SQLNode("dataflow_179", "risk_score_179", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n149), After(n165))

	n180 := PythonNode("python_180", "订单清洗_180", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_180_out_1", DatasetID: "ds_180_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_180_out_2", DatasetID: "ds_180_2", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_180_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-1",
		CPU:      2,
		MemoryGB: 1.5,
		Desc:     "增量同步\n失败时重试",
	})

	n181 := SwitchNode("switch_181", "渠道归因_181", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_182",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "29", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "http_183", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry:          RetryConfig{Max: 2, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n151))

	n182 := PythonNode("python_182", "报表推送_182", PythonConfig{
		InputDatasets: []string{"ds_in_173", "ds_in_290"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_182_out_1", DatasetID: "ds_182_1", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_182_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_182_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   4,
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n181))

	n183 := HTTPNode("http_183", "etl_dim_product_183", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/183?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t183"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		Desc: "path C:\\data\\in",
	}, After(n181))

	n184 := ParameterAssignmentNode("param_assign_184", "risk_score_184", ParameterAssignmentConfig{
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
		Retry: RetryConfig{Max: 5, IntervalMinutes: 10},
		Desc:  "按 \"biz_date\" 分区处理",
	}, After(n181))

	n185 := SQLNode("sql_185", "risk_score_185", SQLConfig{
		ConnID:    "conn_13",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	})

	n186 := PythonNode("python_186", "日志解析_186", PythonConfig{
		InputDatasets: []string{"ds_in_336", "ds_in_240", "ds_in_403"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_186_out_1", DatasetID: "ds_186_1", Created: true, ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		ImageID: "img-py39-2",
		CPU:     2,
		Desc:    "每日 02:00 之后运行",
	}, After(n184))

	n187 := SwitchNode("switch_187", "etl_dim_product_187", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "param_assign_188",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "50", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.region]",
					},
				},
			},
			{NextNodeID: "shell_189", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "path C:\\data\\in",
	}, After(n185))

	n188 := ParameterAssignmentNode("param_assign_188", "etl_dim_product_188", ParameterAssignmentConfig{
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
		Desc:           "增量同步\n失败时重试",
	}, After(n187), After(n160), After(n176), AfterFailure(n178))

	n189 := SQLNode("shell_189", "daily_sales_agg_189", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n187), After(n186))

	n190 := SQLNode("sql_190", "dedup_events_190", SQLConfig{
		ConnID:    "conn_16",
		AccountID: "acct_12",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 1, IntervalMinutes: 1},
	}, After(n172))

	n191 := SQLNode("dataflow_191", "报表推送_191", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n180))

	n192 := SQLNode("dataflow_192", "daily_sales_agg_192", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n162), After(n164), After(n167))

	n193 := PythonNode("python_193", "feature_build_193", PythonConfig{
		InputDatasets: []string{"ds_in_149"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_193_out_1", DatasetID: "ds_193_1", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_193_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_193_out_3", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	}, AfterFailure(n173), After(n192))

	n194 := SQLNode("shell_194", "对账校验_194", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n187))

	n195 := SQLNode("db_dataflow_195", "报表推送_195", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n170), After(n176))

	n196 := PythonNode("python_196", "risk_score_196", PythonConfig{
		InputDatasets: []string{"ds_in_202", "ds_in_296"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_196_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_196_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_196_out_3", DatasetID: "ds_196_3", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
	}, After(n185))

	n197 := PythonNode("python_197", "etl_dim_product_197", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_197_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_197_out_2", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n192))

	n198 := SQLNode("shell_198", "库存同步_198", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n169), AfterFailure(n171))

	n199 := SQLNode("dataflow_199", "报表推送_199", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n174), After(n196))

	n200 := SQLNode("sql_200", "feature_build_200", SQLConfig{
		ConnID:    "conn_19",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
	}, After(n179), After(n188), AfterFailure(n195))

	n201 := SQLNode("dataflow_201", "订单清洗_201", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n174))

	n202 := SwitchNode("switch_202", "dedup_events_202", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "subflow_203",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "NE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "40", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("batch_size"),
					},
				},
			},
			{NextNodeID: "python_204", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
	}, After(n183))

	// 子工作流节点：引用已存在的工作流 700008
	n203 := SubWorkflowNode("subflow_203", "库存同步_203", SubWorkflowConfig{WorkflowID: "700008", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n202))

	n204 := PythonNode("python_204", "feature_build_204", PythonConfig{
		InputDatasets: []string{"ds_in_66", "ds_in_210", "ds_in_343"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_204_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "增量同步\n失败时重试",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n202))

	n205 := PythonNode("python_205", "库存同步_205", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_205_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       8,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 60,
	}, After(n196))

	n206 := SQLNode("dataflow_206", "feature_build_206", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n187))

	n207 := SubWorkflowNode("loop_207", "渠道归因_207", SubWorkflowConfig{WorkflowID: "9loop_207"}, After(n206))

	n208 := HTTPNode("http_208", "报表推送_208", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/208?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t208"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
	}, AfterFailure(n186), After(n198))

	n209 := SQLNode("dataflow_209", "对账校验_209", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n189))

	n210 := PythonNode("python_210", "etl_dim_product_210", PythonConfig{
		InputDatasets: []string{"ds_in_396", "ds_in_145"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_210_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_210_out_2", DatasetID: "ds_210_2", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   4,
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n199))

	n211 := SQLNode("shell_211", "etl_dim_product_211", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n187), AfterAny(n196), After(n202))

	n212 := HTTPNode("http_212", "risk_score_212", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/212?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t212"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/212?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t212"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n183))

	// 子工作流节点：引用已存在的工作流 700010
	n213 := SubWorkflowNode("subflow_213", "报表推送_213", SubWorkflowConfig{WorkflowID: "700010", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n188))

	n214 := SQLNode("dataflow_214", "渠道归因_214", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n199), AfterFailure(n210), After(n212))

	n215 := SwitchNode("switch_215", "用户画像_215", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "shell_216",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "STRING",
						FilterValue:    []SwitchValue{{Value: "27", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "sql_217", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Desc: "增量同步\n失败时重试",
	}, After(n185))

	n216 := SQLNode("shell_216", "报表推送_216", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n215))

	n217 := SQLNode("sql_217", "对账校验_217", SQLConfig{
		ConnID:    "conn_20",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, After(n215))

	n218 := SubWorkflowNode("loop_218", "etl_dim_product_218", SubWorkflowConfig{WorkflowID: "9loop_218"}, AfterAny(n201))

	n219 := PythonNode("python_219", "订单清洗_219", PythonConfig{
		InputDatasets: []string{"ds_in_408", "ds_in_325"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_219_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 4, IntervalMinutes: 1},
	}, After(n195), After(n197))

	n220 := SQLNode("shell_220", "risk_score_220", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n191))

	n221 := PythonNode("python_221", "risk_score_221", PythonConfig{
		InputDatasets: []string{"ds_in_329", "ds_in_194", "ds_in_272"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_221_out_1", DatasetID: "ds_221_1", Created: true, ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_221_out_2", DatasetID: "ds_221_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_221_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 2,
	})

	n222 := PythonNode("python_222", "etl_dim_product_222", PythonConfig{
		InputDatasets: []string{"ds_in_318", "ds_in_132"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_222_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_222_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_222_out_3", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 10},
		TimeoutMinutes: 120,
	}, After(n198), After(n209))

	// 子工作流节点：引用已存在的工作流 700012
	n223 := SubWorkflowNode("subflow_223", "risk_score_223", SubWorkflowConfig{WorkflowID: "700012", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n198))

	n224 := PythonNode("python_224", "订单清洗_224", PythonConfig{
		InputDatasets: []string{"ds_in_147"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_224_out_1", DatasetID: "ds_224_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_224_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_224_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB:       1.5,
		Retry:          RetryConfig{Max: 5, IntervalMinutes: 5},
		TimeoutMinutes: 30,
	}, After(n218))

	n225 := SQLNode("shell_225", "日志解析_225", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n221), After(n222))

	n226 := SQLNode("sql_226", "渠道归因_226", SQLConfig{
		ConnID:         "conn_16",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, AfterFailure(n201), After(n206), After(n218))

	n227 := SwitchNode("switch_227", "用户画像_227", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_228",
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
			{NextNodeID: "dataflow_229", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 2, IntervalMinutes: 10},
	}, After(n204), After(n216))

	n228 := SQLNode("dataflow_228", "feature_build_228", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n227))

	n229 := SQLNode("dataflow_229", "日志解析_229", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n227))

	n230 := SQLNode("dataflow_230", "daily_sales_agg_230", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"})

	n231 := SwitchNode("switch_231", "risk_score_231", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "sql_232",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "CONTAINS",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "87", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "dataset_233", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 30,
	}, After(n206), After(n225), After(n230))

	n232 := SQLNode("sql_232", "日志解析_232", SQLConfig{
		ConnID:    "conn_3",
		AccountID: "acct_16",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 2, IntervalMinutes: 1},
	}, After(n231))

	n233 := DatasetNode("dataset_233", "用户画像_233", DatasetConfig{
		DatasetID:           "ds_233",
		DatasetName:         "ods_t_233",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d233", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Desc:                "增量同步\n失败时重试",
	}, After(n231), After(n211))

	n234 := SwitchNode("switch_234", "报表推送_234", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_235",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "LE",
						FieldType:      "INT",
						FilterValue:    []SwitchValue{{Value: "56", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.batch_size]",
					},
				},
			},
			{NextNodeID: "sql_236", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "按 \"biz_date\" 分区处理",
	}, AfterAny(n221))

	n235 := PythonNode("python_235", "渠道归因_235", PythonConfig{
		InputDatasets: []string{"ds_in_275", "ds_in_145"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_235_out_1", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_235_out_2", DatasetID: "ds_235_2", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_235_out_3", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      0.5,
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 2, IntervalMinutes: 5},
	}, After(n234))

	n236 := SQLNode("sql_236", "订单清洗_236", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_10",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n234))

	n237 := PythonNode("python_237", "库存同步_237", PythonConfig{
		InputDatasets: []string{"ds_in_287"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_237_out_1", DatasetID: "ds_237_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_237_out_2", DatasetID: "ds_237_2", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_3", Name: "py_237_out_3", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	}, After(n229))

	n238 := PythonNode("python_238", "daily_sales_agg_238", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_238_out_1", DatasetID: "ds_238_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:            0.5,
		Desc:           "增量同步\n失败时重试",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n217), After(n237))

	n239 := PythonNode("python_239", "报表推送_239", PythonConfig{
		InputDatasets: []string{"ds_in_420"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_239_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_239_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_239_out_3", DatasetID: "ds_239_3", ParentDirID: "dir_3", UpdateMode: UpdateModeAPPEND},
		},
		Desc:  "按 \"biz_date\" 分区处理",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, After(n223), AfterFailure(n235))

	n240 := SwitchNode("switch_240", "渠道归因_240", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "http_241",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "EQ",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "37", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "http_242", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		TimeoutMinutes: 60,
		Desc:           "owner: data-team",
	}, AfterAny(n219), After(n233))

	n241 := HTTPNode("http_241", "对账校验_241", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/241?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t241"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		TimeoutMinutes: 30,
	}, After(n240))

	n242 := HTTPNode("http_242", "渠道归因_242", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "POST",
			URL:      "https://api.example.invalid/v1/items/242?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t242"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "owner: data-team",
	}, After(n240), AfterFailure(n219), After(n241))

	n243 := SQLNode("dataflow_243", "etl_dim_product_243", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n220), After(n237))

	n244 := SQLNode("sql_244", "报表推送_244", SQLConfig{
		ConnID:    "conn_1",
		AccountID: "acct_5",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
	}, AfterAny(n216), AfterAny(n225), After(n242))

	n245 := HTTPNode("http_245", "feature_build_245", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/245?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t245"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Desc: "增量同步\n失败时重试",
	}, After(n219))

	n246 := SQLNode("dataflow_246", "对账校验_246", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n216), After(n227), After(n244))

	n247 := SQLNode("sql_247", "日志解析_247", SQLConfig{
		ConnID:    "conn_14",
		AccountID: "acct_13",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:      "增量同步\n失败时重试",
	}, After(n232))

	n248 := PythonNode("python_248", "risk_score_248", PythonConfig{
		InputDatasets: []string{"ds_in_238", "ds_in_2", "ds_in_500"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_248_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 1.5,
		Desc:     "owner: data-team",
	}, After(n224))

	n249 := PythonNode("python_249", "渠道归因_249", PythonConfig{
		InputDatasets: []string{"ds_in_293", "ds_in_183"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_249_out_1", DatasetID: "ds_249_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_249_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 4,
	}, After(n221), After(n225), After(n232))

	n250 := SQLNode("dataflow_250", "渠道归因_250", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n233))

	// 子工作流节点：引用已存在的工作流 700013
	n251 := SubWorkflowNode("subflow_251", "对账校验_251", SubWorkflowConfig{WorkflowID: "700013", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n231), AfterAny(n235))

	n252 := SQLNode("sql_252", "etl_dim_product_252", SQLConfig{
		ConnID:         "conn_5",
		AccountID:      "acct_7",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "owner: data-team",
	})

	// 子工作流节点：引用已存在的工作流 700014
	n253 := SubWorkflowNode("subflow_253", "dedup_events_253", SubWorkflowConfig{WorkflowID: "700014", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n226), After(n228))

	n254 := SQLNode("sql_254", "报表推送_254", SQLConfig{
		ConnID:    "conn_15",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_254"},
		Desc:      "owner: data-team",
	}, After(n226), After(n252))

	n255 := SQLNode("dataflow_255", "对账校验_255", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n253))

	n256 := HTTPNode("http_256", "feature_build_256", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/256?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t256"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 120,
		Desc:           "path C:\\data\\in",
	}, After(n231))

	n257 := HTTPNode("http_257", "订单清洗_257", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/257?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t257"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.json",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/257?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t257"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		TimeoutMinutes: 60,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n250))

	n258 := PythonNode("python_258", "risk_score_258", PythonConfig{
		InputDatasets: []string{"ds_in_442", "ds_in_200", "ds_in_158"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_258_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_258_out_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
	}, After(n230), After(n241))

	n259 := SQLNode("shell_259", "库存同步_259", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n247), After(n251))

	n260 := PythonNode("python_260", "etl_dim_product_260", PythonConfig{
		InputDatasets: []string{"ds_in_369"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_260_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-2",
		Desc:    "每日 02:00 之后运行",
	}, After(n259))

	n261 := PythonNode("python_261", "risk_score_261", PythonConfig{
		InputDatasets: []string{"ds_in_32", "ds_in_482"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_261_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_261_out_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU: 4,
	}, After(n236), After(n253))

	n262 := SwitchNode("switch_262", "feature_build_262", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "python_263",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DATE",
						FilterValue:    []SwitchValue{{Value: "93", Type: "CONSTANT"}},
						WithoutNull:    false,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     ParamRef("region"),
					},
				},
			},
			{NextNodeID: "python_264", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 5},
		Desc:  "增量同步\n失败时重试",
	}, AfterFailure(n243))

	n263 := PythonNode("python_263", "risk_score_263", PythonConfig{
		InputDatasets: []string{"ds_in_142", "ds_in_445"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_263_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:  2,
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n262))

	n264 := PythonNode("python_264", "渠道归因_264", PythonConfig{
		InputDatasets: []string{"ds_in_116", "ds_in_70"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_264_out_1", DatasetID: "ds_264_1", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		ImageID: "img-py39-1",
		Desc:    "owner: data-team",
	}, After(n262))

	n265 := SubWorkflowNode("loop_265", "risk_score_265", SubWorkflowConfig{WorkflowID: "9loop_265"}, After(n244), After(n257))

	n266 := SQLNode("db_dataflow_266", "对账校验_266", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n239), After(n265))

	n267 := PythonNode("python_267", "risk_score_267", PythonConfig{
		InputDatasets: []string{"ds_in_109", "ds_in_135", "ds_in_492"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_267_out_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		Desc:           "path C:\\data\\in",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 30,
	}, After(n263))

	n268 := PythonNode("python_268", "daily_sales_agg_268", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_268_out_1", DatasetID: "ds_268_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_268_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
		Desc:     "增量同步\n失败时重试",
		Retry:    RetryConfig{Max: 1, IntervalMinutes: 5},
	}, After(n238))

	n269 := PythonNode("python_269", "日志解析_269", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_269_out_1", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_269_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:        "img-py39-2",
		TimeoutMinutes: 60,
	}, After(n249))

	n270 := SQLNode("shell_270", "用户画像_270", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n249), After(n257))

	n271 := PythonNode("python_271", "报表推送_271", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_271_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_271_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            0.5,
		MemoryGB:       1.5,
		Desc:           "按 \"biz_date\" 分区处理",
		TimeoutMinutes: 30,
	}, AfterFailure(n243), After(n245), After(n266))

	// 子工作流节点：引用已存在的工作流 700016
	n272 := SubWorkflowNode("subflow_272", "报表推送_272", SubWorkflowConfig{WorkflowID: "700016", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n262))

	n273 := SQLNode("dataflow_273", "dedup_events_273", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n272))

	n274 := ParameterAssignmentNode("param_assign_274", "daily_sales_agg_274", ParameterAssignmentConfig{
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
		Desc:           "每日 02:00 之后运行",
	}, After(n265))

	// 子工作流节点：引用已存在的工作流 700017
	n275 := SubWorkflowNode("subflow_275", "对账校验_275", SubWorkflowConfig{WorkflowID: "700017", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n263))

	n276 := SQLNode("dataflow_276", "报表推送_276", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n265))

	n277 := SQLNode("dataflow_277", "对账校验_277", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterFailure(n247), After(n249), After(n273))

	n278 := SQLNode("sql_278", "daily_sales_agg_278", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "增量同步\n失败时重试",
	}, AfterAny(n269))

	n279 := PythonNode("python_279", "etl_dim_product_279", PythonConfig{
		InputDatasets: []string{"ds_in_6"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_279_out_1", ParentDirID: "dir_7", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:            2,
		TimeoutMinutes: 30,
	}, After(n277))

	n280 := SQLNode("shell_280", "渠道归因_280", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n274))

	n281 := PythonNode("python_281", "报表推送_281", PythonConfig{
		InputDatasets: []string{"ds_in_461", "ds_in_16"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_281_out_1", DatasetID: "ds_281_1", Created: true, ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_281_out_2", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      4,
		MemoryGB: 1.5,
	}, After(n257), After(n262), After(n269))

	n282 := PythonNode("python_282", "用户画像_282", PythonConfig{
		InputDatasets: []string{"ds_in_226"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_282_out_1", DatasetID: "ds_282_1", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_282_out_2", DatasetID: "ds_282_2", ParentDirID: "dir_9", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 8,
		Desc:     "owner: data-team",
	}, After(n263), After(n267))

	n283 := SubWorkflowNode("loop_283", "feature_build_283", SubWorkflowConfig{WorkflowID: "9loop_283"}, AfterFailure(n275))

	n284 := SQLNode("dataflow_284", "库存同步_284", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, AfterAny(n257))

	n285 := SQLNode("sql_285", "用户画像_285", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_14",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n274), After(n278))

	n286 := SQLNode("db_dataflow_286", "渠道归因_286", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n269), After(n284))

	n287 := SQLNode("dataflow_287", "订单清洗_287", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n279), After(n282), After(n283))

	n288 := PythonNode("python_288", "dedup_events_288", PythonConfig{
		InputDatasets: []string{"ds_in_452"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_288_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_288_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-3",
		Desc:    "每日 02:00 之后运行",
	}, After(n279), After(n286))

	// 子工作流节点：引用已存在的工作流 700019
	n289 := SubWorkflowNode("subflow_289", "渠道归因_289", SubWorkflowConfig{WorkflowID: "700019", Desc: "下游子流程", Params: []ParamMapping{{Name: "biz_date", Value: ParamRef("biz_date"), ValueType: "DATE", ParamType: "WORKFLOW", Multiple: false}}}, After(n265))

	n290 := ParameterAssignmentNode("param_assign_290", "对账校验_290", ParameterAssignmentConfig{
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
	})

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
		Desc: "增量同步\n失败时重试",
	}, After(n272))

	n292 := PythonNode("python_292", "渠道归因_292", PythonConfig{
		InputDatasets: []string{"ds_in_220", "ds_in_378", "ds_in_234"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_292_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_292_out_2", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
		},
		Desc:           "按 \"biz_date\" 分区处理",
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 5},
		TimeoutMinutes: 60,
	}, After(n267), After(n281))

	n293 := PythonNode("python_293", "报表推送_293", PythonConfig{
		InputDatasets: []string{"ds_in_23", "ds_in_199", "ds_in_55"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_293_out_1", DatasetID: "ds_293_1", Created: true, ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_293_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_293_out_3", DatasetID: "ds_293_3", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		Desc:  "path C:\\data\\in",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 5},
	})

	n294 := SQLNode("sql_294", "risk_score_294", SQLConfig{
		ConnID:         "conn_10",
		AccountID:      "acct_9",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
		Desc:           "按 \"biz_date\" 分区处理",
	}, After(n267))

	n295 := ParameterAssignmentNode("param_assign_295", "对账校验_295", ParameterAssignmentConfig{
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
	})

	n296 := SQLNode("sql_296", "feature_build_296", SQLConfig{
		ConnID:    "conn_17",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "每日 02:00 之后运行",
	}, After(n276))

	n297 := SQLNode("shell_297", "日志解析_297", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n271))

	n298 := SQLNode("shell_298", "daily_sales_agg_298", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n279), After(n291))

	n299 := SQLNode("dataflow_299", "etl_dim_product_299", SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}, After(n273))

	n300 := SQLNode("sql_300", "risk_score_300", SQLConfig{
		ConnID:         "conn_9",
		AccountID:      "acct_14",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		TimeoutMinutes: 120,
		Desc:           "每日 02:00 之后运行",
	}, After(n274))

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
		Nodes: []*WfNode{n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19, n20, n21, n22, n23, n24, n25, n26, n27, n28, n29, n30, n31, n32, n33, n34, n35, n36, n37, n38, n39, n40, n41, n42, n43, n44, n45, n46, n47, n48, n49, n50, n51, n52, n53, n54, n55, n56, n57, n58, n59, n60, n61, n62, n63, n64, n65, n66, n67, n68, n69, n70, n71, n72, n73, n74, n75, n76, n77, n78, n79, n80, n81, n82, n83, n84, n85, n86, n87, n88, n89, n90, n91, n92, n93, n94, n95, n96, n97, n98, n99, n100, n101, n102, n103, n104, n105, n106, n107, n108, n109, n110, n111, n112, n113, n114, n115, n116, n117, n118, n119, n120, n121, n122, n123, n124, n125, n126, n127, n128, n129, n130, n131, n132, n133, n134, n135, n136, n137, n138, n139, n140, n141, n142, n143, n144, n145, n146, n147, n148, n149, n150, n151, n152, n153, n154, n155, n156, n157, n158, n159, n160, n161, n162, n163, n164, n165, n166, n167, n168, n169, n170, n171, n172, n173, n174, n175, n176, n177, n178, n179, n180, n181, n182, n183, n184, n185, n186, n187, n188, n189, n190, n191, n192, n193, n194, n195, n196, n197, n198, n199, n200, n201, n202, n203, n204, n205, n206, n207, n208, n209, n210, n211, n212, n213, n214, n215, n216, n217, n218, n219, n220, n221, n222, n223, n224, n225, n226, n227, n228, n229, n230, n231, n232, n233, n234, n235, n236, n237, n238, n239, n240, n241, n242, n243, n244, n245, n246, n247, n248, n249, n250, n251, n252, n253, n254, n255, n256, n257, n258, n259, n260, n261, n262, n263, n264, n265, n266, n267, n268, n269, n270, n271, n272, n273, n274, n275, n276, n277, n278, n279, n280, n281, n282, n283, n284, n285, n286, n287, n288, n289, n290, n291, n292, n293, n294, n295, n296, n297, n298, n299, n300},
	}
}
