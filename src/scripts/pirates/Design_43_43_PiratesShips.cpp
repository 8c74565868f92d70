// "Pirates Ships": creation, the standing listeners, the turn step, the action programme and the attack preview.
#include "scripts/pirates/Design_43_43_PiratesShips.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/Collision.h"
#include "platform/tween/Easing.h"
#include "runtime/Trace.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/PirateIds.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_PiratesShips;

namespace {

// The six hit counters in the order the turn step and the re-arm walk them.
constexpr double Self::*kCounters[] = {&Self::_onlyhitonce,     &Self::_onlyhitonceExplosion, &Self::_onlyhitonceShield,
                                       &Self::_onlyhitonceShip, &Self::_onlyhitoncesword,     &Self::_onlyhitonceBEAM};
// Runs parallel to kCounters: entry i must be the field name of counter i, because both loops hand
// the two to put together. A counter added or moved in one array needs the same change at the same
// place in the other.
constexpr const char* kCounterNames[] = {"_onlyhitonce",     "_onlyhitonceExplosion", "_onlyhitonceShield",
                                         "_onlyhitonceShip", "_onlyhitoncesword",     "_onlyhitonceBEAM"};

// The step key of a step number: "action_" and the number rounded to a whole one.
std::string stepKey(double n) { return "action_" + std::to_string(static_cast<long long>(std::floor(n + 0.5))); }

// The action stored under a key, in text form; empty when there is none.
bool actionAt(const rt::MapPtr& actions, const std::string& key, std::string& out) {
  if (!actions) return false;
  // False means that the map or the key is absent, which callers pass over in silence. A key
  // stored with a null value still returns true, with empty text, so runAction then fails on it
  // and it is traced as an unknown action.
  const rt::Value* v = actions->find(rt::Value(key));
  if (!v) return false;
  out = v->isNull() ? std::string() : v->toString();
  return true;
}

// The custom events that the programme runs by their names; with "spawnRand", its whole dispatch table.
const orlinth::Event* const kActions[] = {
    &Self::moveD, &Self::moveBackD, &Self::moveF, &Self::moveFL, &Self::moveFR, &Self::moveB, &Self::moveBL,
    &Self::moveBR, &Self::moveL, &Self::moveR, &Self::random_move, &Self::random_moveL, &Self::random_moveR,
    &Self::random_moveF, &Self::random_moveB, &Self::JumpRandom, &Self::turret_jump, &Self::wait, &Self::wait_emp,
    &Self::wait_hull, &Self::wait_toxic, &Self::Turret_Scan, &Self::rotate, &Self::RandomRotate, &Self::LaserBarrierH,
    &Self::LaserBarrierV, &Self::LaserBarrierHV, &Self::PortalGate, &Self::shoot_s, &Self::shoot_sd, &Self::shoot_sm,
    &Self::shoot_b, &Self::shoot_b_Dual, &Self::shoot_bd, &Self::shoot_bm, &Self::shoot_m, &Self::shoot_md,
    &Self::shoot_mm, &Self::MeleeMove, &Self::shoot_ds, &Self::spawnC, &Self::spawnF, &Self::spawnB, &Self::spawnL,
    &Self::spawnR, &Self::ExplodeDamage, &Self::Explode,
};

// The actions that "Before Die" runs before the explosion (beside "ExplodeDamage" and "spawnRand").
const orlinth::Event* const kLastActs[] = {
    &Self::spawnC, &Self::spawnF, &Self::spawnB, &Self::spawnL, &Self::spawnR, &Self::shoot_s,
    &Self::shoot_sd, &Self::shoot_sm, &Self::shoot_b, &Self::shoot_b_Dual, &Self::shoot_bd, &Self::shoot_bm,
    &Self::shoot_m, &Self::shoot_md, &Self::shoot_mm,
};

}  // namespace

// ---- creation ----

