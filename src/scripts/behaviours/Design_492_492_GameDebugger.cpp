/*
 * Draws velocity lines, actor names and the mouse position over the scene, and passes the shape
 * and joint settings to the engine's own debug drawing. Init sets the starting state and registers
 * the key listeners; these flip _Enabled or change the engine's step size, and the drawing
 * listener looks at _Enabled in each frame. Labels in the scene read _Enabled, the custom colour
 * and the stroke thickness from here for their outlines.
 */
#include "scripts/behaviours/Design_492_492_GameDebugger.h"

#include <cstdlib>
#include <cstring>

#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Trace.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_492_492_GameDebugger;

namespace {

// Null when the listener was called without arguments, so the caller has to test it before
// drawing.
orlinth::G* contextOf(rt::Args a) { return a.empty() ? nullptr : a[0].as<orlinth::G>().get(); }

// Numbers in general decimal form: up to 15 significant digits, no trailing zeros.
std::string numberText(double v) { return rt::Value(v).toString(); }

}  // namespace

// Only the exact value "1" counts; an unset variable or a text such as "true" leaves the data's
// settings alone.
bool Self::forcedOn() {
  const char* v = std::getenv("FD_DEBUG_OVERLAY");
  return v && std::strcmp(v, "1") == 0;
}

void Self::init() {
  // The developer setting shows everything the overlay can label, simple actors included.
  if (forcedOn()) _Enabled = _DrawActorIDs = _DrawMousePosition = true, _ExcludeLightweightActors = false;
  // Replaces the data's value. Engine::STEP_SIZE is not written here, only in setStep once a speed
  // key is used.
  put(_StepSize, "_StepSize", 10.0);
  if (_Enabled) _customEvent_Enable();
  else Script::disableDebugDrawing();
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (orlinth::G* g = contextOf(a); g && _Enabled) draw(*g);
                         }));
  // Runs the action only when the listener's second argument is true. The action is copied into
  // the listener, which outlives this call of init.
  const auto onRelease = [this](const std::string& control, auto act) {
    addKeyStateListener(control, whileEnabled(this, [act](rt::Args a) {
                          if (a.size() > 1 && a[1].toBool()) act();
                        }));
  };
  onRelease(_ToggleControl, [this] {
    // Flipped first, so the new state decides which way the engine's drawing is switched.
    put(_Enabled, "_Enabled", !_Enabled);
    if (_Enabled) _customEvent_Enable();
    else Script::disableDebugDrawing();
  });
  // A higher speed means a smaller step: 10 goes to 9, and 1 stays 1, as the floor keeps the step
  // from reaching 0.
  onRelease(_IncreaseGameSpeedControl, [this] { setStep(std::max(_StepSize - 1, 1.0)); });
  onRelease(_DecreaseGameSpeedControl, [this] { setStep(_StepSize + 1); });
}

// Keeps the field and the engine's step in agreement; the engine gets the whole-number part.
void Self::setStep(double size) {
  put(_StepSize, "_StepSize", size);
  orlinth::Engine::STEP_SIZE = static_cast<int>(_StepSize);
  rt::trace("Step Size: " + numberText(_StepSize));
}

// Called by init and the toggle key, and registered as an event too. It does not touch _Enabled,
// which the caller sets. Without physics the shape and joint options are left out.
void Self::_customEvent_Enable() {
  Script::enableDebugDrawing();
  if (orlinth::Engine::NO_PHYSICS) return;
  Script::setDebugDrawOptions(static_cast<int>(_StrokeThickness), _DrawShapes, _DrawJoints,
                              _DrawAxisAlignedBoundingBoxes, _DrawOrientation);
}

