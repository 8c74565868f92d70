/*
 * Runs the image calls of the Script API on real pixel buffers and reads the result back pixel by
 * pixel. The fixture gives each test its own world and sets the global scale to 2, so points and
 * sizes passed by a script are game pixels, while getPixel32 and the buffer sizes are screen
 * pixels, twice as many. Tests that need another scale set it themselves. Two tests compose a
 * larger picture and hand it to compareWithStored, which checks it against a PNG on disk or
 * rewrites that PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/tween/Actuate.h"
#include "runtime/Trace.h"
#include "../support/TestPaths.h"

using namespace orlinth;
using platform::BitmapData;
using platform::tween::Actuate;

namespace {

std::shared_ptr<BitmapData> image(int w, int h, uint32_t fill) { return BitmapData::create(w, h, true, fill); }

std::shared_ptr<BitmapWrapper> placed(int w = 4, int h = 4) { return std::make_shared<BitmapWrapper>(platform::Bitmap::create(image(w, h, 0xFF00FF00))); }

// Compares with tests/fixtures/pictures/<name>.png exactly; FD_UPDATE_PICTURES=1 rewrites the stored picture.
std::string compareWithStored(const BitmapData& actual, const std::string& name) {
  const std::string path = std::string(FD_TEST_FIXTURES) + "/pictures/" + name + ".png";
  // Only the exact value "1" switches to rewriting; with any other value the comparison still
  // runs. A rewrite returns the empty string, which the callers read as a match.
  if (const char* update = std::getenv("FD_UPDATE_PICTURES"); update && std::string(update) == "1") {
    actual.savePNG(path);
    return "";
  }
  auto stored = BitmapData::loadFromFile(path);
  // Sizes are compared first because the loop below takes its range from the actual picture and
  // reads the stored one at the same coordinates.
  if (stored->width() != actual.width() || stored->height() != actual.height())
    return "size differs from " + path;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (stored->getPixel32(x, y) != actual.getPixel32(x, y)) {
        // The first differing pixel, in row order, ends the comparison. The actual picture is left
        // in the working directory so that it can be looked at beside the stored one.
        actual.savePNG(name + ".actual.png");
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs from " + path;
      }
  return "";
}

struct ScriptImagesTest : ::testing::Test {
  apitest::ApiWorld world;
  // The scale is a static that outlives the test, so TearDown has to put it back to 1. The world
  // member is constructed before SetUp changes the scale.
  void SetUp() override { Engine::SCALE = 2; }
  void TearDown() override { Engine::SCALE = 1; }
};

TEST_F(ScriptImagesTest, SubImagesAtScaleTwo) {
  auto src = image(20, 20, 0xFF000000);
  // Game point (3, 4) is screen pixel (6, 8) at scale 2, so this marked pixel has to become the
  // top left corner of the part, which measures 5 * 2 by 6 * 2.
  src->setPixel32(6, 8, 0xFF112233);
  auto part = Script::getSubImage(src, 3, 4, 5, 6);
  ASSERT_EQ(part->width(), 10);
  ASSERT_EQ(part->height(), 12);
  EXPECT_EQ(part->getPixel32(0, 0), 0xFF112233u);
  EXPECT_EQ(part->getPixel32(1, 0), 0xFF000000u);

  // Columns 0 to 3 of the result come from source columns 16 to 19; column 4 would be source
  // column 20, the first one that does not exist.
  auto edge = Script::getSubImage(src, 8, 0, 4, 1);  // x 16 to 24 of a 20-wide image
  EXPECT_EQ(edge->getPixel32(3, 0), 0xFF000000u);
  EXPECT_EQ(edge->getPixel32(4, 0), 0xFFFFFFFFu);  // past the edge: opaque white

  // Sizes of zero or less, negative starts, and starts exactly on the far edge (10 * 2 = 20, the
  // width) give one white pixel instead of null, so a script can go on using the result.
  struct Case {
    int x, y, w, h;
  } whitePixel[] = {{0, 0, 0, 10}, {-1, 0, 2, 2}, {0, -1, 2, 2}, {10, 0, 2, 2}, {0, 10, 2, 2}, {0, 0, 3, -1}};
  for (const Case& c : whitePixel) {
    auto one = Script::getSubImage(src, c.x, c.y, c.w, c.h);
    ASSERT_EQ(one->width(), 1) << c.x << "," << c.y << "," << c.w << "," << c.h;
    EXPECT_EQ(one->getPixel32(0, 0), 0xFFFFFFFFu);
  }
  EXPECT_EQ(Script::getSubImage(nullptr, 0, 0, 1, 1)->width(), 1);
}

TEST_F(ScriptImagesTest, ResizingChecksTheSizeItAllocates) {
  rt::TraceCapture traces;
  auto src = image(10, 10, 0xFFFF0000);
  // The factors apply to the buffer's own size and the scale of 2 plays no part: 10 * 1.5 = 15
  // columns, and 10 * 0.33 = 3.3 becomes 3 rows.
  auto out = Script::resizeImage(src, 1.5, 0.33);
  EXPECT_EQ(out->width(), 15);
  EXPECT_EQ(out->height(), 3);
  EXPECT_EQ(out->getPixel32(14, 2), 0xFFFF0000u);
  // A width of 10 * 1e9 does not fit a 32-bit int, and converting such a double is undefined in
  // C++, so the size has to be checked while it is still a double. NaN needs the same care, since
  // every ordered comparison with it is false.
  EXPECT_EQ(Script::resizeImage(src, 1e9, 1), nullptr);
  EXPECT_EQ(Script::resizeImage(src, -2, 1), nullptr);
  EXPECT_EQ(Script::resizeImage(src, std::nan(""), 1), nullptr);
  EXPECT_TRUE(traces.contains("resizeImage: no image of size"));
  EXPECT_EQ(Script::resizeImage(nullptr), nullptr);
}

TEST_F(ScriptImagesTest, PixelOperations) {
  auto img = image(8, 8, 0x80FFFFFF);
  Script::fillImage(img, 0x00FF0000);
  EXPECT_EQ(img->getPixel32(7, 7), 0xFFFF0000u);  // the alpha byte is forced to FF

  img->setPixel32(0, 0, 0x80FF0000);
  // Pixel (0, 0) has the colour being replaced but alpha 80, while its neighbour has the same
  // colour with alpha FF; only the opaque one is swapped.
  Script::imageSwapColor(img, 0xFF0000, 0x0000FF);
  EXPECT_EQ(img->getPixel32(0, 0), 0x80FF0000u);  // half transparent: left alone
  EXPECT_EQ(img->getPixel32(1, 0), 0xFF0000FFu);

  // A faint black pixel inside the block about to be written: it takes the new colour and keeps
  // alpha 40, although the colour passed in carries FF.
  img->setPixel32(4, 4, 0x40000000);
  Script::imageSetPixel(img, 2, 2, 0xFFABCDEF);  // the 2 x 2 block from (4, 4); alpha kept
  EXPECT_EQ(img->getPixel32(4, 4), 0x40ABCDEFu);
  EXPECT_EQ(img->getPixel32(5, 5), 0xFFABCDEFu);
  EXPECT_EQ(img->getPixel32(6, 6), 0xFF0000FFu);
  // Reads the top left pixel of the block, (4, 4), and drops its alpha: 0x40ABCDEF comes back as
  // 0xABCDEF.
  EXPECT_EQ(Script::imageGetPixel(img, 2, 2), 0xABCDEFu);
  // At scale 1 a game pixel is one screen pixel, so only (7, 7) may change. At scale 2 the same
  // point would be (14, 14), outside the 8 x 8 image.
  Engine::SCALE = 1;
  Script::imageSetPixel(img, 7, 7, 0x010203);
  EXPECT_EQ(img->getPixel32(7, 7), 0xFF010203u);
  EXPECT_EQ(img->getPixel32(6, 7), 0xFF0000FFu);
  Engine::SCALE = 2;

  Script::clearImagePartially(img, 1, 1, 2, 2);  // the 4 x 4 screen pixels from (2, 2)
  // The cleared block spans 2 to 5 both ways (2 + 4 - 1 = 5), so the checks sit just inside and
  // just outside two opposite corners.
  EXPECT_EQ(img->getPixel32(2, 2), 0u);
  EXPECT_EQ(img->getPixel32(5, 5), 0u);
  EXPECT_NE(img->getPixel32(6, 6), 0u);
  EXPECT_NE(img->getPixel32(1, 1), 0u);
  Script::clearImage(img);
  EXPECT_EQ(img->getPixel32(7, 7), 0u);

  // The unary plus turns each captureless lambda into a plain function pointer. Without it every
  // lambda has a type of its own and the braced list has no common element type to loop over.
  for (auto op : {+[](const ScriptImages::Image& i) { Script::clearImage(i); },
                  +[](const ScriptImages::Image& i) { Script::fillImage(i, 1); },
                  +[](const ScriptImages::Image& i) { Script::imageSetPixel(i, 0, 0, 1); },
                  +[](const ScriptImages::Image& i) { Script::imageSwapColor(i, 0, 1); },
                  +[](const ScriptImages::Image& i) { Script::flipImageVertical(i); }})
    op(nullptr);
  EXPECT_EQ(Script::imageGetPixel(nullptr, 0, 0), 0u);
}

TEST_F(ScriptImagesTest, FlipsMirrorAndTwiceGiveTheImageBack) {
  // One marked corner shows both directions: column 0 of 3 mirrors to 3 - 1 - 0 = 2, and row 0 of
  // 2 mirrors to row 1.
  auto img = image(3, 2, 0xFF000000);
  img->setPixel32(0, 0, 0xFF00FF00);
  auto before = img->pixels();
  Script::flipImageHorizontal(img);
  EXPECT_EQ(img->getPixel32(2, 0), 0xFF00FF00u);
  Script::flipImageHorizontal(img);
  EXPECT_EQ(img->pixels(), before);
  Script::flipImageVertical(img);
  EXPECT_EQ(img->getPixel32(0, 1), 0xFF00FF00u);
  Script::flipImageVertical(img);
  EXPECT_EQ(img->pixels(), before);
}

TEST_F(ScriptImagesTest, DrawingAndMasksPlaceTheSourceAtTheScaledPoint) {
  // Over black, adding gives the source colour unchanged (00 + 20 = 20), so both blend modes share
  // the same expected pixels and the loop tests placement alone. Only the point is scaled: the 2 x
  // 2 source still covers 2 x 2 pixels.
  for (platform::BlendMode mode : {platform::BlendMode::NORMAL, platform::BlendMode::ADD}) {
    auto dst = image(8, 8, 0xFF000000);
    Script::drawImageOnImage(image(2, 2, 0xFF204060), dst, 1, 2, mode);  // at (2, 4)
    EXPECT_EQ(dst->getPixel32(2, 4), 0xFF204060u) << static_cast<int>(mode);
    EXPECT_EQ(dst->getPixel32(3, 5), 0xFF204060u);
    EXPECT_EQ(dst->getPixel32(1, 4), 0xFF000000u);
    EXPECT_EQ(dst->getPixel32(4, 4), 0xFF000000u);
  }
  Script::drawImageOnImage(nullptr, image(1, 1, 0), 0, 0);

  auto img = image(6, 6, 0xFFFF0000);
  auto mask = image(2, 2, 0xFF000000);
  // A mask pixel takes away as much alpha as it has: 255 - 128 = 127, or 7F, is left under this
  // one, while the opaque mask pixels leave nothing.
  mask->setPixel32(1, 1, 0x80000000);
  Script::clearImageUsingMask(img, mask, 1, 1);  // mask at (2, 2)
  EXPECT_EQ(img->getPixel32(2, 2), 0u);
  EXPECT_EQ(img->getPixel32(3, 3) >> 24, 0x7Fu);  // partly erased
  EXPECT_EQ(img->getPixel32(1, 1), 0xFFFF0000u);

  auto keep = image(6, 6, 0xFF00FF00);
  // Retaining works the other way round: a transparent mask pixel sets the alpha to 0. The colour
  // bytes stay, hence 0x0000FF00 and not 0, and pixels beyond the mask's rectangle are untouched.
  Script::retainImageUsingMask(keep, image(2, 2, 0), 2, 2);  // a transparent mask at (4, 4)
  EXPECT_EQ(keep->getPixel32(4, 4), 0x0000FF00u);
  EXPECT_EQ(keep->getPixel32(5, 5), 0x0000FF00u);
  EXPECT_EQ(keep->getPixel32(3, 3), 0xFF00FF00u);
}

TEST_F(ScriptImagesTest, PlacingOrderingAndRemoving) {
  auto ship = world.addType(10, "Ship", 5, 0, 32, 16);
  ActorPtr actor = world.place(ship, 1, 100, 100);
  actor->cacheWidth = 32;  // game pixels
  actor->cacheHeight = 16;
  // The view may already hold children of its own, so the expected index of the first attached
  // image is counted from here.
  const int children = actor->view->numChildren();

  auto front = placed(), back = placed();
  Script::attachImageToActor(front, actor, 0, 0);
  // Worked out for the width: 32 / 2 = 16, times 2 is 32, times 2 again is 64, to the left of the
  // attach point. The height goes the same way, 8 to 32.
  EXPECT_EQ(front->get_imgX(), -64);  // the half size times the scale, twice
  EXPECT_EQ(front->get_imgY(), -32);
  EXPECT_EQ(Script::getOrderForImage(front), children);
  // Attaching at the back inserts at index 0, which moves the view's other children up by one.
  Script::attachImageToActor(back, actor, 0, 0, Script::BACK);
  EXPECT_EQ(Script::getOrderForImage(back), 0);
  EXPECT_EQ(actor->attachedImages.size(), 2u);

  Script::bringImageBack(back);  // already at the bottom
  EXPECT_EQ(Script::getOrderForImage(back), 0);
  Script::bringImageForward(back);
  EXPECT_EQ(Script::getOrderForImage(back), 1);
  Script::bringImagetoFront(back);
  EXPECT_EQ(Script::getOrderForImage(back), actor->view->numChildren() - 1);
  Script::bringImageForward(back);  // already at the top
  EXPECT_EQ(Script::getOrderForImage(back), actor->view->numChildren() - 1);
  // An index past the end is held at the last child, just as a step beyond either end leaves the
  // image where it is.
  Script::setOrderForImage(back, 99);
  EXPECT_EQ(Script::getOrderForImage(back), actor->view->numChildren() - 1);
  Script::bringImageToBack(back);
  EXPECT_EQ(Script::getOrderForImage(back), 0);

  // Removal has to update two places, the view's children and the actor's attachedImages. An image
  // without a parent reports order -1.
  Script::removeImage(front);
  EXPECT_EQ(Script::getOrderForImage(front), -1);
  EXPECT_EQ(actor->attachedImages.size(), 1u);

  auto hud = placed();
  // HUD points are only multiplied by the scale; no half size is taken off as it is for actors.
  Script::attachImageToHUD(hud, 10, 5);
  EXPECT_EQ(hud->get_imgX(), 20);
  EXPECT_EQ(hud->get_imgY(), 10);
  EXPECT_EQ(hud->parent(), world.engine->hudLayer.get());
  Script::removeImage(hud);
  EXPECT_EQ(hud->parent(), nullptr);

  rt::TraceCapture traces;
  auto onLayer = placed();
  Script::attachImageToLayer(onLayer, 1, "main", 3, 4, Script::BACK);
  EXPECT_EQ(onLayer->parent(), world.layer.get());
  EXPECT_EQ(Script::getOrderForImage(onLayer), 0);
  Script::attachImageToLayer(placed(), 1, "nowhere", 0, 0);
  EXPECT_TRUE(traces.contains("Layer nowhere does not exist"));
  Script::attachImageToActor(placed(), nullptr, 0, 0);
  EXPECT_TRUE(traces.contains("attachImageToActor"));
  Script::attachImageToActor(nullptr, actor, 0, 0);
  Script::removeImage(placed());  // no parent: nothing
  EXPECT_EQ(Script::getOrderForImage(nullptr), -1);

  // One image, back, is still attached here. Recycling has to empty the list and detach the image
  // as well, so that a reused actor does not show it.
  world.engine->recycleActor(actor);
  EXPECT_TRUE(actor->attachedImages.empty());
  EXPECT_EQ(back->parent(), nullptr);
}

TEST_F(ScriptImagesTest, PositionsAndTweensInGamePixels) {
  auto img = placed();
  // 10.5 * 2 = 21; cutting the argument to 10 first would give 20.
  Script::setXForImage(img, 10.5);
  EXPECT_EQ(img->get_imgX(), 21);  // not truncated
  Script::setYForImage(img, 2);
  EXPECT_EQ(img->get_imgY(), 4);
  // The origin is in the image's own pixels and is not scaled: x() moves to 21 + 2 = 23, while
  // imgX still reports the left edge.
  Script::setOriginForImage(img, 2, 2);
  EXPECT_EQ(img->x(), 23);
  EXPECT_EQ(img->get_imgX(), 21);

  // set_imgX takes screen pixels, so moving by 5 game pixels ends at 40 + 5 * 2 = 50. The tween is
  // driven by the times given to update, with no real waiting.
  img->set_imgX(40);
  const double start = Actuate::now();
  Script::moveImageBy(img, 5, 0, 1);
  Actuate::update(start + 500);
  EXPECT_NEAR(img->get_imgX(), 45, 0.5);  // linear, half way to 50
  Actuate::update(start + 1000);
  EXPECT_DOUBLE_EQ(img->get_imgX(), 50);
  EXPECT_DOUBLE_EQ(img->x(), 52);  // the origin stays 2 pixels in

  Script::fadeImageTo(img, 0.5, 0);  // no duration: at once
  Script::growImageTo(img, 2, 3, 0);
  Script::spinImageBy(img, 90, 0);
  Actuate::update(start + 1010);
  EXPECT_DOUBLE_EQ(img->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(img->scaleX(), 2);
  EXPECT_DOUBLE_EQ(img->scaleY(), 3);
  EXPECT_DOUBLE_EQ(img->rotation(), 90);
  Script::moveImageTo(nullptr, 0, 0);
  Script::setXForImage(nullptr, 1);
}

TEST_F(ScriptImagesTest, ComposedImageMatchesTheStoredPicture) {
  // At scale 1 the points below are picture pixels, and the canvas has the size of the stored
  // picture.
  Engine::SCALE = 1;
  auto canvas = image(32, 24, 0xFF202040);
  Script::fillImage(Script::getSubImage(canvas, 0, 0, 1, 1), 0);  // a copy: the canvas stays
  auto tile = image(8, 8, 0xFFE0A020);
  // A white corner makes the later flip visible: it is at the tile's left in the first drawing and
  // at its right in the second.
  Script::imageSetPixel(tile, 0, 0, 0xFFFFFF);
  Script::drawImageOnImage(tile, canvas, 2, 2);
  Script::flipImageHorizontal(tile);
  // Adding the tile to the background gives FF, C0, 60, with red held at FF because E0 + 20
  // overflows a byte. The colour swap further down therefore misses this copy of the tile.
  Script::drawImageOnImage(tile, canvas, 12, 2, platform::BlendMode::ADD);
  Script::drawImageOnImage(Script::resizeImage(tile, 0.5, 2), canvas, 24, 2);
  auto mask = image(6, 6, 0xFF000000);
  Script::clearImageUsingMask(canvas, mask, 4, 14);
  Script::imageSwapColor(canvas, 0xE0A020, 0x30C060);
  // The picture that gets compared is the one read back from text, so the stored PNG covers the
  // text round trip too.
  auto framed = Script::imageFromText(Script::imageToText(canvas));
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->pixels(), canvas->pixels());
  EXPECT_EQ(compareWithStored(*framed, "script-image-ops"), "");
}

// An actor's frame through each filter a game script builds, side by side: the filters recolour the actor's
// frames (not the image handed out before), and clearing puts the frame back for the next one.
TEST_F(ScriptImagesTest, FilteredActorFramesMatchTheStoredPicture) {
  auto type = world.addType(10, "Palette", 3, 2, 12, 12, 1);
  auto sprite = std::dynamic_pointer_cast<Sprite>(Data::instance->resources[1010]);
  ASSERT_TRUE(sprite);
  // 24 x 24 screen pixels at SCALE 2: four colour quarters, a grey ramp along the bottom rows, a clear and a
  // half-clear corner (filters leave transparent pixels and the alpha alone).
  auto sheet = image(24, 24, 0);
  const uint32_t quarters[] = {0xFFE03020, 0xFF30C060, 0xFF2050E0, 0xFFF0B000};
  // The remainder gives the column and the quotient the row: quarter 2 starts at (0, 12).
  for (int q = 0; q < 4; ++q)
    sheet->fillRect(platform::Rectangle((q % 2) * 12, (q / 2) * 12, 12, 12), quarters[q]);
  // 11 * 23 = 253 still fits a byte, so multiplying by 0x010101 repeats it in red, green and blue
  // without a carry; column 2 gives 0xFF161616.
  for (int x = 0; x < 24; ++x) sheet->fillRect(platform::Rectangle(x, 20, 1, 4), 0xFF000000u | (x * 11u) * 0x010101u);
  sheet->fillRect(platform::Rectangle(0, 0, 3, 3), 0);
  sheet->fillRect(platform::Rectangle(21, 0, 3, 3), 0x80FFFFFF);
  sprite->animations[0]->imgData = sheet;
  ActorPtr a = world.engine->createActorOfType(type, 0, 0, 0);
  ASSERT_TRUE(a);

  // The null entry draws the unfiltered frame first, as a reference within the picture. Each
  // filter is itself a list, which is why setFilter gets it wrapped in another list.
  const rt::ListPtr filters[] = {nullptr,
                                 Script::createGrayscaleFilter(),
                                 Script::createNegativeFilter(),
                                 Script::createSepiaFilter(),
                                 Script::createSaturationFilter(0),
                                 Script::createSaturationFilter(250),
                                 Script::createBrightnessFilter(50),
                                 Script::createBrightnessFilter(-50),
                                 Script::createHueFilter(120)};
  const int n = static_cast<int>(std::size(filters));
  auto canvas = image(24 * n, 24, 0xFF404040);
  const auto original = Script::getImageForActor(a);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    if (filters[i]) a->setFilter(rt::newList({rt::Value(filters[i])}));
    auto frame = Script::getImageForActor(a);
    ASSERT_EQ(frame->width(), 24);
    // The last of the nine frames starts at 12 * 8 * 2 = 192 and ends at 216, the full canvas
    // width.
    Script::drawImageOnImage(frame, canvas, 12 * i, 0);  // game pixels: 24 screen pixels apart
    a->clearFilters();
    EXPECT_EQ(Script::getImageForActor(a)->pixels(), original->pixels()) << "cleared";
  }
  // Filters given to an image or a placed image are accepted and change nothing.
  auto copy = canvas->clone();
  Script::filterImage(canvas, rt::newList({rt::Value(Script::createNegativeFilter())}));
  Script::setFilterForImage(placed(), rt::newList({rt::Value(Script::createNegativeFilter())}));
  EXPECT_EQ(canvas->pixels(), copy->pixels());
  EXPECT_EQ(compareWithStored(*canvas, "script-image-filters"), "");
}

}  // namespace
