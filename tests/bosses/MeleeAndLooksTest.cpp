// The melee enemy's harmful and harmless looks, the boss pictures chosen by the boss kind, and the developer start
// on a boss board.
#include <cstdlib>

#include "../support/BossBoard.h"
#include "orlinth/EngineSettings.h"
#include "scripts/MyAssets.h"
#include "scripts/bosses/Design_420_420_OneHitEnemieMelee.h"

namespace {

using orlinth::ActorPtr;
using Melee = scripts::Design_420_420_OneHitEnemieMelee;

// Checks the pictures that bosses and a contact-damage enemy show, and how a developer's
// environment value turns into a start on a boss board. The look tests land on a board, spawn an
// actor by hand and compare animation names after direct calls or real logic steps. The start test
// needs no board: it works on static engine settings and must put them back when it ends.
struct Looks : BossBoard {
  static constexpr int kRammer = 304;
};

TEST_F(Looks, MeleeEnemySwapsToItsHarmlessLookOnContactAndBackAtTheTick) {
  landOn("boss", "a", {{"Stealth System UP", true}});
  ActorPtr m = Script::createRecycledActorOnLayer(Script::getActorType(kRammer), 0, 300, 1, "front");
  ASSERT_TRUE(m);
  steps(2);
  Melee& melee = sheet<Melee>(m, Melee::NAME);
  m->disableBehavior("Pirates Ships");  // its programme would change the look by itself
  struct Row {
    bool always;
    const char* start;
    const char* afterContact;
    const char* afterTick;
  };
  // One actor serves every row, so each row sets its own flag and starting look. The flag decides
  // whether "idle" swaps: without it "idle" stays, with it "idle" becomes "idle non" until the
  // tick.
  for (const Row& r : {Row{false, "atk", "atk non", "atk"}, Row{false, "idle", "idle", "idle"},
                       Row{false, "idle non", "idle non", "idle non"}, Row{true, "atk", "atk non", "atk"},
                       Row{true, "idle", "idle non", "idle"}}) {
    SCOPED_TRACE(std::string(r.start) + (r.always ? " (always damaging)" : ""));
    melee._Awaysdamaging = r.always;
    m->setAnimation(r.start);
    melee.onPlayerContact();
    EXPECT_EQ(m->getAnimation(), r.start) << "the swap waits 10 ms";
    steps(2);
    EXPECT_EQ(m->getAnimation(), r.afterContact);
    melee._customEvent_ActionPass();
    EXPECT_EQ(m->getAnimation(), r.afterTick);
  }
  // Only the player's ship counts: the listener's filter, through a real contact with an enemy shot.
  melee._Awaysdamaging = false;
  // The last row leaves "idle", which would not swap with the flag off, so only "atk" can show a
  // wrongly accepted contact.
  m->setAnimation("atk");
  // Spawned on the enemy's own position so that the two overlap; the two steps outlast the 10 ms
  // wait of a swap.
  ActorPtr enemyShot = Script::createRecycledActorOnLayer(Script::getActorType(22), m->getX(), m->getY(), 1, "front");
  steps(2);
  EXPECT_EQ(m->getAnimation(), "atk");
  (void)enemyShot;
}

TEST_F(Looks, BossPicturesFollowTheBossKind) {
  for (const char* kind : {"a", "b", "c"}) {
    SCOPED_TRACE(kind);
    landOn("final_boss", kind, {{"Stealth System UP", true}});
    ASSERT_EQ(count(kBackdrop), 1);
    EXPECT_EQ(actorsOf(kBackdrop)[0]->getAnimation(), kind);
    // No step runs before the check, so the picture must already be set when the actor is created.
    ActorPtr sprite = Script::createRecycledActorOnLayer(Script::getActorType(kSprite), 0, -16, 1, "front");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getAnimation(), std::string("boss_") + kind);
  }
}

TEST(DeveloperStart, ABossBoardIsReachedDirectly) {
  auto& start = orlinth::EngineSettings::current.startAttributes;
  struct Row {
    const char* value;
    bool taken;
    const char* ambience;
    const char* kind;
  };
  // A value is taken whole or not at all: "boss" alone sets one attribute, while an unknown kind
  // after a valid board name sets none.
  for (const Row& r : {Row{"final_boss:c", true, "final_boss", "c"}, Row{"boss", true, "boss", nullptr},
                       Row{"final_boss:z", false, nullptr, nullptr}, Row{"../boss", false, nullptr, nullptr}}) {
    SCOPED_TRACE(r.value);
    start.clear();
    // 5 differs from the 0 of an accepted value, so a refusal shows as an untouched scene.
    scripts::MyAssets::initSceneID = 5;
    setenv("FD_START_BOSS", r.value, 1);
    scripts::MyAssets::applyDeveloperBoss();
    unsetenv("FD_START_BOSS");
    EXPECT_EQ(scripts::MyAssets::initSceneID, r.taken ? 0 : 5);
    // Stops here on a wrong size, since the entries are indexed below.
    ASSERT_EQ(start.size(), r.taken ? (r.kind ? 2u : 1u) : 0u);
    if (!r.taken) continue;
    EXPECT_EQ(start[0], (std::pair<std::string, std::string>{"BossAmbient", r.ambience}));
    if (r.kind) {
      EXPECT_EQ(start[1], (std::pair<std::string, std::string>{"Boss Type", r.kind}));
    }
  }
  start.clear();
  scripts::MyAssets::resetSettings();
}

}  // namespace
