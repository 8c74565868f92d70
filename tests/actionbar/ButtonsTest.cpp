// The action bar's buttons in the combat scene: their gates, prices and refusals, the messages they hand to the
// player ship, and the mouse and keys that reach them.
#include "../support/DrawRecorder.h"
#include "../support/BarBoot.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/actionbar/Design_302_302_ButtonAccessoriesACTIVATE.h"
#include "scripts/actionbar/Design_302_302_ButtonMainWeapomACTIVATE.h"
#include "scripts/actionbar/Design_303_303_ButtonSecondaryWeapomACTIVATE.h"
#include "scripts/actionbar/Design_303_303_ButtonWait.h"
#include "scripts/actionbar/Design_305_305_ButtonEjectACTIVATE.h"
#include "scripts/actionbar/Design_334_334_ButtonShipProperties.h"

using orlinth::Script;
using Main = scripts::Design_302_302_ButtonMainWeapomACTIVATE;
using Secondary = scripts::Design_303_303_ButtonSecondaryWeapomACTIVATE;
using Accessory = scripts::Design_302_302_ButtonAccessoriesACTIVATE;
using Wait = scripts::Design_303_303_ButtonWait;
using Eject = scripts::Design_305_305_ButtonEjectACTIVATE;
using Properties = scripts::Design_334_334_ButtonShipProperties;
using Said = std::vector<std::string>;

namespace {
// The order matters, because the recorded messages are compared as a sequence: the attack comes
// first, then the start of the ship's step. Waiting sends its pair the other way round.
const Said kFire = {"_customEvent_basic_attack", "_customEvent_ship_is_updating"};
const Said kShoot = {"_customEvent_shoot", "_customEvent_ship_is_updating"};
// Expected of a press that hands nothing to the ship, whether it was refused with a notice or
// turned away in silence.
const Said kNothing = {};
}  // namespace

