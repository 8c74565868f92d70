// The mission-won ending's report (two pages, turned and left by a key or mouse release) and its backdrop.
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/story/ResultRecords.h"
#include "scripts/story/SceneEvents_6.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_6;

namespace {

// Wraps the shared coin flip for plain ids: both go in as rt::Value and the winner comes back
// through toInt.
int flip(int a, int b) { return Design_67_67_SceneStuff::_customBlock_Coin_Flip(rt::Value(a), rt::Value(b)).toInt(); }
// Picks one of four ids with three flips: a winner from each pair, then a flip between the
// winners. Repeating an id raises its share: the backdrop passes AmbientBackdropD twice, so the
// second pair yields it however that flip falls.
int flip(int a, int b, int c, int d) { return Design_67_67_SceneStuff::_customBlock_Coin_Flip(rt::Value(flip(a, b)), rt::Value(flip(c, d))).toInt(); }

// Backdrop colours as 0xRRGGBB. _customEvent_RandomColor draws the index with randomInt(0, 3), so
// adding or removing an entry means changing that bound too.
constexpr uint32_t kColors[] = {0x001719, 0x000219, 0x150019, 0x190A00};

constexpr struct {
  const char* type;
  int picture;
} kShips[] = {{"balista", 764}, {"dagger", 766}, {"hammer", 770}, {"staff", 768},
              {"knight", 1000}, {"shield", 1002}, {"sword", 1004}};

}  // namespace

// ---- the report ----

void Self::showReport() {
  // This opens two gates: until _StartText is true, draw paints nothing and press ignores input.
  put(_StartText, "_StartText", true);
  tweenNumber("_ScreenOpacity", 100, rt::Value(3.0), rt::Value("Expo.easeOut"));
  tweenNumber("_SquareOpacity", 70, rt::Value(2.0), rt::Value("Expo.easeOut"));
  // _customEvent_back_start refuses to leave while _saved is false, so the report can be read
  // before it can be left.
  Script::runLater(100, whileAlive(this, [this] { _customEvent_save(); }));
}

// _ShowEndText tells which page a release acts on. It turns true 1000 ms after the first accepted
// release (600 + 400), so releases before then cannot leave the scene.
void Self::press() {
  if (!_StartText) return;
  if (!_ShowEndText) _customEvent_SecondMission();
  else _customEvent_back_start();
}

// Turns the page by opacity alone: page one fades out over 1 s, and page two starts to rise at 600
// ms, so the two overlap briefly. _ShowEndText follows last, which is what lets the next release
// leave.
void Self::_customEvent_SecondMission() {
  tweenNumber("_ScreenOpacity", 0, rt::Value(1.0), rt::Value("Expo.easeOut"));
  Script::runLater(600, whileAlive(this, [this] {
                     tweenNumber("_SecondMissionOpacity", 100, rt::Value(1.0), rt::Value("Expo.easeOut"));
                     Script::runLater(400, whileAlive(this, [this] { put(_ShowEndText, "_ShowEndText", true); }));
                   }));
}

void Self::_customEvent_back_start() {
  // The scene switch starts 1600 ms after this point, and until then isTransitioning does not
  // cover it. _transitionstartedlocal fills that gap; without it each further release would queue
  // another switch.
  if (Script::isTransitioning() || !_saved || _transitionstartedlocal) return;
  put(_transitionstartedlocal, "_transitionstartedlocal", true);
  Script::runLater(1600, whileAlive(this, [] {
                     // A count of 1 leads to the credits and 2 to the start menu. A count that is
                     // not a number also goes to the start menu.
                     const bool first = ga::isNumber(ga::DragonsDefeated) && ga::number(ga::DragonsDefeated) <= 1;
                     if (first) switchSceneWithFades(story::CreditsScene, 1, 0xFFFFFF, 1, 0x000000);
                     else switchSceneWithFades(story::StartMenuScene, 1, 0xFFFFFF, 1, 0xFFFFFF);
                   }));
}

