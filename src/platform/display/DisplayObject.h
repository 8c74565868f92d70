#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/tween/TweenTarget.h"

namespace platform {

class BitmapFilter;
class DisplayObject;
class DisplayObjectContainer;
class Graphics;
class Stage;

// The transform of one display object, read and written through it (`obj->transform().setMatrix(m)`).
class Transform {
public:
  explicit Transform(DisplayObject& owner) : owner_(&owner) {}
  Matrix matrix() const;
  void setMatrix(const Matrix& m);
  ColorTransform colorTransform() const;
  void setColorTransform(const ColorTransform& ct);
  // Local to stage coordinates, through every parent.
  Matrix concatenatedMatrix() const;
  ColorTransform concatenatedColorTransform() const;

private:
  DisplayObject* owner_;
};

// Anything shown in the display tree: its place (position, scale, rotation, matrix), look (alpha, visibility,
// blend mode, colour transform, filters, scroll rectangle) and its parent. Held by std::shared_ptr; the
// parent pointer is a raw back pointer that the parent clears when it removes the child.
class DisplayObject : public EventDispatcher,
                      public std::enable_shared_from_this<DisplayObject>,
                      public tween::TweenTarget {
public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is shown on, or null when it is not under a stage.
  Stage* stage() const;
  // The top-most ancestor (the object itself when it has no parent).
  DisplayObject* root() const;

  double x() const { return matrix_.tx; }
  double y() const { return matrix_.ty; }
  void setX(double v) { matrix_.tx = v; changed(); }
  void setY(double v) { matrix_.ty = v; changed(); }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v);
  void setScaleY(double v);
  // Degrees, clockwise on screen; kept in -180 .. 180.
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  double alpha() const { return alpha_; }
  void setAlpha(double a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  // Drawn extents in the parent's coordinates; setting one scales the object to it (measured unturned).
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  Transform transform() { return Transform(*this); }
  const Matrix& localMatrix() const { return matrix_; }
  void setLocalMatrix(const Matrix& m);
  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }

  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m) { blendMode_ = m; }
  const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return filters_; }
  void setFilters(std::vector<std::shared_ptr<BitmapFilter>> f) { filters_ = std::move(f); }
  // Clips the object to the rectangle (in its own coordinates) and shows the rectangle at the object's origin.
  const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
  void setScrollRect(std::optional<Rectangle> r) { scrollRect_ = r; }

  // Mouse targeting: an object that is not mouse-enabled lets events pass to what lies below it.
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // Sprites and the stage receive mouse events; shapes and bitmaps pass them to their parent.
  virtual bool isInteractive() const { return false; }
  bool cacheAsBitmap = false;  // accepted, not used

  // Coordinates: stage to local and back.
  Point localToGlobal(const Point& p) const;
  Point globalToLocal(const Point& p) const;
  // The mouse position in this object's coordinates (from the stage's last mouse position).
  double mouseX() const;
  double mouseY() const;

  // Bounds of the drawn content in the coordinates of `space` (null: this object's own).
  Rectangle getBounds(const DisplayObject* space) const;
  Rectangle getRect(const DisplayObject* space) const { return getBounds(space); }
  // Whether the stage point lies in the bounds, or with shapeFlag in the drawn content itself.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  bool hitTestObject(const DisplayObject& other) const;

  bool dispatchEvent(Event& event) override;

  // Tweening by name: x, y, scaleX, scaleY, rotation, alpha, width, height (0 for other names).
  virtual double getProperty(std::string_view name) const;
  virtual void setProperty(std::string_view name, double value);
  // The tweening kit goes through getProperty/setProperty.
  double getTweenProperty(std::string_view name) override { return getProperty(name); }
  void setTweenProperty(std::string_view name, double value) override { setProperty(name, value); }

  // Content of this object alone (not its children), in its own coordinates; empty when it draws nothing.
  virtual Rectangle contentBounds() const { return {}; }
  // Whether the local point lies on this object's own drawn content (not its children).
  virtual bool hitContent(const Point& local) const { return false; }
  // The vector drawing of sprites and shapes; null for other objects.
  virtual Graphics* ownGraphics() { return nullptr; }
  virtual const Graphics* ownGraphics() const { return nullptr; }
  virtual DisplayObjectContainer* asContainer() { return nullptr; }
  virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

  // Bounds of the object with its children, in its own coordinates (scroll rectangle applied).
  Rectangle subtreeBounds() const;
  // The matrix from this object's coordinates to the parent's, with the scroll offset included.
  Matrix matrixToParent() const;

protected:
  EventDispatcher* eventParent() const override;
  void prepareEvent(Event& event) override;
  void changed() {}

private:
  friend class DisplayObjectContainer;
  void rebuildMatrix();

  std::string name_;
  DisplayObjectContainer* parent_ = nullptr;
  Matrix matrix_;
  double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  double alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  BlendMode blendMode_ = BlendMode::NORMAL;
  ColorTransform colorTransform_;
  std::vector<std::shared_ptr<BitmapFilter>> filters_;
  std::optional<Rectangle> scrollRect_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
