// The stand-in art's pictures: a few representative frames of every kind, drawn by the data builder's painter
// and compared with the stored pictures; the painter is deterministic and draws no ids unless asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArtPainter.h"
#include "../support/PictureHarness.h"
#include "platform/display/BitmapData.h"

using namespace databuild;

namespace {

// One sheet to draw. w and h are the size of a single frame at scale 1, and frames is how many the
// sheet holds. look comes last with a default, so that most rows can leave it out.
struct Item {
  const char* name;   // the sprite's name
  const char* actor;  // an actor type drawn with it, or ""
  const char* anim;   // the animation's name
  int w, h, frames;
  const char* look = "";
};

// The subject comes from classify and is not set by hand, so a change in how the catalog reads a
// name shows in the stored pictures as well.
ArtSubject subjectOf(const Item& item) {
  ResourceFacts f;
  f.tag = "sprite";
  f.id = 9000;
  f.name = item.name;
  // An empty string leaves the actor list empty; it must not become an actor without a name.
  if (*item.actor) f.actorNames = {item.actor};
  f.look = item.look;
  return classify(f);
}

// All frames stand in one row, as across equals frames. The scale goes in twice, in the frame size
// and in q.scale: a 32 by 32 item at 2.0 asks for frames of 64 by 64.
Raster sheetOf(const Item& item, double scale = 1.0) {
  SheetRequest q;
  q.subject = subjectOf(item);
  q.animName = item.anim;
  q.frameWidth = static_cast<int>(item.w * scale);
  q.frameHeight = static_cast<int>(item.h * scale);
  q.across = item.frames;
  q.frames = item.frames;
  q.scale = scale;
  return paintSpriteSheet(q);
}

// The sheets side by side on one row each, 4 pixels apart.
Raster row(const std::vector<Raster>& sheets) {
  // The width counts the gap after every sheet, the last one included, and the height is that of
  // the tallest: two sheets of 32 by 32 give 72 by 32. Shorter sheets sit at the top of the row.
  int w = 0, h = 0;
  for (const Raster& r : sheets) {
    w += r.width() + 4;
    h = std::max(h, r.height());
  }
  Raster out(w, h);
  int x = 0;
  for (const Raster& r : sheets) {
    out.paste(r, x, 0);
    x += r.width() + 4;
  }
  return out;
}

// Stacks rasters downwards against the left edge, with 4 pixels below each, the last included.
// Every stored picture here is put together by this function, so another gap or order would change
// them all.
Raster rows(const std::vector<Raster>& list) {
  int w = 0, h = 0;
  for (const Raster& r : list) {
    w = std::max(w, r.width());
    h += r.height() + 4;
  }
  Raster out(w, h);
  int y = 0;
  for (const Raster& r : list) {
    out.paste(r, 0, y);
    y += r.height() + 4;
  }
  return out;
}

// Turns the painter's raster into the bitmap type the picture comparison takes: four bytes a pixel
// in the order red, green, blue, alpha become one 32-bit number with alpha on top.
std::shared_ptr<platform::BitmapData> bitmapOf(const Raster& r) {
  auto b = platform::BitmapData::create(r.width(), r.height(), true, 0);
  const auto& p = r.pixels();
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      // Rows follow each other without padding. In a raster 10 pixels wide, pixel (3, 2) starts at
      // byte (2 * 10 + 3) * 4 = 92.
      const size_t i = (static_cast<size_t>(y) * r.width() + x) * 4;
      // Bytes are widened to unsigned before the shift, since a plain byte would become a signed
      // int and an alpha of 0x80 or more would not fit after 24 places. Red ff, green 80, blue 00
      // and alpha ff give 0xffff8000.
      b->setPixel32(x, y, (uint32_t(p[i + 3]) << 24) | (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2]);
    }
  return b;
}

void expectStored(const Raster& r, const std::string& name) {
  // The comparison returns what is wrong as text and an empty string for a match, so checking
  // against "" prints the reason when it fails.
  const std::string failure = picture::compareWithStored(*bitmapOf(r), name, 3, 0);
  EXPECT_EQ(failure, "");
}

// Keeps the order of the items, which is their place in the stored picture.
std::vector<Raster> sheetsOf(const std::vector<Item>& items, double scale = 1.0) {
  std::vector<Raster> out;
  for (const Item& i : items) out.push_back(sheetOf(i, scale));
  return out;
}

