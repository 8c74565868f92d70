// The readers of the game data files, on small XML snippets.
#include <gtest/gtest.h>

#include <cmath>

#include <box2d/b2_circle_shape.h>

#include "orlinth/Data.h"
#include "orlinth/behavior/BehaviorInstance.h"
#include "orlinth/io/ActorTypeReader.h"
#include "orlinth/io/BackgroundReader.h"
#include "orlinth/io/BehaviorReader.h"
#include "orlinth/io/SpriteReader.h"
#include "orlinth/io/TilesetReader.h"
#include "orlinth/io/Xml.h"
#include "orlinth/Engine.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/scene/AutotileFormat.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/background/ImageBackground.h"
#include "orlinth/models/collision/B2PolygonShape.h"

using namespace orlinth;

namespace {

// Each test parses a short XML text, hands its root node to a reader or to the GameModel
// constructor, and checks the object that comes back or, through errorOf, the exact text of the
// DataError. The expected values pin down how odd input is read: wrong letter case, duplicate ids,
// short lists and numbers that are none. Some state is static and outlives a test:
// GameModel::instance, GameModel::collisionMap, Engine::physicsScale and Animation::allAnimations.
// Tests that depend on a model therefore install one first, and a change to one of these can show
// up in a test further down.
pugi::xml_document parse(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str())) << text;
  return doc;
}

// Runs f and returns the message of the DataError it throws. Any other exception passes through
// and fails the test, and the fixed text for a quiet return makes a missing error readable in the
// failed comparison.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DataError& e) {
    return e.what();
  }
  return "(no error)";
}

// A game model with no atlases, so that readers can run without the data loader.
void useEmptyModel() {
  // The containers are written out although they are empty, because the constructor refuses a root
  // without them, as the missing groups element shows further down. The false passed with the root
  // keeps physics on.
  auto doc = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1" scale="1"><collisions/><atlases/>
                      <autotileFormats/><groups/><cgroups/><attributes/></game>)");
  // Replaces whatever model an earlier test left in the static pointer. It stays installed until a
  // test resets it or installs another.
  GameModel::instance = std::make_shared<GameModel>(doc.document_element(), false);
}

}  // namespace

TEST(XmlTest, MissingAttributeOrElementNamesBoth) {
  auto doc = parse(R"(<sprite id="3"><anim/></sprite>)");
  // The node is only a handle into doc, so doc has to stay alive for as long as the node is used.
  pugi::xml_node sprite = doc.document_element();
  EXPECT_EQ(errorOf([&] { Xml::attr(sprite, "width"); }), "sprite is missing attribute width");
  EXPECT_EQ(errorOf([&] { Xml::child(sprite, "snippets"); }), "sprite is missing element snippets");
  // A frame grid of 0 columns would be divided by later: refused with the sprite and the grid named.
  auto noGrid = parse(R"(<sprite width="8" height="8"><anim id="2" name="A" width="8" height="8" across="0" down="1"
      numframes="1" originx="0" originy="0" loop="false" sync="false" durations="0"/></sprite>)");
  // The sprite has its own width and height here, so reading gets as far as the anim and its
  // across of 0.
  SpriteReader gridReader;
  EXPECT_EQ(errorOf([&] { gridReader.read(5, 0, "sprite", "S", noGrid.document_element()); }),
            "anim of sprite 5 has a frame grid of 0 x 1 (across and down must be 1 or more)");
  // Readers let it through unchanged; it is not a text error.
  SpriteReader reader;
  EXPECT_EQ(errorOf([&] { reader.read(3, 0, "sprite", "S", sprite); }), "sprite is missing attribute width");
}

