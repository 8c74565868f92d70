/*
 * Sends gamepad input into Input from virtual pads, hand-made events and stored configurations,
 * and checks which controls react. An input travels as an id such as "0, +axis 0" (pad number,
 * then the part of the pad) to the control mapped to it, and the any-gamepad listeners hear it
 * whether it is mapped or not. Pad changes made through SdlInput are followed by a frame before
 * the tests look at the result. Controls, mappings and the dead zone are static in Input, so the
 * tests set up or reset what they rely on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "../support/InputDriver.h"
#include "orlinth/JoystickButton.h"
#include "orlinth/utils/Utils.h"
#include "platform/SdlInput.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/store/SharedObject.h"
#include "runtime/Trace.h"

using orlinth::Engine;
using orlinth::Input;
using orlinth::JoystickButton;
using platform::SdlInput;
namespace fs = std::filesystem;

namespace {

// An engine with the gamepad handlers on, a few controls, and a log of what the any-gamepad listeners hear.
struct PadWorld {
  PadWorld() {
    Input::enableJoystick();
    for (const auto& [name, key] : std::vector<std::pair<std::string, int>>{
             {"JUMP", 74}, {"left", 37}, {"right", 39}, {"up", 38}, {"down", 40}, {"COM", 75}})
      Input::define(name, {key});
    // The sign tells a press from a release: "+0, 3" is button 3 of pad 0 going down, "-0, 3" the
    // same button going up.
    h->tables.whenAnyGamepadPressedListeners->push(
        rt::Value(rt::fn([this](const std::string& id) { heard.push_back("+" + id); })));
    h->tables.whenAnyGamepadReleasedListeners->push(
        rt::Value(rt::fn([this](const std::string& id) { heard.push_back("-" + id); })));
    // The first logic step needs more than 10 ms in the accumulator, so the opening frame is
    // longer than a single step.
    input.frame(20);
  }
  EngineHarness h;
  InputDriver input;
  std::vector<std::string> heard;
};

// Which of the controls are held, pressed or released in a step, e.g. "JUMP:cp- right:--r".
std::string controls() {
  std::string out;
  // Idle controls are left out, so an empty text means that none of these five is active. "COM" is
  // not among them and has to be checked separately.
  for (const char* c : {"JUMP", "left", "right", "up", "down"}) {
    const std::string s{Input::check(c) ? 'c' : '-', Input::pressed(c) ? 'p' : '-', Input::released(c) ? 'r' : '-'};
    if (s != "---") out += (out.empty() ? "" : " ") + std::string(c) + ":" + s;
  }
  return out;
}

}  // namespace

TEST(Gamepad, ButtonsAxesAndHatsOfAVirtualPadPressTheirMappedControls) {
  struct Step {
    std::function<void(int pad)> act;
    std::string controls;
  };
  // A game controller reports SDL's layout (button 0 is A, axis 0 the left stick's x, the d-pad its hat); a plain
  // joystick its raw inputs. Both reach the same ids.
  struct Kind {
    const char* name;
    std::function<int()> attach;
    std::function<void(int, int, int)> hat;  // pad, x, y
    std::vector<std::string> hatsHeard;      // from down straight to left
  };
  const Kind kinds[] = {
      {"controller", [] { return SdlInput::attachController(); },
       [](int pad, int x, int y) {
         // Positive y points down, so (0, 1) presses button 12. All four buttons are set on each
         // call, which lets go of the direction held before.
         SdlInput::padButton(pad, 11, y < 0);  // d-pad up, down, left, right
         SdlInput::padButton(pad, 12, y > 0);
         SdlInput::padButton(pad, 13, x < 0);
         SdlInput::padButton(pad, 14, x > 0);
       },
       // the d-pad's buttons change one by one: down goes up before left goes down
       {"+0, down hat", "-0, down hat", "+0, left hat", "-0, left hat"}},
      {"joystick", [] { return SdlInput::attachJoystick(2, 4, 1); },
       [](int pad, int x, int y) { SdlInput::padHat(pad, 0, x, y); },
       // one hat event: the horizontal part first
       {"+0, down hat", "+0, left hat", "-0, down hat", "-0, left hat"}},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    PadWorld w;
    Input::mapJoystickButton("0, 0", "JUMP");
    Input::mapJoystickButton("0, +axis 0", "right");
    Input::mapJoystickButton("0, -axis 0", "left");
    Input::mapJoystickButton("0, down hat", "down");
    Input::mapJoystickButton("0, left hat", "up");
    const int pad = kind.attach();
    ASSERT_GE(pad, 0);
    // Created after the pad is attached and the opening frame has run, so that it holds one sample
    // for each row of the table below. It samples within the step, where the press and release
    // marks can still be seen.
    StepProbe<std::string> probe(*w.h, controls);
    // The rows build on each other. Going from 0.5 to -0.5 jumps over the dead zone, so one step
    // shows right released and left pressed together.
    const std::vector<Step> steps = {
        {[](int p) { SdlInput::padButton(p, 0, true); }, "JUMP:cp-"},
        {[](int p) { SdlInput::padButton(p, 0, false); }, "JUMP:--r"},
        {[](int p) { SdlInput::padAxis(p, 0, 0.1); }, ""},  // inside the dead zone
        {[](int p) { SdlInput::padAxis(p, 0, 0.5); }, "right:cp-"},
        {[](int p) { SdlInput::padAxis(p, 0, -0.5); }, "left:cp- right:--r"},
        {[](int p) { SdlInput::padAxis(p, 0, -0.05); }, "left:--r"},
        {[&](int p) { kind.hat(p, 0, 1); }, "down:cp-"},
        {[&](int p) { kind.hat(p, -1, 0); }, "up:cp- down:--r"},
        {[&](int p) { kind.hat(p, 0, 0); }, "up:--r"},
        {[](int p) { SdlInput::padButton(p, 3, true); }, ""},  // not mapped: only the listeners hear it
    };
    std::vector<std::string> expected;
    for (const Step& s : steps) {
      // The pad changes before the frame, so that the step run by this frame already sees it.
      s.act(pad);
      w.input.frame();
      expected.push_back(s.controls);
    }
    EXPECT_EQ(probe.samples, expected);
    // When the axis changes sign, the old direction is released before the new one is pressed:
    // "-0, +axis 0" stands before "+0, -axis 0".
    std::vector<std::string> heard = {"+0, 0", "-0, 0", "+0, +axis 0", "-0, +axis 0", "+0, -axis 0", "-0, -axis 0"};
    heard.insert(heard.end(), kind.hatsHeard.begin(), kind.hatsHeard.end());
    heard.push_back("+0, 3");
    EXPECT_EQ(w.heard, heard);
    EXPECT_DOUBLE_EQ(Input::getButtonPressure("COM"), 0);
    // The next kind is mapped as pad 0 as well, so this pad has to give the number back first.
    SdlInput::detachPad(pad);
  }
}

TEST(Gamepad, PadsPluggedInAndOutWhileTheGameRuns) {
  PadWorld w;
  Input::mapJoystickButton("0, 1", "JUMP");
  Input::mapJoystickButton("1, 1", "COM");
  // Pads are numbered in the order they arrive: this one is 0 in the ids, the next one 1. The
  // returned value is what the SdlInput calls take.
  const int first = SdlInput::attachController();
  const int second = SdlInput::attachJoystick(2, 2, 0);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ControlProbe jump(*w.h, "JUMP");
  SdlInput::padButton(first, 1, true);
  SdlInput::padButton(second, 1, true);
  w.input.frame();
  EXPECT_TRUE(Input::check("JUMP"));
  EXPECT_TRUE(Input::check("COM"));

  // Pulling a pad out lets go of what it held; the other keeps going.
  SdlInput::detachPad(first);
  w.input.frame();
  EXPECT_TRUE(Input::check("COM"));

  // A pad plugged in again takes the free number 0 and presses its control.
  const int again = SdlInput::attachJoystick(2, 2, 0);
  w.input.frame();
  SdlInput::padButton(again, 1, true);
  w.input.frame();
  // One sample for each of the four frames: the press, the release caused by pulling the pad out,
  // the frame with the new pad still untouched, and the press on it.
  EXPECT_EQ(jump.samples, (std::vector<std::string>{"cp-", "--r", "---", "cp-"}));
  SdlInput::detachPad(second);
  SdlInput::detachPad(again);
  w.input.frame();
  EXPECT_FALSE(Input::check(-1));
  // Detaching a pad reports a release for the button it still held. The last two entries follow
  // the order of the detach calls, pad 1 and then pad 0.
  EXPECT_EQ(w.heard, (std::vector<std::string>{"+0, 1", "+1, 1", "-0, 1", "+0, 1", "-1, 1", "-0, 1"}));
}

TEST(Gamepad, LosingTheFocusLetsGoOfThePad) {
  PadWorld w;
  Input::mapJoystickButton("0, 2", "JUMP");
  Input::mapJoystickButton("0, -axis 1", "up");
  const int pad = SdlInput::attachController();
  SdlInput::padButton(pad, 2, true);
  SdlInput::padAxis(pad, 1, -1);
  w.input.frame();
  // Read between steps, when the press mark is already gone: "c--", where a probe inside the step
  // would see "cp-".
  ASSERT_EQ(controls(), "JUMP:c-- up:c--");
  // The virtual pad still has its button down and its axis pushed, so only the lost focus can
  // account for the release.
  w.input.loseFocus();
  w.input.frame();
  EXPECT_EQ(controls(), "");
  EXPECT_FALSE(Input::check("JUMP"));
  EXPECT_FALSE(Input::check("up"));
  SdlInput::detachPad(pad);
}

TEST(Gamepad, InputIdsAndMappingRules) {
  // The numbers begin with the pad and the kind: 0 for an axis, 1 for a hat, 2 for a button. An
  // axis adds its index and sign, a hat its x and y, a button its index, so "2, -axis 3" becomes
  // 2, 0, 3, -1. Unknown directions and unreadable numbers turn into 0 instead of failing.
  const std::pair<const char*, std::vector<int>> ids[] = {
      {"2, -axis 3", {2, 0, 3, -1}}, {"0, +axis 0", {0, 0, 0, 1}}, {"0, down hat", {0, 1, 1, 1}},
      {"0, up hat", {0, 1, 1, -1}},  {"3, left hat", {3, 1, 0, -1}}, {"0, right hat", {0, 1, 0, 1}},
      {"0, odd hat", {0, 1, 0, 0}},  {"1, 12", {1, 2, 12}},          {"x, y", {0, 2, 0}},
  };
  for (const auto& [id, a] : ids) {
    const JoystickButton b = JoystickButton::fromID(id);
    EXPECT_EQ(b.a, a) << id;
    EXPECT_EQ(b.id, id);
  }
  EXPECT_TRUE(JoystickButton::fromID("0, 1").equals(JoystickButton::fromID("0, 1")));

  Input::reset();
  Input::mapJoystickButton("0, 1", "JUMP");
  Input::mapJoystickButton("0, 2", "JUMP");  // a control keeps one input
  EXPECT_EQ(Input::joyControlMap(), (std::map<std::string, std::string>{{"0, 2", "JUMP"}}));
  Input::mapJoystickButton("0, 2", "COM");  // the input moves to the other control
  EXPECT_EQ(Input::joyControlMap(), (std::map<std::string, std::string>{{"0, 2", "COM"}}));
  // The control that lost its input keeps an entry with an empty list, so at() finds it and does
  // not throw.
  EXPECT_TRUE(Input::controlButtonMap().at("JUMP").empty());
  ASSERT_EQ(Input::controlButtonMap().at("COM").size(), 1u);
  EXPECT_EQ(Input::controlButtonMap().at("COM")[0].id, "0, 2");
  Input::reset();
}

TEST(Gamepad, DeadZoneAndPressure) {
  PadWorld w;
  Input::define("push", {80});
  Input::mapJoystickButton("0, +axis 0", "push");
  // The event goes straight to the handler, so no frame is needed and the value arrives exactly.
  // Through SDL's 16-bit axis values 0.12 could not be hit precisely.
  auto axisEvent = [](std::vector<double> axes) {
    platform::JoystickEvent e(platform::JoystickEvent::AXIS_MOVE);
    e.axis = std::move(axes);
    Input::onJoyAxisMove(e);
  };
  axisEvent({0.12});  // exactly at the dead zone: inside
  EXPECT_FALSE(Input::check("push"));
  EXPECT_DOUBLE_EQ(Input::getButtonPressure("push"), 0);
  axisEvent({0.1201});
  EXPECT_TRUE(Input::check("push"));
  axisEvent({0.8});
  // The pressure is the axis value as it stands, not stretched over the range beyond the dead
  // zone; that would give 0.68 / 0.88, about 0.77.
  EXPECT_DOUBLE_EQ(Input::getButtonPressure("push"), 0.8);
  axisEvent({0.05});
  EXPECT_FALSE(Input::check("push"));
  platform::KeyboardEvent key(platform::KeyboardEvent::KEY_DOWN, 80);
  Input::onKeyDown(key);  // held on the keyboard instead
  // The axis rests inside the dead zone at this point, so the full pressure of 1 comes from the
  // key alone.
  EXPECT_DOUBLE_EQ(Input::getButtonPressure("push"), 1);
  EXPECT_DOUBLE_EQ(Input::getButtonPressure("JUMP"), 0);  // no gamepad input: the keyboard's 0

  Input::setJoySensitivity(0.5);  // from the next axis event on
  axisEvent({0.4});
  // 0.4 would have passed the old limit of 0.12 but lies inside the new one, so the axis is kept
  // as 0.
  EXPECT_EQ(Input::joyDevices().at(0).axes[0], 0);
}

// The gamepad configuration in the local store, in a folder of its own.
class GamepadConfig : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number and the test name keep runs going on at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("fd-pads-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    Input::reset();
    Input::mapJoystickButton("0, 1", "JUMP");
    Input::mapJoystickButton("1, -axis 2", "left");
    // Differs from the default of 0.12, so that a check can tell a kept or restored value from a
    // cleared one.
    Input::setJoySensitivity(0.3);
  }
  void TearDown() override {
    Input::reset();
    fs::remove_all(root);
  }
  // Compares with what SetUp configured, and compares the whole map, so a leftover or extra entry
  // fails too. It serves both ways: after a good load the values must be back, after a refused one
  // they must be untouched.
  void expectCurrentMapping() {
    EXPECT_EQ(Input::joyControlMap(), (std::map<std::string, std::string>{{"0, 1", "JUMP"}, {"1, -axis 2", "left"}}));
    EXPECT_DOUBLE_EQ(Input::joySensitivity, 0.3);
  }
  fs::path root;
};

TEST_F(GamepadConfig, SavedClearedAndLoadedBack) {
  Input::saveJoystickConfig("p1");
  // Clearing in between makes the load do the work. Without it the check below would pass even if
  // nothing were read.
  Input::clearJoystickConfig();
  EXPECT_TRUE(Input::joyControlMap().empty());
  EXPECT_DOUBLE_EQ(Input::joySensitivity, 0.12);
  Input::loadJoystickConfig("p1");
  expectCurrentMapping();
  // The slot stores ids only, so the button lists have to be built from them again: "1, -axis 2"
  // becomes pad 1, kind 0, axis 2, sign -1.
  ASSERT_EQ(Input::controlButtonMap().at("left").size(), 1u);
  EXPECT_EQ(Input::controlButtonMap().at("left")[0].a, (std::vector<int>{1, 0, 2, -1}));
  // The slot holds the two fields.
  auto slot = platform::SharedObject::getLocal("_jc-p1");
  EXPECT_TRUE(slot->data->get(rt::Value("_joyControlMap")).isMap());
  EXPECT_DOUBLE_EQ(slot->data->get(rt::Value("joySensitivity")).toFloat(), 0.3);
}

TEST_F(GamepadConfig, ASlotThatIsMissingDamagedOrOfTheWrongKindsIsRefused) {
  struct Case {
    const char* name;
    std::function<void()> write;  // puts the slot "_jc-bad" in place
  };
  // A null argument leaves its field out of the slot altogether, which is how the cases with a
  // missing field are made.
  auto fields = [](rt::Value map, rt::Value sensitivity) {
    auto slot = platform::SharedObject::getLocal("_jc-bad");
    if (!map.isNull()) slot->data->set(rt::Value("_joyControlMap"), map);
    if (!sensitivity.isNull()) slot->data->set(rt::Value("joySensitivity"), sensitivity);
    slot->flush();
  };
  auto wrongEntry = [] {
    auto m = rt::newMap();
    m->set(rt::Value("0, 1"), rt::Value(7));
    return rt::Value(m);
  };
  const Case cases[] = {
      {"no slot", [] {}},
      {"a damaged file",
       [] {
         // An output stream does not create folders, and the loop has just removed the whole root.
         fs::create_directories(fs::path(platform::SharedObject::slotPath("_jc-bad")).parent_path());
         std::ofstream(platform::SharedObject::slotPath("_jc-bad")) << "\x01garbage{{";
       }},
      {"the mapping is a number", [&] { fields(rt::Value(3), rt::Value(0.2)); }},
      {"the mapping is missing", [&] { fields(rt::Value(), rt::Value(0.2)); }},
      {"a control that is not a text", [&] { fields(wrongEntry(), rt::Value(0.2)); }},
      {"the dead zone is a text", [&] { fields(rt::Value(rt::newMap()), rt::Value("wide")); }},
      {"the dead zone is negative", [&] { fields(rt::Value(rt::newMap()), rt::Value(-1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without any stored slot, so it cannot read the one written by the case
    // before it.
    fs::remove_all(root);
    c.write();
    // Capturing starts after the slot is written, so only traces from the load itself are counted.
    rt::TraceCapture traces;
    Input::loadJoystickConfig("bad");
    // A refused load changes neither the mapping nor the dead zone. That also lets the cases run
    // one after another without a new set-up.
    expectCurrentMapping();
    bool named = false;
    for (const auto& t : traces.records()) named |= t.message.find("_jc-bad") != std::string::npos;
    EXPECT_TRUE(named) << "no trace names the slot";
  }
  // A slot without the dead zone sets it to 0, as saved configurations always hold one.
  fs::remove_all(root);
  auto m = rt::newMap();
  m->set(rt::Value("0, 4"), rt::Value("COM"));
  fields(rt::Value(m), rt::Value());
  Input::loadJoystickConfig("bad");
  // The loaded mapping replaces the current one and is not merged into it: "0, 1" and "1, -axis 2"
  // from SetUp are gone.
  EXPECT_EQ(Input::joyControlMap(), (std::map<std::string, std::string>{{"0, 4", "COM"}}));
  EXPECT_DOUBLE_EQ(Input::joySensitivity, 0);
}
