// The save slot's file against what can be found at its place: a lost slot beside its backup, things that are not
// save files, and values that pass the checksum but that no game could have saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "platform/store/SharedObject.h"
#include "runtime/Trace.h"

using platform::SharedObject;
namespace fs = std::filesystem;

namespace {

class SaveFile : public ::testing::Test {
protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("fd-savefile-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(dir());
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    // A failing test must not leave a blocked read behind it: it ends the program instead.
    ::alarm(60);
  }
  void TearDown() override {
    ::alarm(0);
    orlinth::GameModel::instance.reset();
    fs::remove_all(root);
  }
  fs::path dir() const { return root / "far-drift"; }
  fs::path slot() const { return dir() / "mySave.sol"; }
  fs::path backup() const { return dir() / "mySave.sol.bak"; }

  static std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Writes a slot holding these fields, unchecked (as a damaged or older game could have), then moves it to `to`.
  static void writeSlotAs(std::initializer_list<std::pair<const char*, rt::Value>> fields, const fs::path& to) {
    auto staging = SharedObject::getLocal("staging");
    for (const auto& [k, v] : fields) staging->data->set(rt::Value(k), v);
    staging->flush();
    fs::rename(to.parent_path() / "staging.sol", to);
    fs::remove(to.parent_path() / "staging.sol.bak");
  }
  std::vector<std::string> setAside() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos)
        out.push_back(e.path().filename().string());
    return out;
  }
  static rt::MapPtr load(std::vector<bool>& outcomes) {
    auto loaded = rt::newMap();
    orlinth::Script::loadAttributes("mySave", loaded,
                                    rt::Value(rt::fn([&outcomes](bool ok) { outcomes.push_back(ok); })));
    return loaded;
  }
  fs::path root;
};

TEST_F(SaveFile, AMissingSlotLoadsItsBackupAndTheNextSaveKeepsIt) {
  writeSlotAs({{"Pilot NAME", "Vesk"}, {"Scrap Bank", 410}}, backup());
  const std::string good = bytes(backup());
  rt::TraceCapture traces;
  std::vector<bool> outcomes;
  auto loaded = load(outcomes);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(loaded->get("Pilot NAME").toString(), "Vesk");
  EXPECT_EQ(loaded->get("Scrap Bank").toInt(), 410);
  EXPECT_TRUE(traces.contains(slot().string() + " is missing; loaded the previous save from " + backup().string()));

  // Two runs: each saves once. The first writes the slot beside the backup; only the second rotates.
  loaded->set("Scrap Bank", 500);
  orlinth::Script::saveGameFrom("mySave", loaded, {});
  EXPECT_EQ(bytes(backup()), good);
  EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("Scrap Bank").toInt(), 500);
  orlinth::Script::saveGameFrom("mySave", loaded, {});
  fs::copy_file(backup(), dir() / "copy.sol");
  EXPECT_EQ(SharedObject::getLocal("copy")->data->get("Scrap Bank").toInt(), 500);
}

TEST_F(SaveFile, AMissingSlotWithAnUnreadableBackupLoadsNothingAndKeepsTheBackupAside) {
  std::ofstream(backup(), std::ios::binary) << "FDSAVE1\nnot a checksum";
  rt::TraceCapture traces;
  std::vector<bool> outcomes;
  auto loaded = load(outcomes);
  EXPECT_TRUE(loaded->empty());
  EXPECT_TRUE(traces.contains("the backup " + backup().string() + " cannot be read either"));
  EXPECT_FALSE(fs::exists(backup()));
  EXPECT_EQ(setAside().size(), 1u);
}

