/*
 * Turns a watched actor's end into timed blasts. A kill listener stores the ended actor and its
 * position, then starts a sequence: one large blast at once and small ones by timer. The blasts
 * take their place from the stored fields, not from arguments, so the position must be set before
 * an explosion event is called.
 */
#include "scripts/effects/Design_51_51_ExplosionsScene.h"

#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_51_51_ExplosionsScene;

void Self::init() {
  // Both watched types share one handler, and an unset type gets no listener.
  for (const auto& type : {_ExplosiveActor1, _ExplosiveActor2}) {
    if (!type) continue;
    addWhenTypeGroupKilledListener(rt::Value(type), whileEnabled(this, [this](rt::Args a) {
                                     ActorPtr ended = a.empty() ? nullptr : a[0].as<orlinth::Actor>();
                                     put(_ActorExploded, "_ActorExploded", ended);
                                     // Without an actor the old position stays, and the sequence
                                     // still runs there.
                                     if (ended) {
                                       put(_XofMine, "_XofMine", ended->getX());
                                       put(_YofMine, "_YofMine", ended->getY());
                                     }
                                     _customEvent_explosion1x();
                                   }));
  }
}

void Self::_customEvent_explosionC() {
  // The size is a percentage: 150 to 200 gives a final scale of 1.5 to 2.0.
  put(_RandomSize, "_RandomSize", static_cast<double>(Script::randomInt(150, 200)));
  Script::startShakingScreen(0.01, 0.2);
  ActorPtr blast = Script::createRecycledActor(_ExplosiveSprite, _XofMine, _YofMine, Script::FRONT);
  if (!blast) return;
  blast->moveToLayer(0, "2");
  blast->growTo(_RandomSize / 100, _RandomSize / 100, 0.3, fx::tw::Expo::easeIn);
  blast->setActorValue("damage", 1);
}

void Self::_customEvent_explosion() {
  Script::startShakingScreen(0.02, 0.15);
  put(_RandomSize, "_RandomSize", static_cast<double>(Script::randomInt(80, 150)));
  // The offsets are drawn anew for each small blast and move it up to 16 units from the stored
  // point on either axis.
  put(_Randomposition, "_Randomposition", static_cast<double>(Script::randomInt(-16, 16)));
  put(_Randomposition2, "_Randomposition2", static_cast<double>(Script::randomInt(-16, 16)));
  if (ActorPtr blast = Script::createRecycledActor(_ExplosiveSprite, _XofMine + _Randomposition,
                                                   _YofMine + _Randomposition2, Script::FRONT)) {
    // A growth of zero length sets the starting scale, so the blast goes from 0.5 to between 0.8
    // and 1.5.
    blast->growTo(0.5, 0.5, 0, fx::tw::Linear::easeNone);
    blast->moveToLayer(0, "2");
    blast->growTo(_RandomSize / 100, _RandomSize / 100, 0.3, fx::tw::Expo::easeIn);
    blast->setActorValue("damage", 1);
  }
  // Debris starts at the stored point without the random offset, even when no blast actor was
  // created.
  for (int i = 0; i < 4; ++i) Script::createRecycledActor(_ExplosiveCircle, _XofMine, _YofMine, Script::FRONT);
}

void Self::sequence(std::initializer_list<double> smallBlastsAt) {
  _customEvent_explosionC();
  // The delays count from the start of the sequence, not from each other: 200 and 400 put the
  // small blasts 200 ms apart. Each reads the stored position when it runs.
  for (double ms : smallBlastsAt) Script::runLater(ms, whileAlive(this, [this] { _customEvent_explosion(); }));
}

void Self::_customEvent_explosion1x() { sequence({200, 400}); }
void Self::_customEvent_explosion2x() { sequence({200, 350, 450}); }
void Self::_customEvent_explosion3x() { sequence({200, 300, 400, 500}); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Random Size", &Self::_RandomSize, "number", 0.0)
      .attr("Random position", &Self::_Randomposition, "number", 0.0)
      .attr("Random position 2", &Self::_Randomposition2, "number", 0.0)
      .attr("Actor Exploded", &Self::_ActorExploded, "actor")
      .attrAs("X of ACTOR", "_XofMine", &Self::_XofMine, "number", 0.0)
      .attrAs("Y of ACTOR", "_YofMine", &Self::_YofMine, "number", 0.0)
      .attr("Explosive Actor 1", &Self::_ExplosiveActor1, "actortype", fx::SpaceMine)
      .attr("Explosive Sprite", &Self::_ExplosiveSprite, "actortype", fx::ExplosionBlast)
      .attr("Explosive Circle", &Self::_ExplosiveCircle, "actortype", fx::ExplosionDebris)
      .attr("Explosive Actor 2", &Self::_ExplosiveActor2, "actortype", fx::PirateShotC);
}

}  // namespace scripts
