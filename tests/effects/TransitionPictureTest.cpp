// Each transition kind drawn by the GL renderer at its start, middle and end, started over one scene and played
// over the next (as an enter transition is), both ways between the combat board and the logo.
#include "../support/EffectsFixture.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/graphics/transitions/MotionTransitions.h"
#include "orlinth/graphics/transitions/ShapeTransitions.h"
#include "runtime/Random.h"

namespace {

using namespace orlinth;

struct TransitionPicture : effects::GLBoot {
  // The credits' text taken off scene 14: the pictures are of the transitions over its gradient.
  static void bare() {
    for (const auto& a : std::vector(Script::getActorsOfType(Script::getActorType(1120)))) Script::recycleActor(a);
  }
  // Start, middle and end of the transition, a quarter of the size, as one row.
  std::vector<std::shared_ptr<platform::BitmapData>> play(const std::function<TransitionPtr()>& make, int from,
                                                          int to) {
    // Each board landing goes one jump further along the data's route; past its end a board keeps the ambience
    // it finds, here plain space.
    Script::setGameAttribute("Ambient_Type", "normal");
    engine->cleanup();
    engine->loadScene(from);
    bare();
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();
    engine->enter = nullptr;
    for (int i = 0; i < 10; ++i) platform::Lib::advance(10);  // the scene drawn once
    rt::seedRandom(11);
    TransitionPtr t = make();
    t->start();
    engine->cleanup();
    engine->loadScene(to);
    bare();
    engine->draw();
    std::vector<std::shared_ptr<platform::BitmapData>> row;
    int elapsed = 0;
    for (int ms : {0, 500, 1100}) {
      for (; elapsed < ms; elapsed += 10) platform::Lib::advance(10);
      t->draw(nullptr);
      row.push_back(effects::shrink(*frame(), 4));
    }
    EXPECT_TRUE(t->isComplete());
    t->cleanup();
    return row;
  }
};

TEST_F(TransitionPicture, EveryKindAtItsStartMiddleAndEnd) {
  struct Kind {
    std::string name;
    std::function<TransitionPtr(Engine&)> make;
  };
  const std::vector<Kind> kinds = {
      {"fade-out", [](Engine&) { return std::make_shared<FadeOutTransition>(1.0, 0xFF102040u); }},
      {"fade-in", [](Engine&) { return std::make_shared<FadeInTransition>(1.0); }},
      {"crossfade", [](Engine& e) { return std::make_shared<CrossfadeTransition>(e.root, 1.0); }},
      {"rectangle-in", [](Engine&) { return std::make_shared<RectangleTransition>("in", 1.0, 0xFF000000u); }},
      {"circle-out", [](Engine&) { return std::make_shared<CircleTransition>("out", 1.0, 0xFF300030u); }},
      {"bubbles-in", [](Engine&) { return std::make_shared<BubblesTransition>("in", 1.0); }},
      {"bubbles-out", [](Engine&) { return std::make_shared<BubblesTransition>("out", 1.0, 50, 0xFFFFFFFFu); }},
      {"blinds-out", [](Engine&) { return std::make_shared<BlindsTransition>("out", 1.0, 10, 0xFF000000u); }},
      {"slide-left", [](Engine& e) { return std::make_shared<SlideTransition>(e.master, e.colorLayer, 1.0, "left"); }},
      {"pixelize-in", [](Engine&) { return std::make_shared<PixelizeTransition>(1.0, 15, 1); }},
  };
  for (const auto& kind : kinds) {
    auto cells = play([&] { return kind.make(*engine); }, 0, 14);  // to a scene that stands still
    auto back = play([&] { return kind.make(*engine); }, 14, 0);
    cells.insert(cells.end(), back.begin(), back.end());
    EXPECT_EQ(picture::compareWithStored(*effects::sheet(cells, 3), "transition-" + kind.name, 4, 60), "")
        << kind.name;
  }
}

}  // namespace
