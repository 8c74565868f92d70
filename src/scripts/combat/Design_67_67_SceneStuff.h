#pragma once
// "Scene Stuff": the controller behaviour of the combat scene. One instance per load of the board holds its state:
// the landing's set-up (jump count, route entry, ambience, ship, roster, waves), the watchers that follow the game
// attributes, the enemy phase, and the turn half (turn pass, jump-out, endings, HUD). Whatever must outlive a board
// lives in game attributes.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Value.h"

namespace scripts {

class Design_67_67_SceneStuff : public orlinth::SceneScriptOf<Design_67_67_SceneStuff> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_67_67_SceneStuff";
  static constexpr const char* NAME = "Scene Stuff";
  using ActorTypePtr = std::shared_ptr<orlinth::ActorType>;
  using FontPtr = std::shared_ptr<orlinth::Font>;

  // ---- attributes, in declaration order ----
  bool _IsUpdating = false;
  double _EnemiesCreated = 0, _EnemiesKilled = 0;
  double _round = 0, _roundzero = 0, _rounddefault = 0, _EnemieRandomrotationState = 0;
  double _RandomCountTurnSteps = 0, _creategridY = 32;
  orlinth::ActorPtr _grid;
  double _MaxEnemiesonScreen = 3, _Leveldificulty = 1, _TurnsLeftLocal = 4;
  bool _JumpTime = false;
  orlinth::ActorPtr _Ship;
  double _RandomEnemiesA = 0, _RandomEnemiesB = 0, _EnemieBulletsCreated = 0;
  double _RandomTileX = 0, _RandomTileY = 0, _Yposition = 0, _RandomPositonX = 0, _RandomPositonY = 0;
  double _CreateEnemieatY = 0, _CreateEnemieatX = 0, _RandomEnemiesC = 0;
  ActorTypePtr _EnemiesA, _EnemiesB, _EnemiesC, _EnemiesD;
  double _RandomEnemiesD = 0, _CreateShipatX = 224, _CreateShipatY = 256;
  double _RandomNumberPlease = 0, _AmbientRandomA = 0, _AmbientRandomB = 0;
  double _CreateAmbientatX = 0, _CreateAmbientatY = 0;
  bool _EnemieAShield = false, _EnemieBShield = false, _EnemieCShield = false, _EnemieDShield = false;
  ActorTypePtr _EnemiesA2, _EnemiesB2, _EnemiesC2, _EnemiesD2;
  double _RandomWeapomType = 0;
  rt::Value _DirectionalBlur;
  bool _ShipisUpdating = false, _IsStarsMoving = false;
  double _SubDificulty = 0, _1100random = 0, _Xposition = 0, _CurrentLoopA = 0, _ReputationMultiplier = 3;
  rt::Value _Bloom;
  double _StormX = 0, _StormY = 0;
  rt::Value _ScreenBlackness, _ScreenBlacknessInstance, _NebulaRadar, _NebulaRadarInstance;
  bool _NebulaReady = false;
  double _downDockY = 318, _downDockX = 468;
  rt::Value _downDockImage, _downDockInstance, _DockImage, _DockInstance;
  rt::ListPtr _JumpPointListLocal;
  double _RandomColor = 0;
  int _BackgroundColor = 0;
  bool _BlinkHULL = false, _BlinkEMP = false;
  FontPtr _FontHULL, _FontEMP;
  std::string _TurnsLeftText;
  bool _STARTEND = false, _HullAlarm = false, _ENDFX = false;
  double _MinimumHULL = 0, _StepSize = 10;
  bool _DIEDCONTINUE = false, _Blink = false, _ClickedtoDie = false;
  double _EnemiesonTILE = 0, _BoxTextX = 0, _BoxTextY = 0, _TextX = 0, _TextY = 0;
  std::string _ENEMIESCANTEXT = "null";
  double _DangersonTILE = 0;
  std::string _DANGERSCANTEXT = "null";
  double _ScrapinTILE = 0;
  std::string _SCRAPTILETEXT = "null";
  double _EnergyonTILE = 0;
  std::string _ENERGYSCANTEXT = "null", _LOOTSCANTEXT = "null";
  double _SCANtileLines = 0, _LONGESTSCANText = 0;
  std::string _SEPARATOR = ",";
  double _ScanBOXsize = 0.4, _achthinkertime = 0, _achknowthesayingnumber = 0;
  int _Shipcolor = 0;

