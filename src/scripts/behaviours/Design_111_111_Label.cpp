/*
 * Lays out an actor's text and draws it line by line in a box. Setters that change the text, the
 * font or the box size only raise _Update; the next visible draw then runs one layout, because
 * words can be measured only with a drawing context at hand. Alignment and the mouse test are
 * worked out anew in each drawn frame from the stored lines, so the alignment setters ask for no
 * layout. The working fields are written through put, which also reports the change under the
 * field's name.
 */
#include "scripts/behaviours/Design_111_111_Label.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/ScriptScenes.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/behaviours/Design_492_492_GameDebugger.h"

namespace scripts {

using orlinth::Engine;
using orlinth::G;
using Self = Design_111_111_Label;

namespace {

constexpr const char* kDebugger = "Game Debugger";

// Leaves the default font set on the context when it had none, so the text is drawn in the same
// font it was measured in. Gives null when there is no usable font, and callers then count widths
// and heights as 0.
orlinth::Font* fontOf(G& g) {
  if (!g.font) g.font = g.defaultFont;
  return g.font && g.font->font ? g.font.get() : nullptr;
}

// The text split at every two-character "\n" (not a line feed); a text without one is one line.
rt::ListPtr splitAtEscapes(const std::string& text) {
  auto out = rt::newList();
  size_t start = 0;
  // The search text is a backslash and an n, hence the step of 2: in a\nb the match is at 1, "a"
  // is cut off and the search goes on at 3.
  for (size_t at; (at = text.find("\\n", start)) != std::string::npos; start = at + 2)
    out->items.emplace_back(text.substr(start, at - start));
  // The rest is added even when empty, so the list holds at least one line and a text ending in
  // the escape gets a blank last line.
  out->items.emplace_back(text.substr(start));
  return out;
}

// Cuts at each single space, so two spaces in a row give an empty word between them. Joining the
// words with single spaces gives the line back, which is how layout keeps double spaces inside a
// line.
std::vector<std::string> splitAtSpaces(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t at; (at = line.find(' ', start)) != std::string::npos; start = at + 1)
    words.push_back(line.substr(start, at - start));
  words.push_back(line.substr(start));
  return words;
}

}  // namespace

void Self::init() {
  if (actor) {
    if (_AnchortoScreen) actor->anchorToScreen();
    if (_HideSprite) actor->disableActorDrawing();
  }
  // Both flags are raised whatever the data holds: the label starts visible and its first draw
  // does a layout.
  put(_Visible, "_Visible", true);
  put(_Update, "_Update", true);
  // Must be saved before the first draw, which overwrites _Y for each line.
  unalignedBaseY_ = _Y;
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<G>()) draw(*g);
                         }));
}

// The font measures in its own pixels; dividing by the scale makes the result comparable with
// _LabelWidth. Without a usable font the width is 0, so in a box of width 0 or more no line gets
// wrapped.
double Self::widthOf(G& g, const std::string& text) {
  orlinth::Font* f = fontOf(g);
  return f ? f->font->getTextWidth(text) / Engine::SCALE : 0.0;
}

// Checks that the scene has the debugger before asking for its field. The setting counts as on
// when it is the boolean true or the text "true"; other values count as off.
bool Self::debugOutlines() {
  if (!Script::sceneHasBehavior(kDebugger)) return false;
  const rt::Value on = Script::getValueForScene(orlinth::field<&Design_492_492_GameDebugger::_Enabled>);
  return (on.isBool() && on.toBool()) || (on.isText() && on.text() == "true");
}

