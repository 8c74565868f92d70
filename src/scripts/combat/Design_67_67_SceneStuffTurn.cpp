// "Scene Stuff", its turn half: the turn pass, the difficulty step, lane C, the boss and wind ambiences, the endings
// and the bodies of the board's tasks and listeners. Where the turn loop is not complete yet, each event leaves
// behind what the set-up relies on.
#include <cmath>

#include "app/ScaleUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "scripts/CombatShaders.h"
#include "orlinth/models/actor/Group.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/actionbar/Design_305_305_ButtonEjectACTIVATE.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/station/Design_350_350_EventsBoxCode.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;

namespace {

ActorPtr create(int type, double x, double y, const char* layer) { return createOnLayer(type, x, y, layer); }

// A banner keeps its text as its actor value and shows it through its label.
void showBannerText(const ActorPtr& banner, const std::string& text) {
  banner->setActorValue("text", text);
  const rt::Value args[] = {rt::Value(text)};
  banner->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
}

}  // namespace

// Picks a once level reaches the current sub-level, else b. With _SubDificulty at 2, a level of 2
// or 3 gives a and 1 gives b. A null level counts as 0, so it gives a only while the sub-level is
// not above 0.
rt::Value Self::_customBlock_Sub_Dificulty(rt::Value level, rt::Value a, rt::Value b) {
  const double threshold = level.isNull() ? 0.0 : Script::asNumber(level);
  return threshold >= _SubDificulty ? a : b;
}

namespace {

// The multiplier that a level from 3 (and again from 5) on gives the reputation target.
void multiplierRule(Self& s) {
  // Both tests run in turn, so at level 5 or more the 2 written here is replaced by 1.5 below.
  // Under level 3 nothing is written and the former multiplier stays in force.
  if (s._Leveldificulty >= 3) {
    s.put(s._ReputationMultiplier, "_ReputationMultiplier", 2.0);
    ga::set(ga::RepMultiplier, 2);
  }
  if (s._Leveldificulty >= 5) {
    s.put(s._ReputationMultiplier, "_ReputationMultiplier", 1.5);
    ga::set(ga::RepMultiplier, 1.5);
  }
}

// Both attributes end up equal to Reputation. The second spelling is the one SetDificulty
// multiplies for its next target, so the copies must run in this order.
void recordReputation() {
  ga::copy(ga::CurrentReputation, ga::Reputation);
  ga::copy(ga::CurrentReptutation, ga::CurrentReputation);
}

}  // namespace

// Takes one of three ways. Reputation up to 196 restarts the sub-level at the stored level;
// reaching the target or sub-level 9 raises the level; otherwise the sub-level rises by 1. A
// Reputation that is not a number can raise the level only through the sub-level test.
void Self::_customEvent_SetDificulty() {
  const bool bets = ga::textIs(ga::GameMODE, "bets");
  const bool repKnown = ga::isNumber(ga::Reputation);
  const double reputation = ga::number(ga::Reputation);
  if (repKnown && reputation <= 196) {
    put(_Leveldificulty, "_Leveldificulty", ga::number(ga::DificultyLevel));
    ga::copy(ga::LevelDificulty, ga::DificultyLevel);
    put(_SubDificulty, "_SubDificulty", bets ? 2.0 : 0.0);
    ga::setNumber(ga::DificultySubLevel, _SubDificulty);
    ga::copy(ga::SubDificulty, ga::DificultySubLevel);
    recordReputation();
    return;
  }
  // Rounds to the nearest whole number, halves upward: a recorded reputation of 101 with
  // multiplier 1.5 gives 151.5 and so a target of 152.
  const double target = std::floor(ga::number(ga::CurrentReptutation) * ga::number(ga::RepMultiplier) + 0.5);
  if ((repKnown && reputation >= target) ||
      (ga::isNumber(ga::DificultySubLevel) && ga::number(ga::DificultySubLevel) >= 9)) {
    put(_Leveldificulty, "_Leveldificulty", ga::number(ga::DificultyLevel) + 1);
    put(_SubDificulty, "_SubDificulty", bets ? 3.0 : 0.0);
    // The fields above change at once, but the game attributes follow a second later, so until
    // then readers of DificultyLevel still get the old level. Inside, the reputation is recorded
    // before the multiplier is set; together they form the target of the next call.
    Script::runLater(1000, task(this, [](Self* s) {
                       if (ga::isNumber(ga::Rank) && ga::number(ga::Rank) <= 4) ga::set(ga::RankUp, true);
                       ga::setNumber(ga::DificultyLevel, s->_Leveldificulty);
                       ga::copy(ga::LevelDificulty, ga::DificultyLevel);
                       ga::setNumber(ga::DificultySubLevel, s->_SubDificulty);
                       ga::copy(ga::SubDificulty, ga::DificultySubLevel);
                       recordReputation();
                       multiplierRule(*s);
                     }));
    return;
  }
  // The attribute is raised first and the field then read back from it, so both agree without a
  // delay. The recorded reputation is left alone, which keeps the target tied to the start of this
  // level.
  ga::add(ga::DificultySubLevel, 1);
  ga::copy(ga::SubDificulty, ga::DificultySubLevel);
  put(_SubDificulty, "_SubDificulty", ga::number(ga::DificultySubLevel));
  put(_Leveldificulty, "_Leveldificulty", ga::number(ga::DificultyLevel));
  multiplierRule(*this);
}

