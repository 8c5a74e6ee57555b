// The two-thread parse of large sources must give exactly the tree, the
// comments, the node numbering and the errors of a parse on one thread,
// wherever the second part starts and whether or not it is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/fsutil.h"
#include "base/parallel.h"
#include "go/parser.h"
#include "go/printer.h"

namespace pivrawf::go::parser {
namespace {

namespace stdfs = std::filesystem;

std::string readAll(const stdfs::path& p) {
  auto text = fs::readFile(p.string());
  EXPECT_TRUE(text.has_value()) << p;
  return text ? *text : std::string();
}

// Every node in source order with its kind, extent and text, then the
// file's comment list, then the printed file: two parses that agree on
// this built the same tree.
std::string dump(const ParsedFile& f) {
  std::string out;
  auto line = [&](const ast::Node* n) {
    out += std::to_string(static_cast<int>(n->kind));
    out += ' ' + std::to_string(n->pos()) + '-' + std::to_string(n->end());
    if (const auto* id = ast::as<ast::Ident>(n)) out += ' ' + std::string(id->Name);
    if (const auto* lit = ast::as<ast::BasicLit>(n)) out += ' ' + std::string(lit->Value);
    if (const auto* c = ast::as<ast::Comment>(n)) out += ' ' + std::string(c->Text);
    out += '\n';
  };
  ast::inspect(f.ast, [&](const ast::Node* n) {
    line(n);
    return true;
  });
  out += "comments\n";
  for (const ast::CommentGroup* g : f.ast->Comments) {
    line(g);
    for (const ast::Comment* c : g->List) line(c);
  }
  out += "printed\n";
  out += printer::printFile(*f.file, *f.ast);
  return out;
}

// Every node of the tree (comments included) has a serial of its own,
// none beyond the arena's count.
void expectUniqueSerials(const ParsedFile& f, const std::string& what) {
  std::unordered_set<uint32_t> seen;
  bool ok = true;
  auto check = [&](const ast::Node* n) {
    uint32_t s = n->serial();
    if (s == 0 || s > f.arena->nodeCount() || !seen.insert(s).second) ok = false;
  };
  ast::inspect(f.ast, [&](const ast::Node* n) {
    check(n);
    return true;
  });
  for (const ast::CommentGroup* g : f.ast->Comments) {
    if (seen.count(g->serial()) == 0) check(g);
    for (const ast::Comment* c : g->List) {
      if (seen.count(c->serial()) == 0) check(c);
    }
  }
  EXPECT_TRUE(ok) << what;
}

struct Outcome {
  std::string tree;  // or the error list
  size_t nodes = 0;
  SplitReport split;
};

Outcome parse(const std::string& src, unsigned mode) {
  Outcome o;
  auto r = parseFile("x.go", src, mode);
  o.split = lastSplitForTesting();
  if (!r) {
    const auto* list = r.error().find<scanner::ErrorList>();
    o.tree = "error " + r.error().message() + "\n";
    if (list != nullptr) {
      for (const auto& e : list->list()) o.tree += e.toString() + "\n";
    }
    return o;
  }
  o.tree = dump(*r);
  o.nodes = r->arena->nodeCount();
  expectUniqueSerials(*r, src.substr(0, 40));
  return o;
}

class SplitParseTest : public ::testing::Test {
 protected:
  void TearDown() override { setSplitForTesting({}); }

  Outcome serial(const std::string& src, unsigned mode = kParseComments) {
    setSplitForTesting({.minBytes = SIZE_MAX});
    return parse(src, mode);
  }

  // Parses src split at `from` and expects the serial result; returns
  // whether the second part was taken.
  bool expectSameSplit(const std::string& src, const Outcome& want, int from, bool exact,
                       unsigned mode = kParseComments) {
    setSplitForTesting({.minBytes = 0, .from = from, .exact = exact, .await = true});
    Outcome got = parse(src, mode);
    EXPECT_EQ(got.tree, want.tree) << "split from " << from << (exact ? " (exact)" : "") << " of:\n" << src;
    EXPECT_EQ(got.nodes, want.nodes) << "split from " << from;
    return got.split.joined;
  }

