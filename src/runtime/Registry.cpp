/*
 * Finds members of objects and classes by interned name and runs them. An Object asks its virtual
 * classInfo for its class, which looks in a table merged from its own and its bases' members; the
 * stored accessor is then called with the object. The merged tables are built on first lookup and
 * rebuilt once the shared epoch has moved, so registration may go on after lookups have begun.
 * Class-level members skip the merge and are read straight from the class's own tables.
 */
#include "runtime/Registry.h"

#include <algorithm>

namespace rt {

// A class named a.Foo gives [object a.Foo]; getField and callMethod put this text in their errors.
std::string Object::toString() const {
  auto* ci = classInfo();
  return ci ? "[object " + ci->name() + "]" : "[object]";
}

Value Object::getField(Name name) const {
  auto* ci = classInfo();
  const FieldInfo* f = ci ? ci->findField(name) : nullptr;
  if (!f) throw ScriptError("No field " + name.str() + " on " + toString());
  return f->get(*this);
}

void Object::setField(Name name, const Value& v) {
  auto* ci = classInfo();
  const FieldInfo* f = ci ? ci->findField(name) : nullptr;
  // A field without a setter is read only and fails with the same error as an unknown one.
  if (!f || !f->set) throw ScriptError("Invalid field:" + name.str());
  f->set(*this, v);
}

bool Object::hasField(Name name) const {
  auto* ci = classInfo();
  return ci && ci->findField(name);
}

bool Object::hasMethod(Name name) const {
  auto* ci = classInfo();
  return ci && ci->findMethod(name);
}

Value Object::callMethod(Name name, Args args) {
  auto* ci = classInfo();
  const MethodFn* m = ci ? ci->findMethod(name) : nullptr;
  if (!m) throw ScriptError("No method " + name.str() + " on " + toString());
  return (*m)(*this, args);
}

// The actual class is tried first, so a boxed subclass shows its own members; if that class was
// never bound, the class the box was declared with answers.
const ClassInfo* BoxedBase::classInfo() const {
  const Registry& r = Registry::instance();
  if (const BoxedClass* b = r.findBoxed(dynamicType())) return b->info;
  if (const BoxedClass* b = r.findBoxed(staticType())) return b->info;
  return nullptr;
}

// Each cast needs the address that belongs to its class, because the bound function turns the
// untyped pointer straight into that class: mostDerived goes with dynamicType, staticPointer with
// staticType. With no binding at all, only the declared type itself matches.
void* BoxedBase::as(const std::type_info& type) const {
  const Registry& r = Registry::instance();
  if (const BoxedClass* b = r.findBoxed(dynamicType()))
    if (void* p = b->cast(mostDerived(), type)) return p;
  if (const BoxedClass* b = r.findBoxed(staticType()))
    if (void* p = b->cast(staticPointer(), type)) return p;
  return type == staticType() ? staticPointer() : nullptr;
}

void Registry::bindBoxed(const std::type_info& type, BoxedClass boxed) { boxed_[std::type_index(type)] = boxed; }

const BoxedClass* Registry::findBoxed(const std::type_info& type) const {
  auto it = boxed_.find(std::type_index(type));
  return it == boxed_.end() ? nullptr : &it->second;
}

const ClassInfo* ClassInfo::base() const {
  // Resolved by name on demand, so a class may be registered before its base. A base not found is
  // looked up again on the next call; once found it is kept.
  if (!base_ && !baseName_.empty()) base_ = Registry::instance().find(baseName_);
  return base_;
}

bool ClassInfo::isA(const ClassInfo* other) const {
  for (const ClassInfo* c = this; c; c = c->base())
    if (c == other) return true;
  return false;
}

bool ClassInfo::isA(std::string_view otherName) const {
  for (const ClassInfo* c = this; c; c = c->base())
    if (c->name_ == otherName) return true;
  return false;
}

namespace {
// Bumped whenever a member is added anywhere; flattened tables older than it are rebuilt.
uint64_t& registryEpoch() {
  // Function-local, so it is ready for registrations that run during static initialisation. It
  // starts at 1 and flatEpoch_ at 0, which makes the first lookup build the tables.
  static uint64_t epoch = 1;
  return epoch;
}
}  // namespace

uint64_t Registry::epoch() { return registryEpoch(); }

void ClassInfo::flatten() const {
  if (flatEpoch_ == registryEpoch()) return;
  fields_.clear();
  methods_.clear();
  // Base members first, so that own members override them.
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base()) chain.push_back(c);
  // With Derived extending Base the chain is Derived, Base, so the reverse walk stores Base's x
  // and then replaces it with Derived's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (auto& f : (*it)->ownFields_) fields_[f.name] = &f;
    for (auto& [n, m] : (*it)->ownMethods_) methods_[n] = &m;
  }
  flatEpoch_ = registryEpoch();
}