void Self::_customEvent_ApplyShaders() {
  // With shaders off the engine's chain is cleared, but _DirectionalBlur and _Bloom keep their
  // former values. That is why starStreaks tests ShadersOnOff itself before it uses the blur.
  if (!ga::isTrue(ga::ShadersOnOff)) {
    if (orlinth::Engine* e = Script::engine()) e->clearShaders();
    return;
  }
  const CombatShaders::Chain chain = CombatShaders::apply();
  put(_DirectionalBlur, "_DirectionalBlur", rt::Conv<decltype(chain.blur)>::to(chain.blur));
  put(_Bloom, "_Bloom", rt::Conv<decltype(chain.bloom)>::to(chain.bloom));
}

void Self::_customEvent_bossOut_ambient() {
  for (double x : {64.0, 160.0, 256.0, 352.0}) create(ids::BossEngine, x, 32, "front");
  create(ids::BossSprite, 0, -16, "front");
}

void Self::_customEvent_finalboss_ambient() {
  if (ActorPtr backdrop = create(ids::FinalBossBackdrop, 0, 0, "boss_back")) backdrop->setAnimation(ga::text(ga::BossType));
  // The left battery gets number 1 and the right one 2. The number advances only when a battery
  // was really made.
  int number = 1;
  for (double x : {64.0, 352.0})
    if (ActorPtr battery = create(ids::BossBattery, x, 0, "front")) battery->setActorValue("BatteryNumber", number++);
  const std::string type = ga::text(ga::BossType);
  const int turret = type == "a"   ? res::actor::FinalBossTurretA
                     : type == "b" ? res::actor::FinalBossTurretB
                     : type == "c" ? res::actor::FinalBossTurretC
                                   : -1;
  // A boss type other than a, b or c ends here, with the backdrop and batteries in place but no
  // turrets or core. The last else further down can therefore only mean type c.
  if (turret < 0) return;
  if (ActorPtr t = create(turret, -16, 96, "front")) {
    t->setActorValue("TurretNumber", 1);
    // Angles are in radians: 3π/2 is 270 degrees for the left turret, π/2 is 90 degrees for the
    // right one.
    t->setAngle(3 * M_PI / 2);
  }
  if (ActorPtr t = create(turret, 400, 192, "front")) {
    t->setActorValue("TurretNumber", 2);
    t->setAngle(M_PI / 2);
  }
  if (type == "a") create(res::actor::FinalBossCoreA, 192, 32, "front");
  else if (type == "b") create(res::actor::FinalBossCoreB, 208, 96, "front");
  else create(res::actor::FinalBossCoreC, 208, 0, "front");
}

void Self::_customEvent_wind_ambient() {
  if (ga::textIs(ga::BossAmbient, "final_boss")) return;
  // A growth time of 0 sets the triple size at once instead of animating it.
  if (ActorPtr wind = create(ids::WindIndicator, 192, 112, "ambient_back")) wind->growTo(3, 3, 0, platform::tween::Linear::easeNone);
}

// Shifts the player's group and the movable enemies by the same offset over 0.3 s. Against the
// final boss nothing moves, matching the wind ambience, which shows no indicator there.
void Self::windPush(double dx, double dy) {
  if (ga::textIs(ga::BossAmbient, "final_boss")) return;
  const auto push = [dx, dy](const ActorPtr& a) { a->moveBy(dx, dy, 0.3, platform::tween::Expo::easeOut); };
  forLiveMembers(ids::PlayerGroup, push);
  forLiveMembers(ids::EnemyShips, [&](const ActorPtr& a) {
    // An enemy without a boolean "movable" value stays where it is, so a ship must opt in to be
    // pushed.
    const rt::Value movable = a->getActorValue("movable");
    if (movable.isBool() && movable.boolValue()) push(a);
  });
}

namespace {

// A HUD notice: made at (x, 320) on "interface_front", given its text, risen to (x, toY) in 0.5 s.
void hudNotice(int type, double x, double toY, const std::string& text) {
  ActorPtr label = create(type, x, 320, "interface_front");
  if (!label) return;
  const rt::Value args[] = {rt::Value(text)};
  label->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
  label->moveTo(x, toY, 0.5, platform::tween::Expo::easeOut);
}

}  // namespace

