/*
 * Keeps fixed tables of item names as C strings and turns them into runtime lists on request. A
 * table passes through nameList to become a list value, and itemAt reads such a list by a script
 * number, answering "null" where there is no entry. The spelling matters beyond display: refund in
 * the store slot code looks up an item's text plus " COST" in a price map, and a name without an
 * entry there counts as price 0.
 */
#pragma once
// The store's item lists: the accessories and the weapons of the five weapon slots, in ascending character order.
// The store panel and the events box hold them as their list attributes' defaults.
#include <array>
#include <initializer_list>
#include <string>

#include "runtime/Value.h"

namespace scripts::store {

inline const std::initializer_list<const char*> AccessoryNames = {
    "Advanced Jump Landing", "Dash",          "Emergency Call", "Energy Eater",   "Energy Magnet",
    "Extra Batteries",       "Kinetic EMP",   "Offensive Shield", "Piercing Dash", "Scanner",
    "Scrap Magnet",          "Shield",        "Spiked Hull",    "Stealth System", "Teleport"};

// The suffix after the last space tells the variants of one weapon apart, so "Bullet EMP" and
// "Bullet HULL" are separate items.
inline const std::initializer_list<const char*> WeaponNamesEMP = {
    "Alliance Mine EMP", "Alliance Missile EMP",        "Alliance Tele Missile EMP", "Bullet EMP",
    "Energy Beam EMP",   "Piercing bubble bullet EMP", "Rear bullet EMP",           "Shock Wave EMP",
    "Shotgun EMP",       "Super Bullet EMP"};
// Not every weapon exists in every variant: this list has no Energy Beam and no Shotgun.
inline const std::initializer_list<const char*> WeaponNamesHULL = {
    "Alliance Mine HULL",          "Alliance Missile HULL", "Alliance Tele Missile HULL", "Bullet HULL",
    "Piercing bubble bullet HULL", "Rear bullet HULL",      "Shock Wave HULL",            "Super Bullet HULL"};
inline const std::initializer_list<const char*> WeaponNamesPIERCE = {
    "Bullet PIERCE",     "Energy Beam PIERCE", "Piercing bubble bullet PIERCE",
    "Rear bullet PIERCE", "Shotgun PIERCE",    "Super Bullet PIERCE"};
inline const std::initializer_list<const char*> WeaponNamesTOXIC = {
    "Alliance Mine TOXIC",          "Alliance Missile TOXIC", "Alliance Tele Missile TOXIC",
    "Bullet TOXIC",                 "Piercing bubble bullet TOXIC", "Rear bullet TOXIC",
    "Shock Wave TOXIC",             "Shotgun TOXIC",          "Super Bullet TOXIC"};
// The union of the four lists above, 10 + 8 + 6 + 9 = 33 names, sorted again as a whole. A weapon
// added to one of them has to be added here as well, at its sorted place.
inline const std::initializer_list<const char*> WeaponNamesAll = {
    "Alliance Mine EMP",          "Alliance Mine HULL",          "Alliance Mine TOXIC",
    "Alliance Missile EMP",       "Alliance Missile HULL",       "Alliance Missile TOXIC",
    "Alliance Tele Missile EMP",  "Alliance Tele Missile HULL",  "Alliance Tele Missile TOXIC",
    "Bullet EMP",                 "Bullet HULL",                 "Bullet PIERCE",
    "Bullet TOXIC",               "Energy Beam EMP",             "Energy Beam PIERCE",
    "Piercing bubble bullet EMP", "Piercing bubble bullet HULL", "Piercing bubble bullet PIERCE",
    "Piercing bubble bullet TOXIC", "Rear bullet EMP",           "Rear bullet HULL",
    "Rear bullet PIERCE",         "Rear bullet TOXIC",           "Shock Wave EMP",
    "Shock Wave HULL",            "Shock Wave TOXIC",            "Shotgun EMP",
    "Shotgun PIERCE",             "Shotgun TOXIC",               "Super Bullet EMP",
    "Super Bullet HULL",          "Super Bullet PIERCE",         "Super Bullet TOXIC"};

// The lists of weapon slots 0 to 4.
inline const std::array<const std::initializer_list<const char*>*, 5> WeaponSlotLists = {
    &WeaponNamesEMP, &WeaponNamesHULL, &WeaponNamesPIERCE, &WeaponNamesTOXIC, &WeaponNamesAll};

// A list value of the names.
inline rt::Value nameList(const std::initializer_list<const char*>& names) {
  // Each call builds a new list, so a holder that changes its list leaves the constant table and
  // other holders' lists alone.
  auto l = rt::newList();
  for (const char* n : names) l->items.push_back(rt::Value(std::string(n)));
  return rt::Value(l);
}

// The entry at the index of a list value, cut toward zero; "null" outside the list or without a list.
inline std::string itemAt(const rt::Value& list, double index) {
  auto l = list.asList();
  // Written as !(index > -1) so that NaN, which fails every comparison, also ends here. The range
  // is checked before the cast, because converting an out-of-range double to size_t is undefined.
  if (!l || !(index > -1) || index >= static_cast<double>(l->items.size())) return "null";
  // With 15 names, -0.4 reads entry 0, 2.9 reads entry 2 and 14.9 the last one, while 15 has
  // already returned "null".
  const rt::Value& v = l->items[static_cast<size_t>(index < 0 ? 0 : index)];
  return v.isText() ? v.text() : v.toString();
}

}  // namespace scripts::store
