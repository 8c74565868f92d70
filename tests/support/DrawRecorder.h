#pragma once
// A drawing context that records what the drawing listeners draw (texts, lines, boxes) with the pen, the font and
// the layer of each call, then draws it as the engine's own context does. Installed as the engine's context.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/scene/Layer.h"

struct DrawRecorder : orlinth::G {
  struct Call {
    std::string kind;  // "text", "line", "rect", "roundRect"
    std::string text;
    double x = 0, y = 0, w = 0, h = 0;  // for a line: from (x, y) to (w, h)
    int font = -1;
    double alpha = 1;
    uint32_t fill = 0, stroke = 0;
    int strokeSize = 0;
    const platform::Graphics* target = nullptr;
    double originX = 0, originY = 0;  // the context's origin in game pixels (an actor's corner, or 0 on the screen)
  };
  std::vector<Call> calls;

  // A recorder made the engine's drawing context, starting from the context's default font.
  static std::shared_ptr<DrawRecorder> installOn(orlinth::Engine& engine) {
    auto rec = std::make_shared<DrawRecorder>();
    rec->defaultFont = engine.g->defaultFont;
    rec->font = rec->defaultFont;
    engine.g = rec;
    return rec;
  }

  Call pen(const char* kind) const {
    Call c;
    c.kind = kind;
    c.font = font ? font->ID : -1;
    c.alpha = alpha;
    c.fill = fillColor;
    c.stroke = strokeColor;
    c.strokeSize = strokeSize;
    c.target = graphics;
    c.originX = scaleX ? x / scaleX : x;
    c.originY = scaleY ? y / scaleY : y;
    return c;
  }
  void drawString(std::string_view text, double sx, double sy) override {
    Call c = pen("text");
    c.text = std::string(text);
    c.x = sx, c.y = sy;
    calls.push_back(c);
    G::drawString(text, sx, sy);
  }
  void drawLine(double x1, double y1, double x2, double y2) override {
    Call c = pen("line");
    c.x = x1, c.y = y1, c.w = x2, c.h = y2;
    calls.push_back(c);
    G::drawLine(x1, y1, x2, y2);
  }
  void fillRect(double rx, double ry, double w, double h) override {
    Call c = pen("rect");
    c.x = rx, c.y = ry, c.w = w, c.h = h;
    calls.push_back(c);
    G::fillRect(rx, ry, w, h);
  }
  void fillRoundRect(double rx, double ry, double w, double h, double r) override {
    Call c = pen("roundRect");
    c.x = rx, c.y = ry, c.w = w, c.h = h;
    calls.push_back(c);
    G::fillRoundRect(rx, ry, w, h, r);
  }

  // The calls of one kind, or the texts drawn, in order.
  std::vector<Call> of(const std::string& kind) const {
    std::vector<Call> out;
    for (const auto& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.kind == "text") out.push_back(c.text);
    return out;
  }
  const Call* text(const std::string& t) const {
    for (const auto& c : calls)
      if (c.kind == "text" && c.text == t) return &c;
    return nullptr;
  }

  // Where a drawn text's letters stand on the stage (game pixels, relative to what the call was relative to): from
  // its x over its width, and from the highest glyph top to the lowest glyph bottom of its letters. Blanks only, or
  // no font: an empty box at the text's place.
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(double w, double h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
  };
  static Box inkBox(const Call& c) {
    Box b{c.x, c.y, c.x, c.y};
    auto font = c.font >= 0 ? orlinth::Script::getFont(c.font) : nullptr;
    if (!font || !font->font || !font->font->tileSheet()) return b;
    const double S = orlinth::Engine::SCALE / font->fontScale;
    double top = 1e9, bottom = -1e9;
    for (unsigned char ch : c.text) {
      const orlinth::FontSymbol* g = font->font->glyph(ch);
      if (!g || ch == ' ') continue;
      const double h = font->font->tileSheet()->getTileRect(g->tileID).height;
      if (h <= 0) continue;
      top = std::min(top, double(g->yoffset));
      bottom = std::max(bottom, double(g->yoffset) + h);
    }
    if (top > bottom) return b;
    b.x1 = c.x + font->font->getTextWidth(c.text) / S;
    b.y0 = c.y + top / S;
    b.y1 = c.y + bottom / S;
    return b;
  }

  // The ink box on the stage: moved by the origin the text was drawn from.
  static Box stageBox(const Call& c) {
    Box b = inkBox(c);
    b.x0 += c.originX, b.x1 += c.originX, b.y0 += c.originY, b.y1 += c.originY;
    return b;
  }

  // The graphics of a scene layer's overlay, to compare with Call::target.
  static const platform::Graphics* layerGraphics(orlinth::Engine& e, const std::string& name) {
    auto layer = std::dynamic_pointer_cast<orlinth::Layer>(e.getLayer(1, name));
    return layer && layer->overlay ? &layer->overlay->graphics() : nullptr;
  }
};
