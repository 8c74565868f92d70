#pragma once
// The station dialogs' names, prices and texts: the distress-signal and unidentified-signal events, the rank-up
// offer, the opening dialogs of a run and the dialog after an ejection.
#include <string>
#include <vector>

#include "runtime/Value.h"

namespace scripts::station {

struct DialogText {
  std::string question, first, second;  // an empty answer is not shown
};

// The nine normal distress events, in roll order, and the seven unidentified-signal offers.
const std::vector<std::string>& sosNormalNames();
const std::vector<std::string>& unsignalNames();
bool isSosName(const std::string& name);
bool isUnsignalName(const std::string& name);

// The price range of an unidentified-signal offer (both ends included); 0, 0 for an offer without a price.
struct PriceRange {
  int low = 0, high = 0;
};
PriceRange unsignalPrice(const std::string& name);

// n: the event's number ("Stock Event Number"): the items of a trade, the malfunction's factor, the engine
// start's factor, the offer's price.
DialogText sosDialog(const std::string& name, double n);
DialogText unsignalDialog(const std::string& name, double price);
DialogText shopDialog(const std::string& name, double rank);
DialogText introDialog(double distance, double reputation);
DialogText introBetsDialog(const rt::Value& gambler, double toBeat);
// canCall: a rescue ship may be called; price: the rescue's price from the bank.
DialogText ejectDialog(bool canCall, double price);

// The opening bonus: 500 reputation per "New game Plus" level, else 50; and the bets run's bank bonus.
double introReputation();
double introBetsBank();
// The reputation a gambler has to be beaten by: by difficulty mode, and higher for every mothership defeated.
double betToBeat(const rt::Value& mode, double dragonsDefeated);

}  // namespace scripts::station
