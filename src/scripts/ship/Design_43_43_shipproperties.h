#pragma once
// "ship properties": the player ship's whole game logic. Owns the ship's record (hit counter, status marks, death
// latch, attack origin, overlay images), mirrors the ship into game attributes and keeps it on the board, runs the
// turn step every player action ends with, takes damage and pickups by collision, blows the ship up, works the
// eight accessories and fires the basic attack and the secondary weapons.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "scripts/ScriptFunctions.h"
#include "runtime/Value.h"

namespace platform {
class BitmapData;
}
namespace orlinth {
class BitmapWrapper;
class Collision;
class Sound;
}  // namespace orlinth

namespace scripts {

class Design_43_43_shipproperties : public orlinth::ActorScriptOf<Design_43_43_shipproperties> {
public:
  static constexpr const char* NAME = "ship properties";
  static constexpr int BEHAVIOR_ID = 10043;

  double _shipvelocity;
  bool _shipisupdating;
  double _shipenergy, _Shiphull, _EnergyCost;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  double _onlyhitonce;
  bool _shieldUP;
  rt::MapPtr _DamageState;
  bool _MouseonActor;
  std::shared_ptr<platform::BitmapData> _ScreenBlackness;
  std::shared_ptr<orlinth::BitmapWrapper> _ScreenBlacknessInstance;
  double _CreateATKatX, _CreateATKatY;
  std::shared_ptr<platform::BitmapData> _ShipImage;
  std::shared_ptr<orlinth::BitmapWrapper> _ShipImageInstance;
  double _ActualShipEngine;
  bool _PiercingDashGO, _EmergencyCallGO;
  double _DeathHullExplode;
  std::string _KillerActorNameLocal;
  bool _LastHit;
  double _ActualX, _ActualY, _achmovementcomboscount;

  void init() override;

  // Turn step and its neighbours (ShipTurn).
  ORLINTH_EVENT(ship_is_updating);
  ORLINTH_EVENT(nebula_radar);
  ORLINTH_EVENT(up);
  ORLINTH_EVENT(upLeft);
  ORLINTH_EVENT(upRight);
  ORLINTH_EVENT(down);
  ORLINTH_EVENT(downLeft);
  ORLINTH_EVENT(downRight);
  ORLINTH_EVENT(left);
  ORLINTH_EVENT(right);
  ORLINTH_EVENT(wait);

  // Accessories and the status look (shippropertiesAccessories).
  ORLINTH_EVENT(update_status_effect);
  ORLINTH_EVENT(Activate_Accessorie);
  ORLINTH_EVENT(StealthSystemDown);
  ORLINTH_EVENT(TeleportDONE);
  ORLINTH_EVENT(Reset_Accessorie_Atributes);

  // Weapons (shippropertiesWeapons).
  ORLINTH_EVENT(basic_attack);
  ORLINTH_EVENT(shoot);
  ORLINTH_EVENT(KineticEMP);

  // Hits and death (shippropertiesDamage).
  ORLINTH_EVENT(TakeDamageEffect);
  ORLINTH_EVENT(Take_AMBIENT_EMP_damage);
  ORLINTH_EVENT(Explode);

  // The collision intake, by the touching actor's group (the listeners call these).
  enum class Hit { EnemyShip, EnemyShot, Explosion, Hazard };
  void hitBy(Hit from, const orlinth::Collision& c);
  void energyPickup(const orlinth::ActorPtr& pickup);
  void scrapPickup(const orlinth::ActorPtr& pickup);


private:
  bool stepping_ = false;  // a turn step has begun and its guard is not yet up
  bool exploded_ = false;  // the death sequence has run

  void slide(int dx, int dy);
  void perStep();
  void periodic();
  void landingFlicker();
  // Runs body after ms, bound to the ship, while this script lives.
  template <class F>
  void later(double ms, F body);
  void applyKind(Hit from, const std::string& kind, const orlinth::ActorPtr& other, const rt::Value& damage);
  void deathCheck();
  bool energyEater(const orlinth::ActorPtr& other, const rt::Value& damage);
  void floatingNumber(const std::string& text, int type);
  void reputationGain(double v);
};

template <class F>
void Design_43_43_shipproperties::later(double ms, F body) {
  orlinth::Script::runLater(ms, whileAlive(this, std::move(body)), actor);
}

}  // namespace scripts