// Runs one turn in a fixed order: storm damage, then the hull check, then either the countdown or
// boss test for a living ship, or the way out for a lost one. Once a jump has begun _JumpTime
// stops further passes, so a turn cannot be counted twice during the jump.
void Self::_customEvent_TurnPass() {
  if (_JumpTime) return;
  // The storm comes before the hull is read, so damage that lands at once already decides this
  // turn. Enemy ships are struck in any case, the player only while ShieldUP is not true, and
  // nobody during the final boss.
  if (ga::textIs(ga::AmbientType, "storm")) {
    _customEvent_storm_ambient();
    if (!ga::textIs(ga::BossAmbient, "final_boss")) {
      forLiveMembers(ids::EnemyShips, [](const ActorPtr& a) {
        a->say(Design_43_43_PiratesShips::NAME, Design_43_43_PiratesShips::Take_AMBIENT_EMP_damage, {});
      });
      if (!ga::isTrue(ga::ShieldUP))
        forLiveMembers(ids::PlayerGroup, [](const ActorPtr& a) {
          a->say(Design_43_43_shipproperties::NAME, Design_43_43_shipproperties::Take_AMBIENT_EMP_damage, {});
        });
    }
  }
  // Reads the hull afresh on each call, because low_hull and the delays below leave time for it to
  // change. A hull that is not a number counts as lost.
  const auto alive = [this] { return ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) >= _MinimumHULL; };
  const auto later = [this](double ms, void (Self::*event)()) {
    Script::runLater(ms, whileAlive(this, [this, event] { (this->*event)(); }));
  };
  if (alive()) {
    _customEvent_low_hull();
    // Compares with the text "null", which stands for a board without a boss. Under "boss" neither
    // this branch nor the final boss one applies, so no turns are counted there.
    if (ga::textIs(ga::BossAmbient, "null")) {
      // Traced from 3: the pass to 2 shows the new turn notice, the pass to 1 shows it together
      // with the last turn banner, and the pass to 0 shows neither but starts the jump 10 ms
      // later.
      if (ga::isNumber(ga::TurnsLeft) && ga::number(ga::TurnsLeft) >= 1) {
        ga::add(ga::TurnsLeft, -1);
        // Copies whatever the count is after 100 ms, so the achievement attribute lags behind
        // TurnsLeft for that time.
        Script::runLater(100, rt::Value(rt::fn([](rt::Args) {
                           ga::copy(ga::AchMovementCombosCturn, ga::TurnsLeft);
                         })));
        // Only a reputation strictly above the top bet wins; an equal one does not. BEATEDBET is
        // set straight away, so later turns do not announce the win again.
        if (ga::textIs(ga::GameMODE, "bets") && ga::isNumber(ga::Reputation) && ga::isNumber(ga::BetCurrentTopRep) &&
            ga::number(ga::Reputation) > ga::number(ga::BetCurrentTopRep) && !ga::isTrue(ga::BEATEDBET)) {
          ga::set(ga::BEATEDBET, true);
          Script::playSoundOnChannel(Script::getSound(ids::UnlockSound), 7);
          hudNotice(ids::NoticeLabel, 16, 260, "[BET WON]");
          Script::shoutToScene(Design_536_536_achievements::ach_win_bets);
        }
        if (ga::number(ga::TurnsLeft) >= 1 && alive()) {
          Script::playSoundOnChannel(Script::getSound(ids::NewTurnSound), 7);
          hudNotice(ids::NoticeLabel, 150, 260, "[NEW TURN]");
        }
        if (ga::isNumber(ga::TurnsLeft) && ga::number(ga::TurnsLeft) == 1)
          if (ActorPtr banner = create(ids::BannerLabel, orlinth::Engine::screenWidth / 2.0 - 82, 36, "interface_front2"))
            showBannerText(banner, "///LAST TURN\\\\\\");
        // The count and the hull are both read again after the wait. A ship lost within those 10
        // ms goes to the death event a second later instead of jumping.
        Script::runLater(10, whileAlive(this, [this, alive, later] {
                           if (!ga::isNumber(ga::TurnsLeft) || ga::number(ga::TurnsLeft) > 0) return;
                           if (alive()) _customEvent_jumpOUT();
                           else later(1000, &Self::_customEvent_died);
                         }));
      } else if (alive()) {
        // Reached when no turn was left to take, or the count was not a number. Setting 0 gives
        // the jump a proper number to leave behind.
        ga::set(ga::TurnsLeft, 0);
        _customEvent_jumpOUT();
      } else {
        later(1000, &Self::_customEvent_died);
      }
    } else if (ga::textIs(ga::BossAmbient, "final_boss")) {
      // Victory needs both batteries to be numbers equal to 0, so an unset battery does not count
      // as destroyed. The _STARTEND test keeps a later pass from changing the ending once it has
      // begun.
      if (ga::isNumber(ga::BossBattery1) && ga::number(ga::BossBattery1) == 0 && ga::isNumber(ga::BossBattery2) &&
          ga::number(ga::BossBattery2) == 0 && !_STARTEND) {
        // EndingType must be chosen before start_end, which does not set it. Any other event type
        // leaves the fight open, and the next pass tests the batteries again.
        if (ga::textIs(ga::EventType, "null")) ga::set(ga::EndingType, "peace");
        else if (ga::textIs(ga::EventType, "eject")) ga::set(ga::EndingType, "peace_eject");
        else return;
        _customEvent_start_end();
      }
    }
    return;
  }
  // From here on the hull is below the minimum. Training refills it and enters the same scene
  // again; the transition test comes first, so a switch already under way leaves the hull
  // untouched.
  if (ga::isTrue(ga::TUTORIAL)) {
    if (Script::isTransitioning()) return;
    ga::copy(ga::ShipHull, ga::ShipHullMAX);
    switchSceneWithFades(Script::getCurrentScene(), 1, 0x000000, 1, 0xFFFFFF);
  } else if (ga::textIs(ga::EventType, "null") || (ga::textIs(ga::EventType, "eject") && ga::textIs(ga::GameMODE, "bets"))) {
    // Raised before the 1.5 s wait, so start_end refuses to run and a lost ship cannot still
    // receive the victory ending.
    put(_STARTEND, "_STARTEND", true);
    later(1500, &Self::_customEvent_died);
  } else if (ga::textIs(ga::EventType, "eject")) {
    // Outside bets an eject event takes the lost ship to the station instead of the death ending.
    // The transition is tested after the wait, since another switch may have begun meanwhile.
    Script::runLater(1300, rt::Value(rt::fn([](rt::Args) {
                       if (Script::isTransitioning()) return;
                       Script::playSoundOnChannel(Script::getSound(ids::HyperJumpSound), 4);
                       switchSceneWithFades(ids::StationScene, 2, 0xFFFFFF, 1, 0xFFFFFF);
                     })));
  }
}

