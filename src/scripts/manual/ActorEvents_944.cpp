/*
 * Steps the shared ManualPage attribute back by one, from a click or a key through the same event.
 * The button does not draw the page; it only writes the number and plays a flip.
 */
#include "scripts/manual/ActorEvents_944.h"

#include "scripts/GameAttributes.h"
#include "scripts/manual/ManualButtons.h"
#include "scripts/manual/ManualIds.h"

namespace scripts {

using Self = ActorEvents_944;
using namespace manual;

int Self::pageBefore(const rt::Value& p) {
  if (!p.isNumber()) return 0;
  const double n = p.toFloat();
  // 5 gives 4 and 1 gives 0; 0, a number above LastPage or a value that is no number also lands on
  // 0.
  return n >= 1 && n <= LastPage ? static_cast<int>(n - 1) : 0;
}

void Self::init() {
  if (!actor) return;
  onClick(*this, actor, [this] { _customEvent_PressButton(); });
  addKeyStateListener("left", whileEnabled(this, [this](rt::Args a) {
                        // The listener receives the key's state, and only a press turns the page,
                        // not the release.
                        if (!a.empty() && a[0].toBool()) _customEvent_PressButton();
                      }));
  endWithThePage(*this, actor);
}

void Self::_customEvent_PressButton() {
  ga::set(ga::ManualPage, pageBefore(ga::get(ga::ManualPage)));
  playFlip(_Flip1, _Flip2);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "ActorEvents_944")
      .attr("Flip 1", &Self::_Flip1, "sound", PageFlipSound1)
      .attr("Flip 2", &Self::_Flip2, "sound", PageFlipSound2)
      .event("PressButton", &Self::_customEvent_PressButton);
}

}  // namespace scripts
