// Scene layers reached by name, as scripts and tweens reach them: every member the layer classes list is found,
// fields read and write the layer itself, a layer answers as its own class whatever it was passed as, and a
// background made from a bare image shows one copy or the tiled block.
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "ByNameTables.h"
#include "orlinth/models/scene/ScrollingBitmap.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {

rt::Value call(const rt::ObjectPtr& o, const char* name, const std::vector<rt::Value>& args = {}) {
  return o->callMethod(rt::Name(name), args);
}

template <class T>
rt::ObjectPtr byName(const std::shared_ptr<T>& p) {
  return rt::Conv<std::shared_ptr<T>>::to(p).asObject();
}

}  // namespace

TEST(LayerByName, EveryMemberOfTheLayerClassesIsInItsTable) {
  struct Case {
    const char* className;
    std::vector<std::string> fields, methods;
  };
  const Case cases[] = {
      {RegularLayer::CLASS_NAME,
       {"ID", "layerName", "order", "scrollFactorX", "scrollFactorY", "opacity"},
       {"updatePosition"}},
      {Layer::CLASS_NAME,
       {"ID", "layerName", "tiles", "underActors", "overActors", "actorContainer", "overlay", "bitmapOverlay", "color",
        "drawnOn", "cameraMoved", "cameraOldX", "cameraOldY"},
       {"updatePosition"}},
      {TileLayer::CLASS_NAME,
       {"layerID", "zOrder", "rows", "autotileData", "scene", "numRows", "numCols", "blendName", "bitmapData",
        "pixels", "noTiles"},
       {"reset", "clearBitmap", "setPosition", "mountGrid", "setTileAt", "getTileAt", "updateAutotilesNear",
        "updateAutotile", "draw"}},
      {BackgroundLayer::CLASS_NAME,
       {"ID", "order", "model", "bitmap", "resourceID", "customScroll", "isAnimated", "frameCount", "currIndex",
        "currTime", "cacheIndex", "cacheWidth", "cacheHeight"},
       {"updatePosition", "load", "loadFromImg", "setScrollFactor", "setScrollSpeed", "reload", "setImage",
        "updateAnimation", "getBitmap"}},
      {ScrollingBitmap::CLASS_NAME,
       {"image1", "image5", "image9", "speed", "curStep", "running", "parallax", "scrolling", "cacheWidth",
        "cacheHeight", "xP", "yP", "xPos", "yPos", "xVelocity", "yVelocity", "parallaxX", "parallaxY",
        "backgroundID", "repeats"},
       {"update", "resetPositions", "start", "stop"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(actortest::missingMembers(c.className, c.fields, c.methods), std::vector<std::string>{}) << c.className;
}

TEST(LayerByName, FieldsAndOperationsActOnTheLayerItself) {
  ActorWorld w(true);
  rt::ObjectPtr layer = byName(w.layer);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->classInfo()->name(), Layer::CLASS_NAME);
  EXPECT_EQ(layer->getField(rt::Name("layerName")).toString(), "main");
  layer->setField(rt::Name("scrollFactorX"), rt::Value(0.5));
  EXPECT_EQ(w.layer->scrollFactorX, 0.5);
  layer->setField(rt::Name("cameraMoved"), rt::Value(false));
  EXPECT_FALSE(w.layer->cameraMoved);

  // The same layer passed as its base class or as a display object still answers as a Layer.
  rt::ObjectPtr asBase = byName(std::static_pointer_cast<RegularLayer>(w.layer));
  EXPECT_EQ(asBase->classInfo()->name(), Layer::CLASS_NAME);
  EXPECT_TRUE(asBase->getField(rt::Name("actorContainer")).asObject());
  rt::ObjectPtr asDisplay = byName(std::static_pointer_cast<platform::Sprite>(w.layer));
  EXPECT_EQ(asDisplay->getField(rt::Name("ID")).toInt(), 0);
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
  EXPECT_TRUE(call(tiles, "getTileAt", {rt::Value(-1), rt::Value(7)}).isNull()) << "outside";
  EXPECT_EQ(tiles->getField(rt::Name("rows")).asList()->size(), 1u);
  EXPECT_THROW(tiles->getField(rt::Name("layerName")), rt::ScriptError) << "a tile layer is not a scene layer";
}

TEST(LayerByName, ABareImageBackgroundShowsOneCopyOrTheTiledBlock) {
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
    ASSERT_TRUE(bg->model);
    EXPECT_EQ(bg->model->ID, -1);
    EXPECT_EQ(bg->model->repeats, c.tiled);
    rt::ObjectPtr shown = call(layer, "getBitmap").asObject();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->classInfo()->name(), ScrollingBitmap::CLASS_NAME) << "a scrolling bitmap in both cases";
    EXPECT_TRUE(shown->getField(rt::Name("image1")).asObject());
    EXPECT_EQ(!shown->getField(rt::Name("image9")).isNull(), c.ninthCopy);
    EXPECT_EQ(shown->getField(rt::Name("xVelocity")).toFloat(), 0) << "it does not move by itself";
    EXPECT_EQ(shown->getField(rt::Name("repeats")).toBool(), c.tiled);
  }
}
