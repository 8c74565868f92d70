/*
 * Loads a tileset image and turns it into a sheet whose cells carry a one-pixel border, so that
 * smoothed drawing at a cell's edge meets the cell's own colour and not its neighbour's. Loading
 * goes image, tiles, sheet: setupTilesheet pads the image through convertPixels, then adds a
 * source rectangle for each non-null tile. The padding in convertPixels and the offsets in
 * getImageSourceForTile describe one layout, so they must change together.
 */
#include "orlinth/models/scene/Tileset.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "runtime/Registry.h"

namespace orlinth {

platform::Rectangle Tileset::temp;

Tileset::Tileset(int ID_, int atlasID_, std::string name_, int framesAcross_, int framesDown_, int tileWidth_,
                 int tileHeight_, std::vector<TilePtr> tiles_)
    : Resource(ID_, std::move(name_), atlasID_),
      framesAcross(framesAcross_),
      framesDown(framesDown_),
      tileWidth(tileWidth_),
      tileHeight(tileHeight_),
      tiles(std::move(tiles_)) {
  if (SceneAssets::atlasActive(atlasID)) loadGraphics();
  temp = platform::Rectangle();
}

void Tileset::loadGraphics() {
  pixels = SceneAssets::image(imageKey(), "assets/graphics/" + Engine::IMG_BASE + "/tileset-" + std::to_string(ID) + ".png");
  // An image without area counts as missing, and setupTilesheet then makes no sheet from it.
  if (pixels && (pixels->width() == 0 || pixels->height() == 0)) pixels = nullptr;
  for (auto& t : tiles)
    if (t) t->loadGraphics();
  if (!tiles.empty()) setupTilesheet();
}

void Tileset::unloadGraphics() {
  pixels = nullptr;
  tilesheet = nullptr;
  for (auto& t : tiles)
    if (t) t->unloadGraphics();
  SceneAssets::dropImage(imageKey());
}

void Tileset::setupTilesheet() {
  sheetMap.clear();
  data = {0, 0, 0};
  if (!pixels) return;
  tilesheet = platform::Tilesheet::create(convertPixels(*pixels));
  int i = 0;
  for (auto& t : tiles) {
    if (!t) continue;
    // Null tiles get no rectangle, so sheet index and tile id can differ: ids 0 and 2 with a null
    // between them take indices 0 and 1.
    tilesheet->addTileRect(getImageSourceForTile(t->tileID, tileWidth, tileHeight));
    sheetMap[t->tileID] = i;
    ++i;
  }
}

platform::Rectangle Tileset::getImageSourceForTile(int id, int w, int h) const {
  const double s = Engine::SCALE;
  if (const Tile* t = tileAt(id); t && framesAcross > 0) {
    const int f = t->frameIndex;
    const int row = static_cast<int>(std::floor(double(f) / framesAcross));
    const int column = f - row * framesAcross;
    // With 4 frames across, frame 6 is row 1, column 2. For 32-pixel tiles at scale 1 that gives x
    // = 64 + 4 + 1 = 69 and y = 32 + 2 + 1 = 35, just inside the cell's border.
    temp.setTo(w * column * s + 2 * column + 1, h * row * s + 2 * row + 1, w * s, h * s);
  } else {
    temp.setTo(0, 0, w * s, h * s);
  }
  return temp;
}

std::shared_ptr<platform::BitmapData> Tileset::convertPixels(const platform::BitmapData& image) const {
  const int tw = static_cast<int>(tileWidth * Engine::SCALE);
  const int th = static_cast<int>(tileHeight * Engine::SCALE);
  // Whole cells only: an image 100 wide with 32-pixel cells has 3 columns, and its last 4 pixels
  // are not copied.
  const int columns = tw > 0 ? image.width() / tw : 0;
  const int rows = th > 0 ? image.height() / th : 0;
  auto out = platform::BitmapData::create(image.width() + 2 * columns, image.height() + 2 * rows, true, 0x00000000);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      out->copyPixels(image, platform::Rectangle(c * tw, r * th, tw, th),
                      platform::Point(c * (tw + 2) + 1, r * (th + 2) + 1));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int x0 = c * (tw + 2) + 1, y0 = r * (th + 2) + 1;
      for (int x = x0; x < x0 + tw; ++x) {
        out->setPixel32(x, y0 - 1, out->getPixel32(x, y0));
        out->setPixel32(x, y0 + th, out->getPixel32(x, y0 + th - 1));
      }
      for (int y = y0; y < y0 + th; ++y) {
        out->setPixel32(x0 - 1, y, out->getPixel32(x0, y));
        out->setPixel32(x0 + tw, y, out->getPixel32(x0 + tw - 1, y));
      }
    }
  return out;
}

const rt::ClassInfo* Tileset::classInfo() const {
  // Looked up once, on the first call, so the class must be registered by then.
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

RT_REGISTER {
  rt::ClassBuilder<Tileset>(Tileset::CLASS_NAME, Resource::CLASS_NAME)
      .field("framesAcross", &Tileset::framesAcross)
      .field("framesDown", &Tileset::framesDown)
      .field("tileWidth", &Tileset::tileWidth)
      .field("tileHeight", &Tileset::tileHeight);
}

}  // namespace orlinth
