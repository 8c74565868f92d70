/*
 * Draws a Box2D world's debug data as vector graphics. drawWorld clears the sprite and calls the
 * world's DebugDraw, which calls back into the Draw overrides here; these convert colours and
 * multiply physics coordinates by the draw scale before they reach the sprite's graphics. Without
 * a sprite drawWorld stops before any callback, and the Draw methods rely on that: they use the
 * sprite unchecked.
 */
#include "physics/PhysicsDebugDraw.h"

#include <algorithm>

#include <box2d/b2_world.h>

namespace physics {

namespace {
// Clamping comes first so that a channel can't spill into its neighbour's byte. Adding 0.5 rounds
// to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint32_t channel(float c) { return static_cast<uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// For example (1, 0.5, 0) gives 0xFF8000. Alpha is left out; the drawing methods pass it
// separately.
uint32_t debugColor(const b2Color& color) {
  return (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
}

PhysicsDebugDraw::PhysicsDebugDraw(std::shared_ptr<platform::Sprite> sprite) : sprite_(std::move(sprite)) {}

void PhysicsDebugDraw::clear() {
  if (sprite_) sprite_->graphics().clear();
}

void PhysicsDebugDraw::drawWorld(b2World& world) {
  clear();
  if (sprite_) world.DebugDraw();
}

void PhysicsDebugDraw::outline(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, bool filled) {
  if (vertexCount < 2) return;
  platform::Graphics& g = sprite_->graphics();
  const uint32_t rgb = debugColor(color);
  g.lineStyle(lineThickness_, rgb, color.a);
  // The fill has to begin before the path is traced; the same condition guards endFill, so the two
  // stay paired.
  if (filled && fillAlpha_ > 0) g.beginFill(rgb, fillAlpha_);
  g.moveTo(vertices[0].x * drawScale_, vertices[0].y * drawScale_);
  for (int32 i = 1; i < vertexCount; ++i) g.lineTo(vertices[i].x * drawScale_, vertices[i].y * drawScale_);
  // Box2D doesn't repeat the first vertex, so the outline is closed by hand.
  g.lineTo(vertices[0].x * drawScale_, vertices[0].y * drawScale_);
  if (filled && fillAlpha_ > 0) g.endFill();
}

void PhysicsDebugDraw::line(const b2Vec2& a, const b2Vec2& b, uint32_t rgb, double alpha) {
  platform::Graphics& g = sprite_->graphics();
  g.lineStyle(lineThickness_, rgb, alpha);
  g.moveTo(a.x * drawScale_, a.y * drawScale_);
  g.lineTo(b.x * drawScale_, b.y * drawScale_);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
  outline(vertices, vertexCount, color, false);
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
  outline(vertices, vertexCount, color, true);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
  platform::Graphics& g = sprite_->graphics();
  g.lineStyle(lineThickness_, debugColor(color), color.a);
  g.drawCircle(center.x * drawScale_, center.y * drawScale_, radius * drawScale_);
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
  platform::Graphics& g = sprite_->graphics();
  const uint32_t rgb = debugColor(color);
  g.lineStyle(lineThickness_, rgb, color.a);
  if (fillAlpha_ > 0) g.beginFill(rgb, fillAlpha_);
  g.drawCircle(center.x * drawScale_, center.y * drawScale_, radius * drawScale_);
  if (fillAlpha_ > 0) g.endFill();
  // The radius along the body's axis shows its rotation.
  line(center, center + radius * axis, rgb, color.a);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
  line(p1, p2, debugColor(color), color.a);
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
  // In physics units, so the axes grow with the draw scale: at a scale of 30 they are 12 pixels
  // long.
  const float axisLength = 0.4f;
  line(xf.p, xf.p + axisLength * xf.q.GetXAxis(), 0xff0000, 1);
  line(xf.p, xf.p + axisLength * xf.q.GetYAxis(), 0x00ff00, 1);
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
  platform::Graphics& g = sprite_->graphics();
  const double side = size;  // screen pixels
  g.lineStyle();
  g.beginFill(debugColor(color), color.a);
  // Only the position is scaled, not the size: at scale 10 a point (2, 3) of size 4 covers 18..22
  // by 28..32.
  g.drawRect(p.x * drawScale_ - side / 2, p.y * drawScale_ - side / 2, side, side);
  g.endFill();
}

}  // namespace physics
