// This file implements the checker's entry points, error reporting,
// package-level declarations (resolved lazily, in dependency order),
// methods, function bodies, the initialisation order of package
// variables and the host package's declarations.
#include <algorithm>
#include <functional>

#include "base/format.h"
#include "base/strings.h"
#include "go/host.h"
#include "go/strconv.h"
#include "go/types/checker_impl.h"

namespace pivrawf::go::types {

using token::Token;

// Keeps references only: the file, the universe and out must outlive the checker. info_ is an
// alias for out.info, so facts recorded while checking land directly in the result.
Checker::Checker(const parser::ParsedFile& file, Universe& universe, Checked& out, int maxErrors)
    : file_(file), u_(universe), out_(out), info_(out.info), maxErrors_(maxErrors) {}

// ---- Errors ----

void Checker::error(token::Pos pos, std::string msg) {
  // The cap counts errors in the order they are found, not by position. Once it is reached later
  // errors are dropped, even those that stand earlier in the file.
  if (static_cast<int>(errors_.size()) >= maxErrors_) return;
  errors_.emplace_back(pos, std::move(msg));
}

// The caller passes the subject together with its verb: "//go: directives are" becomes "//go:
// directives are not supported in ...", ending in the host's word for its scripts. host_ must be
// set before the first call.
void Checker::unsupported(token::Pos pos, std::string_view what) {
  reject(pos, std::string(what) + " not supported in " + std::string(host_->scripts));
}

// Rejections are kept apart from ordinary errors because result() lets them take precedence. Only
// the first one at a position is kept, so a construct rejected twice at the same place gives one
// line.
void Checker::reject(token::Pos pos, std::string msg) {
  for (const auto& r : rejections_) {
    if (r.first == pos) return;
  }
  if (static_cast<int>(rejections_.size()) < maxErrors_) rejections_.emplace_back(pos, std::move(msg));
}

Error Checker::result() const {
  // A single rejection hides all ordinary errors: with one rejected import and five type errors,
  // the text has one line. The type errors may merely follow from the rejected construct.
  auto list = rejections_.empty() ? errors_ : rejections_;
  if (list.empty()) return {};
  // Errors arrive in the order of the checker's phases, so they are sorted by position for the
  // reader. The sort is stable, which keeps two errors at the same position in the order they were
  // found.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += '\n';
    token::Position p = file_.file->position(list[i].first);
    text += p.isValid() ? p.toString() : std::string(file_.file->name());
    text += ": ";
    text += list[i].second;
  }
  return Error(std::move(text));
}

// ---- Entry points ----

Result<std::unique_ptr<Checked>> check(const parser::ParsedFile& file, std::unique_ptr<Universe> universe,
                                       Package* host, int maxErrors) {
  // The universe moves into the result before checking starts, so the objects made during the
  // check live as long as the result that points to them. If the check fails, out goes away and
  // takes the universe with it, including the host package made there; the caller must not use
  // host after a failure.
  auto out = std::make_unique<Checked>();
  out->universe = std::move(universe);
  // Facts about the file's nodes are kept by serial.
  size_t nodes = file.arena->nodeCount();
  out->info.types.reserve(nodes);
  out->info.uses.reserve(nodes);
  // Definitions are few (one per declared name): hashed, they take a
  // small table instead of one slot per node.
  out->info.defs.hashOnly();
  Checker c(file, *out->universe, *out, maxErrors);
  c.checkFile(host);
  if (c.failed()) return fail(c.result());
  return out;
}

