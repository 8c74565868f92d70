// Drawing position, smooth motion, tints and filters, simple-mode motion, tweens, layers.
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "runtime/Function.h"

using namespace orlinth;
using actortest::ActorWorld;

TEST(ActorDrawing, SmoothMotionOfATenPixelJump) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 2);
  ActorPtr a = w.engine->createActorOfType(type, 100, 100, 0);
  a->enableSmoothMotion();
  // This first update settles drawX before the jump, so the steps below measure the jump alone.
  a->updateDrawingMatrix();
  const double start = a->drawX;
  a->resetReal(a->realX + 10, a->realY);
  std::vector<double> steps;
  for (int i = 0; i < 5; ++i) {
    const double before = a->drawX;
    a->updateDrawingMatrix();
    steps.push_back(a->drawX - before);
  }
  ASSERT_EQ(steps.size(), 5u);
  // The drawing trails the real position: 3.3 + 3.0 + 3.0 leaves 0.7 of the 10 pixels, so the
  // fourth step covers just that and the fifth stands still.
  EXPECT_NEAR(steps[0], 3.3, 1e-9);
  EXPECT_NEAR(steps[1], 3.0, 1e-9);
  EXPECT_NEAR(steps[2], 3.0, 1e-9);
  EXPECT_NEAR(steps[3], 0.7, 1e-9);
  EXPECT_NEAR(steps[4], 0.0, 1e-9);
  EXPECT_NEAR(a->drawX, start + 10, 1e-9);
}

TEST(ActorDrawing, TintSetsChannelMultipliersAndLeavesPixelsAlone) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 2);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
  ASSERT_TRUE(a->currAnimation);
  const uint32_t pixel = a->currAnimation->tilesheet->image()->getPixel32(1, 1);
  // 0xFF3399 at amount 0.6: channels / 255 then plus 1 - amount, capped at 1.
  a->setFilter(rt::newList({rt::Value::list({"TintFilter", 1.0, 0x33 / 255.0, 0x99 / 255.0, 0.6})}));
  // The 0.4 is 1 - 0.6. Green becomes 0.2 + 0.4 = 0.6, while red at 1.0 + 0.4 meets the cap and
  // blue at 0.6 + 0.4 just reaches it.
  EXPECT_NEAR(a->currAnimation->redValue, 1.0, 1e-9);
  EXPECT_NEAR(a->currAnimation->greenValue, 0.6, 1e-9);
  EXPECT_NEAR(a->currAnimation->blueValue, 1.0, 1e-9);
  EXPECT_TRUE(a->currAnimation->tint);
  EXPECT_FALSE(a->animsBackedUp);
  EXPECT_EQ(a->currAnimation->tilesheet->image()->getPixel32(1, 1), pixel);
  a->clearFilters();
  EXPECT_FALSE(a->currAnimation->tint);
}

TEST(ActorDrawing, PixelFiltersChangeOnlyThisActorsFramesAndClearRestoresThem) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 2);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
  ActorPtr b = w.engine->createActorOfType(type, 40, 0, 0);
  const uint32_t original = a->currAnimation->tilesheet->image()->getPixel32(2, 2);  // 0xFF3366CC
  a->setFilter(rt::newList({rt::Value::list({"NegativeFilter"})}));
  EXPECT_EQ(a->currAnimation->tilesheet->image()->getPixel32(2, 2), 0xFFCC9933u);
  // b has the same type, so a filter written into shared frames would show here too.
  EXPECT_EQ(b->currAnimation->tilesheet->image()->getPixel32(2, 2), original);
  // With no clear in between, this filter works on the negative's pixels. Half the sum of the
  // original 0x33, 0x66 and 0xCC would be about 178, not 0xCC, which is 204.
  a->setFilter(rt::newList({rt::Value::list({"GrayscaleFilter"})}));
  // Half the sum of the channels (not their average): (0xCC + 0x99 + 0x33) / 2 = 0xCC.
  EXPECT_EQ(a->currAnimation->tilesheet->image()->getPixel32(2, 2), 0xFFCCCCCCu);
  a->clearFilters();
  EXPECT_EQ(a->currAnimation->tilesheet->image()->getPixel32(2, 2), original);
}

