// The operations of the script API that reach outside the game world.
#include "orlinth/behavior/ScriptPlatform.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/event/EventMaster.h"
#include "physics/PhysicsDebugDraw.h"
#include "orlinth/event/NativeListener.h"
#include "orlinth/models/GameModel.h"
#include "platform/Lib.h"
#include "platform/Url.h"
#include "platform/net/URLLoader.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// Anything that is not a function, null included, falls back to defaultURLHandler, so request can
// call the result without testing it.
rt::Value handlerOr(const rt::Value& fn) {
  return fn.isFunction() ? fn : rt::Value(rt::fn([](rt::Value event) { ScriptPlatform::defaultURLHandler(event); }));
}

// The completion event of a loader: {"type": "complete", "target": {"data": response, "status": code}}.
rt::Value completionEvent(const platform::URLLoader& loader) {
  auto target = rt::newMap();
  target->set("data", rt::Value(loader.data()));
  target->set("status", rt::Value(static_cast<int>(loader.status())));
  auto event = rt::newMap();
  event->set("type", rt::Value("complete"));
  event->set("target", rt::Value(target));
  return rt::Value(event);
}

// Shared by visitURL and postToURL. A refused url gives null before any loader is made, and
// postToURL relies on that null to skip its timeout.
std::shared_ptr<platform::URLLoader> request(const std::string& url, const std::string& method,
                                             const std::string& data, const rt::Value& fn) {
  if (!platform::isOpenableUrl(url)) {
    rt::trace("Cannot open URL.");
    return nullptr;
  }
  platform::URLRequest r;
  r.url = url;
  r.method = method;
  r.data = data;
  // The handler is captured by value below because the answer arrives after this function has
  // returned, when the reference fn may no longer refer to anything.
  rt::Value handler = handlerOr(fn);
  return platform::URLLoader::load(r, [handler](platform::URLLoader& loader) {
    // A ScriptError raised by the script's handler is traced here, so it does not travel on into
    // the loader that runs this callback. Other exception types still pass through.
    try {
      handler(completionEvent(loader));
    } catch (const rt::ScriptError& e) {
      rt::trace(e.what());
    }
  });
}

