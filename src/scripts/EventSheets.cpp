/*
 * Registers many script class names on top of three C++ classes. Each id gets a class with its own
 * name, factory, callable methods and declaration. The factory hands the class's info to every
 * instance it makes, which is how instances of one C++ class report different names. An effect is
 * chosen at registration but runs later, when init is called on an instance that has an actor.
 */
#include "scripts/EventSheets.h"

#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"

namespace scripts {

using orlinth::Actor;
using orlinth::ActorPtr;
using orlinth::ScriptDeclaration;
namespace tw = platform::tween;

namespace {

// The assertion after the table pins its length, so adding or dropping an id does not build until
// the count is changed too.
constexpr int kEmptyActorSheets[] = {
    2,    6,    12,   14,   16,   18,   20,   22,   26,   28,   35,   44,   46,   48,   52,   61,   63,   65,
    67,   71,   75,   77,   79,   81,   83,   92,   158,  175,  177,  189,  191,  195,  197,  199,  201,  203,
    205,  207,  209,  211,  215,  217,  221,  223,  225,  227,  229,  231,  233,  235,  237,  239,  241,  243,
    245,  249,  251,  253,  259,  261,  263,  265,  267,  269,  271,  278,  280,  282,  284,  286,  288,  290,
    292,  294,  296,  298,  302,  304,  306,  308,  314,  316,  318,  320,  322,  324,  326,  328,  330,  332,
    334,  336,  338,  340,  342,  344,  346,  348,  350,  352,  354,  356,  358,  360,  362,  364,  366,  368,
    370,  372,  374,  376,  378,  380,  382,  384,  394,  396,  398,  412,  414,  416,  418,  420,  422,  424,
    435,  438,  440,  442,  444,  446,  448,  450,  452,  454,  456,  458,  460,  462,  464,  468,  470,  472,
    474,  476,  478,  480,  482,  484,  486,  488,  490,  492,  494,  496,  498,  500,  502,  504,  506,  508,
    510,  514,  516,  524,  532,  534,  536,  538,  540,  542,  544,  550,  552,  554,  556,  558,  560,  562,
    564,  566,  568,  587,  629,  642,  644,  646,  648,  652,  672,  712,  720,  722,  724,  728,  730,  732,
    734,  739,  742,  744,  746,  754,  758,  760,  800,  804,  806,  811,  869,  877,  879,  950,  952,  954,
    956,  960,  976,  991,  1012, 1018, 1020, 1022, 1024, 1026, 1028, 1030, 1060, 1062, 1064, 1066, 1070, 1072,
    1074, 1089, 1091};
static_assert(std::size(kEmptyActorSheets) == 237);

constexpr int kEmptySceneSheets[] = {0, 1, 4};

constexpr int kGrowSheets[] = {764, 766, 768, 770, 772, 774, 776, 778, 780, 782, 784, 791,
                               793, 795, 797, 994, 996, 998, 1000, 1002, 1004, 1006, 1008, 1010};
static_assert(std::size(kGrowSheets) == 24);

constexpr double kDegToRad = 0.01745329251994278;  // 3.1415926535897 / 180, the engine's factor

void grow(Actor& a) { a.growTo(2.0, 2.0, 0.0, tw::Linear::easeNone); }
void stretch(Actor& a) { a.growTo(2.32, 2.2, 0.01, tw::Linear::easeNone); }
void fadeIn(Actor& a) { a.fadeTo(1.0, 2.0, tw::Quad::easeIn); }
// Alpha is set to 0 before the fade begins, so that an actor created visible still fades in from
// nothing.
void vanishAndFadeIn(Actor& a) {
  a.setAlpha(0.0);
  a.fadeTo(1.0, 2.0, tw::Expo::easeOut);
}
void tilt(Actor& a) {
  int n = orlinth::Script::randomInt(-5, 5);
  a.rotate(3 * n * kDegToRad);
}

// The class name is read from info, so the same builder's info must be passed that the factory
// uses. The declaration is kept in the class's metadata under "script".
void declare(rt::ClassInfo& info, int id, std::string displayName, bool actor, bool isEvent) {
  auto d = std::make_shared<ScriptDeclaration>();
  d->className = info.name();
  d->behaviorID = id;
  d->displayName = std::move(displayName);
  d->actor = actor;
  d->isEvent = isEvent;
  info.meta()["script"] = rt::Value(d);
}

// The lambdas adapt both methods to the dynamic call form, returning null in place of void. A
// forwardMessage call without arguments passes on an empty text; arguments after the first are
// ignored.
template <class T>
void addSheetMethods(rt::ClassBuilder<T>& b) {
  b.rawMethod("init", [](T& s, rt::Args) {
    s.init();
    return rt::Value();
  });
  b.rawMethod("forwardMessage", [](T& s, rt::Args a) {
    s.forwardMessage(a.empty() ? std::string() : a[0].toString());
    return rt::Value();
  });
}

// A null effect selects the empty sheet class. Id 764 with grow becomes "scripts.ActorEvents_764",
// displayed as "ActorEvents_764".
void registerActorSheet(int id, CreationEffectSheet::Effect effect) {
  std::string name = "ActorEvents_" + std::to_string(id);
  if (effect) {
    rt::ClassBuilder<CreationEffectSheet> b("scripts." + name, orlinth::ActorScript::CLASS_NAME);
    const rt::ClassInfo* info = &b.info();
    // The info pointer is captured by value because b is gone once this function returns. The
    // actor comes from argument 1; argument 0 is not read.
    b.factory([info, effect](rt::Args a) -> rt::ObjectPtr {
      return std::make_shared<CreationEffectSheet>(info, effect, rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1)));
    });
    addSheetMethods(b);
    declare(b.info(), id, name, true, true);
  } else {
    rt::ClassBuilder<EmptyActorSheet> b("scripts." + name, orlinth::ActorScript::CLASS_NAME);
    const rt::ClassInfo* info = &b.info();
    b.factory([info](rt::Args a) -> rt::ObjectPtr {
      return std::make_shared<EmptyActorSheet>(info, rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1)));
    });
    addSheetMethods(b);
    declare(b.info(), id, name, true, true);
  }
}