// Runs the phases in an order that matters: imports, then all package-level names, then methods,
// then the types and values of the declarations, then bodies. Validity of recursive types,
// initialisation order and unused imports come last, because they need what the earlier phases
// record.
void Checker::checkFile(Package* host) {
  const ast::File* f = file_.ast;
  // Comes first because unsupported() and the import message below read host_->scripts.
  host_ = host->host;
  pkg_ = u_.make<Package>();
  pkg_->path = "main";
  pkg_->name = f->Name != nullptr ? f->Name->Name : "main";
  pkg_->scope = u_.newScope(u_.scope());
  pkgScope_ = pkg_->scope;
  out_.main = pkg_;
  // The file scope lies inside the package scope, so a lookup that starts here meets imported
  // names first, then the package's own names, then the universe.
  Scope* fileScope = u_.newScope(pkgScope_);
  scope_ = fileScope;

  for (const ast::CommentGroup* g : f->Comments) {
    for (const ast::Comment* c : g->List) {
      if (c->Text.starts_with("//go:")) unsupported(c->Slash, "//go: directives are");
    }
  }

  // Imports: only the host package.
  for (const ast::ImportSpec* spec : f->Imports) {
    // A path that cannot be unquoted is treated like an unknown one. The rejected import is
    // skipped entirely, so it declares no name and leaves out_.host as it was.
    auto path = go::unquote(spec->Path->Value);
    if (!path || *path != host->path) {
      reject(spec->Path->ValuePos,
             fmt::sprintf("import %s is not available: %s can import only %q", spec->Path->Value,
                          std::string(host_->scripts), std::string(host->path)));
      continue;
    }
    out_.host = host;
    std::string_view name = spec->Name != nullptr ? spec->Name->Name : host->name;
    // A blank import still sets out_.host above, but it declares no name and is not tracked for
    // the unused-import check.
    if (name == "_") continue;
    if (name == ".") {
      dotImport_ = spec;
      for (Object* o : host->scope->objects()) {
        if (!token::isExported(o->name)) continue;
        // insert() returns the object already in the scope under that name. Finding the very same
        // object means the package was dot-imported twice, which is no clash of names.
        if (Object* prev = fileScope->insert(o); prev != nullptr && prev != o) {
          error(spec->Path->ValuePos, fmt::sprintf("%s redeclared in this block", std::string(o->name)));
        }
      }
      continue;
    }
    PkgName* pn = u_.make<PkgName>();
    pn->name = name;
    pn->pos = spec->Name != nullptr ? spec->Name->NamePos : spec->Path->ValuePos;
    pn->imported = host;
    if (spec->Name != nullptr) info_.defs[spec->Name] = pn;
    // Importing the package twice under one name ends up here. The second PkgName is still added
    // to imports_ and so also goes through the unused check.
    if (fileScope->insert(pn) != nullptr) {
      error(pn->pos, fmt::sprintf("%s redeclared in this block", std::string(name)));
    }
    imports_.push_back(pn);
  }

  collectObjects(f, fileScope, false);
  // A package-level name may not also come from the dot import.
  if (dotImport_ != nullptr) {
    for (Object* o : pkgScope_->objects()) {
      if (fileScope->lookup(o->name) != nullptr) {
        error(o->pos, fmt::sprintf("%s already declared through dot-import of package %s (%q)", std::string(o->name),
                                   std::string(host->name), std::string(host->path)));
      }
    }
  }
  // Has to run before the loop below: an initialiser such as var x = T{}.M() needs the method list
  // of T to be filled when it is checked.
  collectMethods();
  for (DeclInfo* d : declOrder_) objDecl(d->obj);

  // Function bodies, with the package's declarations complete.
  for (DeclInfo* d : declOrder_) {
    if (d->kind != DeclInfo::Kind::kFunc) continue;
    funcDecl(d);
  }
  for (const ast::FuncDecl* fd : methodDecls_) {
    // A method whose receiver was refused in collectMethods() has no entry in defs, so its body is
    // skipped. A duplicate or blank-named method does have one, and its body is still checked.
    Object* const* def = info_.defs.find(fd->Name);
    if (def == nullptr || *def == nullptr) continue;
    Func* fn = static_cast<Func*>(*def);
    DeclInfo* d = decls_[fn];
    if (d != nullptr) funcDecl(d);
  }
  for (Func* fn : out_.initFuncs) {
    DeclInfo* d = decls_[fn];
    if (d != nullptr) funcDecl(d);
  }
  validTypes();
  // Needs the finished bodies. funcDecl() sets decl_ to the function being checked, and a variable
  // initialised by a call also depends on what the called function refers to.
  computeInitOrder();

  if (dotImport_ != nullptr && !dotImportUsed_) {
    error(dotImport_->Path->ValuePos, fmt::sprintf("%s imported and not used", std::string(dotImport_->Path->Value)));
  }
  for (PkgName* pn : imports_) {
    if (!pn->used) {
      std::string msg = fmt::sprintf("%q imported", std::string(pn->imported->path));
      // The alias is only worth naming when it differs from the package's own name.
      if (pn->name != pn->imported->name) msg += " as " + std::string(pn->name);
      error(pn->pos, msg + " and not used");
    }
  }
}

// ---- Collecting package-level objects ----

void Checker::declareObj(Scope* scope, const ast::Ident* id, Object* obj) {
  info_.defs[id] = obj;
  if (id->Name == "_") return;
  if (Object* prev = scope->insert(obj)) {
    (void)prev;
    error(id->NamePos, fmt::sprintf("%s redeclared in this block", std::string(id->Name)));
  }
}

