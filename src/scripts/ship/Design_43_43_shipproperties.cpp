#include "scripts/ship/Design_43_43_shipproperties.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_shipproperties;

void Self::init() {
  ga::set("KillerActorName", "null");
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] {
                           if (!actor) return;
                           if (Script::engine() && Script::engine()->isPaused()) return;
                           ga::setNumber("ship_X", std::round(actor->getX()));
                           ga::setNumber("ship_Y", std::round(actor->getY()));
                         }));
}

void Self::_customEvent_ship_is_updating() {
  if (!actor || (Script::engine() && Script::engine()->isPaused())) return;
  if (auto front = Script::engine()->getLayer(1, "front")) Script::engine()->moveActorToLayer(*actor, front->ID);
  _customEvent_update_status_effect();
  if (ga::isTrue("ship_is_updating")) {
    _customEvent_update_status_effect();
    return;
  }
  const auto later = [this](double ms, auto body) { Script::runLater(ms, whileAlive(this, body)); };
  later(ga::stepMs(1) + 100, [this] {
    _onlyhitonce = 0;
    propertyChanged("_onlyhitonce", _onlyhitonce);
  });
  if (orlinth::Engine* e = Script::engine(); e && e->allActors)
    for (const ActorPtr& a : e->allActors->values()) {
      if (!a || a->isDead() || a->recycled || !a->isOnScreenCache) continue;
      a->shout(rt::Name("_customEvent_ActionPass"), {});
      if (!a->isDead() && !a->recycled) a->shout(rt::Name("_customEvent_UPDATE_SHIP"), {});
    }
  if (!ga::isTrue("Stealth System UP") && !ga::isTrue("Teleport UP")) actor->setAnimation("idle");
  later(10, [] {
    ga::set("ship_is_updating", true);
    ga::set("DANGER", false);
  });
  if (ga::isNumber("ship energy") && ga::number("ship energy") <= 0) {
    Script::shoutToScene("_customEvent_UPDATE_ALL");
    later(ga::stepMs(2) + 100, [] {
      ga::set("ship_is_updating", false);
      ga::set("ship energy", ga::get("Ship Energy Cap"));
    });
  } else {
    later(ga::stepMs(1) + 100, [] {
      if (ga::isNumber("ship energy") && ga::number("ship energy") <= 1 && ga::isNumber("Turns Left") &&
          ga::number("Turns Left") >= 1 && ga::isNumber("ship hull") && ga::number("ship hull") >= 0) {
        Script::playSoundOnChannel(Script::getSound(ids::LastActionSound), 7);
        ActorPtr label = Script::createRecycledActorOnLayer(Script::getActorType(ids::NoticeLabel), 140, 320, 1,
                                                            "interface_front");
        if (label) {
          const rt::Value args[] = {rt::Value("[LAST ACTION]")};
          label->say("Label", rt::Name("_customBlock_SetLabelText"), rt::Args(args, 1));
          label->moveTo(140, 280, 0.5, platform::tween::Expo::easeOut);
        }
      }
      ga::set("ship_is_updating", false);
    });
  }
  _customEvent_update_status_effect();
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("only hit once", &Self::_onlyhitonce, "number", 0.0)
      .event("update_status_effect", &Self::_customEvent_update_status_effect)
      .event("ship_is_updating", &Self::_customEvent_ship_is_updating);
}

}  // namespace scripts
