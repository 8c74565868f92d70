#pragma once
// "Pirates Ships": the behaviour of every enemy that acts in turns. It owns the ship's whole state as attributes:
// life and shield, energy, status effects, its action programme with the attack preview, and the moves, turns,
// jumps, spawns, barriers and shots the programme names, the damage it takes and what it does when it dies.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/actor/ActorType.h"
#include "platform/display/BitmapData.h"
#include "runtime/Value.h"

namespace scripts {

class Design_43_43_PiratesShips : public orlinth::ActorScriptOf<Design_43_43_PiratesShips> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_43_43_PiratesShips";
  static constexpr const char* NAME = "Pirates Ships";
  static constexpr int BEHAVIOR_ID = 43;
  using Registered::Registered;
  using ActorTypePtr = std::shared_ptr<orlinth::ActorType>;
  using ImagePtr = std::shared_ptr<platform::BitmapData>;
  using InstancePtr = std::shared_ptr<orlinth::BitmapWrapper>;

  // ---- attributes, in declaration order ----
  double _Life = 3, _maxlife = 0, _velocity = 1, _StepTurns = 2, _CountTurnSteps = 0;
  rt::MapPtr _Actions;
  double _onlyhitonce = 0;
  bool _RandomTurnSteps = false;
  double _PirateRotation = 0;
  bool _HaveShield = false;
  std::string _RotationStartState = "down";
  double _shieldbroken = 1;
  orlinth::ActorPtr _PlayerShip;
  double _DistanceX = 0, _DistanceY = 0, _Facing = 90;
  bool _HaveScanner = false;
  double _RandomMove = 0;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  ActorTypePtr _BulletTYPE1, _BulletTYPE2, _BulletType3;
  std::string _BeforeDie = "die";
  ActorTypePtr _BeforeDieSpawnActor;
  double _RandomNumberPlease = 0, _PirateEnergy = 1, _PirateEnergyCAP = 1;
  ActorTypePtr _PortalGateActor;
  double _ZERO = 0;
  rt::MapPtr _DamageState2;
  bool _IsaMine = false;
  ActorTypePtr _ExplosiveSprite;
  double _PirateDamage = 0;
  std::string _DamageType = "hull";
  double _TurretScanRotation = 0, _DistanceRotationX = 0, _DistanceRotationY = 0;
  double _BulletXPosition = 0, _BulletYPosition = 0, _velocitydefaut = 1, _MeleeAnimationAtk = 0.55;
  bool _HasAtkAnimation = false;
  InstancePtr _ShieldInstance;
  ImagePtr _ShieldImage;
  double _IsAttack = 0;
  bool _ForceResetActionCounter = false;
  double _ForEachEnemies = 0;
  InstancePtr _EnemieInstance1, _EnemieInstance2;
  bool _EachEnemies = false;
  double _EnemieInstance1X = 0, _EnemieInstance2X = 0;
  bool _shipisupdating = false, _damageperturn = true;
  double _ShieldBrokeW = 0, _ShieldBrokeH = 0;
  bool _Dacingwithmyself = false;
  double _onlyhitonceExplosion = 0;
  bool _IsBOSS = false;
  double _AtkTypeCycle = 0, _AtkTypeMAX = 3;
  std::string _AtkBossType = "emp";
  bool _IsaTurret = false, _STARTEND = false;
  double _RenewedEnergyX = 0, _RenewedEnergyY = 0, _RenewedEnergyTextSlide = -64;
  std::string _BulletName = "null";
  double _onlyhitonceShield = 0, _onlyhitonceShip = 0;
  bool _Exploded = false;
  double _onlyhitoncesword = 0;
  std::string _EnemieName = "null";
  double _onlyhitonceBEAM = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}

  // ---- custom events, in slot order ----
  // The turn step.
  void _customEvent_update_status_effect();
  void _customEvent_UPDATE();
  void _customEvent_ActionList();
  void _customEvent_ActionPass();
  // The attack preview.
  void _customEvent_is_attack();
  void _customEvent_DrawATK();
  void _customEvent_DrawIDLE();
  void _customEvent_Bullet_Position();
  void _customEvent_Atk_Animation() {}
  // Moves.
  void _customEvent_moveD();
  void _customEvent_moveBackD();
  void _customEvent_moveF();
  void _customEvent_moveFL();
  void _customEvent_moveFR();
  void _customEvent_moveB();
  void _customEvent_moveBL();
  void _customEvent_moveBR();
  void _customEvent_moveL();
  void _customEvent_moveR();
  void _customEvent_random_move();
  void _customEvent_random_moveL();
  void _customEvent_random_moveR();
  void _customEvent_random_moveF();
  void _customEvent_random_moveB();
  // Jumps and turns.
  void _customEvent_JumpRandom();
  void _customEvent_turret_jump();
  void _customEvent_Turret_Scan();
  void _customEvent_rotate();
  void _customEvent_RandomRotate();
  // Waits.
  void _customEvent_wait();
  void _customEvent_wait_emp();
  void _customEvent_wait_hull();
  void _customEvent_wait_toxic();
  // Barriers and the portal gate.
  void _customEvent_LaserBarrierH();
  void _customEvent_LaserBarrierV();
  void _customEvent_LaserBarrierHV();
  void _customEvent_PortalGate();
  // Shots.
  void _customEvent_shoot_s();
  void _customEvent_shoot_sd();
  void _customEvent_shoot_sm();
  void _customEvent_shoot_b();
  void _customEvent_shoot_b_Dual();
  void _customEvent_shoot_bd();
  void _customEvent_shoot_bm();
  void _customEvent_shoot_m();
  void _customEvent_shoot_md();
  void _customEvent_shoot_mm();
  void _customEvent_MeleeMove();
  void _customEvent_shoot_ds();
  // Shield, storm and hit feedback.
  void _customEvent_Broke_Shield();
  void _customEvent_Take_AMBIENT_EMP_damage();
  void _customEvent_TakeDamageEffect();
  // Death.
  void _customEvent_BeforeDie();
  void _customEvent_Explode();
  void _customEvent_ExplodeDamage();
  // Spawns.
  void _customEvent_spawnC();
  void _customEvent_spawnF();
  void _customEvent_spawnB();
  void _customEvent_spawnL();
  void _customEvent_spawnR();

  // Runs the action of that name (the dispatch table of the programme); false for a name it does not know.
  bool runAction(const std::string& name);

  // Sets an attribute and announces it.
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }

  // The form of a kill reward: by which listener's contact the kill came.
  enum class KillForm { Contact, Explosion, Plain };

