#pragma once
// What the boss parts (the mothership head, the final boss's batteries and engines) share: their status tints and
// count-downs, EMP sparks, hit spark, destruction debris, the values they read off what touches them, the kill
// reward and the hull read-out box (free functions over the part's actor), and their listeners, turn steps, hit
// feedback and contact rules (Part<S>, over the part's own fields). The parts keep their own state.
#include <span>
#include <string>
#include <utility>

#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "runtime/Value.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"

namespace scripts::bossparts {

// The resource ids the boss parts use.
constexpr int HitSpark = res::actor::HitSpark, ExplosionDebris = res::actor::ExplosionDebris,
              BatteryBlast = res::actor::BatteryBlast, EmpSpark = res::actor::EmpSpark,
              BannerLabel = res::actor::BannerLabel;
constexpr int EngineBreachMark = res::actor::EngineBreachMark, BigExplosion = res::actor::BigExplosion,
              EnergySupplyPulse = res::actor::EnergySupplyPulse, KnightSword = res::actor::KnightSword;
constexpr int PlayersGroup = 0, PlayerShotsGroup = res::group::PlayerShots, ExplosionsGroup = res::group::Explosions,
              ShipShieldsGroup = res::group::ShipShields;
constexpr int CollisionSound = res::sound::CollisionSound, ExplosionSound = res::sound::ExplosionSound,
              PirateShotB = res::actor::PirateShotB;
constexpr int DamageFont = res::font::Font612, ActionBarFont = res::font::ActionBarFont;
constexpr int EnterBossScene = res::scene::EnterBOSS;

// The status map holds the key.
bool has(const rt::MapPtr& state, const char* key);
// Stores a status count (the hit's "damage" value as it is) and creates the map if need be.
void setStatus(rt::MapPtr& state, const char* key, const rt::Value& count);
// Clears the actor's filters, then tints it by its status: toxic 0xFF3399, then EMP 0x33CCFF, at 0.6.
void statusTints(orlinth::Actor& a, const rt::MapPtr& state);
// One enemy phase of a status: a count of 1 or more is stored less 1 (truncated); anything else ends the status
// and clears the actor's filters.
void countDown(orlinth::Actor& a, const rt::MapPtr& state, const char* key);

// Between 0 and 3 EMP sparks within 4 pixels up and left of (x, y), on "front".
void empSparks(double x, double y);
// The hit spark at (x + w / 4, y + w / 4): grown to 3 at once, then to 3.5 over 0.3 s.
void hitSpark(double x, double y, double w);
// 7 to 9 debris from the centre (cx, cy), on the top layer, at twice their size.
void debris(double cx, double cy);

// The other actor's "damage" as a number (0 when missing or no number), and a text value ("" when missing).
double damageOf(const orlinth::ActorPtr& other);
std::string textOf(const orlinth::ActorPtr& other, const char* key);
// The shield's "ship shield" is an offensive shield.
bool offensiveShield(const orlinth::ActorPtr& shield);
// The other actor of a collision listener's call (null when there is none).
orlinth::ActorPtr otherOf(rt::Args args);

// The kill reward: "COMBO" + 1, then "Reputation" + the raised "COMBO" x weight ("COMBO" 0 pays the weight once).
void payKill(double weight);

// Width of the text in the font and the font's line height, in game pixels (0 without the font).
double widthIn(int font, const std::string& text);
double heightOf(int font);
// The read-out shows: the mouse is on the part, the Scanner is owned and no event is open.
bool readoutShown(orlinth::Actor& a);

// ---- what the three parts do alike, over the part's own fields ----

// One hit counter: its field, its attribute name, and whether the turn re-arms it 10 ms after the pass (the
// sword's) rather than half a step later.
template <class S>
struct Counter {
  double S::*field;
  const char* name;
  bool soon = false;
};

// The hit counters of a part that takes the knight's sword apart (the battery, the engine): the shots' and the
// explosions' first, then the shield's, the ram's and the sword's, in the order the re-arms walk them.
template <class S>
struct SwordPartCounters {
  static inline const Counter<S> shield{&S::_onlyhitonceShield, "_onlyhitonceShield"},
      ram{&S::_onlyhitonceShip, "_onlyhitonceShip"}, sword{&S::_onlyhitoncesword, "_onlyhitoncesword", true};
  static std::span<const Counter<S>> all() {
    static const Counter<S> counters[] = {
        {&S::_onlyhitonce, "_onlyhitonce"}, {&S::_onlyhitonceExplosion, "_onlyhitonceExplosion"}, shield, ram, sword};
    return counters;
  }
};

// The turn and contact code of a boss part S (ActorEvents_708, ActorEvents_726, Design_378_378_BossHead). S gives
// its fields (_Life, _PirateEnergy, _PirateEnergyCAP, _DamageState2, _damageperturn, _DieonlyONCE, _maxlife,
// _Somdecoliso, _shipisupdating); its hit counters (`Counters`: `all()`, the shots' and the explosions' first, and
// `ram`, `shield`, `sword` for the rules that name one); `kSword` (it takes the knight's sword apart from the
// shots), `kWreckIgnoresContacts` (a destroyed part stops the ram, the shots, the explosions and the shield at
// once; nothing else) and `kHoverHidesToolTip`; its contact bodies onRam, onShot, onSword, onExplosion, onShield;
// its damage step `damageStep(kind, source)`, `effectCorner()` (where its sparks start), `frame(g)` and the flags
// `dying_` and `wasUpdating_`. A wreck still answers the turn messages and takes its toxic ticks, the EMP and the
// sword (the head every contact), each with the hit feedback; no contact with a wreck pays a kill reward.
template <class S>
struct Part {
  // ---- set-up: the drawing, hover, spark, step and collision listeners (the last call S's onRam, onShot, onSword,
  // onExplosion and onShield, which come back to the contact rules below) ----
  static void listen(S& s) {
    const orlinth::ActorPtr& actor = s.actor;
    s.addWhenDrawingListener(actor, whileEnabled(&s, [&s](rt::Args a) { s.frame(a.empty() ? nullptr : a[0].as<orlinth::G>().get()); }));
    s.addMouseOverActorListener(actor, whileEnabled(&s, [&s](rt::Args a) {
                                  if (mouseStateOf(a) != MouseState::Entered) return;
                                  s._customEvent_update_status_effect();
                                  if (S::kHoverHidesToolTip) ga::set(ga::NoToolTip, true);
                                  s.actor->setFilter(onlyFilter(orlinth::Script::createBrightnessFilter(25)));
                                }));
    s.addMouseOverActorListener(actor, whileEnabled(&s, [&s](rt::Args a) {
                                  if (mouseStateOf(a) != MouseState::Left) return;
                                  s._customEvent_update_status_effect();
                                  if (S::kHoverHidesToolTip) ga::set(ga::NoToolTip, false);
                                }));
    orlinth::Script::runPeriodically(200, whileEnabled(&s, [&s] {
                                       if (!has(s._DamageState2, "emp")) return;
                                       const auto [x, y] = s.effectCorner();
                                       empSparks(x, y);
                                     }),
                                     actor);
    s.addPropertyChangeListener("_shipisupdating", rt::Value(),
                                whileEnabled(&s, [&s](rt::Args a) { rearmAfterStep(s, a.empty() ? rt::Value() : a[0]); }));
    const auto inGroup = [](const orlinth::ActorPtr& o, int g) { return o && o->getGroupID() == g; };
    s.addCollisionListener(actor, whileEnabled(&s, [&s, inGroup](rt::Args a) {
                             if (orlinth::ActorPtr o = otherOf(a); inGroup(o, PlayersGroup)) s.onRam(o);
                           }));
    s.addCollisionListener(actor, whileEnabled(&s, [&s, inGroup](rt::Args a) {
                             orlinth::ActorPtr o = otherOf(a);
                             if (inGroup(o, PlayerShotsGroup) && !(S::kSword && o->typeID == KnightSword)) s.onShot(o);
                           }));
    if constexpr (S::kSword)
      s.addCollisionListener(actor, whileEnabled(&s, [&s](rt::Args a) {
                               if (orlinth::ActorPtr o = otherOf(a); o && o->typeID == KnightSword) s.onSword(o);
                             }));
    s.addCollisionListener(actor, whileEnabled(&s, [&s, inGroup](rt::Args a) {
                             if (orlinth::ActorPtr o = otherOf(a); inGroup(o, ExplosionsGroup)) s.onExplosion(o);
                           }));
    s.addCollisionListener(actor, whileEnabled(&s, [&s, inGroup](rt::Args a) {
                             if (orlinth::ActorPtr o = otherOf(a); inGroup(o, ShipShieldsGroup)) s.onShield(o);
                           }));
  }

