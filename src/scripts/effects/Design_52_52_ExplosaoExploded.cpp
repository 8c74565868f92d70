/*
 * Publishes the explosion's values on its actor, then runs the shared carrier start: growth,
 * sound, shake, end task and stir. The values are written first, so they are in place before the
 * carrier starts and the collision listener is added. The first contact with the player's group
 * books a later removal of the shapes.
 */
#include "scripts/effects/Design_52_52_ExplosaoExploded.h"

#include "orlinth/behavior/ScriptShapes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_52_52_ExplosaoExploded;

namespace fx {

void startCarrier(Script& s, const ActorPtr& actor, double size, const std::shared_ptr<orlinth::Sound>& sound,
                  double shake, double shakeSeconds, const std::string& explosionType) {
  // A size of 150 grows the actor to scale 1.5.
  actor->growTo(size / 100, size / 100, 0.35, tw::Expo::easeOut);
  Script::playSoundOnChannel(sound, static_cast<int>(coinToss(16, 17)));
  Script::startShakingScreen(shake, shakeSeconds);
  // Weak, so that the waiting tasks do not keep the actor alive.
  std::weak_ptr<orlinth::Actor> weak = actor;
  const std::string* type = &explosionType;  // the attribute as it is when the task runs
  // The task runs only while the script lives, which keeps the pointer to its attribute usable; a
  // temporary string must not be passed as the type.
  later(&s, actor, 500, [weak, type] {
    auto a = weak.lock();
    if (!a) return;
    // The remnant is placed before the recycling, while the actor still holds this explosion's
    // position.
    if (*type == "hazard") createOnLayer(HazardRemnant, a->getX(), a->getY(), "back");
    recycleIfAlive(a);
  });
  // Simple collisions are found by moves: the blast stirs by a pixel every other step so that what it covers
  // meets it while it stands.
  if (actor->physicsMode == 1) {
    // Shared so that the sign carries over from one run to the next: the moves go -1, +1, -1, and
    // each pair cancels out.
    auto stir = std::make_shared<double>(1);
    Script::runPeriodically(20, whileAlive(&s, [weak, stir] {
                              auto a = weak.lock();
                              if (!a || !a->isAlive()) return;
                              *stir = -*stir;
                              a->moveBy(*stir, 0, 0.01, tw::Linear::easeNone);
                            }),
                            actor);
  }
}

}  // namespace fx

void Self::init() {
  actor->moveToLayer(1, "front");
  actor->setActorValue("ExplosionType", _ExplosionType);
  actor->setActorValue("BulletType", _ExplosionType);
  actor->setActorValue("damage", _damage);
  actor->setActorValue("BulletName", _BulletName);
  fx::startCarrier(*this, actor, _ExplosionSize, _ExplosionLong, 0.03, 0.3, _ExplosionType);
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         // The flag lets the first contact through and blocks later ones, so the
                         // removal is booked once.
                         if (!fx::inGroup(fx::otherOf(a), fx::Players) || _LoseC) return;
                         put(_LoseC, "_LoseC", true);
                         fx::later(this, actor, 350, [this] {
                           if (actor->physicsMode == 0) orlinth::shapes::removeFixtures(*actor);
                         });
                       }));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("damage", &Self::_damage, "number", 1.0)
      .attr("Explosion Long", &Self::_ExplosionLong, "sound", fx::ExplosionSound)
      .attr("ExplosionType", &Self::_ExplosionType, "text", "hull")
      .attr("Explosion Size", &Self::_ExplosionSize, "number", 150.0)
      .attr("Bullet Name", &Self::_BulletName, "text", "null")
      .attr("Lose C", &Self::_LoseC, "boolean", false);
}

}  // namespace scripts
