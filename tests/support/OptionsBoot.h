#pragma once
// The game booted headless on the stand-in data with a save folder of its own, for the options and the pause
// panel: the start screen with its options panel, and the run's scenes (station, combat, training) with the pause
// panel open, driven by real input in 10 ms steps.
#include <string>

#include "MenuBoot.h"
#include "orlinth/models/SoundChannel.h"

struct OptionsBoot : MenuBoot {
  // The start screen with the options panel open and its buttons made.
  void openOptions(const Attrs& attrs = {}) {
    enter(attrs);
    openMenu();
    ASSERT_TRUE(player->click(859)) << "no options button";
    ASSERT_TRUE(player->waitFor(840)) << "the options panel made no close button";
  }
  // A run scene with fixture attributes and the pause panel opened by its opener's press.
  void enterRun(int scene, const Attrs& attrs = {}) {
    const Attrs run = {{"ship_type", rt::Value("balista")}, {"Event Type", rt::Value("null")},
                       {"MenuType", rt::Value("null")},      {"TUTORIAL", rt::Value(false)},
                       {"Shaders on_off", rt::Value(false)}};
    for (const auto& [name, value] : run) set(name, value);
    for (const auto& [name, value] : attrs) set(name, value);
    engine->enter = nullptr;
    engine->switchScene(scene);
    ASSERT_TRUE(player->waitForScene(scene)) << "scene " << scene << " did not load";
  }
  // The station after three jumps of a rank-3 pilot, with no event pending (and the attributes given on top).
  void enterStation(const Attrs& more = {}) {
    Attrs all = {{"Event Name", rt::Value("null")},      {"Amount of JUMPS", rt::Value(3)},
                 {"Did Event", rt::Value(true)},         {"BossAmbient", rt::Value("null")},
                 {"Rank", rt::Value(3)},                 {"Scrap Bank", rt::Value(40)},
                 {"Game MODE", rt::Value("original")},   {"CurrentJumpList", rt::Value(0)},
                 {"Dificulty Level", rt::Value(2)}};
    all.insert(all.end(), more.begin(), more.end());
    auto jumps = rt::newList();
    for (int i = 0; i < 8; ++i) jumps->items.push_back(rt::Value("normal"));
    set("Jump Point List 0", rt::Value(jumps));
    enterRun(1, all);
    steps(30);
  }
  // Clicks the live actor of the type in its middle: false when there is none.
  bool click(int type) { return player->click(type); }
  bool clickAt(const orlinth::ActorPtr& a) {
    if (!a) return false;
    input->click(a->getX() + a->getWidth() / 2, a->getY() + a->getHeight() / 2);
    return true;
  }
  orlinth::ActorPtr live(int type) const { return MenuPlayer::live(type); }
  std::string layerOf(int type) const {
    auto a = live(type);
    return a ? a->getLayerName() : "";
  }
  // The volume a sound on the channel plays at: its own volume times the master volume.
  static double channelVolume(int channel) {
    return orlinth::Engine::engine->channels.at(channel)->volume * orlinth::SoundChannel::masterVolume;
  }
};