// Creates an object and a DeclInfo for each name without looking at types or values, so
// declarations may refer to names further down the file. hostMode is for the generated host
// declarations: functions may lack a body, init is not special, and variable initialisers are
// dropped.
void Checker::collectObjects(const ast::File* file, Scope* fileScope, bool hostMode) {
  // Registers a declaration twice: decls_ finds it by object, declOrder_ keeps source order.
  // Methods and init functions are entered in decls_ alone, so loops over declOrder_ do not meet
  // them and checkFile() handles them separately.
  auto newDecl = [&](DeclInfo::Kind kind, Object* obj) {
    declStore_.push_back(std::make_unique<DeclInfo>());
    DeclInfo* d = declStore_.back().get();
    d->kind = kind;
    d->obj = obj;
    d->fileScope = fileScope;
    decls_[obj] = d;
    declOrder_.push_back(d);
    return d;
  };
  for (const ast::Decl* decl : file->Decls) {
    if (const ast::GenDecl* g = ast::as<ast::GenDecl>(decl)) {
      if (g->Tok == Token::kImport) continue;
      const ast::ValueSpec* last = nullptr;
      for (size_t si = 0; si < g->Specs.size(); ++si) {
        const ast::Spec* spec = g->Specs[si];
        if (const ast::ValueSpec* vs = ast::as<ast::ValueSpec>(spec)) {
          if (g->Tok == Token::kConst) {
            // last is the latest spec with a type or values of its own; a bare name repeats it. In
            // const ( A = iota; B; C ) the names B and C both take A's expression, but with iota 1
            // and 2, because iota is the index of the spec in the group.
            if (vs->Type != nullptr || !vs->Values.empty()) last = vs;
            const ast::ValueSpec* src = last != nullptr ? last : vs;
            for (size_t i = 0; i < vs->Names.size(); ++i) {
              Const* c = u_.make<Const>();
              c->name = vs->Names[i]->Name;
              c->pos = vs->Names[i]->NamePos;
              c->pkg = pkg_;
              DeclInfo* d = newDecl(DeclInfo::Kind::kConst, c);
              d->spec = vs;
              d->typeExpr = src->Type;
              d->iota = static_cast<int>(si);
              if (i < src->Values.size()) {
                d->init = src->Values[i];
              } else if (src->Values.empty()) {
                error(vs->Names[i]->NamePos, "missing init expr for const declaration");
              } else {
                error(vs->Names[i]->NamePos, "missing init expr for const declaration");
              }
              declareObj(pkgScope_, vs->Names[i], c);
            }
            // Tested only when the spec has its own values, since a repeated list was already
            // tested where it was written. For const a, b = 1, 2, 3 the error points at index 2,
            // the value 3.
            if (vs->Values.size() > vs->Names.size() && src == vs) {
              error(vs->Values[vs->Names.size()]->pos(), "extra init expr");
            }
          } else {
            std::vector<Var*> vars;
            for (const ast::Ident* id : vs->Names) {
              Var* v = u_.make<Var>();
              v->name = id->Name;
              v->pos = id->NamePos;
              v->pkg = pkg_;
              v->packageLevel = true;
              // The index is the variable's place in packageVars. Blank variables take a place
              // too, so the two stay in step.
              v->index = static_cast<int>(out_.packageVars.size());
              out_.packageVars.push_back(v);
              vars.push_back(v);
            }
            // One value for several names, as in var a, b = f(). Each name's DeclInfo gets the
            // same expression and the full list of variables, so whichever is resolved first can
            // declare them all. The count is not compared here, as it depends on what the
            // expression yields.
            bool shared = vs->Values.size() == 1 && vs->Names.size() > 1;
            if (!vs->Values.empty() && !shared && vs->Values.size() != vs->Names.size()) {
              error(vs->Names[0]->NamePos, fmt::sprintf("assignment mismatch: %d variable%s but %d value%s",
                                                         vs->Names.size(), vs->Names.size() == 1 ? "" : "s",
                                                         vs->Values.size(), vs->Values.size() == 1 ? "" : "s"));
            }
            for (size_t i = 0; i < vs->Names.size(); ++i) {
              DeclInfo* d = newDecl(DeclInfo::Kind::kVar, vars[i]);
              d->spec = vs;
              d->typeExpr = vs->Type;
              if (shared) {
                d->init = vs->Values[0];
                d->lhs = vars;
              } else if (i < vs->Values.size()) {
                d->init = vs->Values[i];
              }
              if (hostMode) d->init = nullptr;
              declareObj(pkgScope_, vs->Names[i], vars[i]);
            }
          }
        } else if (const ast::TypeSpec* ts = ast::as<ast::TypeSpec>(spec)) {
          if (ts->TypeParams != nullptr) unsupported(ts->TypeParams->Opening, "generic types are");
          TypeName* tn = u_.make<TypeName>();
          tn->name = ts->Name->Name;
          tn->pos = ts->Name->NamePos;
          tn->pkg = pkg_;
          tn->isAlias = token::isValid(ts->Assign);
          DeclInfo* d = newDecl(DeclInfo::Kind::kType, tn);
          d->typeSpec = ts;
          declareObj(pkgScope_, ts->Name, tn);
        }
      }
    } else if (const ast::FuncDecl* fd = ast::as<ast::FuncDecl>(decl)) {
      if (fd->Type->TypeParams != nullptr) unsupported(fd->Type->TypeParams->Opening, "generic functions are");
      if (fd->Body == nullptr && !hostMode) error(fd->Name->NamePos, "missing function body");
      // Methods wait for collectMethods(), because the receiver's type may be declared further
      // down the file.
      if (fd->Recv != nullptr) {
        methodDecls_.push_back(fd);
        continue;
      }
      Func* fn = u_.make<Func>();
      fn->name = fd->Name->Name;
      fn->pos = fd->Name->NamePos;
      fn->pkg = pkg_;
      fn->decl = fd;
      // The name init is never put in scope, so a file may have several of these functions and no
      // code can refer to them. The signature is resolved at once, and the body follows in
      // checkFile() through out_.initFuncs.
      if (fd->Name->Name == "init" && !hostMode) {
        info_.defs[fd->Name] = fn;
        if (fd->Type->Params->numFields() > 0 || (fd->Type->Results && fd->Type->Results->numFields() > 0)) {
          error(fd->Name->NamePos, "func init must have no arguments and no return values");
        }
        declStore_.push_back(std::make_unique<DeclInfo>());
        DeclInfo* d = declStore_.back().get();
        d->kind = DeclInfo::Kind::kFunc;
        d->obj = fn;
        d->fileScope = fileScope;
        d->funcDecl = fd;
        decls_[fn] = d;
        objDecl(fn);
        out_.initFuncs.push_back(fn);
        continue;
      }
      DeclInfo* d = newDecl(DeclInfo::Kind::kFunc, fn);
      d->funcDecl = fd;
      if (fd->Name->Name == "init") continue;
      declareObj(pkgScope_, fd->Name, fn);
    }
  }
}

// ---- Resolving package-level objects ----

