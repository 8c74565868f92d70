/*
 * One template body serves all the chapter buttons, which differ in sheet id and page number. A
 * click writes the page to the shared ManualPage attribute and never touches the page actor
 * itself. A second listener on the same actor handles the hover movement.
 */
#include "scripts/manual/ManualChapterButton.h"

#include <cmath>

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/manual/ManualButtons.h"
#include "scripts/manual/ManualIds.h"

namespace scripts {

namespace tw = platform::tween;
using namespace manual;

template <int TYPE, int PAGE>
void ManualChapterButton<TYPE, PAGE>::init() {
  auto& self = this->actor;
  if (!self) return;
  onClick(*this, self, [this] {
    ga::set(ga::ManualPage, PAGE);
    playFlip(_Flip1, _Flip2);
  });
  // Both targets are absolute, so quick entering and leaving cannot make the button drift: it goes
  // to y 18 under the pointer and back to 30, where the page's viewer brings it to rest. Flooring
  // x only drops a fraction, as 93.6 to 93.
  this->addMouseOverActorListener(self, whileEnabled(this, [this](rt::Args a) {
                                    if (a.empty()) return;
                                    const MouseState state = mouseStateOf(a);
                                    auto& button = this->actor;
                                    if (state == MouseState::Entered)
                                      button->moveTo(std::floor(button->getX()), 18, 0.2, tw::Expo::easeOut);
                                    else if (state == MouseState::Left)
                                      button->moveTo(std::floor(button->getX()), 30, 0.2, tw::Expo::easeOut);
                                  }));
  endWithThePage(*this, self);
}

namespace {

template <class T>
void registerChapter() {
  orlinth::ScriptClass<T>()
      .eventSheet(T::SHEET_ID, "ActorEvents_" + std::to_string(T::SHEET_ID))
      .attr("Flip 1", &T::_Flip1, "sound", PageFlipSound3)
      .attr("Flip 2", &T::_Flip2, "sound", PageFlipSound4);
}

}  // namespace

// A new chapter type needs its line here as well: this registers its sheet and instantiates init,
// which is defined in this file only.
RT_REGISTER {
  registerChapter<ActorEvents_946>();
  registerChapter<ActorEvents_934>();
  registerChapter<ActorEvents_936>();
  registerChapter<ActorEvents_938>();
  registerChapter<ActorEvents_930>();
  registerChapter<ActorEvents_922>();
  registerChapter<ActorEvents_924>();
  registerChapter<ActorEvents_932>();
}

}  // namespace scripts
