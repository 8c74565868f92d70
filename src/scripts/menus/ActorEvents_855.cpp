/*
 * Prepares a training run and then switches to the tutorial scene. A click schedules one callback,
 * which hands the names of the attributes about to change to training::keepRun, writes the two
 * value tables and starts generating three random routes. The routes share _JumpPointListLocal:
 * _customEvent_CreateList fills it and copyRouteTo must store its entries before the next pass
 * replaces it. The tables also feed writtenAttributes, which the start screen passes to
 * training::restoreRun.
 */
#include "scripts/menus/ActorEvents_855.h"

#include <concepts>

#include "scripts/GameAttributes.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/menus/TrainingRun.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_855;
using namespace menu;
using V = rt::Value;

namespace {

// One value the training writes, of its attribute's kind.
struct Write {
  ga::Attribute name;
  V value;
  // Each constructor takes exactly one kind of value, so a string literal cannot turn into a bool
  // by implicit conversion and a row of the wrong kind fails to compile.
  template <std::same_as<bool> B>
  Write(const ga::Flag& a, B v) : name(a), value(v) {}
  template <std::same_as<const char*> T>
  Write(const ga::Text& a, T v) : name(a), value(v) {}
  template <std::integral N>
    requires(!std::same_as<N, bool>)
  Write(const ga::Number& a, N v) : name(a), value(v) {}
};

// The run values of the training, in the order they are written.
const std::vector<Write>& difficultyValues() {
  // A row added here reaches writtenAttributes by itself, so there is no second list to edit.
  static const std::vector<Write> rows = {
      {ga::DidEvent, false},          {ga::EventType, "null"},        {ga::EventName, "null"},
      {ga::MenuType, "null"},         {ga::TempBuyType, "null"},      {ga::DificultyMODE, "normal"},
      {ga::GameMODE, "null"},         {ga::BossType, "a"},            {ga::DistanceToBOSS, 33},
      {ga::AmountOfJUMPS, 0},         {ga::JumpNumber, 0},            {ga::CurrentReputation, 1},
      {ga::RepMultiplier, 3},         {ga::EndingType, "null"},       {ga::BossAmbient, "null"},
      {ga::BossBattery1, 9},          {ga::BossBattery2, 9},          {ga::NoToolTip, false},
      {ga::CurrentReputation, 1},     {ga::NewGamePlus, 0},           {ga::Rank, 1},
      {ga::Reputation, 1},            {ga::MinesInCargo, 0},          {ga::MissilesInCargo, 0},
      {ga::Scrap, 0},                 {ga::ScrapBank, 99},            {ga::DificultyLevel, 1},
  };
  return rows;
}

// The training ship and flags, before the values taken from each other.
const std::vector<Write>& shipValues() {
  static const std::vector<Write> rows = {
      {ga::TUTORIAL, true},
      {ga::DidEvent, false},
      {ga::BEATEDBET, false},
      {ga::TutorialPart, "part1"},
      {ga::TutorialNumber, 0},
      {ga::SHIPISDEAD, false},
      {ga::ShipType, "balista"},
      {ga::AccessoriesButton1, "Scanner"},
      {ga::Scanner, true},
      {ga::AdvancedJumpLanding, false},
      {ga::EnergyEater, false},
      {ga::EnergyMagnet, false},
      {ga::ScrapMagnet, false},
      {ga::AccessoriesButton2, "null"},
      {ga::AccessoriesButton3, "null"},
      {ga::WeapomsButton1, "null"},
      {ga::WeapomsButton2, "null"},
      {ga::ShipBasicAttack, 0},
      {ga::ShipBatteries, 2},
  };
  return rows;
}

// The route number and the three routes.
constexpr ga::Attribute kRouteLists[] = {ga::CurrentJumpList, ga::JumpPointList0, ga::JumpPointList1,
                                         ga::JumpPointList2};
// Attributes that _customEvent_StartTutorial writes outside both tables. Another such write needs
// an entry here, or writtenAttributes will not name it.
constexpr ga::Number kCopiedValues[] = {ga::ShipEnergyCap, ga::ShipEnergy, ga::ShipHullMAX, ga::ShipHull, ga::ShipEngines};

V coin(const char* first, const V& second) { return Design_67_67_SceneStuff::_customBlock_Coin_Flip(V(first), second); }
std::string stationDraw() {
  // The inner result becomes the second option of the outer call, so "normalUpgrade" stands
  // against the weapon token drawn first.
  const V inner = coin("normalUpgradeWeapom", V("normalWeapom"));
  return coin("normalUpgrade", inner).toString();
}
std::string signalDraw() { return coin("normalSOS", V("normalUnidentifiedSignal")).toString(); }

}  // namespace

