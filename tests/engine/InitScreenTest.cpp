#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Universal.h"
#include "orlinth/Engine.h"
#include "platform/Capabilities.h"
#include "platform/Lib.h"
#include "runtime/Trace.h"
#include "orlinth/EngineSettings.h"
#include "scripts/MyAssets.h"

using orlinth::Engine;
using platform::Lib;
using scripts::MyAssets;

namespace {

// A root sprite that stays put when it reaches the stage, so that initScreen can be run alone.
class ScreenProbe : public app::Universal {
public:
  void onAdded(platform::Event&) override {}
};

struct Case {
  const char* name;
  int mode;
  int windowW, windowH;
  bool full;                 // the argument of initScreen
  std::vector<bool> enabled;  // desktopScales flags: 1x, 1.5x, 2x, 3x, 4x
  bool landscape;
  double scale;
  const char* folder;
  double scaleX, scaleY, x, y;
  double clipW, clipH;  // scrollRect size
  int keptW, keptH;     // settings after the computation
  const char* algorithm;  // expected algorithm trace, or "" for none
  double theoretical;     // 0: no "Theoretical Scale" trace
};

const std::vector<bool> GAME = {true, false, true, false, false};
const std::vector<bool> ALL = {true, true, true, true, true};
const std::vector<bool> NONE = {};

const Case CASES[] = {
    // The game's own: a 1088 x 672 window differs from 544, so it counts as full screen; factor 2, letterbox 1.
    {"game window", 3, 1088, 672, false, GAME, true, 2, "2x", 1, 1, 0, 0, 1088, 672, 544, 336,
     "Algorithm: Scale to Fit (Letterbox)", 2},
    // A window exactly the game's width keeps the configured scale and computes nothing.
    {"exact width", 3, 544, 336, false, GAME, true, 2, "2x", 1, 1, 0, 0, 2176, 1344, 544, 336, "", 0},
    // No scale enabled: 1x whatever is reached.
    {"none enabled", 3, 1088, 672, false, NONE, true, 1, "1x", 2, 2, 0, 0, 544, 336, 544, 336,
     "Algorithm: Scale to Fit (Letterbox)", 2},
    // Full screen 1920 x 1080 reaches 3 (1632 x 1008) but not 4; letterboxed and centred horizontally.
    {"full 3x", 3, 1088, 672, true, ALL, true, 3, "3x", 15.0 / 14.0, 15.0 / 14.0, (1920 - 1632 * 15.0 / 14.0) / 2,
     0, 1632, 1008, 544, 336, "Algorithm: Scale to Fit (Letterbox)", 3},
    // Factor 4 reached (2560 x 1440 >= 2176 x 1344) but disabled: falls to the best enabled one below.
    {"4x disabled", 3, 1088, 672, true, GAME, true, 2, "2x", 1440.0 / 672, 1440.0 / 672,
     (2560 - 1088 * 1440.0 / 672) / 2, 0, 1088, 672, 544, 336, "Algorithm: Scale to Fit (Letterbox)", 4},
    // Portrait compares the long side with multiples of the stage height: 1088 x 672 reaches nothing.
    {"portrait", 3, 1088, 672, false, ALL, false, 1, "1x", 2, 2, 0, 0, 544, 336, 544, 336,
     "Algorithm: Scale to Fit (Letterbox)", 1},
    // Integer scaling never goes below 1, and centres (here off the left edge).
    {"integer small", 0, 300, 200, false, NONE, true, 1, "1x", 1, 1, (300 - 544) / 2.0, (200 - 336) / 2.0, 544, 336,
     544, 336, "Algorithm: No Scaling (Integer Scaling)", 1},
    {"integer 1.10", 0, 600, 400, false, NONE, true, 1, "1x", 1, 1, 28, 32, 544, 336, 544, 336,
     "Algorithm: No Scaling (Integer Scaling)", 1},
    // An unknown mode counts as integer scaling.
    {"mode 9", 9, 600, 400, false, NONE, true, 1, "1x", 1, 1, 28, 32, 544, 336, 544, 336,
     "Algorithm: No Scaling (Integer Scaling)", 1},
    // Stretch: independent axes, no centring; 1.5 reached but not enabled.
    {"stretch", 2, 1000, 700, false, GAME, true, 1, "1x", 1000.0 / 1088, 700.0 / 672, 0, 0, 1088, 672, 544, 336,
     "Algorithm: Stretch to Fit", 1.5},
    // Fill: the larger ratio, centred.
    {"fill", 4, 1000, 700, false, NONE, true, 1, "1x", 700.0 / 672, 700.0 / 672, (1000 - 544 * 700.0 / 672) / 2,
     (700 - 336 * 700.0 / 672) / 2, 544, 336, 544, 336, "Algorithm: Scale to Fit (Fill)", 1.5},
    // Full-screen fit: the smaller ratio, no centring, and the settings take the screen's shape.
    {"fit full screen", 5, 1000, 700, false, NONE, true, 1, "1x", 1000.0 / 1088, 1000.0 / 1088, 0, 0,
     static_cast<int>(1000 / (1000.0 / 1088)), static_cast<int>(700 / (1000.0 / 1088)),
     static_cast<int>(1000 / (1000.0 / 1088)), static_cast<int>(700 / (1000.0 / 1088)),
     "Algorithm: Scale to Fit (Full Screen)", 1.5},
    // Mode 1 above the maximum scale: the sprite takes the theoretical scale.
    {"full screen mode", 1, 1088, 672, false, GAME, true, 2, "2x", 2, 2, 0, 0, 544, 336, 272, 168,
     "Algorithm: Full Screen", 2},
};

}  // namespace

