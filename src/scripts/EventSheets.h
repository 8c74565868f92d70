#pragma once
// The event sheets of the game that hold no events (237 actor types, three scenes, behaviour 97) and the 28
// actor sheets whose only logic is one look change at creation. Each C++ class below serves many registered
// names: an instance reports the class it was created as ("scripts.ActorEvents_991").
#include <span>
#include <string>

#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/SceneScript.h"

namespace scripts {

// An actor event sheet without events.
class EmptyActorSheet : public orlinth::ActorScript {
public:
  EmptyActorSheet(const rt::ClassInfo* info, orlinth::ActorPtr actor) : ActorScript(std::move(actor)), info_(info) {}
  const rt::ClassInfo* classInfo() const override { return info_; }
  void init() override {}
  void forwardMessage(const std::string&) override {}

private:
  const rt::ClassInfo* info_;
};

// A scene event sheet, or a scene behaviour, without events.
class EmptySceneSheet : public orlinth::SceneScript {
public:
  explicit EmptySceneSheet(const rt::ClassInfo* info) : info_(info) {}
  const rt::ClassInfo* classInfo() const override { return info_; }
  void init() override {}
  void forwardMessage(const std::string&) override {}

private:
  const rt::ClassInfo* info_;
};

// An actor event sheet whose init makes one change to its actor's look; a sheet without an actor does nothing.
class CreationEffectSheet : public orlinth::ActorScript {
public:
  using Effect = void (*)(orlinth::Actor&);
  CreationEffectSheet(const rt::ClassInfo* info, Effect effect, orlinth::ActorPtr actor)
      : ActorScript(std::move(actor)), info_(info), effect_(effect) {}
  const rt::ClassInfo* classInfo() const override { return info_; }
  void init() override {
    if (actor) effect_(*actor);
  }
  void forwardMessage(const std::string&) override {}

private:
  const rt::ClassInfo* info_;
  Effect effect_;
};

// The actor type ids of the empty actor sheets and of the grow family.
std::span<const int> emptyActorSheetIds();
std::span<const int> growSheetIds();

}  // namespace scripts
