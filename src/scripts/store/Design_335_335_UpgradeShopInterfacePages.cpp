// "Upgrade Shop Interface", its pages: the upgrade page for the ship type, the weapon and accessory rows from the
// landing's offer indexes, and the "bets" carousels that step the rows through their lists.
#include <cmath>

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/Design_335_335_UpgradeShopInterface.h"
#include "scripts/store/StoreCommon.h"
#include "scripts/store/StoreItems.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_335_335_UpgradeShopInterface;
using namespace store;

namespace {

// The x positions of the five slots, shared by the weapon row and the accessory row so that they
// stand in columns.
constexpr double RowX[] = {128, 189, 256, 324, 384};

// An index attribute read as a number and cut toward zero.
double indexOf(const ga::Number& attr) { return std::trunc(attrNum(attr)); }

const ga::Number& weaponIndex(int k) { return WeaponOfferIndex[k]; }
const ga::Number& accessoryIndex(int k) { return AccessoryOfferIndex[k]; }

}  // namespace

// Slots 0 to 3 each offer one damage type, in the order EMP, HULL, PIERCE, TOXIC, and slot 4 draws
// on the full list. Another slot number gives null.
rt::ListPtr Self::weaponList(int k) const {
  const rt::Value* lists[] = {&_WeapomsNameEMP, &_WeapomsNameHULL, &_WeapomsNamePIERCE, &_WeapomsNameTOXIC,
                              &_WeapomsName};
  return k >= 0 && k < 5 ? lists[k]->asList() : nullptr;
}

rt::ListPtr Self::accessoryList() const { return _AccessoriesNames.asList(); }

void Self::_customEvent_CreateButtonsUpgrade() {
  put(_LayerNameUpgrade, "_LayerNameUpgrade", std::string("interface_2"));
  const std::string ship = attrText(ga::ShipType);
  const char* layer = _LayerNameUpgrade.c_str();
  // Creates one offer and hands it its data as actor values. These must be set right after
  // creation, because the offer's own tasks read the level 10 ms later to write its texts and
  // price.
  const auto offer = [&](int type, double x, double y, const std::string& animation, int level,
                         const char* knightAtk = nullptr) {
    ActorPtr a = createOnLayer(type, x, y, layer);
    if (!a) return;
    if (!animation.empty()) a->setAnimation(animation);
    a->setActorValue("level", level);
    if (knightAtk) a->setActorValue("knight_atk", knightAtk);
  };
  const double ys4[] = {81, 118, 156, 194}, ys3[] = {81, 137, 194}, weaponYs[] = {81, 136, 194};
  // For these three columns the animation number and the level both count from 1: the third
  // "staff" offer has animation "staff3" and level 3.
  for (int i = 0; i < 4; ++i) offer(UpgradeLevelButton1, 113, ys4[i], ship + std::to_string(i + 1), i + 1);
  for (int i = 0; i < 3; ++i) offer(UpgradeLevelButton2, 183, ys3[i], ship + std::to_string(i + 1), i + 1);
  for (int i = 0; i < 4; ++i) offer(UpgradeLevelButton3, 243, ys4[i], ship + std::to_string(i + 1), i + 1);
  // A knight gets two narrow columns, shield and sword, in place of one. The "knight_atk" value
  // and the animation name tell the offers of the two apart.
  if (ship == "knight") {
    for (int i = 0; i < 3; ++i)
      offer(MainWeaponLevelButton, 297, weaponYs[i], ship + "_shield" + std::to_string(i), i, "shield");
    for (int i = 0; i < 3; ++i)
      offer(MainWeaponLevelButton, 313, weaponYs[i], ship + "_sword" + std::to_string(i), i, "sword");
  } else {
    // Main weapon levels count from 0, unlike the other columns, because the level is also the
    // index of the weapon's text row.
    for (int i = 0; i < 3; ++i) offer(MainWeaponLevelButton, 305, weaponYs[i], ship + std::to_string(i), i);
  }
  // The empty animation name leaves these three actors with the animation they were created with.
  offer(SideOfferButton1, 388, 81, "", 1);
  offer(SideOfferButton2, 388, 136, "", 1);
  offer(SideOfferButton3, 388, 194, "", 1);
}

