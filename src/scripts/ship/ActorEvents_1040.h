#pragma once
// The danger sensor's event sheet: a ghost of the player ship that stands on the hovered board tile, takes the
// ship's look and raises "DANGER" while it overlaps an enemy shot, an explosion, a harmful enemy ship or a mine.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_1040 : public orlinth::ActorScriptOf<ActorEvents_1040> {
public:
  static constexpr int SHEET_ID = 1040;

  double _Ymod;
  bool _DANGERLOCAL;

  void init() override;
  ORLINTH_EVENT(danger_collided);
  // One drawn frame: follow the hovered tile with the ship's look.
  void frame();
  // Whether the other actor of a contact is a danger to the tile.
  static bool isDanger(const orlinth::Actor& other);
};

}  // namespace scripts
