// This file implements ExecuteWorkflow: read, register, evaluate, find
// DefineWorkflow, check its signature, call it and convert its result.
#include "wfdsl/runner.h"

#include "base/format.h"
#include "base/fsutil.h"
#include "go/stack.h"
#include "wfdsl/records.h"
#include "wfdsl/symbols.h"

namespace pivrawf::wfdsl {

namespace {

constexpr std::string_view kWorkflowFile = "workflow.go";

Result<Workflow> evaluate(std::string filename, std::string source, const go::interp::Options& options) {
  go::interp::Interpreter in(options);
  if (Error e = in.registerHost(dslPackage())) return fail(errorf("注册 DSL 符号失败: %w", e));
  if (Error e = in.evalFile(std::move(filename), std::move(source))) {
    return fail(errorf("workflow.go 语法或类型错误: %w", e));
  }
  auto fn = in.lookupFunction("main.DefineWorkflow");
  if (!fn) return fail(errorf("未在 workflow.go 中找到 DefineWorkflow 函数: %w", fn.error()));
  const go::types::Signature* sig = fn->signature;
  const go::types::Type* workflow = in.hostType("Workflow");
  if (sig == nullptr || !sig->params.empty() || sig->variadic || sig->results.size() != 1 ||
      sig->results[0] != workflow) {
    return fail(Error("DefineWorkflow 函数签名不匹配，应为: func DefineWorkflow() Workflow"));
  }
  auto results = in.call(*fn, {});
  if (!results) return fail(errorf("执行 DefineWorkflow 失败: %w", results.error()));
  return workflowFromValue((*results)[0]);
}

// The whole evaluation on one large stack, which the interpreter's entry
// points then share instead of each taking a thread of its own (as they
// do when none can be had here).
Result<Workflow> run(std::string filename, std::string source, const go::interp::Options& options) {
  Result<Workflow> out;
  // When the thread cannot start, fn has not run: the arguments are intact.
  if (go::runWithLargeStack([&] { out = evaluate(std::move(filename), std::move(source), options); })) return out;
  return evaluate(std::move(filename), std::move(source), options);
}

}  // namespace

Result<Workflow> ExecuteWorkflow(const std::string& dir) { return ExecuteWorkflow(dir, go::interp::Options()); }

Result<Workflow> ExecuteWorkflow(const std::string& dir, const go::interp::Options& options) {
  std::string path = fs::joinPath(dir, kWorkflowFile);
  auto source = fs::readFile(path, kWorkflowSourceLimit);
  if (!source) return fail(errorf("无法读取 %s: %w", path, source.error()));
  return run(std::string(kWorkflowFile), std::move(*source), options);
}

Result<Workflow> executeWorkflowSource(std::string filename, std::string source, const go::interp::Options& options) {
  return run(std::move(filename), std::move(source), options);
}

}  // namespace pivrawf::wfdsl
