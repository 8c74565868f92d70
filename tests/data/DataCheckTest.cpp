// The data check: every id that the game data refers to exists, the build output holds every file
// that the manifest and the preload table name, and the data builder is deterministic and reports
// damaged sources by file.
#include <gtest/gtest.h>

#include "ToolRun.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "scripts/MyAssetsTable.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;
using scripts::MyAssetsTable;
using scripts::PreloadKind;

namespace {

using datatest::run;
using datatest::RunResult;
using datatest::slurp;

// Sources are read from here and build output from kBuild. Several tests compare one against the
// other, so the two roots must not be mixed up.
const fs::path kData = fs::path(FD_SOURCE_DIR) / "data";
const fs::path kBuild = fs::path(FD_BUILD_DIR);
const fs::path kTool = kBuild / "tools" / "databuild";

// The check inside is an EXPECT because gtest's ASSERT macros only work in functions that return
// void. A file that fails to parse is reported by name, and the caller goes on with whatever the
// document holds.
pugi::xml_document loadXml(const fs::path& p) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_file(p.c_str());
  EXPECT_TRUE(r) << p << ": " << r.description();
  return doc;
}

struct PngSize {
  int width = 0, height = 0;
};

// Width and height from the IHDR chunk; 0 x 0 when the file is no PNG.
PngSize pngSize(const fs::path& p) {
  std::string b = slurp(p);
  // The 24 bytes needed are the 8 of the signature, 4 of the chunk length, 4 of the chunk name
  // IHDR, then 4 each for width and height. The length test comes first, so the reads at 16 to 23
  // below stay inside the string.
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {};
  // PNG stores numbers with the highest byte first. Each char goes through uint8_t so that a byte
  // of 0x80 or more does not turn negative and spill into the other bits. The bytes 00 00 02 20
  // give 2 * 256 + 32 = 544.
  auto be32 = [&](size_t at) {
    return (static_cast<uint8_t>(b[at]) << 24) | (static_cast<uint8_t>(b[at + 1]) << 16) |
           (static_cast<uint8_t>(b[at + 2]) << 8) | static_cast<uint8_t>(b[at + 3]);
  };
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// Keyed by id, so when an id appears on two lines the later line holds. Looking up an absent id
// with operator[] adds a record of two empty strings, which then fails any comparison with a real
// type.
struct Manifest {
  std::map<std::string, std::pair<std::string, std::string>> records;  // id -> (path, type)
};

Manifest readManifest(const fs::path& p) {
  Manifest m;
  std::istringstream lines(slurp(p));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "id\tpath\ttype");
  while (std::getline(lines, line)) {
    // For "assets/data/game.xml", a tab, the same path, a tab and "TEXT", t1 is 20 and t2 is 41:
    // the id is the first 20 characters, the path the 20 from position 21, and the type everything
    // from position 42.
    auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    m.records[line.substr(0, t1)] = {line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)};
  }
  return m;
}

// The game data as the builder saw it: resources by id and tag, groups, shapes, behaviours.
class GameData : public ::testing::Test {
protected:
  // Runs once before the fixture's tests, so that a build that was never made is reported with a
  // hint on how to make it.
  static void SetUpTestSuite() {
    ASSERT_TRUE(fs::exists(kBuild / "manifest")) << "build the assets first (cmake --build)";
  }

  // gtest makes a new fixture object for each test, so all of this is loaded again every time. A
  // test may therefore use operator[] on the maps, which can add entries, without affecting the
  // next one.
  void SetUp() override {
    resourcesDoc = loadXml(kBuild / "assets/data/resources.xml");
    gameDoc = loadXml(kBuild / "assets/data/game.xml");
    behaviorsDoc = loadXml(kData / "behaviors.xml");
    // Comments and other non-element nodes are skipped. An id used twice keeps only its last
    // element here, which is why the uniqueness test walks the document and not this map.
    for (pugi::xml_node el : resourcesDoc.document_element().children())
      if (el.type() == pugi::node_element) resources[el.attribute("id").as_int()] = el;
    // These group ids are accepted without game.xml having to declare them; the declared ones are
    // added to them.
    for (int id : {-2, 0, 1, 2, 3}) groups.insert(id);
    for (pugi::xml_node g : gameDoc.document_element().child("groups").children()) groups.insert(g.attribute("id").as_int());
    for (pugi::xml_node s : gameDoc.document_element().child("collisions").children()) shapes.insert(s.attribute("id").as_int());
    for (pugi::xml_node f : gameDoc.document_element().child("autotileFormats").children())
      autotiles.insert(f.attribute("id").as_int());
    for (pugi::xml_node b : behaviorsDoc.document_element().children()) behaviors.insert(b.attribute("id").as_int());
    manifest = readManifest(kBuild / "manifest");
  }