// Fills _Lines from _Text: first the split at escapes, then, if wanted, a greedy wrap at spaces.
// With a box 100 wide and letters 10 wide, "hello big world" keeps "hello big" (90) on the first
// line, and since adding "world" would make 150, that word starts the second.
void Self::layout(G& g) {
  put(_Lines, "_Lines", _UseNewlineCharacters ? splitAtEscapes(_Text) : std::make_shared<rt::List>(rt::List{rt::Value(_Text)}));
  if (!_WrapLongLines) return;
  put(_WrappedLines, "_WrappedLines", rt::newList());
  const size_t sourceLines = _Lines->items.size();
  for (size_t s = 0; s < sourceLines; ++s) {
    // Each source line opens a wrapped line of its own, so a blank source line stays a blank line.
    _WrappedLines->items.emplace_back(std::string());
    put(_CurrentLine, "_CurrentLine", static_cast<double>(_WrappedLines->items.size() - 1));
    for (const std::string& word : splitAtSpaces(_Lines->items[s].toString())) {
      // Fetched again for each word, because adding a line changes _CurrentLine and may move the
      // stored items.
      rt::Value& current = _WrappedLines->items[static_cast<size_t>(_CurrentLine)];
      const std::string line = current.toString();
      // An empty line takes its word without a width test, so a word wider than the box stands on
      // a line by itself and is not cut. Spaces at the start of a source line vanish here too,
      // since their empty words leave the line empty.
      if (line.empty()) {
        current = rt::Value(word);
        continue;
      }
      const std::string candidate = line + " " + word;
      // A line exactly as wide as the box still fits.
      if (_LabelWidth >= widthOf(g, candidate)) {
        current = rt::Value(candidate);
      } else {
        _WrappedLines->items.emplace_back(word);
        put(_CurrentLine, "_CurrentLine", _CurrentLine + 1);
      }
    }
  }
  // From here both fields refer to the same list; the next layout gives each field a new list
  // before filling it.
  put(_Lines, "_Lines", _WrappedLines);
}

// A hidden label returns before the layout, so a raised _Update waits until the label is shown
// again.
void Self::draw(G& g) {
  if (!_Visible) return;
  // Has to come before the layout, which measures with the context's current font.
  if (_Font) g.setFont(_Font);
  if (_Update) {
    put(_Update, "_Update", false);
    layout(g);
  }
  if (!_Lines) put(_Lines, "_Lines", rt::newList());
  orlinth::Font* font = fontOf(g);
  const int fontHeight = font ? font->getHeight() : 0;
  const size_t lines = _Lines->items.size();
  // Height of all lines together: 3 lines of 20 font pixels at a scale of 2 make 30 stage pixels.
  put(_TextHeight, "_TextHeight", static_cast<double>(static_cast<int64_t>(lines) * fontHeight) / Engine::SCALE);
  put(_TextWidth, "_TextWidth", 0.0);
  put(_MouseOver, "_MouseOver", false);
  const double mouseX = Script::getMouseX(), mouseY = Script::getMouseY();
  // Lines are placed from the actor's corner while the mouse is in screen coordinates, so the hit
  // test below adds the actor's screen position.
  const double screenX = actor ? actor->getScreenX() : 0, screenY = actor ? actor->getScreenY() : 0;
  for (size_t i = 0; i < lines; ++i) {
    put(_Line, "_Line", _Lines->items[i].toString());
    put(_LineWidth, "_LineWidth", widthOf(g, _Line));
    put(_LineHeight, "_LineHeight", fontHeight / Engine::SCALE);
    if (_LineWidth > _TextWidth) put(_TextWidth, "_TextWidth", _LineWidth);
    // Any other setting leaves _X untouched, so its present value is the offset of each line.
    if (_HorizontalAlignment == "Left") put(_X, "_X", 0.0);
    else if (_HorizontalAlignment == "Center") put(_X, "_X", (_LabelWidth - _LineWidth) * 0.5);
    else if (_HorizontalAlignment == "Right") put(_X, "_X", _LabelWidth - _LineWidth);
    if (_VerticalAlignment == "Top") put(_Y, "_Y", 0.0);
    else if (_VerticalAlignment == "Middle") put(_Y, "_Y", (_LabelHeight - _TextHeight) * 0.5);
    else if (_VerticalAlignment == "Bottom") put(_Y, "_Y", _LabelHeight - _TextHeight);
    // Without a known alignment the data's offset is the base of every line and every frame, so the lines
    // neither pile their offsets up nor walk down the screen frame after frame.
    else put(_Y, "_Y", unalignedBaseY_);
    // Adds the line's offset to the top of the text block, so the branches above must set _Y
    // afresh for each line. In a box 100 high, three lines of 20 set to "Middle" start at (100 -
    // 60) * 0.5 = 20 and land at 20, 40 and 60.
    put(_Y, "_Y", static_cast<double>(i) * _LineHeight + _Y);
    g.drawString(_Line, _X, _Y);
    // The far edges are excluded, so a point on the border of two stacked lines counts for the
    // lower one only.
    if (screenX + _X <= mouseX && mouseX < screenX + _X + _LineWidth && screenY + _Y <= mouseY &&
        mouseY < screenY + _Y + _LineHeight)
      put(_MouseOver, "_MouseOver", true);
    if (debugOutlines()) {
      g.strokeSize = 1;
      g.drawRect(_X, _Y, _LineWidth, _LineHeight);
    }
  }
  // The box outline comes once, after the lines, in the debugger's colour and thickness, while the
  // line outlines use a thickness of 1.
  if (debugOutlines()) {
    using Debugger = Design_492_492_GameDebugger;
    g.strokeColor = static_cast<uint32_t>(Script::getValueForScene(orlinth::field<&Debugger::_CustomColor>).toInt());
    g.strokeSize = Script::getValueForScene(orlinth::field<&Debugger::_StrokeThickness>).toInt();
    g.moveTo(0, 0);
    g.drawRect(0, 0, _LabelWidth, _LabelHeight);
  }
}

