// "Upgrade Shop Buttons", its texts: the one-shot tasks that price the hull, batteries, engine and main-weapon
// offers and write their descriptions, with the main weapon's rows per ship type and level.
#include <string>

#include "scripts/GameAttributes.h"
#include "scripts/store/Design_324_324_UpgradeShopButtons.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using Self = Design_324_324_UpgradeShopButtons;
using namespace store;

namespace {

// One level's texts for a main weapon. weaponTexts copies the four strings into separate fields of
// the offer, so each part can be shown apart from the others.
struct WeaponRow {
  const char* upgrade;
  const char* damage;
  const char* energy;
  const char* note;
};

// The rows are held in level order: rows[0] is the basic weapon and rows[2] the highest level,
// because rowOf uses the level itself as the index.
struct ShipRows {
  const char* ship;
  WeaponRow rows[3];
};

// A knight has no entry under its own name. Its two attacks stand here as "shield" and "sword",
// and weaponTexts asks for them by those names.
const ShipRows Rows[] = {
    {"balista",
     {{"Basic Balista ARROW.", "[1 DMG]", " [-1e]", " [5 tiles]"},
      {"Upgrade Balista ARROW in both AREA and DAMAGE.", " [2 DMG]", " [-2e]", " [6 tiles]"},
      {"Change Balista ARROW damage type to PIERCE while conserving AREA.", " [3 DMG]", " [- 2e + 4 SCRAP]",
       " [6 tiles]"}}},
    {"dagger",
     {{"Basic Dagger KNIFE.", "[2 DMG]", " [-1e]", " [2 tile]"},
      {"Upgrade Dagger KNIFE in both AREA and DAMAGE.", " [3 DMG]", " [-2e]", " [3 tiles]"},
      {"Change Dagger KNIFE damage type to EMP and improve Damage.", " [4 DMG]", " [-2e]", " [3 tiles]"}}},
    {"hammer",
     {{"Basic Hammer PUNCH.", "[1 DMG]", " [-1e]", " [3 tiles]"},
      {"Upgrade Hammer PUNCH in both AREA and DAMAGE.", " [2 DMG]", " [-2e]", " [4 tiles]"},
      {"Upgrade Hammer PUNCH, mostly on DAMAGE.", " [3 DMG]", " [-3e]", " [4 tiles]"}}},
    {"staff",
     {{"Basic Staff EnergyBall.", "[2 DMG]", " [-2e]", " [3 tiles]"},
      {"Upgrade Staff EnergyBall number of Bullets and Damage.", " [3 DMG]", " [-3e]", " [3 tiles]"},
      {"Change Staff EnergyBall damage type to TOXIC and more Bullets.", " [4 DMG]", " [-4e]", " [3 tiles]"}}},
    {"shield",
     {{"Basic Shield Bash, back and forth recoil. Repelled shots: 2 dmg.", "[1 DMG]", " [-1e]", " [2 tiles]"},
      {"Upgraded Shield Bash that repel Pierce-bubble shots. Repelled shots: 2 dmg.", " [1 DMG]", " [-1e]",
       " [2 tiles]"},
      {"Advanced Shield Bash with extended coverage area. Repelled shots: 2 dmg.", " [1 DMG]", " [-2e]",
       " [3 tiles]"}}},
    {"sword",
     {{"Basic Sword Slash, only deactivated when the battery power runs out.", "[2 DMG]", " [-1e]", " [1 tiles]"},
      {"Upgrade Sword slash to also pick up energy on colision.", " [2 DMG]", " [-1e]", " [1 tiles]"},
      {"Advanced Sword Slash, each blow now do 3 DMG.", " [3 DMG]", " [-2e]", " [1 tiles]"}}},
};

// The level is compared with 0, 1 and 2 exactly before it is cast to an index, so -1 (the level of
// an offer without a value) or 1.5 gives null instead of reading outside the three rows. A ship
// name that is not in the table gives null too.
const WeaponRow* rowOf(const std::string& ship, double level) {
  if (level != 0 && level != 1 && level != 2) return nullptr;
  for (const ShipRows& s : Rows)
    if (ship == s.ship) return &s.rows[static_cast<int>(level)];
  return nullptr;
}

std::string n(double v) { return numberText(v); }

}  // namespace

