/*
 * Runs the pause panel from opening to closing. Starting it selects page 2, starts the MenuPanel
 * opening, creates the tabs and prepares the texts that the sheet prints. From then on the page
 * lives in a game attribute, copied each step into the state number that picks the panel's
 * animation. The overridden hooks create and recycle the buttons and switch the clock box on and
 * off.
 */
#include "scripts/options/Design_422_422_OptionMenuInterface.h"

#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_422_422_OptionMenuInterface;
using namespace options;

namespace {

// The buttons of the options page below the panel's top edge, 56 pixels in from its left edge.
constexpr Self::Row kButtons[] = {
    {GlobalVolumeButton, 44},     {MusicVolumeButton, 58},      {SoundsVolumeButton, 72},
    {ShadersToggleButton, 88},    {FullscreenToggleButton, 104}, {QuitToStartButton, 203},
    {QuitToDesktopButton, 217},   {CloseOptionsButton, 240},
};

// The fill colour, as 0xRRGGBB, of the clock box for one ship type.
struct ShipColor {
  const char* type;
  int color;
};
constexpr ShipColor kColors[] = {{"balista", 0x222E39}, {"dagger", 0x223739}, {"hammer", 0x393022},
                                 {"staff", 0x292239},   {"knight", 0x262529}, {"shield", 0x223739},
                                 {"sword", 0x28203C}};

// Indexed by rank minus 1. The open bracket is closed when the rank text is built: rank 3 reads
// "Grown Jumper [3].".
constexpr const char* kRankPrefixes[] = {"Baby Jumper [", "Young jumper [", "Grown Jumper [", "Old Jumper [",
                                         "Drunk Jumper ["};

}  // namespace

void Self::init() {
  ga::set(ga::OptionsMenuState, 2);
  ga::set(ga::MenuType, "options");
  // With the defaults this is 0.2 / (1 + 3) = 0.05. The added 1 keeps the divisor above zero when
  // the number of flickers is 0.
  put(_FlickerLength, "_FlickerLength", _FlickerTime / (1 + _NumberofFlickers));
  setAnimationFromPage();
  _customEvent_set_color();
  _customEvent_MenuIN();
  // The tabs get fixed positions instead of the actor's, because the panel may still be sliding
  // in; 154, 20 is where the station's button sends it.
  menu::create(PanelTabLeft, 154, 20, StatsLayer);
  menu::create(PanelTabRight, 240, 20, StatsLayer);

  const rt::Value weapon = ga::get(ga::ShipBasicAttack);
  // A level that is not a number becomes -1 and, like every value other than 0 and 1, reads
  // "[advanced]".
  const double level = weapon.isNumber() ? weapon.toFloat() : -1;
  put(_WeapomText, "_WeapomText", std::string(level == 0 ? "[basic]" : level == 1 ? "[upgraded]" : "[advanced]"));

  const rt::Value rank = ga::get(ga::Rank);
  const double r = rank.isNumber() ? rank.toFloat() : 0;
  // A rank outside 1 to 5 matches nothing and leaves the text as it was.
  for (int i = 1; i <= 5; ++i)
    if (r == i) put(_RankText, "_RankText", kRankPrefixes[i - 1] + rank.toString() + "].");

  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] {
                           put(_StateNumber, "_StateNumber", ga::number(ga::OptionsMenuState));
                         }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
}

void Self::_customEvent_set_color() {
  // An unlisted ship type keeps the colour already set.
  for (const ShipColor& c : kColors)
    if (ga::textIs(ga::ShipType, c.type)) put(_InterfaceColorBG, "_InterfaceColorBG", c.color);
}

// This class declares the events again, so the pattern's versions must be named with their class;
// a plain call would recurse without end.
void Self::_customEvent_Flicker() { MenuPanel::_customEvent_Flicker(); }
void Self::_customEvent_MenuIN() { MenuPanel::_customEvent_MenuIN(); }

void Self::_customEvent_MenuOUT() {
  // Before the pattern's own recycle at the same moment, which would drop a task started after it.
  later(ms(_TransitionTime), [] { ga::set(ga::MenuType, "null"); });
  MenuPanel::_customEvent_MenuOUT();
}

void Self::_customEvent_CreateButtons() { createButtons(); }
void Self::_customEvent_KillButtons() { killButtons(); }

void Self::opened() { put(_displayTIME, "_displayTIME", true); }

void Self::closing() {
  put(_displayTIME, "_displayTIME", false);
  // Going back to page 2 also stops the ship sheet, which is drawn on page 1 only.
  ga::set(ga::OptionsMenuState, 2);
}

void Self::createButtons() {
  if (!actor) return;
  // The position is read when the buttons are made, so they fit wherever the panel stands then: x
  // 154 and y 20 put the first one at 210, 64.
  const double x = actor->getX(true), y = actor->getY(true);
  const bool combat = inScene(CombatName);
  // Combat leaves out the full-screen switch. The other rows keep their offsets, so its place at
  // 104 stays empty.
  for (const Row& r : kButtons)
    if (!(combat && r.type == FullscreenToggleButton)) menu::create(r.type, x + 56, y + r.dy, StatsLayer);
}

void Self::killButtons() { recycleRows(kButtons); }

void Self::setAnimationFromPage() {
  // The name is the type followed by the page, such as "sword" and 1. The number goes through
  // rt::Value because std::to_string would add decimals.
  if (actor) actor->setAnimation(options::textOf(ga::ShipType) + rt::Value(_StateNumber).toString());
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.behavior(Self::BEHAVIOR_ID, Self::NAME);
  using P = menu::MenuPanel<Self>;
  c.attr("Flickering", static_cast<bool Self::*>(&P::_Flickering), "boolean", false)
      .attr("Stop", static_cast<bool Self::*>(&P::_Stop), "boolean", false)
      .attr("Flicker Time", static_cast<double Self::*>(&P::_FlickerTime), "number", 0.2)
      .attr("True Flicker", static_cast<bool Self::*>(&P::_TrueFlicker), "boolean", true)
      .attr("Flicker Opacity", static_cast<double Self::*>(&P::_FlickerOpacity), "number", 0.0)
      .attr("Flicker Length", static_cast<double Self::*>(&P::_FlickerLength), "number", 0.0)
      .attr("Fade", static_cast<bool Self::*>(&P::_Fade), "boolean", false)
      .attr("Transition Time", static_cast<double Self::*>(&P::_TransitionTime), "number", 0.4)
      .attr("Number of Flickers", &Self::_NumberofFlickers, "number", 3.0)
      .attr("State Number", &Self::_StateNumber, "number", 2.0)
      .attr("X Coord", &Self::_XCoord, "number", 0.0)
      .attr("Y Coord", &Self::_YCoord, "number", 0.0)
      .attr("Weapom Text", &Self::_WeapomText, "text", std::string("[basic]"))
      .attr("Rank Text", &Self::_RankText, "text", std::string("Baby Jumper"))
      .attr("Space Line", &Self::_SpaceLine, "number", 14.0)
      .attr("Interface Color BG", &Self::_InterfaceColorBG, "color", 0x222E39)
      .attr("display TIME", &Self::_displayTIME, "boolean", false);
}

}  // namespace scripts
