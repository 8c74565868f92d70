// The end of the player's action on the pressed tile: 530 ms later the tile prices the move again from the ship's
// new position and refreshes its look, even when no frame priced it in between.
#include "../support/CombatBoot.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_46_46_gridinterface.h"

namespace ids = scripts::ids;
using GridTile = scripts::Design_46_46_gridinterface;

TEST_F(CombatBoot, EndOfActionRepricesThePressedTileAfter530Ms) {
  land({{"time", 0.25}, {"ship_type", "balista"}, {"Advanced Jump Landing", false}, {"Ship Energy Cap", 3},
        {"ship energy", 3}, {"Ship_Engines", 1}, {"ship hull", 3}, {"ship hull MAX", 3}, {"JumpNumber", 1},
        {"Ambient_Type", "normal"}, {"BossAmbient", "null"}});
  steps(160);
  auto ship = stuff()._Ship;
  ASSERT_TRUE(ship);
  orlinth::ActorPtr tile;
  for (const auto& t : actorsOf(ids::BoardTile))
    if (t->getX() == ship->getX() + 96 && t->getY() == ship->getY()) tile = t;
  ASSERT_TRUE(tile);
  auto b = tile->behaviors->find("gridinterface");
  ASSERT_TRUE(b && b->script);
  auto& s = *std::static_pointer_cast<GridTile>(b->script);
  // The tile's own frame pricing is off, so only the end of the action can price it.
  tile->disableBehavior("gridinterface");
  s._EnergyMoveCost = 99;
  s._LargerTileDistLOCAL = 99;
  ship->setLocation(ship->getX() + 32, ship->getY());  // two tiles from the tile now
  s._customEvent_EndTurn();
  steps(52);
  EXPECT_EQ(s._EnergyMoveCost, 99) << "not before 530 ms";
  steps(2);
  EXPECT_EQ(s._LargerTileDistLOCAL, 2);
  EXPECT_EQ(s._EnergyMoveCost, 2);
  EXPECT_EQ(tile->getAnimation(), "move balista") << "the look follows the new price";
}
