/*
 * Gathers the helpers behind the station's item tables, route parsing, notices and saving. No
 * state is kept here: each table call builds a new list, and a route entry is parsed into its own
 * value. A notice is an actor that is created, labelled through setLabel and then set moving.
 * Saving runs from saveRun into routines::save, with savedAttributes as the source of the data.
 */
#include "scripts/station/StationCommon.h"

#include <cmath>
#include <memory>

#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/station/StationIds.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::station {

using orlinth::ActorPtr;
using orlinth::Script;

namespace {

rt::ListPtr listOf(std::initializer_list<const char*> items) {
  auto list = rt::newList();
  for (const char* s : items) list->items.emplace_back(s);
  return list;
}

}  // namespace

rt::ListPtr accessoryNames() {
  return listOf({"Advanced Jump Landing", "Dash", "Emergency Call", "Energy Eater", "Energy Magnet", "Extra Batteries",
                 "Kinetic EMP", "Offensive Shield", "Piercing Dash", "Scanner", "Scrap Magnet", "Shield", "Spiked Hull",
                 "Stealth System", "Teleport"});
}

rt::ListPtr weaponNamesEMP() {
  return listOf({"Alliance Mine EMP", "Alliance Missile EMP", "Alliance Tele Missile EMP", "Bullet EMP",
                 "Energy Beam EMP", "Piercing bubble bullet EMP", "Rear bullet EMP", "Shock Wave EMP", "Shotgun EMP",
                 "Super Bullet EMP"});
}

rt::ListPtr weaponNamesHULL() {
  return listOf({"Alliance Mine HULL", "Alliance Missile HULL", "Alliance Tele Missile HULL", "Bullet HULL",
                 "Piercing bubble bullet HULL", "Rear bullet HULL", "Shock Wave HULL", "Super Bullet HULL"});
}

rt::ListPtr weaponNamesPIERCE() {
  return listOf({"Bullet PIERCE", "Energy Beam PIERCE", "Piercing bubble bullet PIERCE", "Rear bullet PIERCE",
                 "Shotgun PIERCE", "Super Bullet PIERCE"});
}

rt::ListPtr weaponNamesTOXIC() {
  return listOf({"Alliance Mine TOXIC", "Alliance Missile TOXIC", "Alliance Tele Missile TOXIC", "Bullet TOXIC",
                 "Piercing bubble bullet TOXIC", "Rear bullet TOXIC", "Shock Wave TOXIC", "Shotgun TOXIC",
                 "Super Bullet TOXIC"});
}

// The four tables above joined, 10 + 8 + 6 + 9 = 33 names, but written out separately. A weapon
// added to or dropped from one of them has to be changed here too, at its sorted place.
rt::ListPtr weaponNames() {
  return listOf({"Alliance Mine EMP", "Alliance Mine HULL", "Alliance Mine TOXIC", "Alliance Missile EMP",
                 "Alliance Missile HULL", "Alliance Missile TOXIC", "Alliance Tele Missile EMP",
                 "Alliance Tele Missile HULL", "Alliance Tele Missile TOXIC", "Bullet EMP", "Bullet HULL",
                 "Bullet PIERCE", "Bullet TOXIC", "Energy Beam EMP", "Energy Beam PIERCE",
                 "Piercing bubble bullet EMP", "Piercing bubble bullet HULL", "Piercing bubble bullet PIERCE",
                 "Piercing bubble bullet TOXIC", "Rear bullet EMP", "Rear bullet HULL", "Rear bullet PIERCE",
                 "Rear bullet TOXIC", "Shock Wave EMP", "Shock Wave HULL", "Shock Wave TOXIC", "Shotgun EMP",
                 "Shotgun PIERCE", "Shotgun TOXIC", "Super Bullet EMP", "Super Bullet HULL", "Super Bullet PIERCE",
                 "Super Bullet TOXIC"});
}

// Tries each ambience word as a prefix and judges what is left: "stormSOS" gives storm and SOS,
// "normalUpgrade" gives normal and a shop, but "stormUpgrade" stays unknown because shops go only
// with normal. Check known before reading the other fields, which otherwise hold their defaults.
RouteEntry splitRouteEntry(const rt::Value& entry) {
  RouteEntry out;
  if (!entry.isText()) return out;
  const std::string& e = entry.text();
  for (const char* ambience : {"normal", "meteors", "nebula", "storm", "wind", "wreckage"}) {
    const std::string a = ambience;
    if (e.compare(0, a.size(), a) != 0) continue;
    const std::string rest = e.substr(a.size());
    const bool signal = rest.empty() || rest == "SOS" || rest == "UnidentifiedSignal";
    const bool shop = a == "normal" && (rest == "UpgradeWeapom" || rest == "Upgrade" || rest == "Weapom");
    if (!signal && !shop) continue;
    out.known = true;
    out.ambience = a;
    // A shop leaves the event empty, as a plain "normal" entry does, so only the shop flag tells
    // the two apart.
    out.event = signal ? rest : "";
    out.shop = shop;
    return out;
  }
  return out;
}

void setLabel(const ActorPtr& actor, const std::string& text) {
  if (!actor) return;
  const rt::Value args[] = {rt::Value(text)};
  actor->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
}

// Returns null when the actor could not be created, so a caller that keeps the label must check
// it.
ActorPtr notice(int type, double x, double fromY, double toY, const std::string& text) {
  ActorPtr label = createOnLayer(type, x, fromY, "interface_2");
  if (!label) return nullptr;
  setLabel(label, text);
  label->moveTo(x, toY, 0.5, platform::tween::Expo::easeOut);
  return label;
}

// Fills a separate map, so a number replaced by 0 here leaves the live attribute as it was. With
// no attributes the result is an empty map, not null.
rt::MapPtr savedAttributes() {
  auto copy = rt::newMap();
  const std::shared_ptr<const rt::Map> attributes = ga::all();
  if (!attributes) return copy;
  for (const auto& [name, value] : attributes->entries()) {
    if (value.isNull()) continue;
    if (value.isFloat() && !std::isfinite(value.toFloat())) copy->set(name, 0);
    else copy->set(name, value);
  }
  return copy;
}

// Hands over savedAttributes as a function, so the copy is made when routines::save calls it.
void saveRun() { routines::save(0, {}, routines::FeedbackLayer, routines::FeedbackLayer, savedAttributes); }

}  // namespace scripts::station
