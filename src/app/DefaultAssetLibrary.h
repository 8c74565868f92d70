#pragma once
// DefaultAssetLibrary: the program's asset library. It owns the manifest's id-to-path and id-to-kind
// tables, reads files of the assets folder next to the executable (each within a size limit for its kind),
// serves asynchronous loads from one worker thread (on the polling thread, once that worker could not start),
// and with "-livereload" re-reads the manifest when the file changes.
#include <any>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/AssetLibrary.h"

namespace platform {
class Timer;
}

namespace app {

class DefaultAssetLibrary : public platform::AssetLibrary {
public:
  struct Options {
    std::string baseDir;            // folder of "manifest" and of relative asset paths
    std::vector<std::string> args;  // command-line arguments, program name excluded
  };

  // Base folder: the executable's; arguments: the process's own.
  DefaultAssetLibrary();
  explicit DefaultAssetLibrary(Options options);
  ~DefaultAssetLibrary() override;
  DefaultAssetLibrary(const DefaultAssetLibrary&) = delete;
  DefaultAssetLibrary& operator=(const DefaultAssetLibrary&) = delete;

  static constexpr double WATCH_INTERVAL_MS = 2000;
  // Every manifest path lies inside this folder of the base folder (relative, never climbing out).
  static constexpr const char* ASSETS_FOLDER = "assets";

  // Reads the manifest into the tables; problems are traced, earlier entries stay, and a damaged record costs
  // only its own line.
  void loadManifest();
  // Why the library knows no asset at all (the manifest is missing, unreadable, empty or not one); empty otherwise.
  std::string manifestProblem() const override;
  // The "-livereload" watch step: re-reads the manifest when its modification time has grown.
  void checkManifest();

  bool exists(const std::string& id, std::optional<platform::AssetType> type = std::nullopt) const override;
  std::optional<std::string> getPath(const std::string& id) const override;
  platform::ByteArrayPtr getBytes(const std::string& id) override;
  std::optional<std::string> getText(const std::string& id) override;
  std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override;
  std::shared_ptr<platform::Sound> getSound(const std::string& id) override;
  std::shared_ptr<platform::Sound> getMusic(const std::string& id) override;
  std::shared_ptr<platform::Font> getFont(const std::string& id) override;
  bool isLocal(const std::string& id, std::optional<platform::AssetType> type = std::nullopt) const override;
  std::vector<std::string> list(std::optional<platform::AssetType> type = std::nullopt) const override;

  void loadBitmapData(const std::string& id, Handler handler) override;
  void loadBytes(const std::string& id, Handler handler) override;
  void loadText(const std::string& id, Handler handler) override;
  void loadSound(const std::string& id, Handler handler) override;
  void loadMusic(const std::string& id, Handler handler) override;
  void loadFont(const std::string& id, Handler handler) override;
  // The general asynchronous request: the getter runs on the worker, the handler on the main thread.
  // An empty std::any stands for "nothing".
  using Getter = std::function<std::any(const std::string&)>;
  void load(Getter getter, const std::string& id, Handler handler);
  // load() through one of the getters above; a null result reaches the handler as nothing.
  template <class T>
  void loadThrough(std::shared_ptr<T> (DefaultAssetLibrary::*get)(const std::string&), const std::string& id,
                   Handler handler) {
    load([this, get](const std::string& i) -> std::any {
           auto v = (this->*get)(i);
           return v ? std::any(v) : std::any();
         },
         id, std::move(handler));
  }
  // Delivers finished asynchronous loads in request order; starts the worker when something is
  // outstanding and tells it to stop when nothing is. With no worker, it makes the loads outstanding first.
  void poll() override;

  const std::string& baseDir() const { return baseDir_; }
  std::string manifestPath() const;
  // The id's path made absolute against the base folder; nothing for an unknown id.
  std::optional<std::string> resolvedPath(const std::string& id) const;
  std::optional<platform::AssetType> typeOf(const std::string& id) const;
  // From now on a picture may hold at most rt::limits::MAX_IMAGE_SCREENS screens of this size (the stage at the
  // game's scale, in pixels); a larger one is left out, traced naming its file, before its pixels are read.
  void boundPicturesByScreen(int width, int height);
  bool watching() const { return timer_ != nullptr; }
  double lastModified() const { return lastModified_; }
  int loadingCount() const { return loading_; }
  int loadedCount() const { return loaded_; }
  bool workerRunning() const { return worker_.joinable(); }

  // Directory of /proc/self/exe (the current directory when it cannot be read).
  static std::string executableDirectory();
  // Where the game's data is: beside the executable (a build folder), else in ../share/fardrift beside its folder
  // (an installed game: bin/fardrift and share/fardrift/); the executable's folder when neither has a manifest.
  static std::string gameDataDirectory();
  // The process's arguments from /proc/self/cmdline, program name excluded.
  static std::vector<std::string> processArguments();
  // Modification time in ms, nothing when the file cannot be examined.
  static std::optional<double> modificationTimeMs(const std::string& path);

private:
  struct Request {
    bool exit = false;
    Getter getter;
    std::string id;
    Handler handler;
  };
  struct Result {
    std::any value;
    Handler handler;
  };

  void workerLoop();
  // Runs the request's getter and queues its result for delivery.
  void serve(Request& request);
  void stopWorker();

  std::string baseDir_;
  std::atomic<int> screenWidth_{0}, screenHeight_{0};  // 0: pictures are bounded by the image limits only
  mutable std::mutex tablesMutex_;  // a reload on the main thread against a getter on the worker
  struct Entry {
    std::string path;
    platform::AssetType kind;
  };
  std::unordered_map<std::string, Entry> entries_;  // by id
  std::string manifestProblem_;  // set while the library knows no asset
  double lastModified_ = 0;
  std::string watchedPath_;
  std::unique_ptr<platform::Timer> timer_;

  int loading_ = 0;
  int loaded_ = 0;
  std::thread worker_;
  bool loadHere_ = false;  // the worker could not start: poll() serves the requests itself
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<Request> incoming_;
  std::deque<Result> results_;
  std::exception_ptr failure_;  // what the worker could not even deliver, raised by the next poll
};

}  // namespace app
