/*
 * Runs the statistics screen: it sets the list attributes to their start, creates the achievement
 * icons and draws the headings, the text list and the two columns of totals. The list controls
 * change CurrentList and ListNumber, and draw reads them afresh on each draw, so no call links the
 * two sides. The achievement list is the exception: draw adds just its heading, and the icons draw
 * themselves. Leaving takes two presses of Escape, with a blinking prompt after the first.
 */
#include "scripts/achievements/SceneEvents_15.h"

#include "app/TextUtils.h"
#include "orlinth/behavior/ScriptActors.h"
#include "orlinth/behavior/ScriptScenes.h"
#include "orlinth/behavior/ScriptSounds.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/achievements/AchievementIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_15;
namespace ach = achievements;

namespace {

// One line of the totals: the label, followed directly by the attribute's value.
struct StatLine {
  const char* label;
  ga::Attribute key;  // shown in its text form, whatever its kind
};
// The two columns of totals, six lines each: x 101, then x 283.
constexpr StatLine kStats[2][6] = {
    {{"Total pilots MIA: ", ga::DeadPilots},
     {"Stopped motherships: ", ga::StoppedMotherships},
     {"Killed dragons: ", ga::DragonsKilled},
     {"Dragons saved: ", ga::DragonsDefeated},
     {"Total drones defeated: ", ga::EnemiesKilledTOTAL},
     {"Total SCRAP collected: ", ga::TotalScrapCOLLECTED}},
    {{"Top gun: ", ga::TOPPilot},
     {"Total ejections: ", ga::TotalEjections},
     {"SOS calls answered: ", ga::TotalSOSCalls},
     {"Unknown events investigated: ", ga::TotalUnknownEvents},
     {"Shops visited: ", ga::TotalShopsVisited},
     {"JUMPS made (collective): ", ga::TotalJUMPS}},
};
// Left edge of each column, in the order of kStats.
constexpr double kColumnX[2] = {101, 283};

// The width is measured with the font passed in, so the same font must already be set on g. In a
// scene 480 wide, a text of 100 starts at 190; without a font the width counts as 0 and the text
// starts at the middle.
void drawCentred(orlinth::G& g, const std::shared_ptr<orlinth::Font>& font, const std::string& text, double y) {
  const double w = font ? app::TextUtils::getTextWidth(text, *font) : 0;
  g.drawString(text, Script::getSceneWidth() * 0.5 - w * 0.5, y);
}

}  // namespace

// An unknown list gives an empty heading, which draw leaves out.
std::string Self::headingOf(const std::string& list) {
  if (list == "reputation") return "LAST MISSING IN ACTION:";
  if (list == "time") return "RECORDED TIME:";
  if (list == "ach") return "ACHIEVEMENTS:";
  return "";
}

// Null for "ach" and for unknown names: there are no text entries to draw then.
const ga::List* Self::listKeyOf(const std::string& list) {
  if (list == "reputation") return &ga::LastMIALists;
  if (list == "time") return &ga::PilotTIMEList;
  return nullptr;
}

void Self::init() {
  ga::set(ga::ListNumber, 0);
  // Must be 0 whenever the icons are created, because create_ach places them as for an unscrolled
  // list.
  ga::set(ga::ScroolNumber, 0);
  ga::set(ga::CurrentList, "reputation");
  // Comes before the scene's own sounds, which start after 510 and 1000 ms and would otherwise be
  // cut off.
  Script::stopAllSounds();
  _customEvent_ApplyShaders();
  routines::applySavedVolumes();
  _customEvent_create_ach();
  Script::runLater(510, whileAlive(this, [] {
                     Script::playSoundOnChannel(Script::getSound(ach::HallOpenSound), 3);
                   }));
  Script::runLater(1000, whileAlive(this, [] {
                     Script::loopSoundOnChannel(Script::getSound(ach::BannerSound), 2);
                   }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) _customEvent_PressButton();
                      }));
  Script::runPeriodically(500, whileEnabled(this, [this] { put(_blink, "_blink", true); }));
  // Works against the timer above: this one turns the prompt off every two seconds and the other
  // turns it on again within about half a second, so it is visible for most of the time.
  Script::runPeriodically(2000, whileEnabled(this, [this] { put(_blink, "_blink", false); }));
}

