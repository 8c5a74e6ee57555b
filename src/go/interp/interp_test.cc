// Script tests: small programs with the output they print (println) or
// the error they end with, grouped by language feature, and the host
// package as scripts see it.
#include "go/interp/interp.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pivrawf::go::interp {
namespace {

// A small host package: records nested by value and embedded, a named
// text type with a constant, a list variable, native functions (one calls
// back into the script) and a hidden type.
//
//   type Retry struct{ Max int }
//   type Conn struct{ URL string }
//   type Config struct { Conn; Retry Retry; Name string }
//   type Mode string
//   const Fast Mode = "fast"
//   var Modes []Mode  // {"fast", "slow"}
//   func Double(n int) int
//   func Apply(f func(int) int, n int) int
//   func Exact(s string) json.Number
struct TestHost {
  // The first list gives a field's starting value in declaration order, here Max = 0. The second
  // list is for fields that are records themselves, and stays empty because Max is a plain int.
  RecordLayout retry{{Value::integer(0)}, {}};
  RecordLayout conn{{Value::string("")}, {}};
  // Slots 0, 1 and 2 are the embedded Conn, Retry and Name. The two record slots start as null
  // structures, and the second list pairs their indexes with the layouts to use: 0 with conn, 1
  // with retry. Reordering the fields in the Config declaration below means changing both lists.
  // The list takes the addresses of sibling members, so a copied TestHost would still refer to the
  // original's layouts.
  RecordLayout config{{Value::structure(nullptr), Value::structure(nullptr), Value::string("")},
                      {{0, &conn}, {1, &retry}}};
  // Reads args[0] without checking the count or kind, relying on the declared signature func(n
  // int) int, against which the script's call is type-checked. The result goes into the caller's
  // span, so 21 leaves 42 in results[0].
  NativeFunction doubleFn{[](CallContext&, std::span<const Value> args, std::span<Value> results) -> Error {
    results[0] = Value::integer(args[0].asInt() * 2);
    return {};
  }};
  NativeFunction applyFn{[](CallContext& ctx, std::span<const Value> args, std::span<Value> results) -> Error {
    // A Go nil passed for f arrives here as a null Callable, so it has to be tested before the
    // call.
    const Callable* f = args[0].asFunc();
    // The script sees the returned Error as a panic at its call of Apply, with this text after
    // "panic: ". The wording equals Go's own nil dereference message, and the HostPackage test
    // compares it in full.
    if (f == nullptr) return Error("runtime error: invalid memory address or nil pointer dereference");
    // Dropping the first argument leaves n as the callback's sole argument, and the callback
    // writes straight into Apply's own results. With n = 1 and a closure that adds k = 10, the
    // script gets 11. The callback's Error is passed on unchanged.
    return f->call(ctx, args.subspan(1), results);
  }};
  NativeFunction exactFn{[](CallContext&, std::span<const Value> args, std::span<Value> results) -> Error {
    // The value passes through untouched. Its type json.Number comes from the declared signature,
    // which is why the script's v.(string) on the boxed result reports false although the text is
    // still "1.5".
    results[0] = args[0];
    return {};
  }};
  HostPackage package;

