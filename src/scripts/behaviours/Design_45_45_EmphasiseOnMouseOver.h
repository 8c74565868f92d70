#pragma once
// "Emphasise On Mouse Over": while the pointer is over its actor it fades, grows, shrinks, turns or filters the
// actor, and leaving puts fixed values back (alpha 1, scale 1, angle 0, no filters). It keeps no state.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_45_45_EmphasiseOnMouseOver : public orlinth::ActorScriptOf<Design_45_45_EmphasiseOnMouseOver> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_45_45_EmphasiseOnMouseOver";
  static constexpr const char* NAME = "Emphasise On Mouse Over";
  static constexpr int BEHAVIOR_ID = 10045;
  using Registered::Registered;

  std::string _TypeOfEmphasis;
  double _EmphasisTime = 1, _EmphasisAmount = 50;
  int _TintingColour = 0xFF0000;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void enter();
  void leave();
};

}  // namespace scripts
