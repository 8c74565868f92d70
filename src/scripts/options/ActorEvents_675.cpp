/*
 * Draws the tip from the actor's own drawing listener, so the hover state is read afresh at each
 * drawing. The listener passes the G from its first argument to draw(), which switches the
 * animation and paints only under the mouse.
 */
#include "scripts/options/ActorEvents_675.h"

#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using Self = ActorEvents_675;
using namespace options;

void Self::init() {
  if (!actor) return;
  actor->setAlpha(0.5);
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
}

void Self::draw(orlinth::G& g) {
  if (!actor) return;
  if (!actor->isMouseOver()) {
    actor->setAnimation("idle");
    return;
  }
  actor->setAnimation("over");
  // From here on the coordinates are the screen's, so the box stays put wherever the actor is.
  g.translateToScreen();
  useTipFont(g);
  const double fh = tipFontHeight();
  g.alpha = 0.65;
  g.fillRoundRect(16, 300, tipTextWidth(TIP) + 5, fh, 15);
  g.alpha = 1.0;
  g.drawString(TIP, 18, 298);
  if (!ga::textIs(ga::GameMODE, "bets")) return;
  const std::string bet = betText();
  g.alpha = 0.65;
  // With a font height of 20 this box runs from 278 to 298, 2 above the first one at 300.
  g.fillRoundRect(16, 300 - 1.1 * fh, tipTextWidth(bet) + 5, fh, 15);
  g.alpha = 1.0;
  g.drawString(bet, 18, 298 - 1.1 * fh);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().eventSheet(675, "ActorEvents_675").attrAs("Weapom Text", "_MeleeType", &Self::_MeleeType, "text", std::string("null"));
}

}  // namespace scripts
