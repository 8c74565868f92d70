// "Scene Stuff", its turn half: the turn pass, the difficulty step, lane C, the boss and wind ambiences, the endings
// and the bodies of the board's tasks and listeners. Where the turn loop is not complete yet, each event leaves
// behind what the set-up relies on.
#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/actor/Group.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;

namespace {

ActorPtr create(int type, double x, double y, const char* layer) { return createOnLayer(type, x, y, layer); }

}  // namespace

rt::Value Self::_customBlock_Sub_Dificulty(rt::Value level, rt::Value a, rt::Value b) {
  if (!level.isNumber()) return b;
  return level.toFloat() >= _SubDificulty ? a : b;
}

void Self::_customEvent_SetDificulty() {
  // The board's level and sub-level from the run's difficulty; the rating itself grows with the turn loop.
  const double level = ga::isNumber("Dificulty Level") ? ga::number("Dificulty Level") : 1;
  put(_Leveldificulty, "_Leveldificulty", level);
  put(_SubDificulty, "_SubDificulty", ga::number("Dificulty SubLevel"));
  ga::setNumber("LevelDificulty", level);
  ga::setNumber("Sub_Dificulty", _SubDificulty);
}

void Self::_customEvent_ApplyShaders() {}

void Self::_customEvent_CreateImageHUD() {
  create(ids::ReputationTip, 16, _downDockY, "interface_front");
  create(ids::ReputationReadout, 116, _downDockY, "interface_front");
}

void Self::_customEvent_bossOut_ambient() {
  for (double x : {64.0, 160.0, 256.0, 352.0}) create(ids::BossEngine, x, 32, "front");
  create(ids::BossSprite, 0, -16, "front");
}

void Self::_customEvent_finalboss_ambient() {
  if (ActorPtr backdrop = create(ids::FinalBossBackdrop, 0, 0, "boss_back")) backdrop->setAnimation(ga::text("Boss Type"));
  int number = 1;
  for (double x : {64.0, 352.0})
    if (ActorPtr battery = create(ids::BossBattery, x, 0, "front")) battery->setActorValue("BatteryNumber", number++);
  const std::string type = ga::text("Boss Type");
  const int turret = type == "a" ? 728 : type == "b" ? 732 : type == "c" ? 730 : -1;
  const int core = type == "a" ? 720 : type == "b" ? 724 : type == "c" ? 722 : -1;
  if (turret < 0) return;
  if (ActorPtr t = create(turret, -16, 96, "front")) t->setActorValue("TurretNumber", 1);
  if (ActorPtr t = create(turret, 400, 192, "front")) {
    t->setActorValue("TurretNumber", 2);
    t->setAngle(180);
  }
  create(core, 0, 0, "front");
}

void Self::_customEvent_wind_ambient() {
  if (ga::textIs("BossAmbient", "final_boss")) return;
  if (ActorPtr wind = create(ids::WindHazard, 192, 112, "ambient_back")) wind->growTo(3, 3, 0, platform::tween::Linear::easeNone);
}

void Self::windPush(double dx, double dy) {
  if (ga::textIs("BossAmbient", "final_boss")) return;
  const auto push = [dx, dy](const ActorPtr& a) { a->moveBy(dx, dy, 0.3, platform::tween::Expo::easeOut); };
  forLiveMembers(ids::PlayerGroup, push);
  forLiveMembers(ids::EnemyShips, [&](const ActorPtr& a) {
    const rt::Value movable = a->getActorValue("movable");
    if (movable.isBool() && movable.boolValue()) push(a);
  });
}

namespace {

bool paused() { return Script::engine() && Script::engine()->isPaused(); }

// A HUD notice: made at (x, 320) on "interface_front", given its text, risen to (x, toY) in 0.5 s.
void hudNotice(int type, double x, double toY, const std::string& text) {
  ActorPtr label = create(type, x, 320, "interface_front");
  if (!label) return;
  const rt::Value args[] = {rt::Value(text)};
  label->say("Label", rt::Name("_customBlock_SetLabelText"), rt::Args(args, 1));
  label->moveTo(x, toY, 0.5, platform::tween::Expo::easeOut);
}

}  // namespace

