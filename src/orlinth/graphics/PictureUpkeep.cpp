#include "orlinth/graphics/PictureUpkeep.h"

#include <unordered_set>
#include <vector>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/Actor.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"

namespace orlinth {

namespace {

double releaseAt = -1;  // ms of the engine's clock; negative when none is due

}  // namespace

void PictureUpkeep::sceneLoaded(const Engine& engine, double now) {
  platform::BitmapData::beginUsePeriod();
  releaseAt = now + RELEASE_AFTER_MS;
  // Headless nothing is drawn: a picture's pixels are decoded when something reads them.
  if (platform::Lib::isHeadless() || !Data::instance || !engine.tables.allActors) return;
  std::vector<platform::BitmapDataPtr> pictures;
  std::unordered_set<const platform::BitmapData*> seen;
  // The animation each actor shows; its others wait for their first use.
  engine.tables.allActors->forEach([&](int, const ActorPtr& actor) {
    platform::BitmapDataPtr picture = actor && actor->currAnimation ? actor->currAnimation->getBitmap() : nullptr;
    if (picture && picture->pending() && seen.insert(picture.get()).second) pictures.push_back(std::move(picture));
  });
  Data::instance->decodeAhead(std::move(pictures));
}

void PictureUpkeep::frame(double now) {
  if (releaseAt < 0 || now < releaseAt) return;
  releaseAt = -1;
  platform::BitmapData::releaseUnused();
}

}  // namespace orlinth
