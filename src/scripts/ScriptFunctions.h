#pragma once
// Helpers every game script shares. Function values for a game script's tasks and listeners that never outlive it: the body runs only while the
// script is alive, and a listener's body also only while its behaviour is enabled. A body takes the call's
// arguments (rt::Args) or nothing.
#include <memory>
#include <type_traits>

#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/Group.h"
#include "runtime/Function.h"

namespace scripts {

// The mouse-over listeners' state, by name: if (mouseStateOf(a) == MouseState::Released) click();
using orlinth::MouseState;
using orlinth::mouseStateOf;
using orlinth::onActor;

namespace detail {
template <class F>
void callWith(F& body, rt::Args args) {
  if constexpr (std::is_invocable_v<F&, rt::Args>) body(args);
  else body();
}
}  // namespace detail

template <class F>
rt::Value whileAlive(orlinth::Script* self, F body) {
  std::weak_ptr<rt::Object> weak = self->weak_from_this();
  return rt::Value(rt::fn([weak, body](rt::Args args) mutable {
    if (weak.lock()) detail::callWith(body, args);
  }));
}

template <class F>
rt::Value whileEnabled(orlinth::Script* self, F body) {
  std::weak_ptr<rt::Object> weak = self->weak_from_this();
  return rt::Value(rt::fn([weak, self, body](rt::Args args) mutable {
    if (weak.lock() && self->isEnabled()) detail::callWith(body, args);
  }));
}

// A timed task's function handed the script itself; it lapses with the script, as whileAlive does.
template <class S, class F>
rt::Value task(S* self, F body) {
  return whileAlive(self, [self, body] { body(self); });
}

// An actor of the type from its pool (or a new one) at (x, y) on the layer of that name.
inline orlinth::ActorPtr createOnLayer(int type, double x, double y, const char* layer) {
  return orlinth::Script::createRecycledActorOnLayer(orlinth::Script::getActorType(type), x, y, 1, layer);
}

// Neither dead nor parked in its pool.
inline bool isLive(const orlinth::ActorPtr& a) { return a && !a->isDead() && !a->recycled; }

// Calls f with each live member of the group, over a copy of the list (f may add members).
template <class F>
void forLiveMembers(int group, F f) {
  auto g = orlinth::Script::getActorGroup(group);
  if (!g) return;
  const auto members = g->list;
  for (const orlinth::ActorPtr& a : members)
    if (isLive(a)) f(a);
}

// Calls f with each live actor of the actor type; a type the data does not have calls nothing.
template <class F>
void forLiveOfType(int type, F f) {
  auto t = orlinth::Script::getActorType(type);
  if (!t) return;
  for (const orlinth::ActorPtr& a : orlinth::Script::getActorsOfType(t))
    if (isLive(a)) f(a);
}

// Leaves for the scene through a fade out to one colour and a fade in from another (seconds, 0xRRGGBB); nothing
// while a transition runs.
inline void switchSceneWithFades(int sceneID, double fadeOut, int outColor, double fadeIn, int inColor) {
  if (orlinth::Script::isTransitioning()) return;
  const auto opaque = [](int c) { return 0xFF000000u | static_cast<uint32_t>(c & 0xFFFFFF); };
  orlinth::Script::switchScene(sceneID, std::make_shared<orlinth::FadeOutTransition>(fadeOut, opaque(outColor)),
                               std::make_shared<orlinth::FadeInTransition>(fadeIn, opaque(inColor)));
}

// One of the two values at even odds (the combat's "Coin Flip" block): b on a roll of 1, else a.
rt::Value coinToss(const rt::Value& a, const rt::Value& b);
inline double coinToss(double a, double b) { return orlinth::Script::asNumber(coinToss(rt::Value(a), rt::Value(b))); }

// A font's line height in game pixels (the font is drawn at the engine's scale); 0 without a font.
double fontHeight(const std::shared_ptr<orlinth::Font>& font);

}  // namespace scripts
