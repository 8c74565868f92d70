// Saves the game wrote (a station landing's and a death report's, kept in tests/fixtures/saves/), held against the
// game data's own declarations: they load untouched, and a value changed to one that no game reaches (the checksum
// sealed again) is named, takes its initial value and never becomes the backup. Then the same save at the slot's
// place in odd ways: behind symbolic and hard links, and older than its backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "platform/store/SharedObject.h"
#include "runtime/Trace.h"
#include "../support/TestPaths.h"

using platform::SharedObject;
namespace fs = std::filesystem;

namespace {

class RealSave : public ::testing::Test {
public:
  void SetUp() override {
    root = fs::temp_directory_path() / ("fd-realsave-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(dir());
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    ASSERT_TRUE(game.load_file((fs::path(FD_BUILD_DIR) / "assets/data/game.xml").c_str()));
    orlinth::GameModel::instance = std::make_shared<orlinth::GameModel>(game.child("game"), false);
  }
  void TearDown() override {
    orlinth::GameModel::instance.reset();
    fs::remove_all(root);
  }
  fs::path dir() const { return root / "far-drift"; }
  fs::path slot() const { return dir() / "mySave.sol"; }
  fs::path backup() const { return dir() / "mySave.sol.bak"; }
  static fs::path fixture(const char* name) { return fs::path(FD_TEST_FIXTURES) / "saves" / name; }

  static std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The fields of a save file.
  rt::MapPtr fieldsOf(const fs::path& file) {
    fs::copy_file(file, dir() / "reading.sol", fs::copy_options::overwrite_existing);
    rt::MapPtr fields = SharedObject::getLocal("reading")->data;
    fs::remove(dir() / "reading.sol");
    return fields;
  }
  // Writes these fields as a save file at `to` (sealed with its checksum, as the game writes them).
  void writeAs(const rt::MapPtr& fields, const fs::path& to) {
    auto staging = SharedObject::getLocal("staging");
    staging->data = fields;
    staging->flush();
    fs::rename(dir() / "staging.sol", to);
    fs::remove(dir() / "staging.sol.bak");
  }
  // The station save with one field changed, at `to`.
  void writeChanged(const char* field, const rt::Value& value, const fs::path& to) {
    rt::MapPtr fields = fieldsOf(fixture("station.sol"));
    fields->set(field, value);
    writeAs(fields, to);
  }
  rt::MapPtr load() {
    auto loaded = rt::newMap();
    orlinth::Script::loadAttributes("mySave", loaded, {});
    return loaded;
  }
  void save(const rt::MapPtr& attributes, std::vector<bool>* outcome = nullptr) {
    orlinth::Script::saveGameFrom("mySave", attributes,
                                  outcome ? rt::Value(rt::fn([outcome](bool ok) { outcome->push_back(ok); }))
                                          : rt::Value());
  }
  std::vector<std::string> filesLike(const std::string& part) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static int refusals(const rt::TraceCapture& traces) {
    const auto said = traces.messages();
    return static_cast<int>(std::count_if(said.begin(), said.end(), [](const std::string& m) {
      return m.find("its initial value is used") != m.npos;
    }));
  }

  fs::path root;
  pugi::xml_document game;
};

TEST_F(RealSave, TheGamesOwnSavesLoadUntouched) {
  for (const char* name : {"station.sol", "death-report.sol"}) {
    SCOPED_TRACE(name);
    fs::copy_file(fixture(name), slot(), fs::copy_options::overwrite_existing);
    const rt::MapPtr saved = fieldsOf(fixture(name));
    ASSERT_GT(saved->size(), 200u);
    rt::TraceCapture traces;
    const rt::MapPtr loaded = load();
    EXPECT_EQ(refusals(traces), 0) << (traces.messages().empty() ? "" : traces.messages()[0]);
    for (const auto& [field, value] : saved->entries())
      EXPECT_EQ(loaded->get(field).toString(), value.toString()) << field.toString();
  }
}

// The name entry takes 17 characters, whatever their bytes: such a name is loaded as typed and the save goes on
// rotating as always.
TEST_F(RealSave, APilotNameOfAccentedLettersLoadsAsTyped) {
  const std::string name = "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9";  // 9 letters, 18 bytes
  rt::MapPtr fields = fieldsOf(fixture("station.sol"));
  fields->set("Pilot NAME", name);
  fields->set("Last Pilot Name", name);
  fields->set("TempPilotNAME", name + "\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5|");
  writeAs(fields, slot());
  rt::TraceCapture traces;
  const rt::MapPtr loaded = load();
  EXPECT_EQ(refusals(traces), 0) << (traces.messages().empty() ? "" : traces.messages()[0]);
  EXPECT_EQ(loaded->get("Pilot NAME").toString(), name);
  EXPECT_EQ(loaded->get("Last Pilot Name").toString(), name);
  save(loaded);
  EXPECT_TRUE(filesLike(".damaged-").empty());
  EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("Pilot NAME").toString(),
            name);
}

// Values of the right kind that no game reaches: each is named with its file, takes its initial value, and the
// next save keeps the file aside while the backup stays the good save.
TEST_F(RealSave, AValueNoGameReachesIsNamedAndNeverBecomesTheBackup) {
  auto rows = rt::newList();
  rows->items.assign(200000, rt::Value("Zelvina Quostad............................75.000"));
  auto route = rt::Value::list({"normal", "storm", "lava"});
  auto scores = rt::newMap();
  scores->set("ORIN 78", 1.7976931348623157e308);
  struct Case {
    const char* field;
    rt::Value value;
    const char* said;
  };
  const Case cases[] = {
      {"Ship Batteries", 4503599627370496.0, "is 4.5035996273705e+15, outside 1 to 4"},
      {"Ship Energy Cap", 4503599627370496.0, "outside 1 to 5"},
      {"ship hull MAX", -3, "is -3, outside 1 to 4"},
      {"ship hull", 1e300, "is 1e+300, too large for a count"},
      {"Ship_Engines", 0, "is 0, outside 1 to any"},
      {"Amount of JUMPS", -1, "is -1, outside 0 to any"},
      {"Distance To BOSS", 33.5, "is 33.5, not a whole number"},
      {"Mines in Cargo", 10, "is 10, outside 0 to 9"},
      {"Rank", 3.5, "is 3.5, not a whole number"},
      {"ship_type", "zzz", "is the text \"zzz\", none of its 8 values"},
      {"Game MODE", "arcade", "is the text \"arcade\", none of its 3 values"},
      {"Weapoms Button 1", "Laser Sword", "is the text \"Laser Sword\", none of its 34 values"},
      {"Accessories Button 2", "Cloak", "none of its 16 values"},
      {"Last MIA lists", rt::Value(rows), "is a list of 200000 items, more than 10000"},
      {"Ship NAME", std::string(5u << 20, 'K'), "is a text of 5242880 characters, longer than 40"},
      {"Jump Point List 1", route, "has the item \"lava\", none of its 21 values"},
      {"Last MIA map", rt::Value(scores), "has a value that is 1.79769313486232e+308, too large for a count"},
  };
  const auto& decls = orlinth::GameModel::instance->attributeDeclarations;
  fs::copy_file(fixture("station.sol"), backup());
  const std::string good = bytes(backup());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (const std::string& f : filesLike(".damaged-")) fs::remove(dir() / f);
    writeChanged(c.field, c.value, slot());
    const std::string damaged = bytes(slot());

    rt::TraceCapture traces;
    const rt::MapPtr loaded = load();
    EXPECT_TRUE(traces.contains(slot().string() + ": game attribute \"" + c.field + "\" "));
    EXPECT_TRUE(traces.contains(c.said)) << (traces.messages().empty() ? "" : traces.messages()[0].substr(0, 300));
    EXPECT_EQ(refusals(traces), 1);
    EXPECT_EQ(loaded->get(c.field).toString(), decls.find(c.field)->initial.toString());

    save(loaded);
    EXPECT_TRUE(bytes(backup()) == good) << "the good save stays the backup";
    const auto aside = filesLike(".damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(bytes(dir() / aside[0]) == damaged);
  }
}

// Values past what the store, the name entry or a first glance allow, which the game reaches all the same: a save
// holding them loads them as they are, with nothing reported, and the next save writes them back.
TEST_F(RealSave, ValuesTheGameReachesLoadAndSaveAsTheyAre) {
  struct Case {
    const char* field;
    rt::Value value;
  };
  const Case cases[] = {
      {"Ship_Engines", 8},                        // a dash before each of two jump-outs doubled 2 twice
      {"Ship_Engines", 64},                       // and so on, at every board
      {"Distance To BOSS", 1200},                 // the mothership pushed back by free swaps at a station
      {"Distance To BOSS", -140},                 // past the mothership, jump after jump
      {"ship hull", 1500},                        // a reinforcement at every station, with no cap
      {"ship hull", -140},                        // the blows after the last hull point
      {"ship energy", -120.5},                    // EMP hits in one enemy turn, with no floor
      {"Bet Current Top Rep", -400},              // a won bet's record is the reputation at the end
      {"TempPilotNAME", "ABCDEFGHIJKLMNOPQR|"},   // 17 typed, then a key after CONFIRM took the bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value.toString());
    writeChanged(c.field, c.value, slot());
    rt::TraceCapture traces;
    const rt::MapPtr loaded = load();
    EXPECT_EQ(refusals(traces), 0) << (traces.messages().empty() ? "" : traces.messages()[0].substr(0, 300));
    EXPECT_EQ(loaded->get(c.field).toString(), c.value.toString());
    save(loaded);
    EXPECT_FALSE(traces.contains("its initial value is saved"));
    EXPECT_EQ(fieldsOf(slot())->get(c.field).toString(), c.value.toString()) << "saved back as it was";
  }
}

// A slot that is a link, or one file with its backup: the save goes through to the file the slot stands for, the
// backup is a regular file with the previous save, and nothing is left behind.
TEST_F(RealSave, ASaveThroughLinksKeepsThePreviousSaveAsARegularBackup) {
  struct Case {
    const char* what;
    std::function<void(RealSave&)> plant;
    std::function<void(RealSave&)> check;  // after the save
  };
  const Case cases[] = {
      {"a link to a save elsewhere",
       [](RealSave& t) {
         fs::create_directories(t.root / "cloud");
         t.writeChanged("Scrap Bank", 410, t.root / "cloud/fd.sol");
         fs::create_symlink(t.root / "cloud/fd.sol", t.slot());
       },
       [](RealSave& t) {
         EXPECT_TRUE(fs::is_symlink(t.slot())) << "the link stays";
         EXPECT_EQ(t.fieldsOf(t.root / "cloud/fd.sol")->get("Scrap Bank").toInt(), 777) << "its file has the save";
         EXPECT_EQ(t.fieldsOf(t.backup())->get("Scrap Bank").toInt(), 410);
         EXPECT_TRUE(t.filesLike(".tmp").empty());
       }},
      {"a link to its own backup",
       [](RealSave& t) {
         t.writeChanged("Scrap Bank", 410, t.backup());
         fs::create_symlink("mySave.sol.bak", t.slot());
       },
       [](RealSave& t) {
         EXPECT_FALSE(fs::is_symlink(t.slot()));
         EXPECT_EQ(t.fieldsOf(t.slot())->get("Scrap Bank").toInt(), 777);
         EXPECT_EQ(t.fieldsOf(t.backup())->get("Scrap Bank").toInt(), 410) << "the good save is the backup";
       }},
      {"a hard link of its backup",
       [](RealSave& t) {
         t.writeChanged("Scrap Bank", 410, t.backup());
         fs::create_hard_link(t.backup(), t.slot());
       },
       [](RealSave& t) {
         EXPECT_EQ(t.fieldsOf(t.slot())->get("Scrap Bank").toInt(), 777);
         EXPECT_EQ(t.fieldsOf(t.backup())->get("Scrap Bank").toInt(), 410);
         EXPECT_TRUE(t.filesLike(".tmp").empty()) << "no temporary file is left behind";
       }},
      {"a backup that links to the slot",
       [](RealSave& t) {
         t.writeChanged("Scrap Bank", 410, t.slot());
         fs::create_symlink("mySave.sol", t.backup());
       },
       [](RealSave& t) {
         EXPECT_FALSE(fs::is_symlink(t.backup()));
         EXPECT_EQ(t.fieldsOf(t.slot())->get("Scrap Bank").toInt(), 777);
         EXPECT_EQ(t.fieldsOf(t.backup())->get("Scrap Bank").toInt(), 410);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir());
    fs::remove_all(root / "cloud");
    fs::create_directories(dir());
    c.plant(*this);
    const rt::MapPtr loaded = load();
    EXPECT_EQ(loaded->get("Scrap Bank").toInt(), 410);
    loaded->set("Scrap Bank", 777);
    std::vector<bool> saved;
    save(loaded, &saved);
    EXPECT_EQ(saved, std::vector<bool>{true});
    c.check(*this);
    EXPECT_FALSE(fs::is_symlink(backup())) << "the backup is never a link";
  }
}

// A link that leads to no file (a folder not mounted): nothing is written beside it, the save fails naming the slot,
// and the backup is as it was.
TEST_F(RealSave, ASlotLinkedToNoFileIsNotSavedThrough) {
  fs::copy_file(fixture("station.sol"), backup());
  const std::string good = bytes(backup());
  fs::create_symlink(root / "unmounted/fd.sol", slot());
  const rt::MapPtr loaded = load();
  rt::TraceCapture traces;
  std::vector<bool> saved;
  save(loaded, &saved);
  EXPECT_EQ(saved, std::vector<bool>{false});
  EXPECT_TRUE(traces.contains(slot().string() + " is a symbolic link that leads to no save file"));
  EXPECT_FALSE(fs::exists(root / "unmounted"));
  EXPECT_TRUE(fs::is_symlink(slot()));
  EXPECT_TRUE(bytes(backup()) == good);
  EXPECT_TRUE(filesLike(".tmp").empty());
}

// A backup written after its slot (a slot put back by hand): the slot loads and says so, and the next save keeps
// the newer backup under a name of its own rather than rotating the older slot over it.
TEST_F(RealSave, ABackupNewerThanTheSlotIsToldAndKept) {
  writeChanged("Scrap Bank", 410, slot());
  writeChanged("Scrap Bank", 900, backup());
  const std::string newer = bytes(backup());
  const struct timespec older[2] = {{1700000000, 0}, {1700000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, slot().c_str(), older, 0), 0);

  rt::TraceCapture traces;
  const rt::MapPtr loaded = load();
  EXPECT_EQ(loaded->get("Scrap Bank").toInt(), 410);
  EXPECT_TRUE(traces.contains("the backup " + backup().string() + " (saved "));
  EXPECT_TRUE(traces.contains(") is newer than " + slot().string() + " (saved "));
  EXPECT_TRUE(traces.contains("; loaded " + slot().string()));

  save(loaded);
  const auto kept = filesLike(".newer-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(bytes(dir() / kept[0]) == newer);
  EXPECT_EQ(fieldsOf(backup())->get("Scrap Bank").toInt(), 410) << "the slot that was loaded is the backup";

  // Saves after that rotate as always, and a backup is never newer than the slot it came from.
  rt::TraceCapture later;
  save(loaded);
  save(loaded);
  EXPECT_FALSE(later.contains("is newer than"));
  EXPECT_EQ(filesLike(".newer-").size(), 1u);
}

}  // namespace
