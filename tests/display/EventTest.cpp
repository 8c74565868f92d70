// EventDispatcher: priority order, removal during dispatch, capture and bubbling, stopping, enter-frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

using namespace platform;

// Two listeners share priority 5 and two the default, which shows both rules at once: b and d come
// first in the order added, then a and c, and e at -1 comes last.
TEST(Events, HigherPriorityFirstThenOrderAdded) {
  EventDispatcher d;
  std::string log;
  d.addEventListener("x", [&](Event&) { log += "a"; });
  d.addEventListener("x", [&](Event&) { log += "b"; }, false, 5);
  d.addEventListener("x", [&](Event&) { log += "c"; });
  d.addEventListener("x", [&](Event&) { log += "d"; }, false, 5);
  d.addEventListener("x", [&](Event&) { log += "e"; }, false, -1);
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(log, "bdace");
}

TEST(Events, RemovalAndAdditionDuringADispatch) {
  EventDispatcher d;
  std::string log;
  // The first listener needs the id of one that is added after it, so it captures this variable by
  // reference and reads the value at dispatch time.
  int second = 0;
  d.addEventListener("x", [&](Event&) {
    log += "1";
    // A removal takes effect at once, so "2" is not logged even in the running dispatch. An
    // addition waits for the next one, which is why "new" first shows up with e2.
    d.removeEventListener("x", second);
    d.addEventListener("x", [&](Event&) { log += "new"; });
  });
  second = d.addEventListener("x", [&](Event&) { log += "2"; });
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(log, "1");
  log.clear();
  Event e2("x");
  d.dispatchEvent(e2);
  EXPECT_EQ(log, "1new");
  EXPECT_TRUE(d.hasEventListener("x"));
  EXPECT_FALSE(d.hasEventListener("y"));
  d.removeEventListener("x", 12345);  // unknown id: nothing
}

TEST(Events, CaptureTargetBubbleAndStop) {
  auto root = Sprite::create(), mid = Sprite::create(), leaf = Sprite::create();
  root->addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> log;
  auto add = [&](DisplayObject& o, const std::string& n, bool capture) {
    // The digit is the event phase: 1 for capture on the way down, 2 at the target, 3 for bubbling
    // on the way up.
    o.addEventListener("ping", [&log, n, capture](Event& e) {
      log.push_back(n + (capture ? "C" : "") + std::to_string(e.eventPhase()));
    }, capture);
  };
  add(*root, "root", true);
  add(*root, "root", false);
  add(*mid, "mid", true);
  add(*mid, "mid", false);
  add(*leaf, "leaf", false);
  Event bubbling("ping", true);
  leaf->dispatchEvent(bubbling);
  EXPECT_EQ(log, (std::vector<std::string>{"rootC1", "midC1", "leaf2", "mid3", "root3"}));
  log.clear();
  // Without bubbling the way down still happens; only the entries of phase 3 disappear.
  Event flat("ping", false);
  leaf->dispatchEvent(flat);
  EXPECT_EQ(log, (std::vector<std::string>{"rootC1", "midC1", "leaf2"}));
  log.clear();
  // Priority 10 stops the event before mid's logging listener runs. That listener is still called,
  // since only the other objects on the path are cut off, so mid3 stays and root3 goes.
  mid->addEventListener("ping", [](Event& e) { e.stopPropagation(); }, false, 10);
  Event stopped("ping", true);
  leaf->dispatchEvent(stopped);
  EXPECT_EQ(log, (std::vector<std::string>{"rootC1", "midC1", "leaf2", "mid3"}));
  log.clear();
  // The immediate form also skips the target's remaining listeners, so leaf2 is missing too. The
  // capture entries were logged before the event got this far.
  leaf->addEventListener("ping", [](Event& e) { e.stopImmediatePropagation(); }, false, 10);
  Event immediate("ping", true);
  leaf->dispatchEvent(immediate);
  EXPECT_EQ(log, (std::vector<std::string>{"rootC1", "midC1"}));
}

TEST(Events, EnterFrameReachesEveryListenerOnceAndForgetsDeadOnes) {
  std::string log;
  auto a = Sprite::create();
  a->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "a"; });
  {
    // b lives for the first broadcast only. Its destruction has to take it off the enter-frame
    // list, giving "ab" and then just "a".
    auto b = Sprite::create();
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "b"; });
    EventDispatcher::broadcastEnterFrame();
  }
  EventDispatcher::broadcastEnterFrame();
  EXPECT_EQ(log, "aba");
  // A listener that drops another object during the broadcast: the dropped one is not called.
  log.clear();
  auto c = std::make_shared<Sprite>();
  auto d = std::make_shared<Sprite>();
  // c is called before d because it was added first, and it destroys d in the middle of the
  // broadcast. The loop must notice that before it reaches d's turn; a is still alive and adds the
  // first letter.
  c->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "c"; d.reset(); });
  d->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "d"; });
  EventDispatcher::broadcastEnterFrame();
  EXPECT_EQ(log, "ac");
}
