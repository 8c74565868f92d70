/*
 * Gives access to script members by name: each function looks the name up in the ClassInfo of the
 * object at hand and works through the entry found, and they differ in how they treat a missing
 * one.
 */
#include "orlinth/behavior/ScriptMembers.h"

#include <string>

#include "runtime/Registry.h"
#include "runtime/ScriptError.h"

namespace orlinth {

void setScriptMember(rt::Object& o, std::string_view name, const rt::Value& v) {
  const rt::ClassInfo* ci = o.classInfo();
  const rt::FieldInfo* f = ci ? ci->findField(rt::Name(name)) : nullptr;
  // A field without a setter fails just as an unknown one does.
  if (!f || !f->set) throw rt::ScriptError("Invalid field:" + std::string(name));
  f->set(o, v);
}

rt::Value getScriptMember(const rt::Object& o, std::string_view name) {
  const rt::ClassInfo* ci = o.classInfo();
  const rt::FieldInfo* f = ci ? ci->findField(rt::Name(name)) : nullptr;
  return f ? f->get(o) : rt::Value();
}

rt::Value callScriptMember(rt::Object& o, rt::Name message, rt::Args args, bool& found) {
  found = false;
  const rt::ClassInfo* ci = o.classInfo();
  if (!ci) return {};
  // Methods are tried first, so a method hides a field of the same name.
  if (const rt::MethodFn* m = ci->findMethod(message)) {
    found = true;
    return (*m)(o, args);
  }
  if (const rt::FieldInfo* f = ci->findField(message)) {
    rt::Value v = f->get(o);
    // A null field counts as not found, so an unset callback is no error.
    if (v.isNull()) return {};
    // Set before the type test and the call, so it stays true even when either throws.
    found = true;
    if (!v.isFunction()) throw rt::ScriptError("Invalid call: " + message.str() + " is not a function");
    return v.call(args);
  }
  return {};
}

}  // namespace orlinth
