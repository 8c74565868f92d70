/*
 * Gives the shot scripts their common steps as free functions that keep no state of their own:
 * stamping a new shot, filtering its contacts, moving it, and ending it with or without an
 * explosion. What a shot tells others travels in actor values such as "damage".
 */
#include "scripts/shots/ShotRules.h"

#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/collision/Collision.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::shot {

using orlinth::ActorPtr;
using orlinth::Script;
namespace tw = platform::tween;

bool rightClickReleased() { return orlinth::Input::rightMouseReleased; }

void start(orlinth::Actor& a, const std::string& damageType, double damage) {
  Script::setOffscreenTolerance(32, 32, 32, 32);
  a.setActorValue("BulletType", damageType);
  a.setActorValue("damage", ga::finite(damage));
}

void onContact(Script& s, const ActorPtr& a, int group, std::function<void(const ActorPtr&)> f) {
  s.addCollisionListener(a, whileEnabled(&s, [group, f](rt::Args args) {
                           if (args.empty()) return;
                           auto c = args[0].as<orlinth::Collision>();
                           if (!c || !c->otherActor) return;
                           // Compares the group of the other actor, not of the shape touched; a
                           // script that cares about shapes needs its own listener.
                           if (c->otherActor->getGroupID() == group) f(c->otherActor);
                         }));
}

void tileMove(orlinth::Actor& a, double dx, double dy) {
  // The step time is read at each move, so a change applies from the next step on.
  const rt::Value t = ga::get(ga::Time);
  a.moveBy(dx, dy, t.isNumber() ? t.toFloat() : 1.0, tw::Expo::easeOut);
}

void dieSoon(Script& s, const ActorPtr& a) {
  // The callback holds only a weak pointer and tests isAlive, so a second request, say by timer
  // after a contact, does nothing if the actor has gone by then.
  std::weak_ptr<orlinth::Actor> weak = a;
  Script::runLater(10, whileAlive(&s, [weak] {
                     ActorPtr a = weak.lock();
                     if (a && a->isAlive()) Script::recycleActor(a);
                   }),
                   a);
}

void floatText(double x, double y, const std::string& text) {
  ActorPtr notice = createOnLayer(FloatingNotice, x, y, "front");
  if (!notice) return;
  const rt::Value args[] = {rt::Value(text)};
  notice->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
  notice->moveBy(0, -32, 1.0, tw::Expo::easeOut);
}

void explode(const orlinth::Actor& a, const std::shared_ptr<orlinth::ActorType>& type) {
  if (!type) return;
  // A shot at (100, 200) gets its blast at (84, 184).
  Script::createRecycledActor(type, a.getX(false) - 16, a.getY(false) - 16, Script::FRONT);
  ActorPtr blast = Script::getLastCreatedActor();
  if (!blast) return;
  // The value is fixed: the damage of the shot that exploded is not passed on.
  blast->setActorValue("damage", 2);
  blast->moveToLayer(1, "front");
  blast->growTo(1.5, 1.5, 0.3, tw::Expo::easeIn);
}

double degrees(const orlinth::Actor& a) { return a.getAngle() * 180.0 / 3.141592653589793; }

}  // namespace scripts::shot
