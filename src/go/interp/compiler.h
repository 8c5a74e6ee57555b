// The compiler from the checked syntax tree to the interpreter's nodes,
// shared by compile_expr.cc and compile_stmt.cc.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "go/interp/runtime.h"

namespace pivrawf::go::interp {

// Nodes both halves of the compiler make.
struct ZeroNode final : ExprNode {
  Runtime* rt;
  const types::Type* type;
  Value eval(Frame&) const override { return rt->zero(type); }
};

struct GlobalNode final : ExprNode {
  Value* cell;
  Value eval(Frame&) const override { return *cell; }
  Value* ref(Frame&) const override { return cell; }
};

// Argument evaluation for a call: one value per parameter, converted to
// the parameter's type; a variadic tail packed into one slice.
struct ArgPlan {
  NodeArray<const ExprNode*> fixed;  // already converted
  // f(g()) with a multi-valued g: its results converted at run time.
  const ExprNode* tuple = nullptr;
  NodeArray<const types::Type*> tupleFrom;
  // The variadic tail (when not spread with ...).
  bool packs = false;
  const types::Type* sliceType = nullptr;
  const types::Type* elemType = nullptr;
  NodeArray<const ExprNode*> extra;  // converted to the element type
  size_t nparams = 0;
  NodeArray<const types::Type*> paramTypes;  // for tuple conversion

  // Evaluates into out[0..nparams).
  void eval(Runtime& rt, Frame& f, Value* out, token::Pos pos) const;
};

// A field or element of a literal: its index and its value.
struct IndexedNode {
  uint32_t index;
  const ExprNode* x;
};

class Compiler {
 public:
  explicit Compiler(Runtime& rt);

  void compileProgram();

  // ---- expressions (compile_expr.cc) ----
  const ExprNode* expr(const ast::Expr* e);
  // The value of e as stored into a variable of type `target`: untyped nil
  // becomes target's zero, a concrete value is boxed for an interface,
  // and a struct or array that is not fresh is copied.
  const ExprNode* valueFor(const ast::Expr* e, const types::Type* target);
  const ExprNode* convertFor(const ExprNode* n, const types::Type* from, const types::Type* to);
  // n evaluated into a fresh copy (an aggregate that is also held elsewhere).
  const ExprNode* copyOf(const ExprNode* n);
  const ExprNode* constant(const types::TypeAndValue& tv, token::Pos pos);
  const ExprNode* constantValue(const constant::Value& c, const types::Type* type, token::Pos pos);
  const ExprNode* varRef(const types::Var* v, token::Pos pos);
  const ExprNode* ident(const ast::Ident* id);
  const ExprNode* selector(const ast::SelectorExpr* e);
  const ExprNode* call(const ast::CallExpr* e);
  const ExprNode* builtinCall(const ast::CallExpr* e, types::BuiltinId id);
  const ExprNode* compositeLit(const ast::CompositeLit* e, const types::Type* t);
  const ExprNode* funcLit(const ast::FuncLit* e);
  const ExprNode* binary(const ast::BinaryExpr* e);
  const ExprNode* binaryOp(token::Token op, const ExprNode* x, const ExprNode* y, const types::Type* xt,
                           const types::Type* yt, token::Pos pos);
  const ExprNode* unary(const ast::UnaryExpr* e);
  const ExprNode* index(const ast::IndexExpr* e);
  const ExprNode* sliceExpr(const ast::SliceExpr* e);
  const ExprNode* typeAssert(const ast::TypeAssertExpr* e);
  const ExprNode* methodValue(const ast::SelectorExpr* e, const types::Selection& sel);
  ArgPlan arguments(const ast::CallExpr* e, const types::Signature* sig, bool native);
  // The receiver of a method call x.M: its address for pointer methods.
  const ExprNode* receiver(const ast::Expr* x, const types::Selection& sel);

  // ---- statements (compile_stmt.cc) ----
  const StmtNode* stmt(const ast::Stmt* s);
  const StmtNode* block(std::span<ast::Stmt* const> list, token::Pos pos);
  FuncCode* function(const types::FuncInfo* info, std::string name, token::Pos pos);
  void compileFunctionBody(FuncCode* code, const types::FuncInfo* info);
  const StmtNode* assign(const ast::AssignStmt* s);
  const StmtNode* define(std::span<ast::Expr* const> lhs, std::span<ast::Expr* const> rhs, token::Pos pos);
  const StmtNode* declStmt(const ast::DeclStmt* s);
  const StmtNode* forStmt(const ast::ForStmt* s, std::string_view label);
  const StmtNode* rangeStmt(const ast::RangeStmt* s, std::string_view label);
  const StmtNode* switchStmt(const ast::SwitchStmt* s, std::string_view label);
  const StmtNode* typeSwitchStmt(const ast::TypeSwitchStmt* s, std::string_view label);
  const StmtNode* deferStmt(const ast::DeferStmt* s);
  const StmtNode* returnStmt(const ast::ReturnStmt* s);
  void compileInits();

  // ---- helpers ----
  template <class T>
  T* node(token::Pos pos) {
    T* raw = rt.nodes.make<T>();
    raw->pos = pos;
    return raw;
  }
  template <class T>
  T* stmtNode(token::Pos pos) {
    T* raw = rt.nodes.make<T>();
    raw->pos = pos;
    return raw;
  }
  const types::TypeAndValue& tv(const ast::Expr* e) const;
  const types::Type* typeOf(const ast::Expr* e) const { return tv(e).type; }
  int newTemp();
  const types::Var* varOf(const ast::Ident* id) const;

  Runtime& rt;
  const types::Info& info;
  const types::FuncInfo* fi = nullptr;
  FuncCode* code = nullptr;
  std::unordered_map<std::string_view, const void*> labelTargets;
  std::string_view pendingLabel;
  // The fields or elements of the literals being compiled, innermost last.
  std::vector<IndexedNode> literalScratch;
};

}  // namespace pivrawf::go::interp
