#pragma once
// "Dynamic Background Music": the scene's music as up to three looping layers (base, action, ambient) on their
// channels. It picks the tracks from the scene and the board's ambience, fades them in, keeps them at the player's
// volumes every step, raises the action layer while the ship's turn step runs and fades everything out when a
// transition begins. It owns its layer levels and the tweens that move them.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"
#include "platform/tween/TweenHandle.h"
#include "runtime/Function.h"

namespace scripts {

class Design_92_92_BackgroundMusic : public orlinth::SceneScriptOf<Design_92_92_BackgroundMusic> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_92_92_BackgroundMusic";
  static constexpr const char* NAME = "Dynamic Background Music";
  static constexpr int BEHAVIOR_ID = 10092;
  using SoundPtr = std::shared_ptr<orlinth::Sound>;

  bool _StopChannelFirst = true;
  double _BaseChannel = 0, _ActionChannel = 1, _AmbientBase = 2;
  SoundPtr _BaseMusic, _ActionMusic, _AmbientMusic, _AmbientMusic1, _AmbientMusic2;
  double _MusicVolumeLocal = 0, _AmbientMusicLocal = 0, _ActionsMusic = 0;
  bool _StartsAction = false;
  double _TimeOut = 0;
  bool _ShipisUpdating = false, _InTransition = false, _Started = false;
  double _TurnsLeftLocal = 4;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ActivateActionMusic();
  void _customEvent_DEactivateActionMusic();

private:
  void chooseMusic();
  void startScene();
  void step();
  // Tweens a level field to the target with Expo.easeOut, replacing that field's running tween.
  void fadeLevel(const char* field, const rt::Value& target, double seconds);
  // Every assignment of an attribute field notifies its listeners.
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
  std::map<std::string, platform::tween::TweenHandle> fades_;
};

}  // namespace scripts
