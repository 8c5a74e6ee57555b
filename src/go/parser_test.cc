/*
 * Exercises parseFile from outside: in-memory source goes in, and either an error carrying a
 * scanner::ErrorList or a result holding the syntax tree and its position table comes out. The
 * rejecting tests pin exact messages, a cap on the number of errors, and failure on broken or
 * overly nested input. The accepting tests check the tree, its comments and its positions, and one
 * also sends the source through format to compare the text. ASSERT macros guard a result before it
 * is unwrapped, because they leave the test on failure while EXPECT carries on.
 */
#include "go/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "go/format.h"

namespace pivrawf::go::parser {
namespace {

using namespace std::string_view_literals;

TEST(ParserTest, SyntaxErrorsReadLikeGo) {
  // Expected texts are what gofmt reports for the same input.
  struct Case {
    // A view keeps an explicit length, which the case with an embedded NUL needs: its sv literal
    // covers the bytes after the NUL, where a plain C string would end early.
    std::string_view src;
    const char* want;
  } cases[] = {
      {"package main\nfunc f() {\n\tx := \n}", "workflow.go:4:1: expected operand, found '}'"},
      {"package main\nvar x = [1, 2]", "workflow.go:2:11: unexpected comma; expecting ]"},
      {"package main\nfunc f() { if x { }\n else {} }", "workflow.go:3:2: expected statement, found 'else'"},
      {"main", "workflow.go:1:1: expected 'package', found main"},
      {"", "workflow.go:1:1: expected 'package', found 'EOF'"},
      {"package main\nimport \"a b\"", "workflow.go:2:8: invalid import path: \"a b\""},
      {"package main\nvar s = \"unterminated", "workflow.go:2:9: string literal not terminated"},
      {"package main\nfunc f() {\n\tfor i := range a, b {}\n}",
       "workflow.go:3:18: expected '{', found ',' (and 1 more errors)"},
      {"package main\nfunc (r T) m[P any]() {}", "workflow.go:2:13: method must have no type parameters"},
      {"package main\nvar x = f(a b)", "workflow.go:2:13: missing ',' in argument list"},
      {"package main\nvar x = T{a: 1\nb: 2}", "workflow.go:2:15: missing ',' before newline in composite literal"},
      {"package main\n/* unterminated comment", "workflow.go:2:1: comment not terminated"},
      {"package main\nvar \x00 = 1"sv, "workflow.go:2:5: illegal character NUL (and 1 more errors)"},
      {"package main\nfunc f() { go f }", "workflow.go:2:16: function must be invoked in go statement"},
      {"package main\nfunc f() { if a := 1 {} }",
       "workflow.go:2:15: expected boolean expression, found assignment (missing parentheses around composite "
       "literal?)"},
      {"package main\nfunc f()\n{\n}", "workflow.go:3:1: unexpected semicolon or newline before {"},
  };
  for (const Case& c : cases) {
    auto r = parseFile("workflow.go", std::string(c.src));
    ASSERT_FALSE(r.has_value()) << c.src;
    EXPECT_EQ(r.error().message(), c.want) << c.src;
    const auto* list = r.error().find<scanner::ErrorList>();
    ASSERT_NE(list, nullptr);
    // The prefix check below calls front(), which needs a non-empty list. Only a prefix is
    // compared because the full message may go on with "(and 1 more errors)".
    ASSERT_FALSE(list->empty());
    // The list outlives the parsed file: its positions still read whole.
    EXPECT_EQ(r.error().message().rfind(list->list().front().toString(), 0), 0u) << c.src;
  }
}

TEST(ParserTest, StopsAfterTenErrors) {
  // On distinct lines from the parser, and from the scanner on one line of
  // garbage (each NUL byte is an error of its own).
  std::string lines = "package p\n";
  for (int i = 0; i < 50; ++i) lines += "var = \n";
  std::string nul = "package p\n\nfunc f() {\n\tx := 1\n" + std::string(100000, '\0');
  for (const std::string& src : {lines, nul}) {
    auto r = parseFile("x.go", src);
    ASSERT_FALSE(r.has_value());
    // An upper bound, not an exact count: one entry beyond ten is tolerated, and both inputs would
    // go far past it if parsing did not stop early.
    EXPECT_LE(r.error().find<scanner::ErrorList>()->size(), 11u);
  }
}

TEST(ParserTest, KeepsCommentsAndPositions) {
  auto r = parseFile("w.go",
                     "// Package doc.\npackage p\n\n// F doc.\nfunc F() int { return 1 } // line\n\ntype T struct {\n"
                     "\t// field doc\n\tA int // a\n}\n");
  ASSERT_TRUE(r.has_value()) << r.error().message();
  const ast::File& f = *r->ast;
  ASSERT_NE(f.Doc, nullptr);
  EXPECT_EQ(f.Doc->text(), "Package doc.\n");
  ASSERT_EQ(f.Decls.size(), 2u);
  const auto* fn = ast::as<ast::FuncDecl>(f.Decls[0]);
  ASSERT_NE(fn, nullptr);
  ASSERT_NE(fn->Doc, nullptr);
  EXPECT_EQ(fn->Doc->List[0]->Text, "// F doc.");
  EXPECT_EQ(r->file->position(fn->pos()).toString(), "w.go:5:1");
  // end() is one past the last character: the closing brace is in column 25, so 26 is expected.
  EXPECT_EQ(r->file->position(fn->end()).toString(), "w.go:5:26");
  const auto* ret = ast::as<ast::ReturnStmt>(fn->Body->List[0]);
  ASSERT_NE(ret, nullptr);
  EXPECT_EQ(r->file->position(ret->Results[0]->pos()).toString(), "w.go:5:23");

  const auto* gd = ast::as<ast::GenDecl>(f.Decls[1]);
  ASSERT_NE(gd, nullptr);
  const auto* ts = ast::as<ast::TypeSpec>(gd->Specs[0]);
  const auto* st = ast::as<ast::StructType>(ts->Type);
  ASSERT_NE(st, nullptr);
  const ast::Field* field = st->Fields->List[0];
  ASSERT_NE(field->Doc, nullptr);
  EXPECT_EQ(field->Doc->List[0]->Text, "// field doc");
  // Doc holds the comment above the field, Comment the one trailing on the same line; swapping
  // them would fail here.
  ASSERT_NE(field->Comment, nullptr);
  EXPECT_EQ(field->Comment->List[0]->Text, "// a");
  // Counts the groups of the whole file: package doc, F doc, the trailing "// line", the field doc
  // and "// a".
  EXPECT_EQ(f.Comments.size(), 5u);
}

TEST(ParserTest, AcceptsGenericsAndEveryStatementForm) {
  const char* src = R"(package p

type List[T any] []T
type Pair[K comparable, V interface{ ~int | ~string }] struct{ k K; v V }

func Map[T, U any](s []T, f func(T) U) (r []U) {
	for _, v := range s { r = append(r, f(v)) }
	return
}

func stmts(ch chan int) {
	select {
	case v, ok := <-ch:
		_, _ = v, ok
	case ch <- 1:
	default:
	}
	switch t := any(1).(type) { case int: _ = t }
L:
	for i := 0; i < 3; i++ { if i == 1 { continue L }; goto L }
	go func() {}()
	defer func() { recover() }()
	var x = Map[int, string](nil, nil)
	_ = x[1:2:3]
}
)";
  auto r = parseFile("p.go", src);
  ASSERT_TRUE(r.has_value()) << r.error().message();
  // Two type declarations and two functions; statements inside the bodies do not count.
  EXPECT_EQ(r->ast->Decls.size(), 4u);
}

TEST(ParserTest, DeepNestingIsAnErrorNotACrash) {
  std::string src = "package p\nvar x = ";
  // The parentheses balance, so depth is the only thing wrong with this source.
  src += std::string(kMaxNestLev + 10, '(');
  src += "1";
  src += std::string(kMaxNestLev + 10, ')');
  auto r = parseFile("deep.go", src);
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().message().find("exceeded max nesting depth"), std::string::npos) << r.error().message();
}

