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
  ga::set("ListNumber", 0);
  if (ga::textIs("current_list", "reputation")) ga::set("current_list", "time");
  else if (ga::textIs("current_list", "time")) ga::set("current_list", "ach");
  else if (ga::textIs("current_list", "ach")) ga::set("current_list", "reputation");
}

bool scroll(int direction) {
  if (ga::textIs("current_list", "reputation") || ga::textIs("current_list", "time")) {
    const auto rows = ga::get(ga::textIs("current_list", "time") ? "Pilot TIME list" : "Last MIA lists").asList();
    const double n = rows ? static_cast<double>(rows->items.size()) : 0;
    const double at = ga::number("ListNumber");
    const bool allowed = ga::isNumber("ListNumber") && (direction > 0 ? at <= n - ListRows : at >= 1);
    if (!allowed) {
      refusalSound();
      return false;
    }
    ga::set("ListNumber", at + direction);
    return true;
  }
  if (ga::textIs("current_list", "ach")) {
    const double at = ga::number("ScroolNumber");
    const bool allowed = ga::isNumber("ScroolNumber") && (direction > 0 ? at <= LastScroll - 1 : at >= 1);
    if (!allowed) {
      refusalSound();
      return false;
    }
    ga::set("ScroolNumber", at + direction);
    forLiveOfType(ach::AchievementRow, [direction](const orlinth::ActorPtr& a) {
      a->setY(a->getY() - RowStep * direction);
    });
    return true;
  }
  return false;
}

}  // namespace scripts::hall