  // An unknown id gives an empty string, so comparing the result with a tag name checks in one
  // step that the resource exists and that it is of the right kind.
  std::string tagOf(int id) const {
    auto it = resources.find(id);
    return it == resources.end() ? "" : it->second.name();
  }

  // Behaviour attachments of a "snippets" element.
  void expectBehaviorsExist(pugi::xml_node snippets, const std::string& where) {
    // A holder without a "snippets" element passes a null node, whose children are an empty range,
    // so nothing is checked and nothing fails.
    for (pugi::xml_node b : snippets.children())
      EXPECT_TRUE(behaviors.count(b.attribute("id").as_int())) << where << " attaches unknown behaviour " << b.attribute("id").value();
  }

  // The documents own the nodes. The values in resources are only handles into resourcesDoc, so
  // that document has to live as long as the map and must not be reloaded while the map is in use.
  pugi::xml_document resourcesDoc, gameDoc, behaviorsDoc;
  std::map<int, pugi::xml_node> resources;
  std::set<int> groups, shapes, autotiles, behaviors;
  Manifest manifest;
};

TEST_F(GameData, ResourceIdsAreUniqueAndEveryReferenceNamesSomethingThatExists) {
  std::set<int> seen;
  for (pugi::xml_node el : resourcesDoc.document_element().children()) {
    if (el.type() != pugi::node_element) continue;
    const int id = el.attribute("id").as_int();
    // insert() returns false in its second member when the id was there already. The filled set is
    // used again at the end of the test as the full list of resource ids.
    EXPECT_TRUE(seen.insert(id).second) << "resource id " << id << " is used twice";
    const std::string tag = el.name();
    if (tag == "actor") {
      EXPECT_EQ(tagOf(el.attribute("sprite").as_int()), "sprite") << "actor " << id << " names a sprite that is not there";
      EXPECT_TRUE(groups.count(el.attribute("gid").as_int())) << "actor " << id << " is in an unknown group";
      expectBehaviorsExist(el.child("snippets"), "actor " + std::to_string(id));
      const std::string sheet = el.attribute("eventsnippetid").value();
      // A missing attribute and a negative number both mean that the actor has no event sheet. The
      // empty string must be ruled out first, because std::stoi throws on it.
      if (!sheet.empty() && std::stoi(sheet) >= 0) {
        EXPECT_TRUE(behaviors.count(std::stoi(sheet))) << "actor " << id << " has an unknown event sheet " << sheet;
      }
    } else if (tag == "sprite") {
      for (pugi::xml_node anim : el.children())
        for (pugi::xml_node shape : anim.children()) {
          const int gid = shape.attribute("gid").as_int();
          // The value -1000 is accepted for a shape although it is not in the set of groups; any
          // other value must name a known group.
          EXPECT_TRUE(gid == -1000 || groups.count(gid)) << "sprite " << id << " has a shape in unknown group " << gid;
        }
    } else if (tag == "tileset") {
      for (pugi::xml_node tile : el.children()) {
        const int shape = tile.attribute("collision").as_int();
        // A negative value refers to no shape. A tile without the attribute reads as 0, so shape 0
        // then has to exist.
        EXPECT_TRUE(shape < 0 || shapes.count(shape)) << "tileset " << id << " tile uses unknown shape " << shape;
        // The attribute is optional. Without this test a tile that lacks it would read as format 0
        // and be checked against the declared formats.
        if (tile.attribute("autotile")) {
          EXPECT_TRUE(autotiles.count(tile.attribute("autotile").as_int())) << "tileset " << id << " names an unknown autotile format";
        }
      }
    }
  }
  for (pugi::xml_node pair : gameDoc.document_element().child("cgroups").children()) {
    EXPECT_TRUE(groups.count(pair.attribute("g1").as_int())) << "collision pair names group " << pair.attribute("g1").value();
    EXPECT_TRUE(groups.count(pair.attribute("g2").as_int())) << "collision pair names group " << pair.attribute("g2").value();
  }
  // The atlas that holds everything lists every resource, and nothing else.
  std::set<int> members;
  for (pugi::xml_node atlas : gameDoc.document_element().child("atlases").children()) {
    std::string list = atlas.attribute("members").value();
    // Stops the test here because back() on an empty string is undefined.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), ',') << "the member list ends with a comma";
    std::stringstream ss(list);
    // getline yields no empty piece after the final comma: "3,7," gives "3" and "7". Two commas in
    // a row would give an empty piece, on which std::stoi throws.
    for (std::string piece; std::getline(ss, piece, ',');) {
      const int id = std::stoi(piece);
      EXPECT_TRUE(resources.count(id)) << "atlas " << atlas.attribute("id").value() << " lists missing resource " << id;
      members.insert(id);
    }
  }
  // The members were gathered over all atlases, so this compares their union with the ids in
  // resources.xml. A resource that no atlas lists fails here, as does a listed id that does not
  // exist.
  EXPECT_EQ(members, seen);
}

