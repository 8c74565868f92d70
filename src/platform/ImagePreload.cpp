#include "platform/ImagePreload.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Assets.h"
#include "platform/display/BitmapData.h"

namespace platform {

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
    : ids_(std::move(ids)), slots_(ids_.size()), handed_(ids_.size(), false) {
  const int n = workersFor(ids_.size());
  threads_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) threads_.emplace_back(&ImagePreload::work, this);
}

ImagePreload::~ImagePreload() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& t : threads_) t.join();
}

void ImagePreload::work() {
  for (;;) {
    size_t k;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_ || next_ >= ids_.size()) return;
      k = next_++;
    }
    Slot slot;
    {
      rt::TraceDeferral held;
      try {
        slot.image = Assets::getBitmapData(ids_[k], false);
      } catch (...) {
        slot.error = std::current_exception();
      }
      slot.traces = held.take();
    }
    slot.done = true;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_[k] = std::move(slot);
    }
    decoded_.notify_all();
  }
}

std::shared_ptr<BitmapData> ImagePreload::take() {
  if (taken_ >= slots_.size()) return nullptr;
  return takeAt(taken_++);
}

std::shared_ptr<BitmapData> ImagePreload::takeAt(size_t index) {
  if (index >= slots_.size() || handed_[index]) return nullptr;
  handed_[index] = true;
  Slot slot;
  {
    std::unique_lock<std::mutex> lock(mutex_);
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
