#include "scripts/menus/ActorEvents_972.h"

#include <optional>
#include <string>

#include "scripts/GameAttributes.h"
#include "scripts/menus/PilotName.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_972;
using namespace menu;

namespace {
// The previous pilot's name, if there is one: the text "null" means there is none (so does an unset attribute,
// which names nobody). Any other text is a name, the empty one too: a name typed only of bars is kept as "".
std::optional<std::string> previousPilot() {
  if (ga::get(ga::LastPilotName).isNull() || ga::textIs(ga::LastPilotName, "null")) return std::nullopt;
  return ga::text(ga::LastPilotName);
}
}  // namespace

void Self::moreListeners() {
  addKeyStateListener("enter", whileEnabled(this, [this](rt::Args a) {
                        if (a.size() > 1 && a[1].toBool()) _customEvent_ButtonPress();
                      }));
}

void Self::caption() {
  const std::optional<std::string> last = previousPilot();
  put(_Text, "_Text",
      last ? "[CONFIRM PILOT NAME OR USE PREVIOUS: " + *last + "]" : std::string("[CONFIRM PILOT NAME]"));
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
    if (const std::optional<std::string> last = previousPilot()) {
      ga::set(ga::PilotNAME, *last);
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
