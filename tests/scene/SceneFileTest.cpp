// The scene loader: the tile-layer file, the layer elements, and damaged or inconsistent scene files.
#include <gtest/gtest.h>

#include "../support/AssetLibraryStub.h"
#include "SceneFixture.h"
#include "orlinth/Data.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorInstance.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/scene/Layer.h"
#include "platform/Assets.h"
#include "orlinth/io/Xml.h"
#include "runtime/Trace.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

using namespace orlinth;

namespace {

// Calls readRawLayers directly on a built tile-layer file, with no scene XML, so the sizes that
// load() would take from the header are set by hand. The tests change these fields before calling
// read().
struct ScnReader : ::testing::Test, SceneFixture {
  Scene scene{7, "Seven"};
  void SetUp() override {
    scene.sceneWidth = 100;  // 3 columns of 32 pixels
    scene.sceneHeight = 96;  // 3 rows
    scene.tileWidth = 32;
    scene.tileHeight = 32;
    // The reader records animated tiles in this list, and load() is not called here to supply one,
    // so the fixture does.
    scene.animatedTiles = std::make_shared<std::vector<TilePtr>>();
    // Every run in these tests draws on tileset 43. Tile 7 is the one to expect in the animated
    // list, and tile 6 the one to expect in the collision grid.
    addTileset(43, 8, /*animated*/ 7, /*solid*/ 6);
  }
  // Turns the blocks into file bytes and reads them back. The layer count passed along is the
  // number of blocks, so a test that wants a wrong count or cut data has to call readRawLayers
  // itself, as the damaged-file test does.
  std::shared_ptr<TileLayerTable> read(const std::vector<Block>& blocks) {
    auto data = scn(blocks);
    return scene.readRawLayers(&data, static_cast<int>(blocks.size()), "scene-7.scn");
  }
};

// A block is layer id, z-order and runs, and a run is autotile value, tileset, tile and length. A
// negative autotile value v is expected back as -v - 1, so -5 gives 4 and -1 gives 0, while 7
// stays 7. The empty run's 3 is not kept: its cells read 0.
TEST_F(ScnReader, RunsCoverTheGridRowByRowWithTheirAutotileValues) {
  // 3 x 3 grid: run 1 covers (0,0) (0,1) (0,2) (1,0), run 2 covers nothing, run 3 (1,1), run 4 is empty cells,
  // run 5 the last cell and then two cells past the end.
  auto table = read({{5, 2, {{-5, 43, 1, 4}, {0, 43, 2, 0}, {-1, 43, 6, 1}, {3, -1, 4, 3}, {7, 43, 7, 3}}}});
  auto layer = table->get(5);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->zOrder, 2);
  ASSERT_EQ(layer->numCols, 3);
  ASSERT_EQ(layer->numRows, 3);
  // An empty cell has no tile object, so it is mapped to -1 to fit the same table as the real tile
  // ids.
  auto tileID = [&](int r, int c) { Tile* t = layer->getTileAt(r, c); return t ? t->tileID : -1; };
  // Run lengths 4, 0, 1 and 3 fill cells 0 to 7 in row order, which leaves only cell 8 for the
  // last run of 3. Its other two cells must be dropped, not wrapped round or written past the
  // grid.
  const int expected[3][3] = {{1, 1, 1}, {1, 6, -1}, {-1, -1, 7}};
  const int autotile[3][3] = {{4, 4, 4}, {4, 0, 0}, {0, 0, 7}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(tileID(r, c), expected[r][c]) << r << "," << c;
      EXPECT_EQ(layer->autotileData[r][c], autotile[r][c]) << r << "," << c;
    }
  // Tile 6 has a collision shape; the others have none.
  EXPECT_TRUE(layer->grid->getTile(1, 1));
  EXPECT_FALSE(layer->grid->getTile(0, 0));
  // The animated tile is listed once.
  ASSERT_EQ(scene.animatedTiles->size(), 1u);
  // The list holds the tile itself, so its id tells that the animated tile 7 was taken and not the
  // solid one.
  EXPECT_EQ((*scene.animatedTiles)[0]->tileID, 7);
  EXPECT_FALSE(layer->noTiles);
}

