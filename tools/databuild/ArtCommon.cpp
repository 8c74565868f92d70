// The cairo helpers the painter's files share.
#include <algorithm>
#include <cmath>

#include "ArtDraw.h"

namespace databuild::art {

// Takes a packed 0xRRGGBB value and ignores bits above the low 24, so opacity comes only from `a`.
// For example 0xff6a1e gives r 1.0, g 106/255 = 0.416, b 30/255 = 0.118.
Col hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
// Alpha is blended too; `t` is not clamped, so values outside 0..1 overshoot the two colours.
Col mix(Col a, Col b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Col withAlpha(Col c, double a) { return {c.r, c.g, c.b, a}; }
Col fromRgba(Rgba c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }
// `alphaFactor` multiplies the colour's own alpha, and only that product is clamped.
void set(cairo_t* cr, Col c, double alphaFactor) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(c.a * alphaFactor, 0.0, 1.0));
}

bool Frame::has(const char* word) const { return hasWord(anim, word); }
// Matches whole words in the animation's name or the subject's, while `contains` also accepts part
// of a word.
bool Frame::named(const char* word) const { return has(word) || hasWord(subject->words, word); }
bool Frame::contains(const char* text) const {
  return anim.find(text) != std::string::npos || subject->words.find(text) != std::string::npos;
}
uint32_t Frame::seed() const { return subject->seed; }

// Xorshift: each call advances the state, so adding or reordering draws changes everything drawn
// afterwards from the same seed. A state of zero would stay zero.
uint32_t Dice::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// The top 24 bits over 2^24 give a value from 0 up to, but not including, 1.
double Dice::unit() { return (next() >> 8) / 16777216.0; }

void poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  const size_t n = xy.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) cairo_move_to(cr, p[0], p[1]);
    else cairo_line_to(cr, p[2 * i], p[2 * i + 1]);
  }
  cairo_close_path(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius so opposite corners cannot overlap: a 10 x 4 box asked for 5 gets 2.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path the first arc would be joined by a line to the current point. The
  // straight sides come from cairo linking each arc to the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void litBall(cairo_t* cr, double cx, double cy, double r, Col body, double litAtX, double litAtY, double litMix,
             double darkMix) {
  // Positive `litAtX` and `litAtY` move the highlight left and up, as fractions of the radius.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * litAtX, cy - r * litAtY, r * 0.1, cx, cy, r);
  const Col lit = mix(body, hex(0xffffff), litMix), dark = mix(body, hex(0x000000), darkMix);
  cairo_pattern_add_color_stop_rgba(p, 0, lit.r, lit.g, lit.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, 1);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double x, double y, double radius, Col c, double strength) {
  if (radius <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, std::clamp(c.a * strength, 0.0, 1.0));
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, std::clamp(c.a * strength * 0.45, 0.0, 1.0));
  // Keeps the colour and drops only the alpha, so the rim fades out without darkening.
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void fillEdged(cairo_t* cr, Col fill, Col edge, double edgeWidth) {
  set(cr, edge);
  // Doubled because the fill then covers the inner half of the stroke, leaving `edgeWidth` visible
  // outside the shape.
  cairo_set_line_width(cr, edgeWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set(cr, fill);
  cairo_fill(cr);
}

std::string shipTypeOf(const Frame& f) {
  // Tested first because a name such as "knight shield" also contains another type's word.
  if (f.contains("knight")) return "knight";
  static const char* kTypes[] = {"balista", "dagger", "hammer", "staff", "shield", "sword"};
  // The animation's word first ("null dagger" of a shared icon), then the sprite's.
  for (const char* t : kTypes)
    if (f.anim.find(t) != std::string::npos) return t;
  for (const char* t : kTypes)
    if (f.subject->words.find(t) != std::string::npos) return t;
  // The empty result makes `shipAccent` return its default colour.
  return "";
}

Col shipAccent(const std::string& type) {
  if (type == "balista") return hex(0x48d4ff);
  if (type == "dagger") return hex(0x5cf0c0);
  if (type == "hammer") return hex(0x7c9cff);
  if (type == "staff") return hex(0xb496ff);
  if (type == "knight") return hex(0xdce8ff);
  if (type == "shield") return hex(0x3fe6e6);
  if (type == "sword") return hex(0xa8f06c);
  return hex(0x8ad8ff);
}

// When several words match, emp wins over toxic, and toxic over pierce; pierce has no effect on
// enemy colours.
Col elementColour(const Frame& f, bool enemy) {
  const bool emp = f.named("emp"), toxic = f.named("toxic"), pierce = f.named("pierce") || f.named("piercing");
  if (enemy) {
    if (emp) return hex(0xff4fd0);
    if (toxic) return hex(0xd6e81c);
    return hex(0xff6a1e);
  }
  if (emp) return hex(0x8c7cff);
  if (toxic) return hex(0x4cff8a);
  if (pierce) return hex(0xf0fbff);
  return hex(0x3fdcff);
}

}  // namespace databuild::art