  // Types are described by Go source text, so the names and field order in these strings must
  // agree with the layouts passed beside them. Config mentions Conn and Retry by name, and Exact
  // returns a type that scripts cannot name because it is listed in hiddenTypes.
  TestHost() {
    package.path = "example.com/host";
    package.name = "host";
    package.scripts = "test scripts";
    package.symbols = {
        HostSymbol::makeType("Retry", "struct {\n\tMax int\n}", &retry),
        HostSymbol::makeType("Conn", "struct {\n\tURL string\n}", &conn),
        HostSymbol::makeType("Config", "struct {\n\tConn\n\tRetry Retry\n\tName string\n}", &config),
        HostSymbol::makeType("Mode", "string"),
        HostSymbol::makeConst("Fast", "Mode", "fast"),
        HostSymbol::makeVar("Modes", "[]Mode",
                            [](Heap& heap) {
                              // Length and capacity are both 2, with empty strings as filler until
                              // the next two lines set the elements. The list is built on the heap
                              // passed in, which belongs to one interpreter, so a script that
                              // changes Modes does not affect a later one.
                              Value list = heap.newSlice(2, 2, Value::string(""));
                              list.elements()[0] = Value::string("fast");
                              list.elements()[1] = Value::string("slow");
                              return list;
                            }),
        HostSymbol::makeFunc("Double", "func(n int) int", doubleFn),
        HostSymbol::makeFunc("Apply", "func(f func(int) int, n int) int", applyFn),
        HostSymbol::makeFunc("Exact", "func(s string) json.Number", exactFn),
    };
    package.hiddenTypes = {{"encoding/json", "Number", "json.Number", "string"}};
  }
};

const HostPackage& testHost() {
  // Built on the first call and kept until the process ends, which satisfies registerHost's demand
  // that the host outlive the interpreter. Sharing one instance among the tests works because it
  // is const and the variables' values are created per interpreter.
  static const TestHost host;
  return host.package;
}

struct Outcome {
  // Holds what was printed before an error too, since the print file is read back whether or not
  // the script failed.
  std::string output;
  // Empty when the script ran to its end; otherwise the message of the first step that failed.
  std::string error;
};

// Evaluates `src` (a whole file of package main) and calls its Main.
Outcome runScript(const std::string& src, Options options = {}) {
  Outcome out;
  // The interpreter prints to a C stream, so the output is collected in a temporary file, which
  // the C library deletes when it is closed.
  std::FILE* f = std::tmpfile();
  // The options were taken by value, so the caller's copy keeps its own printOut and can be used
  // for further runs.
  options.printOut = f;
  {
    // The inner block destroys the interpreter before the file is read and closed, so nothing is
    // left holding the stream.
    Interpreter in(options);
    // The order is fixed: evalFile refuses to run without a registered host, and lookupFunction
    // needs an evaluated file. The else branches make the first failure end the run with its
    // message.
    if (Error e = in.registerHost(testHost())) {
      out.error = e.message();
    } else if (Error e = in.evalFile("workflow.go", src)) {
      // Besides syntax and type errors, this covers panics and budget stops raised while package
      // variables are initialised or init functions run.
      out.error = e.message();
    } else {
      // The part before the dot must equal the file's package name, so a script that is not in
      // package main fails here with "undefined: main.Main".
      auto fn = in.lookupFunction("main.Main");
      if (!fn) {
        out.error = fn.error().message();
      } else {
        // Main takes no arguments, hence the empty span. Whatever it returns is dropped, because
        // the tests judge the printed text and the error.
        auto r = in.call(*fn, {});
        if (!r) out.error = r.error().message();
      }
    }
  }
  // C requires a flush or a repositioning between writing to a stream and reading from it. Without
  // the rewind, reading would start at the end of the output and find nothing.
  std::fflush(f);
  std::rewind(f);
  // The buffer size does not limit the output: the loop appends chunk by chunk, and an element
  // size of 1 makes fread return the byte count, so a short last chunk is kept.
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.output.append(buf, n);
  std::fclose(f);
  return out;
}

std::string program(const std::string& body, const std::string& decls = "") {
  return "package main\n\n" + decls + "\nfunc Main() {\n" + body + "\n}\n";
}

struct Case {
  const char* name;
  std::string decls;
  std::string body;
  std::string want;  // printed output, or the error when wantError
  // When set, the printed output is not compared at all, so a case cannot check both its output
  // and its error.
  bool wantError = false;
};

// A fresh interpreter runs for each case, so cases share no script state. The checks are EXPECT,
// so a failing case does not keep the later ones from running.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Adds the case name to failure messages, which would otherwise all point at the same lines of
    // this loop.
    SCOPED_TRACE(c.name);
    Outcome o = runScript(program(c.body, c.decls));
    if (c.wantError) {
      // The comparison is exact and includes line and column, so an extra error reported for the
      // same script fails the case as well.
      EXPECT_EQ(o.error, c.want);
    } else {
      // Checked before the output so that a script which prints the right text and then panics
      // does not pass.
      EXPECT_EQ(o.error, "");
      EXPECT_EQ(o.output, c.want);
    }
  }
}

