// The image operations of the script API.
#include "orlinth/behavior/ScriptImages.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orlinth/Engine.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Font.h"
#include "platform/Assets.h"
#include "platform/Url.h"
#include "platform/display/Sprite.h"
#include "platform/net/URLLoader.h"
#include "runtime/ScriptError.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/tween/Actuate.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;
using platform::tween::Actuate;

// The largest side of an image these operations make, in pixels.
constexpr double kMaxSide = 16384;

// A game-pixel value in screen pixels, truncated toward zero to a 32-bit integer.
int screen(int v) {
  // The limits are tested before the cast because converting an out-of-range double to int is
  // undefined: a result past either end sticks at that end, and a NaN or infinite one becomes 0.
  // At SCALE 1.5, -3 gives -4.5 and so -4, not -5.
  double s = std::trunc(v * Engine::SCALE);
  if (!std::isfinite(s)) return 0;
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(s);
}

// A new image of that size, or null (traced) when the size is not one an image can have.
ScriptImages::Image newImage(double w, double h, bool transparent, uint32_t fill, const char* operation) {
  // The sizes arrive as doubles so that this test runs before any cast to int. It is written as a
  // negated "all in range" because comparisons with NaN are false, so a NaN side is refused along
  // with negative and oversized ones. Zero passes, so a caller that needs an area must test for it
  // itself.
  if (!(w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide)) {
    rt::trace(std::string(operation) + ": no image of size " + rt::formatNumber(w) + " x " + rt::formatNumber(h));
    return nullptr;
  }
  // Both sides lie between 0 and kMaxSide here, so the casts only drop a fraction.
  return BitmapData::create(static_cast<int>(w), static_cast<int>(h), transparent, fill);
}

// The fallback of getSubImage, which thereby hands its caller a bitmap even when nothing can be
// cut out. Each call creates a new one, so drawing on one result leaves the others alone.
ScriptImages::Image whitePixel() { return BitmapData::create(1, 1); }

// Shared by the three attach operations. The antialias setting is read at the moment of attaching;
// nothing here carries a later change of the setting over to images already placed.
void attachSmoothing(BitmapWrapper& image) { image.set_smoothing(EngineSettings::current.antialias); }

}  // namespace

// ---- getting images ----

ScriptImages::Image ScriptImages::captureScreenshot() {
  // Null comes back both when there is no stage and when a stage side exceeds kMaxSide. The bitmap
  // starts opaque white, so stage areas that draw nothing show as white.
  platform::Stage* stage = Engine::stage;
  if (!stage) return nullptr;
  Image shot = newImage(stage->stageWidth(), stage->stageHeight(), true, 0xFFFFFFFF, "captureScreenshot");
  if (shot) shot->draw(*stage);
  return shot;
}

// Returns a clone because the operations below change bitmaps in place: drawing on the actor's own
// frame would alter what the actor shows.
ScriptImages::Image ScriptImages::getImageForActor(const std::shared_ptr<Actor>& actor) {
  if (!actor) return nullptr;
  Image frame = actor->getCurrentImage();
  return frame ? frame->clone() : nullptr;
}

// As the image is read afresh for each call, in-place changes to one result do not show up in the
// next.
ScriptImages::Image ScriptImages::getExternalImage(const std::string& fileName) {
  return platform::Assets::getBitmapData("assets/data/" + fileName, false);
}

