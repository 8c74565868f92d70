#pragma once
// The comic cut-scene's sheet: five panels with their speech balloons, one beat at a time, each beat with its
// voice on its channel and its length; it shows a beat by setting "cenaNumber" and "balaoNumber" (the panel and
// balloon actors follow them) and ends in the start menu, by itself or, from 1 s on, on a key or mouse press.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"

namespace scripts {

class SceneEvents_10 : public orlinth::SceneScriptOf<SceneEvents_10> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_10";
  static constexpr int SHEET_ID = 30000 + 10;  // apart from the actor sheets' ids
  using Registered::Registered;

  std::shared_ptr<orlinth::BasicShader> _Bloom;
  double _CenaN = 0, _BalaoN = 0;
  double _TalkTime = 0;
  bool _Passlore = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ApplyShaders();
  void _customEvent_JumpStart();

  // One beat: the panel and balloon it shows, its sound and channel, and how long it stays (s).
  struct Beat {
    int panel, balloon, sound, channel;
    double talkTime;
  };
  static const Beat BEATS[16];

private:
  void show(size_t beat);
  void sound(size_t beat);
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
