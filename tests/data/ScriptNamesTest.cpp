// The script name check: every actor type, sprite, animation, sound, font, group and scene that a script names is
// in the game data, and the id headers of the scripts take every id from the data. A fixture with one misspelt
// name of each kind shows that the check names the file and the missing thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScriptNames.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The stream is binary, so the text keeps its bytes as they are on disk. A file that cannot be
// opened gives an empty string and no exception, which is why the tests that depend on what was
// read assert on it before they trust a result without faults.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Puts each fault on a line of its own for the failure message; an empty list gives an empty
// string.
std::string lines(const std::vector<std::string>& all) {
  std::string out;
  for (const auto& l : all) out += l + "\n";
  return out;
}

// Root of both walks over the scripts. Reported file names are relative to it, and the entries of
// kNoFaults are matched against names in that form.
const fs::path kScripts = fs::path(FD_SOURCE_DIR) / "src" / "scripts";

// Takes in the whole tree below kScripts, headers as well as sources, because a script in one file
// may use a constant that another file declares.
std::vector<namecheck::Source> scriptSources() {
  std::vector<namecheck::Source> out;
  for (const auto& e : fs::recursive_directory_iterator(kScripts))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      out.push_back({fs::relative(e.path(), kScripts).string(), readFile(e.path())});
  // A directory iterator promises no order, so the sort keeps the sources, and with them the fault
  // lines, in the same order on every machine.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
  return out;
}

// Joins two sources: the ids come from the text of the generated header, the classes from the
// runtime registry. Only classes registered in the running test program can appear, so a script
// class that is not linked in is unknown to the checks.
namecheck::CodeIndex registeredCode() {
  namecheck::CodeIndex code;
  code.readResourceHeader(readFile(fs::path(FD_BUILD_DIR) / "generated" / "scripts" / "ResourceIds.h"));
  for (const rt::ClassInfo* c : rt::Registry::instance().subclassesOf(orlinth::Script::CLASS_NAME)) {
    std::string name = c->name();
    // rfind from position 0 is a test for the prefix. "scripts." has 8 characters, so substr(8)
    // below turns "scripts.Design_67_67_SceneStuff" into "Design_67_67_SceneStuff", the form that
    // CodeIndex uses for its keys.
    if (name.rfind("scripts.", 0) != 0) continue;
    const auto* d = orlinth::ScriptDeclaration::of(c);
    // A class without a declaration gets -1, the mark of an event sheet, and still counts as a
    // known class.
    code.classes[name.substr(8)] = d ? d->behaviorID : -1;
    if (d && d->behaviorID >= 0) code.behaviours[d->displayName] = d->behaviorID;
    // A class without a display name stays in code.classes but gets no entry in displayNames or
    // fields, which are there for look-ups by that name.
    if (!d || d->displayName.empty()) continue;
    code.displayNames[name.substr(8)] = d->displayName;
    // The index operator creates the entry even when the class registers no field, so such a
    // behaviour is known with an empty set instead of being absent. Classes that share a display
    // name add to one common set.
    auto& fields = code.fields[d->displayName];
    for (rt::Name f : c->fieldNames()) fields.insert(f.str());
  }
  return code;
}

// Faults that are none, by the start of their line, with the reason.
const std::vector<std::pair<std::string, std::string>> kNoFaults = {
    {"shots/Design_138_138.cpp: animation \"idle\"",
     "the burst that sets it runs for the staff's shot only (type 207), whose sprite has it"},
};

// Actor types that scripts name before the data has them, each with the work that adds them (none today).
const namecheck::Allowed kNotYetInData = {};

