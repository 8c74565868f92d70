// The board and the interface: faint board cells and their reach and hover looks, threatened tiles, scenery,
// panels, text plates, captioned buttons, slot icons, and the starfields and nebulae behind everything.
#include <algorithm>
#include <cmath>

#include "ArtDraw.h"

namespace databuild::art {
namespace {

Col tintOr(const Frame& f, Col c) { return f.subject->tint ? fromRgba(*f.subject->tint) : c; }

void brackets(cairo_t* cr, double x, double y, double w, double h, double arm) {
  cairo_move_to(cr, x, y + arm);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + arm, y);
  cairo_move_to(cr, x + w - arm, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + arm);
  cairo_move_to(cr, x + w, y + h - arm);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x + w - arm, y + h);
  cairo_move_to(cr, x + arm, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x, y + h - arm);
}

// The slot icon's pictogram for an item's words; false when there is none (the caller writes its short name).
bool pictogram(const Frame& f, double cx, double cy, double s, Col c) {
  cairo_t* cr = f.cr;
  const std::string& a = f.anim;
  auto is = [&](const char* w) { return hasWord(a, w); };
  auto stroke = [&](double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  };
  if (is("clock") || a.find("clock") != std::string::npos || hasWord(f.subject->words, "wait")) {
    cairo_arc(cr, cx, cy, s * 0.6, 0, 2 * M_PI);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - s * 0.42);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.1);
    stroke(2.0);
    return true;
  }
  if (is("eject") || is("armed") || is("active") || hasWord(f.subject->words, "eject")) {
    poly(cr, {cx, cy - s * 0.6, cx + s * 0.55, cy + s * 0.05, cx - s * 0.55, cy + s * 0.05});
    set(cr, c);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.55, cy + s * 0.25, s * 1.1, s * 0.25);
    cairo_fill(cr);
    return true;
  }
  if (is("missile")) {
    poly(cr, {cx, cy - s * 0.7, cx + s * 0.2, cy - s * 0.3, cx + s * 0.2, cy + s * 0.35, cx + s * 0.42, cy + s * 0.6,
              cx - s * 0.42, cy + s * 0.6, cx - s * 0.2, cy + s * 0.35, cx - s * 0.2, cy - s * 0.3});
    set(cr, c);
    cairo_fill(cr);
    if (is("tele")) {
      cairo_arc(cr, cx, cy, s * 0.75, 0, 2 * M_PI);
      const double dash[] = {2, 2};
      cairo_set_dash(cr, dash, 2, 0);
      stroke(1.0);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    return true;
  }
  if (is("mine")) {
    for (int i = 0; i < 8; ++i) {
      const double t = i * M_PI / 4;
      cairo_move_to(cr, cx + std::cos(t) * s * 0.3, cy + std::sin(t) * s * 0.3);
      cairo_line_to(cr, cx + std::cos(t) * s * 0.62, cy + std::sin(t) * s * 0.62);
    }
    stroke(1.6);
    cairo_arc(cr, cx, cy, s * 0.35, 0, 2 * M_PI);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("wave")) {
    for (int i = 0; i < 3; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy + s * 0.4, s * (0.3 + 0.22 * i), M_PI * 1.2, M_PI * 1.8);
    }
    stroke(1.6);
    return true;
  }
  if (is("shotgun")) {
    for (int i = -1; i <= 1; ++i) {
      cairo_arc(cr, cx + i * s * 0.4, cy - std::abs(i) * -s * 0.15 - s * 0.1, s * 0.16, 0, 2 * M_PI);
      set(cr, c);
      cairo_fill(cr);
    }
    return true;
  }
  if (is("beam")) {
    cairo_rectangle(cr, cx - s * 0.14, cy - s * 0.7, s * 0.28, s * 1.4);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("bubble")) {
    cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * M_PI);
    stroke(1.8);
    cairo_arc(cr, cx - s * 0.12, cy - s * 0.12, s * 0.12, 0, 2 * M_PI);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("bullet")) {
    const bool rear = is("rear"), super = is("super");
    const double w = super ? s * 0.36 : s * 0.24;
    const double dir = rear ? 1 : -1;
    roundRect(cr, cx - w / 2, cy - s * 0.55, w, s * 1.1, w / 2);
    set(cr, c);
    cairo_fill(cr);
    poly(cr, {cx - s * 0.35, cy - dir * s * 0.25, cx, cy - dir * s * 0.65, cx + s * 0.35, cy - dir * s * 0.25});
    set(cr, c);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return true;
  }
  if (is("dash") || is("landing") || is("jump")) {
    for (int i = 0; i < 2; ++i) {
      const double y = cy + s * (0.25 - 0.45 * i);
      cairo_move_to(cr, cx - s * 0.45, y + s * 0.25);
      cairo_line_to(cr, cx, y - s * 0.2);
      cairo_line_to(cr, cx + s * 0.45, y + s * 0.25);
    }
    stroke(2.0);
    return true;
  }
  if (is("shield")) {
    poly(cr, {cx, cy - s * 0.65, cx + s * 0.55, cy - s * 0.4, cx + s * 0.45, cy + s * 0.25, cx, cy + s * 0.65, cx - s * 0.45,
              cy + s * 0.25, cx - s * 0.55, cy - s * 0.4});
    if (is("offensive")) {
      set(cr, c);
      cairo_fill(cr);
    } else {
      stroke(1.8);
    }
    return true;
  }
  if (is("teleport")) {
    cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * M_PI);
    const double dash[] = {2.5, 2};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(1.6);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_arc(cr, cx, cy, s * 0.18, 0, 2 * M_PI);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("stealth")) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, s * 0.6, 0, 2 * M_PI);
    cairo_restore(cr);
    stroke(1.6);
    cairo_move_to(cr, cx - s * 0.6, cy + s * 0.5);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.5);
    stroke(1.6);
    return true;
  }
  if (is("scanner")) {
    for (int i = 1; i <= 2; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy + s * 0.4, s * 0.4 * i, M_PI * 1.25, M_PI * 1.75);
    }
    stroke(1.6);
    cairo_arc(cr, cx, cy + s * 0.4, s * 0.12, 0, 2 * M_PI);
    set(cr, c, is("off") ? 0.4 : 1.0);
    cairo_fill(cr);
    return true;
  }
  if (is("batteries") || is("battery")) {
    roundRect(cr, cx - s * 0.32, cy - s * 0.5, s * 0.64, s * 1.0, 2);
    stroke(1.6);
    cairo_rectangle(cr, cx - s * 0.18, cy - s * 0.1, s * 0.36, s * 0.45);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("magnet")) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.45, M_PI, 0);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.5);
    cairo_move_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.5);
    stroke(s * 0.28);
    return true;
  }
  if (is("emp") && is("kinetic")) {
    poly(cr, {cx + s * 0.1, cy - s * 0.65, cx - s * 0.35, cy + s * 0.05, cx, cy + s * 0.05, cx - s * 0.1, cy + s * 0.65,
              cx + s * 0.35, cy - s * 0.05, cx, cy - s * 0.05});
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("eater")) {
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, s * 0.55, 0.6, 2 * M_PI - 0.6);
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("spiked")) {
    for (int i = 0; i < 10; ++i) {
      const double t = i * M_PI / 5, r = i % 2 ? s * 0.3 : s * 0.65;
      cairo_line_to(cr, cx + r * std::cos(t), cy + r * std::sin(t));
    }
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill(cr);
    return true;
  }
  if (is("call")) {
    poly(cr, {cx - s * 0.1, cy - s * 0.65, cx + s * 0.1, cy - s * 0.65, cx + s * 0.06, cy + s * 0.15, cx - s * 0.06, cy + s * 0.15});
    set(cr, c);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + s * 0.45, s * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    return true;
  }
  return false;
}

