#include "scripts/effects/Design_49_49_TakeDamageEffect.h"

#include <cmath>

#include "scripts/ActorFilter.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_49_49_TakeDamageEffect;

void Self::_customEvent_TakeDamageEffect() {
  const rt::Value life = actor->getActorValue("life");
  if (!life.isNumber() || !(life.toFloat() > 0)) return;
  Script::playSoundOnChannel(_Somdecoliso, fx::DamageChannel);
  actor->setFilter(onlyFilter(Script::createBrightnessFilter(50)));
  fx::later(this, actor, 100, [this] { actor->clearFilters(); });
  ActorPtr number = Script::createRecycledActor(Script::getActorType(fx::FloatingNotice), std::round(actor->getX()),
                                                std::round(actor->getY()), Script::FRONT);
  if (!number) return;
  // Nothing touched yet: no damage to show, the number reads "null" as a missing value does.
  const ActorPtr last = actor->getLastCollidedActor();
  const rt::Value damage = last ? last->getActorValue("damage") : rt::Value();
  // The floating number of this data shows its text through its "Label".
  number->setValue(orlinth::field<&Design_111_111_Label::_Text>,
                   rt::Value(damage.isNull() ? "null" : damage.toString()));
  number->moveToLayer(1, "interface_front");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attrAs("Som de colisão", "_Somdecoliso", &Self::_Somdecoliso, "sound");
}

}  // namespace scripts
