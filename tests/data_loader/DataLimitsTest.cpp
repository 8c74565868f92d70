// Data beyond the data limits, and data errors found while another file loads: each ends the load with an
// error naming the file and the value, never with an overflow or a giant allocation.
#include <gtest/gtest.h>

#include "FixtureSupport.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/scene/AutotileFormat.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// Binary mode keeps the line endings as they are, so edit() writes back what it read apart from
// the replaced text. A file that cannot be opened gives an empty string, which edit() then reports
// as text not found.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The fixture's file with one piece of text replaced.
void edit(fixture::DataDir& dir, const std::string& file, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced, so `from` has to be long enough to single out the
  // intended element in the fixture.
  std::string text = slurp(dir.root() / file);
  const size_t at = text.find(from);
  // The assertion leaves only this helper, not the calling test: on a miss the file stays unedited
  // and the test goes on to load it.
  ASSERT_NE(at, std::string::npos) << from;
  dir.write(file, text.replace(at, from.size(), to));
}

// The load's error, with the scene list read as the engine reads it at start.
std::string failureOf(const fixture::DataDir& dir) {
  // The first exception ends the sequence, so loadScenes() runs only on data that booted. An
  // exception not derived from std::exception passes through to the test.
  try {
    fixture::boot(dir.root());
    GameModel::get().loadScenes();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

// The text ends in `</resources>` because it takes the place of that closing tag. TILE is a
// placeholder of 4 characters which each use replaces with a tile id; the search is
// case-sensitive, so the lower-case `tile` in the markup is not hit.
const char* const kTileset =
    R"(<tileset id="30" name="T" across="1" down="1" tw="32" th="32"><tile id="TILE" collision="-1" data="" )"
    R"(frames="1" durations="0"/></tileset></resources>)";

// Stands in for the fixture's empty `<autotileFormats/>`. The flag text is a comma-separated list
// of numbers and ranges, such as "0-200,255".
std::string autotiles(const std::string& flag) {
  return R"(<autotileFormats><format name="f" id="1" across="1" down="1"><item corners="0,0 1,0 0,1 1,1" flag=")" +
         flag + R"("/></format></autotileFormats>)";
}

// The loader and the asset library are process-wide, so both are dropped after each test, also
// after one that stopped at a failed assertion.
class DataLimits : public ::testing::Test {
protected:
  void TearDown() override {
    Data::reset();
    platform::Assets::reset();
  }
};

}  // namespace

