/*
 * Files each event under its category, where NativeListener::checkEvents reads it without removing
 * it, so events stay pending until clear.
 */
#include "orlinth/event/EventMaster.h"

namespace orlinth {

EventMaster::EventMaster() {
  // Indexing alone creates the empty list, so a listener's find succeeds before the first event.
  eventTable[TYPE_ADS];
  eventTable[TYPE_GAMECENTER];
  eventTable[TYPE_KEYBOARD];
}

void EventMaster::addAdEvent(const OrlinthEvent& event) { eventTable[TYPE_ADS].push_back(event); }

void EventMaster::addGameCenterEvent(const OrlinthEvent& event) { eventTable[TYPE_GAMECENTER].push_back(event); }

void EventMaster::addKeyboardEvent(const OrlinthEvent& event) { eventTable[TYPE_KEYBOARD].push_back(event); }

void EventMaster::clear() {
  eventTable[TYPE_ADS].clear();
  eventTable[TYPE_GAMECENTER].clear();
  eventTable[TYPE_KEYBOARD].clear();
}

}  // namespace orlinth
