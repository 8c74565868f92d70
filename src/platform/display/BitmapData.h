#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapFilter;
class DisplayObject;

// An allocator whose resize leaves new elements uninitialised (default-initialised), so that a decoder can write
// a fresh pixel buffer without it being zero-filled first. Values given explicitly are constructed as usual.
template <typename T>
struct UninitAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitAllocator<U>;
  };
  UninitAllocator() noexcept = default;
  template <typename U>
  UninitAllocator(const UninitAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Pixels, 0xAARRGGBB each; compares equal to a plain vector of the same values.
using PixelBuffer = std::vector<uint32_t, UninitAllocator<uint32_t>>;
inline bool operator==(const PixelBuffer& a, const std::vector<uint32_t>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Channel bits for copyChannel.
struct BitmapDataChannel {
  static constexpr int RED = 1;
  static constexpr int GREEN = 2;
  static constexpr int BLUE = 4;
  static constexpr int ALPHA = 8;
};

// A rectangle of 32-bit ARGB pixels (straight alpha) kept on the CPU, 0xAARRGGBB each, rows from the top.
// An opaque bitmap (transparent false) keeps every alpha at 0xFF. Every change raises the version, and the
// renderer uploads the pixels to a texture the next time it draws the bitmap. Held by std::shared_ptr.
class BitmapData {
public:
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;
  static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                            uint32_t fillColor = 0xFFFFFFFF) {
    return std::make_shared<BitmapData>(width, height, transparent, fillColor);
  }

  // PNG decoding. A file or bytes that cannot be decoded are traced with the name and what is wrong, and give
  // an empty (0 x 0, transparent) bitmap instead of failing.
  static std::shared_ptr<BitmapData> loadFromFile(const std::string& path);
  static std::shared_ptr<BitmapData> fromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
  static std::shared_ptr<BitmapData> fromBytes(const uint8_t* bytes, size_t length, const std::string& name);
  // The same with the pixels decoded later: the size comes from the header at once (a bad header fails as above),
  // the pixels from decode() or the first use of them, whichever comes first, once. A body found damaged then
  // leaves the header's size in transparent pixels, traced (as above) by that first use.
  static std::shared_ptr<BitmapData> fromBytesDeferred(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                       const std::string& name);
  // Every byte of an image, read when its pixels are decoded; null when they cannot be read, with the reason in
  // `why`.
  using ByteSource = std::function<std::shared_ptr<const std::vector<uint8_t>>(std::string& why)>;
  // The same with the bytes read in two goes, so that only the header is held until the pixels are wanted: the
  // size from `head`, the start of the bytes, and every byte from `all` when the pixels are decoded (or at once,
  // when the header goes on past the head). Bytes that cannot be read then, or are no longer of the header's size,
  // are a damaged body.
  static std::shared_ptr<BitmapData> fromHeadDeferred(std::shared_ptr<const std::vector<uint8_t>> head,
                                                      ByteSource all, const std::string& name);
  // Off: fromBytesDeferred decodes at once (for tests that pin when a damaged body is traced).
  static inline std::atomic<bool> deferDecoding{true};
  // Decodes pixels left for later, on this thread, or waits for a decode in progress; any thread. The trace of a
  // damaged body is left to the first use.
  void decode() const;
  // Whether pixels are left to decode.
  bool pending() const { return !settled_.load(std::memory_order_acquire); }
  // PNG encoding of the whole bitmap (RGBA, 8 bits a channel).
  std::vector<uint8_t> encodePNG() const;
  bool savePNG(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
  bool transparent() const { return transparent_; }

  // 0xRRGGBB of the pixel; 0 outside the bitmap.
  uint32_t getPixel(int x, int y) const;
  // 0xAARRGGBB of the pixel; 0 outside the bitmap.
  uint32_t getPixel32(int x, int y) const;
  // Sets red, green and blue; the pixel's alpha stays. Nothing outside the bitmap.
  void setPixel(int x, int y, uint32_t rgb);
  void setPixel32(int x, int y, uint32_t argb);

  void fillRect(const Rectangle& rect, uint32_t argb);
  // Copies the source rectangle to destPoint, clipped to both bitmaps. With mergeAlpha the source is laid
  // over the destination by its alpha; without, it replaces the pixels, alpha included. An alpha bitmap,
  // when given, multiplies the source alpha by its own (from alphaPoint, aligned with the source rectangle).
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                  const BitmapData* alphaBitmapData = nullptr, std::optional<Point> alphaPoint = std::nullopt,
                  bool mergeAlpha = false);
  // Copies one channel (BitmapDataChannel bit) of the source rectangle into one channel here.
  void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                   int sourceChannel, int destChannel);
  // Tests (source pixel & mask) against (threshold & mask) with "<", "<=", ">", ">=", "==" or "!=";
  // pixels that pass get `color`, the others get the source pixel when copySource is set.
  // Returns how many pixels passed; an unknown operation changes nothing and returns 0.
  int threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                const std::string& operation, uint32_t threshold, uint32_t color = 0, uint32_t mask = 0xFFFFFFFF,
                bool copySource = false);
  // Applies a colour transform to the pixels of the rectangle.
  void colorTransform(const Rectangle& rect, const ColorTransform& ct);
  // Writes the source rectangle, filtered (ColorMatrixFilter), at destPoint.
  void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                   const BitmapFilter& filter);

  // ARGB bytes, in that order, of the pixels of the rectangle (clipped), row by row.
  std::vector<uint8_t> getPixels(const Rectangle& rect) const;
  // Writes ARGB bytes over the rectangle (clipped), row by row; stops when the bytes run out.
  // Returns the number of pixels written.
  size_t setPixels(const Rectangle& rect, const std::vector<uint8_t>& bytes);
  // Copy of the pixel block, same size and transparency.
  std::shared_ptr<BitmapData> clone() const;
  // Frees the pixels; the bitmap is 0 x 0 afterwards.
  void dispose();
  void lock() {}
  void unlock() {}

  // Renders a display object (with its children; its own matrix, colour transform and blend mode are not
  // used) or a bitmap into this bitmap, through the matrix, colour transform, blend mode and clip (in this
  // bitmap's pixels). Display objects go through the GL renderer (Renderer::current()); headless, only the
  // bitmaps of the tree are drawn. Bitmap sources are drawn on the CPU (nearest sampling) unless smoothing
  // is asked for and GL is there.
  void draw(const DisplayObject& source, const std::optional<Matrix>& matrix = std::nullopt,
            const std::optional<ColorTransform>& colorTransform = std::nullopt,
            BlendMode blendMode = BlendMode::NORMAL, const std::optional<Rectangle>& clipRect = std::nullopt,
            bool smoothing = false);
  void draw(const BitmapData& source, const std::optional<Matrix>& matrix = std::nullopt,
            const std::optional<ColorTransform>& colorTransform = std::nullopt,
            BlendMode blendMode = BlendMode::NORMAL, const std::optional<Rectangle>& clipRect = std::nullopt,
            bool smoothing = false);

  // Raw access for codecs and readers: width * height pixels, 0xAARRGGBB. Counts as the game reading them.
  const PixelBuffer& pixels() const {
    ensurePixels();
    return pixels_;
  }
  // The same for a texture upload: not counted as a read, so that uploaded() can let them go.
  const PixelBuffer& pixelsToUpload() const {
    noteUse(false);
    if (!settled_.load(std::memory_order_acquire)) settle();
    return pixels_;
  }

  // Pixels made again from the file. A bitmap read from a file (fromHeadDeferred, or fromBytesDeferred of a few
  // kilobytes) whose pixels were never changed can let them go and decode them from the file again on their next
  // use, the same pixels; everything else keeps its pixels. Main thread only, like every change of the pixels.
  // Drops the CPU pixels when they can be made again; true when dropped.
  bool releasePixels();
  // Whether releasePixels would drop them now (decoded, unchanged, from a file).
  bool reloadable() const;
  // The renderer calls it once the pixels are on the texture: they go, unless the game has read them through
  // the pixel operations (getPixel, copyPixels, masks, colour transforms...) since they were last made.
  void uploaded();
  // Counts a draw as a use (the renderer, each time it draws the bitmap).
  void noteDrawn() const { noteUse(false); }
  static inline std::atomic<bool> releaseAfterUpload{true};

  // Use periods: the engine begins one at each scene it enters; once the scene has been drawn and run for a
  // while, releaseUnused lets go of the pixels and textures of the bitmaps from files that nothing drew or read
  // since the period began (they are made again on their next use). A use is a draw or any pixel operation.
  static void beginUsePeriod();
  struct Release {
    size_t bitmaps = 0;       // bitmaps that let something go
    size_t pixelBytes = 0;    // CPU pixels dropped
    size_t textureBytes = 0;  // textures dropped
  };
  static Release releaseUnused();
  // The bitmaps from files, for measurements: how many, their pixels when all decoded, the bytes of those
  // decoded now and of their textures.
  struct FileCensus {
    size_t bitmaps = 0;
    size_t allBytes = 0;
    size_t decodedBytes = 0;
    size_t textureBytes = 0;
  };
  static FileCensus fileCensus();
  // Replaces every pixel (the vector must hold width * height values); raises the version.
  void setAllPixels(PixelBuffer px);
  void setAllPixels(const std::vector<uint32_t>& px);
  uint64_t version() const { return version_; }
  // Marks the pixels changed (after writing through mutablePixels()).
  void touch() { ++version_; }
  PixelBuffer& mutablePixels() {
    ensurePixels();
    written_ = true;  // written through the reference, with or without touch()
    return pixels_;
  }

  // The texture that holds the pixels on the GPU (owned by the renderer; 0 when none yet).
  struct GpuSlot {
    unsigned texture = 0;
    uint64_t version = ~uint64_t(0);
    int width = 0, height = 0;
  };
  GpuSlot& gpu() const { return gpu_; }