TEST(ScriptNames, EveryResourceTheScriptsNameIsInTheData) {
  const namecheck::DataIndex data = namecheck::DataIndex::read(fs::path(FD_SOURCE_DIR) / "data");
  const namecheck::CodeIndex code = registeredCode();
  // A header that could not be read would arrive here as empty text and leave hardly any resource.
  // Stopping at once gives one clear message in place of faults that only follow from the missing
  // ids.
  ASSERT_GT(code.resources.size(), 100u) << "the generated resource header was not read";
  std::vector<std::string> found = namecheck::faults(scriptSources(), data, code, kNotYetInData);
  // An entry of kNoFaults removes each fault line that begins with it. The "idle" entry ends
  // before the sprite, so it covers that animation in that file whatever sprite and actor type the
  // rest of the line names.
  std::erase_if(found, [](const std::string& f) {
    return std::any_of(kNoFaults.begin(), kNoFaults.end(), [&](const auto& n) { return f.rfind(n.first, 0) == 0; });
  });
  EXPECT_TRUE(found.empty()) << lines(found);
}

TEST(ScriptNames, EveryFieldTheScriptsNameByTextIsRegistered) {
  const namecheck::CodeIndex code = registeredCode();
  // fieldFaults leaves a behaviour alone when no class declares it, so an empty index would let
  // this test pass without checking anything. One field known to exist proves that the registry
  // was filled; count comes before at, which throws for a missing key.
  ASSERT_TRUE(code.fields.count("Pirates Ships") && code.fields.at("Pirates Ships").count("_IsBOSS"))
      << "the registered fields were not read";
  const std::vector<std::string> found = namecheck::fieldFaults(scriptSources(), code);
  EXPECT_TRUE(found.empty()) << lines(found);
}

TEST(ScriptNames, EveryActorValueTheScriptsReadThroughAReaderIsSet) {
  // The sources go in together, because a value may be set in one file and read in another.
  // Passing them one by one would report values that are set elsewhere.
  const std::vector<std::string> found = namecheck::actorValueFaults(scriptSources());
  EXPECT_TRUE(found.empty()) << lines(found);
}

// Constants of the id headers that are no ids of the data: numbers the game counts or pays with, and the
// engine's own group of the players, which game.xml does not declare.
const std::set<std::string> kNotIds = {"OrdinaryCount", "LastPage", "StationScrap", "PlayerGroup", "PlayersGroup"};

TEST(ScriptNames, TheIdHeadersTypeNoIdByHand) {
  std::vector<std::string> found;
  // Looks exactly one level down: at the folders directly under kScripts and the entries directly
  // inside them. An id header in the root or in a deeper folder is not visited.
  for (const auto& area : fs::directory_iterator(kScripts)) {
    if (!area.is_directory()) continue;
    for (const auto& e : fs::directory_iterator(area.path())) {
      const std::string name = e.path().filename().string();
      // The length test has to come first: for a shorter name size() - 5 would wrap around and
      // compare would throw. "Ids.h" itself, with 5 characters, passes, and so does "XIds.h",
      // compared from position 1.
      if (name.size() < 5 || name.compare(name.size() - 5, 5, "Ids.h") != 0) continue;
      const auto typed = namecheck::handTypedIds({fs::relative(e.path(), kScripts).string(), readFile(e.path())}, kNotIds);
      found.insert(found.end(), typed.begin(), typed.end());
    }
  }
  EXPECT_TRUE(found.empty()) << lines(found);
}

// ---- the check on a fixture ----

const char* kHeader = R"(namespace scripts::res {
namespace actor {
inline constexpr int Banner = 706;
inline constexpr int Ghost = 88;
}  // namespace actor
namespace sound {
inline constexpr int Blast = 12;
}  // namespace sound
namespace font {
inline constexpr int Hud = 3;
}  // namespace font
namespace group {
inline constexpr int Enemies = 5;
}  // namespace group
namespace scene {
inline constexpr int Combat = 0;
}  // namespace scene
}  // namespace scripts::res
)";

// One row of a table test: a label for the failure message, one source, and the exact fault lines
// expected from it, in order. An empty list means that the source must pass.
struct Case {
  const char* what;
  namecheck::Source source;
  std::vector<std::string> faults;
};

