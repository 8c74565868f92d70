/*
 * Turns a click on the button or the COM control into opening or closing a store panel, and draws
 * the button's look and tooltip. Both inputs pass through activate to _customEvent_PressButton,
 * which refuses the press, reports that there is no store, closes the open panel or creates a new
 * one. _Havecreatedshop tells opening from closing, _MenuisAnimating blocks presses during either
 * move, and MenuType stays "shop" until the closing has finished.
 */
#include "scripts/store/ActorEvents_526.h"

#include <cmath>

#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/Design_335_335_UpgradeShopInterface.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_526;
namespace tw = platform::tween;
using namespace store;

namespace {

// The description and the panel type of a shop kind; type 0 for a value that is no kind of shop.
struct Shop {
  const char* text;
  int panel;
};
// "null" has a text but no panel, while an unknown kind has neither, so a press can report the
// first and ignores the second.
Shop shopOf(const std::string& kind) {
  if (kind == "Upgrade") return {"[UPGRADE STORE DETECTED]", UpgradeStorePanel};
  if (kind == "UpgradeWeapom") return {"[UPGRADE AND WEAPOM STORE DETECTED]", UpgradeWeaponStorePanel};
  if (kind == "Weapom") return {"[WEAPOM STORE DETECTED]", WeaponStorePanel};
  if (kind == "null") return {"[STORE NOT DETECTED]", 0};
  return {nullptr, 0};
}

}  // namespace

// A kind without a text leaves the description as it was, at first "[STORE DETECTED]".
void Self::describe(const std::string& shop) {
  if (const char* t = shopOf(shop).text) put(_descriptiontext, "_descriptiontext", std::string(t));
}

void Self::init() {
  if (const rt::Value s = ga::get(ga::LandingShopType); s.isText()) describe(s.text());
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              const MouseState state = mouseStateOf(a);
                              if (state == MouseState::Entered) actor->setAnimation("over");
                              else if (state == MouseState::Left) actor->setAnimation("idle");
                              else if (state == MouseState::Released) activate();
                            }));
  addKeyStateListener("COM", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) activate();
                      }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
}

void Self::activate() {
  // While MenuType is "radar" a direct press would be refused. The jump radar buttons are pressed
  // first and the button's own press follows 500 ms later; it is still refused if MenuType is
  // neither "null" nor "shop" by then.
  if (ga::textIs(ga::MenuType, "radar")) {
    forLiveOfType(JumpRadarButton, [](const ActorPtr& b) {
      if (b->isAlive()) b->shout(rt::Name("_customEvent_PressButton"), {});
    });
    runLater(500, whileAlive(this, [this] { _customEvent_PressButton(); }), actor);
    return;
  }
  _customEvent_PressButton();
}

