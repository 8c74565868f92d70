/*
 * Carries a service event by value into an EventMaster list, where a NativeListener compares its
 * type and, for game centre and keyboard, passes its text to the script. The category is not
 * stored here; the add method chosen decides it.
 */
#pragma once
// OrlinthEvent: one event from a platform service (ads, game centre, on-screen keyboard): a type and one text.
#include <string>

namespace orlinth {

class OrlinthEvent {
public:
  // The hundreds digit equals the EventMaster category (1, 3 or 4), so no code belongs to two
  // categories.
  static constexpr int AD_USER_OPEN = 100;
  static constexpr int AD_USER_CLOSE = 101;
  static constexpr int AD_LOADED = 102;
  static constexpr int AD_FAILED = 103;
  static constexpr int AD_CLICKED = 104;
  static constexpr int FULL_AD_USER_OPEN = 105;
  static constexpr int FULL_AD_USER_CLOSE = 106;
  static constexpr int FULL_AD_LOADED = 107;
  static constexpr int FULL_AD_FAILED = 108;
  static constexpr int FULL_AD_CLICKED = 109;
  static constexpr int GAME_CENTER_READY = 300;
  static constexpr int GAME_CENTER_SCORE = 301;
  static constexpr int GAME_CENTER_ACHIEVEMENT = 302;
  static constexpr int GAME_CENTER_ACHIEVEMENT_RESET = 303;
  static constexpr int GAME_CENTER_READY_FAIL = 304;
  static constexpr int GAME_CENTER_SCORE_FAIL = 305;
  static constexpr int GAME_CENTER_ACHIEVEMENT_FAIL = 306;
  static constexpr int GAME_CENTER_ACHIEVEMENT_RESET_FAIL = 307;
  static constexpr int KEYBOARD_EVENT = 400;
  static constexpr int KEYBOARD_DONE = 401;
  static constexpr int KEYBOARD_SHOW = 402;
  static constexpr int KEYBOARD_HIDE = 403;

  // Explicit, so a bare int cannot silently become an event.
  explicit OrlinthEvent(int type, std::string data1 = "") : type(type), data1(std::move(data1)) {}

  int type;
  std::string data1;
};

}  // namespace orlinth
