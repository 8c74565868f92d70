/*
 * Turns loosely typed game values, such as a ship type or a route entry, into actor types,
 * offsets, colours and ambience names by searching small constant tables. Input that matches
 * nothing yields a neutral answer instead of an error: type -1, colour 0, the balista image or
 * null. Nothing here keeps state, so the lookups can run in whatever order.
 */
#include "scripts/combat/CombatIds.h"

#include <string_view>

namespace scripts::ids {

namespace {

std::string_view textOf(const rt::Value& v) { return v.isText() ? std::string_view(v.text()) : std::string_view(); }

struct ShipRow {
  const char* name;
  int type;
  double offset;
  int color;
};
constexpr ShipRow kShips[] = {
    {"balista", BalistaShip, 0, 0x172028}, {"dagger", DaggerShip, 16, 0x131F21}, {"hammer", HammerShip, 0, 0x211C13},
    {"staff", StaffShip, 16, 0x181321},    {"knight", KnightShip, 0, 0x1E1D21},  {"shield", ShieldShip, 0, 0x132021},
    {"sword", SwordShip, 16, 0x151021},
};

}  // namespace

ShipPlacement shipOf(const rt::Value& shipType, const rt::Value& knightMode) {
  const std::string_view name = textOf(shipType);
  // The knight is settled before the table search because its offset depends on the stance. A
  // knight in neither stance gets type -1, although kShips has a knight row for its name and
  // colour.
  if (name == "knight") {
    if (textOf(knightMode) == "shield") return {KnightShip, 0};
    if (textOf(knightMode) == "sword") return {KnightShip, 16};
    return {};
  }
  for (const ShipRow& row : kShips)
    if (name == row.name) return {row.type, row.offset};
  return {};
}

bool isKnownShipName(const std::string& name) {
  for (const ShipRow& row : kShips)
    if (name == row.name) return true;
  return false;
}

std::string shipImageName(const rt::Value& shipType) {
  const std::string name(textOf(shipType));
  return isKnownShipName(name) ? name : "balista";
}

int shipColorOf(const rt::Value& shipType) {
  const std::string_view name = textOf(shipType);
  for (const ShipRow& row : kShips)
    if (name == row.name) return row.color;
  return 0;
}

int backgroundColor(int roll) {
  static constexpr int kColors[] = {0x001719, 0x000219, 0x150019, 0x190A00};
  return roll >= 0 && roll < 4 ? kColors[roll] : 0;
}

const char* ambienceOfRouteEntry(const std::string& entry) {
  static const struct {
    const char* ambience;
    const char* suffixes[6];
  } kEntries[] = {
      {"normal", {"", "SOS", "UnidentifiedSignal", "UpgradeWeapom", "Upgrade", "Weapom"}},
      {"meteors", {"", "SOS", "UnidentifiedSignal"}},
      {"nebula", {"", "SOS", "UnidentifiedSignal"}},
      {"storm", {"", "SOS", "UnidentifiedSignal"}},
      {"wind", {"", "SOS", "UnidentifiedSignal"}},
      {"wreckage", {"", "SOS", "UnidentifiedSignal"}},
  };
  // The whole text must match: "nebulaSOS" gives "nebula", but "nebulaUpgrade" gives null. Shorter
  // suffix lists leave null pointers in the array of six, hence the test before the comparison.
  for (const auto& e : kEntries)
    for (const char* suffix : e.suffixes)
      if (suffix && entry == std::string(e.ambience) + suffix) return e.ambience;
  return nullptr;
}

}  // namespace scripts::ids
