#pragma once
// ArtCatalog: decides what a resource of the game data is (a ship, a shot, a panel...) from its id, its name,
// the names of the actor types that use it and the attributes that steer its look.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Raster.h"

namespace databuild {

enum class ArtKind {
  PlayerShip,  // the player's ships, by type
  Pirate,      // hostile ships
  Boss,        // boss parts: cores, turrets, escorts, engines, batteries
  Shot,        // bolts, orbs, missiles, pellets, waves
  Mine,        // spiked circles
  Shield,      // translucent bubbles
  Beam,        // lasers, barriers, energy beams
  Meteor,      // rocks
  Cloud,       // storm, toxic and wind clouds
  Wreck,       // debris
  Scrap,       // scrap pickups
  Energy,      // energy pickups
  Effect,      // bursts that grow and fade: explosions, sparks, flashes, smoke, pulses
  Tile,        // faint board cells and their reach and hover looks
  Danger,      // a threatened tile
  Backdrop,    // large faint scenery behind the board
  Panel,       // framed interface panels
  Label,       // text plates (the game draws most of the text over them)
  Button,      // captioned buttons
  Icon,        // slot icons
  Comic,       // comic pages: a framed scene of the game's pieces for each beat the page shows
};

enum class Side { Player, Enemy, Neutral };

// What a resource is, as the painter needs it.
struct ArtSubject {
  ArtKind kind = ArtKind::Effect;
  Side side = Side::Neutral;
  std::string words;    // lower-case words of the names that chose it, space-separated, for shapes and markings
  std::string caption;  // buttons, labels, panels: the text drawn on them (may be empty)
  std::optional<Rgba> tint;
  uint32_t seed = 0;    // from the names, so a renamed id keeps its look
};

// The facts of one resource that the catalog reads.
struct ResourceFacts {
  std::string tag;                      // sprite, tileset, background
  long id = 0;
  std::string name;
  std::vector<std::string> actorNames;  // actor types drawn with it (for a sprite)
  std::string look;                     // "outline", "icon" or empty
  std::string art;                      // the `art` attribute: a kind word, or empty
  std::string caption;                  // the `caption` attribute
  std::string tint;                     // the `tint` attribute, "#rrggbb"
};

// The subject of a resource; never fails: anything unknown gets a default chosen by its name and kind.
ArtSubject classify(const ResourceFacts& facts);

// An animation's own steering (its `art`, `caption`, `tint` attributes and its name) over the sprite's subject.
ArtSubject forAnimation(const ArtSubject& sprite, const std::string& animName, const std::string& art,
                        const std::string& caption, const std::string& tint);

// The kind a word of the `art` attribute names ("ship", "pirate", "button"...), if any.
std::optional<ArtKind> kindNamed(const std::string& word);
const char* kindWord(ArtKind kind);

// Lower-case words of a name: "PirateShotASprite" -> "pirate shot a sprite", "knight_shield1" -> "knight shield 1".
std::string wordsOf(const std::string& name);
// A caption from a name: its words without "sprite", "button", "label"..., each capitalised ("Answer One").
std::string captionOf(const std::string& name);
// Whether a name says nothing ("Sprite13", "Animation 1", "Background402").
bool isGenericName(const std::string& name);
// Whether the space-separated words hold `word` as a whole word.
bool hasWord(const std::string& words, const char* word);

std::optional<Rgba> parseTint(const std::string& text);

}  // namespace databuild
