#pragma once
// ArtDraw: the cairo helpers and the drawing of each kind of picture, shared by the painter's files.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "ArtCatalog.h"

namespace databuild::art {

struct Col {
  double r = 1, g = 1, b = 1, a = 1;
};
Col hex(uint32_t rgb, double a = 1.0);
Col mix(Col a, Col b, double t);
Col withAlpha(Col c, double a);
Col fromRgba(Rgba c);
void set(cairo_t* cr, Col c, double alphaFactor = 1.0);

// One frame to draw: its size in 1x units (the context is scaled to the folder's scale), where it stands in
// its animation, and what it shows.
struct Frame {
  cairo_t* cr = nullptr;
  double w = 32, h = 32;
  int index = 0, count = 1;
  double t = 0;  // 0 for the first frame, 1 for the last (0 for a single frame)
  const ArtSubject* subject = nullptr;
  std::string anim;  // the animation's name as words
  std::string scenes;  // a comic page: the scenes of its pictures, '|' between them
  bool has(const char* word) const;   // in the animation's words
  bool named(const char* word) const;  // in the subject's words or the animation's
  bool contains(const char* text) const;  // a part of a word (for "idleknight")
  uint32_t seed() const;
};

// A small deterministic random stream.
struct Dice {
  uint32_t state;
  explicit Dice(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  uint32_t next();
  double unit();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

void poly(cairo_t* cr, std::initializer_list<double> xy);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft round light, strongest at the middle.
void glow(cairo_t* cr, double x, double y, double radius, Col c, double strength = 1.0);
// A ball of colour `body` lit from above, its light (`litMix` of white) at `litAt` radii up and left of the middle,
// its far side `darkMix` of the way to black.
void litBall(cairo_t* cr, double cx, double cy, double r, Col body, double litAtX, double litAtY, double litMix,
             double darkMix);
// Text in DejaVu, centred on (cx, cy), shrunk to fit maxW x maxH.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double maxW, double maxH, bool bold, Col c);
// Fills the current path with `fill` and edges it with a dark outline of `edge` pixels, keeping no path.
void fillEdged(cairo_t* cr, Col fill, Col edge, double edgeWidth);

// The player ship's type word ("balista", ... "knight") found in a frame's names, or "".
std::string shipTypeOf(const Frame& f);
Col shipAccent(const std::string& type);
// The player ship's silhouette as the current path, nose up, within (-1..1) of a box of half-size hw x hh at (cx, cy).
void shipPath(cairo_t* cr, const std::string& type, double cx, double cy, double hw, double hh);
// Colours of the damage types (hull, emp, pierce, toxic) for each side.
Col elementColour(const Frame& f, bool enemy);

void drawPlayerShip(const Frame& f);
void drawPirate(const Frame& f);
void drawBoss(const Frame& f);
void drawShot(const Frame& f);
void drawMine(const Frame& f);
void drawShield(const Frame& f);
void drawBeam(const Frame& f);
void drawMeteor(const Frame& f);
void drawCloud(const Frame& f);
void drawWreck(const Frame& f);
void drawScrap(const Frame& f);
void drawEnergy(const Frame& f);
void drawEffect(const Frame& f);
void drawTile(const Frame& f, bool solid);
void drawDanger(const Frame& f);
void drawBackdrop(const Frame& f);
void drawPanel(const Frame& f);
void drawLabel(const Frame& f);
void drawButton(const Frame& f);
void drawIcon(const Frame& f);
void drawSpace(const Frame& f);  // a background: starfield or nebula
void drawComic(const Frame& f);  // a comic page: a framed scene for each of f.scenes
// Draws the frame as its subject's kind says (a comic page's pieces are drawn by their own kinds' painters).
void drawSubject(const Frame& f);

}  // namespace databuild::art
