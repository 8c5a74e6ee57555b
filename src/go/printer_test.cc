#include "go/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "go/format.h"
#include "go/parser.h"

namespace pivrawf::go::printer {
namespace {

namespace stdfs = std::filesystem;

std::string readAll(const stdfs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

stdfs::path testdata(const char* sub) { return stdfs::path(PIVRAWF_SOURCE_DIR) / "src/go/testdata" / sub; }

// The golden pairs: every *.input formats to its *.golden (gofmt's output
// for it), and formatting the golden again gives gofmt's second pass.
TEST(PrinterGoldenTest, MatchesGofmtByteForByte) {
  int pairs = 0;
  for (const auto& entry : stdfs::directory_iterator(testdata("printer"))) {
    if (entry.path().extension() != ".input") continue;
    stdfs::path golden = entry.path();
    golden.replace_extension(".golden");
    std::string want = readAll(golden);
    auto got = format(readAll(entry.path()), entry.path().filename().string());
    ASSERT_TRUE(got.has_value()) << entry.path() << ": " << got.error().message();
    EXPECT_EQ(*got, want) << entry.path();

    // A golden is a fixed point, except where gofmt itself is not
    // idempotent: then *.golden2 holds gofmt's output for the golden.
    stdfs::path second = golden;
    second.replace_extension(".golden2");
    std::string wantAgain = stdfs::exists(second) ? readAll(second) : want;
    auto again = format(want, golden.filename().string());
    ASSERT_TRUE(again.has_value()) << golden << ": " << again.error().message();
    EXPECT_EQ(*again, wantAgain) << "second pass differs: " << golden;
    ++pairs;
  }
  EXPECT_GE(pairs, 18);
}

// Inserting and replacing SlotID fields in composite literals, then
// printing the edited tree, gives what go/format.Node gives for the same
// edit (golden produced by a Go program doing exactly this).
TEST(PrinterEditTest, EditedTreePrintsLikeGoFormatNode) {
  auto parsed = parser::parseFile("workflow.go", readAll(testdata("edit") / "edit_slotid.input"));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
  ast::Arena& arena = *parsed->arena;
  int n = 0;
  ast::inspect(parsed->ast, [&](const ast::Node* node) {
    const auto* call = ast::as<ast::CallExpr>(node);
    if (call == nullptr) return true;
    const auto* fun = ast::as<ast::Ident>(call->Fun);
    if (fun == nullptr || fun->Name != "PythonNode" || call->Args.size() < 3) return true;
    auto* cfg = ast::as<ast::CompositeLit>(call->Args[2]);
    if (cfg == nullptr) return true;
    for (ast::Expr* e : cfg->Elts) {
      auto* kv = ast::as<ast::KeyValueExpr>(e);
      if (kv == nullptr || ast::as<ast::Ident>(kv->Key)->Name != "Outputs") continue;
      for (ast::Expr* o : ast::as<ast::CompositeLit>(kv->Value)->Elts) {
        auto* lit = ast::as<ast::CompositeLit>(o);
        std::string slot = "\"out_" + std::to_string(++n) + "\"";
        bool found = false;
        for (ast::Expr* fe : lit->Elts) {
          auto* fkv = ast::as<ast::KeyValueExpr>(fe);
          if (ast::as<ast::Ident>(fkv->Key)->Name != "SlotID") continue;
          found = true;
          if (ast::as<ast::BasicLit>(fkv->Value)->Value == "\"\"") fkv->Value = arena.stringLit(slot);
        }
        if (!found) {
          auto* kvNew = arena.make<ast::KeyValueExpr>();
          kvNew->Key = arena.ident("SlotID");
          kvNew->Value = arena.stringLit(slot);
          lit->Elts.insert(arena, lit->Elts.begin(), kvNew);
        }
      }
    }
    return true;
  });
  ASSERT_EQ(n, 5);
  auto got = formatFile(*parsed);
  ASSERT_TRUE(got.has_value()) << got.error().message();
  EXPECT_EQ(*got, readAll(testdata("edit") / "edit_slotid.golden"));
}

TEST(PrinterTest, PrintsSingleNodes) {
  auto parsed = parser::parseFile("x.go", "package p\nvar x = a+b*c\nfunc f() {\n\tif x{y()}\n}\n");
  ASSERT_TRUE(parsed.has_value());
  const auto* gd = ast::as<ast::GenDecl>(parsed->ast->Decls[0]);
  const auto* vs = ast::as<ast::ValueSpec>(gd->Specs[0]);
  auto expr = print(kGofmtConfig, *parsed->file, vs->Values[0]);
  ASSERT_TRUE(expr.has_value());
  EXPECT_EQ(*expr, "a + b*c");
  auto decl = print(kGofmtConfig, *parsed->file, parsed->ast->Decls[1]);
  ASSERT_TRUE(decl.has_value());
  EXPECT_EQ(*decl, "func f() {\n\tif x {\n\t\ty()\n\t}\n}");
  auto field = print(kGofmtConfig, *parsed->file, parsed->ast->Comments.empty() ? nullptr : parsed->ast->Comments[0]);
  EXPECT_FALSE(field.has_value());
}

TEST(FormatTest, ReportsTheFirstSyntaxErrorWithItsPosition) {
  auto r = format("package main\n\nfunc f() {\n\tx := 1 2\n}\n");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "workflow.go:4:9: expected ';', found 2 (and 1 more errors)");
}

TEST(FormatTest, LongConcatenationsFormat) {
  // Long chains of string concatenation nest deeply in the tree.
  std::string src = "package p\n\nvar s = \"a\"";
  for (int i = 0; i < 5000; ++i) src += " +\n\t\"x\"";
  src += "\n";
  auto r = format(src);
  ASSERT_TRUE(r.has_value()) << r.error().message();
  EXPECT_EQ(*r, src);
}

TEST(FormatTest, AFormFeedInABuildLineIsRefusedRatherThanPrintedBroken) {
  // gofmt cuts such a line at the form feed and splices the other build
  // lines in there, which leaves a file that does not parse.
  for (const char* src : {"//go:build linux && a\fmd64\n// +build linux,amd64\n\npackage tags\n",
                          "// +build linux\f,amd64\n\npackage tags\n"}) {
    auto r = format(src, "tags.go");
    ASSERT_FALSE(r.has_value()) << *r;
    EXPECT_NE(r.error().message().find("tags.go: formatting would break the file"), std::string::npos)
        << r.error().message();
  }
  // Elsewhere a form feed is printed as gofmt prints it.
  auto r = format("package p\n\n// a\fb\nvar x = 1\n", "p.go");
  ASSERT_TRUE(r.has_value()) << r.error().message();
  EXPECT_EQ(*r, "package p\n\n// a\fb\nvar x = 1\n");
}

}  // namespace
}  // namespace pivrawf::go::printer
