/*
 * Runs saves and loads through orlinth::Script against real files and checks both the values that
 * come back and the files left on disk. The fixture points XDG_DATA_HOME at a new folder before a
 * test body starts, so slots from one test are not seen by the next. Outcomes go through a
 * callback into a vector that is compared whole, so a missing or repeated report fails as surely
 * as a wrong one. The later tests block, interrupt or corrupt the files directly, then go back
 * through the same calls to see what survives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "orlinth/behavior/Script.h"
#include "platform/store/SharedObject.h"
#include "runtime/Trace.h"

using platform::SharedObject;
namespace fs = std::filesystem;

namespace {

// Points the store at a fresh folder of its own.
class Store : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side out of each other's
    // folders.
    root = fs::temp_directory_path() / ("fd-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by a crashed run could have this very name.
    fs::remove_all(root);
    fs::create_directories(root);
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  void TearDown() override {
    // The probe is static and outlives the fixture, so one left set would fire during the next
    // test's saves.
    SharedObject::writeProbe = nullptr;
    fs::remove_all(root);
  }
  // SetUp creates only the parent folder. One test relies on this to put a plain file at this
  // path.
  fs::path dir() const { return root / "far-drift"; }
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir())) out.push_back(e.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
  }
  rt::Value callback(std::vector<bool>& outcomes) {
    // Holds the vector by reference, so the vector must outlive the last call of the callback.
    return rt::Value(rt::fn([&outcomes](bool ok) { outcomes.push_back(ok); }));
  }
  fs::path root;
};

rt::MapPtr everyKind() {
  auto attrs = rt::newMap();
  attrs->set("Scrap Bank", 12);
  attrs->set("ratio", 0.1);
  // A whole number held as a float: the kind check fails if it comes back as another kind.
  attrs->set("whole float", 3.0);
  attrs->set("nan", std::nan(""));
  attrs->set("flag", true);
  // The explicit length, 6 letters plus 3 odd bytes, keeps what follows the zero byte; without it
  // the string would end at "dagger".
  attrs->set("name", std::string("dagger\0\xff\n", 9));
  attrs->set("nothing", rt::Value());
  auto inner = rt::newMap();
  inner->set(1, rt::Value::list({"a", 2, 2.5}));
  inner->set("k", rt::Value::map());
  attrs->set("nested", rt::Value::list({rt::Value(inner), rt::Value::list(), false}));
  return attrs;
}

void expectSameKinds(const rt::Value& a, const rt::Value& b) {
  // Kinds are compared first so that the list and map accessors below suit both values. A failed
  // ASSERT leaves only this call, and outer levels of the recursion carry on.
  ASSERT_EQ(a.kind(), b.kind()) << a.toString() << " / " << b.toString();
  if (a.isList()) {
    ASSERT_EQ(a.asList()->size(), b.asList()->size());
    for (size_t i = 0; i < a.asList()->size(); ++i) expectSameKinds(a.asList()->items[i], b.asList()->items[i]);
  } else if (a.isMap()) {
    auto& ea = a.asMap()->entries();
    auto& eb = b.asMap()->entries();
    ASSERT_EQ(ea.size(), eb.size());
    // Entries are paired by position, so nested maps must also keep their order.
    for (size_t i = 0; i < ea.size(); ++i) {
      expectSameKinds(ea[i].first, eb[i].first);
      expectSameKinds(ea[i].second, eb[i].second);
    }
  } else if (a.isFloat() && std::isnan(a.toFloat())) {
    // NaN is unequal even to itself, so the general comparison below would fail on it.
    EXPECT_TRUE(std::isnan(b.toFloat()));
  } else {
    EXPECT_TRUE(a == b) << a.toString() << " / " << b.toString();
  }
}

TEST_F(Store, SaveAndLoadKeepEveryKind) {
  auto attrs = everyKind();
  std::vector<bool> outcomes;
  orlinth::Script::saveAttributes("mySave", attrs, callback(outcomes));
  auto loaded = rt::newMap();
  // This key is not among the saved ones, which shows that loading adds to the map and doesn't
  // replace its contents.
  loaded->set("kept", "as it was");
  orlinth::Script::loadAttributes("mySave", loaded, callback(outcomes));
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
  EXPECT_EQ(loaded->get("kept").toString(), "as it was");
  for (auto& [k, v] : attrs->entries()) {
    SCOPED_TRACE(k.toString());
    // Tells a stored null, as under "nothing", from a key that was lost.
    ASSERT_TRUE(loaded->has(k));
    expectSameKinds(v, loaded->get(k));
  }
}

TEST_F(Store, FieldsOfEarlierSavesStayInTheSlot) {
  orlinth::Script::saveData("mySave", "extra", 5, {});
  auto attrs = rt::newMap();
  attrs->set("Scrap", 1);
  orlinth::Script::saveAttributes("mySave", attrs, {});
  auto loaded = rt::newMap();
  orlinth::Script::loadAttributes("mySave", loaded, {});
  EXPECT_EQ(loaded->get("extra").toInt(), 5);
  EXPECT_EQ(loaded->get("Scrap").toInt(), 1);
  // For checkData a null field counts as absent, while 0 counts as present.
  orlinth::Script::saveData("mySave", "gone", rt::Value(), {});
  orlinth::Script::saveData("mySave", "zero", 0, {});
  EXPECT_FALSE(orlinth::Script::checkData("mySave", "gone"));
  EXPECT_TRUE(orlinth::Script::checkData("mySave", "zero"));
  EXPECT_FALSE(orlinth::Script::checkData("never", "x"));
  std::vector<bool> outcomes;
  // A missing field gives null yet still reports true: the outcome is about reading the slot, not
  // finding the field.
  EXPECT_TRUE(orlinth::Script::loadData("mySave", "absent", callback(outcomes)).isNull());
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  // The previous file is kept as the backup.
  EXPECT_TRUE(fs::exists(dir() / "mySave.sol.bak"));
}

TEST_F(Store, ASlotNeverWrittenLoadsNothingAndSucceeds) {
  auto attrs = rt::newMap();
  attrs->set("a", 1);
  std::vector<bool> outcomes;
  orlinth::Script::loadAttributes("fresh", attrs, callback(outcomes));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(attrs->size(), 1u);
}

TEST_F(Store, SlotNamesAreCheckedBeforeTheyBecomeFileNames) {
  for (const char* bad : {"", "../escape", "a/b", ".hidden", "tab\tname", "x\\y"}) {
    EXPECT_FALSE(SharedObject::isValidName(bad)) << bad;
    EXPECT_THROW(SharedObject::getLocal(bad), platform::SharedObjectError) << bad;
  }
  EXPECT_TRUE(SharedObject::isValidName("mySave"));
  rt::TraceCapture traces;
  std::vector<bool> outcomes;
  // getLocal throws on such a name, but a script call must turn that into a false outcome and a
  // trace.
  orlinth::Script::saveData("../escape", "x", 1, callback(outcomes));
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(traces.contains("Error: Failed to flush save file: "));
  // Joined to the store's folder, "../escape" would land one level up, directly in root.
  EXPECT_FALSE(fs::exists(root / "escape.sol"));
}

TEST_F(Store, ASaveThatCannotBeWrittenReportsFailureOnce) {
  // The store's folder is taken by a plain file: nothing can be written there, whatever the process's rights.
  std::ofstream(dir()) << "not a folder";
  rt::TraceCapture traces;
  std::vector<bool> outcomes;
  orlinth::Script::saveAttributes("mySave", everyKind(), callback(outcomes));
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  int flushErrors = 0;
  // Adds 1 for each message that starts with the prefix; a match further in doesn't count.
  for (auto& m : traces.messages()) flushErrors += m.find("Error: Failed to flush save file: ") == 0;
  EXPECT_EQ(flushErrors, 1);
}

TEST_F(Store, ASaveKilledWhileWritingLeavesTheOldSlotReadable) {
  auto before = rt::newMap();
  before->set("Scrap", 7);
  orlinth::Script::saveAttributes("mySave", before, {});

  // The child inherits the environment and root, so it writes to the same slot as the parent. The
  // probe it sets stays in its own memory.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SharedObject::writeProbe = [](size_t written) {
      // SIGKILL can't be caught, so no cleanup code gets to run in the child.
      if (written >= 16) ::kill(::getpid(), SIGKILL);
    };
    auto big = rt::newMap();
    // 2000 values of 100 characters make at least 200,000 bytes, far past the probe's threshold of
    // 16.
    for (int i = 0; i < 2000; ++i) big->set("field " + std::to_string(i), std::string(100, 'x'));
    orlinth::Script::saveAttributes("mySave", big, {});
    ::_exit(0);  // not reached: the probe kills the child mid-write
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Fails if the child reached its normal exit, in which case no write was interrupted and the
  // checks below would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto slot = SharedObject::getLocal("mySave");
  EXPECT_FALSE(slot->damaged());
  EXPECT_EQ(slot->data->get("Scrap").toInt(), 7);
  // One field means nothing from the child's big map got in.
  EXPECT_EQ(slot->data->size(), 1u);
  // The half-written temporary file is replaced by the next save.
  orlinth::Script::saveAttributes("mySave", before, {});
  EXPECT_FALSE(fs::exists(dir() / "mySave.sol.tmp"));
}

TEST_F(Store, ADamagedSlotIsSetAsideReportedAndNotOverwritten) {
  auto attrs = rt::newMap();
  attrs->set("Scrap", 3);
  orlinth::Script::saveAttributes("mySave", attrs, {});
  orlinth::Script::saveAttributes("mySave", attrs, {});  // a backup now exists
  {
    // Opening for both in and out keeps the contents; out alone would truncate the file.
    std::fstream f(dir() / "mySave.sol", std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites the last three bytes in place, so the length stays the same and only the content
    // is wrong.
    f.seekp(-3, std::ios::end);
    f.write("zzz", 3);
  }
  rt::TraceCapture traces;
  std::vector<bool> outcomes;
  auto loaded = rt::newMap();
  orlinth::Script::loadAttributes("mySave", loaded, callback(outcomes));
  // The outcome is false even though the backup supplies the data, so a caller can receive failure
  // and usable values together.
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(traces.contains("Could not unserialize SharedObject: mySave"));
  EXPECT_EQ(loaded->get("Scrap").toInt(), 3);  // restored from the backup

  std::vector<std::string> files = filesInDir();
  auto aside = std::find_if(files.begin(), files.end(), [](auto& n) { return n.find(".damaged-") != n.npos; });
  ASSERT_NE(aside, files.end());
  std::string asideName = *aside;
  std::ifstream in(dir() / asideName, std::ios::binary);
  std::string damaged((std::istreambuf_iterator<char>(in)), {});
  // The marker bytes prove that the file set aside is the corrupted one and not a copy of the
  // backup.
  EXPECT_EQ(damaged.substr(damaged.size() - 3), "zzz");

  std::vector<bool> saved;
  orlinth::Script::saveAttributes("mySave", attrs, callback(saved));
  EXPECT_EQ(saved, std::vector<bool>{true});
  EXPECT_TRUE(fs::exists(dir() / asideName));
  EXPECT_FALSE(SharedObject::getLocal("mySave")->damaged());
}

TEST_F(Store, GarbageIsNeverReadAsASlot) {
  fs::create_directories(dir());
  const std::string forms[] = {"", "FDSAVE1\n", "not a save", "FDSAVE1\n0000000000000000\nm1:"};
  for (const std::string& form : forms) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // getLocal reads them.
    std::ofstream(dir() / "junk.sol", std::ios::binary) << form;
    rt::TraceCapture traces;
    auto slot = SharedObject::getLocal("junk");
    EXPECT_TRUE(slot->damaged());
    // No save was ever made under this name, so there is no backup to restore from.
    EXPECT_TRUE(slot->data->empty());
    EXPECT_FALSE(fs::exists(dir() / "junk.sol"));
  }
}

}  // namespace