// Whatever stands at the slot's place, the load ends at once, names the file and says what it is, loads the
// backup, and the next save writes a slot while the backup stays as it was.
TEST_F(SaveFile, ASlotThatIsNoSaveFileIsRefusedNamingItAndTheBackupServes) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    const char* said;
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a named pipe"},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is a character device"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
      {"file of 17 MB", [](const fs::path& p) {
         std::ofstream(p) << "FDSAVE1\n";
         fs::resize_file(p, 17u << 20);
       },
       "it is 17825792 bytes, larger than a save can be (16777216)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir());
    fs::create_directories(dir());
    writeSlotAs({{"Pilot NAME", "Holm"}}, backup());
    const std::string good = bytes(backup());
    c.plant(slot());

    rt::TraceCapture traces;
    std::vector<bool> outcomes;
    auto loaded = load(outcomes);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(traces.contains(slot().string() + ": " + c.said)) << (traces.messages().empty() ? "" : traces.messages()[0]);
    EXPECT_EQ(loaded->get("Pilot NAME").toString(), "Holm");
    EXPECT_EQ(setAside().size(), 1u);

    std::vector<bool> saved;
    orlinth::Script::saveGameFrom("mySave", loaded,
                                  rt::Value(rt::fn([&saved](bool ok) { saved.push_back(ok); })));
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_TRUE(fs::is_regular_file(slot()));
    EXPECT_EQ(bytes(backup()), good);
  }
}

// The game data of these tests: a few attributes of each kind, some bounded.
constexpr const char* kGameXml = R"(<game name="t" width="1" height="1" awidth="1" aheight="1" scale="1">
  <collisions/><atlases/><autotileFormats/><groups/><cgroups/>
  <attributes>
    <number name="Scrap Bank" value="0"/>
    <number name="Global Volume" value="100" min="0" max="100"/>
    <number name="Rank" value="1" min="1" max="5"/>
    <text name="Pilot NAME" value="[insert pilot name]" length="19"/>
    <bool name="TUTORIAL DONE" value="false"/>
    <list name="Last MIA lists"><item order="0" value="Zelvina Quostad...75.000"/></list>
    <map name="Last MIA map"><item key="Zelvina Quostad" value="75000"/></map>
    <number name="scratch" value="0" saved="false"/>
  </attributes>
</game>)";

class SaveValues : public SaveFile {
protected:
  void SetUp() override {
    SaveFile::SetUp();
    ASSERT_TRUE(doc.load_string(kGameXml));
    orlinth::GameModel::instance = std::make_shared<orlinth::GameModel>(doc.child("game"), false);
  }
  pugi::xml_document doc;
};

TEST_F(SaveValues, AValueNoGameCouldSaveIsReportedAndTakesItsInitialValue) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* attribute;
    rt::Value stored;
    const char* said;
  };
  const Case cases[] = {
      {"Scrap Bank", std::nan(""), "is NaN"},
      {"Scrap Bank", inf, "is infinite"},
      {"Scrap Bank", -inf, "is minus infinite"},
      {"Scrap Bank", 9.3e18, "too large for a count"},
      {"Scrap Bank", "lots", "holds a text where a number is expected"},
      {"Scrap Bank", rt::Value(), "holds nothing where a number is expected"},
      {"Global Volume", 250, "is 250, outside 0 to 100"},
      {"Rank", -2147483647 - 1, "outside 1 to 5"},
      {"Pilot NAME", std::string(1u << 20, 'A'), "is a text of 1048576 characters, longer than 19"},
      {"Pilot NAME", 12, "holds a number where a text is expected"},
      {"TUTORIAL DONE", 1, "holds a number where a boolean is expected"},
      {"Last MIA lists", rt::Value::map(), "holds a map where a list is expected"},
      {"Last MIA map", "x", "holds a text where a map is expected"},
  };
  const auto& decls = orlinth::GameModel::instance->attributeDeclarations;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + " " + c.said);
    writeSlotAs({{c.attribute, c.stored}, {"Ship NAME", "Tern"}}, slot());
    rt::TraceCapture traces;
    std::vector<bool> outcomes;
    auto loaded = load(outcomes);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    const std::string named = slot().string() + ": game attribute \"" + c.attribute + "\" ";
    const auto said = traces.messages();
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [&](const std::string& m) {
                              return m.find(named) != m.npos && m.find(c.said) != m.npos &&
                                     m.find("; its initial value is used") != m.npos;
                            }),
              1)
        << (said.empty() ? "no trace" : said[0].substr(0, 200));
    const rt::Value now = loaded->get(c.attribute);
    const rt::Value initial = decls.find(c.attribute)->initial;
    EXPECT_EQ(now.kind(), initial.kind());
    EXPECT_EQ(now.toString(), initial.toString());
    if (initial.isList()) {
      EXPECT_NE(now.identity(), initial.identity()) << "a copy, not the declaration's own list";
    }
    EXPECT_EQ(loaded->get("Ship NAME").toString(), "Tern");
  }
}

