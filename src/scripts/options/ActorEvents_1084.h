#pragma once
// The pop-up text (TextPopupLabel, actor type 1084): opens and shows its text at 390 ms; it has no end of its own.
#include "scripts/options/PopupLabel.h"

namespace scripts {

class ActorEvents_1084 : public options::PopupLabel<ActorEvents_1084> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1084";
  using PopupLabel::PopupLabel;
};

}  // namespace scripts
