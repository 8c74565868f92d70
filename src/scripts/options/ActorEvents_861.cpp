/*
 * Prepares the panel undrawn, shows it after half a second and then starts the opening inherited
 * from MenuPanel. The overrides for creating and recycling the buttons share one table, so a row
 * added there is handled by both. The build label has its own drawing listener and does not wait
 * for the opening.
 */
#include "scripts/options/ActorEvents_861.h"

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Font.h"
#include "platform/steam/SteamWrap.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_861;
using namespace options;

namespace {
// The column below the panel's top edge: the volumes, then the display switches and the reset button, then the
// close button, each group 22.5 pixels below the last.
constexpr Self::Row kButtons[] = {
    {GlobalVolumeButton, 15},       {MusicVolumeButton, 30},       {SoundsVolumeButton, 45},
    {ShadersToggleButton, 67.5},    {FullscreenToggleButton, 82.5}, {ResetDataButton, 97.5},
    {CloseOptionsButton, 120},
};
}  // namespace

void Self::init() {
  if (!actor) return;
  // Steam is asked once, here; the label keeps this answer for the panel's whole life.
  put(_buildnumber, "_buildnumber",
      std::string(platform::steam::SteamWrap::isSteamRunning() ? "[build 299 | STEAM]" : "[build 299]"));
  actor->disableActorDrawing();
  later(500, [this] {
    // The actor can be gone by the time the delay ends.
    if (!actor) return;
    actor->enableActorDrawing();
    _customEvent_MenuIN();
  });
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) drawBuildLabel(*g);
                         }));
}

void Self::drawBuildLabel(orlinth::G& g) {
  g.translateToScreen();
  auto font = Script::getFont(HudFont);
  g.setFont(font);
  // Subtracting the text's size puts its end at the right and bottom edges. The font height is
  // divided by the engine scale, the measured width is used as it comes. Without a font both are
  // 0.
  const double w = font ? app::TextUtils::getTextWidth(_buildnumber, *font) : 0;
  const double h = font ? font->getHeight() / orlinth::Engine::SCALE : 0;
  g.drawString(_buildnumber, Script::getSceneWidth() - w, Script::getSceneHeight() - h);
}

void Self::createButtons() { createRows(kButtons, 3, StatsLayer); }
void Self::killButtons() { recycleRows(kButtons); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(861, Self::NAME);
  Self::declare(c, true).attr("build number", &Self::_buildnumber, "text", std::string("[build ]"));
}

}  // namespace scripts
