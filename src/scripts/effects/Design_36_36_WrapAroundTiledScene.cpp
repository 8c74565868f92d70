/*
 * Moves an actor that passes a scene edge to the opposite one, dressed as a jump. Each update runs
 * step, which picks the edge; wrap starts the jump out and sets the new position, and 10 ms later
 * slideIn glides the actor into the scene and schedules the jump in. An actor without the jump
 * behavior goes through the same moves without the effects.
 */
#include "scripts/effects/Design_36_36_WrapAroundTiledScene.h"

#include "scripts/GameAttributes.h"
#include "scripts/effects/Design_35_35_HyperJumpEffect.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_36_36_WrapAroundTiledScene;
using Jump = Design_35_35_HyperJumpEffect;

void Self::init() {
  if (_WrapAround) actor->makeAlwaysSimulate();
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { step(); }));
}

void Self::step() {
  if (!_WrapAround) return;
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  // The left edge is tested apart from the other three, so an actor past the top left corner is
  // wrapped on both axes in one update.
  if (actor->getX() <= -_LimitSize) wrap(Edge::Left);
  if (actor->getY() <= -_LimitSize) wrap(Edge::Top);
  else if (actor->getX() >= w - _WrapX) wrap(Edge::Right);
  else if (actor->getY() >= h - _WrapY) wrap(Edge::Bottom);
}

void Self::wrap(Edge edge) {
  if (actor->hasBehavior(Jump::NAME)) actor->say(Jump::NAME, Jump::HyperJumpOutEffect, {});
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  switch (edge) {
    // The new place must not itself count as past an edge. With the defaults, w - 2 is short of
    // the right limit w, and the -30 used below is inside the limit of -32.
    case Edge::Left: actor->setX(w - 2); break;
    case Edge::Top: actor->setY(h - 2); break;
    case Edge::Right: actor->setX(-30); break;
    case Edge::Bottom: actor->setY(-30); break;
  }
  fx::later(this, actor, 10, [this, edge] { slideIn(edge); });
}

void Self::slideIn(Edge edge) {
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  // Exact comparison works because wrap set these same values. If something has moved the actor on
  // that axis since, the slide is dropped.
  const bool landed = edge == Edge::Left     ? actor->getX() == w - 2
                      : edge == Edge::Top    ? actor->getY() == h - 2
                      : edge == Edge::Right  ? actor->getX() == -30
                                             : actor->getY() == -30;
  if (!landed) return;
  // The time is in seconds: 0.11 becomes 110 ms. Counted from here, 10 ms after the jump out
  // began, the jump in starts once the out effect has hidden the actor. A value that is not a
  // number gives no wait.
  const rt::Value t = actor->getValue(orlinth::field<&Jump::_TransitionTime>);
  fx::later(this, actor, t.isNumber() ? t.toFloat() * 1000 : 0, [this] {
    if (actor->hasBehavior(Jump::NAME)) actor->say(Jump::NAME, Jump::HyperJumpInEffect, {});
  });
  // The extra 30 makes up for the start outside the scene: an actor 32 wide moves 62, from -30 to
  // 32 or from w - 2 to w - 64.
  const double aw = actor->getWidth() + 30, ah = actor->getHeight() + 30;
  const double dx = edge == Edge::Left ? -aw : edge == Edge::Right ? aw : 0;
  const double dy = edge == Edge::Top ? -ah : edge == Edge::Bottom ? ah : 0;
  if (ga::isNumber(ga::Time)) actor->moveBy(dx, dy, ga::number(ga::Time), fx::tw::Expo::easeOut);
  else actor->moveBy(dx, dy);
}

// step reads the flag on each update, so a change takes effect at the next one.
void Self::_customEvent_enableWrap() { put(_WrapAround, "_WrapAround", true); }
void Self::_customEvent_disableWrap() { put(_WrapAround, "_WrapAround", false); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Wrap X", &Self::_WrapX, "number", 0.0)
      .attr("Wrap Y", &Self::_WrapY, "number", 0.0)
      .attr("Wrap Around", &Self::_WrapAround, "boolean", true)
      .attr("Limit Size", &Self::_LimitSize, "number", 32.0);
}

}  // namespace scripts
