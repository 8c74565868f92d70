#include "SeedResources.h"

#include <map>
#include <sstream>
#include <vector>

#include "Raster.h"
#include "scripts/MyAssetsTable.h"

namespace databuild {
namespace {

struct FontLook {
  const char* name;
  const char* face;
  int size;
};

const std::map<int, FontLook>& fontLooks() {
  static const std::map<int, FontLook> looks = {
      {42, {"HudFont", "DejaVuSansMono-Bold", 10}},       {132, {"EnergyValueFont", "DejaVuSansMono-Bold", 12}},
      {133, {"HighlightFont", "DejaVuSans-Bold", 12}},    {134, {"HullValueFont", "DejaVuSansMono-Bold", 12}},
      {135, {"TitleFont", "DejaVuSans-Bold", 24}},        {593, {"TooltipFont", "DejaVuSansCondensed", 9}},
      {594, {"ActionBarFont", "DejaVuSansCondensed-Bold", 9}}, {737, {"MenuFont", "DejaVuSans", 12}},
      {788, {"EndingTitleFont", "DejaVuSerif-Bold", 20}}, {789, {"ReportFont", "DejaVuSansMono", 10}},
      {790, {"EndingSubtextFont", "DejaVuSerif", 12}},    {980, {"HallHeadingFont", "DejaVuSans-Bold", 14}},
      {981, {"HallListFont", "DejaVuSansMono", 10}},      {1096, {"ScanDangerFont", "DejaVuSans-Bold", 14}},
  };
  return looks;
}

struct SoundDef {
  int id;
  const char* name;
  bool music;
};

// The sounds that the game's scripts name, by id.
const std::vector<SoundDef>& soundDefs() {
  static const std::vector<SoundDef> defs = [] {
    std::vector<SoundDef> d = {
        {87, "ShotSound", false},          {88, "CollisionSound", false},     {89, "EnergySound", false},
        {94, "ShieldDownSound", false},    {96, "JumpEffectSound", false},    {97, "ClickSound", false},
        {98, "ExplosionSound", false},     {99, "AlertSound", false},         {102, "SpaceAmbience", true},
        {142, "JumpStartSound", false},    {193, "AccessorySound", false},    {570, "HoverSound", false},
        {573, "NewTurnSound", false},      {574, "DeniedSound", false},       {576, "RadarSound", false},
        {577, "HyperJumpSound", false},    {580, "MoveSound", false},         {581, "CountdownSound", false},
        {584, "BuySound", false},          {585, "EquipSound", false},        {586, "UnlockSound", false},
        {615, "UpgradeSound", false},      {623, "MenuOpenSound", false},     {625, "CreationJumpSound", false},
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
        {993, "LastActionSound", false},   {1036, "SwordSound", false},       {1037, "SwordMissSound", false},
        {1093, "AchievementSound", false},
    };
    // The comic's balloon sounds.
    for (int id = 893; id <= 908; ++id)
      if (id != 906) d.push_back({id, nullptr, false});
    return d;
  }();
  return defs;
}

}  // namespace

std::string seedResourcesXml() {
  using scripts::MyAssetsTable;
  using scripts::PreloadKind;
  std::map<int, std::string> byID;

  for (const auto& step : MyAssetsTable::steps()) {
    std::ostringstream x;
    const int id = step.resourceID;
    switch (step.kind) {
      case PreloadKind::Sprite: {
        x << "  <sprite id=\"" << id << "\" name=\"Sprite" << id << "\" width=\"32\" height=\"32\" defaultAnimation=\""
          << step.animations.front() << "\">\n";
        for (int a : step.animations) {
          const int frames = 1 + static_cast<int>(mixHash(static_cast<uint32_t>(id), static_cast<uint32_t>(a)) % 4u);
          std::string durations;
          for (int f = 0; f < frames; ++f) durations += (f ? ",100" : "100");
          x << "    <animation id=\"" << a << "\" name=\"Animation " << a << "\" width=\"" << 32 * frames
            << "\" height=\"32\" originx=\"16\" originy=\"16\" numframes=\"" << frames << "\" across=\"" << frames
            << "\" down=\"1\" loop=\"true\" sync=\"false\" durations=\"" << durations << "\">\n"
            << "      <poly id=\"0\" gid=\"-1000\" sensor=\"false\" data=\"4,0,0,32,0,32,32,0,32\" density=\"1\" fric=\"0\" rest=\"0\"/>\n"
            << "    </animation>\n";
        }
        x << "  </sprite>\n";
        break;
      }
      case PreloadKind::Font: {
        static const char* faces[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSansCondensed-Bold"};
        static const int sizes[] = {10, 12, 14, 16, 8};
        auto it = fontLooks().find(id);
        const std::string name = it != fontLooks().end() ? it->second.name : "Font" + std::to_string(id);
        const std::string face = it != fontLooks().end() ? it->second.face : faces[id % 4];
        const int size = it != fontLooks().end() ? it->second.size : sizes[id % 5];
        x << "  <font id=\"" << id << "\" name=\"" << name << "\" face=\"" << face << "\" size=\"" << size << "\"/>\n";
        break;
      }
      case PreloadKind::Tileset:
        x << "  <tileset id=\"" << id << "\" name=\"BoardTiles\" across=\"4\" down=\"2\" tw=\"32\" th=\"32\">\n";
        for (int t = 0; t < 8; ++t)
          x << "    <tile id=\"" << t << "\" collision=\"" << (t >= 6 ? 0 : -1) << "\" data=\"\" frames=\"" << t
            << "\" durations=\"" << (t == 7 ? "200,200" : "100") << "\"/>\n";
        x << "  </tileset>\n";
        break;
      case PreloadKind::Background:
        x << "  <background id=\"" << id << "\" name=\"Background" << id
          << "\" dx=\"0\" dy=\"0\" xpf=\"1\" ypf=\"1\" numframes=\"1\" durations=\"0\" repeats=\"true\" width=\"544\" height=\"336\"/>\n";
        break;
      case PreloadKind::Nothing:
        continue;
    }
    byID[id] = x.str();
  }
  for (const SoundDef& s : soundDefs()) {
    const std::string name = s.name ? s.name : "ComicSound" + std::to_string(s.id);
    std::ostringstream x;
    x << "  <" << (s.music ? "music" : "sound") << " id=\"" << s.id << "\" name=\"" << name << "\" stream=\""
      << (s.music ? "true" : "false") << "\" loop=\"" << (s.music ? "true" : "false")
      << "\" pan=\"0\" volume=\"1\" type=\"ogg\"/>\n";
    byID[s.id] = x.str();
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n";
  for (const auto& [id, text] : byID) out += text;
  out += "</data>\n";
  return out;
}

}  // namespace databuild
