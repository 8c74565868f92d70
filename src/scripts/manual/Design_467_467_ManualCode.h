#pragma once
// "Manual Code": the viewer behaviour of the manual's page actor. It slides the page in, builds the chapter, close,
// next and previous buttons around it, counts page turns for the manual achievement and slides everything away on
// request; it holds the move time, the flip sounds, the turn count and the achievement's gates.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class Design_467_467_ManualCode : public orlinth::ActorScriptOf<Design_467_467_ManualCode> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_467_467_ManualCode";
  static constexpr const char* NAME = "Manual Code";
  using Registered::Registered;

  double _time = 1;
  std::shared_ptr<orlinth::Sound> _Flip1, _Flip2;
  double _achreadmanualpages = 0;
  bool _Cancount = true;
  bool _Canachreadmanual = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ach_read_manual_count();
  void _customEvent_CreateButtons();
  void _customEvent_DestroyButtons();
  void _customEvent_ManualAway();

  // A counted turn needs this many turns in all and the gate open this long after the page came (ms).
  static constexpr int TurnsForAchievement = 3;
  static constexpr double AchievementGateMs = 42000;

private:
  template <class V>
  void put(V& field, const char* name, V value) {
    field = value;
    propertyChanged(name, rt::Value(value));
  }
};

}  // namespace scripts
