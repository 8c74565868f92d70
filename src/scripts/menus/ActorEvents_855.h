#pragma once
// The start menu's training button: puts the game into training mode with the fixed beginner ship and the training
// run values, generates three training routes and switches to the tutorial. It owns the route being generated and
// the rolls of its current entry.
#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_855 : public menu::MenuButton<ActorEvents_855> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_855";
  static constexpr const char* CAPTION = "[TRAINING SIMULATION]";
  static constexpr int ROUTE_LENGTH = 99;
  using MenuButton::MenuButton;

  rt::ListPtr _JumpPointListLocal;
  double _RoletaEspacial = 0, _RoletaLocal = 0, _RandomNumber = 0;
  std::string _AmbientType;

  void _customEvent_StartTutorial();
  void _customEvent_CreateGalaxyTutorial();
  void _customEvent_SetDificulty();
  // One training route of ROUTE_LENGTH entries into "Jump Point List Local".
  void _customEvent_CreateList();

  // The game attributes the training set-up writes, in the order it writes them first.
  static const std::vector<ga::Attribute>& writtenAttributes();

protected:
  void created() override { put(_Text, "_Text", std::string(CAPTION)); }
  void clicked() override;

private:
  void copyRouteTo(const ga::List& attribute);
};

}  // namespace scripts