TEST(ArtPictures, PlayerShipsOnePerType) {
  // KnightShipSprite stands here twice because its animation name tells the shield from the sword.
  // The last row is the first ship again at double scale. The whole picture is 288 wide, from
  // eight sheets of 32 + 4, and 140 high, from rows of 32, 32 and 64 with a gap each.
  expectStored(rows({row(sheetsOf({{"BalistaShipSprite", "", "idle", 32, 32, 1},
                                   {"DaggerShipSprite", "", "idle", 32, 32, 1},
                                   {"HammerShipSprite", "", "idle", 32, 32, 1},
                                   {"StaffShipSprite", "", "idle", 32, 32, 1},
                                   {"KnightShipSprite", "", "idleknight_shield", 32, 32, 1},
                                   {"KnightShipSprite", "", "idleknight_sword", 32, 32, 1},
                                   {"ShieldShipSprite", "", "idle", 32, 32, 1},
                                   {"SwordShipSprite", "", "idle", 32, 32, 1}})),
                     row(sheetsOf({{"BalistaShipSprite", "", "jumping", 32, 32, 3},
                                   {"DaggerShipSprite", "", "stealth", 32, 32, 2}})),
                     row(sheetsOf({{"BalistaShipSprite", "", "idle", 32, 32, 1}}, 2.0))}),
               "art-player-ships");
}

TEST(ArtPictures, PiratesAndTheirAttackPreview) {
  // The drone is drawn idle and in "atk" side by side, so the preview can be told from the ship.
  // Frame sizes are mixed: the first row is 64 high and the second 96, after their tallest sheets.
  // Sprite709 and Sprite727 are known by their actors.
  expectStored(rows({row(sheetsOf({{"PirateDroneSprite", "", "idle", 32, 32, 1},
                                   {"PirateDroneSprite", "", "atk", 32, 32, 1},
                                   {"ScoutShipSprite", "", "idle", 32, 32, 1},
                                   {"ToxicPriestShipSprite", "", "idle toxic", 32, 32, 1},
                                   {"BarrierShipHVSprite", "", "idle", 32, 32, 1},
                                   {"LancerShipSprite", "", "atk", 32, 64, 1},
                                   {"GunshipShipSprite", "", "idle", 64, 64, 1},
                                   {"CruiserShipSprite", "", "idle emp", 96, 64, 1}})),
                     row(sheetsOf({{"CarrierShipSprite", "", "idle", 96, 96, 1},
                                   {"RingShipSprite", "", "idle", 64, 64, 1},
                                   {"FinalBossCoreASprite", "", "idle", 96, 64, 1},
                                   {"FinalBossTurretBSprite", "", "atk", 64, 64, 1},
                                   {"Sprite709", "BossEngine", "Animation 1", 32, 32, 2},
                                   {"Sprite727", "BossBattery", "Animation 1", 32, 32, 1}}))}),
               "art-pirates-bosses");
}

TEST(ArtPictures, ShotsMinesShieldsAndBeams) {
  // Most numbered sprites here have an actor that says what they are, and endings such as Toxic,
  // Emp and Pierce ask for variants of a shot. The two long beams lie across each other, one 96 by
  // 32 and one 32 by 96, so both directions are covered.
  expectStored(rows({row(sheetsOf({{"Sprite200", "BalistaShot", "Animation 0", 32, 32, 2},
                                   {"Sprite487", "BubbleBulletShot", "Animation 0", 32, 32, 1},
                                   {"Sprite493", "SuperBulletShotToxic", "Animation 0", 32, 32, 1},
                                   {"Sprite455", "PlayerMissileEmp", "Animation 0", 32, 32, 1},
                                   {"Sprite471", "ShockWave", "Animation 0", 32, 32, 1},
                                   {"Sprite475", "ShotgunBlastPierce", "Animation 0", 32, 32, 1},
                                   {"PirateShotASprite", "", "fly", 32, 32, 1},
                                   {"PirateShotBSprite", "", "fly", 32, 32, 1},
                                   {"PirateShotCSprite", "", "fly", 32, 32, 1}})),
                     row(sheetsOf({{"SpaceMineSprite", "", "idle", 32, 32, 2},
                                   {"Sprite449", "PlayerMine", "Animation 0", 32, 32, 1},
                                   {"Sprite192", "ShieldBubble", "Animation 0", 32, 32, 1},
                                   {"Sprite515", "OffensiveShieldBubble", "Animation 0", 32, 32, 1},
                                   {"LaserBarrierBeamHSprite", "", "beam", 96, 32, 1},
                                   {"EnemyLaserBeamSprite", "", "beam", 32, 96, 1},
                                   {"EnergyBeamSprite", "", "start", 16, 32, 1},
                                   {"EnergyBeamSprite", "", "idle", 16, 32, 1}}))}),
               "art-shots");
}

