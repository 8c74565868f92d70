/*
 * Runs the player ship between its actions. init sets the starting state and installs the
 * listeners; perStep then copies shared game attributes into the script's fields on updates, and
 * changes of those fields drive further listeners. ship_is_updating is the centre: it ticks other
 * actors, applies lasting damage, ends the dash and, when the energy is spent, closes the turn and
 * refills it. ShipIsUpdating in the game attributes and the private stepping_ together keep two
 * steps from overlapping, and most of the work is delayed through later, so the order depends on
 * the delays.
 */
#include "scripts/ActorFilter.h"
#include "scripts/ship/Design_43_43_shipproperties.h"

#include <cmath>

#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/Sound.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "scripts/ship/ShipCommon.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/effects/Design_48_48_TrueFlickerOnCollision.h"
#include "scripts/effects/EffectKit.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/ship/ActorEvents_219.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_shipproperties;
using namespace ship;

void Self::init() {
  if (!actor) return;
  ga::set(ga::KillerActorName, "null");
  // The landing guard keeps the ship unharmed until its first turn step opens it to damage.
  const bool advanced = ga::isTrue(ga::AdvancedJumpLanding);
  // A landing is unguarded only with the advanced jump outside a nebula; in a nebula the guard
  // holds even with it. The counter then starts at 3 instead of 0.
  const bool guarded = !advanced || ga::textIs(ga::AmbientType, "nebula");
  put(_onlyhitonce, "_onlyhitonce", guarded ? 3.0 : 0.0);
  if (guarded) later(300, [this] { landingFlicker(); });
  if (ga::textIs(ga::ShipType, "knight")) actor->setAnimation("idleknight_" + ga::text(ga::KnightMode));
  actor->makeAlwaysSimulate();
  actor->enableActorDrawing();
  // A ship that arrives with no hull left starts at exactly 0 and marked as on its last hit.
  if (ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) <= 0) {
    put(_LastHit, "_LastHit", true);
    ga::setNumber(ga::ShipHull, 0);
  } else {
    put(_LastHit, "_LastHit", false);
  }
  put(_DamageState, "_DamageState", rt::newMap());
  // Remembers the engines before a dash doubles them; the turn step writes this value back when
  // the dash ends.
  put(_ActualShipEngine, "_ActualShipEngine", ga::number(ga::ShipEngines));
  _customEvent_Reset_Accessorie_Atributes();
  if (ga::isTrue(ga::SpikedHull)) {
    actor->setActorValue("damage", 1);
    actor->setActorValue("BulletType", "hull");
  }

  later(10, [this] {
    if (!actor) return;
    createOnLayer(DangerSensor, actor->getX(), actor->getY(), "stars front");
    if (ga::textIs(ga::AmbientType, "nebula") && !ga::textIs(ga::BossAmbient, "final_boss")) _customEvent_nebula_radar();
  });
  // Mirrors and board limits stand still during a pause, because perStep is skipped as a whole.
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (!gamePaused()) perStep();
                         }));
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           if (!gamePaused() && ga::textIs(ga::AmbientType, "nebula"))
                             Script::bringImagetoFront(_ScreenBlacknessInstance);
                         }));
  // The period must stay longer than the 260 ms after which periodic removes its after-image: the
  // removal goes through _ShipImageInstance, which the next round overwrites.
  Script::runPeriodically(310, whileEnabled(this, [this] { periodic(); }), actor);
  // The energy watcher: an energy spent outside a step starts one, so the turn always goes on.
  addPropertyChangeListener("_shipenergy", rt::Value("_shipenergy"), whileEnabled(this, [this](rt::Args a) {
                              // perStep feeds this field from the game attribute. The energy is
                              // read again after 110 ms, so a refill in between cancels the call,
                              // and a step already running makes ship_is_updating return early.
                              if (a.empty() || !(a[0].toFloat() < 1)) return;
                              later(110, [this] {
                                if (ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) <= 0)
                                  _customEvent_ship_is_updating();
                              });
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Entered) return;
                              put(_MouseonActor, "_MouseonActor", true);
                              _customEvent_update_status_effect();
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Left) return;
                              put(_MouseonActor, "_MouseonActor", false);
                              _customEvent_update_status_effect();
                            }));
  // Outside a piercing dash the ship's body does the Spiked Hull's damage, or none.
  addPropertyChangeListener("_PiercingDashGO", rt::Value("_PiercingDashGO"), whileEnabled(this, [this](rt::Args a) {
                              // Acts when the dash flag falls, and takes missing arguments as
                              // fallen. While it is up, the damage of 5 set by the accessory stays
                              // in place.
                              if (!actor || (!a.empty() && a[0].toBool())) return;
                              const bool spiked = ga::isTrue(ga::SpikedHull);
                              actor->setActorValue("damage", spiked ? 1 : 0);
                              actor->setActorValue("BulletType", spiked ? "hull" : "null");
                            }));

  // Wraps a handler so that it runs only for a contact with another actor, which lets the handlers
  // below use otherActor without a test.
  const auto onContact = [this](auto handler) {
    addCollisionListener(actor, whileEnabled(this, [handler](rt::Args a) {
                           auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                           if (c && c->otherActor) handler(*c);
                         }));
  };
  const auto inGroup = [](const orlinth::Collision& c, int group) { return c.otherActor->getGroupID() == group; };
  onContact([this, inGroup](const orlinth::Collision& c) {
    if (inGroup(c, ids::EnemyShips)) hitBy(Hit::EnemyShip, c);
  });
  onContact([this, inGroup](const orlinth::Collision& c) {
    if (inGroup(c, EnemyShots)) hitBy(Hit::EnemyShot, c);
  });
  onContact([this, inGroup](const orlinth::Collision& c) {
    if (inGroup(c, Explosions)) hitBy(Hit::Explosion, c);
  });
  onContact([this, inGroup](const orlinth::Collision& c) {
    if (inGroup(c, AmbientHazards)) hitBy(Hit::Hazard, c);
  });
  // The group is tested first, so firstPayment is asked only about actors of the pickup's own
  // group.
  onContact([this, inGroup](const orlinth::Collision& c) {
    if (inGroup(c, EnergyPickups) && fx::firstPayment(c.otherActor)) energyPickup(c.otherActor);
  });
  onContact([this, inGroup](const orlinth::Collision& c) {
    if (inGroup(c, ScrapPickups) && fx::firstPayment(c.otherActor)) scrapPickup(c.otherActor);
  });
}

