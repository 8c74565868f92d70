// The intro lore and the comic stepped on the engine clock: every voice on its channel at its time, the comic's
// panel and balloon at each beat, the skip that waits for the first second (and for the transitions), and the
// exits: the crossfade to the comic at 120 s, the comic's fade to the start menu after its last beat.
#include <algorithm>
#include <map>

#include <pugixml.hpp>

#include "../support/InputDriver.h"
#include "../support/StoryBoot.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "platform/display/Tilesheet.h"
#include "scripts/story/SceneEvents_10.h"
#include "scripts/story/SceneEvents_9.h"
#include "../support/TestPaths.h"

using orlinth::Script;

namespace {

struct Cutscenes : StoryBoot {
  std::unique_ptr<InputDriver> input;
  void SetUp() override {
    StoryBoot::SetUp();
    input = std::make_unique<InputDriver>();
    set({{"Global Volume", 100}, {"Music Volume", 100}, {"Sounds Volume", 100}, {"Shaders on_off", false}});
  }
  void TearDown() override {
    input.reset();
    StoryBoot::TearDown();
  }
  struct Cue {
    double at;
    int channel, sound;
  };
  // Runs and notes each new sound that a channel starts.
  std::vector<Cue> listen(double ms, std::initializer_list<int> channels, const std::function<void()>& each = {}) {
    std::vector<Cue> out;
    std::map<int, int> last;
    for (int c : channels) last[c] = playing(c);
    run(ms, [&] {
      for (int c : channels) {
        const int s = playing(c);
        if (s != -1 && s != last[c]) out.push_back({now, c, s});
        last[c] = s;
      }
      if (each) each();
    });
    return out;
  }
  bool switching() const { return engine->leave && engine->leave->isActive(); }
  // Enters the intro and gives its lore actor and the picture that actor shows.
  void enterLore(orlinth::ActorPtr& lore, std::shared_ptr<platform::BitmapData>& image) {
    enter(9);
    auto* intro = sheet<scripts::SceneEvents_9>();
    ASSERT_TRUE(intro);
    lore = intro->_LoreText;
    ASSERT_TRUE(lore);
    const auto anim = lore->animationMap.find(lore->getAnimation());
    ASSERT_NE(anim, lore->animationMap.end());
    ASSERT_TRUE(anim->second && anim->second->tilesheet);
    image = anim->second->tilesheet->image();
  }
};

TEST_F(Cutscenes, TheIntroPlaysItsVoicesOnTheirCuesAndCrossfadesIntoTheComicAt120s) {
  enter(9);
  EXPECT_EQ(playing(0), 881) << "the lore music loops on channel 0";
  auto* intro = sheet<scripts::SceneEvents_9>();
  ASSERT_TRUE(intro);
  EXPECT_NEAR(intro->_Time, 184 / 1.1, 1e-9);
  std::vector<int> introSounds;
  for (int n = 1; n <= 9; ++n) introSounds.push_back(Script::getSoundByName("intro " + std::to_string(n))->ID);

  double scrollStarted = -1, leftAt = -1;
  const auto lore = intro->_LoreText;
  auto cues = listen(121000, {3, 4}, [&] {
    if (scrollStarted < 0 && lore->getY() < 0) scrollStarted = now;
    if (leftAt < 0 && sceneID() == 10) leftAt = now;
  });
  const double expected[] = {2400, 16470, 30625, 40000, 55555, 66666, 78333, 91011, 107558};
  std::erase_if(cues, [&](const Cue& c) { return c.at >= leftAt; });  // the comic's own voices
  std::string heard;
  for (const auto& c : cues) heard += std::to_string(c.at) + "ms ch" + std::to_string(c.channel) + " #" + std::to_string(c.sound) + "; ";
  ASSERT_EQ(cues.size(), 9u) << heard;
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(cues[i].at, expected[i], 30) << "intro " << i + 1;
    EXPECT_EQ(cues[i].sound, introSounds[i]);
    EXPECT_EQ(cues[i].channel, i == 8 ? 4 : 3);
  }
  EXPECT_NEAR(scrollStarted, 3272, 40);
  EXPECT_NEAR(leftAt, 120000, 40) << "no leave transition: the comic loads at once and crossfades in";
  EXPECT_TRUE(engine->enter && engine->enter->isActive());
}

