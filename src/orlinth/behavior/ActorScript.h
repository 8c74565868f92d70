#pragma once
// ActorScript: a script bound to one actor, base of every actor behaviour and actor event sheet; it holds the actor
// (the actor lives as long as its behaviours, so the reference never outlives it in practice).
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptOf.h"
#include "orlinth/models/Actor.h"

namespace orlinth {

class ActorScript : public rt::Registered<ActorScript, Script> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.ActorScript";

  ActorScript() = default;
  explicit ActorScript(ActorPtr actor) : actor(std::move(actor)) {}

  ActorPtr actor;

  Actor* ownerActor() const override { return actor.get(); }
  // Disables the behaviour of this script's name on its own actor.
  void disableThisBehavior() override;

  rt::Value getValue(const std::string& behaviorName, const std::string& attributeName);
  void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Value& value);
  rt::Value shout(const std::string& message, const rt::ListPtr& args = nullptr);
};

// Base of a game's actor script class Self: `class Foo : public orlinth::ActorScriptOf<Foo> { ... }` (see ScriptClass.h).
template <class Self>
using ActorScriptOf = ScriptOf<Self, ActorScript>;

}  // namespace orlinth