void Self::_customEvent_TurnPass() {
  if (_JumpTime) return;
  if (ga::textIs("Ambient_Type", "storm")) {
    _customEvent_storm_ambient();
    if (!ga::textIs("BossAmbient", "final_boss")) {
      forLiveMembers(ids::EnemyShips, [](const ActorPtr& a) {
        a->say("Pirates Ships", rt::Name("_customEvent_Take_AMBIENT_EMP_damage"), {});
      });
      if (!ga::isTrue("Shield UP"))
        forLiveMembers(ids::PlayerGroup, [](const ActorPtr& a) {
          a->say("ship properties", rt::Name("_customEvent_Take_AMBIENT_EMP_damage"), {});
        });
    }
  }
  const auto alive = [this] { return ga::isNumber("ship hull") && ga::number("ship hull") >= _MinimumHULL; };
  const auto later = [this](double ms, void (Self::*event)()) {
    Script::runLater(ms, whileAlive(this, [this, event] { (this->*event)(); }));
  };
  if (alive()) {
    _customEvent_low_hull();
    if (ga::textIs("BossAmbient", "null")) {
      if (ga::isNumber("Turns Left") && ga::number("Turns Left") >= 1) {
        ga::add("Turns Left", -1);
        Script::runLater(100, rt::Value(rt::fn([](rt::Args) {
                           ga::set("ach_movement_combos_cturn", ga::get("Turns Left"));
                         })));
        if (ga::textIs("Game MODE", "bets") && ga::isNumber("Reputation") && ga::isNumber("Bet Current Top Rep") &&
            ga::number("Reputation") > ga::number("Bet Current Top Rep") && !ga::isTrue("BEATED BET")) {
          ga::set("BEATED BET", true);
          Script::playSoundOnChannel(Script::getSound(ids::UnlockSound), 7);
          hudNotice(ids::NoticeLabel, 16, 260, "[BET WON]");
          Script::shoutToScene("_customEvent_ach_win_bets");
        }
        if (ga::number("Turns Left") >= 1 && alive()) {
          Script::playSoundOnChannel(Script::getSound(ids::NewTurnSound), 7);
          hudNotice(ids::NoticeLabel, 150, 260, "[NEW TURN]");
        }
        if (ga::isNumber("Turns Left") && ga::number("Turns Left") == 1)
          if (ActorPtr banner = create(ids::BannerLabel, orlinth::Engine::screenWidth / 2.0 - 82, 36, "interface_front2"))
            banner->setActorValue("text", "///LAST TURN\\\\\\");
        Script::runLater(10, whileAlive(this, [this, alive, later] {
                           if (!ga::isNumber("Turns Left") || ga::number("Turns Left") > 0) return;
                           if (alive()) _customEvent_jumpOUT();
                           else later(1000, &Self::_customEvent_died);
                         }));
      } else if (alive()) {
        ga::set("Turns Left", 0);
        _customEvent_jumpOUT();
      } else {
        later(1000, &Self::_customEvent_died);
      }
    } else if (ga::textIs("BossAmbient", "final_boss")) {
      if (ga::isNumber("BossBattery1") && ga::number("BossBattery1") == 0 && ga::isNumber("BossBattery2") &&
          ga::number("BossBattery2") == 0 && !_STARTEND) {
        if (ga::textIs("Event Type", "null")) ga::set("Ending Type", "peace");
        else if (ga::textIs("Event Type", "eject")) ga::set("Ending Type", "peace_eject");
        else return;
        _customEvent_start_end();
      }
    }
    return;
  }
  if (ga::isTrue("TUTORIAL")) {
    if (Script::isTransitioning()) return;
    ga::set("ship hull", ga::get("ship hull MAX"));
    switchSceneWithFades(Script::getCurrentScene(), 1, 0x000000, 1, 0xFFFFFF);
  } else if (ga::textIs("Event Type", "null") || (ga::textIs("Event Type", "eject") && ga::textIs("Game MODE", "bets"))) {
    put(_STARTEND, "_STARTEND", true);
    later(1500, &Self::_customEvent_died);
  } else if (ga::textIs("Event Type", "eject")) {
    Script::runLater(1300, rt::Value(rt::fn([](rt::Args) {
                       if (Script::isTransitioning()) return;
                       Script::playSoundOnChannel(Script::getSound(ids::HyperJumpSound), 4);
                       switchSceneWithFades(ids::StationScene, 2, 0xFFFFFF, 1, 0xFFFFFF);
                     })));
  }
}

