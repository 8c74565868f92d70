// The final boss's engine: set-up, the frame's band and read-out, the turn messages, damage by contact, the
// destruction and the way inside through the wreck.
#include "scripts/bosses/ActorEvents_708.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/BossPartAttributes.h"
#include "scripts/bosses/BossParts.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_708;
namespace bp = bossparts;

using Part = bp::Part<Self>;

// ---- set-up ----

void Self::init() {
  // The hard hull has to be set before the actor values below, because "hull" is copied from _Life
  // here.
  if (ga::textIs(ga::DificultyMODE, "hard")) put(_Life, "_Life", 12.0);
  put(_DamageState2, "_DamageState2", rt::newMap());
  // Remembers the starting energy as the amount that _customEvent_UPDATE() restores.
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  actor->setActorValue("movable", false);
  actor->setActorValue("name", std::string("Engine"));
  actor->setActorValue("hull", _Life);
  actor->setActorValue("energy", _PirateEnergy);
  actor->setActorValue("damage", 0);

  Part::listen(*this);
}

// ---- every frame ----

void Self::frame(orlinth::G* g) {
  // The state is brought up to date before the test of g, so a call without a drawing context
  // still refreshes the animation and the text.
  put(_shipisupdating, "_shipisupdating", ga::isTrue(ga::ShipIsUpdating));
  // Bands by "at or below", so that a fractional hull never falls between two of them; above 9 (a hard engine's
  // start) no band shows yet.
  if (_Life <= 9 && _Life > 6) actor->setAnimation("dam0");
  else if (_Life <= 6 && _Life > 3) actor->setAnimation("dam1");
  else if (_Life <= 3 && _Life > 0) actor->setAnimation("dam2");
  // _DieonlyONCE is tested as well as the hull, so the wreck keeps its look and its text even if
  // _Life is above 0 after the destruction.
  if (_Life <= 0 || _DieonlyONCE) {
    put(_LifeTEXT, "_LifeTEXT", std::string("[HULL BREACH]"));
    actor->setAnimation("dam3");
  } else {
    put(_LifeTEXT, "_LifeTEXT", "[ENGINE HULL = " + rt::Value(_Life).toString() + "h]");
  }
  if (!g) return;
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  if (!bp::readoutShown(*actor)) return;
  g->setFont(Script::getFont(bp::DamageFont));
  g->alpha = 0.5;
  const double w = bp::widthIn(bp::DamageFont, _LifeTEXT), h = bp::heightOf(bp::DamageFont);
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  // The box is a little wider than the text: for a width of 100 it runs from 52 left of the centre
  // to 53 right of it, and the text starts 49 left. Only the box is half transparent; alpha
  // returns to 1 before the text.
  g->fillRoundRect(cx - (w / 2 + 2), cy - (h / 2 + 4), w + 5, h, 7);
  g->alpha = 1;
  g->drawString(_LifeTEXT, cx - (w / 2 - 1), cy - h);
}

std::pair<double, double> Self::effectCorner() const { return {actor->getX(), actor->getY()}; }

// ---- the turn ----

void Self::_customEvent_ActionPass() {
  Part::rearmAfterPass(*this);
  _customEvent_update_status_effect();
}

void Self::_customEvent_update_status_effect() { Part::refreshStatus(*this); }

void Self::_customEvent_UPDATE() {
  // Energy is refilled only when statusStep() returns false; a true result leaves it as that step
  // left it.
  if (!Part::statusStep(*this)) put(_PirateEnergy, "_PirateEnergy", _PirateEnergyCAP);
}

// ---- damage ----

void Self::damageStep(const std::string& kind, const ActorPtr& source) { Part::hullStep(*this, kind, source); }

// The same contact means two things: damage handling while the engine stands, and the entrance
// once _customEvent_die() has set _DieonlyONCE. Contact can repeat during the fade, so a
// transition already under way ends the call before a second switch is requested.
void Self::onRam(const ActorPtr& ship) {
  if (_DieonlyONCE) {
    // The ship flies into the wreck: the way inside the boss.
    if (Script::isTransitioning()) return;
    // Set before the scene switch, so that the music behaviour of a scene that starts afterwards
    // reads "final_boss" and takes its base and action tracks from that case.
    ga::set(ga::BossAmbient, "final_boss");
    switchSceneWithFades(bp::EnterBossScene, 0.5, 0x000000, 2.0, 0x000000);
    return;
  }
  Part::ram(*this, ship);
}
void Self::onShot(const ActorPtr& shot) { Part::shot(*this, shot); }
void Self::onExplosion(const ActorPtr& blast) { Part::explosion(*this, blast); }
void Self::onSword(const ActorPtr& sword) { Part::sword(*this, sword); }
void Self::onShield(const ActorPtr& shield) { Part::shield(*this, shield); }

void Self::_customEvent_TakeDamageEffect() { Part::feedback(*this); }

void Self::_customEvent_Take_AMBIENT_EMP_damage() { Part::ambientEmp(*this); }

void Self::_customEvent_die() {
  if (_DieonlyONCE) return;
  // The flag is raised before the effects, so a repeated or nested call returns at the test above
  // and the explosion, mark and banner are made once. It also opens the way in through onRam().
  put(_DieonlyONCE, "_DieonlyONCE", true);
  Script::playSoundOnChannel(Script::getSound(bp::ExplosionSound), static_cast<int>(coinToss(16, 17)));
  const double x = actor->getX(), y = actor->getY();
  // Explosion and debris need a living actor; the breach mark and the banner follow either way,
  // since they show the player where to go.
  if (actor->isAlive()) {
    Script::createRecycledActor(Script::getActorType(bp::BigExplosion), x, y, Script::FRONT);
    bp::debris(actor->getXCenter(), actor->getYCenter());
  }
  createOnLayer(bp::EngineBreachMark, x, y + 32, "front");
  actor->setAnimation("dam3");
  runLater(500, whileAlive(this, [this] { banner(); }), actor);
}

void Self::banner() {
  // The label starts 84 left of the middle, at 236 on a screen 640 wide. Its text is set only if
  // the actor was created; the six backslashes in the source come out as three.
  if (ActorPtr b = createOnLayer(bp::BannerLabel, Script::getScreenWidth() * 0.5 - 84, 96, "interface_front2"))
    b->setActorValue("text", std::string("/// GET INSIDE \\\\\\"));
}

// Attributes common to the boss parts are declared through their Attr names, while _HaveShield is
// bound by hand with a default of false.
RT_REGISTER {
  using bp::Attr;
  orlinth::ScriptClass<Self> c;
  c.eventSheet(Self::TYPE_ID, Self::NAME);
  bp::declare(c, {Attr::Life, Attr::Energy, Attr::LifeText, Attr::DamageState, Attr::EnergyCap, Attr::DamagePerTurn})
      .attrAs("Have Shield?", "_HaveShield", &Self::_HaveShield, "boolean", false);
  bp::declare(c, {Attr::HitOnce, Attr::HitOnceExplosion, Attr::ShipUpdating, Attr::CollisionSound, Attr::MaxLife,
                  Attr::DiesOnce, Attr::HitOnceShield, Attr::HitOnceShip, Attr::HitOnceSword});
}

}  // namespace scripts
