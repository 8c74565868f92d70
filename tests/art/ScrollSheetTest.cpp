// The lore scroll as the data builder sets it for the scene's view: a wording that the view cannot show a
// paragraph at a time is refused with what does not fit, not drawn cut or run together.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "PageSheet.h"

using namespace databuild;

namespace {

PageRequest lore(const std::string& text) {
  PageRequest q;
  q.text = text;
  q.fontsDir = "/usr/share/fonts/truetype/dejavu";
  q.frameW = 550;
  q.frameH = 3400;
  q.scroll = true;
  q.view = {-3, 0, 1.1, 2960};
  return q;
}

std::string refusal(const PageRequest& q) {
  try {
    pageSheet(q);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ScrollSheet, AWordingTheViewCannotShowAParagraphAtATimeIsRefused) {
  std::string longParagraph, many;
  for (int i = 0; i < 120; ++i) longParagraph += "The dragons drank the rim dry. ";
  for (int i = 0; i < 60; ++i) many += std::string(i ? "|" : "") + "Jump again.";
  struct Case {
    const char* name;
    std::string text;
    const char* says;  // "" when it is set
  } cases[] = {
      {"nine short paragraphs", "One.|Two.|Three.|Four.|Five.|Six.|Seven.|Eight.|Nine.", ""},
      {"one paragraph", "It will settle for you.", ""},
      {"a paragraph taller than a screen", "First.|" + longParagraph + "|Last.", "paragraph 2 of the scroll takes"},
      {"more paragraphs than the rise parts", many, "paragraphs do not fit its rise of 2960"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = refusal(lore(c.text));
    if (*c.says) EXPECT_NE(said.find(c.says), std::string::npos) << said;
    else EXPECT_EQ(said, "");
  }
  PageRequest narrow = lore("A frame narrower than the stage.");
  narrow.frameW = 300;
  EXPECT_NE(refusal(narrow).find("does not hold the stage's width"), std::string::npos);
}
