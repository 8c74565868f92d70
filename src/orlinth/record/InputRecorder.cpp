/*
 * Turns a played run into a list of step-stamped inputs and attribute checks, held in memory and,
 * when a path is given, streamed to a file line by line. Construction writes the header, seed and
 * saves, then hooks the event source and the logic clock; from then on input arrives through
 * onEvent and finished steps through afterStep, both stamped by step(). A static pointer names the
 * recorder that holds the hooks, and noteSet finds it there. Destruction releases the hooks before
 * it writes the end line.
 */
#include "orlinth/record/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "orlinth/Engine.h"
#include "orlinth/models/Scene.h"
#include "orlinth/record/LogicClock.h"
#include "platform/app/InputEvent.h"
#include "platform/app/SdlEventSource.h"
#include "platform/store/SharedObject.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"

namespace orlinth {
namespace {

InputRecorder*& active() {
  static InputRecorder* r = nullptr;
  return r;
}

std::unique_ptr<InputRecorder>& fromEnvironment() {
  static std::unique_ptr<InputRecorder> r;
  return r;
}

// Undoes the stage offset, the screen scale and the engine's SCALE, so recorded positions do not
// carry the window's layout. With offset 100, screen scale 2 and SCALE 2, stage 500 becomes 400 /
// 2 / 2 = 100. A screen scale of 0 counts as 1 to avoid a division by zero.
double gameX(double stageX) {
  const double s = Engine::screenScaleX == 0 ? 1.0 : Engine::screenScaleX;
  return (stageX - Engine::screenOffsetX) / s / Engine::SCALE;
}
double gameY(double stageY) {
  const double s = Engine::screenScaleY == 0 ? 1.0 : Engine::screenScaleY;
  return (stageY - Engine::screenOffsetY) / s / Engine::SCALE;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, uint64_t seed, bool withSaves) : path_(path) {
  record_.seed = seed;
  if (withSaves) record_.saves = currentSaves();
  if (!path.empty()) {
    file_ = std::fopen(path.c_str(), "wb");
    // Throwing before the hooks are set leaves no callback pointing at a recorder that was never
    // built.
    if (!file_) throw InputRecordError(path + ": cannot create the record: " + std::strerror(errno));
    emit(InputRecord::header());
    emit(InputRecord::seedLine(seed));
    for (const auto& s : record_.saves) emit(InputRecord::saveLine(s));
  }
  start_ = LogicClock::steps;
  active() = this;
  platform::SdlEventSource::setObserver([this](const platform::InputEvent& e) { onEvent(e); });
  LogicClock::afterStep = [this] { afterStep(); };
}

InputRecorder::~InputRecorder() {
  // A newer recorder may have taken over the hooks; they are then its own and must stay in place.
  if (active() == this) {
    platform::SdlEventSource::setObserver(nullptr);
    LogicClock::afterStep = nullptr;
    active() = nullptr;
  }
  record_.end = step();
  if (file_) {
    emit(InputRecord::endLine(record_.end));
    std::fclose(file_);
  }
}

long InputRecorder::step() const { return LogicClock::steps - start_; }

void InputRecorder::emit(const std::string& line) {
  if (!file_) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void InputRecorder::onEvent(const platform::InputEvent& e) {
  using K = platform::InputEvent::Kind;
  using R = InputRecord::Input::Kind;
  InputRecord::Input in;
  in.step = step();
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
      in.kind = e.kind == K::KeyDown ? R::KeyDown : R::KeyUp;
      in.code = e.keyCode;
      in.charCode = e.charCode;
      in.location = e.keyLocation;
      in.ctrl = e.mods.ctrl;
      in.shift = e.mods.shift;
      in.alt = e.mods.alt;
      break;
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp:
    case K::MouseWheel:
      in.kind = e.kind == K::MouseMove ? R::Move : e.kind == K::MouseDown ? R::Press : e.kind == K::MouseUp ? R::Release : R::Wheel;
      if (e.kind == K::MouseWheel)
        in.code = e.delta;
      else if (e.kind != K::MouseMove)
        in.code = e.button == platform::Stage::MouseButton::Right ? 3 : e.button == platform::Stage::MouseButton::Middle ? 2 : 1;
      in.x = gameX(e.x);
      in.y = gameY(e.y);
      break;
    case K::FocusGained: in.kind = R::FocusIn; break;
    case K::FocusLost: in.kind = R::FocusOut; break;
    default: return;  // touch, pads and window changes are not recorded
  }
  record_.inputs.push_back(in);
  emit(InputRecord::inputLine(in));
}

// A scene change books one check CHECK_DELAY steps ahead: entry at step 250 books step 350, and
// another change at 300 moves it to 400, so the first is never made. A change to no scene cancels
// it. As scene_ starts at -2, the first step counts as a change even without a scene.
void InputRecorder::afterStep() {
  const Engine* e = Engine::engine;
  const int scene = e && e->scene ? e->scene->ID : -1;
  const long now = step();
  if (scene != scene_) {
    scene_ = scene;
    checkAt_ = scene >= 0 ? now + CHECK_DELAY : -1;
  }
  if (now != checkAt_ || !e) return;
  checkAt_ = -1;
  const InputRecord::Check c{now, scene, attributeHash(e->gameAttributes().get())};
  record_.checks.push_back(c);
  emit(InputRecord::checkLine(c));
}

void InputRecorder::noteSet(const std::string& name, const rt::Value& value) {
  InputRecorder* r = active();
  if (!r) return;
  InputRecord::Input in;
  in.step = r->step();
  in.kind = InputRecord::Input::Kind::Set;
  in.name = name;
  // The prefix keeps the type apart from the text, so the number 1 and the text "1" stay distinct;
  // whatever is neither boolean nor number goes in as text.
  if (value.isBool())
    in.value = value.toBool() ? "b:true" : "b:false";
  else if (value.isNumber())
    in.value = "n:" + value.toString();
  else
    in.value = "t:" + value.toString();
  r->record_.inputs.push_back(in);
  r->emit(InputRecord::inputLine(in));
}

std::vector<InputRecord::Save> InputRecorder::currentSaves() {
  std::vector<InputRecord::Save> out;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = platform::SharedObject::storageDirectory();
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".sol") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out.push_back({entry.path().stem().string(), bytes.str()});
  }
  // Directory order is unspecified, so sorting makes the save lines come out in a repeatable
  // order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
  return out;
}

void InputRecorder::startFromEnvironment() {
  const char* path = std::getenv("FD_RECORD");
  if (!path || !*path || fromEnvironment()) return;
  const uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        std::random_device{}();
  // The generator and the record must get the same seed, or the recorded inputs would belong to a
  // different random sequence.
  rt::seedRandom(seed);
  try {
    fromEnvironment() = std::make_unique<InputRecorder>(path, seed, true);
  } catch (const InputRecordError& e) {
    rt::trace(std::string("The run is not recorded: ") + e.what());
  }
}

void InputRecorder::stopFromEnvironment() { fromEnvironment().reset(); }

}  // namespace orlinth
