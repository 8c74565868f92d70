#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "../support/EngineHarness.h"
#include "../support/AssetLibraryStub.h"
#include "../support/InputDriver.h"
#include "orlinth/models/Joystick.h"
#include "platform/Assets.h"
#include "platform/Multitouch.h"
#include "platform/SdlInput.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

using orlinth::Engine;
using orlinth::Joystick;
using platform::SdlInput;

namespace {

// Serves blank square images of given sizes by file name.
class Images : public AssetLibraryStub {
public:
  explicit Images(std::map<std::string, int> widths) : widths_(std::move(widths)) {}
  bool exists(const std::string& id, std::optional<platform::AssetType>) const override { return widths_.count(id); }
  std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override {
    auto it = widths_.find(id);
    return it == widths_.end() ? nullptr : platform::BitmapData::create(it->second, it->second);
  }

private:
  std::map<std::string, int> widths_;
};

// An engine at scale 2 with a 128-pixel ring and a 48-pixel knob; the mouse drives the joysticks.
struct JoystickWorld {
  explicit JoystickWorld(double scale = 2, bool touch = false) {
    platform::Multitouch::overrideTouchSupport(touch);
    h = std::make_unique<EngineHarness>();
    input = std::make_unique<InputDriver>();
    Engine::SCALE = scale;
    Engine::screenScaleX = Engine::screenScaleY = 1;
    Engine::screenOffsetX = Engine::screenOffsetY = 0;
    platform::Assets::initialize(std::make_shared<Images>(std::map<std::string, int>{
        {Joystick::imagePath("outer-joystick"), 128}, {Joystick::imagePath("inner-joystick"), 48}}));
    input->frame(20);
  }
  ~JoystickWorld() {
    Joystick::reset();
    platform::Assets::reset();
    input.reset();
    h.reset();
    platform::Multitouch::overrideTouchSupport(std::nullopt);
  }
  // Root pixels are stage pixels here (the root is not scaled).
  void press(double x, double y) { SdlInput::mouseButton(1, true, x, y); input->frame(); }
  void drag(double x, double y) { SdlInput::mouseMove(x, y); input->frame(); }
  void release(double x, double y) { SdlInput::mouseButton(1, false, x, y); input->frame(); }
  std::unique_ptr<EngineHarness> h;
  std::unique_ptr<InputDriver> input;
};

}  // namespace

TEST(Joystick, ImagesGiveTheRadiiAndTheKnobsTravel) {
  JoystickWorld w;
  Joystick::addJoystick(1, 100, 80);
  auto j = Joystick::find(1);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->center, platform::Point(200, 160));
  EXPECT_DOUBLE_EQ(j->outerRadius, 64);
  EXPECT_DOUBLE_EQ(j->innerRadius, 40);
  EXPECT_DOUBLE_EQ(Joystick::getJoystickRadius(1), 20);         // true: the knob's
  EXPECT_DOUBLE_EQ(Joystick::getJoystickRadius(1, false), 32);  // false: the ring's
  EXPECT_DOUBLE_EQ(Joystick::getJoystickCenter(1), 100);
  EXPECT_DOUBLE_EQ(Joystick::getJoystickCenter(1, false), 80);
  // Both images are centred on the ring's centre, the knob above the ring.
  EXPECT_DOUBLE_EQ(j->outerImage->x(), 200 - 64);
  EXPECT_DOUBLE_EQ(j->innerImage->y(), 160 - 24);
  auto& root = *w.h->engine->root;
  EXPECT_GT(root.getChildIndex(j->innerImage.get()), root.getChildIndex(j->outerImage.get()));
  Joystick::setJoystickRadius(1, true, 30);
  Joystick::setJoystickRadius(1, true, 30);
  EXPECT_DOUBLE_EQ(j->outerRadius, 60);
  EXPECT_DOUBLE_EQ(j->innerRadius, 40);
  // A number already in use is replaced with its images.
  auto oldRing = j->outerImage;
  Joystick::addJoystick(1, 10, 10);
  EXPECT_NE(Joystick::find(1), j);
  EXPECT_EQ(oldRing->parent(), nullptr);
  // Unknown numbers do nothing.
  Joystick::setJoystickCenter(9, 1, 1);
  EXPECT_FALSE(Joystick::isJoystickPressed(9));
  EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(9), 0);
}

TEST(Joystick, ADragReportsDirectionAndDistance) {
  struct Case {
    double dx, dy;       // from the centre, root pixels
    double distance;
    double direction;    // degrees, to ten decimals
    double knobX, knobY; // the knob's centre
  };
  const Case cases[] = {
      {30, 0, 1, 360.0000000051, 224, 160},   // past the travel of 24: on the rim
      {0, 12, 0.5, 89.9999999974, 200, 172},  // straight down, half way
      {-6, 0, 0.25, 180, 194, 160},           // left: exactly 180
      {0, -48, 1, 270.0000000026, 200, 136},  // up, on the rim
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    JoystickWorld w;
    Joystick::addJoystick(1, 100, 80);
    Joystick::setDefaultDirection(1, 45);
    auto j = Joystick::find(1);
    w.press(200, 160);
    ASSERT_TRUE(Joystick::isJoystickPressed(1));
    w.drag(200 + c.dx, 160 + c.dy);
    EXPECT_NEAR(Joystick::getJoystickDisDir(1), c.distance, 1e-9);
    EXPECT_NEAR(Joystick::getJoystickDisDir(1, false), c.direction, 1e-10);
    EXPECT_NEAR(j->innerImage->x() + 24, c.knobX, 1e-9);
    EXPECT_NEAR(j->innerImage->y() + 24, c.knobY, 1e-9);
    w.press(10, 10);  // a second press while held is ignored
    EXPECT_NEAR(Joystick::getJoystickDisDir(1), c.distance, 1e-9);
    w.release(0, 0);
    EXPECT_FALSE(Joystick::isJoystickPressed(1));
    EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(1), 0);
    EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(1, false), 45);
    EXPECT_DOUBLE_EQ(j->innerImage->x(), 200 - 24);  // back in the middle
  }
}