  // Splits at the first token of every line (of every `stride`th line
  // for a long file), exactly and by the pre-scan; returns how many of
  // those splits were taken.
  int expectSameAtLines(const std::string& src, size_t stride, unsigned mode = kParseComments) {
    Outcome want = serial(src, mode);
    int joined = 0;
    size_t lineNo = 0;
    for (size_t i = 0; i < src.size(); ++lineNo) {
      size_t eol = src.find('\n', i);
      size_t next = eol == std::string::npos ? src.size() : eol + 1;
      if (lineNo % stride != 0) {
        i = next;
        continue;
      }
      size_t first = std::min(src.find_first_not_of(" \t\r", i), src.size());
      joined += expectSameSplit(src, want, static_cast<int>(first), true, mode);
      joined += expectSameSplit(src, want, static_cast<int>(i), false, mode);
      i = next;
    }
    return joined;
  }
  int expectSameAtEveryLine(const std::string& src, unsigned mode = kParseComments) {
    return expectSameAtLines(src, 1, mode);
  }
};

// Statement forms around which a split may fall: comments, blank lines,
// labels, nested blocks, case clause bodies, and text the pre-scan must
// not misread (braces in runes and strings, comment openers in strings).
const char* const kBody = R"(package p

// F does things.
func F(x int) (r int) {
	a := 1
	// a lead comment
	b := 2 // a line comment

	/* a block
	   comment */
	c := a + b
	c2 := c // a line comment before a statement
	c3 := c2
	// a comment line after one with a line comment
	c = c3
L:
	for i := 0; i < 3; i++ {
		if i == 1 {
			continue L
		}
		r += i
	}
	switch x {
	case 1:
		y := '}'
		r += int(y)
	case 2, 3:
		z := "/* {"
		r += len(z)
	default:
		w := `{
(`
		r += len(w)
	}
	{
		d := []int{1,
			2}
		_ = d
	}
	var (
		e = 1 // e
		f = 2
	)
	g := func() int {
		return e + f
	}()
	// T is documented.
	type T struct{ A int }
	_ = T{A: g}
	x++
	return r + c
}

func G() interface{ M() } {
	h := 1
	_ = h
	return nil
}
)";

TEST_F(SplitParseTest, SameTreeWhereverTheSecondPartStarts) {
  int joined = expectSameAtEveryLine(kBody);
  if (parallel::hasSecondCore()) {
    EXPECT_GT(joined, 20);
  }
  // Without comments the comment-free lines may split too.
  expectSameAtEveryLine(kBody, 0);
}

TEST_F(SplitParseTest, SameErrorsWithASyntaxErrorBeforeOrAfterTheSplit) {
  std::string src = kBody;
  struct Case {
    const char* after;
    const char* insert;
  } cases[] = {
      {"\ta := 1\n", "\tq := \n"},            // an error near the start
      {"\tx++\n", "\tq := ]\n"},              // near the end
      {"\tc := a + b\n", "\tvar = \n\tq(\n"},  // in the middle, then more
      {"\th := 1\n", "\t'ab'\n"},             // a scanner error in the second function
      {"\tb := 2 // a line comment\n", "\t\"unterminated\n"},
  };
  for (const Case& c : cases) {
    std::string bad = src;
    size_t at = bad.find(c.after);
    ASSERT_NE(at, std::string::npos) << c.after;
    bad.insert(at + std::string(c.after).size(), c.insert);
    Outcome want = serial(bad);
    ASSERT_EQ(want.tree.rfind("error ", 0), 0u) << bad;
    expectSameAtEveryLine(bad);
  }
  // Eleven errors end the parse: the split never changes where.
  std::string many = "package p\nfunc f() {\n";
  for (int i = 0; i < 30; ++i) many += i % 3 == 0 ? "\tx := 1\n" : "\tvar = \n";
  many += "}\n";
  expectSameAtEveryLine(many);
}

TEST_F(SplitParseTest, DeepNestingStaysWithTheFirstThread) {
  // Deeper than the second thread may go on its own stack: still the
  // serial tree; and the nesting error of a too deep file is unchanged.
  for (int depth : {400, 600, 5000}) {
    std::string src = "package p\nfunc f() {\n\tx := 1\n\ty := ";
    src += std::string(static_cast<size_t>(depth), '(') + "1" + std::string(static_cast<size_t>(depth), ')');
    src += "\n\tz := T{" + std::string(static_cast<size_t>(depth), '{') + std::string(static_cast<size_t>(depth), '}') +
           "}\n\t_, _, _ = x, y, z\n}\n";
    Outcome want = serial(src);
    size_t at = src.find("\ty := ") + 1;
    expectSameSplit(src, want, static_cast<int>(at), true);
    expectSameSplit(src, want, static_cast<int>(at), false);
  }
  std::string tooDeep = "package p\nfunc f() {\n\tx := 1\n\ty := ";
  tooDeep += std::string(size_t{kMaxNestLev} + 10, '[') + "]";
  Outcome want = serial(tooDeep);
  ASSERT_NE(want.tree.find("exceeded max nesting depth"), std::string::npos);
  expectSameSplit(tooDeep, want, static_cast<int>(tooDeep.find("\ty := ") + 1), true);
}

TEST_F(SplitParseTest, SameTreeForRealFiles) {
  std::vector<stdfs::path> files;
  for (const char* dir : {"src/go/testdata/printer", "src/go/testdata/edit", "src/go/interp/testdata/semantics",
                          "src/wfdsl/testdata/generated", "src/wfexport/testdata/import"}) {
    for (const auto& e : stdfs::directory_iterator(stdfs::path(PIVRAWF_SOURCE_DIR) / dir)) {
      std::string ext = e.path().extension().string();
      if (ext == ".input" || ext == ".go") files.push_back(e.path());
    }
  }
  ASSERT_FALSE(files.empty());
  for (const auto& p : files) {
    SCOPED_TRACE(p.string());
    std::string src = readAll(p);
    size_t lines = static_cast<size_t>(std::count(src.begin(), src.end(), '\n'));
    expectSameAtLines(src, lines / 30 + 1);
  }
}

TEST_F(SplitParseTest, LargeWorkflowsAreSplitAndUnchanged) {
  for (const char* name : {"workflow_2000.go", "export_2000.go"}) {
    SCOPED_TRACE(name);
    std::string src = readAll(stdfs::path(PIVRAWF_SOURCE_DIR) / "bench/testdata" / name);
    ASSERT_GT(src.size(), size_t{128} << 10);
    Outcome want = serial(src);
    ASSERT_EQ(want.tree.rfind("error ", 0), std::string::npos);
    for (int from : {-1, static_cast<int>(src.size() / 4), static_cast<int>(src.size() * 3 / 4)}) {
      bool joined = expectSameSplit(src, want, from, false);
      if (parallel::hasSecondCore()) {
        EXPECT_TRUE(joined) << from;
      }
    }
    // The default: split by size alone.
    setSplitForTesting({.await = true});
    Outcome got = parse(src, kParseComments);
    EXPECT_EQ(got.tree, want.tree);
    EXPECT_GE(got.split.at, static_cast<int>(src.size() / 2));
    if (parallel::hasSecondCore()) {
      EXPECT_TRUE(got.split.joined);
    }
  }
}

TEST_F(SplitParseTest, CarriageReturnsInTheSecondPart) {
  // Literals and comments with carriage returns are kept as text of
  // their own by whichever thread read them.
  std::string src =
      "package p\r\n\r\nfunc f() {\r\n\ta := 1\r\n\t/* x\r\n\ty */\r\n\tb := `r\r\naw`\r\n\tc := `\r`\r\n"
      "\t_, _ = b, c // t\r\n}\r\n";
  int joined = expectSameAtEveryLine(src);
  if (parallel::hasSecondCore()) {
    EXPECT_GT(joined, 0);
  }
}

}  // namespace
}  // namespace pivrawf::go::parser
