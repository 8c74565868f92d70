#pragma once
// The manual's previous-page button: a click or the left arrow turns to the page before (the first page stays the
// first). Holds its two flip sounds.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class ActorEvents_944 : public orlinth::ActorScriptOf<ActorEvents_944> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_944";
  static constexpr int SHEET_ID = 944;
  using Registered::Registered;

  std::shared_ptr<orlinth::Sound> _Flip1, _Flip2;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressButton();

  // The page before p: p - 1 for a number from 1 to 32, else 0.
  static int pageBefore(const rt::Value& p);
};

}  // namespace scripts