// Each duration is rounded down to a multiple of 10, towards minus infinity and not towards zero:
// 95 becomes 90, 7 becomes 0 and -5 becomes -10. An empty text still gives one entry of 0, so the
// result is not an empty list.
TEST(XmlTest, DurationsAreFlooredToTheLogicStep) {
  struct Case {
    const char* text;
    std::vector<int> expected;
  } cases[] = {
      {"95,100,7,-5", {90, 100, 0, -10}},
      {"10,19,20", {10, 10, 20}},
      {"abc,0x20", {0, 30}},  // no number reads 0; 0x20 is 32
      {"", {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Xml::readDurations(c.text), c.expected) << c.text;
}

// toInt skips a leading blank, stops at the first character that is no digit and understands 0x.
// Text without a number gives 0 from toInt but NaN from toFloat, so code that reads floats has to
// deal with NaN itself. Only the exact lower-case true counts as true.
TEST(XmlTest, NumberRules) {
  EXPECT_EQ(Xml::toInt(" 12abc"), 12);
  EXPECT_EQ(Xml::toInt("0x1F"), 31);
  EXPECT_EQ(Xml::toInt("abc"), 0);
  EXPECT_TRUE(std::isnan(Xml::toFloat("abc")));
  EXPECT_FALSE(Xml::toBool("True"));
  EXPECT_TRUE(Xml::toBool("true"));
}

// The file lists group 12 before group 5 and pairs up ids that have no group element (7, 4, 20),
// so that matrix size, symmetry and partner lists can be told apart from the mere order and number
// of groups.
TEST(GameModelTest, CollisionMatrixAndPartnerLists) {
  auto doc = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1" scale="1"><collisions/><atlases/>
      <autotileFormats/><groups><group id="12" name="Last"/><group id="5" name="A"/></groups>
      <cgroups><cgroup g1="5" g2="7"/><cgroup g1="4" g2="4"/><cgroup g1="-2" g2="3"/><cgroup g1="20" g2="1"/></cgroups>
      <attributes/></game>)");
  GameModel model(doc.document_element(), false);
  // The highest group id is 12, and ids index the matrix directly, so it needs 12 + 1 rows.
  ASSERT_EQ(GameModel::collisionMap.size(), 13u);
  EXPECT_EQ(model.defaultSceneID, 0);
  // The whole matrix is compared, so a stray true fails as well. The pair 5, 7 must be set both
  // ways, while -2, 3 and 20, 1 each have an id that is no index and leave no mark.
  for (int a = 0; a < 13; ++a)
    for (int b = 0; b < 13; ++b) {
      bool expected = (a == 5 && b == 7) || (a == 7 && b == 5) || (a == 4 && b == 4);
      EXPECT_EQ(GameModel::collisionMap[a][b], expected) << a << "," << b;
    }
  EXPECT_EQ(model.groupsCollidesWith[5], std::vector<int>({7}));
  EXPECT_EQ(model.groupsCollidesWith[7], std::vector<int>({5}));
  // A pair is entered once from each side. With 4 on both sides both entries land in the same
  // list, which therefore holds 4 twice.
  EXPECT_EQ(model.groupsCollidesWith[4], std::vector<int>({4, 4}));
  EXPECT_EQ(model.groupsCollidesWith[20], std::vector<int>({1}));  // out of the matrix, still a partner
  // The two groups of the file come first and five that the model adds itself follow, which puts
  // Regions at index 2 and Actors at index 6.
  ASSERT_EQ(model.groups.size(), 7u);
  EXPECT_EQ(model.groups[2].name, "Regions");
  EXPECT_EQ(model.groups[6].name, "Actors");

  // No physics: every group pairs with the regions in the lists only.
  GameModel noPhysics(doc.document_element(), true);
  // Group 12 appears in no cgroup of the file, so the regions group, id -2, is its only partner.
  EXPECT_EQ(noPhysics.groupsCollidesWith[12], std::vector<int>({-2}));
  // -2 gains every group, itself twice (its own pair with itself), and the pair -2, 3 of the file.
  EXPECT_EQ(noPhysics.groupsCollidesWith[-2].size(), 7u + 1u + 1u);
  EXPECT_FALSE(GameModel::collisionMap[12][0]);

  auto empty = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1" scale="1"><collisions/>
      <atlases/><autotileFormats/><groups/><cgroups/><attributes/></game>)");
  GameModel none(empty.document_element(), false);
  // The matrix is static and belongs to the model built last: without groups in the file it goes
  // from 13 rows back to 4, so an index that fitted the earlier model may now be out of range.
  EXPECT_EQ(GameModel::collisionMap.size(), 4u);
}

// One document covers the other containers of the game element. The atlases differ in trailing
// comma, allScenes and start, and the two shapes hold the same three corners in opposite
// directions.
TEST(GameModelTest, AtlasesShapesAutotilesAndAttributes) {
  auto doc = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1" scale="1" defaultSceneID="3">
      <collisions><s id="0" pts="0,0#10,0#10,10"/><s id="1" pts="0,0#10,10#10,0"/></collisions>
      <atlases><a id="1" name="a" members="3,4,9," allScenes="true"/><a id="2" name="b" members="3,4,9" start="true"/>
        <a id="3" name="c" members="" allScenes="True" start="true"/></atlases>
      <autotileFormats><f name="f" id="2" across="4" down="2"><c corners="0,0 1,0 0,1 1,1" flag="0,5-7,12-10"/></f>
      </autotileFormats>
      <groups/><cgroups/>
      <attributes><list name="L"><i order="2" value="x"/><i order="0" value="7"/></list><color name="C" value="1"/>
        <bool name="B" value="true"/><map name="M"><e key="k" value="v"/></map></attributes></game>)");
  GameModel model(doc.document_element(), false);
  EXPECT_EQ(model.defaultSceneID, 3);
  // The trailing comma leaves an empty last piece, and that is the piece dropped, so 9 survives
  // here.
  EXPECT_EQ(model.atlases[1]->members, std::vector<int>({3, 4, 9}));
  EXPECT_TRUE(model.atlases[1]->active);
  EXPECT_EQ(model.atlases[2]->members, std::vector<int>({3, 4}));  // the last piece is always dropped
  // Atlas 2 has no allScenes attribute, so start decides and makes it active.
  EXPECT_TRUE(model.atlases[2]->active);
  EXPECT_TRUE(model.atlases[3]->members.empty());
  EXPECT_FALSE(model.atlases[3]->active);  // "True" is not true, and start is not looked at

  // Shape 0 already runs the wanted way round, so its points keep their order. A coordinate of 10
  // in the file comes out as 31.
  const auto& kept = model.shapes[0]->vertices;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_FLOAT_EQ(kept[1].x, 31.0f);
  EXPECT_FLOAT_EQ(kept[2].y, 31.0f);
  // Shape 1 lists 0,0 then 10,10 then 10,0, which is the other way round. The reader reverses it,
  // so the last point of the file, 10,0, comes first as (31, 0) and 0,0 comes last.
  const auto& reversed = model.shapes[1]->vertices;
  EXPECT_FLOAT_EQ(reversed[0].x, 31.0f);
  EXPECT_FLOAT_EQ(reversed[0].y, 0.0f);
  EXPECT_FLOAT_EQ(reversed[2].x, 0.0f);
  EXPECT_TRUE(model.shapes[1]->isExact());

  // Formats are looked up by their id, here 2, not by their position in the file.
  const auto& format = *model.autotileFormats[2];
  EXPECT_EQ(format.tilesAcross, 4);

  // The order attribute is the index. Orders 2 and 0 make a list of three with a null at index 1,
  // whatever the order of the elements.
  rt::Value list = model.gameAttributes->get("L");
  ASSERT_TRUE(list.isList());
  ASSERT_EQ(list.asList()->size(), 3u);
  EXPECT_EQ(list.asList()->get(0), rt::Value("7"));  // stays text
  EXPECT_TRUE(list.asList()->get(1).isNull());
  EXPECT_EQ(list.asList()->get(2), rt::Value("x"));
  // An attribute of the kind color is left out without an error, so a lookup has to allow for the
  // missing key.
  EXPECT_FALSE(model.gameAttributes->has("C"));
  EXPECT_EQ(model.gameAttributes->get("B"), rt::Value(true));
  EXPECT_EQ(model.gameAttributes->get("M").asMap()->get("k"), rt::Value("v"));
}