void Self::init() {
  if (!actor) return;
  // The hull, shield and step counter are settled 10 ms after the rest of init, and only if the
  // ship is still alive. What init does below therefore still sees the unadjusted _Life.
  runLater(10, whileAlive(this, [this] { startUp(); }), actor);
  if (ga::textIs(ga::DificultyMODE, "normal")) put(_PirateEnergy, "_PirateEnergy", _PirateEnergy);
  else if (ga::textIs(ga::DificultyMODE, "easy")) {
    // Easy takes one energy only from ships that have at least 2, so 3 becomes 2 but 1 stays 1 and
    // the ship keeps its single action.
    if (_PirateEnergy >= 2) put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
  }
  else if (ga::textIs(ga::DificultyMODE, "hard")) put(_PirateEnergy, "_PirateEnergy", _PirateEnergy + 1);
  put(_velocitydefaut, "_velocitydefaut", _velocity);
  // The cap is copied after the difficulty change, and UPDATE refills an ordinary ship to it. A
  // ship declared with 1 energy gets 2 on hard, here and at each later refill.
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  // Holds the running status effects, keyed "hazard" and "emp", each with its remaining count. A
  // key that is present means the effect is on, even when its count has reached 0.
  put(_DamageState2, "_DamageState2", rt::newMap());
  // These actor values are copies of the fields. Of them only "energy" is refreshed later by
  // publishFrame, along with "hull"; a change to _PirateDamage, _DamageType or _BulletName after
  // this point has to be copied again to show here.
  actor->setActorValue("damage", _PirateDamage);
  actor->setActorValue("energy", _PirateEnergy);
  actor->setActorValue("BulletType", _DamageType);
  actor->setActorValue("BulletName", _BulletName);
  actor->setActorValue("movable", true);
  actor->setActorValue("name", _EnemieName);
  // Each live member overwrites the last, so with several player ships the final one walked is
  // kept; with none, _PlayerShip keeps the value it had.
  forLiveMembers(ids::PlayerGroup, [this](const ActorPtr& s) { put(_PlayerShip, "_PlayerShip", s); });
  if (_IsBOSS) {
    put(_AtkTypeCycle, "_AtkTypeCycle", _AtkTypeMAX);
    if (!_IsaTurret && ga::textIs(ga::BossType, "b")) actor->growTo(1.5, 1.0, 0.01, platform::tween::Linear::easeNone);
  }
  // The engine's angle is in radians; the factor is 180 / pi, so pi / 2 becomes 90.
  const double angle = actor->getAngle() * 57.29577951308402;
  // The converted angle is rarely an exact whole number, hence the tolerance. An angle that
  // matches none of the four, such as 45 or -90, leaves _RotationStartState as it was.
  const auto facingIs = [angle](double d) { return std::fabs(angle - d) < 1e-6; };
  if (facingIs(0)) put(_RotationStartState, "_RotationStartState", std::string("down"));
  else if (facingIs(180)) put(_RotationStartState, "_RotationStartState", std::string("up"));
  else if (facingIs(90)) put(_RotationStartState, "_RotationStartState", std::string("left"));
  else if (facingIs(270)) put(_RotationStartState, "_RotationStartState", std::string("right"));

  addWhenDrawingListener(actor, whileEnabled(this, [this] { publishFrame(); }));
  runPeriodically(200, whileEnabled(this, [this] { empSparks(); }), actor);
  // publishFrame writes this property from the game attribute, which makes it the link from the
  // global ship update to the re-arming of the hit counters.
  addPropertyChangeListener("_shipisupdating", rt::Value(),
                            whileEnabled(this, [this](rt::Args a) { rearmCounters(a.empty() ? rt::Value() : a[0]); }));
  addPropertyChangeListener("_Life", rt::Value("_shieldbroken"), whileEnabled(this, [this] { watchShield(); }));
  // Gives null for an empty call or an argument that is not a collision, and the two tests below
  // accept null, so the handlers are entered only with a real actor. The listeners capture these
  // helpers by value because they outlive init.
  const auto other = [](rt::Args a) -> ActorPtr {
    if (a.empty()) return nullptr;
    auto c = a[0].as<orlinth::Collision>();
    return c ? c->otherActor : nullptr;
  };
  const auto inGroup = [](const ActorPtr& a, int g) { return a && a->getGroupID() == g; };
  const auto ofType = [](const ActorPtr& a, int t) { return a && a->typeID == t; };
  addCollisionListener(actor, whileEnabled(this, [this, other, inGroup](rt::Args a) {
                         if (ActorPtr o = other(a); inGroup(o, ids::PlayerGroup)) onRam(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, other, inGroup](rt::Args a) {
                         if (ActorPtr o = other(a); inGroup(o, ids::PlayerShots)) onShot(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, other, inGroup](rt::Args a) {
                         if (ActorPtr o = other(a); inGroup(o, ids::Explosions)) onExplosion(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, other, ofType](rt::Args a) {
                         if (ActorPtr o = other(a); ofType(o, ids::KnightSword)) onSword(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, other, ofType](rt::Args a) {
                         if (ActorPtr o = other(a); ofType(o, ids::EnergyBeam)) onBeam(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, other, inGroup](rt::Args a) {
                         if (ActorPtr o = other(a); inGroup(o, ids::ShipShields)) onShield(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, other, ofType](rt::Args a) {
                         if (ActorPtr o = other(a); ofType(o, ids::EmergencyCallStrike)) onStrike();
                       }));
}

void Self::startUp() {
  // ActionList moves the counter before it reads a step. Starting from 1 with three steps in
  // order, the first action run is therefore action_2, while a counter left at 0 begins with
  // action_1.
  if (_ForceResetActionCounter) put(_CountTurnSteps, "_CountTurnSteps", 1.0);
  if (_HaveShield) {
    // The shield is one extra point of life on top of the hull. With _Life 3, life and maximum
    // become 4 and the threshold 3, so the first point lost brings _Life to 3 and watchShield
    // breaks the shield. The order matters: each line uses the one before.
    put(_Life, "_Life", _Life + 1);
    put(_maxlife, "_maxlife", _Life);
    put(_shieldbroken, "_shieldbroken", _maxlife - 1);
    // Pictures exist for four exact actor sizes. With another size the ship gets no shield
    // picture, yet its extra point and threshold still count.
    const double w = actor->getWidth(), h = actor->getHeight();
    const char* picture = w == 32 && h == 32   ? "shield_32.png"
                          : w == 64 && h == 64 ? "shield_64.png"
                          : w == 32 && h == 64 ? "shield_32x64.png"
                          : w == 96 && h == 64 ? "shield_96x64.png"
                                               : nullptr;
    if (picture) {
      const double s = orlinth::Engine::SCALE * 100 / 100;
      put(_ShieldImage, "_ShieldImage", Script::resizeImage(Script::getExternalImage(picture), s, s, false));
    }
    // The instance stays null without a picture and is stored as null too, so the field cannot
    // keep an older one.
    InstancePtr instance;
    if (_ShieldImage) instance = std::make_shared<orlinth::BitmapWrapper>(std::make_shared<platform::Bitmap>(_ShieldImage));
    put(_ShieldInstance, "_ShieldInstance", instance);
    if (_ShieldInstance) {
      Script::attachImageToActor(_ShieldInstance, actor, 0, 0, 1);
      _ShieldInstance->setAlpha(0.65);
    }
  } else {
    // Doubling on hard belongs to this branch alone: a boss without a shield goes from 10 to 20,
    // while a shielded one gets just its extra point. The maximum is read afterwards, so it
    // includes the doubling.
    if (_IsBOSS) put(_Life, "_Life", ga::textIs(ga::DificultyMODE, "hard") ? _Life * 2 : _Life);
    put(_maxlife, "_maxlife", _Life);
  }
  actor->setActorValue("hull", _Life);
}

void Self::publishFrame() {
  // While the game is paused, the update flag and both actor values keep their last state;
  // otherwise they follow the fields once per drawn frame.
  if (gamePaused()) return;
  put(_shipisupdating, "_shipisupdating", ga::isTrue(ga::ShipIsUpdating));
  actor->setActorValue("hull", _Life);
  actor->setActorValue("energy", _PirateEnergy);
}

// Called every 200 ms for the ship's whole life, so it leaves at once unless "emp" is present. A
// draw of 0 makes no spark in that round, which makes the flicker irregular; each spark is shifted
// left and up by its own random amount from the rounded position.
void Self::empSparks() {
  if (!_DamageState2 || !_DamageState2->has(rt::Value("emp"))) return;
  const int n = Script::randomInt(0, 3);
  for (int i = 0; i < n; ++i) {
    const double x = std::floor(actor->getX(false) + 0.5) - Script::randomInt(0, 4);
    const double y = std::floor(actor->getY(false) + 0.5) - Script::randomInt(0, 4);
    createOnLayer(ids::EmpSpark, x, y, "front");
  }
}

void Self::rearmCounters(const rt::Value& updating) {
  // Acts only on a real false, the end of an update. The attribute is asked again because the
  // property is a copy made per frame and a new update may already have begun.
  if (!updating.isBool() || updating.boolValue() || ga::isTrue(ga::ShipIsUpdating)) return;
  for (size_t i = 0; i < std::size(kCounters); ++i) {
    // Written as a negated comparison so that a counter that is not a number is skipped as well.
    // The index is captured by value, since the reset runs after the loop has ended.
    if (!(this->*kCounters[i] >= 1)) continue;
    runLater(10, whileAlive(this, [this, i] { put(this->*kCounters[i], kCounterNames[i], 0.0); }), actor);
  }
}

void Self::watchShield() {
  // At or below: a hit larger than the shield's point must not step over the threshold.
  if (_HaveShield && _Life <= _shieldbroken) _customEvent_Broke_Shield();
}

// ---- the turn step ----

void Self::_customEvent_ActionPass() {
  if (_HaveShield) {
    Script::bringImagetoFront(_ShieldInstance);
    actor->enableActorDrawing();
    actor->setAlpha(1.0);
  }
  for (size_t i = 0; i < std::size(kCounters); ++i) {
    if (!(this->*kCounters[i] >= 1)) continue;
    // Here the counters are cleared half a step later, not after 10 ms as in rearmCounters, so a
    // hit already counted stays counted through the first half of the step.
    runLater(ga::stepMs(0.5), whileAlive(this, [this, i] { put(this->*kCounters[i], kCounterNames[i], 0.0); }), actor);
  }
  // Under "emp" the ship neither spends energy nor changes its preview; only the status tints are
  // refreshed below.
  if (!_DamageState2 || !_DamageState2->has(rt::Value("emp"))) {
    if (_PirateEnergy >= 1) {
      // The energy is paid now and the action follows one step later, so a second pass in between
      // sees the reduced amount. With a cap of 2, UPDATE runs the first action, the next pass the
      // second, and a pass after that finds 0 and just redraws the preview.
      put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
      runLater(ga::stepMs(1), whileAlive(this, [this] { _customEvent_ActionList(); }), actor);
    } else {
      _customEvent_is_attack();
    }
  }
  _customEvent_update_status_effect();
}

// Takes one turn off a status and drops the key only when the count is already below 1. A count of
// 2 goes to 1, then 0, and is removed on the third call, so the effect is felt in three updates. A
// missing or non-numeric value is removed at once.
void Self::countDown(const char* key) {
  const rt::Value v = _DamageState2 ? _DamageState2->get(rt::Value(key)) : rt::Value();
  if (v.isNumber() && v.toFloat() >= 1) {
    _DamageState2->set(rt::Value(key), rt::Value(std::trunc(v.toFloat() - 1)));
  } else {
    if (_DamageState2) _DamageState2->remove(rt::Value(key));
    // This strips the tint of every status, not just the ended one; statusRefresh puts back the
    // tint of an effect that is still running.
    actor->clearFilters();
  }
  // The map was changed in place, without put, so its listeners have to be told explicitly.
  propertyChanged("_DamageState2", rt::Value(_DamageState2));
}

// Starts the ship's turn: toxic damage first, since it can end the turn, then energy, then the
// first action. Further actions of the same turn come from ActionPass while energy lasts.
void Self::_customEvent_UPDATE() {
  put(_damageperturn, "_damageperturn", true);
  if (_DamageState2 && _DamageState2->has(rt::Value("hazard"))) {
    _customEvent_TakeDamageEffect();
    put(_Life, "_Life", _Life - 1);
    if (_Life <= 0) {
      ga::add(ga::AchPurpleDeathNum, 1);
      if (ga::isNumber(ga::AchPurpleDeathNum) && ga::number(ga::AchPurpleDeathNum) >= 9)
        Script::shoutToScene(Design_536_536_achievements::ach_purple_death);
      _customEvent_Explode();
      // A toxic death ends the ship's turn: a recycled ship takes no action.
      if (!actor->isAlive()) return;
    }
    countDown("hazard");
  }
  if (_DamageState2 && _DamageState2->has(rt::Value("emp"))) {
    // Energy is emptied before the count is lowered, so the update that removes "emp" still passes
    // without an action.
    put(_PirateEnergy, "_PirateEnergy", 0.0);
    countDown("emp");
  } else if (_IsBOSS) {
    // A boss is refilled 700 ms later from its two batteries, so the check below works with the
    // energy it has left at this moment.
    runLater(700, whileAlive(this, [this] { bossEnergyRenewal(); }), actor);
  } else {
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergyCAP);
  }
  if (_PirateEnergy >= 1) {
    // Unlike ActionPass, this runs the action at once and pays afterwards.
    _customEvent_ActionList();
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
  }
}

void Self::bossEnergyRenewal() {
  const rt::Value b1 = ga::get(ga::BossBattery1), b2 = ga::get(ga::BossBattery2);
  // Both batteries must hold numbers and together at least 1; otherwise the boss keeps the energy
  // it has and no pulse or label appears. Batteries of 1 and 2 give 3 energy.
  if (!b1.isNumber() || !b2.isNumber()) return;
  const double sum = b1.toFloat() + b2.toFloat();
  if (!(sum >= 1)) return;
  const double x = actor->getX(), y = actor->getY();
  createOnLayer(ids::EnergyReceivePulse, x, y, "front");
  put(_PirateEnergy, "_PirateEnergy", sum);
  put(_RenewedEnergyX, "_RenewedEnergyX", x);
  put(_RenewedEnergyY, "_RenewedEnergyY", y);
  if (_IsaTurret) {
    const rt::Value n = actor->getActorValue("TurretNumber");
    // Moves the label to suit the turret's number; with another number or none it stays at the
    // turret's own x. Turrets also keep the slide they have, by default -64, which is upwards.
    if (n.isNumber() && n.toFloat() == 1) put(_RenewedEnergyX, "_RenewedEnergyX", x + 32);
    else if (n.isNumber() && n.toFloat() == 2) put(_RenewedEnergyX, "_RenewedEnergyX", x + 8);
  } else {
    put(_RenewedEnergyTextSlide, "_RenewedEnergyTextSlide", ga::textIs(ga::BossType, "b") ? -64.0 : 64.0);
    put(_RenewedEnergyX, "_RenewedEnergyX", x + 8);
  }
  ActorPtr label = createOnLayer(ids::RenewedEnergyLabel, _RenewedEnergyX, _RenewedEnergyY, "front");
  if (!label) return;
  const double again = ga::number(ga::BossBattery1) + ga::number(ga::BossBattery2);
  const rt::Value args[] = {rt::Value("RENEWED \n ENERGY: [" + rt::Value(again).toString() + "]")};
  label->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
  label->moveBy(0, _RenewedEnergyTextSlide, 1.0, platform::tween::Expo::easeOut);
}

void Self::_customEvent_update_status_effect() {
  // The toss gives a delay of 10 or 20 ms, after which the tints are rebuilt from the map as it
  // stands then, not as it stood at the call.
  runLater(coinToss(0.01, 0.02) * 1000, whileAlive(this, [this] { statusRefresh(); }), actor);
}

void Self::statusRefresh() {
  // Clearing first and rebuilding from the map keeps tints from piling up over repeated calls.
  // With no status left, the ship simply stays without a filter.
  actor->clearFilters();
  auto filters = rt::newList();
  // A list of filters, each a filter list of its own (the toxic tint first).
  const auto addTint = [&filters](int colour) {
    if (rt::ListPtr tint = Script::createTintFilter(colour, 0.6)) filters->items.push_back(rt::Value(tint));
  };
  if (_DamageState2 && _DamageState2->has(rt::Value("hazard"))) addTint(0xFF3399);
  if (_DamageState2 && _DamageState2->has(rt::Value("emp"))) addTint(0x33CCFF);
  if (!filters->items.empty()) actor->setFilter(filters);
}

// ---- the action programme ----

void Self::_customEvent_ActionList() {
  if (gamePaused() || !actor) return;
  // Zero steps means a ship without a programme: neither an action nor a preview follows.
  if (_StepTurns == 0) return;
  // In order, three steps count 0, 1, 2, 3 and then 1 again. The random form draws from 1 up to
  // the whole part of _StepTurns, and the same step can come twice running.
  if (_RandomTurnSteps) put(_CountTurnSteps, "_CountTurnSteps", static_cast<double>(Script::randomInt(1, std::floor(_StepTurns))));
  else if (_StepTurns > _CountTurnSteps) put(_CountTurnSteps, "_CountTurnSteps", _CountTurnSteps + 1);
  else put(_CountTurnSteps, "_CountTurnSteps", 1.0);
  // The preview is queued before the action runs and is tied to the ship's life, so it falls away
  // if the action destroys the ship.
  runLater(ga::stepMs(1), whileAlive(this, [this] { _customEvent_is_attack(); }), actor);
  std::string name;
  // A step without an entry is a silent idle turn; only a stored name that nothing answers to is
  // traced.
  if (actionAt(_Actions, stepKey(_CountTurnSteps), name) && !runAction(name)) traceUnknown("action", name);
}

bool Self::runAction(const std::string& name) {
  if (name == SPAWN_RAND) {
    put(_RandomNumberPlease, "_RandomNumberPlease", static_cast<double>(Script::randomInt(0, 4)));
    // The last of the five draws, 4, falls to the default branch.
    switch (static_cast<int>(_RandomNumberPlease)) {  // a switch: see the random moves
      case 0: _customEvent_spawnC(); break;
      case 1: _customEvent_spawnF(); break;
      case 2: _customEvent_spawnB(); break;
      case 3: _customEvent_spawnL(); break;
      default: _customEvent_spawnR(); break;
    }
    // The random spawn always costs the ship itself, unlike the plain spawn actions, which are
    // dispatched below by name.
    _customEvent_Explode();
    return true;
  }
  // A name must pass two lookups: kActions says whether the programme may use the event, and the
  // declared events supply the method to call. An event that is declared but not listed in
  // kActions counts as unknown here.
  for (const orlinth::Event* e : kActions)
    if (name == e->name()) {
      for (const DeclaredEvent& d : declaredEvents())
        if (d.name == e->name()) {
          (this->*d.method)();
          break;
        }
      return true;
    }
  return false;
}

void Self::traceUnknown(const char* what, const std::string& name) {
  // Shared by all ships, so a bad name in a common programme gives one warning per kind and name
  // instead of one each turn.
  static std::set<std::pair<std::string, std::string>> traced;
  if (traced.emplace(what, name).second) rt::trace(std::string("Warning: no ") + what + " is named - " + name);
}

bool Self::isAction(std::string_view name) {
  return name == SPAWN_RAND || std::any_of(std::begin(kActions), std::end(kActions),
                                           [name](const orlinth::Event* e) { return e->name() == name; });
}

bool Self::isLastAct(std::string_view name) {
  // Wider than kLastActs: it also accepts the plain "die" text and the two acts that are handled
  // apart from that table.
  return name == DIE || name == ExplodeDamage.name() || name == SPAWN_RAND ||
         std::any_of(std::begin(kLastActs), std::end(kLastActs),
                     [name](const orlinth::Event* e) { return e->name() == name; });
}

void Self::_customEvent_wait() {
  // Writes the position back unchanged: the step is used up, but the ship is given no new place.
  actor->setX(actor->getX());
  actor->setY(actor->getY());
}

void Self::_customEvent_wait_emp() {
  // The three typed waits also choose a boss's element. The picture follows when the preview is
  // next drawn: if the coming step is no attack, DrawIDLE then shows "idle emp". Other ships store
  // the text but their pictures ignore it.
  put(_AtkBossType, "_AtkBossType", std::string("emp"));
  _customEvent_wait();
}

void Self::_customEvent_wait_hull() {
  put(_AtkBossType, "_AtkBossType", std::string("hull"));
  _customEvent_wait();
}

void Self::_customEvent_wait_toxic() {
  put(_AtkBossType, "_AtkBossType", std::string("toxic"));
  _customEvent_wait();
}

// ---- the attack preview ----

void Self::_customEvent_is_attack() {
  if (gamePaused() || !actor) return;
  if (_StepTurns == 0) return;
  // Works out the step after the current one, so the picture warns of what comes next. With three
  // steps in order, count 1 gives 2, count 2 gives 3, and count 3 wraps to 1.
  if (_StepTurns > _CountTurnSteps && _StepTurns > _IsAttack) put(_IsAttack, "_IsAttack", _CountTurnSteps + 1);
  else if (_CountTurnSteps >= _StepTurns) put(_IsAttack, "_IsAttack", 1.0);
  std::string name;
  // Without an entry for the coming step the present animation is left alone, not set to idle.
  if (!actionAt(_Actions, stepKey(_IsAttack), name)) return;
  // The shots are sorted by the element a boss displays. A new attack must be entered here or in
  // the last list as well as in kActions, or it will run but be announced as idle.
  static const orlinth::Event* const emp[] = {&shoot_s, &shoot_sd, &shoot_sm};
  static const orlinth::Event* const hull[] = {&shoot_b, &shoot_b_Dual, &shoot_bd, &shoot_bm};
  static const orlinth::Event* const toxic[] = {&shoot_m, &shoot_md, &shoot_mm};
  static const orlinth::Event* const other[] = {&LaserBarrierH, &LaserBarrierV, &LaserBarrierHV, &PortalGate,
                                                &MeleeMove,     &shoot_ds,      &spawnC,         &spawnF,
                                                &spawnB,        &spawnL,        &spawnR,         &ExplodeDamage,
                                                &Explode};
  const auto in = [&name](const auto& events) {
    for (const orlinth::Event* e : events)
      if (name == e->name()) return true;
    return false;
  };
  const auto shotClass = [this](const char* element) {
    // The element has to be stored before the drawing, because DrawATK builds the animation name
    // from it: "emp" gives "atk emp". For other ships the class makes no difference.
    if (_IsBOSS) put(_AtkBossType, "_AtkBossType", std::string(element));
    _customEvent_DrawATK();
  };
  if (in(emp)) shotClass("emp");
  else if (in(hull)) shotClass("hull");
  else if (in(toxic)) shotClass("toxic");
  else if (in(other) || name == SPAWN_RAND) _customEvent_DrawATK();
  else _customEvent_DrawIDLE();
}

// A boss needs one attack and one idle animation per element under exactly these names; other
// ships have just "atk" and "idle".
void Self::_customEvent_DrawATK() { actor->setAnimation(_IsBOSS ? "atk " + _AtkBossType : std::string("atk")); }

void Self::_customEvent_DrawIDLE() { actor->setAnimation(_IsBOSS ? "idle " + _AtkBossType : std::string("idle")); }

// ---- registration ----

void Self::_customEvent_Atk_Animation() {}

// The defaults form a working two-step programme. From counter 0 the first turn runs action_1, a
// random move, and previews action_2, a shot, as an attack; the next turn fires and previews the
// move as idle. The number of "action_" keys has to agree with "Step Turns", since that value
// alone decides where the count wraps.
RT_REGISTER {
  using orlinth::ScriptClass;
  auto actions = rt::newMap();
  actions->set(rt::Value("action_1"), rt::Value(std::string(Self::random_moveF.name())));
  actions->set(rt::Value("action_2"), rt::Value(std::string(Self::shoot_b_Dual.name())));
  ScriptClass<Self> c;
  c.behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Life", &Self::_Life, "number", 3.0)
      .attrAs("max life", "_maxlife", &Self::_maxlife, "number", 0.0)
      .attr("velocity", &Self::_velocity, "number", 1.0)
      .attr("Step Turns", &Self::_StepTurns, "number", 2.0)
      .attr("Count Turn Steps", &Self::_CountTurnSteps, "number", 0.0)
      .attr("Actions", &Self::_Actions, "map", rt::Value(actions))
      .attrAs("only hit once", "_onlyhitonce", &Self::_onlyhitonce, "number", 0.0)
      .attr("Random Turn Steps", &Self::_RandomTurnSteps, "boolean", false)
      .attr("Pirate Rotation", &Self::_PirateRotation, "number", 0.0)
      .attr("Have Shield?", &Self::_HaveShield, "boolean", false)
      .attr("Rotation Start State", &Self::_RotationStartState, "text", "down")
      .attrAs("shield broken", "_shieldbroken", &Self::_shieldbroken, "number", 1.0)
      .attrAs("Player_Ship", "_PlayerShip", &Self::_PlayerShip, "actor")
      .attr("Distance X", &Self::_DistanceX, "number", 0.0)
      .attr("Distance Y", &Self::_DistanceY, "number", 0.0)
      .attr("Facing", &Self::_Facing, "number", 90.0)
      .attr("Have Scanner?", &Self::_HaveScanner, "boolean", false)
      .attr("Random Move", &Self::_RandomMove, "number", 0.0)
      .attrAs("Som de colisão", "_Somdecoliso", &Self::_Somdecoliso, "sound", ids::CollisionSound)
      .attrAs("Bullet TYPE 1", "_BulletTYPE1", &Self::_BulletTYPE1, "actortype", ids::PirateShotA)
      .attrAs("Bullet TYPE 2", "_BulletTYPE2", &Self::_BulletTYPE2, "actortype", ids::PirateShotB)
      .attrAs("Bullet Type 3", "_BulletType3", &Self::_BulletType3, "actortype", ids::PirateShotC)
      .attr("Before Die", &Self::_BeforeDie, "text", "die")
      .attr("Before Die SpawnActor", &Self::_BeforeDieSpawnActor, "actortype", ids::SpaceMine)
      .attr("Random Number Please", &Self::_RandomNumberPlease, "number", 0.0)
      .attr("Pirate Energy", &Self::_PirateEnergy, "number", 1.0)
      .attr("Pirate Energy CAP", &Self::_PirateEnergyCAP, "number", 1.0)
      .attr("Portal Gate Actor", &Self::_PortalGateActor, "actortype", ids::PirateDrone)
      .attr("ZERO", &Self::_ZERO, "number", 0.0)
      .attrAs("Damage State", "_DamageState2", &Self::_DamageState2, "map")
      .attrAs("Is a Mine?", "_IsaMine", &Self::_IsaMine, "boolean", false)
      .attr("Explosive Sprite", &Self::_ExplosiveSprite, "actortype", ids::ExplosionBlast)
      .attr("Pirate Damage", &Self::_PirateDamage, "number", 0.0)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attrAs("Dynamic Rotation", "_TurretScanRotation", &Self::_TurretScanRotation, "number", 0.0)
      .attr("Distance Rotation X", &Self::_DistanceRotationX, "number", 0.0)
      .attr("Distance Rotation Y", &Self::_DistanceRotationY, "number", 0.0)
      .attr("Bullet X Position", &Self::_BulletXPosition, "number", 0.0)
      .attr("Bullet Y Position", &Self::_BulletYPosition, "number", 0.0)
      .attr("velocity defaut", &Self::_velocitydefaut, "number", 1.0)
      .attrAs("Animation Atk", "_MeleeAnimationAtk", &Self::_MeleeAnimationAtk, "number", 0.55)
      .attrAs("Has Atk Animation?", "_HasAtkAnimation", &Self::_HasAtkAnimation, "boolean", false)
      .attr("Shield Instance", &Self::_ShieldInstance, "imageinstance")
      .attr("Shield Image", &Self::_ShieldImage, "image")
      .attrAs("Is Attack?", "_IsAttack", &Self::_IsAttack, "number", 0.0)
      .attr("Force Reset Action Counter", &Self::_ForceResetActionCounter, "boolean", false)
      .attr("For Each Enemies", &Self::_ForEachEnemies, "number", 0.0)
      .attr("Enemie Instance 1", &Self::_EnemieInstance1, "imageinstance")
      .attr("Enemie Instance 2", &Self::_EnemieInstance2, "imageinstance")
      .attr("Each Enemies", &Self::_EachEnemies, "boolean", false)
      .attr("Enemie Instance 1 X", &Self::_EnemieInstance1X, "number", 0.0)
      .attr("Enemie Instance 2 X", &Self::_EnemieInstance2X, "number", 0.0)
      .attrAs("ship_is_updating", "_shipisupdating", &Self::_shipisupdating, "boolean", false)
      .attrAs("damage per turn", "_damageperturn", &Self::_damageperturn, "boolean", true)
      .attr("Shield Broke W", &Self::_ShieldBrokeW, "number", 0.0)
      .attr("Shield  Broke H", &Self::_ShieldBrokeH, "number", 0.0)
      .attr("Dacing with myself", &Self::_Dacingwithmyself, "boolean", false)
      .attrAs("only hit once Explosion", "_onlyhitonceExplosion", &Self::_onlyhitonceExplosion, "number", 0.0)
      .attrAs("Is BOSS?", "_IsBOSS", &Self::_IsBOSS, "boolean", false)
      .attr("Atk Type Cycle", &Self::_AtkTypeCycle, "number", 0.0)
      .attr("Atk Type MAX", &Self::_AtkTypeMAX, "number", 3.0)
      .attr("Atk Boss Type", &Self::_AtkBossType, "text", "emp")
      .attrAs("Is a Turret?", "_IsaTurret", &Self::_IsaTurret, "boolean", false)
      .attr("START END", &Self::_STARTEND, "boolean", false)
      .attr("Renewed Energy X", &Self::_RenewedEnergyX, "number", 0.0)
      .attr("Renewed Energy Y", &Self::_RenewedEnergyY, "number", 0.0)
      .attr("Renewed Energy Text Slide", &Self::_RenewedEnergyTextSlide, "number", -64.0)
      .attr("Bullet Name", &Self::_BulletName, "text", "null")
      .attrAs("only hit once Shield", "_onlyhitonceShield", &Self::_onlyhitonceShield, "number", 0.0)
      .attrAs("only hit once Ship", "_onlyhitonceShip", &Self::_onlyhitonceShip, "number", 0.0)
      .attr("Exploded", &Self::_Exploded, "boolean", false)
      .attrAs("only hit once sword", "_onlyhitoncesword", &Self::_onlyhitoncesword, "number", 0.0)
      .attr("Enemie Name", &Self::_EnemieName, "text", "null")
      .attrAs("only hit once BEAM", "_onlyhitonceBEAM", &Self::_onlyhitonceBEAM, "number", 0.0);
  c.event("update_status_effect", &Self::_customEvent_update_status_effect);
}

}  // namespace scripts
