/*
 * Holds the actions behind the statistics screen's controls: sounds, switching lists and
 * scrolling. They share their state with the scene through game attributes: CurrentList names the
 * list, ListNumber is the first entry of a text list, and ScroolNumber counts the steps by which
 * the achievement icons have been moved.
 */
#include "scripts/achievements/HallControls.h"

#include "orlinth/behavior/ScriptSounds.h"
#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/achievements/AchievementIds.h"

namespace scripts::hall {

using orlinth::Script;
namespace ach = achievements;

void pressSound(int flip1, int flip2) {
  const int sound = static_cast<int>(coinToss(static_cast<double>(flip1), static_cast<double>(flip2)));
  const int channel = Script::randomInt(5, 30);
  Script::playSoundOnChannel(Script::getSound(sound), channel);
}

void refusalSound() { Script::playSoundOnChannel(Script::getSound(ach::AlertSound), 4); }

void nextList() {
  // ScroolNumber is left alone, because the icons keep their shifted positions while another list
  // is shown.
  ga::set(ga::ListNumber, 0);
  // The else branches matter: separate tests would each see the value just written, and one call
  // would run through the whole cycle.
  if (ga::textIs(ga::CurrentList, "reputation")) ga::set(ga::CurrentList, "time");
  else if (ga::textIs(ga::CurrentList, "time")) ga::set(ga::CurrentList, "ach");
  else if (ga::textIs(ga::CurrentList, "ach")) ga::set(ga::CurrentList, "reputation");
}

bool scroll(int direction) {
  if (ga::textIs(ga::CurrentList, "reputation") || ga::textIs(ga::CurrentList, "time")) {
    const auto rows = ga::get(ga::textIs(ga::CurrentList, "time") ? ga::PilotTIMEList : ga::LastMIALists).asList();
    // A missing list counts as empty. With fewer than nine entries, n - ListRows is negative and a
    // step down from 0 is refused.
    const double n = rows ? static_cast<double>(rows->items.size()) : 0;
    const double at = ga::number(ga::ListNumber);
    const bool allowed = ga::isNumber(ga::ListNumber) && (direction > 0 ? at <= n - ListRows : at >= 1);
    if (!allowed) {
      refusalSound();
      return false;
    }
    ga::set(ga::ListNumber, at + direction);
    return true;
  }
  if (ga::textIs(ga::CurrentList, "ach")) {
    const double at = ga::number(ga::ScroolNumber);
    // The last step down goes from 46 to 47, which puts rows 47 to 50, counted from 0, in the
    // window.
    const bool allowed = ga::isNumber(ga::ScroolNumber) && (direction > 0 ? at <= LastScroll - 1 : at >= 1);
    if (!allowed) {
      refusalSound();
      return false;
    }
    ga::set(ga::ScroolNumber, at + direction);
    // Icons and counter must move together: row i stands at 58 + 34 * (i - ScroolNumber), so after
    // one step down row 1 is at 58.
    forLiveOfType(ach::AchievementRow, [direction](const orlinth::ActorPtr& a) {
      a->setY(a->getY() - RowStep * direction);
    });
    return true;
  }
  return false;
}

}  // namespace scripts::hall
