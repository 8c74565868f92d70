#pragma once
// The members a by-name table lacks, for the table walks of the by-name tests.
#include <string>
#include <vector>

#include "runtime/Registry.h"

namespace actortest {

// One class's by-name members as the record lists them: fields and operations (own or inherited), class values and
// class operations (the class's own).
struct ClassTable {
  const char* className;
  std::vector<std::string> fields, methods;
  std::vector<std::string> statics = {}, staticMethods = {};
};

// "field x" / "method y" / "static z" / "static method w" for each listed member the class's table does not find.
inline std::vector<std::string> missingMembers(const ClassTable& t) {
  const rt::ClassInfo* info = rt::Registry::instance().find(t.className);
  if (!info) return {std::string("no class ") + t.className};
  std::vector<std::string> out;
  for (const std::string& n : t.fields)
    if (!info->findField(rt::Name(n))) out.push_back("field " + n);
  for (const std::string& n : t.methods)
    if (!info->findMethod(rt::Name(n))) out.push_back("method " + n);
  for (const std::string& n : t.statics)
    if (!info->findStatic(rt::Name(n))) out.push_back("static " + n);
  for (const std::string& n : t.staticMethods)
    if (!info->findStaticMethod(rt::Name(n))) out.push_back("static method " + n);
  return out;
}

inline std::vector<std::string> missingMembers(const char* className, const std::vector<std::string>& fields,
                                               const std::vector<std::string>& methods) {
  return missingMembers(ClassTable{className, fields, methods});
}

}  // namespace actortest