// Untyped constants must be computed exactly: 1 << 100 does not fit in 64 bits, yet shifted right
// by 98 it is 4, and 0.1+0.2 equals 0.3, which float64 arithmetic would deny. The int64 minimum
// divided by -1 wraps to itself with remainder 0, a quotient that overflows and is undefined in
// plain C++. Lengths count bytes: "héllo" is 6 and ", wörld" is 8, giving 14.
TEST(InterpTest, ConstantsAndArithmetic) {
  runCases({
      {"exact untyped constants", "", "const big = 1 << 100\nprintln(big >> 98, 0.1+0.2 == 0.3)", "4 true\n"},
      {"typed constant arithmetic", "const k int8 = 100", "println(k / 3, k % 7, -k)", "33 2 -100\n"},
      {"integer overflow wraps", "", "var x int8 = 127\nx++\nvar u uint8 = 0\nu--\nprintln(x, u)", "-128 255\n"},
      {"int64 min / -1", "", "x := -9223372036854775807 - 1\ny := -1\nprintln(x / y, x % y)",
       "-9223372036854775808 0\n"},
      {"shifts", "", "var s uint = 70\nx := 1\nprintln(x << 3, x << s, -8 >> 1, uint8(200) >> 3)", "8 0 -4 25\n"},
      {"float formatting in println", "", "println(1.5, 2.0/3)", "+1.500000e+000 +6.666667e-001\n"},
      {"string concatenation and comparison", "", "a := \"ab\"\nb := a + \"c\"\nprintln(b, b > a, len(b), b[1])",
       "abc true 3 98\n"},
      {"iota", "const (\n\tA = iota * 10\n\tB\n\tC\n)", "println(A, B, C)", "0 10 20\n"},
      {"string literals in every form", R"(const greeting = "héllo" + `, wörld`)",
       R"go(s := "plain"
t := "tab\tend"
r := `raw\n`
q := "a\"q" + ""
println(s, t, r, len(r), greeting, len(greeting), q, len(q))
println(greeting[1:3] == "é", `` == ""))go",
       "plain tab\tend raw\\n 5 héllo, wörld 14 a\"q 3\ntrue true\n"},
      {"rune and string conversions", "", "r := 'é'\ns := string(r)\nprintln(len(s), []byte(s)[0], len([]rune(\"héllo\")))",
       "2 195 5\n"},
      {"min max clear", "", "m := map[string]int{\"a\": 1}\nclear(m)\nprintln(min(3, 1, 2), max(2.5, 1), len(m))",
       "1 +2.500000e+000 0\n"},
  });
}

// String literals without escapes are used as they stand in the source;
// an escape, a quote or a non-ASCII character anywhere in a literal of
// any length must still be noticed.
TEST(InterpTest, StringLiteralsDecodeWhereverTheEscapeFalls) {
  struct Special {
    const char* source;  // as written in the literal
    const char* value;   // the bytes it stands for
  } specials[] = {{"\\n", "\n"}, {"\\\"", "\""}, {"\\\\", "\\"}, {"\\xff", "\xff"}, {"\xc3\xa9", "\xc3\xa9"}};
  for (const Special& sp : specials) {
    std::string body, want;
    // n counts places in the literal, with the special one taking a single place p, so the loops
    // try 1 + 2 + ... + 19 = 190 literals for each entry.
    for (size_t n = 1; n <= 19; ++n) {
      for (size_t p = 0; p < n; ++p) {
        // Different letters on the two sides reveal a decoder that drops or shifts text. For n =
        // 3, p = 1 and the newline escape, the literal is a\nb and its value has 3 bytes.
        std::string lit = std::string(p, 'a') + sp.source + std::string(n - p - 1, 'b');
        std::string value = std::string(p, 'a') + sp.value + std::string(n - p - 1, 'b');
        // The script prints the decoded length and the byte at p. The byte index p is right even
        // for é, because the characters before it are one-byte letters.
        body += "println(len(\"" + lit + "\"), \"" + lit + "\"[" + std::to_string(p) + "])\n";
        // The size comes from the decoded value, not from n: é takes two bytes, so n = 1 wants "2
        // 195". The cast keeps \xff at 255 where char is signed; without it the expected text
        // would be -1.
        want += std::to_string(value.size()) + " " + std::to_string(static_cast<unsigned char>(value[p])) + "\n";
      }
    }
    SCOPED_TRACE(sp.source);
    // The literals of one entry run as a single script, so a failure names the entry through the
    // trace, and the differing output line shows the length and position.
    Outcome o = runScript(program(body));
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.output, want);
  }
}