TEST(ParserTest, AFileTooDeepForAnOrdinaryStackIsParsedAndPrintedOnALargeOne) {
  auto repeat = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // Far deeper than an ordinary stack takes, far below the nesting limit.
  constexpr int kDepth = 20000;
  struct Case {
    const char* name;
    std::string src;
    bool deep;
  };
  // Each source must already be in formatted form, down to the final newline, since the printed
  // text is compared with it byte for byte.
  const Case cases[] = {
      {"shallow", "package p\n\nvar x = f(f(1))\n", false},
      {"calls", "package p\n\nvar x = " + repeat("f(", kDepth) + "1" + repeat(")", kDepth) + "\n", true},
      // Go does not count literal values as nesting; they recurse all the same.
      {"literal values", "package p\n\ntype T []T\n\nvar x = T{" + repeat("{", kDepth) + repeat("}", kDepth) + "}\n",
       true},
  };
  for (const Case& c : cases) {
    // Names the failing case, as the deep sources run to tens of thousands of characters.
    SCOPED_TRACE(c.name);
    auto r = parseFile("p.go", c.src);
    ASSERT_TRUE(r.has_value()) << r.error().message();
    EXPECT_EQ(r->file->deep(), c.deep);
    auto printed = format(c.src, "p.go");
    ASSERT_TRUE(printed.has_value()) << printed.error().message();
    EXPECT_EQ(*printed, c.src);
  }
}

TEST(ParserTest, GarbageNeverCrashes) {
  // Most inputs break off inside a different construct, so end of file arrives at many points of
  // the parser; the last has closers with no openers.
  const char* inputs[] = {
      "package",
      "package p; func",
      "package p\nfunc f() { { { {",
      "package p\ntype T[",
      "package p\nvar x = map[",
      "package p\nfunc (",
      "package p\nimport (",
      "package p\nvar x = []int{1, 2,",
      "package p\nfunc f() { switch { case",
      "package p\ntype I interface { m[",
      "package p\nvar _ = <-chan <-chan (int(nil)",
      "package p\nfunc f() { for range",
      "package p\nvar x = func() {",
      "package p\n}}}}]]]))))",
  };
  for (const char* in : inputs) {
    auto r = parseFile("g.go", in);
    // Any error will do, as the wording is not pinned; returning at all is half of the check.
    EXPECT_FALSE(r.has_value()) << in;
  }
}

}  // namespace
}  // namespace pivrawf::go::parser
