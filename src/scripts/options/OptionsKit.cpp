/*
 * Holds the helpers that the options screens share: turning volume attributes into channel
 * volumes, saving the options, and measuring and drawing tooltips. The volume and save functions
 * take no values but read the game attributes, so a caller must set the attribute first and then
 * call them. The tooltip functions measure and draw with the same font, which keeps the box fitted
 * to its text.
 */
#include "scripts/options/OptionsKit.h"

#include <algorithm>
#include <cctype>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Font.h"
#include "runtime/Function.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"

namespace scripts::options {

using orlinth::Script;

bool inScene(const char* name) { return Script::getCurrentSceneName() == name; }

// Turns a percentage into a fraction: 75 gives 0.75, while 130 is held at 1 and -5 at 0.
double volumeFraction(const ga::Number& attribute) { return std::clamp(ga::number(attribute) / 100, 0.0, 1.0); }

void applyMasterVolume() { Script::setVolumeForAllSounds(volumeFraction(ga::GlobalVolume)); }

void applyMusicVolume() {
  // Music has channels 0 and 1, sounds have 2 to 30. The ranges must not overlap, or the later
  // call would overwrite the other's volume.
  for (int channel = 0; channel <= 1; ++channel) Script::setVolumeForChannel(volumeFraction(ga::MusicVolume), channel);
}

void applySoundsVolume() {
  for (int channel = 2; channel <= 30; ++channel)
    Script::setVolumeForChannel(volumeFraction(ga::SoundsVolume), channel);
}

void saveOptions() {
  static constexpr ga::Attribute names[] = {ga::GlobalVolume,      ga::MusicVolume, ga::SoundsVolume, ga::ShadersOnOff,
                                            ga::FullscreenONOFF, ga::ISFullSCREEN};
  auto options = rt::newMap();
  for (const ga::Attribute& name : names) {
    rt::Value v = ga::get(name);
    // An attribute without a value is left out of the map instead of being passed on as null.
    if (!v.isNull()) options->set(rt::Value(name.name()), v);
  }
  Script::saveAttributes("mySave", options, rt::Value(rt::fn([](bool ok) {
                           if (!ok) routines::showCouldNotSave();
                         })));
}

double tipFontHeight() {
  auto f = Script::getFont(TooltipFont);
  return f ? f->getHeight() / orlinth::Engine::SCALE : 0;
}

double tipTextWidth(const std::string& text) {
  auto f = Script::getFont(TooltipFont);
  return f ? app::TextUtils::getTextWidth(text, *f) : 0;
}

void useTipFont(orlinth::G& g) {
  auto f = Script::getFont(TooltipFont);
  // The font is set only when it differs from the one in use.
  if (f && g.font != f) g.setFont(f);
}

void drawTip(orlinth::G& g, const Tip& tip) {
  const double fh = tipFontHeight();
  useTipFont(g);
  g.alpha = tip.boxAlpha;
  // For a font height of 10 and a top edge of 100, the box is 13 high and the two lines are drawn
  // at 97.5 and 103.5.
  g.fillRoundRect(tip.bx, tip.by, tipTextWidth(tip.widthText) + 5, 1.3 * fh, 7);
  g.alpha = 1.0;
  g.drawString(tip.line1, tip.tx, tip.by - 0.25 * fh);
  g.drawString(tip.line2, tip.tx, tip.by + 1 + 0.25 * fh);
}

std::string betText() {
  std::string name = textOf(ga::BetCurrentName);
  // The lambda takes an unsigned char because toupper is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return "[BEAT " + name + ": " + app::TextUtils::processNumber(ga::number(ga::BetCurrentTopRep), ".") + "]";
}

std::string textOf(const ga::Attribute& attribute) { return ga::get(attribute).toString(); }

}  // namespace scripts::options
