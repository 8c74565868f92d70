#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/SdlInput.h"
#include "platform/app/InputEvent.h"
#include "platform/app/Letterbox.h"
#include "platform/app/SdlEventSource.h"

namespace platform {
namespace {

// The game's stage in windows of several sizes: the whole stage shows, as large as fits, centred; a point of the
// window maps to the point of the stage drawn under it.
TEST(Letterbox, EveryWindowShowsTheWholeStageAndClicksMapToWhatIsDrawnThere) {
  struct Click {
    double windowX, windowY, stageX, stageY;
  };
  struct Case {
    int windowW, windowH;
    int x, y, width, height;  // the stage in the window
    std::vector<Click> clicks;
  };
  const std::vector<Case> cases = {
      {1088, 672, 0, 0, 1088, 672, {{10, 20, 10, 20}, {1087, 671, 1087, 671}}},
      {2176, 1344, 0, 0, 2176, 1344, {{2174, 1342, 1087, 671}, {1088, 672, 544, 336}}},
      // Taller than the stage: bars above and below; the stage's top row (the HUD's first line) is on screen.
      {1000, 800, 0, 91, 1000, 618, {{500, 91, 544, 0}, {0, 400, 0, (400 - 91) * 672.0 / 618}}},
      {800, 500, 0, 3, 800, 494, {{400, 250, 544, (250 - 3) * 672.0 / 494}}},
      // Full screen on a wider display: bars left and right.
      {1920, 1080, 85, 0, 1749, 1080, {{85, 0, 0, 0}, {85 + 1749, 1080, 1088, 672}, {960, 540, (960 - 85) * 1088.0 / 1749, 336}}},
      {1280, 800, 0, 4, 1280, 791, {{640, 4, 544, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH));
    const Letterbox box = Letterbox::fit(1088, 672, c.windowW, c.windowH);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    // Whole, not cropped, not stretched, and filling the window one way.
    EXPECT_LE(box.x + box.width, c.windowW);
    EXPECT_LE(box.y + box.height, c.windowH);
    EXPECT_TRUE(box.width == c.windowW || box.height == c.windowH);
    EXPECT_NEAR(box.scaleX(), box.scaleY(), 2.0 / 672);
    for (const Click& k : c.clicks) {
      EXPECT_NEAR(box.toContentX(k.windowX), k.stageX, 1e-9) << "click at " << k.windowX << "," << k.windowY;
      EXPECT_NEAR(box.toContentY(k.windowY), k.stageY, 1e-9) << "click at " << k.windowX << "," << k.windowY;
    }
    // A click on a bar is off the stage.
    if (box.x > 0) {
      EXPECT_LT(box.toContentX(box.x / 2.0), 0);
    }
    if (box.y > 0) {
      EXPECT_LT(box.toContentY(box.y / 2.0), 0);
    }
  }
  EXPECT_TRUE(Letterbox::fit(1088, 672, 1088, 672).identity());
  const Letterbox none = Letterbox::fit(1088, 672, 0, 0);  // a window with no pixels yet
  EXPECT_TRUE(none.identity());
  EXPECT_EQ(none.toContentX(30), 30);
}

// The window's SDL mouse and touch events reach the stage through the letterbox, and a resize met in the queue
// places the events after it by the new size.
TEST(Letterbox, SdlPointsReachTheStageThroughTheWindowsPlacement) {
  Lib::createHeadless(1088, 672, 65);
  ASSERT_TRUE(SdlInput::start());
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  int windowW = 1000, windowH = 800;
  SdlEventSource::View view;
  view.update = [&](SdlEventSource::View& v) {
    v.width = windowW;
    v.height = windowH;
    v.fit = Letterbox::fit(1088, 672, windowW, windowH);
  };
  view.update(view);
  SdlInput::mouseButton(1, true, 500, 91);       // the top of the stage, centred
  SdlInput::mouseButton(1, false, 500, 90);      // on the bar above it
  SdlInput::finger(SdlInput::Finger::Down, 3, 0.5, 0.5);
  SDL_Event resized;
  SDL_zero(resized);
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  SDL_PushEvent(&resized);
  SdlInput::mouseButton(1, true, 85, 1079);  // full screen: the bottom left corner of the stage
  std::vector<std::string> seen;
  const auto deliver = [&](const InputEvent& in) {
    if (in.kind == InputEvent::Kind::Resize) {
      seen.push_back("resize " + std::to_string(in.width) + "x" + std::to_string(in.height));
      return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", in.x, in.y);
    seen.push_back(text);
  };
  windowW = 1920;  // the size the window has when its resize is read
  windowH = 1080;
  SdlEventSource::pump(deliver, view);
  EXPECT_EQ(seen, (std::vector<std::string>{"544.0,0.0", "544.0,-1.1", "544.0,336.0", "resize 1920x1080", "0.0,671.4"}));
  Lib::shutdown();
}

}  // namespace
}  // namespace platform
