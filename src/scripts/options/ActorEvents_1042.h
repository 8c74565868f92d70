#pragma once
// The hull indicator (HullIndicator, actor type 1042): a faint picture of the hull left against its maximum, on a
// scale of four ("0" to "4"), kept at the bottom of its layer and turned at random once when it is made.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_1042 : public orlinth::ActorScriptOf<ActorEvents_1042> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1042";

  void init() override;

  // The animation for the hull and its maximum: "4" for a full hull, 4 minus the missing points for a maximum of 1
  // to 4, "" (no change) otherwise.
  static std::string frameFor(const rt::Value& hull, const rt::Value& max);
};

}  // namespace scripts
