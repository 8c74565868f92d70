/*
 * Two mouse listeners on the actor start the effect named by _TypeOfEmphasis on entering and undo
 * it on leaving. The name is read at each event, so it has to stay the same between the two for
 * leave to undo what enter did. An unknown or empty name does nothing.
 */
#include "scripts/behaviours/Design_45_45_EmphasiseOnMouseOver.h"

#include <numbers>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "scripts/ActorFilter.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_45_45_EmphasiseOnMouseOver;

void Self::init() {
  if (!actor) return;
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Entered) enter();
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Left) leave();
                            }));
}

void Self::enter() {
  // The amount is a percentage. With 50, "Fade" goes to alpha 0.5, "Grow" to scale 1.5, "Shrink"
  // to 0.5 and the turns to 180 degrees either way. Only fading and scaling take the time; turns
  // and filters are set without it.
  const double A = _EmphasisAmount, T = _EmphasisTime;
  const std::string& type = _TypeOfEmphasis;
  constexpr double toRadians = std::numbers::pi / 180;
  if (type == "Fade") actor->fadeTo((100 - A) / 100, T);
  else if (type == "Grow") actor->growTo((100 + A) / 100, (100 + A) / 100, T);
  else if (type == "Shrink") actor->growTo((100 - A) / 100, (100 - A) / 100, T);
  else if (type == "Turn Clockwise") actor->setAngle(A / 100 * 360 * toRadians);
  else if (type == "Turn Anti-Clockwise") actor->setAngle(-(A / 100 * 360) * toRadians);
  else if (type == "Brighten") actor->setFilter(onlyFilter(Script::createBrightnessFilter(A)));
  else if (type == "Darken") actor->setFilter(onlyFilter(Script::createBrightnessFilter(-A)));
  else if (type == "Tint") actor->setFilter(onlyFilter(Script::createTintFilter(_TintingColour, A / 100)));
  else if (type == "Grayscale") actor->setFilter(onlyFilter(Script::createGrayscaleFilter()));
  else if (type == "Negative") actor->setFilter(onlyFilter(Script::createNegativeFilter()));
  else if (type == "Sepia") actor->setFilter(onlyFilter(Script::createSepiaFilter()));
}

// Each effect in enter needs its counterpart here, so a new type must be added to both. Filters
// share one branch because clearing them needs no knowledge of which was set.
void Self::leave() {
  const std::string& type = _TypeOfEmphasis;
  if (type == "Fade") actor->fadeTo(1, _EmphasisTime);
  else if (type == "Grow" || type == "Shrink") actor->growTo(1, 1, _EmphasisTime);
  else if (type == "Turn Clockwise" || type == "Turn Anti-Clockwise") actor->setAngle(0);
  else if (type == "Brighten" || type == "Darken" || type == "Tint" || type == "Grayscale" || type == "Negative" ||
           type == "Sepia")
    actor->clearFilters();
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Type Of Emphasis", &Self::_TypeOfEmphasis, "text", "")
      .attr("Emphasis Time", &Self::_EmphasisTime, "number", 1.0)
      .attr("Emphasis Amount", &Self::_EmphasisAmount, "number", 50.0)
      .attr("Tinting Colour", &Self::_TintingColour, "color", 0xFF0000);
}

}  // namespace scripts
