/*
 * Defines the start routines of simple effect actors and registers one script class per table row,
 * each built with its row's routine and its actor. The sparks, flashes, pulses and smoke book
 * their own recycling, while the decor, nebula, spinning debris and delayed fade-in leave the
 * actor in place. Timed changes hold the actor weakly, so a waiting task does not keep it alive.
 */
#include "scripts/effects/EffectSheets.h"

#include <vector>

#include "orlinth/behavior/ScriptDeclaration.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using namespace fx;

namespace {

using A = const ActorPtr&;

// ---- sparks and debris ----

void debris(EffectSheet& s, A a) {
  a->makeAlwaysSimulate();
  a->moveToLayer(1, "front");
  const int direction = Script::randomInt(1, 360), speed = Script::randomInt(20, 50);
  a->setVelocity(direction, speed);
  // The shrinking and the recycling both take 250 ms, so the piece goes as it reaches scale 0.25.
  a->growTo(0.25, 0.25, 0.25, tw::Expo::easeOut);
  recycleLater(&s, a, 250);
}

void enemyShotSpark(EffectSheet& s, A a) {
  const int n = Script::randomInt(1, 180);
  // The turn is a multiple of ten degrees, passed as negative radians: n = 9 gives 90 degrees,
  // about -1.571.
  a->rotate(10 * n * -kDegToRad);
  a->spinBy(90, 0.3, tw::Expo::easeOut);
  a->growTo(1.5, 1.5, 0.3, tw::Expo::easeOut);
  recycleLater(&s, a, 300);
}

void hitSpark(EffectSheet& s, A a) {
  const int n = Script::randomInt(1, 72);
  // Degrees to radians and back cancel: the turn is 5 n radians.
  a->rotate(5 * n * kRadToDeg * -kDegToRad);
  a->spinBy(45, 0.3, tw::Expo::easeOut);
  recycleLater(&s, a, 300);
}

void empSpark(EffectSheet& s, A a) {
  a->makeAlwaysSimulate();
  a->moveToLayer(1, "front");
  // A zero-length growth sets the narrow starting shape before the swelling to full size.
  a->growTo(0.15, 0.3, 0, tw::Linear::easeNone);
  a->setAnimation("Animation " + std::to_string(Script::randomInt(0, 4)));
  a->growTo(1, 1, 0.1, tw::Expo::easeIn);
  const int direction = Script::randomInt(1, 360), speed = Script::randomInt(15, 30);
  a->setVelocity(direction, speed);
  std::weak_ptr<orlinth::Actor> weak = a;
  later(&s, a, 100, [weak] {
    if (auto p = weak.lock()) p->growTo(0.2, 0.4, 0.25, tw::Expo::easeOut);
  });
  // 100 ms of swelling and 250 ms of shrinking make up the 350 ms.
  recycleLater(&s, a, 350);
}

// ---- timed pieces ----

void jumpFlash(EffectSheet& s, A a) { recycleLater(&s, a, 600); }

void shipExit(EffectSheet& s, A a) {
  a->bringToFront();
  a->growTo(4.1, 4.1, 0, tw::Linear::easeNone);
  recycleLater(&s, a, 6000);
}

void jumpOutFlash(EffectSheet& s, A a) {
  a->spinBy(-45, 0.3, tw::Expo::easeOut);
  recycleLater(&s, a, 300);
}

void shotFlash(EffectSheet& s, A a) {
  a->growTo(1.6, 1.6, 0.35, tw::Expo::easeOut);
  recycleLater(&s, a, 400);
}

void receivePulse(EffectSheet& s, A a) {
  Script::playSoundOnChannel(Script::getSound(ReceivePulseSound), PulseChannel);
  // Jumps to 2.5 first so that the pulse closes in to normal size; the supply pulse opens outwards
  // instead.
  a->growTo(2.5, 2.5, 0, tw::Linear::easeNone);
  a->growTo(1.0, 1.0, 0.6, tw::Expo::easeOut);
  recycleLater(&s, a, 600);
}

void supplyPulse(EffectSheet& s, A a) {
  Script::playSoundOnChannel(Script::getSound(SupplyPulseSound), PulseChannel);
  a->growTo(3.0, 3.0, 0.6, tw::Expo::easeOut);
  recycleLater(&s, a, 600);
}

// ---- smoke and backdrop ----

template <int SwellMs>
void smokePuff(EffectSheet& s, A a) {
  const int direction = Script::randomInt(1, 360);
  // The added 0.15 keeps a puff drifting when the random part is near zero.
  const double speed = Script::randomFloat() + 0.15;
  a->setVelocity(direction, speed);
  a->setAlpha(0);
  a->growTo(1.3, 1.3, SwellMs / 1000.0, tw::Back::easeIn);
  a->fadeTo(1.0, SwellMs / 1000.0, tw::Back::easeIn);
  std::weak_ptr<orlinth::Actor> weak = a;
  later(&s, a, SwellMs, [weak] {
    if (auto p = weak.lock()) {
      p->growTo(1.2, 1.2, 0.6, tw::Back::easeOut);
      p->fadeTo(0.0, 0.6, tw::Back::easeOut);
    }
  });
  // Swelling plus 600 ms of fading: 1400 ms for the 800 ms variant, 1300 ms for the 700 ms one.
  recycleLater(&s, a, SwellMs + 600);
}

void dimmingDecor(EffectSheet& s, A a) {
  std::weak_ptr<orlinth::Actor> weak = a;
  later(&s, a, 2000, [weak] {
    if (auto p = weak.lock()) p->fadeTo(0.6, 0.5, tw::Expo::easeOut);
  });
}

void nebula(EffectSheet&, A a) { a->setAnimation("Animation " + std::to_string(Script::randomInt(0, 3))); }

template <int Lo, int Hi>
void spinningDebris(EffectSheet&, A a) {
  // The template bounds are scaled by the degrees-to-radians factor: 25 becomes about 0.436.
  a->applyTorque(Script::randomInt(Lo, Hi) * kDegToRad);
}

void delayedFadeIn(EffectSheet& s, A a) {
  // Hidden at once; the fade to full starts after 2 s and takes 1 s.
  a->fadeTo(0, 0, tw::Linear::easeNone);
  std::weak_ptr<orlinth::Actor> weak = a;
  later(&s, a, 2000, [weak] {
    if (auto p = weak.lock()) p->fadeTo(1, 1, tw::Expo::easeOut);
  });
  // Repeated on drawing, so the actor returns to the top if others have been placed above it
  // since.
  s.addWhenDrawingListener(a, whileEnabled(&s, [weak] {
                             if (auto p = weak.lock()) p->moveToTop();
                           }));
}

struct SheetOf {
  int type;
  EffectSheet::Start start;
};

// The number is the actor type and also gives the class its name and behaviour id, so a type has
// one row here. Several types may share a routine, as 8 and 756 do.
constexpr SheetOf kSheets[] = {
    {73, debris},
    {50, enemyShotSpark},
    {54, hitSpark},
    {255, empSpark},
    {871, jumpFlash},
    {696, shipExit},
    {518, jumpOutFlash},
    {8, shotFlash},
    {756, shotFlash},
    {750, receivePulse},
    {748, supplyPulse},
    {276, smokePuff<800>},
    {273, smokePuff<700>},
    {915, dimmingDecor},
    {689, nebula},
    {679, spinningDebris<25, 50>},
    {681, spinningDebris<25, 42>},
    {683, spinningDebris<5, 13>},
    {685, spinningDebris<5, 13>},
    {687, spinningDebris<5, 13>},
    {156, delayedFadeIn},
};

void registerSheet(const SheetOf& sheet) {
  const std::string name = "ActorEvents_" + std::to_string(sheet.type);
  rt::ClassBuilder<EffectSheet> b("scripts." + name, orlinth::ActorScript::CLASS_NAME);
  const rt::ClassInfo* info = &b.info();
  const EffectSheet::Start start = sheet.start;
  b.factory([info, start](rt::Args a) -> rt::ObjectPtr {
    return std::make_shared<EffectSheet>(info, start, rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1)));
  });
  b.rawMethod("init", [](EffectSheet& s, rt::Args) {
    s.init();
    return rt::Value();
  });
  b.rawMethod("forwardMessage", [](EffectSheet&, rt::Args) { return rt::Value(); });
  // Declares the class as an actor event script: type 73 becomes "ActorEvents_73" with behaviour
  // id 73.
  auto d = std::make_shared<orlinth::ScriptDeclaration>();
  d->className = b.info().name();
  d->behaviorID = sheet.type;
  d->displayName = name;
  d->actor = true;
  d->isEvent = true;
  b.info().meta()["script"] = rt::Value(d);
}

}  // namespace

std::span<const int> effectSheetIds() {
  // Built on the first call and kept for the program's run, so the returned span stays valid.
  static const std::vector<int> ids = [] {
    std::vector<int> v;
    for (const SheetOf& s : kSheets) v.push_back(s.type);
    return v;
  }();
  return ids;
}

RT_REGISTER {
  for (const SheetOf& s : kSheets) registerSheet(s);
}

}  // namespace scripts