TEST(ArtPictures, HazardsPickupsAndEffects) {
  // Sheets with several frames show how an effect runs: BigExplosion has four of 64 pixels, 256
  // across. Sprite4242 has neither an actor nor a telling name, so it holds the look of the
  // catalog's default.
  expectStored(rows({row(sheetsOf({{"Sprite27", "MeteorHazardA", "Animation 1", 32, 32, 2},
                                   {"Sprite421", "StormCloudA", "Animation 1", 64, 64, 2},
                                   {"Sprite436", "WindIndicator", "Animation 1", 32, 32, 1},
                                   {"Sprite439", "WreckBackdropA", "Animation 1", 64, 64, 1},
                                   {"ScrapWreckSprite", "ScrapWreck", "Animation264", 64, 64, 1},
                                   {"Sprite258", "ScrapParticle", "Animation 1", 32, 32, 1},
                                   {"Sprite53", "EnergyOrb", "Animation64", 32, 32, 2}})),
                     row(sheetsOf({{"Sprite747", "BigExplosion", "Animation 1", 64, 64, 4},
                                   {"Sprite55", "HitSpark", "Animation 1", 32, 32, 3},
                                   {"Sprite277", "SmokePuffA", "Animation 1", 32, 32, 2},
                                   {"ShieldShatterSprite", "", "Animation 1", 32, 32, 2},
                                   {"Sprite427", "FtlJumpEffect", "jump out", 32, 32, 2},
                                   {"Sprite4242", "", "Animation 1", 32, 32, 2}}))}),
               "art-hazards-effects");
}

TEST(ArtPictures, BoardCellsAndSignals) {
  TileRequest tiles;
  ResourceFacts tf;
  tf.tag = "tileset";
  tf.name = "BoardTiles";
  tiles.subject = classify(tf);
  // Four across and two down make eight tiles, and solid below needs one entry for each. Those at
  // index 6 and 7 are the solid ones, so the sheet shows both sorts.
  tiles.across = 4;
  tiles.down = 2;
  tiles.solid = {false, false, false, false, false, false, true, true};
  // The first word of the animation name picks the cell's state and the second the ship: "move
  // balista" and "move dagger" differ in the ship alone.
  expectStored(rows({row(sheetsOf({{"BoardTileSprite", "BoardTile", "idle balista", 32, 32, 1, "outline"},
                                   {"BoardTileSprite", "BoardTile", "move balista", 32, 32, 1, "outline"},
                                   {"BoardTileSprite", "BoardTile", "focus balista", 32, 32, 1, "outline"},
                                   {"BoardTileSprite", "BoardTile", "move dagger", 32, 32, 1, "outline"},
                                   {"DangerSensorSprite", "", "balista", 32, 32, 2, "outline"},
                                   {"BoardDangerBSprite", "", "idle", 32, 32, 1}})),
                     paintTileSheet(tiles)}),
               "art-board");
}

TEST(ArtPictures, InterfacePanelsButtonsAndSlotIcons) {
  // Here the animation name chooses the picture within one sprite: the three AccessoryButtonSprite
  // items differ in nothing else, and "Some New Gadget" stands for a device without an icon of its
  // own. "null" covers a weapon slot that names no weapon, and "hover" and "disabled" the states
  // of one button.
  expectStored(rows({row(sheetsOf({{"Sprite735", "PauseStatusPanel", "Animation 1", 96, 48, 1},
                                   {"Sprite657", "AnswerButtonOne", "Animation 1", 96, 24, 1},
                                   {"StationUpgradeButton", "", "hover", 96, 24, 1},
                                   {"StationUpgradeButton", "", "disabled", 96, 24, 1},
                                   {"Sprite707", "BannerLabel", "Animation 1", 64, 24, 1}})),
                     row(sheetsOf({{"MainWeaponButtonSprite", "", "dagger2", 32, 32, 1},
                                   {"SecondaryWeaponButtonSprite", "", "Alliance Missile EMP", 32, 32, 1, "icon"},
                                   {"SecondaryWeaponButtonSprite", "", "null", 32, 32, 1, "icon"},
                                   {"AccessoryButtonSprite", "", "Teleport", 32, 32, 1},
                                   {"AccessoryButtonSprite", "", "Energy Eater", 32, 32, 1},
                                   {"AccessoryButtonSprite", "", "Some New Gadget", 32, 32, 1},
                                   {"WaitButtonSprite", "", "balistaClock", 32, 32, 1},
                                   {"EjectButtonSprite", "", "armed", 32, 32, 1},
                                   {"ShipPropertiesButtonSprite", "", "hammer", 32, 32, 1}}))}),
               "art-interface");
}

