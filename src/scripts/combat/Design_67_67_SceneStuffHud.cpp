// "Scene Stuff", its drawing part: the combat HUD (dock images, read-outs, blink flags, board tint, death prompt)
// and the tile scanner's box.
#include <algorithm>
#include <cmath>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/actor/Group.h"
#include "platform/display/Bitmap.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;

namespace {

// The attribute in the standard text form: whole numbers without a point, a missing one as "null".
std::string textOf(const ga::Attribute& name) { return ga::get(name).toString(); }

// A missing font measures as 0, so the callers' arithmetic still works and the text is placed as
// if it had no width.
double widthIn(const std::string& text, const orlinth::FontPtr& font) {
  return font ? app::TextUtils::getTextWidth(text, *font) : 0.0;
}

// Gives null when the event carries no argument. Both drawing methods leave at once on null,
// before they touch any attribute.
orlinth::G* drawingContext(rt::Args a) { return a.empty() ? nullptr : a[0].as<orlinth::G>().get(); }

// The image file of the ship type with the suffix, scaled to the screen and placed on "interface_front" behind
// what the layer already shows.
void placeDock(const std::string& suffix, double x, rt::Value& image, rt::Value& placed) {
  // When no image data comes back, the wrapper stays null, both output values are still
  // overwritten and nothing is attached to the layer.
  auto data = Script::resizeImage(Script::getExternalImage(ga::text(ga::ShipType) + suffix), orlinth::Engine::SCALE,
                                  orlinth::Engine::SCALE, false);
  image = rt::Conv<decltype(data)>::to(data);
  auto wrapper = data ? std::make_shared<orlinth::BitmapWrapper>(platform::Bitmap::create(data)) : nullptr;
  placed = rt::Conv<decltype(wrapper)>::to(wrapper);
  if (wrapper) Script::attachImageToLayer(wrapper, 1, "interface_front", static_cast<int>(x), 0, Script::BACK);
}

}  // namespace

// placeDock assigns both fields through references and so bypasses put, which is why each change
// is announced here by hand. _downDockY has to be set before this event runs, as the two
// reputation actors take their height from it.
void Self::_customEvent_CreateImageHUD() {
  placeDock("_Dock.png", 480, _DockImage, _DockInstance);
  propertyChanged("_DockImage", _DockImage);
  propertyChanged("_DockInstance", _DockInstance);
  placeDock("_downDock.png", -1, _downDockImage, _downDockInstance);
  propertyChanged("_downDockImage", _downDockImage);
  propertyChanged("_downDockInstance", _downDockInstance);
  createOnLayer(ids::ReputationTip, 16, _downDockY, "interface_front");
  createOnLayer(ids::ReputationReadout, 116, _downDockY, "interface_front");
}

// The threshold depends on the maximum. With a maximum of 5 the hull blinks at 1 or less, but with
// a maximum of 1 a hull of 1 is full, so it blinks only at 0. A current value that is not a number
// turns the flag off; a maximum that is not a number leaves the flag as it was.
void Self::updateBlinkFlags() {
  const bool hullKnown = ga::isNumber(ga::ShipHull);
  const double hull = ga::number(ga::ShipHull);
  if (ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) >= 2) put(_BlinkHULL, "_BlinkHULL", hullKnown && hull <= 1);
  else if (ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) <= 1)
    put(_BlinkHULL, "_BlinkHULL", hullKnown && hull <= 0);
  const bool energyKnown = ga::isNumber(ga::ShipEnergy);
  const double energy = ga::number(ga::ShipEnergy);
  // A cap below 2 blinks on an empty energy, as the hull does for a maximum of 1.
  if (ga::isNumber(ga::ShipEnergyCap) && ga::number(ga::ShipEnergyCap) >= 2)
    put(_BlinkEMP, "_BlinkEMP", energyKnown && energy <= 1);
  else if (ga::isNumber(ga::ShipEnergyCap))
    put(_BlinkEMP, "_BlinkEMP", energyKnown && energy <= 0);
}

