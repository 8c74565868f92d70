/*
 * Checks how SDL input becomes framework events on a headless stage, and how held inputs are let
 * go. Keys go through SDL's own queue, while fingers, mouse buttons and focus changes are handed
 * straight to SdlInput; after Lib::stepFrame the tests compare the log that the stage's listeners
 * wrote. The last test needs no stage: it feeds HeldInputs directly and looks at the release
 * events it returns.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/SdlInput.h"
#include "platform/app/HeldInputs.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace platform {
namespace {

// A headless stage that reads SDL's queue and logs what reaches it.
class SdlStage : public ::testing::Test {
protected:
  void SetUp() override {
    // A stage of 1000 x 500 turns finger positions, given as fractions, into round numbers: 0.25,
    // 1.0 becomes 250,500.
    Lib::createHeadless(1000, 500, 65);
    ASSERT_TRUE(SdlInput::start());
    Stage& s = *Lib::stage();
    for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
      s.addEventListener(type, [this](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back(e.type() + " " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode));
      });
    }
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) {
      s.addEventListener(type, [this](Event& e) {
        auto& t = static_cast<TouchEvent&>(e);
        log.push_back(e.type() + " " + std::to_string(t.touchPointID) + (t.isPrimaryTouchPoint ? "*" : "") + " " +
                      std::to_string(static_cast<int>(t.stageX)) + "," + std::to_string(static_cast<int>(t.stageY)));
      });
    }
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::RIGHT_MOUSE_UP}) {
      s.addEventListener(type, [this](Event& e) { log.push_back(e.type()); });
    }
    for (const char* type : {JoystickEvent::BUTTON_UP, JoystickEvent::AXIS_MOVE, JoystickEvent::HAT_MOVE}) {
      s.addEventListener(type, [this](Event& e) {
        auto& j = static_cast<JoystickEvent&>(e);
        std::string axes;
        for (double v : j.axis) axes += std::to_string(static_cast<int>(v * 10)) + ";";
        log.push_back(e.type() + " " + std::to_string(j.device) + " " + std::to_string(j.id) + " " + axes +
                      std::to_string(static_cast<int>(j.x)) + std::to_string(static_cast<int>(j.y)));
      });
    }
  }
  void TearDown() override { Lib::shutdown(); }

  // Queues the text right behind its key press, the order in which SDL reports a key that types
  // something. The event holds its text in a fixed array, so the copy is bounded by that size.
  static void pushKey(SDL_Keycode sym, SDL_Scancode scancode, bool down, const char* text = nullptr) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
    if (text) {
      SDL_Event t;
      SDL_zero(t);
      t.type = SDL_TEXTINPUT;
      SDL_strlcpy(t.text.text, text, sizeof(t.text.text));
      SDL_PushEvent(&t);
    }
  }

  std::vector<std::string> log;
};

TEST_F(SdlStage, KeysTakeTheirCharacterFromTheTextTheyTyped) {
  // The key code follows the key's place, not its symbol: 49 is '1', although the key gives '&',
  // character 38.
  pushKey('&', SDL_SCANCODE_1, true, "&");           // French number row
  pushKey('&', SDL_SCANCODE_1, false);
  // The two UTF-8 bytes decode to 3 * 64 + 42 = 234, the character expected; the key code stays
  // 69, that of E.
  pushKey(SDLK_e, SDL_SCANCODE_E, true, "\xC3\xAA");  // a dead key before it made it ê
  pushKey(SDLK_e, SDL_SCANCODE_E, true);              // no text: the key's own character
  pushKey(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
  SdlInput::text("x");  // an input method's text: not the arrow's, and no key listener hears it
  Lib::stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"keyDown 49 38", "keyUp 49 38", "keyDown 69 234", "keyDown 69 101",
                                           "keyDown 37 0"}));
}

TEST_F(SdlStage, FingersBecomeTouchPointsOnTheStage) {
  SdlInput::finger(SdlInput::Finger::Down, 77, 0.5, 0.5);
  SdlInput::finger(SdlInput::Finger::Down, 12, 0.1, 0.2);
  SdlInput::finger(SdlInput::Finger::Move, 77, 0.25, 1.0);
  SdlInput::finger(SdlInput::Finger::Up, 77, 0.25, 1.0);
  SdlInput::finger(SdlInput::Finger::Up, 5, 0.1, 0.1);  // never went down: dropped
  SdlInput::finger(SdlInput::Finger::Up, 12, 0.1, 0.2);
  SdlInput::finger(SdlInput::Finger::Down, 77, 0, 0);   // a new touch gets a new id
  Lib::stepFrame();
  // Ids count up from 1 and are not used again: finger 77 is touch 1, then touch 3. The star marks
  // a primary touch: once touch 2 begins, neither carries it, even when only one is left, and
  // touch 3, begun with no other down, has it again.
  EXPECT_EQ(log, (std::vector<std::string>{"touchBegin 1* 500,250", "touchBegin 2 100,100", "touchMove 1 250,500",
                                           "touchEnd 1 250,500", "touchEnd 2 100,100", "touchBegin 3* 0,0"}));
}

TEST_F(SdlStage, LosingTheFocusLetsGoOfEverythingHeldOnce) {
  pushKey(SDLK_a, SDL_SCANCODE_A, true);
  pushKey(SDLK_b, SDL_SCANCODE_B, true);
  pushKey(SDLK_b, SDL_SCANCODE_B, false);
  SdlInput::mouseButton(1, true, 3, 4);
  SdlInput::mouseButton(3, true, 3, 4);
  SdlInput::finger(SdlInput::Finger::Down, 1, 0.5, 0.5);
  Lib::stepFrame();
  // Drops the log of the presses, so that only what the loss causes is compared.
  log.clear();
  SdlInput::focus(false);
  SdlInput::focus(false);  // a second loss has nothing left to let go
  SdlInput::finger(SdlInput::Finger::Up, 1, 0.5, 0.5);  // the finger let go already
  Lib::stepFrame();
  // Keys are let go first, then mouse buttons, then touches. B is missing because it was already
  // up, A's key-up carries character 0, and the touch ends where it last was.
  EXPECT_EQ(log, (std::vector<std::string>{"keyUp 65 0", "mouseUp", "rightMouseUp", "touchEnd 1* 500,250"}));
}

TEST(HeldInputs, ReleasesWhatIsHeldPerPadAndAllAtOnce) {
  HeldInputs held;
  auto pad = [](InputEvent::Kind kind, int device, int id = 0, std::vector<double> axes = {}, double x = 0,
                double y = 0) {
    InputEvent e;
    e.kind = kind;
    e.device = device;
    e.id = id;
    e.axes = std::move(axes);
    e.x = x;
    e.y = y;
    return e;
  };
  using K = InputEvent::Kind;
  // The notes leave pad 0 with button 2 and a pushed axis, and pad 1 with a hat and button 0;
  // button 5 went up again, so it is not held.
  held.note(pad(K::PadButtonDown, 0, 2));
  held.note(pad(K::PadButtonDown, 0, 5));
  held.note(pad(K::PadButtonUp, 0, 5));
  held.note(pad(K::PadAxis, 0, 0, {0.0, -0.7}));
  held.note(pad(K::PadHat, 1, 0, {}, -1, 0));
  held.note(pad(K::PadButtonDown, 1, 0));
  EXPECT_FALSE(held.empty());

  // Takes out pad 1 alone. The button is released before the hat, although the hat was noted
  // first, and the hat's release is a hat event back at 0.
  const auto one = held.releasePad(1);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].kind, K::PadButtonUp);
  EXPECT_EQ(one[0].device, 1);
  EXPECT_EQ(one[1].kind, K::PadHat);
  EXPECT_EQ(one[1].x, 0);

  const auto all = held.releaseAll();
  // Two are left, both of pad 0, as releasePad has already forgotten pad 1.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].kind, K::PadButtonUp);
  EXPECT_EQ(all[0].id, 2);
  EXPECT_EQ(all[1].kind, K::PadAxis);
  // An axis release keeps the number of axes and sets them to 0.
  EXPECT_EQ(all[1].axes, (std::vector<double>{0.0, 0.0}));
  EXPECT_TRUE(held.empty());
  EXPECT_TRUE(held.releaseAll().empty());
}

}  // namespace
}  // namespace platform