const FieldInfo* ClassInfo::findField(Name n) const {
  flatten();
  auto it = fields_.find(n);
  return it == fields_.end() ? nullptr : it->second;
}

const MethodFn* ClassInfo::findMethod(Name n) const {
  flatten();
  auto it = methods_.find(n);
  return it == methods_.end() ? nullptr : it->second;
}

std::vector<Name> ClassInfo::fieldNames() const {
  flatten();
  std::vector<Name> out;
  for (auto& [n, f] : fields_) out.push_back(n);
  std::sort(out.begin(), out.end(), [](Name a, Name b) { return a.str() < b.str(); });
  return out;
}

std::vector<Name> ClassInfo::methodNames() const {
  flatten();
  std::vector<Name> out;
  for (auto& [n, f] : methods_) out.push_back(n);
  std::sort(out.begin(), out.end(), [](Name a, Name b) { return a.str() < b.str(); });
  return out;
}

ObjectPtr ClassInfo::create(Args args) const {
  if (!factory_) return nullptr;
  return factory_(args);
}


// A repeated name is appended, not replaced; flatten stores the later one last, so it wins.
void ClassInfo::addField(FieldInfo f) {
  ownFields_.push_back(std::move(f));
  ++registryEpoch();
}

void ClassInfo::addMethod(Name n, MethodFn fn) {
  ownMethods_.emplace_back(n, std::move(fn));
  ++registryEpoch();
}

// Replaces an earlier static of the same name. The epoch stays put because statics are not merged
// into the flattened tables.
void ClassInfo::addStatic(StaticInfo s) {
  Name n = s.name;
  statics_.insert_or_assign(n, std::move(s));
}

void ClassInfo::addStaticMethod(Name n, FunctionPtr fn) { staticMethods_.insert_or_assign(n, std::move(fn)); }

const StaticInfo* ClassInfo::findStatic(Name n) const {
  auto it = statics_.find(n);
  return it == statics_.end() ? nullptr : &it->second;
}

const FunctionPtr* ClassInfo::findStaticMethod(Name n) const {
  auto it = staticMethods_.find(n);
  return it == staticMethods_.end() ? nullptr : &it->second;
}

// A value hides an operation of the same name here, while callStatic looks at operations only.
Value ClassInfo::getStatic(Name n) const {
  if (const StaticInfo* s = findStatic(n)) return s->get();
  if (const FunctionPtr* f = findStaticMethod(n)) return Value(*f);
  throw ScriptError("No static " + n.str() + " on " + name_);
}

void ClassInfo::setStatic(Name n, const Value& v) const {
  const StaticInfo* s = findStatic(n);
  if (!s || !s->set) throw ScriptError("Invalid field:" + n.str());
  s->set(v);
}

Value ClassInfo::callStatic(Name n, Args args) const {
  if (const FunctionPtr* f = findStaticMethod(n)) return (*f)->call(args);
  throw ScriptError("No static method " + n.str() + " on " + name_);
}

namespace {
template <class Table>
std::vector<Name> sortedNames(const Table& table) {
  std::vector<Name> out;
  for (auto& [n, v] : table) out.push_back(n);
  std::sort(out.begin(), out.end(), [](Name a, Name b) { return a.str() < b.str(); });
  return out;
}
}  // namespace

std::vector<Name> ClassInfo::staticNames() const { return sortedNames(statics_); }
std::vector<Name> ClassInfo::staticMethodNames() const { return sortedNames(staticMethods_); }

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// An existing class keeps its first base and baseName is ignored. A new class moves the epoch,
// since tables flattened before it existed may lack the members it brings as a base.
ClassInfo& Registry::add(std::string_view fullName, std::string_view baseName) {
  auto key = std::string(fullName);
  auto it = classes_.find(key);
  if (it == classes_.end()) {
    it = classes_.emplace(key, std::make_unique<ClassInfo>(key, std::string(baseName))).first;
    ++registryEpoch();
  }
  return *it->second;
}

const ClassInfo* Registry::find(std::string_view fullName) const {
  auto it = classes_.find(std::string(fullName));
  return it == classes_.end() ? nullptr : it->second.get();
}

ObjectPtr Registry::create(std::string_view fullName, Args args) const {
  auto* ci = find(fullName);
  return ci ? ci->create(args) : nullptr;
}

std::vector<const ClassInfo*> Registry::all() const {
  std::vector<const ClassInfo*> out;
  for (auto& [n, c] : classes_) out.push_back(c.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
  return out;
}

// Finds descendants at any depth, in the name order of all(). isA follows registered bases only,
// so an unregistered baseName gives an empty list.
std::vector<const ClassInfo*> Registry::subclassesOf(std::string_view baseName) const {
  std::vector<const ClassInfo*> out;
  for (auto* c : all())
    if (c->name() != baseName && c->isA(baseName)) out.push_back(c);
  return out;
}

}  // namespace rt
