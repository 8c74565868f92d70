/*
 * Turns asset ids into files listed in a tab-separated manifest and reads them, at once or through
 * a queue. The manifest fills a table guarded by one mutex; a synchronous getter resolves the id
 * against the base folder, and what is unlisted or over its size limit is traced and answered with
 * null. An asynchronous load queues such a getter with its handler under a second mutex. A worker
 * started by poll() runs the getter, and poll() calls the handler on the polling thread, so no
 * queued load starts or is delivered unless poll() is called.
 */
#include "app/DefaultAssetLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/Font.h"
#include "platform/Timer.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "runtime/DataLimits.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

namespace fs = std::filesystem;
using platform::AssetType;

namespace app {
namespace {

const char* const MANIFEST_HEADER = "id\tpath\ttype";

// Opens a regular file for reading; -1, with the reason in `why`, when it is none or cannot be opened.
int openRegularFile(const std::string& path, std::string& why) {
  std::error_code ec;
  // A missing file passes the test below and goes on to open(), whose errno then gives the reason.
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {  // checked first: opening a pipe would block
    why = "not a regular file";
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) why = std::strerror(errno);
  return fd;
}

// Reads a whole regular file of at most `limit` bytes into a string or a byte vector, in one read of the size
// the file has (going on should it have grown); nothing when it cannot be opened or read, is no regular file or
// is larger, with the reason in `why`.
template <class Bytes>
std::optional<Bytes> readWholeFile(const std::string& path, size_t limit, std::string& why) {
  const int fd = openRegularFile(path, why);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // A failed fstat or a size of 0 only makes the first buffer small: the loop grows it, so the
  // result does not rest on this size.
  const size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  Bytes data;
  // With a limit of 10, a file of 4 bytes gets a buffer of 5: one read brings 4 bytes and the next
  // finds the end. A file of 20 bytes gets 11, and once those are full the loop stops with 11 >
  // 10.
  data.resize(std::min(size, limit) + 1);  // one byte more, to see the end
  size_t have = 0;
  for (;;) {
    // A read into no space returns 0, which would pass for the end of the file, so a full buffer
    // grows first. From 100 bytes it grows to 4296, but never past limit + 1, the byte that shows
    // the file is too large.
    if (have == data.size()) {
      if (have > limit) break;
      data.resize(std::min(have * 2 + 4096, limit + 1));
    }
    const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      why = "read error";
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (have > limit) {
    why = "larger than the limit of " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  data.resize(have);
  return data;
}

// Reads the first `head` bytes of a regular file of at most `limit` bytes (all of them, with `whole` set, when it
// is no longer); nothing, with the reason in `why`, as readWholeFile.
std::optional<platform::ByteArray> readFileStart(const std::string& path, size_t head, size_t limit, bool& whole,
                                                 std::string& why) {
  const int fd = openRegularFile(path, why);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Only the head is read here, so the limit is judged by the size the file states. The later read
  // of the whole file applies the limit again, to the bytes it really gets.
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<uint64_t>(st.st_size) > limit) {
    ::close(fd);
    why = "larger than the limit of " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  platform::ByteArray data(head);
  size_t have = 0;
  // Set only when a read meets the end before the buffer is full. A file of exactly `head` bytes
  // fills the buffer first, so it counts as not whole and is read again in full when its pixels
  // are needed.
  whole = false;
  while (have < data.size()) {
    const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      why = "read error";
      return std::nullopt;
    }
    if (n == 0) {
      whole = true;
      break;
    }
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(have);
  return data;
}

// How much of an image file is read for its header, the rest being read when its pixels are decoded.
constexpr size_t kImageHeadBytes = 4096;

// The most a file of that kind may hold.
size_t sizeLimit(std::optional<AssetType> kind) {
  if (!kind) return rt::limits::MAX_BINARY_BYTES;
  switch (*kind) {
    case AssetType::TEXT: return rt::limits::MAX_TEXT_BYTES;
    case AssetType::IMAGE: return rt::limits::MAX_IMAGE_BYTES;
    case AssetType::SOUND:
    case AssetType::MUSIC: return rt::limits::MAX_SOUND_BYTES;
    default: return rt::limits::MAX_BINARY_BYTES;
  }
}

// Why a manifest path does not stay inside the assets folder, or nothing when it does. Its parts are what lies
// between slashes (runs of slashes count as one; a trailing slash leaves an empty last part).
std::optional<std::string> outsideAssets(std::string_view path) {
  // Joining an absolute path to the base folder with fs::path's "/" drops the base, so such a path
  // would not resolve inside it.
  if (!path.empty() && path.front() == '/') return "is absolute";
  std::vector<std::string_view> parts;
  // "x//y/" gives "x", "y" and an empty last part. An empty path still gives one empty part, so
  // parts.front() below is valid for every input.
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = path.find_first_not_of('/', slash);
    if (start == std::string_view::npos) {
      parts.emplace_back();
      break;
    }
  }
  // Only a whole part counts: "x/../y" is refused, while a name such as "a..b" passes.
  for (std::string_view part : parts)
    if (part == "..") return "climbs out with \"..\"";
  if (parts.front() != DefaultAssetLibrary::ASSETS_FOLDER || parts.size() < 2)
    return std::string("is not inside the \"") + DefaultAssetLibrary::ASSETS_FOLDER + "\" folder";
  return std::nullopt;
}

// The tab-separated fields of a line, into `fields`.
void splitTabs(std::string_view line, std::vector<std::string_view>& fields) {
  // The fields are views into the line and last only as long as the manifest's text. Empty fields
  // are kept, so "a<TAB><TAB>b" gives three; the caller's check for 3 fields depends on that. One
  // vector serves all lines and keeps its memory.
  fields.clear();
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

}  // namespace

DefaultAssetLibrary::DefaultAssetLibrary() : DefaultAssetLibrary(Options{gameDataDirectory(), processArguments()}) {}

DefaultAssetLibrary::DefaultAssetLibrary(Options options) : baseDir_(std::move(options.baseDir)) {
  if (baseDir_.empty()) baseDir_ = ".";
  loadManifest();
  bool live = false;
  for (const std::string& a : options.args)
    if (a == "-livereload") live = true;
  if (!live) return;
  watchedPath_ = fs::absolute(manifestPath()).string();
  std::optional<double> mtime = modificationTimeMs(watchedPath_);
  // A manifest that cannot be read is otherwise only traced, but a watch would have no time to
  // compare with, so here the constructor throws.
  if (!mtime)
    throw std::runtime_error("-livereload: cannot read the modification time of the asset manifest " + watchedPath_);
  lastModified_ = *mtime;
  timer_ = std::make_unique<platform::Timer>(WATCH_INTERVAL_MS);
  timer_->run = [this] { checkManifest(); };
  timer_->start();
}

// The timer's callback and the worker both use this object, so both must end before its members
// go. The worker first serves what was queued ahead of its exit request, so this can wait on file
// reads; the results of those requests reach no handler.
DefaultAssetLibrary::~DefaultAssetLibrary() {
  if (timer_) timer_->stop();
  stopWorker();
}

std::string DefaultAssetLibrary::manifestPath() const { return (fs::path(baseDir_) / "manifest").string(); }

void DefaultAssetLibrary::loadManifest() {
  std::string why;
  std::optional<std::string> text = readWholeFile<std::string>(manifestPath(), rt::limits::MAX_MANIFEST_BYTES, why);
  // Taken after the file is read, so that lookups on the worker wait for the parsing only and not
  // for the disk.
  std::lock_guard<std::mutex> lock(tablesMutex_);
  if (!text) {
    rt::trace("Warning: Could not load asset manifest (bytes was null)");
    rt::trace("Asset manifest " + manifestPath() + ": " + why);
    // A problem is recorded only while the table is empty. When a reload fails, the earlier
    // entries stay in use and the failure is just traced.
    if (entries_.empty()) manifestProblem_ = "the asset manifest " + manifestPath() + " cannot be read (" + why + ")";
    return;
  }
  if (text->empty()) {
    rt::trace("Warning: Could not load asset manifest (" + manifestPath() + " is empty)");
    if (entries_.empty()) manifestProblem_ = "the asset manifest " + manifestPath() + " is empty";
    return;
  }

  const std::string_view all(*text);
  int lineNo = 0;
  const auto where = [&] { return manifestPath() + " line " + std::to_string(lineNo) + ": "; };
  // A damaged record costs its own line only: it is traced with its number and the reading goes on.
  const auto skip = [&](const std::string& what) {
    rt::trace("Warning: asset manifest " + where() + what + "; the line is skipped");
  };
  std::vector<std::string_view> f;
  for (size_t at = 0; at < all.size();) {
    // The last line may lack its newline: in "a\nbc" the second search finds nothing, end becomes
    // 4 and at becomes 5, which ends the loop. A newline at the very end adds no further line.
    const size_t end = std::min(all.find('\n', at), all.size());
    std::string_view line = all.substr(at, end - at);
    at = end + 1;
    // Counted before the header and empty lines are passed over, so that traced numbers match the
    // lines of the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1) {
      // A wrong first line ends the reading before any entry is touched, so a reload from some
      // other file leaves the table as it was.
      if (line != MANIFEST_HEADER) {
        rt::trace("Warning: Could not load asset manifest (" + where() +
                  "not an asset manifest: the first line must be \"id<TAB>path<TAB>type\")");
        if (entries_.empty()) manifestProblem_ = "the asset manifest " + manifestPath() + " is not an asset manifest";
        return;
      }
      continue;
    }
    if (line.empty()) continue;
    splitTabs(line, f);
    if (f.size() != 3) {
      skip("a record needs 3 tab-separated fields (id, path, type), found " + std::to_string(f.size()));
      continue;
    }
    const std::string id(f[0]), path(f[1]);
    if (id.empty()) {
      skip("a record has an empty id");
      continue;
    }
    if (path.empty()) {
      skip("record \"" + id + "\" has an empty path");
      continue;
    }
    if (std::optional<std::string> why = outsideAssets(path)) {
      skip("record \"" + id + "\" has the path \"" + path + "\", which " + *why);
      continue;
    }
    std::optional<AssetType> kind = platform::assetTypeFromName(f[2]);
    if (!kind) {
      skip("record \"" + id + "\" has the unknown kind \"" + std::string(f[2]) + "\"");
      continue;
    }
    // A later record with the same id replaces the earlier one. Entries are not removed on a
    // reload, so an id that the new manifest no longer lists stays known with its old path and
    // kind.
    entries_[id] = Entry{path, *kind};
  }
  if (entries_.empty()) manifestProblem_ = "the asset manifest " + manifestPath() + " holds no asset";
  else manifestProblem_.clear();
}

std::string DefaultAssetLibrary::manifestProblem() const {
  std::lock_guard<std::mutex> lock(tablesMutex_);
  return manifestProblem_;
}

void DefaultAssetLibrary::checkManifest() {
  std::optional<double> mtime = modificationTimeMs(watchedPath_);
  if (!mtime || *mtime <= lastModified_) return;  // gone or unchanged: keep what we have
  // Noted before the load, so a damaged manifest is traced once and not at each tick of the timer.
  lastModified_ = *mtime;
  loadManifest();
  // Called after loadManifest() has released tablesMutex_, so the callback may look assets up. It
  // is also called when the reload failed and the old entries were kept.
  if (eventCallback) eventCallback(*this, "change");
}

bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
  std::lock_guard<std::mutex> lock(tablesMutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  const AssetType own = it->second.kind;
  if (!type) return true;
  const AssetType asked = *type;
  if (own == asked) return true;
  // Sound and music stand in for each other, whichever of the two the manifest names.
  const bool audio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; }(asked);
  if (audio && (own == AssetType::SOUND || own == AssetType::MUSIC)) return true;
  // Whatever its kind, an asset can be had as bytes. A BINARY entry also passes for TEXT, but an
  // IMAGE asked for as TEXT does not.
  if (asked == AssetType::BINARY) return true;
  return own == AssetType::BINARY && asked == AssetType::TEXT;
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) const {
  std::lock_guard<std::mutex> lock(tablesMutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return it->second.path;
}

// The lock is taken inside getPath(); std::mutex is not recursive, so this must not be called with
// tablesMutex_ held.
std::optional<std::string> DefaultAssetLibrary::resolvedPath(const std::string& id) const {
  std::optional<std::string> p = getPath(id);
  if (!p) return std::nullopt;
  fs::path path(*p);
  return (fs::path(baseDir_) / path).string();
}

std::optional<AssetType> DefaultAssetLibrary::typeOf(const std::string& id) const {
  std::lock_guard<std::mutex> lock(tablesMutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

// Runs on the caller's thread or, through a queued load, on the worker. An empty file gives an
// empty array; null means that the id is unknown or the file could not be read.
platform::ByteArrayPtr DefaultAssetLibrary::getBytes(const std::string& id) {
  std::optional<std::string> path = resolvedPath(id);
  if (!path) {
    rt::trace("Assets: \"" + id + "\" is not in the asset manifest");
    return nullptr;
  }
  std::string why;
  std::optional<platform::ByteArray> data = readWholeFile<platform::ByteArray>(*path, sizeLimit(typeOf(id)), why);
  if (!data) {
    rt::trace("Assets: cannot read \"" + id + "\" from " + *path + ": " + why);
    return nullptr;
  }
  return std::make_shared<platform::ByteArray>(std::move(*data));
}

std::optional<std::string> DefaultAssetLibrary::getText(const std::string& id) {
  platform::ByteArrayPtr bytes = getBytes(id);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<platform::BitmapData> DefaultAssetLibrary::getBitmapData(const std::string& id) {
  std::optional<std::string> path = resolvedPath(id);
  if (!path) {
    rt::trace("Assets: \"" + id + "\" is not in the asset manifest");
    return nullptr;
  }
  // The header is read now, the pixels when first used (or by a preload's workers before that), and with them
  // the rest of a file longer than its head: start-up holds no image's bytes.
  const size_t limit = sizeLimit(typeOf(id));
  std::string why;
  bool whole = false;
  std::optional<platform::ByteArray> head = readFileStart(*path, kImageHeadBytes, limit, whole, why);
  if (!head) {
    rt::trace("Assets: cannot read \"" + id + "\" from " + *path + ": " + why);
    return nullptr;
  }
  auto bytes = std::make_shared<platform::ByteArray>(std::move(*head));
  std::shared_ptr<platform::BitmapData> image;
  if (whole) {
    image = platform::BitmapData::fromBytesDeferred(std::move(bytes), *path);
  } else {
    // Captures copies of the path and the limit, not the library, so the picture can call it on
    // another thread or after the library is gone.
    auto all = [file = *path, limit](std::string& failure) -> std::shared_ptr<const std::vector<uint8_t>> {
      std::optional<platform::ByteArray> data = readWholeFile<platform::ByteArray>(file, limit, failure);
      return data ? std::make_shared<platform::ByteArray>(std::move(*data)) : nullptr;
    };
    image = platform::BitmapData::fromHeadDeferred(std::move(bytes), std::move(all), *path);
  }
  if (!image || image->width() == 0 || image->height() == 0) return nullptr;  // traced why
  const int64_t screenWidth = screenWidth_.load(), screenHeight = screenHeight_.load();
  // The product is 0 until boundPicturesByScreen() has given a size, and 0 means no bound. The
  // sums are made in 64 bits: a picture of 50000 x 50000 has 2,500,000,000 pixels, more than a
  // 32-bit int holds.
  const int64_t most = screenWidth * screenHeight * rt::limits::MAX_IMAGE_SCREENS;
  if (most > 0 && int64_t(image->width()) * image->height() > most) {
    rt::trace("Assets: \"" + id + "\" (" + *path + ") is " + std::to_string(image->width()) + " x " +
              std::to_string(image->height()) + " pixels, more than " + std::to_string(rt::limits::MAX_IMAGE_SCREENS) +
              " screens of the stage (" + std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
              "): it is left out");
    return nullptr;
  }
  return image;
}

void DefaultAssetLibrary::boundPicturesByScreen(int width, int height) {
  // A negative size becomes 0, which switches the bound off. Pictures already handed out are not
  // judged again.
  screenWidth_ = std::max(width, 0);
  screenHeight_ = std::max(height, 0);
}

namespace {
std::shared_ptr<platform::Sound> loadSoundFile(const std::optional<std::string>& path, const std::string& id,
                                               bool asMusic) {
  if (!path) {
    rt::trace("Assets: \"" + id + "\" is not in the asset manifest");
    return nullptr;
  }
  std::error_code ec;
  const bool regular = fs::is_regular_file(*path, ec);
  const uintmax_t bytes = regular ? fs::file_size(*path, ec) : 0;
  // When file_size fails it answers the largest uintmax_t, so ec has to be clear before the number
  // counts; otherwise the failure would be traced as a file over the limit.
  if (regular && !ec && bytes > rt::limits::MAX_SOUND_BYTES) {
    rt::trace("Assets: cannot read \"" + id + "\" from " + *path + ": larger than the limit of " +
              std::to_string(rt::limits::MAX_SOUND_BYTES) + " bytes");
    return nullptr;
  }
  // A missing file passes this test and goes on to Sound::load; what exists but is no regular file
  // stops here.
  if (!regular && fs::exists(*path, ec)) {
    rt::trace("Assets: cannot read \"" + id + "\" from " + *path + ": not a regular file");
    return nullptr;
  }
  return platform::Sound::load(*path, asMusic);
}
}  // namespace

std::shared_ptr<platform::Sound> DefaultAssetLibrary::getSound(const std::string& id) {
  // An entry listed as MUSIC is loaded as music even when asked for as a sound, whereas getMusic()
  // loads any entry as music.
  return loadSoundFile(resolvedPath(id), id, typeOf(id) == AssetType::MUSIC);
}

std::shared_ptr<platform::Sound> DefaultAssetLibrary::getMusic(const std::string& id) {
  return loadSoundFile(resolvedPath(id), id, true);
}

std::shared_ptr<platform::Font> DefaultAssetLibrary::getFont(const std::string& id) {
  std::optional<std::string> path = resolvedPath(id);
  if (!path) {
    rt::trace("Assets: \"" + id + "\" is not in the asset manifest");
    return nullptr;
  }
  // The font is named after its file, without the folder and the last extension: "x/y.ttf" gives
  // "y".
  return std::make_shared<platform::Font>(std::filesystem::path(*path).stem().string(), *path, getBytes(id));
}

bool DefaultAssetLibrary::isLocal(const std::string&, std::optional<AssetType>) const { return true; }

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> type) const {
  std::vector<std::string> ids;
  {
    // Held only while the ids are copied, because exists() below takes the same mutex and would
    // otherwise deadlock.
    std::lock_guard<std::mutex> lock(tablesMutex_);
    ids.reserve(entries_.size());
    for (const auto& [id, entry] : entries_) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  if (!type) return ids;
  std::vector<std::string> out;
  for (const std::string& id : ids)
    if (exists(id, type)) out.push_back(id);
  return out;
}

void DefaultAssetLibrary::load(Getter getter, const std::string& id, Handler handler) {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    incoming_.push_back(Request{false, std::move(getter), id, std::move(handler)});
  }
  queueReady_.notify_all();
  // The worker does not touch loading_ or loaded_: poll() compares the two to see whether requests
  // are outstanding. Until it is called, a request made with no worker running just waits in the
  // queue.
  ++loading_;
}

void DefaultAssetLibrary::loadBitmapData(const std::string& id, Handler handler) {
  loadThrough(&DefaultAssetLibrary::getBitmapData, id, std::move(handler));
}

void DefaultAssetLibrary::loadBytes(const std::string& id, Handler handler) {
  loadThrough(&DefaultAssetLibrary::getBytes, id, std::move(handler));
}

void DefaultAssetLibrary::loadText(const std::string& id, Handler handler) {
  // The bytes take the queue, and this wrapper turns them into text when poll() calls it, so the
  // conversion runs on the polling thread.
  loadBytes(id, [handler = std::move(handler)](const std::any& bytes) {
    if (!handler) return;
    if (!bytes.has_value()) return handler(std::any());
    // The cast needs the any to hold exactly a ByteArrayPtr and throws std::bad_any_cast for
    // another type. The empty any of a failed load is therefore passed on before it.
    const auto& b = std::any_cast<const platform::ByteArrayPtr&>(bytes);
    handler(std::any(std::string(b->begin(), b->end())));
  });
}

void DefaultAssetLibrary::loadSound(const std::string& id, Handler handler) {
  loadThrough(&DefaultAssetLibrary::getSound, id, std::move(handler));
}

void DefaultAssetLibrary::loadMusic(const std::string& id, Handler handler) {
  loadThrough(&DefaultAssetLibrary::getMusic, id, std::move(handler));
}

void DefaultAssetLibrary::loadFont(const std::string& id, Handler handler) {
  loadThrough(&DefaultAssetLibrary::getFont, id, std::move(handler));
}

void DefaultAssetLibrary::workerLoop() {
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      // The condition is tested before waiting, so a request queued before this thread began,
      // whose notification nobody heard, is still found.
      queueReady_.wait(lock, [this] { return !incoming_.empty(); });
      request = std::move(incoming_.front());
      incoming_.pop_front();
    }
    // The exit request travels in the same queue as the loads, so the ones queued before it are
    // served first.
    if (request.exit) return;
    try {
      serve(request);
    } catch (...) {
      // No memory even for the trace or the result: the polling thread raises it.
      std::lock_guard<std::mutex> lock(queueMutex_);
      // Only the first failure is kept until poll() takes it.
      if (!failure_) failure_ = std::current_exception();
    }
  }
}

// Runs on the worker or, when there is none, on the polling thread. The getter runs without
// queueMutex_, so a slow read does not hold up load() or poll(). An exception from it becomes an
// empty value, and the handler still gets its call.
void DefaultAssetLibrary::serve(Request& request) {
  std::any value;
  try {
    if (request.getter) value = request.getter(request.id);
  } catch (const std::exception& e) {
    // Delivered as "nothing", and traced; the main thread must still hear of the request.
    rt::trace("Could not load " + request.id + ": " + e.what());
    value.reset();
  } catch (...) {
    rt::trace("Could not load " + request.id);
    value.reset();
  }
  std::lock_guard<std::mutex> lock(queueMutex_);
  results_.push_back(Result{std::move(value), std::move(request.handler)});
}

void DefaultAssetLibrary::poll() {
  if (loaded_ < loading_) {
    if (!worker_.joinable() && !loadHere_) {
      rt::ThreadStart start = rt::startThread(&DefaultAssetLibrary::workerLoop, this);
      if (start) {
        worker_ = std::move(start.thread);
      } else {
        // Stays set, so no later poll() tries to start a thread again. From then on each poll()
        // serves the whole queue itself and lasts as long as those reads do.
        loadHere_ = true;
        rt::trace("Assets: the loading thread could not start (" + start.error.message() +
                  "); asynchronous loads are made on the polling thread from now on");
      }
    }
    if (loadHere_) {
      std::deque<Request> requests;
      {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The requests are moved out first, since serve() takes queueMutex_ itself.
        requests.swap(incoming_);
      }
      for (Request& request : requests) serve(request);
    }
    for (;;) {
      Result result;
      {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The exchange clears the failure before it is thrown, so it is raised once and the next
        // poll() can go on with the results.
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        if (results_.empty()) break;
        result = std::move(results_.front());
        results_.pop_front();
      }
      // Counted before the handler runs, so a handler that throws does not leave its request
      // outstanding. The lock is free by then, so a handler may queue further loads.
      ++loaded_;
      if (result.handler) result.handler(result.value);
    }
  } else if (worker_.joinable()) {
    // Reached by a poll() that begins with nothing outstanding, so the worker outlives the last
    // result until the following call. A later load gets a new worker.
    stopWorker();
  }
}

void DefaultAssetLibrary::stopWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    incoming_.push_back(Request{true, {}, {}, {}});
  }
  queueReady_.notify_all();
  worker_.join();
}

