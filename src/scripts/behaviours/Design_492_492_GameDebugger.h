#pragma once
// "Game Debugger": a developer's overlay of the scene. It switches the physics debug view, changes the logic step
// length with two controls and draws velocity lines, actor labels and the mouse position. A player never sees
// it: the game data turns it off, and FD_DEBUG_OVERLAY=1 turns it on with actor labels and the mouse position.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_492_492_GameDebugger : public orlinth::SceneScriptOf<Design_492_492_GameDebugger> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_492_492_GameDebugger";
  static constexpr const char* NAME = "Game Debugger";
  static constexpr int BEHAVIOR_ID = 10492;

  bool _Enabled = true;
  double _StepSize = 0, _StrokeThickness = 2, _XCenterOnScreen = 0, _YCenterOnScreen = 0;
  bool _DrawOrientation = true, _DrawVelocity = true;
  std::string _Text;
  double _ActorIDXOffset = 0, _ActorIDYOffset = 32;
  bool _DrawActorIDs = false, _ExcludeLightweightActors = true, _MouseasSceneCoordinates = false;
  double _MouseXOffset = 8, _MouseYOffset = 0;
  bool _DrawMousePosition = false;
  std::string _ToggleControl, _IncreaseGameSpeedControl, _DecreaseGameSpeedControl;
  orlinth::FontPtr _Font;
  int _VelocityColor = 0x008000, _CustomColor = 0x000080;
  bool _DrawShapes = true, _DrawJoints = true, _DrawAxisAlignedBoundingBoxes = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_Enable();

  // The developer setting that turns the overlay on whatever the game data says.
  static bool forcedOn();

private:
  void draw(orlinth::G& g);
  void setStep(double size);
  template <class F>
  void put(F& field, const char* name, F value) {
    field = value;
    propertyChanged(name, rt::Value(value));
  }
};

}  // namespace scripts
