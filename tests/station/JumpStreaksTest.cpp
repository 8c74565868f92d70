// The station's backdrop at a jump: its drifting stars and pieces carry the streak behaviour, spread over the screen
// while the ship is docked and, once the jump is confirmed ("JumpNow"), streak off the screen away from its centre.
#include "../support/StationBoot.h"
#include "scripts/ResourceIds.h"

namespace actor = scripts::res::actor;

TEST_F(StationBoot, TheBackdropStreaksOffTheScreenWhenTheJumpStarts) {
  land({{"Ambient_Type", "meteors"}, {"Ending Type", "null"}});
  ms(2500);
  const int streaking[] = {actor::AmbientBackdropA, actor::AmbientMeteorA};
  std::vector<orlinth::ActorPtr> pieces;
  for (int type : streaking)
    for (const auto& a : actorsOf(type)) pieces.push_back(a);
  ASSERT_GE(pieces.size(), 64u + 5u);
  const double sw = orlinth::Script::getScreenWidth(), sh = orlinth::Script::getScreenHeight();
  for (const auto& a : pieces) {
    EXPECT_EQ(a->getAnimation(), "Animation 0") << a->typeID;
    EXPECT_FALSE(a->getValue("FTLStar", "_Isstarmoving").toBool()) << a->typeID;
  }
  // The meteors have drifted out of the centre they were made at, into the station's narrower area.
  for (const auto& a : actorsOf(actor::AmbientMeteorA)) {
    EXPECT_GE(a->getX(false), 99);
    EXPECT_LE(a->getX(false), sw - 99);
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