TEST_F(SaveValues, ValuesWithinTheirDeclarationsLoadAsSaved) {
  writeSlotAs({{"Scrap Bank", 9007199254740992.0},
               {"Global Volume", 0},
               {"Rank", 5},
               {"Pilot NAME", std::string(17, 'Z')},
               {"TUTORIAL DONE", true},
               {"Last MIA lists", rt::Value::list()},
               {"undeclared", std::nan("")}},
              slot());
  rt::TraceCapture traces;
  std::vector<bool> outcomes;
  auto loaded = load(outcomes);
  EXPECT_FALSE(traces.contains("initial value is used"));
  EXPECT_EQ(loaded->get("Scrap Bank").toFloat(), 9007199254740992.0);
  EXPECT_EQ(loaded->get("Rank").toInt(), 5);
  EXPECT_EQ(loaded->get("Pilot NAME").toString().size(), 17u);
  EXPECT_TRUE(std::isnan(loaded->get("undeclared").toFloat())) << "what the data do not declare is loaded as it is";
}

// A slot that failed its checks is repaired in the game, but the next save keeps the bad file aside rather than
// rotating it over the last good save; the save after that rotates as always.
TEST_F(SaveValues, ASlotThatFailedItsChecksNeverReplacesTheGoodBackup) {
  writeSlotAs({{"Scrap Bank", 300}, {"Pilot NAME", "Vance"}}, backup());
  const std::string good = bytes(backup());
  writeSlotAs({{"Scrap Bank", std::nan("")}, {"Pilot NAME", "Vance"}}, slot());
  const std::string bad = bytes(slot());

  std::vector<bool> outcomes;
  auto loaded = load(outcomes);
  EXPECT_EQ(loaded->get("Scrap Bank").toInt(), 0);
  rt::TraceCapture traces;
  orlinth::Script::saveGameFrom("mySave", loaded, {});
  EXPECT_EQ(bytes(backup()), good);
  ASSERT_EQ(setAside().size(), 1u);
  EXPECT_EQ(bytes(dir() / setAside()[0]), bad);
  EXPECT_TRUE(traces.contains(slot().string() + " failed its checks; kept as "));
  EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("Scrap Bank").toInt(), 0);

  orlinth::Script::saveGameFrom("mySave", loaded, {});
  EXPECT_EQ(SharedObject::getLocal("mySave")->data->size(), 2u);
  EXPECT_NE(bytes(backup()), good) << "a good slot becomes the backup again";
  EXPECT_EQ(setAside().size(), 1u);
}