void Checker::objDecl(Object* obj) {
  auto it = decls_.find(obj);
  if (it == decls_.end()) return;
  DeclInfo* d = it->second;
  if (d->color == 2) return;
  if (d->color == 1) {
    if (d->kind == DeclInfo::Kind::kType) return;  // recursion through the Named type is fine
    if (d->kind == DeclInfo::Kind::kFunc) return;
    // A missing type means the reference came round before the type could be inferred. With const
    // a = b and const b = a, resolving a leads to b and back to a, which is reported. A variable
    // with a declared type has it set before its initialiser is checked, so it passes here.
    if (obj->type == nullptr) {
      error(obj->pos, fmt::sprintf("initialization cycle: %s refers to itself", std::string(obj->name)));
      obj->type = u_.basic(BasicKind::kInvalid);
    }
    return;
  }
  d->color = 1;
  // This can be entered in the middle of another declaration. The context is swapped out so that
  // the object is checked in its own file scope, outside any function and without the iota of
  // whoever asked for it, and put back afterwards.
  Scope* savedScope = scope_;
  FuncInfo* savedFunc = func_;
  DeclInfo* savedDecl = decl_;
  const constant::Value* savedIota = iota_;
  scope_ = d->fileScope;
  func_ = nullptr;
  decl_ = d;
  iota_ = nullptr;
  switch (d->kind) {
    case DeclInfo::Kind::kConst: constDecl(d); break;
    case DeclInfo::Kind::kVar: varDecl(d); break;
    case DeclInfo::Kind::kType: typeDecl(d); break;
    // Only the signature is resolved here. Leaving the body to funcDecl() lets functions call each
    // other in any order, since a call needs no more than the type.
    case DeclInfo::Kind::kFunc: {
      FuncInfo* fi = newFuncInfo(d->funcDecl);
      Func* fn = static_cast<Func*>(obj);
      fn->info = fi;
      bool named = false;
      fi->sig = funcType(d->funcDecl->Type, &fi->params, &fi->results, &named);
      fi->namedResults = named;
      fn->type = fi->sig;
      if (d->funcDecl->Name->Name == "main" && (!fi->sig->params.empty() || !fi->sig->results.empty())) {
        error(d->funcDecl->Name->NamePos, "func main must have no arguments and no return values");
      }
      break;
    }
  }
  scope_ = savedScope;
  func_ = savedFunc;
  decl_ = savedDecl;
  iota_ = savedIota;
  d->color = 2;
}

void Checker::constDecl(DeclInfo* d) {
  Const* c = static_cast<Const*>(d->obj);
  constant::Value iota = constant::Value::integer(d->iota);
  // iota_ points at a local variable. On the early return below it is still set, and objDecl()
  // replaces it with the saved pointer straight after this call, before anything can read it.
  iota_ = &iota;
  const Type* t = nullptr;
  if (d->typeExpr != nullptr) {
    t = typExpr(d->typeExpr);
    if (t != nullptr && !isConstType(t) && t->kind != TypeKind::kBasic) {
      if (under(t) == nullptr || !isConstType(t)) {
        error(d->typeExpr->pos(), fmt::sprintf("invalid constant type %s", typeString(t)));
        // With the type cleared, the value is still checked and the constant takes the type of
        // that value, which avoids follow-on errors where it is used.
        t = nullptr;
      }
    }
  }
  Operand x;
  if (d->init != nullptr) {
    expr(x, d->init);
    if (!x.invalid() && x.mode != Mode::kConstant) {
      error(d->init->pos(), fmt::sprintf("%s is not constant", operandString(x)));
      x.mode = Mode::kInvalid;
    }
    // The constant's type is later read from x and not from t, so this relies on assignment()
    // leaving x converted to the declared type.
    if (!x.invalid() && t != nullptr) assignment(x, t, "constant declaration");
  }
  if (x.invalid()) {
    c->type = u_.basic(BasicKind::kInvalid);
    return;
  }
  c->type = x.type;
  c->val = x.val;
  iota_ = nullptr;
}

void Checker::varDecl(DeclInfo* d) {
  Var* v = static_cast<Var*>(d->obj);
  const Type* t = d->typeExpr != nullptr ? typExpr(d->typeExpr) : nullptr;
  if (!d->lhs.empty()) {
    // var a, b = f(): declare all together.
    for (Var* o : d->lhs) {
      o->type = t;
      // Marking all siblings as in progress makes a reference to any of them from the shared
      // initialiser count as a cycle, and keeps that initialiser from being checked again for each
      // name.
      if (DeclInfo* od = decls_[o]; od != nullptr) od->color = 1;
    }
    std::vector<ast::Expr*> rhs{const_cast<ast::Expr*>(d->init)};
    initVars(d->lhs, rhs, token::kNoPos, "variable declaration");
    for (Var* o : d->lhs) {
      if (o->type == nullptr) o->type = u_.basic(BasicKind::kInvalid);
      if (DeclInfo* od = decls_[o]; od != nullptr) {
        od->color = 2;
        // References in the initialiser are collected for d alone. Its siblings need the same
        // dependencies, because computeInitOrder() may reach the group through any of them.
        if (od != d) od->deps = d->deps;
      }
    }
    return;
  }
  // Set before the initialiser is checked, so that a function literal in it may refer to the
  // variable when its type is declared.
  v->type = t;
  if (d->init == nullptr) {
    // Reached, for example, by c in var a, b, c = 1, 2: the mismatch was reported when the names
    // were collected, and c is left with neither a type nor a value.
    if (t == nullptr) v->type = u_.basic(BasicKind::kInvalid);
    return;
  }
  std::vector<ast::Expr*> rhs{const_cast<ast::Expr*>(d->init)};
  Var* one[] = {v};
  initVars(one, rhs, token::kNoPos, "variable declaration");
}

void Checker::typeDecl(DeclInfo* d) {
  TypeName* tn = static_cast<TypeName*>(d->obj);
  const ast::TypeSpec* ts = d->typeSpec;
  if (tn->isAlias) {
    // A placeholder for the time the alias is being resolved. A reference back to it, as in type A
    // = []A, returns early from objDecl() and must find a type that is not null.
    tn->type = u_.basic(BasicKind::kInvalid);
    tn->type = typExpr(ts->Type);
    return;
  }
  Named* n = u_.make<Named>();
  n->obj = tn;
  n->pkgName = pkg_->name;
  // The Named type is published before its right-hand side is read, which is what makes type T
  // struct { next *T } work: the inner T finds n, whose underlying type is still null at that
  // point.
  tn->type = n;
  const Type* rhs = typExprInternal(ts->Type, n);
  const Type* u = under(rhs);
  // Null means the right-hand side led back to a type that is still being declared. For type A B
  // and type B A, resolving A starts B, and B finds A without an underlying type. The error is
  // given at B, which becomes invalid, and A then takes over that invalid type without a second
  // error.
  if (u == nullptr) {
    error(ts->Name->NamePos, fmt::sprintf("invalid recursive type %s", std::string(tn->name)));
    u = u_.basic(BasicKind::kInvalid);
  }
  n->underlying = u;
}

