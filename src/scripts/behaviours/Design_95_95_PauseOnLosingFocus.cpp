/*
 * Ties the engine's pause to window focus, a mouse release and an optional control. init()
 * registers the listeners, and they work together through _FocusLost, which marks a pause as
 * caused by the focus. draw() shows the overlay only while that flag and the engine's pause are
 * both set.
 */
#include "scripts/behaviours/Design_95_95_PauseOnLosingFocus.h"

#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Engine;
using orlinth::Script;
using Self = Design_95_95_PauseOnLosingFocus;

void Self::setFocusLost(bool lost) {
  _FocusLost = lost;
  propertyChanged("_FocusLost", rt::Value(lost));
}

void Self::init() {
  addFocusChangeListener(whileEnabled(this, [this](rt::Args a) {
    if (a.empty() || !a[0].toBool()) return;  // regaining the focus leaves the game paused
    setFocusLost(true);
    if (Engine* e = Script::engine()) e->pause();
  }));
  // Only a pause marked by _FocusLost is lifted here, so one made with the control alone survives
  // a click. The flag is cleared on each release, even if the game was not paused.
  addMouseReleasedListener(whileEnabled(this, [this] {
    Engine* e = Script::engine();
    if (e && e->isPaused() && _FocusLost) e->unpause();
    setFocusLost(false);
  }));
  // A control name the game data leaves unset names no control: nothing is registered.
  if (!_PauseControl.empty())
    addKeyStateListener(_PauseControl, whileEnabled(this, [](rt::Args a) {
                          // The second argument is true for a press; ignoring the release keeps
                          // one keystroke from toggling the pause twice.
                          if (a.size() < 2 || !a[1].toBool()) return;
                          Engine* e = Script::engine();
                          if (!e) return;
                          if (e->isPaused()) e->unpause();
                          else e->pause();
                        }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (auto g = a.empty() ? nullptr : a[0].as<orlinth::G>()) draw(*g);
                         }));
}

void Self::draw(orlinth::G& g) {
  // Switching to screen coordinates comes first because the dimming rectangle starts at 0, 0 and
  // must cover the screen wherever the camera is.
  g.translateToScreen();
  Engine* e = Script::engine();
  if (!e || !e->isPaused() || !_FocusLost) return;
  const double w = Script::getScreenWidth(), h = Script::getScreenHeight();
  if (_DimScreen) {
    g.alpha = _DimmingOpacity / 100.0;
    g.fillColor = static_cast<uint32_t>(_DimmingColor) & 0xFFFFFF;
    g.fillRect(0, 0, w, h);
  }
  if (_PausedText.empty()) return;
  if (_Font && _Font != g.font) g.setFont(_Font);
  if (!g.font) return;
  // Both measures in font pixels, as the font gives them.
  const double tw = g.font->font ? g.font->font->getTextWidth(_PausedText) : 0, th = g.font->getHeight();
  // The text size is brought to screen units before centring: on a width of 640, text of 200 font
  // pixels at scale 2 takes 100 and starts at 270.
  g.drawString(_PausedText, (w - tw / Engine::SCALE) * 0.5, (h - th / Engine::SCALE) * 0.5);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Pause Control", &Self::_PauseControl, "control")
      .attr("Dim Screen", &Self::_DimScreen, "boolean", true)
      .attr("Dimming Opacity", &Self::_DimmingOpacity, "number", 50.0)
      .attr("Dimming Color", &Self::_DimmingColor, "color", 0)
      .attr("Focus Lost", &Self::_FocusLost, "boolean", false)
      .attr("Paused Text", &Self::_PausedText, "text", "Paused")
      .attr("Font", &Self::_Font, "font");
}

}  // namespace scripts
