// What a player sees of the death report: the wreck of the ship behind the report, whole on the stage, grown to
// twice its size from the stage's corner, and clear of every line of the report.
#include <algorithm>

#include "../support/DrawRecorder.h"
#include "../support/StoryBoot.h"
#include "platform/display/BitmapData.h"

namespace {

struct DeathReport : StoryBoot {
  // The stage box of the actor's opaque pixels, as the engine draws it: its frame scaled about its middle.
  static DrawRecorder::Box picture(const orlinth::ActorPtr& a) {
    DrawRecorder::Box box{1e9, 1e9, -1e9, -1e9};
    auto image = a->getCurrentImage();
    if (!image) return box;
    const double S = orlinth::Engine::SCALE;
    const double cx = a->getX() + a->getWidth() / 2, cy = a->getY() + a->getHeight() / 2;
    for (int y = 0; y < image->height(); ++y)
      for (int x = 0; x < image->width(); ++x) {
        if ((image->getPixel32(x, y) >> 24) < 24) continue;
        box.x0 = std::min(box.x0, cx + (x / S - a->getWidth() / 2) * a->realScaleX);
        box.x1 = std::max(box.x1, cx + ((x + 1) / S - a->getWidth() / 2) * a->realScaleX);
        box.y0 = std::min(box.y0, cy + (y / S - a->getHeight() / 2) * a->realScaleY);
        box.y1 = std::max(box.y1, cy + ((y + 1) / S - a->getHeight() / 2) * a->realScaleY);
      }
    return box;
  }
};

}  // namespace

TEST_F(DeathReport, TheWreckStandsWholeOnTheStageClearOfTheReport) {
  struct Case {
    const char* ship;
    int wreck;
    const char* ending;
  };
  // Every ship's wreck, under one-line and two-line headlines and the longest lines below them.
  const Case cases[] = {{"balista", 791, "death"},    {"dagger", 793, "death_engine"}, {"hammer", 795, "bankruptcy"},
                        {"staff", 797, "death_bets"}, {"knight", 994, "death_boss"},   {"shield", 996, "death_strangely_conserved"},
                        {"sword", 998, "death"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ship);
    set({{"ship_type", c.ship}, {"Ending Type", c.ending}, {"TUTORIAL", false}, {"Reputation", 1234567890},
         {"Amount of JUMPS", 999}, {"Enemies Killed", 99999}, {"Total Scrap", 9999999}, {"game clock min", 999},
         {"game clock sec", 59}, {"KillerActorName", "null"}});
    enter(3);
    auto rec = DrawRecorder::installOn(*engine);
    run(2700);
    rec->calls.clear();
    run(10);
    ASSERT_EQ(actorsOf(c.wreck).size(), 1u);
    const DrawRecorder::Box wreck = picture(actorsOf(c.wreck)[0]);
    ASSERT_LT(wreck.x0, wreck.x1) << "the wreck shows";
    EXPECT_TRUE(wreck.inside(544, 336)) << "the wreck is cut at (" << wreck.x0 << ", " << wreck.y0 << ") to ("
                                        << wreck.x1 << ", " << wreck.y1 << ")";
    int lines = 0;
    for (const auto& t : rec->of("text")) {
      if (t.text.find_first_not_of(' ') == std::string::npos) continue;
      ++lines;
      EXPECT_FALSE(wreck.meets(DrawRecorder::stageBox(t))) << "the wreck stands behind \"" << t.text << "\"";
    }
    EXPECT_GE(lines, 8) << "the report is drawn";
  }
}
