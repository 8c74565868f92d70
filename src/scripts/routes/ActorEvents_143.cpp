/*
 * Turns a mouse release or a key press into opening or closing the jump radar. Both inputs meet in
 * press, which handles the training limit and an open shop before passing on to
 * _customEvent_PressButton. That method toggles on _CreatedRadar, while _MenuisAnimating blocks a
 * closing press during a slide. MenuType is shared with the other panels, and draw uses the same
 * acceptance test as the press.
 */
#include "scripts/routes/ActorEvents_143.h"

#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/routes/RouteText.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_143;
namespace tw = platform::tween;

namespace {

void refuse() {
  routes::play(routes::MenuOpenSound, 7);
  routes::play(routes::DeniedSound, 6);
}

bool pressAccepted() {
  // "radar" is accepted as well as "null" because the press that closes the panel arrives while it
  // is open. A pending TempBuyType refuses both.
  return ga::textIs(ga::TempBuyType, "null") && (ga::textIs(ga::MenuType, "null") || ga::textIs(ga::MenuType, "radar"));
}

}  // namespace

void Self::init() {
  if (!actor) return;
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) press();
                            }));
  addKeyStateListener("JUMP", whileEnabled(this, [this](rt::Args a) {
                        // The listener's first argument tells press from release; acting on both
                        // would open the radar and then try to close it with one keystroke.
                        if (!a.empty() && a[0].toBool()) press();
                      }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
}

void Self::press() {
  // A battery value that is not a number counts as too few, so training refuses it too.
  if (ga::isTrue(ga::TUTORIAL) && !(ga::isNumber(ga::ShipBatteries) && ga::number(ga::ShipBatteries) >= 3)) {
    refuse();
    if (ActorPtr notice = createOnLayer(routes::NoticeLabel, 250, 284, "ship_stats")) {
      const rt::Value args[] = {rt::Value("[UPGRADE BATTERIES]")};
      notice->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
      notice->moveTo(250, 214, 0.5, tw::Expo::easeOut);
    }
    return;
  }
  if (ga::textIs(ga::MenuType, "shop")) {
    // The shop buttons are told to close first and the radar press follows after 500 ms. Pressed
    // at once it would be refused, since MenuType still reads "shop".
    forLiveOfType(routes::ComShopButton, [](const ActorPtr& b) { b->shout(rt::Name("_customEvent_PressButton"), {}); });
    runLater(500, whileAlive(this, [this] { _customEvent_PressButton(); }));
    return;
  }
  _customEvent_PressButton();
}

void Self::_customEvent_PressButton() {
  if (!pressAccepted()) {
    refuse();
    return;
  }
  if (!_CreatedRadar) {
    routes::put(*this, _CreatedRadar, "_CreatedRadar", true);
    routes::put(*this, _MenuisAnimating, "_MenuisAnimating", true);
    ga::set(ga::MenuType, "radar");
    routes::put(*this, _ShopActor, "_ShopActor", createOnLayer(routes::JumpRadarPanel, 158, 288, "interface_1"));
    if (_ShopActor) _ShopActor->moveTo(158, 40, 0.3, tw::Expo::easeOut);
    routes::play(routes::MenuOpenSound, 6);
    // The lock outlasts the 0.3 s slide, so a closing press cannot catch the panel on its way in.
    runLater(420, whileAlive(this, [this] { routes::put(*this, _MenuisAnimating, "_MenuisAnimating", false); }));
    return;
  }
  if (_MenuisAnimating) return;
  routes::put(*this, _MenuisAnimating, "_MenuisAnimating", true);
  if (!(_ShopActor && _ShopActor->isAlive())) return;
  // MenuType stays "radar" until the panel has had 420 ms to leave, which keeps the menu slot
  // taken meanwhile. A jump that was chosen but not started is dropped with it.
  runLater(420, whileAlive(this, [this] {
             routes::put(*this, _MenuisAnimating, "_MenuisAnimating", false);
             routes::put(*this, _CreatedRadar, "_CreatedRadar", false);
             ga::set(ga::MenuType, "null");
             ga::set(ga::JumpNumber, 0);
             ga::set(ga::WillJump, false);
           }));
  _ShopActor->say("Radar Interface", rt::Name("_customEvent_MenuOUT"), {});
  routes::play(routes::MenuOpenSound, 6);
}

void Self::draw(rt::Args args) {
  if (!actor) return;
  // The alpha is set before the pointer test, so the button dims even when no tooltip is drawn.
  actor->setAlpha(pressAccepted() ? 1.0 : 0.5);
  orlinth::G* g = routes::drawingContext(args);
  if (!g || !actor->isMouseOver()) return;
  g->translateToScreen();
  g->setFont(Script::getFont(routes::TooltipFont));
  g->alpha = 0.9;
  const std::string range = routes::jumpRangeText();
  const double fh = routes::lineHeight(routes::TooltipFont);
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth();
  // The box starts 2.3 widths left of the button and the text 4 pixels inside it: for a width of
  // 40, at x - 92 and x - 88.
  g->fillRoundRect(x - 2.3 * w, y, routes::textWidth(routes::TooltipFont, range) + 5, 1.3 * fh, 7);
  g->alpha = 1;
  g->drawString("[OPEN JUMP RADAR]", x - (2.3 * w - 4), y - 0.25 * fh);
  g->drawString(range, x - (2.3 * w - 4), y + 0.25 * fh + 1);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(143, Self::NAME)
      .attr("Menu is Animating", &Self::_MenuisAnimating, "boolean", false)
      .attr("Shop Actor", &Self::_ShopActor, "actor")
      .attr("Created Radar?", &Self::_CreatedRadar, "boolean", false)
      .event("PressButton", &Self::_customEvent_PressButton);
}

}  // namespace scripts
