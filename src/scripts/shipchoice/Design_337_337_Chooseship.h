#pragma once
// "Choose ship": the behaviour of a ship icon on the ship select screen. It holds the icon's ship type, its
// opening, resting, hover and locked looks and its flicker state; an accepted click writes the new run's starting
// ship into the game attributes and hands over to the scene.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class Design_337_337_Chooseship : public orlinth::ActorScriptOf<Design_337_337_Chooseship> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_337_337_Chooseship";
  static constexpr const char* NAME = "Choose ship";
  using Registered::Registered;

  // ---- attributes, in declaration order ----
  std::string _name;
  bool _Flickering = false, _Stop = false;
  double _FlickerTime = 0.2;
  bool _TrueFlicker = true;
  double _FlickerOpacity = 0, _FlickerLength = 0;
  bool _Fade = false;
  double _TransitionTime = 0.4;
  bool _OVER = false, _Choosed = false;
  rt::ListPtr _ShipNames;
  double _RandomNumber = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_start();
  void _customEvent_Flicker();
  void _customEvent_MenuIN();
  void _customEvent_MenuOUT();

  // The starting figures of a ship type: batteries, hull, engines.
  struct Start {
    const char* type;
    const ga::Flag* unlockFlag;  // null: always available
    int batteries, hull, engines;
  };
  // The row of the ship type, or null for a type outside the seven.
  static const Start* startOf(const std::string& type);
  // True when the ship type may be chosen now (its unlock flag is set, or it has none).
  static bool unlocked(const std::string& type);
  // The default list of ship names.
  static rt::ListPtr defaultShipNames();

private:
  void set(const char* field, bool& member, bool value);
};

}  // namespace scripts
