#pragma once
// A boss board landed headless: the boss-out board (four engines under the boss sprite) or the final-boss board
// (backdrop, two batteries, two turrets and the core with its mothership head), with "time" short so that a turn
// step's tweens end within a few logic steps. Sources that touch a boss part are made as plain actors carrying
// the actor values a real source carries.
#include <algorithm>
#include <string>
#include <vector>

#include "CombatBoot.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/ActorEvents_708.h"
#include "scripts/bosses/ActorEvents_726.h"
#include "scripts/bosses/Design_378_378_BossHead.h"

struct BossBoard : CombatBoot {
  using Engine708 = scripts::ActorEvents_708;
  using Battery = scripts::ActorEvents_726;
  using Head = scripts::Design_378_378_BossHead;
  static constexpr int kEngine = 708, kSprite = 710, kBackdrop = 718, kBattery = 726, kCoreA = 720, kCoreB = 724,
                       kCoreC = 722;
  static constexpr int kShot = 199, kSword = 1028, kBlast = 746, kMark = 712, kBanner = 706;

  // Lands on the board ("boss" or "final_boss") of the boss kind, with the fixture attributes given.
  void landOn(const std::string& ambience, const std::string& kind = "a", const Attrs& more = {}) {
    Attrs attrs = {{"Ambient_Type", "normal"}, {"BossAmbient", ambience}, {"Boss Type", kind},
                   {"TUTORIAL", false},        {"Dificulty MODE", "normal"}, {"COMBO", 0},
                   {"Reputation", 0},          {"Piercing Dash UP", false},  {"Spiked Hull", false}};
    for (const auto& a : more) attrs.push_back(a);
    land(attrs);
    steps(5);
    Script::setGameAttribute("time", 0.05);
    Script::setGameAttribute("ship_is_updating", false);
  }

  template <class T>
  static T& sheet(const orlinth::ActorPtr& a, const char* name) {
    auto b = a->behaviors->find(name);
    if (!b || !b->script) throw std::runtime_error(std::string(name) + " is not attached");
    return *std::static_pointer_cast<T>(b->script);
  }
  static Engine708& engineOf(const orlinth::ActorPtr& a) { return sheet<Engine708>(a, Engine708::NAME); }
  static Battery& batteryOf(const orlinth::ActorPtr& a) { return sheet<Battery>(a, Battery::NAME); }
  static Head& headOf(const orlinth::ActorPtr& a) { return sheet<Head>(a, Head::NAME); }

  // An actor of the type at (x, y) (by default off the board's parts), carrying the values of a damage source.
  orlinth::ActorPtr source(int type, const rt::Value& damage, const std::string& kind, const char* kindKey = "BulletType",
                           double x = 480, double y = 300) {
    orlinth::ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, 1, "front");
    if (!a) throw std::runtime_error("no actor of type " + std::to_string(type));
    a->setActorValue("damage", damage);
    a->setActorValue(kindKey, kind);
    return a;
  }
  // The player's ship (the board's only member of group 0).
  orlinth::ActorPtr ship() const {
    orlinth::ActorPtr s;
    scripts::forLiveMembers(0, [&s](const orlinth::ActorPtr& a) { s = a; });
    return s;
  }
  int count(int type) const { return static_cast<int>(actorsOf(type).size()); }
  // The hit feedback from now on: the hit sparks (type 54) made since, and the hit sound started on channel 20.
  struct Feedback {
    BossBoard& board;
    std::vector<orlinth::ActorPtr> before;
    explicit Feedback(BossBoard& b) : board(b), before(b.actorsOf(54)) { silenceChannels(*b.engine); }
    int sparksMade() const {
      int n = 0;
      for (const orlinth::ActorPtr& s : board.actorsOf(54)) n += std::find(before.begin(), before.end(), s) == before.end();
      return n;
    }
    int sound() const { return lastClip(*board.engine, 20); }
  };
  static double num(const char* name) { return Script::asNumber(attr(name)); }
};
