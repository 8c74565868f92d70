#pragma once
// Shared GL set-up for the picture tests: one hidden context and renderer for the whole test program,
// an off-screen target the stage is rendered into, and the comparison with the stored pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

namespace picture {

// True when a GL context could be made (SDL offscreen driver, or a display).
bool glAvailable();
// Why not, when it is not.
std::string glError();
// Whether a test that needs GL may skip without it: only where FD_SKIP_GL_TESTS=1 says so (a developer's machine
// with no GL); anywhere else, CI included, a missing context fails the test.
bool mayRunWithoutGL();

// Renders the stage through the window path (Renderer::renderStage) into an off-screen framebuffer of the
// stage's size and returns the pixels, rows from the top.
std::shared_ptr<platform::BitmapData> renderStage(platform::Stage& stage);
// The same, calling beforeDraw with the off-screen framebuffer bound, right before the stage is drawn (to bind
// another target, as a shader pass's capture does, and to aim the last pass at the off-screen one).
std::shared_ptr<platform::BitmapData> renderStage(platform::Stage& stage,
                                                  const std::function<void(unsigned framebuffer)>& beforeDraw);

// Compares the image with tests/fixtures/pictures/<name>.png: at most `maxBadPixels` pixels may differ by more
// than `tolerance` in any channel. With FD_UPDATE_PICTURES=1 the stored picture is rewritten instead.
// On a mismatch the image is written next to the test binary as <name>.actual.png. Returns "" or the failure.
std::string compareWithStored(const platform::BitmapData& image, const std::string& name, int tolerance = 3,
                              int maxBadPixels = 0);

}  // namespace picture

// Ends the current test (or SetUp) when `available` is false: skipped where mayRunWithoutGL(), failed elsewhere.
#define FD_REQUIRE_GL_OR(available, why)                                                                  \
  do {                                                                                                   \
    if (!(available)) {                                                                                  \
      if (::picture::mayRunWithoutGL()) GTEST_SKIP() << "no GL: " << (why);                              \
      FAIL() << "no GL: " << (why) << " (FD_SKIP_GL_TESTS=1 skips the tests that need GL)";               \
    }                                                                                                    \
  } while (false)
// The same for the shared picture context.
#define FD_REQUIRE_GL() FD_REQUIRE_GL_OR(::picture::glAvailable(), ::picture::glError())