void Self::_customEvent_jumpOUT() {
  if (paused()) return;
  _customEvent_normal_time();
  if (Script::isTransitioning() || _JumpTime) return;
  put(_JumpTime, "_JumpTime", true);
  const bool routeGoesOn = ga::isNumber("JumpNumber") && ga::number("JumpNumber") >= 2;
  if (!routeGoesOn) {
    if (!(ga::isNumber("COMBO") && ga::number("COMBO") >= 1)) ga::set("COMBO", 1);
    ga::setNumber("Reputation", ga::number("Reputation") + ga::number("COMBO") * ga::number("Amount of JUMPS"));
    ga::set("COMBO", 0);
  }
  ga::add("JumpNumber", -1);
  ga::add("Distance To BOSS", -1);
  if (!routeGoesOn) ga::set("Did Event", false);
  _customEvent_Reset_Accessorie_Atributes();
  ga::set("JUMPING OUT", true);
  Script::runLater(ga::stepMs(1), whileAlive(this, [this, routeGoesOn] {
                     const bool alive = ga::isNumber("ship hull") && ga::number("ship hull") >= _MinimumHULL;
                     if (routeGoesOn) {
                       if (!alive) return _customEvent_died();
                       if (ga::isTrue("ach_hold_finger_bool")) Script::shoutToScene("_customEvent_ach_hold_finger");
                       Script::playSoundOnChannel(Script::getSound(ids::JumpStartSound), 4);
                       switchSceneWithFades(ids::CombatScene, 1, 0xFFFFFF, ga::stepTime(), 0xFFFFFF);
                       return;
                     }
                     for (const ActorPtr& fx : Script::getActorsOfType(Script::getActorType(ids::FtlJumpEffect)))
                       if (isLive(fx)) fx->setAnimation("jump out");
                     const auto hyperJump = [](int scene, int inColor) {
                       Script::playSoundOnChannel(Script::getSound(ids::HyperJumpSound), 4);
                       switchSceneWithFades(scene, 2, 0xFFFFFF, 1, inColor);
                     };
                     if (ga::isTrue("TUTORIAL")) {
                       if (ga::textIs("TutorialPart", "part2") || ga::textIs("TutorialPart", "part3") ||
                           ga::textIs("TutorialPart", "part4"))
                         hyperJump(ids::TutorialScene, 0xFFFFFF);
                       else if (ga::textIs("TutorialPart", "end"))
                         hyperJump(ids::TutorialEndScene, 0x000000);
                       return;
                     }
                     if (alive) {
                       if (ga::isTrue("ach_hold_finger_bool")) Script::shoutToScene("_customEvent_ach_hold_finger");
                       hyperJump(ids::StationScene, 0xFFFFFF);
                     } else if (ga::textIs("Event Type", "null") ||
                                (ga::textIs("Event Type", "eject") && ga::textIs("Game MODE", "bets"))) {
                       _customEvent_died();
                     } else if (ga::textIs("Event Type", "eject")) {
                       const bool lastPoint = ga::isNumber("ship hull MAX") && ga::number("ship hull MAX") <= 1
                                                  ? ga::number("ship hull") <= 0
                                                  : ga::number("ship hull") <= 1;
                       if (lastPoint) Script::shoutToScene("_customEvent_ach_eject_safe");
                       hyperJump(ids::StationScene, 0xFFFFFF);
                     }
                   }));
}

void Self::_customEvent_died() {
  _customEvent_normal_time();
  if (Script::isTransitioning()) return;
  ga::set("SHIP IS DEAD", true);
  Script::runLater(1000, rt::Value(rt::fn([](rt::Args) {
                     Script::fadeOutSoundOnChannel(0, 1);
                     Script::fadeOutSoundOnChannel(1, 1);
                   })));
  const bool bets = ga::textIs("Game MODE", "bets") && ga::textIs("Event Type", "eject");
  const char* ending = ga::textIs("BossAmbient", "null")         ? "death"
                       : ga::textIs("BossAmbient", "boss")       ? "death_engine"
                       : ga::textIs("BossAmbient", "final_boss") ? "death_boss"
                                                                 : nullptr;
  if (!ending) return;
  if (bets) {
    ga::set("Ending Type", "death_bets");
    switchSceneWithFades(ids::DiedScene, 2, 0x000000, 1, 0x000000);
    return;
  }
  ga::set("Ending Type", ending);
  if (_DIEDCONTINUE && _ClickedtoDie) switchSceneWithFades(ids::DiedScene, 2, 0x000000, 1, 0x000000);
  Script::runLater(2000, whileAlive(this, [this] { put(_DIEDCONTINUE, "_DIEDCONTINUE", true); }));
}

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
  const auto explosion = [] {
    const int x = Script::randomInt(0, Script::getSceneWidth());
    const int y = Script::randomInt(0, Script::getSceneHeight());
    create(ids::BigExplosion, x, y, "front");
  };
  explosion();
  Script::runLater(Script::randomFloatBetween(0.4, 0.6) * 1000, rt::Value(rt::fn([explosion](rt::Args) {
                     explosion();
                     Script::runLater(Script::randomFloatBetween(0.3, 0.5) * 1000,
                                      rt::Value(rt::fn([explosion](rt::Args) { explosion(); })));
                   })));
  explosion();
}

void Self::_customEvent_get_info_on_tile() {}

