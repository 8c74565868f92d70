#pragma once
// The attributes every boss part declares (the mothership head, the final boss's batteries and engines), written
// once: each part's class holds the fields and declares them, in its own order (attribute ids count up in
// declaration order), over its own members, so that a field handle of the part names the part's behaviour.
#include <initializer_list>
#include <type_traits>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts::bossparts {

// The attributes, by what they hold. The last three are the hit counters of a part that takes the knight's sword
// apart (the battery, the engine).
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

// Declares the part's attributes in the order given, each bound to the part's member of its field name.
template <class S>
orlinth::ScriptClass<S>& declare(orlinth::ScriptClass<S>& c, std::initializer_list<Attr> attrs) {
  for (Attr a : attrs) {
    switch (a) {
      case Attr::DamageState: c.attrAs("Damage State", "_DamageState2", &S::_DamageState2, "map"); break;
      case Attr::EnergyCap: c.attr("Pirate Energy CAP", &S::_PirateEnergyCAP, "number", 9.0); break;
      case Attr::Energy: c.attr("Pirate Energy", &S::_PirateEnergy, "number", 9.0); break;
      case Attr::ShipUpdating:
        c.attrAs("ship_is_updating", "_shipisupdating", &S::_shipisupdating, "boolean", false);
        break;
      case Attr::Life: c.attr("Life", &S::_Life, "number", 9.0); break;
      case Attr::LifeText: c.attr("Life TEXT", &S::_LifeTEXT, "text", ""); break;
      case Attr::DiesOnce: c.attr("Die only ONCE", &S::_DieonlyONCE, "boolean", false); break;
      case Attr::DamagePerTurn: c.attr("damage per turn", &S::_damageperturn, "boolean", true); break;
      case Attr::HitOnce: c.attr("only hit once", &S::_onlyhitonce, "number", 0.0); break;
      case Attr::HitOnceExplosion: c.attr("only hit once Explosion", &S::_onlyhitonceExplosion, "number", 0.0); break;
      case Attr::CollisionSound:
        c.attrAs("Som de colisão", "_Somdecoliso", &S::_Somdecoliso, "sound", res::sound::CollisionSound);
        break;
      case Attr::MaxLife: c.attr("max life", &S::_maxlife, "number", 0.0); break;
      case Attr::HitOnceShield:
      case Attr::HitOnceShip:
      case Attr::HitOnceSword:
        if constexpr (requires { &S::_onlyhitoncesword; }) {
          if (a == Attr::HitOnceShield) c.attr("only hit once Shield", &S::_onlyhitonceShield, "number", 0.0);
          else if (a == Attr::HitOnceShip) c.attr("only hit once Ship", &S::_onlyhitonceShip, "number", 0.0);
          else c.attr("only hit once sword", &S::_onlyhitoncesword, "number", 0.0);
        }
        break;
    }
  }
  return c;
}

// The twelve that every part holds, in the order the head and the battery declare them.
template <class S>
orlinth::ScriptClass<S>& declareState(orlinth::ScriptClass<S>& c) {
  return declare(c, {Attr::DamageState, Attr::EnergyCap, Attr::Energy, Attr::ShipUpdating, Attr::Life, Attr::LifeText,
                     Attr::DiesOnce, Attr::DamagePerTurn, Attr::HitOnce, Attr::HitOnceExplosion, Attr::CollisionSound,
                     Attr::MaxLife});
}

}  // namespace scripts::bossparts