void Self::draw(orlinth::G& g) {
  if (_Font) g.setFont(_Font);
  // From here on, drawing is relative to the screen, so scene positions below have the screen's
  // origin taken off.
  g.translateToScreen();
  const double S = orlinth::Engine::SCALE;
  const double left = Script::getScreenX(), top = Script::getScreenY();
  // In font pixels, as the font gives it.
  const auto textWidth = [&g](const std::string& t) {
    return g.font && g.font->font ? static_cast<double>(g.font->font->getTextWidth(t)) : 0.0;
  };
  if (_DrawOrientation || _DrawVelocity || _DrawActorIDs) {
    Script::forEachActorOnScreen([&](const orlinth::ActorPtr& a) {
      // An actor counts as lightweight here when its physicsMode is not 0.
      if (_ExcludeLightweightActors && a->physicsMode != 0) return;
      g.strokeSize = static_cast<int>(_StrokeThickness);
      // An actor centred at 500 with the screen's left edge at 200 is drawn around 300.
      put(_XCenterOnScreen, "_XCenterOnScreen", a->getXCenter() - left);
      put(_YCenterOnScreen, "_YCenterOnScreen", a->getYCenter() - top);
      if (_DrawVelocity) {
        g.strokeColor = static_cast<uint32_t>(_VelocityColor);
        g.drawLine(_XCenterOnScreen, _YCenterOnScreen, _XCenterOnScreen + a->getXVelocity(),
                   _YCenterOnScreen + a->getYVelocity());
      }
      if (_DrawActorIDs) {
        const auto type = a->getType();
        put(_Text, "_Text", (type ? type->name : std::string()) + " (" + std::to_string(a->getID()) + ")");
        const double h = g.font ? g.font->getHeight() / S : 0;
        // Centres the text on the actor before the offsets apply. A text of 80 font pixels at a
        // scale of 2 is 40 wide, so it starts 20 left of the centre.
        g.drawString(_Text, _XCenterOnScreen - textWidth(_Text) / S / 2 + _ActorIDXOffset,
                     _YCenterOnScreen - h / 2 + _ActorIDYOffset);
      }
    });
  }
  if (_DrawMousePosition) {
    const double mx = Script::getMouseX(), my = Script::getMouseY();
    // Scene coordinates add the screen's origin. Only the printed numbers change; the text stays
    // beside the mouse on the screen.
    const double x = _MouseasSceneCoordinates ? mx + left : mx, y = _MouseasSceneCoordinates ? my + top : my;
    put(_Text, "_Text", "(" + numberText(x) + ", " + numberText(y) + ")");
    g.drawString(_Text, mx + _MouseXOffset, my + _MouseYOffset);
  }
}

// The step size default of 0 never takes effect, since init sets 10.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Enabled", &Self::_Enabled, "boolean", true)
      .attr("Step Size", &Self::_StepSize, "number", 0.0)
      .attr("Stroke Thickness", &Self::_StrokeThickness, "number", 2.0)
      .attr("X Center On Screen", &Self::_XCenterOnScreen, "number", 0.0)
      .attr("Y Center On Screen", &Self::_YCenterOnScreen, "number", 0.0)
      .attr("Draw Orientation", &Self::_DrawOrientation, "boolean", true)
      .attr("Draw Velocity", &Self::_DrawVelocity, "boolean", true)
      .attr("Text", &Self::_Text, "text", "")
      .attr("Actor ID X-Offset", &Self::_ActorIDXOffset, "number", 0.0)
      .attr("Actor ID Y-Offset", &Self::_ActorIDYOffset, "number", 32.0)
      .attr("Draw Actor IDs", &Self::_DrawActorIDs, "boolean", false)
      .attr("Exclude Lightweight Actors", &Self::_ExcludeLightweightActors, "boolean", true)
      .attr("Mouse as Scene Coordinates", &Self::_MouseasSceneCoordinates, "boolean", false)
      .attr("Mouse X-Offset", &Self::_MouseXOffset, "number", 8.0)
      .attr("Mouse Y-Offset", &Self::_MouseYOffset, "number", 0.0)
      .attr("Draw Mouse Position", &Self::_DrawMousePosition, "boolean", false)
      .attr("Toggle Control", &Self::_ToggleControl, "control")
      .attr("Increase Game Speed Control", &Self::_IncreaseGameSpeedControl, "control")
      .attr("Decrease Game Speed Control", &Self::_DecreaseGameSpeedControl, "control")
      .attr("Font", &Self::_Font, "font")
      .attr("Velocity Color", &Self::_VelocityColor, "color", 0x008000)
      .attr("Custom Color", &Self::_CustomColor, "color", 0x000080)
      .attr("Draw Shapes", &Self::_DrawShapes, "boolean", true)
      .attr("Draw Joints", &Self::_DrawJoints, "boolean", true)
      .attr("Draw Axis-Aligned Bounding Boxes", &Self::_DrawAxisAlignedBoundingBoxes, "boolean", false)
      .event("Enable", &Self::_customEvent_Enable);
}

}  // namespace scripts
