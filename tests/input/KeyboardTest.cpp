/*
 * Runs scripted key input through the real engine loop and compares what Input reports, step by
 * step, with written-out expectations. In the usual path an InputDriver queues platform key
 * events, a frame runs one step, and a probe or listener records what that step saw. A few tests
 * skip the driver and call Input's handlers directly, to reach key codes and moments that a
 * scripted player can't. Input's state is static and shared between tests, so each test builds a
 * fresh EngineHarness or calls reset itself. Probes and listeners are added after the settling
 * frame, which keeps its step out of their records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "../support/InputDriver.h"
#include "orlinth/Key.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "scripts/MyAssets.h"

using orlinth::Engine;
using orlinth::Input;
using orlinth::Key;

namespace {

// One frame of a scripted run: what the player does before it, and what the probe must read in its one step.
struct Frame {
  std::function<void(InputDriver&)> act;
  // Three places in a fixed order: 'c' while held, 'p' for pressed, 'r' for released, and '-'
  // where the answer is no. A tap that starts and ends between two steps reads "-pr".
  std::string step;  // ControlProbe letters
};

void settle(InputDriver& input) { input.frame(20); }  // the engine's first frame: one step, then 10 ms per step

}  // namespace

TEST(Keyboard, ControlsAnswerCheckPressedAndReleasedInTheirSteps) {
  struct Case {
    const char* name;
    const char* control;
    std::vector<Frame> frames;
  };
  // A frame without input shows that pressed and released last a single step: the "-pr" of a tap
  // must be followed by "---".
  const auto none = [](InputDriver&) {};
  // A control combines the answers of its keys. In the third case A goes up and the keypad 1 goes
  // down before the same step, so the control is held, pressed and released at once: "cpr".
  // Pressing A while the number row key is still held also counts as a new press, hence the second
  // "cp-".
  const std::vector<Case> cases = {
      {"a tap between two steps is pressed and released at once, never held",
       "WAIT",
       {{[](InputDriver& in) { in.tap(Key::W); }, "-pr"}, {none, "---"}}},
      {"a held key is pressed once; the platform's repeats change nothing",
       "WAIT",
       {{[](InputDriver& in) { in.down(Key::W); }, "cp-"},
        {[](InputDriver& in) { in.repeat(Key::W); }, "c--"},
        {[](InputDriver& in) { in.repeat(Key::W); }, "c--"},
        {[](InputDriver& in) { in.up(Key::W); }, "--r"},
        {none, "---"}}},
      {"any of a control's keys holds it: the number row, the letter and the keypad",
       "ACESS 1",
       {{[](InputDriver& in) { in.down(Key::DIGIT_1); }, "cp-"},
        {[](InputDriver& in) { in.down(Key::A); }, "cp-"},
        {[](InputDriver& in) { in.up(Key::DIGIT_1); }, "c-r"},
        {[](InputDriver& in) { in.up(Key::A); in.down(Key::NUMPAD_1); }, "cpr"},
        {[](InputDriver& in) { in.up(Key::NUMPAD_1); }, "--r"}}},
      {"a key of another control leaves it alone",
       "ACESS 2",
       {{[](InputDriver& in) { in.down(Key::D); }, "---"}, {[](InputDriver& in) { in.up(Key::D); }, "---"}}},
      {"the arrows, Enter and Escape",
       "ESC QUIT",
       {{[](InputDriver& in) { in.tap(Key::LEFT); in.tap(Key::ENTER); }, "---"},
        {[](InputDriver& in) { in.down(Key::ESCAPE); }, "cp-"},
        {[](InputDriver& in) { in.up(Key::ESCAPE); }, "--r"}}},
      {"a key tapped many times before one step counts once",
       "JUMP",
       {{[](InputDriver& in) { for (int i = 0; i < 50; ++i) in.tap(Key::J); }, "-pr"}, {none, "---"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case keeps held keys and flags of one case out of the next.
    EngineHarness h;
    scripts::MyAssets assets;  // the game's controls
    InputDriver input;
    ASSERT_TRUE(input.started);
    settle(input);
    ControlProbe probe(*h, c.control);
    std::vector<std::string> expected;
    for (const Frame& f : c.frames) {
      f.act(input);
      input.frame();
      expected.push_back(f.step);
    }
    // Comparing whole lists also checks the number of steps: a frame that ran no step, or two,
    // would make the lengths differ.
    EXPECT_EQ(probe.samples, expected);
  }
}

TEST(Keyboard, TheGameHasTwentyControlsAndNoKeyActsOnTwo) {
  EngineHarness h;
  scripts::MyAssets assets;
  // Each list is compared in order, not as a set. The order matters because a simulated press uses
  // a control's first key only.
  const std::vector<std::pair<std::string, std::vector<int>>> table = {
      {"up", {38}},
      {"down", {40}},
      {"left", {37}},
      {"right", {39}},
      {"JUMP", {74}},
      {"COM", {75}},
      {"enter", {13}},
      {"ESC QUIT", {27}},
      {"R", {82}},
      {"ACESS 1", {49, 65, 97}},
      {"ACESS 2", {50, 83, 98}},
      {"ACESS 3", {51, 68, 99}},
      {"weapon 1", {52, 90, 100}},
      {"weapon 2", {53, 88, 101}},
      {"weapon 3", {54, 67, 102}},
      {"EJECT", {55, 69, 103}},
      {"WAIT", {56, 87, 104}},
      {"Options menu", {57, 105, 81}},
      {"F", {70}},
      {"B", {66}},
  };
  // The engine's two modifier controls and the game's twenty.
  EXPECT_EQ(Input::controlCount(), 22u);
  // Turns the table round, from key code to control. emplace refuses a code that is already there,
  // and its false result is what reveals a key bound to two controls.
  std::map<int, std::string> owner;
  for (const auto& [name, codes] : table) {
    ASSERT_TRUE(Input::controlKeys(name)) << name;
    EXPECT_EQ(*Input::controlKeys(name), codes) << name;
    for (int code : codes) EXPECT_TRUE(owner.emplace(code, name).second) << code << " is bound twice";
  }
  // Eleven controls have one key and nine have three: 11 + 27 = 38 different codes.
  EXPECT_EQ(owner.size(), 38u);
  // Control names are matched by exact case: "up" exists, "Up" does not.
  for (const char* wrongCase : {"esc quit", "options menu", "Up", "wait"}) EXPECT_FALSE(Input::controlKeys(wrongCase));

  // Each key, pressed through SDL, presses its own control and no other one.
  InputDriver input;
  settle(input);
  for (const auto& [code, name] : owner) {
    input.down(code);
    input.frame();
    std::vector<std::string> pressed;
    for (const auto& [control, codes] : table)
      if (Input::pressed(control) || Input::check(control)) pressed.push_back(control);
    EXPECT_EQ(pressed, std::vector<std::string>{name}) << "key " << code;
    // The key must be up before the next pass, or its control would still answer check and appear
    // beside the next one.
    input.up(code);
    input.frame();
  }
}

TEST(Keyboard, KeyNames) {
  // Two of the codes sit at the borders of Unicode: 0xD800 is the first surrogate, which is no
  // character by itself, and 0x110000 is one past the last code point. Both fall back to "KEY "
  // and the decimal code.
  const std::pair<int, const char*> cases[] = {
      {65, "A"},        {90, "Z"},           {49, "1"},        {48, "0"},       {97, "NUMPAD 1"},
      {96, "NUMPAD 0"}, {112, "F1"},         {113, "F2"},      {126, "F15"},    {20, "CAPS LOCK"},
      {33, "PAGE UP"},  {8, "BACKSPACE"},    {32, "SPACE"},    {46, "DELETE"},  {59, ";"},
      {219, "\xC3\x9B"}, // the character of code 219, as any other code
      // Codes that are no printable character still get a readable name.
      {0, "KEY 0"},     {18, "KEY 18"},      {127, "KEY 127"}, {-5, "KEY -5"},  {0xD800, "KEY 55296"},
      {7005, "\xE1\xAD\x9D"},                 {0x110000, "KEY 1114112"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(Key::nameOfKey(code), name) << code;
}

TEST(Keyboard, TypedTextKeepsLettersDigitsAndSpacesUpToItsLimit) {
  EngineHarness h;
  InputDriver input;
  settle(input);

  input.tap(Key::BACKSPACE);  // on an empty text: still empty
  // Letters are kept as capitals even without Shift: these two end up as "AB".
  input.type("ab");
  // Shift is sent straight to the platform layer and stays down around the tap of C. Neither Shift
  // nor the left arrow below may add anything to the text.
  platform::SdlInput::key(true, Key::SHIFT);
  input.tap(Key::C, "C");
  platform::SdlInput::key(false, Key::SHIFT);
  input.tap(Key::LEFT);
  input.tap(186, ";");  // punctuation is not kept
  input.type(" 7");
  input.frame();
  EXPECT_EQ(Input::keyString, "ABC 7");
  input.tap(Key::BACKSPACE);
  input.frame();
  EXPECT_EQ(Input::keyString, "ABC ");

  // Starts the limit check from an empty text; the "ABC " left above would otherwise count towards
  // it.
  Input::keyString.clear();
  std::string expected;
  for (int i = 0; i < 150; ++i) {
    // The capital letters' character codes are also their key codes (65 is A), so one value serves
    // as the key to tap and as the expected text.
    const char c = static_cast<char>('A' + i % 26);
    input.tap(c);
    expected += c;
  }
  input.frame();
  EXPECT_EQ(Input::keyString.size(), 101u);
  // When the text is full, the oldest characters drop out at the front. Of 150 letters the first
  // 49 are gone, so it starts with the letter for i = 49, 'X', and ends with 'T'.
  EXPECT_EQ(Input::keyString, expected.substr(150 - 101));
}

TEST(Keyboard, AnyKeyListenersGetTheEventWithTheTypedCharacter) {
  EngineHarness h;
  InputDriver input;
  settle(input);
  std::vector<std::string> heard;
  // The label is captured by value because the listener outlives this call and its parameter;
  // heard belongs to the test and can be captured by reference.
  auto listen = [&](const rt::ListPtr& list, const char* what) {
    list->push(rt::Value(rt::fn([&heard, what](rt::Args a) {
      const rt::ObjectPtr e = a[0].asObject();  // read by name, as scripts do
      heard.push_back(std::string(what) + " " + e->getField("keyCode").toString() + " " +
                      e->getField("charCode").toString());
    })));
  };
  listen(h->tables.whenAnyKeyPressedListeners, "down");
  listen(h->tables.whenAnyKeyReleasedListeners, "up");
  input.down(Key::E, "\xC3\xA9");  // the key typed an e with an accent on this layout
  input.repeat(Key::E);
  input.up(Key::E);
  input.up(Key::Q);  // never went down: the listeners still hear it
  input.frame();
  // The first press carries its typed character, 233. Events without text fall back to the key's
  // lower-case letter: 69 gives 101 and 81 gives 113.
  EXPECT_EQ(heard, (std::vector<std::string>{"down 69 233", "down 69 101", "up 69 101", "up 81 113"}));
  // Q was released last, yet E remains the last key: a release does not change it.
  EXPECT_EQ(Input::lastKey, Key::E);
}

TEST(Keyboard, LosingTheFocusReleasesEveryKeyAndButton) {
  EngineHarness h;
  scripts::MyAssets assets;
  InputDriver input;
  settle(input);
  ControlProbe probe(*h, "ACESS 3");
  input.down(Key::D);
  input.down(Key::NUMPAD_3);
  input.mouseDown(10, 10);
  input.mouseDown(10, 10, 3);
  input.frame();
  ASSERT_TRUE(Input::mouseDown);
  ASSERT_TRUE(Input::rightMouseDown);
  input.loseFocus();
  input.frame();
  input.frame();
  // Two of the control's keys were held, but losing the focus lets both go before the same step,
  // so the control reads released once and is then quiet.
  EXPECT_EQ(probe.samples, (std::vector<std::string>{"cp-", "--r", "---"}));
  EXPECT_FALSE(Input::check(Key::ANY));
  EXPECT_FALSE(Input::mouseDown);
  EXPECT_FALSE(Input::rightMouseDown);
  // Back in focus, the same key presses again.
  input.gainFocus();
  input.down(Key::D);
  input.frame();
  EXPECT_EQ(probe.samples.back(), "cp-");
}

TEST(Keyboard, SimulatedPressesActOnTheFirstKeyOnly) {
  EngineHarness h;
  Input::define("weapon 1", {52, 90, 100});
  Input::define("empty", std::vector<int>{});
  Input::simulateKeyPress("weapon 1");
  EXPECT_TRUE(Input::check(52));
  EXPECT_FALSE(Input::check(90));
  EXPECT_TRUE(Input::check("weapon 1"));
  Input::simulateKeyRelease("weapon 1");
  EXPECT_FALSE(Input::check("weapon 1"));
  EXPECT_TRUE(Input::released("weapon 1"));

  Input::simulateKeyPress("empty");  // an empty list presses key code 0
  EXPECT_TRUE(Input::check(0));
  Input::simulateKeyRelease("empty");
  // Ends the step by hand, as no frame runs here. Pressed flags outlive the release of their key,
  // so without this the check on Key::ANY below would still find the earlier presses.
  Input::update();

  // A control that is not defined presses nothing.
  Input::simulateKeyPress("no such control");
  EXPECT_FALSE(Input::check(Key::ANY));
  EXPECT_FALSE(Input::pressed(Key::ANY));
  EXPECT_EQ(Input::lastKey, 0);
}

TEST(Keyboard, ASimulatedPressAfterTheKeyPollReachesItsListenersAtOnce) {
  EngineHarness h;
  InputDriver input;
  settle(input);
  Input::define("COM", {75});
  std::vector<std::string> calls;
  auto list = rt::newList();
  list->push(rt::Value(rt::fn([&](bool p, bool r) { calls.push_back(std::string(p ? "p" : "-") + (r ? "r" : "-")); })));
  (*h->tables.whenKeyPressedListeners)["COM"] = list;
  h->tables.hasKeyPressedListeners = true;
  int step = 0;
  h->tables.whenUpdatedListeners->push(rt::Value(rt::fn([&](double) {
    if (++step == 1) {
      // Update listeners run after the step's key poll, so the press has to call the control's
      // listeners itself. The bar added next shows the order: "p-" stands before it only if the
      // listener ran inside this call.
      Input::simulateKeyPress("COM");  // after the poll: now
      calls.push_back("|");
    }
  })));
  input.frame();  // the press is heard in the step and not again by the next poll
  input.frame();
  Input::simulateKeyRelease("COM");  // between steps: the next poll hears it
  calls.push_back("|");
  input.frame();
  // Nothing stands between the two bars, so the second frame's poll did not repeat the press. The
  // release made between steps waits for the third frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"p-", "|", "|", "-r"}));
}

TEST(Keyboard, CodesAboveTheKeyRangeAreSeenOnlyAsTheLastKey) {
  EngineHarness h;
  InputDriver input;
  settle(input);
  platform::KeyboardEvent unknown(platform::KeyboardEvent::KEY_DOWN, 7005);
  Input::onKeyDown(unknown);
  EXPECT_EQ(Input::lastKey, 7005);
  EXPECT_FALSE(Input::check(Key::ANY));
  EXPECT_FALSE(Input::pressed(Key::ANY));
  // A key SDL has no framework code for arrives the same way.
  platform::KeyboardEvent big(platform::KeyboardEvent::KEY_DOWN, 7000);
  Input::onKeyDown(big);
  EXPECT_TRUE(Input::check(7000));  // the last code that is a key
  platform::KeyboardEvent bigUp(platform::KeyboardEvent::KEY_UP, 7000);
  Input::onKeyUp(bigUp);
  EXPECT_FALSE(Input::check(Key::ANY));
}

TEST(Keyboard, ControlsHoldTheirListAndFollowRedefinition) {
  // No harness is built here, so the controls and keys left by earlier tests have to be cleared by
  // hand.
  Input::reset();
  auto keys = std::make_shared<std::vector<int>>(std::vector<int>{49});
  Input::define("x", keys);
  platform::KeyboardEvent one(platform::KeyboardEvent::KEY_DOWN, 49);
  Input::onKeyDown(one);
  EXPECT_TRUE(Input::check("x"));
  Input::define("x", {50});  // the old key no longer counts, though it is still held
  EXPECT_FALSE(Input::check("x"));
  EXPECT_FALSE(Input::pressed("x"));
  Input::define("x", keys);
  keys->push_back(51);  // the list is held, not copied
  platform::KeyboardEvent three(platform::KeyboardEvent::KEY_DOWN, 51);
  Input::onKeyDown(three);
  EXPECT_TRUE(Input::pressed("x"));
  Input::define("any", {Key::ANY});
  EXPECT_TRUE(Input::check("any"));
  EXPECT_TRUE(Input::pressed(-1));
  EXPECT_FALSE(Input::released(-1));
  // With duplicates the first position counts, 1 and not 2; a value that is absent gives -1.
  EXPECT_EQ(Input::indexOf({3, 5, 5}, 5), 1);
  EXPECT_EQ(Input::indexOf({3}, -1), -1);
  // Defining "x" three times replaced its entry each time, so only "x" and "any" are in the map.
  EXPECT_EQ(Input::getControlMap().size(), 2u);
  Input::reset();
}
