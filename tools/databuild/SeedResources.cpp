/*
 * Builds the text of a first resources.xml from the steps of MyAssetsTable and two hard-coded
 * lists, one of fonts and one of sounds. The steps are walked first, and each resource grows in a
 * small XML document of its own, held in a map keyed by resource id. The sounds are laid over that
 * map afterwards, so a sound replaces whatever a step left under the same id. A last loop copies
 * the map's elements, now in id order, into one document that is saved to a string. The sizes,
 * frame counts and fallback fonts are placeholders, fixed or worked out from the ids.
 */
#include "SeedResources.h"

#include <map>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "Raster.h"
#include "scripts/MyAssetsTable.h"

namespace databuild {
namespace {

// How a font with a listed id is written; a font id without an entry gets a name, face and size
// computed from the id instead.
struct FontLook {
  const char* name;
  const char* face;
  int size;
};

// Built once, on the first call, and returned by reference. The iterator from find() and the end()
// it is compared with come from separate calls, which works only because both refer to this one
// map.
const std::map<int, FontLook>& fontLooks() {
  static const std::map<int, FontLook> looks = {
      {42, {"HudFont", "DejaVuSansMono-Bold", 10}},       {132, {"EnergyValueFont", "DejaVuSansMono-Bold", 12}},
      {133, {"HighlightFont", "DejaVuSans-Bold", 12}},    {134, {"HullValueFont", "DejaVuSansMono-Bold", 12}},
      {135, {"TitleFont", "DejaVuSans-Bold", 24}},        {593, {"TooltipFont", "DejaVuSansCondensed", 9}},
      {594, {"ActionBarFont", "DejaVuSansCondensed-Bold", 9}}, {737, {"MenuFont", "DejaVuSans", 12}},
      {788, {"EndingTitleFont", "DejaVuSans-Bold", 20}}, {789, {"ReportFont", "DejaVuSansMono", 10}},
      {790, {"EndingSubtextFont", "DejaVuSans", 12}},     {980, {"HallHeadingFont", "DejaVuSans-Bold", 14}},
      {981, {"HallListFont", "DejaVuSansMono", 10}},      {1096, {"ScanDangerFont", "DejaVuSans-Bold", 14}},
  };
  return looks;
}

// A null name stands for "ComicSound" followed by the id. The music flag decides the element's tag
// and turns on both stream and loop.
struct SoundDef {
  int id;
  const char* name;
  bool music;
};

// The sounds that the game's scripts name, by id.
const std::vector<SoundDef>& soundDefs() {
  // The list is filled inside a function that runs once, so that a loop can add the numbered
  // entries before the vector becomes const.
  static const std::vector<SoundDef> defs = [] {
    std::vector<SoundDef> d = {
        {87, "ShotSound", false},          {88, "CollisionSound", false},     {89, "EnergySound", false},
        {94, "ShieldDownSound", false},    {96, "JumpEffectSound", false},    {97, "ClickSound", false},
        {98, "ExplosionSound", false},     {99, "AlertSound", false},         {102, "SpaceAmbience", true},
        {142, "JumpStartSound", false},    {193, "AccessorySound", false},    {570, "HoverSound", false},
        {573, "NewTurnSound", false},      {574, "DeniedSound", false},       {576, "RadarSound", false},
        {577, "HyperJumpSound", false},    {580, "MoveSound", false},         {581, "CountdownSound", false},
        {584, "BuySound", false},          {585, "EquipSound", false},        {586, "UnlockSound", false},
        {615, "BalistaFireSound2", false}, {623, "MenuOpenSound", false},     {625, "CreationJumpSound", false},
        {627, "ShockWaveSound", false},    {628, "ScrapSound", false},        {631, "DistanceSound", false},
        {634, "NormalBaseMusic", true},    {635, "NormalActionMusic", true},  {650, "WindBaseMusic", true},
        {651, "WindActionMusic", true},    {661, "HullAlarmSound", false},    {662, "ShipExplosionSound", false},
        {666, "NebulaBaseMusic", true},    {667, "NebulaActionMusic", true},  {668, "StormAmbience", true},
        {669, "WindAmbience", true},       {670, "WreckageBaseMusic", true},  {671, "WreckageActionMusic", true},
        {695, "EjectSound", false},        {698, "MeteorsBaseMusic", true},   {699, "MeteorsActionMusic", true},
        {700, "StormBaseMusic", true},     {701, "StormActionMusic", true},   {715, "BossMusicA", true},
        {716, "BossMusicB", true},         {717, "BossMusicC", true},         {741, "TitleSound", false},
        {752, "StampSound", false},        {753, "StampSound2", false},       {881, "LoreMusic", true},
        {906, "ComicSound906", false},     {909, "ComicBeatSound", false},    {914, "ComicMusic", true},
        {917, "BannerSound", false},       {926, "PageFlipSound1", false},    {927, "PageFlipSound2", false},
        {928, "PageFlipSound3", false},    {929, "PageFlipSound4", false},    {968, "DeathMusic", true},
        {969, "VictoryMusic", true},       {970, "StationMusicA", true},      {971, "StationMusicB", true},
        {978, "StartMenuMusic", true},     {979, "ShipSelectMusic", true},    {982, "HallOpenSound", false},
        {993, "LastActionSound", false},   {1036, "SwordSound", false},       {1037, "SwordSlashSound", false},
        {1093, "AchievementSound", false},
    };
    // The comic's balloon sounds.
    for (int id = 893; id <= 908; ++id)
      if (id != 906) d.push_back({id, nullptr, false});
    // The loop has added 15 nameless entries, 893 to 908 without 906, because the table above
    // already holds 906.
    return d;
  }();
  return defs;
}

}  // namespace

std::string seedResourcesXml() {
  using scripts::MyAssetsTable;
  using scripts::PreloadKind;
  // Each resource is built on its own, then all are written by id.
  std::map<int, pugi::xml_document> byID;
  // Appends the attributes in the order given and returns the node, so a call can wrap
  // append_child and still hand on the new element. A node is only a handle, so passing it by
  // value changes the document itself. Nothing checks for an attribute that is already there: a
  // name given twice is written twice.
  auto set = [](pugi::xml_node node, std::initializer_list<std::pair<const char*, std::string>> attributes) {
    for (const auto& [name, value] : attributes) node.append_attribute(name) = value.c_str();
    return node;
  };
  using std::to_string;

  for (const auto& step : MyAssetsTable::steps()) {
    const int id = step.resourceID;
    // Creates an empty document on first use of the id. Map entries do not move, so the reference
    // holds while other ids are added. Only the first element under an id is written out at the
    // end, so each id should belong to one step.
    pugi::xml_document& x = byID[id];
    switch (step.kind) {
      case PreloadKind::Sprite: {
        // The first animation listed becomes the default, so a sprite step has to list at least
        // one.
        pugi::xml_node sprite = set(x.append_child("sprite"), {{"id", to_string(id)},
                                                               {"name", "Sprite" + to_string(id)},
                                                               {"width", "32"},
                                                               {"height", "32"},
                                                               {"defaultAnimation", to_string(step.animations.front())}});
        for (int a : step.animations) {
          // The remainder is 0 to 3, so an animation has 1 to 4 frames, picked from the sprite's
          // and the animation's ids together.
          const int frames = 1 + static_cast<int>(mixHash(static_cast<uint32_t>(id), static_cast<uint32_t>(a)) % 4u);
          std::string durations;
          // One entry per frame, with a comma before each but the first: 3 frames give
          // "100,100,100".
          for (int f = 0; f < frames; ++f) durations += (f ? ",100" : "100");
          // The frames lie side by side in one row of 32 x 32 cells, so width, across and
          // numframes have to agree: 3 frames make a strip 96 wide and 3 across. The origin is the
          // middle of a single frame, not of the strip.
          pugi::xml_node animation = set(sprite.append_child("animation"),
                                         {{"id", to_string(a)}, {"name", "Animation " + to_string(a)},
                                          {"width", to_string(32 * frames)}, {"height", "32"}, {"originx", "16"},
                                          {"originy", "16"}, {"numframes", to_string(frames)},
                                          {"across", to_string(frames)}, {"down", "1"}, {"loop", "true"},
                                          {"sync", "false"}, {"durations", durations}});
          set(animation.append_child("poly"), {{"id", "0"}, {"gid", "-1000"}, {"sensor", "false"},
                                               {"data", "4,0,0,32,0,32,32,0,32"}, {"density", "1"},
                                               {"fric", "0"}, {"rest", "0"}});
        }
        break;
      }
      case PreloadKind::Font: {
        // Fallbacks for fonts without a look of their own. The lengths 4 and 5 are repeated as the
        // divisors below and must change with them; as they share no factor, a pairing of face and
        // size comes back only after 20 ids.
        static const char* faces[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSansCondensed-Bold"};
        static const int sizes[] = {10, 12, 14, 16, 8};
        auto it = fontLooks().find(id);
        // Id 42 is listed and becomes HudFont. An unlisted id such as 203 becomes "Font203" with
        // face 203 % 4 = 3, DejaVuSansCondensed-Bold, and size 203 % 5 = 3, which is 16. A
        // negative id would index outside the arrays.
        const std::string name = it != fontLooks().end() ? it->second.name : "Font" + to_string(id);
        const std::string face = it != fontLooks().end() ? it->second.face : faces[id % 4];
        const int size = it != fontLooks().end() ? it->second.size : sizes[id % 5];
        set(x.append_child("font"), {{"id", to_string(id)}, {"name", name}, {"face", face}, {"size", to_string(size)}});
        break;
      }
      case PreloadKind::Tileset: {
        pugi::xml_node tileset = set(x.append_child("tileset"), {{"id", to_string(id)}, {"name", "BoardTiles"},
                                                                 {"across", "4"}, {"down", "2"}, {"tw", "32"},
                                                                 {"th", "32"}});
        // The count is across times down, 4 x 2. Tiles 0 to 5 get collision -1, tiles 6 and 7 get
        // 0.
        for (int t = 0; t < 8; ++t)
          set(tileset.append_child("tile"), {{"id", to_string(t)}, {"collision", to_string(t >= 6 ? 0 : -1)},
                                             {"data", ""}, {"frames", to_string(t)},
                                             {"durations", t == 7 ? "200,200" : "100"}});
        break;
      }
      case PreloadKind::Background:
        set(x.append_child("background"), {{"id", to_string(id)}, {"name", "Background" + to_string(id)},
                                           {"dx", "0"}, {"dy", "0"}, {"xpf", "1"}, {"ypf", "1"},
                                           {"numframes", "1"}, {"durations", "0"}, {"repeats", "true"},
                                           {"width", "544"}, {"height", "336"}});
        break;
      case PreloadKind::Nothing:
        // Takes back the empty document made before the switch, so that the map keeps only ids
        // with an element. The reference x is dead from here on, hence the direct jump to the next
        // step.
        byID.erase(id);
        continue;
    }
  }
  for (const SoundDef& s : soundDefs()) {
    pugi::xml_document& x = byID[s.id];
    // Empties a document that a step may have filled; otherwise the older element would stay first
    // and be the one written. For the same reason the later of two entries with one id wins.
    x.reset();
    set(x.append_child(s.music ? "music" : "sound"),
        {{"id", to_string(s.id)}, {"name", s.name ? s.name : "ComicSound" + to_string(s.id)},
         {"stream", s.music ? "true" : "false"}, {"loop", s.music ? "true" : "false"}, {"pan", "0"},
         {"volume", "1"}, {"type", "ogg"}});
  }
  pugi::xml_document doc;
  // Appended before the data element so that it opens the text; pugixml then adds no declaration
  // of its own. The encoding named here has to match the one passed to save().
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node data = doc.append_child("data");
  // The map yields the ids in ascending order. The elements belong to other documents, so each is
  // deep-copied into this one.
  for (const auto& [id, x] : byID) data.append_copy(x.first_child());
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

}  // namespace databuild
