#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orlinth/models/collision/B2FixtureDef.h"
#include "orlinth/models/collision/Hitbox.h"
#include "platform/display/BitmapData.h"

namespace orlinth {

// Animation: one frame animation of a sprite: its sheet image, frame grid, durations, origin and collision shapes,
// and the shared clock that all actors showing it in sync read. Owned by its Sprite for the whole run.
class Animation {
public:
  // The animations the shared clock advances: every looping animation with more than one frame.
  static std::vector<Animation*> allAnimations;
  static void updateAll(double elapsed);

  Animation(int animID, std::string animName, int parentID, std::map<int, HitboxPtr> simpleShapes,
            std::map<int, B2FixtureDefPtr> physicsShapes, bool looping, bool sync, int imgWidth, int imgHeight,
            double originX, double originY, std::vector<int> durations, int frameCount, int framesAcross,
            int framesDown, int atlasID);
  virtual ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  void loadGraphics();
  void unloadGraphics();
  // Advances the shared clock by elapsed ms: at most one frame change, the rest carried over.
  void update(double elapsed);

  // "12-3.png" for sprite 12, animation 3.
  std::string cacheKey() const;
  // "assets/graphics/<IMG_BASE>/sprite-12-3.png".
  std::string imagePath() const;

  int animID;
  std::string animName;
  int parentID;
  std::map<int, HitboxPtr> simpleShapes;
  std::map<int, B2FixtureDefPtr> physicsShapes;
  bool looping;
  bool sync;
  std::vector<int> durations;  // ms, multiples of 10
  platform::BitmapDataPtr imgData;
  int imgWidth;
  int imgHeight;
  int frameCount;
  int framesAcross;
  int framesDown;
  double originX;
  double originY;
  double sharedTimer = 0;
  int sharedFrameIndex = 0;
  int atlasID;
};

using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace orlinth