void Self::landingFlicker() {
  if (!actor) return;
  actor->say(Design_48_48_TrueFlickerOnCollision::NAME, Design_48_48_TrueFlickerOnCollision::Flicker, {});
  later(1000, [this] {
    if (actor) actor->say(Design_48_48_TrueFlickerOnCollision::NAME, Design_48_48_TrueFlickerOnCollision::Flicker, {});
  });
}

// The mirrors come before the early return, so the shared position, energy and hull stay current
// even for a dead or waiting ship.
void Self::perStep() {
  if (!actor) return;
  ga::setNumber(ga::ShipX, actor->getX());
  ga::setNumber(ga::ShipY, actor->getY());
  put(_shipenergy, "_shipenergy", ga::number(ga::ShipEnergy));
  put(_Shiphull, "_Shiphull", ga::number(ga::ShipHull));
  put(_shipisupdating, "_shipisupdating", ga::isTrue(ga::ShipIsUpdating));
  put(_PiercingDashGO, "_PiercingDashGO", ga::isTrue(ga::PiercingDashUP));
  // A dead ship, or one waiting off the board for its landing, stays parked there.
  if (ga::isTrue(ga::SHIPISDEAD) || exploded_ || !ga::isTrue(ga::Jumped)) return;
  const double r = raise();
  // A negative raise means there is no usable offset for the present look, so neither the logical
  // position nor the limits are worked out.
  if (r < 0) return;
  put(_ActualX, "_ActualX", actor->getX());
  // The logical position undoes the raise, so a ship drawn at y 304 with a raise of 16 counts as
  // standing at 320. It is taken before the limits below, so a correction shows up in it at the
  // next update.
  put(_ActualY, "_ActualY", actor->getY() + r);
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  if (actor->getX() <= -r) actor->setX(-r);
  if (actor->getX() >= w - 32) actor->setX(w - 32);
  if (actor->getY() <= -r) actor->setY(-r);
  // The raise widens the top limit and tightens the bottom one: with a scene height of 640 and a
  // raise of 16 the ship stops at y 592, which is the tile at 608.
  if (actor->getY() >= h - 32 - r) actor->setY(h - 32 - r);
}

