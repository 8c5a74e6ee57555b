// The Go syntax tree.
//
// The tree mirrors Go's go/ast: the same node types with the same field
// names (X, Lbrace, Elts, ...), so a reader who knows go/ast can read and
// edit it. Every node records the positions of its tokens as token::Pos
// values of the file it came from; a node built by a program (an edit)
// has kNoPos positions and the printer lays it out from its neighbours.
//
// Memory: nodes and the strings they hold live in an Arena owned by
// whoever parsed the file (see parser::ParsedFile). Child links are plain
// pointers into the same arena. Use Arena::make<T>() to create nodes for
// an edit and Arena::text() to keep new identifier or literal text alive.
//
// Kinds: every node carries its Kind; ast::as<T>(node) is the checked
// downcast (nullptr when the node is not a T), like a Go type assertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/arena.h"
#include "go/token.h"

namespace pivrawf::go::ast {

using token::Pos;
using token::Token;

enum class Kind : uint8_t {
  // comments
  kComment,
  kCommentGroup,
  // fields
  kField,
  kFieldList,
  // expressions and types
  kBadExpr,
  kIdent,
  kEllipsis,
  kBasicLit,
  kFuncLit,
  kCompositeLit,
  kParenExpr,
  kSelectorExpr,
  kIndexExpr,
  kIndexListExpr,
  kSliceExpr,
  kTypeAssertExpr,
  kCallExpr,
  kStarExpr,
  kUnaryExpr,
  kBinaryExpr,
  kKeyValueExpr,
  kArrayType,
  kStructType,
  kFuncType,
  kInterfaceType,
  kMapType,
  kChanType,
  // statements
  kBadStmt,
  kDeclStmt,
  kEmptyStmt,
  kLabeledStmt,
  kExprStmt,
  kSendStmt,
  kIncDecStmt,
  kAssignStmt,
  kGoStmt,
  kDeferStmt,
  kReturnStmt,
  kBranchStmt,
  kBlockStmt,
  kIfStmt,
  kCaseClause,
  kSwitchStmt,
  kTypeSwitchStmt,
  kCommClause,
  kSelectStmt,
  kForStmt,
  kRangeStmt,
  // import, value and type specs
  kImportSpec,
  kValueSpec,
  kTypeSpec,
  // declarations
  kBadDecl,
  kGenDecl,
  kFuncDecl,
  // the file
  kFile,
};

class Arena;

// A list of child nodes: a view of elements that live in the arena of the
// tree (or, for a list made outside any tree, in storage its maker keeps
// alive). A list owns nothing, so nodes need no destructor and die with
// their arena at once. Reading is like a std::vector's; growing a list
// takes the arena its new room comes from.
template <class T>
class NodeList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  NodeList() = default;
  // A view of n elements at data, kept alive by the caller.
  NodeList(T* data, size_t n) : data_(data), size_(static_cast<uint32_t>(n)), cap_(static_cast<uint32_t>(n)) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  // Drops the elements from i on (the room stays).
  void truncate(size_t i) {
    if (i < size_) size_ = static_cast<uint32_t>(i);
  }
  // Growing: room comes from the arena when the list is full.
  void push_back(Arena& arena, T x);
  void insert(Arena& arena, const T* at, T x);

 private:
  void grow(Arena& arena);

  T* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t cap_ = 0;
};

// The base of every node.
struct Node {
  const Kind kind;

  // The position of the node's first character, and of the character
  // immediately after it (Go's Pos() and End(), with the same arithmetic).
  Pos pos() const;
  Pos end() const;

  // The number the arena gave the node when it made it (1, 2, ... in the
  // order of creation), so that later stages can keep facts about nodes
  // in dense tables; 0 for a node made elsewhere, a copy, or past the
  // 2^24th node of an arena. Not unique across arenas.
  uint32_t serial() const {
    return uint32_t{serial_[0]} | uint32_t{serial_[1]} << 8 | uint32_t{serial_[2]} << 16;
  }

 protected:
  explicit Node(Kind k) : kind(k) {}
  Node(const Node& other) : kind(other.kind) {}
  ~Node() = default;

 private:
  friend class Arena;
  // Kept in the padding after kind, so nodes are no larger for it.
  uint8_t serial_[3] = {0, 0, 0};
};

