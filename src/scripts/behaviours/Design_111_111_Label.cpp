#include "scripts/behaviours/Design_111_111_Label.h"

#include "orlinth/models/Actor.h"

namespace scripts {

using Self = Design_111_111_Label;

void Self::_customBlock_SetLabelText(std::string text) {
  _Text = std::move(text);
  propertyChanged("_Text", _Text);
  if (actor) actor->setActorValue("text", _Text);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .block("SetLabelText", &Self::_customBlock_SetLabelText);
}

}  // namespace scripts