  // ---- the turn ----
  // Only when the ship's step has just ended: a contact that lasts hits once per step, not once per frame.
  static void rearmAfterStep(S& s, const rt::Value& updating) {
    const bool now = updating.isBool() && updating.boolValue();
    const bool ended = s.wasUpdating_ && !now;
    s.wasUpdating_ = now;
    if (!ended || ga::isTrue(ga::ShipIsUpdating)) return;
    for (const Counter<S>& c : S::Counters::all()) rearm(s, c, 10);
  }
  // The pass re-arms the counters that counted, half a step later (the sword's at once).
  static void rearmAfterPass(S& s) {
    for (const Counter<S>& c : S::Counters::all()) rearm(s, c, c.soon ? 10 : ga::stepMs(0.5));
  }
  static void refreshStatus(S& s) {
    orlinth::Script::runLater(coinToss(0.01, 0.02) * 1000, whileAlive(&s, [&s] { statusTints(*s.actor, s._DamageState2); }),
                              s.actor);
  }
  // The enemy phase's status step: the gate reopens, the toxic status costs a hull point with the hit feedback
  // (and may destroy the part; a wreck takes it too), the EMP status empties the energy. True while the part is
  // under EMP; the caller refills the energy otherwise.
  static bool statusStep(S& s) {
    s.put(s._damageperturn, "_damageperturn", true);
    if (has(s._DamageState2, "hazard")) {
      s._customEvent_TakeDamageEffect();
      s.put(s._Life, "_Life", s._Life - 1);
      if (s._Life <= 0) s._customEvent_die();
      countDown(*s.actor, s._DamageState2, "hazard");
    }
    if (!has(s._DamageState2, "emp")) return false;
    s.put(s._PirateEnergy, "_PirateEnergy", 0.0);
    countDown(*s.actor, s._DamageState2, "emp");
    return true;
  }