TEST(Joystick, APressOutsideTheRingIsNotTaken) {
  JoystickWorld w;
  Joystick::addJoystick(1, 100, 80);
  Joystick::setJoystickAlpha(1, true, 0.3, false);  // the pressed opacity shows only when pressed
  auto j = Joystick::find(1);
  w.press(270, 160);  // 70 from the centre, radius 64
  EXPECT_FALSE(Joystick::isJoystickPressed(1));
  EXPECT_DOUBLE_EQ(j->outerImage->alpha(), 1);
  w.release(270, 160);
  w.press(250, 160);
  EXPECT_TRUE(Joystick::isJoystickPressed(1));
  EXPECT_DOUBLE_EQ(j->outerImage->alpha(), 0.3);
  Joystick::setJoystickAlpha(1, false, 0.5);  // a released opacity shows at once
  EXPECT_DOUBLE_EQ(j->innerImage->alpha(), 0.5);
}

TEST(Joystick, ShowWherePressedTakesPressesInItsRegionOnly) {
  JoystickWorld w(1);
  Joystick::addJoystick(2, 0, 0, Joystick::showWherePressed, 0, 0, 100, 100, true);
  auto j = Joystick::find(2);
  EXPECT_FALSE(j->outerImage->visible());
  w.press(101, 50);
  EXPECT_FALSE(Joystick::isJoystickPressed(2));
  w.release(101, 50);
  w.press(100, 100);  // the edges count as inside
  EXPECT_TRUE(Joystick::isJoystickPressed(2));
  EXPECT_EQ(j->center, platform::Point(100, 100));
  EXPECT_TRUE(j->outerImage->visible());
  EXPECT_DOUBLE_EQ(j->outerImage->x(), 100 - 64);
  w.release(100, 100);
  EXPECT_FALSE(j->outerImage->visible());

  Joystick::setTouchRegionForRJ(2, 10, 20, 30, 40);
  EXPECT_DOUBLE_EQ(Joystick::getTouchRegionPropertyForRJ(2, 1), 10);
  EXPECT_DOUBLE_EQ(Joystick::getTouchRegionPropertyForRJ(2, 2), 20);
  EXPECT_DOUBLE_EQ(Joystick::getTouchRegionPropertyForRJ(2, 3), 30);
  EXPECT_DOUBLE_EQ(Joystick::getTouchRegionPropertyForRJ(2, 4), 40);
  Joystick::addJoystick(3, 10, 10);  // a fixed joystick has no region
  Joystick::setTouchRegionForRJ(3, 10, 20, 30, 40);
  EXPECT_DOUBLE_EQ(Joystick::getTouchRegionPropertyForRJ(3, 1), 0);
}

TEST(Joystick, TouchesDriveJoysticksOnATouchScreen) {
  JoystickWorld w(2, true);
  Joystick::addJoystick(1, 100, 80);
  Joystick::addJoystick(2, 400, 80);
  // Two fingers hold two joysticks at once; the mouse does nothing on a touch screen.
  SdlInput::finger(SdlInput::Finger::Down, 7, 200.0 / 1088, 160.0 / 672);
  SdlInput::finger(SdlInput::Finger::Down, 8, 800.0 / 1088, 160.0 / 672);
  SdlInput::finger(SdlInput::Finger::Move, 7, 190.0 / 1088, 160.0 / 672);
  SdlInput::finger(SdlInput::Finger::Move, 8, 800.0 / 1088, 184.0 / 672);
  w.input->frame();
  EXPECT_TRUE(Joystick::isJoystickPressed(1));
  EXPECT_TRUE(Joystick::isJoystickPressed(2));
  EXPECT_NEAR(Joystick::getJoystickDisDir(1, false), 180, 1e-3);
  EXPECT_NEAR(Joystick::getJoystickDisDir(2, false), 90, 1e-3);
  EXPECT_NEAR(Joystick::getJoystickDisDir(2), 1, 1e-4);
  SdlInput::finger(SdlInput::Finger::Up, 7, 190.0 / 1088, 160.0 / 672);
  w.input->frame();
  EXPECT_FALSE(Joystick::isJoystickPressed(1));
  EXPECT_TRUE(Joystick::isJoystickPressed(2));
  Joystick::removeJoystick(2);
  EXPECT_FALSE(Joystick::find(2));
  SdlInput::finger(SdlInput::Finger::Move, 8, 800.0 / 1088, 100.0 / 672);  // a removed joystick hears nothing
  w.input->frame();
}
