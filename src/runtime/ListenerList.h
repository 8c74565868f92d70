#pragma once
// Listener lists: shared value lists of function values, walked by index so that a listener may remove itself
// (or add listeners) while its own list runs.
#include <source_location>

#include "runtime/Function.h"
#include "runtime/ScriptError.h"
#include "runtime/Value.h"

namespace rt {

using ListenerList = List;
using ListenerListPtr = ListPtr;

// Calls every listener of the list with the values and then the list itself. The length is re-read before every
// call; a listener that is gone after its call moves the index back by one. A ScriptError is traced (at `where`)
// and the walk goes on; any other exception leaves the walk. A null entry counts as the text error
// "Null Function Pointer". Takes any number of values; allocates nothing for up to eight.
void walkListeners(const ListPtr& list, Args values,
                   std::source_location where = std::source_location::current());
// The same walk over arguments that already end with the list itself (what every listener receives).
void walkListenersWithList(const ListPtr& list, Args argsAndList, std::source_location where);

// A list to walk and where the walk was asked for (the caller's position, taken by the conversion).
struct ListenerWalk {
  ListenerWalk(const ListPtr& list, std::source_location where = std::source_location::current())
      : list(list), where(where) {}
  const ListPtr& list;
  std::source_location where;
};

// The variadic walk: invokeListeners(list, a, b, ...) calls every f of the list as f(a, b, ..., list).
template <class... A>
void invokeListeners(ListenerWalk walk, const A&... values) {
  if (!walk.list) return;
  Value argv[] = {Value(values)..., Value(walk.list)};
  walkListenersWithList(walk.list, Args(argv, sizeof...(A) + 1), walk.where);
}

template <class... A>
void invokeListenerList(const ListPtr& list, A&&... values) {
  invokeListeners(list, std::forward<A>(values)...);
}

// Appends a function to a list, creating nothing else.
inline void addListener(const ListPtr& list, const Value& f) { list->push(f); }
inline bool removeListener(const ListPtr& list, const Value& f) { return list->remove(f); }

}  // namespace rt
