#pragma once
// The statistics screen's list controls, shared by their four sheets: the press sound, the list cycle and the
// scroll steps with their limits, and the template of a control (its two sounds and its click).
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "scripts/ScriptFunctions.h"

namespace scripts::hall {

// Rows the list shows at once, and achievement rows visible at once.
inline constexpr int ListRows = 9;
inline constexpr double RowStep = 34;
inline constexpr int LastScroll = 47;  // 51 rows, 4 visible

// One of the two sounds by a coin flip, on a channel from 5 to 30.
void pressSound(int flip1, int flip2);
void refusalSound();
// "reputation" -> "time" -> "ach" -> "reputation"; the list opens at its first entry.
void nextList();
// One step down (+1) or up (-1) of the list shown; false when refused (the refusal sound has played).
bool scroll(int direction);

// A control of the statistics screen: an actor sheet that acts on a release over its actor.
template <class S>
class HallControl : public orlinth::ActorScriptOf<S> {
public:
  using Base = orlinth::ActorScriptOf<S>;
  using Base::Base;
  int _Flip1 = 926, _Flip2 = 927;

  void init() override {
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Released) clicked();
                                    }));
    more();
  }
  static orlinth::ScriptClass<S>& declare(orlinth::ScriptClass<S>& c) {
    return c.attr("Flip 1", static_cast<int S::*>(&HallControl::_Flip1), "sound", 926)
        .attr("Flip 2", static_cast<int S::*>(&HallControl::_Flip2), "sound", 927);
  }

protected:
  virtual void clicked() = 0;
  virtual void more() {}
  void press() { pressSound(_Flip1, _Flip2); }
};

}  // namespace scripts::hall
