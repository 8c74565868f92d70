#pragma once
// The members a by-name table lacks, for the table walks of the by-name tests.
#include <string>
#include <vector>

#include "runtime/Registry.h"

namespace actortest {

// "field x" / "method y" for each listed member the class's table does not find (own or inherited).
inline std::vector<std::string> missingMembers(const char* className, const std::vector<std::string>& fields,
                                               const std::vector<std::string>& methods) {
  const rt::ClassInfo* info = rt::Registry::instance().find(className);
  if (!info) return {std::string("no class ") + className};
  std::vector<std::string> out;
  for (const std::string& n : fields)
    if (!info->findField(rt::Name(n))) out.push_back("field " + n);
  for (const std::string& n : methods)
    if (!info->findMethod(rt::Name(n))) out.push_back("method " + n);
  return out;
}

}  // namespace actortest