// Things the scripts ask the data for by id or by name, which no other check sees.
TEST_F(GameData, WhatTheScriptsAskForByIdOrNameIsThere) {
  struct Actor {
    int id;
    const char* name;
    int group;  // -1: any
  };
  for (const Actor& a : {Actor{370, "PassingEmpShot", 7}, Actor{259, "PassingPierceShot", 7},
                         Actor{918, "BannerFrame", -1}, Actor{92, "EmergencyCallStrike", -1}}) {
    // An ASSERT, so that the lookups below run only for an id that is in the map and is an actor.
    ASSERT_EQ(tagOf(a.id), "actor") << a.name;
    EXPECT_STREQ(resources[a.id].attribute("name").value(), a.name);
    if (a.group >= 0) {
      EXPECT_EQ(resources[a.id].attribute("gid").as_int(), a.group) << a.name;
    }
  }
  // The strike has a group of its own, so that no shot listener counts it as a shot first.
  EXPECT_NE(resources[92].attribute("gid").as_int(), 4);
  std::set<std::string> sounds;
  // Both tags go into one set of names, so a name is found whether its element is a sound or
  // music.
  for (const auto& [id, el] : resources)
    if (std::string(el.name()) == "sound" || std::string(el.name()) == "music") sounds.insert(el.attribute("name").value());
  for (const char* name : {"Thunder 01", "Thunder 02", "Thunder 03"}) EXPECT_TRUE(sounds.count(name)) << name;
  // The knight's stance changes play their own animations.
  ASSERT_EQ(tagOf(1022), "actor");
  // The actor only names its sprite; the animations are children of that sprite's element. If the
  // sprite were missing, the lookup would give a null node without children, and both names below
  // would be reported.
  const int knight = resources[1022].attribute("sprite").as_int();
  std::set<std::string> animations;
  for (pugi::xml_node anim : resources[knight].children()) animations.insert(anim.attribute("name").value());
  for (const char* name : {"shield_sword", "sword_shield"}) EXPECT_TRUE(animations.count(name)) << name;
}

TEST_F(GameData, ScenesAreTheGamesFifteenAndTheirFilesReferToExistingThings) {
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "Combat Scene"}, {1, "JumpGate Store Scene"}, {3, "Died"}, {4, "Start Menu"}, {5, "Logo"},
      {6, "WON_end"}, {7, "ship select screen"}, {8, "Enter BOSS"}, {9, "Intro Lore"}, {10, "Intro lore 2"},
      {11, "ManualScene"}, {12, "Tutorial"}, {13, "Tutorial END"}, {14, "Credits_Thanks"}, {15, "Vuza di Ridevova"}};
  pugi::xml_document scenes = loadXml(kData / "scenes.xml");
  std::vector<std::pair<int, std::string>> found;
  for (pugi::xml_node s : scenes.document_element().children())
    found.emplace_back(s.attribute("id").as_int(), s.attribute("name").value());
  // Compares the vectors element by element, so the order in scenes.xml counts as well as the ids
  // and names. Id 2 is absent from the list: a scene with that id would fail the test until it is
  // added above.
  EXPECT_EQ(found, expected);

  for (const auto& [id, name] : expected) {
    const fs::path scene = kData / ("scene-" + std::to_string(id) + ".xml");
    if (!fs::exists(scene)) continue;  // the scene's files are added with the scene
    pugi::xml_document doc = loadXml(scene);
    pugi::xml_node root = doc.document_element();
    const std::string where = scene.filename().string();
    // A placement's "id" is the actor type it shows. tagOf makes this fail both for an id that is
    // unknown and for one that belongs to another kind of resource.
    for (pugi::xml_node placement : root.child("actors").children())
      EXPECT_EQ(tagOf(placement.attribute("id").as_int()), "actor") << where << " places unknown actor type " << placement.attribute("id").value();
    for (pugi::xml_node layer : root.child("layers").children("background"))
      EXPECT_EQ(tagOf(layer.attribute("rid").as_int()), "background") << where << " shows unknown background " << layer.attribute("rid").value();
    expectBehaviorsExist(root.child("snippets"), where);
    const std::string sheet = root.attribute("eventsnippetid").value();
    if (!sheet.empty() && std::stoi(sheet) >= 0) {
      EXPECT_TRUE(behaviors.count(std::stoi(sheet))) << where << " has an unknown event sheet " << sheet;
    }
  }
}

