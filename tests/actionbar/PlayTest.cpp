// A played combat turn in scene 0 with the real player ship: each way of ending the player's part of the turn (a
// board move, the main weapon, a secondary weapon, waiting), by mouse and by keys, passes the turn to the enemies.
#include "../support/BarBoot.h"
#include "scripts/combat/CombatIds.h"

using orlinth::ActorPtr;
using orlinth::Script;

TEST_F(BarBoot, EveryActionEndsTheTurnByMouseAndByKeys) {
  landBar({{"Weapoms Button 1", "Bullet HULL"}, {"Weapoms Button 2", "null"}, {"Ship_Engines", 1}});
  ActorPtr s = ship();
  ASSERT_TRUE(s);
  const auto at = [this](int type, const char* field, int slot) {
    for (const auto& a : actorsOf(type))
      if (!field || a->behaviors->behaviors()[0]->script->getField(field).toInt() == slot) return a;
    return ActorPtr();
  };
  const auto tileNextToShip = [this, s]() -> ActorPtr {
    for (const auto& t : actorsOf(scripts::ids::BoardTile))
      if (t->getX() == s->getX() + 32 && t->getY() == s->getY()) return t;
    for (const auto& t : actorsOf(scripts::ids::BoardTile))
      if (t->getX() == s->getX() - 32 && t->getY() == s->getY()) return t;
    return nullptr;
  };
  struct Case {
    const char* what;
    double energy;  // what the action costs: it spends the last of the energy
    std::function<void()> act;
  };
  const Case cases[] = {
      {"board move", 1, [&] { tileNextToShip()->say("gridinterface", rt::Name("_customEvent_PressTile"), {}); }},
      {"main weapon click", 1, [&] { auto b = at(MainButton, nullptr, 0); clickAt(b->getX() + 16, b->getY() + 16); }},
      {"main weapon key C", 1, [&] { key(67); }},
      {"secondary click", 2, [&] { auto b = at(SecondaryButton, "_WeapomTypeNumber", 1); clickAt(b->getX() + 16, b->getY() + 16); }},
      {"secondary key Z", 2, [&] { key(90); }},
      {"wait click", 5, [&] { auto b = at(WaitButton, nullptr, 0); clickAt(b->getX() + 16, b->getY() + 16); }},
      {"wait key W", 5, [&] { key(87); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set({{"Turns Left", 9}, {"ship energy", c.energy}, {"Ship Energy Cap", 5}, {"ship_is_updating", false},
         {"Event Name", "null"}, {"Event Type", "null"}});
    steps(2);
    c.act();
    EXPECT_TRUE(num("ship energy") == 0 || std::string(c.what).rfind("wait", 0) == 0) << "the action is paid";
    steps(120);  // the ship's step, the enemy phase after 2T and the turn pass
    EXPECT_EQ(num("Turns Left"), 8) << "the turn passed";
    EXPECT_FALSE(attr("ship_is_updating").toBool());
    steps(30);
  }
}
