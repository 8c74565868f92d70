#pragma once
// The store side of the weapon and accessory buttons: in the station a press carries out the pending store action
// (buy the offered item into the pressed slot, paying from the scrap bank or the ship's scrap and refunding the
// replaced item, or sell the slot's item), and the slot's opacity follows whether an offer of its kind is pending.
#include <string>

#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"

namespace scripts::store {

enum class Kind { Weapon, Accessory };

// Half the item's list price at the station's multiplier, rounded half up: ⌊PriceMult × C × 0.5 + 0.5⌋, with C the
// entry "<item> COST" of the kind's price map read as a number (missing: 0).
double refund(Kind kind, const std::string& item);
// The pressed slot's store action; slot is its number, icon the name of its current animation.
void act(Kind kind, int slot, const orlinth::ActorPtr& button);
// An offer of the kind is pending ("TempBuyType" is the kind's word and "TempBuy" set and not "null").
bool offerPending(Kind kind);
// The game attribute of a slot ("Weapoms Button 1"...; null for a number the kind does not have).
const ga::Text* slotAttribute(Kind kind, int slot);

}  // namespace scripts::store