TEST(WeaponTable, NamesCostsKindsAndDamageFonts) {
  // A cargoFont of 0 means the weapon draws no cargo count.
  struct Case {
    const char* name;
    double cost;
    bool special, pierce, missile, mine;
    int font, cargoFont;
  };
  // In these rows the damage kind picks the font: 594 for EMP, 823 for TOXIC and 612 for HULL and
  // PIERCE. "Energy Beam PIERCE" breaks the pattern with 594. Piercing and cargo weapons are the
  // special ones. A name outside the table gives cost 0, no kind and font 612, so a caller gets
  // usable values without checking first.
  const Case cases[] = {
      {"Bullet EMP", 2, false, false, false, false, 594, 0},
      {"Bullet PIERCE", 1, true, true, false, false, 612, 0},
      {"Super Bullet TOXIC", 4, false, false, false, false, 823, 0},
      {"Super Bullet PIERCE", 3, true, true, false, false, 612, 0},
      {"Rear bullet HULL", 2, false, false, false, false, 612, 0},
      {"Piercing bubble bullet PIERCE", 1, true, true, false, false, 612, 0},
      {"Shotgun PIERCE", 2, true, true, false, false, 612, 0},
      {"Shock Wave TOXIC", 1, false, false, false, false, 823, 0},
      {"Energy Beam PIERCE", 2, true, true, false, false, 594, 0},
      {"Alliance Missile HULL", 0, true, false, true, false, 612, 606},
      {"Alliance Tele Missile EMP", 1, true, false, true, false, 594, 605},
      {"Alliance Mine TOXIC", 0, true, false, false, true, 823, 607},
      {"Shotgun HULL", 0, false, false, false, false, 612, 0},  // no such weapon
      {"bullet hull", 0, false, false, false, false, 612, 0},   // names match exactly
      {"null", 0, false, false, false, false, 612, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto w = scripts::bar::weaponOf(c.name);
    EXPECT_EQ(w.cost, c.cost);
    EXPECT_EQ(w.special, c.special);
    EXPECT_EQ(w.pierce, c.pierce);
    EXPECT_EQ(w.missile, c.missile);
    EXPECT_EQ(w.mine, c.mine);
    EXPECT_EQ(w.dmgFont, c.font);
    EXPECT_EQ(scripts::bar::cargoFontOf(c.name), c.cargoFont);
  }
  // Ten stems with four kinds make 40 names, of which 33 exist. The other 7, "Shotgun HULL" among
  // them, must stay unknown, so a weapon added to or lost from the table shows up here.
  int known = 0;
  for (const char* stem : {"Bullet", "Super Bullet", "Rear bullet", "Piercing bubble bullet", "Shotgun", "Shock Wave",
                           "Energy Beam", "Alliance Missile", "Alliance Tele Missile", "Alliance Mine"})
    for (const char* kind : {" EMP", " HULL", " PIERCE", " TOXIC"}) known += scripts::bar::weaponOf(std::string(stem) + kind).known;
  EXPECT_EQ(known, 33);
}

TEST_F(BarBoot, MainWeaponGatesPricesAndHandsTheShotOver) {
  // An empty notice means that no refusal is shown. eventCleared tells whether the press disarms a
  // waiting ejection.
  struct Case {
    const char* ship;
    int level;
    rt::Value energy, scrap;
    bool updating, jumped;
    double energyAfter, scrapAfter;
    Said said;
    const char* notice;
    bool eventCleared;
  };
  // The gates run in a fixed order, which the last column shows. A press stopped by the energy
  // check leaves the ejection armed, while one that gets as far as the scrap check has already
  // disarmed it. The balista at level 2 costs 2 energy and 2 x 2 = 4 scrap: with 3 scrap nothing
  // is taken, not even the energy; with 4 it ends at 1 energy and 0 scrap.
  const Case cases[] = {
      {"balista", 0, 5, 0, false, true, 4, 0, kFire, "", true},
      {"hammer", 2, 3, 0, false, true, 0, 0, kFire, "", true},  // equal energy is enough
      {"staff", 0, 1, 0, false, true, 1, 0, kNothing, "[LOW ENERGY]", false},
      {"balista", 2, 3, 3, false, true, 3, 3, kNothing, "[LOW SCRAP]", true},  // pierce: cost x cost scrap
      {"balista", 2, 3, 4, false, true, 1, 0, kFire, "", true},
      {"balista", 0, "5", 0, false, true, 5, 0, kNothing, "[LOW ENERGY]", false},  // not a number
      {"balista", 0, 5, 0, true, true, 5, 0, kNothing, "", false},                  // the ship's step runs
      {"balista", 0, 5, 0, false, false, 5, 0, kNothing, "", false},                // not landed
  };
  landBar();
  // With the recorder in place the ship does not act on the messages, so the attributes read below
  // show only what the button did.
  spyOnShip();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ship) + " level " + std::to_string(c.level) + " energy " + c.energy.toString());
    set({{"ship_type", c.ship}, {"ship_basic_attack", c.level}, {"ship energy", 5}, {"Scrap", c.scrap}});
    // The energy was set to a plain 5 for this step; the case's own value, which may be a string,
    // comes in afterwards.
    steps(1);  // the button prices the weapon in its step
    set({{"ship energy", c.energy}, {"ship_is_updating", c.updating}, {"jumped", c.jumped}, {"Event Name", "eject_armed"}});
    clearNotices();
    // This has to come after the step and right before the press, so that any sound or message
    // found later belongs to the press.
    quiet();
    button<Main>(MainButton)._customEvent_activate_button();
    EXPECT_EQ(said, c.said);
    // The row with the string "5" is left out here, as its energy is not a number to compare.
    if (c.energy.isNumber()) {
      EXPECT_EQ(num("ship energy"), c.energyAfter);
    }
    EXPECT_EQ(num("Scrap"), c.scrapAfter);
    EXPECT_EQ(notices(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    // The alert goes with the notices: a press turned away without a notice must also be silent.
    EXPECT_EQ(clip(6), *c.notice ? scripts::bar::AlertSound : -1);
    EXPECT_EQ(attr("Event Name").toString(), c.eventCleared ? "null" : "eject_armed");
  }
}