private:
  struct Deferred;
  // A bitmap of a header's size with its pixels left for later; the caller gives it its bytes or their source.
  static std::shared_ptr<BitmapData> leftForLater(uint32_t width, uint32_t height, const std::string& name);
  // Every use of pixels_ comes after this: it decodes pixels left for later (or let go), and counts the use.
  void ensurePixels() const {
    noteUse(true);
    if (!settled_.load(std::memory_order_acquire)) settle();
  }
  static inline std::atomic<uint32_t> usePeriod_{1};
  void noteUse(bool read) const {
    lastUse_.store(usePeriod_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    if (read) read_.store(true, std::memory_order_relaxed);
  }
  void releaseTexture();
  void settle() const;
  void decodeLocked(Deferred& d);
  uint32_t fix(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }
  bool clipCopy(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint, int& sx, int& sy,
                int& dx, int& dy, int& w, int& h) const;

  int width_;
  int height_;
  bool transparent_;
  PixelBuffer pixels_;
  // The PNG of pixels left for later (kept for the bitmap's life once made; its mutex guards the decode).
  std::unique_ptr<Deferred> deferred_;
  mutable std::atomic<bool> settled_{true};  // pixels_ decoded and nothing left to trace
  mutable std::atomic<bool> read_{false};    // read by a pixel operation since last made
  mutable std::atomic<uint32_t> lastUse_{0}; // the use period of the last draw or read
  bool written_ = false;                     // handed out for writing (mutablePixels)
  uint64_t pristineVersion_ = 0;             // version_ as made from the file
  uint64_t version_ = 1;
  mutable GpuSlot gpu_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
