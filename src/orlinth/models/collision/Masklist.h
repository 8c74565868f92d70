#pragma once
#include <memory>
#include <vector>

#include "orlinth/models/collision/Hitbox.h"

namespace orlinth {

// Masklist: several boxes of one actor acting as one mask: tests its members in order, filtered by the game's
// collision groups, and records which member hit. Its box is the union of its members'. Shares its members (the
// actor's copies); a member belongs to one list at a time.
class Masklist : public Hitbox {
public:
  Masklist(const std::vector<MaskPtr>& masks, Actor* parent);

  Kind kind() const override { return Kind::Masklist; }

  bool collide(Mask& other) override;
  bool collideMasklist(Masklist& other) override;
  void assignTo(Actor* parent) override;
  void update() override;

  Mask* add(const MaskPtr& mask);
  Mask* remove(const MaskPtr& mask);
  void removeAt(int index = 0);
  void removeAll();
  // The first member, or the member at index modulo the count; null when empty or for a negative remainder.
  Mask* getMask() const { return _masks.empty() ? nullptr : _masks.front().get(); }
  Mask* getMask(int index) const;
  int get_count() const { return _count; }
  const std::vector<MaskPtr>& members() const { return _masks; }

private:
  static int groupOf(Mask& m);
  std::vector<MaskPtr> _masks;
  std::vector<MaskPtr> _temp;
  int _count = 0;
};

using MasklistPtr = std::shared_ptr<Masklist>;

}  // namespace orlinth
