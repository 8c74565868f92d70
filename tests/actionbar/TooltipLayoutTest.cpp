// What a player reads of the action bar's hover tips: each tip's lines (the name over its price, damage or count)
// stand apart, letter boxes not overlapping, and every letter stays on the stage.
#include "../support/DrawRecorder.h"
#include "../support/BarBoot.h"
#include "scripts/actionbar/Design_302_302_ButtonAccessoriesACTIVATE.h"
#include "scripts/actionbar/Design_302_302_ButtonMainWeapomACTIVATE.h"
#include "scripts/actionbar/Design_303_303_ButtonSecondaryWeapomACTIVATE.h"

using Main = scripts::Design_302_302_ButtonMainWeapomACTIVATE;
using Secondary = scripts::Design_303_303_ButtonSecondaryWeapomACTIVATE;
using Accessory = scripts::Design_302_302_ButtonAccessoriesACTIVATE;

namespace {

constexpr double StageWidth = 544, StageHeight = 336;

struct TooltipLayout : BarBoot {
  std::shared_ptr<DrawRecorder> rec;
  // The texts the hovered button draws in one frame, checked pairwise and against the stage.
  template <class T>
  void expectTipReads(T& b, const std::string& what) {
    SCOPED_TRACE(what);
    b._showtext = true;
    steps(1);
    rec->calls.clear();
    steps(1);
    std::vector<DrawRecorder::Call> texts;
    // The board tile under the pointer labels its move price too: not the button's (the board's own tests).
    for (const auto& c : rec->of("text"))
      if (!c.text.empty() && c.text.rfind("[MOVE-", 0) != 0) texts.push_back(c);
    b._showtext = false;
    ASSERT_GE(texts.size(), 2u) << "the tip has a name and a second line";
    for (size_t i = 0; i < texts.size(); ++i) {
      const DrawRecorder::Box bi = DrawRecorder::inkBox(texts[i]);
      EXPECT_TRUE(bi.inside(StageWidth, StageHeight)) << "\"" << texts[i].text << "\" leaves the stage";
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const DrawRecorder::Box bj = DrawRecorder::inkBox(texts[j]);
        EXPECT_FALSE(bi.meets(bj)) << "\"" << texts[i].text << "\" (rows " << bi.y0 << " to " << bi.y1
                                   << ") runs into \"" << texts[j].text << "\" (rows " << bj.y0 << " to " << bj.y1 << ")";
      }
    }
  }
};

}  // namespace

TEST_F(TooltipLayout, EveryButtonTipReadsLineByLine) {
  landBar({{"Weapoms Button 1", "Alliance Missile HULL"}, {"Missiles in Cargo", 3}, {"Accessories Button 1", "Scanner"},
           {"Scanner Mode", "off"}, {"Accessories Button 3", "Shield"}});
  rec = DrawRecorder::installOn(*engine);
  expectTipReads(button<Main>(MainButton), "the main weapon");
  for (int slot = 1; slot <= 2; ++slot)
    expectTipReads(slotButton<Secondary>(SecondaryButton, "_WeapomTypeNumber", slot),
                   "secondary slot " + std::to_string(slot));
  for (int slot = 1; slot <= 3; ++slot)
    expectTipReads(slotButton<Accessory>(AccessoryButton, "_AccessorieTypenumber", slot),
                   "accessory slot " + std::to_string(slot));
}
