#pragma once
// The event sheet of the banner frame (actor type 918): a band in the board's background colour (dark blue off
// the board) that widens under a banner's text and goes 3600 ms later. It owns its tint colour.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_918 : public orlinth::ActorScriptOf<ActorEvents_918> {
public:
  int _ShadowColor;

  void init() override;
};

}  // namespace scripts
