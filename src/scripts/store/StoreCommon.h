#pragma once
// What the store's pieces share: their resource ids, the order state's reset, number and text forms of values,
// the page rule that puts a piece in front of or beneath the panel, the pop-in, and the dock and bank pictures
// that the store panel and the events box slide in and out.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "runtime/Value.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"

namespace orlinth {
class G;
}

namespace scripts::store {

// Behaviours
constexpr int ShopInterfaceBehavior = 10335, UpgradeButtonsBehavior = 10324, WeaponOffersBehavior = 10325;
constexpr int AccessoryOffersBehavior = 10327, UpgradeTabBehavior = 10321, WeaponTabBehavior = 10322;
constexpr int SimpleUpgradeBehavior = 10091;

// Actor types
constexpr int UpgradeStorePanel = res::actor::UpgradeStorePanel,
              UpgradeWeaponStorePanel = res::actor::UpgradeWeaponStorePanel,
              WeaponStorePanel = res::actor::WeaponStorePanel;
constexpr int StorePageTabLeft = res::actor::StorePageTabLeft, StorePageTabRight = res::actor::StorePageTabRight;
constexpr int UpgradeLevelButton1 = res::actor::UpgradeLevelButton1,
              UpgradeLevelButton2 = res::actor::UpgradeLevelButton2,
              UpgradeLevelButton3 = res::actor::UpgradeLevelButton3;
constexpr int MainWeaponLevelButton = res::actor::MainWeaponLevelButton,
              SideOfferButton1 = res::actor::SideOfferButton1, SideOfferButton2 = res::actor::SideOfferButton2,
              SideOfferButton3 = res::actor::SideOfferButton3;
constexpr int AccessoryOfferButton = res::actor::AccessoryOfferButton,
              WeaponOfferButton = res::actor::WeaponOfferButton;
// The dock column of the store, top to bottom: the action bar's nine button types (accessory slots 1 to 3, weapon
// slots 1 and 2, main weapon, eject, wait, ship properties).
inline constexpr std::array<int, 9> DockColumn = {
    res::actor::ActionBarSlot1, res::actor::ActionBarSlot2, res::actor::ActionBarSlot3,
    res::actor::ActionBarSlot4, res::actor::ActionBarSlot5, res::actor::ActionBarSlot6,
    res::actor::EjectButton,    res::actor::ActionBarSlot8, res::actor::ShipPropertiesButton};
constexpr int AccessorySlotBackdrop = res::actor::AccessorySlotBackdrop,
              WeaponSlotBackdrop = res::actor::WeaponSlotBackdrop, ClickFlash = res::actor::ClickFlash;
constexpr int BankDepositButton = res::actor::BankDepositButton, BankWithdrawButton = res::actor::BankWithdrawButton,
              RecycleButton = res::actor::RecycleButton, UpgradeSellBackdrop = res::actor::UpgradeSellBackdrop;
constexpr int WeaponListBackArrow = res::actor::WeaponListBackArrow,
              WeaponListForwardArrow = res::actor::WeaponListForwardArrow,
              AccessoryListBackArrow = res::actor::AccessoryListBackArrow;
constexpr int AccessoryListForwardArrow = res::actor::AccessoryListForwardArrow,
              JumpRadarButton = res::actor::JumpRadarButton, ComShopButton = res::actor::ComShopButton;
constexpr int PanelButtons = res::group::PanelButtons;

// Sounds
constexpr int ClickSound = res::sound::ClickSound, AlertSound = res::sound::AlertSound,
              HoverSound = res::sound::HoverSound, DeniedSound = res::sound::DeniedSound,
              BuySound = res::sound::BuySound;
constexpr int EquipSound = res::sound::EquipSound, UnlockSound = res::sound::UnlockSound,
              MenuOpenSound = res::sound::MenuOpenSound;

// Fonts
constexpr int HudFont = res::font::HudFont, EnergyValueFont = res::font::EnergyValueFont,
              HighlightFont = res::font::HighlightFont, HullValueFont = res::font::HullValueFont,
              TooltipFont = res::font::TooltipFont;
constexpr int MenuFont = res::font::MenuFont;

// The index attributes of the five weapon and five accessory offers: each names the item its place offers.
inline constexpr ga::Number WeaponOfferIndex[5] = {ga::WeapomsName0, ga::WeapomsName1, ga::WeapomsName2,
                                                   ga::WeapomsName3, ga::WeapomsName4};
inline constexpr ga::Number AccessoryOfferIndex[5] = {ga::AccessoriesName0, ga::AccessoriesName1, ga::AccessoriesName2,
                                                      ga::AccessoriesName3, ga::AccessoriesName4};

constexpr const char* StationBehavior = "JumpGate and Store";
constexpr const char* ShopInterface = "Upgrade Shop Interface";

// Plays the sound once on the channel.
void play(int sound, int channel = 6);
// A value as a number: numbers unchanged, booleans 1 or 0, texts parsed, nothing 0; never NaN or infinite.
double num(const rt::Value& v);
// A game attribute as such a number.
double attrNum(const ga::Number& a);
// A value's text: a text unchanged, numbers in their shortest form, nothing "null".
std::string textOf(const rt::Value& v);
// The text of an attribute of any kind.
std::string attrText(const ga::Attribute& a);
// A number's shortest text, whole numbers without a decimal point.
std::string numberText(double v);
// The attribute holds a number (an int or a float) that is at least the amount.
bool covers(const ga::Number& a, double amount);

// The price rules: a weapon offer's price is COST times "PriceMult" rounded up, an accessory's rounded down; an
// upgrade offer costs floor(level x base x "PriceMult"); a sale refunds half a price, rounded half up. The
// products are taken in double precision in that order.
double offerPrice(bool weapon, double cost, double mult);
double upgradePrice(double level, double base, double mult);
double refundOf(double price);

// Ends any store order: "TempBuyType" and "TempBuy" "null", "TempBuyCost" 0.
void clearOrder();
// A store panel of one of the three kinds is open (live).
bool panelOpen();

// Runs f (while the script's behaviour is enabled) whenever an actor of one of the panel types dies or is recycled.
void onPanelKilled(orlinth::Script& s, std::initializer_list<int> panels, std::function<void()> f);

// The store's page shown ("UpgradeWeapomShop" as a number).
double page();
// The page rule: on page hideAt the actor goes beneath the panel ("interface_0"), on showAt in front
// ("interface_2"); any other page leaves it.
void followPage(orlinth::Actor& a, double state, double hideAt, double showAt);
// The pieces' pop-in: scale 0.05 at once, then 1 in 0.2 s with an exponential ease-out.
void popIn(orlinth::Actor& a);

// Font measures in stage pixels (0 without the font).
double lineHeight(int font);
double textWidth(int font, const std::string& text);
// The drawing context of a drawing listener's arguments (null when there is none).
orlinth::G* drawingContext(rt::Args a);

// The picture "<ship_type><suffix>" of the data folder at the engine's scale, placed at the back of the layer at
// (x, y) and slid to (toX, toY) in 0.2 s; image and placed receive the bitmap and the placed image (null values
// when the file is missing: the panel then shows no picture).
void slideInPicture(const std::string& suffix, const char* layer, double x, double y, double toX, double toY,
                    rt::Value& image, rt::Value& placed);
void slidePicture(const rt::Value& placed, double x, double y);

// The pieces of the dock column that the store panel and the events box add 200 ms after their dock picture, owned
// by the panel's actor: the nine slots at x 498, y 17 to 289 on "interface_2", the two slot backdrops and, for a
// store with an upgrade page, the upgrade sell backdrop. A slot whose button already stands at its place (the
// station lays its own bar there) is not made twice.
void createDockPieces(orlinth::Script& panel, const orlinth::ActorPtr& owner, bool upgradeSell);
// Recycles the dock slots that createDockPieces made (none where the scene's own bar stood in the column).
void removeMadeDockSlots();
// The bank pieces 200 ms after the bank picture, owned by the panel's actor: withdraw, deposit and recycle; none
// when the panel has begun to close meanwhile (`closing` answers it then).
void createBankPieces(orlinth::Script& panel, const orlinth::ActorPtr& owner, std::function<bool()> closing);
// The offers of an events box's seller: at each place (0 to 4) a weapon or an accessory offer by the place's own
// coin, at y, on "interface_2", each offering the item its place's index attribute names in the given lists (the
// panel's five weapon lists and its accessory list).
void createEventOffers(std::initializer_list<int> places, double y, const rt::Value (&weaponLists)[5],
                       const rt::Value& accessories);

}  // namespace scripts::store
