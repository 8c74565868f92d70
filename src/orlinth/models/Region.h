#pragma once
// Region: an invisible area of the scene that keeps track of the actors inside it and tells scripts when one enters
// or leaves. With physics it is a body of sensor fixtures fed by the contact listener; without, a box mask that
// moving actors test. Holds the ids of the actors inside and the entries and exits not yet announced.
#include <memory>
#include <optional>
#include <vector>

#include "orlinth/models/Actor.h"
#include "platform/geom/Rectangle.h"

namespace orlinth {

class Region : public Actor {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Region";
  static constexpr int UNSET_ID = -1;

  // x, y: the top-left corner, physics units; shapes in physics units centred on the region's centre.
  static std::shared_ptr<Region> create(Engine* engine, double x, double y,
                                        const std::vector<std::shared_ptr<b2Shape>>& shapes,
                                        std::optional<platform::Rectangle> simpleBounds);
  Region(const ActorArgs& args, const std::vector<std::shared_ptr<b2Shape>>& shapes,
         std::optional<platform::Rectangle> simpleBounds);
  const rt::ClassInfo* classInfo() const override;

  bool containsActor(const Actor* actor) const;
  const rt::IntHashTable<int>& getContainedActors() const { return containedActors; }
  void addActor(Actor* actor);
  void removeActor(Actor* actor);
  void innerUpdate(double elapsed, bool flag) override;
  void follow(Actor* actor) override;
  double getWidth() const override { return regionWidth; }
  double getHeight() const override { return regionHeight; }
  bool isMouseOver() override;
  void setLocation(double x, double y) override;
  void resetSize() { setRegionSize(originalWidth, originalHeight); }
  void setRegionDiameter(double d) { setRegionSize(d, d); }
  void setRegionSize(double width, double height);

  bool isCircle = false;
  rt::IntHashTable<int> containedActors;
  std::shared_ptr<b2Shape> copy;
  std::optional<platform::Rectangle> simpleBounds;
  double regionWidth = 0, regionHeight = 0;
  double originalWidth = 0, originalHeight = 0;
  rt::ListPtr whenActorEntersListeners = rt::newList();
  rt::ListPtr whenActorExitsListeners = rt::newList();
  // Held weakly: an actor removed before the update is announced if it still exists.
  // Pending announcements; held strongly so that an actor removed before the next update is still announced.
  std::vector<std::shared_ptr<Actor>> justAdded;
  std::vector<std::shared_ptr<Actor>> justRemoved;

private:
  static ActorArgs argsFor(Engine* engine, double x, double y, const std::vector<std::shared_ptr<b2Shape>>& shapes,
                           const std::optional<platform::Rectangle>& simpleBounds);
};

using RegionPtr = std::shared_ptr<Region>;

}  // namespace orlinth
