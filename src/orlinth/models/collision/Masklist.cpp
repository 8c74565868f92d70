/*
 * Lets several masks of one actor be tested as one. Adding a mask shares its ownership, hands it
 * the list's parent and merges its solid flag and colliding groups into the list; update then fits
 * the box around the members. The two collide methods walk the members in order and stop at the
 * first hit, storing its details in the last-hit fields. Each change of membership runs update, so
 * the box follows the members. The registration at the end offers the same calls to scripts.
 */
#include "orlinth/models/collision/Masklist.h"

#include <algorithm>

#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "runtime/Registry.h"

namespace orlinth {

Masklist::Masklist(const std::vector<MaskPtr>& masks, Actor* p) : Hitbox(1, 1, 0, 0, true, 0) {
  // Starts false because add ORs in each member's flag: one solid member makes the whole list
  // solid.
  solid = false;
  // Must be set before the loop, since add copies the parent into each member and takes an
  // inherited group from it.
  parent = p;
  for (const auto& m : masks) add(m);
}

// Replaces the inherit marker with the parent's group and stores it in the mask, so the lookup
// happens once. Without a parent the marker stays and is returned.
int Masklist::groupOf(Mask& m) {
  if (m.groupID == GameModel::INHERIT_ID && m.parent) m.groupID = m.parent->getGroupID();
  return m.groupID;
}

Mask* Masklist::add(const MaskPtr& mask) {
  if (!mask) return nullptr;
  _masks.push_back(mask);
  ++_count;
  mask->list = this;
  mask->parent = parent;
  solid = solid || mask->solid;
  update();
  if (mask->groupID == GameModel::INHERIT_ID && parent) mask->groupID = parent->getGroupID();
  if (GameModel::instance) {
    auto& table = GameModel::instance->groupsCollidesWith;
    auto it = table.find(mask->groupID);
    // Merges the groups this member's group collides with, each once: {1, 2} merged with {2, 3}
    // gives {1, 2, 3}.
    if (it != table.end())
      for (int g : it->second)
        if (std::find(collideTypes.begin(), collideTypes.end(), g) == collideTypes.end()) collideTypes.push_back(g);
  }
  return mask.get();
}

bool Masklist::collide(Mask& other) {
  // Another list carries members with groups of their own, and regions are exempt, so neither is
  // filtered by this mask's group pair.
  const bool filter = other.kind() != Kind::Masklist && other.groupID != GameModel::REGION_ID;
  const auto& map = GameModel::collisionMap;
  for (const auto& member : _masks) {
    const int g = groupOf(*member);
    if (filter) {
      // A member whose group cannot meet the other's group is skipped; the table is empty without game data.
      if (!map.empty()) {
        // A group outside the table counts as unable to collide. For member group 2 and other
        // group 5, map[2][5] must exist and be true.
        if (g < 0 || g >= static_cast<int>(map.size())) continue;
        const auto& row = map[g];
        if (other.groupID < 0 || other.groupID >= static_cast<int>(row.size()) || !row[other.groupID]) continue;
      }
    }
    if (member->collide(other)) {
      lastBounds = member->lastBounds;
      lastCheckedMask = member.get();
      lastColID = other.groupID;
      return true;
    }
  }
  return false;
}

bool Masklist::collideMasklist(Masklist& other) {
  for (const auto& a : _masks) {
    const int ga = groupOf(*a);
    for (const auto& b : other._masks) {
      // Called only for its side effect: b's inherited group is resolved before the test.
      groupOf(*b);
      if (a->collide(*b)) {
        // The hit is recorded on the other list: which of its members was hit, and the group of
        // this list's member that hit it.
        other.lastBounds = b->lastBounds;
        other.lastCheckedMask = b.get();
        other.lastColID = ga;
        return true;
      }
    }
  }
  return false;
}

// Members follow the list's parent, including to null; a detached list skips update and keeps its
// box.
void Masklist::assignTo(Actor* p) {
  for (const auto& m : _masks) m->parent = p;
  parent = p;
  if (parent) update();
}

void Masklist::update() {
  // Left and top start high so that any ordinary box lowers them. Boxes at x 0 width 10 and x 5
  // width 20 give l = 0, r = 25 and a width of 25.
  int l = 100000, t = 100000, r = 0, b = 0;
  const int n = std::min<int>(_count, static_cast<int>(_masks.size()));
  for (int i = n - 1; i >= 0; --i) {
    auto* h = dynamic_cast<Hitbox*>(_masks[i].get());
    if (!h) continue;  // plain masks have no box of their own
    l = std::min(l, h->_x);
    t = std::min(t, h->_y);
    r = std::max(r, h->_x + h->_width);
    b = std::max(b, h->_y + h->_height);
  }
  _x = l;
  _y = t;
  _width = r - l;
  _height = b - t;
  Hitbox::update();
}

Mask* Masklist::remove(const MaskPtr& mask) {
  if (std::find(_masks.begin(), _masks.end(), mask) == _masks.end()) return mask.get();
  _temp.clear();
  for (const auto& m : _masks) {
    // No early exit: a mask added twice is dropped at both places, and the count falls by two.
    if (m == mask) {
      m->list = nullptr;
      m->parent = nullptr;
      --_count;
    } else {
      _temp.push_back(m);
    }
  }
  // After the swap _temp holds the former members, so a removed mask stays alive until _temp is
  // next cleared.
  std::swap(_masks, _temp);
  update();
  return mask.get();
}

void Masklist::removeAt(int index) {
  if (_count == 0 || _masks.empty()) return;
  _temp.clear();
  // Wraps large indexes: with 3 members, 4 removes slot 1. A negative remainder matches no slot,
  // so no member is removed.
  index %= static_cast<int>(_masks.size());
  for (int i = static_cast<int>(_masks.size()) - 1; i >= 0; --i) {
    if (i == index) {
      _masks[i]->list = nullptr;
      --_count;
    } else {
      _temp.push_back(_masks[i]);
    }
  }
  std::swap(_masks, _temp);
  update();
}

void Masklist::removeAll() {
  for (const auto& m : _masks) m->list = nullptr;
  _count = 0;
  _masks.clear();
  _temp.clear();
  update();
}

Mask* Masklist::getMask(int index) const {
  if (_masks.empty()) return nullptr;
  int i = index % static_cast<int>(_masks.size());
  // With 3 members, 5 gives slot 2, -1 gives null and -3 gives slot 0.
  return i < 0 ? nullptr : _masks[i].get();
}

RT_REGISTER {
  rt::BoxedClassBuilder<Masklist, Hitbox, Mask>("com.orlinth.models.collision.Masklist",
                                               "com.orlinth.models.collision.Hitbox")
      .property<int>("count", &Masklist::get_count, nullptr)
      .rawMethod("add",
                 [](Masklist& l, rt::Args a) {
                   MaskPtr m = a.empty() ? nullptr : rt::Conv<MaskPtr>::from(a[0]);
                   return m ? maskValue(l.add(m)) : rt::Value();
                 })
      .rawMethod("remove",
                 [](Masklist& l, rt::Args a) {
                   MaskPtr m = a.empty() ? nullptr : rt::Conv<MaskPtr>::from(a[0]);
                   return m ? maskValue(l.remove(m)) : rt::Value();
                 })
      .rawMethod("removeAt",
                 [](Masklist& l, rt::Args a) {
                   l.removeAt(a.empty() || a[0].isNull() ? 0 : a[0].toInt());
                   return rt::Value();
                 })
      .method("removeAll", &Masklist::removeAll)
      .rawMethod("getMask",
                 [](Masklist& l, rt::Args a) {
                   return maskValue(a.empty() || a[0].isNull() ? l.getMask() : l.getMask(a[0].toInt()));
                 })
      .method("get_count", &Masklist::get_count);
}
}  // namespace orlinth
