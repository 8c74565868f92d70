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

struct RosterCell;
struct RosterStep;

class Design_67_67_SceneStuff : public orlinth::SceneScriptOf<Design_67_67_SceneStuff> {
public:
  static constexpr const char* NAME = "Scene Stuff";
  static constexpr int BEHAVIOR_ID = 10067;
  using ActorTypePtr = std::shared_ptr<orlinth::ActorType>;
  using FontPtr = std::shared_ptr<orlinth::Font>;

  // ---- attributes, in declaration order ----
  bool _IsUpdating;
  double _EnemiesCreated, _EnemiesKilled;
  double _round, _roundzero, _rounddefault, _EnemieRandomrotationState;
  double _RandomCountTurnSteps, _creategridY;
  orlinth::ActorPtr _grid;
  double _MaxEnemiesonScreen, _Leveldificulty, _TurnsLeftLocal;
  bool _JumpTime;
  orlinth::ActorPtr _Ship;
  double _RandomEnemiesA, _RandomEnemiesB, _EnemieBulletsCreated;
  double _RandomTileX, _RandomTileY, _Yposition, _RandomPositonX, _RandomPositonY;
  double _CreateEnemieatY, _CreateEnemieatX, _RandomEnemiesC;
  ActorTypePtr _EnemiesA, _EnemiesB, _EnemiesC, _EnemiesD;
  double _RandomEnemiesD, _CreateShipatX, _CreateShipatY;
  double _RandomNumberPlease, _AmbientRandomA, _AmbientRandomB;
  double _CreateAmbientatX, _CreateAmbientatY;
  bool _EnemieAShield, _EnemieBShield, _EnemieCShield, _EnemieDShield;
  ActorTypePtr _EnemiesA2, _EnemiesB2, _EnemiesC2, _EnemiesD2;
  double _RandomWeapomType;
  rt::Value _DirectionalBlur;
  bool _ShipisUpdating, _IsStarsMoving;
  double _SubDificulty, _1100random, _Xposition, _CurrentLoopA, _ReputationMultiplier;
  rt::Value _Bloom;
  double _StormX, _StormY;
  rt::Value _ScreenBlackness, _ScreenBlacknessInstance, _NebulaRadar, _NebulaRadarInstance;
  bool _NebulaReady;
  double _downDockY, _downDockX;
  rt::Value _downDockImage, _downDockInstance, _DockImage, _DockInstance;
  rt::ListPtr _JumpPointListLocal;
  double _RandomColor;
  int _BackgroundColor;
  bool _BlinkHULL, _BlinkEMP;
  FontPtr _FontHULL, _FontEMP;
  std::string _TurnsLeftText;
  bool _STARTEND, _HullAlarm, _ENDFX;
  double _MinimumHULL, _StepSize;
  bool _DIEDCONTINUE, _Blink, _ClickedtoDie;
  double _EnemiesonTILE, _BoxTextX, _BoxTextY, _TextX, _TextY;
  std::string _ENEMIESCANTEXT;
  double _DangersonTILE;
  std::string _DANGERSCANTEXT;
  double _ScrapinTILE;
  std::string _SCRAPTILETEXT;
  double _EnergyonTILE;
  std::string _ENERGYSCANTEXT, _LOOTSCANTEXT;
  double _SCANtileLines, _LONGESTSCANText;
  std::string _SEPARATOR;
  double _ScanBOXsize, _achthinkertime, _achknowthesayingnumber;
  int _Shipcolor;

  // ---- the landing ----
  void init() override;

  // ---- custom events and blocks, in declaration order ----
  ORLINTH_BLOCK(Choose1in4);
  ORLINTH_BLOCK(Sub_Dificulty);
  rt::Value _customBlock_Choose1in4(rt::Value a, rt::Value b, rt::Value c, rt::Value d);
  rt::Value _customBlock_Sub_Dificulty(rt::Value level, rt::Value a, rt::Value b);
  ORLINTH_EVENT(set_ship_color);
  ORLINTH_EVENT(CreateTutorialEnemies);
  ORLINTH_EVENT(ApplyShaders);
  ORLINTH_EVENT(create_ship);
  ORLINTH_EVENT(Reset_Accessorie_Atributes);
  ORLINTH_EVENT(SetDificulty);
  ORLINTH_EVENT(Board_Dificulty);
  ORLINTH_EVENT(CreateEnemies);
  ORLINTH_EVENT(SetLoopX_A);
  ORLINTH_EVENT(SetLoopX_B);
  ORLINTH_EVENT(SetLoopX_C);
  ORLINTH_EVENT(SetLoopX_D);
  ORLINTH_EVENT(RandomColor);
  ORLINTH_EVENT(normal_ambient);
  ORLINTH_EVENT(meteors_ambient);
  ORLINTH_EVENT(storm_ambient);
  ORLINTH_EVENT(nebula_ambient);
  ORLINTH_EVENT(wind_ambient);
  ORLINTH_EVENT(wind_0);
  ORLINTH_EVENT(wind_1);
  ORLINTH_EVENT(wind_2);
  ORLINTH_EVENT(wind_3);
  ORLINTH_EVENT(wreckage_ambient);
  ORLINTH_EVENT(bossOut_ambient);
  ORLINTH_EVENT(finalboss_ambient);
  ORLINTH_EVENT(slow_time);
  ORLINTH_EVENT(normal_time);
  ORLINTH_EVENT(UPDATE_ALL);
  ORLINTH_EVENT(TurnPass);
  ORLINTH_EVENT(jumpOUT);
  ORLINTH_EVENT(died);
  ORLINTH_EVENT(start_end);
  ORLINTH_EVENT(End_FX);
  ORLINTH_EVENT(get_info_on_tile);
  ORLINTH_EVENT(low_hull);
  ORLINTH_EVENT(CreateImageHUD);
  ORLINTH_EVENT(eject_A_zero);
  ORLINTH_EVENT(eject_A_one);
  ORLINTH_EVENT(CloseEvent);
  static rt::Value _customBlock_Coin_Flip(const rt::Value& a, const rt::Value& b);
  static double _customBlock_AtRandomTilesX();
  static double _customBlock_AtRandomTileY();

  // ---- pieces of the set-up and the turn half ----
  // The enemy phase that _customEvent_UPDATE_ALL schedules: skipped while one runs.
  void enemyPhase();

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
  // The roster's cells and writes (Board_Dificulty walks the board's table).
  rt::Value rosterCell(const RosterCell& cell);
  void rosterWrite(const RosterStep& step, const rt::Value& v);
};

}  // namespace scripts