namespace {

// Each byte is widened to uint32_t before its shift; a plain uint8_t would be promoted to signed
// int, and a first byte of 128 or more would then be shifted into the sign bit. The bytes 00 00 01
// 2C give 256 + 44 = 300.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The downloaded body as an image, or null (traced) when it is too large or does not decode.
ScriptImages::Image downloadedImage(const std::string& body, const std::string& url) {
  // The cast to unsigned bytes matters for the signature test and bigEndian32: where char is
  // signed, 0x89 would otherwise compare as a negative number.
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  // The PNG header's size first, so that a small file cannot ask for a huge picture.
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // In a PNG, the 8 signature bytes are followed by the header chunk's 4-byte length and 4-byte
  // type, so the width stands at offset 16 and the height at 20. The 24-byte minimum covers both
  // reads.
  if (body.size() >= 24 && std::equal(png, png + 8, bytes)) {
    // 64-bit variables keep the product of two 32-bit sides from wrapping round to a small number
    // that would pass the limit.
    const uint64_t w = bigEndian32(bytes + 16), h = bigEndian32(bytes + 20);
    // Both limits are needed. 5000 x 4000 is 20,000,000 pixels, over the 16,777,216 allowed,
    // though each side is fine; 20000 x 10 is only 200,000 pixels but has a side above kMaxSide.
    if (w * h > ScriptImages::maxDownloadPixels || w > kMaxSide || h > kMaxSide) {
      rt::trace("Downloaded image too large (" + std::to_string(w) + " x " + std::to_string(h) + "): " + url);
      return nullptr;
    }
  }
  // The url goes along with the bytes to the decoder. An image without area counts as a failure,
  // so the completion function can rely on at least one pixel.
  ScriptImages::Image image = BitmapData::fromBytes(bytes, body.size(), url);  // traces what is wrong
  if (!image || image->width() == 0 || image->height() == 0) return nullptr;
  return image;
}

}  // namespace

// Returns before the download is done. The result arrives through the handler below, which turns
// the body into an image with downloadedImage and passes on only a non-null one; after a refused
// url or a failed decode, onLoaded is simply not called.
void ScriptImages::loadImageFromURL(const std::string& url, std::function<void(const Image&)> onLoaded) {
  if (!platform::isOpenableUrl(url)) {
    rt::trace("Cannot open URL.");
    return;
  }
  platform::URLRequest request;
  request.url = url;
  // Limits the body itself, while the pixel limit in downloadedImage concerns the decoded size: a
  // well-compressed file can be small and still describe a huge picture.
  request.maxBytes = maxDownloadBytes;
  // The function and the url are captured by value, since the caller's arguments may be gone by
  // the time the handler runs.
  platform::URLLoader::load(request, [onLoaded = std::move(onLoaded), url](platform::URLLoader& loader) {
    Image image = downloadedImage(loader.data(), url);
    if (!image || !onLoaded) return;
    // onLoaded may run script code. A ScriptError from it is traced here and does not travel up
    // into the loader; exceptions of other types are not caught.
    try {
      onLoaded(image);
    } catch (const rt::ScriptError& e) {
      rt::trace(e.what());
    }
  });
}

ScriptImages::Image ScriptImages::getSubImage(const Image& image, int x, int y, int width, int height) {
  // Position and size are scaled separately, so a width above zero can still truncate to 0 at a
  // scale below 1. That is why the tests look at the scaled values.
  int sx = screen(x), sy = screen(y), sw = screen(width), sh = screen(height);
  if (!image || sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx >= image->width() || sy >= image->height())
    return whitePixel();
  // The white fill is what remains past the source's edges. With SCALE 2 and a source 10 pixels
  // wide, x = 4 and width = 3 become sx = 8 and sw = 6: columns 0 and 1 are copied and columns 2
  // to 5 stay white. A size beyond kMaxSide ends as the single white pixel.
  Image part = newImage(sw, sh, true, 0xFFFFFFFF, "getSubImage");
  if (!part) return whitePixel();
  part->copyPixels(*image, Rectangle(sx, sy, sw, sh), Point(0, 0));
  return part;
}

// Unlike getSubImage, this returns null when no image can be made, for instance when a factor is
// NaN or leads to a side below zero or above kMaxSide. A width of 5 with factor 1.5 gives 7.5,
// hence 7 columns.
ScriptImages::Image ScriptImages::resizeImage(const Image& image, double xFactor, double yFactor, bool smoothing) {
  if (!image) return nullptr;
  Image out = newImage(std::trunc(image->width() * xFactor), std::trunc(image->height() * yFactor), true, 0,
                       "resizeImage");
  if (!out) return nullptr;
  // The matrix keeps the exact factors although the size was truncated, so in that example the
  // drawing is 7.5 wide and its last half column falls outside.
  platform::Matrix m;
  m.scale(xFactor, yFactor);
  out->draw(*image, m, std::nullopt, platform::BlendMode::NORMAL, std::nullopt, smoothing);
  return out;
}

// ---- changing images ----

