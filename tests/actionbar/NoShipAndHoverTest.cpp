// Two edges of the action bar: a press with no player ship on the board takes no price, and the main weapon's
// hovered box resets its damage font for a level outside the weapon table.
#include "../support/BarBoot.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/actionbar/Design_302_302_ButtonAccessoriesACTIVATE.h"
#include "scripts/actionbar/Design_302_302_ButtonMainWeapomACTIVATE.h"
#include "scripts/actionbar/Design_303_303_ButtonSecondaryWeapomACTIVATE.h"
#include "scripts/combat/CombatIds.h"

using orlinth::Script;
using Main = scripts::Design_302_302_ButtonMainWeapomACTIVATE;
using Secondary = scripts::Design_303_303_ButtonSecondaryWeapomACTIVATE;
using Accessory = scripts::Design_302_302_ButtonAccessoriesACTIVATE;

TEST_F(BarBoot, WithNoShipOnTheBoardNoButtonTakesItsPrice) {
  landBar({{"Weapoms Button 1", "Bullet HULL"}, {"Accessories Button 3", "Dash"}});
  auto s = ship();
  ASSERT_TRUE(s);
  Script::recycleActor(s);
  steps(1);
  ASSERT_FALSE(ship());
  struct Case {
    const char* button;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"main weapon", [&] { button<Main>(MainButton)._customEvent_activate_button(); }},
      {"secondary weapon", [&] { slotButton<Secondary>(SecondaryButton, "_WeapomTypeNumber", 1)._customEvent_activate_button(); }},
      {"accessory", [&] { slotButton<Accessory>(AccessoryButton, "_AccessorieTypenumber", 3)._customEvent_activate_button(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    set({{"ship energy", 5}, {"Scrap", 20}, {"ship_is_updating", false}, {"jumped", true}});
    steps(1);
    c.press();
    steps(1);
    EXPECT_EQ(num("ship energy"), 5);
    EXPECT_EQ(num("Scrap"), 20);
    EXPECT_FALSE(attr("ship_is_updating").toBool()) << "no turn step starts without a ship";
  }
}

TEST_F(BarBoot, HoveredMainWeaponResetsTheDamageFontOutsideTheTable) {
  landBar();
  auto& b = button<Main>(MainButton);
  b._showtext = true;
  const auto fontOf = [&] { return b._DMGFont ? b._DMGFont->ID : -1; };
  struct Case {
    const char* ship;
    const char* stance;
    rt::Value level;
    int font;  // after a step at 594 first
  };
  const Case cases[] = {
      {"dagger", "", 2, scripts::bar::ActionBarFont},  // the EMP knife's own font
      {"dagger", "", 3, scripts::bar::DamageFont},     // no such level: the plain damage font
      {"staff", "", "two", scripts::bar::DamageFont},  // no number
      {"balista", "", 7, scripts::bar::DamageFont},
      {"knight", "sword", 5, scripts::bar::DamageFont},
      {"knight", "none", 1, scripts::bar::ActionBarFont},  // a knight in neither stance keeps the font
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ship) + " " + c.level.toString());
    b._DMGFont = Script::getFont(scripts::bar::ActionBarFont);
    set({{"ship_type", c.ship}, {"knight mode", c.stance}, {"ship_basic_attack", c.level}});
    steps(1);
    EXPECT_EQ(fontOf(), c.font);
  }
}
