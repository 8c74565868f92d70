#pragma once
// The table of the script API's static operations by name, which each area of the API fills with its own
// operations (Script::staticFunction reads it), and the resource lookup by id that several areas share.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "orlinth/Data.h"
#include "runtime/Function.h"
#include "runtime/ScriptError.h"
#include "runtime/Value.h"

namespace orlinth {

using StaticTable = std::unordered_map<std::string_view, rt::Value>;

inline void addStatic(StaticTable& table, std::string_view name, rt::FunctionPtr f) {
  table.emplace(name, rt::Value(std::move(f)));
}

// The resource of that id as a T: null when the id holds none, the text error "Invalid Cast" when it holds a
// resource of another kind.
template <class T>
std::shared_ptr<T> resourceOfKind(int id) {
  ResourcePtr r = Data::get().getResource(id);
  if (!r) return nullptr;
  auto t = std::dynamic_pointer_cast<T>(r);
  if (!t) throw rt::ScriptError("Invalid Cast");
  return t;
}

}  // namespace orlinth
