#pragma once
// What the boot fixtures read off the engine: the live actors of a type and the sound a channel last started.
#include <set>
#include <vector>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"

// The actors of a type in the engine's table, in creation order, that are neither dead nor parked in their pool
// (a dying actor counts).
inline std::vector<orlinth::ActorPtr> liveActorsOf(const orlinth::Engine& engine, int type) {
  std::vector<orlinth::ActorPtr> out;
  for (const auto& a : engine.tables.allActors->values())
    if (a && a->typeID == type && !a->isDead() && !a->recycled) out.push_back(a);
  return out;
}

// The same without the dying ones (Actor::isAlive).
inline std::vector<orlinth::ActorPtr> aliveActorsOf(const orlinth::Engine& engine, int type) {
  std::vector<orlinth::ActorPtr> out;
  for (const auto& a : engine.tables.allActors->values())
    if (a && a->typeID == type && a->isAlive()) out.push_back(a);
  return out;
}

// The ids of every alive actor now; aliveSince gives those made after.
inline std::set<int> aliveActorIds(const orlinth::Engine& engine) {
  std::set<int> ids;
  for (const auto& a : engine.tables.allActors->values())
    if (a && a->isAlive()) ids.insert(a->ID);
  return ids;
}
// The alive actors of the type (of any type for -1) that the ids did not hold, in the table's order.
inline std::vector<orlinth::ActorPtr> aliveSince(const orlinth::Engine& engine, const std::set<int>& before,
                                                 int type = -1) {
  std::vector<orlinth::ActorPtr> out;
  for (const auto& a : engine.tables.allActors->values())
    if (a && a->isAlive() && !before.count(a->ID) && (type < 0 || a->typeID == type)) out.push_back(a);
  return out;
}

// The alive actors of the type's own list (Script::getActorsOfType), in its order; none for an unknown type.
inline std::vector<orlinth::ActorPtr> aliveOfType(int type) {
  std::vector<orlinth::ActorPtr> out;
  auto t = orlinth::Script::getActorType(type);
  if (!t) return out;
  for (const auto& a : orlinth::Script::getActorsOfType(t))
    if (a && a->isAlive()) out.push_back(a);
  return out;
}

// The sound last started on a channel (-1: none since silenceChannels).
inline int lastClip(const orlinth::Engine& engine, int channel) {
  auto c = engine.channels.at(channel);
  return c && c->currentClip ? c->currentClip->ID : -1;
}
inline void silenceChannels(orlinth::Engine& engine) {
  for (auto& c : engine.channels)
    if (c) c->currentClip = nullptr;
}
