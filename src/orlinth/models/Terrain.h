#pragma once
// Terrain: a solid, static area of the scene in an actor group, with a fill colour: a static body whose fixtures
// actors touch through ordinary contacts. Owns nothing beyond its actor part; never stepped or drawn as an actor.
#include <memory>
#include <vector>

#include "orlinth/models/Actor.h"

namespace orlinth {

class Terrain : public Actor {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Terrain";
  static constexpr int UNSET_ID = -1;

  // x, y: the top-left corner, physics units. Without physics there is no body; the terrain then only keeps its
  // records (sizes stay 0).
  static std::shared_ptr<Terrain> create(Engine* engine, double x, double y,
                                         const std::vector<std::shared_ptr<b2Shape>>& shapes, int groupID,
                                         int fillColor = 0);
  Terrain(const ActorArgs& args, const std::vector<std::shared_ptr<b2Shape>>& shapes, int fillColor);
  const rt::ClassInfo* classInfo() const override;

  int getFillColor() const { return fillColor; }
  double getWidth() const override { return regionWidth; }
  double getHeight() const override { return regionHeight; }
  void setLocation(double x, double y) override;
  void follow(Actor* actor) override;
  void resetSize() { setRegionSize(originalWidth, originalHeight); }
  void setRegionDiameter(double d) { setRegionSize(d, d); }
  void setRegionSize(double width, double height);

  bool isCircle = false;
  int fillColor = 0;
  std::shared_ptr<b2Shape> copy;
  double originalWidth = 0, originalHeight = 0;
  double regionWidth = 0, regionHeight = 0;
};

using TerrainPtr = std::shared_ptr<Terrain>;

}  // namespace orlinth
