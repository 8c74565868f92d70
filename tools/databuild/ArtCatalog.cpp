/*
 * Decides from names and a few hints what a picture shows: its kind, side, caption, tint and seed.
 * Names are first broken into lower-case words by wordsOf, and every later rule matches whole
 * words in that form. classify tries the explicit art word, then the look, then the ordered word
 * rules, and at last the resource's tag; the side follows from the kind and the words.
 * forAnimation starts from a sprite's finished result and replaces just what the animation states
 * for itself. The order of the rules and steps is part of the result, so moving one can change the
 * kind of existing pictures.
 */
#include "ArtCatalog.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace databuild {
namespace {

struct KindName {
  ArtKind kind;
  const char* word;
};

// Read both ways, by kindNamed and kindWord. The words must be in the form wordsOf produces, lower
// case with single spaces, or kindNamed cannot match them. A kind without a row here is given the
// word "effect" by kindWord.
constexpr KindName kKindNames[] = {
    {ArtKind::PlayerShip, "ship"},  {ArtKind::Pirate, "pirate"}, {ArtKind::Boss, "boss"},
    {ArtKind::Shot, "shot"},        {ArtKind::Mine, "mine"},     {ArtKind::Shield, "shield"},
    {ArtKind::Beam, "beam"},        {ArtKind::Meteor, "meteor"}, {ArtKind::Cloud, "cloud"},
    {ArtKind::Wreck, "wreck"},      {ArtKind::Scrap, "scrap"},   {ArtKind::Energy, "energy"},
    {ArtKind::Effect, "effect"},    {ArtKind::Tile, "tile"},     {ArtKind::Danger, "danger"},
    {ArtKind::Backdrop, "backdrop"}, {ArtKind::Panel, "panel"},  {ArtKind::Label, "label"},
    {ArtKind::Button, "button"},    {ArtKind::Icon, "icon"},     {ArtKind::Comic, "comic"},
};

bool any(const std::string& words, std::initializer_list<const char*> list) {
  for (const char* w : list)
    if (hasWord(words, w)) return true;
  return false;
}

// FNV-1a over the bytes, with the multiplication wrapping at 32 bits. The result becomes a
// picture's seed, so a change here changes the seed of every picture that has words. Reading the
// characters as unsigned keeps bytes above 127 from being sign-extended into the upper bits.
uint32_t hashText(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// The rules, in order; the first that matches decides. Words are those of the resource's and its actors' names.
ArtKind kindByWords(const std::string& w, bool& matched) {
  matched = true;
  if (any(w, {"sensor"})) return ArtKind::Danger;
  if (hasWord(w, "danger") && hasWord(w, "board")) return ArtKind::Danger;
  if (any(w, {"backdrop", "scenery"})) return ArtKind::Backdrop;
  // Stands before the button and panel rules, so "button label" and "title bar" are labels.
  if (any(w, {"label", "notice", "readout", "tip", "tooltip", "banner", "greeting", "countdown", "text", "title",
              "caption", "message", "hint"}))
    return ArtKind::Label;
  // Has to precede the general button rule: "weapon button" is an icon here, while a plain "start
  // button" goes on to the next line.
  if (hasWord(w, "button") &&
      any(w, {"weapon", "accessory", "wait", "eject", "properties", "slot", "item", "ability"}))
    return ArtKind::Icon;
  if (any(w, {"button", "toggle", "checkbox", "tab"})) return ArtKind::Button;
  if (any(w, {"panel", "box", "window", "frame", "dialog", "popup", "plate", "bar", "menu", "card", "list"}))
    return ArtKind::Panel;
  if (any(w, {"icon", "slot", "badge", "portrait"})) return ArtKind::Icon;
  // Comes before the rules for bosses, ships and shots, so "boss explosion" is an effect. Words
  // with "scrap" are let through: "scrap debris" reaches the scrap rule further down.
  if (any(w, {"explosion", "spark", "flash", "smoke", "puff", "pulse", "debris", "strike", "ftl", "effect",
              "shatter", "break", "burst", "glow", "trail", "particle", "sparkle", "fire", "hit", "impact", "warp"}) &&
      !hasWord(w, "scrap"))
    return ArtKind::Effect;
  if (hasWord(w, "boss")) return ArtKind::Boss;
  // A "bubble" that is also a bullet or shot passes on to the shot rule.
  if (hasWord(w, "bubble") && !any(w, {"bullet", "shot"})) return ArtKind::Shield;
  // "shield ship" is held back here because "shield" is also one of the ship names in the next
  // rule, which makes it the player's ship. With "pirate" added, that rule declines too and the
  // late ship rule makes it a pirate.
  if (hasWord(w, "shield") && !hasWord(w, "ship")) return ArtKind::Shield;
  if (hasWord(w, "ship") && any(w, {"balista", "dagger", "hammer", "staff", "knight", "shield", "sword"}) &&
      !any(w, {"pirate", "enemy"}))
    return ArtKind::PlayerShip;
  if (hasWord(w, "mine")) return ArtKind::Mine;
  if (any(w, {"beam", "laser"}) || (hasWord(w, "barrier") && !hasWord(w, "ship"))) return ArtKind::Beam;
  if (any(w, {"shot", "bullet", "missile", "pellet", "ball", "wave", "blast", "bolt", "projectile", "rocket",
              "torpedo", "sword"}))
    return ArtKind::Shot;
  if (any(w, {"meteor", "rock", "asteroid"})) return ArtKind::Meteor;
  if (any(w, {"storm", "cloud", "wind", "fog", "gas", "nebula"})) return ArtKind::Cloud;
  if (hasWord(w, "scrap")) return ArtKind::Scrap;
  if (any(w, {"wreck", "wreckage", "junk"})) return ArtKind::Wreck;
  if (hasWord(w, "energy") || any(w, {"orb", "battery", "pickup", "coin", "gem"})) return ArtKind::Energy;
  // These broad words come late, so that a more telling word decides first: "mine ship" is a mine,
  // while "barrier ship", which the beam rule declines, ends here.
  if (any(w, {"ship", "drone", "pirate", "enemy", "gunship", "cruiser", "carrier", "frigate", "dreadnought", "pod",
              "turret", "fighter", "station"}))
    return ArtKind::Pirate;
  if (any(w, {"tile", "cell", "grid"})) return ArtKind::Tile;
  matched = false;
  return ArtKind::Effect;
}

// Ships, bosses and danger marks have a fixed side. For shots, mines, beams and shields the words
// decide, and without one of the listed words they belong to the player: "pirate shot" is the
// enemy's, "shot" the player's.
Side sideOf(ArtKind kind, const std::string& w) {
  switch (kind) {
    case ArtKind::PlayerShip: return Side::Player;
    case ArtKind::Pirate:
    case ArtKind::Boss:
    case ArtKind::Danger: return Side::Enemy;
    case ArtKind::Shot:
    case ArtKind::Mine:
    case ArtKind::Beam:
    case ArtKind::Shield:
      if (any(w, {"pirate", "enemy", "turret", "boss", "barrier", "space", "big"})) return Side::Enemy;
      return Side::Player;
    default: return Side::Neutral;
  }
}

}  // namespace

// Matches whole words between spaces or the ends of the text. A hit inside a longer word is passed
// over and the search resumes one character on: in "shipyard ship" the hit at 0 is followed by
// "y", and the one at 9 counts.
bool hasWord(const std::string& words, const char* word) {
  const size_t n = std::char_traits<char>::length(word);
  for (size_t at = words.find(word); at != std::string::npos; at = words.find(word, at + 1)) {
    const bool startOk = at == 0 || words[at - 1] == ' ';
    const bool endOk = at + n == words.size() || words[at + n] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

// Splits at separators, at changes between letters and digits, and at capitals, and lower-cases
// the rest: "PirateShip2" becomes "pirate ship 2".
std::string wordsOf(const std::string& name) {
  std::string out;
  auto cls = [](char c) {
    if (std::islower(static_cast<unsigned char>(c))) return 1;
    if (std::isupper(static_cast<unsigned char>(c))) return 2;
    if (std::isdigit(static_cast<unsigned char>(c))) return 3;
    return 0;
  };
  int prev = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const int k = cls(c);
    if (k == 0) {
      // A separator writes nothing itself; it marks that the next character starts a word.
      // Leading, trailing and repeated separators therefore leave no stray spaces.
      prev = 0;
      continue;
    }
    // A lower-case letter after a capital is no split, which keeps "Ship" whole. In "HUDPanel" the
    // "P" is split off by the look-ahead below, giving "hud panel".
    bool split = prev != 0 && (k != prev && !(prev == 2 && k == 1));
    // "ABCWord": a capital followed by a lower-case letter starts a word after capitals.
    if (prev == 2 && k == 2 && i + 1 < name.size() && cls(name[i + 1]) == 1) split = true;
    if (prev == 1 && k == 2) split = true;
    if ((prev == 0 || split) && !out.empty()) out += ' ';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    prev = k;
  }
  return out;
}

// True for a name that says nothing about the picture: at most one stock word at the start, then
// digits and spaces. "Sprite 12" and an empty name are generic, while "Actor Frame 2" is not,
// since one stock word is removed and "frame" remains.
bool isGenericName(const std::string& name) {
  const std::string w = wordsOf(name);
  // The first prefix found ends the search, so "animation" must stay ahead of "anim"; otherwise
  // "animation 3" would leave "ation 3" and count as a real name.
  static const char* kGeneric[] = {"sprite", "animation", "background", "tileset", "actor", "image", "anim", "frame"};
  std::string rest = w;
  for (const char* g : kGeneric) {
    const std::string word = g;
    if (rest.rfind(word, 0) == 0) {
      rest = rest.substr(word.size());
      break;
    }
  }
  for (char c : rest)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ') return false;
  return true;
}

// Drops the words that name the sort of resource and capitalises the others: "ButtonStartGame2"
// gives "Start Game 2". A name made up of dropped words gives an empty caption.
std::string captionOf(const std::string& name) {
  static const char* kDrop[] = {"sprite", "button", "label", "actor", "panel", "icon", "image", "anim", "animation"};
  const std::string w = wordsOf(name);
  std::string out, word;
  auto flush = [&] {
    if (word.empty()) return;
    bool drop = false;
    for (const char* d : kDrop) drop = drop || word == d;
    if (!drop) {
      if (!out.empty()) out += ' ';
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
      out += word;
    }
    word.clear();
  };
  for (char c : w) {
    if (c == ' ') flush();
    else word += c;
  }
  // Words are flushed at a space, so the last one needs its own call.
  flush();
  return out;
}

// Takes "#" with six or eight hex digits in either case; anything else, empty text included, means
// no tint.
std::optional<Rgba> parseTint(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return std::nullopt;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  // Six digits are moved up a byte and made opaque, so both lengths unpack alike: "#ff8000"
  // becomes ff8000ff, that is 255, 128, 0, 255.
  if (text.size() == 7) v = (v << 8) | 0xFF;
  return Rgba{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
              static_cast<uint8_t>(v)};
}

// The whole text must equal an entry, unlike the word rules, which look inside a name. Since it
// goes through wordsOf, "EnemyShot" and "enemy_shot" are the same word. Empty or unknown text
// gives no kind, which callers take as no override.
std::optional<ArtKind> kindNamed(const std::string& word) {
  const std::string w = wordsOf(word);
  for (const KindName& k : kKindNames)
    if (w == k.word) return k.kind;
  // A few words the table reads as another kind's.
  static const std::map<std::string, ArtKind> kMore = {
      {"player", ArtKind::PlayerShip}, {"player ship", ArtKind::PlayerShip}, {"enemy", ArtKind::Pirate},
      {"enemy shot", ArtKind::Shot},   {"hazard", ArtKind::Cloud},          {"pickup", ArtKind::Energy},
      {"outline", ArtKind::Tile},      {"text", ArtKind::Label},            {"bubble", ArtKind::Shield},
      {"laser", ArtKind::Beam},        {"barrier", ArtKind::Beam},          {"explosion", ArtKind::Effect}};
  auto it = kMore.find(w);
  if (it != kMore.end()) return it->second;
  return std::nullopt;
}

const char* kindWord(ArtKind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.word;
  return "effect";
}

ArtSubject classify(const ResourceFacts& facts) {
  ArtSubject s;
  std::string words;
  if (!isGenericName(facts.name)) words = wordsOf(facts.name);
  for (const std::string& a : facts.actorNames) {
    if (isGenericName(a)) continue;
    if (!words.empty()) words += ' ';
    words += wordsOf(a);
  }
  s.words = words;
  // Taken before s.words is altered further down, so it depends on the names alone, and equal
  // words give equal seeds. Without any words the id is scattered over 32 bits instead, so
  // nameless pictures still differ.
  s.seed = static_cast<uint32_t>(words.empty() ? facts.id * 2654435761u : hashText(words));
  s.tint = parseTint(facts.tint);

  bool matched = false;
  std::optional<ArtKind> chosen = kindNamed(facts.art);
  // From here each step runs only while no kind is chosen, so the art word outranks the look, and
  // the look outranks the names.
  if (!chosen && facts.look == "outline") chosen = any(words, {"danger", "sensor", "threat", "warning"}) ? ArtKind::Danger : ArtKind::Tile;
  if (!chosen && facts.look == "icon") chosen = ArtKind::Icon;
  if (!chosen && facts.look == "frame") {
    chosen = ArtKind::Tile;
    s.words += " frame";
  }
  // With several actors the resource's own name is tried alone first, so that a word from one
  // actor cannot outweigh it. With a single actor the joined words are judged further down.
  if (!chosen && facts.actorNames.size() > 1 && !isGenericName(facts.name)) {
    const ArtKind k = kindByWords(wordsOf(facts.name), matched);
    if (matched) chosen = k;
  }
  if (!chosen && facts.actorNames.size() > 1) {
    // A sprite shared by several actor types: the kind most of them name.
    std::map<ArtKind, int> votes;
    for (const std::string& a : facts.actorNames) {
      bool m = false;
      const ArtKind k = kindByWords(wordsOf(a), m);
      // Names that match no rule do not vote; otherwise their Effect fallback could win.
      if (m) ++votes[k];
    }
    int best = 0;
    // The map runs in the order of the enumeration and a later kind needs strictly more votes, so
    // a tie goes to the kind declared first.
    for (const auto& [k, n] : votes)
      if (n > best) best = n, chosen = k;
    if (chosen) s.words = std::string(kindWord(*chosen));  // no one actor's caption on a shared picture
  }
  if (!chosen) {
    const ArtKind k = kindByWords(words, matched);
    if (matched) chosen = k;
  }
  s.kind = chosen.value_or(facts.tag == "tileset" ? ArtKind::Tile : facts.tag == "background" ? ArtKind::Backdrop : ArtKind::Effect);
  // The added word makes sideOf answer Enemy here, and again in forAnimation, which judges the
  // side anew from the sprite's words.
  if (kindNamed(facts.art) && s.kind == ArtKind::Shot && wordsOf(facts.art) == "enemy shot") s.words += " enemy";
  s.side = sideOf(s.kind, s.words);
  if (wordsOf(facts.art) == "enemy" || wordsOf(facts.art) == "enemy shot") s.side = Side::Enemy;
  // A given caption wins. Otherwise a caption is derived for buttons alone, from the resource's
  // name or, if that is generic, from its first actor; with neither it is empty.
  if (!facts.caption.empty()) s.caption = facts.caption;
  else if (s.kind == ArtKind::Button)
    s.caption = captionOf(!isGenericName(facts.name) ? facts.name : facts.actorNames.empty() ? "" : facts.actorNames.front());
  return s;
}

// The seed and words stay the sprite's. Kind and side change together, and only if the art word
// names a kind; an animation name that mentions an enemy has no effect on the side without one. An
// empty caption or an unreadable tint keeps the sprite's value.
ArtSubject forAnimation(const ArtSubject& sprite, const std::string& animName, const std::string& art,
                        const std::string& caption, const std::string& tint) {
  ArtSubject s = sprite;
  if (auto k = kindNamed(art)) {
    s.kind = *k;
    s.side = sideOf(s.kind, s.words + " " + wordsOf(animName));
    if (wordsOf(art) == "enemy" || wordsOf(art) == "enemy shot") s.side = Side::Enemy;
  }
  if (!caption.empty()) s.caption = caption;
  if (auto t = parseTint(tint)) s.tint = t;
  return s;
}

}  // namespace databuild
