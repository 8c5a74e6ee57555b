// The checker's internal state, shared by check_decl.cc, check_expr.cc,
// check_stmt.cc and check_builtin.cc.
#pragma once

#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "go/types/check.h"

namespace pivrawf::go::types {

struct Operand {
  Mode mode = Mode::kInvalid;
  const ast::Expr* expr = nullptr;
  const Type* type = nullptr;
  constant::Value val;
  BuiltinId builtin = BuiltinId::kLen;

  bool invalid() const { return mode == Mode::kInvalid; }
};

// A package-level declaration, resolved on first use.
struct DeclInfo {
  enum class Kind { kConst, kVar, kType, kFunc };
  Kind kind = Kind::kVar;
  Object* obj = nullptr;
  Scope* fileScope = nullptr;
  // const and var: the spec, the type and the value expression for this
  // name (consts repeat the previous spec's when they have none).
  const ast::ValueSpec* spec = nullptr;
  const ast::Expr* typeExpr = nullptr;
  const ast::Expr* init = nullptr;
  std::vector<Var*> lhs;  // vars sharing one multi-value initialiser
  int iota = 0;
  const ast::TypeSpec* typeSpec = nullptr;
  const ast::FuncDecl* funcDecl = nullptr;
  std::set<Object*> deps;  // package-level vars and funcs used
  int color = 0;           // 0 white, 1 grey (in progress), 2 black
};

// Where an expression's value goes, for messages ("in assignment",
// "in argument to f"); the text is put together only for a message.
struct Context {
  Context(std::string_view t) : text(t) {}
  Context(const char* t) : text(t) {}
  // The text followed by the expression e as written ("argument to f").
  Context(std::string_view t, const ast::Expr* e) : text(t), expr(e) {}
  std::string str() const { return expr != nullptr ? std::string(text) + exprString(expr) : std::string(text); }
  std::string_view text;
  const ast::Expr* expr = nullptr;
};

class Checker {
 public:
  Checker(const parser::ParsedFile& file, Universe& universe, Checked& out, int maxErrors);

  void checkFile(Package* host);
  // Declarations only (no bodies): the host package's description.
  void checkDeclarations(Package* pkg, Scope* fileScope, const ast::File* file);
  bool failed() const { return !errors_.empty() || !rejections_.empty(); }
  Error result() const;

  // ---- errors ----
  void error(token::Pos pos, std::string msg);
  void errorf(token::Pos pos, std::string msg) { error(pos, std::move(msg)); }
  void unsupported(token::Pos pos, std::string_view what);
  void reject(token::Pos pos, std::string msg);
  std::string operandString(const Operand& x) const;

  // ---- declarations (check_decl.cc) ----
  void collectObjects(const ast::File* file, Scope* fileScope, bool hostMode);
  void objDecl(Object* obj);
  void constDecl(DeclInfo* d);
  void varDecl(DeclInfo* d);
  void typeDecl(DeclInfo* d);
  void funcDecl(DeclInfo* d);
  void collectMethods();
  void validTypes();
  void computeInitOrder();
  void declareLocal(const ast::GenDecl* decl);
  void declareVar(Scope* scope, const ast::Ident* id, Var* v);
  void declareObj(Scope* scope, const ast::Ident* id, Object* obj);
  Var* newLocalVar(const ast::Ident* id, const Type* type);
  void funcBody(FuncInfo* fi, const ast::FuncType* ftype, const ast::BlockStmt* body, Var* recv,
                const std::vector<Var*>& params, const std::vector<Var*>& results);
  FuncInfo* newFuncInfo(const ast::Node* node);
  void reportUnused();

  // ---- types (check_expr.cc) ----
  const Type* typExpr(const ast::Expr* e);
  const Type* typExprInternal(const ast::Expr* e, const Named* def);
  const Signature* funcType(const ast::FuncType* ft, std::vector<Var*>* params, std::vector<Var*>* results,
                            bool* namedResults);
  const Type* structType(const ast::StructType* st);
  const Type* interfaceType(const ast::InterfaceType* it);
  int64_t arrayLength(const ast::Expr* e);

  // ---- expressions (check_expr.cc) ----
  void rawExpr(Operand& x, const ast::Expr* e, const Type* hint);
  void exprInternal(Operand& x, const ast::Expr* e, const Type* hint);
  void expr(Operand& x, const ast::Expr* e);                // single value, no type
  void exprWithHint(Operand& x, const ast::Expr* e, const Type* hint);
  void multiExpr(std::vector<Operand>& xs, const ast::Expr* e);  // comma-ok and multi-value calls
  void exprOrType(Operand& x, const ast::Expr* e);
  void ident(Operand& x, const ast::Ident* id, bool wantType);
  void selector(Operand& x, const ast::SelectorExpr* e);
  void compositeLit(Operand& x, const ast::CompositeLit* e, const Type* hint);
  void indexExpr(Operand& x, const ast::IndexExpr* e);
  void sliceExpr(Operand& x, const ast::SliceExpr* e);
  void unary(Operand& x, const ast::UnaryExpr* e, const Type* hint);
  void binary(Operand& x, const ast::Expr* e, const ast::Expr* lhs, const ast::Expr* rhs, token::Token op,
              token::Pos opPos);
  void shift(Operand& x, Operand& y, const ast::Expr* e, token::Token op);
  void comparison(Operand& x, Operand& y, token::Token op, const ast::Expr* e);
  void callExpr(Operand& x, const ast::CallExpr* e);
  void conversion(Operand& x, const Type* t, const ast::Expr* e);
  void builtin(Operand& x, const ast::CallExpr* e, BuiltinId id);
  void arguments(const ast::CallExpr* call, const Signature* sig, std::vector<Operand>& args);
  void funcLit(Operand& x, const ast::FuncLit* e);
  void typeAssertion(Operand& x, const ast::TypeAssertExpr* e);
  bool index(const ast::Expr* e, int64_t max, int64_t* value);

