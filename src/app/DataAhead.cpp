/*
 * One record in a function's static passes from a load to the take that follows it: load() fills a
 * local copy and stores it whole at the end, and take() empties the record as it reads it. The
 * engine's globals carry the scale and image folder that load() set, and take() compares them,
 * with the stage size, to what was noted.
 */
#include "app/DataAhead.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Universal.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/EngineSettings.h"
#include "runtime/Trace.h"

namespace app {

namespace {

// What load() made and expected, for take().
struct Ahead {
  bool made = false;
  bool loaded = false;
  double scale = 0;
  std::string imageBase;
  int stageWidth = 0, stageHeight = 0;
  std::vector<rt::TraceRecord> traces;
};

Ahead& ahead() {
  static Ahead a;
  return a;
}

}  // namespace

void DataAhead::load(int width, int height) {
  using orlinth::EngineSettings;
  Ahead a;
  a.made = true;
  {
    rt::TraceDeferral held;
    try {
      const Universal::ScreenScale fit = Universal::screenScale(false, width, height, Universal::readEnabledScales());
      orlinth::Engine::SCALE = fit.scale;
      orlinth::Engine::IMG_BASE = fit.imageBase;
      a.scale = fit.scale;
      a.imageBase = fit.imageBase;
      a.stageWidth = EngineSettings::current.stageWidth;
      a.stageHeight = EngineSettings::current.stageHeight;
      orlinth::Data::get();
      a.loaded = true;
    } catch (...) {
      // Dropped by take(): the engine's own load meets the error and reports it where it always has.
    }
    a.traces = held.take();
  }
  // Stored after a failed load too, with loaded still false, so that take() resets the data.
  ahead() = std::move(a);
}

void DataAhead::take() {
  using orlinth::EngineSettings;
  Ahead a = std::exchange(ahead(), Ahead{});
  if (!a.made) return;
  // The scales are compared exactly: one that differs in its last bit drops the load.
  const bool asExpected = a.loaded && orlinth::Engine::SCALE == a.scale && orlinth::Engine::IMG_BASE == a.imageBase &&
                          EngineSettings::current.stageWidth == a.stageWidth &&
                          EngineSettings::current.stageHeight == a.stageHeight;
  if (!asExpected) {
    orlinth::Data::reset();
    return;
  }
  for (const rt::TraceRecord& record : a.traces) rt::emitTrace(record);
}

}  // namespace app