  // ---- damage ----
  // The hit feedback: the status tints, a spark, the hit sound on channel 20, a flash and the tints again.
  static void feedback(S& s) {
    s._customEvent_update_status_effect();
    const auto [x, y] = s.effectCorner();
    hitSpark(x, y, s.actor->getWidth());
    if (s._Somdecoliso) orlinth::Script::playSoundOnChannel(s._Somdecoliso, 20);
    orlinth::Script::runLater(coinToss(0.03, 0.04) * 1000, whileAlive(&s, [&s] {
                                s.actor->setFilter(onlyFilter(orlinth::Script::createBrightnessFilter(70)));
                              }),
                              s.actor);
    orlinth::Script::runLater(coinToss(0.15, 0.18) * 1000, whileAlive(&s, [&s] { s._customEvent_update_status_effect(); }),
                              s.actor);
  }
  // The storm's EMP: half the time, an energy point, the feedback and the EMP status for one phase.
  static void ambientEmp(S& s) {
    if (orlinth::Script::randomInt(0, 1) == 1) return;
    s.put(s._PirateEnergy, "_PirateEnergy", s._PirateEnergy - 1);
    s._customEvent_TakeDamageEffect();
    setStatus(s._DamageState2, "emp", rt::Value(1));
  }
  // The damage step of the batteries and the engine: every kind costs hull, EMP and toxic set their status too.
  static void hullStep(S& s, const std::string& kind, const orlinth::ActorPtr& source) {
    if (kind != "hull" && kind != "pierce" && kind != "emp" && kind != "hazard") return;
    s.put(s._Life, "_Life", s._Life - damageOf(source));
    s._customEvent_TakeDamageEffect();
    if (kind == "emp" || kind == "hazard") setStatus(s._DamageState2, kind.c_str(), source->getActorValue("damage"));
  }
  // One reward per destruction, however many contacts report it before the reward runs, and none for a contact
  // with a wreck.
  static void killCheck(S& s) {
    if (!(s._Life <= 0) || s.dying_ || s._DieonlyONCE) return;
    s.dying_ = true;
    orlinth::Script::runLater(10, whileAlive(&s, [&s] {
                                payKill(s._maxlife);
                                s._customEvent_die();
                              }),
                              s.actor);
  }

