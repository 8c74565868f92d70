#pragma once
// The combat board's resource ids (actor types, groups, fonts, sounds) and its fixed tables: the ship types with
// their placement offsets and colours, the background colours and the route entries' ambiences.
#include <string>

#include "runtime/Value.h"

namespace scripts::ids {

// Behaviours
constexpr int SceneStuffBehavior = 10067;

// Groups
constexpr int PlayerGroup = 0, EnemyShips = 5, EnemyShots = 7, Explosions = 8, EnergyPickups = 10, ScrapPickups = 12;

// Fonts and sounds
constexpr int HudFont = 42, EnergyValueFont = 132, HighlightFont = 133, HullValueFont = 134, TooltipFont = 593;
constexpr int ActionBarFont = 594, ReportFont = 789, ScanDangerFont = 1096;
constexpr int AlertSound = 99, JumpStartSound = 142, NewTurnSound = 573, HyperJumpSound = 577, MoveSound = 580;
constexpr int HoverSound = 570, UnlockSound = 586, HullAlarmSound = 661, LastActionSound = 993;

// Scenes
constexpr int CombatScene = 0, StationScene = 1, DiedScene = 3, WonScene = 6, TutorialScene = 12, TutorialEndScene = 13;

// Actor types of the set-up
constexpr int PirateDrone = 12, SpaceMine = 18;
constexpr int MeteorHazardA = 26, MeteorHazardB = 28, EnergyOrb = 52, ScrapWreck = 61, TrainingEnemy = 83;
constexpr int BoardTile = 35, ScrapParticle = 257;
constexpr int BalistaShip = 197, DaggerShip = 203, HammerShip = 195, StaffShip = 205;
constexpr int KnightShip = 1022, ShieldShip = 1024, SwordShip = 1026;
constexpr int BarrierShipH = 229, BarrierShipV = 235, BarrierShipHV = 237, BoardDangerB = 249, BoardDangerC = 263;
constexpr int FinalBossEscortA = 758, FinalBossEscortB = 760;
constexpr int MeteorBackdropA = 394, MeteorBackdropB = 396, MeteorBackdropC = 398;
constexpr int WreckBackdropA = 438, WreckBackdropB = 440, WreckBackdropC = 442;
constexpr int StormCloudA = 420, StormCloudB = 422, WindHazard = 435;
constexpr int ReputationTip = 675, ReputationReadout = 677, BannerLabel = 706;
constexpr int BossEngine = 708, BossSprite = 710, FinalBossBackdrop = 718, BossBattery = 726;
constexpr int HullNoticeLabel = 800, NoticeLabel = 804, EnergyNoticeLabel = 811, ResetTrainingButton = 958;
constexpr int EjectButton = 538, EventsBoxPanel = 652, EjectCountdown = 691, DangerSensor = 1040;
constexpr int TrainingGreeting = 1089, FtlJumpEffect = 426, BigExplosion = 746;

// The ship of a ship type (and knight stance): its actor type (-1: none) and the offset added to its y.
struct ShipPlacement {
  int type = -1;
  double offset = 0;
};
ShipPlacement shipOf(const rt::Value& shipType, const rt::Value& knightMode);
// The known ship names; an image path built from "ship_type" takes only these (else "balista").
bool isKnownShipName(const std::string& name);
std::string shipImageName(const rt::Value& shipType);
// The dark tint of a ship type (0 for an unknown one).
int shipColorOf(const rt::Value& shipType);
// The board's background colour of a roll 0 to 3 (0 outside).
int backgroundColor(int roll);
// The ambience of a route entry, or null when the entry is none of the 21 known texts.
const char* ambienceOfRouteEntry(const std::string& entry);

}  // namespace scripts::ids
