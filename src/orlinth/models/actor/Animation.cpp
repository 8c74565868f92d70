/*
 * Loads and releases an animation's sheet image and advances its shared frame clock. The
 * constructor enters looping animations with several frames in allAnimations, updateAll steps
 * those entries, and the destructor takes them out again. The list holds raw pointers, so it must
 * not change while updateAll walks it.
 */
#include "orlinth/models/actor/Animation.h"

#include <algorithm>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/models/GameModel.h"

namespace orlinth {

std::vector<Animation*> Animation::allAnimations;

Animation::Animation(int animID_, std::string animName_, int parentID_, std::map<int, HitboxPtr> simpleShapes_,
                     std::map<int, B2FixtureDefPtr> physicsShapes_, bool looping_, bool sync_, int imgWidth_,
                     int imgHeight_, double originX_, double originY_, std::vector<int> durations_, int frameCount_,
                     int framesAcross_, int framesDown_, int atlasID_)
    : animID(animID_),
      animName(std::move(animName_)),
      parentID(parentID_),
      simpleShapes(std::move(simpleShapes_)),
      physicsShapes(std::move(physicsShapes_)),
      looping(looping_),
      sync(sync_),
      durations(std::move(durations_)),
      imgWidth(imgWidth_),
      imgHeight(imgHeight_),
      frameCount(frameCount_),
      framesAcross(framesAcross_),
      framesDown(framesDown_),
      originX(originX_),
      originY(originY_),
      atlasID(atlasID_) {
  const auto& atlases = GameModel::get().atlases;
  auto it = atlases.find(atlasID);
  // The sheet is loaded right away only if its atlas is active; otherwise imgData stays unset
  // until loadGraphics is called.
  if (it != atlases.end() && it->second && it->second->active) loadGraphics();
  if (frameCount > 1 && looping) allAnimations.push_back(this);
}

Animation::~Animation() {
  // Only tests ever drop animations; keep the clock from reaching a dead one.
  allAnimations.erase(std::remove(allAnimations.begin(), allAnimations.end(), this), allAnimations.end());
}

std::string Animation::cacheKey() const { return std::to_string(parentID) + "-" + std::to_string(animID) + ".png"; }

std::string Animation::imagePath() const {
  return "assets/graphics/" + Engine::IMG_BASE + "/sprite-" + std::to_string(parentID) + "-" +
         std::to_string(animID) + ".png";
}

void Animation::loadGraphics() { imgData = Data::get().getGraphicAsset(cacheKey(), imagePath()); }

void Animation::unloadGraphics() {
  // Leaves a small blank bitmap in place of the sheet, one pixel per grid cell, so imgData is
  // replaced and not nulled. Negative grid counts are clamped to 0.
  imgData = platform::BitmapData::create(std::max(0, framesAcross), std::max(0, framesDown));
  if (Data::instance) Data::instance->resourceAssets.erase(cacheKey());
}

void Animation::update(double elapsed) {
  sharedTimer += elapsed;
  if (frameCount <= 1) return;
  const int count = static_cast<int>(durations.size());
  // An index outside the durations list counts as 0 ms, so a frame without a duration passes as
  // soon as the timer is above zero.
  const double d = sharedFrameIndex >= 0 && sharedFrameIndex < count ? durations[sharedFrameIndex] : 0;
  // With two looping frames of 100 ms, an elapsed 250 moves to frame 1 and leaves 150; a further
  // 10 makes 160, which wraps to frame 0 and leaves 60. A timer of exactly 100 does not advance
  // yet.
  if (sharedTimer > d) {
    sharedTimer -= d;
    const int before = sharedFrameIndex;
    ++sharedFrameIndex;
    // Past the end, a looping animation wraps to frame 0, while one that does not loop stays on
    // its last frame.
    if (sharedFrameIndex >= frameCount) sharedFrameIndex = looping ? 0 : before;
  }
}

void Animation::updateAll(double elapsed) {
  for (Animation* a : allAnimations) a->update(elapsed);
}

}  // namespace orlinth
