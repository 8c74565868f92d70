/*
 * Registers one class template for three ids with the same four attributes and defaults. The id is
 * a template argument, so each registration concerns a class of its own.
 */
#include "scripts/effects/BackdropSheet.h"

#include <string>

namespace scripts {

namespace {
template <int Id>
void registerBackdrop() {
  using S = BackdropSheet<Id>;
  // The sheet name is built from the id: 640 gives "ActorEvents_640".
  orlinth::ScriptClass<S>()
      .eventSheet(Id, "ActorEvents_" + std::to_string(Id))
      .attr("Star Speed", &S::_StarSpeed, "number", 3.0)
      .attr("ship is updating", &S::_shipisupdating, "boolean", false)
      .attr("star speed defaut", &S::_starspeeddefaut, "number", 0.0)
      .attr("size", &S::_size, "number", 0.0);
}
}  // namespace

RT_REGISTER {
  registerBackdrop<640>();
  registerBackdrop<310>();
  registerBackdrop<312>();
}

}  // namespace scripts
