// Where the behaviours stand: every behaviour the game registers is carried by a scene or an actor type of the
// data, or is one of the behaviours listed here as carried by nothing, each with the reason it stays unattached.
// A behaviour that is neither is one a player never meets without anyone having decided so.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(FD_SOURCE_DIR) / "data";
// Where an actor type is placed in a scene, under this key plus its id.
constexpr int PlacedType = 1000000;

// The reasons, shared by the rows they explain.
constexpr const char* kEmptySheetNoType =
    "the empty sheet of an actor type that no scene places and no script creates: the class only keeps the name "
    "resolvable";
constexpr const char* kEffectSheetNoType =
    "the creation effect of an actor type that no scene places and no script creates";
constexpr const char* kDataDecides = "its description leaves the carriers to the game data and names none";

struct Unattached {
  int id;
  const char* reason;
};

// The decision: behaviours that no scene and no actor type carries.
const Unattached kUnattached[] = {
    {158, kEmptySheetNoType},  {221, kEmptySheetNoType},  {241, kEmptySheetNoType},  {243, kEmptySheetNoType},
    {245, kEmptySheetNoType},  {253, kEmptySheetNoType},  {261, kEmptySheetNoType},  {265, kEmptySheetNoType},
    {267, kEmptySheetNoType},  {271, kEmptySheetNoType},  {278, kEmptySheetNoType},  {280, kEmptySheetNoType},
    {282, kEmptySheetNoType},  {284, kEmptySheetNoType},  {286, kEmptySheetNoType},  {288, kEmptySheetNoType},
    {294, kEmptySheetNoType},  {296, kEmptySheetNoType},  {372, kEmptySheetNoType},  {374, kEmptySheetNoType},
    {376, kEmptySheetNoType},  {378, kEmptySheetNoType},  {412, kEmptySheetNoType},  {414, kEmptySheetNoType},
    {416, kEmptySheetNoType},  {418, kEmptySheetNoType},  {424, kEmptySheetNoType},  {444, kEmptySheetNoType},
    {446, kEmptySheetNoType},  {500, kEmptySheetNoType},  {672, kEmptySheetNoType},  {776, kEmptySheetNoType},
    {960, kEmptySheetNoType},  {976, kEmptySheetNoType},  {1070, kEmptySheetNoType}, {1072, kEmptySheetNoType},
    {786, kEffectSheetNoType}, {962, kEffectSheetNoType},
    {97, "Afterdie: a scene behaviour without attributes or events, and no scene's description carries it"},
    {10024, kDataDecides},  // Cannot Exit Screen
    {10159, kDataDecides},  // Face Direction of Motion
    {10182, kDataDecides},  // Face Target
    {10193, kDataDecides},  // Wrap Around Scene
    {10045, kDataDecides},  // Emphasise On Mouse Over
    {10094, kDataDecides},  // Intro Title: "the game data decides which scenes carry it"
    {10107, kDataDecides},  // Open URL Button: attached "where it needs them"; no screen of the game links out
    {10108, kDataDecides},  // Custom Mouse Cursor: the ship cursor of the station and the board is its own behaviour
    {10054, kDataDecides},  // Glitch Explosion
    {10055, kDataDecides},  // Glitch Particles
    {10091, kDataDecides},  // Button Shop: the store's offers are its own; no script or screen refers to this one
    {10336, "Buttons: attached to actor types by the data, and no button's description asks for it; every button "
            "described gives its own hover and press feedback"},
    {10339, "ExpandingExplosion: the board's explosion types carry the damage carrier their descriptions name"},
    {10370, "Cockpit Code: no scene or script has an actor that pictures the cockpit"},
    {10521, kDataDecides},  // Born to Flick
    {20036, kDataDecides},  // Wrap Around Tiled Scene
    {10049, "Take Damage Effect: no script sends it its event; the actors that show hit feedback run their own"},
};

struct Registered {
  int id;
  std::string name;
};

std::vector<Registered> registeredBehaviours() {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file((kData / "behaviors.xml").c_str()));
  std::vector<Registered> out;
  for (pugi::xml_node b : doc.child("behaviors").children("behavior"))
    out.push_back({b.attribute("id").as_int(), b.attribute("name").as_string()});
  return out;
}

