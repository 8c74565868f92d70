// The preload table against the figures the game's manifest is known by.
#include <gtest/gtest.h>

#include <set>

#include "scripts/MyAssetsTable.h"

using scripts::MyAssetsTable;
using scripts::PreloadKind;
using scripts::PreloadStep;

// Pins the preload table to fixed figures: how many steps, sprites, animations and files it holds,
// the order and uniqueness of its ids and keys, and the progress its steps report. Four tests read
// the one table through static calls of MyAssetsTable, while the last builds single steps by hand
// to check the file keys and paths they yield. A change to the table's contents means changing
// these numbers with it.
TEST(PreloadTable, HasTheKnownCountsOfStepsResourcesAndFiles) {
  const auto& steps = MyAssetsTable::steps();
  ASSERT_EQ(steps.size(), 433u);
  int sprites = 0, animations = 0, nothing = 0;
  for (const PreloadStep& s : steps) {
    if (s.kind == PreloadKind::Sprite) {
      ++sprites;
      animations += static_cast<int>(s.animations.size());
    }
    if (s.kind == PreloadKind::Nothing) ++nothing;
  }
  EXPECT_EQ(sprites, 284);
  EXPECT_EQ(animations, 965);
  EXPECT_EQ(nothing, 107);
  EXPECT_EQ(MyAssetsTable::idsOf(PreloadKind::Font),
            (std::vector<int>{42, 132, 133, 134, 135, 148, 153, 593, 594, 605, 606, 607, 612, 660, 674, 736, 737, 738,
                              788, 789, 790, 799, 802, 803, 810, 823, 854, 980, 981, 1086, 1096}));
  EXPECT_EQ(MyAssetsTable::idsOf(PreloadKind::Tileset), std::vector<int>{43});
  EXPECT_EQ(MyAssetsTable::idsOf(PreloadKind::Background),
            (std::vector<int>{402, 403, 404, 405, 406, 407, 408, 409, 410, 411}));
  // The totals agree with each other: 965 animation images, 31 fonts of two files each, one
  // tileset and 10 backgrounds give 965 + 62 + 1 + 10 = 1038.
  EXPECT_EQ(MyAssetsTable::fileCount(), 1038);
}

TEST(PreloadTable, ResourcesComeInAscendingIdAndEveryKeyIsUnique) {
  int last = -1;
  std::set<std::string> keys;
  for (const PreloadStep& s : MyAssetsTable::steps()) {
    if (s.kind == PreloadKind::Nothing) continue;
    // Strictly greater, so a resource listed twice fails as well as one out of order; starting
    // from -1 lets id 0 pass.
    EXPECT_GT(s.resourceID, last) << "step for resource " << s.resourceID;
    last = s.resourceID;
    for (const auto& f : s.files()) EXPECT_TRUE(keys.insert(f.key).second) << f.key;
  }
  EXPECT_EQ(keys.size(), 1038u);
}

TEST(PreloadTable, SpriteAnimationsMatchTheListsIncludingTheirGaps) {
  struct Case {
    int sprite;
    std::vector<int> animations;
  };
  // The list jumps from 6 to 8, so a table that filled in the whole range from 3 to 24 would fail
  // here.
  std::vector<int> s36{3, 4, 5, 6};
  for (int a = 8; a <= 24; ++a) s36.push_back(a);
  std::vector<int> s78;
  for (int a = 0; a <= 41; ++a)
    if (a != 10 && a != 24) s78.push_back(a);
  std::vector<int> s1092;
  for (int a = 0; a <= 51; ++a) s1092.push_back(a);
  const Case cases[] = {
      {3, {1}},          {13, {1, 2}},        {36, s36},  {78, s78}, {537, s78}, {703, {0, 2, 3, 4, 5, 6, 7}},
      {1041, {0, 1, 6, 8, 9, 10, 11, 12}}, {1092, s1092}, {483, {2}},  {539, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(MyAssetsTable::animationsOf(c.sprite), c.animations) << "sprite " << c.sprite;
  EXPECT_TRUE(MyAssetsTable::animationsOf(2).empty());
}

// The expected values fit 15 + i * 50 / 979 in whole numbers: step 19 gives 950 / 979 = 0 and
// stays at 15, step 20 gives 1000 / 979 = 1 and moves to 16, and step 431 gives 21550 / 979 = 22,
// hence 37.
TEST(PreloadTable, ProgressRisesFrom15To37WithTheDivisor979) {
  const auto& steps = MyAssetsTable::steps();
  EXPECT_EQ(steps[0].progress, 15);
  EXPECT_EQ(steps[19].progress, 15);
  EXPECT_EQ(steps[20].progress, 16);
  EXPECT_EQ(steps[40].progress, 17);
  EXPECT_EQ(steps[431].progress, 37);
  EXPECT_EQ(steps[432].progress, 37);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].progress, steps[i - 1].progress);
  EXPECT_EQ(steps.back().kind, PreloadKind::Font);
  EXPECT_EQ(steps.back().resourceID, 1096);
}

TEST(PreloadTable, FilesHaveTheirKeysPathsAndKinds) {
  PreloadStep font{PreloadKind::Font, 42, {}, 0};
  auto files = font.files();
  // Ends the test on a wrong count, because files[1] is read further down.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].key, "42.fnt");
  EXPECT_TRUE(files[0].isText);
  EXPECT_EQ(PreloadStep::path("2x", files[0]), "assets/graphics/2x/font-42.fnt");
  EXPECT_EQ(files[1].key, "42.png");
  EXPECT_FALSE(files[1].isText);

  PreloadStep sprite{PreloadKind::Sprite, 3, {1}, 0};
  EXPECT_EQ(PreloadStep::path("1x", sprite.files()[0]), "assets/graphics/1x/sprite-3-1.png");
  EXPECT_EQ(sprite.files()[0].key, "3-1.png");
  PreloadStep tileset{PreloadKind::Tileset, 43, {}, 0};
  EXPECT_EQ(tileset.files()[0].filePart, "/tileset-43.png");
  PreloadStep bg{PreloadKind::Background, 402, {}, 0};
  EXPECT_EQ(bg.files()[0].key, "402-0.png");
  EXPECT_EQ(bg.files()[0].filePart, "/background-402-0.png");
  EXPECT_TRUE(PreloadStep{}.files().empty());
}
