// The death report's screen: the outcome's texts, the wreck, what destroyed the ship and the run's figures.
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/story/ResultRecords.h"
#include "scripts/story/SceneEvents_3.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = SceneEvents_3;

namespace {

// One of four lines: a flip within each pair, then one between the pairs.
std::string oneOfFour(const char* a, const char* b, const char* c, const char* d) {
  // All three flips are made each time and one result is dropped: if the first pair gives b and
  // the second c, the last flip decides between b and c.
  const rt::Value first = Design_67_67_SceneStuff::_customBlock_Coin_Flip(rt::Value(a), rt::Value(b));
  const rt::Value second = Design_67_67_SceneStuff::_customBlock_Coin_Flip(rt::Value(c), rt::Value(d));
  return Design_67_67_SceneStuff::_customBlock_Coin_Flip(first, second).toString();
}
// Each line breaks off where a line of makerLine goes on. The two are picked independently, so all
// 16 pairs must read as one sentence; a new line here has to fit every maker.
std::string bottleLine() {
  return oneOfFour("Leading to the destruction of the last bottle of", "Destroying as well the last bottle of",
                   "Destroying the last bottle of", "And destroying the last");
}
std::string makerLine() {
  return oneOfFour("vodka made by vodka master, \"The Grey Elk\"!", "beer made by Maskel, the master brewer!",
                   "drink made by master bartender, Wex!", "wine made by Don Tarbecko III, the wine master.");
}
std::string debtLine() {
  return Design_67_67_SceneStuff::_customBlock_Coin_Flip(
             rt::Value("Being transferred to the maintenance sector to pay your debt."),
             rt::Value("Being transferred to the cleaning sector to pay your debt."))
      .toString();
}

// Maps the ShipType text to the actor type of its wreck. A ship type without a row gets no wreck.
constexpr struct {
  const char* type;
  int wreck;
} kWrecks[] = {{"balista", 791}, {"dagger", 793}, {"hammer", 795}, {"staff", 797},
               {"knight", 994},  {"shield", 996}, {"sword", 998}};

}  // namespace

// Turns EndingType into the report's texts. The names are compared whole, so "death" does not
// catch "death_bets", and an ending not listed falls through to the explosion text. The headline
// goes to the DeathText attribute and the other lines to this sheet's fields; draw reads both
// places.
void Self::chooseTexts() {
  const std::string ending = ga::text(ga::EndingType);
  const auto set = [this](const char* headline, const char* second, std::string sub, std::string sub2) {
    ga::set(ga::DeathText, headline);
    // A null second line leaves _DeathText2 as it was; with its default "null", draw shows a
    // single headline.
    if (second) put(_DeathText2, "_DeathText2", std::string(second));
    put(_SubText, "_SubText", std::move(sub));
    put(_Subtext2, "_Subtext2", std::move(sub2));
  };
  if (ending == "death") {
    set("YOU DIED IN THE MIDDLE OF THE JUMP", nullptr, bottleLine(), makerLine());
  } else if (ending == "death_bets") {
    set("YOU EJECTED SUCCESSFULLY", nullptr, "But was rescued by a team of gamblers who confiscated all your Scrap!",
        debtLine());
  } else if (ending == "death_strangely_conserved") {
    set("YOU DIE IN A SUDDEN EXPLOSION", "CAUSED BY THE SHIP YOU WERE ANALYZING", bottleLine(), makerLine());
  } else if (ending == "bankruptcy") {
    set("YOU EJECTED SUCCESSFULLY", nullptr,
        "But didn't had scrap enough or a high Rank to request another ship.", debtLine());
  } else if (ending == "death_engine") {
    set("YOU DIED IN THE MIDDLE OF THE JUMP", "TRYING TO BREAK INTO THE MOTHERSHIP!", bottleLine(), makerLine());
  } else if (ending == "death_boss") {
    set("YOU DIED INSIDE THE MOTHERSHIP", nullptr,
        "A message is transmitted by the Federation channels, telling all pilots",
        "to take a drink in your honor. Not all have come this far.");
  } else {
    set("YOUR SHIP EXPLODED AND YOU DIED", nullptr, bottleLine(), makerLine());
  }
}