// In the first case a has length 3 and capacity 4, so b shares its array and b[0] = 9 shows in
// a[0]. Appending to the full b moves c to a new array of capacity 8, so c[1] = 7 leaves b[1] at
// 0. The map range adds up products (10 + 40 + 90) because iteration order is not fixed and
// printing the entries would be unstable.
TEST(InterpTest, SlicesAndMaps) {
  runCases({
      {"append shares until growth", "",
       "a := make([]int, 3, 4)\nb := append(a, 1)\nb[0] = 9\nc := append(b, 2)\nc[1] = 7\nprintln(a[0], b[1], len(c), cap(c))",
       "9 0 5 8\n"},
      {"append growth of small slices", "",
       "var s []int\nfor i := range 10 {\n\ts = append(s, i)\n\tprint(cap(s), \" \")\n}\nprintln()",
       "1 2 4 4 8 8 8 8 16 16 \n"},
      {"slicing and copy", "",
       "s := []int{1, 2, 3, 4, 5}\nt := s[1:3]\nprintln(len(t), cap(t))\nn := copy(s, s[2:])\nprintln(n, s[0], s[2])\nu := s[1:2:3]\nprintln(cap(u))",
       "2 4\n3 3 5\n2\n"},
      {"maps with comma ok and delete", "",
       "m := map[string]int{}\nm[\"a\"] += 2\nv, ok := m[\"a\"]\n_, ok2 := m[\"b\"]\ndelete(m, \"a\")\nprintln(v, ok, ok2, len(m))",
       "2 true false 0\n"},
      {"range over map sums", "",
       "m := map[int]int{1: 10, 2: 20, 3: 30}\nsum := 0\nfor k, v := range m {\n\tsum += k * v\n}\nprintln(sum)",
       "140\n"},
      {"range over string", "", "for i, r := range \"aé\" {\n\tprint(i, \":\", r, \" \")\n}\nprintln()",
       "0:97 1:233 \n"},
      {"nil map write panics", "", "var m map[string]int\nm[\"x\"] = 1",
       "workflow.go:6:8: panic: assignment to entry in nil map", true},
      {"index out of range", "", "s := []int{1}\ni := 3\nprintln(s[i])",
       "workflow.go:7:10: panic: runtime error: index out of range [3] with length 1", true},
      {"slice of structs copies values", "type P struct{ X int }",
       "ps := []P{{1}, {2}}\nq := ps[0]\nq.X = 5\nfor _, p := range ps {\n\tp.X = 9\n}\nprintln(ps[0].X, q.X)",
       "1 5\n"},
  });
}

// The method value c.Get copies its receiver when it is formed, at n = 3, so the later Inc makes
// c.Get() 4 while f() stays 3. Deferred calls run last in, first out: "second" is printed before
// the recovering function sets r to -1. A deferred built-in fixes its arguments at the defer
// statement, so println shows 2 and 1 even though x becomes 5.
TEST(InterpTest, FunctionsClosuresAndMethods) {
  runCases({
      {"multiple results", "func div(a, b int) (q, r int) {\n\tq = a / b\n\tr = a % b\n\treturn\n}",
       "q, r := div(17, 5)\nprintln(q, r)", "3 2\n"},
      {"closures capture variables", "",
       "x := 1\ninc := func() { x++ }\ninc()\ninc()\nprintln(x)", "3\n"},
      {"per-iteration loop variables", "",
       "var fs []func() int\nfor i := 0; i < 3; i++ {\n\tfs = append(fs, func() int { return i })\n}\nfor _, f := range fs {\n\tprint(f())\n}\nprintln()",
       "012\n"},
      {"variadic", "func sum(xs ...int) int {\n\tt := 0\n\tfor _, x := range xs {\n\t\tt += x\n\t}\n\treturn t\n}",
       "println(sum(), sum(1, 2), sum([]int{4, 5}...))", "0 3 9\n"},
      {"methods on local types",
       "type C struct{ n int }\n\nfunc (c *C) Inc() { c.n++ }\n\nfunc (c C) Get() int { return c.n }",
       "var c C\nc.Inc()\nc.Inc()\np := &c\np.Inc()\nf := c.Get\nc.Inc()\nprintln(c.Get(), f())", "4 3\n"},
      {"recursion", "func fib(n int) int {\n\tif n < 2 {\n\t\treturn n\n\t}\n\treturn fib(n-1) + fib(n-2)\n}",
       "println(fib(20))", "6765\n"},
      {"defer order and recover",
       "func f() (r int) {\n\tdefer func() {\n\t\tif e := recover(); e != nil {\n\t\t\tr = -1\n\t\t}\n\t}()\n\tdefer println(\"second\")\n\tpanic(\"boom\")\n}",
       "println(f())", "second\n-1\n"},
      {"deferred built-ins take their arguments at the defer", "",
       "m := map[string]int{\"a\": 1, \"b\": 2}\nx := 1\nfunc() {\n\tdefer delete(m, \"a\")\n\tdefer println(len(m), x)\n\tx = 5\n}()\nprintln(len(m))",
       "2 1\n1\n"},
      {"method expressions", "type T struct{ n int }\n\nfunc (t T) Get() int { return t.n }\n\nfunc (t *T) Set(n int) { t.n = n }",
       "set := (*T).Set\nget := T.Get\nvar t T\nset(&t, 4)\nprintln(get(t), (*T).Get(&t))", "4 4\n"},
      {"unrecovered panic names its position", "", "panic(\"boom\")", "workflow.go:5:6: panic: boom", true},
      {"runtime error recovered",
       "func f() (msg string) {\n\tdefer func() {\n\t\tmsg = \"recovered\"\n\t\t_ = recover()\n\t}()\n\tvar p *int\n\treturn string(rune(*p))\n}",
       "println(f())", "recovered\n"},
  });
}

