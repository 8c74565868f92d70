#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class MouseEvent;

// Modifier keys held during an input event.
struct ModifierKeys {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// The root of the display tree shown in the window: its size, frame rate and display settings, the keyboard
// focus and the mouse. The app layer feeds it input through injectMouse/injectKey, which hit-test and dispatch
// the framework's mouse and keyboard events (mouse events bubble from the target up to the stage).
class Stage : public DisplayObjectContainer {
public:
  enum class MouseButton { Left, Right, Middle };
  using Modifiers = ModifierKeys;

  Stage(int width, int height);
  static std::shared_ptr<Stage> create(int width, int height) { return std::make_shared<Stage>(width, height); }

  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  // Set by the app layer when the window changes size; dispatches Event::RESIZE when the size changes.
  void setStageSize(int width, int height);

  double frameRate = 60;
  std::string align = "";          // StageAlign text ("", "TL", ...)
  std::string scaleMode = "noScale";  // StageScaleMode text
  std::string quality = "high";
  // "normal", "fullScreen" or "fullScreenInteractive"; the app layer acts on it.
  std::string displayState = "normal";
  uint32_t color = 0xFFFFFF;  // background colour 0xRRGGBB

  // The object that receives keyboard events (the stage itself when null).
  DisplayObject* focus() const { return focus_.lock().get(); }
  void setFocus(const std::shared_ptr<DisplayObject>& obj) { focus_ = obj; }

  double mouseStageX() const { return mouseX_; }
  double mouseStageY() const { return mouseY_; }
  bool mouseButtonDown() const { return buttonDown_; }

  // Mouse input in stage coordinates. `type` is one of MouseEvent::MOUSE_MOVE, MOUSE_DOWN, MOUSE_UP or
  // MOUSE_WHEEL; the button picks the right/middle variants. Moves also send over/out and roll events;
  // a release over the object that got the press also sends the click.
  void injectMouse(const std::string& type, double x, double y, MouseButton button = MouseButton::Left,
                   Modifiers mods = Modifiers(), int wheelDelta = 0);
  // Keyboard input: KeyboardEvent::KEY_DOWN or KEY_UP, sent to the focus (bubbling to the stage).
  void injectKey(const std::string& type, int keyCode, uint32_t charCode = 0, Modifiers mods = Modifiers(),
                 int keyLocation = 0);

  // Touch input: TouchEvent::TOUCH_BEGIN, TOUCH_MOVE or TOUCH_END at a stage point, sent to the object under it
  // (bubbling to the stage).
  void injectTouch(const std::string& type, int touchPointID, double x, double y, bool primary = false,
                   double pressure = 0);

  // The deepest mouse-enabled interactive object under the stage point (the stage when nothing else).
  DisplayObject* hitTarget(double x, double y);

  bool isInteractive() const override { return true; }

private:
  void dispatchMouse(DisplayObject* target, const std::string& type, double x, double y, Modifiers mods,
                     int delta, bool bubbles = true);
  void updateHover(DisplayObject* target, double x, double y, Modifiers mods);

  int stageWidth_;
  int stageHeight_;
  std::weak_ptr<DisplayObject> focus_;
  double mouseX_ = 0, mouseY_ = 0;
  bool buttonDown_ = false;
  std::weak_ptr<DisplayObject> hover_;
  std::weak_ptr<DisplayObject> pressed_[3];
  DisplayObject* pressedRaw_[3] = {nullptr, nullptr, nullptr};
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
