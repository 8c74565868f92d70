#pragma once
// The attributes every boss part holds (the mothership head, the final boss's batteries and engines) and their
// declarations, written once. A part's class derives from State (a part that takes the knight's sword apart from
// SwordState) and declares them in its own order: attribute ids count up in declaration order.
#include <initializer_list>
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"
#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts::bossparts {

struct State {
  rt::MapPtr _DamageState2;
  double _PirateEnergyCAP, _PirateEnergy;
  bool _shipisupdating;
  double _Life;
  std::string _LifeTEXT;
  bool _DieonlyONCE, _damageperturn;
  double _onlyhitonce, _onlyhitonceExplosion;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  double _maxlife;
};

// The hit counters of the shield's, the ram's and the sword's contacts.
struct SwordState : State {
  double _onlyhitonceShield, _onlyhitonceShip, _onlyhitoncesword;
};

// The attributes, by what they hold.
enum class Attr {
  DamageState,
  EnergyCap,
  Energy,
  ShipUpdating,
  Life,
  LifeText,
  DiesOnce,
  DamagePerTurn,
  HitOnce,
  HitOnceExplosion,
  CollisionSound,
  MaxLife,
  HitOnceShield,
  HitOnceShip,
  HitOnceSword,
};

namespace detail {
template <class S, class F, class Owner>
void declareOne(orlinth::ScriptClass<S>& c, const char* display, const char* field, F Owner::*member,
                const char* type, rt::Value defaultValue = {}) {
  c.attrAs(display, field, static_cast<F S::*>(member), type, std::move(defaultValue));
}
}  // namespace detail

// Declares the attributes in the order given.
template <class S>
orlinth::ScriptClass<S>& declare(orlinth::ScriptClass<S>& c, std::initializer_list<Attr> attrs) {
  using detail::declareOne;
  for (Attr a : attrs) {
    switch (a) {
      case Attr::DamageState: declareOne(c, "Damage State", "_DamageState2", &State::_DamageState2, "map"); break;
      case Attr::EnergyCap:
        declareOne(c, "Pirate Energy CAP", "_PirateEnergyCAP", &State::_PirateEnergyCAP, "number", 9.0);
        break;
      case Attr::Energy: declareOne(c, "Pirate Energy", "_PirateEnergy", &State::_PirateEnergy, "number", 9.0); break;
      case Attr::ShipUpdating:
        declareOne(c, "ship_is_updating", "_shipisupdating", &State::_shipisupdating, "boolean", false);
        break;
      case Attr::Life: declareOne(c, "Life", "_Life", &State::_Life, "number", 9.0); break;
      case Attr::LifeText: declareOne(c, "Life TEXT", "_LifeTEXT", &State::_LifeTEXT, "text", ""); break;
      case Attr::DiesOnce: declareOne(c, "Die only ONCE", "_DieonlyONCE", &State::_DieonlyONCE, "boolean", false); break;
      case Attr::DamagePerTurn:
        declareOne(c, "damage per turn", "_damageperturn", &State::_damageperturn, "boolean", true);
        break;
      case Attr::HitOnce: declareOne(c, "only hit once", "_onlyhitonce", &State::_onlyhitonce, "number", 0.0); break;
      case Attr::HitOnceExplosion:
        declareOne(c, "only hit once Explosion", "_onlyhitonceExplosion", &State::_onlyhitonceExplosion, "number", 0.0);
        break;
      case Attr::CollisionSound:
        declareOne(c, "Som de colisão", "_Somdecoliso", &State::_Somdecoliso, "sound", res::sound::CollisionSound);
        break;
      case Attr::MaxLife: declareOne(c, "max life", "_maxlife", &State::_maxlife, "number", 0.0); break;
      case Attr::HitOnceShield:
      case Attr::HitOnceShip:
      case Attr::HitOnceSword:
        if constexpr (std::is_base_of_v<SwordState, S>) {
          if (a == Attr::HitOnceShield)
            declareOne(c, "only hit once Shield", "_onlyhitonceShield", &SwordState::_onlyhitonceShield, "number", 0.0);
          else if (a == Attr::HitOnceShip)
            declareOne(c, "only hit once Ship", "_onlyhitonceShip", &SwordState::_onlyhitonceShip, "number", 0.0);
          else
            declareOne(c, "only hit once sword", "_onlyhitoncesword", &SwordState::_onlyhitoncesword, "number", 0.0);
        }
        break;
    }
  }
  return c;
}

// State's attributes in the order the head and the battery declare them.
template <class S>
orlinth::ScriptClass<S>& declareState(orlinth::ScriptClass<S>& c) {
  return declare(c, {Attr::DamageState, Attr::EnergyCap, Attr::Energy, Attr::ShipUpdating, Attr::Life, Attr::LifeText,
                     Attr::DiesOnce, Attr::DamagePerTurn, Attr::HitOnce, Attr::HitOnceExplosion, Attr::CollisionSound,
                     Attr::MaxLife});
}

}  // namespace scripts::bossparts
