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
  static constexpr const char* CLASS_NAME = "scripts.Design_43_43_shipproperties";
  static constexpr const char* NAME = "ship properties";
  static constexpr int BEHAVIOR_ID = 10043;
  using Registered::Registered;

  double _shipvelocity = 1;
  bool _shipisupdating = false;
  double _shipenergy = 0, _Shiphull = 0, _EnergyCost = 2;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  double _onlyhitonce = 3;
  bool _shieldUP = false;
  rt::MapPtr _DamageState;
  bool _MouseonActor = false;
  std::shared_ptr<platform::BitmapData> _ScreenBlackness;
  std::shared_ptr<orlinth::BitmapWrapper> _ScreenBlacknessInstance;
  double _CreateATKatX = 0, _CreateATKatY = 0;
  std::shared_ptr<platform::BitmapData> _ShipImage;
  std::shared_ptr<orlinth::BitmapWrapper> _ShipImageInstance;
  double _ActualShipEngine = 0;
  bool _PiercingDashGO = false, _EmergencyCallGO = false;
  double _DeathHullExplode = -1;
  std::string _KillerActorNameLocal;
  bool _LastHit = false;
  double _ActualX = 0, _ActualY = 0, _achmovementcomboscount = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}

  // Turn step and its neighbours (ShipTurn).
  void _customEvent_ship_is_updating();
  void _customEvent_nebula_radar();
  void _customEvent_up() { slide(0, -1); }
  void _customEvent_upLeft() { slide(-1, -1); }
  void _customEvent_upRight() { slide(1, -1); }
  void _customEvent_down() { slide(0, 1); }
  void _customEvent_downLeft() { slide(-1, 1); }
  void _customEvent_downRight() { slide(1, 1); }
  void _customEvent_left() { slide(-1, 0); }
  void _customEvent_right() { slide(1, 0); }
  void _customEvent_wait();

  // Accessories and the status look (shippropertiesAccessories).
  void _customEvent_update_status_effect();
  void _customEvent_Activate_Accessorie();
  void _customEvent_StealthSystemDown();
  void _customEvent_TeleportDONE();
  void _customEvent_Reset_Accessorie_Atributes();

  // Weapons (shippropertiesWeapons).
  void _customEvent_basic_attack();
  void _customEvent_shoot();
  void _customEvent_KineticEMP();

  // Hits and death (shippropertiesDamage).
  void _customEvent_TakeDamageEffect();
  void _customEvent_Take_AMBIENT_EMP_damage();
  void _customEvent_Explode();

  // The collision intake, by the touching actor's group (the listeners call these).
  enum class Hit { EnemyShip, EnemyShot, Explosion, Hazard };
  void hitBy(Hit from, const orlinth::Collision& c);
  void energyPickup(const orlinth::ActorPtr& pickup);
  void scrapPickup(const orlinth::ActorPtr& pickup);

  // Writes a field and announces it.
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }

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
