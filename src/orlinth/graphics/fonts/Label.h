#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/graphics/fonts/TextAlign.h"
#include "platform/display/Sprite.h"

namespace orlinth {

// Label: a display object that shows a text in a bitmap font: breaks it into rows (at line breaks and, in a fixed
// width, at spaces or at the letter that no longer fits), aligns the rows and draws them, with an optional outline,
// shadow and background, into its own graphics as one batched tile call. Every setter that changes something lays
// the label out at once; nothing happens per frame. Shares its font; owns its tile records.
class Label : public platform::Sprite {
public:
  // A null font takes the stored "default" font, generating it on first need.
  explicit Label(BitmapFontPtr font = nullptr);

  // Drops the font; the last drawing stays.
  void destroy() { _font = nullptr; }
  void update() {
    if (_pendingTextChange) updateBitmapData();
  }
  // The layout and drawing; does nothing without a font.
  void updateBitmapData();

  const std::string& get_text() const { return _text; }
  // "\n" written as a backslash and "n" becomes a line break; upper-cased when autoUpperCase is on.
  const std::string& set_text(std::string_view text);
  const BitmapFontPtr& get_font() const { return _font; }
  void set_font(BitmapFontPtr font);
  uint32_t get_color() const { return _color; }
  void set_color(uint32_t v) { setGlyphProperty(_color, v); }
  bool get_useColor() const { return _useColor; }
  void set_useColor(bool v) { setGlyphProperty(_useColor, v); }
  bool get_outline() const { return _outline; }
  // Turns the shadow off.
  void set_outline(bool v);
  uint32_t get_outlineColor() const { return _outlineColor; }
  void set_outlineColor(uint32_t v) { setGlyphProperty(_outlineColor, v); }
  bool get_shadow() const { return _shadow; }
  // Turns the outline off.
  void set_shadow(bool v);
  uint32_t get_shadowColor() const { return _shadowColor; }
  void set_shadowColor(uint32_t v) { setGlyphProperty(_shadowColor, v); }
  bool get_background() const { return _background; }
  void set_background(bool v) { setProperty(_background, v); }
  uint32_t get_backgroundColor() const { return _backgroundColor; }
  // Lays out only while the background is on.
  void set_backgroundColor(uint32_t v);
  int get_alignment() const { return _alignment; }
  void set_alignment(int v) { setProperty(_alignment, v); }
  int get_padding() const { return _padding; }
  void set_padding(int v) { setProperty(_padding, v); }
  int get_lineSpacing() const { return _lineSpacing; }
  void set_lineSpacing(int v) { setProperty(_lineSpacing, v < 0 ? -v : v); }
  int get_letterSpacing() const { return _letterSpacing; }
  void set_letterSpacing(int v) { setProperty(_letterSpacing, v < 0 ? -v : v); }
  double get_fontScale() const { return _fontScale; }
  void set_fontScale(double v) { setGlyphProperty(_fontScale, v < 0 ? -v : v); }
  bool get_autoUpperCase() const { return _autoUpperCase; }
  void set_autoUpperCase(bool v);
  bool get_wordWrap() const { return _wordWrap; }
  void set_wordWrap(bool v) { setProperty(_wordWrap, v); }
  bool get_fixedWidth() const { return _fixedWidth; }
  void set_fixedWidth(bool v) { setProperty(_fixedWidth, v); }
  bool get_multiLine() const { return _multiLine; }
  void set_multiLine(bool v) { setProperty(_multiLine, v); }
  // Below 1 becomes 1.
  void setWidth(int width) { setProperty(_fieldWidth, width < 1 ? 1 : width); }
  int fieldWidth() const { return _fieldWidth; }
  void setAlpha(double alpha) { setProperty(_alpha, alpha); }
  double getAlpha() const { return _alpha; }
  void updateGlyphs(bool = false, bool = false, bool = false) {}

  // The rows of the last layout, for measuring and tests.
  const std::vector<std::string>& rows() const { return rows_; }
  const std::vector<double>& drawData() const { return _drawData; }
  // Layouts run so far.
  int layoutCount() const { return layouts_; }

private:
  template <class T>
  void setProperty(T& field, const T& v) {
    if (field == v) return;
    field = v;
    _pendingTextChange = true;
    update();
  }
  template <class T>
  void setGlyphProperty(T& field, const T& v) {
    if (field == v) return;
    field = v;
    updateGlyphs();
    _pendingTextChange = true;
    update();
  }
  int measure(std::string_view text) const { return _font->getTextWidth(text, _letterSpacing, _fontScale); }
  void breakLine(std::string_view line, int& contentWidth);

  BitmapFontPtr _font;
  std::string _text;
  uint32_t _color = 0;
  bool _useColor = true;
  bool _outline = false;
  uint32_t _outlineColor = 0;
  bool _shadow = false;
  uint32_t _shadowColor = 0;
  bool _background = false;
  uint32_t _backgroundColor = 0xFFFFFF;
  int _alignment = TextAlign::LEFT;
  int _padding = 0;
  int _lineSpacing = 0;
  int _letterSpacing = 0;
  double _fontScale = 1.0;
  bool _autoUpperCase = false;
  bool _wordWrap = true;
  bool _fixedWidth = true;
  bool _pendingTextChange = false;
  int _fieldWidth = 1;
  bool _multiLine = false;
  double _alpha = 1.0;
  std::vector<double> _drawData;
  platform::Graphics* canvas;

  std::vector<std::string> rows_;
  std::vector<int> rowWidths_;
  int layouts_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace orlinth