struct Expr : Node {
 protected:
  using Node::Node;
};
struct Stmt : Node {
 protected:
  using Node::Node;
};
struct Spec : Node {
 protected:
  using Node::Node;
};
struct Decl : Node {
 protected:
  using Node::Node;
};

bool isExpr(Kind k);
bool isStmt(Kind k);
bool isSpec(Kind k);
bool isDecl(Kind k);

// The checked downcast: the node as a T, or nullptr.
template <class T>
T* as(Node* n) {
  return n != nullptr && n->kind == T::kKind ? static_cast<T*>(n) : nullptr;
}
template <class T>
const T* as(const Node* n) {
  return n != nullptr && n->kind == T::kKind ? static_cast<const T*>(n) : nullptr;
}
template <class T>
bool is(const Node* n) {
  return n != nullptr && n->kind == T::kKind;
}

#define PIVRAWF_GO_NODE(Name, Base)             \
  static constexpr ::pivrawf::go::ast::Kind kKind = ::pivrawf::go::ast::Kind::k##Name; \
  Name() : ::pivrawf::go::ast::Base(kKind) {}

struct Ident;
struct BasicLit;
struct FuncType;
struct BlockStmt;

// ---------------------------------------------------------------------------
// Comments

// A single //-style or /*-style comment; Text includes the markers and,
// for //-style comments, no trailing newline.
struct Comment final : Node {
  PIVRAWF_GO_NODE(Comment, Node)
  Pos Slash = token::kNoPos;
  std::string_view Text;
};

// A sequence of comments with no other tokens and no empty lines between.
struct CommentGroup final : Node {
  PIVRAWF_GO_NODE(CommentGroup, Node)
  NodeList<Comment*> List;  // never empty

  // The text of the comment without markers, as Go's CommentGroup.Text():
  // leading and trailing blank lines removed, runs of blank lines
  // collapsed, directive lines (//go:build, //line ...) dropped.
  std::string text() const;
};

// ---------------------------------------------------------------------------
// Fields

// A field in a struct, a method in an interface, a parameter or a result.
struct Field final : Node {
  PIVRAWF_GO_NODE(Field, Node)
  CommentGroup* Doc = nullptr;
  NodeList<Ident*> Names;  // or empty
  Expr* Type = nullptr;              // or nullptr
  BasicLit* Tag = nullptr;    // or nullptr
  CommentGroup* Comment = nullptr;   // line comment, or nullptr
};

// A list of fields enclosed by parentheses, braces or brackets.
struct FieldList final : Node {
  PIVRAWF_GO_NODE(FieldList, Node)
  Pos Opening = token::kNoPos;
  NodeList<Field*> List;
  Pos Closing = token::kNoPos;

  // Parameters or fields counted by name (an unnamed one counts once).
  int numFields() const;
};

// ---------------------------------------------------------------------------
// Expressions and types

struct BadExpr final : Expr {
  PIVRAWF_GO_NODE(BadExpr, Expr)
  Pos From = token::kNoPos;
  Pos To = token::kNoPos;
};

struct Ident final : Expr {
  PIVRAWF_GO_NODE(Ident, Expr)
  Pos NamePos = token::kNoPos;
  std::string_view Name;
};

// "..." in a parameter list or an array type [...]T.
struct Ellipsis final : Expr {
  PIVRAWF_GO_NODE(Ellipsis, Expr)
  Pos EllipsisPos = token::kNoPos;  // Go's Ellipsis.Ellipsis
  Expr* Elt = nullptr;  // or nullptr
};

// A literal of basic type: Kind is kInt, kFloat, kImag, kChar or kString;
// Value is the literal as written (with quotes).
struct BasicLit final : Expr {
  PIVRAWF_GO_NODE(BasicLit, Expr)
  Pos ValuePos = token::kNoPos;
  Token Kind = Token::kIllegal;
  std::string_view Value;
};

struct FuncLit final : Expr {
  PIVRAWF_GO_NODE(FuncLit, Expr)
  FuncType* Type = nullptr;
  BlockStmt* Body = nullptr;
};

struct CompositeLit final : Expr {
  PIVRAWF_GO_NODE(CompositeLit, Expr)
  Expr* Type = nullptr;  // or nullptr
  Pos Lbrace = token::kNoPos;
  NodeList<Expr*> Elts;
  Pos Rbrace = token::kNoPos;
  bool Incomplete = false;  // elements were removed from Elts
};

