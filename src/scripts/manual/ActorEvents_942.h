#pragma once
// The manual's next-page button: a click or the right arrow turns to the following page (after the last, the
// first) and counts the turn for the manual achievement. Holds its two flip sounds.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class ActorEvents_942 : public orlinth::ActorScriptOf<ActorEvents_942> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_942";
  static constexpr int SHEET_ID = 942;
  using Registered::Registered;

  std::shared_ptr<orlinth::Sound> _Flip1, _Flip2;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressButton();

  // The page after p: p + 1 for a number from 0 to 31, else 0.
  static int pageAfter(const rt::Value& p);
};

}  // namespace scripts
