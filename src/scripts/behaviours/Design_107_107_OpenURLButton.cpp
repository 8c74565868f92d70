/*
 * Opens a web address when a mouse press and its release both happen on the button. _Down
 * remembers that the press began here, and the mouse states also switch between the normal, hover
 * and pressed animations.
 */
#include "scripts/behaviours/Design_107_107_OpenURLButton.h"

#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_107_107_OpenURLButton;

void Self::setDown(bool down) {
  _Down = down;
  propertyChanged("_Down", _Down);
}

void Self::init() {
  if (!actor) return;
  actor->anchorToScreen();
  // Registers one listener per mouse state. Each listener receives every mouse event of the actor
  // and runs its body just for the wanted state.
  const auto onState = [this](MouseState wanted, auto body) {
    addMouseOverActorListener(actor, whileEnabled(this, [wanted, body](rt::Args a) mutable {
                                if (mouseStateOf(a) == wanted) body();
                              }));
  };
  onState(MouseState::Pressed, [this] {
    actor->setAnimation(_PressedAnimation);
    setDown(true);
  });
  onState(MouseState::Released, [this] {
    // _Down must be read before setDown(false) clears it; a release whose press began elsewhere
    // only restores the hover look.
    if (_Down) _customEvent_Action();
    actor->setAnimation(_HoverAnimation);
    setDown(false);
  });
  onState(MouseState::Entered, [this] { actor->setAnimation(_HoverAnimation); });
  // Leaving forgets the press, so dragging off the button and back before releasing opens nothing.
  onState(MouseState::Left, [this] {
    actor->setAnimation(_NormalAnimation);
    setDown(false);
  });
}

void Self::_customEvent_Action() { Script::openURLInBrowser(_URL); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(10107, Self::NAME)
      .attr("URL", &Self::_URL, "text", "https://store.steampowered.com/")
      .attr("Normal Animation", &Self::_NormalAnimation, "text", "")
      .attr("Hover Animation", &Self::_HoverAnimation, "text", "")
      .attr("Pressed Animation", &Self::_PressedAnimation, "text", "")
      .attr("Down", &Self::_Down, "boolean", false)
      .event("Action", &Self::_customEvent_Action);
}

}  // namespace scripts
