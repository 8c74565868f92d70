#pragma once
// A pool of shared records as a class value by name.
#include <memory>
#include <vector>

#include "runtime/Registry.h"

namespace orlinth {

// Reads as a fresh list of the pooled records (which keep their identity); writing a list makes its records of
// class T the pool, in order (anything else in it is skipped).
template <class T>
void addPoolStatic(rt::ClassInfo& info, const char* name, std::vector<std::shared_ptr<T>>& pool) {
  rt::StaticInfo s;
  s.name = rt::Name(name);
  s.type = "Array";
  s.get = [&pool] {
    auto list = rt::newList();
    for (const auto& record : pool) list->push(rt::Value(record));
    return rt::Value(list);
  };
  s.set = [&pool](const rt::Value& v) {
    std::vector<std::shared_ptr<T>> records;
    if (auto list = v.asList())
      for (const rt::Value& item : list->items)
        if (auto record = item.as<T>()) records.push_back(record);
    pool = std::move(records);
  };
  info.addStatic(std::move(s));
}

}  // namespace orlinth
