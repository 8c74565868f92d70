/*
 * Moves the actor along the status line at each drawing and paints its tip under the mouse. draw()
 * does both, in that order, with the G that the listener receives.
 */
#include "scripts/options/ActorEvents_677.h"

#include "orlinth/graphics/G.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/options/OptionsKit.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_677;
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
  // Measured with the plain numbers, as the status line's reputation part reads before its digit groups.
  const std::string measure = "REPUTATION: " + textOf(ga::Reputation) + " [x" + textOf(ga::COMBO) + "] | ";
  // Comes before the hover test, so the actor also follows the figures while the mouse is
  // elsewhere. A longer reputation or combo widens the measured text and pushes the actor to the
  // right; a text 150 wide puts it at 166.
  actor->setX(16 + tipTextWidth(measure));
  if (!actor->isMouseOver()) {
    actor->setAnimation("idle");
    return;
  }
  actor->setAnimation("over");
  g.translateToScreen();
  useTipFont(g);
  g.alpha = 0.5;
  g.fillRoundRect(100, 300, tipTextWidth(TIP) + 5, tipFontHeight(), 15);
  g.alpha = 1.0;
  g.drawString(TIP, 102, 298);
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(677, "ActorEvents_677"); }

}  // namespace scripts
