/*
 * Puts its tip to the right of the read-out and adds a third line with the bet in the bets mode.
 */
#include "scripts/options/ActorEvents_819.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_819;
using namespace options;

Tip Self::tip(double x, double y, double w) const {
  return {x + w, y, x + w + 2, "<[REPUTATION AMONG THE BASTARDS]", " [AND AMONG THE DRAGONS]",
          "<[REPUTATION AMONG THE BASTARDS]"};
}

void Self::moreTip(orlinth::G& g, double x, double y, double w) {
  if (!ga::textIs(ga::GameMODE, "bets")) return;
  const double fh = tipFontHeight();
  const std::string bet = betText();
  g.alpha = 0.9;
  // The box starts 1.4 font heights below y, under the tip's own lines: 28 lower for a height of
  // 20.
  g.fillRoundRect(x + w, y + 1.4 * fh, tipTextWidth(bet) + 5, fh, 7);
  g.alpha = 1.0;
  g.drawString(bet, x + w + 2, y + 1.4 * fh + 1 - 0.25 * fh);
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(819, "ActorEvents_819"); }

}  // namespace scripts