TEST(InitScreen, ScaleModesWindowsAndEnabledScales) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    MyAssets::resetSettings();
    orlinth::EngineSettings::current.scaleMode = c.mode;
    orlinth::EngineSettings::current.landscape = c.landscape;
    platform::Capabilities::setHeadlessScreen(c.name == std::string("4x disabled") ? 2560 : 1920,
                                              c.name == std::string("4x disabled") ? 1440 : 1080);
    Lib::createHeadless(c.windowW, c.windowH, 65.0);
    auto probe = std::make_shared<ScreenProbe>();
    Lib::current()->addChild(probe);

    rt::TraceCapture traces;
    probe->initScreenWith(c.full, c.enabled);

    EXPECT_DOUBLE_EQ(Engine::SCALE, c.scale);
    EXPECT_EQ(Engine::IMG_BASE, c.folder);
    EXPECT_NEAR(probe->scaleX(), c.scaleX, 1e-9);
    EXPECT_NEAR(probe->scaleY(), c.scaleY, 1e-9);
    EXPECT_NEAR(probe->x(), c.x, 1e-9);
    EXPECT_NEAR(probe->y(), c.y, 1e-9);
    ASSERT_TRUE(probe->scrollRect().has_value());
    EXPECT_DOUBLE_EQ(probe->scrollRect()->width, c.clipW);
    EXPECT_DOUBLE_EQ(probe->scrollRect()->height, c.clipH);
    EXPECT_EQ(orlinth::EngineSettings::current.stageWidth, c.keptW);
    EXPECT_EQ(orlinth::EngineSettings::current.stageHeight, c.keptH);
    EXPECT_EQ(Engine::stage, Lib::stage().get());
    if (*c.algorithm)
      EXPECT_TRUE(traces.contains(c.algorithm));
    else
      EXPECT_FALSE(traces.contains("Algorithm:"));
    if (c.theoretical > 0)
      EXPECT_TRUE(traces.contains("Theoretical Scale: " + rt::formatNumber(c.theoretical)));
    else
      EXPECT_FALSE(traces.contains("Theoretical Scale"));

    Lib::shutdown();
  }
  MyAssets::resetSettings();
  platform::Capabilities::setHeadlessScreen(1920, 1080);
  Engine::SCALE = 1;
  Engine::stage = nullptr;
}

TEST(InitScreen, TracesTheStartUpFiguresInOrder) {
  MyAssets::resetSettings();
  Lib::createHeadless(1088, 672, 65.0);
  auto probe = std::make_shared<ScreenProbe>();
  Lib::current()->addChild(probe);
  rt::TraceCapture traces;
  probe->initScreenWith(false, GAME);
  const std::vector<std::string> expected = {
      "Stage Width: 544", "Stage Height: 336", "Screen Width: 1088", "Screen Height: 672", "Screen DPI: 96",
      "Theoretical Scale: 2", "Max Scale: 1", "Engine Scale: 2x", "Scale X: 1", "Scale Y: 1"};
  std::vector<std::string> seen;
  for (const auto& m : traces.messages())
    for (const auto& e : expected)
      if (m == e) seen.push_back(m);
  EXPECT_EQ(seen, expected);
  Lib::shutdown();
  Engine::SCALE = 1;
  Engine::stage = nullptr;
}
