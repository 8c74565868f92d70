/*
 * Shows one medal of the rank-up dialog. A delayed step reads the actor value "rank", picks the
 * animation and stores the matching text in _text; the drawing listener then compares that rank
 * with the pilot's on each draw, to set the opacity and to let the medal of equal rank write the
 * line.
 */
#include "scripts/routes/ActorEvents_664.h"

#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_664;
namespace tw = platform::tween;

const char* Self::rankText(const rt::Value& rank) {
  // Ranks 1 to 4 must match exactly, while 5 and above share the last text. A non-number, 0 or 2.5
  // gives null, and init then leaves _text as it is.
  if (!rank.isNumber()) return nullptr;
  const double r = rank.toFloat();
  if (r == 1) return "]. \"Baby Jumper\": Base rank, no benefits.";
  if (r == 2) return "]. \"Young jumper\": Small discount on equipment and 999 SCRAP added to Bank.";
  if (r == 3) return "]. \"Grown Jumper\": Average discount on equipment.";
  if (r == 4) return "]. \"Old Jumper\": Big discounts and 999 SCRAP added to Bank.";
  if (r >= 5) return "]. \"Drunk Jumper\": Prices are almost half, unlimited ships supply when ejecting.";
  return nullptr;
}

void Self::init() {
  if (!actor) return;
  // The rank is read 10 ms late so that the creator can set it after creating the actor.
  runLater(10, whileAlive(this, [this] {
             actor->setAnimation(ga::text(ga::ShipType) + routes::plainText(actor->getActorValue("rank")));
             if (const char* t = rankText(actor->getActorValue("rank"))) routes::put(*this, _text, "_text", std::string(t));
           }),
           actor);
  actor->growTo(0.05, 0.05, 0, tw::Linear::easeNone);
  actor->growTo(1, 1, 0.2, tw::Expo::easeOut);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (!actor) return;
                           const rt::Value rank = actor->getActorValue("rank"), pilot = ga::get(ga::Rank);
                           const bool above = rank.isNumber() && pilot.isNumber() && rank.toFloat() > pilot.toFloat();
                           // Higher ranks are fainter: above the pilot's rank, 2 is drawn at 0.4,
                           // 3 at 0.3 and 5 at 0.1. If either rank is not a number, the medal
                           // stays fully opaque.
                           actor->setAlpha(above ? (60 - 10 * rank.toFloat()) / 100 : 1.0);
                           orlinth::G* g = routes::drawingContext(a);
                           if (!g || !rank.isNumber() || !pilot.isNumber() || rank.toFloat() != pilot.toFloat()) return;
                           g->translateToScreen();
                           g->setFont(Script::getFont(routes::MenuFont));
                           // The stored text begins with the closing bracket, so rank 3 reads
                           // "Rank [3]. " followed by its title.
                           g->drawString("Rank [" + routes::plainText(rank) + _text, 108, 176);
                         }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(664, "ActorEvents_664").attr("text", &Self::_text, "text", ""); }

}  // namespace scripts
