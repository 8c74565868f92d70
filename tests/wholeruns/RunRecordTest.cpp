// Input records: a run recorded at the event source replays through the real input path to the same attribute
// checks; a record changed by one input parts from the replay at that input; a damaged or foreign record file is
// refused with its file and line.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "../support/RunPlayer.h"
#include "../support/RunRecord.h"
#include "orlinth/record/InputRecord.h"
#include "orlinth/record/InputRecorder.h"

namespace {

using orlinth::InputRecord;
using Kind = InputRecord::Input::Kind;

// Gives each test its own empty folder and points XDG_DATA_HOME into it, so a run started by a
// test neither finds nor touches the saves of whoever runs the suite. The folder's name carries
// the process id, which keeps test programs running side by side apart. Tests of one process share
// the name, so SetUp clears the folder before filling it.
struct RecordFiles : ::testing::Test {
  void SetUp() override {
    scratch = std::filesystem::temp_directory_path() / ("fd-records-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "saves" / "far-drift");
    setenv("XDG_DATA_HOME", (scratch / "saves").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }
  // Writes the content byte for byte; binary mode matters because some cases hold carriage returns
  // and NUL bytes. The stream is a temporary that closes at the end of its statement, so the file
  // is complete before its path is returned.
  std::string file(const std::string& name, const std::string& content) {
    const auto p = scratch / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // Leaves the save folder in place but empty, without the far-drift folder that SetUp makes. Call
  // it before every run or replay: what an earlier one saved would otherwise be there at the next
  // one's start.
  void freshSaves() {
    std::filesystem::remove_all(scratch / "saves");
    std::filesystem::create_directories(scratch / "saves");
  }
  std::filesystem::path scratch;
};

// The automated player's run from the logo to its first station landing, recorded (one per test program).
const InputRecord& shortRun(RecordFiles& t) {
  // Made on first use and kept for the life of the process, so the tests can share one slow run
  // and still work when run alone. An empty check list marks it as not made yet. The file
  // disappears with the first caller's scratch folder, while the record stays in memory.
  static InputRecord record;
  if (record.checks.empty()) {
    const std::string path = (t.scratch / "short.rec").string();
    t.freshSaves();
    // Seed 2, stopped after at most 2600 frames; the third argument is the file the run is
    // recorded to.
    RunPlayer::playFromLogo(2, 2600, path);
    record = InputRecord::read(path);
  }
  return record;
}

// The inputs of a list that came through the event source (not the player's direct attribute sets).
std::vector<InputRecord::Input> deviceInputs(const std::vector<InputRecord::Input>& all) {
  // A replay's observed inputs are compared with this list, so the Set entries have to be left out
  // of the recorded side first. The order of the others is kept, as the comparison is entry for
  // entry.
  std::vector<InputRecord::Input> out;
  for (const auto& in : all)
    if (in.kind != Kind::Set) out.push_back(in);
  return out;
}

}  // namespace

TEST_F(RecordFiles, ARecordWrittenReadsBackEntryForEntry) {
  InputRecord r;
  // This seed lies above the signed 64-bit range, so a reader going through a signed number would
  // not bring it back.
  r.seed = 18446744073709551557ull;
  // The explicit length of 8 keeps the leading NUL; without it the string would end before its
  // first byte. The second slot checks that a save of no bytes survives as well.
  r.saves = {{"FarDrift", std::string("\0\x01\xff text", 8)}, {"empty", ""}};
  // One entry or more of each kind, with several sharing a step, negative and fractional numbers,
  // and a name containing a space. Steps may repeat but not fall, as the reader refuses a step
  // lower than the one before.
  r.inputs = {{3, Kind::KeyDown, 65, 97, 0, false, true, false, 0, 0, {}, {}},
              {3, Kind::KeyUp, 65, 97, 0, false, true, false, 0, 0, {}, {}},
              {4, Kind::Move, 0, 0, 0, false, false, false, 12.5, -3.25, {}, {}},
              {4, Kind::Press, 3, 0, 0, false, false, false, 12.5, 40, {}, {}},
              {9, Kind::Release, 3, 0, 0, false, false, false, 13, 40, {}, {}},
              {9, Kind::Wheel, -2, 0, 0, false, false, false, 13, 40, {}, {}},
              {11, Kind::FocusOut, 0, 0, 0, false, false, false, 0, 0, {}, {}},
              {12, Kind::FocusIn, 0, 0, 0, false, false, false, 0, 0, {}, {}},
              {12, Kind::KeyDown, 16777234, 0, 1, true, false, true, 0, 0, {}, {}},
              {12, Kind::Set, 0, 0, 0, false, false, false, 0, 0, "TUTORIAL DONE", "b:true"},
              {13, Kind::Set, 0, 0, 0, false, false, false, 0, 0, "turn", "n:-4.5"}};
  // The zero hash checks the padding: the reader refuses a hash of fewer than 16 digits, so zero
  // has to be written out in full.
  r.checks = {{9, 5, 0x20e5ed5bf182110cull}, {20, 1, 0}};
  r.end = 25;
  const std::string path = file("round.rec", "");
  r.write(path);
  const InputRecord back = InputRecord::read(path);
  EXPECT_EQ(back.seed, r.seed);
  ASSERT_EQ(back.saves.size(), 2u);
  EXPECT_EQ(back.saves[0].slot, "FarDrift");
  EXPECT_EQ(back.saves[0].bytes, r.saves[0].bytes);
  EXPECT_EQ(back.saves[1].bytes, "");
  EXPECT_EQ(back.inputs, r.inputs);
  EXPECT_EQ(back.checks, r.checks);
  EXPECT_EQ(back.end, 25);
  // The search is strictly before the given step: there are inputs at 12, yet the answer is 11.
  // Nothing comes before the first input at step 3, which gives -1.
  EXPECT_EQ(back.lastInputBefore(12), 11);
  EXPECT_EQ(back.lastInputBefore(3), -1);
}

TEST_F(RecordFiles, ADamagedOrForeignRecordIsRefusedWithItsFileAndLine) {
  const std::string head = "fardrift-input-record 1\nseed 7\n";
  struct Case {
    const char* what;
    std::string content;
    std::string error;  // after "<file>"
  };
  // Faults of the record as a whole, such as an empty file or a lacking seed, are reported without
  // a line number. Contents holding NUL bytes are built with an explicit length, which would
  // otherwise cut them short: "40 move 1 2" is 11 characters, and the NUL and the line end make
  // 13.
  const Case cases[] = {
      {"empty", "", ": the record is empty"},
      {"foreign", "P3\n2 2\n255\n", ":1: not an input record"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), ":1: not an input record"},
      {"newer version", "fardrift-input-record 2\nseed 7\n", ":1: record version 2, this program reads version 1"},
      {"no seed", "fardrift-input-record 1\n", ": the record has no seed"},
      {"input before the seed", "fardrift-input-record 1\n5 move 1 2\nseed 3\n", ":2: an entry before the seed"},
      {"bad step", head + "12x move 1 2\n", ":3: bad step \"12x\""},
      {"steps going back", head + "40 move 1 2\n39 move 1 2\n", ":4: step 39 comes after step 40"},
      {"unknown entry", head + "40 jump 1 2\n", ":3: unknown entry \"jump\""},
      {"missing field", head + "40 press 1 2\n", ":3: press takes 3 fields, this line has 2"},
      {"bad button", head + "40 press 9 2 3\n", ":3: bad mouse button \"9\""},
      {"not finite", head + "40 move nan 3\n", ":3: bad x \"nan\""},
      {"bad modifiers", head + "40 key-down 65 97 0 cx\n", ":3: bad modifiers \"cx\""},
      {"short hash", head + "40 check 1 abc\n", ":3: a check's hash has 16 hex digits"},
      {"bad hash", head + "40 check 1 0123456789abcdeg\n", ":3: bad hash"},
      {"bad save", head + "save FarDrift 0g\n", ":3: the save's bytes are not hex digits"},
      {"entry after the end", head + "end 50\n51 move 1 2\n", ":4: an entry after the end"},
      {"bad set", head + "40 set b maybe TUTORIAL DONE\n", ":3: bad bool \"maybe\""},
      {"NUL in a line", head + std::string("40 move 1 2\0\n", 13), ":3: a NUL byte in the line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = file("bad.rec", c.content);
    try {
      InputRecord::read(path);
      ADD_FAILURE() << "read a damaged record";
    } catch (const orlinth::InputRecordError& e) {
      // Finding the text at position 0 makes this a prefix test: the message must open with the
      // path and the listed error, and may go on after it.
      EXPECT_EQ(std::string(e.what()).rfind(path + c.error, 0), 0u) << e.what();
    }
  }
  try {
    InputRecord::read((scratch / "missing.rec").string());
    ADD_FAILURE() << "read a missing record";
  } catch (const orlinth::InputRecordError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.rec: cannot open the record"), std::string::npos) << e.what();
  }
}

TEST_F(RecordFiles, ARecordedRunReplaysToTheSameChecksAndInputs) {
  const InputRecord& rec = shortRun(*this);
  // The logo, the lore, the comic, the start menu, the ship choice and the station, each checked.
  ASSERT_GE(rec.checks.size(), 6u);
  EXPECT_TRUE(std::any_of(rec.checks.begin(), rec.checks.end(),
                          [](const auto& c) { return c.scene == RunPlayer::Station; }));
  EXPECT_GT(rec.inputs.size(), 20u);
  EXPECT_GE(rec.end, rec.checks.back().step);

  // The recording began on an empty save folder, so the replay has to begin on one too.
  freshSaves();
  const support::Replay r = support::replayFromLogo(rec, "short.rec");
  EXPECT_FALSE(r.diverged) << r.message;
  EXPECT_EQ(r.observed.checks, rec.checks);
  // Every input arrived at the step it was recorded at.
  EXPECT_EQ(r.observed.inputs, deviceInputs(rec.inputs));
  EXPECT_NE(r.message.find("agrees"), std::string::npos) << r.message;
}

TEST_F(RecordFiles, AChangedRecordPartsFromItsReplayAtTheChangedInput) {
  const InputRecord& rec = shortRun(*this);
  // Index of the first check strictly later than the step, or -1 when none follows. A change can
  // first show at that check, since the earlier ones were taken before it had any effect.
  auto firstAfter = [&rec](long step) {
    for (size_t i = 0; i < rec.checks.size(); ++i)
      if (rec.checks[i].step > step) return static_cast<int>(i);
    return -1;
  };
  // The steps of the typed name's first key and of the ship icon's click (the last one before the station).
  long firstLetter = -1, shipClick = -1, station = -1;
  // The first station check bounds the search for the click. If there were none, station would
  // stay -1, no press would lie before it, and the assertion on shipClick would stop the test.
  for (const auto& c : rec.checks)
    if (c.scene == RunPlayer::Station && station < 0) station = c.step;
  for (const auto& in : rec.inputs) {
    // The range test passes over capitals and keys without a lower-case letter, and the first
    // match is kept. The press below is overwritten each time instead, which leaves the last one
    // before the station.
    if (in.kind == Kind::KeyDown && in.charCode >= 'a' && in.charCode <= 'z' && firstLetter < 0) firstLetter = in.step;
    if (in.kind == Kind::Press && in.step < station) shipClick = in.step;
  }
  ASSERT_GE(firstLetter, 0);
  ASSERT_GE(shipClick, 0);

  struct Case {
    const char* what;
    long changedStep;
    std::function<void(InputRecord&)> change;
  };
  const Case cases[] = {
      {"the ship's click removed", shipClick,
       [&](InputRecord& r) {
         // A release at the same step goes with the press, so that the pair disappears together.
         std::erase_if(r.inputs, [&](const auto& in) {
           return in.step == shipClick && (in.kind == Kind::Press || in.kind == Kind::Release);
         });
       }},
      {"the name's first letter moved after the name is taken", firstLetter,
       [&](InputRecord& r) {
         auto at = std::find_if(r.inputs.begin(), r.inputs.end(), [&](const auto& in) { return in.step == firstLetter; });
         // The pair is copied out before the erase, which invalidates the iterators. This counts
         // on the letter's down and up being neighbours and the first entries of their step.
         std::vector<InputRecord::Input> key(at, at + 2);  // its down and up
         r.inputs.erase(at, at + 2);
         for (auto& in : key) in.step = shipClick;
         // Inserting ahead of the first entry at or after the click's step keeps the steps from
         // falling, which the reader requires. The letter thus arrives just before the click.
         auto to = std::find_if(r.inputs.begin(), r.inputs.end(), [&](const auto& in) { return in.step >= shipClick; });
         r.inputs.insert(to, key.begin(), key.end());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputRecord changed = rec;
    c.change(changed);
    // Written and read back, as autoplay --replay takes it.
    const std::string path = file("changed.rec", "");
    changed.write(path);
    changed = InputRecord::read(path);
    freshSaves();
    const support::Replay r = support::replayFromLogo(changed, "changed.rec");
    // Fatal, because the check index and steps examined below have a meaning only for a replay
    // that parted.
    ASSERT_TRUE(r.diverged) << r.message;
    EXPECT_EQ(r.check, firstAfter(c.changedStep)) << r.message;
    EXPECT_GT(r.recordStep, c.changedStep);
    // Asked of the changed record, not the original, since its inputs are the ones that were
    // replayed.
    EXPECT_EQ(r.lastInputStep, changed.lastInputBefore(r.recordStep));
    EXPECT_NE(r.message.find("changed.rec: the replay parts from the record at step " + std::to_string(r.recordStep)),
              std::string::npos)
        << r.message;
    // The checks before the change still agree.
    for (int i = 0; i < r.check; ++i) EXPECT_EQ(r.observed.checks[static_cast<size_t>(i)], rec.checks[static_cast<size_t>(i)]);
  }
}

TEST_F(RecordFiles, TheGameRecordsToTheFileFdRecordNamesWithItsSeedAndSaves) {
  const std::string path = (scratch / "game.rec").string();
  // The slot is expected back under the file's name without its extension, with its bytes
  // unaltered.
  std::ofstream(scratch / "saves" / "far-drift" / "FarDrift.sol", std::ios::binary) << "slot\n";
  setenv("FD_RECORD", path.c_str(), 1);
  orlinth::InputRecorder::startFromEnvironment();
  // Cleared at once, so that nothing started later in this process finds the variable and records
  // over the file.
  unsetenv("FD_RECORD");
  orlinth::InputRecorder::noteSet("TUTORIAL DONE", true);
  // The recorder has to be stopped before the file is read back. No step was played in between,
  // hence the end at 0 below.
  orlinth::InputRecorder::stopFromEnvironment();
  const InputRecord r = InputRecord::read(path);
  EXPECT_NE(r.seed, 0u);
  ASSERT_EQ(r.saves.size(), 1u);
  EXPECT_EQ(r.saves[0].slot, "FarDrift");
  EXPECT_EQ(r.saves[0].bytes, "slot\n");
  ASSERT_EQ(r.inputs.size(), 1u);
  EXPECT_EQ(r.inputs[0].name, "TUTORIAL DONE");
  EXPECT_EQ(r.end, 0);
  // With no recorder the note is dropped.
  orlinth::InputRecorder::noteSet("TUTORIAL DONE", false);
}