void Self::_customEvent_CreateDeadShips() {
  for (const auto& w : kWrecks)
    if (ga::textIs(ga::ShipType, w.type)) {
      createOnLayer(w.wreck, 0, 0, "back");
      return;
    }
}

// Opens the gate that draw checks, then fades the report in.
void Self::showReport() {
  put(_ShowEndText, "_ShowEndText", true);
  const double scale = orlinth::Engine::SCALE;
  auto font = Script::getFont(story::ReportFont);
  // The font height is divided by the engine scale to match the scene's units, and a missing font
  // counts as 0. With a height of 32 and a scale of 2, h is 16 and the picture sits 8 + 21 = 29
  // above the middle.
  const double h = font ? font->getHeight() / scale : 0;
  const double w = Script::getSceneWidth(), sh = Script::getSceneHeight();
  if (ActorPtr killer = createOnLayer(story::KillerPicture, w / 2 + 28, sh / 2 - h / 2 - 21, "front"))
    killer->setAnimation(records::plain(ga::KillerActorName));
  // The tweens find their fields by name, so the strings must follow any renaming. The square
  // stops at 70, below the text's 100.
  tweenNumber("_ScreenOpacity", 100, rt::Value(2.0), rt::Value("Expo.easeOut"));
  tweenNumber("_SquareOpacity", 70, rt::Value(2.0), rt::Value("Expo.easeOut"));
}

void Self::draw(orlinth::G& g) {
  // The listener is attached from init on, so until showReport has run there must be nothing to
  // draw.
  if (!_ShowEndText) return;
  using records::drawCentred;
  // The dark square goes on the back layer and the text on the front one; the layer has to be set
  // before the drawing it applies to.
  Script::setDrawingLayer(1, "back");
  g.fillColor = 0x000000;
  g.alpha = records::alphaOf(_SquareOpacity);
  g.fillRect(0, 0, Script::getScreenWidth(), Script::getScreenHeight());
  Script::setDrawingLayer(1, "front");
  g.alpha = records::alphaOf(_ScreenOpacity);
  g.setFont(Script::getFont(story::EndingTitleFont));
  const std::string headline = ga::get(ga::DeathText).toString();
  // The lower headline is at -95 in both layouts and a second one is added above it at -120, so
  // the sub text at -75 keeps its place.
  if (_DeathText2 == "null") {
    drawCentred(g, headline, -95);
  } else {
    drawCentred(g, headline, -120);
    drawCentred(g, _DeathText2, -95);
  }
  if (_SubText != "null") {
    g.setFont(Script::getFont(story::EndingSubtextFont));
    drawCentred(g, _SubText, -75);
  }
  // Uses the font set for the first sub text; chooseTexts fills both lines, so that font is in
  // place.
  if (_Subtext2 != "null") drawCentred(g, _Subtext2, -58);
  g.setFont(Script::getFont(story::ReportFont));
  drawCentred(g, "DESTROYED BY: ", 0, 64);
  // The figures are 20 apart, from 45 to 125, and the prompt is at 150, so one more row means
  // moving the prompt.
  drawCentred(g, "REPUTATION: " + records::grouped(ga::number(ga::Reputation)), 45);
  drawCentred(g, "JUMPS MADE: " + records::plain(ga::AmountOfJUMPS), 65);
  drawCentred(g, "ENEMIES KILLED: " + records::plain(ga::EnemiesKilled), 85);
  drawCentred(g, "TOTAL SCRAP COLLECTED: " + records::plain(ga::TotalScrap), 105);
  drawCentred(g, "TIME: " + records::runTimeText(), 125);
  if (_blink) drawCentred(g, "-- PRESS ANY BUTTON TO CONTINUE --", 150);
}

}  // namespace scripts
