#pragma once
#include <cmath>
#include <string>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// A 2-D affine transform (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty; a plain value.
// Angles are radians; with y pointing down a positive angle turns clockwise on screen.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  void identity() { *this = Matrix(); }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  Matrix clone() const { return *this; }
  void setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) {
    a = a_; b = b_; c = c_; d = d_; tx = tx_; ty = ty_;
  }

  // Appends: the result first applies this matrix, then the other one.
  void concat(const Matrix& m) {
    double na = a * m.a + b * m.c, nb = a * m.b + b * m.d;
    double nc = c * m.a + d * m.c, nd = c * m.b + d * m.d;
    double ntx = tx * m.a + ty * m.c + m.tx, nty = tx * m.b + ty * m.d + m.ty;
    setTo(na, nb, nc, nd, ntx, nty);
  }
  // A copy that applies this matrix, then m (a child's matrix then its parent's world matrix).
  Matrix then(const Matrix& m) const { Matrix r = *this; r.concat(m); return r; }
  void translate(double dx, double dy) { tx += dx; ty += dy; }
  void scale(double sx, double sy) { a *= sx; b *= sy; c *= sx; d *= sy; tx *= sx; ty *= sy; }
  void rotate(double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
  }
  void createBox(double sx, double sy, double rotation = 0, double dx = 0, double dy = 0) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    setTo(sx * cs, sx * sn, -sy * sn, sy * cs, dx, dy);
  }
  // The framework's gradient box: maps the unit gradient square (-819.2 .. 819.2) onto width x height.
  void createGradientBox(double width, double height, double rotation = 0, double dx = 0, double dy = 0) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    setTo(cs * width / 1638.4, sn * height / 1638.4, -sn * width / 1638.4, cs * height / 1638.4,
          dx + width / 2, dy + height / 2);
  }
  double determinant() const { return a * d - b * c; }
  void invert() {
    double det = determinant();
    if (det == 0) { setTo(0, 0, 0, 0, -tx, -ty); return; }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    double itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);
    setTo(ia, ib, ic, id, itx, ity);
  }
  Matrix inverted() const { Matrix m = *this; m.invert(); return m; }
  Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // Bounding box of a transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const;
  std::string toString() const;

  bool operator==(const Matrix& o) const = default;
};

}  // namespace platform