FuncInfo* Checker::newFuncInfo(const ast::Node* node) {
  out_.funcInfos.push_back(std::make_unique<FuncInfo>());
  FuncInfo* fi = out_.funcInfos.back().get();
  info_.funcs[node] = fi;
  return fi;
}

// Attaches each method to its receiver's Named type and resolves its signature. Bodies are left
// for later, when every method set is complete.
void Checker::collectMethods() {
  for (const ast::FuncDecl* fd : methodDecls_) {
    if (fd->Recv->List.empty()) {
      error(fd->Name->NamePos, "method has no receiver");
      continue;
    }
    const ast::Field* rf = fd->Recv->List[0];
    const ast::Expr* rt = rf->Type;
    bool ptr = false;
    if (const ast::ParenExpr* p = ast::as<ast::ParenExpr>(rt)) rt = p->X;
    if (const ast::StarExpr* s = ast::as<ast::StarExpr>(rt)) {
      ptr = true;
      rt = s->X;
    }
    const ast::Ident* base = ast::as<ast::Ident>(rt);
    Named* named = nullptr;
    if (base != nullptr) {
      Object* o = pkgScope_->lookup(base->Name);
      if (o != nullptr && o->kind == ObjKind::kTypeName) {
        // The type has to be resolved first: the tests below read its underlying type, both to
        // refuse pointers and interfaces and to compare field names with the method's name.
        objDecl(o);
        info_.uses[base] = o;
        named = const_cast<Named*>(as<Named>(o->type));
        if (named != nullptr && (as<Pointer>(named->underlying) || as<Interface>(named->underlying))) {
          error(base->NamePos, fmt::sprintf("invalid receiver type %s (pointer or interface type)",
                                            std::string(base->Name)));
          named = nullptr;
        }
      } else if (o == nullptr && scope_->lookupParent(base->Name) != nullptr) {
        Object* other = scope_->lookupParent(base->Name);
        if (other->kind == ObjKind::kTypeName) {
          error(base->NamePos, fmt::sprintf("cannot define new methods on non-local type %s",
                                            typeString(other->type)));
        } else {
          error(base->NamePos, fmt::sprintf("%s is not a type", std::string(base->Name)));
        }
        continue;
      } else if (o == nullptr) {
        error(base->NamePos, fmt::sprintf("undefined: %s", std::string(base->Name)));
        continue;
      }
    }
    if (named == nullptr) {
      if (base == nullptr) error(rt->pos(), "invalid receiver type");
      continue;
    }
    Func* fn = u_.make<Func>();
    fn->name = fd->Name->Name;
    fn->pos = fd->Name->NamePos;
    fn->pkg = pkg_;
    fn->decl = fd;
    fn->recvNamed = named;
    fn->pointerRecv = ptr;
    // Recorded even if the method turns out to be a duplicate, because checkFile() finds the
    // bodies to check through this entry.
    info_.defs[fd->Name] = fn;
    if (fd->Name->Name != "_") {
      bool dup = false;
      for (Func* m : named->methods) {
        if (m->name == fn->name) {
          error(fd->Name->NamePos, fmt::sprintf("method %s.%s already declared at %s", std::string(named->obj->name),
                                                std::string(fn->name), file_.file->position(m->pos).toString()));
          dup = true;
        }
      }
      if (const Struct* st = as<Struct>(named->underlying); st != nullptr && st->fieldIndex(fn->name) >= 0) {
        error(fd->Name->NamePos, fmt::sprintf("field and method with the same name %s", std::string(fn->name)));
        dup = true;
      }
      if (!dup) named->methods.push_back(fn);
    }
    // The signature, with the receiver as the first frame slot.
    declStore_.push_back(std::make_unique<DeclInfo>());
    DeclInfo* d = declStore_.back().get();
    d->kind = DeclInfo::Kind::kFunc;
    d->obj = fn;
    d->fileScope = scope_;
    d->funcDecl = fd;
    decls_[fn] = d;
    // Creates fn->info, so the receiver can only be attached after this call. The receiver gets
    // its frame slot later, in funcBody().
    objDecl(fn);
    FuncInfo* fi = fn->info;
    Var* recv = u_.make<Var>();
    recv->name = rf->Names.empty() ? std::string_view("_") : rf->Names[0]->Name;
    recv->pos = rf->Names.empty() ? rt->pos() : rf->Names[0]->NamePos;
    recv->isParam = true;
    recv->type = ptr ? static_cast<const Type*>(u_.pointer(named)) : named;
    recv->used = true;
    if (!rf->Names.empty()) info_.defs[rf->Names[0]] = recv;
    fi->recv = recv;
  }
}

// Checks the body of a function whose signature is resolved. A missing body was reported when the
// names were collected, and a body already set in info means the function has been checked before.
void Checker::funcDecl(DeclInfo* d) {
  Func* fn = static_cast<Func*>(d->obj);
  if (fn->info == nullptr || d->funcDecl->Body == nullptr) return;
  if (fn->info->body != nullptr) return;
  Scope* savedScope = scope_;
  DeclInfo* savedDecl = decl_;
  scope_ = d->fileScope;
  decl_ = d;
  localVars_.clear();
  funcBody(fn->info, d->funcDecl->Type, d->funcDecl->Body, fn->info->recv, fn->info->params, fn->info->results);
  // Waits for the end of the body, since any later statement may still be the one that uses a
  // variable.
  reportUnused();
  scope_ = savedScope;
  decl_ = savedDecl;
}