void Self::_customBlock_SetLabelText(std::string text) {
  put(_Text, "_Text", std::move(text));
  // The actor keeps its shown text as a value too, for scripts that read it back.
  if (actor) actor->setActorValue("text", _Text);
  // Only a request: several setters called between two frames cost a single layout.
  put(_Update, "_Update", true);
}

// Other letter widths can move the line breaks, so a new layout is needed. With a null font, draw
// uses whatever font the context has.
void Self::_customBlock_SetLabelFont(orlinth::FontPtr font) {
  put(_Font, "_Font", std::move(font));
  put(_Update, "_Update", true);
}

// The alignment words set here must match those compared in draw, where an unknown word selects no
// branch.
void Self::_customBlock_SetLabelAlignmentLeft() { put(_HorizontalAlignment, "_HorizontalAlignment", "Left"); }
void Self::_customBlock_SetLabelAlignmentCenter() { put(_HorizontalAlignment, "_HorizontalAlignment", "Center"); }
void Self::_customBlock_SetLabelAlignmentRight() { put(_HorizontalAlignment, "_HorizontalAlignment", "Right"); }
void Self::_customBlock_SetLabelAlignmentTop() { put(_VerticalAlignment, "_VerticalAlignment", "Top"); }
void Self::_customBlock_SetLabelAlignmentMiddle() { put(_VerticalAlignment, "_VerticalAlignment", "Middle"); }
void Self::_customBlock_SetLabelAlignmentBottom() { put(_VerticalAlignment, "_VerticalAlignment", "Bottom"); }

// The width decides where lines wrap as well as how they are aligned.
void Self::_customBlock_SetLabelWidth(double width) {
  put(_LabelWidth, "_LabelWidth", width);
  put(_Update, "_Update", true);
}

void Self::_customBlock_SetLabelHeight(double height) {
  put(_LabelHeight, "_LabelHeight", height);
  put(_Update, "_Update", true);
}

