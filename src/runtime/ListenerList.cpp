#include "runtime/ListenerList.h"

#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace rt {

void walkListeners(const ListPtr& list, Args values, std::source_location where) {
  if (!list) return;
  // Room for the values and the list itself; walks take at most a handful of values.
  constexpr size_t kMax = 8;
  Value argv[kMax + 1];
  size_t n = values.size() < kMax ? values.size() : kMax;
  for (size_t i = 0; i < n; ++i) argv[i] = values[i];
  argv[n] = Value(list);
  Args args(argv, n + 1);

  for (int i = 0; i < static_cast<int>(list->items.size()); ++i) {
    Value f = list->items[i];
    try {
      f.call(args);
    } catch (const ScriptError& e) {
      trace(e.text(), where);
      continue;
    }
    if (list->indexOf(f) < 0) --i;
  }
}

}  // namespace rt
