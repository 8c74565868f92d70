// The scripting API of Script: messages and values of the scene, game attributes, timing, random numbers,
// pausing and the value operations.
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "orlinth/Engine.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Field.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/Actor.h"
#include "runtime/Random.h"

namespace orlinth {

namespace {

// Backs the class-level calls of Script with whatever engine is current. Messages, behaviour
// values and game attributes go through it, and without one reads give null or false and writes do
// nothing. Delayed calls become task objects handed to the engine, while the time scale and the
// pause flag are statics of Engine and can be set without one. The value operations need no engine
// and settle how values of different kinds convert and compare. staticFunction puts these calls
// and those of the base classes into one table, so a call by name ends up in the same functions.
BehaviorManager* sceneBehaviors() {
  Engine* e = Engine::engine;
  return e && e->tables.behaviors ? e->tables.behaviors.get() : nullptr;
}

// Drops the fraction toward zero, so 16.9 becomes 16 and -0.5 becomes 0. The limits come before
// the cast because converting an out-of-range double to an integer is undefined in C++: 3000000000
// becomes 2147483647. NaN and both infinities become 0, so an infinite delay is no delay rather
// than the longest one.
int32_t truncateMs(double ms) {
  if (!std::isfinite(ms)) return 0;
  double t = std::trunc(ms);
  if (t > 2147483647.0) return 2147483647;
  if (t < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(t);
}

// Shared by runLater and runPeriodically, which differ only in the repeats flag. The caller gets a
// task object in every case; without an engine it is simply not scheduled.
std::shared_ptr<TimedTask> addTask(double ms, const rt::Value& fn, bool repeats, const ActorPtr& actor) {
  auto task = std::make_shared<TimedTask>(fn, truncateMs(ms), repeats, actor);
  if (Engine* e = Engine::engine) e->addTask(task);
  return task;
}

// A number read the way asNumber reads a value other than null, numbers and booleans.
double numberOfText(const std::string& s) { return rt::parseLeadingFloat(s); }

}  // namespace

// ---- messages and behaviour values of the scene ----

rt::Value Script::shoutToScene(const std::string& message, const rt::ListPtr& args) {
  Engine* e = Engine::engine;
  return e ? e->shout(message, args) : rt::Value();
}

rt::Value Script::sayToScene(const std::string& behaviorName, const std::string& message, const rt::ListPtr& args) {
  Engine* e = Engine::engine;
  return e ? e->say(behaviorName, message, args) : rt::Value();
}

rt::Value Script::getValueForScene(const std::string& behaviorName, const std::string& attributeName) {
  Engine* e = Engine::engine;
  return e ? e->getValue(behaviorName, attributeName) : rt::Value();
}

void Script::setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                              const rt::Value& value) {
  if (Engine* e = Engine::engine) e->setValue(behaviorName, attributeName, value);
}

rt::Value Script::getValueForScene(const Field& field) {
  // A bound handle supplies two names, and the value is looked up by them on each call. Nothing is
  // cached here, so the handle reads the current value.
  return field.bound() ? getValueForScene(field.behavior(), field.name()) : rt::Value();
}

void Script::setValueForScene(const Field& field, const rt::Value& value) {
  if (field.bound()) setValueForScene(field.behavior(), field.name(), value);
}

bool Script::sceneHasBehavior(const std::string& name) {
  auto* m = sceneBehaviors();
  return m && m->hasBehavior(name);
}

void Script::enableBehaviorForScene(const std::string& name) {
  if (auto* m = sceneBehaviors()) m->enableBehavior(name);
}

void Script::disableBehaviorForScene(const std::string& name) {
  if (auto* m = sceneBehaviors()) m->disableBehavior(name);
}

bool Script::isBehaviorEnabledForScene(const std::string& name) {
  auto* m = sceneBehaviors();
  return m && m->isBehaviorEnabled(name);
}

// ---- game attributes ----

rt::Value Script::getGameAttribute(const std::string& name) {
  Engine* e = Engine::engine;
  return e && e->gameAttributes_ ? e->gameAttributes_->get(rt::Value(name)) : rt::Value();
}

void Script::setGameAttribute(const std::string& name, const rt::Value& value) {
  Engine* e = Engine::engine;
  if (!e) return;
  // The map is made at the first write; getGameAttribute answers null while there is none and does
  // not create it.
  if (!e->gameAttributes_) e->gameAttributes_ = rt::newMap();
  e->gameAttributes_->set(rt::Value(name), value);
}

// ---- timing ----

std::shared_ptr<TimedTask> Script::runLater(double delay, const rt::Value& fn, const ActorPtr& actor) {
  return addTask(delay, fn, false, actor);
}

std::shared_ptr<TimedTask> Script::runPeriodically(double interval, const rt::Value& fn, const ActorPtr& actor) {
  return addTask(interval, fn, true, actor);
}

int Script::getStepSize() { return Engine::STEP_SIZE; }

// A static of Engine, so the scale can be set before an engine exists and is not tied to one
// engine object.
void Script::setTimeScale(double scale) { Engine::timeScale = scale; }

// ---- random numbers ----

double Script::randomFloat() { return rt::randomFloat(); }

double Script::randomFloatBetween(double a, double b) {
  // The bounds may come in either order. With a = 5, b = 2 and a random 0.5 the result is 2 + 0.5
  // * 3 = 3.5.
  double lo = std::min(a, b), hi = std::max(a, b);
  return lo + rt::randomFloat() * (hi - lo);
}

int Script::randomInt(double a, double b) {
  // Order first, then truncate each toward zero.
  double lo = std::trunc(std::min(a, b)), hi = std::trunc(std::max(a, b));
  // The added 1 makes the upper bound reachable. For 1 and 6 a random 0.99 gives floor(6 * 0.99) =
  // 5 and so 6, while 0 gives 1. This relies on the random number staying below 1. Bounds of 2.1
  // and 2.9 both truncate to 2 and leave 2 as the only result.
  return static_cast<int>(lo + std::floor((hi - lo + 1) * rt::randomFloat()));
}

void Script::seedRandom(uint64_t seed) { rt::seedRandom(seed); }

// ---- pausing ----

void Script::pause() {
  if (Engine* e = Engine::engine) e->pause();
}

void Script::unpause() {
  // Without an engine the flag is cleared directly, so that a pause set by pauseAll does not
  // outlast this call.
  if (Engine* e = Engine::engine) e->unpause();
  else Engine::paused = false;
}

// Sets only the flag and does not go through the engine's pause(), so it also works when there is
// no engine.
void Script::pauseAll() { Engine::paused = true; }
void Script::unpauseAll() { Engine::paused = false; }

// ---- value operations ----

double Script::asNumber(const rt::Value& v) {
  switch (v.kind()) {
    case rt::Kind::Null: return 0;
    case rt::Kind::Int:
    case rt::Kind::Float: return v.toFloat();
    case rt::Kind::Bool: return v.boolValue() ? 1 : 0;
    case rt::Kind::Text: return numberOfText(v.text());
    // Values of other kinds are read through their text form, so the number depends on what their
    // toString gives.
    default: return numberOfText(v.toString());
  }
}

bool Script::sameAs(const rt::Value& a, const rt::Value& b) {
  // Comes first so that the same object equals itself whatever its kind; the conversions below
  // handle only numbers, booleans and text on the left.
  if (identical(a, b)) return true;
  // Without this test the numeric branch would count a null on the right as 0 and call it equal to
  // 0 or false.
  if (a.isNull() || b.isNull()) return false;
  // The kind of the left value decides how the two are compared, so swapping the arguments can
  // change the answer. A number or boolean on the left makes the comparison numeric: true against
  // 1 compares 1 with 1. A right value that is no number, boolean or text counts as 0.
  if (a.isNumber() || a.isBool()) {
    double x = a.isBool() ? (a.boolValue() ? 1 : 0) : a.toFloat();
    double y;
    if (b.isNumber()) y = b.toFloat();
    else if (b.isBool()) y = b.boolValue() ? 1 : 0;
    else if (b.isText()) y = numberOfText(b.text());
    else y = 0;
    return x == y;
  }
  // With text on the left the right side is turned into text and must match exactly. Nothing is
  // parsed, so "05" differs from the number 5.
  if (a.isText()) return a.text() == b.toString();
  return false;
}

bool Script::sameAsAny(const rt::Value& v, const rt::Value& first, const rt::Value& second) {
  return sameAs(v, first) || sameAs(v, second);
}

bool Script::asBoolean(const rt::Value& v) {
  if (v.isNull()) return false;
  if (v.isBool()) return v.boolValue();
  // Only the exact text "true" counts. The number 1 and the text "True" are both false here,
  // although asNumber turns true into 1.
  return v.toString() == "true";
}

bool Script::isPrimitive(const rt::Value& v) { return v.isBool() || v.isNumber(); }

bool Script::hasValue(const rt::Value& v) {
  // Zero and false are values in their own right; only null and the empty text count as having
  // none.
  if (v.isBool() || v.isNumber()) return true;
  if (v.isText()) return !v.text().empty();
  return !v.isNull();
}

rt::Value Script::getDefaultValue(const rt::Value& v) {
  if (v.isBool()) return rt::Value(false);
  // Whole numbers also get the floating-point 0.0, not an integer zero.
  if (v.isNumber()) return rt::Value(0.0);
  if (v.isText()) return rt::Value("");
  return {};
}

namespace {
// Byte order of two texts, a null text first: -1, 0 or 1.
int compareTexts(const rt::Value& a, const rt::Value& b) {
  // Nulls are settled before toString, so that a null is not ordered by whatever its text form
  // would be. Two nulls are equal.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  // Values of any kind are ordered by their text, so the number 10 comes before 9 because "1"
  // sorts before "9".
  std::string x = a.toString(), y = b.toString();
  // Covers only the length both texts have; reading further would run past the end of the shorter
  // one. "ab" and "abc" agree on two bytes, and the lengths then put "ab" first.
  int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));  // memcmp compares unsigned bytes
  // memcmp promises only the sign of its result, hence the reduction to -1 or 1.
  if (c != 0) return c < 0 ? -1 : 1;
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}
}  // namespace