// Checks one body with its own labels and its own FuncInfo, and links it to the enclosing function
// through outer. The previous function and labels are saved and restored, because a label belongs
// to one function and a nested body must not see or disturb those around it.
void Checker::funcBody(FuncInfo* fi, const ast::FuncType* ftype, const ast::BlockStmt* body, Var* recv,
                       const std::vector<Var*>& params, const std::vector<Var*>& results) {
  FuncInfo* savedFunc = func_;
  auto savedLabels = std::move(labels_);
  auto savedLabelStack = std::move(labelStack_);
  labels_.clear();
  labelStack_.clear();
  fi->outer = func_;
  fi->type = ftype;
  fi->body = body;
  func_ = fi;
  openScope(ftype);
  scope_->isFuncScope = true;
  auto declareParam = [&](Var* v) {
    v->owner = fi;
    // Slots are handed out as receiver, parameters, results, and then locals. Counting from 0, a
    // method with two parameters and one result has its receiver in 0, the parameters in 1 and 2,
    // the result in 3 and its first local in 4. Blank and unnamed parameters take a slot as well,
    // so the positions still match the signature.
    v->index = fi->frameSize++;
    v->used = true;
    if (v->name != "_" && !v->name.empty()) {
      if (scope_->insert(v) != nullptr) {
        error(v->pos, fmt::sprintf("%s redeclared in this block", std::string(v->name)));
      }
    }
  };
  if (recv != nullptr) declareParam(recv);
  for (Var* v : params) declareParam(v);
  for (Var* v : results) declareParam(v);
  labels(body);
  stmtList(body->List, 0);
  // Only a function with results must end in a terminating statement. The error goes to the
  // closing brace, where the return is missing.
  if (!fi->sig->results.empty() && !isTerminatingList(body->List, "")) {
    error(body->Rbrace, "missing return");
  }
  std::vector<Label*> unusedLabels;
  for (auto& [name, l] : labels_) {
    if (!l->used) unusedLabels.push_back(l);
  }
  // The order of the label table is not the source order. Sorting before reporting also decides
  // which errors survive when the cap in error() is close.
  std::sort(unusedLabels.begin(), unusedLabels.end(), [](Label* a, Label* b) { return a->pos < b->pos; });
  for (Label* l : unusedLabels) error(l->pos, fmt::sprintf("label %s defined and not used", std::string(l->name)));
  closeScope();
  func_ = savedFunc;
  labels_ = std::move(savedLabels);
  labelStack_ = std::move(savedLabelStack);
}

void Checker::reportUnused() {
  std::vector<Var*> unused;
  for (Var* v : localVars_) {
    if (!v->used && v->name != "_") unused.push_back(v);
  }
  // Sorted before reporting, so that the earliest variables in the source are named first when the
  // error cap cuts the list.
  std::sort(unused.begin(), unused.end(), [](Var* a, Var* b) { return a->pos < b->pos; });
  for (Var* v : unused) error(v->pos, fmt::sprintf("declared and not used: %s", std::string(v->name)));
  localVars_.clear();
}

// A named type may not contain itself except through a pointer, slice,
// map, function or interface.
void Checker::validTypes() {
  // path holds the named types being expanded, from the outermost inwards, and done those already
  // judged. For type A struct { b B } and type B struct { a A } the path grows to A, B; meeting A
  // again reports it once, and done keeps the later visit to B from reporting the same cycle.
  std::vector<const Named*> path;
  std::set<const Named*> done;
  std::function<bool(const Type*)> visit = [&](const Type* t) -> bool {
    if (t == nullptr) return true;
    switch (t->kind) {
      case TypeKind::kNamed: {
        const Named* n = static_cast<const Named*>(t);
        if (done.count(n)) return true;
        if (std::find(path.begin(), path.end(), n) != path.end()) {
          error(n->obj->pos, fmt::sprintf("invalid recursive type %s", std::string(n->obj->name)));
          done.insert(n);
          return false;
        }
        path.push_back(n);
        bool ok = visit(n->underlying);
        path.pop_back();
        done.insert(n);
        return ok;
      }
      case TypeKind::kStruct:
        for (const StructField& f : static_cast<const Struct*>(t)->fields) {
          if (!visit(f.type)) return false;
        }
        return true;
      // Arrays and structs hold their parts inline, so only these are followed. A pointer, slice,
      // map, function or interface ends the search by the default case.
      case TypeKind::kArray: return visit(static_cast<const Array*>(t)->elem);
      default: return true;
    }
  };
  for (DeclInfo* d : declOrder_) {
    if (d->kind == DeclInfo::Kind::kType && d->obj->type != nullptr) visit(d->obj->type);
  }
}

// Walks the dependencies depth first and emits a variable after all it depends on. Given var a = b
// + 1, var b = f(), func f() int { return c } and var c = 1, the walk goes a, b, f, c and the
// order becomes c, b, a. Variables that do not depend on each other keep their source order.
void Checker::computeInitOrder() {
  std::unordered_map<const DeclInfo*, int> state;
  std::set<const DeclInfo*> emitted;
  std::function<void(DeclInfo*)> visit = [&](DeclInfo* d) {
    int& s = state[d];
    if (s == 2) return;
    if (s == 1) {
      // State 1 means the declaration is still on the current path. Functions may call each other
      // in a circle, so only coming back to a variable is an error.
      if (d->kind == DeclInfo::Kind::kVar) {
        error(d->obj->pos, fmt::sprintf("initialization cycle: %s refers to itself", std::string(d->obj->name)));
      }
      return;
    }
    s = 1;
    std::vector<Object*> deps(d->deps.begin(), d->deps.end());
    // Sorted by position so that the result depends on the source alone and not on how the set of
    // dependencies happens to be ordered.
    std::sort(deps.begin(), deps.end(), [](Object* a, Object* b) { return a->pos < b->pos; });
    for (Object* o : deps) {
      auto it = decls_.find(o);
      if (it != decls_.end() && it->second != d) visit(it->second);
    }
    state[d] = 2;
    if (d->kind == DeclInfo::Kind::kVar) {
      // One initializer for a shared multi-value declaration.
      DeclInfo* first = d;
      // The first variable's DeclInfo stands for the whole group in emitted. Whichever sibling is
      // reached first, the shared expression gets one Initializer and is evaluated once.
      if (!d->lhs.empty()) first = decls_[d->lhs[0]];
      if (!emitted.insert(first).second) return;
      Initializer init;
      init.spec = d->spec;
      init.rhs = d->init;
      if (!d->lhs.empty()) {
        for (Var* v : d->lhs) init.lhs.push_back(v);
        for (Var* v : d->lhs) {
          // The siblings count as finished too, so later visits to them return at once.
          if (DeclInfo* od = decls_[v]) state[od] = 2;
        }
      } else {
        init.lhs.push_back(static_cast<Var*>(d->obj));
      }
      out_.initOrder.push_back(std::move(init));
    }
  };
  for (DeclInfo* d : declOrder_) {
    // Functions are not starting points: they matter only when a variable depends on them.
    if (d->kind == DeclInfo::Kind::kVar) visit(d);
  }
}