struct ParenExpr final : Expr {
  PIVRAWF_GO_NODE(ParenExpr, Expr)
  Pos Lparen = token::kNoPos;
  Expr* X = nullptr;
  Pos Rparen = token::kNoPos;
};

// The expression inside any number of parentheses (Go's ast.Unparen).
inline Expr* unparen(Expr* e) {
  while (ParenExpr* p = as<ParenExpr>(e)) e = p->X;
  return e;
}
inline const Expr* unparen(const Expr* e) { return unparen(const_cast<Expr*>(e)); }

struct SelectorExpr final : Expr {
  PIVRAWF_GO_NODE(SelectorExpr, Expr)
  Expr* X = nullptr;
  Ident* Sel = nullptr;
};

struct IndexExpr final : Expr {
  PIVRAWF_GO_NODE(IndexExpr, Expr)
  Expr* X = nullptr;
  Pos Lbrack = token::kNoPos;
  Expr* Index = nullptr;
  Pos Rbrack = token::kNoPos;
};

// A generic instantiation with several type arguments: X[A, B].
struct IndexListExpr final : Expr {
  PIVRAWF_GO_NODE(IndexListExpr, Expr)
  Expr* X = nullptr;
  Pos Lbrack = token::kNoPos;
  NodeList<Expr*> Indices;
  Pos Rbrack = token::kNoPos;
};

struct SliceExpr final : Expr {
  PIVRAWF_GO_NODE(SliceExpr, Expr)
  Expr* X = nullptr;
  Pos Lbrack = token::kNoPos;
  Expr* Low = nullptr;   // or nullptr
  Expr* High = nullptr;  // or nullptr
  Expr* Max = nullptr;   // or nullptr
  bool Slice3 = false;
  Pos Rbrack = token::kNoPos;
};

// X.(Type); Type is nullptr for X.(type) in a type switch.
struct TypeAssertExpr final : Expr {
  PIVRAWF_GO_NODE(TypeAssertExpr, Expr)
  Expr* X = nullptr;
  Pos Lparen = token::kNoPos;
  Expr* Type = nullptr;
  Pos Rparen = token::kNoPos;
};

struct CallExpr final : Expr {
  PIVRAWF_GO_NODE(CallExpr, Expr)
  Expr* Fun = nullptr;
  Pos Lparen = token::kNoPos;
  NodeList<Expr*> Args;
  Pos Ellipsis = token::kNoPos;  // position of "..." (kNoPos if none)
  Pos Rparen = token::kNoPos;
};

// *X: a pointer type or a dereference.
struct StarExpr final : Expr {
  PIVRAWF_GO_NODE(StarExpr, Expr)
  Pos Star = token::kNoPos;
  Expr* X = nullptr;
};

struct UnaryExpr final : Expr {
  PIVRAWF_GO_NODE(UnaryExpr, Expr)
  Pos OpPos = token::kNoPos;
  Token Op = Token::kIllegal;
  Expr* X = nullptr;
};

struct BinaryExpr final : Expr {
  PIVRAWF_GO_NODE(BinaryExpr, Expr)
  Expr* X = nullptr;
  Pos OpPos = token::kNoPos;
  Token Op = Token::kIllegal;
  Expr* Y = nullptr;
};

// Key: Value in a composite literal.
struct KeyValueExpr final : Expr {
  PIVRAWF_GO_NODE(KeyValueExpr, Expr)
  Expr* Key = nullptr;
  Pos Colon = token::kNoPos;
  Expr* Value = nullptr;
};

// [Len]Elt; Len is nullptr for a slice type, an Ellipsis for [...]T.
struct ArrayType final : Expr {
  PIVRAWF_GO_NODE(ArrayType, Expr)
  Pos Lbrack = token::kNoPos;
  Expr* Len = nullptr;
  Expr* Elt = nullptr;
};

struct StructType final : Expr {
  PIVRAWF_GO_NODE(StructType, Expr)
  Pos Struct = token::kNoPos;
  FieldList* Fields = nullptr;
  bool Incomplete = false;
};

// A function type; Func is kNoPos for a method in an interface.
struct FuncType final : Expr {
  PIVRAWF_GO_NODE(FuncType, Expr)
  Pos Func = token::kNoPos;
  FieldList* TypeParams = nullptr;  // or nullptr
  FieldList* Params = nullptr;
  FieldList* Results = nullptr;  // or nullptr
};

