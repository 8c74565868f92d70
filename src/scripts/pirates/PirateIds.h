/*
 * Gives constants from res::group, res::actor and res::sound short names in scripts::ids, so code
 * in the scripts namespace can write ids::TurretShotFlash, as the boss shots do. The values are
 * copied at compile time from the res constants, so an id is changed at its res definition and the
 * alias here follows on the next build. An id added there stays unreachable through ids until it
 * gets an alias of its own.
 */
#pragma once
// The resource ids the enemy side of combat uses: groups, actor types and sounds.
#include "scripts/ResourceIds.h"
#include "scripts/combat/CombatIds.h"

namespace scripts::ids {

// Groups
constexpr int PlayerShots = res::group::PlayerShots, ShotBlockers = res::group::ShotBlockers,
              AmbientHazards = res::group::AmbientHazards, ShipShields = res::group::ShipShields;

// Actor types
constexpr int PirateShotC = res::actor::PirateShotC, PirateShotB = res::actor::PirateShotB,
              PirateShotA = res::actor::PirateShotA, ShieldShatter = res::actor::ShieldShatter,
              ExplosionBlast = res::actor::ExplosionBlast;
constexpr int HitSpark = res::actor::HitSpark, ExplosionDebris = res::actor::ExplosionDebris,
              EmergencyCallStrike = res::actor::EmergencyCallStrike, EmpSpark = res::actor::EmpSpark,
              EnergyBeam = res::actor::EnergyBeam;
constexpr int EnergyReceivePulse = res::actor::EnergyReceivePulse, RenewedEnergyLabel = res::actor::RenewedEnergyLabel,
              TurretShotFlash = res::actor::TurretShotFlash, KnightSword = res::actor::KnightSword;
constexpr int LaserBarrierBeamH = res::actor::LaserBarrierBeamH, LaserBarrierBeamV = res::actor::LaserBarrierBeamV,
              EnemyLaserBeam = res::actor::EnemyLaserBeam;

// Sounds
constexpr int CollisionSound = res::sound::CollisionSound, ShieldDownSound = res::sound::ShieldDownSound,
              ExplosionSound = res::sound::ExplosionSound;

}  // namespace scripts::ids
