#pragma once
// The danger sensor's event sheet: a ghost of the player ship that stands on the hovered board tile, takes the
// ship's look and raises "DANGER" while it overlaps an enemy shot, an explosion, a harmful enemy ship or a mine.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_1040 : public orlinth::ActorScriptOf<ActorEvents_1040> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1040";
  static constexpr int SHEET_ID = 1040;
  using Registered::Registered;

  double _Ymod = 0;
  bool _DANGERLOCAL = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_danger_collided();
  // One drawn frame: follow the hovered tile with the ship's look.
  void frame();
  // Whether the other actor of a contact is a danger to the tile.
  static bool isDanger(const orlinth::Actor& other);
};

}  // namespace scripts