TEST_F(DataLimits, ValuesBeyondTheLimitsAndErrorsInAnotherPhaseNameTheirFile) {
  // `message` is only the start of the expected error, so a row can stop at "beyond" and leave the
  // wording of the limit open.
  struct Case {
    const char* file;
    std::string from, to;
    std::string message;
  };
  const std::string game = "assets/data/game.xml", resources = "assets/data/resources.xml";
  // Several fields are tried with two values: 2147483647, where adding one would overflow an int,
  // and a smaller one such as 100000 or 256, which overflows nothing and must be refused by the
  // limit itself.
  const Case cases[] = {
      {"game.xml", R"(<group id="5")", R"(<group id="2147483647")",
       game + ": group attribute id is 2147483647, beyond the limit"},
      {"game.xml", R"(<group id="5")", R"(<group id="100000")", game + ": group attribute id is 100000, beyond"},
      {"game.xml", R"(<item order="2")", R"(<item order="2147483647")",
       game + ": game attribute \"Names\": item attribute order is 2147483647, beyond"},
      {"game.xml", "<autotileFormats/>", autotiles("2147483640-2147483647"),
       game + ": autotile format 1 flag is 2147483647, beyond"},
      {"game.xml", "<autotileFormats/>", autotiles("3,256"), game + ": autotile format 1 flag is 256, beyond"},
      // The game model is built while resources load; its errors still name game.xml.
      {"game.xml", R"(<group id="7" name="Shots"/>)", R"(<group id="7"/>)",
       game + ": group is missing attribute name"},
      {"resources.xml", "</resources>", std::string(kTileset).replace(std::string(kTileset).find("TILE"), 4, "2147483647"),
       resources + ": tile attribute id is 2147483647, beyond the limit"},
      {"resources.xml", "</resources>", std::string(kTileset).replace(std::string(kTileset).find("TILE"), 4, "100000000"),
       resources + ": tile attribute id is 100000000, beyond"},
      // A hit box's sides are differences of its points.
      {"resources.xml", R"(data="4,0,0,16,0,16,16,0,16")", R"(data="4,-2147483648,0,16,0,16,16,0,16")",
       resources + ": sprite 3 anim 0 poly 0 point 1 x is -2147483648, beyond the limit"},
      {"resources.xml", R"(data="4,0,0,16,0,16,16,0,16")", R"(data="4,0,0,16,0,16,2147483647,0,16")",
       resources + ": sprite 3 anim 0 poly 0 point 3 y is 2147483647, beyond the limit"},
      {"scenes.xml", R"(<scene id="1" name="Second"/>)", R"(<scene id="1"/>)",
       "assets/data/scenes.xml: scene is missing attribute name"},
      // A stage without pixels or beyond any screen, a scale of nothing, an animation without frames.
      {"game.xml", R"(width="320")", R"(width="0")", game + ": game attribute width is 0, beyond the limit 1..16384"},
      {"game.xml", R"(aheight="240")", R"(aheight="99999")", game + ": game attribute aheight is 99999, beyond"},
      {"game.xml", R"(scale="1")", R"(scale="0")", game + ": game attribute scale is 0, beyond the limit 1..8"},
      {"resources.xml", R"(numframes="1")", R"(numframes="0")", resources + ": anim of sprite 20 has 0 frames"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row keeps the edits from adding up, so an error can come only from
    // that row's change.
    fixture::DataDir dir("basic");
    edit(dir, std::string("assets/data/") + c.file, c.from, c.to);
    // The capture has to exist before the load, since the error is expected twice: in the
    // exception and in the trace.
    rt::TraceCapture traces;
    const std::string message = failureOf(dir);
    // rfind with position 0 can match only at the start, so the result 0 means that the error
    // begins with the expected text, file name first.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.to << "\n" << message;
    EXPECT_TRUE(traces.contains(c.message)) << testing::PrintToString(traces.messages());
    Data::reset();
  }
  // At the limits, the same data loads.
  fixture::DataDir dir("basic");
  // These four edits add up in one copy and are loaded together. The third puts a closing
  // `</resources>` back, so the file stays well formed for the fourth.
  edit(dir, "assets/data/game.xml", R"(<group id="5")", R"(<group id="4095")");
  edit(dir, "assets/data/game.xml", "<autotileFormats/>", autotiles("0-200,255"));
  edit(dir, "assets/data/resources.xml", "</resources>",
       std::string(kTileset).replace(std::string(kTileset).find("TILE"), 4, "32767"));
  // The longest side here is 10000000 - (-10000000) = 20000000, which an int holds. In the refused
  // row above, 16 - (-2147483648) = 2147483664 would not fit.
  edit(dir, "assets/data/resources.xml", R"(data="4,0,0,16,0,16,16,0,16")",
       R"(data="4,-10000000,0,10000000,0,10000000,10000000,-10000000,10000000")");
  EXPECT_EQ(failureOf(dir), "(no error)");
  // Ids and flags serve as indexes from 0, so the highest group 4095 goes with 4096 entries, and
  // the highest flag 255 with 256.
  EXPECT_EQ(GameModel::collisionMap.size(), 4096u);
  EXPECT_EQ(GameModel::get().autotileFormats.at(1)->animIndex.size(), 256u);
}

TEST_F(DataLimits, AFontWithGlyphMetricsBeyondTheLimitsFallsBackToTheDefaultFont) {
  fixture::DataDir dir("basic");
  // The font's image exists, so the glyph metrics are the only thing wrong with it.
  dir.writeImage("assets/graphics/1x/font-42.png", 16, 16);
  // useFolder() resets Data, so it must run before the instance below is set.
  fixture::useFolder(dir.root());
  // A Data made by hand, without loadAll(), leaves the fixture's resources unread; the font finds
  // its description in resourceAssets.
  auto data = std::make_shared<Data>();
  Data::instance = data;
  // The default font is built before the damaged ones because they fall back to Font::defaultFont.
  Font defaultFont(-1, 0, "", true);
  for (const char* attribute : {"height", "yoffset", "width", "xadvance", "x"}) {
    // -2147483649 is one below the smallest int and 2147483647 is the largest; 1048577 fits an int
    // easily and is still beyond the limit.
    for (const char* value : {"-2147483649", "2147483647", "1048577"}) {
      // Each round starts from a valid glyph and spoils one attribute, so the trace must name
      // exactly that one.
      std::map<std::string, std::string> glyph{{"x", "0"},       {"y", "0"},       {"width", "4"},
                                               {"height", "9"},  {"xoffset", "0"}, {"yoffset", "2"},
                                               {"xadvance", "5"}};
      glyph[attribute] = value;
      std::string text = R"(<font><chars><char id="65")";
      for (const auto& [name, v] : glyph) text += " " + name + "=\"" + v + "\"";
      data->resourceAssets["42.fnt"] = text + "/></chars></font>";
      rt::TraceCapture traces;
      Font font(42, 0, "Huge", false);
      EXPECT_EQ(font.font, Font::defaultFont) << attribute << "=" << value;
      EXPECT_TRUE(traces.contains("assets/graphics/1x/font-42.fnt: char 65 attribute " + std::string(attribute)))
          << testing::PrintToString(traces.messages());
    }
  }
}

// Damage that the load can mend is mended and traced naming the file: numbers that are none, values beyond their
// range, names of things the data lacks, ids used twice.
TEST_F(DataLimits, RepairedValuesAreTracedNamingTheirFile) {
  struct Case {
    const char* file;
    std::string from, to;
    std::string trace;
  };
  const std::string game = "assets/data/game.xml: ", resources = "assets/data/resources.xml: ";
  // The repairs differ: a number that cannot be read becomes 0, while the pan -7 goes to the
  // nearest bound, -1. The last row replaces a text with itself, because the fixture already holds
  // the id twice; edit() then only confirms that the sound is there.
  const Case cases[] = {
      {"game.xml", R"(value="12.5")", R"(value="nan")", game + "number attribute value is \"nan\", not a finite number: 0"},
      {"game.xml", R"(<cgroup g1="5" g2="7"/>)", R"(<cgroup g1="5" g2="77"/>)",
       game + "the collision pair 5, 77 names group 77, which the groups do not define"},
      {"game.xml", R"(<item order="0")", R"(<item order="-1")", game + "list attribute Names has an item of order -1"},
      {"game.xml", R"(pts="0,0#10,0#10,10")", R"(pts="0,0#inf,0#10,10")", game + "collision shape 0 has the point"},
      {"resources.xml", R"(pan="0" volume="1" type="mp3")", R"(pan="0" volume="nan" type="mp3")",
       resources + "sound attribute volume is \"nan\", not a finite number: 0 is used"},
      {"resources.xml", R"(pan="0" volume="1" type="mp3")", R"(pan="-7" volume="1" type="mp3")",
       resources + "sound 7 Beep has the pan -7, beyond -1..1: -1 is used"},
      {"resources.xml", R"(data="4,0,0,16,0,16,16,0,16")", R"(data="4,0,0,nan,0,16,16,0,16")",
       resources + "a hit box holds \"nan\", not a finite number: 0 is used"},
      {"resources.xml", R"(durations="95,100")", R"(durations="95,x")",
       resources + "the durations \"95,x\" hold \"x\", not a number: 0 is used"},
      {"resources.xml", R"(originx="8")", R"(originx="1e999")", resources + "anim attribute originx is \"1e999\""},
      {"resources.xml", R"(<sound id="21")", R"(<sound id="21")", resources + "sound DupSound has the id 21, which Dup has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    fixture::DataDir dir("basic");
    edit(dir, std::string("assets/data/") + c.file, c.from, c.to);
    rt::TraceCapture traces;
    // Unlike the rows of the first test, a repaired value must not end the load, so both the
    // missing error and the trace are checked.
    EXPECT_EQ(failureOf(dir), "(no error)");
    EXPECT_TRUE(traces.contains(c.trace)) << testing::PrintToString(traces.messages());
    Data::reset();
  }
}