// A start that writes one value into a slot that failed its checks (the logo's full-screen flag) and ends there,
// however it ends: killed while writing, just before the write takes the slot's place, once it is written, or at
// its end. Whatever that leaves, no later start makes the write the backup until a save of the game has taken the
// slot's place; the save after that rotates as always.
TEST_F(SaveValues, AOneValueWriteIntoAFailedSlotNeverBecomesTheBackupInALaterStart) {
  enum class End { WHILE_WRITING, BEFORE_REPLACING, ONCE_WRITTEN, AT_ITS_END };
  // The logo's write of one value, or the achievements' write of a few fields (their flags and their count).
  enum class Write { ONE_VALUE, FEW_FIELDS };
  const auto startThatWritesOneValue = [](End end, int rank, Write write = Write::ONE_VALUE) {
    const pid_t child = ::fork();
    if (child == 0) {
      const auto killed = [] { ::kill(::getpid(), SIGKILL); };
      if (end == End::WHILE_WRITING) SharedObject::writeProbe = [&](size_t) { killed(); };
      if (end == End::BEFORE_REPLACING) SharedObject::beforeReplace = killed;
      if (end == End::ONCE_WRITTEN) SharedObject::flushed = [&](const SharedObject&) { killed(); };
      std::vector<bool> outcomes;
      load(outcomes);
      if (write == Write::ONE_VALUE) {
        orlinth::Script::saveData("mySave", "Rank", rt::Value(rank), {});
      } else {
        auto unlocks = rt::newMap();
        unlocks->set(rt::Value("TUTORIAL DONE"), rt::Value(true));
        unlocks->set(rt::Value("Rank"), rt::Value(rank));
        orlinth::Script::saveAttributes("mySave", unlocks, {});
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  };
  struct Case {
    const char* name;
    int earlierStarts;  // starts that wrote the value and ended normally before the one that ends as `end`
    End end;
    Write write = Write::ONE_VALUE;
  };
  const Case cases[] = {
      {"killed while writing", 0, End::WHILE_WRITING},
      {"killed before replacing the slot", 0, End::BEFORE_REPLACING},
      {"killed once written", 0, End::ONCE_WRITTEN},
      {"ended", 0, End::AT_ITS_END},
      {"a later start killed while writing", 2, End::WHILE_WRITING},
      {"a later start killed before replacing the slot", 2, End::BEFORE_REPLACING},
      {"a later start killed once written", 2, End::ONCE_WRITTEN},
      {"a later start ended", 2, End::AT_ITS_END},
      {"the achievements' write, killed before replacing the slot", 0, End::BEFORE_REPLACING, Write::FEW_FIELDS},
      {"the achievements' write, ended", 0, End::AT_ITS_END, Write::FEW_FIELDS},
      {"the achievements' write in a later start, ended", 2, End::AT_ITS_END, Write::FEW_FIELDS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir());
    fs::create_directories(dir());
    writeSlotAs({{"Scrap Bank", 300}, {"Pilot NAME", "Vance"}, {"Rank", 4}}, backup());
    const std::string good = bytes(backup());
    writeSlotAs({{"Scrap Bank", std::nan("")}, {"Pilot NAME", "Vance"}, {"Rank", 4}}, slot());
    for (int i = 0; i < c.earlierStarts; ++i) ASSERT_EQ(startThatWritesOneValue(End::AT_ITS_END, 2 + i, c.write), 0);
    startThatWritesOneValue(c.end, 5, c.write);
    EXPECT_EQ(bytes(backup()), good);

    // A new start loads the slot and saves the game.
    std::vector<bool> outcomes;
    auto loaded = load(outcomes);
    EXPECT_EQ(loaded->get("Scrap Bank").toInt(), 0) << "the refused value is never loaded";
    orlinth::Script::saveGameFrom("mySave", loaded, {});
    EXPECT_EQ(bytes(backup()), good) << "the good save stays the backup, byte for byte";
    EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("Pilot NAME").toString(), "Vance");

    // The slot is the game's own save now: the next save makes it the backup.
    const std::string saved = bytes(slot());
    orlinth::Script::saveGameFrom("mySave", loaded, {});
    EXPECT_EQ(bytes(backup()), saved);
    EXPECT_EQ(setAside().size(), 1u) << "the slot that failed its checks is kept aside once";
  }
}

// The mark of such a write gone wrong costs no save: one that belongs to another file than the slot's (the slot put
// back by hand) lets the slot rotate as a good save does; one that cannot be read keeps both the slot and the
// backup, once: one that cannot be removed either (a folder) is moved out of the way, and from then on saves rotate.
TEST_F(SaveValues, AStaleOrDamagedMarkCostsNoSave) {
  const auto folder = [](const fs::path& m) {
    fs::remove(m);
    fs::create_directories(m / "inside");
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path& mark)> harm;
    bool slotRotates;
    bool oneValueFirst = false;  // the next start writes one value before it saves the game
  };
  const Case cases[] = {
      {"the slot put back by hand",
       [this](const fs::path&) { writeSlotAs({{"Scrap Bank", 77}, {"Pilot NAME", "Hand"}}, slot()); }, true},
      {"the mark overwritten", [](const fs::path& m) { std::ofstream(m, std::ios::trunc) << "garbage\n"; }, false},
      {"the mark emptied", [](const fs::path& m) { std::ofstream(m, std::ios::trunc); }, false},
      {"the mark a folder", folder, false},
      {"the mark a folder, then a write of one value", folder, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir());
    fs::create_directories(dir());
    writeSlotAs({{"Scrap Bank", 300}, {"Pilot NAME", "Vance"}}, backup());
    const std::string good = bytes(backup());
    writeSlotAs({{"Scrap Bank", std::nan("")}, {"Pilot NAME", "Vance"}}, slot());
    std::vector<bool> outcomes;
    load(outcomes);
    orlinth::Script::saveData("mySave", "Rank", rt::Value(2), {});
    const fs::path mark = SharedObject::slotMarkPath("mySave");
    ASSERT_TRUE(fs::exists(mark));
    for (const std::string& f : setAside()) fs::remove(dir() / f);
    c.harm(mark);
    const std::string before = bytes(slot());

    rt::TraceCapture traces;
    auto loaded = load(outcomes);
    if (c.oneValueFirst) {
      std::vector<bool> written;
      orlinth::Script::saveData("mySave", "Rank", rt::Value(3),
                                rt::Value(rt::fn([&written](bool ok) { written.push_back(ok); })));
      EXPECT_EQ(written, std::vector<bool>{true});
      EXPECT_EQ(bytes(backup()), good);
      EXPECT_TRUE(fs::is_regular_file(mark)) << "the write is marked";
    }
    orlinth::Script::saveGameFrom("mySave", loaded, {});
    if (c.slotRotates) {
      EXPECT_EQ(bytes(backup()), before) << "the slot is a good save";
      EXPECT_TRUE(setAside().empty());
    } else {
      EXPECT_EQ(bytes(backup()), good);
      ASSERT_EQ(setAside().size(), 1u);
      EXPECT_EQ(bytes(dir() / setAside()[0]), before) << "the slot is kept as well";
      EXPECT_TRUE(traces.contains("the mark " + mark.string() + " cannot be read"))
          << (traces.messages().empty() ? "" : traces.messages()[0]);
    }
    EXPECT_FALSE(fs::exists(mark)) << "a save of the game removes it";
    if (c.harm.target<decltype(folder)>()) {
      size_t moved = 0;
      for (auto& e : fs::directory_iterator(dir()))
        moved += e.path().filename().string().rfind(mark.filename().string() + ".unreadable-", 0) == 0 &&
                 fs::exists(e.path() / "inside");
      EXPECT_EQ(moved, 1u) << "the folder is moved out of the way, whole";
    }

    const size_t asides = setAside().size();
    for (int save = 0; save < 3; ++save) {
      const std::string last = bytes(slot());
      orlinth::Script::saveGameFrom("mySave", loaded, {});
      EXPECT_EQ(bytes(backup()), last) << "saves rotate again";
    }
    EXPECT_EQ(setAside().size(), asides) << "no file is kept aside per save";
  }
}

