// Comic pages: a page holds one framed picture for each scene its animation names ('|' between them), each a
// small scene of the game's own pieces (the player's ship, the pirates, the dragon mothership, the station, shots,
// scrap and energy) drawn by the painters of those pieces, over a starfield.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "ArtDraw.h"
#include "ArtPainter.h"

namespace databuild {
namespace art {
namespace {

constexpr const char* kShip = "balista ship";  // the pilot's ship in every scene

uint32_t seedOf(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// One piece of a scene: a thing of the kind, drawn by its own painter into a box of w x h centred on (cx, cy) and
// turned by `turn` radians (0: as the board shows it, the player's nose up, the enemies' down).
struct Piece {
  ArtKind kind;
  const char* words;
  double cx, cy, w, h;
  double turn = 0;
  const char* anim = "";
  int frame = 0, frames = 1;
};

void draw(cairo_t* cr, const Piece& p) {
  ArtSubject s;
  s.kind = p.kind;
  s.words = p.words;
  s.seed = seedOf(p.words);
  const bool foe = p.kind == ArtKind::Pirate || p.kind == ArtKind::Boss || hasWord(s.words, "enemy") ||
                   hasWord(s.words, "pirate");
  const bool weapon = p.kind == ArtKind::Shot || p.kind == ArtKind::Beam || p.kind == ArtKind::Mine;
  s.side = p.kind == ArtKind::PlayerShip ? Side::Player : foe ? Side::Enemy : weapon ? Side::Player : Side::Neutral;
  Frame f;
  f.cr = cr;
  f.w = p.w;
  f.h = p.h;
  f.index = p.frame;
  f.count = p.frames;
  f.t = p.frames > 1 ? double(p.frame) / (p.frames - 1) : 0.0;
  f.subject = &s;
  f.anim = p.anim;
  cairo_save(cr);
  cairo_translate(cr, p.cx, p.cy);
  cairo_rotate(cr, p.turn);
  cairo_translate(cr, -p.w / 2, -p.h / 2);
  drawSubject(f);
  cairo_restore(cr);
}

// The jump-gate station: a hub with a docking ring, two arms of solar panels and running lights.
void station(cairo_t* cr, double cx, double cy, double size) {
  const Col steel = hex(0x7f9cbc), deep = hex(0x1a2c44), light = hex(0x6fe0ff), edge = hex(0x04101c);
  glow(cr, cx, cy, size * 0.7, hex(0x3aa0ff, 0.3));
  for (int side : {-1, 1}) {
    const double x0 = cx + side * size * 0.3, x1 = cx + side * size * 0.95;
    cairo_rectangle(cr, std::min(x0, x1), cy - size * 0.025, std::abs(x1 - x0), size * 0.05);
    fillEdged(cr, mix(steel, deep, 0.4), edge, 0.6);
    for (int i = 0; i < 3; ++i) {
      const double px = cx + side * size * (0.45 + 0.17 * i);
      cairo_rectangle(cr, px - size * 0.07, cy - size * 0.3, size * 0.14, size * 0.6);
      fillEdged(cr, hex(0x1d3f78), edge, 0.6);
      for (int k = 1; k < 4; ++k) {
        cairo_move_to(cr, px - size * 0.07, cy - size * 0.3 + k * size * 0.15);
        cairo_line_to(cr, px + size * 0.07, cy - size * 0.3 + k * size * 0.15);
      }
      set(cr, hex(0x5f8fd0, 0.8));
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
  }
  cairo_arc(cr, cx, cy, size * 0.34, 0, 2 * M_PI);
  fillEdged(cr, steel, edge, 0.8);
  cairo_arc(cr, cx, cy, size * 0.22, 0, 2 * M_PI);
  set(cr, deep);
  cairo_fill(cr);
  glow(cr, cx, cy, size * 0.2, hex(0x8fd8ff, 0.55));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + M_PI / 8;
    cairo_arc(cr, cx + std::cos(a) * size * 0.28, cy + std::sin(a) * size * 0.28, std::max(0.8, size * 0.025), 0, 2 * M_PI);
    set(cr, i % 2 ? light : hex(0x7dff9a));
    cairo_fill(cr);
  }
}

// A far world low in the picture, its lit side up.
void planet(cairo_t* cr, double cx, double cy, double r, Col body) { litBall(cr, cx, cy, r, body, 0.3, 0.5, 0.3, 0.8); }

// Streaks of hyperspace running from the right to the left (or out from a point when `radial`).
void streaks(cairo_t* cr, double w, double h, uint32_t seed, int n, bool radial) {
  Dice d(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; ++i) {
    if (radial) {
      const double a = d.range(0, 2 * M_PI), r0 = std::min(w, h) * d.range(0.2, 0.35), r1 = r0 + std::max(w, h) * d.range(0.15, 0.45);
      cairo_move_to(cr, w / 2 + std::cos(a) * r0, h / 2 + std::sin(a) * r0 * 0.7);
      cairo_line_to(cr, w / 2 + std::cos(a) * r1, h / 2 + std::sin(a) * r1 * 0.7);
    } else {
      const double y = d.range(0.05, 0.95) * h, x = d.range(0, 0.8) * w, len = w * d.range(0.1, 0.3);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + len, y);
    }
    set(cr, mix(hex(0xffffff), hex(0x9fc8ff), d.unit()), d.range(0.35, 0.8));
    cairo_set_line_width(cr, d.range(0.6, 1.4));
    cairo_stroke(cr);
  }
}

// The escape pod after an ejection: a small capsule with its beacon.
void pod(cairo_t* cr, double cx, double cy, double s) {
  glow(cr, cx, cy, s * 1.4, hex(0xff5050, 0.45));
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, s, s * 0.6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  fillEdged(cr, hex(0xd8e4f0), hex(0x04101c), 0.6);
  cairo_arc(cr, cx + s * 0.2, cy - s * 0.1, s * 0.25, 0, 2 * M_PI);
  set(cr, hex(0x0b2a44));
  cairo_fill(cr);
  cairo_arc(cr, cx - s * 0.55, cy + s * 0.2, std::max(0.8, s * 0.15), 0, 2 * M_PI);
  set(cr, hex(0xff3030));
  cairo_fill(cr);
}

const double kRight = M_PI / 2;  // a player's piece turned to head right

// The scenes a page can hold, each drawn into a picture of w x h.
struct Scene {
  const char* name;
  void (*draw)(cairo_t*, double w, double h);
};

const Scene kScenes[] = {
    // The pilot called up: the ship before the station.
    {"hail",
     [](cairo_t* cr, double w, double h) {
       station(cr, w * 0.68, h * 0.5, h * 0.55);
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.2, h * 0.55, h * 0.4, h * 0.4, kRight});
     }},
    // The dragons' raid: the mothership over a world, its shots falling on it.
    {"raid",
     [](cairo_t* cr, double w, double h) {
       planet(cr, w * 0.35, h * 1.05, h * 0.6, hex(0x4a8a50));
       draw(cr, {ArtKind::Effect, "explosion", w * 0.28, h * 0.55, h * 0.22, h * 0.22});
       draw(cr, {ArtKind::Effect, "explosion fire", w * 0.45, h * 0.62, h * 0.16, h * 0.16});
       for (int i = 0; i < 3; ++i)
         draw(cr, {ArtKind::Shot, "enemy shot", w * (0.36 + 0.08 * i), h * (0.3 + 0.08 * i), h * 0.14, h * 0.22, 0.5});
       draw(cr, {ArtKind::Boss, "boss mothership", w * 0.74, h * 0.32, h * 0.55, h * 0.5});
     }},
    // The mothership running for deep space.
    {"flight",
     [](cairo_t* cr, double w, double h) {
       streaks(cr, w, h, 11, 26, false);
       draw(cr, {ArtKind::Boss, "boss mothership", w * 0.62, h * 0.5, h * 0.6, h * 0.55, -kRight});
     }},
    // Fly and shoot: the ship firing up at a pirate.
    {"attack",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::Pirate, "pirate gunship", w * 0.5, h * 0.2, h * 0.3, h * 0.3});
       draw(cr, {ArtKind::Shot, "bullet", w * 0.5, h * 0.45, h * 0.12, h * 0.22});
       draw(cr, {ArtKind::Shot, "bullet", w * 0.5, h * 0.6, h * 0.12, h * 0.22});
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.5, h * 0.8, h * 0.32, h * 0.32});
     }},
    // A mothership the size of a moon beside the tiny ship.
    {"size",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::Boss, "boss mothership", w * 0.64, h * 0.42, h * 1.1, h * 1.0});
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.14, h * 0.78, h * 0.16, h * 0.16, kRight});
     }},
    // Do not miss: the ship's beam at the mothership.
    {"aim",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::Boss, "boss mothership", w * 0.5, h * 0.22, h * 0.5, h * 0.4});
       draw(cr, {ArtKind::Beam, "energy beam", w * 0.5, h * 0.53, h * 0.12, h * 0.4});
       draw(cr, {ArtKind::Effect, "spark hit", w * 0.5, h * 0.36, h * 0.2, h * 0.2});
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.5, h * 0.82, h * 0.3, h * 0.3});
     }},
    // Mind the energy: the ship among energy pickups, its battery beside it.
    {"energy",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.42, h * 0.55, h * 0.45, h * 0.45});
       draw(cr, {ArtKind::Energy, "energy", w * 0.2, h * 0.3, h * 0.24, h * 0.24});
       draw(cr, {ArtKind::Energy, "energy", w * 0.64, h * 0.25, h * 0.2, h * 0.2});
       for (int i = 0; i < 3; ++i) draw(cr, {ArtKind::Energy, "energy battery", w * (0.72 + 0.08 * i), h * 0.7, h * 0.26, h * 0.32});
     }},
    // Docking at a gate station.
    {"dock",
     [](cairo_t* cr, double w, double h) {
       station(cr, w * 0.5, h * 0.42, h * 0.62);
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.5, h * 0.8, h * 0.24, h * 0.24});
     }},
    // Banking the scrap: pieces of scrap carried from the ship into the station.
    {"bank",
     [](cairo_t* cr, double w, double h) {
       station(cr, w * 0.72, h * 0.45, h * 0.5);
       for (int i = 0; i < 3; ++i) draw(cr, {ArtKind::Scrap, "scrap", w * (0.3 + 0.1 * i), h * (0.55 - 0.04 * i), h * 0.18, h * 0.18});
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.14, h * 0.6, h * 0.3, h * 0.3, kRight});
     }},
    // Pirates waiting at the jump: a row of them over faint board cells, the ship facing them.
    {"pirates",
     [](cairo_t* cr, double w, double h) {
       const double cell = h * 0.3;
       for (int c = 0; c < 5; ++c)
         for (int r = 0; r < 3; ++r)
           draw(cr, {ArtKind::Tile, "board tile", w / 2 + (c - 2) * cell, h * 0.2 + r * cell, cell, cell, 0, "idle"});
       draw(cr, {ArtKind::Pirate, "pirate drone", w / 2 - 2 * cell, h * 0.2, cell * 0.9, cell * 0.9});
       draw(cr, {ArtKind::Pirate, "pirate lancer", w / 2, h * 0.2, cell * 0.9, cell * 0.9});
       draw(cr, {ArtKind::Pirate, "pirate scout", w / 2 + 2 * cell, h * 0.2, cell * 0.9, cell * 0.9});
       draw(cr, {ArtKind::Shot, "pirate shot", w / 2 + 2 * cell, h * 0.2 + cell, cell * 0.5, cell * 0.8});
       draw(cr, {ArtKind::PlayerShip, kShip, w / 2, h * 0.2 + 2 * cell, cell * 0.9, cell * 0.9});
     }},
    // The chase: the ship after the mothership through hyperspace.
    {"chase",
     [](cairo_t* cr, double w, double h) {
       streaks(cr, w, h, 23, 22, false);
       draw(cr, {ArtKind::Boss, "boss mothership", w * 0.8, h * 0.4, h * 0.4, h * 0.36, -kRight});
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.26, h * 0.6, h * 0.34, h * 0.34, kRight});
     }},
    // Going down: the ship hit by a pirate's shot.
    {"hit",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::Pirate, "pirate gunship", w * 0.8, h * 0.25, h * 0.3, h * 0.3, 0.9});
       draw(cr, {ArtKind::Shot, "pirate shot", w * 0.6, h * 0.4, h * 0.14, h * 0.24, 0.9});
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.36, h * 0.6, h * 0.42, h * 0.42, 0.35});
       draw(cr, {ArtKind::Effect, "explosion", w * 0.4, h * 0.52, h * 0.34, h * 0.34});
     }},
    // Ejected: the wreck, the pod, and a ship of the Federation coming to pick it up.
    {"eject",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.2, h * 0.45, h * 0.45, h * 0.45, 0.4, "wreck"});
       pod(cr, w * 0.48, h * 0.58, h * 0.08);
       draw(cr, {ArtKind::PlayerShip, "hammer ship", w * 0.8, h * 0.5, h * 0.36, h * 0.36, -kRight});
     }},
    // Ready: the ship moored in the station's gate.
    {"ready",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::PlayerShip, "balista ship dock", w * 0.5, h * 0.5, h * 0.9, h * 0.9});
     }},
    // Ready: the ship up close, its engine lit.
    {"closeup",
     [](cairo_t* cr, double w, double h) {
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.5, h * 0.52, h * 0.85, h * 0.85, kRight});
     }},
    // The jump: the ship in the streaks of hyperspace.
    {"jump",
     [](cairo_t* cr, double w, double h) {
       streaks(cr, w, h, 37, 40, true);
       draw(cr, {ArtKind::PlayerShip, kShip, w * 0.5, h * 0.5, h * 0.5, h * 0.5, 0, "jumping", 1, 3});
     }},
};

