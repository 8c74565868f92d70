/*
 * Turns a click on the faction switch into an exchange of ship icon rows. The click handler flips
 * the state, starts swapTo and then changes the switch's own picture; swapTo draws the old icons
 * together, recycles them and spreads the new row from the same spot. _invoking is the lock around
 * this: it is set at the click and cleared about 1350 ms later, after the new row has come to rest
 * at about 1100 ms.
 */
#include "scripts/shipchoice/ActorEvents_1032.h"

#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shipchoice/ShipChoiceIds.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_1032;
namespace tw = platform::tween;
using namespace shipchoice;

namespace {

// An icon's actor type and the x it slides to in the row.
struct RowIcon {
  int type;
  double x;
};
constexpr RowIcon kFedRow[] = {{FedShipIcon1, 16}, {FedShipIcon2, 145}, {FedShipIcon3, 274}, {FedShipIcon4, 403}};
constexpr RowIcon kLegRow[] = {{LegShipIcon1, 210}, {LegShipIcon2, 65}, {LegShipIcon3, 354}};

}  // namespace

void Self::init() {
  if (!actor) return;
  // Set again here, so the switch starts on "fed" whatever the attribute held.
  _statefedleg = "fed";
  propertyChanged("_statefedleg", _statefedleg);
  actor->setFilter(Script::createBrightnessFilter(100));
  actor->growTo(0.25, 0.9, 0.01, tw::Linear::easeNone);
  // The 100 ms wait lets the short tween above finish, so the switch opens from its narrow shape.
  // The filter is cleared when the 0.5 s growth ends, 600 ms after init.
  Script::runLater(100, whileAlive(this, [this] {
                     actor->growTo(1.0, 1.0, 0.5, tw::Expo::easeOut);
                     Script::runLater(500, whileAlive(this, [this] { actor->clearFilters(); }), actor);
                   }),
                   actor);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Released || _invoking) return;
                              _invoking = true;
                              propertyChanged("_invoking", _invoking);
                              Script::playSoundOnChannel(Script::getSound(ClickSound), 6);
                              const bool toLeg = _statefedleg == "fed";
                              _statefedleg = toLeg ? "leg" : "fed";
                              propertyChanged("_statefedleg", _statefedleg);
                              if (toLeg) _customEvent_invoke_leg();
                              else _customEvent_invoke_fed();
                              actor->setCurrentFrame(2);
                              Script::runLater(50, whileAlive(this, [this] {
                                                 // The state word doubles as the name of the
                                                 // animation.
                                                 actor->setAnimation(_statefedleg);
                                                 actor->setCurrentFrame(2);
                                                 Script::runLater(1300, whileAlive(this, [this] {
                                                                    _invoking = false;
                                                                    propertyChanged("_invoking", _invoking);
                                                                  }),
                                                                  actor);
                                               }),
                                               actor);
                            }));
}

void Self::_customEvent_invoke_leg() { swapTo(true); }
void Self::_customEvent_invoke_fed() { swapTo(false); }

void Self::swapTo(bool leg) {
  if (!actor) return;
  forLiveMembers(PanelButtons, [](const orlinth::ActorPtr& icon) {
    icon->setFilter(Script::createBrightnessFilter(100));
    icon->growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
    icon->fadeTo(1.0, 0.2, tw::Expo::easeOut);
    icon->moveTo(210, 14, 0.5, tw::Expo::easeOut);
    std::weak_ptr<orlinth::Actor> weak = icon;
    // The icons need 0.5 s to reach the gathering spot, so 510 ms lets them arrive before they are
    // recycled.
    Script::runLater(510, rt::Value(rt::fn([weak](rt::Args) {
                       if (auto i = weak.lock(); i && i->isAlive()) Script::recycleActor(i);
                     })),
                     icon);
  });
  // Comes after the recycling at 510 ms, so that old and new icons do not lie on the gathering
  // spot together.
  Script::runLater(600, whileAlive(this, [leg] {
                     const auto build = [](const auto& row) {
                       for (const RowIcon& i : row) {
                         auto icon = Script::createRecycledActorOnLayer(Script::getActorType(i.type), 210, 14, 0, "0");
                         // The first "leg" icon belongs at 210, where it was created, and needs no
                         // tween.
                         if (icon && i.x != 210) icon->moveTo(i.x, 14, 0.5, tw::Expo::easeOut);
                       }
                     };
                     if (leg) build(kLegRow);
                     else build(kFedRow);
                   }),
                   actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "ActorEvents_1032")
      .attr("state fed leg", &Self::_statefedleg, "text", "fed")
      .attr("invoking", &Self::_invoking, "boolean", false)
      .event("invoke_leg", &Self::_customEvent_invoke_leg)
      .event("invoke_fed", &Self::_customEvent_invoke_fed);
}

}  // namespace scripts
