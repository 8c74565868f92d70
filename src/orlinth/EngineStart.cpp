// Engine start-up steps that reach into the data loader, the game model and the sound channels.
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/SoundChannel.h"

namespace orlinth {

// Script::engine() reads Engine::engine, which the constructor has set; nothing more to bind.
void Engine::bindScriptEngine() {}

rt::MapPtr Engine::loadGameData() {
  Data::get();
  GameModel& model = GameModel::get();
  model.loadScenes();
  for (const auto& [id, atlas] : model.atlases)
    if (atlas && atlas->active) atlasesToLoad[atlas->ID] = atlas->ID;
  return model.gameAttributes;
}

void Engine::createSoundChannels() {
  channels.clear();
  for (int i = 0; i < Script::CHANNELS; ++i) channels.push_back(std::make_shared<SoundChannel>(this, i));
}

}  // namespace orlinth
