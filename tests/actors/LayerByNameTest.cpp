// Scene layers reached by name, as scripts and tweens reach them: every member the layer classes list is found,
// fields read and write the layer itself, a layer answers as its own class whatever it was passed as, and a
// background made from a bare image shows one copy or the tiled block.
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "ByNameTables.h"
#include "orlinth/models/scene/Autotile.h"
#include "orlinth/models/scene/ScrollingBitmap.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {

// The tests hold a layer twice, as the engine's shared pointer and as the script object that
// byName makes from it, then write through one and read through the other to show that both are
// the same layer. Methods go through call, while fields use getField and setField, or get and set
// on an rt::Value. Failures on the script side are expected as rt::ScriptError. The last test also
// replaces static tables of TileLayer, which outlive it, so it saves them first and puts them back
// at the end.
rt::Value call(const rt::ObjectPtr& o, const char* name, const std::vector<rt::Value>& args = {}) {
  return o->callMethod(rt::Name(name), args);
}

// The conversion is chosen by the pointer's static type T, so a caller can cast a layer to a base
// class first and check that the object still answers as its real class.
template <class T>
rt::ObjectPtr byName(const std::shared_ptr<T>& p) {
  return rt::Conv<std::shared_ptr<T>>::to(p).asObject();
}

}  // namespace

TEST(LayerByName, EveryMemberOfTheLayerClassesIsInItsTable) {
  // The display framework's members every layer inherits from its Sprite base.
  const std::vector<std::string> display = {"x", "y", "alpha", "visible", "scaleX", "scaleY", "rotation", "name",
                                            "width", "height", "numChildren", "mouseChildren", "buttonMode"};
  const std::vector<std::string> container = {"addChild", "addChildAt", "removeChild", "removeChildAt",
                                              "getChildAt", "getChildIndex", "setChildIndex", "contains"};
  // Takes its own list by value, so that it can be extended and returned while the shared lists
  // stay as they are for the next row.
  const auto with = [](std::vector<std::string> own, const std::vector<std::string>& inherited) {
    own.insert(own.end(), inherited.begin(), inherited.end());
    return own;
  };
  // A row gives the class name, its fields, its methods and, for the tile layer, its statics.
  // Inherited names are repeated in the rows of derived classes, so a class that lost its link to
  // the base's members would be noticed.
  const actortest::ClassTable tables[] = {
      {"openfl.display.Sprite", display, with({"localToGlobal", "globalToLocal", "hitTestPoint"}, container)},
      {"openfl.display.Bitmap", {"bitmapData", "smoothing", "pixelSnapping", "x", "alpha"}, {}},
      {RegularLayer::CLASS_NAME,
       with({"ID", "layerName", "order", "scrollFactorX", "scrollFactorY", "opacity"}, display),
       with({"updatePosition"}, container)},
      {Layer::CLASS_NAME,
       with({"ID", "layerName", "tiles", "underActors", "overActors", "actorContainer", "overlay", "bitmapOverlay",
             "color", "drawnOn", "cameraMoved", "cameraOldX", "cameraOldY"},
            display),
       with({"updatePosition"}, container)},
      {TileLayer::CLASS_NAME,
       with({"layerID", "zOrder", "rows", "autotileData", "grid", "scene", "numRows", "numCols", "blendName",
             "bitmapData", "pixels", "flashPoint", "noTiles"},
            display),
       {"reset", "clearBitmap", "setPosition", "mountGrid", "setTileAt", "getTileAt", "updateAutotilesNear",
        "updateAutotile", "draw"},
       {"TILESET_CACHE_MULTIPLIER", "cacheSource", "autotileFlagPointMap"}},
      {BackgroundLayer::CLASS_NAME,
       with({"ID", "layerName", "order", "scrollFactorX", "scrollFactorY", "opacity", "model", "bitmap",
             "resourceID", "customScroll", "isAnimated", "frameCount", "currIndex", "currTime", "cacheIndex",
             "cacheWidth", "cacheHeight", "bgChild"},
            display),
       {"updatePosition", "load", "loadFromImg", "setScrollFactor", "setScrollSpeed", "reload", "setImage",
        "updateAnimation", "getBitmap"}},
      {ScrollingBitmap::CLASS_NAME,
       with({"image1", "image2", "image3", "image4", "image5", "image6", "image7", "image8", "image9", "speed",
             "curStep", "running", "parallax", "scrolling", "cacheWidth", "cacheHeight", "xP", "yP", "xPos", "yPos",
             "xVelocity", "yVelocity", "parallaxX", "parallaxY", "backgroundID", "repeats"},
            display),
       {"update", "resetPositions", "start", "stop"}},
  };
  // Comparing with an empty list makes a failure print the missing names, and EXPECT lets the loop
  // go on to the other classes.
  for (const auto& t : tables) EXPECT_EQ(actortest::missingMembers(t), std::vector<std::string>{}) << t.className;
}