// Leaves the board: pays out if the route ends, lowers the jump counters, then changes scene after
// a short wait. _JumpTime is set before any of this, so a repeated call cannot pay or count twice.
void Self::_customEvent_jumpOUT() {
  if (gamePaused()) return;
  _customEvent_normal_time();
  if (Script::isTransitioning() || _JumpTime) return;
  put(_JumpTime, "_JumpTime", true);
  // Must be read before JumpNumber is lowered. At 3 the route goes on and the counter becomes 2;
  // at 1 the route ends, the payout runs and the counter becomes 0.
  const bool routeGoesOn = ga::isNumber(ga::JumpNumber) && ga::number(ga::JumpNumber) >= 2;
  if (!routeGoesOn) {
    // A combo that is missing or below 1 counts as 1, so the jumps still pay. With reputation 200,
    // combo 3 and 4 jumps the result is 200 + 3 × 4 = 212; with combo 0 it is 204. The combo then
    // starts over at 0.
    if (!(ga::isNumber(ga::COMBO) && ga::number(ga::COMBO) >= 1)) ga::set(ga::COMBO, 1);
    ga::setNumber(ga::Reputation, ga::number(ga::Reputation) + ga::number(ga::COMBO) * ga::number(ga::AmountOfJUMPS));
    ga::set(ga::COMBO, 0);
  }
  ga::add(ga::JumpNumber, -1);
  ga::add(ga::DistanceToBOSS, -1);
  if (!routeGoesOn) ga::set(ga::DidEvent, false);
  _customEvent_Reset_Accessorie_Atributes();
  ga::set(ga::JUMPINGOUT, true);
  // The hull is read only after this wait, so damage landing in the meantime decides between jump
  // and death. routeGoesOn is captured from before, because JumpNumber has already changed by now.
  Script::runLater(ga::stepMs(1), whileAlive(this, [this, routeGoesOn] {
                     const bool alive = ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) >= _MinimumHULL;
                     if (routeGoesOn) {
                       if (!alive) return _customEvent_died();
                       if (ga::isTrue(ga::AchHoldFingerBool)) Script::shoutToScene(Design_536_536_achievements::ach_hold_finger);
                       Script::playSoundOnChannel(Script::getSound(ids::JumpStartSound), 4);
                       switchSceneWithFades(ids::CombatScene, 1, 0xFFFFFF, ga::stepTime(), 0xFFFFFF);
                       return;
                     }
                     // Only the end of a route plays this animation; a jump within the route has
                     // already returned above.
                     for (const ActorPtr& fx : Script::getActorsOfType(Script::getActorType(ids::FtlJumpEffect)))
                       if (isLive(fx)) fx->setAnimation("jump out");
                     const auto hyperJump = [](int scene, int inColor) {
                       Script::playSoundOnChannel(Script::getSound(ids::HyperJumpSound), 4);
                       switchSceneWithFades(scene, 2, 0xFFFFFF, 1, inColor);
                     };
                     if (ga::isTrue(ga::TUTORIAL)) {
                       if (ga::textIs(ga::TutorialPart, "part2") || ga::textIs(ga::TutorialPart, "part3") ||
                           ga::textIs(ga::TutorialPart, "part4"))
                         hyperJump(ids::TutorialScene, 0xFFFFFF);
                       else if (ga::textIs(ga::TutorialPart, "end"))
                         hyperJump(ids::TutorialEndScene, 0x000000);
                       return;
                     }
                     if (alive) {
                       if (ga::isTrue(ga::AchHoldFingerBool)) Script::shoutToScene(Design_536_536_achievements::ach_hold_finger);
                       hyperJump(ids::StationScene, 0xFFFFFF);
                     } else if (ga::textIs(ga::EventType, "null") ||
                                (ga::textIs(ga::EventType, "eject") && ga::textIs(ga::GameMODE, "bets"))) {
                       _customEvent_died();
                     } else if (ga::textIs(ga::EventType, "eject")) {
                       // Tells whether the ship ejected at its very last hull point. With a
                       // maximum of 1 or less the hull must be 0 or lower; with a larger maximum 1
                       // is enough, so 1 of 5 counts and 2 of 5 does not.
                       const bool lastPoint = ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) <= 1
                                                  ? ga::number(ga::ShipHull) <= 0
                                                  : ga::number(ga::ShipHull) <= 1;
                       if (lastPoint) Script::shoutToScene(Design_536_536_achievements::ach_eject_safe);
                       hyperJump(ids::StationScene, 0xFFFFFF);
                     }
                   }));
}