// Level 1 is what the ship starts with, so it gets the "Base" wording; the other levels are worded
// as an upgrade to that number.
void Self::hullTexts() {
  price(185);
  const double l = level();
  if (l == 1) put(_UpgradeText, "_UpgradeText", std::string("Base endurance HULL [1]."));
  else put(_UpgradeText, "_UpgradeText", "Upgrade HULL endurance to [" + n(l) + "].");
}

void Self::batteriesTexts() {
  price(155);
  const double l = level();
  // The jump range shown is the ship's present engine value plus the battery level on offer, as if
  // the offer were already bought: engines 2 and an offer of level 3 give "[5pc]".
  const std::string range = "[" + n(attrNum(ga::ShipEngines) + l) + "pc]";
  if (l == 1)
    put(_UpgradeText, "_UpgradeText",
        "Base power BATTERIE [1]. Affects number of ACTIONS per turn and JUMP RANGE " + range);
  else
    put(_UpgradeText, "_UpgradeText",
        "Upgrade BATTERIES power to [" + n(l) + "]. Affects number of ACTIONS per turn and JUMP RANGE " + range);
}

void Self::engineTexts() {
  price(275);
  const double l = level();
  // The mirror of the battery text: here the engine level on offer is added to the ship's present
  // energy cap. The string starts with the closing bracket because both wordings below end in an
  // open "[" and a number.
  const std::string rest = "]. TILE MOVEMENT [" + n(l) + "/Energy]. JUMP RANGE [" + n(attrNum(ga::ShipEnergyCap) + l) + "pc]";
  if (l == 1) put(_UpgradeText, "_UpgradeText", "Base class ENGINE [1" + rest);
  else put(_UpgradeText, "_UpgradeText", "Upgrade ENGINE class to [" + n(l) + rest);
}

// Finds the offer's row and copies its texts. Most ships find it by ship type and level; a knight
// has shield and sword offers with the same levels 0 to 2, so there the animation tells them
// apart.
void Self::weaponTexts() {
  bool missing = false;
  const double l = level(&missing);
  const std::string ship = attrText(ga::ShipType);
  const WeaponRow* row = nullptr;
  if (ship == "knight") {
    const std::string a = actor ? actor->getAnimation() : "";
    for (int k = 0; k < 3; ++k) {
      // These names must match the ones the upgrade page gives its knight offers, such as
      // "knight_shield2" for row 2 of "shield". With another animation no row is found.
      if (a == ship + "_shield" + std::to_string(k)) {
        row = rowOf("shield", k);
        // For a knight the field receives the ship's present shield attack, not the row number k;
        // the sword branch does the same with the sword attack.
        put(_UpgradeLevel, "_UpgradeLevel", attrNum(ga::KnightShieldAtk));
      }
      if (a == ship + "_sword" + std::to_string(k)) {
        row = rowOf("sword", k);
        put(_UpgradeLevel, "_UpgradeLevel", attrNum(ga::KnightSwordAtk));
      }
    }
  } else if (!missing) {
    row = rowOf(ship, l);
  }
  // Without a row the text fields keep the values they had, but the offer is still priced below.
  if (row) {
    put(_UpgradeText, "_UpgradeText", std::string(row->upgrade));
    put(_DMGandEnergyText, "_DMGandEnergyText", std::string(row->damage));
    put(_EnergyText, "_EnergyText", std::string(row->energy));
    put(_NoteText, "_NoteText", std::string(row->note));
  }
  price(265);
}

}  // namespace scripts