TEST(ArtPictures, SpaceBehindTheBoard) {
  BackgroundRequest q;
  ResourceFacts f;
  f.tag = "background";
  f.id = 402;
  f.name = "Background402";
  q.subject = classify(f);
  q.width = 272;
  q.height = 168;
  // Painted before f and q change below, as both pictures come from the same request object.
  Raster starfield = paintBackground(q);
  f.art = "nebula";
  q.subject = classify(f);
  // This has to follow the assignment, which replaces the whole subject, words included. The
  // leading space keeps "nebula" a word apart from the one before it.
  q.subject.words += " nebula";
  expectStored(rows({starfield, paintBackground(q)}), "art-space");
}

// The start screen and the combat board show their backgrounds through a lens whose rim reads beyond the frame,
// where the frame's edge pixels repeat: a star on a background's edge would show there as a bar. Every game
// background, at both scales, keeps its outermost rows and columns plain sky: no edge pixel stands out from the
// sky a few pixels further in (the darkest of those, as a star further in only brightens some).
TEST(ArtPictures, BackgroundsKeepTheirStarsOffTheEdges) {
  // The number goes into both the id and the name, so the ten requests differ whichever of the two
  // the painter varies its sky by.
  for (int n = 0; n < 10; ++n) {
    for (const double scale : {1.0, 2.0}) {
      SCOPED_TRACE("nebula " + std::to_string(n) + " at " + std::to_string(scale) + "x");
      BackgroundRequest q;
      ResourceFacts f;
      f.tag = "background";
      f.id = 402 + n;
      f.name = "nebula " + std::to_string(n);
      q.subject = classify(f);
      q.scale = scale;
      // Scale 2 asks for 1088 by 672 pixels, so the edges are checked on the larger picture
      // itself.
      q.width = static_cast<int>(544 * scale);
      q.height = static_cast<int>(336 * scale);
      const Raster r = paintBackground(q);
      const int w = r.width(), h = r.height();
      const auto channel = [&r](int x, int y, int c) {
        return int(r.pixels()[(static_cast<size_t>(y) * r.width() + x) * 4 + c]);
      };
      // (x, y) on the edge, (dx, dy) the way in.
      const auto standsOut = [&](int x, int y, int dx, int dy) {
        // Red, green and blue are judged one by one, and one that is too bright is enough. Alpha
        // is left out.
        for (int c = 0; c < 3; ++c) {
          int sky = 255;
          // Takes the darkest of the seven pixels 4 to 10 steps in. Values of 12, 12, 90, 12, 12,
          // 12, 12 give 12, so the star of 90 does not count; an edge value of 18 passes and 19
          // stands out. Steps 1 to 3 are not read, so a glow spreading in from the edge is not
          // taken for sky. The picture must be at least 11 pixels each way.
          for (int k = 4; k <= 10; ++k) sky = std::min(sky, channel(x + dx * k, y + dy * k, c));
          if (channel(x, y, c) > sky + 6) return true;
        }
        return false;
      };
      std::vector<std::string> stars;
      // The two loops both visit the corners, once looking down or up and once sideways, so a
      // bright corner can be listed twice.
      for (int x = 0; x < w; ++x) {
        if (standsOut(x, 0, 0, 1)) stars.push_back("top x " + std::to_string(x));
        if (standsOut(x, h - 1, 0, -1)) stars.push_back("bottom x " + std::to_string(x));
      }
      for (int y = 0; y < h; ++y) {
        if (standsOut(0, y, 1, 0)) stars.push_back("left y " + std::to_string(y));
        if (standsOut(w - 1, y, -1, 0)) stars.push_back("right y " + std::to_string(y));
      }
      // The message is built when the check fails, and then the list has an entry, so front() is
      // not called on an empty one.
      EXPECT_TRUE(stars.empty()) << stars.size() << " edge pixels, the first " << stars.front();
    }
  }
}

