/*
 * Runs one jump point on the radar, from its look to its selection. Shortly after creation setUp
 * picks the animation and label by distance, range and scanner; draw then sets the fade and the
 * hover text. A click passes through click to _customEvent_choose_jump, which chooses the point or
 * cancels it. The global WillJump says that some point is chosen, and the _WillJump field marks
 * the point that holds the choice.
 */
#include "scripts/routes/ActorEvents_546.h"

#include <cctype>
#include <cmath>
#include <map>

#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "scripts/ActorFilter.h"
#include "orlinth/models/actor/ActorType.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_546;
namespace tw = platform::tween;

namespace {

const char* const kCancel = "[CLICK AGAIN TO CANCEL]>";

// D, the route points left to the mothership, when it is a number.
bool bossDistance(double& d) {
  // On false d is left as it was, so callers must test the result before reading it; they treat an
  // unknown distance as out of reach.
  const rt::Value v = ga::get(ga::DistanceToBOSS);
  if (!v.isNumber()) return false;
  d = v.toFloat();
  return true;
}
// R, the jump range, when both of its terms are numbers.
bool jumpRange(double& r) {
  const rt::Value e = ga::get(ga::ShipEngines), c = ga::get(ga::ShipEnergyCap);
  if (!e.isNumber() || !c.isNumber()) return false;
  r = e.toFloat() + c.toFloat();
  return true;
}

}  // namespace

Self::Kind Self::kindOf(const std::string& animation) {
  // The table is built once, on the first call. Each ambience gives three keys: "stormSOS", for
  // example, maps to " Storm [SOS signal]", with "storm" and " Storm" as its hidden form. Keys
  // must match the animation names letter for letter, odd spellings included.
  static const std::map<std::string, Kind> table = [] {
    std::map<std::string, Kind> t;
    const struct {
      const char* word;
      const char* name;
    } ambiences[] = {{"normal", "Empty space"}, {"meteors", "Meteors"}, {"nebula", "Nebula"},
                     {"storm", "Storm"},        {"wind", "Wind"},       {"wreckage", "Wreckage"}};
    for (const auto& a : ambiences) {
      // The leading space separates the name from the distance, since labelText joins the two
      // directly.
      const std::string plain = std::string(" ") + a.name;
      t[a.word] = {plain, a.word, plain};
      t[std::string(a.word) + "SOS"] = {plain + " [SOS signal]", a.word, plain};
      t[std::string(a.word) + "UnidentifiedSignal"] = {plain + " [Unidentified signal]", a.word, plain};
    }
    // A hidden shop still hints at itself through this text, while its animation falls back to
    // plain "normal".
    const std::string weak = " Empty space [Weak signal from a shop]";
    t["normalUpgrade"] = {" Empty space [Upgrade shop]", "normal", weak};
    t["normalUpgradeWeapom"] = {" Empty space [Upgrade & Weapom shop]", "normal", weak};
    t["normalWeapom"] = {" Empty space [Weapom shop]", "normal", weak};
    t["boss"] = {" Dragon mothership [DETECTED]", "boss", " Dragon mothership [DETECTED]"};
    return t;
  }();
  auto it = table.find(animation);
  // An unknown animation gives an empty Kind, which setUp takes as a sign to leave the point's
  // animation and label alone.
  return it == table.end() ? Kind{} : it->second;
}

std::string Self::labelText(double n, const std::string& kind) {
  std::string up = kind;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  // With 3 and " Storm" the label reads "<[3pc] STORM".
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "<[" + routes::numberText(n) + "pc]" + up;
}

double Self::n() const {
  const rt::Value v = actor ? actor->getActorValue("JumpNumber") : rt::Value();
  // NaN stands for a missing number. Comparisons such as <, > and == with it are false, so a test
  // written the other way round would change what happens to such a point.
  return v.isNumber() ? v.toFloat() : std::nan("");
}

