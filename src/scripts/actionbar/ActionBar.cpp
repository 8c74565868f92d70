/*
 * Supplies the helpers and item tables the bar's button behaviours are built on. A button gives
 * its hover and press closures to the two listen functions; a press then goes through the gates
 * and price checks, is answered with a sound or notice when it fails, and reaches the ship through
 * forEachShip and tell. The drawing helpers measure their text at each call, so a box grows
 * leftwards from its actor. Apart from the lookup tables, which are built on first use, nothing is
 * kept here: game state is read afresh on every call.
 */
#include "scripts/actionbar/ActionBar.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/actor/Group.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::bar {

using orlinth::ActorPtr;
using orlinth::Script;
namespace tw = platform::tween;

bool inStore() { return Script::getCurrentSceneName() == StoreScene; }

void play(int sound, int channel) { Script::playSoundOnChannel(Script::getSound(sound), channel); }

void deny() { play(DeniedSound); }

void refuse(const std::string& text) {
  play(AlertSound);
  ActorPtr notice = createOnLayer(EnergyNoticeLabel, 365, 320, "interface_front");
  if (!notice) return;
  const rt::Value args[] = {rt::Value(text)};
  // The label gets its text before the tween starts, so the notice doesn't rise blank. If no actor
  // could be created, the alert sound has still been played.
  notice->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
  notice->moveTo(365, 280, 0.5, tw::Expo::easeOut);
}

bool mayAct() { return !ga::isTrue(ga::ShipIsUpdating) && ga::isTrue(ga::Jumped); }

void forEachShip(const std::function<void(const ActorPtr&)>& f) {
  auto group = Script::getActorGroup(PlayersGroup);
  if (!group) return;
  for (size_t i = 0; i < group->list.size(); ++i) {
    // A copy of the pointer, not a reference into the list, so it stays usable when f changes the
    // list.
    ActorPtr a = group->list[i];
    if (isLive(a)) f(a);
  }
}

// Uses the same walk as the hand-over itself, so both agree on which ships count; a missing group
// gives false.
bool anyShip() {
  bool any = false;
  forEachShip([&](const ActorPtr&) { any = true; });
  return any;
}

bool pointerOnButton() {
  bool on = false;
  for (int type : ButtonTypes)
    forLiveOfType(type, [&](const ActorPtr& b) { on = on || b->isMouseOver(); });
  return on;
}

void tell(const ActorPtr& ship, rt::Name message) { ship->say(Design_43_43_shipproperties::NAME, message, {}); }

void popIn(orlinth::Actor& a) {
  // The zero-length call has to come first: it sets the scale from which the second one grows.
  a.growTo(0.05, 0.05, 0, tw::Linear::easeNone);
  a.growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
}

// Both callbacks are copied into the listener, so the caller's function objects may go away, but
// whatever they capture must still exist when an event arrives. Other mouse states are ignored.
void listenMouse(Script& s, const ActorPtr& a, std::function<void(bool)> hover, std::function<void()> press) {
  s.addMouseOverActorListener(a, whileEnabled(&s, [hover, press](rt::Args args) {
                                const MouseState state = mouseStateOf(args);
                                if (state == MouseState::Entered) hover(true);
                                else if (state == MouseState::Left) hover(false);
                                else if (state == MouseState::Released) press();
                              }));
}

void listenControl(Script& s, const std::string& control, bool onRelease, std::function<void()> act) {
  s.addKeyStateListener(control, whileEnabled(&s, [onRelease, act](rt::Args args) {
                          // The first argument is the pressed flag and the second the released
                          // flag; a missing one counts as false, so a short argument list does
                          // nothing.
                          const bool pressed = args.size() > 0 && args[0].toBool();
                          const bool released = args.size() > 1 && args[1].toBool();
                          if (onRelease ? released : pressed) act();
                        }));
}

double lineHeight(int font) { return fontHeight(Script::getFont(font)); }

double textWidth(int font, const std::string& text) {
  auto f = Script::getFont(font);
  return f ? app::TextUtils::getTextWidth(text, *f) : 0;
}