// A form text as the framework's URL variables send it: each name=value pair of "&"-separated text encoded.
std::string formBody(const std::string& data) {
  std::string out;
  size_t start = 0;
  // After a trailing "&" start equals the size; substr at the size is valid and yields an empty
  // pair, which is skipped. "a=1&&b" gives the pieces "a=1", "" and "b", and so "a=1&b".
  while (start <= data.size()) {
    size_t end = data.find('&', start);
    std::string pair = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      // The separator depends on what has been written, not on the position in the text, so
      // skipped empty pairs leave neither a leading nor a doubled "&".
      if (!out.empty()) out += "&";
      // Without "=" eq is npos, and substr then takes the whole pair as the name; no "=" is added
      // for it.
      out += platform::URLLoader::urlEncode(pair.substr(0, eq));
      // Only the first "=" splits the pair. In "b=x=y" the value is "x=y", and its own "=" goes
      // through urlEncode.
      if (eq != std::string::npos) out += "=" + platform::URLLoader::urlEncode(pair.substr(eq + 1));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Digits are collected lowest first, padded with zeros to four and then written in reverse: 0xE9
// fills buf with 9, E, 0, 0 and comes out as "~x00E9". A 64-bit code needs at most 16 digits, so
// buf has room. Codes above 0xFFFF simply get more digits.
void hexEscape(std::string& out, uint64_t code) {
  static const char* digits = "0123456789ABCDEF";
  char buf[24];
  int n = 0;
  do {
    buf[n++] = digits[code & 15];
    code >>= 4;
  } while (code != 0);
  while (n < 4) buf[n++] = '0';
  out += "~x";
  while (n > 0) out.push_back(buf[--n]);
}

}  // namespace

// ---- URLs and the program ----

void ScriptPlatform::openURLInBrowser(const std::string& url) { platform::Lib::getURL(url); }

// The returned loader is dropped at once: this function sets no time limit, unlike postToURL.
void ScriptPlatform::visitURL(const std::string& url, const rt::Value& fn) { request(url, "GET", "", fn); }

void ScriptPlatform::postToURL(const std::string& url, const rt::Value& data, const rt::Value& fn) {
  auto loader = request(url, "POST", data.isNull() ? std::string() : formBody(data.toString()), fn);
  // Null means the address was refused, so there is nothing to time out.
  if (!loader) return;
  // The timer holds only a weak pointer, so it does not keep the loader alive. If the loader is
  // already gone when the task runs, lock gives null and nothing happens.
  std::weak_ptr<platform::URLLoader> weak = loader;
  Script::runLater(500, rt::Value(rt::fn([weak](rt::Value) {
                     if (auto l = weak.lock()) l->close();
                   })));
}

// Expects the shape that completionEvent builds: the text is read from "data" inside "target".
void ScriptPlatform::defaultURLHandler(const rt::Value& event) {
  rt::trace("Visited URL: " + event.get("target").get("data").toString());
}

void ScriptPlatform::simpleTweet(const std::string& message, const std::string& link) {
  // Message and link are joined before encoding, so they form a single status value. The address
  // is a changeable static read at each call, so a new value applies from the next call on.
  openURLInBrowser(statusPageAddress + "?status=" + platform::URLLoader::urlEncode(message + " " + link));
}

void ScriptPlatform::exitGame() { platform::Lib::exit(); }

void ScriptPlatform::toggleFullScreen() {
  if (Engine* e = Engine::engine) e->toggleFullscreen();
}

// ---- atlases and debug drawing ----

void ScriptPlatform::loadAtlas(int id) {
  // Only records the request, keyed by id, so asking twice leaves one entry. A pending unload of
  // the same id is not withdrawn.
  if (Engine* e = Engine::engine) e->atlasesToLoad[id] = id;
}

void ScriptPlatform::unloadAtlas(int id) {
  if (Engine* e = Engine::engine) e->atlasesToUnload[id] = id;
}

// Answers from the game model's atlases and not from the request tables, so a loadAtlas call that
// has not been acted on yet does not show here. An entry must exist, be non-null and be active.
bool ScriptPlatform::atlasIsLoaded(int id) {
  const auto& atlases = GameModel::get().atlases;
  auto it = atlases.find(id);
  return it != atlases.end() && it->second && it->second->active;
}

namespace {
// Does nothing with physics switched off, without an engine or before the debug layer exists, so
// both switches below may call it at any time.
void clearDebugDrawing() {
  Engine* e = Engine::engine;
  if (!Engine::NO_PHYSICS && e && e->debugLayer) e->debugLayer->graphics().clear();
}
}  // namespace

void ScriptPlatform::enableDebugDrawing() {
  Engine::DEBUG_DRAW = true;
  clearDebugDrawing();
}

void ScriptPlatform::setDebugDrawOptions(int thickness, bool shapes, bool joints, bool boxes, bool centres) {
  auto& drawer = Engine::debugDrawer;
  // Without a drawer the options are dropped, not remembered, so they must be set once the drawer
  // exists.
  if (!drawer) return;
  drawer->setLineThickness(thickness);
  // SetFlags replaces the whole set, so an option passed as false is switched off, not left as it
  // was.
  drawer->SetFlags((shapes ? b2Draw::e_shapeBit : 0) | (joints ? b2Draw::e_jointBit : 0) |
                   (boxes ? b2Draw::e_aabbBit : 0) | (centres ? b2Draw::e_centerOfMassBit : 0));
}

void ScriptPlatform::disableDebugDrawing() {
  Engine::DEBUG_DRAW = false;
  // The flag by itself erases nothing; this removes what is already on the debug layer.
  clearDebugDrawing();
}

// ---- text ----

std::string ScriptPlatform::convertToPseudoUnicode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    // char may be signed, and then bytes from 128 up would be negative and pass for ASCII in the
    // comparison below.
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 128) {
      out.push_back(static_cast<char>(byte));
      ++i;
      continue;
    }
    // end marks the first ASCII byte after the run. Decoding never reads past it, so a cut-off
    // sequence cannot swallow the plain text that follows.
    size_t end = i;
    while (end < n && static_cast<unsigned char>(text[end]) >= 128) ++end;
    while (i < end) {
      auto lead = static_cast<unsigned char>(text[i++]);
      // 0xFE and 0xFF are no UTF-8 lead bytes: like a stray continuation byte they stand for their low 6 bits.
      if (lead < 0xC0 || lead > 0xFD) {
        hexEscape(out, lead & 0x3F);
        continue;
      }
      // Each further set bit below the top two adds one following byte: 0xC3 has one, 0xE2 two,
      // 0xF0 three.
      int follow = 1;
      for (int bit = 5; bit >= 1 && (lead >> bit) & 1; --bit) ++follow;
      // Keeps the payload bits of the lead byte: with one following byte the mask is 0x1F, so 0xC3
      // leaves 3.
      uint64_t code = lead & ((1u << (6 - follow)) - 1);
      for (int k = 0; k < follow; ++k) {
        // Each step makes room for six bits even when the run has ended, so missing bytes count as
        // zero. C3 A9 gives 3, then 0xC0 | 0x29 = 0xE9, written "~x00E9"; a lone C3 gives
        // "~x00C0". The next byte is taken whatever its kind, only its low six bits counting.
        code <<= 6;
        if (i < end) code |= static_cast<unsigned char>(text[i++]) & 0x3F;
      }
      hexEscape(out, code);
    }
  }
  return out;
}

// ---- by name ----

