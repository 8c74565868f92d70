#pragma once
// SteamWrap: the game's door to the Steam client (start-up with the application id, whether the client runs,
// achievements, leaderboard scores). It owns the kit in use: the shipped one finds no client and answers "not
// running"; tests put in a kit of their own with use(). Every call goes to the kit in use.
#include <memory>
#include <string>

namespace platform::steam {

// What a Steam client connection does. The shipped kit is inactive: no client, nothing sent.
class SteamKit {
public:
  virtual ~SteamKit() = default;
  // Connects with the application id; true when the client answered.
  virtual bool init(int appId) {
    (void)appId;
    return false;
  }
  virtual bool isSteamRunning() { return false; }
  // Sends the whole-number score to the named leaderboard.
  virtual void uploadScore(const std::string& leaderboard, int score) {
    (void)leaderboard, (void)score;
  }
  virtual bool setAchievement(const std::string& id) {
    (void)id;
    return false;
  }
  virtual bool clearAchievement(const std::string& id) {
    (void)id;
    return false;
  }
};

class SteamWrap {
public:
  // The game's Steam application id (a build setting).
  static constexpr int APP_ID = 0;

  static bool init(int appId);
  static bool isSteamRunning();
  // The score's whole-number part is sent (toward zero; NaN and values beyond an int send 0 or the limit).
  static void uploadScore(const std::string& leaderboard, double score);
  static bool setAchievement(const std::string& id);
  static bool clearAchievement(const std::string& id);

  // Puts a kit in use (null: the shipped inactive kit again); returns the one it replaces.
  static std::shared_ptr<SteamKit> use(std::shared_ptr<SteamKit> kit);
  static SteamKit& kit();
};

}  // namespace platform::steam
