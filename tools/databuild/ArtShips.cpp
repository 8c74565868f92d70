// Ships: the player's (bright, cool, nose up, one silhouette per type), the pirates' (warm, nose down, shaped by
// their roster name and size) and the bosses' layered parts.
#include <algorithm>
#include <cmath>

#include "ArtDraw.h"

namespace databuild::art {
namespace {

// Runs `build` with the unit box (-1..1) mapped onto the half-size box at (cx, cy); the path stays in pixels.
template <typename F>
void inBox(cairo_t* cr, double cx, double cy, double hw, double hh, F build) {
  // Cairo's save and restore cover the transform but not the path, so the outline survives the
  // restore. Callers then stroke it with an even line width, which the unequal scaling of hw and
  // hh would otherwise distort.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, hw, hh);
  build();
  cairo_restore(cr);
}

// A triangle with its base at y and its tip below, over a soft glow. The flicker runs from 0 to 1
// and shortens the flame to no less than three quarters: 0.2 gives 0.75 + 0.05 = 0.8 of the
// length.
void flame(cairo_t* cr, double x, double y, double width, double length, Col c, double flicker) {
  const double l = length * (0.75 + 0.25 * flicker);
  glow(cr, x, y + l * 0.3, l * 0.9, withAlpha(c, 0.55));
  poly(cr, {x - width / 2, y, x + width / 2, y, x, y + l});
  set(cr, mix(c, hex(0xffffff), 0.55));
  cairo_fill(cr);
}

// The station's docking gate behind a docked ship: a broad steel ring on two pylons, with friendly running lights,
// so that the station's centre reads as the gate the player's ship is moored in, never as a hostile craft.
void dockGate(cairo_t* cr, double w, double h) {
  // The radii follow the frame's width and height separately, so the gate becomes an ellipse in a
  // frame that is not square.
  const double cx = w / 2, cy = h / 2, rx = w * 0.46, ry = h * 0.44;
  const Col steel = hex(0x7f9cbc), deep = hex(0x1a2c44), light = hex(0x6fe0ff);
  glow(cr, cx, cy, std::min(w, h) * 0.55, hex(0x3aa0ff, 0.35));
  // Pylons left and right, then the ring over them.
  for (int side : {-1, 1}) {
    const double x = cx + side * rx;
    roundRect(cr, x - w * 0.05, cy - h * 0.32, w * 0.1, h * 0.64, 2);
    fillEdged(cr, mix(steel, deep, 0.35), hex(0x04101c), 0.8);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The inner outline at 0.78 of the radius makes the steel a band between 0.78 and 1. The restore
  // that follows comes before the stroke, so the edge line keeps the same width all round.
  cairo_arc_negative(cr, 0, 0, 0.78, 2 * M_PI, 0);
  cairo_restore(cr);
  // Even-odd leaves the inside of the band open. The rule is set back to winding after the stroke
  // because the ship is drawn next on the same context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set(cr, steel);
  cairo_fill_preserve(cr);
  set(cr, hex(0x04101c));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The gate's field inside the ring.
  glow(cr, cx, cy, std::min(rx, ry) * 0.8, hex(0x8fd8ff, 0.3));
  // Running lights around the ring.
  for (int i = 0; i < 8; ++i) {
    // The eighth of pi turns the lights off the axes, to 22.5, 67.5, 112.5 degrees and so on. The
    // factor 0.89 puts them in the middle of the band between 0.78 and 1.
    const double a = i * M_PI / 4 + M_PI / 8;
    const double x = cx + std::cos(a) * rx * 0.89, y = cy + std::sin(a) * ry * 0.89;
    cairo_arc(cr, x, y, std::max(1.0, std::min(w, h) * 0.025), 0, 2 * M_PI);
    set(cr, i % 2 ? light : hex(0x7dff9a));
    cairo_fill(cr);
  }
}

}  // namespace

// Lays the outline only; the caller strokes, fills or clips with it, and may lay it several times
// for one picture. The type is compared exactly, and an unknown one gets the plain arrowhead at
// the end.
void shipPath(cairo_t* cr, const std::string& type, double cx, double cy, double hw, double hh) {
  inBox(cr, cx, cy, hw, hh, [&] {
    if (type == "balista") {
      poly(cr, {0, -1, 0.2, -0.45, 0.24, 0.55, 0.5, 0.85, 0.14, 0.8, -0.14, 0.8, -0.5, 0.85, -0.24, 0.55, -0.2, -0.45});
      poly(cr, {-1, -0.15, -0.7, -0.55, 0, -0.7, 0.7, -0.55, 1, -0.15, 0.86, -0.02, 0.55, -0.36, 0, -0.46, -0.55, -0.36,
                -0.86, -0.02});
    } else if (type == "dagger") {
      poly(cr, {0, -1, 0.2, -0.25, 0.6, 0.55, 0.26, 0.48, 0.16, 0.85, -0.16, 0.85, -0.26, 0.48, -0.6, 0.55, -0.2, -0.25});
    } else if (type == "hammer") {
      cairo_new_sub_path(cr);
      poly(cr, {-0.9, -0.95, 0.9, -0.95, 0.9, -0.45, 0.35, -0.45, 0.35, 0.55, 0.6, 0.85, -0.6, 0.85, -0.35, 0.55, -0.35,
                -0.45, -0.9, -0.45});
    } else if (type == "staff") {
      poly(cr, {-0.11, -0.55, 0.11, -0.55, 0.11, 0.5, 0.55, 0.85, -0.55, 0.85, -0.11, 0.5});
      // Starts the round head as a separate outline. Without it cairo would draw a line from the
      // current point to the start of the arc.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, -0.7, 0.3, 0, 2 * M_PI);
    } else if (type == "knight") {
      poly(cr, {0, -1, 0.72, -0.58, 0.72, 0.25, 0.3, 0.62, 0.3, 0.85, -0.3, 0.85, -0.3, 0.62, -0.72, 0.25, -0.72, -0.58});
    } else if (type == "shield") {
      cairo_new_sub_path(cr);
      // With y pointing down, the arc from pi to 2 pi passes over the top, so it forms the domed
      // front, and the lines after it close the narrow stern.
      cairo_arc(cr, 0, 0, 0.9, M_PI, 2 * M_PI);
      cairo_line_to(cr, 0.9, 0.2);
      cairo_line_to(cr, 0.3, 0.45);
      cairo_line_to(cr, 0.3, 0.85);
      cairo_line_to(cr, -0.3, 0.85);
      cairo_line_to(cr, -0.3, 0.45);
      cairo_line_to(cr, -0.9, 0.2);
      cairo_close_path(cr);
    } else if (type == "sword") {
      poly(cr, {0, -1, 0.14, -0.78, 0.14, 0.05, 0.75, 0.05, 0.75, 0.28, 0.22, 0.28, 0.22, 0.85, -0.22, 0.85, -0.22, 0.28,
                -0.75, 0.28, -0.75, 0.05, -0.14, 0.05, -0.14, -0.78});
    } else {
      poly(cr, {0, -1, 0.7, 0.8, 0, 0.45, -0.7, 0.8});
    }
  });
}

namespace {

// What is left of the player's ship after it blew up: the hull broken in two along a jagged crack, the halves
// drifted apart and turned, scorched and dark, with a few shards and a last ember between them.
void drawShipWreck(const Frame& f, const std::string& type, Col accent) {
  cairo_t* cr = f.cr;
  const double cx = f.w / 2, cy = f.h / 2, hw = f.w * 0.34, hh = f.h * 0.36;
  glow(cr, cx, cy, std::max(f.w, f.h) * 0.32, hex(0xff7a2a, 0.35));
  const Col hull = mix(accent, hex(0x1c2228), 0.7), edge = hex(0x05080c);
  // The crack, from the nose's left down to the tail's right, as the left half's right border.
  const double crack[] = {-0.08, -1.1, 0.1, -0.55, -0.06, -0.2, 0.12, 0.15, -0.04, 0.5, 0.1, 1.1};
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // Read from the last call back: the centre goes to the origin, the half is turned there by
    // 0.16 radians, and then it is put back a little to its own side. The left half also rises
    // slightly and the right one sinks.
    cairo_translate(cr, cx + side * hw * 0.16, cy + side * hh * 0.05);
    cairo_rotate(cr, side * 0.16);
    cairo_translate(cr, -cx, -cy);
    cairo_new_path(cr);
    // The clip runs from far outside the hull to the crack and back. Its reach of 1.6 sideways and
    // the crack's ends at 1.1 up and down lie beyond the hull's box of 1, so only the crack cuts
    // the hull.
    cairo_move_to(cr, cx + side * hw * 1.6, cy - hh * 1.2);
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, cx + crack[2 * i] * hw, cy + crack[2 * i + 1] * hh);
    cairo_line_to(cr, cx + side * hw * 1.6, cy + hh * 1.2);
    cairo_close_path(cr);
    // The clip is set after the turn, so it moves with its half. The restore at the end of the
    // pass must lift it, since clips only narrow: the second half clipped by both would come out
    // empty.
    cairo_clip(cr);
    shipPath(cr, type, cx, cy, hw, hh);
    fillEdged(cr, hull, edge, 1.6);
    // Scorch over the broken edge.
    cairo_pattern_t* scorch = cairo_pattern_create_radial(cx, cy, 0, cx, cy, hw * 0.9);
    // The soot is almost black at the centre and gone at 0.9 of the half width, so the middle of
    // the break is darkest and the wing tips keep the hull's colour.
    cairo_pattern_add_color_stop_rgba(scorch, 0, 0.02, 0.02, 0.03, 0.85);
    cairo_pattern_add_color_stop_rgba(scorch, 1, 0.02, 0.02, 0.03, 0);
    shipPath(cr, type, cx, cy, hw, hh);
    cairo_set_source(cr, scorch);
    cairo_fill(cr);
    cairo_pattern_destroy(scorch);
    cairo_restore(cr);
  }
  // Shards drifting off the break.
  Dice dice(f.seed());
  for (int i = 0; i < 6; ++i) {
    const double a = dice.range(0, 2 * M_PI), r = dice.range(0.35, 0.95);
    const double x = cx + std::cos(a) * hw * r * 1.3, y = cy + std::sin(a) * hh * r, s = std::min(hw, hh) * dice.range(0.06, 0.12);
    poly(cr, {x - s, y - s * 0.4, x + s * 0.7, y - s, x + s, y + s * 0.6, x - s * 0.3, y + s});
    // Every third shard, that is numbers 0 and 3, is tinted 35% towards orange as if still hot;
    // the others keep the hull's colour.
    fillEdged(cr, mix(hull, hex(0xff9a3c), i % 3 == 0 ? 0.35 : 0.0), edge, 0.8);
  }
  glow(cr, cx, cy, std::min(hw, hh) * 0.35, hex(0xffb060, 0.6));
}

}  // namespace

