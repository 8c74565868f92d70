// The weapon and accessory buttons as the store's equipment slots: buying into a slot from the bank or the ship's
// scrap with the replaced item's refund, selling, the knight's closed slot, and what a press without an offer does.
#include "../support/InputDriver.h"
#include "BarBoot.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/actionbar/Design_302_302_ButtonAccessoriesACTIVATE.h"
#include "scripts/actionbar/Design_302_302_ButtonMainWeapomACTIVATE.h"
#include "scripts/actionbar/Design_303_303_ButtonSecondaryWeapomACTIVATE.h"
#include "scripts/store/StoreSlot.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Secondary = scripts::Design_303_303_ButtonSecondaryWeapomACTIVATE;
using Accessory = scripts::Design_302_302_ButtonAccessoriesACTIVATE;

// Sets up a docked station for the slot buttons. An offer lives in the game attributes
// TempBuyType, TempBuy and TempBuyCost; pressing a slot reads them and writes the outcome back to
// the slot, the bank or scrap, BossMovePlus and TempBuyType. The tests therefore set attributes,
// press, and compare attributes.
struct StoreBoot : BarBoot {
  // The station scene with one weapon slot and one accessory slot of the given numbers; the attributes are set
  // after the landing, which clears any pending purchase.
  void dock(int weaponSlot, int accessorySlot, const Attrs& attrs) {
    ASSERT_TRUE(switchTo(1));
    set(attrs);
    // The actor type itself depends on the slot number, through slotType, and the same number is
    // written into the script below. The two have to agree, since the number picks the attribute
    // the button works on, such as "Weapoms Button 1".
    weapon = Script::createRecycledActorOnLayer(Script::getActorType(slotType(SecondaryButton, weaponSlot)), 400, 100,
                                                1, "interface_1");
    accessory = Script::createRecycledActorOnLayer(Script::getActorType(slotType(AccessoryButton, accessorySlot)), 400,
                                                   200, 1, "interface_1");
    ASSERT_TRUE(weapon && accessory);
    weapon->setValue(Secondary::NAME, "_WeapomTypeNumber", weaponSlot);
    accessory->setValue(Accessory::NAME, "_AccessorieTypenumber", accessorySlot);
    // Lets the new buttons run with their numbers before anything is pressed.
    steps(2);
  }
  void press(const ActorPtr& a) {
    // Calls the button's event directly, with no mouse position or hover involved.
    a->shout(rt::Name("_customEvent_activate_button"), {});
  }
  ActorPtr weapon, accessory;
};