void Self::_customEvent_Reset_Accessorie_Atributes() {
  for (const char* name : {"Shield UP", "Dash UP", "Stealth System UP", "Teleport UP"}) ga::set(name, false);
}

void Self::_customEvent_eject_A_zero() {}
void Self::_customEvent_eject_A_one() {}

void Self::_customEvent_CloseEvent() {}

// ---- bodies of the board's tasks and listeners ----

void Self::landingBanner() {
  std::string text;
  if (ga::textIs("BossAmbient", "null")) {
    if (ga::isTrue("FirstLastJump")) text = "///FIRST JUMP\\\\\\";
    else if (ga::isNumber("JumpNumber") && ga::number("JumpNumber") <= 1) text = "///LAST JUMP\\\\\\";
  } else if (ga::textIs("BossAmbient", "boss")) {
    text = "///INVADE MOTHERSHIP\\\\\\";
  } else if (ga::textIs("BossAmbient", "final_boss")) {
    text = "///STOP MOTHERSHIP\\\\\\";
  }
  if (!text.empty())
    if (ActorPtr banner = create(ids::BannerLabel, 0, 0, "interface_front2")) banner->setActorValue("text", text);
  ga::set("FirstLastJump", false);
}

void Self::trainingGreeting() {
  Script::playSoundOnChannel(Script::getSound(ids::HullAlarmSound), 19);
  if (ActorPtr a = create(ids::TrainingGreeting, 395, 195, "front")) a->moveTo(410, 195, 0.3, platform::tween::Expo::easeOut);
}

void Self::buildBoardGrid() {
  const int tw = Script::getTileWidth(), th = Script::getTileHeight();
  if (tw <= 0 || th <= 0) return;
  const int rows = Script::getSceneHeight() / th, cols = Script::getSceneWidth() / tw;
  for (int r = 0; r < rows; ++r) {
    put(_creategridY, "_creategridY", 32.0 * r);
    for (int c = 0; c < cols; ++c) create(ids::BoardTile, 32.0 * c, 32.0 * r, "interface_back");
  }
}

void Self::enemyPreview() {
  forLiveMembers(ids::EnemyShips, [](const ActorPtr& a) {
    if (!a->isOnScreenCache) return;
    const rt::Value boss = a->getValue("Pirates Ships", "_IsBOSS");
    if (boss.isBool() && boss.boolValue()) return;
    a->say("Pirates Ships", rt::Name("_customEvent_ActionPass"), {});
  });
}

void Self::runClockTick() {
  if ((Script::engine() && Script::engine()->isPaused()) || ga::isTrue("TUTORIAL")) return;
  if (ga::textIs("MenuType", "options")) return;
  ga::add("game clock sec", 1);
  if (ga::number("game clock sec") >= 60) {
    ga::set("game clock sec", 0);
    ga::add("game clock min", 1);
  }
  put(_achthinkertime, "_achthinkertime", _achthinkertime + 1);
  if (_achthinkertime >= 29) Script::shoutToScene("_customEvent_ach_thinker");
}

void Self::clickOrKey() {
  if (_DIEDCONTINUE) {
    put(_ClickedtoDie, "_ClickedtoDie", true);
    _customEvent_died();
  }
  if ((Script::engine() && Script::engine()->isPaused()) || Script::isTransitioning()) return;
  put(_achthinkertime, "_achthinkertime", 0.0);
  Script::runLater((ga::stepTime() + 0.1) * 1000, whileAlive(this, [this] {
                     put(_achknowthesayingnumber, "_achknowthesayingnumber", 0.0);
                     ga::set("ach_mult_enemies_explosion_num", 0);
                   }));
}

void Self::starStreaks(const rt::Value&) {}

void Self::drawHud(rt::Args) {}

void Self::drawScannerBox(rt::Args) {}

void Self::blinkOn() {
  put(_Blink, "_Blink", true);
  put(_FontHULL, "_FontHULL", Script::getFont(ids::HullValueFont));
  put(_FontEMP, "_FontEMP", Script::getFont(ids::EnergyValueFont));
}

void Self::enemyKilled(const ActorPtr&) {
  put(_EnemiesCreated, "_EnemiesCreated", _EnemiesCreated - 1);
  put(_EnemiesKilled, "_EnemiesKilled", _EnemiesKilled + 1);
  ga::add("Enemies Killed", 1);
  if (!ga::isTrue("TUTORIAL")) {
    ga::add("Enemies Killed TOTAL", 1);
    put(_achknowthesayingnumber, "_achknowthesayingnumber", _achknowthesayingnumber + 1);
  }
}

void Self::boardCleared(const rt::Value&) {}

}  // namespace scripts
