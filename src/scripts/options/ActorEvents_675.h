#pragma once
// The combat HUD's reputation tip (ReputationTip, actor type 675): under the mouse it explains the reputation and
// combo in a box at the lower left, and in the bets mode names the reputation to beat above it.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace orlinth {
class G;
}

namespace scripts {

class ActorEvents_675 : public orlinth::ActorScriptOf<ActorEvents_675> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_675";
  static constexpr const char* TIP = "REPUTATION POINTS and [COMBOS].";

  std::string _MeleeType = "null";

  void init() override;

private:
  void draw(orlinth::G& g);
};

}  // namespace scripts