// The lore text is the actor's picture: every ten seconds of its slow scroll some of the lore is on the screen, and
// the last of it comes up before the scroll ends.
TEST_F(Cutscenes, TheLoreScrollAlwaysShowsSomeOfTheLore) {
  orlinth::ActorPtr lore;
  std::shared_ptr<platform::BitmapData> image;
  enterLore(lore, image);
  if (HasFatalFailure()) return;
  const double S = orlinth::Engine::SCALE;
  ASSERT_GE(image->height() / S, 2960 + 300) << "too short for the scroll";
  // Whether the picture holds ink in the screen's 336 stage rows, for the actor's top y and its scale about its centre.
  const double half = image->height() / S / 2;
  auto inkOnScreen = [&](double y, double scale) {
    for (double row = 0; row < 336; row += 2) {
      const int py = static_cast<int>(((row - y - half) / scale + half) * S);
      if (py < 0 || py >= image->height()) continue;
      for (int px = 0; px < image->width(); px += 2)
        if ((image->getPixel32(px, py) >> 24) > 128) return true;
    }
    return false;
  };
  std::vector<int> blank;
  for (int t = 5; t <= 100; t += 10) {
    run(t == 5 ? 5000 : 10000);
    if (!inkOnScreen(lore->getY(), lore->realScaleY)) blank.push_back(t);
  }
  EXPECT_TRUE(blank.empty()) << "nothing of the lore on the screen at " << blank.front() << " s";
}

// The lore reads as text is read: each paragraph of its wording is one block of lines kept inside the stage's side
// margins, and the scroll shows every block whole on one screen.
TEST_F(Cutscenes, TheLoreShowsEachParagraphAsOneBlockWholeOnAScreen) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((std::string(FD_SOURCE_DIR) + "/data/resources/story.xml").c_str()));
  const std::string wording =
      doc.select_node("//sprite[@name='LoreTextSprite']/animation").node().attribute("text").value();
  ASSERT_FALSE(wording.empty());
  const size_t paragraphs = 1 + std::count(wording.begin(), wording.end(), '|');

  orlinth::ActorPtr lore;
  std::shared_ptr<platform::BitmapData> image;
  enterLore(lore, image);
  if (HasFatalFailure()) return;
  const double S = orlinth::Engine::SCALE, halfW = image->width() / S / 2, halfH = image->height() / S / 2;

  // The picture's ink in blocks of rows (picture pixels at 1x): a blank of more than two lines' height parts them.
  struct Block {
    double top, bottom, left, right;
  };
  std::vector<Block> blocks;
  for (int py = 0; py < image->height(); ++py) {
    int l = -1, r = -1;
    for (int px = 0; px < image->width(); ++px)
      if ((image->getPixel32(px, py) >> 24) > 64) {
        if (l < 0) l = px;
        r = px;
      }
    if (l < 0) continue;
    const double y = py / S;
    if (blocks.empty() || y - blocks.back().bottom > 24) {
      blocks.push_back({y, y + 1 / S, l / S, (r + 1) / S});
    } else {
      Block& b = blocks.back();
      b.bottom = y + 1 / S;
      b.left = std::min(b.left, l / S);
      b.right = std::max(b.right, (r + 1) / S);
    }
  }
  ASSERT_EQ(blocks.size(), paragraphs) << "one block of lines for each paragraph of the lore";

  std::vector<bool> seenWhole(blocks.size(), false);
  run(1000);  // grown
  for (int t = 1000; t <= 110000; t += 250) {
    const double x = lore->getX(), y = lore->getY(), gx = lore->realScaleX, gy = lore->realScaleY;
    for (size_t i = 0; i < blocks.size(); ++i) {
      const Block& b = blocks[i];
      if (t == 1000) {
        EXPECT_GE(x + halfW + (b.left - halfW) * gx, 32) << "paragraph " << i + 1 << " keeps a left margin";
        EXPECT_LE(x + halfW + (b.right - halfW) * gx, 544 - 32) << "paragraph " << i + 1 << " keeps a right margin";
      }
      const double top = y + halfH + (b.top - halfH) * gy, bottom = y + halfH + (b.bottom - halfH) * gy;
      if (top >= 0 && bottom <= 336) seenWhole[i] = true;
    }
    run(250);
  }
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_TRUE(seenWhole[i]) << "paragraph " << i + 1 << " is never whole on the screen";
}

TEST_F(Cutscenes, TheIntroSkipsOnAPressOnlyAfterItsFirstSecondAndOnce) {
  enter(9);
  run(500);
  input->tap('A');
  run(20);
  EXPECT_FALSE(switching()) << "a press in the first second is ignored";
  run(600);
  engine->paused = true;
  input->tap('A');
  run(20);
  EXPECT_FALSE(switching()) << "and while the game is paused";
  engine->paused = false;
  input->click(100, 100);
  run(20);
  ASSERT_TRUE(switching()) << "a mouse press skips";
  auto leave = engine->leave;
  input->tap('B');
  run(20);
  EXPECT_EQ(engine->leave, leave) << "a second press starts no second switch";
  run(1100);
  EXPECT_EQ(sceneID(), 4);
}

