#pragma once
// PhysicsDebugDraw: the physics world's debug view (shapes, joints, boxes, centres of mass) drawn as vector lines
// into a sprite of the display list. It owns no Box2D object; the sprite is shared with its display parent.
#include <memory>

#include <box2d/b2_draw.h>

#include "platform/display/Sprite.h"

class b2World;

namespace physics {

class PhysicsDebugDraw : public b2Draw {
public:
  explicit PhysicsDebugDraw(std::shared_ptr<platform::Sprite> sprite);

  // Clears the last drawing and has the world (which must have this drawer installed) draw its debug data afresh.
  void drawWorld(b2World& world);
  // Removes what has been drawn so far.
  void clear();

  const std::shared_ptr<platform::Sprite>& sprite() const { return sprite_; }
  double lineThickness() const { return lineThickness_; }
  void setLineThickness(double thickness) { lineThickness_ = thickness; }
  // Screen pixels per physics unit.
  double drawScale() const { return drawScale_; }
  void setDrawScale(double scale) { drawScale_ = scale; }
  // Alpha of the shapes' fills (0: outlines only).
  double fillAlpha() const { return fillAlpha_; }
  void setFillAlpha(double alpha) { fillAlpha_ = alpha; }

  void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
  void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
  void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
  void DrawTransform(const b2Transform& xf) override;
  void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
  void outline(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, bool filled);
  void line(const b2Vec2& a, const b2Vec2& b, uint32_t rgb, double alpha);

  std::shared_ptr<platform::Sprite> sprite_;
  double lineThickness_ = 1;
  double drawScale_ = 1;
  double fillAlpha_ = 0;
};

// 0xRRGGBB of a Box2D colour (components 0..1, clamped).
uint32_t debugColor(const b2Color& color);

}  // namespace physics