bool Script::strCompare(const rt::Value& a, const rt::Value& b, int order) {
  // A negative order asks whether a comes before b; zero and every positive order ask whether it
  // comes after. Equal texts give false either way.
  return order < 0 ? compareTexts(a, b) < 0 : compareTexts(a, b) > 0;
}
bool Script::strCompareBefore(const rt::Value& a, const rt::Value& b) { return compareTexts(a, b) < 0; }
bool Script::strCompareAfter(const rt::Value& a, const rt::Value& b) { return compareTexts(a, b) > 0; }

rt::Value Script::charFromCharCode(int code) {
  if (code >= 256) return {};
  // Printable codes become a text of exactly one byte: 65 gives "A" and 233 gives the single byte
  // 0xE9, not a UTF-8 sequence. Control codes, 127 to 159 and negative numbers fall through to the
  // empty text, while codes from 256 up have already given null.
  if ((code >= 32 && code <= 126) || (code >= 160 && code <= 255))
    return rt::Value(std::string(1, static_cast<char>(static_cast<unsigned char>(code))));
  return rt::Value("");
}

// ---- the statics by name ----

rt::Value Script::staticFunction(std::string_view name) {
  // Built at the first call and constant afterwards; C++ guarantees that the initialisation of a
  // local static runs once even with several threads. The keys are views that own no characters,
  // so the names added must outlive the table, as string literals do.
  static const std::unordered_map<std::string_view, rt::Value> table = [] {
    std::unordered_map<std::string_view, rt::Value> t;
    // emplace leaves an existing entry alone, so adding a name a second time through this lambda
    // has no effect.
    auto add = [&](std::string_view n, rt::FunctionPtr f) { t.emplace(n, rt::Value(std::move(f))); };
    add("shoutToScene", rt::fn([](std::string m, rt::ListPtr a) { return shoutToScene(m, a); }));
    add("sayToScene", rt::fn([](std::string b, std::string m, rt::ListPtr a) { return sayToScene(b, m, a); }));
    // By name only the form with two texts is offered; the overload taking a Field handle is for
    // C++ callers.
    add("getValueForScene", rt::fn([](std::string b, std::string n) { return getValueForScene(b, n); }));
    add("setValueForScene",
        rt::fn([](std::string b, std::string n, rt::Value v) { setValueForScene(b, n, v); }));
    add("sceneHasBehavior", rt::fn([](std::string b) { return sceneHasBehavior(b); }));
    add("enableBehaviorForScene", rt::fn([](std::string b) { enableBehaviorForScene(b); }));
    add("disableBehaviorForScene", rt::fn([](std::string b) { disableBehaviorForScene(b); }));
    add("isBehaviorEnabledForScene", rt::fn([](std::string b) { return isBehaviorEnabledForScene(b); }));
    add("getGameAttribute", rt::fn([](std::string n) { return getGameAttribute(n); }));
    add("setGameAttribute", rt::fn([](std::string n, rt::Value v) { setGameAttribute(n, v); }));
    add("runLater", rt::fn([](double d, rt::Value f, ActorPtr a) { return runLater(d, f, a); }));
    add("runPeriodically", rt::fn([](double d, rt::Value f, ActorPtr a) { return runPeriodically(d, f, a); }));
    add("getStepSize", rt::fn([]() { return getStepSize(); }));
    add("setTimeScale", rt::fn([](double s) { setTimeScale(s); }));
    // Registered with an empty body so that the name is found and a script's call passes without
    // effect.
    add("abortTween", rt::fn([](rt::Value) {}));
    add("randomFloat", rt::fn([]() { return randomFloat(); }));
    add("randomFloatBetween", rt::fn([](double a, double b) { return randomFloatBetween(a, b); }));
    add("randomInt", rt::fn([](double a, double b) { return randomInt(a, b); }));
    add("pause", rt::fn([]() { pause(); }));
    add("unpause", rt::fn([]() { unpause(); }));
    add("pauseAll", rt::fn([]() { pauseAll(); }));
    add("unpauseAll", rt::fn([]() { unpauseAll(); }));
    add("sameAs", rt::fn([](rt::Value a, rt::Value b) { return sameAs(a, b); }));
    add("sameAsAny", rt::fn([](rt::Value v, rt::Value a, rt::Value b) { return sameAsAny(v, a, b); }));
    add("asBoolean", rt::fn([](rt::Value v) { return asBoolean(v); }));
    add("asNumber", rt::fn([](rt::Value v) { return asNumber(v); }));
    add("isPrimitive", rt::fn([](rt::Value v) { return isPrimitive(v); }));
    add("hasValue", rt::fn([](rt::Value v) { return hasValue(v); }));
    add("getDefaultValue", rt::fn([](rt::Value v) { return getDefaultValue(v); }));
    add("strCompare", rt::fn([](rt::Value a, rt::Value b, int o) { return strCompare(a, b, o); }));
    add("strCompareBefore", rt::fn([](rt::Value a, rt::Value b) { return strCompareBefore(a, b); }));
    add("strCompareAfter", rt::fn([](rt::Value a, rt::Value b) { return strCompareAfter(a, b); }));
    add("charFromCharCode", rt::fn([](int c) { return charFromCharCode(c); }));
    add("saveGame", rt::fn([](std::string s, rt::Value cb) { saveGame(s, cb); }));
    add("loadGame", rt::fn([](std::string s, rt::Value cb) { loadGame(s, cb); }));
    add("saveData", rt::fn([](std::string s, std::string f, rt::Value v, rt::Value cb) { saveData(s, f, v, cb); }));
    add("loadData", rt::fn([](std::string s, std::string f, rt::Value cb) { return loadData(s, f, cb); }));
    add("checkData", rt::fn([](std::string s, std::string f) { return checkData(s, f); }));
    // The base classes fill the same table, so one lookup covers them all and a name should be
    // used by only one of them.
    ScriptActors::addStatics(t);
    ScriptScenes::addStatics(t);
    ScriptSounds::addStatics(t);
    ScriptImages::addStatics(t);
    ScriptFilters::addStatics(t);
    ScriptTiles::addStatics(t);
    ScriptPlatform::addStatics(t);
    return t;
  }();
  // A lookup by view needs no temporary string. Callers must be ready for a null when the name is
  // unknown.
  auto it = table.find(name);
  return it == table.end() ? rt::Value() : it->second;
}

}  // namespace orlinth