const Scene* sceneNamed(const std::string& name) {
  for (const Scene& s : kScenes)
    if (name == s.name) return &s;
  return nullptr;
}

std::vector<std::string> sceneNames(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '|') out.emplace_back();
    else if (c != ' ') out.back() += c;
  }
  if (out.size() == 1 && out[0].empty()) out.clear();
  return out;
}

// Where the pictures stand on the page: one to three in a row on top, the rest in a row below (four: two and two).
struct Box {
  double x, y, w, h;
};
std::vector<Box> layout(size_t n, double w, double h, double gap) {
  std::vector<Box> out;
  if (n == 0) return out;
  const size_t top = n <= 2 ? 1 : n == 3 ? 1 : 2;
  const size_t rows = n == 1 ? 1 : 2;
  const double rowH = (h - gap * double(rows - 1)) / double(rows);
  for (size_t row = 0; row < rows; ++row) {
    const size_t inRow = row == 0 ? top : n - top;
    const double cellW = (w - gap * double(inRow - 1)) / double(inRow);
    for (size_t i = 0; i < inRow; ++i) out.push_back({double(i) * (cellW + gap), double(row) * (rowH + gap), cellW, rowH});
  }
  return out;
}

}  // namespace

void drawComic(const Frame& f) {
  cairo_t* cr = f.cr;
  const std::vector<std::string> names = sceneNames(f.scenes);
  const double gap = std::max(6.0, std::min(f.w, f.h) * 0.04), border = std::max(1.5, std::min(f.w, f.h) * 0.008);
  const std::vector<Box> boxes = layout(names.size(), f.w - 2 * border, f.h - 2 * border, gap);
  for (size_t i = 0; i < names.size(); ++i) {
    const Scene* scene = sceneNamed(names[i]);
    if (!scene) throw std::runtime_error("a comic page names the scene \"" + names[i] + "\", which the builder does not draw");
    const Box b{boxes[i].x + border, boxes[i].y + border, boxes[i].w, boxes[i].h};
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    cairo_translate(cr, b.x, b.y);
    ArtSubject sky;
    sky.kind = ArtKind::Backdrop;
    sky.words = "starfield";
    sky.seed = seedOf(names[i]) ^ static_cast<uint32_t>(f.index * 977 + i);
    Frame space = f;
    space.w = b.w;
    space.h = b.h;
    space.subject = &sky;
    space.anim = "";
    drawSpace(space);
    scene->draw(cr, b.w, b.h);
    cairo_restore(cr);
    // The ink of the frame: a dark rim under a light rule.
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    set(cr, hex(0x05080f));
    cairo_set_line_width(cr, border * 2.2);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xe8ecf4));
    cairo_set_line_width(cr, border);
    cairo_stroke(cr);
  }
}

}  // namespace art

std::string unknownComicScene(const std::string& scenes) {
  const std::vector<std::string> names = art::sceneNames(scenes);
  if (names.empty()) return "(none)";
  for (const std::string& n : names)
    if (!art::sceneNamed(n)) return n.empty() ? "(an empty one)" : n;
  return "";
}

}  // namespace databuild
