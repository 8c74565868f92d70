#pragma once
// DataAhead: the game data loaded while the window opens (platform::Lib::whileWindowOpens), for the screen the
// window is asked for, so that the engine's first call for the data finds it loaded. Before the engine is made,
// take() keeps it only when the screen came out as the load expected (the same scale, image folder and stage
// size); otherwise, and when the load failed, the load is dropped and the engine loads the data itself, as it
// does with no load ahead, errors included. The load's traces are held back until take() keeps it, so they come
// where the engine's own load would have made them. One load at a time; its state is the program's.
namespace app {

class DataAhead {
public:
  // Loads the data for a window of width x height pixels (on the calling thread), with Engine::SCALE and
  // Engine::IMG_BASE set to what that screen gives. Nothing else may use the game data meanwhile.
  static void load(int width, int height);
  // Once load() has returned: keeps its data when the screen is as it expected (and sends its traces), else
  // drops it (orlinth::Data::reset). Nothing when no load was made since the last take().
  static void take();
};

}  // namespace app
