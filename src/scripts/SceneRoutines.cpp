/*
 * Builds a scene's shader chain, sets the volumes from the game attributes and carries a save
 * through to its on-screen feedback. A save goes to the installed saver or to the engine. The
 * first answer, from the write or from the time limit, picks the icon or the notice and then
 * reaches the caller.
 */
#include "scripts/SceneRoutines.h"

#include <memory>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"
#include "runtime/Function.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::routines {

using orlinth::ActorPtr;
using orlinth::Script;

namespace {

constexpr int SavedIcon = res::actor::SavedIcon, NoticeLabel = res::actor::NoticeLabel;

Saver& saver() {
  static Saver s;
  return s;
}

}  // namespace

std::shared_ptr<orlinth::BloomShader> applyShaders(const ShaderSet& set) {
  using namespace orlinth;
  // Cleared before the option is read, so turning the option off also removes a chain that is
  // already running.
  if (Engine::engine) Engine::engine->clearShaders();
  if (!ga::isTrue(ga::ShadersOnOff)) return nullptr;
  auto bloom = std::make_shared<BloomShader>();
  bloom->setProperty("sampleX", 5);
  bloom->setProperty("sampleY", 4);
  bloom->setProperty("lowThreshold", 0.8);
  bloom->setProperty("mediumThreshold", 0.7);
  bloom->setProperty("lowMultiplier", set.lowMultiplier);
  bloom->setProperty("mediumMultiplier", set.mediumMultiplier);
  bloom->setProperty("highMultiplier", set.highMultiplier);
  std::shared_ptr<BasicShader> last = bloom;
  if (set.sharpen > 0) last = std::make_shared<SharpenShader>(set.sharpen)->combine(bloom);
  if (set.grain) last = last->combine(std::make_shared<GrainShader>());
  last->enable();
  return bloom;
}

void applySavedVolumes(const std::function<void()>& afterMusic) {
  Script::setVolumeForAllSounds(ga::number(ga::GlobalVolume) / 100);
  Script::setVolumeForChannel(ga::number(ga::MusicVolume) / 100, 0);
  Script::setVolumeForChannel(ga::number(ga::MusicVolume) / 100, 1);
  if (afterMusic) afterMusic();
  for (int channel = 2; channel <= 30; ++channel) Script::setVolumeForChannel(ga::number(ga::SoundsVolume) / 100, channel);
}

void showSavedIcon(const char* layer) { createOnLayer(SavedIcon, 485, 5, layer); }

void showCouldNotSave(const char* layer) {
  createOnLayer(NoticeLabel, 380, 20, layer);
  // Read straight after the creation, before another actor can become the last one created.
  ActorPtr notice = Script::getLastCreatedActor();
  if (!notice) return;
  const rt::Value text[] = {rt::Value("[COULD NOT SAVE GAME]")};
  notice->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(text, 1));
  notice->moveTo(380, 35, 0.5, platform::tween::Expo::easeOut);
}

void useSaver(Saver s) { saver() = std::move(s); }

void save(double delayMs, std::function<void(bool)> done, const char* iconLayer, const char* noticeLayer,
          SaveContents contents) {
  // This closure may run after save has returned, so it owns copies. The layer names stay bare
  // pointers: their text must outlive the delay and the answer.
  const auto write = [done = std::move(done), iconLayer, noticeLayer, contents = std::move(contents)] {
    // Shared, because answer is copied into both the callback and the timer, and the copies must
    // see one flag.
    auto answered = std::make_shared<bool>(false);
    const auto answer = [answered, done, iconLayer, noticeLayer](bool ok) {
      // If the limit fails the save after 3000 ms and the write answers at 3500, that second call
      // ends here: no saved icon and no second done.
      if (*answered) return;
      *answered = true;
      if (ok) showSavedIcon(iconLayer);
      else showCouldNotSave(noticeLayer);
      if (done) done(ok);
    };
    rt::Value callback(rt::fn([answer](bool ok) { answer(ok); }));
    // An installed saver takes precedence; contents is then not called.
    if (saver()) saver()(callback);
    else if (contents) Script::saveGameFrom("mySave", contents(), callback);
    else Script::saveGame("mySave", callback);
    // A flush the platform leaves pending never answers: the scene must not wait for it for ever.
    if (!*answered) Script::runLater(SaveAnswerLimitMs, rt::Value(rt::fn([answer](rt::Args) { answer(false); })));
  };
  // Without a delay the write starts inside this call, so done may run before save returns.
  if (delayMs <= 0) write();
  else Script::runLater(delayMs, rt::Value(rt::fn([write](rt::Args) { write(); })));
}

}  // namespace scripts::routines
