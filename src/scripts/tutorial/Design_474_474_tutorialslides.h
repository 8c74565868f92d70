#pragma once
// "tutorial slides": the behaviour of a training slide actor; the actor shows the slide named by the game
// attribute "TutorialNumber", from its creation and at every drawn frame. It holds nothing.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_474_474_tutorialslides : public orlinth::ActorScriptOf<Design_474_474_tutorialslides> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_474_474_tutorialslides";
  static constexpr const char* NAME = "tutorial slides";
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void show();
};

}  // namespace scripts
