#pragma once
#include <memory>

namespace platform {

// Base of the filters a display object can carry in its `filters` list.
class BitmapFilter {
public:
  virtual ~BitmapFilter() = default;
  virtual std::shared_ptr<BitmapFilter> clone() const = 0;
};

}  // namespace platform
