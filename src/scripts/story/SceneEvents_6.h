#pragma once
// The mission-won ending's sheet: pays the prize, raises the pilot's rank, unlocks the next ship, counts the victory,
// files the run in the records, reports achievements and scores, builds the backdrop (a random gradient, nebulas,
// the ambience's pieces, the mothership and the ship) and draws the two-page report; then on to the credits after
// the first victory, else to the start menu. The run goes on: the next mission starts from the start menu.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "scripts/GameAttributes.h"

namespace orlinth {
class G;
}

namespace scripts {

class SceneEvents_6 : public orlinth::SceneScriptOf<SceneEvents_6> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_6";
  static constexpr int SHEET_ID = 30000 + 6;  // apart from the actor sheets' ids
  using Registered::Registered;

  bool _ShowEndText = false;
  double _ScreenOpacity = 0;
  double _RandomColor = 0, _BackgroundColor = 0;
  double _bg0velocity = 0, _bg0velocityDefaut = 0, _bg1velocity = 0, _bg1velocityDefaut = 0;
  double _ShowTextTimer = 3;
  std::shared_ptr<orlinth::BasicShader> _Bloom;
  std::string _SubText = "null", _Subtext2 = "null";
  double _SquareOpacity = 0;
  std::string _DeathText2 = "null";
  bool _blink = false;
  bool _UnlockedShip = false;
  std::string _ShipUnlocked = ".";
  bool _saved = false;
  double _SecondMissionOpacity = 0;
  bool _StartText = false;
  double _ScrapPrize = 1500;
  double _NumberofDots = 0;
  std::string _DotSpace = std::string(51, '.');
  std::string _SetRECORD;
  bool _transitionstartedlocal = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_save();
  void _customEvent_ApplyShaders();
  void _customEvent_CreateCutsceneShips();
  void _customEvent_SecondMission();
  void _customEvent_RandomColor();
  void _customEvent_CreateAmbient();
  void _customEvent_back_start();

  void draw(orlinth::G& g);

  // One outcome of a won mission.
  struct Ending {
    const char* type;
    ga::Number counter;
    bool ejected;
    double reputation, prize;
    const char* headline;
    const char* subText;
    const char* subText2;
    const char* achievement;
  };
  static const Ending ENDINGS[4];

private:
  void unlockShip();
  void playEnding(const Ending& e);
  void fileRecords();
  void missionAchievements();
  void showReport();
  void press();
  void shoutLater(double ms, std::string achievement);
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