void Self::init() {
  if (!actor) return;
  actor->growTo(0.05, 0.05, 0, tw::Linear::easeNone);
  actor->growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
  // The short wait lets values set on the actor just after its creation, such as "JumpNumber", be
  // in place before setUp reads them.
  runLater(10, whileAlive(this, [this] { setUp(); }), actor);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) click();
                            }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Entered)
                                routes::put(*this, _OnActor, "_OnActor", true);
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Left) return;
                              runLater(10, whileAlive(this, [this] { _customEvent_colorize(); }), actor);
                              routes::put(*this, _OnActor, "_OnActor", false);
                            }));
  // The points are separate actors, so they must remove themselves when the radar panel goes.
  addWhenTypeGroupKilledListener(rt::Value(Script::getActorType(routes::JumpRadarPanel)),
                                 whileEnabled(this, [this] {
                                   if (actor && actor->isAlive()) Script::recycleActor(actor);
                                 }));
}

void Self::setUp() {
  if (!actor) return;
  const double num = n();
  double d = 0, r = 0;
  // The boss animation has to be set before kindOf reads the animation below, or the point would
  // be labelled as ordinary space.
  if (bossDistance(d) && num == d) actor->setAnimation("boss");
  const bool known = !std::isnan(num);
  // Without the scanner a point is hidden when its number is missing or above the range: at range
  // 5, point 5 shows its signal and point 6 does not. If the range itself is unknown, a numbered
  // point stays visible.
  const bool hidden = !ga::isTrue(ga::Scanner) && (!known || (jumpRange(r) && num > r));
  _customEvent_colorize();
  const Kind kind = kindOf(actor->getAnimation());
  if (kind.full.empty()) return;
  if (hidden) actor->setAnimation(kind.hiddenAnimation);
  routes::put(*this, _descriptiontext, "_descriptiontext", labelText(num, hidden ? kind.hidden : kind.full));
}

void Self::_customEvent_colorize() {
  if (!actor) return;
  const double num = n();
  double d = 0, r = 0;
  // Points past the mothership turn red, as they all do when its distance is unknown. This comes
  // before the range tint, so red wins where both would apply.
  if (!bossDistance(d) || d < num) {
    actor->setFilter(onlyFilter(Script::createTintFilter(0xFF0033, 0.8)));
    return;
  }
  // At range 5 the ship's tint starts at point 6. A point within range gets no filter here, and an
  // existing one is not cleared.
  if (jumpRange(r) ? num >= r + 1 : false) {
    const int colour = routes::shipTint(ga::get(ga::ShipType));
    if (colour >= 0) actor->setFilter(onlyFilter(Script::createTintFilter(colour, 0.5)));
  }
}

void Self::draw(rt::Args args) {
  if (!actor) return;
  const double num = n();
  double d = 0;
  const bool beyond = !bossDistance(d) || num > d;
  bool label = false, cancel = false;
  // Once a jump is chosen, the other points fade to 0.1 and show no label. The chosen one offers
  // the cancel text under the pointer and otherwise keeps its last alpha.
  if (ga::isTrue(ga::WillJump)) {
    if (!_WillJump) {
      actor->setAlpha(0.1);
    } else if (_OnActor) {
      actor->setAlpha(1.0);
      cancel = true;
    }
  } else if (beyond) {
    actor->setAlpha(0.1);
    label = _OnActor;
  } else if (!_OnActor) {
    // Nearer points are stronger: number 1 gets 0.45, number 6 gets 0.2. A point without a number
    // takes a flat 0.5.
    actor->setAlpha(std::isnan(num) ? 0.5 : (50 - 5 * num) / 100);
  } else {
    actor->setAlpha(1.0);
    label = true;
  }
  if (!label && !cancel) return;
  orlinth::G* g = args.empty() ? nullptr : args[0].as<orlinth::G>().get();
  if (!g) return;
  const double x = actor->getX(true), y = actor->getY(true);
  const std::string& text = cancel ? std::string(kCancel) : _descriptiontext;
  const double w = routes::textWidth(routes::TooltipFont, text), h = routes::lineHeight(routes::TooltipFont);
  g->translateToScreen();
  g->setFont(Script::getFont(routes::TooltipFont));
  if (cancel) {
    g->alpha = 0.65;
    // The cancel box lies left of the point and ends 4 pixels before it, while the ordinary label
    // starts 15 pixels to the right. In both the text begins 3 pixels inside the box.
    g->fillRoundRect(x - (w + 9), y + 1, w + 5, h, 15);
    g->alpha = 1.0;
    g->drawString(text, x - (w + 6), y - 1);
  } else {
    g->alpha = 0.9;
    g->fillRoundRect(x + 15, y + 1, w + 5, h, 7);
    g->alpha = 1.0;
    g->drawString(text, x + 18, y - 1);
  }
}

