#pragma once
// The training slides scene's event sheet: it shows the slides of the current part of the training, turns them
// with the arrow keys and the mouse, prompts at the end of a part and then leads to the next part's scene, opens
// and closes the options panel with Escape, and builds its own blur-and-grain post-processing. It holds the panel's
// state, the end-of-part state, the blur pulse and the prompt's blink.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"
#include "runtime/Value.h"

namespace scripts {

class SceneEvents_12 : public orlinth::SceneScriptOf<SceneEvents_12> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_12";
  static constexpr const char* NAME = "SceneEvents_12";
  static constexpr int SHEET_ID = 10012;  // 12 is the event sheet of actor type 12
  using Registered::Registered;

  bool _CreatedMenu = false, _MenuisAnimating = false;
  orlinth::ActorPtr _OptionsMenu;
  bool _EndofPart = false, _IsStarsMoving = false;
  rt::Value _DirectionalBlur;
  bool _blink = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ApplyShaders();
  void _customEvent_slide_blur();
  void _customEvent_PressButton();
  void _customEvent_right();
  void _customEvent_left();

  static constexpr const char* Prompt = "[PRESS ARROW KEY OR CLICK TO CONTINUE]";

private:
  template <class V>
  void put(V& field, const char* name, V value) {
    field = value;
    propertyChanged(name, rt::Conv<V>::to(field));
  }
  // Slide input acts only while no panel is open.
  bool takesSlideInput() const;
  void nudge(double dx);
};

}  // namespace scripts
