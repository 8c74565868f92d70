#include "orlinth/models/collision/GroupGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/Group.h"

namespace orlinth {

namespace {
constexpr int64_t kMaxCells = 256;    // a box over more cells than this is wide
constexpr double kMaxCell = 1e9;      // cell coordinates stay well inside 32 bits
constexpr int32_t kMargin = 4;        // flat cells beyond each edge of the area
constexpr int64_t kMaxFlat = 1 << 15;  // flat cells at most; a larger area keeps its first rows flat

bool enabledFlag = true;
bool checkedFlag = true;

int32_t cellSpan(double pixels, double perCell) {
  const double cells = std::ceil(pixels * perCell);
  return (cells > 0 ? int32_t(std::min(cells, double(kMaxFlat))) : 0) + 2 * kMargin;  // NaN: the margins
}
}  // namespace

GroupGrid::GroupGrid(Group& group, double cellSize, double areaWidth, double areaHeight)
    : group_(group), perCell_(1 / (cellSize > 0 ? cellSize : 32)) {
  originX_ = originY_ = -kMargin;
  columns_ = std::min<int32_t>(cellSpan(areaWidth, perCell_), int32_t(kMaxFlat));
  rows_ = std::max<int32_t>(1, std::min<int32_t>(cellSpan(areaHeight, perCell_), int32_t(kMaxFlat / columns_)));
  flat_.resize(size_t(columns_) * size_t(rows_));
}

// Members stay alive while their group (and so its grid) lives.
GroupGrid::~GroupGrid() {
  for (const Slot& s : slots_) {
    if (!s.actor) continue;
    auto& refs = s.actor->gridSlots;
    refs.erase(std::remove_if(refs.begin(), refs.end(), [this](const auto& r) { return r.first == this; }),
               refs.end());
  }
}

void GroupGrid::setEnabled(bool on) { enabledFlag = on; }
bool GroupGrid::enabled() { return enabledFlag; }
void GroupGrid::setChecked(bool on) { checkedFlag = on; }
bool GroupGrid::checked() { return checkedFlag; }

GroupGrid& GroupGrid::of(Group& group, double cellSize, double areaWidth, double areaHeight) {
  if (!group.grid) group.grid = std::make_shared<GroupGrid>(group, cellSize, areaWidth, areaHeight);
  return *group.grid;
}

GroupGrid::Cells GroupGrid::cellsOf(double x0, double y0, double x1, double y1) const {
  Cells c;
  // floor(v * (1 / size)) never decreases as v grows (rounding keeps order), so two closed boxes that touch share
  // a cell.
  const double px0 = x0 * perCell_, py0 = y0 * perCell_, px1 = x1 * perCell_, py1 = y1 * perCell_;
  const bool finite = std::abs(px0) < kMaxCell && std::abs(py0) < kMaxCell && std::abs(px1) < kMaxCell &&
                      std::abs(py1) < kMaxCell;  // false for NaN too
  if (!finite) {
    c.wide = true;
    return c;
  }
  // floor, for values well inside 32 bits
  auto floorOf = [](double v) {
    const int32_t i = int32_t(v);
    return i - int32_t(double(i) > v);
  };
  const int32_t cx0 = floorOf(px0), cy0 = floorOf(py0), cx1 = floorOf(px1), cy1 = floorOf(py1);
  if (cx1 < cx0 || cy1 < cy0 || (int64_t(cx1) - cx0 + 1) * (int64_t(cy1) - cy0 + 1) > kMaxCells) {
    c.wide = true;
    return c;
  }
  c.x0 = cx0;
  c.y0 = cy0;
  c.x1 = cx1;
  c.y1 = cy1;
  return c;
}

void GroupGrid::place(int slot, const Cells& c) {
  if (c.wide) {
    wide_.insert(std::lower_bound(wide_.begin(), wide_.end(), slot), slot);
    return;
  }
  for (int32_t y = c.y0; y <= c.y1; ++y)
    for (int32_t x = c.x0; x <= c.x1; ++x) {
      if (FlatCell* f = flatCell(x, y)) f->add(slot);
      else outside_[key(x, y)].push_back(slot);
    }
}

void GroupGrid::unplace(int slot, const Cells& c) {
  if (c.wide) {
    auto it = std::lower_bound(wide_.begin(), wide_.end(), slot);
    if (it != wide_.end() && *it == slot) wide_.erase(it);
    return;
  }
  for (int32_t y = c.y0; y <= c.y1; ++y)
    for (int32_t x = c.x0; x <= c.x1; ++x) {
      if (FlatCell* f = flatCell(x, y)) {
        f->remove(slot);
        continue;
      }
      auto it = outside_.find(key(x, y));
      if (it == outside_.end()) continue;
      auto& v = it->second;  // in no order: queries sort
      auto at = std::find(v.begin(), v.end(), slot);
      if (at != v.end()) {
        *at = v.back();
        v.pop_back();
      }
      if (v.empty()) outside_.erase(it);
    }
}

// The same sums as Actor::boxTest, so the cells hold what the test will compare.
void GroupGrid::update(int slot) {
  Slot& s = slots_[size_t(slot)];
  const Actor& a = *s.actor;
  const double x0 = a.colX, y0 = a.colY, x1 = a.colX + a.cacheWidth, y1 = a.colY + a.cacheHeight;
  if (x0 == s.x0 && y0 == s.y0 && x1 == s.x1 && y1 == s.y1) return;
  s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1;
  const Cells now = cellsOf(x0, y0, x1, y1);
  if (now == s.cells) return;
  unplace(slot, s.cells);
  s.cells = now;
  place(slot, now);
}

void GroupGrid::sync() {
  while (slots_.size() < group_.list.size()) {
    const int slot = int(slots_.size());
    Actor* a = group_.list[size_t(slot)].get();
    Slot& s = slots_.emplace_back();
    s.actor = a;
    if (!a) continue;
    s.x0 = a->colX, s.y0 = a->colY, s.x1 = a->colX + a->cacheWidth, s.y1 = a->colY + a->cacheHeight;
    s.cells = cellsOf(s.x0, s.y0, s.x1, s.y1);
    place(slot, s.cells);
    a->gridSlots.emplace_back(this, slot);
  }
}

void GroupGrid::moved(const Actor& actor) {
  for (const auto& [grid, slot] : actor.gridSlots) grid->update(slot);
}

bool GroupGrid::candidates(double x0, double y0, double x1, double y1, std::vector<int>& out) {
  out.clear();
  sync();
  const Cells q = cellsOf(x0, y0, x1, y1);
  if (q.wide) return false;
  for (int32_t y = q.y0; y <= q.y1; ++y)
    for (int32_t x = q.x0; x <= q.x1; ++x) {
      if (const FlatCell* f = flatCell(x, y)) {
        f->appendTo(out);
        continue;
      }
      if (outside_.empty()) continue;
      auto it = outside_.find(key(x, y));
      if (it != outside_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
  out.insert(out.end(), wide_.begin(), wide_.end());
  // Only those whose box as last told touches the query's, by the comparisons of Actor::boxTest: the caller then
  // reads few members.
  size_t kept = 0;
  for (int slot : out) {
    const Slot& s = slots_[size_t(slot)];
    if (x0 <= s.x1 && s.x0 <= x1 && y0 <= s.y1 && s.y0 <= y1) out[kept++] = slot;
  }
  out.resize(kept);
  if (out.size() > 1) {
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return true;
}

}  // namespace orlinth
