// Start-up: the real program launched until its first frame is done (headless, and in a window on an Xvfb server
// of its own), each launch beside a bare SDL program doing the least of the same (SDL started; a GL window that
// swaps once) and an empty program linked as the game is; the game data load by phase, as the main thread runs
// it; and the start-up image preload against a plain single-thread decode of the same files. Launches are wall
// time over several runs (min and median); FD_DECODE_THREADS set in the environment reaches the launched program
// too. A headless launch is timed to the program's end; a window launch, the game's and the bare program's alike,
// to the byte each writes to FD_FIRST_FRAME_FD once its first swap has returned (their ends are reported beside).
// A window launch also reports where its time went: the moment each phase ended (FD_PHASES_FD), in ms from the
// spawn, the game's as g1_main (main entered), g2_video (SDL's video started), g3_window (window created),
// g4_context (GL context), g5_renderer (first program compiled), g6_engine (engine started on the loaded data),
// g7_drawn (first frame drawn) and g8_shown (its swap returned), with g_data (the data load that runs beside the
// window's opening, ended); the bare program's as b1_main, b2_video, b3_window, b4_context and b8_shown.
#include <benchmark/benchmark.h>

#include "Launch.h"
#include "XvfbServer.h"

#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/AssetLoader.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Registry.h"
#include "scripts/MyAssets.h"
#include "scripts/MyAssetsTable.h"
#include "../tests/support/TestPaths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using benchlaunch::environmentWith;
using benchlaunch::highPipe;
const std::string kBuild = FD_BUILD_DIR;
constexpr int kLaunches = 10;

// The file descriptors a launched program is told to note its first frame (FD_FIRST_FRAME_FD) and its phases
// (FD_PHASES_FD) on.
constexpr int kFirstFrameFd = 3;
constexpr int kPhasesFd = 4;

// Starts the program with its output dropped (and `notice` and `phases`, when given, as its descriptors
// kFirstFrameFd and kPhasesFd); the process id, or 0 when it could not start.
pid_t spawnQuiet(const std::vector<std::string>& argv, const std::vector<std::string>& env, int notice = -1,
                 int phases = -1) {
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (notice >= 0) posix_spawn_file_actions_adddup2(&actions, notice, kFirstFrameFd);
  if (phases >= 0) posix_spawn_file_actions_adddup2(&actions, phases, kPhasesFd);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : 0;
}

// Runs the program to its end; the exit status, or -1 when it could not start or did not exit.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  const pid_t pid = spawnQuiet(argv, environmentWith(extraEnv));
  if (!pid) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seconds from the spawn until the program has ended; negative (with the status in `status`) when it failed.
double timedRun(const std::vector<std::string>& argv, const std::vector<std::string>& env, int& status) {
  const auto start = std::chrono::steady_clock::now();
  status = runProgram(argv, env);
  const auto end = std::chrono::steady_clock::now();
  return status == 0 ? std::chrono::duration<double>(end - start).count() : -1.0;
}

struct Launch {
  double firstFrame = -1, end = -1;  // seconds from the spawn; negative when it did not happen
  int status = -1;
  std::map<std::string, double> phases;  // ms from the spawn at the end of each phase the program noted
};

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Reads the "<phase> <ns>" lines until every writer has closed the pipe, as ms after `startNs`.
std::map<std::string, double> readPhases(int fd, long long startNs) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) text.append(buffer, static_cast<size_t>(got));
    else if (got == 0 || errno != EINTR) break;
  }
  std::map<std::string, double> phases;
  std::istringstream lines(text);
  std::string phase;
  long long ns = 0;
  while (lines >> phase >> ns) phases[phase] = double(ns - startNs) / 1e6;
  return phases;
}

// Runs the program to its end, timing from the spawn to the byte it writes once its first frame is on screen
// and to its end, and reading the phases it noted.
Launch timedLaunch(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  Launch run;
  int readEnd = -1, writeEnd = -1, phasesRead = -1, phasesWrite = -1;
  if (!highPipe(readEnd, writeEnd) || !highPipe(phasesRead, phasesWrite)) {
    for (int fd : {readEnd, writeEnd, phasesRead, phasesWrite})
      if (fd >= 0) close(fd);
    return run;
  }
  std::vector<std::string> env = extraEnv;
  env.push_back("FD_FIRST_FRAME_FD=" + std::to_string(kFirstFrameFd));
  env.push_back("FD_PHASES_FD=" + std::to_string(kPhasesFd));
  const long long startNs = monotonicNs();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = spawnQuiet(argv, environmentWith(env), writeEnd, phasesWrite);
  close(writeEnd);
  close(phasesWrite);
  if (!pid) {
    close(readEnd);
    close(phasesRead);
    return run;
  }
  char byte = 0;
  ssize_t got;
  while ((got = read(readEnd, &byte, 1)) < 0 && errno == EINTR) {
  }
  const auto shown = std::chrono::steady_clock::now();
  close(readEnd);
  int status = 0;
  const bool ended = waitpid(pid, &status, 0) == pid;
  const auto end = std::chrono::steady_clock::now();
  run.phases = readPhases(phasesRead, startNs);
  close(phasesRead);
  run.status = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (got == 1) run.firstFrame = std::chrono::duration<double>(shown - start).count();
  if (run.status == 0) run.end = std::chrono::duration<double>(end - start).count();
  return run;
}

