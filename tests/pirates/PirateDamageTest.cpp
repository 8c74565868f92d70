// Pirate ships: damage by kind of source and hit, the once-per-window counters, shields, the storm, the kill reward
// and the last acts of a dying ship.
#include <cmath>
#include <functional>

#include "../support/PirateBoard.h"
#include "orlinth/graphics/SheetAnimation.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

namespace {

// A stand-in source: any actor that carries the values a source of that kind carries.
ActorPtr source(const rt::Value& damage, const char* kindKey, const char* kind) {
  // The source is made far from the ships under test, because the hits are reported by calling the
  // handlers directly and not through a collision.
  ActorPtr s = Script::createRecycledActorOnLayer(Script::getActorType(ids::HitSpark), 400, 300, 1, "front");
  // A null damage leaves the value unset instead of storing a null, which is what the "no damage
  // value" row needs. A null kind is left out in the same way for sword, beam and shield.
  if (!damage.isNull()) s->setActorValue("damage", damage);
  if (kind) s->setActorValue(kindKey, kind);
  return s;
}

}  // namespace

TEST_F(PirateBoard, DamageIntakeByKindAndGate) {
  using Hit = std::function<void(PirateBoard::Pirate&)>;
  // contacts is how often the hit is reported to the same ship with no step in between, so they
  // all fall into one window. gate is _damageperturn before the hits and gateAfter its value once
  // they are done.
  struct Case {
    const char* name;
    double energy;
    bool dash, spiked, gate;
    Hit hit;
    int contacts;
    double wantLife, wantEnergy;
    const char* status;  // key now in "Damage State", or ""
    double statusValue;
    int pickups;         // energy orbs made
    double pickupEnergy;
    bool gateAfter, dashAfter;
  };
  // The source is made inside the returned function, so each contact brings a new actor. With two
  // contacts, two different shots strike in the same window and the life still falls by one hit,
  // from 10 to 8.
  const auto shot = [](rt::Value d, const char* k) { return Hit([=](Pirate& p) { p.onShot(source(d, "BulletType", k)); }); };
  // Explosions carry their kind under "ExplosionType"; shots and rams use "BulletType".
  const auto blast = [](double d, const char* k) { return Hit([=](Pirate& p) { p.onExplosion(source(d, "ExplosionType", k)); }); };
  const auto ram = [](double d, const char* k) { return Hit([=](Pirate& p) { p.onRam(source(d, "BulletType", k)); }); };
  // Life starts at 10. An emp shot takes energy instead of life and may push it below zero: 1 - 2
  // gives -1. The orb carries what the ship really had to lose: 1 from energy 1, 2 from energy 3,
  // and no orb from energy 0. A hazard shot takes life and also leaves a status. A ram needs an
  // upgrade to hurt: the spiked hull closes the gate, while the dash leaves it open but is used up
  // by its first hit, so three contacts take 5 and not 15.
  const Case cases[] = {
      {"hull shot", 1, false, false, true, shot(2, "hull"), 1, 8, 1, "", 0, 0, 0, true, false},
      {"a second shot in the window only counts", 1, false, false, true, shot(2, "hull"), 2, 8, 1, "", 0, 0, 0, true, false},
      {"pierce shot", 1, false, false, true, shot(3, "pierce"), 1, 7, 1, "", 0, 0, 0, true, false},
      {"hazard shot", 1, false, false, true, shot(1, "hazard"), 1, 9, 1, "hazard", 1, 0, 0, true, false},
      {"emp 2 on energy 1", 1, false, false, true, shot(2, "emp"), 1, 10, -1, "emp", 2, 1, 1, true, false},
      {"emp 2 on energy 3", 3, false, false, true, shot(2, "emp"), 1, 10, 1, "emp", 2, 1, 2, true, false},
      {"emp on no energy", 0, false, false, true, shot(2, "emp"), 1, 10, -2, "emp", 2, 0, 0, true, false},
      {"unknown kind", 1, false, false, true, shot(2, "plasma"), 1, 10, 1, "", 0, 0, 0, true, false},
      {"no damage value", 1, false, false, true, shot(rt::Value(), "hull"), 1, 10, 1, "", 0, 0, 0, true, false},
      {"explosion", 1, false, false, true, blast(2, "hull"), 3, 8, 1, "", 0, 0, 0, true, false},
      {"ram without upgrades", 1, false, false, true, ram(1, "hull"), 3, 10, 1, "", 0, 0, 0, true, false},
      {"spiked hull", 1, false, true, true, ram(1, "hull"), 3, 9, 1, "", 0, 0, 0, false, false},
      {"spiked hull, gate closed, emp ram hits once", 1, false, true, false, ram(1, "emp"), 3, 10, 0, "emp", 1, 0, 0, false, false},
      {"piercing dash", 1, true, false, true, ram(5, "pierce"), 3, 5, 1, "", 0, 0, 0, true, false},
      {"sword", 1, false, false, true, [](Pirate& p) { p.onSword(source(2, "BulletType", nullptr)); }, 2, 8, 1, "", 0, 0, 0, false, false},
      {"sword then beam in one phase", 1, false, false, true,
       [](Pirate& p) {
         // The sword takes 2 and closes the gate, as in the row before, so the beam that follows
         // takes nothing: the life goes from 10 to 8, not to 6.
         p.onSword(source(2, "BulletType", nullptr));
         p.onBeam(source(2, "BulletType", nullptr));
       },
       1, 8, 1, "", 0, 0, 0, false, false},
      {"plain shield", 1, false, false, true, [](Pirate& p) { p.onShield(source(2, "BulletType", nullptr)); }, 1, 10, 1, "", 0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Game attributes outlive a case, so both upgrades are written each time; otherwise the spiked
    // hull would stay on for the rows after it.
    Script::setGameAttribute("Piercing Dash UP", c.dash);
    Script::setGameAttribute("Spiked Hull", c.spiked);
    ActorPtr a = place(k32, 96, 64);
    Pirate& p = pirate(a);
    p._Life = 10, p._PirateEnergy = c.energy, p._damageperturn = c.gate;
    const auto before = snapshot();
    for (int i = 0; i < c.contacts; ++i) c.hit(p);
    EXPECT_EQ(p._Life, c.wantLife);
    EXPECT_EQ(p._PirateEnergy, c.wantEnergy);
    if (*c.status) {
      EXPECT_EQ(p._DamageState2->get(rt::Value(c.status)).toFloat(), c.statusValue);
    } else {
      // Hits without a status must add no key at all, not a key with the value 0.
      EXPECT_EQ(p._DamageState2->size(), 0u);
    }
    const auto orbs = created(before, ids::EnergyOrb);
    ASSERT_EQ(static_cast<int>(orbs.size()), c.pickups);
    if (c.pickups) {
      // The orb is worth the energy knocked out of the ship, not the damage of the hit.
      EXPECT_EQ(orbs[0]->getActorValue("energy").toFloat(), c.pickupEnergy);
      EXPECT_TRUE(orbs[0]->getActorValue("moveble").toBool());
    }
    EXPECT_EQ(p._damageperturn, c.gateAfter);
    EXPECT_EQ(Script::getGameAttribute("Piercing Dash UP").toBool(), c.dashAfter);
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, AnExplosionThatStaysHitsOncePerWindow) {
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._Life = 10;
  Script::setGameAttribute("ship_is_updating", true);  // no re-arm by the frame publisher
  // At (80, 48) the blast lies half a tile up and left of the ship's corner, the place where a
  // dying ship on this tile puts its own blast, so it overlaps the ship from the start.
  ActorPtr blast = Script::createRecycledActorOnLayer(Script::getActorType(ids::ExplosionBlast), 80, 48, 1, "front");
  ASSERT_TRUE(blast);
  steps(20);
  EXPECT_EQ(p._Life, 8) << "one hit of the blast's damage, however many steps it overlaps";
  // The counter shows that the contact was reported at least twice. Without this, the life check
  // above would also pass if the blast had touched the ship only once.
  EXPECT_GE(p._onlyhitonceExplosion, 2);
}

TEST_F(PirateBoard, ShieldBreaksAtOrBelowItsThreshold) {
  ActorPtr a = place(k64, 160, 64);
  Pirate& p = pirate(a);
  // The hit below takes the life from 5 to 3 and so never makes it equal to the threshold 4; a
  // test for equality would leave the shield up.
  p._HaveShield = true, p._Life = 5, p._shieldbroken = 4;
  p._ShieldInstance = nullptr;  // removing a missing image does nothing
  const auto before = snapshot();
  // A hit of 2 steps over the threshold; the shield still breaks.
  p.onShot(source(2, "BulletType", "hull"));
  EXPECT_FALSE(p._HaveShield);
  const auto shatter = created(before, ids::ShieldShatter);
  ASSERT_EQ(shatter.size(), 1u);
  // The shatter is placed half a tile in from the ship's corner at 160, and its animation is
  // chosen by the ship's size.
  EXPECT_EQ(shatter[0]->getX(), 176);
  EXPECT_EQ(shatter[0]->getAnimation(), "animation64");
  // A second break does nothing.
  p._customEvent_Broke_Shield();
  // Counted from the same snapshot, so the one found is the shatter of the first break.
  EXPECT_EQ(created(before, ids::ShieldShatter).size(), 1u);
}

TEST_F(PirateBoard, StormEmpHitsAboutHalfTheShips) {
  int hit = 0;
  for (int i = 0; i < 40; ++i) {
    // Each trial has its own ship, so a status left by an earlier hit cannot be taken for a new
    // one.
    ActorPtr a = place(k32, 96, 64);
    Pirate& p = pirate(a);
    p._PirateEnergy = 2;
    p._customEvent_Take_AMBIENT_EMP_damage();
    // The storm takes one energy or nothing: 2 becomes 1 on a hit. The status must agree with the
    // energy in both cases.
    if (p._PirateEnergy == 1) {
      ++hit;
      EXPECT_EQ(p._DamageState2->get(rt::Value("emp")).toInt(), 1);
    } else {
      EXPECT_FALSE(p._DamageState2->has(rt::Value("emp")));
    }
    Script::recycleActor(a);
  }
  // With an even chance, 40 trials give 20 hits on average with a spread of about 3.2. The
  // accepted range of 9 to 31 lies more than three spreads to each side, so a fair draw hardly
  // ever fails.
  EXPECT_GT(hit, 8);
  EXPECT_LT(hit, 32);
}

TEST_F(PirateBoard, KillRewardGrowsComboAndReputation) {
  struct Case {
    rt::Value combo;
    bool tutorial;
    const char* killer;  // "shot", "blast", "sword"
    const char* kind;
    double maxlife;
    int wantCombo;
    double wantReputation;
    int wantPurple, wantExplosionNum;
  };
  // The combo grows first and then multiplies the ship's full life: combo 4 and maxlife 3 give
  // combo 5 and reputation 15. A combo that is not set counts as 0. The purple count rises from 8
  // to 9 for the hazard shot, the explosion count from 1 to 2 for the hull blast, and the tutorial
  // row leaves both alone.
  const Case cases[] = {
      {0, false, "blast", "hazard", 3, 1, 3, 8, 1},    // the first kill of a combo counts no achievement
      {4, false, "shot", "hull", 3, 5, 15, 8, 1},      {29, false, "shot", "hull", 1, 30, 30, 8, 1},
      {4, false, "shot", "hazard", 2, 5, 10, 9, 1},    {4, false, "blast", "hull", 1, 5, 5, 8, 2},
      {4, true, "blast", "hazard", 1, 5, 5, 8, 1},     {rt::Value(), false, "sword", "hull", 2, 1, 2, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.killer) + " combo " + c.combo.toString());
    Script::setGameAttribute("COMBO", c.combo);
    Script::setGameAttribute("Reputation", 0);
    Script::setGameAttribute("TUTORIAL", c.tutorial);
    // Both counters start above zero, so a count that was reset can be told from one that was left
    // as it was.
    Script::setGameAttribute("ach_purple_death_num", 8);
    Script::setGameAttribute("ach_mult_enemies_explosion_num", 1);
    ActorPtr a = place(k32, 96, 64);
    Pirate& p = pirate(a);
    // One life against a damage of 5: the first report kills. The reward is worked out from
    // maxlife, so that is set separately.
    p._Life = 1, p._maxlife = c.maxlife;
    const std::string killer = c.killer;
    ActorPtr s = source(5, killer == "blast" ? "ExplosionType" : "BulletType", c.kind);
    // Several reports of the killing contact: the reward is paid once.
    for (int i = 0; i < 3; ++i) {
      if (killer == "shot") p.onShot(s);
      else if (killer == "blast") p.onExplosion(s);
      else p.onSword(s);
      // Clears the hit counters and opens the gate again after each report. What keeps the second
      // and third report from paying again must then be the ship's own death, not the
      // once-per-window rule.
      p._onlyhitonce = p._onlyhitonceExplosion = p._onlyhitoncesword = 0, p._damageperturn = true;
    }
    steps(2);
    EXPECT_FALSE(a->isAlive());
    EXPECT_EQ(Script::getGameAttribute("COMBO").toInt(), c.wantCombo);
    EXPECT_EQ(Script::getGameAttribute("Reputation").toFloat(), c.wantReputation);
    EXPECT_EQ(Script::getGameAttribute("ach_purple_death_num").toInt(), c.wantPurple);
    EXPECT_EQ(Script::getGameAttribute("ach_mult_enemies_explosion_num").toInt(), c.wantExplosionNum);
  }
}

TEST_F(PirateBoard, LastActsOfADyingShip) {
  struct Case {
    const char* beforeDie;
    int type;
    int spawnType, spawns;
    int blasts;
    int debrisMin, debrisMax;
  };
  // The last act comes on top of the normal explosion with its 6 to 8 pieces of debris, except for
  // ExplodeDamage, which makes a blast and no debris. A name that is no last act still gives the
  // normal explosion. shoot_sm fires its ring of eight as the ship dies.
  const Case cases[] = {
      {"die", k32, ids::SpaceMine, 0, 0, 6, 8},         {"spawnC", k32, ids::SpaceMine, 1, 0, 6, 8},
      {"spawnRand", k32, ids::SpaceMine, 1, 0, 6, 8},   {"ExplodeDamage", k32, ids::SpaceMine, 0, 1, 0, 0},
      {"shoot_sm", k32, ids::PirateShotA, 8, 0, 6, 8},  {"nothing known", k96, ids::SpaceMine, 0, 0, 6, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beforeDie);
    ActorPtr a = place(c.type, 96, 64);
    Pirate& p = pirate(a);
    p._BeforeDie = c.beforeDie, p._BeforeDieSpawnActor = Script::getActorType(ids::SpaceMine);
    const auto before = snapshot();
    p._customEvent_BeforeDie();
    // Checked without a step: the ship is gone when the call returns, and what it spawned is
    // already there.
    EXPECT_FALSE(a->isAlive());
    EXPECT_EQ(static_cast<int>(created(before, c.spawnType).size()), c.spawns);
    const auto blasts = created(before, ids::ExplosionBlast);
    ASSERT_EQ(static_cast<int>(blasts.size()), c.blasts);
    if (c.blasts) {
      EXPECT_EQ(blasts[0]->getX(), 80);
      EXPECT_EQ(blasts[0]->getY(), 48);
      EXPECT_EQ(blasts[0]->getLayerID(), layerOf("front"));
    }
    const auto debris = created(before, ids::ExplosionDebris);
    EXPECT_GE(static_cast<int>(debris.size()), c.debrisMin);
    EXPECT_LE(static_cast<int>(debris.size()), c.debrisMax);
    // The debris of the k96 ship is drawn at double scale.
    for (const auto& d : debris) EXPECT_EQ(d->realScaleX, c.type == k96 ? 2 : 1);
  }
  // A ship without an explosion type makes no blast and moves no other actor.
  ActorPtr a = place(k32, 96, 64);
  // A bystander whose layer is noted before the call: with no blast to bring to the front, no
  // other actor may be moved in its place.
  ActorPtr other = place(k32, 160, 64);
  pirate(a)._ExplosiveSprite = nullptr;
  const int layer = other->getLayerID();
  pirate(a)._customEvent_ExplodeDamage();
  EXPECT_FALSE(a->isAlive());
  EXPECT_EQ(other->getLayerID(), layer);
}

TEST_F(PirateBoard, TheFinalBossShipEndsTheBattleWhenItDies) {
  // The event decides the ending: "null" and "eject" each have their own, and another event leaves
  // the ending as it was.
  const std::pair<const char*, const char*> cases[] = {{"null", "destroy"}, {"eject", "destroy_eject"}, {"other", "none"}};
  for (const auto& [event, ending] : cases) {
    SCOPED_TRACE(event);
    Script::setGameAttribute("Event Type", event);
    // Reset for each case, because the attribute keeps the ending of the case before and the last
    // row expects it untouched.
    Script::setGameAttribute("Ending Type", "none");
    ActorPtr a = place(k96x64, 96, 64);
    Pirate& p = pirate(a);
    // A boss that is not a turret: a turret is also marked as a boss elsewhere, so both flags are
    // set.
    p._IsBOSS = true, p._IsaTurret = false;
    p._customEvent_BeforeDie();
    EXPECT_EQ(Script::getGameAttribute("Ending Type").toString(), ending);
    EXPECT_FALSE(a->isAlive()) << "the boss still explodes";
  }
}

TEST_F(PirateBoard, TheShipRammingAnEnemyHitsItOnce) {
  Script::setGameAttribute("Spiked Hull", true);
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._Life = 10;
  ActorPtr ship;
  scripts::forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) { ship = s; });
  ASSERT_TRUE(ship);
  // The player's ship is itself the source of a ram, so it has to carry the kind and damage that
  // the handler reads.
  ship->setActorValue("BulletType", "hull");
  ship->setActorValue("damage", 1);
  ship->setLocation(32, 64);
  steps(2);
  // The ship slides from x 32 to 160 and passes right over the enemy at 96, so the two overlap for
  // many steps in a row.
  ship->moveTo(160, 64, 0.2, platform::tween::Linear::easeNone);
  steps(30);
  // Ten less one hit of 1, however many steps the overlap lasted.
  EXPECT_EQ(p._Life, 9);
  EXPECT_FALSE(p._damageperturn);
}