TEST_F(GameData, EveryResourceOfThePreloadTableIsInResourcesXmlWithTheSameAnimations) {
  // Indexed by the numeric value of the step's kind, so the order here has to follow the order of
  // the enumerators. Nothing has no tag and is skipped before the lookup.
  const char* tags[] = {"sprite", "font", "tileset", "background"};
  for (const auto& step : MyAssetsTable::steps()) {
    if (step.kind == PreloadKind::Nothing) continue;
    const std::string want = tags[static_cast<int>(step.kind)];
    ASSERT_EQ(tagOf(step.resourceID), want) << "resources.xml lacks " << want << " " << step.resourceID;
    // Only sprites have animations to compare; for the other kinds the tag check above is the
    // whole test.
    if (step.kind != PreloadKind::Sprite) continue;
    std::vector<int> animations;
    for (pugi::xml_node anim : resources[step.resourceID].children()) animations.push_back(anim.attribute("id").as_int());
    // The order of the animations in the XML does not matter. The table's list is compared as it
    // stands, so it has to be in ascending order.
    std::sort(animations.begin(), animations.end());
    EXPECT_EQ(animations, step.animations) << "sprite " << step.resourceID;
  }
}

TEST_F(GameData, EveryFileTheManifestNamesIsInTheBuildOutputWithItsKind) {
  for (const auto& [id, record] : manifest.records) {
    EXPECT_TRUE(fs::is_regular_file(kBuild / record.first)) << id << " -> " << record.first << " is missing";
    // The id of each record is the same string as its path, which lets the other tests look files
    // up by their path.
    EXPECT_EQ(id, record.first);
  }
  // What the engine asks for by fixed name.
  for (const char* id : {"assets/data/game.xml", "assets/data/resources.xml", "assets/data/scenes.xml",
                         "assets/data/behaviors.xml", "assets/graphics/default-font.fnt"})
    EXPECT_EQ(manifest.records[id].second, "TEXT") << id;
  EXPECT_EQ(manifest.records["assets/graphics/default-font.png"].second, "IMAGE");
  // Every file of the preload, in every scale folder the build writes.
  for (const char* folder : {"1x", "2x"})
    for (const auto& step : MyAssetsTable::steps())
      for (const auto& file : step.files()) {
        const std::string id = scripts::PreloadStep::path(folder, file);
        // Stops at the first file that is not recorded, before operator[] below could add an empty
        // record for it.
        ASSERT_TRUE(manifest.records.count(id)) << id << " is not in the manifest";
        EXPECT_EQ(manifest.records[id].second, file.isText ? "TEXT" : "IMAGE") << id;
      }
  // Every sound, under the folder its kind says.
  for (const auto& [id, el] : resources) {
    const std::string tag = el.name();
    if (tag != "sound" && tag != "music") continue;
    // The "stream" attribute decides the folder and the type, not the tag. A "sound" element with
    // id 12 and stream="true" is expected as assets/music/sound-12.ogg of type MUSIC.
    const bool music = std::string(el.attribute("stream").value()) == "true";
    const std::string path = std::string(music ? "assets/music/" : "assets/sfx/") + "sound-" + std::to_string(id) + ".ogg";
    ASSERT_TRUE(manifest.records.count(path)) << path;
    EXPECT_EQ(manifest.records[path].second, music ? "MUSIC" : "SOUND");
    // Every Ogg page starts with these four bytes, so an empty file or one in another format under
    // the .ogg name fails.
    EXPECT_EQ(slurp(kBuild / path).substr(0, 4), "OggS") << path;
  }
}

