#pragma once
// The event sheet of the final boss's engine (actor type 708, BossEngine), four of which line the top of the
// boss-out board. It owns the engine's hull, energy, status effects and hit counters, its read-out, the damage it
// takes by contact, its destruction, and the way inside the boss that its wreck opens to the player's ship.
#include <memory>
#include <string>
#include <utility>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Sound.h"
#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts {

namespace bossparts {
template <class S>
struct SwordPartCounters;
template <class S>
struct Part;
}  // namespace bossparts

class ActorEvents_708 : public orlinth::ActorScriptOf<ActorEvents_708> {
public:
  static constexpr const char* NAME = "ActorEvents_708";
  static constexpr int TYPE_ID = res::actor::BossEngine;

  // ---- attributes, in declaration order ----
  double _Life, _PirateEnergy;
  std::string _LifeTEXT;
  rt::MapPtr _DamageState2;
  double _PirateEnergyCAP;
  bool _damageperturn, _HaveShield;
  double _onlyhitonce, _onlyhitonceExplosion;
  bool _shipisupdating;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  double _maxlife;
  bool _DieonlyONCE;
  double _onlyhitonceShield, _onlyhitonceShip, _onlyhitoncesword;

  void init() override;

  ORLINTH_EVENT(ActionPass);
  ORLINTH_EVENT(UPDATE);
  ORLINTH_EVENT(update_status_effect);
  ORLINTH_EVENT(TakeDamageEffect);
  ORLINTH_EVENT(Take_AMBIENT_EMP_damage);
  ORLINTH_EVENT(die);

  // The collision listeners' bodies, past their group filters.
  void onRam(const orlinth::ActorPtr& ship);
  void onShot(const orlinth::ActorPtr& shot);
  void onSword(const orlinth::ActorPtr& sword);
  void onExplosion(const orlinth::ActorPtr& blast);
  void onShield(const orlinth::ActorPtr& shield);

private:
  friend struct bossparts::Part<ActorEvents_708>;
  // What the shared boss-part code needs to know of the engine.
  static constexpr bool kSword = true, kWreckIgnoresContacts = true, kHoverHidesToolTip = true;
  using Counters = bossparts::SwordPartCounters<ActorEvents_708>;

  bool dying_ = false;        // the kill reward is scheduled or paid: no second reward
  bool wasUpdating_ = false;  // the ship's step was running on the last frame

  void frame(orlinth::G* g);
  void damageStep(const std::string& kind, const orlinth::ActorPtr& source);
  std::pair<double, double> effectCorner() const;
  void banner();
};

}  // namespace scripts