// Usually runs twice. The first call records the ending and opens _DIEDCONTINUE after 2 s; then
// clickOrKey sets _ClickedtoDie and calls again, and only that call changes scene. The transition
// test stops calls once the switch is running.
void Self::_customEvent_died() {
  _customEvent_normal_time();
  if (Script::isTransitioning()) return;
  ga::set(ga::SHIPISDEAD, true);
  Script::runLater(1000, rt::Value(rt::fn([](rt::Args) {
                     Script::fadeOutSoundOnChannel(0, 1);
                     Script::fadeOutSoundOnChannel(1, 1);
                   })));
  // True only for a bets game that is also in an eject event. Such a loss switches at once below,
  // without waiting for a click.
  const bool bets = ga::textIs(ga::GameMODE, "bets") && ga::textIs(ga::EventType, "eject");
  const char* ending = ga::textIs(ga::BossAmbient, "null")         ? "death"
                       : ga::textIs(ga::BossAmbient, "boss")       ? "death_engine"
                       : ga::textIs(ga::BossAmbient, "final_boss") ? "death_boss"
                                                                 : nullptr;
  // For an unknown ambience the ship stays marked dead and the music still fades, but no ending is
  // recorded and no scene follows.
  if (!ending) return;
  if (bets) {
    ga::set(ga::EndingType, "death_bets");
    switchSceneWithFades(ids::DiedScene, 2, 0x000000, 1, 0x000000);
    return;
  }
  ga::set(ga::EndingType, ending);
  // Both flags are needed: the first shows that the 2 s have passed, the second that the player
  // has clicked or pressed a key.
  if (_DIEDCONTINUE && _ClickedtoDie) switchSceneWithFades(ids::DiedScene, 2, 0x000000, 1, 0x000000);
  Script::runLater(2000, whileAlive(this, [this] { put(_DIEDCONTINUE, "_DIEDCONTINUE", true); }));
}

// Plays the victory once. The caller must already have set EndingType; _STARTEND then blocks
// repeats, and the explosions run half a second before the fade to the won scene begins.
void Self::_customEvent_start_end() {
  _customEvent_normal_time();
  if (Script::isTransitioning() || _STARTEND) return;
  put(_STARTEND, "_STARTEND", true);
  _customEvent_End_FX();
  Script::runLater(500, rt::Value(rt::fn([](rt::Args) {
                     switchSceneWithFades(ids::WonScene, 3.5, 0xFFFFFF, 1.5, 0xFFFFFF);
                   })));
}

void Self::_customEvent_End_FX() {
  _customEvent_normal_time();
  put(_ENDFX, "_ENDFX", true);
  // Captures nothing, so the delayed callbacks can hold their own copies. Each call picks a new
  // random spot in the scene.
  const auto explosion = [] {
    const int x = Script::randomInt(0, Script::getSceneWidth());
    const int y = Script::randomInt(0, Script::getSceneHeight());
    create(ids::BigExplosion, x, y, "front");
  };
  explosion();
  // With the direct calls before and after, two explosions go off at once, a third after 0.4 to
  // 0.6 s and a fourth 0.3 to 0.5 s later, thus 0.7 to 1.1 s from the start.
  Script::runLater(Script::randomFloatBetween(0.4, 0.6) * 1000, rt::Value(rt::fn([explosion](rt::Args) {
                     explosion();
                     Script::runLater(Script::randomFloatBetween(0.3, 0.5) * 1000,
                                      rt::Value(rt::fn([explosion](rt::Args) { explosion(); })));
                   })));
  explosion();
}

// Switches the four accessory states off when the ship jumps, so none of them carries over to the
// next board.
void Self::_customEvent_Reset_Accessorie_Atributes() {
  for (const ga::Flag& name : {ga::ShieldUP, ga::DashUP, ga::StealthSystemUP, ga::TeleportUP}) ga::set(name, false);
}

void Self::_customEvent_eject_A_zero() {
  if (!ga::textIs(ga::EventType, "eject")) return;
  _customEvent_CloseEvent();
  // The panel is told to leave after 100 ms by CloseEvent, so the countdown appears about 100 ms
  // after that.
  Script::runLater(200, task(this, [](Self*) { create(ids::EjectCountdown, 136, 27, "interface_front2"); }));
}

