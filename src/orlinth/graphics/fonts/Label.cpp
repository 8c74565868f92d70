/*
 * Breaks a text into rows and paints them all through one buffer of tile records. A setter that
 * changes something marks the change as pending and calls update, which runs updateBitmapData.
 * That splits the text at line feeds and lets breakLine fill rows_ and rowWidths_, which stay
 * parallel, before it sizes, aligns and renders the rows. Widths come from measure, which needs a
 * font, so the layout stops early when there is none.
 */
#include "orlinth/graphics/fonts/Label.h"

#include <algorithm>
#include <cmath>

namespace orlinth {

namespace {

std::string withLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Changes ASCII letters only, so the units of UTF-8 sequences pass through intact.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Empty pieces are kept, so two spaces in a row yield an empty word and an empty text yields one
// empty piece; the result is never empty. The pieces are views and must not outlive the text.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == at) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

// Without its last character (a UTF-8 sequence goes whole).
std::string dropLast(const std::string& s) { return s.substr(0, BitmapFont::lastCharacterStart(s)); }

}  // namespace

Label::Label(BitmapFontPtr font) : _font(std::move(font)), canvas(&graphics()) {
  if (!_font) _font = DefaultFontGenerator::defaultFont();
  // Set by hand so that the first layout runs although no property has changed.
  _pendingTextChange = true;
  update();
}

const std::string& Label::set_text(std::string_view text) {
  std::string converted = withLineBreaks(text);
  if (converted == _text) return _text;
  _text = _autoUpperCase ? upper(std::move(converted)) : std::move(converted);
  _pendingTextChange = true;
  update();
  return _text;
}

void Label::set_font(BitmapFontPtr font) {
  if (font == _font) return;
  _font = std::move(font);
  updateGlyphs();
  _pendingTextChange = true;
  update();
}

// This and set_shadow each clear the other's flag, so at most one of the two effects is on.
void Label::set_outline(bool v) {
  if (v == _outline) return;
  _outline = v;
  _shadow = false;
  updateGlyphs();
  _pendingTextChange = true;
  update();
}

void Label::set_shadow(bool v) {
  if (v == _shadow) return;
  _shadow = v;
  _outline = false;
  updateGlyphs();
  _pendingTextChange = true;
  update();
}

void Label::set_backgroundColor(uint32_t v) {
  if (v == _backgroundColor) return;
  _backgroundColor = v;
  if (!_background) return;
  _pendingTextChange = true;
  update();
}

void Label::set_autoUpperCase(bool v) {
  if (v == _autoUpperCase) return;
  _autoUpperCase = v;
  // The letters as given are not kept: switching the option off later leaves the text in upper
  // case.
  if (v) set_text(upper(_text));
}

void Label::breakLine(std::string_view line, int& contentWidth) {
  auto emit = [this](std::string row) {
    rowWidths_.push_back(measure(row));
    rows_.push_back(std::move(row));
  };
  if (!_fixedWidth) {
    emit(std::string(line));
    contentWidth = std::max(contentWidth, rowWidths_.back());
    return;
  }
  auto parts = split(line, ' ');
  std::vector<std::string> words(parts.begin(), parts.end());
  std::string row;
  size_t pos = 0;
  while (pos < words.size()) {
    // Each word is tried with a space after it, so that space must fit too. With advances of 6 and
    // a field of 30, "ab " takes 18 but "ab cd " takes 36, so a multi-line label breaks after
    // "ab".
    const std::string candidate = row + words[pos] + " ";
    if (measure(candidate) <= _fieldWidth) {
      row = candidate;
      ++pos;
      continue;
    }
    if (_wordWrap) {
      if (row.empty()) {
        // A word wider than the field on its own is dropped.
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(pos));
      } else {
        emit(dropLast(row));
        // Without multi-line all the remaining words go, which ends the loop after this one row.
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(_multiLine ? pos : words.size()));
      }
      row.clear();
      pos = 0;
      // Nothing is left to show, so no empty row is added; a line made of one over-wide word
      // yields no row at all.
      if (words.empty()) return;
      continue;
    }
    // Letter by letter (a UTF-8 sequence is one letter); the cut drops the row's last letter.
    const int before = measure(row);
    const std::string& word = words[pos];
    bool cut = false;
    for (size_t i = 0, n = 1; i < word.size(); i += n) {
      n = BitmapFont::characterUnits(word, i);
      const std::string_view letter(word.data() + i, n);
      if (measure(row + std::string(letter)) > _fieldWidth) {
        emit(dropLast(row));
        cut = true;
        break;
      }
      row += letter;
    }
    if (cut) return;
    // Every unit fitted; a word that adds no width would be tried for ever, so it ends the line here.
    if (measure(row) <= before) {
      emit(row);
      contentWidth = std::max(contentWidth, rowWidths_.back());
      return;
    }
  }
  // The loop ends only after a word has fitted, so the row ends in that word's space, which is
  // dropped here.
  emit(dropLast(row));
  contentWidth = std::max(contentWidth, rowWidths_.back());
}