TEST(ScriptNames, FindsTheMisspeltNameOfEachKind) {
  const namecheck::DataIndex data = namecheck::DataIndex::read(fs::path(FD_TEST_FIXTURES) / "namecheck");
  namecheck::CodeIndex code;
  code.readResourceHeader(kHeader);
  // 915 is a registered sheet that the fixture data does not have, which the sheet cases below
  // rely on.
  code.classes = {{"ActorEvents_706", -1}, {"Design_40_40_Mover", 40}, {"ActorEvents_915", -1}};
  // The fixture has an actor that carries Mover but no scene that does, a scene that carries
  // Board, and no actor with Stage. So the same name can be right on an actor and a fault on a
  // scene.
  code.behaviours = {{"Mover", 40}, {"Board", 50}, {"Stage", 77}};
  // The first row must stay first, since the loop below reuses its source. A random number in a
  // name stands for each value of its range: randomInt(1, 3) after "Thunder 0" asks for 01, 02 and
  // 03, and only "Thunder 03" is missing.
  const Case cases[] = {
      {"names that are all there",
       {"Ids.h", "constexpr int BannerType = res::actor::Banner, HudFont = res::font::Hud;\n"
                 "constexpr const char* CombatSceneName = \"Combat Scene\";\n"},
       {}},
      {"an actor type by a number", {"a/A.cpp", "Script::getActorType(707);"}, {"a/A.cpp: actor type 707"}},
      {"an actor type by a constant typed by hand",
       {"a/Ids.h", "constexpr int Door = 915;\nvoid f() { create(Door, 0, 0, \"front\"); }"},
       {"a/Ids.h: actor type 915"}},
      {"the sprite of an actor type", {"a/B.cpp", "create(res::actor::Ghost, 1, 2);"},
       {"a/B.cpp: sprite 89 of actor type 88"}},
      {"an animation of the sheet's own actor",
       {"ActorEvents_706.cpp", "void Self::init() { actor->setAnimation(\"end\"); actor->setAnimation(\"start\"); }"},
       {"ActorEvents_706.cpp: animation \"end\" of sprite 707 (actor type 706)"}},
      {"an animation of a behaviour's actors, with a random number",
       {"Design_40_40_MoverTurn.cpp",
        "actor->setAnimation(\"Animation \" + std::to_string(Script::randomInt(0, 2)));"},
       {"Design_40_40_MoverTurn.cpp: animation \"Animation 2\" of sprite 707 (actor type 706)"}},
      {"an animation of a created actor",
       {"Scene.cpp", "if (ActorPtr b = create(BannerType, 0, 0)) b->setAnimation(\"jump in\");"},
       {"Scene.cpp: animation \"jump in\" of sprite 707 (actor type 706)"}},
      {"an animation of a sheet in a table",
       {"Sheets.cpp", "\nvoid look(S& s, A a) { a->setAnimation(\"glow\"); }\nconstexpr T t[] = {{706, look}};"},
       {"Sheets.cpp: animation \"glow\" of sprite 707 (actor type 706)"}},
      {"a sound by id", {"S.cpp", "play(Script::getSound(13)); Script::getSound(res::sound::Blast);"},
       {"S.cpp: sound 13"}},
      {"a sound by a constant typed by hand", {"S.cpp", "constexpr int Bang = 663;\nvoid f() { play(Bang, 4); }"},
       {"S.cpp: sound 663"}},
      {"actor types in a table of ids",
       {"D.cpp", "const int column[] = {706, 77, 79};\nfor (int i = 0; i < 3; ++i) forLiveOfType(column[i], f);"},
       {"D.cpp: actor type 77", "D.cpp: actor type 79"}},
      {"a sound by name",
       {"S.cpp", "Script::getSoundByName(\"Thunder 0\" + std::to_string(Script::randomInt(1, 3)));"},
       {"S.cpp: sound \"Thunder 03\""}},
      {"a font", {"F.cpp", "Script::getFont(4); Script::getFont(HudFont);"}, {"F.cpp: font 4"}},
      {"a group", {"G.cpp", "Script::getActorGroup(6); Script::getActorGroup(res::group::Enemies);"},
       {"G.cpp: group 6"}},
      {"a scene by id", {"C.cpp", "switchSceneWithFades(2, 1, 0); Script::switchScene(res::scene::Combat);"},
       {"C.cpp: scene 2"}},
      {"a scene by name", {"C.cpp", "if (Script::getCurrentSceneName() == \"Combat Scen\") {}"},
       {"C.cpp: scene \"Combat Scen\""}},
      {"behaviours that nothing of the data carries",
       {"B.cpp", "Script::sayToScene(\"Board\", \"_customEvent_go\"); actor->say(\"Mover\", n, {});\n"
                 "Script::sayToScene(\"Mover\", \"_customEvent_go\"); a->getValue(\"Stage\", \"_x\");"},
       {"B.cpp: behaviour \"Mover\" (40) on a scene", "B.cpp: behaviour \"Stage\" (77) on an actor"}},
      {"the actor type of a sheet with a file", {"ActorEvents_915.cpp", "void Self::init() { dim(); }"},
       {"ActorEvents_915.cpp: actor type 915 of the sheet ActorEvents_915"}},
      {"the actor type of a sheet in a table", {"Sheets.cpp", "constexpr T t[] = {{915, dim}, {706, look}};"},
       {"Sheets.cpp: actor type 915 of the sheet ActorEvents_915"}},
  };
  for (const Case& c : cases) {
    std::vector<namecheck::Source> sources = {c.source};
    // Adds the shared constants, so that BannerType leads to res::actor::Banner, to actor type 706
    // and to its sprite 707, where "jump in" is missing. The first row is that header already and
    // would otherwise be passed twice.
    if (c.source.file != "Ids.h") sources.push_back(cases[0].source);
    EXPECT_EQ(namecheck::faults(sources, data, code), c.faults) << c.what;
  }
  // An allowed actor type is not named, neither by its sheet nor by a script.
  const auto allowed = namecheck::faults(
      {{"a/A.cpp", "Script::getActorType(915);"}, {"ActorEvents_915.cpp", "void Self::init() {}"}}, data, code,
      {{915, "later"}});
  EXPECT_TRUE(allowed.empty()) << lines(allowed);
}