TEST(LayerByName, FieldsAndOperationsActOnTheLayerItself) {
  ActorWorld w(true);
  rt::ObjectPtr layer = byName(w.layer);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->classInfo()->name(), Layer::CLASS_NAME);
  EXPECT_EQ(layer->getField(rt::Name("layerName")).toString(), "main");
  // The updatePosition check further down depends on this value as well: -40 times 0.5 gives the
  // expected x of -20.
  layer->setField(rt::Name("scrollFactorX"), rt::Value(0.5));
  EXPECT_EQ(w.layer->scrollFactorX, 0.5);
  layer->setField(rt::Name("cameraMoved"), rt::Value(false));
  EXPECT_FALSE(w.layer->cameraMoved);

  // The same layer passed as its base class or as a display object still answers as a Layer.
  rt::ObjectPtr asBase = byName(std::static_pointer_cast<RegularLayer>(w.layer));
  EXPECT_EQ(asBase->classInfo()->name(), Layer::CLASS_NAME);
  // actorContainer is listed for Layer but not for RegularLayer, so finding it shows that the cast
  // to the base did not narrow the object.
  EXPECT_TRUE(asBase->getField(rt::Name("actorContainer")).asObject());
  rt::ObjectPtr asDisplay = byName(std::static_pointer_cast<platform::Sprite>(w.layer));
  EXPECT_EQ(asDisplay->getField(rt::Name("ID")).toInt(), 0);
  // The way back from script object to typed pointer gives the very same layer. Asking for a class
  // it does not have gives null, as the next line checks, and does not throw.
  EXPECT_EQ(rt::Conv<std::shared_ptr<RegularLayer>>::from(rt::Value(asDisplay)), w.layer);
  EXPECT_EQ(rt::Conv<std::shared_ptr<BackgroundLayer>>::from(rt::Value(asDisplay)), nullptr) << "not a background";

  // updatePosition by name scrolls the layer: half the camera offset with a scroll factor of 0.5.
  call(layer, "updatePosition", {rt::Value(-40.0), rt::Value(0.0), rt::Value(10.0)});
  EXPECT_EQ(w.layer->x(), -20);

  rt::ObjectPtr tiles = layer->getField(rt::Name("tiles")).asObject();
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles->classInfo()->name(), TileLayer::CLASS_NAME);
  EXPECT_EQ(tiles->getField(rt::Name("numCols")).toInt(), 1);
  EXPECT_TRUE(call(tiles, "getTileAt", {rt::Value(0), rt::Value(0)}).isNull());
  // A position outside the grid reads as null just like an empty cell, whereas a child index out
  // of range throws.
  EXPECT_TRUE(call(tiles, "getTileAt", {rt::Value(-1), rt::Value(7)}).isNull()) << "outside";
  EXPECT_EQ(tiles->getField(rt::Name("rows")).asList()->size(), 1u);
  EXPECT_THROW(tiles->getField(rt::Name("layerName")), rt::ScriptError) << "a tile layer is not a scene layer";
}

TEST(LayerByName, ABareImageBackgroundShowsOneCopyOrTheTiledBlock) {
  // ninthCopy tells whether image9 is expected to be set; image1 is expected in both cases.
  struct Case {
    bool tiled;
    bool ninthCopy;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.tiled);
    ActorWorld w(true);
    auto bg = std::make_shared<BackgroundLayer>(7, "sky", 1, 1, 1, 1, std::nullopt, -1, false);
    rt::ObjectPtr layer = byName(bg);
    auto image = platform::BitmapData::create(64, 32, true, 0xFF336699);
    call(layer, "loadFromImg", {rt::Conv<platform::BitmapDataPtr>::to(image), rt::Value(c.tiled)});
    // The model is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(bg->model);
    EXPECT_EQ(bg->model->ID, -1);
    EXPECT_EQ(bg->model->repeats, c.tiled);
    rt::ObjectPtr shown = call(layer, "getBitmap").asObject();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->classInfo()->name(), ScrollingBitmap::CLASS_NAME) << "a scrolling bitmap in both cases";
    EXPECT_TRUE(shown->getField(rt::Name("image1")).asObject());
    // image9 is the last of the nine image fields, so it tells the tiled block from the single
    // copy.
    EXPECT_EQ(!shown->getField(rt::Name("image9")).isNull(), c.ninthCopy);
    EXPECT_EQ(shown->getField(rt::Name("xVelocity")).toFloat(), 0) << "it does not move by itself";
    EXPECT_EQ(shown->getField(rt::Name("repeats")).toBool(), c.tiled);
  }
}

