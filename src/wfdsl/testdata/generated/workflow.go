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
	n1 := DataflowNode("dataflow_1", "日志解析_1", DataflowConfig{Desc: "按 \"biz_date\" 分区处理", Retry: RetryConfig{Max: 2, IntervalMinutes: 1}})

	n2 := PythonNode("python_2", "用户画像_2", PythonConfig{
		InputDatasets: []string{"ds_in_294", "ds_in_405", "ds_in_449"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_2_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_2_out_2", DatasetID: "ds_2_2", ParentDirID: "dir_2", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_2_out_3", ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU: 2,
	}, After(n1))

	n3 := ShellNode("shell_3", "用户画像_3", ShellConfig{
		ScriptFile: "script.sh",
		CPU:        3,
		MemoryGB:   8,
		Desc:       "path C:\\data\\in",
	}, AfterAny(n1), After(n2))

	n4 := PythonNode("python_4", "报表推送_4", PythonConfig{
		InputDatasets: []string{"ds_in_470", "ds_in_447"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_4_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:  2,
		Desc: "owner: data-team",
	}, AfterAny(n2), After(n3))

	n5 := SQLNode("sql_5", "daily_sales_agg_5", SQLConfig{
		ConnID:         "conn_8",
		AccountID:      "acct_1",
		SQLFile:        "query.sql",
		PreSQL:         []string{"SET biz_date = '${biz_date}'"},
		PostSQL:        []string{},
		TimeoutMinutes: 30,
	}, After(n3))

	n6 := DataflowNode("dataflow_6", "渠道归因_6", DataflowConfig{}, After(n5))

	n7 := PythonNode("python_7", "etl_dim_product_7", PythonConfig{
		InputDatasets: []string{"ds_in_52", "ds_in_486", "ds_in_187"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_7_out_1", DatasetID: "ds_7_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_7_out_2", DatasetID: "ds_7_2", Created: true, ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
		},
		CPU:   0.5,
		Desc:  "每日 02:00 之后运行",
		Retry: RetryConfig{Max: 3, IntervalMinutes: 5},
	}, AfterAny(n4))

	n8 := SQLNode("sql_8", "日志解析_8", SQLConfig{
		ConnID:    "conn_10",
		AccountID: "acct_3",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_8"},
		Desc:      "每日 02:00 之后运行",
	}, After(n2), AfterAny(n5))

	n9 := PythonNode("python_9", "feature_build_9", PythonConfig{
		InputDatasets: []string{"ds_in_273"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_9_out_1", DatasetID: "ds_9_1", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_9_out_2", ParentDirID: "dir_5", UpdateMode: UpdateModeAPPEND},
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n6), After(n7))

	n10 := DBDataflowNode("db_dataflow_10", "日志解析_10", DataflowConfig{Desc: "每日 02:00 之后运行", Retry: RetryConfig{Max: 1, IntervalMinutes: 1}}, After(n6))

	n11 := PythonNode("python_11", "对账校验_11", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_11_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_11_out_2", DatasetID: "ds_11_2", Created: true, ParentDirID: "dir_4", UpdateMode: UpdateModeAPPEND},
		},
		TimeoutMinutes: 120,
	}, After(n3), After(n4), After(n8))

	n12 := PythonNode("python_12", "对账校验_12", PythonConfig{
		InputDatasets: []string{"ds_in_337", "ds_in_480"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_12_out_1", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_2", Name: "py_12_out_2", DatasetID: "ds_12_2", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		MemoryGB: 4,
	}, After(n3))

	n13 := DBDataflowNode("db_dataflow_13", "库存同步_13", DataflowConfig{Desc: "按 \"biz_date\" 分区处理", TimeoutMinutes: 60}, After(n4))

	n14 := HTTPNode("http_14", "渠道归因_14", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/14?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t14"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/14?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t14"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "每日 02:00 之后运行",
	}, After(n7), AfterFailure(n9))

	n15 := PythonNode("python_15", "daily_sales_agg_15", PythonConfig{
		InputDatasets: []string{"ds_in_248", "ds_in_402", "ds_in_398"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_15_out_1", DatasetID: "ds_15_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_15_out_2", ParentDirID: "dir_3", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"id", "biz_date"}},
			{SlotID: "out_3", Name: "py_15_out_3", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID:  "img-py39-3",
		CPU:      0.5,
		MemoryGB: 4,
	}, AfterAny(n10))

	n16 := PythonNode("python_16", "报表推送_16", PythonConfig{
		InputDatasets: []string{"ds_in_109"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_16_out_1", DatasetID: "ds_16_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_16_out_2", DatasetID: "ds_16_2", ParentDirID: "dir_5", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_3", Name: "py_16_out_3", DatasetID: "ds_16_3", Created: true, ParentDirID: "dir_8", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		Desc:           "每日 02:00 之后运行",
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 1},
		TimeoutMinutes: 30,
	}, After(n2))

	n17 := SQLNode("sql_17", "日志解析_17", SQLConfig{
		ConnID:    "conn_8",
		AccountID: "acct_6",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	}, After(n11))

	n18 := DatasetNode("dataset_18", "渠道归因_18", DatasetConfig{
		DatasetID:           "ds_18",
		DatasetName:         "ods_t_18",
		DBAccount:           "acct_1",
		DBType:              "HIVE",
		DirPath:             []DirEntry{{DirID: "d18", DirName: "数仓/ods"}},
		DisplayType:         "TABLE",
		SchemaSQL:           "",
		UniformResourceType: "DATASET",
		UpdateSQL:           "",
		Retry:               RetryConfig{Max: 5, IntervalMinutes: 5},
	}, After(n17))

	n19 := SQLNode("sql_19", "feature_build_19", SQLConfig{
		ConnID:         "conn_4",
		AccountID:      "acct_8",
		SQLFile:        "query.sql",
		PreSQL:         []string{},
		PostSQL:        []string{},
		Retry:          RetryConfig{Max: 3, IntervalMinutes: 5},
		TimeoutMinutes: 30,
		Desc:           "owner: data-team",
	}, After(n9), After(n14))

	n20 := DataflowNode("dataflow_20", "feature_build_20", DataflowConfig{}, After(n6))

	n21 := ParameterAssignmentNode("param_assign_21", "用户画像_21", ParameterAssignmentConfig{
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
		Retry:          RetryConfig{Max: 1, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, After(n8))

	n22 := PythonNode("python_22", "用户画像_22", PythonConfig{
		InputDatasets: []string{"ds_in_322", "ds_in_157"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_22_out_1", DatasetID: "ds_22_1", ParentDirID: "dir_7", UpdateMode: UpdateModeAPPEND},
			{SlotID: "out_2", Name: "py_22_out_2", DatasetID: "ds_22_2", ParentDirID: "dir_2", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:   2,
		Retry: RetryConfig{Max: 3, IntervalMinutes: 1},
	})

	n23 := SwitchNode("switch_23", "对账校验_23", SwitchConfig{
		Branches: []SwitchBranch{
			{
				NextNodeID:  "dataflow_24",
				CombineType: "OR",
				Conditions: []SwitchCondition{
					{
						FilterType:     "IN",
						FieldType:      "DOUBLE",
						FilterValue:    []SwitchValue{{Value: "71", Type: "CONSTANT"}},
						WithoutNull:    true,
						FilterCategory: "PARAM",
						ParamType:      "WORKFLOW_PARAM",
						ParamValue:     "[WORKFLOW_PARAMS.biz_date]",
					},
				},
			},
			{NextNodeID: "python_25", CombineType: "AND", Conditions: []SwitchCondition{}},
		},
		Retry: RetryConfig{Max: 4, IntervalMinutes: 10},
		Desc:  "path C:\\data\\in",
	}, After(n7), After(n8), After(n10))

	n24 := DataflowNode("dataflow_24", "dedup_events_24", DataflowConfig{Retry: RetryConfig{Max: 3, IntervalMinutes: 1}}, After(n23))

	n25 := PythonNode("python_25", "对账校验_25", PythonConfig{
		InputDatasets: []string{"ds_in_236"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_25_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_25_out_2", ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND},
		},
		ImageID:  "img-py39-2",
		MemoryGB: 8,
		Desc:     "按 \"biz_date\" 分区处理",
	}, After(n23))

	n26 := PythonNode("python_26", "risk_score_26", PythonConfig{
		InputDatasets: []string{"ds_in_336", "ds_in_103", "ds_in_128"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_26_out_1", ParentDirID: "dir_1", UpdateMode: UpdateModeAPPEND},
		},
		CPU:   2,
		Desc:  "owner: data-team",
		Retry: RetryConfig{Max: 5, IntervalMinutes: 1},
	}, After(n8))

	n27 := DataflowNode("dataflow_27", "feature_build_27", DataflowConfig{Desc: "path C:\\data\\in", TimeoutMinutes: 120}, After(n16), After(n24))

	n28 := HTTPNode("http_28", "dedup_events_28", HTTPConfig{
		HTTPConnection: HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/28?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t28"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "body.txt",
		},
		RecursionInterval: 5,
		Recursion: &HTTPConnection{
			Method:   "GET",
			URL:      "https://api.example.invalid/v1/items/28?page=1&size=50",
			Headers:  map[string]string{"Content-Type": "application/json", "X-Trace": "t28"},
			Query:    map[string]string{"date": "[WORKFLOW_PARAMS.biz_date]"},
			BodyFile: "recursion-body.txt",
		},
		Desc: "按 \"biz_date\" 分区处理",
	}, After(n2))

	n29 := PythonNode("python_29", "渠道归因_29", PythonConfig{
		InputDatasets: []string{"ds_in_126", "ds_in_251", "ds_in_136"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_29_out_1", ParentDirID: "dir_8", UpdateMode: UpdateModeOVERWRITE},
		},
		ImageID: "img-py39-1",
	}, After(n9), After(n16))

	n30 := SQLNode("sql_30", "库存同步_30", SQLConfig{
		ConnID:    "conn_7",
		AccountID: "acct_8",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Desc:      "path C:\\data\\in",
	})

	n31 := SQLNode("sql_31", "dedup_events_31", SQLConfig{
		ConnID:    "conn_2",
		AccountID: "acct_20",
		SQLFile:   "query.sql",
		PreSQL:    []string{"SET biz_date = '${biz_date}'"},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "owner: data-team",
	}, After(n5))

	n32 := DataflowNode("dataflow_32", "订单清洗_32", DataflowConfig{}, After(n17), After(n23))

	n33 := SQLNode("sql_33", "日志解析_33", SQLConfig{
		ConnID:    "conn_4",
		AccountID: "acct_18",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{"ANALYZE t_33"},
	}, After(n5))

	n34 := PythonNode("python_34", "日志解析_34", PythonConfig{
		InputDatasets: []string{"ds_in_455", "ds_in_58"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_34_out_1", ParentDirID: "dir_4", UpdateMode: UpdateModeOVERWRITE},
			{SlotID: "out_2", Name: "py_34_out_2", DatasetID: "ds_34_2", ParentDirID: "dir_6", UpdateMode: UpdateModeOVERWRITE},
		},
		CPU:      2,
		MemoryGB: 4,
		Desc:     "owner: data-team",
		Retry:    RetryConfig{Max: 4, IntervalMinutes: 10},
	}, After(n15), After(n17))

	n35 := PythonNode("python_35", "渠道归因_35", PythonConfig{
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_35_out_1", ParentDirID: "dir_6", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
		MemoryGB:       8,
		Desc:           "owner: data-team",
		Retry:          RetryConfig{Max: 4, IntervalMinutes: 10},
		TimeoutMinutes: 60,
	}, After(n8), After(n13))

	n36 := PythonNode("python_36", "dedup_events_36", PythonConfig{
		InputDatasets: []string{"ds_in_453", "ds_in_15"},
		Outputs: []PythonOutput{
			{SlotID: "out_1", Name: "py_36_out_1", DatasetID: "ds_36_1", Created: true, ParentDirID: "dir_9", UpdateMode: UpdateModeAPPEND, PrimaryKeys: []string{"id", "biz_date"}},
		},
	})

	n37 := ShellNode("shell_37", "对账校验_37", ShellConfig{
		ScriptFile: "script.sh",
		CPU:        2,
		MemoryGB:   8,
	}, After(n20))

	n38 := DBDataflowNode("db_dataflow_38", "risk_score_38", DataflowConfig{Desc: "owner: data-team", Retry: RetryConfig{Max: 3, IntervalMinutes: 5}}, After(n29))

	n39 := DataflowNode("dataflow_39", "daily_sales_agg_39", DataflowConfig{Desc: "每日 02:00 之后运行", TimeoutMinutes: 120}, AfterFailure(n23))

	n40 := SQLNode("sql_40", "日志解析_40", SQLConfig{
		ConnID:    "conn_18",
		AccountID: "acct_7",
		SQLFile:   "query.sql",
		PreSQL:    []string{},
		PostSQL:   []string{},
		Retry:     RetryConfig{Max: 5, IntervalMinutes: 1},
		Desc:      "增量同步\n失败时重试",
	}, After(n28))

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
		Nodes:      []*WfNode{n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19, n20, n21, n22, n23, n24, n25, n26, n27, n28, n29, n30, n31, n32, n33, n34, n35, n36, n37, n38, n39, n40},
		CrossBatch: []CrossBatchDep{{Consumer: "日志解析_40", Dataset: "ds_in_1", Reason: "上一批次产出"}},
	}
}
