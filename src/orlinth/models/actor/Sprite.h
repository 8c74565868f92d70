#pragma once
#include <map>
#include <memory>
#include <string>

#include "orlinth/models/Resource.h"
#include "orlinth/models/actor/Animation.h"

namespace orlinth {

// Sprite: the picture resource of an actor type: its size, default animation and its animations by id, which it
// owns for the whole run. Its images come and go with the animations' atlas.
class Sprite : public rt::Registered<Sprite, Resource> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.actor.Sprite";

  Sprite(int ID, int atlasID, std::string name, int width, int height, int defaultAnimation)
      : Registered(ID, std::move(name), atlasID), width(width), height(height), defaultAnimation(defaultAnimation) {}

  void loadGraphics() override;
  void unloadGraphics() override;

  int width;
  int height;
  int defaultAnimation;
  std::map<int, AnimationPtr> animations;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace orlinth
