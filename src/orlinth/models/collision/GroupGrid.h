#pragma once
// GroupGrid: the broad phase of the simple collision mode for one group: a uniform grid of square cells over the
// collision boxes of the group's members, kept up to date as members move. Owned by its Group; owns its cells.
// The cells over the area given at construction (the scene, with a margin) are a flat array, each holding its first
// few slots itself; cells outside it are kept in a hash by coordinates.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orlinth {

class Actor;
class Group;

class GroupGrid {
public:
  // cellSize in pixels (the board's tile size); areaWidth x areaHeight pixels from the origin (the scene) get the
  // flat cells. The grid indexes the group's members on each query.
  GroupGrid(Group& group, double cellSize, double areaWidth = 0, double areaHeight = 0);
  ~GroupGrid();
  GroupGrid(const GroupGrid&) = delete;
  GroupGrid& operator=(const GroupGrid&) = delete;

  // The slots of group.list whose boxes, as last told to the grid, touch the closed box [x0,x1] x [y0,y1], ascending,
  // into out (cleared first). False when the box spans too many cells to be worth it: the caller then walks the
  // whole list.
  bool candidates(double x0, double y0, double x1, double y1, std::vector<int>& out);

  // Tells every grid holding the actor that its collision box (colX, colY, cacheWidth, cacheHeight) changed.
  static void moved(const Actor& actor);

  // Off, the queries walk every member of the group as they did before there was a grid (a reference for tests).
  static void setEnabled(bool on);
  static bool enabled();
  // With assert() on, every query also walks the whole group to check the grid missed no one (on by default; a
  // benchmark turns it off to time the grid alone).
  static void setChecked(bool on);
  static bool checked();

  // The grid of the group, made on first use with the cell size of the current scene's tiles and its size.
  static GroupGrid& of(Group& group, double cellSize, double areaWidth = 0, double areaHeight = 0);

private:
  struct Cells {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; x1 < x0: in no cell
    bool wide = false;                         // too large or not finite: a candidate of every query
    bool operator==(const Cells&) const = default;
  };
  struct Slot {
    Actor* actor = nullptr;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box the cells were found for: a move that keeps it is cheap
    Cells cells;
  };

  // A flat cell: its slots, in no order, the first kInline of them here and the rest in more.
  struct FlatCell {
    static constexpr int32_t kInline = 5;
    int32_t count = 0;
    int32_t first[kInline] = {};
    std::vector<int> more;
    int& at(int32_t i) { return i < kInline ? first[i] : more[size_t(i - kInline)]; }
    void add(int slot) {
      if (count < kInline) first[count] = slot;
      else more.push_back(slot);
      ++count;
    }
    void remove(int slot) {
      for (int32_t i = 0; i < count; ++i)
        if (at(i) == slot) {
          at(i) = at(count - 1);
          if (--count >= kInline) more.pop_back();
          return;
        }
    }
    void appendTo(std::vector<int>& out) const {
      for (int32_t i = 0; i < count && i < kInline; ++i) out.push_back(first[i]);
      if (count > kInline) out.insert(out.end(), more.begin(), more.end());
    }
  };

  Cells cellsOf(double x0, double y0, double x1, double y1) const;
  // The flat cell at (x, y), or null outside the flat area.
  FlatCell* flatCell(int32_t x, int32_t y) {
    const int64_t dx = int64_t(x) - originX_, dy = int64_t(y) - originY_;
    if (uint64_t(dx) >= uint64_t(columns_) || uint64_t(dy) >= uint64_t(rows_)) return nullptr;
    return &flat_[std::size_t(dy * columns_ + dx)];
  }
  void place(int slot, const Cells& c);
  void unplace(int slot, const Cells& c);
  void update(int slot);
  void sync();
  static int64_t key(int32_t x, int32_t y) { return (int64_t(x) << 32) ^ int64_t(uint32_t(y)); }

  Group& group_;
  double perCell_;  // 1 / the cell size in pixels
  std::vector<Slot> slots_;
  int32_t originX_ = 0, originY_ = 0, columns_ = 0, rows_ = 0;  // the flat area, in cells
  std::vector<FlatCell> flat_;                                  // row by row
  std::unordered_map<int64_t, std::vector<int>> outside_;       // the cells outside it that hold anyone
  std::vector<int> wide_;                                       // slots that every query returns
};

}  // namespace orlinth