// The first root lacks both scale and its containers, and the message names scale: root attributes
// are checked before child elements. In the second, groups is the first of several absent
// containers and is the one named.
TEST(GameModelTest, MissingRootAttributeOrContainer) {
  auto noScale = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1"/>)");
  EXPECT_EQ(errorOf([&] { GameModel(noScale.document_element(), false); }), "game is missing attribute scale");
  auto noGroups = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1" scale="1"><collisions/>
      <atlases/><autotileFormats/></game>)");
  EXPECT_EQ(errorOf([&] { GameModel(noGroups.document_element(), false); }), "game is missing element groups");
}

// Data holds a point count and then x,y pairs in pixels. A vertex is measured from the centre of
// the frame and divided by the physics scale: in a 32 x 16 frame, 0,0 becomes ((0 - 16) / 10, (0 -
// 8) / 10) = (-1.6, -0.8).
TEST(ShapesTest, PolygonsAndCirclesFromTheFrame) {
  Engine::physicsScale = 10;
  struct Case {
    const char* kind;
    const char* data;
    // Frame size in pixels. With -1 the extent of the points themselves is used: x from 0 to 20
    // has its centre at 10, so 0 becomes -1.
    double w, h;
    std::vector<b2Vec2> vertices;  // polygons
    // Circle data is radius, x, y, with x,y the corner of the box around the circle. Radius 4 at
    // 0,0 in a 16 x 16 frame has its centre at (0 + 4 - 8) / 10 = -0.4.
    double radius, cx, cy;         // circles
  } cases[] = {
      {"poly", "4,0,0,32,0,32,16,0,16", 32, 16, {{-1.6f, -0.8f}, {1.6f, -0.8f}, {1.6f, 0.8f}, {-1.6f, 0.8f}}, 0, 0, 0},
      {"poly", "4,8,4,24,4,24,12,8,12", 32, 16, {{-0.8f, -0.4f}, {0.8f, -0.4f}, {0.8f, 0.4f}, {-0.8f, 0.4f}}, 0, 0, 0},
      // Listed the other way round: reversed into Box2D's order.
      {"poly", "4,0,16,32,16,32,0,0,0", 32, 16, {{-1.6f, -0.8f}, {1.6f, -0.8f}, {1.6f, 0.8f}, {-1.6f, 0.8f}}, 0, 0, 0},
      // Collinear points keep their order.
      {"poly", "3,0,0,10,0,20,0", -1, -1, {{-1.0f, 0}, {0, 0}, {1.0f, 0}}, 0, 0, 0},
      {"circle", "8,0,0", 16, 16, {}, 0.8, 0, 0},
      {"circle", "4,0,0", 16, 16, {}, 0.4, -0.4, -0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.data);
    CreatedShape made = SpriteReader::createShape(c.kind, Xml::split(c.data, ','), 0, 0, c.w, c.h);
    ASSERT_TRUE(made.shape);
    if (std::string(c.kind) == "circle") {
      auto* circle = dynamic_cast<b2CircleShape*>(made.shape.get());
      ASSERT_NE(circle, nullptr);
      EXPECT_NEAR(circle->m_radius, c.radius, 1e-6);
      EXPECT_NEAR(circle->m_p.x, c.cx, 1e-6);
      EXPECT_NEAR(circle->m_p.y, c.cy, 1e-6);
      continue;
    }
    auto* poly = dynamic_cast<B2PolygonShape*>(made.shape.get());
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->vertices.size(), c.vertices.size());
    for (size_t i = 0; i < c.vertices.size(); ++i) {
      EXPECT_NEAR(poly->vertices[i].x, c.vertices[i].x, 1e-5) << i;
      EXPECT_NEAR(poly->vertices[i].y, c.vertices[i].y, 1e-5) << i;
    }
    // Holds for the reversed case and for the collinear one too, where the points enclose no area.
    EXPECT_TRUE(SpriteReader::CheckVertexDirection(poly->vertices));
  }
}

