// The simple upgrade button clicked with the mouse: in set mode it refuses only the level the attribute holds,
// and sells its own level over a higher or lower one.
#include "../support/BehaviourBoot.h"
#include "scripts/store/Design_91_91_ButtonShop.h"
#include "scripts/store/StoreCommon.h"

using orlinth::Script;
using scripts::Design_91_91_ButtonShop;

namespace {

struct SimpleUpgradeButton : BehaviourBoot {
  orlinth::ActorPtr button;
  Design_91_91_ButtonShop* script = nullptr;

  void make(const std::string& attribute, double level, double cost) {
    button = actorAt(200, 150);
    ASSERT_TRUE(button);
    orlinth::AttributeMap m;
    int id = 0;
    for (const auto& [field, kind, value] : Values{{"_AtributoGlobal", "text", attribute},
                                                   {"_UpgradeNumType", "number", std::to_string(level)},
                                                   {"_cost", "number", std::to_string(cost)},
                                                   {"_SistemasAditivos", "boolean", "false"}})
      m.set(field, std::make_shared<orlinth::Attribute>(id++, field, field, rt::Value(value), kind));
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(button->self()), engine.get(),
                                                 scripts::store::SimpleUpgradeBehavior, Design_91_91_ButtonShop::NAME,
                                                 Design_91_91_ButtonShop::CLASS_NAME, true, false, m, "actor", false);
    button->addBehavior(b);
    b->initScript();
    script = static_cast<Design_91_91_ButtonShop*>(b->script.get());
    ASSERT_TRUE(script);
    ASSERT_EQ(script->_UpgradeNumType, level);
  }
  void click() {
    const double x = button->getXCenter(), y = button->getYCenter();
    input->moveTo(x, y);
    steps(1);
    input->mouseDown(x, y);
    steps(1);
    input->mouseUp(x, y);
    steps(2);
  }
};

}  // namespace

TEST_F(SimpleUpgradeButton, SetModeRefusesOnlyTheLevelHeld) {
  struct Case {
    double held, scrap;
    double heldAfter, scrapAfter;
  } cases[] = {
      {1, 300, 2, 50},   // a level up
      {3, 300, 2, 50},   // a level below the one held is sold too, as its own
      {2, 300, 2, 300},  // the level held: refused
      {1, 249, 1, 249},  // too little scrap
      {1, 250, 2, 0},    // exactly the price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held << ", scrap " << c.scrap);
    Script::setGameAttribute("Ship_Engines", c.held);
    Script::setGameAttribute("Scrap", c.scrap);
    make("Ship_Engines", 2, 250);
    click();
    EXPECT_EQ(Script::getGameAttribute("Ship_Engines").toFloat(), c.heldAfter);
    EXPECT_EQ(Script::getGameAttribute("Scrap").toFloat(), c.scrapAfter);
    Script::recycleActor(button);
    steps(1);
  }
}
