/*
 * Runs an input record through a fresh headless engine and finds where, if anywhere, the outcome
 * parts from it. Save slots and the random seed are set first; then each frame feeds the inputs
 * that have come due and runs once, while a recorder collects the replay's own checks. The loop
 * can leave early on a mismatch, but the verdict comes from comparing both check lists afterwards.
 * That index fills the step fields and the message.
 */
#include "RunRecord.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "EngineStatics.h"
#include "InputDriver.h"
#include "app/DefaultAssetLibrary.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/record/InputRecorder.h"
#include "platform/Assets.h"
#include "platform/SdlInput.h"
#include "platform/store/SharedObject.h"
#include "TestPaths.h"

namespace support {
namespace {

using Input = orlinth::InputRecord::Input;

// The code point's size picks one to four bytes: a lead byte with the high bits, then six bits per
// byte. 0xE9 gives 0xC3 0xA9, since 0xE9 >> 6 is 3 and the low six bits are 0x29.
std::string utf8(int cp) {
  std::string s;
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return s;
}

// Puts the input on SDL's queue as the player's device would have.
void feed(const Input& in) {
  using K = Input::Kind;
  using platform::SdlInput;
  const double x = InputDriver::stageX(in.x), y = InputDriver::stageY(in.y);
  switch (in.kind) {
    case K::KeyDown:
    case K::KeyUp: {
      // The character travels as the text that follows the key, for the keys that type one.
      const bool types = in.kind == K::KeyDown && in.charCode >= 32 && in.charCode != 127;
      SdlInput::key(in.kind == K::KeyDown, in.code, types ? utf8(in.charCode) : "", in.location,
                    platform::ModifierKeys{in.ctrl, in.shift, in.alt});
      break;
    }
    case K::Move: SdlInput::mouseMove(x, y); break;
    case K::Press: SdlInput::mouseButton(in.code, true, x, y); break;
    case K::Release: SdlInput::mouseButton(in.code, false, x, y); break;
    case K::Wheel: SdlInput::wheel(in.code); break;
    case K::FocusIn: SdlInput::focus(true); break;
    case K::FocusOut: SdlInput::focus(false); break;
    case K::Set: {
      // The first character picks the type and the payload starts at index 2, so a value needs at
      // least two characters. A first character other than b or n leaves the payload as text.
      const std::string v = in.value.substr(2);
      const rt::Value value = in.value[0] == 'b' ? rt::Value(v == "true")
                              : in.value[0] == 'n' ? rt::Value(std::strtod(v.c_str(), nullptr))
                                                   : rt::Value(v);
      orlinth::Script::setGameAttribute(in.name, value);
      break;
    }
  }
}

std::string hex(uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

}  // namespace

// Replayed checks past the end of the recorded list are not looked at: 3 recorded against 5
// replayed gives -1 when the first 3 match, while 3 against a matching 2 gives index 2.
int firstDifferentCheck(const std::vector<orlinth::InputRecord::Check>& recorded,
                        const std::vector<orlinth::InputRecord::Check>& replayed) {
  for (size_t i = 0; i < recorded.size(); ++i) {
    if (i >= replayed.size()) return static_cast<int>(i);
    // The scene and the attributes decide; the step is reported.
    if (recorded[i].scene != replayed[i].scene || recorded[i].hash != replayed[i].hash) return static_cast<int>(i);
  }
  return -1;
}

Replay replayFromLogo(const orlinth::InputRecord& record, const std::string& name) {
  Replay out;
  const std::filesystem::path saves = platform::SharedObject::storageDirectory();
  std::filesystem::create_directories(saves);
  // Each temporary stream closes at the end of its statement, so the slots are written out before
  // the engine is built. Binary mode keeps the bytes unchanged.
  for (const auto& s : record.saves) std::ofstream(saves / (s.slot + ".sol"), std::ios::binary) << s.bytes;

  auto root = startHeadless(1088, 672, 2, "2x");
  platform::Assets::initialize(
      std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
  // Seeded before the engine is built, so that random numbers drawn during its start also follow
  // the record.
  orlinth::Script::seedRandom(record.seed);
  {
    // Declared before the engine, so it exists while the engine is built and is destroyed after
    // it. The inner scope ends both before resetEngineStatics runs.
    orlinth::InputRecorder recorder("", record.seed, false);
    auto engine = std::make_unique<orlinth::Engine>(root, orlinth::EngineOptions{true, true});
    InputDriver input;
    const long last = record.lastStep();
    // Index of the next input to feed. It only moves forward, so the inputs must be in step order:
    // one with a late step holds back those behind it.
    size_t next = 0;
    // A frame is one logic step; the budget stops a replay whose engine no longer steps.
    for (long frame = 0; recorder.step() < last && frame < 2 * last + 1000; ++frame) {
      while (next < record.inputs.size() && record.inputs[next].step <= recorder.step()) feed(record.inputs[next++]);
      input.frame();
      // The replay stops at its first check that parts from the record.
      const auto& seen = recorder.record().checks;
      // Wraps round while there are no checks yet; the empty test below comes first and keeps it
      // from being used as an index.
      const size_t i = seen.size() - 1;
      if (!seen.empty() && i < record.checks.size() &&
          (seen[i].scene != record.checks[i].scene || seen[i].hash != record.checks[i].hash))
        break;
    }
    out.inputsFed = next;
    out.observed = recorder.record();
  }
  resetEngineStatics();

  // Comparing the full lists also catches recorded checks that the replay had not made when the
  // loop ended.
  out.check = firstDifferentCheck(record.checks, out.observed.checks);
  out.diverged = out.check >= 0;
  if (!out.diverged) {
    out.message = name + ": the replay agrees with the record: " + std::to_string(record.checks.size()) +
                  " checks, " + std::to_string(out.inputsFed) + " inputs, " + std::to_string(record.lastStep()) +
                  " steps";
    return out;
  }
  const auto& want = record.checks[static_cast<size_t>(out.check)];
  out.recordStep = want.step;
  out.lastInputStep = record.lastInputBefore(want.step);
  std::string got = "the replay did not reach it";
  // The replayed list may end before this index; replayStep then keeps its -1.
  if (static_cast<size_t>(out.check) < out.observed.checks.size()) {
    const auto& have = out.observed.checks[static_cast<size_t>(out.check)];
    out.replayStep = have.step;
    got = "the replay has scene " + std::to_string(have.scene) + ", hash " + hex(have.hash) + " at step " +
          std::to_string(have.step);
  }
  out.message = name + ": the replay parts from the record at step " + std::to_string(want.step) + " (check " +
                std::to_string(out.check + 1) + " of " + std::to_string(record.checks.size()) + ": scene " +
                std::to_string(want.scene) + ", hash " + hex(want.hash) + "; " + got +
                "); the last input before it is at step " + std::to_string(out.lastInputStep);
  return out;
}

}  // namespace support
