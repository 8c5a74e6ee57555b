#!/usr/bin/env python3
"""Turn a workflow.go made by /work/shared/tools/gen_workflow.py into one that
`pivrawf export` accepts without a Dataflow converter call:

  - Dataflow, DB Dataflow and Shell nodes become SQL nodes, Loop nodes become
    sub-workflow nodes (same ids, names and dependencies);
  - Python outputs without a bound dataset are declared OVERWRITE without
    primary keys (the first-creation rule of the output lifecycle).

Usage: gen_workflow.py 2000 | export_workflow.py > export_2000.go
The result is passed through gofmt when it is installed.
"""
import re
import shutil
import subprocess
import sys

STMT = re.compile(r'^\t(n\d+) := (\w+)\("([^"]*)", "((?:[^"\\]|\\.)*)"', re.M)
DEP = re.compile(r'\b(?:After|AfterFailure|AfterAny)\(n\d+\)')


def rewrite(stmt):
    m = STMT.search(stmt)
    if not m:
        return stmt
    var, ctor, nid, name = m.groups()
    deps = DEP.findall(stmt)
    tail = ''.join(', ' + d for d in deps)
    head = stmt[:m.start()]
    if ctor in ('DataflowNode', 'DBDataflowNode', 'ShellNode'):
        cfg = 'SQLConfig{ConnID: "conn_1", AccountID: "acct_1", SQLFile: "query.sql"}'
        return '%s\t%s := SQLNode("%s", "%s", %s%s)\n' % (head, var, nid, name, cfg, tail)
    if ctor == 'LoopNode':
        cfg = 'SubWorkflowConfig{WorkflowID: "9%s"}' % nid
        return '%s\t%s := SubWorkflowNode("%s", "%s", %s%s)\n' % (head, var, nid, name, cfg, tail)
    if ctor == 'PythonNode':
        lines = []
        for line in stmt.split('\n'):
            if line.lstrip().startswith('{SlotID:') and 'DatasetID:' not in line:
                line = line.replace('UpdateModeAPPEND', 'UpdateModeOVERWRITE')
                line = re.sub(r', PrimaryKeys: \[\]string\{[^}]*\}', '', line)
            lines.append(line)
        return '\n'.join(lines)
    return stmt


def main():
    src = sys.stdin.read()
    start = src.index('func DefineWorkflow() Workflow {\n') + len('func DefineWorkflow() Workflow {\n')
    end = src.index('\treturn Workflow{')
    stmts = src[start:end].split('\n\n')
    out = src[:start] + '\n\n'.join(rewrite(s) for s in stmts) + src[end:]
    gofmt = shutil.which('gofmt')
    if gofmt:
        out = subprocess.run([gofmt], input=out, capture_output=True, text=True, check=True).stdout
    sys.stdout.write(out)


if __name__ == '__main__':
    main()