  // ---- operand helpers ----
  void record(const Operand& x);
  // A string literal without escapes where a value of string type t is
  // wanted (a field, an element): recorded as checking it in full and
  // assigning it to t would record it (a constant of type t whose value is
  // a view of the literal), without the operand's round trip. Returns the
  // facts recorded; null, with nothing recorded, for any other expression
  // or type.
  TypeAndValue* plainStringInto(const ast::Expr* e, const Type* t);
  void updateType(const ast::Expr* e, const Type* t);
  void convertUntyped(Operand& x, const Type* target);
  void defaultType(Operand& x);
  bool representable(Operand& x, const Basic* t, std::string* cause);
  bool representableConst(const constant::Value& v, const Basic* t, constant::Value* rounded);
  bool assignableTo(Operand& x, const Type* t, std::string* cause);
  void assignment(Operand& x, const Type* t, Context ctx);
  bool convertible(Operand& x, const Type* t);
  void singleValue(Operand& x);
  void useExprs(std::span<ast::Expr* const> es);
  void markUsed(const ast::Expr* e);
  std::string implementsCause(const Type* t, const Interface* iface, const Type* ifaceType);

  // ---- statements (check_stmt.cc) ----
  void stmtList(std::span<ast::Stmt* const> list, int ctxFlags);
  void stmt(const ast::Stmt* s, int ctxFlags);
  void openScope(const ast::Node* n);
  void closeScope();
  void assignStmt(const ast::AssignStmt* s);
  void assignVar(const ast::Expr* lhs, Operand& x, Context ctx);
  const Type* lhsVar(const ast::Expr* lhs, Operand* z);
  void shortVarDecl(token::Pos pos, std::span<ast::Expr* const> lhs, std::span<ast::Expr* const> rhs);
  void initVars(std::span<Var* const> lhs, std::span<ast::Expr* const> rhs, token::Pos returnPos,
                Context ctx);
  void assignVars(std::span<ast::Expr* const> lhs, std::span<ast::Expr* const> rhs);
  void returnStmt(const ast::ReturnStmt* s);
  std::vector<Operand> multiValues(const ast::Expr* e, bool allowCommaOk);
  void assignError(std::span<ast::Expr* const> rhs, size_t l, size_t r);
  void ifStmt(const ast::IfStmt* s, int ctxFlags);
  void switchStmt(const ast::SwitchStmt* s, int ctxFlags);
  void typeSwitchStmt(const ast::TypeSwitchStmt* s, int ctxFlags);
  void forStmt(const ast::ForStmt* s, int ctxFlags);
  void rangeStmt(const ast::RangeStmt* s, int ctxFlags);
  void labels(const ast::BlockStmt* body);
  bool isTerminating(const ast::Stmt* s, std::string_view label);
  bool isTerminatingList(std::span<ast::Stmt* const> list, std::string_view label);
  bool hasBreak(const ast::Stmt* s, std::string_view label, bool implicit);
  void condition(const ast::Expr* cond, std::string_view what);

  // ---- state ----
  const parser::ParsedFile& file_;
  Universe& u_;
  Checked& out_;
  Info& info_;
  int maxErrors_;
  std::vector<std::pair<token::Pos, std::string>> errors_;
  // Rejected imports and unsupported features: when there are any, they
  // are the only errors reported (the rest follow from them).
  std::vector<std::pair<token::Pos, std::string>> rejections_;

  Package* pkg_ = nullptr;
  const HostPackage* host_ = nullptr;  // its description names the scripts in messages
  Scope* pkgScope_ = nullptr;
  Scope* scope_ = nullptr;
  FuncInfo* func_ = nullptr;
  DeclInfo* decl_ = nullptr;
  const constant::Value* iota_ = nullptr;
  std::unordered_map<const Object*, DeclInfo*> decls_;
  std::vector<std::unique_ptr<DeclInfo>> declStore_;
  std::vector<DeclInfo*> declOrder_;
  std::vector<const ast::FuncDecl*> methodDecls_;
  std::vector<Var*> localVars_;  // of the current top-level function, for the unused check
  std::vector<PkgName*> imports_;
  std::vector<Const*> dotImported_;
  bool dotImportUsed_ = false;
  const ast::ImportSpec* dotImport_ = nullptr;
  // Labels of the current function.
  std::unordered_map<std::string_view, Label*> labels_;
  // Labels of the enclosing statements, innermost last, with the labelled
  // statement (a for, range or switch) each names.
  std::vector<std::pair<std::string_view, const ast::Stmt*>> labelStack_;
  // Argument lists of finished calls, kept for reuse (a nested call takes
  // a list of its own).
  std::vector<std::vector<Operand>> spareArgLists_;
};

// Statement context flags.
enum : int {
  kBreakOk = 1,
  kContinueOk = 2,
  kFallthroughOk = 4,
  kFinalSwitchCase = 8,
  kInTypeSwitch = 16,
};

}  // namespace pivrawf::go::types
