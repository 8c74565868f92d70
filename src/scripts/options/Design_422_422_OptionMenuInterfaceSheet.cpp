// The pause panel's drawing: its image by ship type and page, the ship and pilot sheet, the paused clock box.
#include <cctype>

#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Font.h"
#include "scripts/GameAttributes.h"
#include "scripts/options/Design_422_422_OptionMenuInterface.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_422_422_OptionMenuInterface;
using options::textOf;

namespace {

// A page value that is not a number matches no page, so neither the sheet nor the clock box is
// drawn.
bool pageIs(double page) {
  const rt::Value v = ga::get(ga::OptionsMenuState);
  return v.isNumber() && v.toFloat() == page;
}

// The ship type with every occurrence of its first character upper-cased ("balista" reads "Balista").
std::string typeName() {
  std::string t = textOf(ga::ShipType);
  if (t.empty()) return t;
  // Copied before the loop, which overwrites t[0] on its first turn; a comparison with t[0] itself
  // would then look for the upper-case letter.
  const char first = t[0];
  // toupper is undefined for negative values, so a plain char has to pass through unsigned char
  // first.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
  for (char& c : t)
    if (c == first) c = upper;
  return t;
}

void useMenuFont(orlinth::G& g) {
  // If the font is missing, the current one stays in use.
  if (auto f = Script::getFont(options::MenuFont)) g.setFont(f);
}

}  // namespace

void Self::draw(orlinth::G& g) {
  if (!actor) return;
  // Set on every draw so that the picture follows a change of page or ship type.
  setAnimationFromPage();
  // Ship stats gate both pages: once the attribute is off, only the panel's image remains.
  const bool open = ga::asNumber(ga::ShipStats) != 0;
  if (open && pageIs(1)) drawShipPage(g);
  else if (open && pageIs(2) && _displayTIME) drawClockBox(g);
}

void Self::drawShipPage(orlinth::G& g) {
  const double x = actor->getX(true), y = actor->getY(true);
  // With the panel at 154, 20 the text starts at 210, 64 and the four ship lines stand at 64, 79,
  // 94 and 109.
  put(_XCoord, "_XCoord", x + 56);
  put(_YCoord, "_YCoord", y + 44);
  g.translateToScreen();
  Script::setDrawingLayer(1, options::StatsLayer);
  useMenuFont(g);
  // Closes the bracket of one value and separates it from the next: "BATTERIES: [4] | ENGINES:
  // [2]".
  const std::string S = "] | ";
  put(_SpaceLine, "_SpaceLine", 15.0);
  const std::string ship[] = {
      "NAME: " + textOf(ga::ShipNAME) + ".",
      "TYPE: " + typeName() + ".",
      "BATTERIES: [" + textOf(ga::ShipEnergyCap) + S + "ENGINES: [" + textOf(ga::ShipEngines) + "]",
      "HULL: [" + textOf(ga::ShipHull) + "/" + textOf(ga::ShipHullMAX) + S + "WEAPOM: " + _WeapomText,
  };
  for (int k = 0; k < 4; ++k) g.drawString(ship[k], _XCoord, _YCoord + k * _SpaceLine);
  put(_SpaceLine, "_SpaceLine", 14.0);
  // The pilot block has its own start and tighter spacing: for a panel at y 20 its seven lines run
  // from 147 to 231.
  put(_YCoord, "_YCoord", y + 127);
  const std::string pilot[] = {
      "NAME: " + textOf(ga::PilotNAME) + ".",
      "RANK: " + _RankText,
      "THREAT LEVEL: " + textOf(ga::DificultyLevel) + ".",
      "REPUTATION: " + textOf(ga::Reputation) + ".",
      "JUMPS MADE: " + textOf(ga::AmountOfJUMPS) + " jumps.",
      "SCRAP IN SHIP: " + textOf(ga::Scrap) + ".",
      "SCRAP IN BANK: " + textOf(ga::ScrapBank) + ".",
  };
  for (int k = 0; k < 7; ++k) g.drawString(pilot[k], _XCoord, _YCoord + k * _SpaceLine);
}

void Self::drawClockBox(orlinth::G& g) {
  // From here positions are relative to the panel, unlike the ship page, which adds the actor's
  // position to screen coordinates itself.
  g.translateToActor(actor.get());
  Script::setDrawingLayer(1, options::StatsLayer);
  useMenuFont(g);
  g.fillColor = static_cast<uint32_t>(_InterfaceColorBG);
  // The box is filled first, so that the text lies on top of it.
  g.fillRect(52, 130, 133, 34);
  g.drawString("TIME [PAUSED]: " + textOf(ga::GameClockMin) + "m" + textOf(ga::GameClockSec) + "s", 55, 134);
  // The second line stands one font height and 2 pixels below the first; without a font only the 2
  // pixels remain.
  const double h = g.font ? g.font->getHeight() / orlinth::Engine::SCALE : 0;
  const rt::Value last = ga::get(ga::GameClockLastM);
  // The last run is printed only when its minutes are a number of at least 1.
  if (last.isNumber() && last.toFloat() >= 1)
    g.drawString("LAST SUCCESSFUL RUN: " + last.toString() + "m" + textOf(ga::GameClockLastS) + "s", 55, 136 + h);
  else
    g.drawString("LAST SUCCESSFUL RUN: NONE", 55, 136 + h);
}

}  // namespace scripts