TEST(ScriptNames, FindsAMisspeltFieldOfANamedBehaviour) {
  namecheck::CodeIndex code;
  code.displayNames = {{"Design_40_40_Mover", "Mover"}, {"Design_50_50_Board", "Board"}};
  // Keyed by display name, so a NAME handle takes two steps: M stands for Design_40_40_Mover,
  // displayNames makes that "Mover", and its set has "_Life" but not "_life". Case counts.
  code.fields = {{"Mover", {"_speed", "_Life"}}, {"Board", {"_rows"}}};
  // The first row holds what must stay silent: a field handle, a field name held in a variable,
  // and "Ghost", which no class declares. In the Self row the class comes from the start of the
  // file name, Design_50_50_Board.
  const Case cases[] = {
      {"fields that are there, and calls the check leaves alone",
       {"F.cpp", "a->getValue(\"Mover\", \"_speed\");\nScript::setValueForScene(Design_50_50_Board::NAME, \"_rows\", 2);\n"
                 "a->getValue(orlinth::field<&Design_40_40_Mover::_speed>);\na->getValue(\"Mover\", name);\n"
                 "a->getValue(\"Ghost\", \"_x\");"},
       {}},
      {"a written-out behaviour", {"F.cpp", "a->setValue(\"Mover\", \"_sped\", 1);"},
       {"F.cpp:1: field \"_sped\" of behaviour \"Mover\""}},
      {"a NAME handle through an alias", {"F.cpp", "using M = Design_40_40_Mover;\nx = a->getValue(M::NAME, \"_life\");"},
       {"F.cpp:2: field \"_life\" of behaviour \"Mover\""}},
      {"the file's own class", {"Design_50_50_BoardTurn.cpp", "\n\nScript::getValueForScene(Self::NAME, \"_row\");"},
       {"Design_50_50_BoardTurn.cpp:3: field \"_row\" of behaviour \"Board\""}},
      {"a constant of the file",
       {"F.cpp", "constexpr const char* kBoard = \"Board\";\nScript::getValueForScene(kBoard, \"_cols\");"},
       {"F.cpp:2: field \"_cols\" of behaviour \"Board\""}},
      {"a behaviour the check cannot name", {"F.cpp", "a->setValue(behaviour, \"_speed\", true);"},
       {"F.cpp:1: field \"_speed\" of a behaviour the check cannot name (behaviour)"}},
  };
  // Each source is checked alone, so an alias or constant has to stand in the same text as its
  // use.
  for (const Case& c : cases) EXPECT_EQ(namecheck::fieldFaults({c.source}, code), c.faults) << c.what;
}

