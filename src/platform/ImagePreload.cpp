#include "platform/ImagePreload.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>
#include <system_error>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

// The decoding workers (these and the sound decodes) share a few malloc arenas. glibc gives each thread that
// allocates an arena of its own, up to eight per core; the free space a decode leaves in each stays resident
// for the program's life. Set before any thread starts, unless MALLOC_ARENA_MAX asks for another bound.
constexpr int kMallocArenas = 2;
[[maybe_unused]] const bool arenasBounded = [] {
  const char* asked = std::getenv("MALLOC_ARENA_MAX");
  return asked && *asked ? false : mallopt(M_ARENA_MAX, kMallocArenas) == 1;
}();

// The live preloads, for the end of a hold to wake their workers; and the hold itself.
std::mutex& liveMutex() {
  static std::mutex m;
  return m;
}
std::vector<ImagePreload*>& live() {
  static std::vector<ImagePreload*> v;
  return v;
}
std::atomic<bool> held{false};

}  // namespace

void ImagePreload::holdBackground(bool on) {
  std::lock_guard<std::mutex> guard(liveMutex());
  held = on;
  if (on) return;
  for (ImagePreload* p : live()) {
    // Taken and let go first: a worker that saw the hold is asleep by now, and the wake reaches it.
    { std::lock_guard<std::mutex> lock(p->mutex_); }
    p->bodiesWanted_.notify_all();
  }
}

bool ImagePreload::backgroundHeld() { return held; }

int ImagePreload::workersFor(size_t images) {
  int n = workers;
  if (n <= 0) {
    const char* env = std::getenv("FD_DECODE_THREADS");
    n = env ? std::atoi(env) : 0;
  }
  if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(n, 1)), images));
}

ImagePreload::ImagePreload(std::vector<std::string> ids)
    : ids_(std::move(ids)), slots_(ids_.size()), handed_(ids_.size(), false), bodies_(ids_.size()) {
  const int n = workersFor(ids_.size());
  threads_.reserve(static_cast<size_t>(n));
  reading_ = n;
  std::error_code refused;
  for (int i = 0; i < n; ++i) {
    rt::ThreadStart start = rt::startThread(&ImagePreload::work, this);
    if (!start) {
      refused = start.error;
      break;
    }
    threads_.push_back(std::move(start.thread));
  }
  // From here on a failure (no memory left) stops the workers before it leaves.
  try {
    const int started = static_cast<int>(threads_.size());
    if (started < n) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        reading_ -= n - started;
      }
      if (started == 0)
        rt::trace("Image preload: no decoding worker could start (" + refused.message() +
                  "); each image is read as it is taken");
      else
        rt::trace("Image preload: " + std::to_string(started) + " of " + std::to_string(n) +
                  " decoding workers started (" + refused.message() + "); they decode the whole list");
    }
    // Seen by holdBackground only once whole.
    std::lock_guard<std::mutex> guard(liveMutex());
    live().push_back(this);
  } catch (...) {
    stop();
    throw;
  }
}

ImagePreload::~ImagePreload() {
  {
    std::lock_guard<std::mutex> guard(liveMutex());
    live().erase(std::find(live().begin(), live().end(), this));
  }
  stop();
}

void ImagePreload::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  bodiesWanted_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ImagePreload::abandon(std::unique_ptr<ImagePreload> preload) {
  if (!preload) return;
  {
    std::unique_lock<std::mutex> lock(preload->mutex_);
    preload->stopping_ = true;
    // A worker still reading a file through the asset library finishes first (that library ends with the program).
    preload->bodiesWanted_.notify_all();
    preload->bodyDone_.wait(lock, [&] { return preload->reading_ == 0; });
  }
  for (std::thread& t : preload->threads_) t.detach();
  preload.release();  // the detached workers still use it
}

void ImagePreload::work() {
  for (;;) {
    size_t k;
    std::exception_ptr noMemory;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_ || next_ >= ids_.size()) break;
      k = next_++;
      noMemory = noMemory_;
    }
    Slot slot;
    if (noMemory) {
      // The rest of the list is not read: each image gives that one error, which ends the taking at the first.
      slot.error = std::move(noMemory);
      slot.done = true;
    } else {
      slot = read(k);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (slot.noMemory && !noMemory_) noMemory_ = slot.error;
      if (decodeBodies_) continue;  // taking is over: nobody takes it
      bodies_[k] = slot.image;
      slots_[k] = std::move(slot);
    }
    decoded_.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    --reading_;
  }
  bodyDone_.notify_all();
  decodeTaken();
}

