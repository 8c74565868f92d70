// The art catalog: what each resource of the game data is taken for, from its name, its actors and the
// attributes that steer it; anything it does not know gets a readable default.
#include <gtest/gtest.h>

#include "ArtCatalog.h"

using namespace databuild;

namespace {

// One row: the names and steering attributes that go in, the kind and side expected out. An empty
// look or art means the attribute is not given.
struct Case {
  const char* name;
  std::vector<std::string> actors;
  const char* look;
  const char* art;
  ArtKind kind;
  Side side;
};

// Tag and id are the same for every row, so a difference between two results comes from the names,
// the look or the art. Caption and tint keep their defaults.
ResourceFacts facts(const Case& c) {
  ResourceFacts f;
  f.tag = "sprite";
  f.id = 9000;
  f.name = c.name;
  f.actorNames = c.actors;
  f.look = c.look;
  f.art = c.art;
  return f;
}

// Pairs of rows show what decides. Sprite1023 says nothing by its own name, so its actor
// KnightShip makes it a player ship; ShieldShipSprite has no actors and is known by its name.
// PirateDroneSprite is a pirate in one row and a button in another, where art says "button".
TEST(ArtCatalog, TakesEachResourceForWhatItsNamesSay) {
  const Case cases[] = {
      {"BalistaShipSprite", {"BalistaShip"}, "", "", ArtKind::PlayerShip, Side::Player},
      {"Sprite1023", {"KnightShip"}, "", "", ArtKind::PlayerShip, Side::Player},
      {"ShieldShipSprite", {}, "", "", ArtKind::PlayerShip, Side::Player},
      {"PirateDroneSprite", {"PirateDrone"}, "", "", ArtKind::Pirate, Side::Enemy},
      {"BarrierShipHVSprite", {}, "", "", ArtKind::Pirate, Side::Enemy},
      {"FinalBossTurretASprite", {}, "", "", ArtKind::Boss, Side::Enemy},
      {"Sprite200", {"BalistaShot"}, "", "", ArtKind::Shot, Side::Player},
      {"PirateShotBSprite", {}, "", "", ArtKind::Shot, Side::Enemy},
      {"SpaceMineSprite", {}, "", "", ArtKind::Mine, Side::Enemy},
      {"Sprite449", {"PlayerMine"}, "", "", ArtKind::Mine, Side::Player},
      {"Sprite192", {"ShieldBubble"}, "", "", ArtKind::Shield, Side::Player},
      {"LaserBarrierBeamHSprite", {}, "", "", ArtKind::Beam, Side::Enemy},
      {"EnergyBeamSprite", {"EnergyBeam", "EnergyBeamEmp"}, "", "", ArtKind::Beam, Side::Player},
      {"Sprite27", {"MeteorHazardA"}, "", "", ArtKind::Meteor, Side::Neutral},
      {"Sprite421", {"StormCloudA"}, "", "", ArtKind::Cloud, Side::Neutral},
      {"Sprite395", {"MeteorBackdropA"}, "", "", ArtKind::Backdrop, Side::Neutral},
      {"ScrapWreckSprite", {"ScrapWreck"}, "", "", ArtKind::Scrap, Side::Neutral},
      {"Sprite53", {"EnergyOrb"}, "", "", ArtKind::Energy, Side::Neutral},
      {"ExplosionBlastSprite", {}, "", "", ArtKind::Effect, Side::Neutral},
      {"ShieldShatterSprite", {}, "", "", ArtKind::Effect, Side::Neutral},
      {"BoardTileSprite", {"BoardTile"}, "outline", "", ArtKind::Tile, Side::Neutral},
      {"DangerSensorSprite", {}, "outline", "", ArtKind::Danger, Side::Enemy},
      {"BoardDangerBSprite", {}, "", "", ArtKind::Danger, Side::Enemy},
      {"MainWeaponButtonSprite", {}, "", "", ArtKind::Icon, Side::Neutral},
      {"SecondaryWeaponButtonSprite", {}, "icon", "", ArtKind::Icon, Side::Neutral},
      {"Sprite657", {"AnswerButtonOne"}, "", "", ArtKind::Button, Side::Neutral},
      {"Sprite735", {"PauseStatusPanel"}, "", "", ArtKind::Panel, Side::Neutral},
      {"Sprite707", {"BannerLabel"}, "", "", ArtKind::Label, Side::Neutral},
      // A sprite several actor types share: the kind most of them name.
      {"Sprite13", {"TestShip", "NoticeLabel", "HullNoticeLabel", "EventsBoxPanel"}, "", "", ArtKind::Label, Side::Neutral},
      // Steered by the attribute, over the names.
      {"PirateDroneSprite", {}, "", "button", ArtKind::Button, Side::Neutral},
      {"Sprite3000", {}, "", "enemy", ArtKind::Pirate, Side::Enemy},
      {"Sprite3001", {}, "", "enemy shot", ArtKind::Shot, Side::Enemy},
      {"Sprite3002", {}, "", "ship", ArtKind::PlayerShip, Side::Player},
  };
  for (const Case& c : cases) {
    const ArtSubject s = classify(facts(c));
    // With a std::string on one side the comparison is of text, and a failure prints the two kind
    // words instead of enum values.
    EXPECT_EQ(kindWord(s.kind), std::string(kindWord(c.kind))) << c.name;
    EXPECT_EQ(static_cast<int>(s.side), static_cast<int>(c.side)) << c.name;
  }
}

// The name and the tag are all there is to go on here: actors, look and art stay empty. A closing
// Button, Icon, Panel or Title settles the kind, while Gizmo, which holds no known word, falls
// back to an effect.
TEST(ArtCatalog, AnUnknownResourceGetsADefaultByItsNameAndKind) {
  // New resources of other areas: readable defaults, never a box with its id.
  struct Default {
    const char* tag;
    const char* name;
    ArtKind kind;
    const char* caption;
  };
  const Default cases[] = {
      {"sprite", "StationUpgradeButton", ArtKind::Button, "Station Upgrade"},
      {"sprite", "StoreItemIcon", ArtKind::Icon, ""},
      {"sprite", "RouteMapPanel", ArtKind::Panel, ""},
      {"sprite", "StorySceneTitle", ArtKind::Label, ""},
      {"sprite", "Sprite4242", ArtKind::Effect, ""},
      {"sprite", "Gizmo", ArtKind::Effect, ""},
      {"tileset", "Tileset12", ArtKind::Tile, ""},
      {"background", "Background402", ArtKind::Backdrop, ""},
  };
  for (const Default& d : cases) {
    ResourceFacts f;
    f.tag = d.tag;
    // The same number as in Sprite4242, whose expected caption is empty: neither the id nor the
    // numbered name may turn up as text.
    f.id = 4242;
    f.name = d.name;
    const ArtSubject s = classify(f);
    EXPECT_EQ(kindWord(s.kind), std::string(kindWord(d.kind))) << d.name;
    // The button's caption is its name split into words without the kind: StationUpgradeButton
    // gives "Station Upgrade". The other rows expect no caption.
    EXPECT_EQ(s.caption, d.caption) << d.name;
  }
  // A caption in the data is taken letter for letter, ahead of one made from the name
  // LaunchButton.
  ResourceFacts captioned;
  captioned.tag = "sprite";
  captioned.name = "LaunchButton";
  captioned.caption = "LAUNCH!";
  captioned.tint = "#ff8000";
  const ArtSubject s = classify(captioned);
  EXPECT_EQ(s.caption, "LAUNCH!");
  // An assertion, as the lines below read through the optional, which must hold a value by then.
  ASSERT_TRUE(s.tint.has_value());
  EXPECT_EQ(s.tint->r, 0xff);
  EXPECT_EQ(s.tint->g, 0x80);
  // "#ff8000" has three pairs of digits, ff, 80 and 00; with no fourth pair the alpha is full.
  EXPECT_EQ(s.tint->a, 0xff);
}

TEST(ArtCatalog, AnAnimationCanSteerItsOwnPicture) {
  ResourceFacts f;
  f.tag = "sprite";
  f.name = "MenuButtonsSprite";
  const ArtSubject sprite = classify(f);
  // After the animation's name come its own art, caption and tint. Each one given replaces what
  // the sprite's subject holds: here "panel" sets the kind and "#102030" a tint with blue 0x30.
  const ArtSubject anim = forAnimation(sprite, "logo", "panel", "FAR DRIFT", "#102030");
  EXPECT_EQ(kindWord(anim.kind), std::string("panel"));
  EXPECT_EQ(anim.caption, "FAR DRIFT");
  ASSERT_TRUE(anim.tint.has_value());
  EXPECT_EQ(anim.tint->b, 0x30);
  // Without attributes the animation keeps the sprite's subject.
  const ArtSubject plain = forAnimation(sprite, "hover", "", "", "");
  EXPECT_EQ(plain.kind, sprite.kind);
  EXPECT_EQ(plain.caption, sprite.caption);
}

// Words come out in lower case, split at underscores, spaces, digits and changes of case. A run of
// capitals stays one word except for its last letter, which starts the next: HVSprite gives "hv
// sprite", ShotASprite "shot a sprite".
TEST(ArtCatalog, WordsAndCaptionsOfNames) {
  const std::pair<const char*, const char*> words[] = {
      {"PirateShotASprite", "pirate shot a sprite"},
      {"BarrierShipHVSprite", "barrier ship hv sprite"},
      {"knight_shield1", "knight shield 1"},
      {"Bullet EMP", "bullet emp"},
      {"idle balista", "idle balista"},
  };
  for (const auto& [name, expected] : words) EXPECT_EQ(wordsOf(name), expected) << name;
  // The word Button is dropped even from the middle of a name, and a closing Sprite goes too.
  EXPECT_EQ(captionOf("AnswerButtonOne"), "Answer One");
  EXPECT_EQ(captionOf("ResetTrainingButtonSprite"), "Reset Training");
  // Generic means a resource word and a number, with or without a space between, which tells
  // nothing about the picture.
  EXPECT_TRUE(isGenericName("Sprite13"));
  EXPECT_TRUE(isGenericName("Animation 1"));
  EXPECT_TRUE(isGenericName("Background402"));
  EXPECT_FALSE(isGenericName("BannerLabel"));
  // The refusals, in order: no # and no hex digits, five digits where pairs are needed, and a g
  // among the digits. Each gives an empty optional.
  EXPECT_FALSE(parseTint("red").has_value());
  EXPECT_FALSE(parseTint("#12345").has_value());
  EXPECT_FALSE(parseTint("#12345g").has_value());
  // Eight digits carry the alpha in the last pair.
  EXPECT_EQ(parseTint("#11223380")->a, 0x80);
}

}  // namespace
