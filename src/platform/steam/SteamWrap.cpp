/*
 * Forwards each call to one process-wide kit, created on first use and never null, cutting scores
 * down to int on the way.
 */
#include "platform/steam/SteamWrap.h"

#include <climits>
#include <cmath>

namespace platform::steam {

namespace {

std::shared_ptr<SteamKit>& current() {
  static std::shared_ptr<SteamKit> kit = std::make_shared<SteamKit>();
  return kit;
}

int wholePart(double score) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(score)) return 0;
  if (score >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (score <= static_cast<double>(INT_MIN)) return INT_MIN;
  // Strictly between the int limits here, so the cast fits: -3.7 gives -3.
  return static_cast<int>(std::trunc(score));
}

}  // namespace

SteamKit& SteamWrap::kit() { return *current(); }

std::shared_ptr<SteamKit> SteamWrap::use(std::shared_ptr<SteamKit> kit) {
  // A copy, so the replaced kit outlives the swap.
  auto old = current();
  current() = kit ? std::move(kit) : std::make_shared<SteamKit>();
  return old;
}

bool SteamWrap::init(int appId) { return kit().init(appId); }
bool SteamWrap::isSteamRunning() { return kit().isSteamRunning(); }
void SteamWrap::uploadScore(const std::string& leaderboard, double score) {
  kit().uploadScore(leaderboard, wholePart(score));
}
bool SteamWrap::setAchievement(const std::string& id) { return kit().setAchievement(id); }
bool SteamWrap::clearAchievement(const std::string& id) { return kit().clearAchievement(id); }

}  // namespace platform::steam