  // ---- the landing ----
  void init() override;
  void forwardMessage(const std::string&) override {}

  // ---- custom events and blocks, in declaration order ----
  rt::Value _customBlock_Choose1in4(rt::Value a, rt::Value b, rt::Value c, rt::Value d);
  rt::Value _customBlock_Sub_Dificulty(rt::Value level, rt::Value a, rt::Value b);
  void _customEvent_set_ship_color();
  void _customEvent_CreateTutorialEnemies();
  void _customEvent_ApplyShaders();
  void _customEvent_create_ship();
  void _customEvent_Reset_Accessorie_Atributes();
  void _customEvent_SetDificulty();
  void _customEvent_Board_Dificulty();
  void _customEvent_CreateEnemies();
  void _customEvent_SetLoopX_A();
  void _customEvent_SetLoopX_B();
  void _customEvent_SetLoopX_C();
  void _customEvent_SetLoopX_D();
  void _customEvent_RandomColor();
  void _customEvent_normal_ambient() {}
  void _customEvent_meteors_ambient();
  void _customEvent_storm_ambient();
  void _customEvent_nebula_ambient() {}
  void _customEvent_wind_ambient();
  void _customEvent_wind_0() { windPush(-32, 0); }
  void _customEvent_wind_1() { windPush(0, -32); }
  void _customEvent_wind_2() { windPush(32, 0); }
  void _customEvent_wind_3() { windPush(0, 32); }
  void _customEvent_wreckage_ambient();
  void _customEvent_bossOut_ambient();
  void _customEvent_finalboss_ambient();
  void _customEvent_slow_time() {}
  void _customEvent_normal_time() {}
  void _customEvent_UPDATE_ALL();
  void _customEvent_TurnPass();
  void _customEvent_jumpOUT();
  void _customEvent_died();
  void _customEvent_start_end();
  void _customEvent_End_FX();
  void _customEvent_get_info_on_tile();
  void _customEvent_low_hull();
  void _customEvent_CreateImageHUD();
  void _customEvent_eject_A_zero();
  void _customEvent_eject_A_one();
  void _customEvent_CloseEvent();
  static rt::Value _customBlock_Coin_Flip(const rt::Value& a, const rt::Value& b);
  static double _customBlock_AtRandomTilesX();
  static double _customBlock_AtRandomTileY();

  // ---- pieces of the set-up and the turn half ----
  // The enemy phase that _customEvent_UPDATE_ALL schedules: skipped while one runs.
  void enemyPhase();
  // Sets an attribute by field name and announces it.
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }

  // Bodies of the board's tasks and listeners (the turn half).
  void landingBanner();
  void trainingGreeting();
  void buildBoardGrid();
  void enemyPreview();
  void runClockTick();
  void clickOrKey();
  void starStreaks(const rt::Value& updating);
  void watchTurns();
  void drawHud(rt::Args drawing);
  void updateBlinkFlags();
  // The HUD's left read-out: reputation, combo, jump and turn.
  std::string hudLeftText() const;
  void drawScannerBox(rt::Args drawing);
  void blinkOn();
  void enemyKilled(const orlinth::ActorPtr& enemy);
  void boardCleared(const rt::Value& created);

private:
  bool phaseRunning_ = false;  // from the enemy-phase task until its turn pass
  void readRouteEntry();
  void advanceMothershipStage();
  void runAmbienceEvent();
  void countEnemies();
  void registerBoardTasks();
  void fillLane(double count, double y, double presetX, void (Design_67_67_SceneStuff::*position)(),
                const ActorTypePtr& first, const ActorTypePtr& second, bool shieldFlag, bool finalBoss);
  void ambientBackdrop(int typeA, int typeB, int typeC);
  void ambientRows(bool wreckage);
  void windPush(double dx, double dy);
  // Block results by message, as the roster and the ambiences ask for them: null counts as 0.
  rt::Value choose1in4(const rt::Value& a, const rt::Value& b, const rt::Value& c, const rt::Value& d);
  rt::Value subDificulty(double level, const rt::Value& a, const rt::Value& b);
};

}  // namespace scripts
