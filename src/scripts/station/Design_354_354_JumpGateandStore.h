#pragma once
// "JumpGate and Store": the controller behaviour of the jump-gate station (scene 1). One instance per landing holds
// the landing's state: prices, the mothership's pursuit counter, the HUD's display counters and fonts, the backdrop,
// the pending event and its dialog, the answers, the ejection and the save. What must outlive the landing lives in
// game attributes.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Value.h"

namespace scripts {

class Design_354_354_JumpGateandStore : public orlinth::SceneScriptOf<Design_354_354_JumpGateandStore> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_354_354_JumpGateandStore";
  static constexpr const char* NAME = "JumpGate and Store";
  static constexpr int BEHAVIOR_ID = 10354;
  using ActorTypePtr = std::shared_ptr<orlinth::ActorType>;
  using FontPtr = std::shared_ptr<orlinth::Font>;

  // ---- attributes, in declaration order ----
  rt::ListPtr _AccessoriesNames, _WeapomsNameEMP, _WeapomsNameHULL, _WeapomsNamePIERCE, _WeapomsNameTOXIC,
      _WeapomsName;
  rt::Value _Bloom;
  double _BossMoveValue = 1, _BossMoveThreshold = 4, _BossMove = 0;
  rt::ListPtr _JumpPointListLocal;
  double _RandomColor = 0;
  int _BackgroundColor = 0;
  double _bg0velocity = 0, _bg0velocityDefaut = 0, _bg1velocity = 0, _bg1velocityDefaut = 0;
  double _EventTimer = 2, _RandomEvent = 0, _ExtraEvents = 0, _TotalNormalEvents = 9, _StockEventNumber = 0;
  bool _Explosionflash = false;
  double _StockANumber = 0, _StormX = 0, _StormY = 0;
  bool _BlinkHULL = false, _BlinkEMP = false;
  FontPtr _FontHULL, _FontEMP;
  bool _BlinkBank = false;
  FontPtr _FontBank;
  double _EventQuestionX = 122, _EventQuestionY = 110, _EventA01X = 109, _EventA0Y = 176, _EventA1Y = 194;
  double _NotReputationX = 334, _NotReputationY = 10, _NotScrapX = 116, _NotScrapY = 312, _NotHULLX = 332,
         _NotHULLY = 312;
  ActorTypePtr _NOTHULL, _NOTREPUTATION, _NOTSCRAP;
  bool _ManualCreated = false;
  std::string _EventMessage1, _EventMessage2, _EventMessage3, _EventMessage4;
  double _DisplayScrap = 0, _DisplayScrapBank = 0, _DisplayReputation = 0;

  // ---- the landing ----
  void init() override;
  void forwardMessage(const std::string&) override {}

  // ---- custom events, in declaration order ----
  void _customEvent_save();
  void _customEvent_AmbientType();
  void _customEvent_ApplyShaders();
  void _customEvent_LowBloom();
  void _customEvent_HiBloom();
  void _customEvent_StormCloudOut();
  void _customEvent_RankPrice();
  void _customEvent_BossMove();
  void _customEvent_AccessoriesWeapom_names();
  void _customEvent_Passive_Accessories();
  void _customEvent_CreateManual();
  void _customEvent_CloseManual();
  void _customEvent_CreateAmbient();
  void _customEvent_storm_ambient();
  void _customEvent_RandomColor();
  void _customEvent_SetEvent();
  void _customEvent_CloseEvent();
  void _customEvent_CreateEventBox();
  void _customEvent_intro_event();
  void _customEvent_intro_A_zero();
  void _customEvent_intro_event_bets();
  void _customEvent_introBets_A();
  void _customEvent_bet_creator();
  void _customEvent_SOS_Event();
  void _customEvent_SOS_A_zero();
  void _customEvent_SOS_A_one();
  void _customEvent_unsignal_Event();
  void _customEvent_unsignal_A_zero();
  void _customEvent_unsignal_A_one();
  void _customEvent_shop_Event();
  void _customEvent_shop_A_zero();
  void _customEvent_Eject_Event();
  void _customEvent_eject_A_zero();
  void _customEvent_eject_A_one();
  void _customEvent_GetOut_Ship();
  void _customEvent_CleanShip();

  // Sets an attribute by field name and announces it.
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }

  // ---- the read-outs a change sign comes to rest at ----
  enum class Readout { Reputation, Scrap, Hull };
  // A change sign of the type made on "interface_2" beside the read-out and slid to its rest in the seconds.
  void sign(int type, Readout readout, double seconds);

  // ---- bodies of the landing's tasks and listeners ----
  void drawHud(rt::Args drawing);
  void updateBlinkFlags();
  void countDisplays();
  void blinkFonts();
  void clockTick();
  void lowHullNotices();
  void escapePressed();
  // The developer's way on to the next combat while the station has no radar (FD_STATION_JUMP=1, key J).
  static bool developerJumpEnabled();
  static void developerJump();

  // A dialog was answered and is closing: further answers are ignored until the next dialog opens.
  bool answered() const { return closing_; }

  // The text steps of the dialogs (run 400 ms after the box opens): the question and the answers, by "Event Name".
  void sosText();
  void unsignalText();
  void shopText();
  void introText(bool bets);
  void ejectText();

private:
  bool closing_ = false;  // from an answer's close until the next events box opens
  void registerListeners();
  void landingShop();
  // The first answer at ("Event A01 X", firstY), by default "Event A0 Y"; the second at "Event A1 Y".
  void openDialog(const std::string& question, const std::string& first, const std::string& second);
  void openDialog(const std::string& question, const std::string& first, const std::string& second, double firstY);
  void scheduleText(void (Design_354_354_JumpGateandStore::*step)());
  void trapDeath();
  void bankruptcy();
  void renewShip();
  void backdrop();
};

}  // namespace scripts