struct InterfaceType final : Expr {
  PIVRAWF_GO_NODE(InterfaceType, Expr)
  Pos Interface = token::kNoPos;
  FieldList* Methods = nullptr;
  bool Incomplete = false;
};

struct MapType final : Expr {
  PIVRAWF_GO_NODE(MapType, Expr)
  Pos Map = token::kNoPos;
  Expr* Key = nullptr;
  Expr* Value = nullptr;
};

enum ChanDir : uint8_t { kSend = 1, kRecv = 2 };

struct ChanType final : Expr {
  PIVRAWF_GO_NODE(ChanType, Expr)
  Pos Begin = token::kNoPos;  // "chan" or "<-" (whichever comes first)
  Pos Arrow = token::kNoPos;  // or kNoPos
  uint8_t Dir = kSend | kRecv;
  Expr* Value = nullptr;
};

// ---------------------------------------------------------------------------
// Statements

struct BadStmt final : Stmt {
  PIVRAWF_GO_NODE(BadStmt, Stmt)
  Pos From = token::kNoPos;
  Pos To = token::kNoPos;
};

struct DeclStmt final : Stmt {
  PIVRAWF_GO_NODE(DeclStmt, Stmt)
  ast::Decl* Decl = nullptr;  // a GenDecl with CONST, TYPE or VAR
};

// An explicit ";" or one implied by a newline or a closing brace.
struct EmptyStmt final : Stmt {
  PIVRAWF_GO_NODE(EmptyStmt, Stmt)
  Pos Semicolon = token::kNoPos;
  bool Implicit = false;
};

struct LabeledStmt final : Stmt {
  PIVRAWF_GO_NODE(LabeledStmt, Stmt)
  Ident* Label = nullptr;
  Pos Colon = token::kNoPos;
  ast::Stmt* Stmt = nullptr;
};

struct ExprStmt final : Stmt {
  PIVRAWF_GO_NODE(ExprStmt, Stmt)
  Expr* X = nullptr;
};

struct SendStmt final : Stmt {
  PIVRAWF_GO_NODE(SendStmt, Stmt)
  Expr* Chan = nullptr;
  Pos Arrow = token::kNoPos;
  Expr* Value = nullptr;
};

struct IncDecStmt final : Stmt {
  PIVRAWF_GO_NODE(IncDecStmt, Stmt)
  Expr* X = nullptr;
  Pos TokPos = token::kNoPos;
  Token Tok = Token::kInc;  // kInc or kDec
};

// An assignment or a short variable declaration (Tok is kDefine).
struct AssignStmt final : Stmt {
  PIVRAWF_GO_NODE(AssignStmt, Stmt)
  NodeList<Expr*> Lhs;
  Pos TokPos = token::kNoPos;
  Token Tok = Token::kAssign;
  NodeList<Expr*> Rhs;
};

struct GoStmt final : Stmt {
  PIVRAWF_GO_NODE(GoStmt, Stmt)
  Pos Go = token::kNoPos;
  CallExpr* Call = nullptr;
};

struct DeferStmt final : Stmt {
  PIVRAWF_GO_NODE(DeferStmt, Stmt)
  Pos Defer = token::kNoPos;
  CallExpr* Call = nullptr;
};

struct ReturnStmt final : Stmt {
  PIVRAWF_GO_NODE(ReturnStmt, Stmt)
  Pos Return = token::kNoPos;
  NodeList<Expr*> Results;
};

// break, continue, goto or fallthrough.
struct BranchStmt final : Stmt {
  PIVRAWF_GO_NODE(BranchStmt, Stmt)
  Pos TokPos = token::kNoPos;
  Token Tok = Token::kBreak;
  Ident* Label = nullptr;  // or nullptr
};

struct BlockStmt final : Stmt {
  PIVRAWF_GO_NODE(BlockStmt, Stmt)
  Pos Lbrace = token::kNoPos;
  NodeList<Stmt*> List;
  Pos Rbrace = token::kNoPos;
};

struct IfStmt final : Stmt {
  PIVRAWF_GO_NODE(IfStmt, Stmt)
  Pos If = token::kNoPos;
  Stmt* Init = nullptr;  // or nullptr
  Expr* Cond = nullptr;
  BlockStmt* Body = nullptr;
  Stmt* Else = nullptr;  // or nullptr
};

