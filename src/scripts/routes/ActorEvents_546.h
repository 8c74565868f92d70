#pragma once
// The event sheet of a jump radar destination node (actor type 546): one jump point of one route, 1 to 7 route
// points ahead. It shows what lies there (hiding the signals of an out-of-range point without the Scanner), marks
// the mothership and the points it cannot reach, and a valid click chooses it as the jump's destination or takes
// the choice back. It owns its hover flag, its label and whether it is the chosen one.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_546 : public orlinth::ActorScriptOf<ActorEvents_546> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_546";
  using Registered::Registered;

  // The kind texts of an entry: shown in full and hidden (with the animation a hidden node takes). Empty texts for
  // an animation that is none of the 22 names.
  struct Kind {
    std::string full, hiddenAnimation, hidden;
  };
  static Kind kindOf(const std::string& animation);
  // The node's label: "<[" n "pc]" and the kind text in upper case.
  static std::string labelText(double n, const std::string& kind);

  bool _OnActor = false;
  std::string _descriptiontext;
  bool _WillJump = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_choose_jump();
  void _customEvent_colorize();

private:
  void setUp();
  void click();
  void draw(rt::Args a);
  double n() const;
};

}  // namespace scripts