// B2PolygonShape carries two outlines: its own vertices and the Box2D polygon it derives from.
// isExact tells whether the second matches the first.
TEST(ShapesTest, BoxTwoDimensionalPartKeepsTheOrderAndStaysValid) {
  std::vector<b2Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  B2PolygonShape shape(square);
  ASSERT_TRUE(shape.isExact());
  ASSERT_EQ(shape.m_count, 4);
  EXPECT_FLOAT_EQ(shape.m_vertices[0].x, -1);  // Box2D's own Set would start elsewhere
  // Normal 0 belongs to the edge from vertex 0 to vertex 1. That is the side at y = -1 here, so it
  // points to negative y, and the normals have to follow any change in the vertex order.
  EXPECT_FLOAT_EQ(shape.m_normals[0].y, -1);
  EXPECT_NEAR(shape.m_centroid.x, 0, 1e-6);
  // Too many points for Box2D: the outline is kept whole, the Box2D part is its bounding box.
  std::vector<b2Vec2> many;
  // Twelve points 30 degrees apart on a circle of radius 2, more than the 8 vertices that Box2D
  // allows by default.
  for (int i = 0; i < 12; ++i) many.emplace_back(std::cos(i * 0.5236f) * 2, std::sin(i * 0.5236f) * 2);
  B2PolygonShape big(many);
  EXPECT_FALSE(big.isExact());
  EXPECT_EQ(big.vertices.size(), 12u);
  EXPECT_EQ(big.m_count, 4);
  b2MassData mass;
  // The mass comes from the bounding box, and a positive value shows that Box2D can work with that
  // fallback.
  big.ComputeMass(&mass, 1.0f);
  EXPECT_GT(mass.mass, 0);
}

TEST(ShapesTest, PolygonRegionsAndWireframes) {
  Engine::physicsScale = 10;
  // The last two arguments are taken off the scaled coordinates, 1 from x and 2 from y, as the two
  // expected values below show.
  CreatedShape region = SpriteReader::createShape("polyregion", Xml::split("4,20,20,40,20,40,40,20,40", ','), 1, 2);
  auto* poly = dynamic_cast<B2PolygonShape*>(region.shape.get());
  ASSERT_NE(poly, nullptr);
  // The minimum only sets the extent (20 x 20): x = (20 - 10) / 10 - 1.
  EXPECT_NEAR(poly->vertices[0].x, 0.0, 1e-6);
  // The same sum for y with its minimum of 2: (20 - 10) / 10 - 2 = -1.
  EXPECT_NEAR(poly->vertices[0].y, -1.0, 1e-6);

  CreatedShape wire = SpriteReader::createShape("wireframe", Xml::split("4,0,0,100,0,100,50,0,50", ','));
  ASSERT_TRUE(wire.wireframe);
  // Four edges close the outline and the fifth repeats the first, so the number of edges is one
  // more than the number of points.
  ASSERT_EQ(wire.wireframe->edges.size(), 5u);
  const b2EdgeShape& first = *wire.wireframe->edges[0];
  const b2EdgeShape& fifth = *wire.wireframe->edges[4];
  EXPECT_EQ(first.m_vertex1.x, fifth.m_vertex1.x);
  EXPECT_EQ(first.m_vertex2.y, fifth.m_vertex2.y);
  EXPECT_FLOAT_EQ(first.m_vertex0.y, 5.0f);  // the ghost before the first edge is the last point
  // A two-sided edge collides from both of its sides, so the direction in which the outline was
  // listed does not matter for contacts.
  EXPECT_FALSE(first.m_oneSided);
  // The extent in physics units: 100 x 50 pixels at a scale of 10.
  EXPECT_DOUBLE_EQ(wire.wireframe->width, 10.0);
  EXPECT_DOUBLE_EQ(wire.wireframe->height, 5.0);

  // An unknown kind gives an empty result instead of an error, so callers have to test for it. A
  // wireframe with 0 points does give a wireframe object, only without edges.
  EXPECT_TRUE(SpriteReader::createShape("star", {"1"}).empty());
  EXPECT_TRUE(SpriteReader::createShape("wireframe", {"0"}).wireframe->edges.empty());
}

