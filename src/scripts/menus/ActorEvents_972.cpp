#include "scripts/menus/ActorEvents_972.h"

#include "scripts/GameAttributes.h"
#include "scripts/menus/PilotName.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_972;
using namespace menu;

namespace {
// The previous pilot's name; "null" (and an unset attribute) means there is none.
std::string previousPilot() {
  const std::string last = ga::text(ga::LastPilotName);
  return last == "null" ? std::string() : last;
}
}  // namespace

void Self::moreListeners() {
  addKeyStateListener("enter", whileEnabled(this, [this](rt::Args a) {
                        if (a.size() > 1 && a[1].toBool()) _customEvent_ButtonPress();
                      }));
}

void Self::caption() {
  const std::string last = previousPilot();
  put(_Text, "_Text",
      last.empty() ? std::string("[CONFIRM PILOT NAME]") : "[CONFIRM PILOT NAME OR USE PREVIOUS: " + last + "]");
}

void Self::_customEvent_ButtonPress() {
  if (Script::isTransitioning() || _started) return;
  lock();  // for good: the run starts once
  ga::set(ga::TUTORIAL, false);
  ga::set(ga::OnGoingGAME, false);
  Script::sayToScene("create jump list", "_customEvent_CreateGalaxy");
  play(JumpStartSound, 4);
  later(210, [this] {
    takeName();
    switchTo(ShipSelectScene, 1, 0, 2, 0);
    sayToAll(PilotRegistrationPanel, "ActorEvents_966", "_customEvent_MenuOUT");
  });
}

void Self::takeName() {
  const PilotName name = PilotName::current();
  if (name.empty()) {  // nothing typed (or erased again meanwhile): the previous pilot, or a rookie
    const std::string last = previousPilot();
    if (!last.empty()) {
      ga::set(ga::PilotNAME, last);
      return;
    }
    const std::string rookie = "Rookie " + std::to_string(Script::randomInt(99, 999));
    ga::set(PilotName::Attribute, rookie);
    ga::set(ga::PilotNAME, rookie);
    return;
  }
  ga::set(PilotName::Attribute, name.typed());
  ga::set(ga::PilotNAME, name.typed());
  ga::set(ga::LastPilotName, name.typed());
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(972, "ActorEvents_972");
  Self::declareAbort(Self::declare(c)).event("ButtonPress", &Self::_customEvent_ButtonPress);
}

}  // namespace scripts
