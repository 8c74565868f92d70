#pragma once
// InputRecorder: records a run as it is played: its random seed, the save slots there at the start, every key,
// mouse and focus event the event source delivers (stamped with the logic step, positions in game pixels) and a
// check of the game attributes one second after each scene entry. It owns the record being made and the file it
// streams to (line by line, so that a crash keeps what came before). One recorder observes at a time.
#include <cstdint>
#include <cstdio>
#include <string>

#include "orlinth/record/InputRecord.h"

namespace platform {
struct InputEvent;
}

namespace orlinth {

class InputRecorder {
public:
  static constexpr long CHECK_DELAY = 100;  // logic steps from a scene entry to its check

  // Starts observing now (step 0). With a path the record is also written there as it grows (throws
  // InputRecordError when it cannot be created); with `withSaves` the save slots found now are part of it.
  InputRecorder(const std::string& path, uint64_t seed, bool withSaves);
  ~InputRecorder();  // stops observing and writes the end line
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  const InputRecord& record() const { return record_; }
  long step() const;  // logic steps since the start

  // FD_RECORD=<file>: seeds the random source from the clock and records the program's run to the file (the
  // failure to create it is traced, and the game plays on unrecorded). stopFromEnvironment ends that record.
  static void startFromEnvironment();
  static void stopFromEnvironment();

  // An automated player set a game attribute outside the input path: recorded when a recorder observes.
  static void noteSet(const std::string& name, const rt::Value& value);

  // The save slot files (*.sol) of the save folder, by slot name.
  static std::vector<InputRecord::Save> currentSaves();

private:
  void onEvent(const platform::InputEvent& e);
  void afterStep();
  void emit(const std::string& line);

  InputRecord record_;
  std::FILE* file_ = nullptr;
  std::string path_;
  long start_ = 0;
  int scene_ = -2;         // the scene seen at the last step
  long checkAt_ = -1;      // the step of the check to come
};

}  // namespace orlinth
