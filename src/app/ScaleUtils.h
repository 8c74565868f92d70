#pragma once
// ScaleUtils: static helpers that set, read and apply an actor's per-axis drawing scale (realScaleX, realScaleY):
// by percent, to a size in pixels, as a test, as a scaled size and as a coordinate corrected for growth about the
// centre. The axis or quantity is picked by an exact key text; unknown keys take the "any other" row. No state.
#include <string>

namespace orlinth {
class Actor;
}

namespace app {

class ScaleUtils {
public:
  static constexpr const char* CLASS_NAME = "ScaleUtils";

  // "width", "height", anything else both: the scale(s) := percent / 100.
  static void scale(const std::string& key, double percent, orlinth::Actor& actor);
  // The scale(s) that make the scaled size equal to size pixels (a zero size gives an infinite scale).
  static void setScale(const std::string& key, double size, orlinth::Actor& actor);
  // "h": 100 x the vertical scale; anything else 100 x the horizontal one.
  static double getScale(const std::string& key, const orlinth::Actor& actor);
  static bool isScaled(const orlinth::Actor& actor);
  // "halfwidth", "halfheight", "height", anything else the scaled width.
  static double scaledSize(const std::string& key, const orlinth::Actor& actor);
  // "xr", "yr": the value moved by half the growth of the even size; "ya" and anything else: the negation of
  // the "yr" or "xr" result.
  static double offset(double value, const std::string& key, const orlinth::Actor& actor);
  // "xs", "ys": screen x or y; "y": scene y; anything else scene x; corrected by offset.
  static double scaledCoord(const std::string& key, const orlinth::Actor& actor);
};

}  // namespace app
