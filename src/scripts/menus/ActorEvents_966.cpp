/*
 * Edits and draws the pilot name held in the attribute PilotName::Attribute. A key press loads it
 * into a PilotName, changes it and stores it back, and the drawing listener reads the same
 * attribute, so the panel keeps no copy that could drift. init connects both listeners and the
 * blink timers; createButtons and killButtons build and remove the pieces around the name.
 */
#include "scripts/menus/ActorEvents_966.h"

#include "app/Labels.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Font.h"
#include "platform/events/KeyboardEvent.h"
#include "scripts/GameAttributes.h"
#include "scripts/menus/PilotName.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_966;
using namespace menu;

void Self::init() {
  if (!actor) return;
  // The added 1 keeps the divisor above zero with no flickers; the default of 3 divides the time
  // by 4.
  put(_FlickerLength, "_FlickerLength", _FlickerTime / (1 + _NumberofFlickers));
  // A name of the cursor alone counts as empty, which is what drawName tests before it shows the
  // placeholder.
  ga::set(PilotName::Attribute, PilotName::Cursor);
  _customEvent_MenuIN();
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) drawName(*g);
                         }));
  addAnyKeyPressedListener(whileEnabled(this, [this](rt::Args a) {
    if (a.empty()) return;
    if (auto e = a[0].as<platform::KeyboardEvent>()) keyPressed(e->keyCode, static_cast<int>(e->charCode));
  }));
  Script::runPeriodically(200, whileEnabled(this, [this] { put(_blink, "_blink", true); }), actor);
  // The placeholder stays hidden only until the 200 timer next fires.
  Script::runPeriodically(2000, whileEnabled(this, [this] { put(_blink, "_blink", false); }), actor);
}

void Self::keyPressed(int keyCode, int charCode) {
  play(MenuOpenSound, 6);
  PilotName name = PilotName::current();
  if (keyCode == 8) {
    name.erase();
  } else if (!name.add(typedText(charCode))) {
    // Returns before store, so a refused character leaves the stored name unchanged.
    play(DeniedSound, 7);
    return;
  }
  name.store();
}

void Self::drawName(orlinth::G& g) {
  Script::setDrawingLayer(1, StatsLayer);
  g.translateToScreen();
  g.setFont(Script::getFont(MenuFont));
  if (!_ShowName) return;
  const std::string value = ga::text(PilotName::Attribute);
  if (value == PilotName::Cursor) {
    if (_blink) g.drawString(PLACEHOLDER, _EventQuestionX, _EventQuestionY + 39);
    return;
  }
  g.drawString(value, _EventQuestionX, _EventQuestionY + 39);
}

void Self::createButtons() {
  // If no text box is created, only its text is skipped; the buttons are still made.
  if (orlinth::ActorPtr text = create(EventsBoxText, _EventQuestionX, _EventQuestionY, StatsLayer))
    text->setActorValue("text", TEXT);
  create(ConfirmPilotButton, _EventA01X, _EventA0Y, StatsLayer);
  create(CancelRegistrationButton, _EventA01X, _EventA1Y, StatsLayer);
}

void Self::killButtons() {
  forLiveOfType(EventsBoxText, [](const orlinth::ActorPtr& a) {
    if (!a->isAlive()) return;
    // The label is destroyed through the actor's pointer, before the actor is recycled.
    app::Labels::destroy(a.get());
    Script::recycleActor(a);
  });
  recycleAll(ConfirmPilotButton);
  recycleAll(CancelRegistrationButton);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(966, Self::NAME);
  Self::declare(c, false, 0.03)
      .attr("Number of Flickers", &Self::_NumberofFlickers, "number", 3.0)
      .attr("Event Question X", &Self::_EventQuestionX, "number", 122.0)
      .attr("Event Question Y", &Self::_EventQuestionY, "number", 112.0)
      .attr("Event A01 X", &Self::_EventA01X, "number", 109.0)
      .attr("Event A0 Y", &Self::_EventA0Y, "number", 177.0)
      .attr("Event A1 Y", &Self::_EventA1Y, "number", 196.0)
      .attr("Show Name", &Self::_ShowName, "boolean", false)
      .attr("blink", &Self::_blink, "boolean", false);
}

}  // namespace scripts