// A layer by name is a display object: the framework members act on the layer, children added by name are its
// own, and an index out of range is a text error with the framework's message.
TEST(LayerByName, ALayerAnswersAsADisplayObject) {
  ActorWorld w(true);
  // Wrapped in a Value for its get and set; call needs the object itself, hence asObject() below.
  rt::Value layer(byName(w.layer));
  EXPECT_EQ(layer.get("name").toString(), "main");
  layer.set("alpha", rt::Value(0.25));
  EXPECT_EQ(w.layer->alpha(), 0.25);
  layer.set("visible", rt::Value(false));
  EXPECT_FALSE(w.layer->visible());
  layer.set("y", rt::Value(-12));
  EXPECT_EQ(w.layer->y(), -12);
  // The layer already has children, its tiles among them, so the count is taken first. A new child
  // goes to the end: its index equals the old count, and the count grows by one.
  const int before = w.layer->numChildren();
  auto overlay = platform::Sprite::create();
  call(layer.asObject(), "addChild", {rt::Conv<platform::SpritePtr>::to(overlay)});
  EXPECT_EQ(layer.get("numChildren").toInt(), before + 1);
  EXPECT_EQ(w.layer->getChildAt(before), overlay);
  EXPECT_EQ(call(layer.asObject(), "getChildIndex", {rt::Conv<platform::SpritePtr>::to(overlay)}).toInt(), before);
  EXPECT_THROW(call(layer.asObject(), "getChildAt", {rt::Value(99)}), rt::ScriptError);
  // Goes down to the tile layer and up again by name, then converts the parent back to a typed
  // pointer to compare identity.
  EXPECT_EQ(rt::Conv<std::shared_ptr<Layer>>::from(layer.get("tiles").get("parent")), w.layer)
      << "a child's parent is the layer";
}

// The tile layer's last drawing position by name is its own point; its class tables read as copies and are
// replaced by name (entries of the wrong kind are skipped).
TEST(LayerByName, TheTileLayersPointAndClassTablesByName) {
  ActorWorld w(true);
  TileLayer& t = *w.layer->tiles;
  rt::Value tiles(byName(w.layer->tiles));
  // The value stays tied to the layer's point: setting x on it changes t.flashPoint without
  // writing the point back.
  rt::Value point = tiles.get("flashPoint");
  point.set("x", rt::Value(64));
  EXPECT_EQ(t.flashPoint.x, 64);
  // A list of two numbers is accepted where a point is expected, x first.
  tiles.set("flashPoint", rt::Value::list({3, 4}));
  EXPECT_EQ(t.flashPoint, platform::Point(3, 4));

  const rt::ClassInfo& tileClass = *rt::Registry::instance().find(TileLayer::CLASS_NAME);
  EXPECT_EQ(tileClass.getStatic("TILESET_CACHE_MULTIPLIER").toInt(), 1000000);
  rt::MapPtr flags = tileClass.getStatic("autotileFlagPointMap").asMap();
  ASSERT_EQ(flags->size(), 8u);
  // On the C++ side this table is a sequence of pairs, and its first entry is expected to come
  // first by name too.
  EXPECT_EQ(flags->entries().front().first.toInt(), Autotile::CORNER_TL);
  EXPECT_EQ(flags->entries().front().second.get("x").toFloat(), -1);

  // Copies, taken before the first replacement, since these statics are shared with whatever runs
  // later in the same process.
  const auto savedFlags = TileLayer::autotileFlagPointMap;
  const auto savedCache = TileLayer::cacheSource;
  // Two entries go in and one is expected to arrive: the list converts to a point, the text under
  // 99 does not. Replacing also drops the eight entries that were there before.
  auto replaced = rt::newMap();
  replaced->set(rt::Value(Autotile::SIDE_T), rt::Value::list({0, -1}));
  replaced->set(rt::Value(99), rt::Value("no point"));
  tileClass.setStatic("autotileFlagPointMap", rt::Value(replaced));
  // Has to hold before entry 0 is read below, so it is an ASSERT.
  ASSERT_EQ(TileLayer::autotileFlagPointMap.size(), 1u);
  EXPECT_EQ(TileLayer::autotileFlagPointMap[0].first, Autotile::SIDE_T);
  EXPECT_EQ(TileLayer::autotileFlagPointMap[0].second, platform::Point(0, -1));

  // The rectangle is made by its script class name, as a script would make it, and has to arrive
  // as a platform::Rectangle with the same four numbers.
  auto cache = rt::newMap();
  cache->set(rt::Value(5000003), rt::Value(rt::Registry::instance().create("openfl.geom.Rectangle",
                                                                           std::vector<rt::Value>{1, 2, 3, 4})));
  tileClass.setStatic("cacheSource", rt::Value(cache));
  ASSERT_EQ(TileLayer::cacheSource.count(5000003), 1u);
  EXPECT_EQ(TileLayer::cacheSource.at(5000003), platform::Rectangle(1, 2, 3, 4));
  // Changes x in the map this read returned; the static keeps its 1. To change an entry by name,
  // the whole table has to be set again.
  tileClass.getStatic("cacheSource").at(rt::Value(5000003)).set("x", rt::Value(40));
  EXPECT_EQ(TileLayer::cacheSource.at(5000003).x, 1) << "read as a copy";
  tileClass.setStatic("TILESET_CACHE_MULTIPLIER", rt::Value(10));
  EXPECT_EQ(TileLayer::TILESET_CACHE_MULTIPLIER, 10);
  // Put back as a number, the same one the test found at its start; the two tables come back from
  // their copies.
  TileLayer::TILESET_CACHE_MULTIPLIER = 1000000;
  TileLayer::autotileFlagPointMap = savedFlags;
  TileLayer::cacheSource = savedCache;
}
