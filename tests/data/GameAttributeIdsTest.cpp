// The header of the game attributes' handles that the data builder writes for the scripts: a handle of the
// declared kind for every attribute of game.xml and its parts, the declared patterns of names built at run time,
// faulty declarations reported by file, and the file left alone when nothing in it changed.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include "../support/TestPaths.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using datatest::run;
using datatest::RunResult;
using datatest::slurp;

const fs::path kBuild = fs::path(FD_BUILD_DIR);
const fs::path kTool = kBuild / "tools" / "databuild";

// A scratch data folder whose header goes to a subfolder of its own. build() hands back the result
// unchecked, since half of the tests expect a failure, and it can be called again after the
// sources were changed.
struct AttributesFolder : datatest::ScratchData {
  explicit AttributesFolder(const std::string& name) : ScratchData("fd-attribute-ids-", name, "game") {}
  fs::path header() const { return dir / "out" / "GameAttributeIds.h"; }
  RunResult build() const {
    return run(kTool.string() + " --data " + dir.string() + " --attributes-header " + header().string());
  }
};

// Eight attributes, numbered 0 to 7 in document order; the "group" element gets no number. The
// tests below rely on these numbers, so an attribute added or moved here changes what they expect.
const char* kGame = R"(<game><attributes>
  <number name="Scrap Bank" value="0"/>
  <bool name="TUTORIAL" value="false"/>
  <boolean name="ach_trap_bool" value="false"/>
  <text name="ship_type" value="balista"/>
  <number name="Was a number" value="1"/>
  <list name="Jump Point List 0"/>
  <list name="Jump Point List 1"/>
  <map name="Last MIA map"/>
  <group name="not an attribute"/>
</attributes></game>)";
// A part: its attributes join game.xml's, and one of the same name takes the earlier one's place.
const char* kPart = R"(<game>
  <attributes><text name="Was a number" value="x"/><map name="Say &quot;hi&quot; \ now" unset="true"/></attributes>
  <attributePatterns><pattern kind="list" name="Jump Point List {}"/></attributePatterns>
</game>)";

TEST(GameAttributeIds, EveryDeclarationGetsAHandleOfItsKindAndEveryPatternOneOfItsOwn) {
  ASSERT_TRUE(fs::exists(kTool));
  AttributesFolder data("kinds");
  data.write("game.xml", kGame);
  data.write("game/routes.xml", kPart);
  const RunResult r = data.build();
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string header = slurp(data.header());
  // The part redeclares "Was a number", which keeps its number 4 and becomes Text, while its new
  // map takes the next free number, 8. Each word gets a capital and the characters between words
  // are dropped, so ach_trap_bool becomes AchTrapBool. Quotes and backslashes are escaped in the
  // string. The pattern is split at {} into the text before it and the text after it, here empty.
  for (const char* line : {
           "inline constexpr Number ScrapBank{0, \"Scrap Bank\"};\n",
           "inline constexpr Flag TUTORIAL{1, \"TUTORIAL\"};\n",
           "inline constexpr Flag AchTrapBool{2, \"ach_trap_bool\"};\n",
           "inline constexpr Text ShipType{3, \"ship_type\"};\n",
           "inline constexpr Text WasANumber{4, \"Was a number\"};\n",
           "inline constexpr List JumpPointList0{5, \"Jump Point List 0\"};\n",
           "inline constexpr Map LastMIAMap{7, \"Last MIA map\"};\n",
           "inline constexpr Map SayHiNow{8, \"Say \\\"hi\\\" \\\\ now\"};\n",
           "inline constexpr Pattern<List> JumpPointList{\"Jump Point List \", \"\"};",
           "      {\"Jump Point List 1\", Kind::List},  // 6\n",
           "      {\"Was a number\", Kind::Text},  // 4\n",
       })
    EXPECT_NE(header.find(line), std::string::npos) << line << "\nin:\n" << header;
  EXPECT_EQ(header.find("Number WasANumber"), std::string::npos) << "the later declaration holds";
  EXPECT_EQ(header.find("NotAnAttribute"), std::string::npos);
}

