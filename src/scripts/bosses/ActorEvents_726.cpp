// The final boss's battery: set-up, the frame's mirror and read-out, the turn messages, damage by contact and the
// destruction.
#include "scripts/bosses/ActorEvents_726.h"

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
using Self = ActorEvents_726;
namespace bp = bossparts;

using Part = bp::Part<Self>;

namespace {

// Rounds halves up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
double whole(double v) { return std::floor(v + 0.5); }

}  // namespace


// ---- set-up ----

void Self::init() {
  // Runs before the lines that copy _Life, so on hard the maximum and the "hull" value are 16 as
  // well, and the kill reward, weighted by _maxlife, rises with them.
  if (ga::textIs(ga::DificultyMODE, "hard")) put(_Life, "_Life", 16.0);
  put(_DamageState2, "_DamageState2", rt::newMap());
  // The starting energy becomes the cap that UPDATE refills to.
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  put(_maxlife, "_maxlife", _Life);
  actor->setActorValue("movable", false);
  actor->setActorValue("name", std::string("Batterie"));
  actor->setActorValue("hull", _Life);
  actor->setActorValue("energy", _PirateEnergy);
  actor->setActorValue("damage", 0);

  // Nothing here sets "BatteryNumber"; the 10 ms wait leaves room for it to be set after creation.
  // Without it, mirror writes nothing.
  runLater(10, whileAlive(this, [this] { mirror(); }), actor);
  Part::listen(*this);
}

// Only exactly 1 or 2 names an attribute; a missing, non-numeric or other value gives null, and
// the callers then skip their write.
const ga::Number* Self::batteryAttribute() const {
  const rt::Value n = actor ? actor->getActorValue("BatteryNumber") : rt::Value();
  if (!n.isNumber()) return nullptr;
  if (n.toFloat() == 1) return &ga::BossBattery1;
  if (n.toFloat() == 2) return &ga::BossBattery2;
  return nullptr;
}

void Self::mirror() {
  if (const ga::Number* battery = batteryAttribute()) ga::setNumber(*battery, _Life);
}

// ---- every frame ----

void Self::frame(orlinth::G* g) {
  // Copied every frame because the listener set up in Part::listen watches this field: its change
  // from true to false re-arms the hit counters.
  put(_shipisupdating, "_shipisupdating", ga::isTrue(ga::ShipIsUpdating));
  // Stops once the battery is destroyed: a toxic tick can still take a wreck's hull from 0 to -1,
  // and the game attribute must keep the 0 that die wrote.
  if (actor->isAlive() && !_DieonlyONCE) mirror();
  // Bands by "at or below", so that a fractional hull never falls between two of them.
  if (!_DieonlyONCE) {
    // A hull of 8.5 shows dmg0, 8 shows dmg1, 5 shows dmg2 and 2 shows dmg3. At 0 or below the
    // last picture stays until die replaces it.
    if (_Life > 8) actor->setAnimation("dmg0");
    else if (_Life > 5) actor->setAnimation("dmg1");
    else if (_Life > 2) actor->setAnimation("dmg2");
    else if (_Life > 0) actor->setAnimation("dmg3");
  }
  // Set before readout, which measures and draws this text.
  put(_LifeTEXT, "_LifeTEXT",
      _Life > 0 ? "[BATTERY HULL = " + rt::Value(_Life).toString() + "h]" : std::string("[BATTERY DESTROYED]"));
  if (g) readout(*g);
}