void ScriptImages::drawImageOnImage(const Image& source, const Image& destination, int x, int y,
                                    platform::BlendMode blendMode) {
  int dx = screen(x), dy = screen(y);
  if (!source || !destination) return;
  // NORMAL is served by a direct pixel copy; the other blend modes need draw, with the position
  // expressed as a matrix. Both ways use the same truncated screen position, so changing the mode
  // does not shift the image.
  if (blendMode == platform::BlendMode::NORMAL) {
    destination->copyPixels(*source, source->rect(), Point(dx, dy), nullptr, std::nullopt, true);
    return;
  }
  platform::Matrix m;
  m.translate(dx, dy);
  destination->draw(*source, m, std::nullopt, blendMode);
}

void ScriptImages::drawTextOnImage(const Image& image, const std::string& text, int x, int y,
                                   const std::shared_ptr<Font>& font) {
  // Null arguments must be turned away before the flag below is set and the font is dereferenced.
  if (!image || !font || !font->font) return;
  // The glyph records carry only position and tile: drawn untinted at the font's scale.
  struct SkipFlags {
    SkipFlags() { BitmapFont::skipFlags = true; }
    ~SkipFlags() { BitmapFont::skipFlags = false; }
  } skip;
  std::vector<double> drawData;
  // Works in two steps: render fills drawData with the glyph records, then drawText turns them
  // into graphics of a temporary sprite. The flag has to cover both, as the layout written by the
  // first must be the one the second reads.
  font->font->render(drawData, text, 0, 1.0, 0, 0, 0, font->fontScale, false);
  auto sprite = platform::Sprite::create();
  font->font->drawText(sprite->graphics(), drawData, true, 0);
  // The text is laid out from 0, 0 and moved only here, so the position is scaled on its own and
  // does not mix with fontScale.
  platform::Matrix at;
  at.tx = screen(x);
  at.ty = screen(y);
  image->draw(*sprite, at, std::nullopt, platform::BlendMode::NORMAL, std::nullopt, false);
}

// Fills with 0, which is transparent black: the colour goes as well as the alpha.
void ScriptImages::clearImage(const Image& image) {
  if (image) image->fillRect(image->rect(), 0);
}

// The corner and the size are each truncated on their own. At SCALE 1.5, x = 1 and width = 1 cover
// just screen column 1, while imageSetPixel at x = 1 covers columns 1 and 2.
void ScriptImages::clearImagePartially(const Image& image, int x, int y, int width, int height) {
  if (image) image->fillRect(Rectangle(screen(x), screen(y), screen(width), screen(height)), 0);
}

// The alpha bits are forced on, so a script can pass plain 0xRRGGBB; 0x00FF00 is written as
// 0xFF00FF00.
void ScriptImages::fillImage(const Image& image, uint32_t colour) {
  if (image) image->fillRect(image->rect(), colour | 0xFF000000u);
}

// Walks the mask's pixels and skips those that land outside the image, so the mask may be larger
// than the image or hang over any edge. Image pixels not under the mask are untouched.
void ScriptImages::clearImageUsingMask(const Image& image, const Image& mask, int x, int y) {
  int ox = screen(x), oy = screen(y);
  if (!image || !mask) return;
  auto& px = image->mutablePixels();
  const auto& mp = mask->pixels();
  for (int my = 0; my < mask->height(); ++my) {
    // Summed in 64 bits because screen() can return the largest int, and adding a row number to
    // that would overflow.
    long long iy = static_cast<long long>(oy) + my;
    if (iy < 0 || iy >= image->height()) continue;
    for (int mx = 0; mx < mask->width(); ++mx) {
      long long ix = static_cast<long long>(ox) + mx;
      if (ix < 0 || ix >= image->width()) continue;
      uint32_t maskAlpha = mp[static_cast<size_t>(my) * mask->width() + mx] >> 24;
      if (maskAlpha == 0) continue;
      uint32_t& p = px[static_cast<size_t>(iy) * image->width() + static_cast<size_t>(ix)];
      // Scales the alpha by the mask's transparency, rounding down: alpha 200 under mask alpha 128
      // gives 200 * 127 / 255 = 99. A mask alpha of 255 gives 0, and then the colour bits are
      // cleared too.
      uint32_t alpha = (p >> 24) * (255 - maskAlpha) / 255;
      p = alpha == 0 ? 0 : (alpha << 24) | (p & 0x00FFFFFFu);
    }
  }
  // The loop writes straight into the pixel array, so touch() has to follow once the writing is
  // done; mirror ends the same way.
  image->touch();
}