TEST_F(GameData, ImagesHaveTheDeclaredGridAtTheirScale) {
  const std::pair<const char*, double> folders[] = {{"1x", 1.0}, {"2x", 2.0}};
  for (const auto& [id, el] : resources) {
    if (std::string(el.name()) != "sprite") continue;
    for (pugi::xml_node anim : el.children()) {
      const int across = anim.attribute("across").as_int(), down = anim.attribute("down").as_int();
      // The declared width and height are those of the whole sheet, so dividing by the grid gives
      // one frame. The divisors across and down must be at least 1.
      const int frameW = anim.attribute("width").as_int() / across, frameH = anim.attribute("height").as_int() / down;
      for (const auto& [folder, factor] : folders) {
        const fs::path png = kBuild / "assets/graphics" / folder /
                             ("sprite-" + std::to_string(id) + "-" + anim.attribute("id").value() + ".png");
        const PngSize size = pngSize(png);
        // The frame is scaled and rounded first and then multiplied by the grid, so that every
        // frame has a whole number of pixels. A sheet 96 wide with 3 across has frames of 32; at
        // 2x a frame is 64 and the sheet 192. An image that is no PNG measures 0 x 0 and fails.
        EXPECT_EQ(size.width, across * static_cast<int>(std::lround(frameW * factor))) << png;
        EXPECT_EQ(size.height, down * static_cast<int>(std::lround(frameH * factor))) << png;
      }
    }
  }
  for (const auto& [folder, factor] : folders) {
    const PngSize tiles = pngSize(kBuild / "assets/graphics" / folder / "tileset-43.png");
    const pugi::xml_node ts = resources[43];
    // For the tileset "tw" and "th" are the size of one tile, so here the sheet is the grid times
    // the tile, the reverse of the division used for sprites.
    EXPECT_EQ(tiles.width, static_cast<int>(ts.attribute("across").as_int() * ts.attribute("tw").as_int() * factor));
    EXPECT_EQ(tiles.height, static_cast<int>(ts.attribute("down").as_int() * ts.attribute("th").as_int() * factor));
    const PngSize bg = pngSize(kBuild / "assets/graphics" / folder / "background-402-0.png");
    // The background is 544 x 336 at 1x and so 1088 x 672 at 2x.
    EXPECT_EQ(bg.width, static_cast<int>(544 * factor));
    EXPECT_EQ(bg.height, static_cast<int>(336 * factor));
  }
}

TEST_F(GameData, FontDescriptionsParseAndTheirGlyphsLieOnTheirPage) {
  // The default font exists once, outside the scale folders. The fonts of the preload table are
  // added in both scales.
  std::vector<fs::path> descriptions{kBuild / "assets/graphics/default-font.fnt"};
  for (int id : MyAssetsTable::idsOf(PreloadKind::Font))
    for (const char* folder : {"1x", "2x"})
      descriptions.push_back(kBuild / "assets/graphics" / folder / ("font-" + std::to_string(id) + ".fnt"));
  for (const fs::path& fnt : descriptions) {
    pugi::xml_document doc = loadXml(fnt);
    pugi::xml_node chars = doc.child("font").child("chars");
    ASSERT_TRUE(chars) << fnt << " has no font/chars";
    // The page image is expected beside the description under the same name, so font-5.fnt would
    // go with font-5.png.
    fs::path page = fnt;
    page.replace_extension(".png");
    const PngSize size = pngSize(page);
    ASSERT_GT(size.width, 0) << page;
    int count = 0, tallest = 0;
    bool hasA = false;
    for (pugi::xml_node c : chars.children("char")) {
      ++count;
      hasA |= c.attribute("id").as_int() == 'A';
      // The right and lower edges may touch the page's border but not pass it: a glyph at x 250
      // with width 6 fits a page 256 wide, and width 7 does not.
      EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), size.width) << fnt;
      EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), size.height) << fnt;
      tallest = std::max(tallest, c.attribute("height").as_int());
    }
    EXPECT_GE(count, 95) << fnt;
    EXPECT_TRUE(hasA) << fnt;
    // Glyphs of size zero pass the edge checks above, so this catches a font in which every glyph
    // is empty.
    EXPECT_GT(tallest, 4) << fnt;
  }
}