// One launch of the game per iteration, timed by hand: from the spawn until it has run one frame and ended
// (headless), or until its first frame is on screen (`toFirstFrame`). In the same iteration the bare program
// (`bare`, run with the same environment and timed the same way) and the empty program linked as the game are
// launched too, reported beside it in ms with the game's time over the bare one's.
void launch(benchmark::State& state, const std::vector<std::string>& env, const std::vector<std::string>& bare,
            bool toFirstFrame) {
  const std::string program = kBuild + "/fardrift";
  double bareMs = 0, linkedMs = 0, ratio = 0, gameEndMs = 0, bareEndMs = 0;
  std::map<std::string, double> gamePhases, barePhases;
  for (auto _ : state) {
    int status = 0;
    double game = 0, floor = 0;
    if (toFirstFrame) {
      const Launch g = timedLaunch({program}, env);
      const Launch b = timedLaunch(bare, env);
      if (g.firstFrame < 0 || g.end < 0 || b.firstFrame < 0) {
        const std::string what = g.firstFrame < 0 || g.end < 0
                                     ? "fardrift exited with " + std::to_string(g.status) + " or noted no first frame"
                                     : "the bare program noted no first frame";
        state.SkipWithError(what.c_str());
        break;
      }
      game = g.firstFrame;
      floor = b.firstFrame;
      gameEndMs = g.end * 1000.0;
      bareEndMs = b.end * 1000.0;
      gamePhases = g.phases;
      barePhases = b.phases;
    } else {
      game = timedRun({program}, env, status);
      if (game < 0) {
        state.SkipWithError(("fardrift exited with " + std::to_string(status)).c_str());
        break;
      }
      floor = timedRun(bare, env, status);
    }
    const double linked = timedRun({kBuild + "/linked_like_game"}, env, status);
    state.SetIterationTime(game);
    bareMs = floor * 1000.0;
    linkedMs = linked * 1000.0;
    ratio = floor > 0 ? game / floor : 0;
  }
  state.counters["bare_sdl_ms"] = bareMs;
  state.counters["linked_like_game_ms"] = linkedMs;
  state.counters["over_bare"] = ratio;
  if (toFirstFrame) {
    state.counters["game_end_ms"] = gameEndMs;
    state.counters["bare_end_ms"] = bareEndMs;
    // Named so that they print in the order they happen; 0 for a phase the launch did not note.
    const auto phase = [](const std::map<std::string, double>& phases, const char* name) {
      const auto it = phases.find(name);
      return it == phases.end() ? 0.0 : it->second;
    };
    const std::pair<const char*, const char*> game[] = {
        {"g1_main", "main"},         {"g2_video", "video"},   {"g3_window", "window"}, {"g4_context", "context"},
        {"g5_renderer", "renderer"}, {"g6_engine", "engine"}, {"g7_drawn", "drawn"},   {"g8_shown", "shown"},
        {"g_data", "data"}};
    for (const auto& [counter, name] : game) state.counters[counter] = phase(gamePhases, name);
    const std::pair<const char*, const char*> bareOnes[] = {
        {"b1_main", "main"}, {"b2_video", "video"}, {"b3_window", "window"}, {"b4_context", "context"},
        {"b8_shown", "shown"}};
    for (const auto& [counter, name] : bareOnes) state.counters[counter] = phase(barePhases, name);
  }
}

void BM_LaunchToFirstFrameHeadless(benchmark::State& state) {
  launch(state, {"FD_HEADLESS=1", "FD_HEADLESS_FRAMES=1", "SDL_AUDIODRIVER=dummy"}, {kBuild + "/bare_sdl"}, false);
}

// The benchmark's own Xvfb server.
struct Xvfb : XvfbServer {
  Xvfb() : XvfbServer(170) {}
};

void BM_LaunchToFirstFrameXvfb(benchmark::State& state) {
  static Xvfb server;
  if (server.display().empty()) {
    state.SkipWithError("no Xvfb server could be started");
    for (auto _ : state) break;
    return;
  }
  launch(state, {"DISPLAY=" + server.display(), "FD_WINDOW_FRAMES=1", "SDL_AUDIODRIVER=dummy"},
         {kBuild + "/bare_sdl", "window"}, true);
}

