// "Upgrade Shop Interface", its life: creation, opening, closing, the flicker, the dock and bank pictures and the
// clearing of the pieces. The two pages and the carousels are in Design_335_335_UpgradeShopInterfacePages.cpp.
#include "scripts/store/Design_335_335_UpgradeShopInterface.h"

#include "platform/tween/Easing.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/Flicker.h"
#include "scripts/store/StoreCommon.h"
#include "scripts/store/StoreItems.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_335_335_UpgradeShopInterface;
namespace tw = platform::tween;
using namespace store;

// The picture depends on both the ship type and the page: a "dagger" on page 2 shows
// "dagger_Shop2".
std::string Self::panelAnimation() const {
  return attrText(ga::ShipType) + "_Shop" + numberText(_StateNumber);
}

// Sets the starting offers and page before the panel gets its animation and starts to open, since
// the pieces created later read these attributes.
void Self::init() {
  if (ga::textIs(ga::GameMODE, "bets")) {
    // Weapon slots each have a list of their own and can all start at item 0. The accessory slots
    // share one list, so slot k starts at item k and the five offers differ.
    for (int k = 0; k < 5; ++k) {
      ga::set(WeaponOfferIndex[k], 0);
      ga::set(AccessoryOfferIndex[k], k);
    }
  }
  // The landing's shop type chooses the first page: 1 for upgrades, 2 for weapons. With another
  // type the attribute keeps its value.
  const std::string shop = attrText(ga::LandingShopType);
  if (shop == "Upgrade" || shop == "UpgradeWeapom") ga::set(ga::UpgradeWeapomShop, 1);
  else if (shop == "Weapom") ga::set(ga::UpgradeWeapomShop, 2);
  // "No order" is the text "null", not an empty string; _customEvent_KillButtons compares with the
  // same word.
  ga::set(ga::TempBuy, "null");
  // The flicker time is shared out over one part more than there are flickers: 0.2 s with 3
  // flickers gives 0.05 s each.
  put(_FlickerLength, "_FlickerLength", _FlickerTime / (1 + _NumberofFlickers));
  actor->setAnimation(panelAnimation());
  _customEvent_MenuIN();
  if (!_IsUpgradeShop) {
    createOnLayer(StorePageTabLeft, 86, 38, "interface_2");
    createOnLayer(StorePageTabRight, 255, 38, "interface_2");
  }
  // The page is read again on every update and the animation set on every drawing, so a page
  // change made elsewhere reaches the panel without an event.
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { put(_StateNumber, "_StateNumber", page()); }));
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           if (actor) actor->setAnimation(panelAnimation());
                         }));
}

// Opens the panel in timed steps: it shrinks at once to almost nothing, starts to grow after 20
// ms, flickers and brings in the dock at 200 ms, and gets its offers and bank when the transition
// time is over (400 ms at the default 0.4 s).
void Self::_customEvent_MenuIN() {
  runLater(200, whileAlive(this, [this] {
             _customEvent_Flicker();
             _customEvent_CreateImageDock();
           }),
           actor);
  routes::flash(*actor);
  actor->growTo(0.01, 0.9, 0.01, tw::Linear::easeNone);
  // The delay lets the 0.01 s shrink finish first, so that the growth starts from the small size.
  // A panel that is already closing must not grow again.
  runLater(20, whileAlive(this, [this] {
             if (actor && !closing_) actor->growTo(1, 1, _TransitionTime, tw::Expo::easeOut);
           }),
           actor);
  // The closing check matters here: pieces created after _customEvent_KillButtons has run would be
  // left behind when the panel goes. The transition time is in seconds and the delay in
  // milliseconds, hence the factor 1000.
  runLater(1000 * _TransitionTime, whileAlive(this, [this] {
             if (!actor || closing_) return;
             actor->clearFilters();
             _customEvent_CreateButtonsUpgrade();
             _customEvent_CreateButtonsWeapoms();
             _customEvent_CreateBank();
           }),
           actor);
  ga::set(ga::AchShoppingTimeBool, true);
}

// Closes the store once; closing_ is never set back, so a second call does nothing. The save
// request goes out first, the pieces are cleared 10 ms later, and the panel itself is recycled
// when its shrinking is over.
void Self::_customEvent_MenuOUT() {
  if (closing_) return;
  closing_ = true;
  _customEvent_Flicker();
  Script::sayToScene(StationBehavior, "_customEvent_save");
  runLater(10, whileAlive(this, [this] {
             _customEvent_KillButtons();
             if (actor) routes::flash(*actor);
             _customEvent_MoveImageDock();
             _customEvent_MoveBank();
           }),
           actor);
  if (!ga::textIs(ga::GameMODE, "bets")) {
    bool filled = true;
    // The achievement needs all three accessory slots and both weapon slots in use; a single slot
    // that still holds "null" stops it.
    for (const ga::Text& slot : {ga::AccessoriesButton1, ga::AccessoriesButton2, ga::AccessoriesButton3,
                                 ga::WeapomsButton1, ga::WeapomsButton2})
      filled = filled && !ga::textIs(slot, "null");
    if (filled) Script::shoutToScene(Design_536_536_achievements::ach_equip_all);
    // The number test comes first, so an attribute without a number counts as not reached.
    const auto atLeast = [](const ga::Number& name, double v) { return ga::isNumber(name) && ga::number(name) >= v; };
    if (atLeast(ga::ShipHullMAX, 4) && atLeast(ga::ShipBatteries, 4) && atLeast(ga::ShipEngines, 3) &&
        atLeast(ga::ShipBasicAttack, 2))
      Script::shoutToScene(Design_536_536_achievements::ach_complete_upgrades);
  }
  actor->growTo(0.01, 0.8, _TransitionTime, tw::Expo::easeOut);
  // The panel may have been recycled by something else during the shrinking, so it is checked
  // again before it is recycled here.
  runLater(1000 * _TransitionTime, whileAlive(this, [this] {
             if (actor && actor->isAlive()) recycleActor(actor);
           }),
           actor);
  ga::set(ga::AchShoppingTimeBool, false);
}