// A first write from a slot that failed its checks that cannot finish (room for the slot's temporary file but not
// for the mark's) fails at every start that makes it; the slot is kept aside once, and the good backup stays.
TEST_F(SaveValues, ASlotThatFailedItsChecksIsKeptAsideOnceByWritesThatCannotFinish) {
  writeSlotAs({{"Scrap Bank", 300}, {"Pilot NAME", "Vance"}}, backup());
  const std::string good = bytes(backup());
  writeSlotAs({{"Scrap Bank", std::nan("")}, {"Pilot NAME", "Vance"}}, slot());
  const std::string bad = bytes(slot());
  for (int start = 0; start < 3; ++start) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The slot's file is written whole (one write: it is small); the mark's next one finds the disk full.
      int writes = 0;
      SharedObject::writeProbe = [&writes](size_t) {
        if (++writes > 1) throw platform::SharedObjectError("No space left on device");
      };
      std::vector<bool> outcomes, written;
      load(outcomes);
      orlinth::Script::saveData("mySave", "Rank", rt::Value(2),
                                rt::Value(rt::fn([&written](bool ok) { written.push_back(ok); })));
      ::_exit(written == std::vector<bool>{false} ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "start " << start << ": the write fails";
  }
  EXPECT_EQ(bytes(slot()), bad);
  EXPECT_EQ(bytes(backup()), good);
  ASSERT_EQ(setAside().size(), 1u) << "kept aside once";
  EXPECT_EQ(bytes(dir() / setAside()[0]), bad);
}

