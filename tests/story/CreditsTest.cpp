// The credits scene as a player reads it: the game, its engine, every library it runs on and every tool it is built
// with beside its licence on one row, each text on the stage and clear of every other.
#include <map>

#include "../support/DrawRecorder.h"
#include "../support/StoryBoot.h"
#include "orlinth/models/Font.h"
#include "scripts/behaviours/Design_111_111_Label.h"

using orlinth::Script;
using scripts::Design_111_111_Label;

namespace {

constexpr int CreditsText = 1120;
constexpr double StageWidth = 544, StageHeight = 336;

// The boxes are worked out from the label scripts' own fields, not from the draw calls, so a test
// can hold them against what the recorder saw drawn.
struct Credits : StoryBoot {
  struct Box {
    std::string text;
    double x, y, w, h;
  };
  // Every line the scene's labels draw, where it stands on the stage.
  std::vector<Box> lines() {
    std::vector<Box> out;
    for (const auto& a : actorsOf(CreditsText)) {
      auto b = a->behaviors ? a->behaviors->find("Label") : nullptr;
      // The cast below is unchecked: it relies on the behaviour found as "Label" being this script
      // class.
      if (!b || !b->script) continue;
      const auto& l = static_cast<const Design_111_111_Label&>(*b->script);
      if (!l._Lines || !l._Font || !l._Font->font) continue;
      for (size_t i = 0; i < l._Lines->items.size(); ++i) {
        const std::string text = l._Lines->items[i].toString();
        // A blank line gives no box but still uses up its index, so the lines under it keep their
        // true height.
        if (text.empty()) continue;
        // The font measures in scaled pixels; dividing by the engine's scale gives stage units,
        // like the actor's position.
        const double w = l._Font->font->getTextWidth(text) / orlinth::Engine::SCALE;
        // In a label 200 wide, a text 60 wide starts at 140 when right-aligned, at 70 when centred
        // and at 0 otherwise.
        const double x = l._HorizontalAlignment == "Right"    ? l._LabelWidth - w
                         : l._HorizontalAlignment == "Center" ? (l._LabelWidth - w) / 2
                                                              : 0;
        out.push_back({text, a->getX() + x, a->getY() + static_cast<double>(i) * l._LineHeight, w, l._LineHeight});
      }
    }
    return out;
  }
  // The pointer leads into the caller's vector, so that must outlive it unchanged. Of equal texts
  // the first is returned.
  static const Box* find(const std::vector<Box>& all, const std::string& text) {
    for (const Box& b : all)
      if (b.text == text) return &b;
    return nullptr;
  }
};

}  // namespace

TEST_F(Credits, EveryLibraryAndToolStandsBesideItsLicence) {
  enter(14);
  // Installed before the run, so that the frames of those 50 ms are recorded.
  auto rec = DrawRecorder::installOn(*engine);
  run(50);
  const std::vector<Box> all = lines();
  // Without this, an empty list would pass the loops over the boxes unchecked.
  ASSERT_FALSE(all.empty()) << "the credits scene shows nothing";
  for (const Box& b : all) EXPECT_NE(rec->text(b.text), nullptr) << "not drawn: " << b.text;

  for (const char* text : {"FAR DRIFT  FLEET GAMBIT", "A turn-based space tactics game, on its own Orlinth engine",
                           "THE GAME RUNS ON", "BUILT AND TESTED WITH", "THANK YOU FOR PLAYING",
                           "PRESS ANY KEY OR CLICK TO RETURN"})
    EXPECT_NE(find(all, text), nullptr) << text;

  const std::pair<const char*, const char*> rows[] = {
      {"SDL2", "zlib License"},
      {"SDL2_mixer", "zlib License"},
      {"libvorbis, libogg", "BSD 3-Clause License"},
      {"OpenGL (Mesa)", "MIT License"},
      {"Box2D", "MIT License"},
      {"pugixml", "MIT License"},
      {"stb_image", "MIT License / public domain"},
      {"libpng", "libpng License"},
      {"libcurl", "curl License"},
      {"libstdc++", "GPL 3 with runtime exception"},
      {"DejaVu fonts", "Bitstream Vera License"},
      {"FreeType", "FreeType License"},
      {"cairo", "LGPL 2.1 / MPL 1.1"},
      {"GoogleTest", "BSD 3-Clause License"},
      {"Google Benchmark", "Apache License 2.0"},
      {"CMake", "BSD 3-Clause License"},
      {"Ninja", "Apache License 2.0"},
      {"GCC", "GPL 3"},
  };
  for (const auto& [name, licence] : rows) {
    SCOPED_TRACE(name);
    const Box* n = find(all, name);
    ASSERT_NE(n, nullptr);
    // The licence on the same row, right of the name: the nearest licence text at the name's height.
    const Box* l = nullptr;
    // Several rows share a licence text, so a search by text alone could land on another row.
    // Heights are compared exactly: name and licence must come to the same y.
    for (const Box& b : all)
      if (b.text == licence && b.y == n->y && b.x > n->x && (!l || b.x < l->x)) l = &b;
    ASSERT_NE(l, nullptr) << licence << " is not on the row of " << name;
    EXPECT_GE(l->x - (n->x + n->w), 8) << "the name runs into its licence";
    // 260 is under half the stage's 544, so a licence in a second column fails.
    EXPECT_LE(l->x + l->w - n->x, 260) << "the licence is a column away from its name";
  }

  for (size_t i = 0; i < all.size(); ++i) {
    const Box& a = all[i];
    EXPECT_GE(a.x, 0) << a.text;
    EXPECT_GE(a.y, 0) << a.text;
    EXPECT_LE(a.x + a.w, StageWidth) << a.text;
    EXPECT_LE(a.y + a.h, StageHeight) << a.text;
    // Starting at i + 1 compares each pair once and no box with itself.
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Box& b = all[j];
      // Touching edges count as apart: a line at y 100, 12 high, clears one at y 112.
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << "\"" << a.text << "\" overlaps \"" << b.text << "\"";
    }
  }
}
