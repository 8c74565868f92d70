#include "runtime/Name.h"

#include <unordered_set>

namespace rt {

namespace {
// Nodes of an unordered_set never move, so the interned texts stay put.
std::unordered_set<std::string>& table() {
  static std::unordered_set<std::string> names;
  return names;
}
const std::string* intern(std::string_view text) {
  auto& t = table();
  auto it = t.find(std::string(text));
  if (it == t.end()) it = t.emplace(text).first;
  return &*it;
}
}  // namespace

Name::Name() noexcept : text_(intern("")) {}
Name::Name(std::string_view text) : text_(intern(text)) {}

}  // namespace rt
