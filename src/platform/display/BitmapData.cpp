// BitmapData's life and its PNG side: making and disposing of a bitmap, PNG decoding (at once, or with the pixels
// left for later and decoded once, on any thread) and encoding. The pixel operations are in BitmapDataPixels.cpp.
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_set>

#include "platform/gl/Renderer.h"
#include "runtime/DataLimits.h"
#include "runtime/Trace.h"

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace platform {

namespace {

// Pixels larger than this are refused (as the framework does), so a damaged header cannot make us allocate
// gigabytes.
constexpr int kMaxSide = rt::limits::MAX_IMAGE_SIDE;
constexpr int64_t kMaxPixels = rt::limits::MAX_IMAGE_PIXELS;

// Asks the kernel to back the whole pages of a fresh buffer in one call. Start-up decodes about a thousand images
// into new memory, and taking a page fault for every 4 KiB page of them costs more than decoding them does. Only
// a hint: where the call is refused, the pages come one fault at a time as before.
void backPages(void* data, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

// Sizes a fresh pixel buffer to n pixels for a decoder to write, its pages backed and not zero-filled; null when
// the memory is not there.
uint32_t* decoderBuffer(PixelBuffer& pixels, size_t n) noexcept {
  try {
    pixels.reserve(n);
    backPages(pixels.data(), n * sizeof(uint32_t));
    pixels.resize(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return pixels.data();
}

bool hasPngSignature(const uint8_t* bytes, size_t length) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return length >= 8 && std::memcmp(bytes, sig, 8) == 0;
}

// The state libpng's callbacks share with the decoder: the bytes still to read, the first error and the row
// table (kept here, in memory, so that it is still known after a longjmp).
struct PngInput {
  const uint8_t* bytes;
  size_t length;
  size_t offset;
  char error[160];
  png_bytep* rows;
};

std::string decodeFailure(const std::string& name, const PngInput& in) {
  return "Could not decode image \"" + name + "\": " + (in.error[0] ? in.error : "corrupt data");
}

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (n > in->length - in->offset) png_error(png, "file ends too early");
  std::memcpy(out, in->bytes + in->offset, n);
  in->offset += n;
}

void pngError(png_structp png, png_const_charp message) {
  auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(in->error, sizeof in->error, "%s", message ? message : "corrupt data");
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Decodes the PNG into width * height pixels of 0xAARRGGBB, the rows written straight into `pixels` (libpng puts
// out blue, green, red, alpha bytes, which is that word on this little-endian machine). `prepare` is called with
// the size once the header is read and returns the buffer, or null when it cannot have it; it throws nothing.
// A null `prepare` reads the header only, leaving its size in `w` and `h`. Returns false with the reason in
// in.error. Nothing here may need a destructor: libpng leaves through longjmp.
bool decodePng(PngInput& in, uint32_t* (*prepare)(void*, png_uint_32, png_uint_32), void* target, png_uint_32& w,
               png_uint_32& h) {
  static_assert(std::endian::native == std::endian::little);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &in, pngError, pngWarning);
  if (!png) {
    std::snprintf(in.error, sizeof in.error, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  in.rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(in.rows);
    in.rows = nullptr;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  if (!info) png_error(png, "out of memory");
  png_set_read_fn(png, &in, pngRead);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  w = h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  if (int64_t(w) * h > kMaxPixels) png_error(png, "image too large");
  if (!prepare) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  png_set_expand(png);  // palette, low-depth grey and tRNS to 8-bit channels with alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  uint32_t* pixels = prepare(target, w, h);
  if (!pixels) png_error(png, "out of memory");
  in.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!in.rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y) in.rows[y] = reinterpret_cast<png_bytep>(pixels + size_t(y) * w);
  png_read_image(png, in.rows);
  png_read_end(png, nullptr);
  std::free(in.rows);
  in.rows = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

struct BitmapData::Deferred {
  std::mutex mutex;
  std::shared_ptr<const std::vector<uint8_t>> bytes;  // until decoded (for good, with keepBytes)
  ByteSource source;                                  // where the bytes come from when they are not held
  std::string name;
  bool keepBytes = false;  // bytes small enough to keep for decoding again
  bool decoded = false;
  bool damaged = false;    // the body could not be decoded: its transparent pixels stay
  std::string error;  // a damaged body's trace, until the first use sends it
};

namespace {

// Bytes of a file this small are kept with the bitmap, to decode its pixels again after letting them go.
constexpr size_t kKeptBytes = 64 * 1024;

// The bitmaps made from files, which may let their pixels go (registered while they live).
std::mutex& fileBitmapsMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<BitmapData*>& fileBitmaps() {
  static auto* set = new std::unordered_set<BitmapData*>();  // outlives every bitmap destroyed at exit
  return *set;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparent_(transparent) {
  if (width_ > kMaxSide || height_ > kMaxSide || int64_t(width_) * height_ > kMaxPixels) {
    rt::trace("Invalid BitmapData size " + std::to_string(width) + " x " + std::to_string(height) +
              ": an empty bitmap is made instead");
    width_ = height_ = 0;
  }
  pixels_.assign(static_cast<size_t>(width_) * height_, fix(fillColor));
}

BitmapData::~BitmapData() {
  if (deferred_) {
    std::lock_guard<std::mutex> lock(fileBitmapsMutex());
    fileBitmaps().erase(this);
  }
  if (gpu_.texture) Renderer::releaseTextureLater(gpu_.texture);
}

std::shared_ptr<BitmapData> BitmapData::loadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    rt::trace("Could not read image \"" + path + "\": " + std::strerror(errno));
    return create(0, 0, true, 0);
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromBytes(bytes, path);
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
  return fromBytes(bytes.data(), bytes.size(), name);
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(const uint8_t* bytes, size_t length, const std::string& name) {
  if (!hasPngSignature(bytes, length)) {
    rt::trace("Could not decode image \"" + name + "\": not a PNG file");
    return create(0, 0, true, 0);
  }
  auto bd = create(0, 0, true, 0);
  PngInput in{bytes, length, 0, {}, nullptr};
  // The pixels are decoded straight into the bitmap's own buffer, its pages backed before the decoder writes and
  // not zero-filled: the decoder writes every one of them.
  auto prepare = [](void* target, png_uint_32 w, png_uint_32 h) noexcept -> uint32_t* {
    auto& b = *static_cast<BitmapData*>(target);
    uint32_t* out = decoderBuffer(b.pixels_, size_t(w) * h);
    if (!out) return nullptr;
    b.width_ = static_cast<int>(w);
    b.height_ = static_cast<int>(h);
    return out;
  };
  png_uint_32 w, h;
  if (!decodePng(in, prepare, bd.get(), w, h)) {
    rt::trace(decodeFailure(name, in));
    return create(0, 0, true, 0);
  }
  return bd;
}

std::shared_ptr<BitmapData> BitmapData::leftForLater(uint32_t width, uint32_t height, const std::string& name) {
  auto bd = create(0, 0, true, 0);
  bd->width_ = static_cast<int>(width);
  bd->height_ = static_cast<int>(height);
  bd->deferred_ = std::make_unique<Deferred>();
  bd->deferred_->name = name;
  bd->pristineVersion_ = bd->version_;
  bd->settled_.store(false, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(fileBitmapsMutex());
    fileBitmaps().insert(bd.get());
  }
  return bd;
}

std::shared_ptr<BitmapData> BitmapData::fromBytesDeferred(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                          const std::string& name) {
  static const std::vector<uint8_t> none;
  const std::vector<uint8_t>& b = bytes ? *bytes : none;
  if (!deferDecoding.load(std::memory_order_relaxed)) return fromBytes(b, name);
  if (!hasPngSignature(b.data(), b.size())) {
    rt::trace("Could not decode image \"" + name + "\": not a PNG file");
    return create(0, 0, true, 0);
  }
  PngInput in{b.data(), b.size(), 0, {}, nullptr};
  png_uint_32 w, h;
  if (!decodePng(in, nullptr, nullptr, w, h)) {
    rt::trace(decodeFailure(name, in));
    return create(0, 0, true, 0);
  }
  auto bd = leftForLater(w, h, name);
  bd->deferred_->keepBytes = b.size() <= kKeptBytes;
  bd->deferred_->bytes = std::move(bytes);
  return bd;
}

std::shared_ptr<BitmapData> BitmapData::fromHeadDeferred(std::shared_ptr<const std::vector<uint8_t>> head,
                                                         ByteSource all, const std::string& name) {
  const auto readAll = [&]() -> std::shared_ptr<const std::vector<uint8_t>> {
    std::string why = "nothing to read it from";
    auto bytes = all ? all(why) : nullptr;
    if (!bytes) rt::trace("Could not read image \"" + name + "\": " + why);
    return bytes;
  };
  static const std::vector<uint8_t> none;
  const std::vector<uint8_t>& b = head ? *head : none;
  PngInput in{b.data(), b.size(), 0, {}, nullptr};
  png_uint_32 w, h;
  if (!deferDecoding.load(std::memory_order_relaxed) || !hasPngSignature(b.data(), b.size()) ||
      !decodePng(in, nullptr, nullptr, w, h)) {
    // Decoded at once, or the header goes on past the head (or is bad, which the whole bytes tell).
    auto bytes = readAll();
    if (!bytes) return create(0, 0, true, 0);
    auto bd = fromBytesDeferred(std::move(bytes), name);
    if (bd->deferred_) bd->deferred_->source = std::move(all);
    return bd;
  }
  auto bd = leftForLater(w, h, name);
  bd->deferred_->source = std::move(all);
  return bd;
}

// Under d.mutex: decodes the PNG into pixels_ of the header's size; a damaged body leaves them transparent and
// its trace in d.error.
void BitmapData::decodeLocked(Deferred& d) {
  if (d.decoded) return;
  const size_t n = size_t(width_) * height_;
  if (!d.bytes) {
    std::string why = "nothing to read it from";
    if (d.source) d.bytes = d.source(why);
    if (!d.bytes) {
      pixels_.assign(n, 0);  // transparent; throws (and stays undecoded) when the memory is not there
      d.error = "Could not read image \"" + d.name + "\": " + why;
      d.decoded = true;
      d.damaged = true;
      return;
    }
  }
  struct Target {
    PixelBuffer* pixels;
    int width, height;
    bool otherSize;
  } target{&pixels_, width_, height_, false};
  auto prepare = [](void* t, png_uint_32 w, png_uint_32 h) noexcept -> uint32_t* {
    auto& out = *static_cast<Target*>(t);
    // Bytes read again (from a file) may no longer be the image whose header was read.
    out.otherSize = w != png_uint_32(out.width) || h != png_uint_32(out.height);
    return out.otherSize ? nullptr : decoderBuffer(*out.pixels, size_t(w) * h);
  };
  PngInput in{d.bytes->data(), d.bytes->size(), 0, {}, nullptr};
  png_uint_32 w, h;
  if (!decodePng(in, prepare, &target, w, h)) {
    pixels_.assign(n, 0);  // transparent; throws (and stays undecoded) when the memory is not there
    d.error = target.otherSize ? "Could not decode image \"" + d.name + "\": it is " + std::to_string(w) + " x " +
                                     std::to_string(h) + " now, no longer " + std::to_string(width_) + " x " +
                                     std::to_string(height_)
                               : decodeFailure(d.name, in);
    d.damaged = true;
  }
  d.decoded = true;
  // The file's reader stays, to decode the pixels again once they are let go; so do bytes kept for that.
  if (!d.keepBytes || d.damaged) d.bytes.reset();
  if (d.damaged) d.source = nullptr;
}

bool BitmapData::reloadable() const {
  if (!deferred_ || written_ || version_ != pristineVersion_ || !settled_.load(std::memory_order_acquire)) return false;
  std::lock_guard<std::mutex> lock(deferred_->mutex);
  const Deferred& d = *deferred_;
  return d.decoded && !d.damaged && d.error.empty() && (d.source || (d.keepBytes && d.bytes));
}

bool BitmapData::releasePixels() {
  if (!reloadable()) return false;
  std::lock_guard<std::mutex> lock(deferred_->mutex);
  deferred_->decoded = false;
  settled_.store(false, std::memory_order_release);
  PixelBuffer().swap(pixels_);
  read_.store(false, std::memory_order_relaxed);
  return true;
}

void BitmapData::uploaded() {
  if (releaseAfterUpload.load(std::memory_order_relaxed) && !read_.load(std::memory_order_relaxed)) releasePixels();
}

void BitmapData::releaseTexture() {
  if (!gpu_.texture) return;
  Renderer::releaseTextureLater(gpu_.texture);
  gpu_ = GpuSlot();
}

void BitmapData::beginUsePeriod() { usePeriod_.fetch_add(1, std::memory_order_relaxed); }

BitmapData::Release BitmapData::releaseUnused() {
  Release r;
  const uint32_t now = usePeriod_.load(std::memory_order_relaxed);
  std::lock_guard<std::mutex> lock(fileBitmapsMutex());
  for (BitmapData* bd : fileBitmaps()) {
    if (bd->lastUse_.load(std::memory_order_relaxed) >= now) continue;
    const size_t bytes = size_t(bd->width_) * bd->height_ * sizeof(uint32_t);
    const bool texture = bd->gpu_.texture != 0;
    const size_t textureBytes = texture ? size_t(bd->gpu_.width) * bd->gpu_.height * sizeof(uint32_t) : 0;
    const bool pixels = bd->releasePixels();
    // The texture is made again from the pixels, which are still on the CPU or come from the file again.
    bd->releaseTexture();
    if (pixels) r.pixelBytes += bytes;
    r.textureBytes += textureBytes;
    if (pixels || texture) ++r.bitmaps;
  }
  return r;
}

BitmapData::FileCensus BitmapData::fileCensus() {
  FileCensus c;
  std::lock_guard<std::mutex> lock(fileBitmapsMutex());
  for (const BitmapData* bd : fileBitmaps()) {
    const size_t bytes = size_t(bd->width_) * bd->height_ * sizeof(uint32_t);
    ++c.bitmaps;
    c.allBytes += bytes;
    {
      std::lock_guard<std::mutex> pixels(bd->deferred_->mutex);  // a worker may be decoding them
      c.decodedBytes += bd->pixels_.capacity() * sizeof(uint32_t);
    }
    if (bd->gpu_.texture) c.textureBytes += size_t(bd->gpu_.width) * bd->gpu_.height * sizeof(uint32_t);
  }
  return c;
}

void BitmapData::decode() const {
  if (settled_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(deferred_->mutex);
  const_cast<BitmapData*>(this)->decodeLocked(*deferred_);
  if (deferred_->error.empty()) settled_.store(true, std::memory_order_release);
}

void BitmapData::settle() const {
  std::lock_guard<std::mutex> lock(deferred_->mutex);
  if (settled_.load(std::memory_order_relaxed)) return;
  const_cast<BitmapData*>(this)->decodeLocked(*deferred_);
  if (!deferred_->error.empty()) {
    rt::trace(deferred_->error);
    deferred_->error.clear();
  }
  settled_.store(true, std::memory_order_release);
}

std::vector<uint8_t> BitmapData::encodePNG() const {
  ensurePixels();
  std::vector<uint8_t> out;
  if (width_ <= 0 || height_ <= 0) return out;
  std::vector<uint8_t> rgba(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    uint32_t p = pixels_[i];
    rgba[i * 4] = (p >> 16) & 0xFF;
    rgba[i * 4 + 1] = (p >> 8) & 0xFF;
    rgba[i * 4 + 2] = p & 0xFF;
    rgba[i * 4 + 3] = p >> 24;
  }
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, width_, height_, 4, rgba.data(), width_ * 4);
  return out;
}

bool BitmapData::savePNG(const std::string& path) const {
  auto bytes = encodePNG();
  if (bytes.empty()) return false;
  std::ofstream o(path, std::ios::binary);
  o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(o);
}

void BitmapData::dispose() {
  if (deferred_) {
    // Pixels still to decode are not wanted any more.
    std::lock_guard<std::mutex> lock(deferred_->mutex);
    deferred_->decoded = true;
    deferred_->bytes.reset();
    deferred_->source = nullptr;
    deferred_->error.clear();
    settled_.store(true, std::memory_order_release);
  }
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  ++version_;
  if (gpu_.texture) {
    Renderer::releaseTextureLater(gpu_.texture);
    gpu_ = GpuSlot();
  }
}

}  // namespace platform
