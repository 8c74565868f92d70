/*
 * Fills in the common layer fields, hands the opacity and name to the display object, and
 * registers the fields under their names for the runtime.
 */
#include "orlinth/models/scene/layers/RegularLayer.h"

#include "runtime/Registry.h"

namespace orlinth {

RegularLayer::RegularLayer(int ID_, std::string layerName_, int order_, double scrollFactorX_,
                           double scrollFactorY_, double opacity_, std::optional<platform::BlendMode>)
    : ID(ID_), layerName(std::move(layerName_)), order(order_), scrollFactorX(scrollFactorX_),
      scrollFactorY(scrollFactorY_) {
  setAlpha(opacity_);
  // Uses the member, since the parameter was moved from in the initializer list and no longer
  // holds the name.
  setName(layerName);
}

// BackgroundLayer names this class as its base and does not list these fields again, so renaming
// one here affects it too.
RT_REGISTER {
  rt::BoxedClassBuilder<RegularLayer, platform::Sprite, platform::DisplayObjectContainer, platform::DisplayObject>(
      RegularLayer::CLASS_NAME, "openfl.display.Sprite")
      .field("ID", &RegularLayer::ID, "Int")
      .field("layerName", &RegularLayer::layerName, "String")
      .field("order", &RegularLayer::order, "Int")
      .field("scrollFactorX", &RegularLayer::scrollFactorX, "Float")
      .field("scrollFactorY", &RegularLayer::scrollFactorY, "Float")
      .field("opacity", &RegularLayer::opacity, "Float")
      .method("updatePosition", &RegularLayer::updatePosition);
}

}  // namespace orlinth
