#pragma once
// What the ship's script files share: the pause test, the ship's placement and looks by ship type, notices with
// a label text, and the ship's resource ids.
#include <string>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::ship {

namespace tw = platform::tween;

// Groups
constexpr int EnemyShots = res::group::EnemyShots, Explosions = res::group::Explosions,
              AmbientHazards = res::group::AmbientHazards, EnergyPickups = res::group::EnergyPickups,
              ScrapPickups = res::group::ScrapPickups;

// Actor types
constexpr int ShotFlash = res::actor::ShotFlash, HitSpark = res::actor::HitSpark,
              FloatingNotice = res::actor::FloatingNotice, ExplosionDebris = res::actor::ExplosionDebris,
              EmergencyCallStrike = res::actor::EmergencyCallStrike;
constexpr int ScrapGainNotice = res::actor::ScrapGainNotice, HullDamageNotice = res::actor::HullDamageNotice,
              ShieldBubble = res::actor::ShieldBubble, BalistaShot = res::actor::BalistaShot,
              HammerShot = res::actor::HammerShot;
constexpr int StaffShot = res::actor::StaffShot, DaggerShot = res::actor::DaggerShot,
              EnergyBallShot = res::actor::EnergyBallShot, EmpSpark = res::actor::EmpSpark,
              PassingPierceShot = res::actor::PassingPierceShot;
constexpr int SmokePuffA = res::actor::SmokePuffA, PassingEmpShot = res::actor::PassingEmpShot,
              ShockWaveEmp = res::actor::ShockWaveEmp, OffensiveShieldBubble = res::actor::OffensiveShieldBubble;
constexpr int EjectExplosion = res::actor::EjectExplosion, KnightSword = res::actor::KnightSword,
              KnightShield = res::actor::KnightShield, DangerSensor = res::actor::DangerSensor;

// Sounds
constexpr int EnergySound = res::sound::EnergySound, ShieldDownSound = res::sound::ShieldDownSound,
              AccessorySound = res::sound::AccessorySound, ScrapSound = res::sound::ScrapSound,
              DeniedSound = res::sound::DeniedSound;
constexpr int RadarSound = res::sound::RadarSound, ShockWaveSound = res::sound::ShockWaveSound,
              ShipExplosionSound = res::sound::ShipExplosionSound;

// The ship type's placement: 16 for a raised ship, 0 for a level one, -1 for a type (or knight stance) that is
// neither.
inline double raise() {
  const ids::ShipPlacement p = ids::shipOf(ga::get(ga::ShipType), ga::get(ga::KnightMode));
  return p.type < 0 ? -1 : p.offset;
}

// A look of the ship: the state word, or for the knight the state word + "knight_" + its stance.
inline std::string look(const char* state) {
  if (ga::textIs(ga::ShipType, "knight")) return std::string(state) + "knight_" + ga::text(ga::KnightMode);
  return state;
}

// A new actor of the type on the named layer with a label text; null when the type is missing.
inline orlinth::ActorPtr notice(int type, double x, double y, const char* layer, const std::string& text) {
  orlinth::ActorPtr a = createOnLayer(type, x, y, layer);
  if (!a) return nullptr;
  const rt::Value args[] = {rt::Value(text)};
  a->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
  return a;
}

// The standard text of a number ("3", not "3.0").
inline std::string numberText(const rt::Value& v) { return v.isNull() ? "null" : v.toString(); }

inline void shake(double intensity) { orlinth::Script::startShakingScreen(intensity, ga::stepTime() * 0.5); }

inline void playOn(int sound, int channel) {
  orlinth::Script::playSoundOnChannel(orlinth::Script::getSound(sound), channel);
}

// Recycles the actor after ms, unless it has gone or been reused meanwhile.
inline void recycleAfter(orlinth::Script* self, const orlinth::ActorPtr& actor, double ms) {
  std::weak_ptr<orlinth::Actor> weak = actor;
  const uint32_t generation = actor->generation();
  orlinth::Script::runLater(ms, whileAlive(self, [weak, generation] {
                              auto a = weak.lock();
                              if (a && isLive(a) && a->generation() == generation) orlinth::Script::recycleActor(a);
                            }),
                            actor);
}

}  // namespace scripts::ship