TEST_F(StoreBoot, SlotsCarryOutThePendingPurchaseOrSale) {
  auto descriptions = [](std::initializer_list<std::pair<const char*, rt::Value>> items) {
    auto m = rt::newMap();
    for (const auto& [k, v] : items) m->set(rt::Value(std::string(k)), v);
    return rt::Value(m);
  };
  // These list prices matter only for refunds; a purchase is charged at TempBuyCost. One price is
  // text on purpose, to cover a value that has to be read as a number.
  const rt::Value acc = descriptions({{"Dash COST", 40}, {"Shield COST", rt::Value("30")}, {"Scanner COST", true}});
  const rt::Value wpn = descriptions({{"Bullet HULL COST", 60}});
  struct Case {
    const char* what;
    bool onWeapon;
    Attrs attrs;
    const char* slotAfter;
    double bank, scrap, bossMove;
    int sound;
    const char* pendingAfter;
  };
  // A refund is half the list price times PriceMult. Replacing Dash: 100 - 100 + 40 * 1.3 / 2 =
  // 26. Selling Shield: 30 * 0.7 / 2 = 10.5, rounded to 11. When the ship's scrap pays, the bank
  // isn't touched, so the replaced item brings nothing. Bank and scrap are not pooled: 99 and 99
  // can't pay 100. A purchase sets BossMovePlus to 2, a sale to 1, and a refused press leaves it
  // at 0.
  const Case cases[] = {
      {"bank pays for an empty slot", false,
       {{"TempBuyType", "access"}, {"TempBuy", "Shield"}, {"TempBuyCost", 100}, {"Scrap Bank", 150}, {"Scrap", 0},
        {"Accessories Button 1", "null"}},
       "Shield", 50, 0, 2, scripts::bar::UnlockSound, "null"},
      {"unofficial sale: the ship pays", false,
       {{"Event Name", "unofficial_sell"}, {"TempBuyType", "access"}, {"TempBuy", "Shield"}, {"TempBuyCost", 100},
        {"Scrap Bank", 150}, {"Scrap", 120}, {"Accessories Button 1", "Dash"}},
       "Shield", 150, 20, 2, scripts::bar::UnlockSound, "null"},
      {"a full slot is refunded at the multiplier", false,
       {{"PriceMult", 1.3}, {"TempBuyType", "access"}, {"TempBuy", "Shield"}, {"TempBuyCost", 100},
        {"Scrap Bank", 100}, {"Scrap", 0}, {"Accessories Button 1", "Dash"}},
       "Shield", 26, 0, 2, scripts::bar::UnlockSound, "null"},
      {"a weapon bought with the ship's scrap refunds nothing", true,
       {{"TempBuyType", "weapom"}, {"TempBuy", "Shotgun EMP"}, {"TempBuyCost", 50}, {"Scrap Bank", -5},
        {"Scrap", 50}, {"Weapoms Button 1", "Bullet HULL"}},
       "Shotgun EMP", -5, 0, 2, scripts::bar::UnlockSound, "null"},
      {"too little anywhere: the offer is dropped", false,
       {{"TempBuyType", "access"}, {"TempBuy", "Shield"}, {"TempBuyCost", 100}, {"Scrap Bank", 99}, {"Scrap", 99},
        {"Accessories Button 1", "Dash"}},
       "Dash", 99, 99, 0, scripts::bar::DeniedSound, "null"},
      {"a sale refunds half the list price", false,
       {{"PriceMult", 0.7}, {"TempBuyType", "sell"}, {"Scrap Bank", 0}, {"Accessories Button 1", "Shield"}},
       "null", 11, 0, 1, scripts::bar::EquipSound, "null"},  // text "30" read as a number
      {"selling an empty slot", false,
       {{"TempBuyType", "sell"}, {"Scrap Bank", 0}, {"Accessories Button 1", "null"}},
       "null", 0, 0, 0, scripts::bar::DeniedSound, "null"},
      {"the other kind's offer stays pending", false,
       {{"TempBuyType", "weapom"}, {"TempBuy", "Bullet HULL"}, {"TempBuyCost", 1}, {"Scrap Bank", 9},
        {"Accessories Button 1", "Dash"}},
       "Dash", 9, 0, 0, scripts::bar::DeniedSound, "weapom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Attrs base = {{"Weapoms Descriptions", wpn}, {"Accessories Descriptions", acc}, {"PriceMult", 1},
                  {"Event Name", "null"}, {"BossMovePlus", 0}, {"Amount of JUMPS", 0}, {"Scrap", 0},
                  {"ship energy", 5}, {"ship_type", "balista"}};
    // The case's attributes go after the defaults so that they win where both name the same one,
    // as PriceMult and "Event Name" do. Putting them first would run those cases with the
    // defaults.
    base.insert(base.end(), c.attrs.begin(), c.attrs.end());
    // Each case docks anew, so it gets fresh buttons and no offer left over from the case before.
    dock(1, 1, base);
    // Silences what the docking may have started, so the clip read after the press is the press's
    // own.
    quiet();
    press(c.onWeapon ? weapon : accessory);
    EXPECT_EQ(attr(c.onWeapon ? "Weapoms Button 1" : "Accessories Button 1").toString(), c.slotAfter);
    EXPECT_EQ(num("Scrap Bank"), c.bank);
    EXPECT_EQ(num("Scrap"), c.scrap);
    EXPECT_EQ(num("BossMovePlus"), c.bossMove);
    EXPECT_EQ(clip(6), c.sound);
    EXPECT_EQ(attr("TempBuyType").toString(), c.pendingAfter);
  }
}

TEST_F(StoreBoot, KnightsSecondWeaponSlotTakesNoPurchaseAndReputationNeedsAJump) {
  // The offer's cost of 10 stays set for both presses. The closed weapon slot drops the offer and
  // charges nothing; the accessory slot then takes the same 10, which leaves 90 in the bank with
  // nothing added for the replaced Dash.
  dock(2, 2, {{"ship_type", "knight"}, {"TempBuyType", "weapom"}, {"TempBuy", "Bullet HULL"}, {"TempBuyCost", 10},
              {"Scrap Bank", 100}, {"Weapoms Button 2", "null"}, {"Reputation", 5}, {"Amount of JUMPS", 1},
              {"Event Name", "ejected_ship"}, {"EquipamentChange", "null"}, {"Accessories Button 2", "Dash"}});
  press(weapon);
  EXPECT_EQ(attr("Weapoms Button 2").toString(), "null");
  EXPECT_EQ(num("Scrap Bank"), 100);
  EXPECT_EQ(attr("TempBuyType").toString(), "null");
  set({{"TempBuyType", "access"}, {"TempBuy", "Shield"}});
  steps(2);
  // Read before the press, because the purchase changes what the slot holds, and EquipamentChange
  // must end up with the icon shown until then.
  const std::string icon = accessory->getAnimation();
  press(accessory);
  EXPECT_EQ(attr("Accessories Button 2").toString(), "Shield");
  EXPECT_EQ(num("Reputation"), 15);
  EXPECT_EQ(num("Scrap Bank"), 90) << "no refund during an ejected-ship event";
  EXPECT_EQ(attr("EquipamentChange").toString(), icon);
  EXPECT_EQ(actorsOf(595).size(), 1u) << "the click flash";
}