// Draws a wreck and returns early, or builds the ship in a group and paints that group at one
// alpha. The docking gate is drawn before the group, so fading the ship does not fade the gate.
void drawPlayerShip(const Frame& f) {
  cairo_t* cr = f.cr;
  const std::string type = shipTypeOf(f);
  // A tint given by the subject wins over the accent of the ship's type.
  const Col accent = f.subject->tint ? fromRgba(*f.subject->tint) : shipAccent(type);
  if (f.has("wreck")) {
    drawShipWreck(f, type, accent);
    return;
  }
  // A ship moored at the station sits small in the station's docking gate.
  const bool docked = f.named("dock");
  if (docked) dockGate(cr, f.w, f.h);
  // The raised centre leaves room for the engine flame. For an undocked ship the flame starts at
  // 0.46 + 0.82 * 0.4 = 0.788 of the height and, 0.16 long, ends at 0.948, still inside the frame.
  const double cx = f.w / 2, cy = f.h / 2 - f.h * 0.04;
  const double hw = f.w * (docked ? 0.2 : 0.42), hh = f.h * (docked ? 0.3 : 0.4);
  const bool jumping = f.contains("jumping"), stealth = f.contains("stealth");
  double alpha = 1.0;
  // Stealth grows more visible by frame: 0.32, 0.50, 0.68. Jumping is tested after it and so
  // replaces this value when both apply, going from 1 down to 0.45.
  if (stealth) alpha = 0.32 + 0.18 * f.index;
  if (jumping) alpha = 1.0 - 0.55 * f.t;

  // Everything up to the pop is painted into a temporary layer. Fading each shape by itself would
  // let the flame and hull show through one another. Any return added in between must pop the
  // group first.
  cairo_push_group(cr);
  // A halo of the ship's own colour marks it out from everything else on the board.
  if (!docked) glow(cr, cx, cy, std::max(f.w, f.h) * 0.55, withAlpha(accent, 0.5));
  // In an animation even frames have the full flame and odd frames a flicker of 0.2, which gives
  // 80% of the length; a still picture shows it full.
  flame(cr, cx, cy + hh * 0.82, hw * 0.4, f.h * 0.16, hex(0x9fe8ff), f.count > 1 ? (f.index % 2 ? 0.2 : 1.0) : 1.0);
  shipPath(cr, type, cx, cy, hw, hh);
  cairo_pattern_t* body = cairo_pattern_create_linear(cx, cy - hh, cx, cy + hh);
  const Col top = mix(accent, hex(0xffffff), 0.55), bottom = mix(accent, hex(0x10243c), 0.35);
  cairo_pattern_add_color_stop_rgba(body, 0, top.r, top.g, top.b, 1);
  cairo_pattern_add_color_stop_rgba(body, 1, bottom.r, bottom.g, bottom.b, 1);
  set(cr, hex(0x04101c));
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The dark line is stroked before the fill, and the path is kept for that fill. The fill then
  // covers the inner half of the 2 unit line and leaves a rim 1 unit wide outside the hull.
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // The cockpit.
  cairo_arc(cr, cx, cy - hh * 0.1, std::min(hw, hh) * 0.16, 0, 2 * M_PI);
  set(cr, hex(0x0b2a44));
  cairo_fill(cr);
  cairo_arc(cr, cx - hw * 0.03, cy - hh * 0.14, std::min(hw, hh) * 0.07, 0, 2 * M_PI);
  set(cr, hex(0xffffff, 0.9));
  cairo_fill(cr);
  // The knight alone has two looks: the blade when the frame contains "sword", and otherwise the
  // round shield.
  if (type == "knight") {
    const bool sword = f.contains("sword");
    set(cr, hex(0x0b2a44));
    cairo_set_line_width(cr, 1.5);
    if (sword) {  // a blade raised at the right
      poly(cr, {cx + hw * 0.8, cy - hh * 1.0, cx + hw * 0.95, cy - hh * 0.75, cx + hw * 0.95, cy + hh * 0.1, cx + hw * 0.7,
                cy + hh * 0.1, cx + hw * 0.7, cy - hh * 0.75});
      fillEdged(cr, hex(0xf4f8ff), hex(0x04101c), 0.8);
    } else {  // a round shield at the left
      cairo_arc(cr, cx - hw * 0.8, cy + hh * 0.05, hw * 0.32, 0, 2 * M_PI);
      fillEdged(cr, mix(accent, hex(0x3070ff), 0.5), hex(0x04101c), 0.8);
    }
  }
  if (jumping) {  // streaks of the jump, longer each frame
    for (int i = -1; i <= 1; ++i) {
      // The streaks grow from 0.15 of the frame height at t = 0 to 0.5 at t = 1, and their lower
      // ends are held at the frame's bottom edge.
      const double x = cx + i * hw * 0.45, len = f.h * (0.15 + 0.35 * f.t);
      cairo_move_to(cr, x, cy + hh * 0.3);
      cairo_line_to(cr, x, std::min(f.h, cy + hh * 0.3 + len));
      set(cr, hex(0xe8f8ff, 0.8));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    glow(cr, cx, cy, f.w * (0.2 + 0.3 * f.t), hex(0xffffff, 0.7));
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  if (stealth) {  // the outline stays so the player still finds the ship
    // Drawn after the group is painted, so the outline keeps its own 0.85 alpha however faint the
    // ship is.
    shipPath(cr, type, cx, cy, hw, hh);
    const double dash[] = {2.0, 2.0};
    // The pattern of 2 on and 2 off shifts by one unit each frame, so the dashes crawl along the
    // hull and repeat after 4 frames.
    cairo_set_dash(cr, dash, 2, f.index);
    set(cr, withAlpha(accent, 0.85));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

// ---- pirates ---------------------------------------------------------------------------------

namespace {

// hullOf chooses one of these and hullPath draws it. A new shape needs an outline there, and a
// rule or a place in the fallback list before it can appear.
enum class Hull { Drone, Dart, Lance, Gunship, Capital, Carrier, Ring, Priest, Spinner, Wedge, Turret, Barrier, Twin, Hex };

// Picks the shape from the words of the subject. The table is searched from the top and the first
// hit wins, so its order is a ranking: a subject with both "heavy" and "cruiser" becomes a
// Gunship, because "heavy" stands earlier.
Hull hullOf(const Frame& f) {
  struct Rule {
    const char* word;
    Hull hull;
  };
  static const Rule kRules[] = {
      {"barrier", Hull::Barrier}, {"ring", Hull::Ring},         {"priest", Hull::Priest},   {"spinner", Hull::Spinner},
      {"weaver", Hull::Spinner},  {"scatter", Hull::Spinner},   {"spreader", Hull::Spinner}, {"turret", Hull::Turret},
      {"pod", Hull::Turret},      {"sentry", Hull::Turret},     {"rammer", Hull::Wedge},    {"kamikaze", Hull::Wedge},
      {"brute", Hull::Wedge},     {"twin", Hull::Twin},         {"decoy", Hull::Twin},      {"drifter", Hull::Twin},
      {"drone", Hull::Drone},     {"training", Hull::Drone},    {"lancer", Hull::Lance},    {"pike", Hull::Lance},
      {"tall", Hull::Lance},      {"stalker", Hull::Lance},     {"sower", Hull::Lance},     {"gunship", Hull::Gunship},
      {"guard", Hull::Gunship},   {"heavy", Hull::Gunship},     {"carrier", Hull::Carrier}, {"hive", Hull::Carrier},
      {"brood", Hull::Carrier},   {"cruiser", Hull::Capital},   {"frigate", Hull::Capital}, {"battle", Hull::Capital},
      {"warden", Hull::Capital},  {"siege", Hull::Capital},     {"dreadnought", Hull::Capital}, {"scout", Hull::Dart},
      {"flanker", Hull::Dart},    {"jumper", Hull::Dart},       {"hunter", Hull::Dart},     {"striker", Hull::Dart},
      {"phantom", Hull::Dart},    {"skirmisher", Hull::Dart},   {"escort", Hull::Dart},
  };
  for (const Rule& r : kRules)
    if (hasWord(f.subject->words, r.word)) return r.hull;
  static const Hull kAny[] = {Hull::Dart, Hull::Hex, Hull::Wedge, Hull::Drone, Hull::Gunship};
  // With no known word the seed decides, so the same seed gives the same shape. The 5 must match
  // the length of kAny.
  return kAny[f.seed() % 5];
}

// The hull's outline in the unit box, nose up (the caller turns it nose down).
void hullPath(cairo_t* cr, Hull hull, const Frame& f) {
  switch (hull) {
    case Hull::Drone:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
      poly(cr, {-0.2, -0.2, -0.9, -0.75, -0.72, -0.9});
      poly(cr, {0.2, -0.2, 0.9, -0.75, 0.72, -0.9});
      poly(cr, {-0.2, 0.2, -0.85, 0.8, -0.65, 0.9});
      poly(cr, {0.2, 0.2, 0.85, 0.8, 0.65, 0.9});
      break;
    case Hull::Dart: poly(cr, {0, -1, 0.85, 0.8, 0.25, 0.5, 0, 0.9, -0.25, 0.5, -0.85, 0.8}); break;
    case Hull::Lance:
      poly(cr, {0, -1, 0.3, -0.35, 0.32, 0.55, 0.8, 0.9, 0.2, 0.8, 0, 0.95, -0.2, 0.8, -0.8, 0.9, -0.32, 0.55, -0.3, -0.35});
      break;
    case Hull::Gunship:
      poly(cr, {-0.55, -0.6, 0.55, -0.6, 0.65, 0.6, 0.3, 0.9, -0.3, 0.9, -0.65, 0.6});
      poly(cr, {-0.95, -0.95, -0.7, -0.95, -0.6, 0.5, -0.95, 0.5});
      poly(cr, {0.95, -0.95, 0.7, -0.95, 0.6, 0.5, 0.95, 0.5});
      break;
    case Hull::Capital:
      poly(cr, {0, -1, 0.45, -0.7, 0.62, 0.1, 0.9, 0.45, 0.55, 0.95, -0.55, 0.95, -0.9, 0.45, -0.62, 0.1, -0.45, -0.7});
      break;
    case Hull::Carrier:
      poly(cr, {-0.95, -0.7, -0.35, -0.95, 0.35, -0.95, 0.95, -0.7, 0.95, 0.7, 0.4, 0.95, -0.4, 0.95, -0.95, 0.7});
      break;
    case Hull::Ring:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 0.92, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      // The inner circle runs against the outer one, so under the winding rule the two cancel (+1
      // - 1 = 0) and the hole stays open. Drawn in the same direction it would be filled.
      cairo_arc_negative(cr, 0, 0, 0.5, 2 * M_PI, 0);
      break;
    case Hull::Priest:
      poly(cr, {0, -1, 0.75, 0, 0, 1, -0.75, 0});
      break;
    case Hull::Spinner:
      for (int i = 0; i < 3; ++i) {
        // Three blades 120 degrees apart, at -90, 30 and 150 degrees, so the first points at the
        // nose. Each has its tip on the unit circle and its other two corners at radius 0.3 and
        // 0.75.
        const double a = i * 2 * M_PI / 3 - M_PI / 2;
        poly(cr, {0.3 * std::cos(a + 1.2), 0.3 * std::sin(a + 1.2), std::cos(a), std::sin(a), 0.75 * std::cos(a + 0.7),
                  0.75 * std::sin(a + 0.7)});
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 0.42, 0, 2 * M_PI);
      break;
    case Hull::Wedge: poly(cr, {0, -1, 0.2, -0.6, 0.95, 0.9, -0.95, 0.9, -0.2, -0.6}); break;
    case Hull::Turret:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0.15, 0.7, 0, 2 * M_PI);
      poly(cr, {-0.14, -1, 0.14, -1, 0.16, -0.2, -0.16, -0.2});
      break;
    case Hull::Barrier: {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 0.5, 0, 2 * M_PI);
      // The names choose the arms: "h" gives the side pair, "v" the upper and lower pair, and "hv"
      // all four. With none of them the side pair is drawn, so a barrier never lacks arms.
      const bool h = f.named("h") || f.named("hv"), v = f.named("v") || f.named("hv");
      if (h || !v) {
        poly(cr, {-1, -0.16, -0.4, -0.16, -0.4, 0.16, -1, 0.16});
        poly(cr, {1, -0.16, 0.4, -0.16, 0.4, 0.16, 1, 0.16});
      }
      if (v) {
        poly(cr, {-0.16, -1, 0.16, -1, 0.16, -0.4, -0.16, -0.4});
        poly(cr, {-0.16, 1, 0.16, 1, 0.16, 0.4, -0.16, 0.4});
      }
      break;
    }
    case Hull::Twin:
      poly(cr, {-0.55, -1, -0.25, -0.3, -0.25, 0.9, -0.85, 0.9, -0.85, -0.3});
      poly(cr, {0.55, -1, 0.85, -0.3, 0.85, 0.9, 0.25, 0.9, 0.25, -0.3});
      poly(cr, {-0.3, -0.1, 0.3, -0.1, 0.3, 0.2, -0.3, 0.2});
      break;
    case Hull::Hex:
      poly(cr, {0, -1, 0.85, -0.5, 0.85, 0.5, 0, 1, -0.85, 0.5, -0.85, -0.5});
      break;
  }
}

// The first match decides: the subject's own tint, then the fixed toxic and emp colours, then one
// of six warm colours by seed. The 6 must match the length of kWarm.
Col pirateHull(const Frame& f) {
  if (f.subject->tint) return fromRgba(*f.subject->tint);
  if (f.named("toxic")) return hex(0xc89a18);
  if (f.named("emp")) return hex(0xd8502c);
  static const uint32_t kWarm[] = {0xd83a30, 0xe8752a, 0xc02848, 0xc8582a, 0xd0385e, 0xe0902c};
  return hex(kWarm[f.seed() % 6]);
}

}  // namespace

// Builds the picture from back to front: halo, outline, body, marking, engine glow, and on an
// attack the charge on top. Shape, colour and marking come from the subject, while the attack look
// comes from the frame.
void drawPirate(const Frame& f) {
  cairo_t* cr = f.cr;
  const Hull hull = hullOf(f);
  const Col base = pirateHull(f);
  const bool attack = f.has("atk") || f.has("attack") || f.has("charge") || f.has("aim");
  const double cx = f.w / 2, cy = f.h / 2, hw = f.w * 0.42, hh = f.h * 0.42;
  const Col mark = f.named("toxic") ? hex(0x6cff3c) : f.named("emp") ? hex(0x60d8ff) : hex(0xffe9b0);
  auto path = [&] {
    // The negative half height turns the outline over: in a frame 100 high, hh is 42 and the nose
    // at -1 lands at 50 + 42 = 92, near the bottom. The path is laid afresh on each call.
    inBox(cr, cx, cy, hw, -hh, [&] { hullPath(cr, hull, f); });  // y flipped: nose down
  };
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (attack) {  // the attack preview: a red halo round the hull and a charge at its nose
    path();
    set(cr, hex(0xff2020, 0.9));
    // The hull's dark 2 unit line and its fill are painted over this 5 unit line, so the red shows
    // only from 1 to 2.5 units outside the outline.
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    glow(cr, cx, cy, std::max(f.w, f.h) * 0.5, withAlpha(base, 0.25));
  }
  path();
  // The gradient is set in frame coordinates and is not turned over with the hull: dark lies at
  // the top, by the engine, and light at the bottom, by the nose.
  cairo_pattern_t* body = cairo_pattern_create_linear(cx, cy - hh, cx, cy + hh);
  const Col light = mix(base, hex(0xffd8a0), 0.35), dark = mix(base, hex(0x200808), 0.45);
  cairo_pattern_add_color_stop_rgba(body, 0, dark.r, dark.g, dark.b, 1);
  cairo_pattern_add_color_stop_rgba(body, 1, light.r, light.g, light.b, 1);
  set(cr, hex(0x1a0604));
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Markings, one pattern per roster type.
  const double s = std::min(hw, hh);
  set(cr, withAlpha(mark, 0.9));
  cairo_set_line_width(cr, std::max(1.0, s * 0.12));
  // Uses the two seed bits above the lowest four. A seed of 37 gives 37 >> 4 = 2, two eyes; the
  // same seed picks the warm colour 37 % 6 = 1 and, without a known word, the hull 37 % 5 = 2,
  // Wedge.
  switch ((f.seed() >> 4) % 4) {
    case 0:  // a stripe along the hull
      cairo_move_to(cr, cx, cy - hh * 0.45);
      cairo_line_to(cr, cx, cy + hh * 0.45);
      cairo_stroke(cr);
      break;
    case 1:  // a chevron pointing forward (down)
      cairo_move_to(cr, cx - s * 0.45, cy - s * 0.1);
      cairo_line_to(cr, cx, cy + s * 0.35);
      cairo_line_to(cr, cx + s * 0.45, cy - s * 0.1);
      cairo_stroke(cr);
      break;
    case 2:  // two eyes
      cairo_arc(cr, cx - s * 0.25, cy + s * 0.1, s * 0.13, 0, 2 * M_PI);
      cairo_arc(cr, cx + s * 0.25, cy + s * 0.1, s * 0.13, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    default:  // a bar across
      cairo_move_to(cr, cx - s * 0.4, cy);
      cairo_line_to(cr, cx + s * 0.4, cy);
      cairo_stroke(cr);
      break;
  }
  if (hull == Hull::Priest) {  // the priests' halo
    cairo_arc(cr, cx, cy, s * 0.95, 0, 2 * M_PI);
    set(cr, withAlpha(mark, 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // The engine glow at the back (top), where the ship came from.
  glow(cr, cx, cy - hh * 0.9, s * 0.45, hex(0xffb040, 0.8));
  if (attack) {
    // Sits just behind the nose at 0.85 of the half height and is painted last, so the hull cannot
    // cover it.
    glow(cr, cx, cy + hh * 0.85, s * 0.9, hex(0xfff0a0, 1.0));
    cairo_arc(cr, cx, cy + hh * 0.85, s * 0.2, 0, 2 * M_PI);
    set(cr, hex(0xffffff));
    cairo_fill(cr);
  }
}

// ---- bosses ----------------------------------------------------------------------------------

void drawBoss(const Frame& f) {
  cairo_t* cr = f.cr;
  const double cx = f.w / 2, cy = f.h / 2, hw = f.w * 0.46, hh = f.h * 0.46, s = std::min(hw, hh);
  const Col armour = f.subject->tint ? fromRgba(*f.subject->tint) : hex(0x8a1c3c);
  const Col trim = hex(0xf0c050);
  const bool attack = f.has("atk") || f.has("attack");
  // Damage bands ("dam 0" to "dam 3", "dmg 0" to "dmg 3", "die"): the higher, the more broken.
  int band = 0;
  // The loop keeps the highest band that matches. Band 0, or no damage word at all, leaves the
  // part whole.
  for (int i = 1; i <= 3; ++i)
    if (f.has(("dam " + std::to_string(i)).c_str()) || f.has(("dmg " + std::to_string(i)).c_str())) band = i;
  // "die" wrecks the engine and the battery alike, while band 3 wrecks only the engine; a battery
  // at band 3 is cracked but keeps one cell lit.
  const bool wrecked = f.has("die") || (f.named("engine") && band == 3);
  // Strokes a glowing zigzag over whatever has been painted, so it must be called after the part's
  // fill.
  const auto crack = [&] {
    cairo_move_to(cr, cx - hw * 0.3, cy - hh * 0.8);
    cairo_line_to(cr, cx + hw * 0.1, cy - hh * 0.2);
    cairo_line_to(cr, cx - hw * 0.15, cy + hh * 0.1);
    cairo_line_to(cr, cx + hw * 0.35, cy + hh * 0.6);
    set(cr, hex(0xffb060, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  };
  if (f.named("engine")) {
    poly(cr, {cx - hw * 0.6, cy - hh, cx + hw * 0.6, cy - hh, cx + hw * 0.9, cy + hh * 0.3, cx - hw * 0.9, cy + hh * 0.3});
    // Each band moves the colour 25% further towards the dark tone: band 1 is 25%, band 2 is 50%.
    // Band 3 counts as wrecked and takes the flat dark colour instead.
    fillEdged(cr, wrecked ? hex(0x2a1418) : mix(armour, hex(0x2a1418), band * 0.25), hex(0x14040a), 1.0);
    if (wrecked) {
      crack();
      glow(cr, cx, cy - hh * 0.2, s * 0.5, hex(0xff7030, 0.8));
      return;
    }
    if (band > 0) crack();
    // The flame loses a quarter of its width and length with each band, so at band 2 both are
    // halved. A wrecked engine has already returned and shows no flame.
    flame(cr, cx, cy + hh * 0.3, hw * 1.2 * (1 - 0.25 * band), hh * 0.7 * (1 - 0.25 * band), hex(0xff9040),
          f.index % 2 ? 0.3 : 1.0);
    return;
  }
  if (f.named("battery")) {
    roundRect(cr, cx - hw * 0.6, cy - hh * 0.9, hw * 1.2, hh * 1.8, s * 0.2);
    fillEdged(cr, wrecked ? hex(0x1c1418) : hex(0x3a2030), hex(0x14040a), 1.0);
    // Three cells, lit from the bottom up by the charge left.
    const int lit = wrecked ? 0 : 3 - std::min(band, 2);
    // The cells run from the top (i = 0) to the bottom (i = 2). Bands 0, 1 and 2 leave 3, 2 and 1
    // lit, and band 3 also leaves 1.
    for (int i = 0; i < 3; ++i) {
      roundRect(cr, cx - hw * 0.4, cy - hh * 0.7 + i * hh * 0.5, hw * 0.8, hh * 0.35, 2);
      // Counts from the bottom: with 2 lit, i = 2 and i = 1 pass (0 < 2, 1 < 2) and the top cell
      // does not (2 < 2). Lower cells also dim more over the animation, the lowest from 0.9 to
      // 0.4.
      const bool on = 2 - i < lit;
      set(cr, on ? hex(0xff50a0, 0.9 - 0.25 * i * (f.count > 1 ? f.t : 0)) : hex(0x402030, 0.8));
      cairo_fill(cr);
    }
    if (wrecked || band == 3) crack();
    return;
  }
  if (f.named("turret")) {
    // Painted before the dome and barrel, so the muzzle glow lies behind them and shows around the
    // barrel's lower end.
    if (attack) glow(cr, cx, cy + hh * 0.8, s * 0.9, hex(0xff3030, 1));
    cairo_arc(cr, cx, cy - hh * 0.15, s * 0.8, 0, 2 * M_PI);
    fillEdged(cr, armour, hex(0x14040a), 1.0);
    cairo_arc(cr, cx, cy - hh * 0.15, s * 0.5, 0, 2 * M_PI);
    set(cr, mix(armour, trim, 0.4));
    cairo_fill(cr);
    poly(cr, {cx - s * 0.15, cy, cx + s * 0.15, cy, cx + s * 0.12, cy + hh, cx - s * 0.12, cy + hh});
    fillEdged(cr, trim, hex(0x14040a), 0.8);
    return;
  }
  // Cores, escorts and the boss itself: layered plates round a glowing heart.
  if (attack) {
    // A faint red field 2 units inside the frame's edge marks the attack; the plates are painted
    // over it.
    cairo_rectangle(cr, 2, 2, f.w - 4, f.h - 4);
    set(cr, hex(0xff2020, 0.25));
    cairo_fill(cr);
  }
  // The negative height turns this plate and the inner one nose down, as in drawPirate.
  inBox(cr, cx, cy, hw, -hh, [&] {
    poly(cr, {0, -1, 0.7, -0.8, 1, -0.2, 0.85, 0.55, 0.4, 1, -0.4, 1, -0.85, 0.55, -1, -0.2, -0.7, -0.8});
  });
  fillEdged(cr, armour, hex(0x14040a), 1.2);
  inBox(cr, cx, cy, hw * 0.72, -hh * 0.72, [&] {
    poly(cr, {0, -1, 0.8, -0.55, 0.8, 0.5, 0, 1, -0.8, 0.5, -0.8, -0.55});
  });
  set(cr, mix(armour, hex(0xff8060), 0.35));
  // Keeps the inner plate's path so that the trim line follows exactly the same edge.
  cairo_fill_preserve(cr);
  set(cr, trim);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Half a sine wave: 0.7 at t = 0, 1.0 in the middle and 0.7 again at t = 1, so a repeated
  // animation joins without a jump in size. A still picture uses the full glow.
  const double pulse = f.count > 1 ? 0.7 + 0.3 * std::sin(f.t * M_PI) : 1.0;
  glow(cr, cx, cy, s * 0.6 * pulse, hex(0xff60d0, 1));
  cairo_arc(cr, cx, cy, s * 0.2, 0, 2 * M_PI);
  set(cr, hex(0xffe0ff));
  cairo_fill(cr);
}

}  // namespace databuild::art
