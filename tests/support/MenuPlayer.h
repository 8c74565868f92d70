#pragma once
// MenuPlayer: walks the start screen's menus as a person would, through the real input path: it presses a key on
// the title, points at the menu buttons and clicks them, types the pilot's name and confirms it, and waits while
// panels open and scenes change. It owns nothing but the input driver it was given.
#include <string>

#include "InputDriver.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"

struct MenuPlayer {
  explicit MenuPlayer(InputDriver& input) : input_(input) {}

  // The first live actor of the type, or null.
  static orlinth::ActorPtr live(int type) {
    auto t = orlinth::Script::getActorType(type);
    if (!t) return nullptr;
    for (const orlinth::ActorPtr& a : orlinth::Script::getActorsOfType(t))
      if (a && a->isAlive()) return a;
    return nullptr;
  }
  static int sceneID() {
    const orlinth::Engine* e = orlinth::Script::engine();
    return e && e->scene ? e->scene->ID : -1;
  }

  // Runs frames of 10 ms until a live actor of the type exists and no scene transition runs.
  bool waitFor(int type, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      if (live(type) && !orlinth::Script::isTransitioning()) return true;
      input_.frame();
    }
    return false;
  }
  // Runs frames until the game shows the scene and its entry transition is over.
  bool waitForScene(int id, int maxFrames = 800) {
    for (int i = 0; i < maxFrames; ++i) {
      if (sceneID() == id && !orlinth::Script::isTransitioning()) return true;
      input_.frame();
    }
    return false;
  }

  // Points at the middle of the first live actor of the type, lets the pointer settle, clicks there and lets the
  // click be handled.
  bool click(int type) {
    orlinth::ActorPtr a = live(type);
    if (!a) return false;
    const double x = a->getX() + a->getWidth() / 2, y = a->getY() + a->getHeight() / 2;
    input_.moveTo(x, y);
    input_.frames(3);
    input_.click(x, y);
    input_.frames(2);
    return true;
  }

  // The title gives way to the main menu at the release of a key; true once the menu's buttons are there.
  bool openMainMenu() {
    if (!waitForScene(4)) return false;
    input_.tap(32, " ");
    input_.frame();
    return waitFor(846);
  }

  // From the main menu: a new pilot, the game mode (1048 original, 1050 bets), the difficulty (1052, 1054, 1056),
  // the name typed and confirmed with Enter; true once the ship select scene has come up.
  bool registerPilot(const std::string& name, int modeButton = 1048, int difficultyButton = 1054) {
    if (!waitFor(846) || !click(846)) return false;
    // With a run in progress the first click only asks; the second opens the new-game menu.
    input_.frames(25);
    if (live(846) && !live(1044) && !click(846)) return false;
    if (!waitFor(modeButton) || !click(modeButton)) return false;
    input_.frames(25);
    // A difficulty not selected yet takes a click to select it and another to confirm it.
    for (int tries = 0; tries < 2 && !live(966); ++tries) {
      if (!waitFor(difficultyButton) || !click(difficultyButton)) return false;
      input_.frames(25);
    }
    if (!waitFor(972)) return false;
    input_.type(name);
    input_.frames(2);
    input_.tapControl("enter");
    return waitForScene(7);
  }

private:
  InputDriver& input_;
};