TEST(GameAttributeIds, TheBuildsHeaderHasTheGamesAttributes) {
  const std::string header = slurp(kBuild / "generated" / "scripts" / "GameAttributeIds.h");
  // The numbers are matched as \d+ because they shift whenever an attribute is declared earlier in
  // the game's data. Names and kinds are what has to hold.
  for (const char* line : {R"(inline constexpr Number ScrapBank\{\d+, "Scrap Bank"\};)",
                           R"(inline constexpr Flag ShadersOnOff\{\d+, "Shaders on_off"\};)",
                           R"(inline constexpr List GamblersNames\{\d+, "Gamblers Names"\};)",
                           R"(inline constexpr Pattern<List> JumpPointList\{"Jump Point List ", ""\};)"})
    EXPECT_TRUE(std::regex_search(header, std::regex(line))) << line;
}

TEST(GameAttributeIds, AnUnchangedHeaderIsNotWrittenAgain) {
  AttributesFolder data("unchanged");
  data.write("game.xml", kGame);
  ASSERT_EQ(data.build().status, 0);
  // The file is dated an hour back, so that any rewrite shows as a different time even when both
  // builds run within the same moment.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(data.header(), old);
  // The 15 characters replaced are value="balista" with its quotes. The source file really
  // changes, so the builder has new input but the same header to write.
  data.write("game.xml", std::string(kGame).replace(std::string(kGame).find("value=\"balista\""), 15,
                                                   "value=\"dagger\""));
  ASSERT_EQ(data.build().status, 0);
  EXPECT_EQ(fs::last_write_time(data.header()), old) << "an initial value is no part of the header";
  // A new declaration does change the header. Rank comes after the eight attributes of kGame and
  // so gets number 8.
  data.write("game/more.xml", R"(<game><attributes><number name="Rank" value="1"/></attributes></game>)");
  ASSERT_EQ(data.build().status, 0);
  EXPECT_NE(fs::last_write_time(data.header()), old);
  EXPECT_NE(slurp(data.header()).find("inline constexpr Number Rank{8, \"Rank\"};"), std::string::npos);
}

TEST(GameAttributeIds, FaultyDeclarationsStopWithTheFileAndTheFault) {
  struct Case {
    const char* name;
    const char* part;
    const char* message;
  };
  // Every part is read together with kGame, and several cases need it: "scrap bank" clashes only
  // because "Scrap Bank" is declared there, and the pattern of kind number meets the list "Jump
  // Point List 0" from it.
  const Case cases[] = {
      {"clash", R"(<game><attributes><number name="scrap bank" value="1"/></attributes></game>)",
       "the game attributes \"Scrap Bank\" and \"scrap bank\" would both be named ScrapBank"},
      {"reserved", R"(<game><attributes><text name="number" value=""/></attributes></game>)",
       "the attribute \"number\" would be named Number, which the game attributes' handles use for themselves"},
      {"reserved-template", R"(<game><attributes><bool name="handle" value="false"/><map name="handle"/></attributes></game>)",
       "the attribute \"handle\" would be named Handle"},
      {"reserved-pattern", R"(<game><attributes><list name="Kind 1"/></attributes>
                             <attributePatterns><pattern kind="list" name="Kind {}"/></attributePatterns></game>)",
       "the attribute pattern \"Kind {}\" would be named Kind"},
      {"no-place", R"(<game><attributePatterns><pattern kind="list" name="Jump Point List"/></attributePatterns></game>)",
       "attribute pattern \"Jump Point List\" holds no \"{}\" or more than one"},
      {"two-places", R"(<game><attributePatterns><pattern kind="list" name="{} Jump {}"/></attributePatterns></game>)",
       "holds no \"{}\" or more than one"},
      {"no-match", R"(<game><attributePatterns><pattern kind="list" name="Jump Piont List {}"/></attributePatterns></game>)",
       "attribute pattern \"Jump Piont List {}\" matches no declared attribute"},
      {"other-kind", R"(<game><attributePatterns><pattern kind="number" name="Jump Point List {}"/></attributePatterns></game>)",
       "is of kind number but the attribute \"Jump Point List 0\" it matches is not"},
      {"bad-kind", R"(<game><attributePatterns><pattern kind="lists" name="Jump Point List {}"/></attributePatterns></game>)",
       "kind \"lists\" is none of number, text, bool, list, map"},
  };
  for (const Case& c : cases) {
    AttributesFolder data(c.name);
    data.write("game.xml", kGame);
    data.write("game/fault.xml", c.part);
    const RunResult r = data.build();
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output;
    // The colon after the file name asks for a position in the file, not just a mention of it.
    EXPECT_NE(r.output.find("game/fault.xml:"), std::string::npos) << c.name << ": " << r.output;
    // A failed run must leave no header behind, which a later compile could otherwise pick up. The
    // folder is new for each case, so a header found here would come from this run.
    EXPECT_FALSE(fs::exists(data.header())) << c.name;
  }
}

