/*
 * Runs the event panel's life: it opens out of a thin strip, fills itself with the pieces that
 * EventName asks for, and on closing shrinks back and recycles itself. init starts MenuIN, whose
 * last timer calls contents; MenuOUT raises closing_, which turns away a late contents and a
 * second MenuOUT. Pictures and offers are built by scripts::store, while the medals and the ship
 * selector are made here. The steps hang on timers, several of them derived from _TransitionTime,
 * so changing one delay can change the order of the others.
 */
#include "scripts/station/Design_350_350_EventsBoxCode.h"

#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/Flicker.h"
#include "scripts/station/StationIds.h"
#include "scripts/store/StoreCommon.h"
#include "scripts/store/StoreItems.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_350_350_EventsBoxCode;
namespace st = station;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(ga::get(ga::ShipType).toString());
  _customEvent_MenuIN();
}

void Self::_customEvent_MenuIN() {
  if (!actor) return;
  runLater(200, whileAlive(this, [this] { _customEvent_Flicker(); }), actor);
  ga::set(ga::UpgradeWeapomShop, 2);
  actor->setFilter(Script::createBrightnessFilter(100));
  // The squeeze to 1% width and 90% height takes 0.01 s, the same 10 ms the next timer waits, so
  // the growth starts from a thin strip and not from the full-size panel.
  actor->growTo(0.01, 0.9, 0.01, platform::tween::Linear::easeNone);
  runLater(10, whileAlive(this, [this] {
             if (actor) actor->growTo(1, 1, _TransitionTime, platform::tween::Expo::easeOut);
           }),
           actor);
  // _TransitionTime is in seconds for growTo and in milliseconds here: 0.4 becomes 400, so the
  // pieces appear as the growth ends.
  runLater(_TransitionTime * 1000, whileAlive(this, [this] { contents(); }), actor);
}

void Self::contents() {
  // A MenuOUT 300 ms after the opening clears the pieces at 310 ms; without the closing_ test this
  // call would come at 400 ms and build a new set on a shrinking panel.
  if (!actor || closing_) return;
  actor->clearFilters();
  if (ga::textIs(ga::EventName, "unofficial_sell")) {
    _customEvent_CreateImageDock();
    _customEvent_CreateButtonsWeapoms();
  } else if (ga::textIs(ga::EventName, "ejected_ship")) {
    _customEvent_CreateImageDock();
    _customEvent_CreateButtonsEquipament();
  } else if (ga::textIs(ga::EventName, "rank_up")) {
    _customEvent_CreateRankMedals();
  } else if (ga::textIs(ga::EventName, "eject")) {
    // The station's landing sets CanCallShip when the bank is at 0 or more or the rank is at least
    // 5; without it, or in another scene, this event adds no pieces.
    if (Script::getCurrentSceneName() == st::StationSceneName && ga::isTrue(ga::CanCallShip))
      _customEvent_CreateShipSelector();
  }
}

