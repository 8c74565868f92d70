// The ship collecting energy pickups: a number that fits under the cap is added and shown, anything else (a text,
// nothing) fills the energy to the cap and reads "FULL", and the reputation gain counts only a number.
#include "../support/ShipBoot.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/combat/CombatIds.h"

namespace ids = scripts::ids;
using orlinth::ActorPtr;
using orlinth::Script;

TEST_F(ShipBoot, EnergyPickupsAddANumberAndFillToTheCapOtherwise) {
  constexpr int FloatingNotice = 71;
  struct Case {
    const char* name;
    rt::Value energy;  // the pickup's value; null: none
    double shipEnergy;
    double energyAfter, reputationAfter;
    const char* notice;
  };
  const Case cases[] = {
      {"fits", 2, 1, 3, 12, "+2"},
      {"more than the room", 2, 2, 3, 12, "FULL"},
      {"a text", "lots", 0, 3, 10, "FULL"},
      {"a numeric text", "2", 0, 3, 10, "FULL"},
      {"none", rt::Value(), 1, 3, 10, "FULL"},
  };
  landShip({{"TUTORIAL", true}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& n : actorsOf(FloatingNotice)) Script::recycleActor(n);
    set("ship energy", c.shipEnergy);
    set("Reputation", 10);
    set("COMBO", 0);
    // The pickup as the ship's contact listener hands it over (the stand-in orb has no behaviour of its own).
    auto orb = std::make_shared<orlinth::Actor>(90052, -1, ids::EnergyPickups);
    orb->setActorValue("energy", c.energy);
    props().energyPickup(orb);
    steps(1);
    EXPECT_EQ(num("ship energy"), c.energyAfter);
    EXPECT_EQ(num("Reputation"), c.reputationAfter);
    const auto notices = actorsOf(FloatingNotice);
    ASSERT_EQ(notices.size(), 1u);
    auto b = notices[0]->behaviors->find(scripts::Design_111_111_Label::NAME);
    ASSERT_TRUE(b && b->script);
    EXPECT_EQ(std::static_pointer_cast<scripts::Design_111_111_Label>(b->script)->_Text, c.notice);
  }
}