// Builds the data into a fresh folder; the folder is removed with the object.
struct ScratchBuild {
  fs::path dir;
  RunResult result;
  explicit ScratchBuild(const std::string& name, const fs::path& data = kData) {
    // The process id keeps test processes that run at the same time apart, and the name keeps
    // apart two builds inside one process.
    dir = fs::temp_directory_path() / ("fd-databuild-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The result is stored and not checked here, because some tests expect the builder to fail.
    result = run(kTool.string() + " --data " + data.string() + " --out " + dir.string());
  }
  ~ScratchBuild() { fs::remove_all(dir); }
};

TEST(DataBuilder, TheSameSourcesGiveTheSameBytes) {
  ASSERT_TRUE(fs::exists(kTool));
  ScratchBuild a("a"), b("b");
  ASSERT_EQ(a.result.status, 0) << a.result.output;
  ASSERT_EQ(b.result.status, 0) << b.result.output;
  const std::string manifest = slurp(a.dir / "manifest");
  // With equal manifests, the loop over the records of the first build also covers every file that
  // the second one recorded.
  ASSERT_EQ(manifest, slurp(b.dir / "manifest"));
  // The scene builder adds its files to the build's manifest afterwards; every record of ours must be there.
  const std::string built = slurp(kBuild / "manifest");
  std::istringstream lines(manifest);
  // The newline is added before the search so that a record cannot match as the beginning of a
  // longer line.
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(built.find(line + "\n"), std::string::npos) << line << ": the build's assets are stale";
  int compared = 0;
  for (const auto& [id, record] : readManifest(a.dir / "manifest").records) {
    ASSERT_EQ(slurp(a.dir / record.first), slurp(b.dir / record.first)) << record.first << " differs between two builds";
    ++compared;
  }
  // Guards the loop above: with an empty or nearly empty manifest it would compare next to nothing
  // and still pass.
  EXPECT_GT(compared, 2000);
}

TEST(DataBuilder, DamagedSourcesStopTheBuildWithTheFileAndTheFault) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(std::string&)> damage;
    const char* message;
    const char* named = nullptr;  // the file the message names, when not the damaged one (a part is read merged)
  };
  auto replace = [](const std::string& from, const std::string& to) {
    // The strings are captured by value because the returned function runs after this call has
    // ended. Only the first match is replaced. When the text is not found, the ASSERT leaves just
    // this function; the sources then stay undamaged and the case goes on with them.
    return [from, to](std::string& text) {
      auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
  };
  const Case cases[] = {
      {"truncated", "resources.xml", [](std::string& t) { t.resize(t.size() / 2); }, "resources.xml: line"},
      {"no-across", "resources.xml", replace(" across=\"", " acrosss=\""), "attribute \"across\" is missing"},
      {"bad-grid", "resources.xml", replace("numframes=\"1\" across=\"1\"", "numframes=\"5\" across=\"1\""),
       "does not fit a grid"},
      {"twice", "resources.xml", replace("<sprite id=\"7\"", "<sprite id=\"3\""), "id 3 is used by two resources"},
      {"no-face", "resources.xml", replace("face=\"DejaVuSans-Bold\"", "face=\"NoSuchFace\""), "NoSuchFace.ttf is missing"},
      {"no-scales", "game.xml",
       [](std::string& t) {
         // Changes the last letter, at offset 12 of the 13, in every occurrence. Opening and
         // closing tags stay alike, so the file is still well-formed XML and the builder gets as
         // far as missing the element. The loop ends because a changed name no longer matches.
         for (auto at = t.find("desktopScales"); at != std::string::npos; at = t.find("desktopScales")) t[at + 12] = 'z';
       },
       "element \"desktopScales\" is missing"},
      {"scene", "scene-99.xml", [](std::string& t) { t = "<scene><actors></scene>"; }, "scene-99.xml: line 1"},
      {"comic", "resources/story.xml", replace("scenes=\"hail|", "scenes=\"hale|"),
       "a scene the builder does not draw: hale", "resources.xml: sprite 9304 animation 1"},
  };
  for (const Case& c : cases) {
    const fs::path data = fs::temp_directory_path() / ("fd-damaged-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::copy(kData, data, fs::copy_options::recursive);
    // A file that is not among the sources starts out as empty text, so a case can also add a new
    // file.
    std::string text = fs::exists(data / c.file) ? slurp(data / c.file) : "";
    c.damage(text);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the builder starts.
    std::ofstream(data / c.file, std::ios::binary | std::ios::trunc) << text;
    {
      ScratchBuild build(c.name, data);
      EXPECT_EQ(build.result.status, 1) << c.name << ": " << build.result.output;
      EXPECT_NE(build.result.output.find(c.message), std::string::npos) << c.name << ": " << build.result.output;
      // A fault in a part may be reported under another file, because the parts are merged before
      // they are read: damage to resources/story.xml is named as resources.xml.
      EXPECT_NE(build.result.output.find(c.named ? c.named : c.file), std::string::npos) << c.name << ": " << build.result.output;
    }
    fs::remove_all(data);
  }
}

}  // namespace