TEST_F(Cutscenes, TheComicShowsEachBeatWithItsVoiceAndEndsInTheStartMenu) {
  enter(10);
  EXPECT_EQ(playing(0), 914);
  EXPECT_EQ(playing(5), 917);
  EXPECT_EQ(playing(4), 893);
  ASSERT_EQ(actorsOf(910).size(), 1u);
  ASSERT_EQ(actorsOf(912).size(), 1u);
  auto panel = actorsOf(910)[0], balloon = actorsOf(912)[0];
  struct Seen {
    double at;
    std::string panel, balloon;
  };
  std::vector<Seen> seen;
  double endedAt = -1;
  const auto cues = listen(217000, {4, 5}, [&] {
    if (sceneID() != 10) return;
    if (seen.empty() || seen.back().balloon != balloon->getAnimation())
      seen.push_back({now, panel->getAnimation(), balloon->getAnimation()});
    if (endedAt < 0 && switching()) endedAt = now;
  });
  // The comic's beats: when each starts (s), the panel and balloon it shows, its sound and the sound's channel.
  struct Beat {
    double at;
    int panel, balloon, sound, channel;
  };
  const Beat beats[] = {
      {0, 1, 1, 893, 4},   {8, 1, 2, 894, 4},   {21, 1, 3, 895, 4},  {33, 1, 4, 896, 4},
      {41, 2, 1, 897, 4},  {54, 2, 2, 898, 4},  {59, 2, 3, 899, 4},  {66, 3, 1, 900, 4},
      {93, 3, 2, 901, 4},  {131, 3, 3, 902, 4}, {165, 3, 4, 903, 4}, {200, 4, 1, 904, 4},
      {205, 4, 2, 905, 4}, {208, 5, 1, 907, 4}, {212, 5, 2, 908, 4}, {215, 5, 3, 909, 5},
  };
  ASSERT_EQ(cues.size(), 15u) << "beats 2 to 16";
  for (size_t i = 1; i < 16; ++i) {
    EXPECT_NEAR(cues[i - 1].at, beats[i].at * 1000, 40 + 10.0 * i) << "beat " << i + 1;
    EXPECT_EQ(cues[i - 1].sound, beats[i].sound) << "beat " << i + 1;
    EXPECT_EQ(cues[i - 1].channel, beats[i].channel) << "beat " << i + 1;
  }
  ASSERT_EQ(seen.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(seen[i].panel, std::to_string(beats[i].panel)) << "beat " << i + 1;
    EXPECT_EQ(seen[i].balloon, "cena0" + std::to_string(beats[i].panel) + "b" + std::to_string(beats[i].balloon));
  }
  EXPECT_NEAR(endedAt, 215000, 200) << "the last beat starts the 1.5 s fade to white";
  run(1700);
  EXPECT_EQ(sceneID(), 4);
}

// Each panel is a comic page with a framed picture for every balloon shown over it, the whole page on the screen
// where the comic shows it (at (-2, -8), grown 1.07 about its middle), and the panel itself as large as the stage.
TEST_F(Cutscenes, EachComicPanelShowsAFramedPictureForEveryBalloonOverIt) {
  const std::map<std::string, int> balloons = {{"1", 4}, {"2", 3}, {"3", 4}, {"4", 2}, {"5", 3}};
  enter(10);
  ASSERT_EQ(actorsOf(910).size(), 1u);
  auto panel = actorsOf(910)[0];
  const double S = orlinth::Engine::SCALE;
  std::map<std::string, int> pictures;
  run(216000, [&] {
    const std::string shown = panel->getAnimation();
    if (sceneID() != 10 || pictures.count(shown) || panel->realScaleX < 1.07 - 1e-9) return;
    const auto anim = panel->animationMap.find(shown);
    ASSERT_NE(anim, panel->animationMap.end());
    ASSERT_TRUE(anim->second && anim->second->tilesheet);
    const auto image = anim->second->tilesheet->image();
    const double w = image->width() / S, h = image->height() / S, gx = panel->realScaleX, gy = panel->realScaleY;
    // Where a point of the picture shows on the stage.
    const auto stageX = [&](double px) { return panel->getX() + w / 2 + (px - w / 2) * gx; };
    const auto stageY = [&](double py) { return panel->getY() + h / 2 + (py - h / 2) * gy; };
    EXPECT_LE(stageX(0), 0) << "panel " << shown;
    EXPECT_GE(stageX(w), 544) << "panel " << shown;
    EXPECT_LE(stageY(0), 0) << "panel " << shown;
    EXPECT_GE(stageY(h), 336) << "panel " << shown;
    // The opaque pictures, as regions apart from each other, found on a grid of one stage pixel.
    const int cols = static_cast<int>(w), rows = static_cast<int>(h);
    std::vector<int> region(static_cast<size_t>(cols * rows), -1);
    const auto opaque = [&](int c, int r) {
      return (image->getPixel32(static_cast<int>((c + 0.5) * S), static_cast<int>((r + 0.5) * S)) >> 24) > 200;
    };
    int count = 0;
    double left = w, right = 0, top = h, bottom = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        if (region[static_cast<size_t>(r * cols + c)] >= 0 || !opaque(c, r)) continue;
        std::vector<std::pair<int, int>> todo = {{c, r}};
        region[static_cast<size_t>(r * cols + c)] = count;
        int cells = 0;
        while (!todo.empty()) {
          const auto [x, y] = todo.back();
          todo.pop_back();
          ++cells;
          left = std::min(left, double(x)), right = std::max(right, x + 1.0);
          top = std::min(top, double(y)), bottom = std::max(bottom, y + 1.0);
          for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
            int& seen = region[static_cast<size_t>(ny * cols + nx)];
            if (seen >= 0 || !opaque(nx, ny)) continue;
            seen = count;
            todo.push_back({nx, ny});
          }
        }
        if (cells >= 40 * 40) ++count;  // a picture, not a speck
      }
    pictures[shown] = count;
    EXPECT_GE(stageX(left), 0) << "panel " << shown << ": its pictures stay on the stage";
    EXPECT_LE(stageX(right), 544) << "panel " << shown;
    EXPECT_GE(stageY(top), 0) << "panel " << shown;
    EXPECT_LE(stageY(bottom), 336) << "panel " << shown;
  });
  EXPECT_EQ(pictures, balloons) << "one framed picture for each balloon of the panel";
}