TEST_F(BarBoot, MainWeaponFollowsTheKnightsStanceAndDrawsItsCost) {
  // landBar starts from an attack level of 0, so the 1 read below must come from the sword's own
  // level.
  landBar({{"ship_type", "knight"}, {"knight mode", "sword"}, {"knight_sword_atk", 1}, {"knight_shield_atk", 0}});
  // The level is read from the stance when the button is made (the board was loaded with these attributes).
  EXPECT_EQ(attr("ship_basic_attack").toInt(), 1);
  auto& b = button<Main>(MainButton);
  // The picture's name is made up of the ship, its stance and the level.
  EXPECT_EQ(actorsOf(MainButton)[0]->getAnimation(), "knight_sword1");
  EXPECT_EQ(b._MainWeapomEnergyCost, 1);
  // The text is switched on by hand, which spares the test a pointer resting on the button. The
  // steps then let the button build its texts.
  b._showtext = true;
  steps(3);
  EXPECT_EQ(b._MeleeType, "UPGRADED SWORD SLASH [C]>");
  EXPECT_EQ(b._EnergyText, " [-1]");
  EXPECT_EQ(b._DMGText, "[2 DMG]");
  set({{"ship_type", "balista"}, {"ship_basic_attack", 2}, {"ship energy", 1}});
  // The running button picks up the new ship and level by itself. Level 2 costs 2 energy and 2 x 2
  // = 4 scrap, and with 1 energy it cannot be paid.
  steps(3);
  EXPECT_EQ(b._EnergyText, " [-2e | -4 SCRAP]");
  EXPECT_EQ(actorsOf(MainButton)[0]->getAnimation(), "balista2");
  EXPECT_DOUBLE_EQ(actorsOf(MainButton)[0]->alpha(), 0.4) << "dimmed while the cost cannot be paid";
  set({{"ship_basic_attack", 3}});  // no such level: the last cost stands
  // Level 3 has no price of its own, so the cost of 2 from level 2 must remain rather than fall to
  // 0.
  steps(2);
  EXPECT_EQ(b._MainWeapomEnergyCost, 2);
}