void ScriptPlatform::addStatics(StaticTable& t) {
  using S = std::string;
  using V = rt::Value;
  addStatic(t, "openURLInBrowser", rt::fn([](S url) { openURLInBrowser(url); }));
  addStatic(t, "visitURL", rt::fn([](S url, V fn) { visitURL(url, fn); }));
  addStatic(t, "postToURL", rt::fn([](S url, V data, V fn) { postToURL(url, data, fn); }));
  addStatic(t, "defaultURLHandler", rt::fn([](V event) { defaultURLHandler(event); }));
  addStatic(t, "simpleTweet", rt::fn([](S m, S l) { simpleTweet(m, l); }));
  addStatic(t, "gameURL", rt::fn([]() { return gameURL(); }));
  addStatic(t, "exitGame", rt::fn([]() { exitGame(); }));
  addStatic(t, "toggleFullScreen", rt::fn([]() { toggleFullScreen(); }));
  addStatic(t, "loadAtlas", rt::fn([](int id) { loadAtlas(id); }));
  addStatic(t, "unloadAtlas", rt::fn([](int id) { unloadAtlas(id); }));
  addStatic(t, "atlasIsLoaded", rt::fn([](int id) { return atlasIsLoaded(id); }));
  addStatic(t, "enableDebugDrawing", rt::fn([]() { enableDebugDrawing(); }));
  addStatic(t, "disableDebugDrawing", rt::fn([]() { disableDebugDrawing(); }));
  addStatic(t, "convertToPseudoUnicode", rt::fn([](S s) { return convertToPseudoUnicode(s); }));
  // The platform services: nothing happens; the answers are fixed.
  for (const char* none :
       {"newgroundsShowAd", "newgroundsSetMedalPosition", "newgroundsUnlockMedal", "newgroundsSubmitScore",
        "newgroundsShowScore", "newgroundsHelper", "kongregateInitAPI", "kongregateSubmitStat",
        "initGooglePlayGames", "stopGooglePlayGames", "showGPGAchievements", "showGPGLeaderboards",
        "showGPGLeaderboard", "showGPGQuests", "unlockGPGAchievement", "incrementGPGAchievement", "submitGPGScore",
        "updateGPGEvent", "gameCenterInitialize", "gameCenterShowLeaderboard", "gameCenterShowAchievements",
        "gameCenterSubmitScore", "gameCenterSubmitAchievement", "gameCenterResetAchievements",
        "gameCenterShowBanner", "showAlert", "vibrate", "showKeyboard", "hideKeyboard", "setKeyboardText",
        "setIconBadgeNumber"})
    addStatic(t, none, rt::fn([](rt::Args) {}));
  // These operations answer a value, so they cannot share the empty function registered for the
  // names above.
  addStatic(t, "kongregateIsGuest", rt::fn([]() { return kongregateIsGuest(); }));
  addStatic(t, "kongregateGetUsername", rt::fn([]() { return kongregateGetUsername(); }));
  addStatic(t, "kongregateGetUserID", rt::fn([]() { return kongregateGetUserID(); }));
  addStatic(t, "getGPGConnectionInfo", rt::fn([](int i) { return getGPGConnectionInfo(i); }));
  addStatic(t, "getCompletedGPGQuests", rt::fn([]() { return getCompletedGPGQuests(); }));
  addStatic(t, "gameCenterIsAuthenticated", rt::fn([]() { return gameCenterIsAuthenticated(); }));
  addStatic(t, "gameCenterGetPlayerName", rt::fn([]() { return gameCenterGetPlayerName(); }));
  addStatic(t, "gameCenterGetPlayerID", rt::fn([]() { return gameCenterGetPlayerID(); }));
}

}  // namespace orlinth

// ---- native listeners: recorded on the engine's list, which no part of this system walks ----

namespace orlinth {

namespace {
// The three listener kinds share one list, created when the first listener arrives; kind tells
// them apart and type is stored as given. Without an engine the listener is dropped.
void addNativeListener(int kind, int type, const rt::Value& fn) {
  Engine* e = Engine::engine;
  if (!e) return;
  if (!e->tables.nativeListeners) e->tables.nativeListeners = rt::newList();
  e->tables.nativeListeners->push(rt::Conv<std::shared_ptr<NativeListener>>::to(std::make_shared<NativeListener>(kind, type, fn)));
}
}  // namespace

void Script::addMobileKeyboardListener(int type, const rt::Value& fn) {
  addNativeListener(EventMaster::TYPE_KEYBOARD, type, fn);
}
void Script::addMobileAdListener(int type, const rt::Value& fn) { addNativeListener(EventMaster::TYPE_ADS, type, fn); }
void Script::addGameCenterListener(int type, const rt::Value& fn) {
  addNativeListener(EventMaster::TYPE_GAMECENTER, type, fn);
}

}  // namespace orlinth