void Self::periodic() {
  if (!actor) return;
  const auto particles = [this](int type, int n) {
    for (int i = 0; i < n; ++i)
      createOnLayer(type, _ActualX + Script::randomInt(-4, 4), _ActualY + Script::randomInt(-4, 4), "front");
  };
  // Particles scatter up to 4 pixels around the logical position, so they sit on the tile and not
  // on the raised picture. The EMP may give none in a round, the hazard gives at least one.
  if (_DamageState && _DamageState->has("emp")) particles(EmpSpark, Script::randomInt(0, 3));
  if (_DamageState && _DamageState->has("hazard")) particles(SmokePuffA, Script::randomInt(1, 2));
  if (!ga::isTrue(ga::DashUP) && !ga::isTrue(ga::PiercingDashUP)) return;
  // The dash's after-image: a brighter copy of the ship that stretches and fades.
  put(_ShipImage, "_ShipImage", Script::resizeImage(Script::getImageForActor(actor), 1.0, 1.0));
  std::shared_ptr<orlinth::BitmapWrapper> image;
  if (_ShipImage) {
    image = std::make_shared<orlinth::BitmapWrapper>(platform::Bitmap::create(_ShipImage));
    image->setBlendMode(platform::BlendMode::ADD);
  }
  put(_ShipImageInstance, "_ShipImageInstance", image);
  Script::attachImageToActor(image, actor, 0, 0, 1);
  Script::growImageTo(image, 1.05, 1.55, 0.25, tw::Expo::easeOut);
  Script::fadeImageTo(image, 0, 0.25, tw::Expo::easeOut);
  // The stretch and the fade take 250 ms, so the image is removed just after they end.
  later(260, [this] { Script::removeImage(_ShipImageInstance); });
}

