/*
 * Draws a centred title with the remaining distance in brackets and moves it during one timed
 * window. init() sets two timers that switch _Started on and off; the update listener calls move()
 * only between them, while the drawing listener runs draw() regardless. The two share the position
 * and _SlideSpeed, which sets both the distance per update and the transparency.
 */
#include "scripts/behaviours/Design_94_94_IntroTitle.h"

#include <cmath>

#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = Design_94_94_IntroTitle;

void Self::init() {
  setStarted(false);
  // The wait is in seconds and is used twice: with 1.5 the slide starts at 1500 ms and ends at
  // 3000 ms, so it lasts as long as the wait before it.
  runLater(1000 * _TimeBeforeRetreat, whileAlive(this, [this] { setStarted(true); }));
  runLater(2 * _TimeBeforeRetreat * 1000, whileAlive(this, [this] { setStarted(false); }));
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] {
                           if (_Started) move();
                         }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (auto g = a.empty() ? nullptr : a[0].as<orlinth::G>()) draw(*g);
                         }));
}

// A negative speed moves against the named direction. With "Up", a speed of -5 and a change of
// 0.5, the title first sinks 27.5 units over ten updates, stands for one at speed 0 and then rises
// faster and faster. An unknown direction moves nothing, but the speed still changes and with it
// the transparency.
void Self::move() {
  const std::string& d = _SlideDirection;
  if (d == "Up") set(_YCentrePosition, "_YCentrePosition", _YCentrePosition - _SlideSpeed);
  else if (d == "Down") set(_YCentrePosition, "_YCentrePosition", _YCentrePosition + _SlideSpeed);
  else if (d == "Left") set(_XCentrePosition, "_XCentrePosition", _XCentrePosition - _SlideSpeed);
  else if (d == "Right") set(_XCentrePosition, "_XCentrePosition", _XCentrePosition + _SlideSpeed);
  set(_SlideSpeed, "_SlideSpeed", _SlideSpeed + _SlideSpeedChange);
}

void Self::draw(orlinth::G& g) {
  // Opacity follows the size of the speed, not its sign: -5 gives 0.95, 0 gives 1 and 20 gives
  // 0.8.
  g.alpha = (100 - std::fabs(_SlideSpeed)) / 100;
  // Without a font of its own the title uses the one already set on g; with neither, nothing is
  // drawn, as the measures below need a font.
  if (_FontToUse && _FontToUse != g.font) g.setFont(_FontToUse);
  if (!g.font) return;
  const double X = _XCentrePosition, Y = _YCentrePosition, S = orlinth::Engine::SCALE;
  const double h = g.font->getHeight();
  // Widths in font pixels, as the font gives them.
  const auto fontWidth = [&g](const std::string& t) { return g.font->font ? g.font->font->getTextWidth(t) : 0.0; };
  const double wA = fontWidth(_AlternativeText);
  if (_DrawRectangle) {
    g.fillColor = static_cast<uint32_t>(_FillColour) & 0xFFFFFF;
    g.strokeColor = static_cast<uint32_t>(_StrokeColour) & 0xFFFFFF;
    g.strokeSize = static_cast<int>(_StrokeThickness);
    // Font pixels are divided by the engine scale, but the padding is already in scene units. A
    // font height of 32 at scale 2 with padding 4 gives a box 24 high that starts 12 above the
    // centre.
    const double bx = X - (wA / S * 0.5 + _Padding), by = Y - (h / S * 0.5 + _Padding);
    const double bw = wA / S + 2 * _Padding, bh = 2 * _Padding + h / S;
    g.fillRoundRect(bx, by, bw, bh, _Rounding);
    g.drawRoundRect(bx, by, bw, bh, _Rounding);
  }
  const std::string text = _AlternativeText + "[" + ga::get(ga::DistanceToBOSS).toString() + "]";
  const double wT = fontWidth(text);
  g.drawString(text, X - wT / S * 0.5, Y - h / S * 0.5);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Started", &Self::_Started, "boolean", false)
      .attr("Font To Use", &Self::_FontToUse, "font")
      .attr("Time Before Retreat", &Self::_TimeBeforeRetreat, "number", 1.0)
      .attr("Y Centre Position", &Self::_YCentrePosition, "number", 0.0)
      .attr("Alternative Text", &Self::_AlternativeText, "text", "")
      .attr("Slide Speed", &Self::_SlideSpeed, "number", -5.0)
      .attrAs("Draw Rounded Rectangle?", "_DrawRectangle", &Self::_DrawRectangle, "boolean", false)
      .attr("X Centre Position", &Self::_XCentrePosition, "number", 0.0)
      .attr("Fill Colour", &Self::_FillColour, "color", 0xCCFFFF)
      .attr("Stroke Colour", &Self::_StrokeColour, "color", 0x99CCFF)
      .attr("Stroke Thickness", &Self::_StrokeThickness, "number", 1.0)
      .attr("Padding", &Self::_Padding, "number", 4.0)
      .attr("Rounding", &Self::_Rounding, "number", 2.0)
      .attr("Slide Direction", &Self::_SlideDirection, "text", "")
      .attr("Slide Speed Change", &Self::_SlideSpeedChange, "number", 0.5);
}

}  // namespace scripts