// Replaces the alpha instead of multiplying it as clearImageUsingMask does, so an opaque mask
// pixel also makes a transparent image pixel opaque. Outside the mask's rectangle the image keeps
// its alpha.
void ScriptImages::retainImageUsingMask(const Image& image, const Image& mask, int x, int y) {
  int ox = screen(x), oy = screen(y);
  if (!image || !mask) return;
  image->copyChannel(*mask, mask->rect(), Point(ox, oy), platform::BitmapDataChannel::ALPHA,
                     platform::BitmapDataChannel::ALPHA);
}

void ScriptImages::imageSetPixel(const Image& image, int x, int y, uint32_t colour) {
  if (!image) return;
  // The screen pixels of the game pixel: from its scaled corner to the next game pixel's, at least one.
  int x0 = screen(x), y0 = screen(y);
  // The end is the start of the next game pixel, so neighbours leave no gap at fractional scales:
  // at 1.5, x = 0 covers column 0 and x = 1 covers 1 and 2. At 0.5, x = 0 would give an empty
  // range, and max widens it to one column.
  int x1 = std::max(x0 + 1, screen(x + 1)), y1 = std::max(y0 + 1, screen(y + 1));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) image->setPixel(px, py, colour);
}

// Reads only the top-left screen pixel of the game pixel's block, which is enough for blocks
// written by imageSetPixel.
uint32_t ScriptImages::imageGetPixel(const Image& image, int x, int y) {
  return image ? image->getPixel(screen(x), screen(y)) : 0;
}

// Both colours are made opaque first, so scripts can leave out the alpha. The comparison mask
// covers all 32 bits, so a half-transparent pixel with the old red, green and blue is not
// replaced.
void ScriptImages::imageSwapColor(const Image& image, uint32_t oldColour, uint32_t newColour) {
  if (!image) return;
  image->threshold(*image, image->rect(), Point(0, 0), "==", oldColour | 0xFF000000u, newColour | 0xFF000000u,
                   0xFFFFFFFFu, true);
}

namespace {
// Works in place on the row-by-row pixel array, w entries to a row. Doing it twice restores the
// image.
void mirror(BitmapData& image, bool horizontal) {
  const int w = image.width(), h = image.height();
  auto& px = image.mutablePixels();
  if (horizontal) {
    for (int y = 0; y < h; ++y)
      std::reverse(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w);
  } else {
    // Stops at half the height; going on would swap the rows back. With 5 rows, 0 and 4 then 1 and
    // 3 change places and the middle row 2 stays.
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w,
                       px.begin() + static_cast<long>(h - 1 - y) * w);
  }
  image.touch();
}
}  // namespace

void ScriptImages::flipImageHorizontal(const Image& image) {
  if (image) mirror(*image, true);
}

void ScriptImages::flipImageVertical(const Image& image) {
  if (image) mirror(*image, false);
}

// ---- placing images ----

void ScriptImages::attachImageToActor(const Placed& image, const std::shared_ptr<Actor>& actor, int x, int y,
                                      int position) {
  int ix = screen(x), iy = screen(y);
  if (!image) return;
  if (!actor || !actor->view) {
    rt::trace("attachImageToActor: no actor to attach the image to");
    return;
  }
  // The image joins on top of the actor's other children, and BACK then moves it to index 0; any
  // other position value leaves it on top.
  actor->view->addChild(image);
  if (position == Script::BACK) actor->view->setChildIndex(image, 0);
  image->set_imgX(ix - actor->getWidth() * Engine::SCALE * (0.5 * Engine::SCALE));
  image->set_imgY(iy - actor->getHeight() * Engine::SCALE * (0.5 * Engine::SCALE));
  attachSmoothing(*image);
  // The actor's list holds a share of the image besides the display tree, so removeImage has to
  // undo both.
  actor->attachedImages.push_back(image);
}

