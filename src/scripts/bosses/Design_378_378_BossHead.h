#pragma once
// "Boss Head": the mothership head, the attacking part of the mothership on the boss board. It owns the head's
// hull, energy, status effects and hit counters, its hull read-out and hover highlight, the damage it takes by
// contact with its kill reward, and its attack cycle: station moves and lasers, with the muzzle tables, a
// three-way spread and a mine drop.
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Value.h"

namespace scripts {

namespace bossparts {
template <class S>
struct Counter;
template <class S>
struct Part;
}  // namespace bossparts

class Design_378_378_BossHead : public orlinth::ActorScriptOf<Design_378_378_BossHead> {
public:
  static constexpr const char* NAME = "Boss Head";
  static constexpr int BEHAVIOR_ID = 10378;

  // ---- attributes, in declaration order ----
  rt::MapPtr _DamageState2;
  double _PirateEnergyCAP, _PirateEnergy;
  bool _shipisupdating;
  double _Life;
  std::string _LifeTEXT;
  bool _DieonlyONCE, _damageperturn;
  double _onlyhitonce, _onlyhitonceExplosion;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  double _maxlife, _BulletXPosition, _BulletYPosition, _TurretScanRotation;
  std::shared_ptr<orlinth::ActorType> _BulletTYPE2;
  double _velocity, _Cycles, _CyclesMAX;
  std::string _CyclesType;

  void init() override;

  // The turn.
  ORLINTH_EVENT(ActionPass);
  ORLINTH_EVENT(UPDATE);
  ORLINTH_EVENT(update_status_effect);
  // Damage and death.
  ORLINTH_EVENT(TakeDamageEffect);
  ORLINTH_EVENT(Take_AMBIENT_EMP_damage);
  ORLINTH_EVENT(die);
  // The attack cycle and its patterns.
  ORLINTH_EVENT(action);
  ORLINTH_EVENT(move_a);
  ORLINTH_EVENT(shoot);
  ORLINTH_EVENT(Bullet_Position_a);
  ORLINTH_EVENT(Bullet_Position);
  ORLINTH_EVENT(shoot_diagonal);
  ORLINTH_EVENT(mine);

  // Whether the heads of this run's boss kind walk a round of stations (kind "a"); the others stay put.
  static bool walksRound();
  // Where a head that walks its round stands after `passes` more enemy passes, from its cycle counter (it moves
  // on the odd counts that have a station); false for a head that does not walk.
  bool standsAfter(int passes, double& x, double& y) const;

  // The collision listeners' bodies, past their group filters.
  void onRam(const orlinth::ActorPtr& ship);
  void onShot(const orlinth::ActorPtr& shot);
  void onExplosion(const orlinth::ActorPtr& blast);
  void onShield(const orlinth::ActorPtr& shield);

private:
  friend struct bossparts::Part<Design_378_378_BossHead>;
  // What the shared boss-part code needs to know of the head: no sword listener, and a destroyed head still takes
  // every contact; the ram and the shield count on the shots' counter.
  static constexpr bool kSword = false, kWreckIgnoresContacts = false, kHoverHidesToolTip = false;
  struct Counters {
    static const bossparts::Counter<Design_378_378_BossHead> ram, shield;
    // The shots' and the explosions' counters.
    static std::span<const bossparts::Counter<Design_378_378_BossHead>> all();
  };

  bool dying_ = false;        // the kill reward is scheduled or paid: no second reward
  bool wasUpdating_ = false;  // the ship's step was running on the last frame

  void frame(orlinth::G* g);
  // The damage of one kind with its feedback (the hit counter already passed).
  void damageStep(const std::string& kind, const orlinth::ActorPtr& source);
  std::pair<double, double> effectCorner() const;
  // The muzzle from the facing row: dx of the first row differs between the two tables.
  void muzzle(double firstRowDx);
  orlinth::ActorPtr shotAt(double x, double y, double angleRadians);
};

}  // namespace scripts