// The same four shapes are read by both methods, which treat what they can't use differently:
// readSimpleShapes leaves it out, while readShapes keeps an entry whose shape is null.
TEST(ShapesTest, AnimationShapeMaps) {
  useEmptyModel();
  auto doc = parse(R"(<anim>
      <poly id="0" gid="5" sensor="true" data="4,8,4,24,4,24,12,8,12" density="1" fric="0.5" rest="0.2"/>
      <poly id="1" gid="5" sensor="false" data="3,0,0,10,0,10,10" density="1" fric="0.5" rest="0"/>
      <wireframe id="2" gid="1" sensor="false" data="3,0,0,1,0,1,1" density="1" fric="0" rest="0"/>
      <hexagon id="3" gid="1" sensor="false" data="1" density="1" fric="0" rest="0"/>
    </anim>)");
  SpriteReader reader;
  auto boxes = reader.readSimpleShapes(doc.document_element(), 32, 16);
  // Only the rectangle becomes a hitbox. The triangle, the wireframe and the unknown kind have no
  // entry, so ids can be absent from the map.
  ASSERT_EQ(boxes.size(), 1u);
  const Hitbox& box = *boxes.at(0);
  // Hitboxes stay in pixels and are measured from the corner of the frame: x runs from 8 to 24 and
  // y from 4 to 12, which gives 16 x 8 at 8,4. A sensor is a box that is not solid.
  EXPECT_EQ(box.get_width(), 16);
  EXPECT_EQ(box.get_height(), 8);
  EXPECT_EQ(box.get_x(), 8);
  EXPECT_EQ(box.get_y(), 4);
  EXPECT_FALSE(box.solid);
  EXPECT_EQ(box.groupID, 5);

  auto fixtures = reader.readShapes(doc.document_element(), 32, 16);
  // Every child has an entry under its id, so the shape pointer has to be checked before a fixture
  // is made from it.
  ASSERT_EQ(fixtures.size(), 4u);
  EXPECT_TRUE(fixtures.at(0)->isSensor);
  EXPECT_FLOAT_EQ(fixtures.at(0)->restitution, 0.2f);
  EXPECT_NE(fixtures.at(1)->shape, nullptr);
  EXPECT_EQ(fixtures.at(2)->shape, nullptr);  // a wireframe is no fixture shape
  EXPECT_EQ(fixtures.at(3)->shape, nullptr);
  // A copy shares the shape and points at it.
  B2FixtureDef copy = *fixtures.at(1);
  EXPECT_EQ(copy.shape, fixtures.at(1)->shape);

  auto missing = parse(R"(<anim><circle id="0" gid="1" sensor="false" data="1,0,0" density="1" fric="0"/></anim>)");
  EXPECT_EQ(errorOf([&] { reader.readShapes(missing.document_element(), 8, 8); }), "circle is missing attribute rest");
}

// Animations that loop and have several frames share one frame index, which Animation::updateAll
// moves on for all of them. The four children differ in loop, frame count and sync to show which
// of these decides.
TEST(SpriteTest, SharedClockMembershipAndTiming) {
  useEmptyModel();
  // The list is static, so entries left by sprites of other tests would spoil the count below.
  Animation::allAnimations.clear();
  auto doc = parse(R"(<sprite width="16" height="16">
      <a id="0" name="Loop3" width="48" height="16" across="3" down="1" numframes="3" originx="0" originy="0"
         loop="true" sync="false" durations="100,100,100"/>
      <b id="1" name="Once" width="16" height="16" across="1" down="1" numframes="2" originx="0" originy="0"
         loop="false" sync="true" durations="100,100"/>
      <c id="2" name="Still" width="16" height="16" across="1" down="1" numframes="1" originx="0" originy="0"
         loop="true" sync="true" durations="100"/>
      <d id="3" name="Short" width="16" height="16" across="1" down="1" numframes="3" originx="0" originy="0"
         loop="true" sync="true" durations="20"/>
    </sprite>)");
  SpriteReader reader;
  auto sprite = std::dynamic_pointer_cast<Sprite>(reader.read(12, 0, "sprite", "S", doc.document_element()));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->defaultAnimation, 0);
  ASSERT_EQ(sprite->animations.size(), 4u);  // every child, whatever its name
  // "Once" does not loop and "Still" has a single frame, so neither is on the clock. The sync
  // attribute has no say: "Loop3" has false, "Short" has true, and both are listed.
  ASSERT_EQ(Animation::allAnimations.size(), 2u);
  EXPECT_EQ(Animation::allAnimations[0]->animName, "Loop3");
  EXPECT_EQ(Animation::allAnimations[1]->animName, "Short");
  // The key is made of the sprite id given to read, 12, and the animation id, 0.
  EXPECT_EQ(sprite->animations[0]->cacheKey(), "12-0.png");

  Animation& loop3 = *sprite->animations[0];
  std::vector<int> changes;
  int last = loop3.sharedFrameIndex;
  for (int step = 1; step <= 31; ++step) {
    Animation::updateAll(10);
    if (loop3.sharedFrameIndex != last) changes.push_back(step);
    last = loop3.sharedFrameIndex;
  }
  // A frame ends only once its time is exceeded: after step 10 exactly 100 ms have passed and
  // nothing changes until step 11. The 10 ms left over are carried on, so the next change comes at
  // step 21 and not 22. The third change wraps back to frame 0.
  EXPECT_EQ(changes, std::vector<int>({11, 21, 31}));
  EXPECT_EQ(loop3.sharedFrameIndex, 0);
  // Missing durations count as 0 ms: frames 1 and 2 of "Short" last one step each.
  Animation& shortAnim = *sprite->animations[3];
  // The list is not padded to the three frames, so code that indexes it by frame has to allow for
  // a missing entry.
  EXPECT_EQ(shortAnim.durations, std::vector<int>({20}));

  Animation& once = *sprite->animations[1];
  EXPECT_EQ(once.sharedFrameIndex, 0);  // not on the clock
  // 500 ms in all, far beyond the two frames of 100 ms, so a wrap would have had time to show.
  for (int i = 0; i < 50; ++i) once.update(10);
  EXPECT_EQ(once.sharedFrameIndex, 1);  // stays on its last frame
  // The clock's list does not keep animations alive: they leave it when their sprite goes. The
  // references loop3, shortAnim and once are invalid from here on.
  sprite.reset();
  EXPECT_TRUE(Animation::allAnimations.empty());
  GameModel::instance.reset();
}

