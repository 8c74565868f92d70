#pragma once
// "Label": the text box behaviour of buttons, notices, panels and read-outs. It owns its text, its settings and its
// laid-out lines; each drawn frame it lays the text out when asked (split at "\n", words wrapped to the box),
// aligns every line in the box, draws the lines in its font and notes whether the mouse is over one.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_111_111_Label : public orlinth::ActorScriptOf<Design_111_111_Label> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_111_111_Label";
  static constexpr const char* NAME = "Label";
  static constexpr int BEHAVIOR_ID = 111;
  using Registered::Registered;

  std::string _Text = "Replace Me";
  orlinth::FontPtr _Font;  // none: the drawing context's current font
  double _LabelWidth = 128, _LabelHeight = 32;  // stage pixels
  std::string _HorizontalAlignment, _VerticalAlignment;
  bool _UseNewlineCharacters = true, _WrapLongLines = true, _AnchortoScreen = true, _HideSprite = true;
  bool _Visible = false, _Update = false;
  rt::ListPtr _Lines, _WrappedLines;
  double _CurrentLine = 0;
  std::string _Line;
  double _LineWidth = 0, _LineHeight = 0, _TextWidth = 0, _TextHeight = 0, _X = 0, _Y = 0;
  bool _MouseOver = false;

  void init() override;
  void forwardMessage(const std::string&) override {}

  // The blocks other scripts say to a label.
  ORLINTH_BLOCK(SetLabelText);
  ORLINTH_BLOCK(SetLabelFont);
  ORLINTH_BLOCK(SetLabelAlignmentLeft);
  ORLINTH_BLOCK(SetLabelAlignmentCenter);
  ORLINTH_BLOCK(SetLabelAlignmentRight);
  ORLINTH_BLOCK(SetLabelAlignmentTop);
  ORLINTH_BLOCK(SetLabelAlignmentMiddle);
  ORLINTH_BLOCK(SetLabelAlignmentBottom);
  ORLINTH_BLOCK(SetLabelWidth);
  ORLINTH_BLOCK(SetLabelHeight);
  ORLINTH_BLOCK(HideLabel);
  ORLINTH_BLOCK(ShowLabel);
  ORLINTH_BLOCK(MouseOverText);
  ORLINTH_BLOCK(MouseOverLabel);

  void _customBlock_SetLabelText(std::string text);
  void _customBlock_SetLabelFont(orlinth::FontPtr font);
  void _customBlock_SetLabelAlignmentLeft();
  void _customBlock_SetLabelAlignmentCenter();
  void _customBlock_SetLabelAlignmentRight();
  void _customBlock_SetLabelAlignmentTop();
  void _customBlock_SetLabelAlignmentMiddle();
  void _customBlock_SetLabelAlignmentBottom();
  void _customBlock_SetLabelWidth(double width);
  void _customBlock_SetLabelHeight(double height);
  void _customBlock_HideLabel();
  void _customBlock_ShowLabel();
  bool _customBlock_MouseOverText();
  bool _customBlock_MouseOverLabel();

  // One drawn frame on the context placed at the actor's top-left corner.
  void draw(orlinth::G& g);

private:
  double unalignedBaseY_ = 0;  // the data's "Y": the first line's offset when no vertical alignment is set
  void layout(orlinth::G& g);
  // Width of a text in the context's font, in stage pixels.
  static double widthOf(orlinth::G& g, const std::string& text);
  static bool debugOutlines();
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
