/*
 * Draws a stage off screen with OpenGL and checks the picture against a stored PNG. The first call
 * that needs GL builds one shared environment for the process: a hidden context, with a virtual X
 * display started when the first attempt fails, and the renderer. renderStage draws into a
 * temporary framebuffer and copies the pixels into a bitmap, which compareWithStored judges by two
 * tolerances, returning an empty string for a match and a message otherwise.
 */
#include "PictureHarness.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/gl/GL.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/Renderer.h"
#include "TestPaths.h"

namespace picture {

namespace {
// C linkage makes this the C library's own variable although it is declared inside a namespace.
extern "C" char** environ;

struct Env {
  pid_t xvfb = 0;
  std::unique_ptr<platform::GLContext> context;
  std::unique_ptr<platform::Renderer> renderer;
  std::string error;
  Env() {
    context = platform::GLContext::createHidden(64, 64);
    if (!context->available()) {
      // No EGL offscreen driver: try a virtual X display of our own.
      error = context->error();
      // The message is copied before the context goes. SDL is shut down so that its next video
      // start reads the variables set by startXvfb. If the second try fails too, the first message
      // is the one kept.
      context.reset();
      SDL_Quit();
      if (startXvfb()) context = platform::GLContext::createHidden(64, 64);
      if (!context || !context->available()) return;
      error.clear();
    }
    renderer = std::make_unique<platform::Renderer>();
  }
  bool startXvfb() {
    // Display numbers run from 90 to 189, so test processes side by side seldom collide: pid 1234
    // gives ":124".
    std::string display = ":" + std::to_string(90 + getpid() % 100);
    const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&xvfb, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      // The pid is unspecified after a failed spawn; 0 tells the destructor there is no child to
      // stop.
      xvfb = 0;
      return false;
    }
    // The spawn returns before the server accepts connections.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
  }
  ~Env() {
    // The renderer goes while its context still exists, and the context before the X server it may
    // be connected to.
    renderer.reset();
    context.reset();
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      waitpid(xvfb, nullptr, 0);
    }
  }
};
Env& env() {
  static Env e;
  return e;
}
}  // namespace

// The context is null when the virtual display could not be started.
bool glAvailable() { return env().context && env().context->available() && platform::Renderer::current(); }
std::string glError() { return env().error; }
bool mayRunWithoutGL() {
  const char* skip = std::getenv("FD_SKIP_GL_TESTS");
  return skip && std::string(skip) == "1";
}

std::shared_ptr<platform::BitmapData> renderStage(platform::Stage& stage) { return renderStage(stage, nullptr); }

// Without GL the result is a fully transparent bitmap of the stage's size and beforeDraw is not
// called.
std::shared_ptr<platform::BitmapData> renderStage(platform::Stage& stage,
                                                  const std::function<void(unsigned framebuffer)>& beforeDraw) {
  using platform::GL;
  int w = stage.stageWidth(), h = stage.stageHeight();
  auto out = platform::BitmapData::create(w, h, true, 0);
  if (!glAvailable()) return out;
  auto fbo = GL::createFramebuffer();
  auto tex = GL::createTexture();
  GL::bindTexture(GL::TEXTURE_2D, tex);
  GL::texImage2D(GL::TEXTURE_2D, 0, GL::RGBA, w, h, 0, GL::RGBA, GL::UNSIGNED_BYTE, nullptr);
  GL::bindFramebuffer(GL::FRAMEBUFFER, fbo);
  GL::framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, tex, 0);
  if (beforeDraw) beforeDraw(fbo);
  env().renderer->renderStage(stage, w, h);
  // Bound again so that the read takes this framebuffer whatever the drawing left bound.
  GL::bindFramebuffer(GL::FRAMEBUFFER, fbo);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  GL::readPixels(0, 0, w, h, GL::RGBA, GL::UNSIGNED_BYTE, rgba.data());
  GL::bindFramebuffer(GL::FRAMEBUFFER, 0);
  GL::deleteFramebuffer(fbo);
  GL::deleteTexture(tex);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // GL's rows start at the bottom: with h = 4, bitmap row 0 reads GL row 3.
      const uint8_t* p = &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      // RGBA bytes 10 20 30 FF (hex) become the ARGB value 0xFF102030.
      out->setPixel32(x, y, (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
    }
  return out;
}

std::string compareWithStored(const platform::BitmapData& image, const std::string& name, int tolerance,
                              int maxBadPixels) {
  namespace fs = std::filesystem;
  fs::path stored = fs::path(FD_TEST_FIXTURES) / "pictures" / (name + ".png");
  const char* update = std::getenv("FD_UPDATE_PICTURES");
  // Update mode overwrites the stored picture and reports a match without comparing.
  if (update && std::string(update) == "1") {
    fs::create_directories(stored.parent_path());
    image.savePNG(stored.string());
    return "";
  }
  fs::path actual = fs::path(FD_BUILD_DIR) / (name + ".actual.png");
  if (!fs::exists(stored)) {
    image.savePNG(actual.string());
    return "no stored picture " + stored.string() + " (run with FD_UPDATE_PICTURES=1); got " + actual.string();
  }
  auto expected = platform::BitmapData::loadFromFile(stored.string());
  if (expected->width() != image.width() || expected->height() != image.height()) {
    image.savePNG(actual.string());
    return "size differs from " + stored.string();
  }
  int bad = 0, worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      uint32_t a = image.getPixel32(x, y), b = expected->getPixel32(x, y);
      int d = 0;
      // A pixel's difference is its largest channel difference, alpha included: 0xFF102030 against
      // 0xFF102534 gives 5, which passes a tolerance of 5 but not 4.
      for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
      if (d > tolerance) {
        if (bad == 0) { firstX = x; firstY = y; }
        ++bad;
        worst = std::max(worst, d);
      }
    }
  if (bad <= maxBadPixels) return "";
  image.savePNG(actual.string());
  return std::to_string(bad) + " pixels differ from " + stored.string() + " (worst " + std::to_string(worst) +
         ", first at " + std::to_string(firstX) + "," + std::to_string(firstY) + "); got " + actual.string();
}

}  // namespace picture