// The short name of an item: the initials of its words, or a short word as it is.
std::string shortName(const std::string& words) {
  std::string out, word;
  std::vector<std::string> list;
  for (char ch : words + " ") {
    if (ch == ' ') {
      if (!word.empty()) list.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (list.empty()) return "";
  if (list.size() == 1) {
    std::string w = list[0].substr(0, 4);
    w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    return w;
  }
  for (const std::string& w : list)
    if (out.size() < 3) out += static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
  return out;
}

}  // namespace

void drawTile(const Frame& f, bool solid) {
  cairo_t* cr = f.cr;
  const std::string type = shipTypeOf(f);
  const Col accent = tintOr(f, type.empty() ? hex(0x88b8e8) : shipAccent(type));
  const double inset = 1.0;
  const double x = inset, y = inset, w = f.w - 2 * inset, h = f.h - 2 * inset;
  if (f.named("frame")) {
    // A menu's frame: a faint plate, full rules above and below, and at the sides only the corners' arms, so that
    // a column of captions set flush left just inside it meets no edge.
    const double arm = std::min(10.0, f.h / 6), side = std::min(24.0, f.w / 6);
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    set(cr, hex(0xa0c8ff, 0.05));
    cairo_fill(cr);
    cairo_move_to(cr, 0.5, arm);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, f.w - 0.5, 0.5);
    cairo_line_to(cr, f.w - 0.5, arm);
    cairo_move_to(cr, 0.5, f.h - arm);
    cairo_line_to(cr, 0.5, f.h - 0.5);
    cairo_line_to(cr, f.w - 0.5, f.h - 0.5);
    cairo_line_to(cr, f.w - 0.5, f.h - arm);
    set(cr, hex(0xa0c8ff, 0.3));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (const double y : {0.5, f.h - 0.5}) {
      const double toward = y < 1 ? arm : f.h - arm;
      cairo_move_to(cr, 0.5, toward);
      cairo_line_to(cr, 0.5, y);
      cairo_line_to(cr, side, y);
      cairo_move_to(cr, f.w - side, y);
      cairo_line_to(cr, f.w - 0.5, y);
      cairo_line_to(cr, f.w - 0.5, toward);
    }
    set(cr, hex(0xc8e0ff, 0.55));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return;
  }
  if (solid) {  // the board's edge: darker, no line of its own
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    set(cr, hex(0x02040a, 0.35));
    cairo_fill(cr);
    return;
  }
  if (f.has("focus") || f.has("hover") || f.has("selected") || f.has("pressed")) {
    // Under the mouse: the ship's colour, a bold edge and corner brackets; the middle stays clear.
    roundRect(cr, x, y, w, h, 3);
    set(cr, withAlpha(accent, 0.3));
    cairo_fill_preserve(cr);
    set(cr, accent);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    brackets(cr, x + 2, y + 2, w - 4, h - 4, std::min(w, h) * 0.28);
    set(cr, mix(accent, hex(0xffffff), 0.6));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    return;
  }
  if (f.has("move") || f.has("reach") || f.has("reachable")) {
    roundRect(cr, x, y, w, h, 3);
    set(cr, withAlpha(accent, 0.2));
    cairo_fill_preserve(cr);
    set(cr, withAlpha(accent, 0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, f.w / 2, f.h / 2, std::min(w, h) * 0.08, 0, 2 * M_PI);
    set(cr, withAlpha(accent, 0.8));
    cairo_fill(cr);
    return;
  }
  // Resting: a faint cell with a thin edge, so the board reads as a grid laid over space.
  cairo_rectangle(cr, x, y, w, h);
  set(cr, hex(0xa0c8ff, 0.05));
  cairo_fill_preserve(cr);
  set(cr, hex(0xa0c8ff, 0.22 + (f.count > 1 ? 0.08 * f.index : 0)));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void drawDanger(const Frame& f) {
  cairo_t* cr = f.cr;
  const Col red = tintOr(f, hex(0xff2a2a));
  const double x = 1.5, y = 1.5, w = f.w - 3, h = f.h - 3;
  if (f.named("sensor")) {
    // A ghost of the player ship on the hovered tile (the game brightens it to white): faint while calm (the
    // first frame), and while the tile is threatened it blinks to a bold warning: a ring and a sign cut out.
    const std::string type = shipTypeOf(f);
    const bool alert = f.count > 1 && f.index > 0;
    shipPath(cr, type, f.w / 2, f.h / 2, f.w * 0.36, f.h * 0.36);
    set(cr, alert ? red : shipAccent(type), alert ? 0.55 : 0.28);
    cairo_fill_preserve(cr);
    set(cr, alert ? red : shipAccent(type), alert ? 0.9 : 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (!alert) return;
    roundRect(cr, x, y, w, h, 3);
    set(cr, red);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double s = std::min(w, h) * 0.22, cx = x + w - s * 1.2, cy = y + s * 1.15;
    poly(cr, {cx, cy - s, cx + s * 1.1, cy + s * 0.85, cx - s * 1.1, cy + s * 0.85});
    set(cr, hex(0xffd23a));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, cx - s * 0.13, cy - s * 0.4, s * 0.26, s * 0.7);
    cairo_rectangle(cr, cx - s * 0.13, cy + s * 0.42, s * 0.26, s * 0.26);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return;
  }
  if (f.named("readout")) {
    // A warning around read-outs: a bold edge, clear inside so that no letter is tinted or covered, and the sign
    // at the right end, in the room the read-outs leave.
    roundRect(cr, x, y, w, h, 3);
    set(cr, red);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    const double s = h * 0.27, cx = x + w - 2 - s * 1.1, cy = f.h / 2 + s * 0.1;
    poly(cr, {cx, cy - s, cx + s * 1.1, cy + s * 0.85, cx - s * 1.1, cy + s * 0.85});
    fillEdged(cr, hex(0xe8a020), hex(0x200000), 0.6);
    cairo_rectangle(cr, cx - s * 0.12, cy - s * 0.4, s * 0.24, s * 0.7);
    cairo_rectangle(cr, cx - s * 0.12, cy + s * 0.42, s * 0.24, s * 0.24);
    set(cr, hex(0x200000));
    cairo_fill(cr);
    return;
  }
  if (hasWord(f.subject->words, "board")) {  // a hazard laid on a tile: hatched, with a warning sign
    cairo_save(cr);
    roundRect(cr, x, y, w, h, 3);
    cairo_clip_preserve(cr);
    set(cr, hex(0x401010, 0.6));
    cairo_fill(cr);
    for (double d = -f.h; d < f.w; d += 6) {
      cairo_move_to(cr, d, f.h);
      cairo_line_to(cr, d + f.h, 0);
    }
    set(cr, hex(0xffb020, 0.45));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else {  // a threatened tile: red, plain, leaving what stands on it in sight
    if (f.count > 1 && f.index == 0) return;  // the calm frame of a blinking marker
    roundRect(cr, x, y, w, h, 3);
    set(cr, withAlpha(red, 0.22));
    cairo_fill(cr);
  }
  roundRect(cr, x, y, w, h, 3);
  set(cr, red);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  brackets(cr, x + 2, y + 2, w - 4, h - 4, std::min(w, h) * 0.25);
  set(cr, hex(0xff6a4a));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // A small warning sign in the top-left corner.
  const double s = std::min(w, h) * 0.2, cx = x + s * 1.4, cy = y + s * 1.3;
  poly(cr, {cx, cy - s, cx + s * 1.1, cy + s * 0.85, cx - s * 1.1, cy + s * 0.85});
  fillEdged(cr, hex(0xe8a020), hex(0x200000), 0.6);
  cairo_rectangle(cr, cx - s * 0.12, cy - s * 0.4, s * 0.24, s * 0.7);
  cairo_rectangle(cr, cx - s * 0.12, cy + s * 0.42, s * 0.24, s * 0.24);
  set(cr, hex(0x200000));
  cairo_fill(cr);
}

void drawBackdrop(const Frame& f) {
  cairo_t* cr = f.cr;
  Dice d(f.seed());
  // Scenery lies behind the board: dim, so it is not taken for something on it.
  if (f.named("meteor") || f.named("rock")) {
    cairo_push_group(cr);
    const int n = std::max(2, static_cast<int>(f.w * f.h / 900));
    for (int i = 0; i < n; ++i) {
      const double r = std::min(f.w, f.h) * d.range(0.1, 0.25);
      const double x = d.range(r, std::max(r + 1, f.w - r)), y = d.range(r, std::max(r + 1, f.h - r));
      cairo_save(cr);
      // Each rock of its own seed.
      const uint32_t seed = d.next();
      cairo_restore(cr);
      Col base = hex(0x6a5a4c);
      Dice rd(seed);
      const int k = 8;
      for (int j = 0; j < k; ++j) {
        const double a = j * 2 * M_PI / k, rr = r * rd.range(0.7, 1.0);
        cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
      }
      cairo_close_path(cr);
      set(cr, base);
      cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.4);
    return;
  }
  if (f.named("planet") || f.named("moon")) {
    // A far world, lit from the upper left, with a ring when its names say so.
    cairo_push_group(cr);
    const bool ring = f.named("ring");
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * (ring ? 0.3 : 0.44);
    const Col body = tintOr(f, f.named("moon") ? hex(0x8a90a0) : hex(0x4a78b0));
    litBall(cr, cx, cy, r, body, 0.4, 0.4, 0.35, 0.75);
    if (ring) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, -0.35);
      cairo_scale(cr, r * 1.55, r * 0.42);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      set(cr, mix(body, hex(0xe8d8b0), 0.6), 0.8);
      cairo_set_line_width(cr, std::max(1.0, r * 0.12));
      cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.55);
    return;
  }
  if (f.named("boss")) {
    cairo_push_group(cr);
    poly(cr, {f.w * 0.5, f.h * 0.95, f.w * 0.9, f.h * 0.6, f.w * 0.95, f.h * 0.15, f.w * 0.05, f.h * 0.15, f.w * 0.1, f.h * 0.6});
    set(cr, hex(0x50182c));
    cairo_fill(cr);
    glow(cr, f.w / 2, f.h * 0.45, std::min(f.w, f.h) * 0.3, hex(0xff50a0, 0.6));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    return;
  }
  cairo_push_group(cr);
  const int n = std::max(3, static_cast<int>(f.w * f.h / 500));
  for (int i = 0; i < n; ++i) {
    const double x = d.range(0.1, 0.9) * f.w, y = d.range(0.1, 0.9) * f.h, s = std::min(f.w, f.h) * d.range(0.06, 0.16);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, d.range(0, M_PI));
    poly(cr, {-s, -s * 0.3, s * 0.9, -s * 0.5, s, s * 0.4, -s * 0.6, s * 0.5});
    cairo_restore(cr);
    set(cr, tintOr(f, hex(0x707888)));
    cairo_fill(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.4);
}

void drawPanel(const Frame& f) {
  cairo_t* cr = f.cr;
  const Col edge = tintOr(f, hex(0x5a86b8));
  const double r = std::min({6.0, f.w / 4, f.h / 4});
  roundRect(cr, 1, 1, f.w - 2, f.h - 2, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.09, 0.13, 0.22, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.04, 0.06, 0.12, 0.9);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  set(cr, edge);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  if (f.h > 12 && f.w > 12) {
    cairo_move_to(cr, r + 2, 3.5);
    cairo_line_to(cr, f.w - r - 2, 3.5);
    set(cr, hex(0xffffff, 0.18));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  if (!f.subject->caption.empty())
    text(cr, f.subject->caption, f.w / 2, std::min(f.h / 2, 10.0), f.w - 8, std::min(12.0, f.h * 0.5), true, hex(0xdce8ff));
}

void drawLabel(const Frame& f) {
  cairo_t* cr = f.cr;
  // A faint plate: the game writes most labels' text over it.
  roundRect(cr, 1, 1, f.w - 2, f.h - 2, std::min(4.0, f.h / 3));
  set(cr, hex(0x0a1020, 0.45));
  cairo_fill_preserve(cr);
  set(cr, tintOr(f, hex(0x8ab4e8)), 0.35);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  if (f.subject->caption.empty()) return;
  // A title or logo plate carries its caption in large letters; other labels' captions are small.
  const std::string words = " " + f.subject->words + " ";
  const bool title = words.find(" title ") != std::string::npos || words.find(" logo ") != std::string::npos;
  text(cr, f.subject->caption, f.w / 2, f.h / 2, f.w - 4, title ? f.h * 0.6 : std::min(12.0, f.h * 0.55), true,
       tintOr(f, hex(0xf0f6ff)));
}

void drawButton(const Frame& f) {
  cairo_t* cr = f.cr;
  const bool hover = f.has("hover") || f.has("over") || f.has("highlight") || f.has("focus");
  const bool pressed = f.has("pressed") || f.has("down") || f.has("click");
  const bool selected = f.has("selected") || f.has("on") || f.has("active") || f.has("checked");
  const bool off = f.has("disabled") || f.has("off") || f.has("locked") || f.has("null");
  Col face = tintOr(f, hex(0x2a4468));
  if (hover) face = mix(face, hex(0x7ab0ff), 0.35);
  if (pressed) face = mix(face, hex(0x000000), 0.35);
  if (off) face = hex(0x30343c);
  const double r = std::min({5.0, f.w / 4, f.h / 3});
  roundRect(cr, 1, 1 + (pressed ? 1 : 0), f.w - 2, f.h - 2 - (pressed ? 1 : 0), r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
  const Col top = mix(face, hex(0xffffff), 0.2), bottom = mix(face, hex(0x000000), 0.3);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 0.95);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  set(cr, selected ? hex(0xffd040) : hover ? hex(0xe0f0ff) : off ? hex(0x5a5e66) : hex(0x8ab4e8));
  cairo_set_line_width(cr, selected || hover ? 2.0 : 1.2);
  cairo_stroke(cr);
  std::string caption = f.subject->caption;
  if (caption.empty()) caption = captionOf(f.anim);
  text(cr, caption, f.w / 2, f.h / 2 + (pressed ? 0.5 : 0), f.w - 6, std::min(13.0, f.h * 0.5), true,
       off ? hex(0x9aa0a8) : hex(0xffffff));
}

// A jump radar's destination: a solid, bright disc of its surroundings' colour with a white rim and a white caption,
// so that it still reads at the low opacity the radar gives it and its out-of-range tint shows as a clear dimming.
void drawRadarNode(const Frame& f) {
  cairo_t* cr = f.cr;
  const Col c = tintOr(f, hex(0x5f9fe8));
  const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 1;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  const Col core = mix(c, hex(0xffffff), 0.55), rim = mix(c, hex(0x000000), 0.1);
  cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, rim.r, rim.g, rim.b, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  set(cr, hex(0xffffff));
  cairo_set_line_width(cr, std::max(1.0, f.w / 12));
  cairo_stroke(cr);
  if (f.subject->caption.empty()) {
    cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
    set(cr, hex(0xffffff));
    cairo_fill(cr);
    return;
  }
  text(cr, f.subject->caption, cx, cy, f.w - 3, f.h * 0.62, true, hex(0xffffff));
}

// The saved badge: a disk and a tick on a small dark plate, narrow enough for the corner beside the action bar.
void drawSavedBadge(const Frame& f) {
  cairo_t* cr = f.cr;
  roundRect(cr, 0.5, 0.5, f.w - 1, f.h - 1, std::min(3.0, f.h / 4));
  set(cr, hex(0x0a1424, 0.9));
  cairo_fill_preserve(cr);
  set(cr, hex(0x8ab4e8));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The disk: a square with a cut corner, its shutter at the top and its label below.
  const double d = f.h - 4, x = 2, y = 2, cut = d * 0.25;
  poly(cr, {x, y, x + d - cut, y, x + d, y + cut, x + d, y + d, x, y + d});
  set(cr, hex(0x4a86e0));
  cairo_fill(cr);
  cairo_rectangle(cr, x + d * 0.22, y, d * 0.5, d * 0.34);
  set(cr, hex(0xdfe8f4));
  cairo_fill(cr);
  cairo_rectangle(cr, x + d * 0.14, y + d * 0.52, d * 0.72, d * 0.48);
  set(cr, hex(0xffffff));
  cairo_fill(cr);
  // The tick.
  const double tx = x + d + 1, tw = f.w - tx - 2;
  cairo_move_to(cr, tx + tw * 0.05, f.h * 0.52);
  cairo_line_to(cr, tx + tw * 0.38, f.h * 0.78);
  cairo_line_to(cr, tx + tw * 0.95, f.h * 0.22);
  set(cr, hex(0x5cff90));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawIcon(const Frame& f) {
  cairo_t* cr = f.cr;
  if (hasWord(f.subject->words, "radar") && hasWord(f.subject->words, "node")) return drawRadarNode(f);
  if (f.named("saved")) return drawSavedBadge(f);
  const bool empty = f.has("null") || f.has("empty") || f.has("none");
  const bool armed = f.has("armed"), active = f.has("active") || f.has("on") || f.has("selected");
  const bool hover = f.has("hover") || f.has("over");
  const std::string type = shipTypeOf(f);
  Col c = f.subject->tint ? fromRgba(*f.subject->tint) : type.empty() ? hex(0xcfe4ff) : shipAccent(type);
  if (f.named("emp")) c = hex(0x9c8cff);
  else if (f.named("toxic")) c = hex(0x5cff90);
  else if (f.named("pierce")) c = hex(0xffffff);
  if (armed) c = hex(0xffb030);
  if (active) c = hex(0xff4a3a);
  // The slot.
  roundRect(cr, 1.5, 1.5, f.w - 3, f.h - 3, 4);
  set(cr, empty ? hex(0x0c1018, 0.6) : hex(0x142036, 0.92));
  cairo_fill_preserve(cr);
  if (empty) {
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
  }
  set(cr, active ? c : hover ? hex(0xffffff) : empty ? hex(0x4a5468) : hex(0x5a7aa6));
  cairo_set_line_width(cr, active || armed || hover ? 2.0 : 1.2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (empty) return;
  const double s = std::min(f.w, f.h) * 0.36;
  // A count drawn by the game sits in the upper half of an icon: the picture keeps low.
  const double cx = f.w / 2, cy = f.subject->kind == ArtKind::Icon && f.h >= 24 ? f.h * 0.56 : f.h / 2;
  bool drawn = false;
  const bool shipButton = hasWord(f.subject->words, "properties") ||
                          (hasWord(f.subject->words, "main") && hasWord(f.subject->words, "weapon"));
  if (shipButton) {
    if (hasWord(f.subject->words, "properties")) {
      shipPath(cr, type, cx, cy, s * 0.8, s * 0.85);
      fillEdged(cr, c, hex(0x04101c), 0.8);
    } else {  // the main weapon: a bolt of the ship's colour, and pips for its level
      roundRect(cr, cx - s * 0.14, cy - s * 0.7, s * 0.28, s * 1.1, s * 0.14);
      set(cr, c);
      cairo_fill(cr);
      glow(cr, cx, cy - s * 0.5, s * 0.45, withAlpha(c, 0.7));
      int level = 0;
      if (!f.anim.empty() && std::isdigit(static_cast<unsigned char>(f.anim.back()))) level = f.anim.back() - '0';
      for (int i = 0; i <= std::min(level, 3); ++i) {
        cairo_arc(cr, cx - s * 0.5 + i * s * 0.5, f.h - 5, 1.6, 0, 2 * M_PI);
        set(cr, hex(0xffe070));
        cairo_fill(cr);
      }
    }
    drawn = true;
  }
  if (!drawn) drawn = pictogram(f, cx, cy, s, c);
  if (!drawn) {
    // The item's short name; an item with no name of its own gets a plain mark.
    std::string caption = f.subject->caption;
    if (caption.empty() && !isGenericName(f.anim)) caption = shortName(f.anim);
    if (caption.empty()) {
      poly(cr, {cx, cy - s * 0.5, cx + s * 0.5, cy, cx, cy + s * 0.5, cx - s * 0.5, cy});
      set(cr, c);
      cairo_fill(cr);
    } else {
      text(cr, caption, cx, cy, f.w - 6, std::min(12.0, f.h * 0.4), true, c);
    }
  }
}

void drawSpace(const Frame& f) {
  cairo_t* cr = f.cr;
  Dice d(f.seed() ^ 0x5bd1e995u);
  const bool nebula = f.named("nebula") || (!f.named("starfield") && !f.named("plain") && f.seed() % 3 != 0);
  const Col deep = tintOr(f, hex(0x05070f));
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
  const Col low = mix(deep, hex(0x0c1226), 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, deep.r, deep.g, deep.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, low.r, low.g, low.b, 1);
  cairo_rectangle(cr, 0, 0, f.w, f.h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  if (nebula) {
    static const uint32_t kHues[] = {0x4a2a80, 0x1f4a7a, 0x6a2450, 0x1e5a58, 0x503070};
    const Col hue = hex(kHues[(f.seed() >> 3) % 5]);
    for (int i = 0; i < 7; ++i) {
      const double x = d.range(0, f.w), y = d.range(0, f.h), r = std::min(f.w, f.h) * d.range(0.25, 0.6);
      glow(cr, x, y, r, withAlpha(mix(hue, hex(0x000000), d.range(0, 0.4)), 0.28));
    }
  }
  // Stars, at places fixed by the background's name and frame, a pixel clear of the edges: the lens of the start
  // screen and the combat board repeats the picture's edge pixels over the screen's rim, where a star on the edge
  // would show as a bar.
  Dice stars(f.seed() + static_cast<uint32_t>(f.index) * 31u + 7u);
  const int n = static_cast<int>(f.w * f.h / 700) + 20;
  for (int i = 0; i < n; ++i) {
    const double x0 = stars.range(0, f.w), y0 = stars.range(0, f.h);
    const double b = stars.range(0.25, 1.0);
    const double r = stars.unit() < 0.08 ? 1.1 : 0.55;
    const double x = std::clamp(x0, r + 1, f.w - r - 1), y = std::clamp(y0, r + 1, f.h - r - 1);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set(cr, mix(hex(0xffffff), hex(0xa8c8ff), stars.unit()), b * 0.8);
    cairo_fill(cr);
  }
}

}  // namespace databuild::art