// Text and stored lines are kept while hidden; changes made meanwhile are laid out at the first
// visible draw.
void Self::_customBlock_HideLabel() { put(_Visible, "_Visible", false); }
void Self::_customBlock_ShowLabel() { put(_Visible, "_Visible", true); }
// Answers from the last frame in which the label was drawn, not from the mouse's present position.
bool Self::_customBlock_MouseOverText() { return _MouseOver; }

// Reads the mouse at the moment of the call and tests the whole box, text or not, so it also works
// for a hidden label. Without an actor there is no box position and the answer is false.
bool Self::_customBlock_MouseOverLabel() {
  if (!actor) return false;
  const double mx = Script::getMouseX(), my = Script::getMouseY();
  const double sx = actor->getScreenX(), sy = actor->getScreenY();
  return sx <= mx && mx < sx + _LabelWidth && sy <= my && my < sy + _LabelHeight;
}

// The defaults repeat the field initialisers in the header; "Visible" and "Update" start false
// here, but init raises both.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Text", &Self::_Text, "text", "Replace Me")
      .attr("Font", &Self::_Font, "font")
      .attr("Label Width", &Self::_LabelWidth, "number", 128.0)
      .attr("Label Height", &Self::_LabelHeight, "number", 32.0)
      .attr("Horizontal Alignment", &Self::_HorizontalAlignment, "text", "")
      .attr("Vertical Alignment", &Self::_VerticalAlignment, "text", "")
      .attr("Use Newline Characters", &Self::_UseNewlineCharacters, "boolean", true)
      .attr("Wrap Long Lines", &Self::_WrapLongLines, "boolean", true)
      .attr("Anchor to Screen", &Self::_AnchortoScreen, "boolean", true)
      .attr("Hide Sprite", &Self::_HideSprite, "boolean", true)
      .attr("Visible", &Self::_Visible, "boolean", false)
      .attr("Update", &Self::_Update, "boolean", false)
      .attr("Lines", &Self::_Lines, "list")
      .attr("Wrapped Lines", &Self::_WrappedLines, "list")
      .attr("Current Line", &Self::_CurrentLine, "number", 0.0)
      .attr("Line", &Self::_Line, "text", "")
      .attr("Line Width", &Self::_LineWidth, "number", 0.0)
      .attr("Line Height", &Self::_LineHeight, "number", 0.0)
      .attr("Text Width", &Self::_TextWidth, "number", 0.0)
      .attr("Text Height", &Self::_TextHeight, "number", 0.0)
      .attr("X", &Self::_X, "number", 0.0)
      .attr("Y", &Self::_Y, "number", 0.0)
      .attr("Mouse Over", &Self::_MouseOver, "boolean", false)
      .block(Self::SetLabelText, &Self::_customBlock_SetLabelText)
      .block(Self::SetLabelFont, &Self::_customBlock_SetLabelFont)
      .block(Self::SetLabelAlignmentLeft, &Self::_customBlock_SetLabelAlignmentLeft)
      .block(Self::SetLabelAlignmentCenter, &Self::_customBlock_SetLabelAlignmentCenter)
      .block(Self::SetLabelAlignmentRight, &Self::_customBlock_SetLabelAlignmentRight)
      .block(Self::SetLabelAlignmentTop, &Self::_customBlock_SetLabelAlignmentTop)
      .block(Self::SetLabelAlignmentMiddle, &Self::_customBlock_SetLabelAlignmentMiddle)
      .block(Self::SetLabelAlignmentBottom, &Self::_customBlock_SetLabelAlignmentBottom)
      .block(Self::SetLabelWidth, &Self::_customBlock_SetLabelWidth)
      .block(Self::SetLabelHeight, &Self::_customBlock_SetLabelHeight)
      .block(Self::HideLabel, &Self::_customBlock_HideLabel)
      .block(Self::ShowLabel, &Self::_customBlock_ShowLabel)
      .block(Self::MouseOverText, &Self::_customBlock_MouseOverText)
      .block(Self::MouseOverLabel, &Self::_customBlock_MouseOverLabel);
}

}  // namespace scripts
