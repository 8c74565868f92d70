#include "orlinth/models/scene/layers/RegularLayer.h"

namespace orlinth {

RegularLayer::RegularLayer(int ID_, std::string layerName_, int order_, double scrollFactorX_,
                           double scrollFactorY_, double opacity_, std::optional<platform::BlendMode>)
    : ID(ID_), layerName(std::move(layerName_)), order(order_), scrollFactorX(scrollFactorX_),
      scrollFactorY(scrollFactorY_) {
  setAlpha(opacity_);
  setName(layerName);
}

}  // namespace orlinth