// Each row is spliced into the same actor element. Body types 0 and 1 are static and kinematic and
// ignore gravity whatever ignoreg says. Any other text, even "static" or an empty one, makes a
// dynamic body, for which ignoreg decides.
TEST(ActorTypeTest, BodyFlagsAndEventSheet) {
  struct Case {
    const char* bodytype;
    const char* ignoreg;
    const char* eventsnippetid;
    b2BodyType type;
    bool ignoreGravity;
    // An empty id or -1 adds no event sheet, whereas 0 does. The key keeps the text of the
    // attribute, while behaviorID is that text read as a number, so "abc" gives the key "abc" and
    // the id 0.
    const char* key;  // key of the event sheet's entry, or "" for none
    int behaviorID;
  } cases[] = {
      {"0", "false", "", b2_staticBody, true, "", 0},
      {"1", "false", "-1", b2_kinematicBody, true, "", 0},
      {"2", "false", "12", b2_dynamicBody, false, "12", 12},
      {"static", "true", "abc", b2_dynamicBody, true, "abc", 0},
      {"", "false", "0", b2_dynamicBody, false, "0", 0},
  };
  ActorTypeReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bodytype);
    std::string xml = std::string(R"(<actor fixedrot="True" bodytype=")") + c.bodytype +
                      R"(" ldamp="0.5" adamp="x" fric="1" rest="0" mass="2" inertia="3" ignoreg=")" + c.ignoreg +
                      R"(" continuous="true" sprite="3" gid="5" physicsMode="1" ascale="true" pausable="false"
                      eventsnippetid=")" + c.eventsnippetid + R"("><snippets>
                        <s id="4" enabled="false"/></snippets></actor>)";
    auto doc = parse(xml);
    auto type = std::dynamic_pointer_cast<ActorType>(reader.read(9, 2, "actor", "Ship", doc.document_element()));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->bodyDef.type, c.type);
    EXPECT_EQ(type->ignoreGravity, c.ignoreGravity);
    // The attribute says "True", which is not the exact text true and so reads as false.
    EXPECT_FALSE(type->bodyDef.fixedRotation);
    EXPECT_TRUE(type->bodyDef.bullet);
    EXPECT_FALSE(type->bodyDef.allowSleep);
    EXPECT_EQ(type->bodyDef.angularDamping, 0) << "a number that is none reads 0 (and is traced), never NaN";
    // Taken from inertia, which is 3, and not from mass, which is 2.
    EXPECT_EQ(type->bodyDef.aMass, 3);
    EXPECT_EQ(type->toString(), "Ship");
    EXPECT_FALSE(type->behaviorValues->has(rt::Value("4")));  // disabled attachments are left out
    if (*c.key) {
      ASSERT_EQ(type->behaviorValues->size(), 1u);
      auto sheet = type->behaviorValues->get(rt::Value(c.key)).as<BehaviorInstance>();
      ASSERT_TRUE(sheet);
      EXPECT_EQ(sheet->behaviorID, c.behaviorID);
      EXPECT_TRUE(sheet->values->empty());
    } else {
      EXPECT_TRUE(type->behaviorValues->empty());
    }
  }
  // All the attributes are there, so the absent snippets container is what the error is about. An
  // actor without behaviours still needs the empty element.
  auto noSnippets = parse(R"(<actor fixedrot="true" bodytype="0" ldamp="0" adamp="0" fric="0" rest="0" mass="0"
      inertia="0" ignoreg="false" continuous="false" sprite="3" gid="5" physicsMode="0" ascale="true"
      pausable="true" eventsnippetid=""/>)");
  EXPECT_EQ(errorOf([&] { reader.read(1, 0, "actor", "A", noSnippets.document_element()); }),
            "actor is missing element snippets");
}

