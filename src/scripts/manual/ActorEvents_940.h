#pragma once
// The manual's close button: in the manual scene it leaves for the start menu; in the station it asks the station
// to close its manual panel. Holds its two flip sounds.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class ActorEvents_940 : public orlinth::ActorScriptOf<ActorEvents_940> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_940";
  static constexpr const char* NAME = "ActorEvents_940";
  static constexpr int SHEET_ID = 940;
  using Registered::Registered;

  std::shared_ptr<orlinth::Sound> _Flip1, _Flip2;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_close();
};

}  // namespace scripts
