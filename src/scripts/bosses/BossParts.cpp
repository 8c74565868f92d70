/*
 * Turns a part's status map into tints and count-downs, spawns the effects of hits and
 * destruction, and reads values off touching actors with a fallback for missing ones. A hit stores
 * a status with setStatus, countDown lowers it each enemy phase, and statusTints rebuilds the
 * colours from the keys that remain. The functions keep no state between calls: the part passes in
 * its own actor and map.
 */
#include "scripts/bosses/BossParts.h"

#include <cmath>

#include "app/ScaleUtils.h"
#include "app/TextUtils.h"
#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/Design_294_294_shipshield.h"
#include "orlinth/models/collision/Collision.h"

namespace scripts::bossparts {

using orlinth::ActorPtr;
using orlinth::Script;

// Presence alone counts: a key stored with 0 still reports the status.
bool has(const rt::MapPtr& state, const char* key) { return state && state->has(rt::Value(key)); }

// Takes the map by reference so that a new one lands in the part's field. A later hit replaces the
// count: 1 over 3 leaves 1.
void setStatus(rt::MapPtr& state, const char* key, const rt::Value& count) {
  if (!state) state = rt::newMap();
  state->set(rt::Value(key), count);
}

void statusTints(orlinth::Actor& a, const rt::MapPtr& state) {
  // Also drops the hover and hit-flash brightness, so a refresh leaves nothing but the status
  // tints.
  a.clearFilters();
  auto filters = rt::newList();
  const auto tint = [&filters](int colour) {
    if (rt::ListPtr t = Script::createTintFilter(colour, 0.6)) filters->items.push_back(rt::Value(t));
  };
  if (has(state, "hazard")) tint(0xFF3399);
  if (has(state, "emp")) tint(0x33CCFF);
  if (!filters->items.empty()) a.setFilter(filters);
}

void countDown(orlinth::Actor& a, const rt::MapPtr& state, const char* key) {
  if (!state) return;
  const rt::Value v = state->get(rt::Value(key));
  if (v.isNumber() && v.toFloat() >= 1) {
    // A count of 2 is stored as 1, then 0, and the key goes on the third call; 2.5 becomes 1.
    state->set(rt::Value(key), rt::Value(static_cast<int>(std::trunc(v.toFloat() - 1))));
  } else {
    state->remove(rt::Value(key));
    // This takes the other status's tint too, until statusTints runs again.
    a.clearFilters();
  }
}

void empSparks(double x, double y) {
  const int n = Script::randomInt(0, 3);
  for (int i = 0; i < n; ++i) {
    const double sx = x - Script::randomInt(0, 4);
    const double sy = y - Script::randomInt(0, 4);
    createOnLayer(EmpSpark, sx, sy, "front");
  }
}

void hitSpark(double x, double y, double w) {
  if (ActorPtr spark = createOnLayer(HitSpark, x + 0.25 * w, y + 0.25 * w, "front")) {
    // The zero-length growth fixes the starting size for the eased one.
    spark->growTo(3.0, 3.0, 0, platform::tween::Linear::easeNone);
    spark->growTo(3.5, 3.5, 0.3, platform::tween::Expo::easeOut);
  }
}

void debris(double cx, double cy) {
  const int n = Script::randomInt(1, 3) + 6;
  for (int i = 0; i < n; ++i)
    if (ActorPtr d = Script::createRecycledActor(Script::getActorType(ExplosionDebris), cx - 8, cy - 8, Script::FRONT))
      app::ScaleUtils::scale("size", 200, *d);
}

// A hit worth 0 costs no hull but still gives the hit feedback.
double damageOf(const ActorPtr& other) {
  const rt::Value v = other ? other->getActorValue("damage") : rt::Value();
  return v.isNumber() ? ga::finite(v.toFloat()) : 0;
}

// The empty text matches no damage kind, so such a contact is counted without doing damage.
std::string textOf(const ActorPtr& other, const char* key) {
  const rt::Value v = other ? other->getActorValue(key) : rt::Value();
  return v.isNull() ? std::string() : v.toString();
}

bool offensiveShield(const ActorPtr& shield) {
  if (!shield || !shield->hasBehavior("ship shield")) return false;
  const rt::Value v = shield->getValue(orlinth::field<&Design_294_294_shipshield::_OffensiveShield>);
  return v.isBool() ? v.boolValue() : Script::asBoolean(v);
}

ActorPtr otherOf(rt::Args args) {
  if (args.empty()) return nullptr;
  auto c = args[0].as<orlinth::Collision>();
  return c ? c->otherActor : nullptr;
}

void payKill(double weight) {
  // Raised before it is read below: with "COMBO" at 2 and a weight of 9, the reward is 3 x 9 = 27.
  ga::add(ga::COMBO, 1);
  ga::setNumber(ga::Reputation, ga::number(ga::Reputation) + ga::number(ga::COMBO) * weight);
}

double widthIn(int font, const std::string& text) {
  auto f = Script::getFont(font);
  return f ? app::TextUtils::getTextWidth(text, *f) : 0;
}

double heightOf(int font) { return fontHeight(Script::getFont(font)); }

bool readoutShown(orlinth::Actor& a) {
  return a.isMouseOver() && ga::isTrue(ga::Scanner) && ga::textIs(ga::EventType, "null");
}

}  // namespace scripts::bossparts
