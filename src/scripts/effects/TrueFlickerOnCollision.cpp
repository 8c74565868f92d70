/*
 * Blinks an actor with two timers started together: a periodic one flips its drawing, and a
 * one-shot one stops the first and restores the actor. _Flickering is the lock between runs, set
 * at the start and cleared only by the one-shot timer.
 */
#include "scripts/effects/TrueFlickerOnCollision.h"

#include <memory>

#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using Self = TrueFlickerOnCollision;

void Self::_customEvent_Flicker() {
  if (_Flickering || _Period <= 0) return;
  _Flickering = true;
  // Shared, as the flag must outlive this call; it starts true, so the first tick hides the actor.
  auto shown = std::make_shared<bool>(true);
  auto toggle = runPeriodically(_Period * 1000, whileAlive(this, [this, shown] {
                                  *shown = !*shown;
                                  if (*shown) actor->enableActorDrawing();
                                  else actor->disableActorDrawing();
                                }),
                                actor);
  runLater(_Duration * 1000, whileAlive(this, [this, toggle] {
             // Stop the toggling before showing the actor: an odd number of flips would otherwise
             // leave it hidden.
             if (toggle) toggle->done = true;
             actor->enableActorDrawing();
             _Flickering = false;
           }),
           actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .unlisted(Self::NAME)
      .attr("Period", &Self::_Period, "number", 0.1)
      .attr("Duration", &Self::_Duration, "number", 1.0)
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .hidden();
}

}  // namespace scripts
