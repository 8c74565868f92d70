#pragma once
// "ach icons code": the achievement icon (actor type 1091). Away from the statistics screen it is an unlock
// pop-up: it plays its sound, stacks below the pop-ups already shown, draws its upper-case title and description
// over a dark box and goes after 7 s plus 2 s per pop-up shown before it. On the statistics screen it is one row
// of the achievement list, drawn beside its icon while that list is shown and the row lies in the list window.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_538_538_achiconscode : public orlinth::ActorScriptOf<Design_538_538_achiconscode> {
public:
  static constexpr const char* NAME = "ach icons code";
  static constexpr int BEHAVIOR_ID = 10538;
  // The list window of the statistics screen: rows whose top lies in it are drawn.
  static constexpr double ListTop = 58, ListBottom = 161;

  std::string _achtype, _titletext, _descriptions;
  double _achonscreen = 1, _achtimer = 0;
  bool _unlocked = false;

  void init() override;
  ORLINTH_EVENT(set_text);

private:
  bool listMode_ = false;
  void draw(orlinth::G& g);
};

}  // namespace scripts
