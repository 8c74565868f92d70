/*
 * Checks the settings, the scene table and the controls that MyAssets supplies, partly directly
 * and partly by name through the registry. The start-up test follows the path by name: find the
 * loader class, call applySettings from its meta table, then read EngineSettings::current.
 * Settings and controls are static state shared between tests, so they are reset around the checks
 * that depend on them.
 */
#include <gtest/gtest.h>

#include <map>

#include "orlinth/Data.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/Input.h"
#include "runtime/Registry.h"
#include "scripts/MyAssets.h"

using scripts::MyAssets;

TEST(MyAssets, SettingsReadByNameAndNotWritable) {
  MyAssets::resetSettings();
  auto obj = rt::Registry::instance().create("scripts.MyAssets", {});
  ASSERT_TRUE(obj);
  EXPECT_TRUE(std::dynamic_pointer_cast<orlinth::AssetLoader>(obj));
  EXPECT_EQ(obj->getField("gameImageBase").toString(), "2x");
  EXPECT_TRUE(obj->getField("scaleMode").isInt());
  EXPECT_EQ(obj->getField("scaleMode").toInt(), 3);
  EXPECT_EQ(obj->getField("stageWidth").toInt(), 544);
  EXPECT_DOUBLE_EQ(obj->getField("gameScale").toFloat(), 2.0);
  EXPECT_FALSE(obj->getField("startInFullScreen").toBool());
  EXPECT_EQ(obj->getField("initSceneID").toInt(), 5);
  EXPECT_EQ(obj->getField("physicsMode").toInt(), 0);
  EXPECT_TRUE(obj->hasField("disableBackButton"));
  EXPECT_THROW(obj->setField("stageWidth", 100), rt::ScriptError);
  // Read again after the refused write, to show that the exception came before any change.
  EXPECT_EQ(MyAssets::stageWidth, 544);
  EXPECT_TRUE(obj->hasMethod("loadScenes"));
  EXPECT_TRUE(obj->hasMethod("loadResources"));
}

TEST(MyAssets, StartUpFillsTheEngineSettingsThroughTheRegistry) {
  // Emptied first, so that the values checked below must come from applySettings and not from an
  // earlier test.
  orlinth::EngineSettings::current = {};
  const rt::ClassInfo* info = rt::Registry::instance().find(orlinth::Data::loaderClassName);
  ASSERT_TRUE(info);
  auto apply = info->meta().find("applySettings");
  ASSERT_NE(apply, info->meta().end());
  apply->second.call({});
  const orlinth::EngineSettings& e = orlinth::EngineSettings::current;
  EXPECT_EQ(e.stageWidth, 544);
  EXPECT_EQ(e.stageHeight, 336);
  EXPECT_EQ(e.scaleMode, 3);
  EXPECT_EQ(e.initSceneID, 5);
  EXPECT_DOUBLE_EQ(e.gameScale, 2.0);
  EXPECT_EQ(e.gameImageBase, "2x");
  EXPECT_TRUE(e.pixelsnap);
  EXPECT_FALSE(e.antialias);
  MyAssets::resetSettings();
}

TEST(MyAssets, SceneTableHasFifteenScenesWithoutId2) {
  std::map<int, std::string> names;
  MyAssets assets;
  assets.loadScenes(names);
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(names.count(2), 0u);
  // Indexing a std::map inserts a missing key, so the size and the absence of 2 are checked before
  // this.
  EXPECT_EQ(names[5], "Logo");
  EXPECT_EQ(names[15], "Vuza di Ridevova");
  EXPECT_EQ(names[0], "Combat Scene");

}

TEST(MyAssets, ConstructionDefinesTheGameControls) {
  orlinth::Input::reset();
  MyAssets first;
  EXPECT_EQ(orlinth::Input::controlCount(), 20u);
  // An undefined name gives a result that tests false, so this one is checked before it is
  // dereferenced.
  ASSERT_TRUE(orlinth::Input::controlKeys("ACESS 1"));
  EXPECT_EQ(*orlinth::Input::controlKeys("ACESS 1"), (std::vector<int>{49, 65, 97}));
  EXPECT_EQ(*orlinth::Input::controlKeys("Options menu"), (std::vector<int>{57, 105, 81}));
  EXPECT_FALSE(orlinth::Input::controlKeys("esc quit"));
  MyAssets second;  // the same controls again, one entry per name
  EXPECT_EQ(orlinth::Input::controlCount(), 20u);
  orlinth::Input::reset();
}
