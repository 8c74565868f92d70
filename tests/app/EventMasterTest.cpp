/*
 * Tests how queued events reach script callbacks. Events are added to an EventMaster by category;
 * a NativeListener built with a category, an event type and a function then walks that category's
 * list in checkEvents and calls the function for each match. The function is a recorder, so the
 * tests compare its call log with the expected deliveries. Delivery leaves events queued, and only
 * clear empties the lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orlinth/event/EventMaster.h"
#include "orlinth/event/NativeListener.h"

namespace orlinth {
namespace {

// Records each call: "()" for a call without argument, else the text passed.
class Recorder : public rt::Function {
public:
  rt::Value call(rt::Args args) override {
    calls.push_back(args.empty() ? "()" : args[0].toString());
    // Runs after the call is logged, so a hook that adds events cannot disturb the recorded order.
    if (onCall) onCall();
    return {};
  }
  std::vector<std::string> calls;
  std::function<void()> onCall;
};

class EventTableTest : public ::testing::Test {
protected:
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  // Shares ownership with recorder, so calls made through fn show up in recorder->calls.
  rt::Value fn{rt::FunctionPtr(recorder)};
  EventMaster events;
};

TEST_F(EventTableTest, NewTableHasThreeEmptyListsAndCallsNothing) {
  ASSERT_EQ(events.eventTable.size(), 3u);
  for (int category : {EventMaster::TYPE_ADS, EventMaster::TYPE_GAMECENTER, EventMaster::TYPE_KEYBOARD}) {
    EXPECT_TRUE(events.eventTable.at(category).empty());
    NativeListener(category, OrlinthEvent::AD_LOADED, fn).checkEvents(events);
  }
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(EventTableTest, DeliversOnlyMatchingTypesWithTheRightArguments) {
  events.addGameCenterEvent(OrlinthEvent(OrlinthEvent::GAME_CENTER_SCORE, "1200"));
  events.addGameCenterEvent(OrlinthEvent(OrlinthEvent::GAME_CENTER_ACHIEVEMENT, "a1"));
  // Ad events reach the callback without an argument: this text is dropped, and both ad events are
  // logged as "()".
  events.addAdEvent(OrlinthEvent(OrlinthEvent::AD_LOADED, "ignored"));
  events.addAdEvent(OrlinthEvent(OrlinthEvent::AD_LOADED));
  events.addKeyboardEvent(OrlinthEvent(OrlinthEvent::KEYBOARD_EVENT, "k"));

  NativeListener(EventMaster::TYPE_GAMECENTER, OrlinthEvent::GAME_CENTER_SCORE, fn).checkEvents(events);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"1200"});
  NativeListener(EventMaster::TYPE_GAMECENTER, OrlinthEvent::GAME_CENTER_READY, fn).checkEvents(events);
  EXPECT_EQ(recorder->calls.size(), 1u);

  recorder->calls.clear();
  NativeListener(EventMaster::TYPE_ADS, OrlinthEvent::AD_LOADED, fn).checkEvents(events);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"()", "()"}));

  recorder->calls.clear();
  NativeListener(EventMaster::TYPE_KEYBOARD, OrlinthEvent::KEYBOARD_EVENT, fn).checkEvents(events);
  NativeListener(EventMaster::TYPE_KEYBOARD, OrlinthEvent::KEYBOARD_EVENT, fn).checkEvents(events);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"k", "k"}));  // events stay until clear

  recorder->calls.clear();
  // Two AD_LOADED events are still queued, so falling back to the ads list would log calls here.
  NativeListener(2, OrlinthEvent::AD_LOADED, fn).checkEvents(events);  // unknown category
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(EventTableTest, EventsAddedDuringTheWalkAreDeliveredAndClearEmptiesEverything) {
  events.addKeyboardEvent(OrlinthEvent(OrlinthEvent::KEYBOARD_DONE, "first"));
  int added = 0;
  recorder->onCall = [&] {
    // The bound ends the walk: calls one and two see added as 0 and 1 and append an event each,
    // call three sees 2 and appends none, giving three deliveries.
    if (added++ < 2) events.addKeyboardEvent(OrlinthEvent(OrlinthEvent::KEYBOARD_DONE, "more"));
  };
  NativeListener(EventMaster::TYPE_KEYBOARD, OrlinthEvent::KEYBOARD_DONE, fn).checkEvents(events);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "more", "more"}));

  events.addAdEvent(OrlinthEvent(OrlinthEvent::AD_CLICKED));
  events.clear();
  // Clearing empties the lists but keeps the three category entries.
  EXPECT_EQ(events.eventTable.size(), 3u);
  recorder->calls.clear();
  NativeListener(EventMaster::TYPE_KEYBOARD, OrlinthEvent::KEYBOARD_DONE, fn).checkEvents(events);
  NativeListener(EventMaster::TYPE_ADS, OrlinthEvent::AD_CLICKED, fn).checkEvents(events);
  EXPECT_TRUE(recorder->calls.empty());
}

}  // namespace
}  // namespace orlinth
