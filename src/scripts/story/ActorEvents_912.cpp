#include "scripts/story/ActorEvents_912.h"

#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

namespace {

// The attribute's whole-number text: "1" for the integer 1 (and for a float 1).
std::string numberText(const std::string& name) { return rt::Value(ga::number(name)).toString(); }

}  // namespace

void ActorEvents_912::init() {
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           if (actor)
                             actor->setAnimation("cena0" + numberText("cenaNumber") + "b" + numberText("balaoNumber"));
                         }));
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_912>().eventSheet(912, "ActorEvents_912"); }

}  // namespace scripts