// Every behaviour id a scene, an actor placed in a scene or an actor type gives, with where each is given.
std::map<int, std::set<std::string>> carriedBehaviours() {
  std::map<int, std::set<std::string>> out;
  const auto collect = [&out](const pugi::xml_node& holder, const std::string& where) {
    if (int sheet = holder.attribute("eventsnippetid").as_int(-1); sheet >= 0) out[sheet].insert(where);
    for (pugi::xml_node s : holder.child("snippets").children("snippet"))
      if (s.attribute("enabled").as_bool(true)) out[s.attribute("id").as_int()].insert(where);
  };
  std::vector<fs::path> files = {kData / "resources.xml"};
  for (const auto& dir : {kData / "resources", kData / "scenes"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".xml") files.push_back(e.path());
  for (const fs::path& f : files) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(f.c_str())) << f;
    const std::string file = f.filename().string();
    if (pugi::xml_node scene = doc.child("scene")) {
      collect(scene, file);
      for (pugi::xml_node a : scene.child("actors").children("actor")) {
        collect(a, file + ", actor " + a.attribute("aid").as_string());
        out[PlacedType + a.attribute("id").as_int()].insert(file);
      }
    }
    for (pugi::xml_node a : doc.document_element().children("actor"))
      collect(a, file + ", actor type " + a.attribute("id").as_string());
  }
  return out;
}

}  // namespace

TEST(BehaviourPlacement, EveryRegisteredBehaviourIsCarriedOrListedAsUnattached) {
  const auto carried = carriedBehaviours();
  std::set<int> listed;
  for (const Unattached& u : kUnattached) {
    EXPECT_TRUE(listed.insert(u.id).second) << "behaviour " << u.id << " is listed twice";
    EXPECT_NE(std::string(u.reason), "");
  }
  const auto registered = registeredBehaviours();
  ASSERT_GT(registered.size(), 400u);
  std::set<int> known;
  for (const Registered& r : registered) {
    known.insert(r.id);
    const bool isCarried = carried.count(r.id) > 0, isListed = listed.count(r.id) > 0;
    EXPECT_TRUE(isCarried || isListed) << "behaviour " << r.id << " \"" << r.name
                                       << "\" is carried by no scene or actor type and is not listed as unattached";
    EXPECT_FALSE(isCarried && isListed) << "behaviour " << r.id << " \"" << r.name << "\" is listed as unattached but "
                                        << *carried.at(r.id).begin() << " carries it: take it off the list";
  }
  for (int id : listed) EXPECT_TRUE(known.count(id)) << "the list names behaviour " << id << ", which nothing registers";
}

TEST(BehaviourPlacement, TheBehavioursTheirDescriptionsPlaceStandThere) {
  const auto carried = carriedBehaviours();
  const auto carries = [&carried](int id, const std::string& where) {
    return carried.count(id) && carried.at(id).count(where);
  };
  // (behaviour, a carrier it must have)
  const std::pair<int, std::string> cases[] = {
      // The music on every scene its table names: the board, the station, the death report, the won ending.
      {10092, "scene-0.xml"},
      {10092, "scene-1.xml"},
      {10092, "scene-3.xml"},
      {10092, "scene-6.xml"},
      // The station's drifting stars and pieces, which streak away at the jump.
      {10344, "effects.xml, actor type 640"},
      {10344, "story.xml, actor type 642"},
      {10344, "story.xml, actor type 644"},
      {10344, "story.xml, actor type 646"},
      {10344, "story.xml, actor type 648"},
      {10344, "effects.xml, actor type 679"},
      {10344, "effects.xml, actor type 681"},
      {10344, "effects.xml, actor type 683"},
      {10344, "effects.xml, actor type 685"},
      {10344, "effects.xml, actor type 687"},
      // The open-manual tab stands in the station; the manual page carries the viewer.
      {PlacedType + 948, "scene-1.xml"},
      {948, "tutorial.xml, actor type 948"},
      {10467, "tutorial.xml, actor type 920"},
      // The empty sheets of the board, the station and the start menu.
      {0, "scene-0.xml"},
      {1, "scene-1.xml"},
      {4, "scene-4.xml"},
      // The action bar's slots of the dock column, their sheets and their buttons' behaviours.
      {189, "actionbar.xml, actor type 189"},
      {77, "actionbar.xml, actor type 77"},
      {79, "actionbar.xml, actor type 79"},
      {81, "actionbar.xml, actor type 81"},
      {20302, "actionbar.xml, actor type 189"},
      {20302, "actionbar.xml, actor type 532"},
      {20302, "actionbar.xml, actor type 534"},
      {303, "actionbar.xml, actor type 77"},
      {303, "actionbar.xml, actor type 536"},
      {10302, "actionbar.xml, actor type 79"},
      {10303, "actionbar.xml, actor type 81"},
  };
  for (const auto& [id, where] : cases) EXPECT_TRUE(carries(id, where)) << id << " is not on " << where;
}