void Self::_customEvent_PressButton() {
  // "shop" must be let through as well as "null", or the open panel could not be closed from here.
  // A pending order blocks closing too.
  if (!ga::textIs(ga::TempBuyType, "null") || !(ga::textIs(ga::MenuType, "null") || ga::textIs(ga::MenuType, "shop"))) {
    play(MenuOpenSound, 7);
    play(DeniedSound, 6);
    return;
  }
  Script::sayToScene(StationBehavior, "_customEvent_RankPrice");
  const std::string kind = attrText(ga::LandingShopType);
  const Shop shop = shopOf(kind);
  if (kind == "null") {
    describe(kind);
    play(DeniedSound);
    return;
  }
  if (!shop.panel) return;
  describe(kind);
  if (_Havecreatedshop) {
    // This also covers the opening, because both flags are set together there: a second press
    // within 420 ms does nothing.
    if (_MenuisAnimating) return;
    put(_MenuisAnimating, "_MenuisAnimating", true);
    const bool alive = _ShopActor && _ShopActor->isAlive();
    // A panel that is gone cannot be closed: the screen is given back at once instead of staying locked.
    runLater(alive ? 420 : 0, whileAlive(this, [this] {
               // The flags and MenuType are given back together after the delay, so no new panel
               // can be opened while the old one is still leaving.
               put(_MenuisAnimating, "_MenuisAnimating", false);
               put(_Havecreatedshop, "_Havecreatedshop", false);
               ga::set(ga::MenuType, "null");
             }),
             actor);
    if (!alive) return;
    _ShopActor->say(Design_335_335_UpgradeShopInterface::NAME, Design_335_335_UpgradeShopInterface::MenuOUT, {});
    play(MenuOpenSound);
    return;
  }
  // Reached only when opening, so closing a panel never counts as a visit.
  _customEvent_ShopsVisited();
  put(_Havecreatedshop, "_Havecreatedshop", true);
  put(_MenuisAnimating, "_MenuisAnimating", true);
  ga::set(ga::MenuType, "shop");
  // The weapon-only shop has to start on page 2; the other kinds keep the page value they find.
  if (kind == "Weapom") ga::set(ga::UpgradeWeapomShop, 2);
  // The panel is created at y 288 and slides to its resting place at y 38.
  put(_ShopActor, "_ShopActor", createOnLayer(shop.panel, 86, 288, "interface_1"));
  if (_ShopActor) _ShopActor->moveTo(86, 38, 0.3, tw::Expo::easeOut);
  play(MenuOpenSound);
  runLater(420, whileAlive(this, [this] { put(_MenuisAnimating, "_MenuisAnimating", false); }), actor);
}

void Self::_customEvent_ShopsVisited() {
  // A tutorial visit returns before _Visited is set, so it neither counts nor uses up this
  // button's one count.
  if (ga::isTrue(ga::TUTORIAL)) return;
  if (!_Visited) ga::setNumber(ga::TotalShopsVisited, attrNum(ga::TotalShopsVisited) + 1);
  put(_Visited, "_Visited", true);
  // Tested on every opening outside the tutorial, not just the counted one, so the shout repeats
  // once the total has reached 32.
  if (covers(ga::TotalShopsVisited, 32)) Script::shoutToScene(Design_536_536_achievements::ach_shopping);
}

void Self::draw(rt::Args args) {
  // The same test as in the press, plus a shop at this landing, so the button is dimmed when a
  // press would be denied.
  const bool free = ga::textIs(ga::TempBuyType, "null") &&
                    (ga::textIs(ga::MenuType, "null") || ga::textIs(ga::MenuType, "shop")) &&
                    !ga::textIs(ga::LandingShopType, "null");
  actor->setAlpha(free ? 1.0 : 0.5);
  orlinth::G* g = drawingContext(args);
  if (!g || !actor->isMouseOver()) return;
  g->translateToScreen();
  g->setFont(Script::getFont(TooltipFont));
  const double x = std::round(actor->getX(false)), y = std::round(actor->getY(false)), w = actor->getWidth();
  const double h = lineHeight(TooltipFont);
  // The box opens to the button's right; the station places the button where the widest text fits.
  g->alpha = 0.9;
  // The two lines sit about half a line apart. With h = 20 the box is 26 high and the texts start
  // at y - 5 and y + 6.
  g->fillRoundRect(x + w + 2, y, textWidth(TooltipFont, _descriptiontext) + 5, 1.3 * h, 7);
  g->alpha = 1.0;
  g->drawString("[COM CHANNEL]", x + w + 4, y - 0.25 * h);
  g->drawString(_descriptiontext, x + w + 4, y + 0.25 * h + 1);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(ComShopButton, Self::NAME)
      .attr("Shop Actor", &Self::_ShopActor, "actor")
      .attr("Have created shop?", &Self::_Havecreatedshop, "boolean", false)
      .attr("Menu is Animating", &Self::_MenuisAnimating, "boolean", false)
      .attr("description text", &Self::_descriptiontext, "text", rt::Value("[STORE DETECTED]"))
      .attr("Visited", &Self::_Visited, "boolean", false);
}

}  // namespace scripts
