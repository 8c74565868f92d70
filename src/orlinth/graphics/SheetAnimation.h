#pragma once
// SheetAnimation: one named frame animation of an actor, cut from one sheet image: steps through its frames by
// per-frame durations (or follows the shared clock of its animation resource) and paints the current frame into its
// own display (a framework Sprite shown as the actor's child) or into a drawing context. Owns its tile sheet and
// its tile-data buffer; the sheet image and the durations are shared with the resource until made private.
#include <memory>
#include <string>
#include <vector>

#include "orlinth/graphics/FrameAnimation.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

namespace orlinth {

class G;

class SheetAnimation : public platform::Sprite, public FrameAnimation {
public:
  SheetAnimation(platform::TilesheetPtr tilesheet, std::shared_ptr<std::vector<int>> durations, int frameWidth,
                 int frameHeight, bool looping, Animation* model);

  void updateBitmap() override;
  void draw(G& g, double x, double y, double angle, double alpha) override;
  platform::BitmapDataPtr getCurrentImage() override;
  platform::BitmapDataPtr getBitmap() const { return tilesheet ? tilesheet->image() : nullptr; }

  bool tint = false;
  double redValue = 0, greenValue = 0, blueValue = 0;
  std::string blendName = "NORMAL";
  int framesAcross = 0;
  int frameWidth;  // screen pixels, as cut from the image
  int frameHeight;
  platform::TilesheetPtr tilesheet;
  std::vector<double> data{0, 0, 0};
};

using SheetAnimationPtr = std::shared_ptr<SheetAnimation>;

}  // namespace orlinth