// One turn step. The order matters: actors are ticked first, then the hazard bites, then the EMP
// mark and the dash end, and only then is the energy checked to choose between closing the turn
// and merely freeing the ship for its next action.
void Self::_customEvent_ship_is_updating() {
  if (!actor || gamePaused()) return;
  actor->moveToLayer(1, "front");
  _customEvent_update_status_effect();
  // A running step is not disturbed, nor one that began less than a step of the guard ago.
  if (ga::isTrue(ga::ShipIsUpdating) || stepping_) {
    _customEvent_update_status_effect();
    return;
  }
  // ShipIsUpdating goes up only 10 ms later, so this flag covers the gap and stops a second call
  // from starting another step.
  stepping_ = true;
  const double stepMs = ga::stepMs(1) + 100;
  // Opens the ship to hits again once the step has played out; this is also what ends the landing
  // guard.
  later(stepMs, [this] { put(_onlyhitonce, "_onlyhitonce", 0.0); });

  // The player-side tick of every live actor on screen, the ship's own included.
  Script::forEachActorOnScreen([](const ActorPtr& a) {
    a->shout(Design_43_43_PiratesShips::ActionPass, {});
    // The first shout may have removed the actor, so it is tested again before the second.
    if (isLive(a)) a->shout(ActorEvents_219::UPDATE_SHIP, {});
  });

  if (_DamageState && _DamageState->has("hazard")) {
    const rt::Value v = _DamageState->get("hazard");
    const bool over = ga::isTrue(ga::SHIPISDEAD) || exploded_ ||
                      Script::getValueForScene(orlinth::field<&Design_67_67_SceneStuff::_STARTEND>).toBool();
    // The mark counts the steps still to hurt. With 2, this step and the next take one hull each
    // and leave 1 and then 0; the third finds less than 1 and removes the mark. Death, a jump, a
    // transition or the scene's end removes it at once.
    if (!v.isNumber() || v.toFloat() < 1 || Script::isTransitioning() || ga::isTrue(ga::JUMPINGOUT) || over) {
      _DamageState->remove("hazard");
    } else {
      ga::add(ga::ShipHull, -1);
      _customEvent_TakeDamageEffect();
      later(100, [] {
        playOn(ids::HullAlarmSound, 19);
        if (ActorPtr n = notice(ids::HullNoticeLabel, 315, 320, "interface_front", "[TOXIC DAMAGE]"))
          n->moveTo(315, 280, 0.5, tw::Expo::easeOut);
      });
      if (ActorPtr n = notice(HullDamageNotice, actor->getX(), actor->getY(), "front", "-1"))
        n->moveBy(0, -32, 1.0, tw::Expo::easeOut);
      _DamageState->set("hazard", rt::Value(static_cast<int>(std::trunc(v.toFloat() - 1))));
      // With the default threshold of -1 a ship brought to hull 0 lives on, and it explodes when
      // the hull reaches -1.
      if (ga::isNumber(ga::ShipHull) && _DeathHullExplode >= ga::number(ga::ShipHull)) _customEvent_Explode();
    }
  }
  // The EMP mark lasts only until the next step, whatever its value.
  if (_DamageState) _DamageState->remove("emp");
  if (ga::isTrue(ga::DashUP)) {
    ga::set(ga::DashUP, false);
    ga::setNumber(ga::ShipEngines, _ActualShipEngine);
  }
  // Stealth and teleport have their own looks, which must outlast the step.
  if (!ga::isTrue(ga::StealthSystemUP) && !ga::isTrue(ga::TeleportUP)) actor->setAnimation(look("idle"));
  // Hands over from the private guard to the shared flag in one go, so no moment is left
  // unguarded. DANGER is lowered here as well, so a contact must raise it anew.
  later(10, [this] {
    stepping_ = false;
    ga::set(ga::ShipIsUpdating, true);
    ga::set(ga::DANGER, false);
  });

  // The energy is spent: the scene is told to update and the ship stays locked for longer than
  // after a plain step. The refill comes together with the unlocking, so the player cannot act on
  // the old, empty energy.
  if (ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) <= 0) {
    put(_achmovementcomboscount, "_achmovementcomboscount", 0.0);
    Script::shoutToScene(Design_67_67_SceneStuff::UPDATE_ALL);
    _customEvent_StealthSystemDown();
    if (ga::textIs(ga::ShipType, "sword") || ga::textIs(ga::ShipType, "knight"))
      for (const ActorPtr& sword : Script::getActorsOfType(Script::getActorType(KnightSword))) {
        if (!isLive(sword)) continue;
        // The sword may be gone before either delay ends, so it is held weakly and looked up again
        // before the fade and before the recycling.
        std::weak_ptr<orlinth::Actor> weak = sword;
        later(700, [this, weak] {
          ActorPtr s = weak.lock();
          if (!s || !s->isAlive()) return;
          s->setFilter(onlyFilter(Script::createBrightnessFilter(100)));
          s->growTo(0.25, 0.85, 0.5, tw::Expo::easeOut);
          later(500, [weak] {
            if (ActorPtr s = weak.lock(); s && s->isAlive()) Script::recycleActor(s);
          });
        });
      }
    later(ga::stepMs(2) + 100, [] {
      ga::set(ga::ShipIsUpdating, false);
      ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
    });
  } else {
    // Energy is left, or is not a number, so the turn goes on: the ship is unlocked without a
    // refill. The warning is decided after the delay, from the values of that moment, and needs
    // energy of at most 1, a turn left and a hull of at least 0.
    later(stepMs, [] {
      if (ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) <= 1 && ga::isNumber(ga::TurnsLeft) &&
          ga::number(ga::TurnsLeft) >= 1 && ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) >= 0) {
        playOn(ids::LastActionSound, 7);
        if (ActorPtr n = notice(ids::NoticeLabel, 140, 320, "interface_front", "[LAST ACTION]"))
          n->moveTo(140, 280, 0.5, tw::Expo::easeOut);
      }
      ga::set(ga::ShipIsUpdating, false);
    });
  }
  _customEvent_update_status_effect();
}

// Moves by whole steps of 32 pixels times the velocity on each axis, so at velocity 1 up-left is
// (-32, -32). An unset game time falls back to one second.
void Self::slide(int dx, int dy) {
  if (!actor) return;
  const double s = 32 * _shipvelocity;
  const double t = ga::get(ga::Time).isNull() ? 1.0 : ga::stepTime();
  actor->moveBy(dx * s, dy * s, t, tw::Expo::easeOut);
}

