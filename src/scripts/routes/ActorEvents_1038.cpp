/*
 * Swaps the row of rescue-ship buttons between two sets when this actor is clicked. A released
 * mouse leads to click, which gathers the old buttons, clears the ship choice and schedules
 * swapRow; that flips _Shipstype and builds the new row from rowOf. The stages overlap: the new
 * row appears at 300 ms and the old buttons are recycled at 410 ms.
 */
#include "scripts/routes/ActorEvents_1038.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/routes/Flicker.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_1038;
namespace tw = platform::tween;

// Unlocks are read at call time. "fed" has four places, where a locked dagger or staff is replaced
// by a shield or sword; "leg" leaves the place at 245 empty without the knight. An unknown name
// gives an empty row.
std::vector<Self::Slot> Self::rowOf(const std::string& set) {
  if (set == "fed")
    return {{130, "balista"},
            {212, ga::isTrue(ga::UnlockedDagger) ? "dagger" : "shield"},
            {286, "hammer"},
            {364, ga::isTrue(ga::UnlockedStaff) ? "staff" : "sword"}};
  if (set == "leg") {
    std::vector<Slot> row = {{130, "shield"}};
    if (ga::isTrue(ga::UnlockedKnight)) row.push_back({245, "knight"});
    row.push_back({364, "sword"});
    return row;
  }
  return {};
}

void Self::init() {
  if (!actor) return;
  actor->growTo(0.1, 0.9, 0.01, tw::Linear::easeNone);
  routes::flash(*actor);
  actor->growTo(1, 1, 0.3, tw::Expo::easeOut);
  runLater(300, whileAlive(this, [this] { actor->clearFilters(); }), actor);
  actor->setAnimation(routes::plainText(ga::get(ga::ShipType)));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) click();
                            }));
}

void Self::click() {
  routes::put(*this, _EventButtonsY, "_EventButtonsY", 120.0);
  routes::play(routes::ClickSound, 6);
  // The choice is cleared inside the loop, so with no live button the three attributes keep their
  // values.
  forLiveOfType(routes::RescueShipButton, [this](const ActorPtr& b) {
    routes::flash(*b);
    b->moveTo(245, 120, 0.4, tw::Expo::easeOut);
    b->growTo(1, 1, 0.2, tw::Expo::easeOut);
    ga::set(ga::CallRescue, false);
    ga::set(ga::NextShipType, "null");
    ga::set(ga::ShipType, "null");
    // The button may come back from its pool for the next row before then: only this life of it goes.
    runLater(410, rt::Value(rt::fn([b, life = b->generation()](rt::Args) {
               if (b->generation() == life && b->isAlive()) Script::recycleActor(b);
             })),
             actor);
  });
  runLater(300, whileAlive(this, [this] { swapRow(); }), actor);
}

void Self::swapRow() {
  // An unknown set name stops the swap, leaving the name as it is and adding no buttons.
  if (_Shipstype != "fed" && _Shipstype != "leg") return;
  const std::string next = _Shipstype == "fed" ? "leg" : "fed";
  routes::put(*this, _Shipstype, "_Shipstype", next);
  for (const Slot& s : rowOf(next))
    if (ActorPtr b = createOnLayer(routes::RescueShipButton, s.x, _EventButtonsY, "interface_2"))
      b->setActorValue("ship_type", s.ship);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(1038, "ActorEvents_1038")
      .attr("Ships type", &Self::_Shipstype, "text", "fed")
      .attr("Event Buttons Y", &Self::_EventButtonsY, "number", 120.0);
}

}  // namespace scripts
