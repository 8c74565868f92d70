#pragma once
// "Label": the text box behaviour of buttons, notices and read-outs. Holds the text the actor shows.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_111_111_Label : public orlinth::ActorScriptOf<Design_111_111_Label> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_111_111_Label";
  static constexpr const char* NAME = "Label";
  static constexpr int BEHAVIOR_ID = 111;
  using Registered::Registered;

  std::string _Text;

  void init() override {}
  void forwardMessage(const std::string&) override {}
  void _customBlock_SetLabelText(std::string text);
};

}  // namespace scripts
