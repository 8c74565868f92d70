#pragma once
// The resource ids the enemy side of combat uses: groups, actor types and sounds.
#include "scripts/combat/CombatIds.h"

namespace scripts::ids {

// Groups
constexpr int PlayerShots = 4, ShotBlockers = 6, AmbientHazards = 9, ShipShields = 13;

// Actor types
constexpr int PirateShotC = 16, PirateShotB = 22, PirateShotA = 44, ShieldShatter = 46, ExplosionBlast = 48;
constexpr int HitSpark = 54, ExplosionDebris = 73, EmergencyCallStrike = 92, EmpSpark = 255, EnergyBeam = 464;
constexpr int EnergyReceivePulse = 750, RenewedEnergyLabel = 754, TurretShotFlash = 756, KnightSword = 1028;
constexpr int LaserBarrierBeamH = 231, LaserBarrierBeamV = 233, EnemyLaserBeam = 239;

// Sounds
constexpr int CollisionSound = 88, ShieldDownSound = 94, ExplosionSound = 98;

}  // namespace scripts::ids
