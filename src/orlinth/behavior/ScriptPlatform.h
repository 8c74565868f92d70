#pragma once
// ScriptPlatform: the operations of the script API that reach outside the game world (Script derives from it):
// the browser and web requests, ending the program, full screen, the physics debug view, atlas requests, the
// pseudo-Unicode text escape, and the online-service, device and portal operations, which do nothing on this
// desktop system and answer fixed values.
#include <string>

#include "orlinth/behavior/ScriptStatics.h"

namespace orlinth {

class ScriptPlatform {
public:
  // ---- URLs and the program ----
  // http and https addresses only, in the system browser.
  static void openURLInBrowser(const std::string& url);
  // An HTTP GET; fn (null: defaultURLHandler) receives the completion event on the game thread at the start of
  // a frame: a map with "type" "complete" and "target", a map holding the response text under "data". A failed
  // request calls nothing.
  static void visitURL(const std::string& url, const rt::Value& fn = {});
  // An HTTP POST of the form text (null: no body), abandoned after 500 ms of game time: a later answer calls
  // nothing.
  static void postToURL(const std::string& url, const rt::Value& data = {}, const rt::Value& fn = {});
  // Traces "Visited URL: " and the response text.
  static void defaultURLHandler(const rt::Value& event);
  // Opens the status-update page of statusPageAddress with the message, a blank and the link as the status.
  static void simpleTweet(const std::string& message, const std::string& link);
  static inline std::string statusPageAddress = "https://twitter.com/home";
  static std::string gameURL() { return ""; }
  static void exitGame();
  static void toggleFullScreen();

  // ---- atlases (acted on at the next scene load) and debug drawing ----
  static void loadAtlas(int id);
  static void unloadAtlas(int id);
  static bool atlasIsLoaded(int id);
  static void enableDebugDrawing();
  static void disableDebugDrawing();
  // The physics debug view's line thickness and what it draws (shapes, joints, bounding boxes, centres of mass).
  static void setDebugDrawOptions(int thickness, bool shapes, bool joints, bool boxes, bool centres);

  // ---- text ----
  // Every byte run of 128 or more decoded as UTF-8 (leniently) and each code point written "~x" + at least four
  // upper-case hex digits; the result is ASCII.
  static std::string convertToPseudoUnicode(const std::string& text);

  // ---- platform services: nothing happens ----
  static void newgroundsShowAd() {}
  static void newgroundsSetMedalPosition(int, int) {}
  static void newgroundsUnlockMedal(const std::string&) {}
  static void newgroundsSubmitScore(const std::string&, double) {}
  static void newgroundsShowScore(const std::string&) {}
  static void newgroundsHelper(const rt::Value&) {}
  static void kongregateInitAPI() {}
  static void kongregateSubmitStat(const std::string&, double) {}
  static bool kongregateIsGuest() { return true; }
  static std::string kongregateGetUsername() { return "Guest"; }
  static int kongregateGetUserID() { return 0; }
  static void initGooglePlayGames() {}
  static void stopGooglePlayGames() {}
  static bool getGPGConnectionInfo(int) { return false; }
  static void showGPGAchievements() {}
  static void showGPGLeaderboards() {}
  static void showGPGLeaderboard(const std::string&) {}
  static void showGPGQuests() {}
  static void unlockGPGAchievement(const std::string&) {}
  static void incrementGPGAchievement(const std::string&, int) {}
  static void submitGPGScore(const std::string&, int) {}
  static void updateGPGEvent(const std::string&, int) {}
  static rt::ListPtr getCompletedGPGQuests() { return rt::newList(); }
  static void gameCenterInitialize() {}
  static bool gameCenterIsAuthenticated() { return false; }
  static std::string gameCenterGetPlayerName() { return "None"; }
  static std::string gameCenterGetPlayerID() { return "None"; }
  static void gameCenterShowLeaderboard(const std::string&) {}
  static void gameCenterShowAchievements() {}
  static void gameCenterSubmitScore(double, const std::string&) {}
  static void gameCenterSubmitAchievement(const std::string&, double) {}
  static void gameCenterResetAchievements() {}
  static void gameCenterShowBanner(const std::string&, const std::string&) {}
  static void showAlert(const std::string&, const std::string&) {}
  static void vibrate(double = 0) {}
  static void showKeyboard() {}
  static void hideKeyboard() {}
  static void setKeyboardText(const std::string&) {}
  static void setIconBadgeNumber(int) {}

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