void Label::updateBitmapData() {
  if (!_font) return;
  ++layouts_;
  // Starting from the field width means rows can widen the label but never make it narrower than
  // the field.
  int contentWidth = _fieldWidth;
  rows_.clear();
  rowWidths_.clear();
  const int h = _font->getFontHeight();
  auto lines = split(_text, '\n');
  // split returns at least one line, so this only cuts lines off.
  if (!_multiLine) lines.resize(1);
  for (std::string_view line : lines) breakLine(line, contentWidth);

  const int n = static_cast<int>(rows_.size());
  const int W = contentWidth + 2 * _padding + (_outline ? 2 : 0);
  // Two rows of height 10 at scale 1.5 with padding 3 and a shadow give 6 + 31 = 37. The lower
  // bound of 1 covers a text without rows.
  const int H = static_cast<int>(std::floor(
      2 * _padding + std::max(1.0, n * h * _fontScale + (_shadow ? 1 : 0) + (_outline ? 2 : 0))));
  const int gaps = n > 0 ? (n - 1) * _lineSpacing : 0;
  // The scaled height is cut to whole pixels before the spacing is added: 11 at scale 1.5 with
  // spacing 4 steps by 20.
  const int step = static_cast<int>(std::floor(h * _fontScale)) + _lineSpacing;

  canvas->clear();
  if (_background) {
    canvas->beginFill(_backgroundColor, _alpha);
    canvas->drawRect(0, 0, W, H + gaps);
    canvas->endFill();
  }
  _drawData.clear();
  for (int r = 0; r < n; ++r) {
    const std::string& row = rows_[static_cast<size_t>(r)];
    const int w = rowWidths_[static_cast<size_t>(r)];
    int x = 0, y = 0;
    if (_alignment == TextAlign::CENTER)
      x = static_cast<int>(std::floor(((_fixedWidth ? _fieldWidth : W) - w) * 0.5));
    else if (_alignment == TextAlign::RIGHT)
      x = _fixedWidth ? _fieldWidth - w : W - w - 2 * get_padding();
    // Nine copies at offsets 0 to 2 go into the buffer first; the text then lands on the middle
    // one, at 1, 1, leaving a one-pixel rim. Records paint in buffer order, so outline and shadow
    // must come before the text.
    if (_outline) {
      for (int dy = 0; dy <= 2; ++dy)
        for (int dx = 0; dx <= 2; ++dx)
          _font->render(_drawData, row, _outlineColor, _alpha, _padding + x + dx, r * step + dy + _padding,
                        _letterSpacing, _fontScale, true);
      x += 1;
      y = 1;
    }
    if (_shadow)
      _font->render(_drawData, row, _shadowColor, _alpha, _padding + x + 1, _padding + y + 1 + r * step,
                    _letterSpacing, _fontScale, true);
    _font->render(_drawData, row, _color, _alpha, _padding + x, _padding + y + r * step, _letterSpacing, _fontScale,
                  _useColor);
  }
  _font->drawText(*canvas, _drawData);
  // Without a font this is not reached, so the change stays pending.
  _pendingTextChange = false;
}

}  // namespace orlinth