// ---- Local declarations ----

Var* Checker::newLocalVar(const ast::Ident* id, const Type* type) {
  Var* v = u_.make<Var>();
  v->name = id->Name;
  v->pos = id->NamePos;
  v->type = type;
  v->pkg = pkg_;
  v->owner = func_;
  if (func_ != nullptr) v->index = func_->frameSize++;
  return v;
}

// Entry in localVars_ is what makes reportUnused() look at a variable. Parameters and results
// bypass this function and so are not reported.
void Checker::declareVar(Scope* scope, const ast::Ident* id, Var* v) {
  declareObj(scope, id, v);
  localVars_.push_back(v);
}

// Local declarations are checked at once, in source order and without a DeclInfo, because a local
// name is visible only after its declaration.
void Checker::declareLocal(const ast::GenDecl* g) {
  const ast::ValueSpec* last = nullptr;
  for (size_t si = 0; si < g->Specs.size(); ++si) {
    const ast::Spec* spec = g->Specs[si];
    if (const ast::ValueSpec* vs = ast::as<ast::ValueSpec>(spec)) {
      if (g->Tok == Token::kConst) {
        if (vs->Type != nullptr || !vs->Values.empty()) last = vs;
        // A spec without type and values repeats the latest one that had them, and its expression
        // is checked again with the new iota. For const ( x = 1 << iota; y ) this gives 1 << 0 = 1
        // for x and 1 << 1 = 2 for y.
        const ast::ValueSpec* src = last != nullptr ? last : vs;
        constant::Value iota = constant::Value::integer(static_cast<int64_t>(si));
        std::vector<Const*> consts;
        for (size_t i = 0; i < vs->Names.size(); ++i) {
          Const* c = u_.make<Const>();
          c->name = vs->Names[i]->Name;
          c->pos = vs->Names[i]->NamePos;
          c->pkg = pkg_;
          const constant::Value* savedIota = iota_;
          iota_ = &iota;
          const Type* t = src->Type != nullptr ? typExpr(src->Type) : nullptr;
          Operand x;
          if (i < src->Values.size()) {
            expr(x, src->Values[i]);
            if (!x.invalid() && x.mode != Mode::kConstant) {
              error(src->Values[i]->pos(), fmt::sprintf("%s is not constant", operandString(x)));
              x.mode = Mode::kInvalid;
            }
            if (!x.invalid() && t != nullptr) assignment(x, t, "constant declaration");
          } else {
            error(vs->Names[i]->NamePos, "missing init expr for const declaration");
          }
          // iota_ must not keep pointing at the local iota, which ends with this spec.
          iota_ = savedIota;
          c->type = x.invalid() ? u_.basic(BasicKind::kInvalid) : x.type;
          c->val = x.val;
          consts.push_back(c);
        }
        if (src == vs && vs->Values.size() > vs->Names.size()) error(vs->Values[vs->Names.size()]->pos(), "extra init expr");
        // Constants enter the scope after their declaration.
        for (size_t i = 0; i < consts.size(); ++i) declareObj(scope_, vs->Names[i], consts[i]);
      } else {
        const Type* t = vs->Type != nullptr ? typExpr(vs->Type) : nullptr;
        std::vector<Var*> vars;
        // The variables get their slots now but enter the scope only after the initialisers are
        // checked. In var x = x + 1 the x on the right is therefore the outer one.
        for (const ast::Ident* id : vs->Names) vars.push_back(newLocalVar(id, t));
        if (!vs->Values.empty()) {
          initVars(vars, vs->Values, token::kNoPos, "variable declaration");
        } else if (t == nullptr) {
          for (Var* v : vars) v->type = u_.basic(BasicKind::kInvalid);
        }
        for (size_t i = 0; i < vars.size(); ++i) {
          // A failed initialiser can leave the type null. It is replaced by the invalid type, so
          // that code using the variable finds a type.
          if (vars[i]->type == nullptr) vars[i]->type = u_.basic(BasicKind::kInvalid);
          declareVar(scope_, vs->Names[i], vars[i]);
        }
      }
    } else if (const ast::TypeSpec* ts = ast::as<ast::TypeSpec>(spec)) {
      if (ts->TypeParams != nullptr) unsupported(ts->TypeParams->Opening, "generic types are");
      TypeName* tn = u_.make<TypeName>();
      tn->name = ts->Name->Name;
      tn->pos = ts->Name->NamePos;
      tn->pkg = pkg_;
      tn->isAlias = token::isValid(ts->Assign);
      if (tn->isAlias) {
        // Resolved before the alias is declared, so its own name on the right-hand side refers to
        // an outer declaration.
        tn->type = typExpr(ts->Type);
        declareObj(scope_, ts->Name, tn);
        continue;
      }
      Named* n = u_.make<Named>();
      n->obj = tn;
      n->pkgName = pkg_->name;
      tn->type = n;
      // Unlike the alias above, a defined type enters the scope before its right-hand side is
      // read, so that a local type T struct { next *T } can refer to itself.
      declareObj(scope_, ts->Name, tn);
      const Type* rhs = typExprInternal(ts->Type, n);
      const Type* under_ = under(rhs);
      // Happens for a local type T T, where the right-hand side is the type itself and has no
      // underlying type yet.
      if (under_ == nullptr) {
        error(ts->Name->NamePos, fmt::sprintf("invalid recursive type %s", std::string(tn->name)));
        under_ = u_.basic(BasicKind::kInvalid);
      }
      n->underlying = under_;
    }
  }
}

