/*
 * Fills the steps that PopupLabel leaves open for the banner: the font, the frame behind it and
 * the timed end.
 */
#include "scripts/options/ActorEvents_706.h"

#include "orlinth/models/Font.h"
#include "scripts/options/OptionsKit.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_706;
using namespace options;

void Self::opening() {
  // Only the ship select screen gets the title font here; elsewhere the label's font is left
  // alone.
  if (!inScene("ship select screen")) return;
  const rt::Value f[] = {rt::Value(Script::getFont(TitleFont))};
  actor->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelFont, rt::Args(f, 1));
}

void Self::shown() {
  if (!actor) return;
  if (auto type = Script::getActorType(BannerFrame))
    Script::createRecycledActor(type, actor->getX(true), actor->getY(true) + 2, Script::BACK);
}

void Self::more() {
  later(4000, [this] {
    if (!actor) return;
    setText("");
    actor->setAnimation("end");
    actor->growTo(0.03, 0.9, 0.4, platform::tween::Expo::easeOut);
    later(410, [this] {
      // The actor may have gone during the 410 ms, so it is tested again before recycling.
      if (actor && actor->isAlive()) Script::recycleActor(actor);
    });
  });
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(706, "ActorEvents_706"); }

}  // namespace scripts
