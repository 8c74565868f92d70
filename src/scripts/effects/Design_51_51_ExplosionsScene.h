#pragma once
// "ExplosionsScene": the scene behaviour that turns the end of the watched explosive actors (a space mine and an
// enemy shot type by default) into a blast sequence at their place. It owns the last exploded actor, its position
// and the current blast's random size and offsets.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_51_51_ExplosionsScene : public orlinth::SceneScriptOf<Design_51_51_ExplosionsScene> {
public:
  static constexpr const char* NAME = "ExplosionsScene";
  static constexpr int BEHAVIOR_ID = 10051;

  double _RandomSize, _Randomposition, _Randomposition2;
  orlinth::ActorPtr _ActorExploded;
  double _XofMine, _YofMine;
  std::shared_ptr<orlinth::ActorType> _ExplosiveActor1, _ExplosiveSprite, _ExplosiveCircle, _ExplosiveActor2;

  void init() override;
  ORLINTH_EVENT(explosionC);
  ORLINTH_EVENT(explosion);
  ORLINTH_EVENT(explosion1x);
  ORLINTH_EVENT(explosion2x);
  ORLINTH_EVENT(explosion3x);

private:
  void sequence(std::initializer_list<double> smallBlastsAt);
};

}  // namespace scripts
