#pragma once
// The combat board's resource ids (actor types, groups, fonts, sounds) and its fixed tables: the ship types with
// their placement offsets and colours, the background colours and the route entries' ambiences.
#include <string>

#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts::ids {

// Groups (0, the players, is the engine's own group, not one of game.xml)
constexpr int PlayerGroup = 0, EnemyShips = res::group::EnemyShips, EnemyShots = res::group::EnemyShots,
              Explosions = res::group::Explosions, EnergyPickups = res::group::EnergyPickups,
              ScrapPickups = res::group::ScrapPickups;

// Fonts and sounds
constexpr int HudFont = res::font::HudFont, EnergyValueFont = res::font::EnergyValueFont,
              HighlightFont = res::font::HighlightFont, HullValueFont = res::font::HullValueFont,
              TooltipFont = res::font::TooltipFont;
constexpr int ActionBarFont = res::font::ActionBarFont, ReportFont = res::font::ReportFont,
              ScanDangerFont = res::font::ScanDangerFont;
constexpr int AlertSound = res::sound::AlertSound, JumpStartSound = res::sound::JumpStartSound,
              NewTurnSound = res::sound::NewTurnSound, HyperJumpSound = res::sound::HyperJumpSound,
              MoveSound = res::sound::MoveSound;
constexpr int HoverSound = res::sound::HoverSound, UnlockSound = res::sound::UnlockSound,
              HullAlarmSound = res::sound::HullAlarmSound, LastActionSound = res::sound::LastActionSound;

// Scenes
constexpr int CombatScene = res::scene::CombatScene, StationScene = res::scene::JumpGateStoreScene,
              DiedScene = res::scene::Died, WonScene = res::scene::WONEnd, TutorialScene = res::scene::Tutorial,
              TutorialEndScene = res::scene::TutorialEND;

// Actor types of the set-up
constexpr int PirateDrone = res::actor::PirateDrone, SpaceMine = res::actor::SpaceMine;
constexpr int MeteorHazardA = res::actor::MeteorHazardA, MeteorHazardB = res::actor::MeteorHazardB,
              EnergyOrb = res::actor::EnergyOrb, ScrapWreck = res::actor::ScrapWreck,
              TrainingEnemy = res::actor::TrainingEnemy;
constexpr int BoardTile = res::actor::BoardTile, ScrapParticle = res::actor::ScrapParticle;
constexpr int BalistaShip = res::actor::BalistaShip, DaggerShip = res::actor::DaggerShip,
              HammerShip = res::actor::HammerShip, StaffShip = res::actor::StaffShip;
constexpr int KnightShip = res::actor::KnightShip, ShieldShip = res::actor::ShieldShip,
              SwordShip = res::actor::SwordShip;
constexpr int BarrierShipH = res::actor::BarrierShipH, BarrierShipV = res::actor::BarrierShipV,
              BarrierShipHV = res::actor::BarrierShipHV, BoardDangerB = res::actor::BoardDangerB,
              BoardDangerC = res::actor::BoardDangerC;
constexpr int FinalBossEscortA = res::actor::FinalBossEscortA, FinalBossEscortB = res::actor::FinalBossEscortB;
constexpr int MeteorBackdropA = res::actor::MeteorBackdropA, MeteorBackdropB = res::actor::MeteorBackdropB,
              MeteorBackdropC = res::actor::MeteorBackdropC;
constexpr int WreckBackdropA = res::actor::WreckBackdropA, WreckBackdropB = res::actor::WreckBackdropB,
              WreckBackdropC = res::actor::WreckBackdropC;
constexpr int StormCloudA = res::actor::StormCloudA, StormCloudB = res::actor::StormCloudB,
              WindIndicator = res::actor::WindIndicator;
constexpr int ReputationTip = res::actor::ReputationTip, ReputationReadout = res::actor::ReputationReadout,
              BannerLabel = res::actor::BannerLabel;
constexpr int BossEngine = res::actor::BossEngine, BossSprite = res::actor::BossSprite,
              FinalBossBackdrop = res::actor::FinalBossBackdrop, BossBattery = res::actor::BossBattery;
constexpr int HullNoticeLabel = res::actor::HullNoticeLabel, NoticeLabel = res::actor::NoticeLabel,
              EnergyNoticeLabel = res::actor::EnergyNoticeLabel, ResetTrainingButton = res::actor::ResetTrainingButton;
constexpr int EjectButton = res::actor::EjectButton, EventsBoxPanel = res::actor::EventsBoxPanel,
              EjectCountdown = res::actor::EjectCountdown, DangerSensor = res::actor::DangerSensor;
constexpr int TrainingAlertMarker = res::actor::TrainingAlertMarker, FtlJumpEffect = res::actor::FtlJumpEffect,
              BigExplosion = res::actor::BigExplosion;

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