// The list attribute of a v element decides how it is read: 1 takes the children as a list, 2 as a
// map, and without it the text in val is the value. In the first two cases val is not used.
TEST(ActorTypeTest, BehaviourValuesListsAndMaps) {
  auto doc = parse(R"(<snippets><s id="7" enabled="true">
      <v id="1" val="plain"/>
      <v id="2" val="[]" list="1"><Text order="2" value="a"/><NUMBER order="0" value="2.5"/><bool order="1" value="true"/>
        <float order="0" value="9"/><list order="3"><x order="2" value="x"/><y order="0" value="y"/></list></v>
      <v id="3" val="{}" list="2"><text key="k" value="v"/><map key="m"><e key="a" value="b"/></map></v>
      <v id="4" val="keep" list="3"><text order="0" value="z"/></v>
    </s></snippets>)");
  rt::MapPtr attached = ActorTypeReader::readBehaviors(doc.document_element());
  auto instance = attached->get(rt::Value("7")).as<BehaviorInstance>();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->behaviorID, 7);
  const rt::MapPtr& values = instance->values;
  EXPECT_EQ(values->get("1"), rt::Value("plain"));
  // Orders 2, 0, 1 are insertion positions: the second, third and first values.
  rt::ListPtr list = values->get("2").asList();
  ASSERT_TRUE(list);
  // Five children give four values: the float element, whose order 0 is already taken by the
  // NUMBER element, leaves no trace. NUMBER in capitals is still read as a number.
  ASSERT_EQ(list->size(), 4u);
  EXPECT_EQ(list->get(0), rt::Value(2.5));
  EXPECT_EQ(list->get(1), rt::Value(true));
  EXPECT_EQ(list->get(2), rt::Value("a"));
  rt::ListPtr inner = list->get(3).asList();
  // Orders 2 and 0 leave a gap at index 1, which is filled with null and not closed up. The
  // entries x and y come out as text.
  ASSERT_EQ(inner->size(), 3u);
  EXPECT_EQ(inner->get(0), rt::Value("y"));
  EXPECT_TRUE(inner->get(1).isNull());
  EXPECT_EQ(inner->get(2), rt::Value("x"));
  rt::MapPtr map = values->get("3").asMap();
  EXPECT_EQ(map->get("k"), rt::Value("v"));
  EXPECT_EQ(map->get("m").asMap()->get("a"), rt::Value("b"));
  // A list value of 3 is neither list nor map, so val is kept and the child element is ignored.
  EXPECT_EQ(values->get("4"), rt::Value("keep"));

  auto noKey = parse(R"(<v><float value="1"/></v>)");
  // The message names the entry's own element, float, and not the v around it.
  EXPECT_EQ(errorOf([&] { ActorTypeReader::readMap(noKey.document_element()); }), "float is missing attribute key");
}

// Colours are packed as alpha, red, green, blue with full alpha. A blue of -1 makes the whole
// colour TRANSPARENT although red and green are 9. A red of 256 ends as 0: it is not clamped to
// 255 and does not spill into the alpha byte.
TEST(BackgroundTest, ColoursAndImageKinds) {
  useEmptyModel();
  BackgroundReader reader;
  struct ColorCase {
    const char* xml;
    const char* type;
    // Signed, like the fields they are compared with, which is why the literals above 0x7FFFFFFF
    // are cast.
    int color, color2;
  } colors[] = {
      {R"(<c red="255" green="0" blue="0"/>)", "color-bg", int(0xFFFF0000u), 0},
      {R"(<c red="9" green="9" blue="-1"/>)", "color-bg", ColorBackground::TRANSPARENT, 0},
      {R"(<c red="256" green="0" blue="0"/>)", "color-bg", int(0xFF000000u), 0},
      {R"(<g r1="0" g1="0" b1="255" r2="255" g2="255" b2="255"/>)", "grad-bg", int(0xFF0000FFu), int(0xFFFFFFFFu)},
  };
  for (const ColorCase& c : colors) {
    SCOPED_TRACE(c.xml);
    auto doc = parse(c.xml);
    ResourcePtr r = reader.read(0, 0, c.type, "", doc.document_element());
    if (auto* color = dynamic_cast<ColorBackground*>(r.get())) {
      EXPECT_EQ(color->bgColor, c.color);
    } else {
      auto* gradient = dynamic_cast<GradientBackground*>(r.get());
      ASSERT_NE(gradient, nullptr);
      EXPECT_EQ(gradient->topColor, c.color);
      EXPECT_EQ(gradient->bottomColor, c.color2);
    }
  }
  // The image kind never looks at colour attributes; numframes 0 needs no durations.
  auto still = parse(R"(<background dx="0" dy="0" xpf="1" ypf="1" numframes="0" repeats="true" red="x"/>)");
  // typeid asks for exactly this class. A dynamic_cast would also accept a class derived from it.
  EXPECT_EQ(typeid(*reader.read(402, 0, "background", "Bg", still.document_element())), typeid(ImageBackground));
  auto moving = parse(R"(<background dx="0" dy="0.5" xpf="1" ypf="1" numframes="3" durations="10,20" repeats="true"/>)");
  // A dy of 0.5 alone is enough to get a scrolling background. Two durations for three frames are
  // accepted.
  auto scrolling = std::dynamic_pointer_cast<ScrollingBackground>(
      reader.read(403, 0, "background", "Bg", moving.document_element()));
  ASSERT_TRUE(scrolling);
  EXPECT_EQ(scrolling->yVelocity, 0.5);
  // read builds a color-bg above, yet accepts says no to that type, so accepts can't be used to
  // find out everything read can handle.
  EXPECT_FALSE(reader.accepts("color-bg"));
  GameModel::instance.reset();
}

