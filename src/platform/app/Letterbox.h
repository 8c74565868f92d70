#pragma once
// Letterbox: where a picture of fixed size (the stage) lies in an area of another size (the window's drawable):
// scaled uniformly to the largest size that fits whole, centred, with bars on the two sides left over. The same
// placement maps a point of the area back to the picture, so a click lands on what is drawn under it.
namespace platform {

struct Letterbox {
  int contentWidth = 0, contentHeight = 0;  // the picture's own size, pixels
  int x = 0, y = 0;                         // the picture's top left corner in the area, pixels from its top left
  int width = 0, height = 0;                // the picture's size in the area, pixels

  // The fit of a contentW x contentH picture in an areaW x areaH area; a picture or an area without pixels
  // lies at the origin at its own size.
  static Letterbox fit(int contentW, int contentH, int areaW, int areaH);

  // The picture drawn at its own size at the origin: nothing to scale or move.
  bool identity() const { return x == 0 && y == 0 && width == contentWidth && height == contentHeight; }
  double scaleX() const { return contentWidth > 0 ? double(width) / contentWidth : 1.0; }
  double scaleY() const { return contentHeight > 0 ? double(height) / contentHeight : 1.0; }

  // A point of the area as a point of the picture (outside the picture's range on a bar).
  double toContentX(double areaX) const { return (areaX - x) / scaleX(); }
  double toContentY(double areaY) const { return (areaY - y) / scaleY(); }
};

}  // namespace platform
