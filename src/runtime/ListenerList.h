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
// "Null Function Pointer". Allocates nothing.
void walkListeners(const ListPtr& list, Args values,
                   std::source_location where = std::source_location::current());

template <class... A>
void invokeListenerList(const ListPtr& list, A&&... values) {
  Value argv[] = {Value(std::forward<A>(values))..., Value()};
  walkListeners(list, Args(argv, sizeof...(A)));
}

// Appends a function to a list, creating nothing else.
inline void addListener(const ListPtr& list, const Value& f) { list->push(f); }
inline bool removeListener(const ListPtr& list, const Value& f) { return list->remove(f); }

}  // namespace rt