// Comic pages: every scene the builder draws, four to a page, each framed over its own starfield.
TEST(ArtPictures, ComicPagesAFramedSceneEach) {
  std::vector<Raster> pages;
  for (const char* scenes : {"hail|raid|flight|attack", "size|aim|energy|dock", "bank|pirates|chase|hit",
                             "eject|ready|closeup|jump"}) {
    SheetRequest q;
    q.subject = subjectOf({"ComicPanelSprite", "ComicPanel", "1", 248, 131, 1});
    // Set by hand over what classify chose, so the sheet is drawn as a comic page whatever the
    // catalog makes of the name.
    q.subject.kind = ArtKind::Comic;
    q.animName = "1";
    // Four scene names to a page, parted by bars; the four pages stand two by two in the stored
    // picture.
    q.scenes = scenes;
    q.frameWidth = 248;
    q.frameHeight = 131;
    pages.push_back(paintSpriteSheet(q));
  }
  expectStored(rows({row({pages[0], pages[1]}), row({pages[2], pages[3]})}), "art-comic");
  // An empty answer means that every scene is known; otherwise the unknown word comes back. A list
  // with no scene gives "(none)", so that it cannot pass for a good one.
  EXPECT_EQ(unknownComicScene("hail|raid"), "");
  EXPECT_EQ(unknownComicScene("hail|hale"), "hale");
  EXPECT_EQ(unknownComicScene(""), "(none)");
}

TEST(ArtPictures, TheSamePictureEveryTimeAndIdsOnlyWhenAsked) {
  const Item item{"PirateDroneSprite", "", "atk", 32, 32, 2};
  // Each call builds a new request, so equal bytes show that nothing carries over from one
  // painting to the next.
  const Raster a = sheetOf(item), b = sheetOf(item);
  EXPECT_EQ(a.pixels(), b.pixels());
  ASSERT_EQ(setenv("FD_ART_IDS", "1", 1), 0);
  const Raster stamped = sheetOf(item);
  // Cleared before the next sheet is painted and before other tests run in this process, whose
  // stored pictures hold no ids. The last check also shows that the variable is looked up again
  // and not remembered from the stamped sheet.
  ASSERT_EQ(unsetenv("FD_ART_IDS"), 0);
  EXPECT_NE(stamped.pixels(), a.pixels());
  EXPECT_EQ(sheetOf(item).pixels(), a.pixels());
}

TEST(ArtPictures, AnAreaHoldsTheWholePictureAndLeavesTheRestOfTheFrameClear) {
  // The death report's wreck: drawn in the part of its frame that stays on the stage once the game grows it.
  const Item item{"DeadShipHammerSprite", "DeadShipHammer", "wreck hammer", 272, 168, 1};
  SheetRequest q;
  q.subject = subjectOf(item);
  q.animName = item.anim;
  q.frameWidth = 272;
  q.frameHeight = 168;
  // The area covers x from 74 to 149 and y from 111 to 157, as 74 + 76 = 150 and 111 + 47 = 158
  // are the first positions past it. The count below uses the same bounds, so the two must change
  // together.
  q.areaX = 74, q.areaY = 111, q.areaW = 76, q.areaH = 47;
  const Raster r = paintSpriteSheet(q);
  int inside = 0, outside = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      // A pixel with alpha 0 is clear whatever its colour. Any other alpha counts as drawn, so
      // even a faint glow outside the area fails the test.
      if (r.pixels()[(static_cast<size_t>(y) * r.width() + x) * 4 + 3] == 0) continue;
      (x >= 74 && x < 150 && y >= 111 && y < 158 ? inside : outside)++;
    }
  EXPECT_EQ(outside, 0);
  // Without this an empty picture would pass, having nothing outside. The area has 76 * 47 = 3572
  // pixels, a quarter of them is 893, so at least 894 must be drawn.
  EXPECT_GT(inside, 76 * 47 / 4) << "the wreck fills its area";
}

}  // namespace