private:
  bool killPending_ = false;  // a kill reward is scheduled: a dying ship is rewarded once

  void startUp();
  void publishFrame();
  void empSparks();
  void rearmCounters(const rt::Value& updating);
  void watchShield();
  void bossEnergyRenewal();
  void statusRefresh();
  // Runs a status counter of "Damage State" down, or ends the status.
  void countDown(const char* key);

  // A step of (dx, dy) tiles over the turn step.
  void step(double dx, double dy);
  void relativeMove(int forward, int side);
  void angleMove(bool back);
  int facing();
  void hyperJump(bool nearPlayer);
  void spawnAt(double x, double y, const char* layer);
  void spawnStep(double dx, double dy);
  void laserBarrier(const ActorTypePtr& type, const char* barrierType);

  orlinth::ActorPtr shot(const ActorTypePtr& type, double x, double y);
  orlinth::ActorPtr shotAt(const ActorTypePtr& type, double x, double y, double angle);
  void spread(const ActorTypePtr& type, double x, double y, double a);
  void muzzleFan(const ActorTypePtr& type, double x, double y, double a);
  void ring(const ActorTypePtr& type, double x, double y);
  void recoil();
  bool bossShot(const ActorTypePtr& type, bool singleAtCorner);
  void bossSpread(const ActorTypePtr& type);

  void hit(const std::string& kind, double amount);
  void killCheck(KillForm form, const orlinth::ActorPtr& source);
  void killReward(KillForm form, const std::weak_ptr<orlinth::Actor>& source);
  void lastAct(const std::string& act);

public:
  // The collision listeners' bodies, one per kind of source, past their filters.
  void onRam(const orlinth::ActorPtr& ship);
  void onShot(const orlinth::ActorPtr& shot);
  void onExplosion(const orlinth::ActorPtr& blast);
  void onSword(const orlinth::ActorPtr& sword) { onGatedHull(_onlyhitoncesword, sword); }
  void onBeam(const orlinth::ActorPtr& beam) { onGatedHull(_onlyhitonceBEAM, beam); }
  void onShield(const orlinth::ActorPtr& shield);
  void onStrike();

private:
  void onGatedHull(double& counter, const orlinth::ActorPtr& source);
};

}  // namespace scripts
