#pragma once
// PopupLabel: a one-line label that springs open from a thin sliver and, 390 ms after it is made, shows the text
// its creator stored in its actor value "text" (through its "Label"). Shared by the title banner, which also gets a
// shaded frame and ends itself, and the plain pop-up text.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::options {

template <class Self>
class PopupLabel : public orlinth::ActorScriptOf<Self> {
public:
  using Base = orlinth::ActorScriptOf<Self>;
  using Base::Base;

  void init() override {
    if (!this->actor) return;
    setText("");
    opening();
    this->actor->growTo(0.03, 0.9, 0, platform::tween::Linear::easeNone);
    this->actor->growTo(1.5, 1.0, 0.4, platform::tween::Expo::easeOut);
    later(390, [this] {
      shown();
      if (this->actor) setText(this->actor->getActorValue("text").toString());
    });
    more();
  }

protected:
  // Before the opening (the banner's font); at 390 ms before the text shows (the banner's frame); after the set-up.
  virtual void opening() {}
  virtual void shown() {}
  virtual void more() {}

  void setText(const std::string& text) {
    const rt::Value t[] = {rt::Value(text)};
    this->actor->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(t, 1));
  }
  template <class F>
  void later(double delayMs, F body) {
    orlinth::Script::runLater(delayMs, whileAlive(this, body), this->actor);
  }
};

}  // namespace scripts::options
