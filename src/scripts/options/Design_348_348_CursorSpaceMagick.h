#pragma once
// "Cursor Space Magick": the scene behaviour that replaces the mouse pointer by the picture of the player's ship
// type ("Cursor_<type>.png" in the data folder), placed on the HUD and moved to the mouse every logic step. It
// owns the loaded picture and its placed copy.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_348_348_CursorSpaceMagick : public orlinth::SceneScriptOf<Design_348_348_CursorSpaceMagick> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_348_348_CursorSpaceMagick";
  static constexpr const char* NAME = "Cursor Space Magick";
  static constexpr int BEHAVIOR_ID = 10348;

  rt::Value _CursorImage, _CursorInstance;
  bool _Started = false;

  void init() override;

  // The picture's file for a ship type: only the seven known types have one; any other gives "".
  static std::string fileFor(const std::string& shipType);
};

}  // namespace scripts
