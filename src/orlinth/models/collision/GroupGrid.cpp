#include "orlinth/models/collision/GroupGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/Group.h"

namespace orlinth {

namespace {
constexpr int64_t kMaxCells = 256;  // a box over more cells than this is wide
constexpr double kMaxCell = 1e9;    // cell coordinates stay well inside 32 bits

// Every grid slot that holds an actor, by actor, so that a move finds its slots in one lookup. Members stay alive
// while their group (and so its grid) lives.
// Never destroyed: groups may outlive static destruction.
std::unordered_map<const Actor*, std::vector<std::pair<GroupGrid*, int>>>& owners() {
  static auto* table = new std::unordered_map<const Actor*, std::vector<std::pair<GroupGrid*, int>>>();
  return *table;
}
bool enabledFlag = true;
bool checkedFlag = true;
}  // namespace

GroupGrid::GroupGrid(Group& group, double cellSize) : group_(group), perCell_(1 / (cellSize > 0 ? cellSize : 32)) {}

GroupGrid::~GroupGrid() {
  auto& table = owners();
  for (const Slot& s : slots_) {
    if (!s.actor) continue;
    auto it = table.find(s.actor);
    if (it == table.end()) continue;
    auto& refs = it->second;
    refs.erase(std::remove_if(refs.begin(), refs.end(), [this](const auto& r) { return r.first == this; }),
               refs.end());
    if (refs.empty()) table.erase(it);
  }
}

void GroupGrid::setEnabled(bool on) { enabledFlag = on; }
bool GroupGrid::enabled() { return enabledFlag; }
void GroupGrid::setChecked(bool on) { checkedFlag = on; }
bool GroupGrid::checked() { return checkedFlag; }

GroupGrid& GroupGrid::of(Group& group, double cellSize) {
  if (!group.grid) group.grid = std::make_shared<GroupGrid>(group, cellSize);
  return *group.grid;
}

GroupGrid::Cells GroupGrid::cellsOf(double x0, double y0, double x1, double y1) const {
  Cells c;
  // floor(v * (1 / size)) never decreases as v grows (rounding keeps order), so two closed boxes that touch share
  // a cell.
  const double cx0 = std::floor(x0 * perCell_), cy0 = std::floor(y0 * perCell_);
  const double cx1 = std::floor(x1 * perCell_), cy1 = std::floor(y1 * perCell_);
  const bool finite = std::abs(cx0) < kMaxCell && std::abs(cy0) < kMaxCell && std::abs(cx1) < kMaxCell &&
                      std::abs(cy1) < kMaxCell;  // false for NaN too
  if (!finite || cx1 < cx0 || cy1 < cy0 || (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > double(kMaxCells)) {
    c.wide = true;
    return c;
  }
  c.x0 = int32_t(cx0);
  c.y0 = int32_t(cy0);
  c.x1 = int32_t(cx1);
  c.y1 = int32_t(cy1);
  return c;
}

// The same sums as Actor::boxTest, so the cells hold what the test will compare.
GroupGrid::Cells GroupGrid::cellsOfActor(const Actor& a) const {
  return cellsOf(a.colX, a.colY, a.colX + a.cacheWidth, a.colY + a.cacheHeight);
}

void GroupGrid::place(int slot, const Cells& c) {
  if (c.wide) {
    wide_.insert(std::lower_bound(wide_.begin(), wide_.end(), slot), slot);
    return;
  }
  for (int32_t y = c.y0; y <= c.y1; ++y)
    for (int32_t x = c.x0; x <= c.x1; ++x) cells_[key(x, y)].push_back(slot);
}

void GroupGrid::unplace(int slot, const Cells& c) {
  if (c.wide) {
    auto it = std::lower_bound(wide_.begin(), wide_.end(), slot);
    if (it != wide_.end() && *it == slot) wide_.erase(it);
    return;
  }
  for (int32_t y = c.y0; y <= c.y1; ++y)
    for (int32_t x = c.x0; x <= c.x1; ++x) {
      auto it = cells_.find(key(x, y));
      if (it == cells_.end()) continue;
      auto& v = it->second;
      auto at = std::find(v.begin(), v.end(), slot);
      if (at != v.end()) {
        *at = v.back();
        v.pop_back();
      }
      if (v.empty()) cells_.erase(it);
    }
}

void GroupGrid::update(int slot) {
  Slot& s = slots_[size_t(slot)];
  const Cells now = cellsOfActor(*s.actor);
  if (now == s.cells) return;
  unplace(slot, s.cells);
  s.cells = now;
  place(slot, now);
}

void GroupGrid::sync() {
  auto& table = owners();
  while (slots_.size() < group_.list.size()) {
    const int slot = int(slots_.size());
    const Actor* a = group_.list[size_t(slot)].get();
    slots_.push_back(Slot{a, Cells{}});
    if (!a) continue;
    slots_.back().cells = cellsOfActor(*a);
    place(slot, slots_.back().cells);
    table[a].emplace_back(this, slot);
  }
}

void GroupGrid::moved(const Actor& actor) {
  auto& table = owners();
  if (table.empty()) return;
  auto it = table.find(&actor);
  if (it == table.end()) return;
  for (const auto& [grid, slot] : it->second) grid->update(slot);
}

bool GroupGrid::candidates(double x0, double y0, double x1, double y1, std::vector<int>& out) {
  out.clear();
  sync();
  const Cells q = cellsOf(x0, y0, x1, y1);
  if (q.wide) return false;
  for (int32_t y = q.y0; y <= q.y1; ++y)
    for (int32_t x = q.x0; x <= q.x1; ++x) {
      auto it = cells_.find(key(x, y));
      if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
  out.insert(out.end(), wide_.begin(), wide_.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}

}  // namespace orlinth
