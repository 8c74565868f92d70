#pragma once
// ImagePreload: decodes a list of image assets on a pool of worker threads and hands the images back, one at a
// time, in list order or by index, to the thread that takes them. It owns the workers, the list and the images decoded
// but not yet taken. Whatever the workers trace is held back and traced by the taker, with each image, so that
// the traces come in the order one thread decoding the list would have made them. Images whose pixels are left
// for later (BitmapData::fromBytesDeferred) can then have them decoded by the same workers: those taken, in list
// order, or those asked for, as they are asked for, for as long as the preload lives. When fewer workers than
// asked for can start, those that did decode the whole list; when none can, each image is read as it is taken.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Trace.h"

namespace platform {

class BitmapData;

class ImagePreload {
public:
  // Workers for preloads made from now on; 0 (the default) takes FD_DECODE_THREADS from the environment when
  // set, else one per hardware thread. Never more workers than images.
  static inline int workers = 0;
  static int workersFor(size_t images);

  // Starts decoding every id at once, through Assets::getBitmapData(id, false).
  explicit ImagePreload(std::vector<std::string> ids);
  // Stops the workers (a pixel decode in progress finishes first); images not taken are dropped.
  ~ImagePreload();
  ImagePreload(const ImagePreload&) = delete;
  ImagePreload& operator=(const ImagePreload&) = delete;

  size_t size() const { return ids_.size(); }
  size_t workerCount() const { return threads_.size(); }
  // The image of the next id of the list (what Assets::getBitmapData gave: null when it could not be read),
  // waiting for it when it is not decoded yet. Its traces are sent first; an error the decoding raised is
  // raised here. Taking past the end of the list gives null.
  std::shared_ptr<BitmapData> take();
  // The same for the id at `index`, in any order; each index is taken once (null when taken before).
  std::shared_ptr<BitmapData> takeAt(size_t index);
  // Once taking is over: images never taken are dropped, and the workers, at a low priority, go on to decode
  // the pixels of the images taken (BitmapData::decode) in list order, until all are done or the preload ends.
  // Taking afterwards gives null.
  void decodeInBackground();
  // Once taking is over (images never taken are dropped): queues these images for the workers to decode in the
  // background, after what is queued, and keeps the workers waiting for more until the preload ends. Images whose
  // pixels are there already are skipped.
  void decodeSoon(std::vector<std::shared_ptr<BitmapData>> images);
  // Decodes on this thread what the workers have not started, and waits for what they are decoding: afterwards
  // every image queued has its pixels.
  void finishDecoding();

  // Stops the preload's workers without waiting for a decode under way (at the program's end): the preload is
  // left to them, and to the system once the program ends.
  static void abandon(std::unique_ptr<ImagePreload> preload);

  // While held, the workers of every preload decode no pixels in the background (one under way finishes):
  // what decodeInBackground asks for waits for the hold to end. Taking, finishDecoding and first uses go on as
  // usual. The window holds it until its first frame is on screen, so that frame has the cores to itself.
  static void holdBackground(bool held);
  static bool backgroundHeld();

private:
  struct Slot {
    std::shared_ptr<BitmapData> image;
    std::vector<rt::TraceRecord> traces;
    std::exception_ptr error;
    bool noMemory = false;  // the error is std::bad_alloc
    bool done = false;
  };

  void work();
  // Reads the list's id `k`, its traces held back.
  Slot read(size_t k) const;
  // Stops the workers and waits for them.
  void stop();
  void decodeTaken();
  // Under mutex_: taking is over; the slots of images never taken are dropped.
  void endTaking();

  std::vector<std::string> ids_;
  std::vector<Slot> slots_;
  size_t next_ = 0;   // next id a worker decodes (under mutex_)
  size_t taken_ = 0;  // next slot take() hands back
  std::vector<bool> handed_;  // slots already taken
  std::vector<std::shared_ptr<BitmapData>> bodies_;  // each image read, for decodeInBackground (under mutex_)
  size_t nextBody_ = 0;  // next of bodies_ a worker decodes (under mutex_)
  int bodiesInFlight_ = 0;  // bodies a worker is decoding now (under mutex_)
  int reading_ = 0;         // workers still reading the list's files (under mutex_)
  bool decodeBodies_ = false;
  bool waitForMore_ = false;  // decodeSoon was called: the workers wait for more once the queue is done
  bool stopping_ = false;
  // The first read that ran out of memory: the workers read no more ids, and hand this error out for them. Each
  // error kept holds its exception object, which with no memory left comes from the runtime's small reserve.
  std::exception_ptr noMemory_;
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::condition_variable bodiesWanted_;
  std::condition_variable bodyDone_;
  std::vector<std::thread> threads_;
};

}  // namespace platform
