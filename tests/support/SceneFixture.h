/*
 * Redirects the engine's scene-file and resource lookups to maps held by the fixture. The
 * installed lambdas search the maps at each call, so a test can add entries after construction,
 * before it loads a scene. The static helpers only build content, scn the tile-layer bytes and
 * sceneXml and layerXml the descriptions, which the test stores in the maps itself; addTileset
 * registers its set directly.
 */
#pragma once
// Small in-memory scene fixtures: scene files served from maps, and resources by id without the game data.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orlinth/Engine.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "orlinth/models/scene/Tileset.h"

struct SceneFixture {
  // The lambdas capture this, so the fixture must stay at one address while they are installed: a
  // copy would leave them reading the first object's maps.
  SceneFixture() {
    saved_ = orlinth::Scene::files();
    orlinth::Scene::files().text = [this](const std::string& id) -> std::optional<std::string> {
      auto it = texts.find(id);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    };
    orlinth::Scene::files().bytes = [this](const std::string& id) -> std::shared_ptr<std::vector<uint8_t>> {
      auto it = bytes.find(id);
      if (it == bytes.end()) return nullptr;
      // Hands out a fresh copy, so a reader that changes the bytes leaves the map as it was.
      return std::make_shared<std::vector<uint8_t>>(it->second);
    };
    orlinth::SceneAssets::overrides.resource = [this](int id) -> std::shared_ptr<orlinth::Resource> {
      auto it = resources.find(id);
      return it == resources.end() ? nullptr : it->second;
    };
    orlinth::SceneAssets::overrides.atlasActive = [](int) { return false; };
    orlinth::SceneAssets::overrides.image = [](const std::string&, const std::string&) { return nullptr; };
    orlinth::Engine::SCALE = 1;
  }
  ~SceneFixture() {
    orlinth::Scene::files() = saved_;
    orlinth::SceneAssets::overrides = {};
  }

  // A tileset of `count` plain tiles (ids 0 ..), tile `animated` with two frames when given.
  std::shared_ptr<orlinth::Tileset> addTileset(int id, int count, int animated = -1, int solid = -1) {
    // The set is created empty because each tile is constructed with a raw pointer back to it.
    auto set = std::make_shared<orlinth::Tileset>(id, 0, "Tiles", 4, 2, 32, 32, std::vector<orlinth::TilePtr>{});
    for (int i = 0; i < count; ++i) {
      std::vector<int> durations = i == animated ? std::vector<int>{100, 100} : std::vector<int>{100};
      set->tiles.push_back(std::make_shared<orlinth::Tile>(i, i == solid ? 0 : -1, "", i, durations, nullptr,
                                                           nullptr, set.get()));
    }
    set->setupTilesheet();
    resources[id] = set;
    return set;
  }

  // Big-endian tile-layer file: blocks of (layer id, z order, runs of (autotile, tileset, tile, count)).
  struct Run {
    int autotile, tileset, tile, count;
  };
  struct Block {
    int id, z;
    std::vector<Run> runs;
    // A value of 0 or more is written as the block's length in place of the computed one, so a
    // test can make a header that disagrees with the body.
    int lengthOverride = -1;
  };
  // All block lengths come first, as 32-bit values, then the block bodies in the same order. A
  // block with one run has length 8 + 8 = 16, so a file of just that block is 4 + 16 = 20 bytes.
  // No blocks give an empty vector.
  static std::vector<uint8_t> scn(const std::vector<Block>& blocks) {
    std::vector<uint8_t> head, body;
    auto put32 = [](std::vector<uint8_t>& out, int32_t v) {
      for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> s) & 0xFF));
    };
    // Keeps the low 16 bits: 300 becomes 01 2C, and -1 becomes FF FF.
    auto put16 = [](std::vector<uint8_t>& out, int v) {
      out.push_back(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
      out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF));
    };
    for (const auto& b : blocks) {
      put32(head, b.lengthOverride >= 0 ? b.lengthOverride : static_cast<int>(8 + 8 * b.runs.size()));
      put32(body, b.id);
      put32(body, b.z);
      for (const auto& r : b.runs) {
        put16(body, r.autotile);
        put16(body, r.tileset);
        put16(body, r.tile);
        put16(body, r.count);
      }
    }
    head.insert(head.end(), body.begin(), body.end());
    return head;
  }

  // A scene description with the given header values and layer elements.
  static std::string sceneXml(int depth, int width, int height, int tilew, int tileh, const std::string& layers,
                              const std::string& extra = "") {
    // The strings go in unescaped. The extra text lands inside the scene tag, so it must be
    // attributes that start with a space.
    return "<scene depth=\"" + std::to_string(depth) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" tilew=\"" + std::to_string(tilew) + "\" tileh=\"" + std::to_string(tileh) +
           "\" gravx=\"0\" gravy=\"10\"" + extra + "><actors/><snippets/><joints/><regions/><terrainRegions/>"
           "<terrain/><layers>" + layers + "</layers><atlases retainAtlases=\"true\"/></scene>";
  }
  static std::string layerXml(int id, const std::string& name, int order, const std::string& blend = "normal") {
    return "<layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" order=\"" + std::to_string(order) +
           "\" scrollFactorX=\"1\" scrollFactorY=\"1\" opacity=\"50\" blendMode=\"" + blend + "\"/>";
  }

  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<uint8_t>> bytes;
  std::map<int, std::shared_ptr<orlinth::Resource>> resources;

private:
  // The file hooks as they were before construction, put back by the destructor.
  orlinth::Scene::FileSource saved_;
};
