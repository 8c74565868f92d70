// Things on the board that are not ships: shots (cool for the player's, warm for the enemies'), mines, shields,
// beams, hazards, pickups and the bursts of effects.
#include <algorithm>
#include <cmath>

#include "ArtDraw.h"

namespace databuild::art {
namespace {

// A side other than Side::Enemy counts as the player's throughout these painters, with the
// player's colours and, for shots, the upward heading.
bool enemy(const Frame& f) { return f.subject->side == Side::Enemy; }

// A tint on the subject replaces the painter's own colour outright, so callers hand in their
// choice as the fallback. The fallback's alpha goes with it, as for the 0.6 of the smoke in
// drawEffect.
Col tintOr(const Frame& f, Col c) { return f.subject->tint ? fromRgba(*f.subject->tint) : c; }

// A bolt along the heading (up for the player's shots, down for the enemies'), its bright head first.
void bolt(cairo_t* cr, double cx, double cy, double len, double width, Col c, bool down) {
  // Cairo's y axis grows downwards, so 1 heads for the bottom edge and -1 for the top. Each offset
  // along the bolt is multiplied by this, which lets one body of code serve both headings.
  const double dir = down ? 1 : -1;
  glow(cr, cx, cy, len * 0.75, withAlpha(c, 0.7));
  // The gradient runs from the clear tail to the solid head. For a shot going up with cy 50 and
  // len 40 it starts at y 70 and ends at y 30.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - dir * len / 2, cx, cy + dir * len / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 1);
  roundRect(cr, cx - width / 2, cy - len / 2, width, len, width / 2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this gives up ours; without it each
  // bolt would leak a pattern.
  cairo_pattern_destroy(p);
  // The centre lies half a width in from the end, which puts the white head inside the rounded
  // cap: its radius is 0.45 of the width against the cap's 0.5.
  cairo_arc(cr, cx, cy + dir * (len / 2 - width / 2), width * 0.45, 0, 2 * M_PI);
  set(cr, hex(0xffffff));
  cairo_fill(cr);
}

// With ring set the body is see-through inside a pale rim, as for a bubble; otherwise it is a
// solid disc. Both share the halo of twice the radius and the white highlight.
void orb(cairo_t* cr, double cx, double cy, double r, Col c, bool ring) {
  glow(cr, cx, cy, r * 2.0, withAlpha(c, 0.8));
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  if (ring) {
    set(cr, withAlpha(c, 0.35));
    // The path must survive this fill, because the rim below strokes the same circle; a plain
    // cairo_fill would clear it.
    cairo_fill_preserve(cr);
    set(cr, mix(c, hex(0xffffff), 0.5));
    // The floor keeps the rim of a tiny orb visible: at r = 2 the line would be 0.6 wide and is
    // raised to 1.
    cairo_set_line_width(cr, std::max(1.0, r * 0.3));
    cairo_stroke(cr);
  } else {
    set(cr, mix(c, hex(0xffffff), 0.35));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx - r * 0.25, cy - r * 0.25, r * 0.35, 0, 2 * M_PI);
  set(cr, hex(0xffffff, 0.9));
  cairo_fill(cr);
}

// The spikes are triangles with their bases at 0.7 r, hidden under the circle, and their tips at
// 1.35 r, so callers must leave room beyond r. drawMine passes 0.3 of the frame's shorter side,
// which puts the tips at 0.405 of it, inside the half that is available.
void spikedCircle(cairo_t* cr, double cx, double cy, double r, int spikes, Col body, Col light, double blink) {
  for (int i = 0; i < spikes; ++i) {
    // A spike's base spans 0.5 radians. Eight spikes stand 0.785 apart, so their bases stay clear
    // of one another; from 13 spikes on they would overlap.
    const double a = i * 2 * M_PI / spikes;
    poly(cr, {cx + r * 0.7 * std::cos(a - 0.25), cy + r * 0.7 * std::sin(a - 0.25), cx + r * 1.35 * std::cos(a),
              cy + r * 1.35 * std::sin(a), cx + r * 0.7 * std::cos(a + 0.25), cy + r * 0.7 * std::sin(a + 0.25)});
  }
  // cairo_arc joins the current point to the start of the arc with a line. Starting a new sub-path
  // avoids a stray edge from the last spike to the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fillEdged(cr, body, hex(0x0a0608), 0.9);
  glow(cr, cx, cy, r * 0.9, withAlpha(light, blink));
  // The lamp dims less than its glow, so that a mine stays visible between blinks: a blink of 0.35
  // still gives 0.5 + 0.175 = 0.675.
  cairo_arc(cr, cx, cy, r * 0.28, 0, 2 * M_PI);
  set(cr, mix(light, hex(0xffffff), 0.4), 0.5 + 0.5 * blink);
  cairo_fill(cr);
}

// The dice start from the seed and are thrown in a fixed order, outline first and craters after.
// The same seed with another turn therefore gives the same rock, rotated; an extra throw in
// between would change the shape of what follows.
void rock(cairo_t* cr, double cx, double cy, double r, uint32_t seed, double turn, Col base, double alpha) {
  Dice d(seed);
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    // The corners lie between 0.72 r and r from the centre, so the outline never passes r,
    // whatever the dice give.
    const double a = turn + i * 2 * M_PI / n, rr = r * d.range(0.72, 1.0);
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  // The gradient is laid over the frame and not turned with the rock, so the light keeps coming
  // from the upper left while the rock spins.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  const Col l = mix(base, hex(0xffffff), 0.3), k = mix(base, hex(0x000000), 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, l.r, l.g, l.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, k.r, k.g, k.b, alpha);
  set(cr, hex(0x0c0a08, alpha));
  cairo_set_line_width(cr, 1.6);
  // The edge is stroked before the body is filled. An opaque body then covers the inner half of
  // the line, and about 0.8 of its 1.6 width shows outside.
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 3; ++i) {  // craters
    // The angle includes turn, so the craters travel with the outline. Distance and radius add up
    // to at most 0.5 + 0.22 = 0.72 r, the least distance a corner can have.
    const double a = turn + d.range(0, 2 * M_PI), dist = r * d.range(0.1, 0.5), cr2 = r * d.range(0.12, 0.22);
    cairo_arc(cr, cx + dist * std::cos(a), cy + dist * std::sin(a), cr2, 0, 2 * M_PI);
    set(cr, mix(base, hex(0x000000), 0.55), alpha * 0.8);
    cairo_fill(cr);
  }
}

// Spread scales how far the pieces lie from the middle. At 1 their centres stay within 0.35 of the
// width and height to either side; drawEffect goes up to 1.4, which makes it 0.49, almost the
// frame's edge.
void debris(cairo_t* cr, double w, double h, uint32_t seed, int pieces, Col base, double alpha, double spread) {
  Dice d(seed);
  for (int i = 0; i < pieces; ++i) {
    const double x = w / 2 + d.range(-0.35, 0.35) * w * spread, y = h / 2 + d.range(-0.35, 0.35) * h * spread;
    const double s = std::min(w, h) * d.range(0.08, 0.2), a = d.range(0, M_PI);
    // Cairo stores path points already transformed, so the piece stays where it was placed after
    // the restore, and the next one starts from the frame's own origin again.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    poly(cr, {-s, -s * 0.4, s * 0.8, -s * 0.6, s, s * 0.3, -s * 0.5, s * 0.5});
    cairo_restore(cr);
    set(cr, hex(0x080808, alpha));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    set(cr, mix(base, hex(0xffffff), d.range(0, 0.3)), alpha);
    cairo_fill(cr);
  }
}

}  // namespace

// The names are tested in order and the first match draws and returns, so a shot named both
// missile and wave is drawn as a missile. What matches nothing becomes a bolt. A new kind has to
// go above any broader name it also carries.
void drawShot(const Frame& f) {
  cairo_t* cr = f.cr;
  const bool foe = enemy(f);
  const Col c = tintOr(f, elementColour(f, foe));
  const double cx = f.w / 2, cy = f.h / 2, s = std::min(f.w, f.h);
  const bool down = foe;
  const double dir = down ? 1 : -1;
  // Odd frames of an animation shrink to 0.85 and a single frame stays at full size.
  const double pulse = f.count > 1 ? (f.index % 2 ? 0.85 : 1.0) : 1.0;
  if (f.named("sword")) {
    poly(cr, {cx, cy - f.h * 0.45, cx + s * 0.1, cy - f.h * 0.3, cx + s * 0.1, cy + f.h * 0.4, cx - s * 0.1,
              cy + f.h * 0.4, cx - s * 0.1, cy - f.h * 0.3});
    glow(cr, cx, cy, s * 0.5, withAlpha(c, 0.5));
    fillEdged(cr, hex(0xf4f8ff), hex(0x04101c), 0.8);
    return;
  }
  if (f.named("missile") || f.named("rocket") || f.named("torpedo")) {
    const double len = f.h * 0.55, w = s * 0.16;
    // The exhaust glow sits on the side away from the heading, behind the fins, and alone takes
    // the pulse; the body keeps its size.
    glow(cr, cx, cy - dir * len * 0.55, s * 0.28 * pulse, hex(0xffc060, 0.9));
    // The outline goes from the nose down one side and back up the other. In a 40 x 40 frame
    // heading up, the length is 22, the nose is at y 9, the tail at y 31, and the fins reach 12.8
    // to each side against 6.4 for the body.
    poly(cr, {cx, cy + dir * len / 2, cx + w, cy + dir * len * 0.2, cx + w, cy - dir * len * 0.4, cx + w * 2,
              cy - dir * len / 2, cx - w * 2, cy - dir * len / 2, cx - w, cy - dir * len * 0.4, cx - w,
              cy + dir * len * 0.2});
    fillEdged(cr, mix(c, hex(0xffffff), 0.4), hex(0x06101a), 0.8);
    // This test is nested, so the dashed circle belongs to missiles, rockets and torpedoes alone.
    if (f.named("tele")) {
      const double dash[] = {2, 2};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_arc(cr, cx, cy, s * 0.44, 0, 2 * M_PI);
      set(cr, withAlpha(c, 0.8));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
    return;
  }
  if (f.named("wave")) {  // arcs of a shock wave, opening along the heading
    for (int i = 0; i < 3; ++i) {
      const double r = s * (0.18 + 0.12 * i) * (0.9 + 0.1 * pulse);
      cairo_new_sub_path(cr);
      // With y pointing down, angles 0 to pi cover the lower half of a circle and pi to 2 pi the
      // upper half, so the arc bulges along the heading. The 0.2 trims both ends. At full pulse
      // the radii are 0.18, 0.30 and 0.42 of s, each arc fainter and thinner than the one inside
      // it.
      cairo_arc(cr, cx, cy - dir * s * 0.1, r, down ? 0.2 : M_PI + 0.2, down ? M_PI - 0.2 : 2 * M_PI - 0.2);
      set(cr, withAlpha(c, 0.95 - 0.25 * i));
      cairo_set_line_width(cr, 2.2 - 0.5 * i);
      cairo_stroke(cr);
    }
    return;
  }
  // A blast that is also named explosion is left to the tests below. In the spread of three, the
  // outer pellets trail the middle one by 0.08 of s, as the offset runs against the heading.
  if (f.named("shotgun") || (f.named("blast") && !f.named("explosion"))) {
    for (int i = -1; i <= 1; ++i) orb(cr, cx + i * s * 0.22, cy + std::abs(i) * dir * -s * 0.08, s * 0.08, c, false);
    return;
  }
  if (f.named("pellet")) {
    orb(cr, cx, cy, s * 0.09, c, false);
    return;
  }
  if (f.named("bubble")) {
    orb(cr, cx, cy, s * 0.2 * pulse, c, true);
    return;
  }
  // The one-letter words here and in the next test count for an enemy's shot only; a player's shot
  // carrying one goes on to the later tests.
  if (f.named("ball") || f.named("orb") || (foe && f.named("b"))) {
    orb(cr, cx, cy, s * (foe ? 0.2 : 0.16) * pulse, c, false);
    return;
  }
  if (foe && f.named("c")) {  // a spiked star
    glow(cr, cx, cy, s * 0.45, withAlpha(c, 0.8));
    // With no current point the first cairo_line_to acts as a move, so the loop needs no special
    // start. Even corners reach 0.32 of s and odd ones 0.14, which makes four tips.
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4, r = i % 2 ? s * 0.14 : s * 0.32;
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillEdged(cr, mix(c, hex(0xffffff), 0.35), withAlpha(c, 0.6), 0.5);
    return;
  }
  const bool super = f.named("super");
  // In a 32 x 48 frame a plain bolt is 26.4 long and 6.4 wide, a super one 31.68 by 8.96, before
  // the pulse shortens it.
  const double len = (f.h >= f.w ? f.h : f.w) * (super ? 0.66 : 0.55) * pulse, width = s * (super ? 0.28 : 0.2);
  if (super) glow(cr, cx, cy, s * 0.45, withAlpha(c, 0.5));
  bolt(cr, cx, cy, len, width, c, down);
}

void drawMine(const Frame& f) {
  const bool foe = enemy(f);
  const Col body = foe ? hex(0x5a2a22) : hex(0x1e3a52);
  // A tint recolours the lamp and its glow, never the body, so the two sides' mines stay apart by
  // their hulls.
  const Col light = tintOr(f, foe ? hex(0xff3a20) : elementColour(f, false));
  const double blink = f.count > 1 ? (f.index % 2 ? 0.35 : 1.0) : 1.0;
  const double r = std::min(f.w, f.h) * 0.3;
  spikedCircle(f.cr, f.w / 2, f.h / 2, r, 8, body, light, blink);
}

void drawShield(const Frame& f) {
  cairo_t* cr = f.cr;
  // The enemy colour is chosen before the offensive one, so an enemy's offensive shield keeps its
  // orange and is told apart by the ticks below.
  const Col c = tintOr(f, enemy(f) ? hex(0xff7a50) : f.named("offensive") ? hex(0x70ffd8) : hex(0x60c8ff));
  const double cx = f.w / 2, cy = f.h / 2, rx = f.w * 0.47, ry = f.h * 0.47;
  // The sine moves the size between 0.92 and 1.0, so the rim never grows past 0.47 of the frame
  // from its centre.
  const double wobble = f.count > 1 ? 0.96 + 0.04 * std::sin(f.t * M_PI * 2) : 1.0;
  // A unit circle is scaled into the ellipse and the matrix restored before stroking; otherwise
  // the rim's line would be stretched with it and differ in width around the shield.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx * wobble, ry * wobble);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // The radius is the longer half-axis, so in an oblong frame the nearer edges stay fainter. With
  // rx twice ry, the top edge lies at half the radius, where the alpha is about 0.12 and not 0.5.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.04);
  cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g, c.b, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.5);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  set(cr, withAlpha(mix(c, hex(0xffffff), 0.4), 0.85));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // A glint.
  cairo_new_sub_path(cr);
  // These angles, 198 to 252 degrees, lie in the upper left because y points down. The shorter
  // half-axis keeps the glint inside a narrow shield.
  cairo_arc(cr, cx, cy, std::min(rx, ry) * 0.75, M_PI * 1.1, M_PI * 1.4);
  set(cr, hex(0xffffff, 0.6));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  if (f.named("offensive")) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      // The ticks take rx and ry without the wobble, so they hold still while the rim moves.
      cairo_move_to(cr, cx + rx * 0.8 * std::cos(a), cy + ry * 0.8 * std::sin(a));
      cairo_line_to(cr, cx + rx * 1.0 * std::cos(a), cy + ry * 1.0 * std::sin(a));
    }
    set(cr, withAlpha(c, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// The beam is drawn along the x axis in all cases, and an upright frame turns the axes first.
// Changes to its look therefore need writing once, in terms of len and mid.
void drawBeam(const Frame& f) {
  cairo_t* cr = f.cr;
  const bool foe = enemy(f);
  const Col c = tintOr(f, foe ? (f.named("barrier") ? hex(0xff3050) : hex(0xff5a20)) : elementColour(f, false));
  const bool across = f.w > f.h;
  double thick = (across ? f.h : f.w) * 0.32;
  double alpha = 1.0;
  if (f.has("start")) thick *= 0.45;
  // The comma puts both assignments under the if. The factors multiply: a beam with both a start
  // and an end word comes to 0.27 of its thickness.
  if (f.has("out") || f.has("end")) thick *= 0.6, alpha = 0.55;
  if (f.count > 1) thick *= 0.85 + 0.15 * (f.index % 2);
  const double len = across ? f.w : f.h;
  cairo_save(cr);
  if (!across) {
    // After this shift and quarter turn a point (x, y) lands at (w - y, x), so x runs down the
    // frame from its top and y runs in from the right edge.
    cairo_translate(cr, f.w, 0);
    cairo_rotate(cr, M_PI / 2);
  }
  const double mid = (across ? f.h : f.w) / 2;
  // The halo is three times thick, at most 0.96 of the frame's narrow side. A frame 20 wide gives
  // thick 6.4, a halo of 19.2 and a white core of 3.2.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, mid - thick * 1.5, 0, mid + thick * 1.5);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.75 * alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_rectangle(cr, 0, mid - thick * 1.5, len, thick * 3);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_rectangle(cr, 0, mid - thick * 0.25, len, thick * 0.5);
  set(cr, hex(0xffffff, 0.95 * alpha));
  cairo_fill(cr);
  if (f.named("barrier")) {  // the barrier's segments
    // The bars stand 8 units apart whatever the beam's length: a length of 30 puts them at 4, 12,
    // 20 and 28.
    for (double x = 4; x < len; x += 8) {
      cairo_move_to(cr, x, mid - thick * 0.8);
      cairo_line_to(cr, x, mid + thick * 0.8);
    }
    set(cr, withAlpha(c, 0.8 * alpha));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void drawMeteor(const Frame& f) {
  const double r = std::min(f.w, f.h) * 0.4;
  // The index goes into the turn and not into the seed, so the frames show one rock rolling by 0.4
  // radians a frame; 16 frames come close to a full turn.
  rock(f.cr, f.w / 2, f.h / 2, r, f.seed(), f.index * 0.4, tintOr(f, hex(0x8a7460)), 1.0);
}

void drawCloud(const Frame& f) {
  cairo_t* cr = f.cr;
  const bool wind = f.named("wind");
  const bool toxic = f.named("toxic") || f.named("gas");
  const Col c = tintOr(f, toxic ? hex(0x60e040) : wind ? hex(0xc8e4ff) : hex(0x8a70ff));
  // The index is part of the seed here, so the puffs lie differently in each frame and the cloud
  // churns.
  Dice d(f.seed() + static_cast<uint32_t>(f.index) * 977u);
  if (wind) {  // streaks with arrowheads, pointing up (the actor turns them to the wind's way)
    for (int i = 0; i < 3; ++i) {
      const double x = f.w * (0.25 + 0.25 * i), y0 = f.h * (0.85 - 0.08 * (i % 2)), y1 = f.h * 0.2;
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y1);
      cairo_move_to(cr, x - f.w * 0.07, y1 + f.h * 0.1);
      cairo_line_to(cr, x, y1);
      cairo_line_to(cr, x + f.w * 0.07, y1 + f.h * 0.1);
    }
    set(cr, withAlpha(c, 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return;
  }
  for (int i = 0; i < 6; ++i) {
    const double x = f.w * d.range(0.3, 0.7), y = f.h * d.range(0.3, 0.7), r = std::min(f.w, f.h) * d.range(0.22, 0.36);
    glow(cr, x, y, r, withAlpha(c, 0.45));
  }
  // Toxic wins over storm, so a poisonous storm has no lightning. The fork shows in even frames,
  // and in a picture of one frame.
  if (!toxic && f.named("storm")) {  // a lightning fork in some frames
    if (f.count == 1 || f.index % 2 == 0) {
      cairo_move_to(cr, f.w * 0.55, f.h * 0.18);
      cairo_line_to(cr, f.w * 0.42, f.h * 0.5);
      cairo_line_to(cr, f.w * 0.56, f.h * 0.5);
      cairo_line_to(cr, f.w * 0.44, f.h * 0.82);
      set(cr, hex(0xfff8c0, 0.9));
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
  }
}

void drawWreck(const Frame& f) {
  debris(f.cr, f.w, f.h, f.seed() + static_cast<uint32_t>(f.index), 5, tintOr(f, hex(0x6c7480)), 1.0, 1.0);
}

void drawScrap(const Frame& f) {
  cairo_t* cr = f.cr;
  const Col metal = tintOr(f, hex(0xc8a050));
  // The animation's length and last character join the seed, so names such as "a1" and "a2" give
  // different heaps; two names alike in both give the same one.
  Dice d(f.seed() + static_cast<uint32_t>(f.anim.size()) * 131u + static_cast<uint32_t>(f.anim.empty() ? 0 : f.anim.back()));
  const double s = std::min(f.w, f.h);
  // Small frames get fewer and larger pieces to stay readable: a side of 48 or more has four, 24
  // to 47 two, and below that a single nut in the middle.
  const int pieces = s >= 48 ? 4 : s >= 24 ? 2 : 1;
  glow(cr, f.w / 2, f.h / 2, s * 0.45, hex(0xffd070, 0.35));
  for (int i = 0; i < pieces; ++i) {
    const double x = f.w / 2 + (pieces > 1 ? d.range(-0.2, 0.2) * f.w : 0), y = f.h / 2 + (pieces > 1 ? d.range(-0.2, 0.2) * f.h : 0);
    const double r = s * (pieces > 1 ? 0.17 : 0.3);
    if (i % 2 == 0) {  // a hex nut
      for (int k = 0; k < 6; ++k) cairo_line_to(cr, x + r * std::cos(k * M_PI / 3 + 0.3), y + r * std::sin(k * M_PI / 3 + 0.3));
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      // The hole runs against the hexagon's direction. Under cairo's default winding rule the two
      // cancel inside it, so the fill leaves it open; a plain cairo_arc would fill it.
      cairo_arc_negative(cr, x, y, r * 0.4, 2 * M_PI, 0);
    } else {  // a bent plate
      poly(cr, {x - r, y - r * 0.5, x + r * 0.6, y - r * 0.8, x + r, y + r * 0.4, x - r * 0.4, y + r * 0.7});
    }
    fillEdged(cr, metal, hex(0x201404), 0.8);
  }
}

void drawEnergy(const Frame& f) {
  cairo_t* cr = f.cr;
  const Col c = tintOr(f, hex(0xf4e840));
  const double s = std::min(f.w, f.h), cx = f.w / 2, cy = f.h / 2;
  const double pulse = f.count > 1 ? 0.85 + 0.15 * (f.index % 2) : 1.0;
  if (f.named("battery") || f.named("cell")) {
    roundRect(cr, cx - s * 0.2, cy - s * 0.32, s * 0.4, s * 0.64, 2);
    fillEdged(cr, hex(0x2a3010), hex(0x080a02), 0.8);
    roundRect(cr, cx - s * 0.13, cy - s * 0.1, s * 0.26, s * 0.36, 1);
    set(cr, c);
    cairo_fill(cr);
    return;
  }
  // The pulse touches the glow alone, while the disc and its sign hold their size. The battery
  // above returns before this and does not pulse.
  glow(cr, cx, cy, s * 0.48 * pulse, withAlpha(c, 0.8));
  cairo_arc(cr, cx, cy, s * 0.26, 0, 2 * M_PI);
  fillEdged(cr, mix(c, hex(0x60ff60), 0.3), hex(0x2a2800), 0.8);
  // A lightning bolt, the energy sign.
  poly(cr, {cx + s * 0.05, cy - s * 0.2, cx - s * 0.12, cy + s * 0.03, cx, cy + s * 0.03, cx - s * 0.05, cy + s * 0.2,
            cx + s * 0.12, cy - s * 0.03, cx, cy - s * 0.03});
  set(cr, hex(0x2a2000));
  cairo_fill(cr);
}

// The first matching name decides, so the order of the tests is part of the result: debris named
// explosion too is drawn as debris, and an explosion named flash as rays.
void drawEffect(const Frame& f) {
  cairo_t* cr = f.cr;
  const double cx = f.w / 2, cy = f.h / 2, s = std::min(f.w, f.h);
  // Across the frames a burst grows and fades; a single frame shows it at its height.
  const double grow = f.count > 1 ? 0.35 + 0.65 * f.t : 0.8;
  // Halfway through, at t = 0.5, a burst has 0.675 of its size and 0.625 of its strength. At t = 1
  // a quarter of the strength remains.
  const double fade = f.count > 1 ? 1.0 - 0.75 * f.t : 1.0;
  Dice d(f.seed() + static_cast<uint32_t>(f.index) * 7919u);
  if (f.named("smoke") || f.named("puff")) {
    for (int i = 0; i < 4; ++i)
      glow(cr, cx + d.range(-0.15, 0.15) * s, cy + d.range(-0.15, 0.15) * s, s * 0.35 * grow, tintOr(f, hex(0x9aa0a8, 0.6)), fade);
    return;
  }
  if (f.named("pulse") || f.named("click") || f.named("receive")) {
    const Col c = tintOr(f, f.named("energy") ? hex(0xf0ff60) : hex(0xe0f4ff));
    cairo_arc(cr, cx, cy, s * 0.45 * grow, 0, 2 * M_PI);
    set(cr, c, fade);
    cairo_set_line_width(cr, 2.0 * fade + 0.5);
    cairo_stroke(cr);
    glow(cr, cx, cy, s * 0.3 * grow, withAlpha(c, 0.4), fade);
    return;
  }
  if (f.named("shatter") || f.named("break")) {
    const Col c = tintOr(f, hex(0x80d8ff));
    for (int i = 0; i < 7; ++i) {
      const double a = i * 2 * M_PI / 7 + 0.3, r = s * 0.45 * grow;
      const double x = cx + r * std::cos(a), y = cy + r * std::sin(a), k = s * 0.08;
      poly(cr, {x, y - k, x + k, y + k * 0.6, x - k, y + k * 0.4});
      set(cr, c, 0.9 * fade);
      cairo_fill(cr);
    }
    return;
  }
  if (f.named("ftl") || f.named("jump") || f.named("warp")) {
    const Col c = tintOr(f, hex(0xd8f0ff));
    for (int i = 0; i < 5; ++i) {
      const double x = f.w * (0.2 + 0.15 * i), len = f.h * (0.3 + 0.5 * grow) * d.range(0.6, 1.0);
      cairo_move_to(cr, x, cy - len / 2);
      cairo_line_to(cr, x, cy + len / 2);
    }
    set(cr, c, 0.8 * fade);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    glow(cr, cx, cy, s * 0.45 * grow, withAlpha(c, 0.6), fade);
    return;
  }
  if (f.named("strike")) {  // a strike from above
    const Col c = tintOr(f, hex(0xffe070));
    // The column hangs from the frame's top edge and lengthens with grow. At full growth it
    // reaches the bottom, while the glow stops a little short, at 0.9 of the height.
    cairo_rectangle(cr, cx - s * 0.12, 0, s * 0.24, f.h * (0.5 + 0.5 * grow));
    set(cr, c, 0.7 * fade);
    cairo_fill(cr);
    glow(cr, cx, f.h * (0.5 + 0.4 * grow), s * 0.4, c, fade);
    return;
  }
  if (f.named("debris")) {
    debris(cr, f.w, f.h, f.seed() + static_cast<uint32_t>(f.index), 5, hex(0x8a8070), fade, 0.6 + 0.8 * grow);
    return;
  }
  const bool emp = f.named("emp");
  const bool spark = f.named("spark") || f.named("hit") || f.named("sparkle");
  const bool flashy = f.named("flash");
  const bool explosion = f.named("explosion") || f.named("blast") || f.named("fire") || f.named("impact");
  if (spark || flashy) {
    const Col c = tintOr(f, emp ? hex(0x80a0ff) : flashy ? hex(0xfff4d0) : hex(0xffd860));
    const int rays = spark ? 6 : 4;
    for (int i = 0; i < rays; ++i) {
      // A flash has four rays at 45 degrees, an X, the same in each frame. A spark has six, each
      // thrown up to 0.4 radians off, and wins when both words are present.
      const double a = i * 2 * M_PI / rays + (spark ? d.range(0, 0.4) : 0.785);
      cairo_move_to(cr, cx + std::cos(a) * s * 0.08, cy + std::sin(a) * s * 0.08);
      cairo_line_to(cr, cx + std::cos(a) * s * 0.45 * grow, cy + std::sin(a) * s * 0.45 * grow);
    }
    set(cr, c, fade);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    glow(cr, cx, cy, s * 0.3 * grow, withAlpha(c, 0.9), fade);
    return;
  }
  if (explosion || !f.subject->tint) {
    // An explosion, and the default for an effect the table does not know: a burst.
    const Col outer = tintOr(f, explosion ? hex(0xff5a18) : hex(0x9ad0ff));
    const Col inner = explosion ? hex(0xffe070) : hex(0xf0f8ff);
    const int spikes = 10;
    for (int i = 0; i < 2 * spikes; ++i) {
      // Even corners are the ten tips at full reach; odd ones are notches at a random 0.55 to 0.7
      // of it, which makes the edge ragged.
      const double a = i * M_PI / spikes, r = s * 0.47 * grow * (i % 2 ? d.range(0.55, 0.7) : 1.0);
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    set(cr, outer, (explosion ? 0.9 : 0.55) * fade);
    cairo_fill(cr);
    glow(cr, cx, cy, s * 0.35 * grow, withAlpha(inner, 1.0), fade);
    return;
  }
  // Reached only with a tint: the branch above returns whenever there is none, and the dereference
  // here relies on that.
  glow(cr, cx, cy, s * 0.45 * grow, fromRgba(*f.subject->tint), fade);
}

}  // namespace databuild::art