TEST_F(PirateBoard, StatusEffectsTintTheShip) {
  struct Case {
    const char* what;
    std::vector<const char*> states;  // keys in the ship's "Damage State"
    bool tinted;
    double red, green;  // of the first tint: toxic pink before the EMP's blue
  } cases[] = {
      {"clean", {}, false, 0, 0},
      {"emp", {"emp"}, true, 0.6, 1.0},
      {"toxic", {"hazard"}, true, 1.0, 0.6},
      {"toxic and emp", {"hazard", "emp"}, true, 1.0, 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ActorPtr a = place(k32, 160, 96);
    Pirate& p = pirate(a);
    // A fresh map, so the ship has just the states of this case.
    p._DamageState2 = rt::newMap();
    for (const char* k : c.states) p._DamageState2->set(k, rt::Value(1));
    p._customEvent_update_status_effect();
    // The tint is read from the animation a few steps after the update, not straight after the
    // call.
    steps(4);
    ASSERT_TRUE(a->currAnimation);
    EXPECT_EQ(a->currAnimation->tint, c.tinted);
    if (c.tinted) {
      // The emp lowers red to 0.6 and the hazard lowers green to 0.6. With both states the values
      // are those of the hazard alone, so the two tints are not mixed.
      EXPECT_NEAR(a->currAnimation->redValue, c.red, 1e-6);
      EXPECT_NEAR(a->currAnimation->greenValue, c.green, 1e-6);
    }
  }
}