  // ---- the contacts, past their group filters; each that gets that far ends with the kill check ----
  static void ram(S& s, const orlinth::ActorPtr& ship) {
    if (stopsOnWreck(s)) return;
    const bool dash = ga::isTrue(ga::PiercingDashUP), spiked = ga::isTrue(ga::SpikedHull);
    if (dash || spiked) {
      // Every contact of a ship that can hurt counts, so a ram that lasts hits once, whatever the gate says.
      double& count = s.*S::Counters::ram.field;
      s.put(count, S::Counters::ram.name, count + 1);
      const std::string kind = textOf(ship, "BulletType");
      if (count <= 1) {
        if (kind == "hull") {
          if (dash) {
            s.damageStep("hull", ship);
            ga::set(ga::PiercingDashUP, false);
          } else if (s._damageperturn) {
            s.put(s._damageperturn, "_damageperturn", false);
            s.damageStep("hull", ship);
          }
        } else if (kind == "emp" || kind == "hazard" || kind == "pierce") {
          s.damageStep(kind, ship);
          ga::set(ga::PiercingDashUP, false);
        }
      }
    }
    killCheck(s);
  }
  static void shot(S& s, const orlinth::ActorPtr& shot) { counted(s, S::Counters::all()[0], shot, "BulletType"); }
  static void explosion(S& s, const orlinth::ActorPtr& blast) { counted(s, S::Counters::all()[1], blast, "ExplosionType"); }
  // The sword asks for no intact part: a wreck still takes its hits, once per gate.
  static void sword(S& s, const orlinth::ActorPtr& sword) {
    double& count = s.*S::Counters::sword.field;
    s.put(count, S::Counters::sword.name, count + 1);
    if (count <= 1 && s._damageperturn) {
      s.put(s._damageperturn, "_damageperturn", false);
      s.damageStep("hull", sword);
    }
    killCheck(s);
  }
  // A shield that is not offensive does nothing, not even the kill check.
  static void shield(S& s, const orlinth::ActorPtr& shield) {
    if (stopsOnWreck(s) || !offensiveShield(shield)) return;
    double& count = s.*S::Counters::shield.field;
    s.put(count, S::Counters::shield.name, count + 1);
    if (count <= 1 && s._damageperturn) {
      s.put(s._damageperturn, "_damageperturn", false);
      s.damageStep("hull", shield);
    }
    killCheck(s);
  }

private:
  static bool stopsOnWreck(const S& s) { return S::kWreckIgnoresContacts && s._DieonlyONCE; }
  static void rearm(S& s, const Counter<S>& c, double delay) {
    if (s.*c.field < 1) return;
    orlinth::Script::runLater(delay, whileAlive(&s, [&s, c] { s.put(s.*c.field, c.name, 0.0); }), s.actor);
  }
  static void counted(S& s, const Counter<S>& c, const orlinth::ActorPtr& other, const char* kindKey) {
    if (stopsOnWreck(s)) return;
    s.put(s.*c.field, c.name, s.*c.field + 1);
    if (s.*c.field <= 1) s.damageStep(textOf(other, kindKey), other);
    killCheck(s);
  }
};

}  // namespace scripts::bossparts
