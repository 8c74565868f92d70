#pragma once
// The station scene's resource ids (behaviours, actor types, groups, fonts, sounds, scenes) and its small fixed
// tables: prices by rank, background colours, the mothership's move by difficulty and the landing shop by entry.
#include <string>

#include "runtime/Value.h"

namespace scripts::station {

// Behaviours
constexpr int StationBehavior = 10354, EventsBoxBehavior = 10350;

// Groups
constexpr int PanelButtons = 11;

// Fonts
constexpr int HudFont = 42, EnergyValueFont = 132, HighlightFont = 133, HullValueFont = 134, TooltipFont = 593;

// Sounds
constexpr int ClickSound = 97, DeniedSound = 574, BuySound = 584, EquipSound = 585, MenuOpenSound = 623;
constexpr int ScrapSound = 628, BossMoveSound = 631, HullAlarmSound = 661, ShipExplosionSound = 662;
constexpr int TrapBlastSound = 663, GetOutSound = 695, AlertSound = 99;

// Scenes
constexpr int CombatScene = 0, StationScene = 1, DiedScene = 3;
constexpr const char* StationSceneName = "JumpGate Store Scene";

// Actor types
constexpr int ShopMarker = 90, JumpRadarButton = 143, FtlJumpEffect = 426, DockShip = 524, ComShopButton = 526;
constexpr int AmbientBackdropA = 640, AmbientBackdropB = 642, AmbientBackdropC = 644, AmbientBackdropD = 646;
constexpr int AmbientBackdropE = 648, AmbientMeteorA = 679, AmbientMeteorB = 681, AmbientWreckA = 683;
constexpr int AmbientWreckB = 685, AmbientWreckC = 687, AmbientNebula = 689;
constexpr int FlickerOverlay = 636, EventsBoxPanel = 652, EventsBoxText = 654, AnswerButtonOne = 656;
constexpr int AnswerButtonZero = 658, RankMedal = 664, RescueShipButton = 693, ShipExitEffect = 696;
constexpr int RescueShip = 702, StormCloudOut = 739, HullNoticeLabel = 800, NoticeLabel = 804;
constexpr int ScrapNoticeLabel = 806, ShipOptionsButton = 842, SavedIcon = 850, JumpFlash = 871;
constexpr int RescueShipChooser = 1038, ScrapPaidSign = 1060, LossSign = 1062, ScrapSign = 1064;
constexpr int ReputationSign = 1066, HullFullSign = 1074;
constexpr int AccessoryOfferButton = 562, WeaponOfferButton = 564, RecycleButton = 608;

// "PriceMult" of a rank: 1.5, 1.3, 1.1, 0.9, then 0.7 from rank 5 on; 0 for a rank below 1 or not a number.
double priceOfRank(const rt::Value& rank);
// The station's background colour of a roll 0 to 3 (0 outside).
int backgroundColor(int roll);
// The amount one mothership move adds to "Distance To BOSS" at a difficulty level; -1 keeps the held value.
double bossMoveValueOf(const rt::Value& level);
// "Landing Shop Type" of a route entry: "UpgradeWeapom", "Upgrade", "Weapom" or "null".
std::string shopOfRouteEntry(const rt::Value& entry);

}  // namespace scripts::station