// Both pages are drawn on each call and share the same rows; only _ScreenOpacity and
// _SecondMissionOpacity decide which one is seen. A line added to either page must therefore be
// drawn under that page's alpha.
void Self::draw(orlinth::G& g) {
  if (!_StartText) return;
  using records::drawCentred;
  using records::plain;
  // The black sheet goes to the back layer and the text to the front one, so the dimming does not
  // cover the report.
  Script::setDrawingLayer(1, "back");
  g.fillColor = 0x000000;
  g.alpha = records::alphaOf(_SquareOpacity);
  g.fillRect(0, 0, Script::getScreenWidth(), Script::getScreenHeight());
  Script::setDrawingLayer(1, "front");

  g.alpha = records::alphaOf(_ScreenOpacity);
  g.setFont(Script::getFont(story::EndingTitleFont));
  // The text "null" means there is no second headline. When there is one, the first moves up from
  // -75 to -100 and the second takes -75, so the subtext at -55 keeps its place.
  if (_DeathText2 != "null") {
    drawCentred(g, plain(ga::DeathText), -100);
    drawCentred(g, _DeathText2, -75);
  } else {
    drawCentred(g, plain(ga::DeathText), -75);
  }
  g.setFont(Script::getFont(story::EndingSubtextFont));
  drawCentred(g, _SubText, -55);
  drawCentred(g, _Subtext2, -38);
  g.setFont(Script::getFont(story::ReportFont));
  const bool bets = ga::textIs(ga::GameMODE, "bets"), betWon = bets && ga::isTrue(ga::BEATEDBET);
  drawCentred(g, (betWon ? "BET WIN! REPUTATION: " : "REPUTATION: ") + plain(ga::Reputation), 0);
  drawCentred(g, "JUMPS MADE: " + plain(ga::AmountOfJUMPS), 20);
  drawCentred(g, "ENEMIES KILLED: " + plain(ga::EnemiesKilled), 40);
  drawCentred(g, "SCRAP IN BANK: " + plain(ga::ScrapBank), 60);
  drawCentred(g, "TOTAL SCRAP COLLECTED: " + plain(ga::TotalScrap), 80);
  if (_UnlockedShip) drawCentred(g, "NEW SHIP UNLOCKED: " + _ShipUnlocked, 100);

  // From here on the alpha is page two's. The blinking prompt is drawn under it as well, so it
  // stays unseen while page one is up.
  g.alpha = records::alphaOf(_SecondMissionOpacity);
  drawCentred(g, "Now that this mission is over,", -60);
  drawCentred(g, betWon ? "you will be assigned to chase another mothership (and bet)."
                 : bets ? "you will be assigned to chase another mothership (bet remains the same)."
                        : "you will be assigned to chase another mothership.",
              -40);
  drawCentred(g, "In recognition of your achievement, the Federation", -20);
  drawCentred(g, "has transferred " + rt::Value(_ScrapPrize).toString() + " scrap to your account.", 0);
  if (ga::textIs(ga::EndingType, "destroy") || ga::textIs(ga::EndingType, "peace")) {
    drawCentred(g, "Your ship and equipment remain unchanged.", 40);
  } else if (ga::textIs(ga::EndingType, "destroy_eject") || ga::textIs(ga::EndingType, "peace_eject")) {
    drawCentred(g, "Due to the destruction of your ship, the Federation will give you", 40);
    drawCentred(g, "another one at the beginning of the new mission, free of charge.", 60);
  }
  if (_blink) drawCentred(g, "-- PRESS ANY BUTTON TO CONTINUE --", 105);
}

// ---- the backdrop ----

void Self::_customEvent_RandomColor() {
  // The index and colour are kept as doubles, which hold 24-bit colours exactly, so the cast back
  // to int for the background loses nothing.
  put(_RandomColor, "_RandomColor", static_cast<double>(Script::randomInt(0, 3)));
  put(_BackgroundColor, "_BackgroundColor", static_cast<double>(kColors[static_cast<int>(_RandomColor)]));
}