// Interface values are equal when both the dynamic type and the value match, so any(1) differs
// from any("1"), and comparing with the constant 1 treats it as an int. In the clause listing
// string and bool, x keeps the type any.
TEST(InterpTest, InterfacesAndTypeSwitches) {
  runCases({
      {"type switch", "func kind(v any) string {\n\tswitch x := v.(type) {\n\tcase nil:\n\t\treturn \"nil\"\n\tcase int:\n\t\treturn \"int\"\n\tcase string, bool:\n\t\t_ = x\n\t\treturn \"string or bool\"\n\t}\n\treturn \"other\"\n}",
       "println(kind(nil), kind(1), kind(true), kind(1.5))", "nil int string or bool other\n"},
      {"interfaces with methods",
       "type Shape interface{ Area() int }\n\ntype Sq struct{ s int }\n\nfunc (q Sq) Area() int { return q.s * q.s }",
       "var s Shape = Sq{3}\nprintln(s.Area())\n_, ok := s.(Sq)\nprintln(ok)", "9\ntrue\n"},
      {"failed assertion panics", "", "var v any = \"x\"\nprintln(v.(int))",
       "workflow.go:6:11: panic: interface conversion: interface {} is string, not int", true},
      {"interface equality", "", "var a, b any = 1, 1\nvar c any = \"1\"\nprintln(a == b, a == c, a == 1)",
       "true false true\n"},
  });
}

// For i = 0 and 1 the inner loop prints at j = 0 and continues outer at j = 1; at i = 2 the break
// comes before the print, leaving "00 10 ". The digits touch because print adds no spaces. The
// fallthrough enters case 3 without comparing x to 3.
TEST(InterpTest, ControlFlow) {
  runCases({
      {"labels break and continue", "",
       "outer:\n\tfor i := 0; i < 3; i++ {\n\t\tfor j := 0; j < 3; j++ {\n\t\t\tif j == 1 {\n\t\t\t\tcontinue outer\n\t\t\t}\n\t\t\tif i == 2 {\n\t\t\t\tbreak outer\n\t\t\t}\n\t\t\tprint(i, j, \" \")\n\t\t}\n\t}\nprintln()",
       "00 10 \n"},
      {"switch with fallthrough", "",
       "switch x := 2; x {\ncase 1:\n\tprintln(\"one\")\ncase 2:\n\tprintln(\"two\")\n\tfallthrough\ncase 3:\n\tprintln(\"three\")\ndefault:\n\tprintln(\"other\")\n}",
       "two\nthree\n"},
      {"range over integer", "", "n := 0\nfor i := range 5 {\n\tn += i\n}\nprintln(n)", "10\n"},
  });
}

// Assigning a struct or dereferencing into a variable must copy, while pointers to a variable,
// field or element must reach the original storage. In the keyed case, omitted fields must be zero
// whatever the order of the keys. A string constant takes the type of its destination: Mode for a
// Mode field, element or parameter, but string when it goes into any, which the type switches in
// kind tell apart.
TEST(InterpTest, PointersAndStructs) {
  runCases({
      {"pointer identity", "type N struct{ V int }",
       "a := &N{1}\nb := a\nb.V = 2\nc := *a\nc.V = 3\nprintln(a.V, b == a, c.V)", "2 true 3\n"},
      {"address of fields and elements", "type T struct{ A [2]int }",
       "var t T\np := &t.A[1]\n*p = 7\nq := &t\nq.A[0] = 1\nprintln(t.A[0], t.A[1])", "1 7\n"},
      {"struct assignment copies", "type T struct{ X int }",
       "a := T{1}\nb := a\nb.X = 2\nprintln(a.X, b.X, a == T{1})", "1 2 true\n"},
      {"keyed fields in any order",
       "type P struct {\n\tA, B, C int\n\tS string\n\tQ *P\n}\n\ntype E struct {\n\tP\n\tN int\n}",
       "p := P{C: 3, A: 1, S: \"s\"}\nq := &P{Q: &p, S: \"t\", B: 2}\nps := []P{{B: 5}, {C: 6, A: 4}}\n"
       "e := E{N: 7, P: P{C: 8}}\n"
       "println(p.A, p.B, p.C, p.S, q.A, q.B, q.C, q.S, q.Q.C, ps[0].B, ps[1].A, ps[1].C, e.N, e.C)",
       "1 0 3 s 0 2 0 t 3 5 4 6 7 8\n"},
      {"nil pointer dereference", "type T struct{ X int }", "var p *T\nprintln(p.X)",
       "workflow.go:6:11: panic: runtime error: invalid memory address or nil pointer dereference", true},
      {"embedded fields", "type B struct{ Name string }\n\ntype D struct {\n\tB\n\tN int\n}",
       "d := D{B{\"x\"}, 1}\nd.Name += \"y\"\nprintln(d.Name, d.B.Name)", "xy xy\n"},
      {"string literals take the type of their field or element",
       "type Mode string\n\ntype T struct {\n\tM Mode\n\tS string\n\tA any\n}\n\n"
       "func kind(v any) string {\n\tswitch v.(type) {\n\tcase Mode:\n\t\treturn \"Mode\"\n\tcase string:\n\t\treturn "
       "\"string\"\n\t}\n\treturn \"other\"\n}",
       "t := T{M: \"m\", S: \"a\\tb\", A: \"x\"}\nu := T{\"n\", `r`, \"é\"}\nms := []Mode{\"p\", 1: \"q\"}\n"
       "arr := [2]string{1: \"z\"}\n"
       "println(kind(t.M), kind(t.S), kind(t.A), kind(u.M), kind(ms[1]), len(ms), arr[0] == \"\", arr[1], t.S, u.S, u.A.(string))",
       "Mode string string Mode Mode 2 true z a\tb r é\n"},
      {"string literals take the type of their parameter",
       "type Mode string\n\n"
       "func kind(v any) string {\n\tswitch v.(type) {\n\tcase Mode:\n\t\treturn \"Mode\"\n\tcase string:\n\t\treturn "
       "\"string\"\n\t}\n\treturn \"other\"\n}\n\n"
       "func pair(m Mode, a any, s string, rest ...Mode) string {\n\treturn kind(m) + kind(a) + s + kind(rest[0]) + string(rest[1])\n}",
       "println(pair(\"m\", \"a\", `s`, \"r\", \"t\\u00e9\"), pair(\"m\", 1, \"\", []Mode{\"x\", \"y\"}...))",
       "ModestringsModeté ModeotherModey\n"},
  });
}

