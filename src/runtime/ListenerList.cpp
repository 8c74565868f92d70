#include "runtime/ListenerList.h"

#include <vector>

#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace rt {

void walkListeners(const ListPtr& list, Args values, std::source_location where) {
  if (!list) return;
  // The values and the list itself; on the stack for the usual handful, on the heap past that.
  constexpr size_t kOnStack = 8;
  const size_t n = values.size();
  Value onStack[kOnStack + 1];
  std::vector<Value> onHeap;
  Value* argv = onStack;
  if (n > kOnStack) {
    onHeap.resize(n + 1);
    argv = onHeap.data();
  }
  for (size_t i = 0; i < n; ++i) argv[i] = values[i];
  argv[n] = Value(list);
  walkListenersWithList(list, Args(argv, n + 1), where);
}

void walkListenersWithList(const ListPtr& list, Args args, std::source_location where) {
  if (!list) return;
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
