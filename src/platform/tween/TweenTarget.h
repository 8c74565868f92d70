#pragma once
// An object whose numeric properties the tweening kit can animate by name.
#include <string_view>

namespace platform::tween {

namespace detail {
struct TargetBookkeeping;
}

// Base of everything the kit animates (display objects, actors, holders); the kit knows a target by its address.
//
// Lifetime contract: the kit never outlives its view of a target. Destroying a target stops its tweens without
// completion calls (the destructor of this base does it), so a destroyed target is never read or written by the
// kit afterwards. Because that happens in this base's destructor, after the derived part is gone, a derived class
// whose setter must not run during its own destruction should call Actuate::stop(this) in its own destructor.
// Copying or moving a target takes none of its tweens along: they stay with the original object.
class TweenTarget {
public:
  TweenTarget() = default;
  TweenTarget(const TweenTarget&) noexcept {}
  TweenTarget& operator=(const TweenTarget&) noexcept { return *this; }
  virtual ~TweenTarget();

  virtual double getTweenProperty(std::string_view name) = 0;
  virtual void setTweenProperty(std::string_view name, double value) = 0;

private:
  friend struct detail::TargetBookkeeping;
  int liveTweens_ = 0;  // tweens of the kit that animate this target
};

}  // namespace platform::tween