void useBuildOutput() {
  static bool done = false;
  if (done) return;
  done = true;
  orlinth::Engine::IMG_BASE = "2x";
  platform::Assets::initialize(
      std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{kBuild, {}}));
}

// The same files read and decoded one after another on this thread, kept until the pass ends as the preload
// keeps them. Returns the images decoded.
size_t decodeOnThisThread(const std::vector<std::pair<std::string, bool>>& files) {
  std::vector<platform::BitmapDataPtr> kept;
  for (const auto& [path, isText] : files) {
    if (isText) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      benchmark::DoNotOptimize(ss.str());
    } else {
      kept.push_back(platform::BitmapData::loadFromFile(path));
    }
  }
  size_t images = 0;
  for (const auto& image : kept)
    if (image && image->width() > 0) ++images;
  return images;
}

// The preload as start-up runs it (every image through the asset library and the decoding workers), its pixels
// decoded at once, timed; in the same repetition the plain single-thread decode of the same files, reported beside
// it with the ratio. (Start-up itself leaves the pixels for later: BM_WholeDataLoad.)
void BM_PreloadAgainstSingleThreadDecode(benchmark::State& state) {
  useBuildOutput();
  platform::BitmapData::deferDecoding = false;
  std::vector<std::pair<std::string, bool>> files;
  for (const auto& step : scripts::MyAssetsTable::steps())
    for (const auto& file : step.files())
      files.emplace_back(kBuild + "/" + scripts::PreloadStep::path("2x", file), file.isText);
  scripts::MyAssets loader;
  double preloadMs = 0, decodeMs = 0;
  size_t images = 0, decoded = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      orlinth::AssetMap assets;
      loader.loadResources(assets);
      images = 0;
      for (auto& [key, value] : assets)
        if (auto* image = std::get_if<platform::BitmapDataPtr>(&value); image && *image) ++images;
    }
    const auto t1 = std::chrono::steady_clock::now();
    decoded = decodeOnThisThread(files);
    const auto t2 = std::chrono::steady_clock::now();
    preloadMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    decodeMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.SetIterationTime(preloadMs / 1000.0);
  }
  state.counters["images"] = double(images);
  state.counters["decoded"] = double(decoded);
  state.counters["single_thread_ms"] = decodeMs;
  state.counters["ratio"] = decodeMs > 0 ? preloadMs / decodeMs : 0;
  platform::BitmapData::deferDecoding = true;
}

// The whole data load of start-up as Data::get runs it on the main thread, by phase (from its progress reports):
// parsing the four files, the behaviour templates, the game model and the image preload, the resources.xml
// readers (sprite sheets and backgrounds read ahead on workers, sounds queued to theirs), the scene names.
void BM_WholeDataLoad(benchmark::State& state) {
  useBuildOutput();
  orlinth::Data::loaderClassName = "scripts.MyAssets";
  using Clock = std::chrono::steady_clock;
  std::map<int, double> firstAt;  // percent -> ms since the start, first time reported
  for (auto _ : state) {
    orlinth::Data::reset();
    firstAt.clear();
    const auto t0 = Clock::now();
    auto data = std::make_shared<orlinth::Data>();
    orlinth::Data::instance = data;
    auto loader = std::dynamic_pointer_cast<orlinth::AssetLoader>(
        rt::Registry::instance().create(orlinth::Data::loaderClassName, {}));
    orlinth::Data::theLoader = loader;
    data->loader = loader;
    data->onProgress = [&](int percent) {
      firstAt.emplace(percent, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    data->loadAll();
    benchmark::DoNotOptimize(data.get());
  }
  const auto at = [&](int percent) { return firstAt.count(percent) ? firstAt[percent] : 0.0; };
  state.counters["parse_ms"] = at(5);
  state.counters["behaviors_ms"] = at(15) - at(5);
  state.counters["preload_ms"] = at(65) - at(15);
  state.counters["readers_ms"] = at(90) - at(65);
  state.counters["scenes_ms"] = at(100) - at(90);
  orlinth::Data::reset();
}

void minAndMedian(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_LaunchToFirstFrameHeadless)->UseManualTime()->Iterations(1)->Repetitions(kLaunches)->Apply(minAndMedian);
BENCHMARK(BM_LaunchToFirstFrameXvfb)->UseManualTime()->Iterations(1)->Repetitions(kLaunches)->Apply(minAndMedian);
BENCHMARK(BM_PreloadAgainstSingleThreadDecode)->UseManualTime()->Iterations(1)->Repetitions(kLaunches)->Apply(minAndMedian);
BENCHMARK(BM_WholeDataLoad)->Iterations(1)->Repetitions(kLaunches)->Apply(minAndMedian);
BENCHMARK_MAIN();
