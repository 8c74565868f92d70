#pragma once
// RunRecord: replays an input record from the logo through the real input path (each input pushed on SDL's queue
// before the logic step it reached the game at, none of the automated players' decisions) and compares the checks
// the replay makes with the recorded ones. It owns nothing; the result holds what the replay recorded in turn.
#include <string>

#include "orlinth/record/InputRecord.h"

namespace support {

struct Replay {
  bool diverged = false;
  int check = -1;             // the first check that differs or is missing (-1 when none does)
  long recordStep = -1;       // that check's step in the record
  long replayStep = -1;       // and in the replay (-1 when the replay did not reach it)
  long lastInputStep = -1;    // the step of the last input fed before that check
  size_t inputsFed = 0;
  orlinth::InputRecord observed;  // the inputs and checks of the replay itself
  std::string message;        // one line: agreement, or where the replay parts from the record
};

// Replays the record on a fresh engine, headless, on the built data; the record's save slots are written into the
// save folder first (the caller chooses the folder). `name` names the record in the message.
Replay replayFromLogo(const orlinth::InputRecord& record, const std::string& name);

// The first check at which two check lists part: the index, or -1 when they agree (a missing check parts them).
int firstDifferentCheck(const std::vector<orlinth::InputRecord::Check>& recorded,
                        const std::vector<orlinth::InputRecord::Check>& replayed);

}  // namespace support