// Every name that the handles' header declares beside the handles is one that no attribute may take: the builder
// stops at it, naming the data file and its line, rather than the compiler inside the header it writes.
TEST(GameAttributeIds, ANameTheHandlesUseThemselvesStopsTheBuilderAtTheDataFile) {
  const std::string handles = slurp(fs::path(FD_SOURCE_DIR) / "src" / "scripts" / "GameAttributeHandles.h");
  // Finds declarations that start in the first column and whose name begins with a capital.
  // Indented ones are skipped. The names come from the header itself, so a type added there in
  // this form is tested without a change here.
  const std::regex declaration(R"((?:^|\n)(?:struct|class|enum class|using)\s+([A-Z]\w*))");
  std::vector<std::string> names;
  for (std::sregex_iterator m(handles.begin(), handles.end(), declaration), end; m != end; ++m)
    names.push_back((*m)[1]);
  // If the header were laid out differently and the expression matched nothing, the loop below
  // would pass without testing a name; this stops that.
  ASSERT_GE(names.size(), 10u) << handles;
  for (const std::string& name : names) {
    AttributesFolder data("own-" + name);
    data.write("game.xml", kGame);
    // The line break puts the attribute on the second line of the file, which is the 2 that the
    // message below must give.
    data.write("game/fault.xml", "<game><attributes>\n  <number name=\"" + name + "\" value=\"0\"/>\n</attributes></game>");
    const RunResult r = data.build();
    EXPECT_EQ(r.status, 1) << name << ": " << r.output;
    EXPECT_NE(r.output.find("game/fault.xml:2: the attribute \"" + name + "\" would be named " + name),
              std::string::npos)
        << name << ": " << r.output;
  }
}

// A name that a macro of the C++ library takes is written, and the compiler stops on the header with the data file.
TEST(GameAttributeIds, ANameThatIsAMacroStopsTheCompilerAtTheDataFile) {
  const std::string compiler = support::cmakeCached(kBuild, "CMAKE_CXX_COMPILER");
  ASSERT_FALSE(compiler.empty());
  AttributesFolder data("macro");
  data.write("game.xml", kGame);
  // The small source includes <cstdio> first, so that EOF is already a macro when the compiler
  // reaches the generated header. The compiler only checks the syntax and writes no output.
  const auto compiles = [&] {
    data.write("use.cpp", "#include <cstdio>\n#include \"" + data.header().string() + "\"\n");
    return run(compiler + " -std=c++20 -fsyntax-only -I" + (fs::path(FD_SOURCE_DIR) / "src").string() + " " +
               (data.dir / "use.cpp").string());
  };
  // The header must compile before the bad name is added; otherwise the failure further down could
  // have some other cause.
  ASSERT_EQ(data.build().status, 0);
  const RunResult right = compiles();
  EXPECT_EQ(right.status, 0) << right.output;
  data.write("game/fault.xml", R"(<game><attributes><number name="EOF" value="0"/></attributes></game>)");
  // The builder itself succeeds on this name, unlike on the reserved ones above; it is the
  // compiler that stops.
  ASSERT_EQ(data.build().status, 0);
  const RunResult r = compiles();
  // Any failure counts, since the exit status depends on which compiler the build uses.
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("game/fault.xml: a game attribute declared here is named after a macro"), std::string::npos)
      << r.output;
}

}  // namespace