// A case of an expression or type switch; List is empty for default.
struct CaseClause final : Stmt {
  PIVRAWF_GO_NODE(CaseClause, Stmt)
  Pos Case = token::kNoPos;
  NodeList<Expr*> List;
  Pos Colon = token::kNoPos;
  NodeList<Stmt*> Body;
};

struct SwitchStmt final : Stmt {
  PIVRAWF_GO_NODE(SwitchStmt, Stmt)
  Pos Switch = token::kNoPos;
  Stmt* Init = nullptr;  // or nullptr
  Expr* Tag = nullptr;   // or nullptr
  BlockStmt* Body = nullptr;  // CaseClauses only
};

struct TypeSwitchStmt final : Stmt {
  PIVRAWF_GO_NODE(TypeSwitchStmt, Stmt)
  Pos Switch = token::kNoPos;
  Stmt* Init = nullptr;    // or nullptr
  Stmt* Assign = nullptr;  // x := y.(type) or y.(type)
  BlockStmt* Body = nullptr;
};

// A case of a select statement; Comm is nullptr for default.
struct CommClause final : Stmt {
  PIVRAWF_GO_NODE(CommClause, Stmt)
  Pos Case = token::kNoPos;
  Stmt* Comm = nullptr;
  Pos Colon = token::kNoPos;
  NodeList<Stmt*> Body;
};

struct SelectStmt final : Stmt {
  PIVRAWF_GO_NODE(SelectStmt, Stmt)
  Pos Select = token::kNoPos;
  BlockStmt* Body = nullptr;  // CommClauses only
};

struct ForStmt final : Stmt {
  PIVRAWF_GO_NODE(ForStmt, Stmt)
  Pos For = token::kNoPos;
  Stmt* Init = nullptr;  // or nullptr
  Expr* Cond = nullptr;  // or nullptr
  Stmt* Post = nullptr;  // or nullptr
  BlockStmt* Body = nullptr;
};

struct RangeStmt final : Stmt {
  PIVRAWF_GO_NODE(RangeStmt, Stmt)
  Pos For = token::kNoPos;
  Expr* Key = nullptr;    // or nullptr
  Expr* Value = nullptr;  // or nullptr
  Pos TokPos = token::kNoPos;  // invalid if Key == nullptr
  Token Tok = Token::kIllegal;  // kIllegal if Key == nullptr, kAssign, kDefine
  Expr* X = nullptr;
  BlockStmt* Body = nullptr;
};

// ---------------------------------------------------------------------------
// Import, value and type specs; declarations

struct ImportSpec final : Spec {
  PIVRAWF_GO_NODE(ImportSpec, Spec)
  CommentGroup* Doc = nullptr;
  Ident* Name = nullptr;  // local package name (including "."), or nullptr
  BasicLit* Path = nullptr;
  CommentGroup* Comment = nullptr;
  Pos EndPos = token::kNoPos;  // end of spec (overrides Path's end if set)
};

// A constant or variable declaration.
struct ValueSpec final : Spec {
  PIVRAWF_GO_NODE(ValueSpec, Spec)
  CommentGroup* Doc = nullptr;
  NodeList<Ident*> Names;
  Expr* Type = nullptr;  // or nullptr
  NodeList<Expr*> Values;
  CommentGroup* Comment = nullptr;
};

struct TypeSpec final : Spec {
  PIVRAWF_GO_NODE(TypeSpec, Spec)
  CommentGroup* Doc = nullptr;
  Ident* Name = nullptr;
  FieldList* TypeParams = nullptr;  // or nullptr
  Pos Assign = token::kNoPos;       // position of '=', if any
  Expr* Type = nullptr;
  CommentGroup* Comment = nullptr;
};

struct BadDecl final : Decl {
  PIVRAWF_GO_NODE(BadDecl, Decl)
  Pos From = token::kNoPos;
  Pos To = token::kNoPos;
};

// import, const, type or var, with or without parentheses.
struct GenDecl final : Decl {
  PIVRAWF_GO_NODE(GenDecl, Decl)
  CommentGroup* Doc = nullptr;
  Pos TokPos = token::kNoPos;
  Token Tok = Token::kIllegal;
  Pos Lparen = token::kNoPos;
  NodeList<Spec*> Specs;
  Pos Rparen = token::kNoPos;
};