// ---- The host package ----

Result<Package*> newHostPackage(Universe& u, const HostPackage& host) {
  // The package is described as Go declarations and checked like source.
  std::string src = "package " + std::string(host.name) + "\n\n";
  // Each symbol becomes one line of Go source, so the host's types and signatures go through the
  // same rules as a script's.
  for (const HostSymbol& s : host.symbols) {
    switch (s.kind) {
      case HostSymbol::Kind::kType: src += "type " + std::string(s.name) + " " + s.goType + "\n"; break;
      case HostSymbol::Kind::kConst:
        // The value is written as a quoted string literal, so a host constant needs a type that a
        // string constant can be assigned to.
        src += "const " + std::string(s.name) + " " + s.goType + " = " + str::quote(s.constValue) + "\n";
        break;
      case HostSymbol::Kind::kVar: src += "var " + std::string(s.name) + " " + s.goType + "\n"; break;
      case HostSymbol::Kind::kFunc:
        if (!s.goType.starts_with("func(")) return fail(errorf("%s: 不是函数签名: %s", s.name, s.goType));
        // Drops the four letters of "func" and puts the name in between: Get with func(url string)
        // string becomes func Get(url string) string. The test above guarantees that the prefix is
        // there.
        src += "func " + std::string(s.name) + s.goType.substr(4) + "\n";
        break;
    }
  }
  auto parsed = parser::parseFile(std::string(host.name) + ".go", std::move(src), 0);
  if (!parsed) return fail(parsed.error());
  // The parsed description must outlive the universe's objects that point
  // into it (names, positions): the universe keeps it.
  auto* keep = u.make<parser::ParsedFile>();
  *keep = std::move(*parsed);

  Package* pkg = u.make<Package>();
  pkg->path = host.path;
  pkg->name = host.name;
  pkg->scope = u.newScope(u.scope());
  // Must be set before checkDeclarations(), which takes host_ from it.
  pkg->host = &host;
  Scope* fileScope = u.newScope(pkg->scope);
  // Hidden packages that signatures name (json.Number).
  for (const HostHiddenType& h : host.hiddenTypes) {
    Package* hp = u.make<Package>();
    hp->path = h.package;
    // The part before the dot is the name used in signatures: json.Number gives json. It is
    // entered in this file scope only, so host signatures can name the type while the host
    // package's own scope does not offer it to scripts.
    std::string_view qualifier = h.qualified.substr(0, h.qualified.find('.'));
    hp->name = qualifier;
    hp->scope = u.newScope(u.scope());
    TypeName* tn = u.make<TypeName>();
    tn->name = h.name;
    tn->pkg = hp;
    Named* n = u.make<Named>();
    n->obj = tn;
    n->pkgName = qualifier;
    // underlying has to name a basic type of the universe. The result of the lookup is used
    // without a test for null.
    n->underlying = as<Basic>(u.scope()->lookup(h.underlying)->type);
    tn->type = n;
    hp->scope->insert(tn);
    PkgName* pn = u.make<PkgName>();
    pn->name = qualifier;
    pn->imported = hp;
    pn->used = true;
    fileScope->insert(pn);
  }
  // Receives what a check normally returns and ends with this function. The package's objects live
  // on in u, so anything they still point to in scratch has to be cleared before returning.
  Checked scratch;
  Checker c(*keep, u, scratch, 10);
  c.checkDeclarations(pkg, fileScope, keep->ast);
  if (c.failed()) return fail(c.result());
  // Attach the run-time parts: record layouts, functions, variables.
  for (const HostSymbol& s : host.symbols) {
    Object* o = pkg->scope->lookup(s.name);
    if (o == nullptr) return fail(errorf("%s: 未声明", s.name));
    // The layout is attached to the struct type itself. The const_cast is needed because types are
    // otherwise handed out as const once they are built.
    if (s.record != nullptr) {
      const Struct* st = underAs<Struct>(o->type);
      if (st == nullptr) return fail(errorf("%s: 不是结构体", s.name));
      const_cast<Struct*>(st)->layout = s.record;
    }
    if (s.kind == HostSymbol::Kind::kFunc) {
      static_cast<Func*>(o)->native = s.function;
      static_cast<Func*>(o)->info = nullptr;  // the scratch check owned it
    }
    if (s.kind == HostSymbol::Kind::kVar) static_cast<Var*>(o)->hostVar = &s;
  }
  return pkg;
}

// The short form of checkFile() for host declarations: it collects the names and resolves each
// one, with no imports, methods, bodies or initialisation order to deal with.
void Checker::checkDeclarations(Package* pkg, Scope* fileScope, const ast::File* file) {
  pkg_ = pkg;
  host_ = pkg->host;
  pkgScope_ = pkg->scope;
  scope_ = fileScope;
  collectObjects(file, fileScope, true);
  for (DeclInfo* d : declOrder_) objDecl(d->obj);
}

}  // namespace pivrawf::go::types
