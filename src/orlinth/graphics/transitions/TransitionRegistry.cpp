// The transition classes by name, with their constructors' arguments in order. Kinds whose constructor takes the
// scene's display objects get the engine's own (the root for the crossfade, the master layer and colour layer for
// the slide), as the script API passes them.
#include "orlinth/Engine.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/graphics/transitions/MotionTransitions.h"
#include "orlinth/graphics/transitions/ShapeTransitions.h"

namespace orlinth {

namespace {

using rt::Args;
using rt::detail::argAt;

// A null duration becomes 0, and the Transition constructor then marks the transition complete
// from the start.
double number(Args a, size_t i) { return argAt(a, i).isNull() ? 0.0 : argAt(a, i).toFloat(); }
std::string text(Args a, size_t i) { return argAt(a, i).isNull() ? "" : argAt(a, i).toString(); }
uint32_t color(Args a, size_t i) {
  // The cast keeps the bits of a signed script integer: -16777216 becomes 0xFF000000.
  return argAt(a, i).isNull() ? Transition::DEFAULT_COLOR : static_cast<uint32_t>(argAt(a, i).toInt());
}
// Only a null argument is replaced by the fallback; an explicit 0 is passed on as 0.
int count(Args a, size_t i, int absent) { return argAt(a, i).isNull() ? absent : argAt(a, i).toInt(); }

// Binds the members that belong to every transition. It is applied once, to the base class, and
// the kinds reach these members by naming Transition as their parent. "draw" is bound by hand
// because a script has no Graphics to give: it passes null, as the main loop does, and returns an
// empty value.
template <class T>
void baseMembers(rt::ClassBuilder<T>& b) {
  b.field("duration", &T::duration)
      .field("direction", &T::direction)
      .field("active", &T::active)
      .field("complete", &T::complete)
      .method("start", &T::start)
      .method("reset", &T::reset)
      .method("stop", &T::stop)
      .method("deactivate", &T::deactivate)
      .method("cleanup", &T::cleanup)
      .method("isActive", &T::isActive)
      .method("isComplete", &T::isComplete)
      .method("update", &T::update)
      .rawMethod("draw", [](T& t, Args) { t.draw(nullptr); return rt::Value(); })
      .method("getDuration", &T::getDuration);
}

}  // namespace

// Each factory reads its arguments by position, so the indexes must follow the order in which
// scripts pass them, and a changed constructor needs its factory changed too. The shape kinds name
// Transition as their parent, not ShapeTransition, and no builder adds a "color" field, so the
// colour can be given only at construction.
RT_REGISTER {
  rt::ClassBuilder<Transition> base(Transition::CLASS_NAME);
  base.factory([](Args a) { return std::make_shared<Transition>(number(a, 0)); });
  baseMembers(base);

  rt::ClassBuilder<FadeOutTransition>(FadeOutTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<FadeOutTransition>(number(a, 0), color(a, 1)); });
  rt::ClassBuilder<FadeInTransition>(FadeInTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<FadeInTransition>(number(a, 0), color(a, 1)); });
  rt::ClassBuilder<CrossfadeTransition>(CrossfadeTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) {
        // Argument 0 is the place of the scene's display object and is not read, which is why the
        // duration comes from index 1. Without an engine the transition is built with a null root.
        std::shared_ptr<platform::DisplayObjectContainer> root;
        if (Engine::engine) root = Engine::engine->root;
        return std::make_shared<CrossfadeTransition>(root, number(a, 1));
      });
  rt::ClassBuilder<RectangleTransition>(RectangleTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) {
        // The order is direction, duration, colour; a null colour gives DEFAULT_COLOR.
        return std::make_shared<RectangleTransition>(text(a, 0), number(a, 1), color(a, 2));
      })
      .field("width", &RectangleTransition::width)
      .field("height", &RectangleTransition::height)
      .field("beginWidth", &RectangleTransition::beginWidth)
      .field("endWidth", &RectangleTransition::endWidth)
      .field("beginHeight", &RectangleTransition::beginHeight)
      .field("endHeight", &RectangleTransition::endHeight);
  rt::ClassBuilder<CircleTransition>(CircleTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<CircleTransition>(text(a, 0), number(a, 1), color(a, 2)); })
      .field("radius", &CircleTransition::radius)
      .field("beginRadius", &CircleTransition::beginRadius)
      .field("endRadius", &CircleTransition::endRadius);
  rt::ClassBuilder<BubblesTransition>(BubblesTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) {
        // All four arguments are always passed, so the constructor's own defaults never apply
        // here. The 50 repeats the default in the class declaration, and the two have to be
        // changed together.
        return std::make_shared<BubblesTransition>(text(a, 0), number(a, 1), count(a, 2, 50), color(a, 3));
      })
      .field("numBubbles", &BubblesTransition::numBubbles)
      .field("radius", &BubblesTransition::radius)
      .field("beginRadius", &BubblesTransition::beginRadius)
      .field("endRadius", &BubblesTransition::endRadius)
      .field("screenWidth", &BubblesTransition::screenWidth)
      .field("screenHeight", &BubblesTransition::screenHeight);
  rt::ClassBuilder<BlindsTransition>(BlindsTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) {
        // The constructor has no default number of blinds, so the 10 used for a null argument is
        // set only here.
        return std::make_shared<BlindsTransition>(text(a, 0), number(a, 1), count(a, 2, 10), color(a, 3));
      })
      .field("numBlinds", &BlindsTransition::numBlinds)
      .field("blindWidth", &BlindsTransition::blindWidth)
      .field("beginBlindWidth", &BlindsTransition::beginBlindWidth)
      .field("endBlindWidth", &BlindsTransition::endBlindWidth);
  rt::ClassBuilder<SlideTransition>(SlideTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) {
        // Arguments 0 and 1 stand for the two layers and are not read; duration and direction
        // follow at 2 and 3. The layers are looked up on each call, so a transition gets those of
        // the engine that exists when it is made. With no engine both stay null.
        std::shared_ptr<platform::DisplayObjectContainer> master;
        std::shared_ptr<platform::Shape> colorLayer;
        if (Engine::engine) {
          master = Engine::engine->master;
          colorLayer = Engine::engine->colorLayer;
        }
        return std::make_shared<SlideTransition>(master, colorLayer, number(a, 2), text(a, 3));
      })
      .field("tx", &SlideTransition::tx)
      .field("ty", &SlideTransition::ty);
  rt::ClassBuilder<PixelizeTransition>(PixelizeTransition::CLASS_NAME, Transition::CLASS_NAME)
      .factory([](Args a) {
        // A null size becomes 1, a block of a single pixel, so leaving out the end size makes the
        // mosaic finish at the finest whole-pixel grain.
        return std::make_shared<PixelizeTransition>(number(a, 0), count(a, 1, 1), count(a, 2, 1));
      })
      .field("pixelSize", &PixelizeTransition::pixelSize)
      .field("beginPixelSize", &PixelizeTransition::beginPixelSize)
      .field("endPixelSize", &PixelizeTransition::endPixelSize);
}

}  // namespace orlinth
