/*
 * Runs the radar panel as a chain of timed steps: opening, flicker, then the path line, marker and
 * nodes, and later the closing. Each node is filled from the route lists and the count of jumps
 * already made, both read when the node is created. Delays are in milliseconds while tweens take
 * seconds, so the transition time is multiplied by 1000 wherever a step must wait for a tween.
 */
#include "scripts/routes/Design_337_337_RadarInterface.h"

#include <cmath>

#include "scripts/GameAttributes.h"
#include "scripts/routes/Flicker.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_337_337_RadarInterface;
namespace tw = platform::tween;

namespace {

// Each entry is route, place, delay, x, y. The outer rows step by 30 ms and end at 210 ms; the
// middle one steps by 20 ms and ends at 140 ms.
constexpr Self::Place kPlaces[3][7] = {
    {{0, 1, 30, 214, 207}, {0, 2, 60, 195, 195}, {0, 3, 90, 214, 167}, {0, 4, 120, 195, 155},
     {0, 5, 150, 214, 126}, {0, 6, 180, 195, 112}, {0, 7, 210, 214, 84}},
    {{1, 1, 20, 260, 196}, {1, 2, 40, 268, 175}, {1, 3, 60, 260, 154}, {1, 4, 80, 268, 133},
     {1, 5, 100, 260, 112}, {1, 6, 120, 268, 91}, {1, 7, 140, 260, 71}},
    {{2, 1, 30, 314, 207}, {2, 2, 60, 332, 195}, {2, 3, 90, 314, 167}, {2, 4, 120, 332, 155},
     {2, 5, 150, 314, 126}, {2, 6, 180, 332, 112}, {2, 7, 210, 314, 84}},
};

// The text of the route's entry at the index; past the end, or no list, gives "null".
std::string entryText(int route, double index) {
  const auto list = ga::get(ga::indexed(ga::JumpPointList, std::to_string(route))).asList();
  const double i = std::trunc(index);
  // The negated comparison also rejects NaN, which must not reach the cast to size_t. In a list of
  // 999 entries, index 998 is the last one read and 999 gives "null".
  if (!list || !(i >= 0) || i >= static_cast<double>(list->items.size())) return "null";
  return list->items[static_cast<size_t>(i)].toString();
}

}  // namespace

// A route outside 0 to 2 falls back to the left row, so the result is never null and has seven
// places.
const Self::Place* Self::places(int route) { return kPlaces[route < 0 || route > 2 ? 0 : route]; }

void Self::init() {
  if (!actor) return;
  // Must precede the opening, whose flicker uses this as its period. With the defaults it is 0.2 /
  // (1 + 3) = 0.05 s.
  routes::put(*this, _FlickerLength, "_FlickerLength", _FlickerTime / (1 + _NumberofFlickers));
  actor->setAnimation(ga::text(ga::ShipType) + "_JumpRadar");
  _customEvent_MenuIN();
}

// With the default 0.4 s transition: flash and shrink at once, growth from 20 ms, flicker at 200
// ms, contents at 400 ms.
void Self::_customEvent_MenuIN() {
  if (!actor) return;
  const double t = _TransitionTime;
  runLater(200, whileAlive(this, [this] { _customEvent_Flicker(); }), actor);
  routes::flash(*actor);
  // The shrink lasts 10 ms, so it is due to end before the growth starts at 20 ms.
  actor->growTo(0.01, 0.9, 0.01, tw::Linear::easeNone);
  runLater(20, whileAlive(this, [this, t] { actor->growTo(1, 1, t, tw::Expo::easeOut); }), actor);
  runLater(t * 1000, whileAlive(this, [this] {
             if (ActorPtr line = createOnLayer(routes::JumpRadarPathLine, actor->getX(), actor->getY(), "interface_1"))
               line->moveToTop();
             routes::play(routes::RadarSound, 7);
             actor->clearFilters();
             _customEvent_CreateRadarButtons();
           }),
           actor);
}

void Self::_customEvent_CreateRadarButtons() {
  createOnLayer(routes::JumpRadarMarker, 264, 214, "interface_2");
  _customEvent_LeftButtons();
  _customEvent_MiddleButtons();
  _customEvent_RightButtons();
}

// The three rows are started together; the stagger comes only from each place's own delay.
void Self::row(int route) {
  if (!actor) return;
  for (int k = 0; k < 7; ++k) {
    const Place p = places(route)[k];
    runLater(p.delay, whileAlive(this, [this, p] { createNode(p); }), actor);
  }
}

void Self::createNode(const Place& p) {
  ActorPtr node = createOnLayer(routes::JumpRadarNode, p.x, p.y, "interface_2");
  if (!node) return;
  const double jumps = ga::number(ga::AmountOfJUMPS);
  // The entry's text is used directly as the animation name. After 5 jumps, place 3 shows entry 8
  // of its route.
  node->setAnimation(entryText(p.route, jumps + p.place));
  node->setActorValue("JumpAmount", jumps + p.place);
  node->setActorValue("JumpNumber", p.place);
  node->setActorValue("CurrentJumpList", p.route);
}

// Closing goes in order: flicker, nodes removed and flash at 10 ms, panel recycled when the shrink
// is due to end. The flicker request is ignored if one is still running.
void Self::_customEvent_MenuOUT() {
  if (!actor) return;
  _customEvent_Flicker();
  runLater(10, whileAlive(this, [this] {
             _customEvent_KillButtons();
             routes::flash(*actor);
           }),
           actor);
  actor->growTo(0.01, 0.8, _TransitionTime, tw::Expo::easeOut);
  runLater(_TransitionTime * 1000, whileAlive(this, [this] {
             // The panel may have been recycled during the wait, so it is checked again first.
             if (actor && actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

// Recycles the live members of the whole panel button group, not a list kept by this script.
void Self::_customEvent_KillButtons() {
  forLiveMembers(routes::PanelButtons, [](const ActorPtr& a) {
    if (a->isAlive()) Script::recycleActor(a);
  });
}

void Self::_customEvent_Flicker() { routes::flicker(*this); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.0)
      .attr("Flicker Time", &Self::_FlickerTime, "number", 0.2)
      .attr("Number of Flickers", &Self::_NumberofFlickers, "number", 3.0)
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Stop", &Self::_Stop, "boolean", false)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Transition Time", &Self::_TransitionTime, "number", 0.4)
      .event("CreateRadarButtons", &Self::_customEvent_CreateRadarButtons)
      .event("LeftButtons", &Self::_customEvent_LeftButtons)
      .event("MiddleButtons", &Self::_customEvent_MiddleButtons)
      .event("RightButtons", &Self::_customEvent_RightButtons)
      .event("MenuIN", &Self::_customEvent_MenuIN)
      .event("MenuOUT", &Self::_customEvent_MenuOUT)
      .event("KillButtons", &Self::_customEvent_KillButtons)
      .event("Flicker", &Self::_customEvent_Flicker);
}

}  // namespace scripts
