#pragma once
// Reads scene 0 from the given .xml and .scn bytes as the engine does, then gives each region and terrain-region
// shape a body in a physics world, where a shape without area or a position beyond the physics' range would
// stop the program.
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "FuzzSupport.h"
#include "orlinth/models/Scene.h"
#include "platform/Assets.h"

namespace fuzz {

inline void readScene(const std::string& xml, const std::vector<uint8_t>& scn) {
  standInData();
  auto bytes = std::make_shared<std::vector<uint8_t>>(scn);
  orlinth::Scene::files() = {[&](const std::string&) -> std::optional<std::string> { return xml; },
                             [&](const std::string&) { return bytes; }};
  refusing([&] {
    orlinth::Scene scene(0, "fuzz");
    scene.load();
    b2World world(b2Vec2(0, 0));
    auto place = [&](double x, double y, const std::vector<std::shared_ptr<b2Shape>>& shapes) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(static_cast<float>(x), static_cast<float>(y));
      b2Body* body = world.CreateBody(&def);
      for (const auto& s : shapes) body->CreateFixture(s.get(), 1.0f);
    };
    if (scene.regions)
      for (const auto& [id, r] : *scene.regions) place(r->x, r->y, r->shapes);
    if (scene.terrainRegions)
      for (const auto& [id, t] : *scene.terrainRegions) place(t->x, t->y, t->shapes);
    world.Step(1.0f / 60, 3, 3);
  });
}

// The stand-in scene 0's files.
inline std::string standInSceneXml() { return platform::Assets::getText("assets/data/scene-0.xml").value_or(""); }
inline std::vector<uint8_t> standInSceneScn() {
  auto b = platform::Assets::getBytes("assets/data/scene-0.scn");
  return b ? std::vector<uint8_t>(b->begin(), b->end()) : std::vector<uint8_t>();
}

}  // namespace fuzz
