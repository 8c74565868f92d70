/*
 * Places the current-location marker on the radar: init picks the animation named by the ship
 * type, scales it up and registers one drawing and two pointer listeners. The pointer listeners do
 * nothing but switch _OnActor, and the drawing listener returns before painting unless that flag
 * is set, so the hint follows the pointer without any other state.
 */
#include "scripts/routes/ActorEvents_548.h"

#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_548;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(ga::text(ga::ShipType));
  // The zero-duration tween sets the starting scale, so the next one grows the marker from 5% to
  // full size.
  actor->growTo(0.05, 0.05, 0, tw::Linear::easeNone);
  actor->growTo(1, 1, 0.2, tw::Expo::easeOut);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           orlinth::G* g = routes::drawingContext(a);
                           if (!_OnActor || !g || !actor) return;
                           g->translateToScreen();
                           g->setFont(Script::getFont(routes::TooltipFont));
                           g->alpha = 0.9;
                           const double fh = routes::lineHeight(routes::TooltipFont);
                           const double x = actor->getX(), y = actor->getY();
                           // Box and text scale with the font. At a line height of 20 the box
                           // starts at y + 1 and is 26 high, with the two lines drawn at y - 5 and
                           // y + 6. The alpha of 0.9 applies to the box; it goes back to 1 before
                           // the text.
                           g->fillRoundRect(x + 14, y + (0.25 * fh - 4),
                                            routes::textWidth(routes::TooltipFont, "<[CURRENT LOCATION] ") + 5, 1.3 * fh, 7);
                           g->alpha = 1;
                           g->drawString("<[CURRENT LOCATION]", x + 17, y - 0.25 * fh);
                           g->drawString(routes::jumpRangeText(), x + 17, y + 0.25 * fh + 1);
                         }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Entered)
                                routes::put(*this, _OnActor, "_OnActor", true);
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Left) routes::put(*this, _OnActor, "_OnActor", false);
                            }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(548, "ActorEvents_548").attr("On Actor", &Self::_OnActor, "boolean", false); }

}  // namespace scripts