// The last bracket is opened here and closed by _TurnsLeftText, which carries its own "]". drawHud
// must therefore refresh that text first: 3 turns left gives "TURN: [3]", a boss stage gives
// "TURN: [LOCKED]".
std::string Self::hudLeftText() const {
  return "REPUTATION: " + app::TextUtils::processNumber(ga::number(ga::Reputation), ".") + " [x" + textOf(ga::COMBO) +
         "] | JUMP: [" + textOf(ga::JumpNumber) + "] | TURN: [" + _TurnsLeftText;
}

void Self::drawHud(rt::Args a) {
  orlinth::G* g = drawingContext(a);
  if (!g) return;
  updateBlinkFlags();
  const double sw = Script::getSceneWidth(), sh = Script::getSceneHeight();
  // The ship's colour tints the whole scene at 15 percent on its own layer. Alpha goes back to 1
  // before the read-outs, which would otherwise be drawn with the tint's alpha.
  g->alpha = 0.15;
  g->fillColor = static_cast<uint32_t>(_Shipcolor);
  Script::setDrawingLayer(1, "opacity");
  g->fillRect(0, 0, sw, sh);
  put(_TurnsLeftText, "_TurnsLeftText", ga::textIs(ga::BossAmbient, "null") ? textOf(ga::TurnsLeft) + "]" : "LOCKED]");
  g->alpha = 1.0;
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  const auto hud = Script::getFont(ids::HudFont);
  g->setFont(hud);
  g->drawString(hudLeftText(), 18, _downDockY);

  // The right group ends 8 pixels left of the dock's anchor: each piece stands before the pieces to its right.
  const std::string energy = "ENERGY: " + textOf(ga::ShipEnergy) + "/" + textOf(ga::ShipEnergyCap);
  const std::string hull = "HULL: " + textOf(ga::ShipHull) + "/" + textOf(ga::ShipHullMAX);
  const std::string scrap = "SCRAP: " + textOf(ga::Scrap);
  // The measure is the piece plus all that stands to its right, taken in the font just set. If the
  // energy text is 100 wide, it starts 108 left of the anchor; a separator 10 wide then starts at
  // 118 and ends where the energy begins. A new piece must be added to the measure of each piece
  // on its left.
  const auto piece = [&](const orlinth::FontPtr& font, const std::string& text, const std::string& measure) {
    g->setFont(font);
    g->drawString(text, _downDockX - (widthIn(measure, g->font) + 8), _downDockY);
  };
  piece(_FontEMP, energy, energy);
  piece(hud, " | ", " | " + energy);
  piece(_FontHULL, hull, hull + " | " + energy);
  piece(hud, " | ", " | " + hull + " | " + energy);
  piece(Script::getFont(ids::HighlightFont), scrap, scrap + " | " + hull + " | " + energy);

  // The rest is the death prompt, drawn over the normal read-outs once _DIEDCONTINUE is set. The
  // player's ship is hidden on each such draw unless the game is paused, while the text itself
  // shows only in the _Blink half of the cycle.
  if (!_DIEDCONTINUE) return;
  if (!gamePaused()) forLiveMembers(ids::PlayerGroup, [](const ActorPtr& s) { s->disableActorDrawing(); });
  g->setFont(Script::getFont(ids::ReportFont));
  if (!_Blink) return;
  static const std::string prompt = "-- PRESS ANY BUTTON TO CONTINUE --";
  g->drawString(prompt, sw * 0.5 - widthIn(prompt, g->font) * 0.5, sh * 0.5 - fontHeight(g->font) * 0.5);
}

// ---- the tile scanner ----

