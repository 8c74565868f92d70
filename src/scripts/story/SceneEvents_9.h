#pragma once
// The intro lore scene's sheet: over a backdrop the lore picture and text fade in and scroll up while the nine
// intro voices play on their cues; after 120 s it crossfades into the comic, and from 1 s on a key or mouse press
// skips to the start menu.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class SceneEvents_9 : public orlinth::SceneScriptOf<SceneEvents_9> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_9";
  static constexpr int SHEET_ID = 30000 + 9;  // apart from the actor sheets' ids
  using Registered::Registered;

  double _Part = 0;
  double _Time = 184;
  std::shared_ptr<orlinth::BasicShader> _Bloom;
  bool _Passlore = false;
  orlinth::ActorPtr _LoreDraw, _LoreText;
  double _timedivider = 1.5;
  double _BaseTalkTime = 7, _timemod = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ApplyShaders();
  void _customEvent_NextLore();
  void _customEvent_JumpStart();

  // The voice cues: sound "intro N", its channel, the divider set before it (0: unchanged) and its k.
  struct Cue {
    int number, channel;
    double divider, k;
  };
  static const Cue CUES[9];

private:
  orlinth::ActorPtr createLore(int type, double x, double y, const char* layerId, const platform::tween::Easing& fade);
  void scroll(const orlinth::ActorPtr& a);
  void skip();
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
