#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/b2_joint.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include "platform/geom/Rectangle.h"

namespace orlinth {

// A region read from a scene: its shapes (physics) or simple bounds (without physics), position in physics units.
class RegionDef {
public:
  RegionDef(std::vector<std::shared_ptr<b2Shape>> shapes_, int ID_, std::string name_, double x_, double y_,
            int shapeID_ = 0, std::optional<platform::Rectangle> simpleBounds_ = std::nullopt)
      : x(x_), y(y_), shapes(std::move(shapes_)), simpleBounds(simpleBounds_), name(std::move(name_)), ID(ID_),
        shapeID(shapeID_) {}
  double x, y;
  std::vector<std::shared_ptr<b2Shape>> shapes;
  std::optional<platform::Rectangle> simpleBounds;
  std::string name;
  int ID;
  int shapeID;
};

// A terrain region read from a scene: solid shapes with a group and a fill colour (0xRRGGBB, not clamped).
class TerrainDef {
public:
  TerrainDef(std::vector<std::shared_ptr<b2Shape>> shapes_, int ID_, std::string name_, double x_, double y_,
             int groupID_, int fillColor_)
      : x(x_), y(y_), shapes(std::move(shapes_)), groupID(groupID_), fillColor(fillColor_), name(std::move(name_)),
        ID(ID_) {}
  double x, y;
  std::vector<std::shared_ptr<b2Shape>> shapes;
  int groupID;
  int fillColor;
  std::string name;
  int ID;
};

// A terrain outline read from a scene: its edge shapes, position in physics units and extent.
class Wireframe {
public:
  Wireframe(double x_, double y_, double width_, double height_, std::vector<std::shared_ptr<b2Shape>> shape_)
      : x(x_), y(y_), shape(std::move(shape_)), width(width_), height(height_) {}
  double x, y;
  std::vector<std::shared_ptr<b2Shape>> shape;  // the outline's edges
  void* shape2 = nullptr;                         // never set from a scene
  double width, height;
};

// A joint between two placed actors, as read: the Box2D kind (revolute, prismatic/line or distance) and its values,
// stored without conversion. actor2 -1 holds the joint to the world's ground body.
struct SceneJointDef {
  b2JointType type = e_unknownJoint;
  int ID = 0;
  int actor1 = 0;
  int actor2 = 0;
  bool collideConnected = false;
  // Distance joints.
  double dampingRatio = 0, frequencyHz = 0;
  // Hinge and sliding joints.
  bool enableLimit = false, enableMotor = false;
  double lower = 0, upper = 0;  // lowerAngle/upperAngle or lowerTranslation/upperTranslation
  double maxMotorTorque = 0, maxMotorForce = 0, motorSpeed = 0;
  b2Vec2 localAxisA{1, 0};
};

using RegionDefPtr = std::shared_ptr<RegionDef>;
using TerrainDefPtr = std::shared_ptr<TerrainDef>;
using WireframePtr = std::shared_ptr<Wireframe>;
using SceneJointDefPtr = std::shared_ptr<SceneJointDef>;

}  // namespace orlinth