void Self::_customEvent_get_info_on_tile() {
  // The scan works in three passes over what lies under the mouse: enemies, dangers, loot. Each
  // category that finds something adds one to _SCANtileLines, which drawScannerBox uses for the
  // box height and the rows, so the count has to restart at 0 with the texts.
  put(_ENEMIESCANTEXT, "_ENEMIESCANTEXT", std::string());
  put(_DANGERSCANTEXT, "_DANGERSCANTEXT", std::string());
  put(_LOOTSCANTEXT, "_LOOTSCANTEXT", std::string());
  put(_SEPARATOR, "_SEPARATOR", std::string("/"));
  put(_SCANtileLines, "_SCANtileLines", 0.0);
  put(_EnemiesonTILE, "_EnemiesonTILE", 0.0);
  // The behaviour is checked before its field is read, because the enemy group also holds actors
  // without it. A value that is not a boolean counts as no mine.
  const auto isMine = [](const ActorPtr& a) {
    if (!a->hasBehavior(Design_43_43_PiratesShips::NAME)) return false;  // a boss's engine or battery
    const rt::Value v = a->getValue(orlinth::field<&Design_43_43_PiratesShips::_IsaMine>);
    return v.isBool() && v.boolValue();
  };
  const auto text = [](const ActorPtr& a, const char* key) { return a->getActorValue(key).toString(); };
  const auto under = [](int group, auto f) {
    forLiveMembers(group, [&](const ActorPtr& a) {
      if (a->isMouseOver()) f(a);
    });
  };

  // Mines are left out here and listed as dangers below. The first ship opens the line, as in
  // "ENEMY: [3H/2E]"; the second turns the label into "ENEMIES:". From the fifth ship on the count
  // still rises but the text no longer grows.
  under(ids::EnemyShips, [&](const ActorPtr& a) {
    if (isMine(a)) return;
    put(_EnemiesonTILE, "_EnemiesonTILE", _EnemiesonTILE + 1);
    const std::string entry = "[" + text(a, "hull") + "H" + _SEPARATOR + text(a, "energy") + "E]";
    if (_EnemiesonTILE == 1) {
      put(_SCANtileLines, "_SCANtileLines", _SCANtileLines + 1);
      put(_ENEMIESCANTEXT, "_ENEMIESCANTEXT", "ENEMY: " + entry);
    } else if (_EnemiesonTILE == 2) {
      std::string t = _ENEMIESCANTEXT;
      if (auto at = t.find("ENEMY:"); at != std::string::npos) t.replace(at, 6, "ENEMIES:");
      put(_ENEMIESCANTEXT, "_ENEMIESCANTEXT", t + ", " + entry);
    } else if (_EnemiesonTILE <= 4) {
      put(_ENEMIESCANTEXT, "_ENEMIESCANTEXT", _ENEMIESCANTEXT + ", " + entry);
    }
  });

  put(_DangersonTILE, "_DangersonTILE", 0.0);
  // The tail brings its own closing bracket. The counter runs on through shots, explosions and
  // ships, so the limit applies to the running total and not to one kind: after four shots an
  // explosion is still listed as the fifth entry, but after five shots it is the sixth and is
  // dropped.
  const auto danger = [this](const std::string& tail, double limit) {
    put(_DangersonTILE, "_DangersonTILE", _DangersonTILE + 1);
    if (_DangersonTILE == 1) {
      put(_SCANtileLines, "_SCANtileLines", _SCANtileLines + 1);
      put(_DANGERSCANTEXT, "_DANGERSCANTEXT", "DANGER: [" + tail);
    } else if (_DangersonTILE == 2) {
      std::string t = _DANGERSCANTEXT;
      if (auto at = t.find("DANGER:"); at != std::string::npos) t.replace(at, 7, "DANGERS:");
      put(_DANGERSCANTEXT, "_DANGERSCANTEXT", t + ", [" + tail);
    } else if (_DangersonTILE <= limit) {
      put(_DANGERSCANTEXT, "_DANGERSCANTEXT", _DANGERSCANTEXT + ", [" + tail);
    }
  };
  // A damage that is missing, not a number or below 1 does not count. Such a shot is then labelled
  // as a missile, and such a ship is no danger at all.
  const auto hurts = [](const ActorPtr& a) {
    const rt::Value d = a->getActorValue("damage");
    return d.isNumber() && d.toFloat() >= 1;
  };
  under(ids::EnemyShots, [&](const ActorPtr& a) { danger(hurts(a) ? text(a, "damage") + "DMG]" : "MISSILE]", 4); });
  under(ids::Explosions, [&](const ActorPtr& a) { danger(text(a, "damage") + "DMG]", 5); });
  // A ship that is no mine but has damage of 1 or more appears twice, in the enemy line and here.
  under(ids::EnemyShips, [&](const ActorPtr& a) {
    if (isMine(a)) danger("MINE]", 5);
    else if (hurts(a)) danger(text(a, "damage") + "DMG]", 5);
  });

  const auto amount = [](const ActorPtr& a, const char* key) {
    const rt::Value v = a->getActorValue(key);
    return v.isNull() ? 0.0 : ga::finite(Script::asNumber(v));
  };
  // The text is rebuilt from the running total at each pickup, so 2 and 3 scrap read "[5 SCRAP]".
  // _SCRAPTILETEXT and _ENERGYSCANTEXT are not cleared at the start of a scan; they are used below
  // only when their total is at least 1, and then they have just been rewritten.
  put(_ScrapinTILE, "_ScrapinTILE", 0.0);
  under(ids::ScrapPickups, [&](const ActorPtr& a) {
    put(_ScrapinTILE, "_ScrapinTILE", amount(a, "scrap") + _ScrapinTILE);
    put(_SCRAPTILETEXT, "_SCRAPTILETEXT", _ScrapinTILE >= 1 ? "[" + rt::formatNumber(_ScrapinTILE) + " SCRAP]" : "");
  });
  put(_EnergyonTILE, "_EnergyonTILE", 0.0);
  under(ids::EnergyPickups, [&](const ActorPtr& a) {
    put(_EnergyonTILE, "_EnergyonTILE", amount(a, "energy") + _EnergyonTILE);
    put(_ENERGYSCANTEXT, "_ENERGYSCANTEXT", _EnergyonTILE >= 1 ? "[" + rt::formatNumber(_EnergyonTILE) + "E]" : "");
  });

  put(_LOOTSCANTEXT, "_LOOTSCANTEXT", std::string());
  const double s = _ScrapinTILE, e = _EnergyonTILE;
  // With both kinds present the two texts are rebuilt with one bracket each, so that they join
  // into a single entry such as "LOOT: [5 SCRAP/2E]" and take one line.
  if (s >= 1 && e >= 1) {
    put(_SCANtileLines, "_SCANtileLines", _SCANtileLines + 1);
    put(_SCRAPTILETEXT, "_SCRAPTILETEXT", "[" + rt::formatNumber(s) + " SCRAP");
    put(_ENERGYSCANTEXT, "_ENERGYSCANTEXT", rt::formatNumber(e) + "E]");
    put(_LOOTSCANTEXT, "_LOOTSCANTEXT", "LOOT: " + _SCRAPTILETEXT + "/" + _ENERGYSCANTEXT);
  } else if (s >= 1) {
    put(_SCANtileLines, "_SCANtileLines", _SCANtileLines + 1);
    put(_LOOTSCANTEXT, "_LOOTSCANTEXT", "LOOT: " + _SCRAPTILETEXT);
  } else if (e >= 1) {
    put(_SCANtileLines, "_SCANtileLines", _SCANtileLines + 1);
    put(_LOOTSCANTEXT, "_LOOTSCANTEXT", "LOOT: " + _ENERGYSCANTEXT);
  }

  const auto hud = Script::getFont(ids::HudFont);
  put(_LONGESTSCANText, "_LONGESTSCANText", 0.0);
  put(_LONGESTSCANText, "_LONGESTSCANText",
      std::max({widthIn(_ENEMIESCANTEXT, hud), widthIn(_DANGERSCANTEXT, hud), widthIn(_LOOTSCANTEXT, hud)}));
}