std::string DefaultAssetLibrary::executableDirectory() {
  std::error_code ec;
  // On Linux this link names the running program's file, whatever the working directory. If it
  // cannot be read, the working directory is used instead.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string DefaultAssetLibrary::gameDataDirectory() {
  // A manifest beside the program wins over an installed one. When neither exists the program's
  // own folder is returned, so the manifest's failure is traced with that path.
  const fs::path exe = executableDirectory();
  std::error_code ec;
  if (fs::exists(exe / "manifest", ec)) return exe.string();
  // Installed: the data's folder as seen from the programs' folder (the install's layout, set by the build).
#ifdef FD_DATA_FROM_BINDIR
  const fs::path installed = exe / FD_DATA_FROM_BINDIR;
#else
  // A program in /usr/bin gets /usr/share/fardrift.
  const fs::path installed = exe.parent_path() / "share" / "fardrift";
#endif
  if (fs::exists(installed / "manifest", ec)) return installed.lexically_normal().string();
  return exe.string();
}

std::vector<std::string> DefaultAssetLibrary::processArguments() {
  // Each argument there ends with a zero byte, so spaces and empty arguments come through intact.
  // If the file cannot be opened the list is empty.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(in, arg, '\0')) args.push_back(arg);
  // The first entry is the program's own name, not an argument.
  if (!args.empty()) args.erase(args.begin());
  return args;
}

std::optional<double> DefaultAssetLibrary::modificationTimeMs(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // The nanoseconds are kept as a fraction, so two changes within one second can be told apart: 2
  // s and 500,000,000 ns give 2500.0.
  return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec) / 1.0e6;
}

}  // namespace app
