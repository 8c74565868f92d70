#pragma once
// The event sheet of the rescue-ship chooser (actor type 1038): the set switch of the post-ejection dialog. A click
// drops the current choice and replaces the row of rescue-ship buttons by the other set ("fed" or "leg"). It owns
// the name of the set shown and the rows' y.
#include <string>
#include <vector>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_1038 : public orlinth::ActorScriptOf<ActorEvents_1038> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1038";
  using Registered::Registered;

  // One button of a set: its x and ship type.
  struct Slot {
    double x;
    std::string ship;
  };
  // The buttons of the set, left to right, by the ships unlocked now.
  static std::vector<Slot> rowOf(const std::string& set);

  std::string _Shipstype = "fed";
  double _EventButtonsY = 120;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void click();
  void swapRow();
};

}  // namespace scripts
