/*
 * Gives the start screen's panels and buttons their common steps: sounds, messages, actor
 * creation, captions, tips, saving and UTF-8 conversion. Ids are looked up at each call, and an
 * actor type that isn't found makes the call do nothing or return null. The tip functions form one
 * sequence, tipBox, tipText, then tipDone, because the first sets the coordinates and font that
 * the others rely on.
 */
#include "scripts/menus/MenuKit.h"

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/Sound.h"
#include "platform/tween/Easing.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts::menu {

using orlinth::ActorPtr;
using orlinth::Script;

void play(int sound, int channel) { Script::playSoundOnChannel(Script::getSound(sound), channel); }
void loop(int sound, int channel) { Script::loopSoundOnChannel(Script::getSound(sound), channel); }

void sayToAll(int type, const char* behaviour, const char* message) {
  // Over a copy: an answer may create or recycle actors of the same type.
  auto t = Script::getActorType(type);
  if (!t) return;
  const std::vector<ActorPtr> all = Script::getActorsOfType(t);
  // Liveness is tested at each step, since an earlier actor's answer may have recycled one further
  // along the copy.
  for (const ActorPtr& a : all)
    if (a && a->isAlive()) a->say(behaviour, rt::Name(message), {});
}

void recycleAll(int type) {
  auto t = Script::getActorType(type);
  if (!t) return;
  const std::vector<ActorPtr> all = Script::getActorsOfType(t);
  for (const ActorPtr& a : all)
    if (a && a->isAlive()) Script::recycleActor(a);
}

int countLive(int type) {
  int n = 0;
  forLiveOfType(type, [&n](const ActorPtr& a) { n += a->isAlive() ? 1 : 0; });
  return n;
}

ActorPtr create(int type, double x, double y, const char* layer) {
  auto t = Script::getActorType(type);
  return t ? Script::createRecycledActorOnLayer(t, x, y, 1, layer) : nullptr;
}

ActorPtr createInFront(int type, double x, double y) {
  auto t = Script::getActorType(type);
  return t ? Script::createRecycledActor(t, x, y, Script::FRONT) : nullptr;
}

// A false flag sends no message; it doesn't undo an alignment sent earlier.
void label(orlinth::Actor& a, const std::string& text, int font, bool alignLeft, bool alignMiddle) {
  const rt::Value t[] = {rt::Value(text)};
  a.say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(t, 1));
  const rt::Value f[] = {rt::Value(Script::getFont(font))};
  a.say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelFont, rt::Args(f, 1));
  if (alignMiddle) a.say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelAlignmentMiddle, {});
  if (alignLeft) a.say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelAlignmentLeft, {});
}

double tipLineHeight() {
  auto f = Script::getFont(TooltipFont);
  // Converts the font's height to unscaled units: a height of 40 at a SCALE of 2 gives 20.
  return f ? f->getHeight() / orlinth::Engine::SCALE : 0;
}

void tipBox(orlinth::G& g, double x, double y, const std::string& first, double lines) {
  g.translateToScreen();
  auto f = Script::getFont(TooltipFont);
  g.setFont(f);
  g.alpha = 0.65;
  // Only the first line is measured; without a font the box is just the 5 units of padding.
  const double w = (f ? app::TextUtils::getTextWidth(first, *f) : 0) + 5;
  g.fillRoundRect(x, y, w, tipLineHeight() * lines, 7);
  g.alpha = 1.0;
}

void tipText(orlinth::G& g, const std::string& text, double x, double y) { g.drawString(text, x, y); }

void tipDone(orlinth::G& g, orlinth::Actor& a) { g.translateToActor(&a); }

// The type test comes first, so an unset or text value counts as a beginner.
bool veteran() { return ga::isNumber(ga::DragonsDefeated) && ga::number(ga::DragonsDefeated) >= 1; }

void switchTo(int scene, double fadeOut, int outColor, double fadeIn, int inColor) {
  switchSceneWithFades(scene, fadeOut, outColor, fadeIn, inColor);
}

void brighten(orlinth::Actor& a) { a.setFilter(onlyFilter(Script::createBrightnessFilter(100))); }

std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte in lead position gives 0.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {  // a stray byte stands for itself
      out.push_back(c);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, 0x1F for two bytes. C3 A9 gives 3, then (3 << 6) |
    // 0x29 = U+00E9.
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      ok = ok && (b >> 6) == 2;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Only the lead byte is consumed, so the bytes after it are decoded afresh. A lone E9 becomes
    // U+00E9, which encodeUtf8 writes back as C3 A9, not as the original byte.
    if (!ok) {
      out.push_back(c);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Expects code points up to 0x10FFFF, as four bytes is the longest form written. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string encodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string typedText(int charCode) {
  // Negative codes stop here too, along with tab, enter, backspace and delete.
  if (charCode < 32 || (charCode >= 127 && charCode <= 159)) return "";
  if (charCode > 0x10FFFF || (charCode >= 0xD800 && charCode <= 0xDFFF)) return "";
  return encodeUtf8(std::u32string(1, static_cast<char32_t>(charCode)));
}

void notice(const std::string& text) {
  ActorPtr n = create(NoticeLabel, 380, 20, StatsLayer);
  if (!n) return;
  const rt::Value t[] = {rt::Value(text)};
  n->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(t, 1));
  n->moveTo(380, 35, 0.5, platform::tween::Expo::easeOut);
}

void saveUnlessTraining(int delayMs) {
  // The flag is read at the call, not after delayMs, so training that starts during the delay
  // doesn't stop the save here.
  if (ga::isTrue(ga::TUTORIAL)) return;
  routines::save(delayMs);
}

}  // namespace scripts::menu