void Self::readout(orlinth::G& g) {
  g.translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  if (!bp::readoutShown(*actor)) return;
  const std::string life = rt::Value(_Life).toString();
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  g.setFont(Script::getFont(bp::DamageFont));
  // Only the box is translucent; alpha goes back to 1 before the text is drawn.
  g.alpha = 0.7;
  const double h = bp::heightOf(bp::DamageFont);
  const double wU = bp::widthIn(bp::DamageFont, "[ENERGY SUPPLY = " + life + "e]");
  const double wM = bp::widthIn(bp::DamageFont, "[Energy Supply = " + life + "e]");
  g.fillRoundRect(cx - (wU / 2 + 2), cy - (h / 2 + 4), wM + 5, 1.5 * h, 7);
  g.alpha = 1;
  const double wL = bp::widthIn(bp::DamageFont, _LifeTEXT);
  g.drawString(_LifeTEXT, cx - (wL / 2 - 1), cy - h);
  // The supply line has its own font, so it is measured again. It prints _Life, not _PirateEnergy,
  // since the hull is what the battery supplies.
  g.setFont(Script::getFont(bp::ActionBarFont));
  const std::string supply = "[ENERGY SUPPLY = " + life + "e]";
  const double h2 = bp::heightOf(bp::ActionBarFont), w2 = bp::widthIn(bp::ActionBarFont, supply);
  g.drawString(supply, cx - (w2 / 2 - 1), cy - h2 + 10);
}

std::pair<double, double> Self::effectCorner() const { return {whole(actor->getX(false)), whole(actor->getY(false))}; }

// ---- the turn ----

void Self::_customEvent_ActionPass() {
  Part::rearmAfterPass(*this);
  _customEvent_update_status_effect();
}

void Self::_customEvent_update_status_effect() { Part::refreshStatus(*this); }

void Self::_customEvent_UPDATE() {
  // Under EMP the energy stays at 0 and no pulse appears. The step may also have destroyed the
  // battery by a toxic tick, hence the checks that follow.
  if (Part::statusStep(*this)) return;
  if (!actor->isAlive()) return;
  put(_PirateEnergy, "_PirateEnergy", _PirateEnergyCAP);
  // A hull of 0.5 is not yet destroyed but sends no pulse.
  if (_Life >= 1 && !_DieonlyONCE)
    createOnLayer(bp::EnergySupplyPulse, whole(actor->getX(false)), whole(actor->getY(false)), "front");
}

// ---- damage ----

void Self::damageStep(const std::string& kind, const ActorPtr& source) { Part::hullStep(*this, kind, source); }

// The contact rules in Part come back through damageStep to hullStep, then schedule die when the
// hull is at 0 or below.
void Self::onRam(const ActorPtr& ship) { Part::ram(*this, ship); }
void Self::onShot(const ActorPtr& shot) { Part::shot(*this, shot); }
void Self::onExplosion(const ActorPtr& blast) { Part::explosion(*this, blast); }
void Self::onSword(const ActorPtr& sword) { Part::sword(*this, sword); }
void Self::onShield(const ActorPtr& shield) { Part::shield(*this, shield); }

void Self::_customEvent_TakeDamageEffect() { Part::feedback(*this); }

void Self::_customEvent_Take_AMBIENT_EMP_damage() { Part::ambientEmp(*this); }

// Both the delayed kill reward and a toxic tick can call this; the flag lets the destruction run
// once. Raised first, it also stops frame from replacing the "die" animation with a damage band.
void Self::_customEvent_die() {
  if (_DieonlyONCE) return;
  put(_DieonlyONCE, "_DieonlyONCE", true);
  if (!actor->isAlive()) return;
  put(_Life, "_Life", 0.0);
  // Written here because frame no longer mirrors once the flag is up.
  if (const ga::Number* battery = batteryAttribute()) ga::setNumber(*battery, 0);
  Script::playSoundOnChannel(Script::getSound(bp::ExplosionSound), static_cast<int>(coinToss(16, 17)));
  actor->setAnimation("die");
  const double x = whole(actor->getX(false)), y = whole(actor->getY(false));
  Script::createRecycledActor(Script::getActorType(bp::BatteryBlast), x, y, Script::FRONT);
  bp::debris(actor->getXCenter(), actor->getYCenter());
}

// The twelve shared attributes come first, then the three counters; another order would change the
// attribute ids.
RT_REGISTER {
  using bp::Attr;
  orlinth::ScriptClass<Self> c;
  c.eventSheet(Self::TYPE_ID, Self::NAME);
  bp::declare(bp::declareState(c), {Attr::HitOnceShield, Attr::HitOnceShip, Attr::HitOnceSword});
}

}  // namespace scripts
