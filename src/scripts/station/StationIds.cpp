/*
 * Turns ranks, rolls, difficulty levels and route entries into fixed station values, with a
 * fallback for input outside each table.
 */
#include "scripts/station/StationIds.h"

namespace scripts::station {

// Ranks below 5 must match exactly: 2.5 gives 0, while 5.5 gives 0.7.
double priceOfRank(const rt::Value& rank) {
  if (!rank.isNumber()) return 0;
  const double r = rank.toFloat();
  if (r == 1) return 1.5;
  if (r == 2) return 1.3;
  if (r == 3) return 1.1;
  if (r == 4) return 0.9;
  if (r >= 5) return 0.7;
  return 0;
}

int backgroundColor(int roll) {
  static const int kColors[] = {0x001719, 0x000219, 0x150019, 0x190A00};
  return roll >= 0 && roll < 4 ? kColors[roll] : 0;
}

// Tested from the top down, so levels 1-2 give 0, 3-5 give 1, 6-8 give 2 and 9-10 give 3.
double bossMoveValueOf(const rt::Value& level) {
  if (!level.isNumber() || level.toFloat() < 1) return -1;
  const double l = level.toFloat();
  if (l >= 11) return 4;
  if (l >= 9) return 3;
  if (l >= 6) return 2;
  if (l >= 3) return 1;
  return 0;
}

std::string shopOfRouteEntry(const rt::Value& entry) {
  const std::string e = entry.isText() ? entry.text() : "null";
  if (e == "normalUpgradeWeapom") return "UpgradeWeapom";
  if (e == "normalUpgrade") return "Upgrade";
  if (e == "normalWeapom") return "Weapom";
  return "null";
}

}  // namespace scripts::station
