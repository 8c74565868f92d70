#pragma once
// Joystick: an on-screen virtual joystick driven by a touch (or by the mouse where there is no touch screen): a
// ring image and a knob that follows the finger within the ring. It owns its two images (children of the engine's
// root) and its stage handlers; the class keeps the table of joysticks by number, through which scripts make and
// poll them. Positions are root pixels (scene pixels times Engine::SCALE) unless a name says otherwise.
#include <map>
#include <memory>
#include <string>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Bitmap;
class DisplayObject;
}  // namespace platform

namespace orlinth {

class Joystick : public std::enable_shared_from_this<Joystick> {
public:
  static constexpr int fixedCenter = 0;
  static constexpr int showWherePressed = 1;

  platform::Point center;
  double outerRadius = 0;
  double innerRadius = 0;
  platform::Rectangle joystickBounds;  // show-where-pressed: the touch region in pointer coordinates
  int joystickTouchID = -1;            // the touch holding it, 0 for the mouse, -1 when free
  int id = 0;
  double joystickDistance = 0;         // 0 at the centre to 1 at the rim
  double joystickDirection = 0;        // degrees from the centre towards the pointer, y down
  double joystickDefaultDirection = 0;
  int joystickType = fixedCenter;
  bool hideWhenReleased = false;
  std::shared_ptr<platform::Bitmap> outerImage;
  std::shared_ptr<platform::Bitmap> innerImage;
  double outerAlphaWhenReleased = 1, outerAlphaWhenPressed = 1;
  double innerAlphaWhenReleased = 1, innerAlphaWhenPressed = 1;
  bool isPressed = false;

  ~Joystick();

  // Attaches the handlers (touch where the platform has touch events, else the mouse); the first start makes the
  // table and takes the engine's screen offsets.
  void start();
  // Detaches them and drops the table.
  void stop();
  // The pointer in stage pixels and the touch id (0 for the mouse).
  void onBegin(double stageX, double stageY, int touchID);
  void onMove(double stageX, double stageY, int touchID);
  void onEnd(int touchID);

  // ---- the scripts' interface; a number not in the table does nothing or gives 0 ----
  static void addJoystick(int number, double x, double y, int type = fixedCenter, double regionX = 0,
                          double regionY = 0, double regionWidth = 0, double regionHeight = 0, bool hide = false);
  static void removeJoystick(int number);
  static void setJoystickImage(int number, bool ring, const std::string& imageName);
  static void setJoystickCenter(int number, double x, double y);
  static double getJoystickCenter(int number, bool xAxis = true);
  static void setJoystickRadius(int number, bool outer, double radius);
  // Note the flag: true gives the knob's radius, false the ring's.
  static double getJoystickRadius(int number, bool inner = true);
  static void setJoystickAlpha(int number, bool ring = true, double alpha = 1, bool released = true);
  static void alwaysHideRJ(int number);
  static void setDefaultDirection(int number, double direction);
  static bool isJoystickPressed(int number);
  static double getJoystickDisDir(int number, bool distance = true);
  static void setTouchRegionForRJ(int number, double x = 0, double y = 0, double width = 0, double height = 0);
  static double getTouchRegionPropertyForRJ(int number, int which);

  static std::shared_ptr<Joystick> find(int number);
  // The image file for a name at the engine's scale ("assets/data/" + name + "@2x.png" at scale 2).
  static std::string imagePath(const std::string& name);
  // Forgets every joystick (tests, engine teardown).
  static void reset();

  static inline std::shared_ptr<std::map<int, std::shared_ptr<Joystick>>> joystickMap;
  static inline int viewOffsetX = 0, viewOffsetY = 0;
  static inline bool initialized = false;

private:
  platform::Point pointer(double stageX, double stageY) const;
  void centreImage(platform::Bitmap* image, double x, double y) const;
  void showImages(bool shown);
  void applyAlpha(bool pressed);
  void detach();
  void removeImages();

  std::weak_ptr<platform::DisplayObject> stage_;  // where the handlers are
  int handlerIds_[3] = {0, 0, 0};
  bool touchHandlers_ = false;
};

}  // namespace orlinth