void Self::_customEvent_ApplyShaders() { put(_Bloom, "_Bloom", routines::applyShaders(routines::ResultShaders)); }

void Self::_customEvent_create_ach() {
  for (std::size_t i = 0; i < ach::Ids.size(); ++i) {
    put(_achiconX, "_achiconX", 142.0);
    // The rows go down from y 58 in steps of 34: row 0 at 58, row 3 at 160, row 4 at 194. The
    // icons hide themselves outside the list window, so all of them can exist at once.
    put(_achiconY, "_achiconY", 58 + RowStep * static_cast<double>(i));
    Script::createRecycledActor(Script::getActorType(ach::AchievementRow), _achiconX, _achiconY, Script::FRONT);
    // The icon reads this value shortly after its init to find its texts and its picture.
    if (auto icon = Script::getLastCreatedActor()) icon->setActorValue("type", rt::Value(std::string(ach::Ids[i])));
  }
}

void Self::_customEvent_PressButton() {
  Script::playSoundOnChannel(Script::getSound(ach::ClickSound), 4);
  // Tested before the flag is raised below, so the first press just arms the exit and the second
  // one leaves. During a scene change a press plays the sound but neither arms nor leaves.
  if (_PressAgain && !Script::isTransitioning())
    switchSceneWithFades(ach::StartMenuScene, 1.0, 0x000000, 1.0, 0xFFFFFF);
  if (!Script::isTransitioning()) put(_PressAgain, "_PressAgain", true);
}

void Self::draw(orlinth::G& g) {
  // Switches to screen coordinates, so that the fixed positions below do not depend on the camera.
  g.translateToScreen();
  Script::setDrawingLayer(0, "1");
  auto heading = Script::getFont(ach::HallHeadingFont);
  if (heading) g.setFont(heading);
  if (_blink && _PressAgain) drawCentred(g, heading, "-- PRESS ESC AGAIN TO EXIT --", 180);
  const std::string list = ga::text(ga::CurrentList);
  // The attribute's kind is checked because text could also be read from a value that is not text;
  // such a value gets no heading.
  const std::string title = ga::get(ga::CurrentList).kind() == rt::Kind::Text ? headingOf(list) : "";
  if (!title.empty()) drawCentred(g, heading, title, 28);
  drawCentred(g, heading, "FEDERATION STATISTICS:", 212);
  auto rows = Script::getFont(ach::HallListFont);
  // Set before the entries are measured and drawn, and still in force for the totals further down.
  if (rows) g.setFont(rows);
  const ga::List* key = ga::get(ga::CurrentList).kind() == rt::Kind::Text ? listKeyOf(list) : nullptr;
  if (key) {
    // A missing list shows as an empty one.
    const auto entries = ga::get(*key).asList();
    const double first = ga::number(ga::ListNumber);
    for (int r = 0; r < ListRows && entries; ++r) {
      const double index = first + r;
      // Lines without an entry stay empty: with 5 entries and first at 0, the lines for r from 5
      // to 8 are skipped. The nine lines stand at y 64 to 176, just above the exit prompt at 180.
      if (index < 0 || index >= static_cast<double>(entries->items.size())) continue;
      drawCentred(g, rows, entries->items[static_cast<std::size_t>(index)].toString(), 64 + 14 * r);
    }
  }
  // The loop limits must match the dimensions of kStats. With _StatsY at 242, the six lines of a
  // column stand at y 242 to 312.
  for (int c = 0; c < 2; ++c) {
    put(_StatsX, "_StatsX", kColumnX[c]);
    for (int k = 0; k < 6; ++k)
      g.drawString(std::string(kStats[c][k].label) + ga::get(kStats[c][k].key).toString(), _StatsX, _StatsY + 14 * k);
  }
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_15")
      .attr("Press Again", &Self::_PressAgain, "boolean", false)
      .attr("blink", &Self::_blink, "boolean", false)
      .attr("Stats X", &Self::_StatsX, "number", 101.0)
      .attr("Stats Y", &Self::_StatsY, "number", 242.0)
      .attrAs("ach_icon_X", "_achiconX", &Self::_achiconX, "number", 6.0)
      .attrAs("ach_icon_Y", "_achiconY", &Self::_achiconY, "number", 6.0)
      .attr("Bloom", &Self::_Bloom, "shader");
}

}  // namespace scripts
