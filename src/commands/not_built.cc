// The commands whose handlers are not built yet. Each keeps its row, so the
// tree, its help texts and its argument rules are complete; running one
// answers "[command.not_built]" whatever its flags. Building a command moves
// its row (and its long help) to the file of its family.
#include "commands/command_table.h"

namespace pivrawf::commands {

namespace {

// Long help of the alert group. The rows of its three subcommands carry no long text of their own,
// so the examples for get, set and disable are gathered here and must change when one of those
// usages changes.
constexpr std::string_view kAlertLong =
    "管理工作流告警配置。\n"
    "\n"
    "示例:\n"
    "  pivrawf alert get <workflowId>\n"
    "  pivrawf alert set <workflowId> --file alert.json --dry-run\n"
    "  pivrawf alert set <workflowId> --file alert.json --confirm\n"
    "  pivrawf alert disable <workflowId> --confirm";

// Long help of the deps group. It lists the two subcommands by hand, so adding or renaming a row
// under deps means editing this list as well.
constexpr std::string_view kDepsLong =
    "基于平台血缘（作业工作流定义中的输入/输出数据集）管理编排依赖。\n"
    "  deps plan    从血缘自动推导作业依赖，生成编排 workflow.go 草稿\n"
    "  deps verify  对账 workflow.go 声明的依赖边与真实血缘，输出 ERROR/WARN/INFO";

// Users and scripts may rely on what this text states: the three severities, exit code 1 when an
// ERROR exists, and the ten-minute cache that --refresh bypasses. Keep these in step with the
// handler that fills the row.
constexpr std::string_view kDepsVerifyLong =
    "解释 workflow.go，拉取每个 SubWorkflowNode 引用的作业定义，提取\n"
    "输入/输出数据集，对账编排中声明的依赖边:\n"
    "\n"
    "  ERROR  缺少依赖边（有数据依赖但无 DAG 路径且未声明 CrossBatch）\n"
    "         引用的工作流不存在 / 自引用 / 嵌套引用成环 / 数据集多产出方\n"
    "  WARN   节点显示名与工作流名不一致 / CrossBatch 声明未匹配任何缺边\n"
    "  INFO   跨批次依赖（已声明）/ 控制依赖边 / 编排外部输入 / 未物化输出\n"
    "\n"
    "结果缓存在工作目录 _deps_cache.json（10 分钟内复用），--refresh 强制重新拉取。\n"
    "存在 ERROR 时退出码为 1。\n"
    "\n"
    "示例:\n"
    "  pivrawf deps verify --dir <workdir>\n"
    "  pivrawf deps verify --dir <workdir> --json\n"
    "  pivrawf deps verify --dir <workdir> --refresh";

// Adjacent literals are joined at compile time, so each source line carries its own newline;
// dropping one would run two help lines together. The last line has none. The quotes of the JSON
// hints example are escaped so that users can copy it as it is displayed.
constexpr std::string_view kDepsPlanLong =
    "圈选一批作业工作流，拉取定义提取输入/输出数据集，自动推导依赖边，\n"
    "生成编排 workflow.go（每个作业一个 SubWorkflowNode，边带 data-dep 注释）。\n"
    "\n"
    "作业圈选方式（二选一）:\n"
    "  --jobs id1,id2,...   显式指定作业 workflowId 列表\n"
    "  --search <关键词>    按名字搜索（需 --yes 确认命中清单）\n"
    "\n"
    "人工提示（--hints hints.json，可选）:\n"
    "  {\n"
    "    \"before\":      [{\"first\": \"作业A\", \"then\": \"作业B\", \"reason\": \"...\"}],\n"
    "    \"cross_batch\": [{\"consumer\": \"作业B\", \"dataset\": \"<dsId或名>\", \"reason\": \"读T-1\"}],\n"
    "    \"exclude\":     [\"不参与编排的作业名\"]\n"
    "  }\n"
    "\n"
    "生成后 workflow.go 是唯一事实源；后续增删作业直接改 workflow.go 再用\n"
    "deps verify 对账。已存在非空 workflow.go 时需 --force 覆盖。\n"
    "\n"
    "示例:\n"
    "  pivrawf create --name \"统一调度\" --type ORCHESTRATION --parent-dir <dirId> --dir <workdir>\n"
    "  pivrawf deps plan --search \"py_xslh_\" --yes --dir <workdir>\n"
    "  pivrawf deps plan --jobs r1abc...,r2def... --hints hints.json --dir <workdir>";

constexpr std::string_view kFolderTreeLong =
    "查看工作流目录树。\n"
    "\n"
    "节点很多的环境建议用 --max-depth/--keyword 缩小输出，避免全量树被输出预算截断。";

// Two spellings of the same kind of file are documented: uIds, ugIds and canExport for the folder
// interface, and userIds, uGroupIds and privilegeName as the general form. They differ only
// slightly, so check the letters when editing.
constexpr std::string_view kFolderPermissionSetLong =
    "设置工作流目录权限。\n"
    "\n"
    "JSON 文件支持目录授权接口字段:\n"
    "  {\"uIds\":[\"user-id\"],\"ugIds\":[\"group-id\"],\"canExport\":false}\n"
    "\n"
    "也兼容通用授权字段并自动归一:\n"
    "  {\"userIds\":[\"user-id\"],\"uGroupIds\":[\"group-id\"],\"privilegeName\":\"READER\"}";

// The text calls actionId optional, which matches the square brackets and the at-most-one rule of
// the preview row.
constexpr std::string_view kPreviewLong =
    "向工作流引擎提交数据流预览请求，轮询结果直到完成。\n"
    "\n"
    "普通 DATAFLOW 使用工作流引擎 preview API；DB_DATAFLOW 按 8.2.0\n"
    "前端契约使用 BI Core v2 preview API 和通用 task API。\n"
    "\n"
    "actionId 参数指定数据流内部要预览的 action。如果不提供，则在仅有一个\n"
    "数据流节点时自动选择其终端 action。\n"
    "\n"
    "示例:\n"
    "  pivrawf preview\n"
    "  pivrawf preview <actionId>\n"
    "  pivrawf preview --dir /tmp/my-dataflow --timeout 60 --limit 20";


// The event entry is itself a group with get, set and disable below it, while info is a second row
// with the same summary as get.
constexpr std::string_view kScheduleLong =
    "管理当前工作目录对应工作流的定时调度（TIME_SCHEDULE，Quartz crontab）。\n"
    "  get      查看当前调度配置\n"
    "  info     查看当前调度配置（get 别名）\n"
    "  set      创建或更新调度（默认直接上线，--offline 只保存不上线）\n"
    "  enable   调度上线\n"
    "  disable  调度下线\n"
    "  event    查看/设置/下线事件调度（EVENT_SCHEDULE）";

// Quartz expressions begin with the seconds field, one field earlier than a five-field Unix
// crontab. "0 0 2 * * ?" therefore reads second 0, minute 0, hour 2, which is 02:00, and "0 30 6 *
// * ?" is 06:30. The question mark leaves the day of the week unspecified, because Quartz wants
// one of the two day fields left open.
constexpr std::string_view kScheduleSetLong =
    "创建或更新工作流的定时调度。已有调度时未指定的参数保留现状。\n"
    "\n"
    "crontab 为 Quartz 6/7 段表达式（秒 分 时 日 月 周 [年]），直接透传服务端校验:\n"
    "  \"0 0 2 * * ?\"      每天 02:00\n"
    "  \"0 30 6 * * ?\"     每天 06:30\n"
    "  \"0 0 */4 * * ?\"    每 4 小时\n"
    "\n"
    "示例:\n"
    "  pivrawf schedule set --cron \"0 0 2 * * ?\" --dir <workdir> --dry-run\n"
    "  pivrawf schedule set <workflowId> --dry-run\n"
    "  pivrawf schedule set <workflowId> --confirm\n"
    "  pivrawf schedule set --param biz_date=2026-07-14 --confirm\n"
    "  pivrawf schedule set --failure-strategy CONTINUE --warning FAILURE --dir <workdir> --confirm\n"
    "  pivrawf schedule set --offline --dir <workdir> --confirm   # 只保存不上线";

// A rule is given on the command line as an id, optionally followed by a colon and a task name;
// the JSON form carries the same pair as id and taskName, beside the config object.
constexpr std::string_view kScheduleEventSetLong =
    "创建或更新工作流的事件调度（EVENT_SCHEDULE）。\n"
    "\n"
    "可用 --rule 启用触发规则，格式为 id 或 id:taskName；也可用 --file 传入完整 JSON:\n"
    "  {\n"
    "    \"config\": {\"type\":\"ALL\",\"dailyRefresh\":false,\"sourceType\":\"DATASET\",\"autoCancelPendingInstances\":false},\n"
    "    \"rules\": [{\"id\":\"dataset-id\",\"taskName\":\"输入节点\",\"enabled\":true}]\n"
    "  }";

}  // namespace

// The first field of a row is the full command path with words separated by spaces, and the usage
// field repeats only the last word plus the arguments. Where a group row is present it stands
// before its children, as "schedule event" does before "schedule event set". The two instance rows
// have no group row in this table.
CommandRows notBuiltCommands() {
  // Usage and argument rule have to agree: angle brackets go with kExactlyOne, square brackets
  // with kAtMostOne, no argument with kNone, and kGroup marks a parent. The flag after the rule is
  // true on rows that change something on the platform; "node add" and "deps plan" have false
  // because they generate workspace files. The last field is the installer, and a null there means
  // that no handler is attached.
  static constexpr CommandRow rows[] = {
      {"alert", "alert", "工作流告警配置（查看/设置/禁用）", kAlertLong, ArgRule::kGroup, false, nullptr},
      {"alert get", "get [workflowId]", "查看工作流告警配置", {}, ArgRule::kAtMostOne, false, nullptr},
      {"alert set", "set [workflowId]", "创建或更新工作流告警配置", {}, ArgRule::kAtMostOne, true, nullptr},
      {"alert disable", "disable [workflowId]", "禁用工作流告警", {}, ArgRule::kAtMostOne, true, nullptr},
      {"deps", "deps", "编排依赖工具（血缘对账 / 自动生成编排）", kDepsLong, ArgRule::kGroup, false, nullptr},
      {"deps verify", "verify", "血缘对账：校验编排依赖边与平台血缘一致", kDepsVerifyLong, ArgRule::kNone, false, nullptr},
      {"deps plan", "plan", "从血缘自动生成编排 workflow.go 草稿", kDepsPlanLong, ArgRule::kNone, false, nullptr},
      {"folder", "folder", "工作流目录操作（查看/创建/移动/删除）", {}, ArgRule::kGroup, false, nullptr},
      {"folder tree", "tree", "查看工作流目录树", kFolderTreeLong, ArgRule::kNone, false, nullptr},
      {"folder create", "create <name>", "创建工作流目录", {}, ArgRule::kExactlyOne, true, nullptr},
      {"folder move", "move <dirId>", "移动工作流目录", {}, ArgRule::kExactlyOne, true, nullptr},
      {"folder delete", "delete <dirId>", "删除工作流目录", {}, ArgRule::kExactlyOne, true, nullptr},
      {"folder permission", "permission", "工作流目录权限", {}, ArgRule::kGroup, false, nullptr},
      {"folder permission get", "get <dirId>", "查看工作流目录权限", {}, ArgRule::kExactlyOne, false, nullptr},
      {"folder permission set", "set <dirId>", "设置工作流目录权限",
       kFolderPermissionSetLong, ArgRule::kExactlyOne, true, nullptr},
      {"instance rerun", "rerun <instanceId>", "重跑工作流实例", {}, ArgRule::kExactlyOne, true, nullptr},
      {"instance resume-failed", "resume-failed <instanceId>", "从失败节点续跑工作流实例", {}, ArgRule::kExactlyOne, true, nullptr},
      {"node", "node", "工作流节点脚手架", {}, ArgRule::kGroup, false, nullptr},
      {"node add", "add <type>", "在现有工作区生成节点文件和可粘贴 DSL 片段", {}, ArgRule::kExactlyOne, false, nullptr},
      {"output", "output", "精确管理 Python 输出数据集绑定", {}, ArgRule::kGroup, false, nullptr},
      {"output capabilities", "capabilities", "查询 Python 输出生命周期能力矩阵", {}, ArgRule::kNone, false, nullptr},
      {"output bootstrap-plan", "bootstrap-plan [workflowId]", "生成首次创建到 APPEND/PK 的两阶段输出 bootstrap 计划",
       {}, ArgRule::kAtMostOne, false, nullptr},
      {"output bind", "bind [workflowId]", "把一个未绑定的 Python output slot 绑定到已有数据集",
       {}, ArgRule::kAtMostOne, true, nullptr},
      {"output rebind", "rebind [workflowId]", "把一个 Python output slot 从 expected-old 改绑到另一数据集",
       {}, ArgRule::kAtMostOne, true, nullptr},
      {"output unbind", "unbind [workflowId]", "解除一个 Python output slot 的定义绑定（不删除物理数据集）",
       {}, ArgRule::kAtMostOne, true, nullptr},
      {"output bind-registered-outputs", "bind-registered-outputs <instanceId>",
       "把一次成功实例返回的全部 Python 输出 dsId 原子写回原 slot",
       {}, ArgRule::kExactlyOne, true, nullptr},
      {"permission", "permission", "工作流权限操作（查看/授权）", {}, ArgRule::kGroup, false, nullptr},
      {"permission get", "get [workflowId]", "查看工作流权限", {}, ArgRule::kAtMostOne, false, nullptr},
      {"permission add-collaborator", "add-collaborator [workflowId]", "添加工作流协作者",
       {}, ArgRule::kAtMostOne, true, nullptr},
      {"permission add-user", "add-user [workflowId]", "添加工作流使用者", {}, ArgRule::kAtMostOne, true, nullptr},
      {"preview", "preview [actionId]", "预览数据流节点输出", kPreviewLong, ArgRule::kAtMostOne, false, nullptr},
      {"schedule", "schedule", "工作流定时调度配置（查看/设置/上下线）", kScheduleLong, ArgRule::kGroup, false, nullptr},
      {"schedule get", "get [workflowId]", "查看当前调度配置", {}, ArgRule::kAtMostOne, false, nullptr},
      {"schedule info", "info [workflowId]", "查看当前调度配置", {}, ArgRule::kAtMostOne, false, nullptr},
      {"schedule set", "set [workflowId]", "创建或更新定时调度", kScheduleSetLong, ArgRule::kAtMostOne, true, nullptr},
      {"schedule enable", "enable [workflowId]", "调度上线", {}, ArgRule::kAtMostOne, true, nullptr},
      {"schedule disable", "disable [workflowId]", "调度下线", {}, ArgRule::kAtMostOne, true, nullptr},
      {"schedule event", "event", "工作流事件调度配置（查看/设置/下线）", {}, ArgRule::kGroup, false, nullptr},
      {"schedule event get", "get [workflowId]", "查看事件调度配置", {}, ArgRule::kAtMostOne, false, nullptr},
      {"schedule event set", "set [workflowId]", "创建或更新事件调度",
       kScheduleEventSetLong, ArgRule::kAtMostOne, true, nullptr},
      {"schedule event disable", "disable [workflowId]", "事件调度下线", {}, ArgRule::kAtMostOne, true, nullptr},
  };
  // The array has static storage and its texts are literals, so the rows stay valid after the
  // return.
  return rows;
}

}  // namespace pivrawf::commands
