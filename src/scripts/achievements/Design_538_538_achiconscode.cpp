/*
 * Draws an achievement icon with its texts, either as a timed pop-up or as a row of the statistics
 * list. init picks the mode from the scene's name, and the pop-up mode also sets the icon's place
 * in the stack and its lifetime. The id arrives through the actor value "type"; it is read after a
 * short wait, and set_text then looks up the title, the description and the unlocked state. draw
 * runs on its own listener and works with empty texts until then.
 */
#include "scripts/achievements/Design_538_538_achiconscode.h"

#include <algorithm>
#include <cctype>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/ScriptActors.h"
#include "orlinth/behavior/ScriptScenes.h"
#include "orlinth/behavior/ScriptSounds.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/achievements/AchievementIds.h"
#include "scripts/achievements/AchievementTable.h"
#include "scripts/achievements/Design_536_536_achievements.h"

namespace scripts {

using orlinth::Script;
using Self = Design_538_538_achiconscode;
namespace ach = achievements;

namespace {
std::string upper(std::string s) {
  // std::toupper is undefined for negative values other than EOF, so each character goes in as an
  // unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

void Self::init() {
  listMode_ = Script::getCurrentSceneName() == ach::StatisticsSceneName;
  const auto readId = [this] {
    const rt::Value t = actor->getActorValue("type");
    put(_achtype, "_achtype", t.isNull() ? std::string() : t.toString());
    // The id is read after 10 ms and the texts follow 50 ms later. The creator sets "type" and the
    // unlock flag only after it has created the icon, so reading either during init could come too
    // early.
    Script::runLater(50, whileAlive(this, [this] { _customEvent_set_text(); }), actor);
  };
  if (!listMode_) {
    Script::playSoundOnChannel(Script::getSound(ach::AchievementSound), 29);
    // Starts at -1 to cancel out this icon's own entry in the count. With two older pop-ups the
    // result is 2: the icon moves down by two heights and _achtimer becomes 4, so it is recycled
    // after 11 s.
    put(_achonscreen, "_achonscreen", -1.0);
    forLiveOfType(ach::AchievementRow, [this](const orlinth::ActorPtr& a) {
      if (a->isAlive()) put(_achonscreen, "_achonscreen", _achonscreen + 1);
    });
    if (_achonscreen >= 1) {
      actor->setY(actor->getY() + actor->getHeight() * _achonscreen);
      put(_achtimer, "_achtimer", _achonscreen * 2);
    }
  }
  Script::runLater(10, whileAlive(this, readId), actor);
  if (!listMode_)
    Script::runLater((7 + _achtimer) * 1000, whileAlive(this, [this] {
                       if (actor->isAlive()) Script::recycleActor(actor);
                     }),
                     actor);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
}

void Self::_customEvent_set_text() {
  const ach::TableRow* row = ach::find(_achtype);
  // An unknown id keeps the empty texts and the locked picture.
  if (!row) return;
  put(_titletext, "_titletext", ach::titleOf(*row));
  put(_descriptions, "_descriptions", std::string(row->description));
  if (Design_536_536_achievements::isUnlocked(row->flag)) put(_unlocked, "_unlocked", true);
}

void Self::draw(orlinth::G& g) {
  // The achievement's id is also the name of its animation.
  actor->setAnimation(_unlocked ? _achtype : std::string("ach_unachieved"));
  const double w = actor->getWidth();
  if (listMode_) {
    // Rows start 34 apart from y 58, so the first four, at 58, 92, 126 and 160, lie in the window
    // and the fifth, at 194, does not.
    if (!ga::textIs(ga::CurrentList, "ach") || actor->getY() < ListTop || actor->getY() > ListBottom) {
      actor->disableActorDrawing();
      return;
    }
    // Undoes the hiding above when a scroll or a change of list brings the row back.
    actor->enableActorDrawing();
    auto font = Script::getFont(ach::HallListFont);
    if (font) g.setFont(font);
    const double h = fontHeight(font);
    g.alpha = 1;
    g.drawString(_titletext, w + 4, 5 - h * 0.25);
    g.drawString(_descriptions, w + 4, 11 + h * 0.25);
  } else {
    actor->enableActorDrawing();
    auto font = Script::getFont(ach::TooltipFont);
    if (font) g.setFont(font);
    // Converted before the width is measured below, so the box fits the upper-case description.
    // Repeating this on each draw leaves the text unchanged.
    put(_titletext, "_titletext", upper(_titletext));
    put(_descriptions, "_descriptions", upper(_descriptions));
    const double h = fontHeight(font);
    const double d = font ? app::TextUtils::getTextWidth(_descriptions, *font) : 0;
    g.alpha = 0.75;
    g.fillRoundRect(w + 3, 5, d + 5, h * 1.3, 7);
    // Full opacity is restored for the text, as the box is drawn at 0.75.
    g.alpha = 1;
    g.drawString(_titletext, w + 5, 5 - h * 0.25);
    g.drawString(_descriptions, w + 5, 6 + h * 0.25);
  }
  actor->bringToFront();
  actor->moveToTop();
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attrAs("ach_type", "_achtype", &Self::_achtype, "text", "")
      .attr("title text", &Self::_titletext, "text", "")
      .attr("descriptions", &Self::_descriptions, "text", "")
      .attr("ach on screen", &Self::_achonscreen, "number", 1.0)
      .attr("unlocked", &Self::_unlocked, "boolean", false)
      .attr("ach timer", &Self::_achtimer, "number", 0.0);
}

}  // namespace scripts
