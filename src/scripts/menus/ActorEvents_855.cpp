#include "scripts/menus/ActorEvents_855.h"

#include "scripts/GameAttributes.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/menus/TrainingRun.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_855;
using namespace menu;
using V = rt::Value;

namespace {

struct Write {
  const char* name;
  V value;
};

// The run values of the training, in the order they are written.
const std::vector<Write>& difficultyValues() {
  static const std::vector<Write> rows = {
      {"Did Event", V(false)},       {"Event Type", V("null")},     {"Event Name", V("null")},
      {"MenuType", V("null")},       {"TempBuyType", V("null")},    {"Dificulty MODE", V("normal")},
      {"Game MODE", V("null")},      {"Boss Type", V("a")},         {"Distance To BOSS", V(33)},
      {"Amount of JUMPS", V(0)},     {"JumpNumber", V(0)},          {"CurrentReputation", V(1)},
      {"RepMultiplier", V(3)},       {"Ending Type", V("null")},    {"BossAmbient", V("null")},
      {"BossBattery1", V(9)},        {"BossBattery2", V(9)},        {"NoToolTip", V(false)},
      {"CurrentReputation", V(1)},   {"New game Plus", V(0)},       {"Rank", V(1)},
      {"Reputation", V(1)},          {"Mines in Cargo", V(0)},      {"Missiles in Cargo", V(0)},
      {"Scrap", V(0)},               {"Scrap Bank", V(99)},         {"Dificulty Level", V(1)},
  };
  return rows;
}

// The training ship and flags, before the values taken from each other.
const std::vector<Write>& shipValues() {
  static const std::vector<Write> rows = {
      {"TUTORIAL", V(true)},
      {"Did Event", V(false)},
      {"BEATED BET", V(false)},
      {"TutorialPart", V("part1")},
      {"TutorialNumber", V(0)},
      {"SHIP IS DEAD", V(false)},
      {"ship_type", V("balista")},
      {"Accessories Button 1", V("Scanner")},
      {"Scanner", V(true)},
      {"Advanced Jump Landing", V(false)},
      {"Energy Eater", V(false)},
      {"Energy Magnet", V(false)},
      {"Scrap Magnet", V(false)},
      {"Accessories Button 2", V("null")},
      {"Accessories Button 3", V("null")},
      {"Weapoms Button 1", V("null")},
      {"Weapoms Button 2", V("null")},
      {"ship_basic_attack", V(0)},
      {"Ship Batteries", V(2)},
  };
  return rows;
}

const char* const kRouteLists[] = {"CurrentJumpList", "Jump Point List 0", "Jump Point List 1", "Jump Point List 2"};
const char* const kCopiedValues[] = {"Ship Energy Cap", "ship energy", "ship hull MAX", "ship hull", "Ship_Engines"};

V coin(const char* first, const V& second) { return Design_67_67_SceneStuff::_customBlock_Coin_Flip(V(first), second); }
std::string stationDraw() {
  const V inner = coin("normalUpgradeWeapom", V("normalWeapom"));
  return coin("normalUpgrade", inner).toString();
}
std::string signalDraw() { return coin("normalSOS", V("normalUnidentifiedSignal")).toString(); }

}  // namespace

const std::vector<std::string>& Self::writtenAttributes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    const auto add = [&n](const std::string& s) {
      for (const auto& have : n)
        if (have == s) return;
      n.push_back(s);
    };
    for (const Write& w : difficultyValues()) add(w.name);
    for (const char* r : kRouteLists) add(r);
    for (const Write& w : shipValues()) add(w.name);
    for (const char* c : kCopiedValues) add(c);
    return n;
  }();
  return names;
}

void Self::clicked() {
  if (!accept()) return;
  lock();
  actLater(220, [this] {
    _customEvent_StartTutorial();
    play(JumpStartSound, 4);
    switchTo(TutorialScene, 1, 0, 1, 0);
  });
}

void Self::_customEvent_StartTutorial() {
  training::keepRun(writtenAttributes());
  _customEvent_CreateGalaxyTutorial();
  for (const Write& w : shipValues()) ga::set(w.name, w.value);
  ga::set("Ship Energy Cap", ga::get("Ship Batteries"));
  ga::set("ship energy", ga::get("Ship Energy Cap"));
  ga::set("ship hull MAX", V(2));
  ga::set("ship hull", ga::get("ship hull MAX"));
  ga::set("Ship_Engines", V(2));
}

void Self::_customEvent_CreateGalaxyTutorial() {
  _customEvent_SetDificulty();
  ga::set("CurrentJumpList", ga::get("Actual Jump List"));
  _customEvent_CreateList();
  copyRouteTo("Jump Point List 0");
  later(100, [this] {
    _customEvent_CreateList();
    copyRouteTo("Jump Point List 1");
  });
  later(200, [this] {
    _customEvent_CreateList();
    copyRouteTo("Jump Point List 2");
  });
}

void Self::_customEvent_SetDificulty() {
  for (const Write& w : difficultyValues()) ga::set(w.name, w.value);
}

void Self::copyRouteTo(const char* attribute) {
  auto copy = rt::newList();
  if (_JumpPointListLocal) copy->items = _JumpPointListLocal->items;
  ga::set(attribute, V(copy));
}

void Self::_customEvent_CreateList() {
  ga::set("CurrentJumpList", ga::get("Actual Jump List"));
  put(_JumpPointListLocal, "_JumpPointListLocal", rt::newList());
  for (int i = 0; i < ROUTE_LENGTH; ++i) {
    put(_RoletaEspacial, "_RoletaEspacial", Script::randomInt(0, 100));
    const int space = static_cast<int>(_RoletaEspacial);
    const char* ambience = space <= 29   ? "normal"
                           : space <= 45 ? "meteors"
                           : space <= 61 ? "storm"
                           : space <= 77 ? "nebula"
                           : space <= 93 ? "wind"
                                         : "wreckage";
    put(_RoletaLocal, "_RoletaLocal", Script::randomInt(0, 100));
    const int local = static_cast<int>(_RoletaLocal);
    const std::string a = ambience;
    std::string token;
    if (a == "normal") token = local <= 29 ? "normal" : local <= 79 ? stationDraw() : signalDraw();
    else if (a == "nebula") token = local <= 79 ? a : local <= 90 ? a + "SOS" : a + "UnidentifiedSignal";
    else token = local <= 79 ? a : local <= 89 ? a + "SOS" : a + "UnidentifiedSignal";
    put(_AmbientType, "_AmbientType", token);
    if (a == "normal" && i <= 14) put(_AmbientType, "_AmbientType", stationDraw());
    if (i <= 7) put(_AmbientType, "_AmbientType", std::string(i <= 1 ? "normal" : "normalUpgradeWeapom"));
    _JumpPointListLocal->items.push_back(V(_AmbientType));
  }
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(855, "ActorEvents_855");
  Self::declareAbort(Self::declare(c))
      .attr("Jump Point List Local", &Self::_JumpPointListLocal, "list")
      .attr("Roleta Espacial", &Self::_RoletaEspacial, "number", 0.0)
      .attr("Roleta Local", &Self::_RoletaLocal, "number", 0.0)
      .attr("Ambient Type", &Self::_AmbientType, "text", std::string())
      .attr("Random Number", &Self::_RandomNumber, "number", 0.0)
      .event("StartTutorial", &Self::_customEvent_StartTutorial)
      .event("CreateGalaxyTutorial", &Self::_customEvent_CreateGalaxyTutorial)
      .event("SetDificulty", &Self::_customEvent_SetDificulty)
      .event("CreateList", &Self::_customEvent_CreateList);
}

}  // namespace scripts
