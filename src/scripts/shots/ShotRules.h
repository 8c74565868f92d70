#pragma once
// What the player's shots share: their start (off-screen margins and the actor values "BulletType" and "damage"),
// the group filter of their contact listeners, the tile move over the step time, the standard end of life, and the
// engine's pause and right-click state they consult.
#include <functional>
#include <string>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "scripts/ResourceIds.h"

namespace scripts::shot {

constexpr int PlayersGroup = 0, EnemyShips = res::group::EnemyShips, ShotBlockers = res::group::ShotBlockers,
              EnemyShots = res::group::EnemyShots, Explosions = res::group::Explosions,
              EnergyPickups = res::group::EnergyPickups, ScrapPickups = res::group::ScrapPickups,
              ShipShields = res::group::ShipShields;
constexpr int FloatingNotice = res::actor::FloatingNotice, EnergyBallShot = res::actor::EnergyBallShot,
              ExplosionBlast = res::actor::ExplosionBlast, EnergySound = res::sound::EnergySound;

bool rightClickReleased();
// Off-screen margins of 32 on every side, then "BulletType" and "damage" on the actor.
void start(orlinth::Actor& a, const std::string& damageType, double damage);
// A collision listener on the actor that calls f with the other actor when it belongs to the group.
void onContact(orlinth::Script& s, const orlinth::ActorPtr& a, int group, std::function<void(const orlinth::ActorPtr&)> f);
// A move by (dx, dy) over "time" seconds (1 s when it has no value), with exponential ease-out.
void tileMove(orlinth::Actor& a, double dx, double dy);
// Recycles the actor 10 ms later if it is still alive then.
void dieSoon(orlinth::Script& s, const orlinth::ActorPtr& a);
// A floating text at (x, y) on "front" that rises one tile in 1 s.
void floatText(double x, double y, const std::string& text);
// The explosion a missile or mine leaves: an actor of the type at its top-left corner less 16, "damage" 2, on
// "front", growing to 1.5 in 0.3 s.
void explode(const orlinth::Actor& a, const std::shared_ptr<orlinth::ActorType>& type);
// Degrees of the actor's angle.
double degrees(const orlinth::Actor& a);

}  // namespace scripts::shot
