/*
 * Passes the loading and unloading of images on to each animation the sprite holds, and registers
 * its size and default animation for access by name.
 */
#include "orlinth/models/actor/Sprite.h"

namespace orlinth {

void Sprite::loadGraphics() {
  for (auto& [id, a] : animations) a->loadGraphics();
}

void Sprite::unloadGraphics() {
  for (auto& [id, a] : animations) a->unloadGraphics();
}

RT_REGISTER {
  rt::ClassBuilder<Sprite>(Sprite::CLASS_NAME, Resource::CLASS_NAME)
      .field("width", &Sprite::width)
      .field("height", &Sprite::height)
      .field("defaultAnimation", &Sprite::defaultAnimation);
}

}  // namespace orlinth