// Copying a Config must also copy the records inside it, the embedded Conn as well as the Retry
// field; a shallow copy would make both a.URL and b.URL read "v". A callback's panic has to pass
// through Apply and still be seen by the script's recover with its original value "boom".
TEST(InterpTest, HostPackage) {
  runCases({
      {"host record assignment copies nested and embedded records", "import . \"example.com/host\"",
       "a := Config{Retry: Retry{Max: 1}}\na.URL = \"u\"\nb := a\nb.Retry.Max = 2\nb.URL = \"v\"\n"
       "println(a.Retry.Max, b.Retry.Max, a.URL, b.URL)",
       "1 2 u v\n"},
      {"constants, variables and native functions", "import h \"example.com/host\"",
       "var m h.Mode = h.Fast\nprintln(h.Double(21), m, len(h.Modes), h.Modes[1])", "42 fast 2 slow\n"},
      {"a native function calls back into the script", "import h \"example.com/host\"",
       "k := 10\nprintln(h.Apply(func(n int) int { return n + k }, 1))", "11\n"},
      {"a panic in a callback crosses the native function", "import h \"example.com/host\"",
       "defer func() {\n\tprintln(recover().(string))\n}()\nh.Apply(func(int) int { panic(\"boom\") }, 1)", "boom\n"},
      {"a native function's error is a panic at the call", "import h \"example.com/host\"",
       "h.Apply(nil, 1)",
       "workflow.go:5:8: panic: runtime error: invalid memory address or nil pointer dereference", true},
      {"a hidden type is distinct from its underlying type", "import h \"example.com/host\"",
       "n := h.Exact(\"1.5\")\nvar v any = n\n_, isString := v.(string)\nprintln(string(n), isString)", "1.5 false\n"},
      {"the host package must be used", "import \"example.com/host\"", "",
       "workflow.go:3:8: \"example.com/host\" imported and not used", true},
  });
  // Each interpreter starts from the variables' initial values.
  const std::string change = program("h.Modes[0] = \"changed\"\nprintln(h.Modes[0])", "import h \"example.com/host\"");
  EXPECT_EQ(runScript(change).output, "changed\n");
  // Runs after the script above changed element 0. It prints "fast" because Runtime::compile calls
  // the variable's initialiser again for this interpreter's own heap, although both share the
  // static host description.
  EXPECT_EQ(runScript(program("println(h.Modes[0])", "import h \"example.com/host\"")).output, "fast\n");
}