void Self::_customEvent_MenuOUT() {
  if (!actor || closing_) return;
  // closing_ is never lowered again in this class, so one panel closes once.
  closing_ = true;
  _customEvent_Flicker();
  runLater(10, whileAlive(this, [this] {
             _customEvent_KillButtons();
             if (actor) actor->setFilter(Script::createBrightnessFilter(100));
             // In contents just these two events bring the dock in, so for the others there is no
             // picture to slide out.
             if (ga::textIs(ga::EventName, "unofficial_sell") || ga::textIs(ga::EventName, "ejected_ship"))
               _customEvent_MoveImageDock();
           }),
           actor);
  actor->growTo(0.01, 0.8, _TransitionTime, platform::tween::Expo::easeOut);
  runLater(_TransitionTime * 1000, whileAlive(this, [this] {
             if (actor && actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

void Self::_customEvent_KillButtons() {
  const bool station = Script::getCurrentSceneName() == st::StationSceneName;
  // An order of the seller's offers still pending would keep the store refused: it ends with the dialog.
  if (station && !ga::textIs(ga::TempBuyType, "null")) scripts::store::clearOrder();
  forLiveMembers(st::PanelButtons, [station](const ActorPtr& a) {
    if (!a->isAlive()) return;
    // Outside the station a piece must carry a boolean true to be removed: a missing value or a
    // number 1 leaves it standing. In the station the value does not matter.
    const rt::Value deletable = a->getActorValue("deletable");
    if (station || (deletable.isBool() && deletable.boolValue())) Script::recycleActor(a);
  });
  scripts::store::removeMadeDockSlots();
}

void Self::_customEvent_CreateImageDock() {
  // The call fills both fields itself, so propertyChanged follows by hand instead of through put.
  // The picture enters from x 545 to 480, and MoveImageDock sends it back to 545.
  scripts::store::slideInPicture("_Dock.png", "interface_1", 545, 0, 480, 0, _DockImage, _DockInstance);
  propertyChanged("_DockImage", _DockImage);
  propertyChanged("_DockInstance", _DockInstance);
  scripts::store::createDockPieces(*this, actor, false);
}

void Self::_customEvent_MoveImageDock() { scripts::store::slidePicture(_DockInstance, 545, 0); }

void Self::_customEvent_CreateBank() {
  scripts::store::slideInPicture("_Bank.png", "interface_1", -190, 54, -10, 54, _BankShopImage, _BankShopInstance);
  propertyChanged("_BankShopImage", _BankShopImage);
  propertyChanged("_BankShopInstance", _BankShopInstance);
  scripts::store::createBankPieces(*this, actor, [this] { return closing_; });
}

void Self::_customEvent_MoveBank() { scripts::store::slidePicture(_BankShopInstance, -190, 54); }

void Self::_customEvent_Flicker() { routes::flicker(*this); }

void Self::_customEvent_CreateButtonsWeapoms() {
  put(_LayerName, "_LayerName", std::string("interface_2"));
  const rt::Value lists[5] = {_WeapomsNameEMP, _WeapomsNameHULL, _WeapomsNamePIERCE, _WeapomsNameTOXIC, _WeapomsName};
  scripts::store::createEventOffers({0, 1, 2, 3, 4}, _EventButtonsY, lists, _AccessoriesNames);
}

void Self::_customEvent_CreateButtonsEquipament() {
  put(_LayerName, "_LayerName", std::string("interface_2"));
  const rt::Value lists[5] = {_WeapomsNameEMP, _WeapomsNameHULL, _WeapomsNamePIERCE, _WeapomsNameTOXIC, _WeapomsName};
  scripts::store::createEventOffers({0, 2, 4}, _EventButtonsY, lists, _AccessoriesNames);
}

void Self::_customEvent_CreateRankMedals() {
  // Left to right the medals take ranks 1 to 5: x 128 is rank 1, x 384 rank 5. One that cannot be
  // created is skipped and the others keep their numbers.
  const double xs[] = {128, 189, 256, 324, 384};
  for (int i = 0; i < 5; ++i)
    if (ActorPtr medal = createOnLayer(st::RankMedal, xs[i], _EventButtonsY, "interface_2"))
      medal->setActorValue("rank", i + 1);
}

void Self::_customEvent_CreateShipSelector() {
  // Reset first because unlocked adds to it; a second call would otherwise count the same ships
  // again.
  put(_UnlockedShips, "_UnlockedShips", 0.0);
  put(_EventButtonsY, "_EventButtonsY", 120.0);
  // The rescue row's buttons and switch are the rescue's own actor types: without them the row stays empty.
  const bool row = Script::getActorType(st::RescueShipButton) != nullptr;
  const auto button = [this, row](double x, const char* type) {
    if (!row) return;
    if (ActorPtr b = createOnLayer(st::RescueShipButton, x, _EventButtonsY, "interface_2")) b->setActorValue("ship_type", type);
  };
  // Tests a flag and counts it in one go, so a flag should be passed once per row.
  const auto unlocked = [this](const ga::Flag& flag) {
    if (!ga::isTrue(flag)) return false;
    put(_UnlockedShips, "_UnlockedShips", _UnlockedShips + 1);
    return true;
  };
  button(130, "balista");
  button(212, unlocked(ga::UnlockedDagger) ? "dagger" : "shield");
  button(286, "hammer");
  button(364, unlocked(ga::UnlockedStaff) ? "staff" : "sword");
  // Called for the count alone, as this ship has no button in the row. With Dagger and Knight
  // unlocked the row reads balista, dagger, hammer, sword, the count is 2 and the chooser can
  // appear.
  unlocked(ga::UnlockedKnight);
  if (_UnlockedShips >= 1 && Script::getActorType(st::RescueShipChooser))
    createOnLayer(st::RescueShipChooser, 216, 163, "interface_2");
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Transition Time", &Self::_TransitionTime, "number", 0.4)
      .attr("Dock Image", &Self::_DockImage, "image")
      .attr("Dock Instance", &Self::_DockInstance, "imageinstance");
  routes::declareFlicker(c, 0.03)
      .attr("Bank Shop Image", &Self::_BankShopImage, "image")
      .attr("Bank Shop Instance", &Self::_BankShopInstance, "imageinstance")
      .attrAs("Layer Name Weapom", "_LayerName", &Self::_LayerName, "text", rt::Value("interface_0"))
      .attr("Weapoms Name EMP", &Self::_WeapomsNameEMP, "list", store::nameList(store::WeaponNamesEMP))
      .attr("Weapoms Name HULL", &Self::_WeapomsNameHULL, "list", store::nameList(store::WeaponNamesHULL))
      .attr("Weapoms Name PIERCE", &Self::_WeapomsNamePIERCE, "list", store::nameList(store::WeaponNamesPIERCE))
      .attr("Weapoms Name TOXIC", &Self::_WeapomsNameTOXIC, "list", store::nameList(store::WeaponNamesTOXIC))
      .attr("Weapoms Name", &Self::_WeapomsName, "list", store::nameList(store::WeaponNamesAll))
      .attr("Accessories Names", &Self::_AccessoriesNames, "list", store::nameList(store::AccessoryNames))
      .attr("Event Buttons Y", &Self::_EventButtonsY, "number", 128.0)
      .attr("Unlocked Ships", &Self::_UnlockedShips, "number", 0.0)
      .event("MenuIN", &Self::_customEvent_MenuIN)
      .event("MenuOUT", &Self::_customEvent_MenuOUT)
      .event("KillButtons", &Self::_customEvent_KillButtons)
      .event("CreateRankMedals", &Self::_customEvent_CreateRankMedals)
      .event("CreateShipSelector", &Self::_customEvent_CreateShipSelector)
      .event("CreateImageDock", &Self::_customEvent_CreateImageDock)
      .event("MoveImageDock", &Self::_customEvent_MoveImageDock)
      .event("CreateButtonsWeapoms", &Self::_customEvent_CreateButtonsWeapoms)
      .event("CreateButtonsEquipament", &Self::_customEvent_CreateButtonsEquipament)
      .event("CreateBank", &Self::_customEvent_CreateBank)
      .event("MoveBank", &Self::_customEvent_MoveBank)
      .event("Flicker", &Self::_customEvent_Flicker);
}

}  // namespace scripts
