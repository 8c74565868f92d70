#pragma once
// What the action bar's buttons share: the store-scene test, the feedback sounds, the refusal notice, the gates of
// a combat action, the walk over the player ship's group that hands an action over, the hover and key listeners
// that lead to a button's press, the description box's text measures, and the two item tables (secondary weapons
// and accessories) with their costs.
#include <functional>
#include <string>

#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "scripts/ResourceIds.h"

namespace scripts::bar {

// Resource ids of the action bar.
constexpr int ClickSound = res::sound::ClickSound, AlertSound = res::sound::AlertSound,
              DeniedSound = res::sound::DeniedSound, HoverSound = res::sound::HoverSound,
              EquipSound = res::sound::EquipSound, UnlockSound = res::sound::UnlockSound,
              SwordSound = res::sound::SwordSound;
constexpr int TooltipFont = res::font::TooltipFont, ActionBarFont = res::font::ActionBarFont,
              DamageFont = res::font::Font612, ToxicFont = res::font::Font823;
constexpr int EmpCargoFont = res::font::Font605, HullCargoFont = res::font::Font606,
              ToxicCargoFont = res::font::Font607;
constexpr int EnergyNoticeLabel = res::actor::EnergyNoticeLabel, ClickFlash = res::actor::ClickFlash,
              KnightShip = res::actor::KnightShip;
constexpr int PlayersGroup = 0, ShipShieldsGroup = res::group::ShipShields;
// The button types, one per button: accessory slots 1 to 3, weapon slots 1 and 2, main weapon, eject, wait, ship
// properties.
constexpr int ButtonTypes[] = {res::actor::ActionBarSlot1, res::actor::ActionBarSlot2, res::actor::ActionBarSlot3,
                               res::actor::ActionBarSlot4, res::actor::ActionBarSlot5, res::actor::ActionBarSlot6,
                               res::actor::EjectButton,    res::actor::ActionBarSlot8, res::actor::ShipPropertiesButton};
constexpr const char* StoreScene = "JumpGate Store Scene";

bool inStore();
void play(int sound, int channel = 6);
// DeniedSound on channel 6: the answer to a press that is refused outright.
void deny();
// AlertSound and a notice with the text rising from (365, 320) to (365, 280).
void refuse(const std::string& text);
// The gates of a combat action: no turn step running and the ship landed.
bool mayAct();
// Each live member of group 0, walked by index with the list's length read again after each member.
void forEachShip(const std::function<void(const orlinth::ActorPtr&)>& f);
// At least one live member in group 0: a price is taken only when someone can act on it.
bool anyShip();
// Says the message, without arguments, to "ship properties" of the ship.
void tell(const orlinth::ActorPtr& ship, rt::Name message);
// The pointer is over a live button of the bar (which stands over the combat board).
bool pointerOnButton();
// The store's pop-in: scale 0.05 at once, then 1 over 0.2 s.
void popIn(orlinth::Actor& a);

// Mouse-over listeners on the actor: state 1 and -1 switch the hover flag, 5 (released over it) presses.
void listenMouse(orlinth::Script& s, const orlinth::ActorPtr& a, std::function<void(bool)> hover,
                 std::function<void()> press);
// A key-state listener that acts on the control's press, or on its release when onRelease.
void listenControl(orlinth::Script& s, const std::string& control, bool onRelease, std::function<void()> act);

// A font's line height and a text's width in it, in stage pixels (0 for a missing font).
double lineHeight(int font);
double textWidth(int font, const std::string& text);
std::string upper(std::string s);
// A number as text: up to 15 significant digits, without a decimal part when whole.
std::string numberText(double v);

// The one-line description box of the wait, eject and ship-properties buttons, left of the actor.
void drawOneLineBox(orlinth::G& g, orlinth::Actor& a, const std::string& text);
// The second line of a weapon box: the cost text in font 594 and the damage text before it in its own font (594 when
// none), both ending 24 pixels left of x.
void drawCostAndDamage(orlinth::G& g, double x, double y, const std::string& cost, const std::string& damage,
                       const orlinth::FontPtr& damageFont);
// A one-line button's drawing: its box while hovered, then its alpha (0.42 in the store, else 1).
void drawOneLineButton(orlinth::G& g, orlinth::Actor& a, bool hovered, const std::string& text);
// The drawing context of a drawing listener's arguments (null when there is none).
orlinth::G* drawingContext(rt::Args a);

// A secondary weapon by its name: energy cost, kind, damage font.
struct Weapon {
  double cost = 0;
  bool special = false, pierce = false, missile = false, mine = false;
  int dmgFont = DamageFont;
  bool known = false;
};
Weapon weaponOf(const std::string& name);
// The cargo count font of a missile or mine weapon (0 for other weapons).
int cargoFontOf(const std::string& name);

// An accessory's energy price (0 for passive ones, "Scanner" and "null").
double accessoryPrice(const std::string& name);

}  // namespace scripts::bar