// The picture slides in from x 545 to 480, and _customEvent_MoveImageDock sends it back to 545.
// This runs 200 ms after opening, when the store may already be closing; then the pieces on the
// dock are not created.
void Self::_customEvent_CreateImageDock() {
  slideInPicture("_Dock.png", "interface_1", 545, 0, 480, 0, _DockImage, _DockInstance);
  // slideInPicture fills the two fields directly, without put, so their change is reported here by
  // hand.
  propertyChanged("_DockImage", _DockImage);
  propertyChanged("_DockInstance", _DockInstance);
  const std::string shop = attrText(ga::LandingShopType);
  if (!closing_) createDockPieces(*this, actor, shop == "Upgrade" || shop == "UpgradeWeapom");
}

void Self::_customEvent_MoveImageDock() { slidePicture(_DockInstance, 545, 0); }

void Self::_customEvent_CreateBank() {
  slideInPicture("_Bank.png", "interface_1", -190, 54, -10, 54, _BankShopImage, _BankShopInstance);
  propertyChanged("_BankShopImage", _BankShopImage);
  propertyChanged("_BankShopInstance", _BankShopInstance);
  // The bank pieces get a function and not the present value of closing_, so they can ask about it
  // at a later moment.
  createBankPieces(*this, actor, [this] { return closing_; });
}

void Self::_customEvent_MoveBank() { slidePicture(_BankShopInstance, -190, 54); }

// Removes what the pages and the dock added, and ends an order that is still open. The dock and
// bank pictures are not touched here; they slide out by their own events.
void Self::_customEvent_KillButtons() {
  // An order still pending when the store closes would keep every later press refused: it ends with the store.
  if (!ga::textIs(ga::TempBuyType, "null") || !ga::textIs(ga::TempBuy, "null")) clearOrder();
  forLiveMembers(PanelButtons, [](const ActorPtr& a) {
    if (a->isAlive()) Script::recycleActor(a);
  });
  removeMadeDockSlots();
}

void Self::_customEvent_Flicker() { routes::flicker(*this); }

// attrAs is used where the field name can't be derived from the title: "Layer Name Weapom" is
// stored as _LayerName.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(ShopInterfaceBehavior, Self::NAME)
      .attr("State Number", &Self::_StateNumber, "number", 1.0)
      .attrAs("Is Upgrade Shop Only?", "_IsUpgradeShop", &Self::_IsUpgradeShop, "boolean", false)
      .attr("Transition Time", &Self::_TransitionTime, "number", 0.4)
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Stop", &Self::_Stop, "boolean", false)
      .attr("Flicker Time", &Self::_FlickerTime, "number", 0.2)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.0)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Number of Flickers", &Self::_NumberofFlickers, "number", 3.0)
      .attrAs("Layer Name Weapom", "_LayerName", &Self::_LayerName, "text", rt::Value("interface_0"))
      .attr("Layer Name Upgrade", &Self::_LayerNameUpgrade, "text", rt::Value("interface_2"))
      .attr("Accessories Names", &Self::_AccessoriesNames, "list", nameList(AccessoryNames))
      .attr("Dock Image", &Self::_DockImage, "image")
      .attr("Dock Instance", &Self::_DockInstance, "imageinstance")
      .attr("Weapoms Name EMP", &Self::_WeapomsNameEMP, "list", nameList(WeaponNamesEMP))
      .attr("Weapoms Name HULL", &Self::_WeapomsNameHULL, "list", nameList(WeaponNamesHULL))
      .attr("Weapoms Name PIERCE", &Self::_WeapomsNamePIERCE, "list", nameList(WeaponNamesPIERCE))
      .attr("Weapoms Name TOXIC", &Self::_WeapomsNameTOXIC, "list", nameList(WeaponNamesTOXIC))
      .attr("Weapoms Name", &Self::_WeapomsName, "list", nameList(WeaponNamesAll))
      .attr("Bank Shop Image", &Self::_BankShopImage, "image")
      .attr("Bank Shop Instance", &Self::_BankShopInstance, "imageinstance");
}

}  // namespace scripts