std::string upper(std::string s) {
  // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
  // The conversion goes byte by byte, so multi-byte characters are not raised.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string numberText(double v) {
  // The longest result, such as -1.23456789012345e-308, has 22 characters, so 40 bytes suffice. 2
  // gives "2" and 0.5 gives "0.5"; from 1e15 on the text has an exponent.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Draws with whatever font g holds but measures with TooltipFont, so the caller must set that font
// first. For a text 100 wide the box spans x-128 to x-23 and the text x-124 to x-24.
void drawOneLineBox(orlinth::G& g, orlinth::Actor& a, const std::string& text) {
  const double x = std::round(a.getX(false)), yc = a.getYCenter();
  const double w = textWidth(TooltipFont, text), h = lineHeight(TooltipFont);
  g.alpha = 0.9;
  g.fillRoundRect(x - (w + 28), yc - (h * 0.5 - 2), w + 5, h, 7);
  g.alpha = 1.0;
  g.drawString(text, x - (w + 24), yc - h * 0.5);
}

void drawCostAndDamage(orlinth::G& g, double x, double y, const std::string& cost, const std::string& damage,
                       const orlinth::FontPtr& damageFont) {
  g.setFont(Script::getFont(ActionBarFont));
  g.drawString(cost, x - (textWidth(ActionBarFont, cost) + 24), y + lineHeight(ActionBarFont) * 0.25 + 4);
  const int font = damageFont ? damageFont->ID : ActionBarFont;
  g.setFont(Script::getFont(font));
  // The width of both texts joined moves the damage text left, leaving room for the cost on its
  // right. g keeps the damage font afterwards.
  g.drawString(damage, x - (textWidth(font, damage + cost) + 24), y + lineHeight(font) * 0.25 + 4);
}

void drawOneLineButton(orlinth::G& g, orlinth::Actor& a, bool hovered, const std::string& text) {
  g.translateToScreen();
  g.setFont(Script::getFont(TooltipFont));
  if (hovered) drawOneLineBox(g, a, text);
  a.setAlpha(inStore() ? 0.42 : 1.0);
}

// The pointer is borrowed from the argument, so use it within the drawing call and don't store it.
orlinth::G* drawingContext(rt::Args a) {
  if (a.empty()) return nullptr;
  return a[0].as<orlinth::G>().get();
}

namespace {

// The values follow Weapon's field order: cost, special, pierce, missile, mine, dmgFont, known.
// The four makers set known, which tells a listed weapon from the default one.
Weapon plain(double cost, int font) { return {cost, false, false, false, false, font, true}; }
Weapon piercing(double cost, int font = DamageFont) { return {cost, true, true, false, false, font, true}; }
Weapon missile(double cost, int font) { return {cost, true, false, true, false, font, true}; }
Weapon mine(int font) { return {0, true, false, false, true, font, true}; }

const std::map<std::string, Weapon>& weapons() {
  static const std::map<std::string, Weapon> table = [] {
    std::map<std::string, Weapon> t;
    const std::pair<const char*, double> bullets[] = {
        {"Bullet", 2}, {"Super Bullet", 4}, {"Rear bullet", 2}, {"Piercing bubble bullet", 2}};
    for (const auto& [stem, cost] : bullets) {
      const std::string s(stem);
      t[s + " EMP"] = plain(cost, ActionBarFont);
      t[s + " HULL"] = plain(cost, DamageFont);
      // The piercing variant costs one less than its siblings: "Super Bullet HULL" costs 4, "Super
      // Bullet PIERCE" 3.
      t[s + " PIERCE"] = piercing(cost - 1);
      t[s + " TOXIC"] = plain(cost, ToxicFont);
    }
    // These families lack some variants, so they are listed singly. "Shotgun HULL" or "Shock Wave
    // PIERCE" is not in the table and counts as unknown.
    t["Shotgun EMP"] = plain(3, ActionBarFont);
    t["Shotgun PIERCE"] = piercing(2);
    t["Shotgun TOXIC"] = plain(3, ToxicFont);
    t["Shock Wave EMP"] = plain(1, ActionBarFont);
    t["Shock Wave HULL"] = plain(1, DamageFont);
    t["Shock Wave TOXIC"] = plain(1, ToxicFont);
    t["Energy Beam EMP"] = plain(2, ActionBarFont);
    t["Energy Beam PIERCE"] = piercing(2, ActionBarFont);
    const std::pair<const char*, double> missiles[] = {{"Alliance Missile", 0}, {"Alliance Tele Missile", 1}};
    for (const auto& [stem, cost] : missiles) {
      const std::string s(stem);
      t[s + " EMP"] = missile(cost, ActionBarFont);
      t[s + " HULL"] = missile(cost, DamageFont);
      t[s + " TOXIC"] = missile(cost, ToxicFont);
    }
    t["Alliance Mine EMP"] = mine(ActionBarFont);
    t["Alliance Mine HULL"] = mine(DamageFont);
    t["Alliance Mine TOXIC"] = mine(ToxicFont);
    return t;
  }();
  return table;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test must come first, or the subtraction would wrap around for a short string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// An unlisted name gives a default Weapon with cost 0. Mines cost 0 too, so test known, not the
// cost, to tell them apart.
Weapon weaponOf(const std::string& name) {
  auto it = weapons().find(name);
  return it == weapons().end() ? Weapon{} : it->second;
}

int cargoFontOf(const std::string& name) {
  const Weapon w = weaponOf(name);
  if (!w.missile && !w.mine) return 0;
  if (endsWith(name, " EMP")) return EmpCargoFont;
  if (endsWith(name, " HULL")) return HullCargoFont;
  // The listed missiles and mines end in EMP, HULL or TOXIC, so only TOXIC is left here; a new
  // suffix would also get this font.
  return ToxicCargoFont;
}

double accessoryPrice(const std::string& name) {
  static const std::map<std::string, double> prices = {
      {"Dash", 1},           {"Emergency Call", 1}, {"Shield", 2}, {"Teleport", 2}, {"Stealth System", 2},
      {"Piercing Dash", 2}, {"Offensive Shield", 2}};
  auto it = prices.find(name);
  // A name missing from the table is free, and the accessory button then labels it passive; a new
  // priced accessory needs an entry above.
  return it == prices.end() ? 0 : it->second;
}

}  // namespace scripts::bar