void ScriptImages::attachImageToHUD(const Placed& image, int x, int y) {
  Engine* e = Engine::engine;
  if (!image || !e || !e->hudLayer) return;
  e->hudLayer->addChild(image);
  image->set_imgX(screen(x));
  image->set_imgY(screen(y));
  attachSmoothing(*image);
}

void ScriptImages::attachImageToLayer(const Placed& image, int refType, const std::string& ref, int x, int y,
                                      int position) {
  Engine* e = Engine::engine;
  if (!image || !e) return;
  // The layer is looked up before anything changes, so a failed lookup leaves the image with
  // whatever parent it had.
  auto layer = e->getLayer(refType, ref);
  if (!layer) {
    rt::trace("Layer " + ref + " does not exist");
    return;
  }
  if (position == Script::BACK) layer->addChildAt(image, 0);
  else layer->addChild(image);
  image->set_imgX(screen(x));
  image->set_imgY(screen(y));
  attachSmoothing(*image);
}

void ScriptImages::removeImage(const Placed& image) {
  if (!image || !image->parent()) return;
  // Only an actor's view has an attachedImages list to tidy. For the HUD, a layer or a view
  // without an actor the cast or the test fails, and just the child is removed.
  if (auto* view = dynamic_cast<ActorView*>(image->parent()); view && view->actor) {
    auto& list = view->actor->attachedImages;
    auto it = std::find(list.begin(), list.end(), std::static_pointer_cast<platform::DisplayObject>(image));
    if (it != list.end()) list.erase(it);
  }
  // Comes last, because the code above needs parent() to find the actor.
  image->parent()->removeChild(image.get());
}

// ---- order ----

int ScriptImages::getOrderForImage(const Placed& image) {
  return image && image->parent() ? image->parent()->getChildIndex(image.get()) : -1;
}

void ScriptImages::setOrderForImage(const Placed& image, int order) {
  if (!image || !image->parent()) return;
  // An index outside the children is ignored, not clamped. bringImageForward depends on this: for
  // the topmost of 3 images it asks for 3, which is refused, so the order stays.
  if (order >= 0 && order < image->parent()->numChildren()) image->parent()->setChildIndex(image.get(), order);
}

void ScriptImages::bringImageBack(const Placed& image) {
  // The test i > 0 covers both the bottom image (0) and one without a parent (-1).
  int i = getOrderForImage(image);
  if (i > 0) setOrderForImage(image, i - 1);
}

void ScriptImages::bringImageForward(const Placed& image) {
  int i = getOrderForImage(image);
  if (i >= 0) setOrderForImage(image, i + 1);
}

void ScriptImages::bringImageToBack(const Placed& image) { setOrderForImage(image, 0); }

void ScriptImages::bringImagetoFront(const Placed& image) {
  // The parent is tested here because numChildren is read from it before setOrderForImage can make
  // its own test.
  if (image && image->parent()) setOrderForImage(image, image->parent()->numChildren() - 1);
}

// ---- position, origin and tweens ----

void ScriptImages::setXForImage(const Placed& image, double x) {
  // Not truncated, unlike the integer positions of the attach operations: 2.25 at SCALE 2 places
  // the image at 4.5.
  if (image) image->set_imgX(x * Engine::SCALE);
}

void ScriptImages::setYForImage(const Placed& image, double y) {
  if (image) image->set_imgY(y * Engine::SCALE);
}

void ScriptImages::setOriginForImage(const Placed& image, double x, double y) {
  if (image) image->setOrigin(x, y);
}

void ScriptImages::moveImageTo(const Placed& image, double x, double y, double duration, const Ease& easing) {
  if (!image) return;
  // The targets are converted once, when the tween starts, and both axes share one tween and so
  // one easing.
  Actuate::tween(image.get(), duration, {{"imgX", x * Engine::SCALE}, {"imgY", y * Engine::SCALE}}).ease(easing);
}

void ScriptImages::moveImageBy(const Placed& image, double dx, double dy, double duration, const Ease& easing) {
  if (!image) return;
  // Converts the current position back to game pixels, since moveImageTo scales its arguments
  // again: imgX 30 at SCALE 2 with dx 5 gives 15 + 5 = 20, hence 40. The start is the position at
  // the time of the call, so during a running move the offset counts from wherever the image has
  // got to.
  moveImageTo(image, image->get_imgX() / Engine::SCALE + dx, image->get_imgY() / Engine::SCALE + dy, duration,
              easing);
}

