/*
 * Stages the ship select screen as a timed sequence and leaves it once a ship is chosen. init()
 * resets the choice, sets up sound and shaders at once, then brings in banner, icons and faction
 * switch between 1000 and 1840 ms. The chosen icon later calls _customEvent_ShipChoosed, after it
 * has written the run's attributes. That method gathers the icon group and starts the fade to the
 * station.
 */
#include "scripts/shipchoice/SceneEvents_7.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shipchoice/ShipChoiceIds.h"
#include "scripts/tutorial/SceneSetup.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_7;
namespace tw = platform::tween;
using namespace shipchoice;

namespace {

orlinth::ActorPtr createOnLayerId(int type, double x, double y, const char* layerId) {
  return Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, 0, layerId);
}

}  // namespace

void Self::init() {
  ga::set(ga::Choosed, false);
  scenesetup::clearInterruptedJump();
  routines::applySavedVolumes();
  _customEvent_ApplyShaders();

  // The unlocks the save already earns, before the banner of the same step.
  struct Unlock {
    ga::Flag flag;
    const char* event;
  };
  for (const Unlock& u : {Unlock{ga::UnlockedDagger, "_customEvent_ach_dagger"},
                          Unlock{ga::UnlockedStaff, "_customEvent_ach_staff"},
                          Unlock{ga::UnlockedKnight, "_customEvent_ach_knight"}})
    if (ga::isTrue(u.flag)) {
      // The timer fires long after the loop has ended, so it captures its own copy of the event
      // name.
      const std::string event = u.event;
      Script::runLater(1000, whileAlive(this, [event] { Script::shoutToScene(event); }));
    }
  // A save with all three unlocks sends this event in addition to the three single ones.
  if (ga::isTrue(ga::UnlockedDagger) && ga::isTrue(ga::UnlockedStaff) && ga::isTrue(ga::UnlockedKnight))
    Script::runLater(1000, whileAlive(this, [] { Script::shoutToScene("_customEvent_ach_full_fleet"); }));

  Script::runLater(1000, whileAlive(this, [this] {
                     // Channel 2 is stopped before the banner sound takes it over; the music loops
                     // on channel 1.
                     Script::stopSoundOnChannel(2);
                     Script::loopSoundOnChannel(Script::getSound(ShipSelectMusic), 1);
                     Script::loopSoundOnChannel(Script::getSound(BannerSound), 2);
                     if (auto banner = createOnLayerId(BannerLabel, 206, 1, "2"))
                       banner->setActorValue("text", "// CHOOSE SHIP \\\\");
                     // Counted from init() this is 1840 ms, just after the last icon at 1800 ms.
                     Script::runLater(840, whileAlive(this, [] { createOnLayerId(FactionSwitch, 200, 296, "2"); }));
                   }));
  Script::runLater(1500, whileAlive(this, [this] {
                     struct Icon {
                       int type, delay;
                       double x;
                     };
                     // The icons stand 129 pixels apart at x 16, 145, 274 and 403 but do not
                     // appear from left to right: 145 comes first, then 274, 16 and 403, 100 ms
                     // apart.
                     for (const Icon& i : {Icon{FedShipIcon2, 0, 145}, Icon{FedShipIcon3, 100, 274},
                                           Icon{FedShipIcon1, 200, 16}, Icon{FedShipIcon4, 300, 403}}) {
                       if (i.delay == 0) createOnLayerId(i.type, i.x, 14, "0");
                       else
                         Script::runLater(i.delay, whileAlive(this, [i] { createOnLayerId(i.type, i.x, 14, "0"); }));
                     }
                   }));
}

void Self::_customEvent_ApplyShaders() {
  auto bloom = routines::applyShaders(routines::ResultShaders);
  // Without a bloom shader _Bloom keeps its value and no change is reported.
  if (!bloom) return;
  _Bloom = rt::Conv<decltype(bloom)>::to(bloom);
  propertyChanged("_Bloom", _Bloom);
}

void Self::_customEvent_ShipChoosed() {
  // The icons of the group, chosen or not, are brought to full size and opacity and slide together
  // to one point.
  forLiveMembers(PanelButtons, [](const orlinth::ActorPtr& a) {
    if (!a->isAlive()) return;
    a->growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
    a->fadeTo(1.0, 0.2, tw::Expo::easeOut);
    a->moveTo(210, 14, 1.0, tw::Expo::easeOut);
  });
  // The fade starts halfway through the one-second slide.
  Script::runLater(500, whileAlive(this, [] {
                     Script::playSoundOnChannel(Script::getSound(JumpStartSound), 4);
                     switchSceneWithFades(StationScene, 1.0, 0xFFFFFF, 1.0, 0xFFFFFF);
                   }));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, Self::NAME)
      .attr("Bloom", &Self::_Bloom, "shader")
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("ShipChoosed", &Self::_customEvent_ShipChoosed);
}

}  // namespace scripts
