#include "orlinth/event/NativeListener.h"

#include "orlinth/event/EventMaster.h"

namespace orlinth {

void NativeListener::checkEvents(EventMaster& source) {
  auto found = source.eventTable.find(metaType);
  if (found == source.eventTable.end()) return;
  // Index walk with the length read again after each call: fn may append to this very list.
  for (size_t i = 0; i < found->second.size(); ++i) {
    if (found->second[i].type != type) continue;
    if (metaType == EventMaster::TYPE_ADS) {
      fn();
    } else if (metaType == EventMaster::TYPE_GAMECENTER || metaType == EventMaster::TYPE_KEYBOARD) {
      const std::string data = found->second[i].data1;  // a copy: the list may grow under fn
      fn(data);
    }
  }
}

}  // namespace orlinth
