// This file implements node positions, the arena, traversal and comment
// text extraction for the Go syntax tree.
#include "go/ast.h"

#include <algorithm>
#include <cstring>

namespace pivrawf::go::ast {

// These four tests compare against the first and last enumerator of a group, so they depend on the
// order of Kind in the header. A new kind must be placed inside its group's range. Comments,
// fields and the file lie outside all four ranges.
bool isExpr(Kind k) { return k >= Kind::kBadExpr && k <= Kind::kChanType; }
bool isStmt(Kind k) { return k >= Kind::kBadStmt && k <= Kind::kRangeStmt; }
bool isSpec(Kind k) { return k >= Kind::kImportSpec && k <= Kind::kTypeSpec; }
bool isDecl(Kind k) { return k >= Kind::kBadDecl && k <= Kind::kFuncDecl; }

namespace {

// These two let a node with a missing child report kNoPos, where calling pos() or end() directly
// on the child would dereference null.
Pos posOf(const Node* n) { return n == nullptr ? token::kNoPos : n->pos(); }
Pos endOf(const Node* n) { return n == nullptr ? token::kNoPos : n->end(); }

// Unchecked, unlike as<T>(): the caller must already have matched the node's kind to T, as the
// switches below do before each use.
template <class T>
const T& cast(const Node* n) {
  return *static_cast<const T*>(n);
}

}  // namespace

// Returns a token position stored in the node, or else descends into the child that comes first in
// the source. For a.b(c) the call asks its Fun, the selector asks its X, and the identifier a
// supplies NamePos. Documentation comments do not count as part of a node.
Pos Node::pos() const {
  switch (kind) {
    case Kind::kComment:
      return cast<Comment>(this).Slash;
    case Kind::kCommentGroup: {
      const auto& g = cast<CommentGroup>(this);
      return g.List.empty() ? token::kNoPos : g.List.front()->pos();
    }
    case Kind::kField: {
      const auto& f = cast<Field>(this);
      // An unnamed parameter or an embedded field has no Names and so starts at its type.
      if (!f.Names.empty()) return f.Names.front()->pos();
      if (f.Type != nullptr) return f.Type->pos();
      return token::kNoPos;
    }
    case Kind::kFieldList: {
      const auto& f = cast<FieldList>(this);
      // A single unnamed result such as the int in func() int has no parentheses, so the list
      // starts at its first field.
      if (token::isValid(f.Opening)) return f.Opening;
      if (!f.List.empty()) return f.List.front()->pos();
      return token::kNoPos;
    }
    case Kind::kBadExpr:
      return cast<BadExpr>(this).From;
    case Kind::kIdent:
      return cast<Ident>(this).NamePos;
    case Kind::kEllipsis:
      return cast<Ellipsis>(this).EllipsisPos;
    case Kind::kBasicLit:
      return cast<BasicLit>(this).ValuePos;
    case Kind::kFuncLit:
      return posOf(cast<FuncLit>(this).Type);
    case Kind::kCompositeLit: {
      const auto& x = cast<CompositeLit>(this);
      // The type may be left out inside another literal, as in the inner {1, 2} of [][]int{{1,
      // 2}}, and then the brace comes first.
      return x.Type != nullptr ? x.Type->pos() : x.Lbrace;
    }
    case Kind::kParenExpr:
      return cast<ParenExpr>(this).Lparen;
    case Kind::kSelectorExpr:
      return posOf(cast<SelectorExpr>(this).X);
    case Kind::kIndexExpr:
      return posOf(cast<IndexExpr>(this).X);
    case Kind::kIndexListExpr:
      return posOf(cast<IndexListExpr>(this).X);
    case Kind::kSliceExpr:
      return posOf(cast<SliceExpr>(this).X);
    case Kind::kTypeAssertExpr:
      return posOf(cast<TypeAssertExpr>(this).X);
    case Kind::kCallExpr:
      return posOf(cast<CallExpr>(this).Fun);
    case Kind::kStarExpr:
      return cast<StarExpr>(this).Star;
    case Kind::kUnaryExpr:
      return cast<UnaryExpr>(this).OpPos;
    case Kind::kBinaryExpr:
      return posOf(cast<BinaryExpr>(this).X);
    case Kind::kKeyValueExpr:
      return posOf(cast<KeyValueExpr>(this).Key);
    case Kind::kArrayType:
      return cast<ArrayType>(this).Lbrack;
    case Kind::kStructType:
      return cast<StructType>(this).Struct;
    case Kind::kFuncType: {
      const auto& x = cast<FuncType>(this);
      // An interface method has no func keyword, so its type starts at the parameter list. The
      // null test on Params keeps a partly built node from being dereferenced, and the result is
      // then whatever Func holds.
      if (token::isValid(x.Func) || x.Params == nullptr) return x.Func;
      return x.Params->pos();
    }
    case Kind::kInterfaceType:
      return cast<InterfaceType>(this).Interface;
    case Kind::kMapType:
      return cast<MapType>(this).Map;
    case Kind::kChanType:
      return cast<ChanType>(this).Begin;
    case Kind::kBadStmt:
      return cast<BadStmt>(this).From;
    case Kind::kDeclStmt:
      return posOf(cast<DeclStmt>(this).Decl);
    case Kind::kEmptyStmt:
      return cast<EmptyStmt>(this).Semicolon;
    case Kind::kLabeledStmt:
      return posOf(cast<LabeledStmt>(this).Label);
    case Kind::kExprStmt:
      return posOf(cast<ExprStmt>(this).X);
    case Kind::kSendStmt:
      return posOf(cast<SendStmt>(this).Chan);
    case Kind::kIncDecStmt:
      return posOf(cast<IncDecStmt>(this).X);
    case Kind::kAssignStmt: {
      const auto& s = cast<AssignStmt>(this);
      return s.Lhs.empty() ? token::kNoPos : s.Lhs.front()->pos();
    }
    case Kind::kGoStmt:
      return cast<GoStmt>(this).Go;
    case Kind::kDeferStmt:
      return cast<DeferStmt>(this).Defer;
    case Kind::kReturnStmt:
      return cast<ReturnStmt>(this).Return;
    case Kind::kBranchStmt:
      return cast<BranchStmt>(this).TokPos;
    case Kind::kBlockStmt:
      return cast<BlockStmt>(this).Lbrace;
    case Kind::kIfStmt:
      return cast<IfStmt>(this).If;
    case Kind::kCaseClause:
      return cast<CaseClause>(this).Case;
    case Kind::kSwitchStmt:
      return cast<SwitchStmt>(this).Switch;
    case Kind::kTypeSwitchStmt:
      return cast<TypeSwitchStmt>(this).Switch;
    case Kind::kCommClause:
      return cast<CommClause>(this).Case;
    case Kind::kSelectStmt:
      return cast<SelectStmt>(this).Select;
    case Kind::kForStmt:
      return cast<ForStmt>(this).For;
    case Kind::kRangeStmt:
      return cast<RangeStmt>(this).For;
    case Kind::kImportSpec: {
      const auto& s = cast<ImportSpec>(this);
      // A local name is written before the path, as in import f "fmt", so it wins when present.
      return s.Name != nullptr ? s.Name->pos() : posOf(s.Path);
    }
    case Kind::kValueSpec: {
      const auto& s = cast<ValueSpec>(this);
      return s.Names.empty() ? token::kNoPos : s.Names.front()->pos();
    }
    case Kind::kTypeSpec:
      return posOf(cast<TypeSpec>(this).Name);
    case Kind::kBadDecl:
      return cast<BadDecl>(this).From;
    case Kind::kGenDecl:
      return cast<GenDecl>(this).TokPos;
    case Kind::kFuncDecl:
      // The func keyword is stored in the type, and it precedes both the receiver and the name, so
      // the type's start is also the declaration's start.
      return posOf(cast<FuncDecl>(this).Type);
    case Kind::kFile:
      return cast<File>(this).Package;
  }
  // Reached when kind matches no case. Leaving out a default label lets compilers warn when a new
  // Kind is not handled above.
  return token::kNoPos;
}

// The counterpart of pos(): it takes the last part that is present and, where that is a token,
// adds the token's length. The result is exclusive, so end() minus pos() is the node's length in
// bytes. Optional parts must be tested from the last one in the source backwards, or the node
// would be cut short.
Pos Node::end() const {
  switch (kind) {
    case Kind::kComment: {
      const auto& c = cast<Comment>(this);
      // Text includes the markers, so "// hi" with Slash at 10 has 5 bytes and ends at 15.
      return c.Slash + static_cast<int>(c.Text.size());
    }
    case Kind::kCommentGroup: {
      const auto& g = cast<CommentGroup>(this);
      return g.List.empty() ? token::kNoPos : g.List.back()->end();
    }
    case Kind::kField: {
      const auto& f = cast<Field>(this);
      // The source order is names, type, tag, so the tests run the other way. The trailing line
      // comment is left out.
      if (f.Tag != nullptr) return f.Tag->end();
      if (f.Type != nullptr) return f.Type->end();
      if (!f.Names.empty()) return f.Names.back()->end();
      return token::kNoPos;
    }
    case Kind::kFieldList: {
      const auto& f = cast<FieldList>(this);
      if (token::isValid(f.Closing)) return f.Closing + 1;
      if (!f.List.empty()) return f.List.back()->end();
      return token::kNoPos;
    }
    case Kind::kBadExpr:
      return cast<BadExpr>(this).To;
    case Kind::kIdent: {
      const auto& x = cast<Ident>(this);
      // The size counts UTF-8 bytes and not characters, which matters for identifiers with
      // non-ASCII letters.
      return x.NamePos + static_cast<int>(x.Name.size());
    }
    case Kind::kEllipsis: {
      const auto& x = cast<Ellipsis>(this);
      if (x.Elt != nullptr) return x.Elt->end();
      // 3 is the length of "..." when no element type follows it.
      return x.EllipsisPos + 3;
    }
    case Kind::kBasicLit: {
      const auto& x = cast<BasicLit>(this);
      return x.ValuePos + static_cast<int>(x.Value.size());
    }
    case Kind::kFuncLit:
      return endOf(cast<FuncLit>(this).Body);
    case Kind::kCompositeLit:
      return cast<CompositeLit>(this).Rbrace + 1;
    case Kind::kParenExpr:
      return cast<ParenExpr>(this).Rparen + 1;
    case Kind::kSelectorExpr:
      return endOf(cast<SelectorExpr>(this).Sel);
    case Kind::kIndexExpr:
      return cast<IndexExpr>(this).Rbrack + 1;
    case Kind::kIndexListExpr:
      return cast<IndexListExpr>(this).Rbrack + 1;
    case Kind::kSliceExpr:
      return cast<SliceExpr>(this).Rbrack + 1;
    case Kind::kTypeAssertExpr:
      return cast<TypeAssertExpr>(this).Rparen + 1;
    case Kind::kCallExpr:
      return cast<CallExpr>(this).Rparen + 1;
    case Kind::kStarExpr:
      return endOf(cast<StarExpr>(this).X);
    case Kind::kUnaryExpr:
      return endOf(cast<UnaryExpr>(this).X);
    case Kind::kBinaryExpr:
      return endOf(cast<BinaryExpr>(this).Y);
    case Kind::kKeyValueExpr:
      return endOf(cast<KeyValueExpr>(this).Value);
    case Kind::kArrayType:
      return endOf(cast<ArrayType>(this).Elt);
    case Kind::kStructType:
      return endOf(cast<StructType>(this).Fields);
    case Kind::kFuncType: {
      const auto& x = cast<FuncType>(this);
      // Without results the type ends at the closing parenthesis of its parameters.
      if (x.Results != nullptr) return x.Results->end();
      return endOf(x.Params);
    }
    case Kind::kInterfaceType:
      return endOf(cast<InterfaceType>(this).Methods);
    case Kind::kMapType:
      return endOf(cast<MapType>(this).Value);
    case Kind::kChanType:
      return endOf(cast<ChanType>(this).Value);
    case Kind::kBadStmt:
      return cast<BadStmt>(this).To;
    case Kind::kDeclStmt:
      return endOf(cast<DeclStmt>(this).Decl);
    case Kind::kEmptyStmt: {
      const auto& s = cast<EmptyStmt>(this);
      // An implied semicolon has no character in the source, so such a statement has zero length.
      return s.Implicit ? s.Semicolon : s.Semicolon + 1;
    }
    case Kind::kLabeledStmt:
      return endOf(cast<LabeledStmt>(this).Stmt);
    case Kind::kExprStmt:
      return endOf(cast<ExprStmt>(this).X);
    case Kind::kSendStmt:
      return endOf(cast<SendStmt>(this).Value);
    case Kind::kIncDecStmt:
      // Both ++ and -- are two characters long.
      return cast<IncDecStmt>(this).TokPos + 2;
    case Kind::kAssignStmt: {
      const auto& s = cast<AssignStmt>(this);
      return s.Rhs.empty() ? token::kNoPos : s.Rhs.back()->end();
    }
    case Kind::kGoStmt:
      return endOf(cast<GoStmt>(this).Call);
    case Kind::kDeferStmt:
      return endOf(cast<DeferStmt>(this).Call);
    case Kind::kReturnStmt: {
      const auto& s = cast<ReturnStmt>(this);
      if (!s.Results.empty()) return s.Results.back()->end();
      // 6 is the length of "return", for a statement with no results.
      return s.Return + 6;
    }
    case Kind::kBranchStmt: {
      const auto& s = cast<BranchStmt>(this);
      if (s.Label != nullptr) return s.Label->end();
      // Without a label the statement is just its keyword, so a break at 30 ends at 35.
      return s.TokPos + static_cast<int>(token::toString(s.Tok).size());
    }
    case Kind::kBlockStmt: {
      const auto& s = cast<BlockStmt>(this);
      // If the closing brace has no valid position, the end falls back to the last statement, and
      // for an empty block to just after the opening brace.
      if (token::isValid(s.Rbrace)) return s.Rbrace + 1;
      if (!s.List.empty()) return s.List.back()->end();
      return s.Lbrace + 1;
    }
    case Kind::kIfStmt: {
      const auto& s = cast<IfStmt>(this);
      // In an else-if chain Else is itself an IfStmt, so this recursion reaches the end of the
      // last branch.
      if (s.Else != nullptr) return s.Else->end();
      return endOf(s.Body);
    }
    case Kind::kCaseClause: {
      const auto& s = cast<CaseClause>(this);
      // A clause has no closing token of its own, so an empty one ends right after its colon.
      if (!s.Body.empty()) return s.Body.back()->end();
      return s.Colon + 1;
    }
    case Kind::kSwitchStmt:
      return endOf(cast<SwitchStmt>(this).Body);
    case Kind::kTypeSwitchStmt:
      return endOf(cast<TypeSwitchStmt>(this).Body);
    case Kind::kCommClause: {
      const auto& s = cast<CommClause>(this);
      if (!s.Body.empty()) return s.Body.back()->end();
      return s.Colon + 1;
    }
    case Kind::kSelectStmt:
      return endOf(cast<SelectStmt>(this).Body);
    case Kind::kForStmt:
      return endOf(cast<ForStmt>(this).Body);
    case Kind::kRangeStmt:
      return endOf(cast<RangeStmt>(this).Body);
    case Kind::kImportSpec: {
      const auto& s = cast<ImportSpec>(this);
      if (s.EndPos != token::kNoPos) return s.EndPos;
      return endOf(s.Path);
    }
    case Kind::kValueSpec: {
      const auto& s = cast<ValueSpec>(this);
      // Values come last in the source, then the type, then the names, so var a, b int = 1, 2 ends
      // after the 2 and var a, b int ends after int.
      if (!s.Values.empty()) return s.Values.back()->end();
      if (s.Type != nullptr) return s.Type->end();
      return s.Names.empty() ? token::kNoPos : s.Names.back()->end();
    }
    case Kind::kTypeSpec:
      return endOf(cast<TypeSpec>(this).Type);
    case Kind::kBadDecl:
      return cast<BadDecl>(this).To;
    case Kind::kGenDecl: {
      const auto& d = cast<GenDecl>(this);
      if (token::isValid(d.Rparen)) return d.Rparen + 1;
      // Without parentheses a declaration holds a single spec, so the first one is also the last.
      return d.Specs.empty() ? token::kNoPos : d.Specs.front()->end();
    }
    case Kind::kFuncDecl: {
      const auto& d = cast<FuncDecl>(this);
      // A function declared without a body ends with its signature.
      if (d.Body != nullptr) return d.Body->end();
      return endOf(d.Type);
    }
    case Kind::kFile: {
      const auto& f = cast<File>(this);
      // Comments after the last declaration lie beyond this end, just as those before the package
      // keyword lie before pos(). A file without declarations ends at its package name.
      if (!f.Decls.empty()) return f.Decls.back()->end();
      return endOf(f.Name);
    }
  }
  return token::kNoPos;
}

int FieldList::numFields() const {
  int n = 0;
  // For (a, b int, c string) the two fields add 2 and 1, giving 3, while (int, string) also has
  // two fields and gives 2.
  for (const Field* g : List) n += g->Names.empty() ? 1 : static_cast<int>(g->Names.size());
  return n;
}

// ---------------------------------------------------------------------------
// Comment text

bool isDirective(std::string_view c) {
  // "//line " is a line directive; "//extern " is for gccgo; "//export "
  // for cgo. (The // has been removed.)
  if (c.starts_with("line ") || c.starts_with("extern ") || c.starts_with("export ")) return true;
  // "//[a-z0-9]+:[a-z0-9]"
  size_t colon = c.find(':');
  // There must be at least one character before the colon and one after it. The second condition
  // also keeps c[colon + 1] in range in the loop below.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= c.size()) return false;
  for (size_t i = 0; i <= colon + 1; ++i) {
    if (i == colon) continue;
    char b = c[i];
    if (!(('a' <= b && b <= 'z') || ('0' <= b && b <= '9'))) return false;
  }
  return true;
}

namespace {

bool isWhitespace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

// Returns a shorter view of the same characters and copies nothing. A string made of white space
// alone becomes empty, which text() relies on to recognise blank lines.
std::string_view stripTrailingWhitespace(std::string_view s) {
  size_t i = s.size();
  while (i > 0 && isWhitespace(s[i - 1])) --i;
  return s.substr(0, i);
}

}  // namespace

// Works in three passes: collect the lines of all comments as views into their Text, squeeze the
// blank ones in place, then join the rest into a new string. A group holding nothing but
// directives gives an empty string.
std::string CommentGroup::text() const {
  std::vector<std::string_view> lines;
  for (const Comment* cm : List) {
    std::string_view c = cm->Text;
    // Anything shorter than two bytes cannot hold a comment marker, and c[1] below would be out of
    // range.
    if (c.size() < 2) continue;
    if (c[1] == '/') {
      //-style comment (no newline at the end)
      c.remove_prefix(2);
      // The space test comes before the directive test, so "//go:build x" is dropped while "//
      // go:build x" is kept as ordinary text. A bare "//" skips both and becomes a blank line.
      if (!c.empty()) {
        if (c[0] == ' ') {
          // strip first space - required for Example tests
          c.remove_prefix(1);
        } else if (isDirective(c)) {
          // Ignore //go:noinline, //line, and so on.
          continue;
        }
      }
    } else if (c[1] == '*') {
      /*-style comment */
      c = c.size() >= 4 ? c.substr(2, c.size() - 4) : std::string_view();
    }
    // Split on newlines; strip trailing white space.
    size_t start = 0;
    // Adds at least one entry even when c is empty, so an empty comment still separates
    // paragraphs. A //-style comment gives exactly one line, and a block comment gives one more
    // than its number of newlines.
    for (;;) {
      size_t nl = c.find('\n', start);
      if (nl == std::string_view::npos) {
        lines.push_back(stripTrailingWhitespace(c.substr(start)));
        break;
      }
      lines.push_back(stripTrailingWhitespace(c.substr(start, nl - start)));
      start = nl + 1;
    }
  }
  // Remove leading blank lines; convert runs of interior blank lines to a
  // single blank line.
  size_t n = 0;
  // Compacts the vector while reading it. This works because n never passes the index being read,
  // so no unread line is overwritten. A blank line is kept only after a kept non-blank one: "",
  // "a", "", "", "b", "" becomes "a", "", "b", "".
  for (std::string_view line : lines) {
    if (!line.empty() || (n > 0 && !lines[n - 1].empty())) lines[n++] = line;
  }
  // Cuts off the leftovers behind the compacted lines, which would otherwise be joined into the
  // result.
  lines.resize(n);
  // Add final "" entry to get trailing newline from Join.
  if (n > 0 && !lines[n - 1].empty()) lines.push_back("");
  // Newlines go between entries, so the empty last entry is what ends the text with one: "a", "",
  // "b", "" gives "a\n\nb\n".
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

// ---------------------------------------------------------------------------
// Arena

std::string_view Arena::text(std::string_view s) {
  // Empty text needs no room in the arena, and the view returned has a null data pointer.
  if (s.empty()) return {};
  // Characters need no alignment, hence the 1. No terminating zero is added, so the text must be
  // used with its length and not as a C string.
  char* p = static_cast<char*>(mem_.allocate(s.size(), 1));
  std::memcpy(p, s.data(), s.size());
  return {p, s.size()};
}

// The name is copied into the arena, so the caller's buffer may go away afterwards.
Ident* Arena::ident(std::string_view name) {
  Ident* x = make<Ident>();
  x->Name = text(name);
  return x;
}

// The value is stored as given, with no quoting or escaping here, so the caller passes the quotes
// too. Kind in this struct is the literal's token and is separate from the node's own kind.
BasicLit* Arena::stringLit(std::string_view quotedValue) {
  BasicLit* x = make<BasicLit>();
  x->Kind = Token::kString;
  x->Value = text(quotedValue);
  return x;
}

// ---------------------------------------------------------------------------
// Traversal

namespace {

// A recursive preorder walk, one stack level per level of nesting. It holds the callback by
// reference, so a Walker must not outlive the function it was given.
struct Walker {
  const std::function<bool(const Node*)>& fn;

  template <class T>
  void list(const NodeList<T*>& v) {
    // Null elements are harmless here because walk() filters them.
    for (const T* n : v) walk(n);
  }

  void walk(const Node* node) {
    // The null test comes first, so fn never receives a null node and the cases below can pass
    // optional children without checking. A false result skips this node's children but not its
    // siblings.
    if (node == nullptr || !fn(node)) return;
    switch (node->kind) {
      // These kinds have no child nodes. They are listed so that the switch names each Kind.
      case Kind::kComment:
      case Kind::kBadExpr:
      case Kind::kIdent:
      case Kind::kBasicLit:
      case Kind::kBadStmt:
      case Kind::kEmptyStmt:
      case Kind::kBadDecl:
        break;
      case Kind::kCommentGroup:
        list(cast<CommentGroup>(node).List);
        break;
      case Kind::kField: {
        const auto& f = cast<Field>(node);
        // Follows the written order: documentation above, names, type, tag, then the comment at
        // the end of the line.
        walk(f.Doc);
        list(f.Names);
        walk(f.Type);
        walk(f.Tag);
        walk(f.Comment);
        break;
      }
      case Kind::kFieldList:
        list(cast<FieldList>(node).List);
        break;
      case Kind::kEllipsis:
        walk(cast<Ellipsis>(node).Elt);
        break;
      case Kind::kFuncLit:
        walk(cast<FuncLit>(node).Type);
        walk(cast<FuncLit>(node).Body);
        break;
      case Kind::kCompositeLit:
        walk(cast<CompositeLit>(node).Type);
        list(cast<CompositeLit>(node).Elts);
        break;
      case Kind::kParenExpr:
        walk(cast<ParenExpr>(node).X);
        break;
      case Kind::kSelectorExpr:
        walk(cast<SelectorExpr>(node).X);
        walk(cast<SelectorExpr>(node).Sel);
        break;
      case Kind::kIndexExpr:
        walk(cast<IndexExpr>(node).X);
        walk(cast<IndexExpr>(node).Index);
        break;
      case Kind::kIndexListExpr:
        walk(cast<IndexListExpr>(node).X);
        list(cast<IndexListExpr>(node).Indices);
        break;
      case Kind::kSliceExpr: {
        // Bounds that are absent are null and skipped, so x[1:] visits x and 1. The callback
        // cannot tell from the visits alone which bound it was given.
        const auto& x = cast<SliceExpr>(node);
        walk(x.X);
        walk(x.Low);
        walk(x.High);
        walk(x.Max);
        break;
      }
      case Kind::kTypeAssertExpr:
        // For x.(type) in a type switch Type is null, so just x is visited.
        walk(cast<TypeAssertExpr>(node).X);
        walk(cast<TypeAssertExpr>(node).Type);
        break;
      case Kind::kCallExpr:
        walk(cast<CallExpr>(node).Fun);
        list(cast<CallExpr>(node).Args);
        break;
      case Kind::kStarExpr:
        walk(cast<StarExpr>(node).X);
        break;
      case Kind::kUnaryExpr:
        walk(cast<UnaryExpr>(node).X);
        break;
      case Kind::kBinaryExpr:
        walk(cast<BinaryExpr>(node).X);
        walk(cast<BinaryExpr>(node).Y);
        break;
      case Kind::kKeyValueExpr:
        walk(cast<KeyValueExpr>(node).Key);
        walk(cast<KeyValueExpr>(node).Value);
        break;
      case Kind::kArrayType:
        // The length is null for a slice type, and then the element type is the one child visited.
        walk(cast<ArrayType>(node).Len);
        walk(cast<ArrayType>(node).Elt);
        break;
      case Kind::kStructType:
        walk(cast<StructType>(node).Fields);
        break;
      case Kind::kFuncType: {
        const auto& x = cast<FuncType>(node);
        walk(x.TypeParams);
        walk(x.Params);
        walk(x.Results);
        break;
      }
      case Kind::kInterfaceType:
        walk(cast<InterfaceType>(node).Methods);
        break;
      case Kind::kMapType:
        walk(cast<MapType>(node).Key);
        walk(cast<MapType>(node).Value);
        break;
      case Kind::kChanType:
        walk(cast<ChanType>(node).Value);
        break;
      case Kind::kDeclStmt:
        walk(cast<DeclStmt>(node).Decl);
        break;
      case Kind::kLabeledStmt:
        walk(cast<LabeledStmt>(node).Label);
        walk(cast<LabeledStmt>(node).Stmt);
        break;
      case Kind::kExprStmt:
        walk(cast<ExprStmt>(node).X);
        break;
      case Kind::kSendStmt:
        walk(cast<SendStmt>(node).Chan);
        walk(cast<SendStmt>(node).Value);
        break;
      case Kind::kIncDecStmt:
        walk(cast<IncDecStmt>(node).X);
        break;
      case Kind::kAssignStmt:
        list(cast<AssignStmt>(node).Lhs);
        list(cast<AssignStmt>(node).Rhs);
        break;
      case Kind::kGoStmt:
        walk(cast<GoStmt>(node).Call);
        break;
      case Kind::kDeferStmt:
        walk(cast<DeferStmt>(node).Call);
        break;
      case Kind::kReturnStmt:
        list(cast<ReturnStmt>(node).Results);
        break;
      case Kind::kBranchStmt:
        walk(cast<BranchStmt>(node).Label);
        break;
      case Kind::kBlockStmt:
        list(cast<BlockStmt>(node).List);
        break;
      case Kind::kIfStmt: {
        // An else-if arrives as a nested IfStmt under Else, so a chain is visited as nesting and
        // not as siblings.
        const auto& s = cast<IfStmt>(node);
        walk(s.Init);
        walk(s.Cond);
        walk(s.Body);
        walk(s.Else);
        break;
      }
      case Kind::kCaseClause:
        // An empty List means default, and the callback sees that clause followed directly by its
        // body.
        list(cast<CaseClause>(node).List);
        list(cast<CaseClause>(node).Body);
        break;
      case Kind::kSwitchStmt: {
        const auto& s = cast<SwitchStmt>(node);
        walk(s.Init);
        walk(s.Tag);
        walk(s.Body);
        break;
      }
      case Kind::kTypeSwitchStmt: {
        const auto& s = cast<TypeSwitchStmt>(node);
        walk(s.Init);
        walk(s.Assign);
        walk(s.Body);
        break;
      }
      case Kind::kCommClause:
        walk(cast<CommClause>(node).Comm);
        list(cast<CommClause>(node).Body);
        break;
      case Kind::kSelectStmt:
        walk(cast<SelectStmt>(node).Body);
        break;
      case Kind::kForStmt: {
        const auto& s = cast<ForStmt>(node);
        // Post is visited before Body, which is the written order and not the order of execution.
        walk(s.Init);
        walk(s.Cond);
        walk(s.Post);
        walk(s.Body);
        break;
      }
      case Kind::kRangeStmt: {
        const auto& s = cast<RangeStmt>(node);
        // Key and Value stand before the range operand in the source, although the operand is
        // evaluated first.
        walk(s.Key);
        walk(s.Value);
        walk(s.X);
        walk(s.Body);
        break;
      }
      case Kind::kImportSpec: {
        const auto& s = cast<ImportSpec>(node);
        walk(s.Doc);
        walk(s.Name);
        walk(s.Path);
        walk(s.Comment);
        break;
      }
      case Kind::kValueSpec: {
        const auto& s = cast<ValueSpec>(node);
        walk(s.Doc);
        list(s.Names);
        walk(s.Type);
        list(s.Values);
        walk(s.Comment);
        break;
      }
      case Kind::kTypeSpec: {
        const auto& s = cast<TypeSpec>(node);
        walk(s.Doc);
        walk(s.Name);
        walk(s.TypeParams);
        walk(s.Type);
        walk(s.Comment);
        break;
      }
      case Kind::kGenDecl: {
        const auto& d = cast<GenDecl>(node);
        walk(d.Doc);
        list(d.Specs);
        break;
      }
      case Kind::kFuncDecl: {
        const auto& d = cast<FuncDecl>(node);
        // The type comes after the receiver and name because its parameters do, yet its pos() is
        // the func keyword before them. Callers therefore cannot assume that positions grow from
        // one visited node to the next.
        walk(d.Doc);
        walk(d.Recv);
        walk(d.Name);
        walk(d.Type);
        walk(d.Body);
        break;
      }
      case Kind::kFile: {
        // Imports and Comments are not walked. Import specs are reached through their
        // declarations, so walking the list as well would visit them twice. Comment groups are
        // reached through Doc and Comment fields, so one attached to no node is not visited; use
        // File::Comments to see them all.
        const auto& f = cast<File>(node);
        walk(f.Doc);
        walk(f.Name);
        list(f.Decls);
        break;
      }
    }
  }
};

}  // namespace

// The Walker lives just for this call, so the reference to fn stays valid throughout. An exception
// thrown by fn ends the walk and reaches the caller.
void inspect(const Node* node, const std::function<bool(const Node*)>& fn) { Walker{fn}.walk(node); }

}  // namespace pivrawf::go::ast
