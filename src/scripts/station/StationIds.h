#pragma once
// The station scene's resource ids (actor types, groups, fonts, sounds, scenes) and its small fixed
// tables: prices by rank, background colours, the mothership's move by difficulty and the landing shop by entry.
#include <string>

#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts::station {

// Groups
constexpr int PanelButtons = res::group::PanelButtons;

// Fonts
constexpr int HudFont = res::font::HudFont, EnergyValueFont = res::font::EnergyValueFont,
              HighlightFont = res::font::HighlightFont, HullValueFont = res::font::HullValueFont,
              TooltipFont = res::font::TooltipFont;

// Sounds
constexpr int ClickSound = res::sound::ClickSound, DeniedSound = res::sound::DeniedSound,
              BuySound = res::sound::BuySound, EquipSound = res::sound::EquipSound,
              MenuOpenSound = res::sound::MenuOpenSound;
constexpr int ScrapSound = res::sound::ScrapSound, BossMoveSound = res::sound::DistanceSound,
              HullAlarmSound = res::sound::HullAlarmSound, ShipExplosionSound = res::sound::ShipExplosionSound;
constexpr int GetOutSound = res::sound::EjectSound, AlertSound = res::sound::AlertSound,
              TrapBlastSound = res::sound::TrapBlastSound;

// Scenes
constexpr int CombatScene = res::scene::CombatScene, StationScene = res::scene::JumpGateStoreScene,
              DiedScene = res::scene::Died;
constexpr const char* StationSceneName = "JumpGate Store Scene";

// Actor types
constexpr int ShopMarker = res::actor::ShopMarker, JumpRadarButton = res::actor::JumpRadarButton,
              FtlJumpEffect = res::actor::FtlJumpEffect, DockShip = res::actor::DockShip,
              ComShopButton = res::actor::ComShopButton;
constexpr int AmbientBackdropA = res::actor::AmbientBackdropA, AmbientBackdropB = res::actor::AmbientBackdropB,
              AmbientBackdropC = res::actor::AmbientBackdropC, AmbientBackdropD = res::actor::AmbientBackdropD;
constexpr int AmbientBackdropE = res::actor::AmbientBackdropE, AmbientMeteorA = res::actor::AmbientMeteorA,
              AmbientMeteorB = res::actor::AmbientMeteorB, AmbientWreckA = res::actor::AmbientWreckA;
constexpr int AmbientWreckB = res::actor::AmbientWreckB, AmbientWreckC = res::actor::AmbientWreckC,
              AmbientNebula = res::actor::AmbientNebula;
constexpr int FlickerOverlay = res::actor::FlickerOverlay, EventsBoxPanel = res::actor::EventsBoxPanel,
              EventsBoxText = res::actor::EventsBoxText, AnswerButtonOne = res::actor::AnswerButtonOne;
constexpr int AnswerButtonZero = res::actor::AnswerButtonZero, RankMedal = res::actor::RankMedal,
              RescueShipButton = res::actor::RescueShipButton, ShipExitEffect = res::actor::ShipExitEffect;
constexpr int RescueShip = res::actor::RescueShip, StormCloudOut = res::actor::StormCloudOut,
              HullNoticeLabel = res::actor::HullNoticeLabel, NoticeLabel = res::actor::NoticeLabel;
constexpr int ScrapNoticeLabel = res::actor::ScrapNoticeLabel, ShipOptionsButton = res::actor::ShipOptionsButton,
              SavedIcon = res::actor::SavedIcon, JumpFlash = res::actor::JumpFlash;
constexpr int RescueShipChooser = res::actor::RescueShipChooser, ScrapPaidSign = res::actor::ScrapPaidSign,
              LossSign = res::actor::LossSign, ScrapSign = res::actor::ScrapSign;
constexpr int ReputationSign = res::actor::ReputationSign, HullFullSign = res::actor::HullFullSign;
constexpr int AccessoryOfferButton = res::actor::AccessoryOfferButton,
              WeaponOfferButton = res::actor::WeaponOfferButton, RecycleButton = res::actor::RecycleButton;

// "PriceMult" of a rank: 1.5, 1.3, 1.1, 0.9, then 0.7 from rank 5 on; 0 for a rank below 1 or not a number.
double priceOfRank(const rt::Value& rank);
// The station's background colour of a roll 0 to 3 (0 outside).
int backgroundColor(int roll);
// The amount one mothership move adds to "Distance To BOSS" at a difficulty level; -1 keeps the held value.
double bossMoveValueOf(const rt::Value& level);
// "Landing Shop Type" of a route entry: "UpgradeWeapom", "Upgrade", "Weapom" or "null".
std::string shopOfRouteEntry(const rt::Value& entry);

}  // namespace scripts::station
