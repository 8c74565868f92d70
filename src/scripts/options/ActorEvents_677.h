#pragma once
// The combat HUD's jumps-and-turns read-out (ReputationReadout, actor type 677): follows the end of the status
// line's reputation part and, under the mouse, explains the counters in a box at the lower left.
#include "orlinth/behavior/ScriptClass.h"

namespace orlinth {
class G;
}

namespace scripts {

class ActorEvents_677 : public orlinth::ActorScriptOf<ActorEvents_677> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_677";
  static constexpr const char* TIP = "JUMPS LEFT and REMAINING TURNS inside JUMP.";

  void init() override;

private:
  void draw(orlinth::G& g);
};

}  // namespace scripts
