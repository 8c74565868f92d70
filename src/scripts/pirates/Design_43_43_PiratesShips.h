#pragma once
// "Pirates Ships": the behaviour of every enemy that acts in turns. It owns the ship's whole state as attributes:
// life and shield, energy, status effects, its action programme with the attack preview, and the moves, turns,
// jumps, spawns, barriers and shots the programme names, the damage it takes and what it does when it dies.
#include <memory>
#include <string>
#include <string_view>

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
  static constexpr const char* NAME = "Pirates Ships";
  static constexpr int BEHAVIOR_ID = 43;
  using ActorTypePtr = std::shared_ptr<orlinth::ActorType>;
  using ImagePtr = std::shared_ptr<platform::BitmapData>;
  using InstancePtr = std::shared_ptr<orlinth::BitmapWrapper>;

  // ---- attributes, in declaration order ----
  double _Life, _maxlife, _velocity, _StepTurns, _CountTurnSteps;
  rt::MapPtr _Actions;
  double _onlyhitonce;
  bool _RandomTurnSteps;
  double _PirateRotation;
  bool _HaveShield;
  std::string _RotationStartState;
  double _shieldbroken;
  orlinth::ActorPtr _PlayerShip;
  double _DistanceX, _DistanceY, _Facing;
  bool _HaveScanner;
  double _RandomMove;
  std::shared_ptr<orlinth::Sound> _Somdecoliso;
  ActorTypePtr _BulletTYPE1, _BulletTYPE2, _BulletType3;
  std::string _BeforeDie;
  ActorTypePtr _BeforeDieSpawnActor;
  double _RandomNumberPlease, _PirateEnergy, _PirateEnergyCAP;
  ActorTypePtr _PortalGateActor;
  double _ZERO;
  rt::MapPtr _DamageState2;
  bool _IsaMine;
  ActorTypePtr _ExplosiveSprite;
  double _PirateDamage;
  std::string _DamageType;
  double _TurretScanRotation, _DistanceRotationX, _DistanceRotationY;
  double _BulletXPosition, _BulletYPosition, _velocitydefaut, _MeleeAnimationAtk;
  bool _HasAtkAnimation;
  InstancePtr _ShieldInstance;
  ImagePtr _ShieldImage;
  double _IsAttack;
  bool _ForceResetActionCounter;
  double _ForEachEnemies;
  InstancePtr _EnemieInstance1, _EnemieInstance2;
  bool _EachEnemies;
  double _EnemieInstance1X, _EnemieInstance2X;
  bool _shipisupdating, _damageperturn;
  double _ShieldBrokeW, _ShieldBrokeH;
  bool _Dacingwithmyself;
  double _onlyhitonceExplosion;
  bool _IsBOSS;
  double _AtkTypeCycle, _AtkTypeMAX;
  std::string _AtkBossType;
  bool _IsaTurret, _STARTEND;
  double _RenewedEnergyX, _RenewedEnergyY, _RenewedEnergyTextSlide;
  std::string _BulletName;
  double _onlyhitonceShield, _onlyhitonceShip;
  bool _Exploded;
  double _onlyhitoncesword;
  std::string _EnemieName;
  double _onlyhitonceBEAM;

  void init() override;

  // ---- custom events, in slot order ----
  // The turn step.
  void _customEvent_update_status_effect();
  ORLINTH_EVENT(UPDATE);
  ORLINTH_EVENT(ActionList);
  ORLINTH_EVENT(ActionPass);
  // The attack preview.
  ORLINTH_EVENT(is_attack);
  ORLINTH_EVENT(DrawATK);
  ORLINTH_EVENT(DrawIDLE);
  ORLINTH_EVENT(Bullet_Position);
  ORLINTH_EVENT(Atk_Animation);
  // Moves.
  ORLINTH_EVENT(moveD);
  ORLINTH_EVENT(moveBackD);
  ORLINTH_EVENT(moveF);
  ORLINTH_EVENT(moveFL);
  ORLINTH_EVENT(moveFR);
  ORLINTH_EVENT(moveB);
  ORLINTH_EVENT(moveBL);
  ORLINTH_EVENT(moveBR);
  ORLINTH_EVENT(moveL);
  ORLINTH_EVENT(moveR);
  ORLINTH_EVENT(random_move);
  ORLINTH_EVENT(random_moveL);
  ORLINTH_EVENT(random_moveR);
  ORLINTH_EVENT(random_moveF);
  ORLINTH_EVENT(random_moveB);
  // Jumps and turns.
  ORLINTH_EVENT(JumpRandom);
  ORLINTH_EVENT(turret_jump);
  ORLINTH_EVENT(Turret_Scan);
  ORLINTH_EVENT(rotate);
  ORLINTH_EVENT(RandomRotate);
  // Waits.
  ORLINTH_EVENT(wait);
  ORLINTH_EVENT(wait_emp);
  ORLINTH_EVENT(wait_hull);
  ORLINTH_EVENT(wait_toxic);
  // Barriers and the portal gate.
  ORLINTH_EVENT(LaserBarrierH);
  ORLINTH_EVENT(LaserBarrierV);
  ORLINTH_EVENT(LaserBarrierHV);
  ORLINTH_EVENT(PortalGate);
  // Shots.
  ORLINTH_EVENT(shoot_s);
  ORLINTH_EVENT(shoot_sd);
  ORLINTH_EVENT(shoot_sm);
  ORLINTH_EVENT(shoot_b);
  ORLINTH_EVENT(shoot_b_Dual);
  ORLINTH_EVENT(shoot_bd);
  ORLINTH_EVENT(shoot_bm);
  ORLINTH_EVENT(shoot_m);
  ORLINTH_EVENT(shoot_md);
  ORLINTH_EVENT(shoot_mm);
  ORLINTH_EVENT(MeleeMove);
  ORLINTH_EVENT(shoot_ds);
  // Shield, storm and hit feedback.
  ORLINTH_EVENT(Broke_Shield);
  ORLINTH_EVENT(Take_AMBIENT_EMP_damage);
  ORLINTH_EVENT(TakeDamageEffect);
  // Death.
  ORLINTH_EVENT(BeforeDie);
  ORLINTH_EVENT(Explode);
  ORLINTH_EVENT(ExplodeDamage);
  // Spawns.
  ORLINTH_EVENT(spawnC);
  ORLINTH_EVENT(spawnF);
  ORLINTH_EVENT(spawnB);
  ORLINTH_EVENT(spawnL);
  ORLINTH_EVENT(spawnR);

  // The action that runs one of the five spawns at random and then the explosion; the last act of the explosion
  // alone.
  static constexpr std::string_view SPAWN_RAND = "spawnRand", DIE = "die";
  // Runs the action of that name (the dispatch table of the programme); false for a name it does not know.
  bool runAction(const std::string& name);
  // "Actions" may name it: runAction runs it.
  static bool isAction(std::string_view name);
  // "Before Die" may name it: "die", "ExplodeDamage", "spawnRand", a spawn or a shot pattern but "shoot_ds".
  static bool isLastAct(std::string_view name);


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
  // Traces "Warning: no <what> is named - <name>" the first time a name of the data runs nothing.
  static void traceUnknown(const char* what, const std::string& name);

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
