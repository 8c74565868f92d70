/*
 * Swaps the system pointer for a ship picture in one pass at scene start: choose the file, load
 * it, hide the pointer, scale the picture and attach it to the HUD. An update listener then moves
 * the attached copy to the mouse. Each step that can fail comes before the pointer is hidden.
 */
#include "scripts/options/Design_348_348_CursorSpaceMagick.h"

#include "orlinth/Engine.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "platform/display/Bitmap.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = Design_348_348_CursorSpaceMagick;

std::string Self::fileFor(const std::string& shipType) {
  // The match is exact and case-sensitive: "dagger" gives "Cursor_dagger.png", "Dagger" gives "".
  static const char* const known[] = {"balista", "dagger", "hammer", "staff", "knight", "shield", "sword"};
  for (const char* k : known)
    if (shipType == k) return "Cursor_" + shipType + ".png";
  return "";
}

void Self::init() {
  // The file name comes from the save: a ship type the game does not know names no file, and the system pointer
  // stays, since there is no picture to replace it with.
  const std::string file = fileFor(ga::get(ga::ShipType).toString());
  if (file.empty()) return;
  auto data = Script::getExternalImage(file);
  // Leaving before hideCursor keeps a visible pointer when the picture cannot be loaded.
  if (!data) return;
  Script::hideCursor();
  auto scaled = Script::resizeImage(data, orlinth::Engine::SCALE, orlinth::Engine::SCALE, false);
  put(_CursorImage, "_CursorImage", rt::Conv<decltype(scaled)>::to(scaled));
  auto placed = std::make_shared<orlinth::BitmapWrapper>(platform::Bitmap::create(scaled));
  put(_CursorInstance, "_CursorInstance", rt::Conv<decltype(placed)>::to(placed));
  Script::attachImageToHUD(placed, static_cast<int>(Script::getMouseX()), static_cast<int>(Script::getMouseY()));
  // For the first 100 ms the picture stays where it was attached.
  Script::runLater(100, whileAlive(this, [this] { put(_Started, "_Started", true); }));
  // The listener captures its own shared pointer, so the placed picture lives at least as long as
  // the listener.
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this, placed] {
                           if (!_Started) return;
                           Script::setXForImage(placed, Script::getMouseX());
                           Script::setYForImage(placed, Script::getMouseY());
                         }));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Cursor Image", &Self::_CursorImage, "image")
      .attr("Cursor Instance", &Self::_CursorInstance, "imageinstance")
      .attr("Started?", &Self::_Started, "boolean", false);
}

}  // namespace scripts