// Takes the full name ready made, because behaviour 97 does not follow the "SceneEvents_" form.
// Scene sheets have no actor, so the factory ignores its arguments.
void registerSceneSheet(const std::string& fullName, int id, std::string displayName, bool isEvent) {
  rt::ClassBuilder<EmptySceneSheet> b(fullName, orlinth::SceneScript::CLASS_NAME);
  const rt::ClassInfo* info = &b.info();
  b.factory([info](rt::Args) -> rt::ObjectPtr { return std::make_shared<EmptySceneSheet>(info); });
  addSheetMethods(b);
  declare(b.info(), id, std::move(displayName), false, isEvent);
}

}  // namespace

// The spans view constant arrays that live as long as the program, so callers may keep them.
std::span<const int> emptyActorSheetIds() { return kEmptyActorSheets; }
std::span<const int> growSheetIds() { return kGrowSheets; }

// An id belongs in just one table or single call here, since a second one would register the same
// class name again.
RT_REGISTER {
  for (int id : kEmptyActorSheets) registerActorSheet(id, nullptr);
  for (int id : kGrowSheets) registerActorSheet(id, grow);
  registerActorSheet(875, stretch);
  registerActorSheet(962, fadeIn);
  registerActorSheet(786, vanishAndFadeIn);
  registerActorSheet(90, tilt);
  for (int id : kEmptySceneSheets)
    registerSceneSheet("scripts.SceneEvents_" + std::to_string(id), id, "SceneEvents_" + std::to_string(id), true);
  registerSceneSheet("scripts.Design_97_97_Afterdie", 97, "Afterdie", false);
}

}  // namespace scripts
