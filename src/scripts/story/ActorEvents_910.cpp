#include "scripts/story/ActorEvents_910.h"

#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

namespace {

// The attribute's whole-number text: "1" for the integer 1 (and for a float 1).
std::string numberText(const ga::Number& name) { return rt::Value(ga::number(name)).toString(); }

}  // namespace

void ActorEvents_910::init() {
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           if (actor) actor->setAnimation(numberText(ga::CenaNumber));
                         }));
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_910>().eventSheet(910, "ActorEvents_910"); }

}  // namespace scripts