TEST_F(StoreBoot, TheOtherButtonsRefuseInTheStore) {
  dock(1, 1, {{"TempBuy", "null"}});
  auto main = Script::createRecycledActorOnLayer(Script::getActorType(MainButton), 400, 20, 1, "interface_1");
  auto wait = Script::createRecycledActorOnLayer(Script::getActorType(WaitButton), 400, 50, 1, "interface_1");
  for (const auto& b : {main, wait}) {
    // Cleared for each button; otherwise the second could pass on the sound of the first.
    quiet();
    press(b);
    EXPECT_EQ(clip(6), scripts::bar::DeniedSound);
  }
  steps(2);
  EXPECT_DOUBLE_EQ(wait->alpha(), 0.42);
  EXPECT_DOUBLE_EQ(main->alpha(), 0.42);
}

// The station scene as the game loads it: its own bar stands in it, and a player's click on a slot carries out the
// pending store action.
TEST_F(StoreBoot, TheStationsOwnSlotsCarryOutThePendingActionOnAClick) {
  // Does not use dock, which would add two more buttons to the station's own and upset the counts
  // of 2 and 3 below.
  ASSERT_TRUE(switchTo(1));
  set({{"TempBuyType", "access"}, {"TempBuy", "Shield"}, {"TempBuyCost", 100}, {"Scrap Bank", 150}, {"Scrap", 0},
       {"Accessories Button 2", "null"}, {"Weapoms Button 1", "Bullet HULL"}, {"Event Name", "null"},
       {"Amount of JUMPS", 0}, {"ship energy", 5}, {"PriceMult", 1}});
  EXPECT_EQ(actorsOf(SecondaryButton).size(), 2u);
  EXPECT_EQ(actorsOf(AccessoryButton).size(), 3u);
  InputDriver input;
  input.frames(30);  // past the slots' pop-in
  const auto slot = [this](int type, const char* field, int number) {
    // Finds a slot by the number in its script, since the order of the actors in the scene says
    // nothing about it. Without a match the result is a null pointer.
    for (const auto& a : actorsOf(type))
      if (a->behaviors->behaviors()[0]->script->getField(field).toInt() == number) return a;
    return ActorPtr();
  };
  const auto click = [&input](const ActorPtr& a) {
    // Aims 16 in from the button's corner. Moving, pressing and releasing are separated by frames
    // so that the game can notice the hover first and then the press and the release as separate
    // events.
    const double x = a->getX() + 16, y = a->getY() + 16;
    input.moveTo(x, y);
    input.frame();
    input.mouseDown(x, y);
    input.frame();
    input.mouseUp(x, y);
    input.frames(2);
  };
  ActorPtr accessory2 = slot(AccessoryButton, "_AccessorieTypenumber", 2);
  ASSERT_TRUE(accessory2);
  click(accessory2);
  EXPECT_EQ(attr("Accessories Button 2").toString(), "Shield");
  EXPECT_EQ(num("Scrap Bank"), 50);
  EXPECT_EQ(attr("TempBuyType").toString(), "null");
  EXPECT_EQ(num("BossMovePlus"), 2);

  // The recycle button's sale, on weapon slot 1.
  set({{"TempBuyType", "sell"}, {"TempBuy", "null"}});
  // The list prices here are the game's own, not set by the test, so the refund is only checked to
  // be more than nothing on top of the 50 left by the purchase.
  click(slot(SecondaryButton, "_WeapomTypeNumber", 1));
  EXPECT_EQ(attr("Weapoms Button 1").toString(), "null");
  EXPECT_GT(num("Scrap Bank"), 50) << "half the list price back into the bank";
  // The purchase left 2 here and the sale leaves 1: the value is set by the latest action and not
  // added up.
  EXPECT_EQ(num("BossMovePlus"), 1);
}
