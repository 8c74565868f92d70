#pragma once
// The records both result scenes keep: the run time text, the padded statistics rows, the top reputation, and the
// statistics lists and maps of the save (a missing or wrongly typed one is replaced by an empty one).
#include <string>

#include "runtime/Value.h"
#include "scripts/GameAttributes.h"

namespace scripts::records {

// Width of a statistics row in characters.
inline constexpr size_t RowWidth = 64;

// The attribute as the rows write it: its text, "null" when unset.
std::string plain(const ga::Attribute& attribute);
// "12m5s" from "game clock min" and "game clock sec".
std::string runTimeText();
// A number grouped by threes with ".": 75000 gives "75.000"; below 100 it is the plain text.
std::string grouped(double value);
// "<Pilot NAME> [<Game MODE>/<Dificulty MODE>]", with "MIA/" before the mode when asked.
std::string namePart(bool missingInAction);

// Characters (UTF-8 code points) in the text.
size_t characters(const std::string& text);

// The name part, the padding and the value part. The padding is the first RowWidth - (characters of both parts)
// characters of `dotSpace`, which is cut to them in place: none when the parts fill the row (the row is then as long
// as they are, past RowWidth too), all of it when it holds fewer. `dots` receives that count, 0 or less included.
std::string padRow(const std::string& name, const std::string& value, std::string& dotSpace, double& dots);

// When "Reputation" and "TOP Reputation" are numbers and the first is strictly greater, it becomes the top one,
// held by "<Pilot NAME> [<grouped reputation>]".
void raiseTopReputation();

// The statistics list or map of that name, replaced by an empty one when missing or not a list (map).
rt::ListPtr statisticsList(const ga::List& attribute);
rt::MapPtr statisticsMap(const ga::Map& attribute);

// Adds the row at the top of the statistics list, or sets the entry of the statistics map; past the length the
// game data declare for the attribute, the oldest rows or entries go, so that the save always passes its check.
void addRow(const ga::List& attribute, const rt::Value& row);
void setEntry(const ga::Map& attribute, const rt::Value& key, const rt::Value& value);

// Uploads the number to the leaderboard "<prefix><difficulty>" for "easy", "normal" and "hard" while Steam runs.
void uploadByDifficulty(const std::string& prefix, double score);

}  // namespace scripts::records

namespace orlinth {
class G;
}

namespace scripts::records {

// Draws the text in the context's font, centred on the scene: its top at scene height / 2 − line height / 2 +
// offset; `extraWidth` widens the measure (the text then sits left of the centre).
void drawCentred(orlinth::G& g, const std::string& text, double offset, double extraWidth = 0);
// A percentage opacity as the context's alpha: rounded half up to a whole percent, / 100.
double alphaOf(double percent);

}  // namespace scripts::records