TEST(InterpTest, TypeErrors) {
  runCases({
      {"mismatched types", "", "x := 1 + \"a\"\n_ = x",
       "workflow.go:5:6: invalid operation: 1 + \"a\" (mismatched types untyped int and untyped string)", true},
      {"cannot use in struct literal", "type T struct{ S string }", "_ = T{S: 1}",
       "workflow.go:5:10: cannot use 1 (untyped int constant) as string value in struct literal", true},
      {"undefined", "", "println(y)", "workflow.go:5:9: undefined: y", true},
      {"shift takes a float type from the context", "", "s := uint(1)\nvar f float64 = 1 << s\n_ = f",
       "workflow.go:6:17: invalid operation: 1 << s (shift of type float64)", true},
      {"shift of an untyped float takes float64 alone", "", "s := uint(1)\nprintln(1.0 << s)",
       "workflow.go:6:9: invalid operation: 1.0 << s (shift of type float64)", true},
      {"declared and not used", "", "x := 1", "workflow.go:5:1: declared and not used: x", true},
      {"missing return", "func f() int {\n\tfor i := 0; i < 3; i++ {\n\t}\n}", "println(f())",
       "workflow.go:6:1: missing return", true},
      {"overflow", "", "var b int8 = 300\n_ = b",
       "workflow.go:5:14: cannot use 300 (untyped int constant) as int8 value in variable declaration (overflows)", true},
      {"assignment mismatch", "func two() (int, int) { return 1, 2 }", "x := two()\n_ = x",
       "workflow.go:5:6: assignment mismatch: 1 variable but two returns 2 values", true},
      {"unknown field", "type T struct{ X int }", "var t T\nt.Y = 1",
       "workflow.go:6:3: t.Y undefined (type T has no field or method Y)", true},
      {"no new variables", "", "x := 1\nx := 2\n_ = x", "workflow.go:6:3: no new variables on left side of :=", true},
      {"non-boolean condition", "", "if 1 {\n}", "workflow.go:5:4: non-boolean condition in if statement", true},
      {"nil for a string", "", "var s string = nil\n_ = s",
       "workflow.go:5:16: cannot use nil as string value in variable declaration", true},
      {"not enough return values", "func f() (int, int) { return 1 }", "f()",
       "workflow.go:3:30: not enough return values\n\thave (number)\n\twant (int, int)", true},
      {"interface not implemented", "type I interface{ M() }\n\ntype T struct{}", "var i I = T{}\n_ = i",
       "workflow.go:7:11: cannot use T{} (value of type T) as I value in variable declaration: T does not implement I "
       "(missing method M)", true},
      {"mixed interface arithmetic", "", "var i any = 1\ns := i + 1\n_ = s",
       "workflow.go:6:6: invalid operation: i + 1 (mismatched types any and int)", true},
      {"break outside a loop", "", "break", "workflow.go:5:1: break is not in a loop, switch, or select", true},
      {"constant division by zero", "", "const c = 10 / 0", "workflow.go:5:16: invalid operation: division by zero", true},
      {"not enough arguments", "func f(a int, b string) {}", "f(1)",
       "workflow.go:5:3: not enough arguments in call to f\n\thave (number)\n\twant (int, string)", true},
      {"too many arguments", "func f(a int) {}", "f(1, 2)",
       "workflow.go:5:6: too many arguments in call to f\n\thave (number, number)\n\twant (int)", true},
      {"not enough text arguments", "type M string\n\nfunc f(a M, b string) {}", "f(\"a\")",
       "workflow.go:7:3: not enough arguments in call to f\n\thave (string)\n\twant (M, string)", true},
      {"too many text arguments", "func f(a string, b ...string) {}", "f(\"a\", []string{}, \"c\")",
       "workflow.go:5:8: cannot use []string{} (value of type []string) as string value in argument to f", true},
      {"text for a number parameter", "func f(s string, n int) {}", "f(\"a\", \"b\")",
       "workflow.go:5:8: cannot use \"b\" (untyped string constant) as int value in argument to f", true},
  });
}

// These scripts are valid Go outside this interpreter. Each must be refused before it runs, with a
// position and a message that names the feature, not fail as an ordinary syntax error.
TEST(InterpTest, UnsupportedFeatures) {
  runCases({
      {"goroutines", "", "go func() {}()", "workflow.go:5:1: goroutines (go statements) are not supported in test scripts",
       true},
      {"channels", "", "var c chan int\n_ = c", "workflow.go:5:7: channels are not supported in test scripts", true},
      {"generics", "func id[T any](x T) T { return x }", "println(id(1))",
       "workflow.go:3:8: generic functions are not supported in test scripts", true},
  });
  // The standard library is refused like any other path: the registered host's path is the one
  // import accepted, and the message quotes it.
  Outcome o = runScript("package main\n\nimport \"fmt\"\n\nfunc Main() { fmt.Println() }\n");
  EXPECT_EQ(o.error,
            "workflow.go:3:8: import \"fmt\" is not available: test scripts can import only \"example.com/host\"");
  o = runScript("package main\n\n//go:noinline\nfunc Main() {}\n");
  EXPECT_EQ(o.error, "workflow.go:3:1: //go: directives are not supported in test scripts");
}