const std::vector<ga::Attribute>& Self::writtenAttributes() {
  // Built once, on the first call. add skips names already listed: CurrentReputation stands twice
  // in the first table and DidEvent in both, yet each gets one entry, at its first position.
  static const std::vector<ga::Attribute> names = [] {
    std::vector<ga::Attribute> n;
    const auto add = [&n](const ga::Attribute& s) {
      for (const auto& have : n)
        if (have == s) return;
      n.push_back(s);
    };
    for (const Write& w : difficultyValues()) add(w.name);
    for (const ga::Attribute& r : kRouteLists) add(r);
    for (const Write& w : shipValues()) add(w.name);
    for (const ga::Number& c : kCopiedValues) add(c);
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
  // Must come before the writes below, while the attributes still hold the player's run.
  training::keepRun(writtenAttributes());
  _customEvent_CreateGalaxyTutorial();
  for (const Write& w : shipValues()) ga::setValue(w.name, w.value);
  // The order carries the value along: ShipBatteries 2 gives ShipEnergyCap 2, which gives
  // ShipEnergy 2. Before the table is written, this would copy the previous ship's batteries.
  ga::copy(ga::ShipEnergyCap, ga::ShipBatteries);
  ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
  ga::set(ga::ShipHullMAX, 2);
  ga::copy(ga::ShipHull, ga::ShipHullMAX);
  ga::set(ga::ShipEngines, 2);
}

void Self::_customEvent_CreateGalaxyTutorial() {
  _customEvent_SetDificulty();
  ga::copy(ga::CurrentJumpList, ga::ActualJumpList);
  _customEvent_CreateList();
  copyRouteTo(ga::JumpPointList0);
  // The first route is made at once, the others after 100 and 200. Each callback generates and
  // copies in one go, so no other pass replaces the shared list in between.
  later(100, [this] {
    _customEvent_CreateList();
    copyRouteTo(ga::JumpPointList1);
  });
  later(200, [this] {
    _customEvent_CreateList();
    copyRouteTo(ga::JumpPointList2);
  });
}

void Self::_customEvent_SetDificulty() {
  for (const Write& w : difficultyValues()) ga::setValue(w.name, w.value);
}

void Self::copyRouteTo(const ga::List& attribute) {
  // The attribute gets a list object of its own, not the one in _JumpPointListLocal; with no route
  // generated yet it receives an empty list.
  auto copy = rt::newList();
  if (_JumpPointListLocal) copy->items = _JumpPointListLocal->items;
  ga::set(attribute, copy);
}

void Self::_customEvent_CreateList() {
  ga::copy(ga::CurrentJumpList, ga::ActualJumpList);
  // A fresh list per pass, otherwise the previous route's entries would stay in front of the new
  // ones.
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
    // The second roll picks the variant. "storm" with 90 becomes "stormUnidentifiedSignal", while
    // "nebula" with 90 is still "nebulaSOS", because its limit is one higher.
    if (a == "normal") token = local <= 29 ? "normal" : local <= 79 ? stationDraw() : signalDraw();
    else if (a == "nebula") token = local <= 79 ? a : local <= 90 ? a + "SOS" : a + "UnidentifiedSignal";
    else token = local <= 79 ? a : local <= 89 ? a + "SOS" : a + "UnidentifiedSignal";
    put(_AmbientType, "_AmbientType", token);
    // The next line overwrites entries 0 to 7 whatever was rolled, so this redraw shows only in
    // entries 8 to 14, where a normal space takes its token from stationDraw and not from
    // signalDraw.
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
