#pragma once
// Utils: the engine's static helpers: loose-value list and map helpers, data-file flags, display-list clean-up,
// the time flag, a volume and pan pair, a camera point, shared scratch objects and sentinels, save slots over the
// local store, and the number, colour-channel, geometry and object-moving helpers. Keeps only the static state
// it names; instances are never made.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/SoundTransform.h"
#include "runtime/Value.h"

namespace platform {
class DisplayObjectContainer;
class SharedObject;
namespace tween {
class TweenTarget;
}
}  // namespace platform

namespace orlinth {

class Utils {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.utils.Utils";

  static constexpr int32_t INTEGER_MAX = 100000000;
  static constexpr double NUMBER_MAX_VALUE = 1.79769313486231e308;
  static constexpr double DEG = 57.29577951308402;   // 180 / 3.1415926535897
  static constexpr double RAD = 0.01745329251994278;  // 3.1415926535897 / 180

  // Shared scratch objects: valid only until the next helper that uses them.
  static inline platform::Point camera;
  static inline platform::Point point;
  static inline platform::Point point2;
  static inline platform::Rectangle rect;

  // ---- lists (loose equality: identity, then numbers by value, texts by characters) ----
  static int indexOf(const rt::List& list, const rt::Value& value);
  // Searched from the last element.
  static bool contains(const rt::List& list, const rt::Value& value);
  static void removeValueFromArray(rt::List& list, const rt::Value& value);
  static void clear(rt::List& list) { list.items.clear(); }
  // An empty list gives null.
  static rt::Value next(const rt::Value& current, const rt::List& list, bool wrap = true);
  static rt::Value prev(const rt::Value& current, const rt::List& list, bool wrap = true);
  static rt::Value swap(const rt::Value& current, const rt::Value& first, const rt::Value& second);
  // first to last inclusive by skip + 1; a skip below 0 counts as 0.
  static rt::ListPtr frames(int first, int last, int skip = 0);

  // ---- string maps ----
  static bool mapContainsValue(const rt::Map& map, const rt::Value& value);
  static int mapCount(const rt::Map& map) { return static_cast<int>(map.size()); }
  static rt::MapPtr copyMap(const rt::Map& map);
  // The keys for kind "keys", else the values.
  static rt::ListPtr mapToList(const rt::Map& map, const std::string& kind);

  static bool toBoolean(const rt::Value& text) { return text.isText() && text.text() == "true"; }

  // ---- display list ----
  static void removeAllChildren(platform::DisplayObjectContainer& container);
  static void demouse(platform::DisplayObjectContainer& container);

  // ---- camera, sound, time ----
  static void setCamera(double x = 0, double y = 0) { camera.setTo(x, y); }
  static void resetCamera() { camera.setTo(0, 0); }
  // Puts the camera, the scratch geometry, the sound settings and the frame clock back as a fresh program has
  // them (tests).
  static void reset();
  static double get_volume() { return volume_; }
  // At least 0; returns the stored value.
  static double set_volume(double v);
  static double get_pan() { return pan_; }
  // Within -1..1; returns the stored value.
  static double set_pan(double v);
  static const platform::SoundTransform& soundTransform() { return soundTransform_; }
  // Seconds since the previous flag (or the reference set through set_time); sets a new flag.
  static double timeFlag();
  static void set_time(double seconds) { time_ = seconds; }

  // ---- save slots: one field of the slot's data per key ----
  static void saveToSharedObject(platform::SharedObject& so, const std::string& field, const rt::Value& value);
  static rt::Value loadFromSharedObject(platform::SharedObject& so, const std::string& field);
  // Calls onDone(true) once written, onDone(false) after tracing a failure; nothing while pending.
  static void flushSharedObject(platform::SharedObject& so, const rt::Value& onDone = rt::Value());
  static void saveMap(const rt::Map& map, const std::string& slot, const rt::Value& onDone = rt::Value());
  static void loadMap(rt::Map& map, const std::string& slot, const rt::Value& onDone = rt::Value());

  // ---- numbers and colour channels ----
  static int sign(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
  static double approach(double value, double target, double amount);
  static double lerp(double a, double b, double t = 1) { return a + (b - a) * t; }
  // Reversed bounds clamp into [max, min].
  static double clamp(double value, double min, double max);
  // Unguarded: min == max gives infinities or NaN.
  static double scale(double value, double min, double max, double min2, double max2);
  static double scaleClamp(double value, double min, double max, double min2, double max2);
  static uint32_t colorLerp(uint32_t from, uint32_t to, double t = 1);
  static int32_t getColorRGB(int red = 0, int green = 0, int blue = 0) { return red << 16 | green << 8 | blue; }
  static int getRed(uint32_t c) { return (c >> 16) & 0xFF; }
  static int getGreen(uint32_t c) { return (c >> 8) & 0xFF; }
  static int getBlue(uint32_t c) { return c & 0xFF; }

  // ---- geometry (degrees, y down) ----
  static double angle(double x1, double y1, double x2, double y2);
  static double distance(double x1, double y1, double x2 = 0, double y2 = 0);
  static double distanceSquared(double x1, double y1, double x2 = 0, double y2 = 0);
  static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                              double h2);
  static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);

  // ---- moving objects with x and y: points, display objects (tween properties), values by name ----
  struct XY {
    virtual ~XY() = default;
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual void set(double x, double y) = 0;
  };
  static void stepTowards(XY& object, double targetX, double targetY, double distance = 1);
  static void anchorTo(XY& object, const XY& anchor, double distance = 0);
  static void angleXY(XY& object, double angle, double length = 1, double x = 0, double y = 0);
  static void rotateAround(XY& object, const XY& anchor, double angle = 0, bool relative = true);
  static void clampInRect(XY& object, double x, double y, double width, double height, double padding = 0);

  static std::unique_ptr<XY> xyOf(platform::Point& p);
  static std::unique_ptr<XY> xyOf(platform::tween::TweenTarget& t);
  // Fields "x" and "y" read and written by name.
  static std::unique_ptr<XY> xyOf(const rt::Value& object);

private:
  static inline double volume_ = 1.0;
  static inline double pan_ = 0.0;
  static inline platform::SoundTransform soundTransform_{1.0, 0.0};
  static inline double time_ = 0.0;
};

}  // namespace orlinth
