#pragma once
// What the effect and pickup scripts share: their fixed ids, the self-recycling task, the scatter steps and the
// flicker cycle that many of them run on their own flicker attributes.
#include <functional>
#include <memory>
#include <string>

#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"

namespace scripts::fx {

namespace tw = platform::tween;

// Groups
constexpr int Players = 0, PlayerShots = res::group::PlayerShots, EnemyShots = res::group::EnemyShots,
              Explosions = res::group::Explosions, EnergyPickups = res::group::EnergyPickups,
              ScrapPickups = res::group::ScrapPickups;
// Actor types
constexpr int ExplosionBlast = res::actor::ExplosionBlast, EnemyShotSpark = res::actor::EnemyShotSpark,
              HitSpark = res::actor::HitSpark, FloatingNotice = res::actor::FloatingNotice,
              ExplosionDebris = res::actor::ExplosionDebris;
constexpr int ScrapParticle = res::actor::ScrapParticle, HazardRemnant = res::actor::HazardRemnant,
              JumpOutFlash = res::actor::JumpOutFlash, KnightSword = res::actor::KnightSword,
              SpaceMine = res::actor::SpaceMine;
constexpr int PirateShotC = res::actor::PirateShotC;
// Sounds
constexpr int JumpEffectSound = res::sound::JumpEffectSound, ExplosionSound = res::sound::ExplosionSound,
              CreationJumpSound = res::sound::CreationJumpSound, SupplyPulseSound = res::sound::StampSound;
constexpr int ReceivePulseSound = res::sound::StampSound2;
// Channels
constexpr int DamageChannel = 4, JumpInChannel = 22, JumpOutChannel = 23, PulseChannel = 27;

constexpr double kDegToRad = 0.01745329251994278;  // the engine's degrees-to-radians factor
constexpr double kRadToDeg = 57.29577951308402;

// A whole number of milliseconds from seconds (fractions cut off).
inline double wholeMs(double seconds) { return static_cast<double>(static_cast<long long>(seconds * 1000)); }

// Recycles the actor when it is still alive and still in the life the task was made in.
inline void recycleIfAlive(const orlinth::ActorPtr& a) {
  if (a && a->isAlive()) orlinth::Script::recycleActor(a);
}

// A task bound to the actor, run after ms while the script lives and the actor is in the same life.
template <class F>
std::shared_ptr<orlinth::TimedTask> later(orlinth::Script* self, const orlinth::ActorPtr& actor, double ms, F body) {
  std::weak_ptr<orlinth::Actor> weak = actor;
  const uint32_t life = actor ? actor->generation() : 0;
  return orlinth::Script::runLater(ms, whileAlive(self, [weak, life, body]() mutable {
                                     auto a = weak.lock();
                                     if (a && a->generation() == life) body();
                                   }),
                                   actor);
}

// Returns the actor to its pool after ms unless it has gone by then.
inline void recycleLater(orlinth::Script* self, const orlinth::ActorPtr& actor, double ms) {
  std::weak_ptr<orlinth::Actor> weak = actor;
  later(self, actor, ms, [weak] { recycleIfAlive(weak.lock()); });
}

// The other actor of a collision record (null when there is none).
orlinth::ActorPtr otherOf(rt::Args args);
// The actor belongs to the group; is of the actor type.
inline bool inGroup(const orlinth::ActorPtr& a, int group) { return a && a->getGroupID() == group; }
inline bool ofType(const orlinth::ActorPtr& a, int type) { return a && a->typeID == type; }

// A pickup's first payment in its life: marks it paid and answers true once; a scrap bit that is not yet
// collectable is not marked (its collector refuses it). Two collectors, or two contacts, in one step pay once.
inline bool firstPayment(const orlinth::ActorPtr& pickup) {
  if (!pickup || pickup->getActorValue("collected").toBool()) return false;
  const rt::Value self = pickup->getActorValue("self_scrap");
  if (pickup->getGroupID() == ScrapPickups && !(self.isText() && self.text() == "null")) return true;
  pickup->setActorValue("collected", true);
  return true;
}

// An explosion's first harm to the receiver in this life of both: marks it on the explosion and answers true
// once, so that a blast that outlives the receiver's own hit window harms it only once.
inline bool firstTouch(const orlinth::ActorPtr& explosion, const orlinth::ActorPtr& receiver) {
  if (!explosion || !receiver) return false;
  const std::string key = "harmed " + std::to_string(receiver->ID) + "." + std::to_string(receiver->generation());
  if (explosion->getActorValue(key).toBool()) return false;
  explosion->setActorValue(key, true);
  return true;
}

// The one-tile scatter of a pickup, by direction 0 to 8 (1 and 8 both step left).
struct Step {
  double dx, dy;
};
Step scatterStep(int v);

// The flicker cycle on the script's own flicker attributes (fields _Flickering, _Stop, _FlickerTime,
// _FlickerLength, _TrueFlicker, _FlickerOpacity, _Fade). With True Flicker, hide and show decide whether an off or
// on phase may switch the drawing (both may when left empty).
template <class S>
void flickerCycle(S& s, std::function<bool()> mayHide = {}, std::function<bool()> mayShow = {}) {
  using orlinth::Script;
  if (s._Flickering || !s.actor) return;
  s.put(s._Flickering, "_Flickering", true);
  Script::runLater(wholeMs(s._FlickerTime), whileAlive(&s, [&s] { s.put(s._Stop, "_Stop", true); }), s.actor);
  Script::runPeriodically(
      wholeMs(s._FlickerLength), whileAlive(&s, [&s, mayHide, mayShow](rt::Args args) {
        if (s._Stop) {
          s.put(s._Stop, "_Stop", false);
          s.put(s._Flickering, "_Flickering", false);
          if (!args.empty())
            if (auto task = args[0].as<orlinth::TimedTask>()) task->repeats = false;
          return;
        }
        const double half = 0.5 * s._FlickerLength;
        if (s._TrueFlicker) {
          if (!mayHide || mayHide()) s.actor->disableActorDrawing();
        } else {
          s.actor->fadeTo(s._FlickerOpacity / 100, s._Fade ? half : 0, tw::Linear::easeNone);
        }
        Script::runLater(wholeMs(half), whileAlive(&s, [&s, half, mayShow] {
                           if (s._TrueFlicker) {
                             if (!mayShow || mayShow()) s.actor->enableActorDrawing();
                           } else {
                             s.actor->fadeTo(1.0, s._Fade ? half : 0, tw::Linear::easeNone);
                           }
                         }),
                         s.actor);
      }),
      s.actor);
}

// Flickers at once and again after ms, then recycles the actor one "Flicker Time" after the second began.
template <class S>
void flickerTwiceAndGo(S& s, double ms) {
  s._customEvent_Flicker();
  later(&s, s.actor, ms, [&s] {
    s._customEvent_Flicker();
    std::weak_ptr<orlinth::Actor> weak = s.actor;
    later(&s, s.actor, wholeMs(s._FlickerTime), [weak] { recycleIfAlive(weak.lock()); });
  });
}

}  // namespace scripts::fx
