/*
 * Builds the question and answers of the station's dialogs and works out the numbers tied to them.
 * An event name is the key throughout: the name lists hold the candidates, unsignalPrice gives an
 * offer's range, and the dialog functions turn the name and its number into text. These functions
 * only return text, so paying scrap or handing out goods is left to the caller, whose amounts must
 * agree with the factors used here. The opening bonuses and the bet read or take run values and
 * return plain numbers.
 */
#include "scripts/station/StationTexts.h"

#include <algorithm>
#include <cctype>

#include "app/TextUtils.h"
#include "scripts/GameAttributes.h"

namespace scripts::station {

namespace {

std::string num(double n) { return rt::Value(n).toString(); }

bool in(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

const char* const kRegain = "As soon as your systems regain life, ";

// One item is worth 25 scrap, so n = 4 reads "[4 missiles] for [100 scrap]". Here the player buys;
// request below uses the same rate with the player selling.
std::string offer(const char* goods, const char* items, double n) {
  return std::string(kRegain) + "it notifies you of a message:\n \"Hey! I have many " + goods +
         " and little Scrap, want to exchange [" + num(n) + " " + items + "] for [" + num(25 * n) + " scrap]?\"";
}

std::string request(const char* goods, double n) {
  return std::string(kRegain) + "your radar notifies you with a message:\n \"Hi! Do you have [" + num(n) + " " + goods +
         "] to spare for [" + num(25 * n) + " scrap]?\"";
}

std::string planQuestion(const std::string& ship) {
  std::string upper = ship;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "Inside a drifting wreck you find the construction plans of a " + upper +
         " class ship. With them any station can build one for you.";
}

}  // namespace

// The position in this list is the roll's result, so reordering or inserting names changes which
// event a roll picks. The vector is built once and shared by reference.
const std::vector<std::string>& sosNormalNames() {
  static const std::vector<std::string> names = {"nothing_shows", "fake_beacon",  "repeats_message",
                                                 "strangely_conserved", "malfunction_ship", "missile_scrap",
                                                 "scrap_missile", "mine_scrap", "scrap_mine"};
  return names;
}

const std::vector<std::string>& unsignalNames() {
  static const std::vector<std::string> names = {"nothing_shows", "try_fix",          "lowprice_fix",  "cheap_missile",
                                                 "cheap_mine",    "unofficial_sell", "reinforce_hull"};
  return names;
}

// Accepts the rolled names plus five events that are kept out of the roll list. Each of these 14
// names has its own branch in sosDialog, so a new name needs both places.
bool isSosName(const std::string& name) {
  static const std::vector<std::string> extras = {"dagger", "staff", "knight", "ejected_ship", "start_engine"};
  return in(sosNormalNames(), name) || in(extras, name);
}

// "nothing_shows" is in both roll lists, so it passes this test and isSosName alike; the name
// alone does not tell which kind of signal it came from.
bool isUnsignalName(const std::string& name) { return in(unsignalNames(), name); }

PriceRange unsignalPrice(const std::string& name) {
  if (name == "try_fix") return {25, 30};
  if (name == "lowprice_fix") return {32, 40};
  if (name == "cheap_missile" || name == "cheap_mine") return {20, 25};
  if (name == "reinforce_hull") return {142, 164};
  // "nothing_shows", "unofficial_sell" and unknown names end here with the default range 0, 0.
  return {};
}

// Only the trades, the malfunction and the engine start use n; the other events ignore it. The
// first answer is the one that acts or accepts, and an empty second leaves the dialog with one
// answer.
DialogText sosDialog(const std::string& name, double n) {
  if (name == "missile_scrap")
    return {offer("Missiles", "missiles", n), "Sounds good!! [+" + num(n) + " missile] [only scrap on the ship can be used]",
            "Not right now, thanks."};
  if (name == "scrap_missile")
    return {request("missiles", n), "Yes, let's align our ships and make the deal. [-" + num(n) + " missile]",
            "Nope!! [Close communication]"};
  if (name == "mine_scrap")
    return {offer("Mines", "mines", n), "Sounds good!! [+" + num(n) + " mine] [only scrap on the ship can be used]",
            "Not right now, thanks. [Close communication]"};
  if (name == "scrap_mine")
    return {request("mines", n), "Yes, let's align our ships and make the deal. [-" + num(n) + " mines]",
            "Nope!! [Close communication]"};
  // The cost shown is 8 scrap per unit of n: n = 5 asks for 40.
  if (name == "malfunction_ship")
    return {std::string(kRegain) + "a novice pilot calls you:\n \"My ship has a malfunction and I have no scrap to "
                                   "fix it. Can you help me?\"",
            "Give him some scrap to fix his ship. [-" + num(8 * n) + " scrap]", "Sorry, I can't help you now."};
  // The reward shown is 105 scrap per unit of n, so n = 2 promises 210 for one energy.
  if (name == "start_engine")
    return {"A ship stranded by the storm calls you:\n \"My engine died in the storm! Give me a jump start and I "
            "will pay you [" + num(105 * n) + " scrap].\"",
            "Connect the ships and start his engine. [-1 energy]", "Not right now. [Close communication]"};
  if (name == "nothing_shows")
    return {"You follow the distress signal to its source, but nothing shows up on the radar. Only silence.",
            "[Close communication]", ""};
  if (name == "fake_beacon")
    return {"The distress signal comes from a fake beacon, left by pirates to lure pilots into a trap.",
            "Destroy the fake beacon. [+300 reputation]", "Leave it alone. [Close communication]"};
  if (name == "repeats_message")
    return {"A black box drifts alone, repeating the same message over and over:\n \"...mayday... mayday...\"",
            "Record the message and move on.", ""};
  if (name == "strangely_conserved")
    return {"The signal leads to a derelict ship, strangely well conserved. Its systems are dark and no one answers.",
            "Approach the derelict ship.", "Something is wrong here. [Close communication]"};
  if (name == "dagger") return {planQuestion(name), "Take the ship plans. [+300 reputation]", "Leave them."};
  if (name == "staff") return {planQuestion(name), "Take the ship plans. [+300 reputation]", "Leave them."};
  if (name == "knight") return {planQuestion(name), "Take the ship plans. [+500 reputation]", "Leave them."};
  if (name == "ejected_ship")
    return {"An abandoned ship with working equipment drifts near the signal. Its pilot ejected long ago.",
            "Report its position and undock. [+100 reputation]", "Leave it. [Close communication]"};
  return {"The signal fades before you can answer it.", "[Close communication]", ""};
}

DialogText unsignalDialog(const std::string& name, double price) {
  // Starts inside a bracket that each priced answer opens with "[-": a price of 28 reads "[-28
  // scrap] [only scrap on the ship can be used]". Keep the two halves matched when editing.
  const std::string tail = num(price) + " scrap] [only scrap on the ship can be used]";
  const std::string decline = "No, thanks. [Close communication]";
  if (name == "try_fix")
    return {"An unidentified mechanic offers to fix your hull: \"It may work, it may not. No refunds.\"",
            "Let him try to fix the hull. [-" + tail, decline};
  if (name == "lowprice_fix")
    return {"An unidentified mechanic fixes hulls for cheap, no questions asked. The Alliance would not like it.",
            "Fix one hull point. [-" + tail, decline};
  if (name == "cheap_missile")
    return {"An unidentified dealer sells unsigned missiles, one at a time. The Alliance would not like it.",
            "Buy one unsigned missile. [-" + tail, decline};
  if (name == "cheap_mine")
    return {"An unidentified dealer sells unsigned mines, one at a time. The Alliance would not like it.",
            "Buy one unsigned mine. [-" + tail, decline};
  if (name == "reinforce_hull")
    return {"An unidentified shipyard offers to reinforce your hull beyond its limits. The Alliance would not like "
            "it at all.",
            "Reinforce the hull. [-" + tail, decline};
  // The first answer is empty on purpose of the layout: closing stays in the second slot, and the
  // price is not shown.
  if (name == "unofficial_sell")
    return {"A seller on an unofficial channel offers equipment at a low price. Only scrap on the ship is accepted.",
            "", "Close the deal. [Close communication]"};
  // Also reached by "nothing_shows", which has no branch of its own here, unlike in sosDialog.
  return {"The unidentified signal is gone before you can trace it.", "[Close communication]", ""};
}

DialogText shopDialog(const std::string& name, double rank) {
  if (name == "rank_up")
    return {"The Alliance recognises your reputation: you are promoted to RANK " + num(rank) +
                ". Higher ranks pay less at the stations.",
            "[ACCEPT THE NEW RANK]", ""};
  // Any name but "rank_up" gives this line with no answers at all.
  return {"The station's store is open.", "", ""};
}

DialogText introDialog(double distance, double reputation) {
  return {"Pilot, the dragon mothership was sighted " + num(distance) +
              "pc from this station. Chase it through the jump gates, fight the pirates on the way and stop it.",
          "[START THE MISSION] [+" + app::TextUtils::processNumber(reputation, ".") + " reputation]", ""};
}

// Only the gambler's name is put in capitals, on a copy; the record goes through processNumber
// like the reputation in introDialog.
DialogText introBetsDialog(const rt::Value& gambler, double toBeat) {
  std::string name = gambler.toString();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {"A gambler bets that you cannot end this run with more reputation than his best pilot. Beat the record "
          "before the mothership is stopped.",
          "[BEAT " + name + ": " + app::TextUtils::processNumber(toBeat, ".") + "]", "[ACCEPT THE BET]"};
}

// The price is used only when a rescue can be called; the debt text ignores it.
DialogText ejectDialog(bool canCall, double price) {
  if (!canCall)
    return {"You ejected and your bank is in debt: no station will send a ship to an indebted pilot.",
            "[CALL RESCUE AND END MISSION]", ""};
  return {"You ejected safely and were towed to the station. Choose a new ship above: the rescue costs [" +
              num(price) + " scrap] from the bank.",
          "[CHOOSE NEW SHIP ABOVE TO CALL RESCUE]", "[STAY WITH THE SELECTED SHIP]"};
}

// Level 2 gives 1000; level 0 or below gives the flat 50.
double introReputation() {
  const double plus = ga::number(ga::NewGamePlus);
  return plus > 0 ? 500 * plus : 50;
}

// Unlike introReputation there is no flat minimum: level 2 gives 1000, while level 0 or below
// gives 0.
double introBetsBank() { return 500 * std::max(0.0, ga::number(ga::NewGamePlus)); }

// The base grows by its full amount per mothership defeated: "hard" with 2 gives 6666 * 3 = 19998.
// A mode that is not text, or is neither "hard" nor "normal", uses 4444, and a negative count is
// treated as 0.
double betToBeat(const rt::Value& mode, double dragonsDefeated) {
  const std::string m = mode.isText() ? mode.text() : "";
  const double base = m == "hard" ? 6666 : m == "normal" ? 3333 : 4444;
  return base * (1 + std::max(0.0, dragonsDefeated));
}

}  // namespace scripts::station
