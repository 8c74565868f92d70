/*
 * Shows the system cursor in the mode "Default" and hides it in other modes. In the mode "Custom",
 * init also makes an actor of the chosen type, and the drawing listener paints that actor's
 * picture at the mouse plus the offsets.
 */
#include "scripts/behaviours/Design_108_108_CustomMouseCursor.h"

#include "orlinth/graphics/G.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_108_108_CustomMouseCursor;

void Self::init() {
  if (_CursorMode == "Default") Script::showCursor();
  else Script::hideCursor();
  if (_CursorMode == "Custom" && _CustomCursor) {
    _CursorActor = Script::createRecycledActor(_CustomCursor, 0, 0, Script::FRONT);
    if (_CursorActor) {
      _CursorActor->moveToLayer(1, "interface_front");
      // The actor serves only as a source for the picture; the listener below paints it, so its
      // own drawing is turned off.
      _CursorActor->disableActorDrawing();
    }
    propertyChanged("_CursorActor", rt::Conv<orlinth::ActorPtr>::to(_CursorActor));
  }
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           auto* g = a.empty() ? nullptr : a[0].as<orlinth::G>().get();
                           // The mode is tested per frame, but the system cursor's visibility is
                           // decided once, in init.
                           if (!g || _CursorMode != "Custom" || !_CursorActor || !_CursorActor->isAlive()) return;
                           g->translate(Script::getMouseX() + _XOffset, Script::getMouseY() + _YOffset);
                           _CursorActor->drawImage(*g);
                         }));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(10108, Self::NAME)
      .attr("Cursor Mode", &Self::_CursorMode, "text", "")
      .attr("Custom Cursor", &Self::_CustomCursor, "actortype")
      .attrAs("X-Offset", "_XOffset", &Self::_XOffset, "number", 0.0)
      .attrAs("Y-Offset", "_YOffset", &Self::_YOffset, "number", 0.0)
      .attr("Cursor Actor", &Self::_CursorActor, "actor");
}

}  // namespace scripts
