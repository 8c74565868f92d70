#include "scripts/tutorial/SceneSetup.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"

namespace scripts::scenesetup {

using orlinth::Script;

void applyVolumes() {
  Script::setVolumeForAllSounds(ga::number("Global Volume") / 100);
  for (int c = 0; c <= 1; ++c) Script::setVolumeForChannel(ga::number("Music Volume") / 100, c);
  for (int c = 2; c <= 30; ++c) Script::setVolumeForChannel(ga::number("Sounds Volume") / 100, c);
}

std::shared_ptr<orlinth::BloomShader> applyBloomAndSharpen() {
  if (orlinth::Engine::engine) orlinth::Engine::engine->clearShaders();
  if (!ga::isTrue("Shaders on_off")) return nullptr;
  auto bloom = std::make_shared<orlinth::BloomShader>();
  bloom->setProperty("sampleX", 5);
  bloom->setProperty("sampleY", 4);
  bloom->setProperty("lowThreshold", 0.8);
  bloom->setProperty("mediumThreshold", 0.7);
  bloom->setProperty("lowMultiplier", 0.002);
  bloom->setProperty("mediumMultiplier", 0.007);
  bloom->setProperty("highMultiplier", 0.008);
  auto sharpen = std::make_shared<orlinth::SharpenShader>(0.1);
  sharpen->combine(bloom)->enable();
  return bloom;
}

void clearInterruptedJump() {
  if (ga::isTrue("jumping")) ga::set("jumping", false);
}

}  // namespace scripts::scenesetup
