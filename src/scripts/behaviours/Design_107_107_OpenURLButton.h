#pragma once
// "Open URL Button": turns its actor into a screen-fixed button with normal, hover and pressed looks that opens a
// web address in the system browser when it is clicked. Holds the address, the three animation names and whether a
// press began on the button.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_107_107_OpenURLButton : public orlinth::ActorScriptOf<Design_107_107_OpenURLButton> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_107_107_OpenURLButton";
  static constexpr const char* NAME = "Open URL Button";
  using Registered::Registered;

  std::string _URL = "https://store.steampowered.com/";
  std::string _NormalAnimation, _HoverAnimation, _PressedAnimation;
  bool _Down = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  // Opens the address; the platform opens only http and https addresses, and without a shell.
  void _customEvent_Action();

private:
  void setDown(bool down);
};

}  // namespace scripts
