// The open-URL button clicked with the mouse: it opens its address once per click that began on it, never an
// address that is not http or https, and shows its hover, pressed and normal looks.
#include <vector>

#include "../support/MenuSceneBoot.h"
#include "orlinth/behavior/Behavior.h"
#include "platform/Url.h"
#include "scripts/behaviours/Design_107_107_OpenURLButton.h"

using scripts::Design_107_107_OpenURLButton;

namespace {

constexpr int ManualScene = 11, EndCard = 34013;

struct OpenURLButton : MenuSceneBoot {
  std::vector<std::string> opened;
  orlinth::ActorPtr button;
  Design_107_107_OpenURLButton* script = nullptr;

  void SetUp() override {
    MenuSceneBoot::SetUp();
    platform::setUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    go(ManualScene);
    steps(10);
    button = orlinth::Script::createRecycledActorOnLayer(orlinth::Script::getActorType(EndCard), 80, 88, 1, "front");
    ASSERT_TRUE(button);
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(button), engine.get(), 10107, Design_107_107_OpenURLButton::NAME,
                                                 Design_107_107_OpenURLButton::CLASS_NAME, true, false,
                                                 orlinth::AttributeMap{}, "actor", false);
    b->initScript();
    button->behaviors->add(b);
    script = static_cast<Design_107_107_OpenURLButton*>(b->script.get());
  }
  void TearDown() override {
    platform::setUrlLauncher(nullptr);
    MenuSceneBoot::TearDown();
  }
  double cx() const { return button->getXCenter(); }
  double cy() const { return button->getYCenter(); }
};

TEST_F(OpenURLButton, OpensOnlyHttpAndHttpsAddressesOncePerClick) {
  ASSERT_TRUE(script);
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://example.org/page?a=1", true}, {"http://example.org", true},
                        {"javascript:alert(1)", false},         {"file:///etc/passwd", false},
                        {"https://x.org/a;$(rm)&b", true},      {"https://x.org/ rm -rf ~", false},
                        {"ftp://example.org", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    script->_URL = c.url;
    input->moveTo(cx(), cy());
    steps(3);  // over the button before the press, so that the press is seen as one
    clickAt(cx(), cy());
    steps(2);
    if (c.opens) EXPECT_EQ(opened, std::vector<std::string>{c.url});
    else EXPECT_TRUE(opened.empty());
    input->moveTo(5, 5);
    steps(3);
  }
}

TEST_F(OpenURLButton, APressThatDidNotBeginOnTheButtonOrLeftItOpensNothing) {
  ASSERT_TRUE(script);
  // Pressed outside, released over it.
  input->moveTo(5, 5);
  steps(2);
  input->mouseDown(5, 5);
  steps(2);
  input->moveTo(cx(), cy());
  steps(2);
  input->mouseUp(cx(), cy());
  steps(2);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(script->_Down);
  // Pressed on it, moved off, released elsewhere.
  input->mouseDown(cx(), cy());
  steps(2);
  EXPECT_TRUE(script->_Down);
  input->moveTo(5, 5);
  steps(2);
  input->mouseUp(5, 5);
  steps(2);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(script->_Down);
}

}  // namespace
