/*
 * Keeps the frame clock of a tile and builds the images it is drawn from when the tileset's image
 * is not enough, which is the case for animated tiles and autotiles. loadGraphics fetches the
 * tile's own image; an animated tile uses it directly as a strip of frames, while an autotile has
 * createAutotileAnimations compose one strip per piece from quarter cells. The pieces are Tile
 * objects themselves, but the owning autotile loads them, unloads them and sets their frames.
 */
#include "orlinth/models/scene/Tile.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "orlinth/models/scene/Tileset.h"
#include "runtime/Registry.h"

namespace orlinth {

platform::Rectangle Tile::rect;

Tile::Tile(int tileID_, int collisionID_, std::string metadata_, int frameIndex_, std::vector<int> durations_,
           AutotileFormatPtr autotileFormat_, std::shared_ptr<std::unordered_map<int, int>> autotileMergeSet_,
           Tileset* parent_)
    : tileID(tileID_),
      collisionID(collisionID_),
      metadata(std::move(metadata_)),
      frameIndex(frameIndex_),
      parent(parent_),
      durations(std::move(durations_)) {
  if (autotileFormat_) {
    autotileFormat = std::move(autotileFormat_);
    autotileMergeSet = std::move(autotileMergeSet_);
    autotiles.reserve(autotileFormat->autotileArrayLength);
    for (int i = 0; i < autotileFormat->autotileArrayLength; ++i) {
      // Takes the members, since metadata_ and durations_ have been moved from. The null parent
      // keeps the piece's own constructor from loading graphics; the real one is set right after,
      // as loadAnimationPixels needs its tile size.
      auto piece = std::make_shared<Tile>(tileID, collisionID, metadata, frameIndex, durations, nullptr, nullptr,
                                          nullptr);
      piece->parent = parent;
      piece->isPiece_ = true;
      autotiles.push_back(std::move(piece));
    }
  }
  // Must come after the pieces exist, because loadGraphics fills them.
  if (parent && SceneAssets::atlasActive(parent->atlasID)) loadGraphics();
  currFrame = 0;
  currTime = 0;
  updateSource = false;
}

std::string Tile::imageKey() const {
  return std::to_string(parent ? parent->ID : 0) + "-" + std::to_string(tileID) + ".png";
}

void Tile::update(double elapsed) {
  if (durations.size() == 1 || Engine::paused) return;
  currTime += static_cast<int>(std::floor(elapsed));
  const int d = currFrame >= 0 && currFrame < static_cast<int>(durations.size()) ? durations[currFrame] : 0;
  // With durations 100 and 200 and calls of 16.7 ms, 16 is added per call; the seventh reaches
  // 112, so frame 1 starts with 12 already on the clock.
  if (currTime > d) {
    currTime -= d;
    updateSource = true;
    currFrame = currFrame + 1 >= static_cast<int>(durations.size()) ? 0 : currFrame + 1;
    // The pieces of an autotile show the frame of the autotile's own clock.
    for (auto& piece : autotiles) {
      piece->currFrame = currFrame;
      piece->updateSource = true;
    }
  }
}

platform::Rectangle Tile::getSource(int w, int h) const {
  const double s = Engine::SCALE;
  // Frames lie side by side in one row: a 32 x 32 tile at frame 2 with SCALE 2 gives x 128 and a
  // size of 64 x 64.
  return {w * currFrame * s, 0, w * s, h * s};
}

void Tile::loadGraphics() {
  // A piece gets its strip from the autotile that holds it, and without a parent there is no
  // tileset id for the file name.
  if (isPiece_ || !parent) return;
  if (durations.size() > 1 || autotileFormat) {
    auto image = SceneAssets::image(imageKey(), "assets/graphics/" + Engine::IMG_BASE + "/tileset-" +
                                                    std::to_string(parent->ID) + "-" + std::to_string(tileID) + ".png");
    if (!image || image->width() == 0 || image->height() == 0) return;  // missing image: drawn as a plain tile
    if (autotileFormat) {
      auto pieces = createAutotileAnimations(*image, *autotileFormat);
      // The strips follow the format's corner list and the pieces its array length, so both bounds
      // are checked.
      for (size_t i = 0; i < pieces.size() && i < autotiles.size(); ++i) autotiles[i]->loadAnimationPixels(pieces[i]);
      return;
    }
    loadAnimationPixels(image);
  }
}

void Tile::loadAnimationPixels(std::shared_ptr<platform::BitmapData> image) {
  if (!image) return;
  pixels = image;
  data = platform::Tilesheet::create(image);
  const int tw = parent ? parent->tileWidth : 0, th = parent ? parent->tileHeight : 0;
  for (size_t i = 0; i < durations.size(); ++i) {
    // getSource reads currFrame, so the member serves as the loop counter and ends on the last
    // frame; the constructor sets it back to 0 after loading.
    currFrame = static_cast<int>(i);
    data->addTileRect(getSource(tw, th));
  }
}

void Tile::unloadGraphics() {
  pixels = nullptr;
  data = nullptr;
  if (autotileFormat) {
    for (auto& piece : autotiles) {
      piece->pixels = nullptr;
      piece->data = nullptr;
    }
  } else if (durations.size() < 2) {
    // A plain tile with fewer than two frames has no image of its own under imageKey, so there is
    // nothing to drop.
    return;
  }
  SceneAssets::dropImage(imageKey());
}

std::vector<std::shared_ptr<platform::BitmapData>> Tile::createAutotileAnimations(const platform::BitmapData& image,
                                                                                const AutotileFormat& format) {
  std::vector<std::shared_ptr<platform::BitmapData>> out;
  // At least one frame, so that an empty durations list does not divide by 0 below.
  const int n = std::max<int>(1, static_cast<int>(durations.size()));
  if (format.tilesAcross <= 0 || format.tilesDown <= 0) return out;
  // The image holds the frames side by side, each a block of tilesAcross by tilesDown cells. With
  // 2 frames, 2 across and 3 down, a 128 x 96 image has cells of 32 x 32 and quarters of 16 x 16.
  const int fw = static_cast<int>(image.width() / double(n) / format.tilesAcross);
  const int fh = static_cast<int>(image.height() / double(format.tilesDown));
  const int hw = static_cast<int>(fw * 0.5), hh = static_cast<int>(fh * 0.5);
  if (fw <= 0 || fh <= 0) return out;
  // sourceRect multiplies by this size, so it has to be set before the first copy.
  rect.width = hw;
  rect.height = hh;
  for (const auto& c : format.animCorners) {
    auto strip = platform::BitmapData::create(n * fw, fh, true, 0xFFFFFFFF);
    for (int f = 0; f < n; ++f) {
      const int xo = f * fw * format.tilesAcross;
      const double dx = f * fw;
      // Both arrays run clockwise from the top left; a quarter and its destination must keep the
      // same index.
      const platform::Point* quarters[4] = {&c->tl, &c->tr, &c->br, &c->bl};
      const platform::Point dest[4] = {{dx, 0}, {dx + hw, 0}, {dx + hw, double(hh)}, {dx, double(hh)}};
      for (int q = 0; q < 4; ++q) strip->copyPixels(image, sourceRect(*quarters[q], xo), dest[q]);
    }
    out.push_back(std::move(strip));
  }
  return out;
}

platform::Rectangle& Tile::sourceRect(const platform::Point& point, int xOffset) {
  // Points count in quarter cells: with quarters of 16 and an offset of 64 for the second frame,
  // point (3, 1) gives x 112 and y 16.
  rect.x = point.x * rect.width + xOffset;
  rect.y = point.y * rect.height;
  return rect;
}

const rt::ClassInfo* Tile::classInfo() const {
  // The result of the first lookup is kept for the rest of the run.
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

RT_REGISTER {
  rt::ClassBuilder<Tile>(Tile::CLASS_NAME)
      .field("tileID", &Tile::tileID)
      .field("collisionID", &Tile::collisionID)
      .field("metadata", &Tile::metadata)
      .field("frameIndex", &Tile::frameIndex)
      .field("currFrame", &Tile::currFrame)
      .field("currTime", &Tile::currTime)
      .field("updateSource", &Tile::updateSource)
      .method("update", &Tile::update);
}

}  // namespace orlinth
