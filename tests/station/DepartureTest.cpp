// The station's departure: the jump effect it creates last is told to play its way out.
#include "../support/StationLandingBoot.h"
#include "scripts/station/StationIds.h"

namespace st = scripts::station;

namespace {
struct Departure : StationBoot {};
}  // namespace

TEST_F(Departure, TheDepartingJumpEffectIsMarkedOut) {
  land();
  ms(100);
  const size_t before = actorsOf(st::FtlJumpEffect).size();
  station()._customEvent_StormCloudOut();
  ms(810);
  const auto effects = actorsOf(st::FtlJumpEffect);
  ASSERT_EQ(effects.size(), before + 1);
  const rt::Value out = effects.back()->getActorValue("JumpOUT");
  EXPECT_TRUE(out.isText() && out.text() == "out") << out.toString();
}