// Children of the root are attribute definitions named after their type, except for the containers
// snippets, blocks and events. The child of snippets with id 9 must not turn up among the
// attributes.
TEST(BehaviorReaderTest, TemplatesAndAttributes) {
  auto doc = parse(R"(<b id="3" name="Sheet" attachedevent="true" type="scene">
      <number id="3" name="n" fullname="N" hidden="false" defaultValue="1"/>
      <text id="3" name="t" fullname="T"/>
      <snippets><x id="9" name="x" fullname="x"/></snippets><blocks/><events/></b>)");
  auto sheet = BehaviorReader::readBehavior(doc.document_element());
  EXPECT_EQ(sheet->classname, "");
  EXPECT_TRUE(sheet->isEvent);
  EXPECT_EQ(sheet->engine, nullptr);
  // Both definitions have id 3 and the id is the key, so one attribute is left.
  ASSERT_EQ(sheet->attributes.size(), 1u);
  auto a = sheet->attributes.get("3");
  EXPECT_EQ(a->type, "text");  // the later definition replaces the earlier
  // The text element has neither hidden nor defaultValue, and for this event sheet they read as
  // true and as empty text.
  EXPECT_TRUE(a->hidden);
  EXPECT_EQ(a->value, rt::Value(""));

  // Here attachedevent is TRUE, not the exact true, and a missing hidden attribute is an error,
  // unlike in the sheet above.
  auto reusable = parse(R"(<b id="4" name="R" attachedevent="TRUE" type="actor"><int id="1" name="i" fullname="I"/></b>)");
  EXPECT_EQ(errorOf([&] { BehaviorReader::readBehavior(reusable.document_element()); }),
            "int is missing attribute hidden");
}

// The tiles cover a gap in the ids, a duplicate id, a negative id and an autotile number without a
// format. The model has to be installed before the read because the formats are looked up in it.
TEST(TilesetReaderTest, TilesByIdWithDurationsAndAutotileSettings) {
  auto model = parse(R"(<game name="g" width="1" height="1" awidth="1" aheight="1" scale="1"><collisions/><atlases/>
      <autotileFormats><f name="f" id="2" across="4" down="2"><c corners="0,0 1,0 0,1 1,1" flag="0"/></f>
      </autotileFormats><groups/><cgroups/><attributes/></game>)");
  GameModel::instance = std::make_shared<GameModel>(model.document_element(), false);
  auto doc = parse(R"(<tileset across="4" down="2" tw="32" th="32">
      <tile id="0" collision="1" data="meta" frames="2" durations="95,100,7" autotile="2" autotileMerge="3,7,3"/>
      <tile id="1" collision="0" data="" frames="1" durations="0" autotile="9"/>
      <tile id="5" collision="0" data="first" frames="1" durations="0"/>
      <tile id="5" collision="2" data="second" frames="1" durations="0"/>
      <tile id="-3" collision="0" data="" frames="1" durations="0"/>
    </tileset>)");
  TilesetReader reader;
  auto tileset = std::dynamic_pointer_cast<Tileset>(reader.read(43, 0, "tileset", "Tiles", doc.document_element()));
  ASSERT_TRUE(tileset);
  EXPECT_EQ(tileset->tileWidth, 32);
  // The vector is indexed by tile id, so its size is the highest id, 5, plus 1. Ids that were not
  // listed are null, the tile with id -3 is left out, and of the two tiles with id 5 the later one
  // stays.
  ASSERT_EQ(tileset->tiles.size(), 6u);
  EXPECT_FALSE(tileset->tiles[2] || tileset->tiles[3] || tileset->tiles[4]);
  EXPECT_EQ(tileset->tiles[5]->metadata, "second");
  const Tile& first = *tileset->tiles[0];
  // Rounded down to steps of 10 like sprite durations. All three entries are kept although the
  // tile has 2 frames.
  EXPECT_EQ(first.durations, std::vector<int>({90, 100, 0}));
  EXPECT_EQ(first.autotileFormat, GameModel::instance->autotileFormats.at(2));
  ASSERT_TRUE(first.autotileMergeSet);
  // The text "3,7,3" names two different tiles, and the repeated 3 is stored once. Each id is
  // filed under itself, as the next check shows for 7.
  EXPECT_EQ(first.autotileMergeSet->size(), 2u);
  EXPECT_EQ(first.autotileMergeSet->at(7), 7);
  // A plain pointer back to the tileset, so a tile must not be used after its tileset is gone.
  EXPECT_EQ(first.parent, tileset.get());
  EXPECT_FALSE(tileset->tiles[1]->autotileFormat);  // no format under 9
  EXPECT_FALSE(tileset->tiles[5]->autotileMergeSet);

  auto missing = parse(R"(<tileset across="1" down="1" tw="8" th="8"><tile id="0" collision="0" data="" frames="1"/></tileset>)");
  EXPECT_EQ(errorOf([&] { reader.read(1, 0, "tileset", "T", missing.document_element()); }),
            "tile is missing attribute durations");
  GameModel::instance.reset();
}
