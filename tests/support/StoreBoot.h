#pragma once
// The station booted headless with a store at the landing (fixture game attributes), the store opened through its
// button and driven by real input: clicks on the store's pieces at their places on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StationLandingBoot.h"
#include "InputDriver.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "scripts/store/StoreCommon.h"

struct StoreBoot : StationBoot {
  void SetUp() override {
    StationBoot::SetUp();
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    input.reset();
    StationBoot::TearDown();
  }

  // Lands at a station with a store of the kind and the given attributes over a plain balista with 1000 scrap.
  void landAt(const std::string& shop, const Attrs& attrs = {}) {
    Attrs all = {{"ship_type", "balista"},        {"Scrap", 1000},           {"Scrap Bank", 0},
                 {"ship hull", 1},                {"ship hull MAX", 1},      {"Ship_Engines", 1},
                 {"Ship Batteries", 1},           {"Ship Energy Cap", 1},    {"ship energy", 1},
                 {"ship_basic_attack", 0},        {"Missiles in Cargo", 0},  {"Mines in Cargo", 0},
                 {"Weapoms Button 1", "null"},    {"Weapoms Button 2", "null"}, {"Accessories Button 1", "null"},
                 {"Accessories Button 2", "null"}, {"Accessories Button 3", "null"}, {"BossMovePlus", 0},
                 {"BossCanMove", false}};
    for (const auto& a : attrs) all.push_back(a);
    land(all);
    // The landing chooses the shop, the offers and the mothership's moves itself; the fixture's values replace them.
    set(all);
    set({{"Landing Shop Type", shop}});
    ms(100);
  }
  // Presses the store button by its control and waits until the pieces are there.
  void openStore() {
    input->tapControl("COM");
    ms(1300);
  }
  void closeStore() {
    input->tapControl("COM");
    ms(600);
  }
  // Closes the open store, sets the attributes and opens it again: its offers price themselves afresh.
  void reopen(const Attrs& attrs) {
    if (scripts::store::panelOpen()) closeStore();
    set(attrs);
    openStore();
  }

  // A left click with the button going down and up in separate steps.
  void clickAt(double x, double y) {
    input->moveTo(x, y);
    steps(2);
    input->mouseDown(x, y);
    steps(2);
    input->mouseUp(x, y);
    steps(3);
  }
  void rightClickAt(double x, double y) {
    input->moveTo(x, y);
    steps(2);
    input->mouseDown(x, y, 3);
    steps(2);
    input->mouseUp(x, y, 3);
    steps(3);
  }
  void click(const orlinth::ActorPtr& a) {
    ASSERT_TRUE(a) << "no actor to click";
    clickAt(a->getXCenter(), a->getYCenter());
  }

  // The live actor of a type at a place (its top-left corner), or null.
  orlinth::ActorPtr at(int type, double x, double y) const {
    for (const auto& a : actorsOf(type))
      if (std::abs(a->getX(false) - x) < 1 && std::abs(a->getY(false) - y) < 1) return a;
    return nullptr;
  }
  orlinth::ActorPtr first(int type) const {
    auto all = actorsOf(type);
    return all.empty() ? nullptr : all.front();
  }
  // A behaviour attribute of an actor, by behaviour display name and field name.
  static rt::Value field(const orlinth::ActorPtr& a, const std::string& behaviour, const std::string& name) {
    return a ? a->getValue(behaviour, name) : rt::Value();
  }

  std::unique_ptr<InputDriver> input;
};