void Self::drawScannerBox(rt::Args a) {
  orlinth::G* g = drawingContext(a);
  if (!g || gamePaused() || ga::isTrue(ga::NoToolTip) || !ga::textIs(ga::EventType, "null") || !ga::isTrue(ga::Scanner) ||
      !ga::textIs(ga::ScannerMode, "on"))
    return;
  const int tile = Script::getTileWidth();
  const double mx = Script::getMouseX(), my = Script::getMouseY();
  // The width test scales the scene to tiles of 32: a scene 640 wide with tiles of 64 accepts a
  // mouse x below 320. A tile width of 0 is ruled out first because it is the divisor.
  if (tile <= 0 || !(mx < static_cast<double>(Script::getSceneWidth()) / tile * 32)) return;
  // The scan must run before the lines and the longest width are read below. It walks several
  // actor groups, so it comes after the cheaper tests.
  _customEvent_get_info_on_tile();
  if (_SCANtileLines == 0) return;
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  const auto hud = Script::getFont(ids::HudFont);
  g->setFont(hud);
  // The line count is copied because _SCANtileLines gets a new meaning further down.
  const double L = _LONGESTSCANText, n = _SCANtileLines, h = fontHeight(hud);
  // The box stands left of the mouse, its right edge 16 pixels away, with the text 3 pixels
  // inside, and half the height of n lines above the mouse.
  put(_BoxTextX, "_BoxTextX", mx - (21 + L));
  put(_BoxTextY, "_BoxTextY", my - h * n * 0.5 + 1);
  put(_TextX, "_TextX", mx - (18 + L));
  put(_TextY, "_TextY", my - h * n * 0.5 - 1);
  // Too near the left edge, box and text move to the right of the mouse. With a width of 100 and
  // the mouse at 90, below 121, the box starts at 112 and the text at 116.
  if (mx < 21 + L) {
    put(_BoxTextX, "_BoxTextX", mx + 22);
    put(_TextX, "_TextX", mx + 26);
  }
  // From here _SCANtileLines holds the index of the last row, n - 1, and _ScanBOXsize the height
  // added to one line: one line gives 1 font height, two give 1.5, three give 2.05.
  if (n == 1) {
    put(_ScanBOXsize, "_ScanBOXsize", 0.0);
    put(_SCANtileLines, "_SCANtileLines", 0.0);
  } else if (n == 2) {
    put(_ScanBOXsize, "_ScanBOXsize", 0.25 * n);
    put(_SCANtileLines, "_SCANtileLines", n - 1);
  } else {
    put(_ScanBOXsize, "_ScanBOXsize", 0.35 * n);
    put(_SCANtileLines, "_SCANtileLines", n - 1);
  }
  g->alpha = 0.85;
  g->fillRoundRect(_BoxTextX, _BoxTextY, 5 + L, h * (1 + _ScanBOXsize), 7);
  g->alpha = 1.0;
  const double m = _SCANtileLines;
  g->drawString(_ENEMIESCANTEXT, _TextX, _TextY);
  const auto dangerFont = Script::getFont(ids::ScanDangerFont);
  g->setFont(dangerFont);
  // Rows are half a font height plus 1 apart. Dangers take the top row when there are no enemies
  // and otherwise the second: with two lines m is 1 and the offset is p, with three m is 2 and m -
  // 1 gives p again.
  double p = fontHeight(g->font) * 0.5 + 1;
  double dangerY = _TextY + p * m;
  if (_EnemiesonTILE <= 0 && _DangersonTILE >= 1) dangerY = _TextY;
  else if (_EnemiesonTILE >= 1 && _DangersonTILE >= 1) dangerY = m >= 2 ? _TextY + p * (m - 1) : _TextY + p * m;
  g->drawString(_DANGERSCANTEXT, _TextX, dangerY);
  g->setFont(hud);
  // The step is taken anew because the danger font may differ in height. Loot goes on the last
  // row; a category without a find draws an empty text.
  p = fontHeight(g->font) * 0.5 + 1;
  g->drawString(_LOOTSCANTEXT, _TextX, _TextY + p * m);
}

}  // namespace scripts
