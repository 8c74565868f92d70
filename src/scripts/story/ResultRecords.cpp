/*
 * Formats and stores the results of a run. The text helpers read game attributes and build the
 * parts that padRow joins into a row of fixed width; addRow and setEntry put results into the
 * statistics and trim them to the declared length. The statistics getters store a fresh container
 * before returning it, because their callers edit what they get back. The drawing helpers at the
 * end work in scene units.
 */
#include "scripts/story/ResultRecords.h"

#include <limits>

#include "app/TextUtils.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "platform/steam/SteamWrap.h"
#include "scripts/GameAttributes.h"

namespace scripts::records {

std::string plain(const ga::Attribute& attribute) { return ga::get(attribute).toString(); }

std::string runTimeText() { return plain(ga::GameClockMin) + "m" + plain(ga::GameClockSec) + "s"; }

std::string grouped(double value) { return app::TextUtils::processNumber(value, "."); }

std::string namePart(bool missingInAction) {
  return plain(ga::PilotNAME) + (missingInAction ? " [MIA/" : " [") + plain(ga::GameMODE) + "/" +
         plain(ga::DificultyMODE) + "]";
}

// Continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes in UTF-8, counts as
// one.
size_t characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
// The first n characters of the text (all of it when it holds fewer).
std::string firstCharacters(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t seen = 0; at < text.size(); ++at) {
    // Stops at the first byte of character n + 1, so the cut cannot split a character.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == n) break;
  }
  return text.substr(0, at);
}
}  // namespace

std::string padRow(const std::string& name, const std::string& value, std::string& dotSpace, double& dots) {
  // Subtracted as doubles, since size_t would wrap below zero. Parts of 20 and 10 characters leave
  // 34 dots; 60 and 10 give -6 and no padding. As dotSpace itself is shortened, a caller needs a
  // full one again before a row with more padding.
  dots = static_cast<double>(RowWidth) - static_cast<double>(characters(name) + characters(value));
  dotSpace = dots <= 0 ? std::string() : firstCharacters(dotSpace, static_cast<size_t>(dots));
  return name + dotSpace + value;
}

void raiseTopReputation() {
  if (!ga::isNumber(ga::Reputation) || !ga::isNumber(ga::TOPReputation)) return;
  const double reputation = ga::number(ga::Reputation);
  // A tie leaves the earlier pilot as the record holder.
  if (reputation <= ga::number(ga::TOPReputation)) return;
  ga::copy(ga::TOPReputation, ga::Reputation);
  ga::set(ga::TOPPilot, plain(ga::PilotNAME) + " [" + grouped(reputation) + "]");
}

rt::ListPtr statisticsList(const ga::List& attribute) {
  if (rt::ListPtr list = ga::get(attribute).asList()) return list;
  rt::ListPtr fresh = rt::newList();
  ga::set(attribute, fresh);
  return fresh;
}

rt::MapPtr statisticsMap(const ga::Map& attribute) {
  if (rt::MapPtr map = ga::get(attribute).asMap()) return map;
  rt::MapPtr fresh = rt::newMap();
  ga::set(attribute, fresh);
  return fresh;
}

namespace {
// The most rows or entries the game data allow the attribute; none when they set no length.
size_t declaredLength(const ga::Attribute& attribute) {
  const auto& model = orlinth::GameModel::instance;
  const orlinth::GameAttributeDeclaration* d = model ? model->attributeDeclarations.find(std::string(attribute.name())) : nullptr;
  // Without a model, a declaration or a length, the largest size_t makes the trimming loops do
  // nothing.
  return d && d->length ? *d->length : std::numeric_limits<size_t>::max();
}
}  // namespace

void addRow(const ga::List& attribute, const rt::Value& row) {
  rt::ListPtr list = statisticsList(attribute);
  list->items.insert(list->items.begin(), row);
  const size_t most = declaredLength(attribute);
  // New rows enter at the front, so cutting the tail drops the oldest.
  if (list->items.size() > most) list->items.resize(most);
}

void setEntry(const ga::Map& attribute, const rt::Value& key, const rt::Value& value) {
  rt::MapPtr map = statisticsMap(attribute);
  // Set before trimming, so the map briefly holds one entry more than allowed when the key is new.
  map->set(key, value);
  const size_t most = declaredLength(attribute);
  while (map->size() > most) map->remove(rt::Value(map->entries().front().first));
}

void uploadByDifficulty(const std::string& prefix, double score) {
  using platform::steam::SteamWrap;
  if (!SteamWrap::isSteamRunning()) return;
  // The mode has to match one of these words exactly; with another mode nothing is uploaded.
  for (const char* difficulty : {"easy", "normal", "hard"})
    if (ga::textIs(ga::DificultyMODE, difficulty)) SteamWrap::uploadScore(prefix + difficulty, score);
}

}  // namespace scripts::records

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"

namespace scripts::records {

void drawCentred(orlinth::G& g, const std::string& text, double offset, double extraWidth) {
  if (!g.font) g.font = g.defaultFont;
  if (!g.font || !g.font->font) return;
  const double scale = orlinth::Engine::SCALE;
  // The font measures in scaled pixels; dividing by SCALE brings both sizes to the scene's units.
  const double w = g.font->font->getTextWidth(text) / scale, h = g.font->getHeight() / scale;
  // In a scene 640 wide, a text of width 100 starts at 270; an extraWidth of 20 moves it to 260.
  g.drawString(text, orlinth::Script::getSceneWidth() / 2.0 - (w + extraWidth) / 2,
               orlinth::Script::getSceneHeight() / 2.0 - h / 2 + offset);
}

// 66.5 becomes 67 and then 0.67.
double alphaOf(double percent) { return std::floor(percent + 0.5) / 100; }

}  // namespace scripts::records