void Self::_customEvent_eject_A_one() {
  // The event texts are cleared last, at 200 ms. The buttons are cancelled at once and the panel
  // closed at 100 ms, so both still find the eject event in place when their message arrives.
  Script::runLater(200, task(this, [](Self*) {
                     ga::set(ga::EventType, "null");
                     ga::set(ga::EventName, "null");
                   }));
  forLiveOfType(ids::EjectButton, [](const ActorPtr& b) {
    if (b->isAlive()) b->say(Design_305_305_ButtonEjectACTIVATE::NAME, Design_305_305_ButtonEjectACTIVATE::cancel, {});
  });
  _customEvent_CloseEvent();
}

void Self::_customEvent_CloseEvent() {
  Script::runLater(100, task(this, [](Self*) {
                     forLiveOfType(ids::EventsBoxPanel, [](const ActorPtr& p) {
                       if (p->isAlive()) p->say(Design_350_350_EventsBoxCode::NAME, Design_350_350_EventsBoxCode::MenuOUT, {});
                     });
                   }));
}

// ---- bodies of the board's tasks and listeners ----

void Self::landingBanner() {
  const double sw = orlinth::Engine::screenWidth;
  const auto banner = [](const std::string& text, double x, double y) {
    if (ActorPtr b = create(ids::BannerLabel, x, y, "interface_front2")) showBannerText(b, text);
  };
  if (ga::textIs(ga::BossAmbient, "null")) {
    // The first jump wins over the last: on a route of a single jump only the first banner shows.
    if (ga::isTrue(ga::FirstLastJump)) banner("///FIRST JUMP\\\\\\", sw * 0.5 - 84, 36);
    else if (ga::isNumber(ga::JumpNumber) && ga::number(ga::JumpNumber) <= 1) banner("///LAST JUMP\\\\\\", sw * 0.5 - 84, 36);
  } else if (ga::textIs(ga::BossAmbient, "boss")) {
    banner("///INVADE MOTHERSHIP\\\\\\", sw * 0.5 - 92, 96);
    // The banner maker and the width are captured by value, because this method has long returned
    // when the second banner appears 5.1 s later.
    Script::runLater(5100, task(this, [banner, sw](Self*) { banner("///DESTROY ENGINES\\\\\\", sw * 0.5 - 92, 96); }));
  } else if (ga::textIs(ga::BossAmbient, "final_boss")) {
    banner("///STOP MOTHERSHIP\\\\\\", sw * 0.5 - 92, 96);
  }
  // Cleared after any landing, including boss boards, so the first jump banner does not return.
  ga::set(ga::FirstLastJump, false);
}

void Self::trainingGreeting() {
  Script::playSoundOnChannel(Script::getSound(ids::HullAlarmSound), 19);
  if (ActorPtr a = create(ids::TrainingAlertMarker, 395, 195, "front")) a->moveTo(410, 195, 0.3, platform::tween::Expo::easeOut);
}

void Self::buildBoardGrid() {
  const int tw = Script::getTileWidth(), th = Script::getTileHeight();
  // Guards the divisions below against a tile size of 0.
  if (tw <= 0 || th <= 0) return;
  // Whole tiles only: a scene of 416 by 240 with tiles of 32 gives 13 columns and 7 rows, and the
  // remaining 16 pixels get no tile.
  const int rows = Script::getSceneHeight() / th, cols = Script::getSceneWidth() / tw;
  for (int r = 0; r < rows; ++r) {
    put(_creategridY, "_creategridY", 32.0 * r);
    for (int c = 0; c < cols; ++c) create(ids::BoardTile, 32.0 * c, 32.0 * r, "interface_back");
  }
}

void Self::enemyPreview() {
  forLiveMembers(ids::EnemyShips, [](const ActorPtr& a) {
    // (The boss's engines and batteries in the group take no turn steps.)
    if (!a->isOnScreenCache || !a->hasBehavior(Design_43_43_PiratesShips::NAME)) return;
    // The field belongs to the ships' behaviour, so it may be read only after the hasBehavior test
    // above.
    const rt::Value boss = a->getValue(orlinth::field<&Design_43_43_PiratesShips::_IsBOSS>);
    if (boss.isBool() && boss.boolValue()) return;
    a->say(Design_43_43_PiratesShips::NAME, Design_43_43_PiratesShips::ActionPass, {});
  });
}

// Counts one second per call, and none while the game is paused, in training or in the options
// menu. The same tick drives the idle and the fast run achievements.
void Self::runClockTick() {
  if (gamePaused() || ga::isTrue(ga::TUTORIAL)) return;
  if (ga::textIs(ga::MenuType, "options")) return;
  ga::add(ga::GameClockSec, 1);
  // At 60 the seconds return to 0 and a minute is added, so 4:59 is followed by 5:00.
  if (ga::number(ga::GameClockSec) >= 60) {
    ga::set(ga::GameClockSec, 0);
    ga::add(ga::GameClockMin, 1);
  }
  // Counts the ticks since the last click or key, which resets it in clickOrKey. From 29 on the
  // achievement is shouted on each further tick.
  put(_achthinkertime, "_achthinkertime", _achthinkertime + 1);
  if (_achthinkertime >= 29) Script::shoutToScene(Design_536_536_achievements::ach_thinker);
  const bool clockKnown = ga::isNumber(ga::GameClockMin) && ga::isNumber(ga::Reputation);
  const double minutes = ga::number(ga::GameClockMin), reputation = ga::number(ga::Reputation);
  // Minutes are whole, so 16 admits times up to 16:59; the reputation must exceed 75000, not just
  // reach it. Hard mode grants the normal achievement as well.
  const bool fastRun = clockKnown && minutes <= 16 && reputation > 75000;
  if (ga::textIs(ga::DificultyMODE, "normal")) {
    if (fastRun) Script::shoutToScene(Design_536_536_achievements::ach_defeat_min_normal);
  } else if (ga::textIs(ga::DificultyMODE, "hard")) {
    if (fastRun) {
      Script::shoutToScene(Design_536_536_achievements::ach_defeat_min_normal);
      Script::shoutToScene(Design_536_536_achievements::ach_defeat_min_hard);
    }
  }
  if (ga::isTrue(ga::NewGamePlusBool) && clockKnown && minutes <= 9 && reputation > 150000)
    Script::shoutToScene(Design_536_536_achievements::ach_defeat_min_new);
}