TEST_F(Cutscenes, TheComicIgnoresPressesDuringItsFirstSecondAndWhileTheCrossfadeRuns) {
  // Entered from the intro: the 2 s crossfade is still running after the first second.
  enter(9);
  sheet<scripts::SceneEvents_9>()->_customEvent_NextLore();
  run(30);
  ASSERT_EQ(sceneID(), 10);
  now = 0;
  run(1200);
  input->tap('A');
  run(20);
  EXPECT_FALSE(switching()) << "the crossfade is a running transition";
  EXPECT_EQ(sheet<scripts::SceneEvents_10>()->_CenaN, 1);
  run(1000);
  input->tap('A');
  run(20);
  EXPECT_TRUE(switching());
}

TEST_F(Cutscenes, TheBossEntryShowsTheShipWhileTheMoveSoundRepeatsThenJumpsIntoTheCombatAt4s) {
  struct Case {
    const char* ship;
    int picture;
  } cases[] = {{"shield", 1008}, {"sword", 1010}, {"knight", 1006}, {"balista", 778}, {"", -1}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    set({{"ship_type", c.ship}});
    enter(8);
    EXPECT_EQ(playing(3), 580);
    int moves = 0;
    double jumpedAt = -1;
    int jumpSound = -1;
    auto last = engine->channels[3]->currentSound;
    run(4100, [&] {
      if (engine->channels[3]->currentSound != last && playing(3) == 580) ++moves;
      last = engine->channels[3]->currentSound;
      if (jumpedAt < 0 && switching()) jumpedAt = now, jumpSound = playing(4);
    });
    for (int type : {778, 780, 782, 784, 1006, 1008, 1010})
      EXPECT_EQ(actorsOf(type).size(), type == c.picture ? 1u : 0u) << c.ship << " " << type;
    EXPECT_EQ(moves, 5) << "the move sound restarts every 770 ms";
    EXPECT_EQ(jumpSound, 577);
    EXPECT_NEAR(jumpedAt, 4000, 30) << c.ship;
  }
}

TEST_F(Cutscenes, EachSceneBuildsOneShaderChainThatFollowsTheOption) {
  struct Case {
    int scene;
    size_t passes;
  } cases[] = {{9, 3}, {10, 1}, {3, 2}, {6, 2}, {8, 2}, {14, 2}};
  for (const Case& c : cases) {
    set({{"Shaders on_off", true}});
    enter(c.scene);
    EXPECT_EQ(engine->shaders.size(), c.passes) << "scene " << c.scene;
    Script::shoutToScene("_customEvent_ApplyShaders");
    EXPECT_EQ(engine->shaders.size(), c.passes) << "run again, scene " << c.scene << " still has one chain";
    set({{"Shaders on_off", false}});
    Script::shoutToScene("_customEvent_ApplyShaders");
    EXPECT_TRUE(engine->shaders.empty()) << "scene " << c.scene;
  }
}

}  // namespace
