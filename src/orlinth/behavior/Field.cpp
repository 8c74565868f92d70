/*
 * Resolves field handles to registered names and keeps the list of handles. Each FieldOf instance
 * notes its resolver during static initialisation, and the names are worked out later, on first
 * use.
 */
#include "orlinth/behavior/Field.h"

#include <unordered_set>

#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

std::vector<Field::Resolve>& handles() {
  // A function-local static, because noteHandle may run from another source file's initialisers
  // before a namespace-level vector here would exist.
  static std::vector<Field::Resolve> all;
  return all;
}

}  // namespace

bool Field::bound() const {
  const FieldNames& n = resolve_();
  if (!n.field.empty()) return true;
  static std::unordered_set<Resolve> traced;
  if (traced.insert(resolve_).second) rt::trace("Warning: no field is bound to - " + n.member);
  return false;
}

std::vector<Field> fieldHandles() {
  std::vector<Field> out;
  for (Field::Resolve r : handles()) out.emplace_back(r);
  return out;
}

namespace detail {

std::string behaviorNameOf(const std::string& className) {
  const ScriptDeclaration* d = ScriptDeclaration::of(rt::Registry::instance().find(className));
  return d ? d->displayName : std::string();
}

std::string memberIn(std::string_view signature) {
  // For "[M = &scripts::X::_y]" the 5 characters of the marker are skipped and the text up to "]"
  // is kept: "scripts::X::_y".
  const size_t at = signature.find("M = &");
  if (at == std::string_view::npos) return std::string(signature);
  const size_t from = at + 5, to = signature.find_first_of(";]", from);
  return std::string(signature.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
}

bool noteHandle(Field::Resolve resolve) {
  handles().push_back(resolve);
  return true;
}

}  // namespace detail

}  // namespace orlinth