void Self::clickOrKey() {
  if (_DIEDCONTINUE) {
    // Must be set before the call, since died reads it to decide whether to change scene.
    put(_ClickedtoDie, "_ClickedtoDie", true);
    _customEvent_died();
  }
  if (gamePaused() || Script::isTransitioning()) return;
  put(_achthinkertime, "_achthinkertime", 0.0);
  // Kills between an input and this reset count as one streak. A step of 0.5 s gives 600 ms; the
  // cast drops fractions of a millisecond.
  Script::runLater(static_cast<double>(static_cast<long long>((ga::stepTime() + 0.1) * 1000)), task(this, [](Self* s) {
                     s->put(s->_achknowthesayingnumber, "_achknowthesayingnumber", 0.0);
                     ga::set(ga::AchMultEnemiesExplosionNum, 0);
                   }));
}

// Blurs the board for one movement. _IsStarsMoving is held until everything has finished, so a
// second movement in that time does not start competing tweens.
void Self::starStreaks(const rt::Value& updating) {
  if (!(updating.isBool() && updating.boolValue()) || !ga::isTrue(ga::ShadersOnOff) || _IsStarsMoving) return;
  auto blur = rt::Conv<std::shared_ptr<orlinth::BlurShader>>::from(_DirectionalBlur);
  put(_IsStarsMoving, "_IsStarsMoving", true);
  if (blur) blur->tweenProperty("radius", 3, 0.3, platform::tween::Expo::easeOut);
  // The radius rises for 300 ms and falls for 200 ms; the flag is released 510 ms after the fall
  // begins, 810 ms in all. Holding the blur by value keeps this shader alive through the delay.
  Script::runLater(300, task(this, [blur](Self* s) {
                     if (blur) blur->tweenProperty("radius", 0, 0.2, platform::tween::Expo::easeOut);
                     Script::runLater(510, task(s, [](Self* s2) { s2->put(s2->_IsStarsMoving, "_IsStarsMoving", false); }));
                   }));
}

void Self::blinkOn() {
  put(_Blink, "_Blink", true);
  // Puts the normal font back first, even when the value no longer blinks, so it does not stay in
  // the blink font. A blinking one changes to HudFont 250 ms later.
  const auto flash = [this](bool blink, FontPtr& font, const char* name, int normal) {
    put(font, name, Script::getFont(normal));
    if (!blink) return;
    // Points at the member itself, because the delayed callback must change the field and not a
    // copy of the font. It stays valid as long as this object lives.
    FontPtr* field = &font;
    Script::runLater(250, task(this, [field, name](Self* s) { s->put(*field, name, Script::getFont(ids::HudFont)); }));
  };
  flash(_BlinkHULL, _FontHULL, "_FontHULL", ids::HullValueFont);
  flash(_BlinkEMP, _FontEMP, "_FontEMP", ids::EnergyValueFont);
}