TEST_F(BarBoot, SecondaryWeaponsPayEnergyScrapOrCargo) {
  // Each stock has a value before and after, so a case also proves that the stocks it should not
  // touch stay as they were.
  struct Case {
    const char* weapon;
    double energy, scrap, missiles, mines;
    double energyAfter, scrapAfter, missilesAfter, minesAfter;
    Said said;
    const char* notice;
  };
  // Nothing is taken until every part of the price can be paid. "Super Bullet PIERCE" costs 3
  // energy and 4 x 3 = 12 scrap: with 11 scrap the energy stays at 5, with 12 it falls to 2. The
  // tele missile takes from two stocks, energy 3 to 2 and missiles 2 to 1. An empty slot, "null",
  // is ignored without a notice.
  const Case cases[] = {
      {"Bullet HULL", 2, 0, 0, 0, 0, 0, 0, 0, kShoot, ""},
      {"Bullet HULL", 1, 0, 0, 0, 1, 0, 0, 0, kNothing, "[LOW ENERGY]"},
      {"Alliance Mine HULL", 0, 0, 0, 2, 0, 0, 0, 1, kShoot, ""},  // a mine takes no energy
      {"Alliance Missile EMP", 5, 0, 0, 0, 5, 0, 0, 0, kNothing, "[LACK MISSILE]"},
      {"Alliance Tele Missile HULL", 3, 0, 2, 0, 2, 0, 1, 0, kShoot, ""},
      {"Super Bullet PIERCE", 5, 11, 0, 0, 5, 11, 0, 0, kNothing, "[LOW SCRAP]"},
      {"Super Bullet PIERCE", 5, 12, 0, 0, 2, 0, 0, 0, kShoot, ""},  // 4 x cost in scrap
      {"Laser Lance", 0, 0, 0, 0, 0, 0, 0, 0, kShoot, ""},           // outside the table: a plain shot for 0
      {"null", 5, 0, 0, 0, 5, 0, 0, 0, kNothing, ""},
  };
  landBar();
  spyOnShip();
  // One button serves all the cases, since it follows the weapon named in its slot's attribute.
  auto& b = slotButton<Secondary>(SecondaryButton, "_WeapomTypeNumber", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    set({{"Weapoms Button 1", c.weapon}, {"ship energy", c.energy}, {"Scrap", c.scrap},
         {"Missiles in Cargo", c.missiles}, {"Mines in Cargo", c.mines}, {"Weapom Type", "null"}});
    // Gives the button a step to take up the new weapon before it is pressed.
    steps(1);
    clearNotices();
    quiet();
    b._customEvent_activate_button();
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(num("ship energy"), c.energyAfter);
    EXPECT_EQ(num("Scrap"), c.scrapAfter);
    EXPECT_EQ(num("Missiles in Cargo"), c.missilesAfter);
    EXPECT_EQ(num("Mines in Cargo"), c.minesAfter);
    EXPECT_EQ(notices(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    // "Weapom Type" tells the ship what to shoot, so it must name this weapon whenever a shot is
    // handed over. It was set to "null" beforehand, so a name left by the last case cannot pass.
    if (!c.said.empty()) {
      EXPECT_EQ(attr("Weapom Type").toString(), c.weapon);
    }
  }
}

TEST_F(BarBoot, SecondaryWeaponBoxShowsCostDamageAndCargo) {
  landBar({{"Weapoms Button 1", "Alliance Missile HULL"}, {"Weapoms Button 2", "null"}, {"Missiles in Cargo", 3}});
  // The slots are found by their number field, because the order of the live actors does not say
  // which slot is which.
  auto& one = slotButton<Secondary>(SecondaryButton, "_WeapomTypeNumber", 1);
  auto& two = slotButton<Secondary>(SecondaryButton, "_WeapomTypeNumber", 2);
  steps(3);
  EXPECT_EQ(one._Bullettype, "ALLIANCE MISSILE HULL [Z]>");
  // The energy part is shown even when it is 0, followed by the one missile the shot uses up.
  EXPECT_EQ(one._EnergyText, " [-0e | -1 MISSILE]");
  EXPECT_EQ(one._DMGText, "[3 DMG]") << "from the stand-in descriptions";
  // An empty slot names no key, since pressing it does nothing.
  EXPECT_EQ(two._Bullettype, "[EMPTY SLOT]>");
  EXPECT_EQ(two._HudBoxSize, 1);
  EXPECT_EQ(actorsOf(SecondaryButton).size(), 2u);
  for (const auto& a : actorsOf(SecondaryButton))
    if (a->behaviors->find(Secondary::NAME)->script->getField("_WeapomTypeNumber").toInt() == 2) {
      // The picture's name joins the slot's content and the ship, so an empty slot has its own
      // picture for each ship type.
      EXPECT_EQ(a->getAnimation(), "null balista");
    }

  // The cargo count beside the missile slot, every frame, hovered or not, in the slot's cargo font.
  auto rec = std::make_shared<DrawRecorder>();
  // From here on the engine draws into the recorder, which replaces its graphics, so the steps
  // below leave a list of draw calls to search.
  engine->g = rec;
  steps(2);
  const auto* count = rec->text("[3]");
  ASSERT_TRUE(count) << "the cargo count is drawn";
  // The slot holds a HULL missile, so its count is drawn in the HULL cargo font.
  EXPECT_EQ(count->font, scripts::bar::HullCargoFont);
  EXPECT_EQ(count->target, DrawRecorder::layerGraphics(*engine, "interface_1")) << "into the button's layer";
}

TEST_F(BarBoot, KnightsSecondSlotSwitchesTheStanceForFree) {
  // Slot 2 is given a real weapon on purpose: for a knight the slot must change the stance and
  // ignore what is stored in it. The two stances have different levels, 2 and 0, so the change can
  // be seen in the attack level.
  landBar({{"ship_type", "knight"}, {"knight mode", "shield"}, {"knight_sword_atk", 2}, {"knight_shield_atk", 0},
           {"Weapoms Button 2", "Bullet HULL"}});
  spyOnShip();
  set({{"ship energy", 0}});
  auto& two = slotButton<Secondary>(SecondaryButton, "_WeapomTypeNumber", 2);
  // The energy is 0 at this point, so a price of any size would have stopped the switch.
  two._customEvent_activate_button();
  EXPECT_TRUE(said.empty()) << "the switch hands nothing to the ship";
  EXPECT_EQ(attr("knight mode").toString(), "sword");
  EXPECT_TRUE(attr("ship_is_updating").toBool());
  // If this press were accepted, the stance would go back to "shield".
  two._customEvent_activate_button();  // turned away while the stance changes
  EXPECT_EQ(attr("knight mode").toString(), "sword");
  // A step is 10 ms, so 25 steps cover the 0.25 s, two more the 20 ms, and the last two are a
  // margin.
  steps(25 + 2 + 2);  // "time" 0.25 s, then 20 ms
  EXPECT_FALSE(attr("ship_is_updating").toBool());
  // The attack level now follows the sword's own level, which is 2.
  EXPECT_EQ(attr("ship_basic_attack").toInt(), 2);
  // A stance that is neither leaves nothing blocked.
  set({{"knight mode", "lance"}});
  // No delayed end of a switch would come for an unknown stance, so the flag has to be clear
  // straight after the press; otherwise it would turn away later presses.
  two._customEvent_activate_button();
  EXPECT_FALSE(attr("ship_is_updating").toBool());
}

TEST_F(BarBoot, AccessoriesPayTheirPriceAndAskTheShip) {
  // sound is the clip expected on channel 6, with -1 for none. A refusal may have a sound without
  // a notice, so the two are given separately.
  struct Case {
    const char* item;
    double energy;
    bool shieldUp;
    double energyAfter;
    bool used;
    const char* notice;
    int sound;
  };
  // An energy equal to the price is enough: "Shield" takes 2 from 2. A shield that is already up
  // is refused with a different sound and no notice, and the 5 energy stay. Items with price 0 are
  // handed over even at 0 energy, while an empty slot does nothing.
  const Case cases[] = {
      {"Shield", 2, false, 0, true, "", -1},
      {"Shield", 1, false, 1, false, "[LOW ENERGY]", scripts::bar::AlertSound},
      {"Offensive Shield", 5, true, 5, false, "", scripts::bar::DeniedSound},  // no second shield is paid for
      {"Dash", 3, false, 2, true, "", -1},
      {"Spiked Hull", 0, false, 0, true, "", -1},  // passive: price 0
      {"Scanner", 0, false, 0, true, "", -1},
      {"null", 5, false, 5, false, "", -1},
  };
  landBar();
  spyOnShip();
  // All the cases go through slot 3, whose content is changed from case to case.
  auto& b = slotButton<Accessory>(AccessoryButton, "_AccessorieTypenumber", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    set({{"Accessories Button 3", c.item}, {"ship energy", c.energy}, {"Shield UP", c.shieldUp},
         {"Access_COST", -1}, {"Event Name", "eject_armed"}});
    steps(1);
    clearNotices();
    // Removes flashes left by an earlier case. Without this the Scanner's flash could still be
    // counted in the "null" case after it.
    for (const auto& f : actorsOf(595)) Script::recycleActor(f);
    quiet();
    b._customEvent_activate_button();
    EXPECT_EQ(said, c.used ? Said{"_customEvent_Activate_Accessorie"} : kNothing);
    EXPECT_EQ(num("ship energy"), c.energyAfter);
    EXPECT_EQ(notices(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    EXPECT_EQ(clip(6), c.sound);
    if (c.used) {
      EXPECT_EQ(attr("Accessorie Type").toString(), c.item);
      // The ship is told the price that was really paid: "Dash" goes from 3 to 2, so this must be
      // 1. The -1 set before the press shows that even a price of 0 is written.
      EXPECT_EQ(num("Access_COST"), c.energy - c.energyAfter);
      EXPECT_EQ(attr("Event Name").toString(), "null");
    }
    EXPECT_EQ(actorsOf(595).size(), std::string(c.item) == "Scanner" ? 1u : 0u) << "the Scanner's flash";
  }
  set({{"Accessories Button 3", "Shield"}});
  // The texts follow the slot's new content within a few steps, with the price of 2 and the slot's
  // key.
  steps(3);
  EXPECT_EQ(b._ButtonText, "SHIELD [D]>");
  EXPECT_EQ(b._EnergyText, "[-2]");
}

TEST_F(BarBoot, WaitEndsTheTurnWhateverEnergyIsLeft) {
  landBar();
  spyOnShip();
  set({{"Event Name", "eject_armed"}});
  button<Wait>(WaitButton)._customEvent_activate_button();
  // Here the ship's step is announced before the wait itself, the reverse of the order used for
  // shots.
  EXPECT_EQ(said, (Said{"_customEvent_ship_is_updating", "_customEvent_wait"}));
  EXPECT_EQ(attr("Event Name").toString(), "null") << "an armed ejection is disarmed";
  quiet();
  set({{"ship_is_updating", true}});
  // While the ship's step runs the press is dropped in silence, with neither a message nor a
  // refusal sound.
  button<Wait>(WaitButton)._customEvent_activate_button();
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(clip(6), -1);
}

TEST_F(BarBoot, EjectArmsConfirmsAndCancels) {
  // One hull point left of two and a bank of -1 are chosen so that the dialog shows both the
  // critical text and the debt warning.
  landBar({{"Scrap Bank", -1}, {"ship hull MAX", 2}, {"ship hull", 1}, {"Game MODE", "null"}});
  auto& b = button<Eject>(EjectButton);
  // Looks the actor up anew at each call, so it returns the picture of the moment.
  auto look = [this] { return actorsOf(EjectButton)[0]->getAnimation(); };
  EXPECT_EQ(b._DescriptionText, "[CLICK TO ARM EJECTION] [E]>");
  b._customEvent_activate_button();
  EXPECT_EQ(attr("Event Name").toString(), "eject_armed");
  EXPECT_EQ(look(), "armed");
  // Cancelling does not need the pointer on the button: this click is made near the corner of the
  // screen.
  rightClick();  // anywhere on the screen
  EXPECT_EQ(attr("Event Name").toString(), "null");
  EXPECT_EQ(b._DescriptionText, "[CLICK TO ARM EJECTION]>");
  // The text changes at once, but the picture follows in the button's next step.
  steps(1);
  EXPECT_EQ(look(), "eject balista");

  // The first press arms and the second confirms. No step is needed between them, because the
  // state is kept in "Event Name" and read on each press.
  b._customEvent_activate_button();
  b._customEvent_activate_button();
  EXPECT_EQ(attr("Event Type").toString(), "eject");
  EXPECT_EQ(attr("Event Name").toString(), "eject");
  EXPECT_TRUE(b._Clicked);
  // The dialog's frame is there at once, while its text waits for the delay.
  ASSERT_EQ(actorsOf(652).size(), 1u);
  EXPECT_EQ(actorsOf(654).size(), 0u) << "the dialog fills 400 ms later";
  // 41 steps make 410 ms, just past the 400 ms delay.
  steps(41);
  ASSERT_EQ(actorsOf(654).size(), 1u);
  EXPECT_EQ(actorsOf(654)[0]->getActorValue("text").toString(),
            "ALERT: HULL in CRITICAL state, it's recommended to Eject. [WARNING: You currently have a negative Scrap "
            "balance with the Federation and is unable to request new ships]");
  EXPECT_EQ(actorsOf(652)[0]->getY(), 70);
  EXPECT_EQ(actorsOf(656).size(), 1u);
  EXPECT_EQ(actorsOf(658).size(), 1u);
  quiet();
  b._customEvent_activate_button();
  EXPECT_EQ(clip(6), scripts::bar::DeniedSound) << "refused while the dialog is open";
  set({{"TUTORIAL", true}});
  set({{"Event Name", "null"}});
  quiet();
  // The event was set back to "null" first, so a key press that was let through would show as
  // "eject_armed".
  key(69);  // E, on its release: refused in training
  EXPECT_EQ(clip(6), scripts::bar::DeniedSound);
  EXPECT_EQ(attr("Event Name").toString(), "null");
}

TEST_F(BarBoot, EjectWarningTextByModeHullAndBank) {
  // The hull and bank values are rt::Value so that strings and unset values can be tried as well
  // as numbers.
  struct Case {
    const char* mode;
    rt::Value hullMax, hull, bank;
    const char* starts;
    bool warning;
  };
  // The mode is decided first: in "bets" even a bank of -5 adds no warning. Otherwise a maximum of
  // 1 gives the fragile text whatever the hull is, even 9, and 1 of 2 counts as critical. A bank
  // of 0 is not yet a debt, -1 is. The last row shows the fallbacks: a maximum that is a string
  // gives the fragile text, and an unset bank gives the warning.
  const Case cases[] = {
      {"bets", 1, 1, -5, "RED BETTING SYSTEM ALERT:\nEject", false},
      {"null", 3, 2, 0, "Your HULL still seems", false},
      {"null", 3, 2, -1, "Your HULL still seems", true},
      {"null", 2, 1, 0, "ALERT: HULL in CRITICAL state, Eject is recommended.", false},
      {"null", 1, 9, 0, "Your ship currently has a fragile HULL", false},
      {"null", "3", 3, rt::Value(), "Your ship currently has a fragile HULL", true},
  };
  for (const Case& c : cases) {
    Script::setGameAttribute("Game MODE", c.mode);
    Script::setGameAttribute("ship hull MAX", c.hullMax);
    Script::setGameAttribute("ship hull", c.hull);
    Script::setGameAttribute("Scrap Bank", c.bank);
    // The text is built from the attributes alone, so no board has to be landed and no button
    // made.
    const std::string t = Eject::warningText();
    SCOPED_TRACE(t);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(t.rfind(c.starts, 0), 0u);
    EXPECT_EQ(t.find("[WARNING:") != std::string::npos, c.warning);
  }
}

TEST_F(BarBoot, ShipPropertiesPausesAndAlwaysResumes) {
  landBar();
  auto& b = button<Properties>(PropertiesButton);
  b._customEvent_PressButton();
  EXPECT_TRUE(engine->isPaused());
  EXPECT_EQ(attr("MenuType").toString(), "options");
  ASSERT_EQ(actorsOf(734).size(), 1u);
  // Were this press accepted, it would close the panel that is just opening.
  b._customEvent_PressButton();  // still sliding in: ignored
  EXPECT_TRUE(b._MenuisAnimating);
  // The panel's slide has to finish although the game is paused. 43 steps are 430 ms, just over
  // the 420 ms it takes.
  steps(43);
  EXPECT_FALSE(b._MenuisAnimating);
  key(81);  // Q: closes, and the game resumes 420 ms later
  // The pause must last until the panel has gone, not end with the key press.
  EXPECT_TRUE(engine->isPaused());
  steps(43);
  EXPECT_FALSE(engine->isPaused());
  EXPECT_FALSE(b._CreatedMenu);
  EXPECT_EQ(attr("MenuType").toString(), "null");
  EXPECT_EQ(actorsOf(734).size(), 0u);

  // A panel that vanished behind the button does not leave the game paused.
  b._customEvent_PressButton();
  steps(43);
  // Takes the panel away without telling the button, which still believes that its menu is open.
  Script::recycleActor(actorsOf(734)[0]);
  // There is no panel left to slide out, so the game has to resume within this call; no steps
  // follow before the check.
  b._customEvent_PressButton();
  EXPECT_FALSE(engine->isPaused());
  EXPECT_FALSE(b._CreatedMenu);

  // An open event turns every press away.
  set({{"Event Type", "eject"}});
  quiet();
  b._customEvent_PressButton();
  EXPECT_FALSE(engine->isPaused());
  EXPECT_EQ(clip(6), scripts::bar::DeniedSound);
}

TEST_F(BarBoot, MouseAndKeysReachTheirButtonOnly) {
  landBar({{"Weapoms Button 1", "Bullet HULL"}, {"Weapoms Button 2", "Bullet EMP"}});
  spyOnShip();
  struct Case {
    // act is stored and run later, after the attributes have been reset for its case.
    const char* what;
    std::function<void()> act;
    Said said;
  };
  // Finds a button by its slot number, or takes the first of its type when no field is given.
  auto at = [this](int type, int slotField, const char* field) {
    for (const auto& a : actorsOf(type))
      if (!field || a->behaviors->behaviors()[0]->script->getField(field).toInt() == slotField) return a;
    return actorsOf(type)[0];
  };
  // Does not click yet: it returns an action that keeps the actor and clicks 16 pixels in from its
  // left edge, dy pixels down, when it is called.
  auto click = [this](const orlinth::ActorPtr& a, double dy) { return [this, a, dy] { clickAt(a->getX() + 16, a->getY() + dy); }; };
  // Key 6 is a second key for the main weapon, next to C. The exact comparison of messages also
  // shows that no other button answered the same input.
  const Case cases[] = {
      {"click main", click(at(MainButton, 0, nullptr), 16), kFire},
      {"key C", [this] { key(67); }, kFire},
      {"key 6", [this] { key(54); }, kFire},
      {"key Z", [this] { key(90); }, kShoot},
      {"click slot 2", click(at(SecondaryButton, 2, "_WeapomTypeNumber"), 16), kShoot},
      {"key W", [this] { key(87); }, Said{"_customEvent_ship_is_updating", "_customEvent_wait"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set({{"ship energy", 5}, {"ship_is_updating", false}, {"Weapom Type", "null"}});
    steps(1);
    // The energy is back at 5 and the ship's step is over before each input, so no case can be
    // refused because of the one before it.
    quiet();
    c.act();
    EXPECT_EQ(said, c.said);
  }
  // A press over the button released elsewhere does nothing.
  auto main = at(MainButton, 0, nullptr);
  // The injected positions are screen pixels, twice the game's own, so the button's position is
  // doubled.
  platform::Lib::injectMouseMove((main->getX() + 16) * 2, (main->getY() + 16) * 2);
  steps(2);
  platform::Lib::injectMouseButton(platform::Stage::MouseButton::Left, true, (main->getX() + 16) * 2, (main->getY() + 16) * 2);
  steps(1);
  // The button is still held down while the pointer leaves.
  platform::Lib::injectMouseMove(20, 20);
  steps(1);
  // Emptied between press and release, so the check below concerns the release alone.
  quiet();
  platform::Lib::injectMouseButton(platform::Stage::MouseButton::Left, false, 20, 20);
  steps(2);
  EXPECT_TRUE(said.empty());
}