// Creates both rows from the saved offer indexes. The layer depends on which page the landing's
// shop opens with; for another shop type _LayerName stays as it is.
void Self::_customEvent_CreateButtonsWeapoms() {
  const std::string shop = attrText(ga::LandingShopType);
  if (shop == "Upgrade" || shop == "UpgradeWeapom") put(_LayerName, "_LayerName", std::string("interface_0"));
  else if (shop == "Weapom") put(_LayerName, "_LayerName", std::string("interface_2"));
  const char* layer = _LayerName.c_str();
  for (int k = 0; k < 5; ++k) {
    if (ActorPtr a = createOnLayer(WeaponOfferButton, RowX[k], 93, layer)) {
      a->setAnimation(itemAt(rt::Value(weaponList(k)), indexOf(weaponIndex(k))));
      // The slot number is kept on the actor so that _customEvent_rotate_weapoms can later find
      // the list and index that belong to it.
      a->setActorValue("WeapomButtonNumber", k);
    }
  }
  for (int k = 0; k < 5; ++k) {
    if (ActorPtr a = createOnLayer(AccessoryOfferButton, RowX[k], 177, layer)) {
      a->setAnimation(itemAt(_AccessoriesNames, indexOf(accessoryIndex(k))));
      a->setActorValue("AccessButtonNumber", k);
    }
  }
  if (ga::textIs(ga::GameMODE, "bets")) {
    createOnLayer(WeaponListBackArrow, 97, 101, layer);
    createOnLayer(WeaponListForwardArrow, 431, 101, layer);
    createOnLayer(AccessoryListBackArrow, 97, 183, layer);
    createOnLayer(AccessoryListForwardArrow, 431, 183, layer);
  }
}

// Moves all five slots of a row one item on or back and then updates the offers shown. It works in
// "bets" mode only.
void Self::rotate(bool weapons, bool forward) {
  if (!ga::textIs(ga::GameMODE, "bets")) return;
  for (int k = 0; k < 5; ++k) {
    const ga::Number& attr = weapons ? weaponIndex(k) : accessoryIndex(k);
    const rt::ListPtr list = weapons ? weaponList(k) : accessoryList();
    // A missing list gives -1, which makes both range tests below fail, so the slot falls back to
    // its restart index.
    const double last = list ? static_cast<double>(list->items.size()) - 1 : -1;
    const rt::Value v = ga::get(attr);
    // Past either end a slot goes to its restart index, not to the opposite end. In a list of ten,
    // accessory slot 3 goes from 9 to 3 when stepping forward, and from 0 to 3 when stepping back.
    const double restart = weapons ? 0 : k;
    double next = restart;
    if (v.isNumber()) {
      const double i = v.toFloat();
      if (forward && i < last && i >= 0) next = i + 1;
      else if (!forward && i >= 1 && i <= last) next = i - 1;
    }
    ga::set(attr, next);
  }
  // The offers are updated only after all five indexes are written.
  if (weapons) _customEvent_rotate_weapoms();
  else _customEvent_rotate_acess();
}

void Self::_customEvent_rotate_weapoms_p() { rotate(true, true); }
void Self::_customEvent_rotate_weapoms_n() { rotate(true, false); }
void Self::_customEvent_rotate_acess_p() { rotate(false, true); }
void Self::_customEvent_rotate_acess_n() { rotate(false, false); }

// Gives the live weapon offers the animation of their slot's present item. An offer without a slot
// number is passed over.
void Self::_customEvent_rotate_weapoms() {
  forLiveOfType(WeaponOfferButton, [this](const ActorPtr& a) {
    const rt::Value k = a->getActorValue("WeapomButtonNumber");
    if (!k.isNumber()) return;
    const double slot = k.toFloat();
    for (int i = 0; i < 5; ++i)
      if (slot == i) a->setAnimation(itemAt(rt::Value(weaponList(i)), indexOf(weaponIndex(i))));
  });
}

// The same for accessories, except that all slots read one list and differ only in their index.
void Self::_customEvent_rotate_acess() {
  forLiveOfType(AccessoryOfferButton, [this](const ActorPtr& a) {
    const rt::Value k = a->getActorValue("AccessButtonNumber");
    if (!k.isNumber()) return;
    const double slot = k.toFloat();
    for (int i = 0; i < 5; ++i)
      if (slot == i) a->setAnimation(itemAt(_AccessoriesNames, indexOf(accessoryIndex(i))));
  });
}

}  // namespace scripts