TEST(ScriptNames, FindsAnActorValueReadThroughAReaderThatNoScriptSets) {
  // One reader of each form, and the names that reach them; "hul", "dmage", "Explosiontype" and "BullettType" are
  // set nowhere.
  const std::vector<namecheck::Source> sources = {
      {"a/Setter.cpp", "void f() { a->setActorValue(\"hull\", 1); a->setActorValue(\"damage\", 2);\n"
                       "a->setActorValue(x ? \"BulletType\" : \"ExplosionType\", 3); }"},
      {"a/Hud.cpp", "void Self::scan() {\n"
                    "  const auto text = [](const ActorPtr& a, const char* key) { return a->getActorValue(key).toString(); };\n"
                    "  show(text(a, \"hull\") + text(a, \"hul\"));\n"
                    "  if (v.text() == ga::text(\"x\", \"y\")) {}\n"
                    "}\n"},
      {"a/Parts.cpp", "std::string textOf(const ActorPtr& other, const char* key) {\n"
                      "  return other->getActorValue(key).toString();\n}\n"
                      "double dmg(const ActorPtr& o) { return o->getActorValue(hit ? \"damage\" : \"dmage\").toFloat(); }\n"},
      {"a/Parts.h", "template <class S>\nstruct P {\n"
                    "  static void shot(S& s, const ActorPtr& o) { counted(s, o, \"BulletType\"); }\n"
                    "  static void blast(S& s, const ActorPtr& o) { counted(s, o, \"Explosiontype\"); }\n"
                    "  static void counted(S& s, const ActorPtr& other, const char* kindKey) {\n"
                    "    s.step(textOf(other, kindKey), other);\n  }\n};\n"},
      {"b/Other.cpp", "std::string t = textOf(\"ship_type\"); x = textOf(o, \"BullettType\");"},
  };
  EXPECT_EQ(namecheck::actorValueFaults(sources),
            (std::vector<std::string>{
                "a/Hud.cpp:3: actor value \"hul\" read through text is set by no script",
                "a/Parts.cpp:4: actor value \"dmage\" read in a condition is set by no script",
                "a/Parts.h:4: actor value \"Explosiontype\" read through counted is set by no script",
            }));
}

TEST(ScriptNames, FindsIdsTypedByHandInAnIdHeader) {
  // Blast shares its statement with Shot, so each declarator is judged by its own value. Pages is
  // excused by name, while Price shows that a number with a fraction counts as typed by hand too.
  const namecheck::Source header{"x/XIds.h", "constexpr int Shot = res::actor::Shot, Blast = 663;\n"
                                             "constexpr int Pages = 32;\nconstexpr double Price = 9.5;\n"};
  EXPECT_EQ(namecheck::handTypedIds(header, {"Pages"}),
            (std::vector<std::string>{"x/XIds.h: Blast", "x/XIds.h: Price"}));
}

}  // namespace