struct FuncDecl final : Decl {
  PIVRAWF_GO_NODE(FuncDecl, Decl)
  CommentGroup* Doc = nullptr;
  FieldList* Recv = nullptr;  // or nullptr for functions
  Ident* Name = nullptr;
  FuncType* Type = nullptr;  // Type.Func is the position of "func"
  BlockStmt* Body = nullptr;  // or nullptr for an external function
};

// A Go source file. Comments lists every comment group of the file in
// source order; Doc, Field::Comment etc. point into it.
struct File final : Node {
  PIVRAWF_GO_NODE(File, Node)
  CommentGroup* Doc = nullptr;
  Pos Package = token::kNoPos;
  Ident* Name = nullptr;
  NodeList<Decl*> Decls;
  NodeList<ImportSpec*> Imports;
  NodeList<CommentGroup*> Comments;
};

#undef PIVRAWF_GO_NODE

// ---------------------------------------------------------------------------
// Storage

// Owns nodes, their lists and text, all bump-allocated and released
// together when the arena goes away.
class Arena {
 public:
  template <class T>
  T* make() {
    static_assert(std::is_base_of_v<Node, T>);
    T* node = mem_.make<T>();
    if (++count_ < (uint32_t{1} << 24)) {
      node->serial_[0] = static_cast<uint8_t>(count_);
      node->serial_[1] = static_cast<uint8_t>(count_ >> 8);
      node->serial_[2] = static_cast<uint8_t>(count_ >> 16);
    }
    return node;
  }

  // Nodes made so far; serials are at most this.
  size_t nodeCount() const { return count_; }

  // A list holding a copy of items, with its room in the arena.
  template <class T>
  NodeList<T> list(std::span<const T> items) {
    if (items.empty()) return {};
    T* p = static_cast<T*>(mem_.allocate(items.size() * sizeof(T), alignof(T)));
    std::copy(items.begin(), items.end(), p);
    return NodeList<T>(p, items.size());
  }
  template <class T>
  NodeList<T> list(const std::vector<T>& items) {
    return list(std::span<const T>(items.data(), items.size()));
  }
  template <class T>
  NodeList<T> list(std::initializer_list<T> items) {
    return list(std::span<const T>(items.begin(), items.size()));
  }
  // Uninitialised room for n list elements.
  template <class T>
  T* room(size_t n) {
    return static_cast<T*>(mem_.allocate(n * sizeof(T), alignof(T)));
  }

  // A copy of `s` that lives as long as the arena.
  std::string_view text(std::string_view s);

  // Convenience constructors for edits (positions kNoPos).
  Ident* ident(std::string_view name);
  BasicLit* stringLit(std::string_view quotedValue);

 private:
  BumpArena mem_;
  uint32_t count_ = 0;
};

template <class T>
void NodeList<T>::grow(Arena& arena) {
  uint32_t cap = cap_ < 4 ? 4 : cap_ * 2;
  T* p = arena.room<T>(cap);
  std::copy(data_, data_ + size_, p);
  data_ = p;
  cap_ = cap;
}

template <class T>
void NodeList<T>::push_back(Arena& arena, T x) {
  if (size_ == cap_) grow(arena);
  data_[size_++] = x;
}

template <class T>
void NodeList<T>::insert(Arena& arena, const T* at, T x) {
  size_t i = static_cast<size_t>(at - data_);
  if (size_ == cap_) grow(arena);
  std::copy_backward(data_ + i, data_ + size_, data_ + size_ + 1);
  data_[i] = x;
  ++size_;
}

// ---------------------------------------------------------------------------
// Traversal

// Calls fn for node and, while fn returns true, for each child in source
// order (Go's ast.Inspect without the closing nil call). Null children are
// skipped.
void inspect(const Node* node, const std::function<bool(const Node*)>& fn);

// Go's ast.IsExported-style check used for directive comments: a comment
// text after "//" such as "go:build" or "line ".
bool isDirective(std::string_view c);

// Sorts the imports of each parenthesised import block, keeping groups
// separated by blank lines apart and dropping exact duplicates (Go's
// ast.SortImports). Adjusts positions and the file's line table so the
// printer lays the result out as gofmt does.
void sortImports(token::File& fset, File& f);

}  // namespace pivrawf::go::ast