void Self::click() {
  if ((Script::engine() && Script::engine()->isPaused()) || !actor) return;
  // A click while the jump's fade runs changes nothing: the jump is already under way.
  if (Script::isTransitioning()) return;
  const rt::Value mode = ga::get(ga::GameMODE);
  if (mode.isText() && mode.text() == "bets") {
    ga::set(ga::AchJumpSevenBool, false);
    // In this mode only point 7 goes on to the choice. A click elsewhere is denied and makes the
    // live point 7 swell briefly to show where to click.
    if (n() != 7) {
      routes::play(routes::DeniedSound, 6);
      forLiveOfType(routes::JumpRadarNode, [this](const ActorPtr& other) {
        const rt::Value k = other->getActorValue("JumpNumber");
        if (!k.isNumber() || k.toFloat() != 7) return;
        other->growTo(1.3, 1.3, 0.2, tw::Expo::easeOut);
        runLater(200, rt::Value(rt::fn([other](rt::Args) { other->growTo(1.0, 1.0, 0.3, tw::Expo::easeOut); })), actor);
      });
      return;
    }
  }
  _customEvent_choose_jump();
}

void Self::_customEvent_choose_jump() {
  if (!actor) return;
  const double num = n();
  double d = 0, r = 0;
  // Range is tested first, then the mothership's distance, and both refusals come before any state
  // changes. At range 5 a click on point 6 ends here.
  if (!jumpRange(r) || r < num) {
    runLater(30, whileAlive(this, [this] { _customEvent_colorize(); }), actor);
    routes::play(routes::DeniedSound, 6);
    return;
  }
  if (!bossDistance(d) || d < num) {
    routes::play(routes::DeniedSound, 6);
    return;
  }
  if (!ga::isTrue(ga::WillJump)) {
    // The global flag locks the other points, and the field records that this one may cancel. They
    // must change together, or no point could undo the choice.
    ga::set(ga::WillJump, true);
    routes::put(*this, _WillJump, "_WillJump", true);
    // The jump point's values, as the radar put them on it.
    ga::setValue(ga::JumpNumber, actor->getActorValue("JumpNumber"));
    const rt::Value route = actor->getActorValue("CurrentJumpList");
    ga::setValue(ga::CurrentJumpList, route);
    ga::setValue(ga::CurrentPath, route);
    ActorPtr confirm = createOnLayer(routes::JumpConfirmButton, actor->getX(true) + 17, actor->getY(true), "interface_2");
    routes::play(routes::ClickSound, 6);
    if (confirm) confirm->setActorValue("JumpNumber", actor->getActorValue("JumpNumber"));
    return;
  }
  if (_WillJump) {
    routes::play(routes::ClickSound, 6);
    ga::set(ga::WillJump, false);
    routes::put(*this, _WillJump, "_WillJump", false);
    // Cancelling undoes the choice: the number and path return to 0, the list is taken again from
    // ActualJumpList, and the confirm buttons are recycled so that none is left for a dropped
    // jump.
    ga::set(ga::JumpNumber, 0);
    ga::set(ga::CurrentJumpList, routes::routeIndex(ga::get(ga::ActualJumpList)));
    ga::set(ga::CurrentPath, 0);
    forLiveOfType(routes::JumpConfirmButton, [](const ActorPtr& c) { Script::recycleActor(c); });
    return;
  }
  // Reached when another point holds the choice, which has to be cancelled there first.
  routes::play(routes::DeniedSound, 6);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(546, "ActorEvents_546")
      .attr("On Actor", &Self::_OnActor, "boolean", false)
      .attr("description text", &Self::_descriptiontext, "text", "")
      .attr("WillJump", &Self::_WillJump, "boolean", false)
      .event("choose_jump", &Self::_customEvent_choose_jump)
      .event("colorize", &Self::_customEvent_colorize);
}

}  // namespace scripts
