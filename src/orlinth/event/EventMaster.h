#pragma once
// EventMaster: the table of pending platform-service events, one list per category, in arrival order.
#include <map>
#include <vector>

#include "orlinth/event/OrlinthEvent.h"

namespace orlinth {

class EventMaster {
public:
  static constexpr int TYPE_ADS = 1;
  static constexpr int TYPE_GAMECENTER = 3;
  static constexpr int TYPE_KEYBOARD = 4;

  EventMaster();
  virtual ~EventMaster() = default;

  void addAdEvent(const OrlinthEvent& event);
  void addGameCenterEvent(const OrlinthEvent& event);
  void addKeyboardEvent(const OrlinthEvent& event);
  // Empties the three lists; the lists stay in the table.
  void clear();

  std::map<int, std::vector<OrlinthEvent>> eventTable;
};

}  // namespace orlinth