ImagePreload::Slot ImagePreload::read(size_t k) const {
  Slot slot;
  {
    rt::TraceDeferral held;
    try {
      slot.image = Assets::getBitmapData(ids_[k], false);
    } catch (const std::bad_alloc&) {
      slot.error = std::current_exception();
      slot.noMemory = true;
    } catch (...) {
      slot.error = std::current_exception();
    }
    slot.traces = held.take();
  }
  slot.done = true;
  return slot;
}

void ImagePreload::decodeTaken() {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto wanted = [&] {
    return stopping_ || (decodeBodies_ && !held && (nextBody_ < bodies_.size() || !waitForMore_));
  };
  bodiesWanted_.wait(lock, wanted);
  if (stopping_) return;
  lock.unlock();
  // Behind the game thread (ten steps nicer than it, however nice the program was started): what it needs first
  // it decodes itself.
  const id_t self = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, self);
  setpriority(PRIO_PROCESS, self, std::min(19, (errno == 0 ? nice : 0) + 10));
  lock.lock();
  for (;;) {
    bodiesWanted_.wait(lock, wanted);
    if (stopping_ || nextBody_ >= bodies_.size()) break;
    std::shared_ptr<BitmapData> image = std::move(bodies_[nextBody_++]);
    if (!image) continue;
    ++bodiesInFlight_;
    lock.unlock();
    try {
      image->decode();
    } catch (...) {
      // Left undecoded: the first use decodes it again and meets the error itself.
    }
    image.reset();
    lock.lock();
    --bodiesInFlight_;
    bodyDone_.notify_all();
  }
}

void ImagePreload::finishDecoding() {
  std::vector<std::shared_ptr<BitmapData>> left;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!decodeBodies_) return;  // still being taken
    for (; nextBody_ < bodies_.size(); ++nextBody_)
      if (bodies_[nextBody_]) left.push_back(std::move(bodies_[nextBody_]));
  }
  for (const auto& image : left) {
    try {
      image->decode();
    } catch (...) {
      // As on a worker: the first use meets the error.
    }
  }
  std::unique_lock<std::mutex> lock(mutex_);
  bodyDone_.wait(lock, [&] { return bodiesInFlight_ == 0; });
}

void ImagePreload::endTaking() {
  if (decodeBodies_) return;
  for (size_t k = 0; k < slots_.size(); ++k)
    if (!handed_[k]) {
      slots_[k] = Slot{};
      bodies_[k].reset();
    }
  decodeBodies_ = true;
}

void ImagePreload::decodeInBackground() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    endTaking();
  }
  bodiesWanted_.notify_all();
}

void ImagePreload::decodeSoon(std::vector<std::shared_ptr<BitmapData>> images) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!waitForMore_) {
      // The first call: what was taken is not decoded unless asked for here.
      endTaking();
      bodies_.clear();
      nextBody_ = 0;
      waitForMore_ = true;
    }
    bodies_.erase(bodies_.begin(), bodies_.begin() + static_cast<std::ptrdiff_t>(nextBody_));
    nextBody_ = 0;
    for (auto& image : images)
      if (image && image->pending()) bodies_.push_back(std::move(image));
  }
  bodiesWanted_.notify_all();
}

std::shared_ptr<BitmapData> ImagePreload::take() {
  if (taken_ >= slots_.size()) return nullptr;
  return takeAt(taken_++);
}

std::shared_ptr<BitmapData> ImagePreload::takeAt(size_t index) {
  if (index >= slots_.size() || handed_[index]) return nullptr;
  handed_[index] = true;
  Slot slot;
  if (threads_.empty()) {
    // No worker: read here and now.
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (decodeBodies_) return nullptr;  // dropped
    }
    slot = read(index);
    std::lock_guard<std::mutex> lock(mutex_);
    bodies_[index] = slot.image;
  } else {
    std::unique_lock<std::mutex> lock(mutex_);
    if (decodeBodies_) return nullptr;  // dropped
    Slot& s = slots_[index];
    decoded_.wait(lock, [&] { return s.done; });
    slot = std::move(s);
    s = Slot{};
  }
  for (const rt::TraceRecord& r : slot.traces) rt::emitTrace(r);
  if (slot.error) std::rethrow_exception(slot.error);
  return std::move(slot.image);
}

}  // namespace platform