TEST(ActorMotion, SimpleModeSpeedGravityAndFixedRotation) {
  ActorWorld w(true, 10);
  auto simple = w.addType(10, "Ship", 5, 1);
  auto minimal = w.addType(11, "Spark", 2, 2);
  ActorPtr a = w.engine->createActorOfType(simple, 100, 100, 0);
  ActorPtr m = w.engine->createActorOfType(minimal, 100, 100, 0);
  a->internalUpdate(10, true);
  m->internalUpdate(10, true);
  // One update adds a hundredth of the gravity of 10 in mode 1 and nothing in mode 2. That is why
  // m gets its speed by hand below; it then moves a tenth of that speed, 1 pixel.
  EXPECT_NEAR(a->ySpeed, 0.1, 1e-12);
  EXPECT_EQ(m->ySpeed, 0);
  m->ySpeed = 10;
  const double y0 = m->realY;
  m->internalUpdate(10, true);
  EXPECT_NEAR(m->realY - y0, 1.0, 1e-12);
  a->disableRotation();
  a->setAngle(1);
  a->internalUpdate(10, true);
  EXPECT_EQ(a->realAngle, 0);
  // The direction (3, 4) has length 5 and counts only as a direction: 3 / 5 * 5 = 3, of which a
  // hundredth, 0.03, reaches xSpeed.
  a->push(3, 4, 5);
  EXPECT_NEAR(a->xSpeed, 0.03, 1e-12);
}

TEST(ActorMotion, SetLocationPlacesTheTopLeftCornerInEveryMode) {
  for (int mode : {0, 1, 2}) {
    ActorWorld w(mode != 0);
    // 31 is odd, so half of it is 15.5; a corner worked out from the centre must still come back
    // as a whole 120.
    auto type = w.addType(10, "Ship", 5, mode, 31, 20);
    ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
    a->setLocation(120, 80);
    EXPECT_EQ(a->getX(), 120) << "mode " << mode;
    EXPECT_EQ(a->getY(), 80) << "mode " << mode;
  }
}

TEST(ActorTween, MoveToLandsOnTheTargetAndCompletionClearsTheCount) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
  a->moveTo(100, 50, 0.5);
  EXPECT_EQ(a->activePositionTweens, 1);
  // 60 rounds of 10 ms make 600 ms, past the tween's 500. The clock moves before each step so that
  // the step sees time pass.
  for (int i = 0; i < 60; ++i) {
    platform::Lib::advance(10);
    w.step();
  }
  EXPECT_EQ(a->activePositionTweens, 0);
  EXPECT_EQ(a->getX(), 100);
  EXPECT_EQ(a->getY(), 50);
}

TEST(ActorLayers, ZIndexClampsAndLayerMovesKeepOrder) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
  ActorPtr b = w.engine->createActorOfType(type, 0, 0, 0);
  ActorPtr c = w.engine->createActorOfType(type, 0, 0, 0);
  EXPECT_EQ(c->getZIndex(), 2);
  // The three actors hold the indexes 0 to 2, so 1000 ends at 2 and -5 at 0. Moving up from the
  // top or down from the bottom likewise changes nothing.
  a->setZIndex(1000);
  EXPECT_EQ(a->getZIndex(), 2);
  a->setZIndex(-5);
  EXPECT_EQ(a->getZIndex(), 0);
  c->moveUp();
  EXPECT_EQ(c->getZIndex(), 2);
  a->moveDown();
  EXPECT_EQ(a->getZIndex(), 0);
  b->moveToTop();
  EXPECT_EQ(b->getZIndex(), 2);
  // Taking a off the layer and adding it again would put it on top, at 2.
  a->moveToLayer(1, "main");  // its own layer: nothing changes
  EXPECT_EQ(a->getZIndex(), 0);
}