// The colour must be drawn first, because the background call reads _BackgroundColor. The two
// nebula layers pick from separate ranges, 0 to 4 and 5 to 9, so they cannot show the same
// picture.
void Self::_customEvent_CreateAmbient() {
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  _customEvent_RandomColor();
  Script::setColorBackground(0x000000, static_cast<int>(_BackgroundColor));
  Script::addBackground("nebula " + std::to_string(Script::randomInt(0, 4)), "bg0", 0);
  put(_bg0velocity, "_bg0velocity", 0.0);
  put(_bg0velocityDefaut, "_bg0velocityDefaut", _bg0velocity);
  Script::setScrollSpeedForBackground(1, "bg0", 0, _bg0velocity);
  Script::addBackground("nebula " + std::to_string(Script::randomInt(5, 9)), "bg1", 2);
  put(_bg1velocity, "_bg1velocity", 0.0);
  put(_bg1velocityDefaut, "_bg1velocityDefaut", _bg1velocity);
  Script::setScrollSpeedForBackground(1, "bg1", 0, _bg1velocity);
  const char* layer = "ambient_back";
  for (int i = 0; i < 64; ++i)
    createOnLayer(res::actor::AmbientBackdropA, Script::randomInt(1, std::floor(w)),
                  Script::randomInt(1, std::floor(h)), layer);
  for (int i = 0; i < 3; ++i)
    createOnLayer(flip(res::actor::AmbientBackdropB, res::actor::AmbientBackdropC, res::actor::AmbientBackdropD,
                       res::actor::AmbientBackdropD),
                  w / 2, h / 2, layer);
  for (int i = 0; i < 2; ++i)
    createOnLayer(flip(res::actor::AmbientBackdropC, res::actor::AmbientBackdropE), 2, h / 2, layer);
  if (ga::textIs(ga::AmbientType, "meteors")) {
    // AmbientMeteorB has to win both flips to appear, while AmbientMeteorA can win either. With
    // even flips B comes once in four, or about two of these nine.
    for (int i = 0; i < 9; ++i)
      createOnLayer(Design_67_67_SceneStuff::_customBlock_Coin_Flip(
                        rt::Value(flip(res::actor::AmbientMeteorA, res::actor::AmbientMeteorB)),
                        rt::Value(res::actor::AmbientMeteorA))
                        .toInt(),
                    w / 2, h / 2, layer);
    for (int i = 0; i < 5; ++i) createOnLayer(res::actor::AmbientMeteorA, 2, h / 2, layer);
  } else if (ga::textIs(ga::AmbientType, "nebula")) {
    createOnLayer(res::actor::AmbientNebula, 0, 0, layer);
  } else if (ga::textIs(ga::AmbientType, "wreckage")) {
    // AmbientWreckC enters only at the outer flip, so with even flips it takes half of the nine
    // and the other two wrecks a quarter each.
    for (int i = 0; i < 9; ++i)
      createOnLayer(Design_67_67_SceneStuff::_customBlock_Coin_Flip(
                        rt::Value(flip(res::actor::AmbientWreckA, res::actor::AmbientWreckB)),
                        rt::Value(res::actor::AmbientWreckC))
                        .toInt(),
                    w / 2, h / 2, layer);
    for (int i = 0; i < 5; ++i) createOnLayer(flip(res::actor::AmbientWreckA, res::actor::AmbientWreckB), 2, h / 2, layer);
  }
}

// Stops at the first matching type; a ship type outside the table leaves the backdrop without a
// ship.
void Self::_customEvent_CreateCutsceneShips() {
  for (const auto& s : kShips)
    if (ga::textIs(ga::ShipType, s.type)) {
      createOnLayer(s.picture, 0, 0, "back");
      return;
    }
}

}  // namespace scripts