namespace {

// Tells whether a board was cleared early: at least 3 turns must remain, or 4 in a nebula. A count
// that is not a number gives false.
bool turnsLeftForClearing() {
  const double turns = ga::number(ga::TurnsLeft);
  if (!ga::isNumber(ga::TurnsLeft)) return false;
  return ga::textIs(ga::AmbientType, "nebula") ? turns >= 4 : turns >= 3;
}

// The loot a dying enemy leaves by its size: a wreck, an energy orb and extra drops.
void dropLoot(const ActorPtr& enemy) {
  const double x = enemy->getX(), y = enemy->getY();
  // The longer side decides the class: exactly 32, exactly 64, or larger than 64. Other sizes
  // leave nothing.
  const double size = std::max(enemy->getWidth(), enemy->getHeight());
  // (A boss's engine or battery has no "Pirates Ships": its weight counts as none.)
  const rt::Value life = enemy->hasBehavior(Design_43_43_PiratesShips::NAME)
                             ? enemy->getValue(orlinth::field<&Design_43_43_PiratesShips::_maxlife>)
                             : rt::Value();
  // The enemy's full life sets the energy of its orbs: a life of 5 gives a main orb of 10. Without
  // a life value the orbs carry 0.
  const double L = life.isNull() ? 0.0 : ga::finite(Script::asNumber(life));
  const auto wreck = [](double wx, double wy, int lo, int hi, const char* size) {
    ActorPtr w = create(ids::ScrapWreck, wx, wy, "middle");
    if (!w) return w;
    w->setActorValue("scrap", Script::randomInt(lo, hi));
    // The name joins a random number from 1 to 3 and the size, so 2 and "64" give "Animation264".
    w->setAnimation("Animation" + std::to_string(Script::randomInt(1, 3)) + size);
    return w;
  };
  const auto orb = [](double ox, double oy, double energy, bool moveble) {
    ActorPtr o = create(ids::EnergyOrb, ox, oy, "front");
    if (!o) return o;
    o->setActorValue("energy", energy);
    if (moveble) o->setActorValue("moveble", true);
    return o;
  };
  const auto piece = [](double px, double py, int lo, int hi) {
    if (ActorPtr p = create(ids::ScrapParticle, px, py, "middle")) p->setActorValue("scrap", Script::randomInt(lo, hi));
  };
  if (size == 32) {
    wreck(x, y, 24, 32, "32");
    orb(x, y, 2 * L, false);
    // Two to four extras, each with an even chance of being scrap or an orb that is marked
    // "moveble".
    for (int n = Script::randomInt(2, 4); n > 0; --n) {
      if (Script::randomInt(1, 2) == 1) piece(x, y, 2, 4);
      else orb(x, y, 2 * L, true);
    }
    return;
  }
  if (size < 64) return;
  const auto bigOrb = [&] {
    if (ActorPtr o = orb(x + 16, y + 16, 2 * L, true)) o->setAnimation("Animation64");
  };
  if (size == 64) {
    wreck(x + 16, y + 16, 32, 84, "64");
    bigOrb();
    for (int n = Script::randomInt(4, 6); n > 0; --n) {
      if (Script::randomInt(1, 2) == 1) piece(x, y, 4, 8);
      else orb(x, y, L, true);
    }
    return;
  }
  // There is no separate picture for larger wrecks: the one for 64 is used and scaled with the
  // enemy's size.
  if (ActorPtr w = wreck(x + 16, y + 16, 84, 128, "64")) app::ScaleUtils::setScale("size", size, *w);
  bigOrb();
  for (int n = Script::randomInt(6, 8); n > 0; --n) piece(x, y, 4, 8);
  for (int n = Script::randomInt(1, 2); n > 0; --n) orb(x, y, L, true);
}

}  // namespace

// Updates the board's counters first, for null and invisible enemies too, because the enemy is
// gone from the board either way. Achievements are skipped in training; loot needs a visible
// enemy.
void Self::enemyKilled(const ActorPtr& enemy) {
  put(_EnemiesCreated, "_EnemiesCreated", _EnemiesCreated - 1);
  put(_EnemiesKilled, "_EnemiesKilled", _EnemiesKilled + 1);
  const bool training = ga::isTrue(ga::TUTORIAL);
  if (!training) {
    put(_achknowthesayingnumber, "_achknowthesayingnumber", _achknowthesayingnumber + 1);
    // The third kill of a streak and each one after it add 1, so five kills before the reset add 3
    // and earn the achievement in one go.
    if (_achknowthesayingnumber >= 3) {
      ga::add(ga::AchKnowTheSayingNum, 1);
      if (ga::number(ga::AchKnowTheSayingNum) >= 3) Script::shoutToScene(Design_536_536_achievements::ach_know_the_saying);
    }
    if (_EnemiesCreated <= 0) {
      ga::add(ga::ClearingJump, 1);
      if (ga::number(ga::ClearingJump) >= 3) Script::shoutToScene(Design_536_536_achievements::ach_clearing_jump);
      if (turnsLeftForClearing()) Script::shoutToScene(Design_536_536_achievements::ach_turn_clearing_jump);
    }
  }
  // An alpha below 0.01 counts as invisible. Such an enemy drops nothing and is left out of the
  // kill totals, though the board counters above have already changed.
  if (!enemy || enemy->alpha() * 100 < 1) return;
  ga::add(ga::EnemiesKilled, 1);
  if (!training) {
    ga::add(ga::EnemiesKilledTOTAL, 1);
    if (ga::number(ga::EnemiesKilledTOTAL) >= 99) Script::shoutToScene(Design_536_536_achievements::ach_bites_dust);
  }
  dropLoot(enemy);
}

void Self::boardCleared(const rt::Value& created) {
  if (!(created.isNumber() && created.toFloat() < 1)) return;
  // Tests the same two achievements as enemyKilled without adding to ClearingJump. The values are
  // read after the wait, so changes made in those 200 ms count.
  Script::runLater(200, task(this, [](Self*) {
                     if (ga::isNumber(ga::ClearingJump) && ga::number(ga::ClearingJump) >= 3)
                       Script::shoutToScene(Design_536_536_achievements::ach_clearing_jump);
                     if (turnsLeftForClearing()) Script::shoutToScene(Design_536_536_achievements::ach_turn_clearing_jump);
                   }));
}

}  // namespace scripts
