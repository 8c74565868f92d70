#pragma once
// The event sheet of the final boss's battery (actor type 726, BossBattery): its hull is the energy it feeds the
// boss, mirrored into "BossBattery1" or "BossBattery2" by its actor value "BatteryNumber". It owns the battery's
// hull, energy, status effects and hit counters, its read-out, the damage it takes by contact and its destruction.
#include <memory>
#include <string>
#include <utility>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Sound.h"
#include "runtime/Value.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"

namespace scripts {

namespace bossparts {
template <class S>
struct SwordPartCounters;
template <class S>
struct Part;
}  // namespace bossparts

class ActorEvents_726 : public orlinth::ActorScriptOf<ActorEvents_726> {
public:
  static constexpr const char* NAME = "ActorEvents_726";
  static constexpr int TYPE_ID = res::actor::BossBattery;

  // ---- attributes, in declaration order ----
  rt::MapPtr _DamageState2;
  double _PirateEnergyCAP, _PirateEnergy;
  bool _shipisupdating;
  double _Life;
  std::string _LifeTEXT;
  bool _DieonlyONCE, _damageperturn;
  double _onlyhitonce, _onlyhitonceExplosion;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  double _maxlife, _onlyhitonceShield, _onlyhitonceShip, _onlyhitoncesword;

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

  // The game attribute this battery stands for ("BossBattery1", "BossBattery2"), or null for none.
  const ga::Number* batteryAttribute() const;

private:
  friend struct bossparts::Part<ActorEvents_726>;
  // What the shared boss-part code needs to know of the battery.
  static constexpr bool kSword = true, kWreckIgnoresContacts = true, kHoverHidesToolTip = true;
  using Counters = bossparts::SwordPartCounters<ActorEvents_726>;

  bool dying_ = false;           // the kill reward is scheduled or paid: no second reward
  bool wasUpdating_ = false;     // the ship's step was running on the last frame

  void frame(orlinth::G* g);
  void readout(orlinth::G& g);
  void mirror();
  void damageStep(const std::string& kind, const orlinth::ActorPtr& source);
  // The battery's corner in whole pixels, where its sparks start.
  std::pair<double, double> effectCorner() const;
};

}  // namespace scripts