void ScriptImages::spinImageTo(const Placed& image, double angle, double duration, const Ease& easing) {
  if (image) Actuate::tween(image.get(), duration, {{"rotation", angle}}).ease(easing);
}

void ScriptImages::spinImageBy(const Placed& image, double angle, double duration, const Ease& easing) {
  // The target is fixed from the present rotation, so a call during a spin adds to the angle
  // reached so far, not to that spin's goal.
  if (image) spinImageTo(image, image->rotation() + angle, duration, easing);
}

void ScriptImages::growImageTo(const Placed& image, double xFactor, double yFactor, double duration,
                               const Ease& easing) {
  // The factors are final scales, not multiples of the current one: growing to 2 twice still ends
  // at 2.
  if (image) Actuate::tween(image.get(), duration, {{"scaleX", xFactor}, {"scaleY", yFactor}}).ease(easing);
}

void ScriptImages::fadeImageTo(const Placed& image, double alpha, double duration, const Ease& easing) {
  if (image) Actuate::tween(image.get(), duration, {{"alpha", alpha}}).ease(easing);
}

// ---- by name ----

namespace {
// Anything but the text of a known easing falls back to linear, so a misspelt name gives a linear
// tween and no error.
const platform::tween::Easing& easingOf(const rt::Value& v) {
  if (v.isText())
    if (const platform::tween::Easing* e = platform::tween::Easing::find(v.text())) return *e;
  return platform::tween::Linear::easeNone;
}
// Only null takes the default; an explicit 0 is kept, so a duration of 0 does not turn into 1.
double orDefault(const rt::Value& v, double d) { return v.isNull() ? d : v.toFloat(); }
}  // namespace