// A scene that saves before anything loaded the slot (a single value, or the attributes): the file with a refused
// value is checked then, and kept aside rather than made the backup.
class SaveBeforeLoad : public SaveValues, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveBeforeLoad, KeepsAFailingSlotAsideAndTheBackupGood) {
  const bool single = GetParam();
  writeSlotAs({{"Scrap Bank", 300}, {"Pilot NAME", "Vance"}}, backup());
  const std::string good = bytes(backup());
  writeSlotAs({{"Scrap Bank", std::nan("")}, {"Pilot NAME", "Vance"}}, slot());
  const std::string bad = bytes(slot());

  rt::TraceCapture traces;
  if (single)
    orlinth::Script::saveData("mySave", "Rank", rt::Value(2), {});
  else
    orlinth::Script::saveGameFrom("mySave", rt::newMap(), {});
  EXPECT_EQ(bytes(backup()), good);
  ASSERT_EQ(setAside().size(), 1u);
  EXPECT_EQ(bytes(dir() / setAside()[0]), bad);
  EXPECT_TRUE(traces.contains(slot().string() + ": game attribute \"Scrap Bank\""))
      << (traces.messages().empty() ? "" : traces.messages()[0]);
}

INSTANTIATE_TEST_SUITE_P(SaveValues, SaveBeforeLoad, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OneValue" : "TheAttributes"; });

// The game never writes what its next load would refuse: a value its declaration refuses is saved as the initial
// value, traced naming the file and the attribute, whether the attributes are saved or a single value; the save
// then loads without a repair and becomes the backup as any good save does.
TEST_F(SaveValues, ASaveNeverWritesAValueItsDeclarationRefuses) {
  auto attrs = rt::newMap();
  attrs->set("Scrap Bank", std::nan(""));
  attrs->set("Global Volume", 250);
  attrs->set("Pilot NAME", "[insert pilot name] and more");
  attrs->set("TUTORIAL DONE", 1);
  attrs->set("Rank", 3);
  attrs->set("undeclared", std::nan(""));
  rt::TraceCapture traces;
  orlinth::Script::saveGameFrom("mySave", attrs, {});
  orlinth::Script::saveData("mySave", "Rank", rt::Value(9), {});
  auto stored = SharedObject::getLocal("mySave")->data;
  EXPECT_EQ(stored->get("Scrap Bank"), rt::Value(0));
  EXPECT_EQ(stored->get("Global Volume"), rt::Value(100));
  EXPECT_EQ(stored->get("Pilot NAME"), rt::Value("[insert pilot name]")) << "the initial value is the declared one";
  EXPECT_EQ(stored->get("TUTORIAL DONE"), rt::Value(false));
  EXPECT_EQ(stored->get("Rank"), rt::Value(1)) << "a single value is checked too";
  EXPECT_TRUE(std::isnan(stored->get("undeclared").toFloat())) << "what the data do not declare is saved as it is";
  for (const char* attribute : {"Scrap Bank", "Global Volume", "Pilot NAME", "TUTORIAL DONE", "Rank"})
    EXPECT_TRUE(traces.contains(slot().string() + ": game attribute \"" + attribute + "\" ")) << attribute;
  EXPECT_EQ(traces.messages().size(), 5u) << testing::PrintToString(traces.messages());
  for (const std::string& m : traces.messages()) EXPECT_NE(m.find("; its initial value is saved"), m.npos) << m;

  rt::TraceCapture reload;
  std::vector<bool> outcomes;
  load(outcomes);
  orlinth::Script::saveGameFrom("mySave", attrs, {});
  EXPECT_FALSE(reload.contains("its initial value is used"));
  EXPECT_TRUE(setAside().empty()) << "a save the game wrote is never set aside";
}

TEST_F(SaveValues, AnAttributeDeclaredUnsavedStaysOutOfTheSave) {
  auto attrs = rt::newMap();
  attrs->set("scratch", 7);
  attrs->set("Scrap Bank", 2);
  orlinth::Script::saveGameFrom("mySave", attrs, {});
  auto stored = SharedObject::getLocal("mySave")->data;
  EXPECT_FALSE(stored->has(rt::Value("scratch")));
  EXPECT_EQ(stored->get("Scrap Bank").toInt(), 2);
}

}  // namespace
