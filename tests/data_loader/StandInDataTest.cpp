// The stand-in game data of the build output loads through the real asset library and preload.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/io/ActorTypeReader.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/actor/Sprite.h"
#include "platform/Assets.h"
#include "runtime/Trace.h"
#include "scripts/MyAssetsTable.h"
#include "../support/TestPaths.h"

using namespace orlinth;

TEST(StandInDataTest, LoadsWithEveryPreloadedImageInTheCache) {
  const std::string build = FD_BUILD_DIR;
  if (!std::filesystem::exists(build + "/manifest")) GTEST_SKIP() << "no data builder output in " << build;
  Data::reset();
  Engine::IMG_BASE = "2x";
  Data::loaderClassName = "scripts.MyAssets";
  app::DefaultAssetLibrary::Options options;
  options.baseDir = build;
  platform::Assets::initialize(std::make_shared<app::DefaultAssetLibrary>(options));

  rt::TraceCapture traces;
  Data& data = Data::get();
  EXPECT_GE(data.resourceAssets.size(), 1038u);
  size_t sprites = 0;
  for (const auto& [id, r] : data.resources) {
    auto sprite = std::dynamic_pointer_cast<Sprite>(r);
    if (!sprite) continue;
    ++sprites;
    for (const auto& [animID, anim] : sprite->animations)
      if (anim->frameCount > 0 && GameModel::get().atlases.count(sprite->atlasID) &&
          GameModel::get().atlases.at(sprite->atlasID)->active) {
        ASSERT_TRUE(anim->imgData) << anim->cacheKey();
        EXPECT_GT(anim->imgData->width(), 0) << anim->cacheKey();
      }
  }
  EXPECT_GE(sprites, scripts::MyAssetsTable::idsOf(scripts::PreloadKind::Sprite).size());
  for (int id : scripts::MyAssetsTable::idsOf(scripts::PreloadKind::Sprite))
    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(data.getResource(id))) << "preloaded sprite " << id;
  for (int id : scripts::MyAssetsTable::idsOf(scripts::PreloadKind::Font)) {
    auto font = std::dynamic_pointer_cast<Font>(data.getResource(id));
    ASSERT_TRUE(font) << id;
    EXPECT_GT(font->getHeight(), 0) << id;
    // Glyphs beyond Latin-1 that texts use: euro, em dash, curly quote, arrow, an Extended-A letter.
    for (int code : {0x20AC, 0x2014, 0x2019, 0x2192, 0x0152})
      EXPECT_TRUE(font->font && font->font->glyph(code)) << "font " << id << " code " << code;
    EXPECT_EQ(font->font->getTextWidth("\xE2\x82\xAC"), font->font->getTextWidth("~x20AC")) << id;
  }
  EXPECT_FALSE(traces.contains("Font -")) << testing::PrintToString(traces.messages());

  // With the behaviours loaded, a value is named by its attribute's name and stored under that attribute's id; a
  // name or id the behaviour does not declare is bad data, named with the behaviour.
  struct Case {
    const char* value;
    const char* key;    // the key it is stored under, or none
    const char* error;  // the error, or none
  };
  const Case cases[] = {
      {R"(<v name="Label Width" val="40"/>)", "3", nullptr},
      {R"(<v name="_LabelHeight" val="9"/>)", "4", nullptr},
      {R"(<v id="1" val="Hi"/>)", "1", nullptr},
      {R"(<v name="Label Widht" val="40"/>)", nullptr, "behaviour 111 \"Label\" has no attribute named \"Label Widht\""},
      {R"(<v id="99" val="40"/>)", nullptr, "behaviour 111 \"Label\" has no attribute 99"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string(R"(<s id="111" enabled="true">)") + c.value + "</s>").c_str()));
    try {
      auto instance = ActorTypeReader::readBehavior(doc.document_element());
      ASSERT_TRUE(c.key) << c.value;
      EXPECT_EQ(instance->values->size(), 1u) << c.value;
      EXPECT_TRUE(instance->values->has(rt::Value(c.key))) << c.value;
    } catch (const DataError& e) {
      ASSERT_TRUE(c.error) << c.value << ": " << e.what();
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  Data::reset();
  platform::Assets::reset();
}