// Publishes each operation under its script name. The wrappers take a raw Value where an argument
// may be null and fill in the default there, so these defaults have to be kept in step with those
// in the class declaration.
void ScriptImages::addStatics(StaticTable& t) {
  using V = rt::Value;
  addStatic(t, "captureScreenshot", rt::fn([]() { return captureScreenshot(); }));
  addStatic(t, "getImageForActor", rt::fn([](ActorPtr a) { return getImageForActor(a); }));
  addStatic(t, "getExternalImage", rt::fn([](std::string n) { return getExternalImage(n); }));
  addStatic(t, "getSubImage",
            rt::fn([](Image i, int x, int y, int w, int h) { return getSubImage(i, x, y, w, h); }));
  addStatic(t, "resizeImage", rt::fn([](Image i, V fx, V fy, V smooth) {
              return resizeImage(i, orDefault(fx, 1), orDefault(fy, 1), smooth.isNull() || smooth.toBool());
            }));
  addStatic(t, "drawImageOnImage", rt::fn([](Image s, Image d, int x, int y, V mode) {
              // A name that is no blend mode draws as NORMAL.
              drawImageOnImage(s, d, x, y,
                               platform::blendModeFromName(mode.toString()).value_or(platform::BlendMode::NORMAL));
            }));
  addStatic(t, "loadImageFromURL", rt::fn([](std::string url, V fn) {
              if (!fn.isFunction()) {
                rt::trace("loadImageFromURL: no completion function");
                return;
              }
              // The script function is copied into the handler and so lasts until the download
              // ends; Conv wraps the image as a script value for the call.
              loadImageFromURL(url, [fn](const Image& image) { fn(rt::Conv<Image>::to(image)); });
            }));
  addStatic(t, "drawTextOnImage", rt::fn([](Image i, std::string text, int x, int y, std::shared_ptr<Font> f) {
              drawTextOnImage(i, text, x, y, f);
            }));
  addStatic(t, "clearImage", rt::fn([](Image i) { clearImage(i); }));
  addStatic(t, "clearImagePartially",
            rt::fn([](Image i, int x, int y, int w, int h) { clearImagePartially(i, x, y, w, h); }));
  // Script colours come as signed ints. The cast keeps the bits, so -65536 becomes 0xFFFF0000.
  addStatic(t, "fillImage", rt::fn([](Image i, int c) { fillImage(i, static_cast<uint32_t>(c)); }));
  addStatic(t, "clearImageUsingMask", rt::fn([](Image i, Image m, int x, int y) { clearImageUsingMask(i, m, x, y); }));
  addStatic(t, "retainImageUsingMask",
            rt::fn([](Image i, Image m, int x, int y) { retainImageUsingMask(i, m, x, y); }));
  addStatic(t, "imageSetPixel",
            rt::fn([](Image i, int x, int y, int c) { imageSetPixel(i, x, y, static_cast<uint32_t>(c)); }));
  addStatic(t, "imageGetPixel", rt::fn([](Image i, int x, int y) { return static_cast<int>(imageGetPixel(i, x, y)); }));
  addStatic(t, "imageSwapColor", rt::fn([](Image i, int a, int b) {
              imageSwapColor(i, static_cast<uint32_t>(a), static_cast<uint32_t>(b));
            }));
  addStatic(t, "flipImageHorizontal", rt::fn([](Image i) { flipImageHorizontal(i); }));
  addStatic(t, "flipImageVertical", rt::fn([](Image i) { flipImageVertical(i); }));
  addStatic(t, "attachImageToActor", rt::fn([](Placed p, ActorPtr a, int x, int y, V pos) {
              attachImageToActor(p, a, x, y, pos.isNull() ? -1 : pos.toInt());
            }));
  addStatic(t, "attachImageToHUD", rt::fn([](Placed p, int x, int y) { attachImageToHUD(p, x, y); }));
  addStatic(t, "attachImageToLayer", rt::fn([](Placed p, int type, std::string ref, int x, int y, V pos) {
              attachImageToLayer(p, type, ref, x, y, pos.isNull() ? Script::MIDDLE : pos.toInt());
            }));
  addStatic(t, "removeImage", rt::fn([](Placed p) { removeImage(p); }));
  addStatic(t, "getOrderForImage", rt::fn([](Placed p) { return getOrderForImage(p); }));
  addStatic(t, "setOrderForImage", rt::fn([](Placed p, int o) { setOrderForImage(p, o); }));
  addStatic(t, "bringImageBack", rt::fn([](Placed p) { bringImageBack(p); }));
  addStatic(t, "bringImageForward", rt::fn([](Placed p) { bringImageForward(p); }));
  addStatic(t, "bringImageToBack", rt::fn([](Placed p) { bringImageToBack(p); }));
  addStatic(t, "bringImagetoFront", rt::fn([](Placed p) { bringImagetoFront(p); }));
  addStatic(t, "setXForImage", rt::fn([](Placed p, double x) { setXForImage(p, x); }));
  addStatic(t, "setYForImage", rt::fn([](Placed p, double y) { setYForImage(p, y); }));
  addStatic(t, "setOriginForImage", rt::fn([](Placed p, double x, double y) { setOriginForImage(p, x, y); }));
  addStatic(t, "moveImageTo", rt::fn([](Placed p, double x, double y, V d, V e) {
              moveImageTo(p, x, y, orDefault(d, 1), easingOf(e));
            }));
  addStatic(t, "moveImageBy", rt::fn([](Placed p, double x, double y, V d, V e) {
              moveImageBy(p, x, y, orDefault(d, 1), easingOf(e));
            }));
  addStatic(t, "spinImageTo",
            rt::fn([](Placed p, double a, V d, V e) { spinImageTo(p, a, orDefault(d, 1), easingOf(e)); }));
  addStatic(t, "spinImageBy",
            rt::fn([](Placed p, double a, V d, V e) { spinImageBy(p, a, orDefault(d, 1), easingOf(e)); }));
  addStatic(t, "growImageTo", rt::fn([](Placed p, V fx, V fy, V d, V e) {
              growImageTo(p, orDefault(fx, 1), orDefault(fy, 1), orDefault(d, 1), easingOf(e));
            }));
  addStatic(t, "fadeImageTo",
            rt::fn([](Placed p, double a, V d, V e) { fadeImageTo(p, a, orDefault(d, 1), easingOf(e)); }));
}

}  // namespace orlinth
