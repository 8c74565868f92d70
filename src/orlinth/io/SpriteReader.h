#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include "orlinth/io/AbstractReader.h"
#include "orlinth/models/actor/Animation.h"
#include "orlinth/models/actor/Sprite.h"

namespace orlinth {

// The closed outline of a "wireframe" terrain: its edges and the extent of its points, in physics units.
struct WireframeShape {
  std::vector<std::shared_ptr<b2EdgeShape>> edges;
  double width = 0;
  double height = 0;
};

// What createShape builds: a circle or polygon shape, a wireframe outline, or nothing.
struct CreatedShape {
  std::shared_ptr<b2Shape> shape;
  std::optional<WireframeShape> wireframe;
  bool empty() const { return !shape && !wireframe; }
};

// SpriteReader: reads the "sprite" elements of resources.xml into sprites, their animations and the animations'
// collision shapes; its statics build Box2D shapes for sprites, polygon regions and wireframe terrain.
class SpriteReader : public AbstractReader {
public:
  bool accepts(const std::string& type) const override { return type == "sprite"; }
  ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                   const pugi::xml_node& xml) override;
  AnimationPtr readAnimation(const pugi::xml_node& xml, const Sprite& sprite);
  // Boxes of the four-point "poly" shapes, by shape id (the frame size is not used).
  std::map<int, HitboxPtr> readSimpleShapes(const pugi::xml_node& xml, double frameWidth, double frameHeight);
  // Fixture definitions of every shape, by shape id.
  std::map<int, B2FixtureDefPtr> readShapes(const pugi::xml_node& xml, double frameWidth, double frameHeight);

  // Kinds "circle", "poly", "polyregion" and "wireframe"; `params` are the pieces of "data". Pixels in, physics
  // units out (Engine::physicsScale).
  static CreatedShape createShape(const std::string& shapeType, const std::vector<std::string>& params,
                                  double offsetX = 0, double offsetY = 0, double width = -1, double height = -1);
  // Whether the points turn the way Box2D expects (the first non-zero turn is positive).
  static bool CheckVertexDirection(const std::vector<b2Vec2>& vertices);
  // Reverses the points when the check fails; returns the check's result.
  static bool EnsureCorrectVertexDirection(std::vector<b2Vec2>& vertices);
  static void ReverseVertices(std::vector<b2Vec2>& vertices);
  static double getWidth(const std::vector<b2Vec2>& vertices);
  static double getHeight(const std::vector<b2Vec2>& vertices);
};

}  // namespace orlinth
