#pragma once
// Pieces the station's script classes share: the item-name tables, the reading of a route entry, HUD notices and
// the station's save of the run.
#include <string>

#include "orlinth/models/Actor.h"
#include "runtime/Value.h"

namespace scripts::station {

// The item tables, each a new list (sorted by character code).
rt::ListPtr accessoryNames();
rt::ListPtr weaponNamesEMP();
rt::ListPtr weaponNamesHULL();
rt::ListPtr weaponNamesPIERCE();
rt::ListPtr weaponNamesTOXIC();
rt::ListPtr weaponNames();

// A route entry: its ambience word, its event word ("", "SOS", "UnidentifiedSignal") and whether it is a shop.
struct RouteEntry {
  bool known = false;
  std::string ambience, event;
  bool shop = false;
};
RouteEntry splitRouteEntry(const rt::Value& entry);

// Says the caption to the actor's "Label" behaviour.
void setLabel(const orlinth::ActorPtr& actor, const std::string& text);
// A notice of the type made at (x, fromY) on "interface_2" with the text, slid to (x, toY) in 0.5 s.
orlinth::ActorPtr notice(int type, double x, double fromY, double toY, const std::string& text);

// Saves every game attribute to the slot "mySave" (numbers that are not finite as 0, unset values left out) through
// routines::save: the saved marker, or the could-not-save notice for a save that fails or never answers; a failed
// save leaves the slot's previous file in place.
void saveRun();
// The copy of the game attributes that the save writes.
rt::MapPtr savedAttributes();

}  // namespace scripts::station
