#pragma once
// NativeListener: binds a script function to one event type of one platform-service category and hands it
// the matching pending events of an EventMaster.
#include "runtime/Value.h"

namespace orlinth {

class EventMaster;

class NativeListener {
public:
  NativeListener(int metaType, int type, rt::Value fn) : metaType(metaType), type(type), fn(std::move(fn)) {}
  virtual ~NativeListener() = default;

  // Calls fn once per pending event of the wanted type: without argument for ads, with the event's text for
  // game-centre and keyboard events. Events appended by fn during the walk are delivered in the same walk;
  // none is removed.
  void checkEvents(EventMaster& source);

  int metaType;
  int type;
  rt::Value fn;
};

}  // namespace orlinth
