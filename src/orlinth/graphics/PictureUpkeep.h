#pragma once
// PictureUpkeep: keeps in memory the pictures that can be drawn soon. When a scene is loaded it begins a new use
// period and, with a window, has the pictures its actors show (their current animations) decoded on the
// background workers ahead of their first frame; a second later, the pictures from files that nothing drew or
// read since the scene began let go of their pixels and textures (BitmapData::releaseUnused), to be made again
// from their files on next use. It owns nothing but that moment.

namespace orlinth {

class Engine;

class PictureUpkeep {
public:
  // How long after a scene's load the pictures it did not use are let go, ms of the engine's clock.
  static constexpr double RELEASE_AFTER_MS = 1000;

  // The engine has loaded a scene (its actors made) at `now`, ms.
  static void sceneLoaded(const Engine& engine, double now);
  // Once a frame: lets the unused pictures go when their moment has come.
  static void frame(double now);
};

}  // namespace orlinth
