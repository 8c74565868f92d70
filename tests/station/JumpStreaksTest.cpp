// The station's backdrop at a jump: its drifting stars and pieces carry the streak behaviour, spread over the screen
// while the ship is docked and, once the jump is confirmed ("JumpNow"), streak off the screen away from its centre.
#include "../support/StationLandingBoot.h"
#include "scripts/ResourceIds.h"

namespace actor = scripts::res::actor;

TEST_F(StationBoot, TheBackdropStreaksOffTheScreenWhenTheJumpStarts) {
  land({{"Ending Type", "null"}});
  ms(2500);
  const int streaking[] = {actor::AmbientBackdropA, actor::AmbientBackdropB, actor::AmbientBackdropC,
                          actor::AmbientBackdropD, actor::AmbientBackdropE};
  std::vector<orlinth::ActorPtr> pieces;
  for (int type : streaking)
    for (const auto& a : actorsOf(type)) pieces.push_back(a);
  ASSERT_EQ(pieces.size(), 64u + 3u + 2u);
  const double sw = orlinth::Script::getScreenWidth(), sh = orlinth::Script::getScreenHeight();
  for (const auto& a : pieces) {
    EXPECT_EQ(a->getAnimation(), "Animation 0") << a->typeID;
    EXPECT_FALSE(a->getValue("FTLStar", "_Isstarmoving").toBool()) << a->typeID;
  }
  // The larger pieces have drifted from where they were made (the centre, the left edge) into the station's
  // narrower area; the stars stay where they were strewn.
  for (int type : {actor::AmbientBackdropB, actor::AmbientBackdropC, actor::AmbientBackdropD, actor::AmbientBackdropE})
    for (const auto& a : actorsOf(type)) {
      EXPECT_GE(a->getX(false), 99) << type;
      EXPECT_LE(a->getX(false), sw - 99) << type;
      EXPECT_GE(a->getY(false), 49) << type;
      EXPECT_LE(a->getY(false), sh - 63) << type;
    }

  orlinth::Script::setGameAttribute("JumpNow", true);
  ms(250);
  for (const auto& a : pieces) EXPECT_TRUE(a->getValue("FTLStar", "_Isstarmoving").toBool()) << a->typeID;
  ms(2100);
  int offScreen = 0;
  for (const auto& a : pieces) {
    const double x = a->getX(false), y = a->getY(false);
    if (x + a->getWidth() < 0 || x > sw || y + a->getHeight() < 0 || y > sh) ++offScreen;
  }
  EXPECT_EQ(offScreen, static_cast<int>(pieces.size())) << "every piece has streaked off the screen";
}
