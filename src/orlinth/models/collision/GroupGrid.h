#pragma once
// GroupGrid: the broad phase of the simple collision mode for one group: a uniform grid of square cells over the
// collision boxes of the group's members, kept up to date as members move. Owned by its Group; owns its cells.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orlinth {

class Actor;
class Group;

class GroupGrid {
public:
  // cellSize in pixels (the board's tile size); the grid indexes the group's members on each query.
  GroupGrid(Group& group, double cellSize);
  ~GroupGrid();
  GroupGrid(const GroupGrid&) = delete;
  GroupGrid& operator=(const GroupGrid&) = delete;

  // The slots of group.list whose boxes may touch the closed box [x0,x1] x [y0,y1], ascending, into out (cleared
  // first). A slot whose box touches it is always among them. False when the box spans too many cells to be worth
  // it: the caller then walks the whole list.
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

  // The grid of the group, made on first use with the cell size of the current scene's tiles.
  static GroupGrid& of(Group& group, double cellSize);

private:
  struct Cells {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; x1 < x0: in no cell
    bool wide = false;                         // too large or not finite: a candidate of every query
    bool operator==(const Cells&) const = default;
  };
  struct Slot {
    const Actor* actor = nullptr;
    Cells cells;
  };

  Cells cellsOf(double x0, double y0, double x1, double y1) const;
  Cells cellsOfActor(const Actor& a) const;
  void place(int slot, const Cells& c);
  void unplace(int slot, const Cells& c);
  void update(int slot);
  void sync();
  static int64_t key(int32_t x, int32_t y) { return (int64_t(x) << 32) ^ int64_t(uint32_t(y)); }

  Group& group_;
  double perCell_;  // 1 / the cell size in pixels
  std::vector<Slot> slots_;
  std::unordered_map<int64_t, std::vector<int>> cells_;
  std::vector<int> wide_;  // slots that every query returns
};

}  // namespace orlinth