TEST(InterpTest, Budget) {
  Options opts;
  // Low enough for the endless loop to stop quickly. The loop's body is empty, so this also shows
  // that iterations count as steps by themselves.
  opts.maxSteps = 10000;
  Outcome o = runScript(program("for {\n}"), opts);
  EXPECT_EQ(o.error, "workflow.go:5:1: evaluation stopped: the script ran more than 10000 steps");
  // Uses the default options, whose call depth limit of 10,000 is reached long before the default
  // 100 million steps. The position is that of the inner call's parenthesis.
  o = runScript(program("f()", "func f() { f() }"));
  EXPECT_EQ(o.error, "workflow.go:3:13: evaluation stopped: calls nested more than 10000 deep");
  // Restores the default step limit; with 10000 steps still in force, the map loop below could
  // stop for its steps instead of its memory.
  opts = Options();
  // This is 1048576 bytes, the number quoted in both messages. A million ints need about 8 MB even
  // at 8 bytes apiece, so the make below is refused at once.
  opts.maxHeapBytes = 1 << 20;
  o = runScript(program("s := make([]int, 1000000)\n_ = s"), opts);
  EXPECT_EQ(o.error, "workflow.go:5:10: evaluation stopped: the script allocated more than 1048576 bytes");
  // A map's entries live outside the arena and count as well.
  o = runScript(program("m := map[int]int{}\nfor i := 0; ; i++ {\nm[i] = i\n}"), opts);
  EXPECT_EQ(o.error, "workflow.go:6:16: evaluation stopped: the script allocated more than 1048576 bytes");
}

// Under a limited address space the budget is what the process can still
// take, so a runaway script meets the budget, not an allocation failure.
TEST(InterpTest, BudgetShrinksUnderAnAddressSpaceLimit) {
  // The address space limit applies to a whole process, so it is set in a child, leaving the test
  // runner and later tests unrestricted.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child leaves through _exit on each path: returning would run the remaining tests a second
  // time in the copy. The exit codes tell the parent which step failed: 2 reading the size, 3
  // setting the limit, 4 the wrong error, 5 a budget out of range.
  if (pid == 0) {
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    unsigned long long pages = 0;
    // The first number in statm is the process's total virtual size in pages, the quantity
    // RLIMIT_AS restricts. The new limit has to be counted from it, because what is already mapped
    // counts too.
    if (statm == nullptr || std::fscanf(statm, "%llu", &pages) != 1) ::_exit(2);
    std::fclose(statm);
    struct rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    // Room for the evaluation's large stack (reserved, not touched) and
    // 96 MB besides.
    limit.rlim_cur = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)) + (608ULL << 20);
    // The soft limit alone was changed, and the hard one goes back as getrlimit reported it, so no
    // privilege is needed.
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    // A hundred million ints need at least 800 MB at 8 bytes apiece, more than the default 512 MB
    // budget as well as the room left under the limit.
    Outcome o = runScript(program("s := make([]int, 100000000)\n_ = s"));
    const std::string prefix = "workflow.go:5:10: evaluation stopped: the script allocated more than ";
    // A failed allocation or a missing large stack ends with a different text, so this prefix
    // shows that the budget check stopped the script.
    if (!o.error.starts_with(prefix)) ::_exit(4);
    // stoull reads the digits and stops at " bytes". A budget that had not shrunk would read
    // 536870912, above the bound of 304 MB (318767104), and give exit code 5.
    unsigned long long budget = std::stoull(o.error.substr(prefix.size()));
    ::_exit(budget > 0 && budget <= (304ULL << 20) ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no meaningful exit status, so a normal exit is checked before
  // the code is compared.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Programs in testdata/semantics with the output real Go prints for them
// (print and println write to standard error there too).
TEST(InterpTest, MatchesGoOnTestdataPrograms) {
  std::string dir = std::string(PIVRAWF_SOURCE_DIR) + "/src/go/interp/testdata/semantics";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // The directory also holds the expected outputs, which must not be run as scripts.
    if (entry.path().extension() != ".go") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // A file that cannot be opened yields an empty string, not an error, so a program without its
    // .out file fails as soon as it prints anything.
    auto slurp = [](const std::filesystem::path& p) {
      std::ifstream in(p);
      std::stringstream ss;
      ss << in.rdbuf();
      return ss.str();
    };
    std::filesystem::path want = entry.path();
    // The expected output sits beside the program under the same stem: x.go is compared with
    // x.out.
    want.replace_extension(".out");
    // The file is passed as it stands, without program(), so it must have its own package clause
    // and a Main function.
    Outcome o = runScript(slurp(entry.path()));
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.output, slurp(want));
    ++count;
  }
  // Without this check, a directory holding no .go files would let the test pass having compared
  // nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace pivrawf::go::interp