// Columns are whole tiles: 20 / 32 and 0 / 32 both give 0, while the rows stay at 96 / 32 = 3. The
// runs name valid tiles but have no cell to go to, so the layer must still exist and report that
// it has no tiles.
TEST_F(ScnReader, AGridNarrowerThanOneTileTakesNoTiles) {
  for (int width : {20, 0}) {
    scene.sceneWidth = width;
    auto layer = read({{5, 2, {{-5, 43, 1, 4}, {0, 43, 6, 2}}}})->get(5);
    ASSERT_TRUE(layer) << width;
    EXPECT_EQ(layer->numCols, 0) << width;
    EXPECT_EQ(layer->numRows, 3) << width;
    EXPECT_TRUE(layer->noTiles) << width;
  }
}

// The list belongs to the scene and not to a layer, so the check for duplicates has to work across
// blocks as well as within one.
TEST_F(ScnReader, TheSameAnimatedTileInTwoLayersIsListedOnce) {
  read({{1, 0, {{0, 43, 7, 2}}}, {2, 1, {{0, 43, 7, 1}}}});
  EXPECT_EQ(scene.animatedTiles->size(), 1u);
}

// Each kind of damage must end in a SceneFileError whose text holds both the file name and the
// particular cause. An exception of another type is not caught here and fails the test.
TEST_F(ScnReader, DamagedOrInconsistentFilesNameTheFile) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    bool truncate;
    const char* fragment;
  };
  // A block's fourth value overrides the length written in its head. The right length is 8 bytes
  // plus 8 for each run, so a block with one run needs 16 and 12 is refused, while 4 is too short
  // even for a block without runs.
  const std::vector<Case> cases = {
      {"block length below 8", {{1, 0, {}, 4}}, false, "length 4"},
      {"length not 8 + 8 x runs", {{1, 0, {{0, 43, 1, 1}}, 12}}, false, "length 12"},
      {"file shorter than its head", {{1, 0, {{0, 43, 1, 1}}}}, true, "ends at byte"},
      {"unknown tileset", {{1, 0, {{0, 99, 1, 1}}}}, false, "names tileset 99, which does not exist"},
      {"duplicate layer id", {{1, 0, {}}, {1, 0, {}}}, false, "layer id 1 is used twice"},
  };
  for (const auto& c : cases) {
    auto data = scn(c.blocks);
    // With three bytes gone the block head promises more data than is left, which the reader has
    // to notice before it reads the runs.
    if (c.truncate) data.resize(data.size() - 3);
    try {
      scene.readRawLayers(&data, static_cast<int>(c.blocks.size()), "scene-7.scn");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SceneFileError& e) {
      EXPECT_NE(std::string(e.what()).find("scene-7.scn"), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Runs the whole load() from in-memory assets: tests put the scene XML in texts and the tile-layer
// file in bytes, under names built from scene id 7. A file that a test leaves out counts as
// missing.
struct SceneLoad : ::testing::Test, SceneFixture {
  Scene scene{7, "Seven"};
  void SetUp() override { addTileset(43, 8); }
};

// Two layer elements but only one block in the tile-layer file, so one layer gets its tiles from
// the file and the other has to manage without.
TEST_F(SceneLoad, LayersGetTheirTilesOpacityAndBlend) {
  texts["assets/data/scene-7.xml"] = sceneXml(
      1, 96, 64, 32, 32,
      layerXml(3, "front", 0, "add") + layerXml(4, "back", 1, "nonsense") + "<color-bg red=\"255\" green=\"0\" blue=\"0\"/>");
  // The scene is 96 / 32 = 3 columns by 64 / 32 = 2 rows, so a run of 6 fills it exactly and cell
  // (1, 2), checked below, is the last one. The z-order 9 differs from the element's order 0 to
  // show which of the two wins.
  bytes["assets/data/scene-7.scn"] = scn({{3, 9, {{0, 43, 2, 6}}}});
  scene.load();
  ASSERT_TRUE(scene.layers);
  auto front = std::dynamic_pointer_cast<Layer>(scene.layers->get(3));
  auto back = std::dynamic_pointer_cast<Layer>(scene.layers->get(4));
  ASSERT_TRUE(front && back);
  EXPECT_EQ(front->tiles->zOrder, 9);          // from the file
  EXPECT_EQ(back->tiles->zOrder, 1);           // not in the file: the element's order
  EXPECT_FALSE(back->tiles->grid);
  EXPECT_EQ(front->tiles->getTileAt(1, 2)->tileID, 2);
  EXPECT_EQ(front->tiles->scene, &scene);      // the staged tile layers belong to the record
  // The layer element gives opacity in per cent, 50 here, and the layer holds it as a fraction.
  EXPECT_DOUBLE_EQ(front->alpha(), 0.5);
  EXPECT_EQ(front->tiles->blendName, "ADD");
  // An unknown blend name does not fail the load. The name then reads as the text "null", not as
  // an empty string.
  EXPECT_EQ(back->tiles->blendName, "null");
  EXPECT_TRUE(scene.colorBackground);
  EXPECT_TRUE(scene.retainsAtlases);
  // Unloading drops what was loaded but keeps the record's identity, so the same Scene can be
  // loaded again, as the colour background test does for each case.
  scene.unload();
  EXPECT_FALSE(scene.layers);
  EXPECT_EQ(scene.getID(), 7);
}

TEST_F(SceneLoad, AColourBackgroundIsTransparentWhenAnyPartIsMinusOne) {
  struct Case {
    const char* element;
    int expected;
  };
  // Colours are packed with alpha in the top byte, then red, green and blue, so an opaque 255, 0,
  // 0 is 0xFFFF0000. The -1 is tried in each part in turn, since one such part is enough to make
  // the whole background transparent.
  const Case cases[] = {
      {"<color-bg red=\"255\" green=\"0\" blue=\"0\"/>", static_cast<int>(0xFFFF0000u)},
      {"<color-bg red=\"-1\" green=\"10\" blue=\"10\"/>", ColorBackground::TRANSPARENT},
      {"<color-bg red=\"10\" green=\"-1\" blue=\"10\"/>", ColorBackground::TRANSPARENT},
      {"<color-bg red=\"10\" green=\"10\" blue=\"-1\"/>", ColorBackground::TRANSPARENT},
  };
  bytes["assets/data/scene-7.scn"] = scn({});
  for (const Case& c : cases) {
    texts["assets/data/scene-7.xml"] = sceneXml(0, 96, 64, 32, 32, c.element);
    scene.load();
    auto colour = std::dynamic_pointer_cast<ColorBackground>(scene.colorBackground);
    ASSERT_TRUE(colour) << c.element;
    EXPECT_EQ(colour->bgColor, c.expected) << c.element;
    // Clears the background so that the next case cannot pass on the one left from this round.
    scene.unload();
  }
}

// Starts from a good load, then overwrites the XML with one bad version after another. A failed
// load must throw and leave the earlier layers in place.
TEST_F(SceneLoad, ABadSceneFileLeavesTheRecordAsItWas) {
  texts["assets/data/scene-7.xml"] = sceneXml(0, 96, 64, 32, 32, layerXml(3, "front", 0));
  scene.load();
  // Holding the table keeps it alive, so comparing pointers later proves that it is the same table
  // and not a new one at the same address.
  auto before = scene.layers;
  struct Case {
    const char* what;
    std::string xml;
    bool withScn;
    const char* fragment;
  };
  // The first header value is the number of tile layers in the .scn file. Only the case with 1
  // there needs that file, which this test never supplies; the others give 0 and fail on the XML
  // alone.
  const std::vector<Case> cases = {
      {"tile size 0", sceneXml(0, 96, 64, 0, 32, layerXml(3, "front", 0)), false, "tile size 0 x 32"},
      {"not XML", "<scene depth=", false, "not well-formed"},
      {"missing attribute", "<scene depth=\"0\"/>", false, "is missing attribute width"},
      {"missing tile-layer file", sceneXml(1, 96, 64, 32, 32, layerXml(3, "front", 0)), false, "scene-7.scn"},
      {"missing group", "<scene depth=\"0\" width=\"9\" height=\"9\" tilew=\"3\" tileh=\"3\" gravx=\"0\" gravy=\"0\"/>",
       false, "is missing element actors"},
      {"duplicate layer", sceneXml(0, 96, 64, 32, 32, layerXml(3, "a", 0) + layerXml(3, "b", 1)), false,
       "used twice"},
      {"no width", sceneXml(0, 0, 64, 32, 32, layerXml(3, "front", 0)), false, "the scene size 0 x 64 is not positive"},
  };
  for (const auto& c : cases) {
    texts["assets/data/scene-7.xml"] = c.xml;
    try {
      scene.load();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SceneFileError& e) {
      // The fragment stops at the dot because the file at fault is scene-7.xml in most cases but
      // scene-7.scn when the tile-layer file is missing.
      EXPECT_NE(std::string(e.what()).find("scene-7."), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(scene.layers, before) << c.what;
  }
  // With no scene XML at all, the failure must still come as a SceneFileError, the same type a
  // caller handles for damaged content.
  texts.erase("assets/data/scene-7.xml");
  EXPECT_THROW(scene.load(), SceneFileError);
}

// Numbers that parse but are too large, too small or not finite must be refused before shapes or
// tile grids are built from them, and the scene loaded beforehand must survive each refusal.
TEST_F(SceneLoad, ShapesAndGridsBeyondTheDataLimitsAreRefusedNamingTheFile) {
  texts["assets/data/scene-7.xml"] = sceneXml(0, 96, 64, 32, 32, layerXml(3, "front", 0));
  scene.load();
  auto before = scene.layers;
  // Swaps an empty group element for a filled one in an otherwise good scene, so only the inserted
  // element can be at fault. If the empty element is not found, replace throws and the test fails
  // at once.
  auto with = [](const std::string& empty, const std::string& full) {
    std::string xml = sceneXml(0, 96, 64, 32, 32, layerXml(3, "front", 0));
    return xml.replace(xml.find(empty), empty.size(), full);
  };
  auto box = [&](const std::string& w, const std::string& h) {
    return with("<regions/>", "<regions><region type=\"box\" id=\"4\" name=\"r\" x=\"0\" y=\"0\" w=\"" + w +
                                   "\" h=\"" + h + "\"/></regions>");
  };
  // The pts text is a point count followed by x,y pairs, so a wrong count can be given
  // independently of the pairs that are really there.
  auto poly = [&](const std::string& pts) {
    return with("<regions/>", "<regions><region type=\"poly\" id=\"5\" name=\"p\" x=\"0\" y=\"0\" w=\"9\" "
                                   "h=\"9\" pts=\"" + pts + "\"/></regions>");
  };
  struct Case {
    std::string xml;
    const char* fragment;
  };
  // The point-count cases claim more than the three pairs given, except the one with 2000: it
  // really supplies 2000 pairs, so only the limit of 1024 can refuse it. Tiles are counted over
  // all layers: 2048 x 2048 is 4194304, which one layer may have, but two layers make 8388608 and
  // are refused.
  const Case cases[] = {
      {box("0", "10"), "region 4 attribute w is 0, beyond the limit"},
      {box("10", "-3"), "region 4 attribute h is -3, beyond"},
      {box("NaN", "10"), "region 4 attribute w is NaN"},
      {box("10", "1e308"), "region 4 attribute h is 1e+308"},
      {with("<regions/>", R"(<regions><region type="box" id="6" name="r" x="1e39" y="0" w="4" h="4"/></regions>)"),
       "region 6 attribute x is 1e+39"},
      {with("<regions/>", R"(<regions><region type="" id="7" name="c" x="0" y="0" rad="Infinity"/></regions>)"),
       "region 7 attribute rad is NaN"},
      {with("<terrainRegions/>", R"(<terrainRegions><terrainRegion type="box" id="8" name="t" group="1" x="0" )"
                                 R"(y="0" r="0" g="0" b="0" w="0" h="5"/></terrainRegions>)"),
       "terrainRegion 8 attribute w is 0"},
      {poly("1e308,0,0,1,0,1,1"), "the point count 1e308 is more than the 3 points given"},
      {poly("1000000000,0,0,1,0,1,1"), "the point count 1000000000 is more"},
      {poly("5,0,0,1,0,1,1"), "the point count 5 is more than the 3 points given"},
      {poly("2000," + [] { std::string p; for (int i = 0; i < 2000; ++i) p += "1,1,"; return p + "1"; }()),
       "or the limit 1024"},
      {with("<terrain/>", R"(<terrain><wireframe x="NaN" y="300" pts="3,0,0,100,0,50,20"/></terrain>)"),
       "wireframe attribute x is NaN"},
      {sceneXml(0, 2147483647, 2147483647, 1, 1, layerXml(3, "front", 0)), "tile columns is 2147483647, beyond"},
      {sceneXml(0, 4096, 4096, 1, 1, layerXml(3, "front", 0)), "tiles of all layers is 16777216, beyond"},
      {sceneXml(0, 2048, 2048, 1, 1, layerXml(3, "a", 0) + layerXml(4, "b", 1)), "tiles of all layers is 8388608"},
      {sceneXml(100, 96, 64, 32, 32, layerXml(3, "front", 0)), "tile layers is 100, beyond"},
  };
  for (const Case& c : cases) {
    texts["assets/data/scene-7.xml"] = c.xml;
    try {
      scene.load();
      ADD_FAILURE() << c.fragment << ": no error";
    } catch (const SceneFileError& e) {
      // All these faults lie in the XML, so the message must begin its location with that file's
      // full path, unlike the looser check in the test before.
      EXPECT_NE(std::string(e.what()).find("assets/data/scene-7.xml: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.fragment << " / " << e.what();
    }
    EXPECT_EQ(scene.layers, before) << c.fragment;
  }
  // At the limits the scene loads.
  texts["assets/data/scene-7.xml"] = sceneXml(0, 2048, 2048, 1, 1, layerXml(3, "front", 0));
  // One layer of 2048 x 2048 tiles, the same grid that was refused above when two layers had it.
  // This shows that the limit itself is still allowed.
  scene.load();
  auto layer = std::dynamic_pointer_cast<Layer>(scene.layers->get(3));
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->tiles->numCols, 2048);
}

// Values a scene can do without are mended, each with a trace naming the file.
TEST_F(SceneLoad, DamagedValuesAreRepairedNamingTheFile) {
  struct Case {
    std::string from, to, trace;
  };
  // Each replacement hits one attribute of a good scene. Gravity falls back to 0 and an opacity of
  // 250 is cut to 100, while the order value shows that a number too big for 32 bits is also
  // mended and not wrapped.
  const Case cases[] = {
      {"gravy=\"10\"", "gravy=\"inf\"", "scene attribute gravy is \"inf\", not a finite number: 0 is used"},
      {"opacity=\"50\"", "opacity=\"250\"", "layer 3 has an opacity of 250 per cent: 100 is used"},
      {"scrollFactorX=\"1\"", "scrollFactorX=\"nan\"", "layer attribute scrollFactorX is \"nan\""},
      {"order=\"0\"", "order=\"99999999999\"", "layer attribute order is \"99999999999\", beyond a 32-bit number"},
  };
  for (const Case& c : cases) {
    std::string xml = sceneXml(0, 96, 64, 32, 32, layerXml(3, "front", 0));
    xml.replace(xml.find(c.from), c.from.size(), c.to);
    texts["assets/data/scene-7.xml"] = xml;
    // Made anew for each case and before the load, so a trace from an earlier case cannot satisfy
    // this one.
    rt::TraceCapture traces;
    scene.load();
    EXPECT_TRUE(traces.contains("assets/data/scene-7.xml: " + c.trace)) << testing::PrintToString(traces.messages());
    EXPECT_TRUE(std::isfinite(scene.gravityY));
  }
  // The last case had the unusable order value, and its layer must still be there after the
  // repair.
  auto layer = std::dynamic_pointer_cast<Layer>(scene.layers->get(3));
  ASSERT_TRUE(layer);
}

// A scene's behaviour value that is not of its attribute's kind is traced naming the file: a number that is none
// reads 0, a boolean that is neither true nor false is left out so that the behaviour keeps its default.
TEST_F(SceneLoad, BehaviourValuesOfTheWrongKindAreTracedNamingTheFile) {
  // Answers every text request, whatever the path, with an empty game element. It is installed
  // before Data is constructed, and behaviour 40 is then added by hand.
  struct GameXml : AssetLibraryStub {
    std::optional<std::string> getText(const std::string&) override { return "<game/>"; }
  };
  platform::Assets::initialize(std::make_shared<GameXml>());
  auto data = std::make_shared<Data>();
  AttributeMap attributes;
  // Attributes are filed under their id as text. The scene XML names them "Enabled" and "Speed",
  // yet the loaded instance stores the values under "0" and "1", which is why the checks below
  // look up "0".
  attributes.set("0", std::make_shared<Attribute>(0, "_Enabled", "Enabled", rt::Value("true"), "boolean"));
  attributes.set("1", std::make_shared<Attribute>(1, "_Speed", "Speed", rt::Value("2"), "number"));
  data->behaviors[40] = std::make_shared<Behavior>(rt::Value(), nullptr, 40, "Mover", "", true, true,
                                                   std::move(attributes), "scene", false);
  Data::instance = data;
  struct Case {
    const char *enabled, *speed;
    const char* kept;   // the "Enabled" value the scene keeps; null when it is left out
    const char* trace;  // empty when nothing is traced
  };
  // Only the exact words true and false count as booleans, so "False" is refused as well. The last
  // case shows that a bad number does not disturb the good boolean beside it.
  const Case cases[] = {
      {"false", "3", "false", ""},
      {"true", "3", "true", ""},
      {"nan", "3", nullptr, "the value \"nan\" for its boolean _Enabled, neither true nor false: its default is used"},
      {"x", "3", nullptr, "the value \"x\" for its boolean _Enabled"},
      {"inf", "3", nullptr, "the value \"inf\" for its boolean _Enabled"},
      {"1e999", "3", nullptr, "the value \"1e999\" for its boolean _Enabled"},
      {"False", "3", nullptr, "the value \"False\" for its boolean _Enabled"},
      {"true", "nan", "true", "the value \"nan\" for its number _Speed: 0 is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled + std::string(" / ") + c.speed);
    texts["assets/data/scene-7.xml"] = sceneXml(0, 96, 64, 32, 32, layerXml(3, "front", 0));
    // A reference into the map, so the edit below changes the very text that load() will read.
    std::string& xml = texts["assets/data/scene-7.xml"];
    // 11 is the length of the empty snippets element, which is replaced whole by one that holds a
    // snippet for behaviour 40.
    xml.replace(xml.find("<snippets/>"), 11,
                std::string("<snippets><snippet id=\"40\" enabled=\"true\"><value name=\"Enabled\" val=\"") +
                    c.enabled + "\"/><value name=\"Speed\" val=\"" + c.speed + "\"/></snippet></snippets>");
    rt::TraceCapture traces;
    scene.load();
    auto instance = std::dynamic_pointer_cast<BehaviorInstance>(scene.behaviorValues->get(rt::Value("40")).asObject());
    ASSERT_TRUE(instance);
    // A refused boolean must be absent, not stored as false: only a missing entry lets the
    // behaviour's own default, true here, take effect.
    if (c.kept) EXPECT_EQ(instance->values->get(rt::Value("0")), rt::Value(c.kept));
    else EXPECT_FALSE(instance->values->has(rt::Value("0")));
    // An empty trace text demands complete silence, so good values may not cause any message at
    // all.
    if (*c.trace)
      EXPECT_TRUE(traces.contains("assets/data/scene-7.xml: the scene gives Mover " + std::string(c.trace)))
          << testing::PrintToString(traces.messages());
    else
      EXPECT_TRUE(traces.messages().empty()) << testing::PrintToString(traces.messages());
  }
  // Both are global and would otherwise carry this test's behaviour and asset stub into the tests
  // that run after it.
  Data::reset();
  platform::Assets::reset();
}

// Covers the optional header parts and the joints. The attributes deliberately mix forms such as
// "1" and "true" to pin down how each is read.
TEST_F(SceneLoad, EventSheetAndAtlasesOfTheHeader) {
  texts["assets/data/scene-7.xml"] =
      "<scene depth=\"0\" width=\"64\" height=\"64\" tilew=\"32\" tileh=\"32\" gravx=\"1.5\" gravy=\"x\" "
      "eventsnippetid=\"12\"><actors/><snippets/><joints><HINGE_JOINT id=\"1\" a1=\"1\" a2=\"-1\" collide=\"1\" "
      "limit=\"1\" motor=\"true\" lower=\"0\" upper=\"1\" torque=\"2\" speed=\"3\"/><hinge_joint id=\"2\" a1=\"1\" "
      "a2=\"2\" collide=\"true\"/></joints><regions/><terrainRegions/><terrain/><layers/></scene>";
  scene.load();
  EXPECT_EQ(scene.eventID, 12);
  // The snippets group is empty, so this entry can only come from the event sheet id in the
  // header.
  EXPECT_TRUE(scene.behaviorValues->has(rt::Value("12")));
  EXPECT_DOUBLE_EQ(scene.gravityX, 1.5);
  EXPECT_EQ(scene.gravityY, 0) << "a gravity that is no number reads 0 (and is traced), never NaN";
  EXPECT_TRUE(scene.retainsAtlases);  // no atlases element
  ASSERT_EQ(scene.joints->size(), 1u);  // the lower-case kind is left out
  const auto& j = *scene.joints->at(1);
  EXPECT_EQ(j.type, e_revoluteJoint);
  // The element says limit="1", but only the word "true" switches a joint flag on, as motor="true"
  // does on the next line.
  EXPECT_FALSE(j.enableLimit);
  EXPECT_TRUE(j.enableMotor);
  EXPECT_EQ(j.actor2, -1);
}

}  // namespace

namespace {

// Reads regions without loading a scene. Pixels become physics units at 10 to 1, so a radius of 16
// is expected as 1.6, and an empty type means a circle.
TEST(SceneRegions, ShapesAndUnitsOfTheRegionKinds) {
  Scene scene(1, "r");
  pugi::xml_document doc;
  doc.load_string(
      "<regions>"
      "<region type=\"box\" id=\"1\" name=\"b\" x=\"100\" y=\"50\" w=\"40\" h=\"20\"/>"
      "<region type=\"\" id=\"2\" name=\"c\" x=\"0\" y=\"0\" rad=\"16\"/>"
      "<region type=\"poly\" id=\"3\" name=\"square\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" pts=\"4,0,0,40,0,40,40,0,40\"/>"
      "<region type=\"poly\" id=\"4\" name=\"ell\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" "
      "pts=\"6,0,0,40,0,40,20,20,20,20,40,0,40\"/>"
      "<region type=\"box\" id=\"1\" name=\"later\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
      "</regions>");
  auto regions = scene.readRegions(Xml::elements(doc.child("regions")));
  // Five elements but only four ids: the last one reuses id 1 and replaces the first instead of
  // adding an entry.
  ASSERT_EQ(regions->size(), 4u);
  EXPECT_EQ(regions->at(1)->name, "later");  // the later region of the same id
  auto circle = std::dynamic_pointer_cast<b2CircleShape>(regions->at(2)->shapes.at(0));
  ASSERT_TRUE(circle);
  EXPECT_FLOAT_EQ(circle->m_radius, 1.6f);
  EXPECT_EQ(regions->at(3)->shapes.size(), 1u);  // convex: one piece
  EXPECT_EQ(regions->at(4)->shapes.size(), 2u);  // the L of six corners: two convex pieces
  // The corner at (20, 20) turns inwards, and a Box2D polygon must be convex, so the outline has
  // to be split; each piece must still be a polygon shape.
  for (const auto& s : regions->at(4)->shapes) EXPECT_EQ(s->GetType(), b2Shape::e_polygon);

  pugi::xml_document box;
  box.load_string("<region type=\"box\" id=\"9\" name=\"b\" x=\"100\" y=\"50\" w=\"40\" h=\"20\"/>");
  // The position 100, 50 is only scaled, to 10, 5. The size goes into the shape, so it must not
  // shift x or y.
  auto def = scene.readRegion(box.first_child());
  EXPECT_DOUBLE_EQ(def->x, 10);
  EXPECT_DOUBLE_EQ(def->y, 5);
  auto poly = std::dynamic_pointer_cast<b2PolygonShape>(def->shapes.at(0));
  ASSERT_TRUE(poly);
  // Box2D lists a box's corners anticlockwise from the lowest x and y, so index 2 holds the
  // positive half-extents: 40 pixels are 4 units, half of that is 2, and 20 pixels give 1 in the
  // same way.
  EXPECT_FLOAT_EQ(poly->m_vertices[2].x, 2.0f);  // half-extents 2 by 1
  EXPECT_FLOAT_EQ(poly->m_vertices[2].y, 1.0f);
}

}  // namespace
