#pragma once
// The shader tests' engine: a small stage (136 x 84 game pixels at game scale 2, so passes of 272 x 168), a GL
// context on Mesa, a fixture picture on the scene layer, and an asset library of shader texts.
#include <gtest/gtest.h>

#include <map>

#include "AssetLibraryStub.h"
#include "EngineStatics.h"
#include "PictureHarness.h"
#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"
#include "TestPaths.h"

namespace effects {

using namespace orlinth;

// Texts by id; nothing else.
class TextLibrary : public AssetLibraryStub {
public:
  std::map<std::string, std::string> texts;
  bool exists(const std::string& id, std::optional<platform::AssetType>) const override { return texts.count(id); }
  std::optional<std::string> getText(const std::string& id) override {
    auto it = texts.find(id);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

// Bands of colour, a gradient, fine stripes and a bright disc: something every effect visibly changes.
inline std::shared_ptr<platform::BitmapData> fixturePicture(int w, int h) {
  auto bd = platform::BitmapData::create(w, h, false, 0xFF000000);
  const uint32_t bands[] = {0xFFE03020, 0xFF20C040, 0xFF2050E0, 0xFFF0E040, 0xFF202020, 0xFFFFFFFF};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      if (y < h / 3) {
        p = bands[x * 6 / w];
      } else if (y < 2 * h / 3) {
        const uint32_t g = static_cast<uint32_t>(255 * x / (w - 1));
        p = 0xFF000000u | (g << 16) | ((255 - g) << 8) | 0x60;
      } else if (x < w / 2) {
        p = ((x / 3) % 2) ? 0xFFFFFFFFu : 0xFF000000u;
      } else {
        const int dx = x - 3 * w / 4, dy = y - 5 * h / 6;
        p = dx * dx + dy * dy < (h / 8) * (h / 8) ? 0xFFFFF0D0u : 0xFF303850u;
      }
      bd->setPixel32(x, y, p);
    }
  return bd;
}

struct ShaderBoot : ::testing::Test {
  static constexpr int W = 272, H = 168;
  void SetUp() override {
    FD_REQUIRE_GL();
    root = support::startHeadless(W, H, 2, "2x");
    scripts::MyAssets::stageWidth = W / 2;
    scripts::MyAssets::stageHeight = H / 2;
    scripts::MyAssets::applySettings();
    platform::Assets::initialize(
        std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
    engine = std::make_unique<Engine>(root, EngineOptions{true, false});
    engine->enter = nullptr;
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();
    library = std::make_shared<TextLibrary>();
    platform::Assets::initialize(library);
    // The picture covers the stage, whatever the root's scale.
    auto bitmap = std::make_shared<platform::Bitmap>(fixturePicture(W, H));
    bitmap->setScaleX(1 / root->scaleX());
    bitmap->setScaleY(1 / root->scaleY());
    engine->master->addChild(bitmap);
    Engine::elapsedTime = 16;
  }
  void TearDown() override {
    if (!engine) return;
    engine->clearShaders();
    engine.reset();
    support::resetEngineStatics();
  }
  // The stage as the window would show it, through the engine's passes; the pass that feeds no other pass is aimed
  // at the picture.
  std::shared_ptr<platform::BitmapData> frame() {
    std::vector<std::shared_ptr<PostProcess>> windowPasses;
    auto image = picture::renderStage(*platform::Lib::stage(), [&](unsigned fbo) {
      if (engine->shaders.empty()) return;
      for (auto& pass : engine->shaders) {
        bool feedsAPass = false;
        for (auto& other : engine->shaders)
          feedsAPass = feedsAPass || (other != pass && other->framebuffer == pass->renderTo);
        if (feedsAPass) continue;
        pass->defaultFramebuffer = fbo;
        pass->setTo(nullptr);
        windowPasses.push_back(pass);
      }
      engine->shaders.front()->capture();
    });
    // Back to the window, as the engine knows them.
    for (auto& pass : windowPasses) {
      pass->defaultFramebuffer = 0;
      pass->setTo(nullptr);
    }
    return image;
  }
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<TextLibrary> library;
};

}  // namespace effects