// Passing refills the energy directly and starts no step itself. It is refused while a step runs,
// since that step may still be counting on the energy it found.
void Self::_customEvent_wait() {
  if (!actor || gamePaused() || ga::isTrue(ga::ShipIsUpdating)) return;
  _customEvent_StealthSystemDown();
  actor->setX(actor->getX());
  actor->setY(actor->getY());
  Script::playSound(Script::getSound(EnergySound));
  ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
}

// Lays the blackness over the ship and ties it to the actor, so it travels along. The zero-length
// growth sets the scale at once. The nebula is tested again here because the event can also be
// called from outside init.
void Self::_customEvent_nebula_radar() {
  if (!actor || !ga::textIs(ga::AmbientType, "nebula")) return;
  put(_ScreenBlackness, "_ScreenBlackness", Script::getExternalImage("Nebula_Blackness.png"));
  std::shared_ptr<orlinth::BitmapWrapper> overlay;
  if (_ScreenBlackness) overlay = std::make_shared<orlinth::BitmapWrapper>(platform::Bitmap::create(_ScreenBlackness));
  put(_ScreenBlacknessInstance, "_ScreenBlacknessInstance", overlay);
  Script::growImageTo(overlay, 2 * orlinth::Engine::SCALE, 2 * orlinth::Engine::SCALE, 0, tw::Linear::easeNone);
  Script::attachImageToActor(overlay, actor, -496, -304, 1);
  Script::bringImageForward(overlay);
  Script::bringImagetoFront(overlay);
}

// The y axis points down, so up is -1. These eight only slide the ship: unlike wait they test
// neither the pause nor a running step, so the caller has to.
void Self::_customEvent_up() { slide(0, -1); }
void Self::_customEvent_upLeft() { slide(-1, -1); }
void Self::_customEvent_upRight() { slide(1, -1); }
void Self::_customEvent_down() { slide(0, 1); }
void Self::_customEvent_downLeft() { slide(-1, 1); }
void Self::_customEvent_downRight() { slide(1, 1); }
void Self::_customEvent_left() { slide(-1, 0); }
void Self::_customEvent_right() { slide(1, 0); }

// The public fields have no initial value in the class, so their defaults are given here; a new
// field needs its own entry.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("ship velocity", &Self::_shipvelocity, "number", 1.0)
      .attrAs("ship_is_updating", "_shipisupdating", &Self::_shipisupdating, "boolean", false)
      .attr("ship energy", &Self::_shipenergy, "number", 0.0)
      .attr("Ship hull", &Self::_Shiphull, "number", 0.0)
      .attr("Energy Cost", &Self::_EnergyCost, "number", 2.0)
      .attr("Som de colisão", &Self::_Somdecoliso, "sound", 88)
      .attr("only hit once", &Self::_onlyhitonce, "number", 3.0)
      .attr("shield UP", &Self::_shieldUP, "boolean", false)
      .attr("Damage State", &Self::_DamageState, "map")
      .attr("Mouse on Actor", &Self::_MouseonActor, "boolean", false)
      .attr("Screen Blackness", &Self::_ScreenBlackness, "image")
      .attr("Screen Blackness Instance", &Self::_ScreenBlacknessInstance, "image")
      .attr("Create ATK at X", &Self::_CreateATKatX, "number", 0.0)
      .attr("Create ATK at Y", &Self::_CreateATKatY, "number", 0.0)
      .attr("Ship Image", &Self::_ShipImage, "image")
      .attr("Ship Image Instance", &Self::_ShipImageInstance, "image")
      .attr("Actual Ship Engine", &Self::_ActualShipEngine, "number", 0.0)
      .attr("Piercing Dash GO", &Self::_PiercingDashGO, "boolean", false)
      .attr("Emergency Call GO", &Self::_EmergencyCallGO, "boolean", false)
      .attr("Death Hull Explode", &Self::_DeathHullExplode, "number", -1.0)
      .attr("Killer Actor Name Local", &Self::_KillerActorNameLocal, "text", "")
      .attr("Last Hit", &Self::_LastHit, "boolean", false)
      .attr("Actual X", &Self::_ActualX, "number", 0.0)
      .attr("Actual Y", &Self::_ActualY, "number", 0.0)
      .attrAs("ach_movement_combos_count", "_achmovementcomboscount", &Self::_achmovementcomboscount, "number", 0.0);
}

}  // namespace scripts
