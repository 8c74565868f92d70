#pragma once
// ScriptImages: the image operations of the script API (Script derives from it). An image is a bitmap
// (platform::BitmapData, its size in screen pixels); a placed image is a BitmapWrapper shown in an actor, on the
// HUD or on a scene layer. Positions and sizes given in game pixels are multiplied by Engine::SCALE (and, for the
// integer arguments, truncated); durations are seconds, with linear easing by default. Null images and placed
// images are accepted everywhere and change nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptStatics.h"
#include "platform/display/BlendMode.h"
#include "platform/tween/Easing.h"

namespace platform {
class BitmapData;
}

namespace orlinth {

class Actor;
class BitmapWrapper;
class Font;

class ScriptImages {
public:
  using Image = std::shared_ptr<platform::BitmapData>;
  using Placed = std::shared_ptr<BitmapWrapper>;
  using Ease = platform::tween::Easing;

  // ---- getting images ----
  // The whole stage, window pixels.
  static Image captureScreenshot();
  // A copy of the actor's current frame; null for a null actor or one without a frame.
  static Image getImageForActor(const std::shared_ptr<Actor>& actor);
  // The image "assets/data/<file name>", read afresh (not cached).
  static Image getExternalImage(const std::string& fileName);
  // Downloads a PNG (http or https) and hands it to the function on the game thread, at the start of a later
  // frame. A failed download calls nothing; a body over maxDownloadBytes, a file that does not decode or an
  // image over maxDownloadPixels is traced and calls nothing.
  static void loadImageFromURL(const std::string& url, std::function<void(const Image&)> onLoaded);
  static constexpr size_t maxDownloadBytes = 32u << 20;
  static constexpr size_t maxDownloadPixels = 4096u * 4096u;
  // A w x h copy of the image from (x, y); a rectangle that starts outside the image or has no area gives one
  // opaque white pixel, and the part beyond the image's edges stays opaque white.
  static Image getSubImage(const Image& image, int x, int y, int width, int height);
  // A copy scaled by the factors (its size truncated), transparent where nothing was drawn.
  static Image resizeImage(const Image& image, double xFactor = 1, double yFactor = 1, bool smoothing = true);

  // ---- changing images in place ----
  static void drawImageOnImage(const Image& source, const Image& destination, int x, int y,
                               platform::BlendMode blendMode = platform::BlendMode::NORMAL);
  // The text in the font's bitmap font (its scale; no letter spacing), its top-left at (x, y); a null font
  // draws nothing. Drawn through the renderer: headless, nothing is drawn.
  static void drawTextOnImage(const Image& image, const std::string& text, int x, int y,
                              const std::shared_ptr<Font>& font);
  static void clearImage(const Image& image);
  static void clearImagePartially(const Image& image, int x, int y, int width, int height);
  // Every pixel takes the colour, made opaque.
  static void fillImage(const Image& image, uint32_t colour);
  // Erases the image where the mask (placed at x, y) is opaque, partly where it is partly transparent.
  static void clearImageUsingMask(const Image& image, const Image& mask, int x, int y);
  // Inside the mask's rectangle (placed at x, y) the image's alpha becomes the mask's.
  static void retainImageUsingMask(const Image& image, const Image& mask, int x, int y);
  // Red, green and blue of the game pixel (its 2 x 2 block at scale 2); the alpha stays.
  static void imageSetPixel(const Image& image, int x, int y, uint32_t colour);
  // 0xRRGGBB of the pixel; 0 for a null image.
  static uint32_t imageGetPixel(const Image& image, int x, int y);
  // Every pixel of exactly the opaque old colour becomes the opaque new colour.
  static void imageSwapColor(const Image& image, uint32_t oldColour, uint32_t newColour);
  static void flipImageHorizontal(const Image& image);
  static void flipImageVertical(const Image& image);

  // ---- placing images; position Script::BACK puts the image beneath the parent's other children ----
  // Offset from the actor's half size; the actor drops its attached images when it is recycled.
  static void attachImageToActor(const Placed& image, const std::shared_ptr<Actor>& actor, int x, int y,
                                 int position = -1);
  static void attachImageToHUD(const Placed& image, int x, int y);
  // A layer reference that finds no layer is traced and changes nothing.
  static void attachImageToLayer(const Placed& image, int refType, const std::string& ref, int x, int y,
                                 int position = 1);
  static void removeImage(const Placed& image);

  // ---- order among the parent's children (0 is the bottom); -1 without a parent ----
  static int getOrderForImage(const Placed& image);
  static void setOrderForImage(const Placed& image, int order);
  static void bringImageBack(const Placed& image);
  static void bringImageForward(const Placed& image);
  static void bringImageToBack(const Placed& image);
  static void bringImagetoFront(const Placed& image);

  // ---- position, origin and tweens ----
  static void setXForImage(const Placed& image, double x);
  static void setYForImage(const Placed& image, double y);
  // The pivot, in screen pixels of the image.
  static void setOriginForImage(const Placed& image, double x, double y);
  static void moveImageTo(const Placed& image, double x, double y, double duration = 1,
                          const Ease& easing = platform::tween::Linear::easeNone);
  static void moveImageBy(const Placed& image, double dx, double dy, double duration = 1,
                          const Ease& easing = platform::tween::Linear::easeNone);
  static void spinImageTo(const Placed& image, double angle, double duration = 1,
                          const Ease& easing = platform::tween::Linear::easeNone);
  static void spinImageBy(const Placed& image, double angle, double duration = 1,
                          const Ease& easing = platform::tween::Linear::easeNone);
  static void growImageTo(const Placed& image, double xFactor = 1, double yFactor = 1, double duration = 1,
                          const Ease& easing = platform::tween::Linear::easeNone);
  static void fadeImageTo(const Placed& image, double alpha, double duration = 1,
                          const Ease& easing = platform::tween::Linear::easeNone);

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
