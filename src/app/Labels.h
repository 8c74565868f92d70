#pragma once
// Labels: static operations that turn an actor into a text display: one Label attached as a child of the actor's
// view, the actor's own drawing hidden, and the label kept in the actor's values under "label", where the other
// operations find it. A null actor, or one without a label, makes them do nothing. No state of its own.
#include <memory>
#include <string>

namespace orlinth {
class Actor;
class Font;
class Label;
}  // namespace orlinth

namespace app {

class Labels {
public:
  static constexpr const char* CLASS_NAME = "Labels";
  static constexpr const char* LABEL = "label";

  // In the built-in font at scale 3, one row as wide as its text, glyphs in their own colours.
  static void create(orlinth::Actor* actor);
  static void destroy(orlinth::Actor* actor);
  // Font scale 1, then the resource's glyphs; the resource's own scale and spacing are not used.
  static void setFont(orlinth::Actor* actor, const orlinth::Font& font);
  static void setText(orlinth::Actor* actor, const std::string& text);
  // Multi-line in a fixed width of width x Engine::SCALE pixels (at least 1).
  static void enableTextWrap(orlinth::Actor* actor, int width);
  static void setAlignment(orlinth::Actor* actor, int alignment);

  // The actor's label, or null.
  static std::shared_ptr<orlinth::Label> labelOf(orlinth::Actor* actor);
};

}  // namespace app
