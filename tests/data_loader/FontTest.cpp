// Font resources: the default font, fonts from the shared cache, unloading, and damaged descriptions.
#include <gtest/gtest.h>

#include "FixtureSupport.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/models/Font.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

const char* kDescription = R"(<font><chars>
    <char id="65" x="0" y="0" width="4" height="9" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="66" x="4" y="0" width="6" height="3" xoffset="1" yoffset="0" xadvance="2"/></chars></font>)";

}  // namespace

TEST(FontTest, DefaultFontCachedFontsAndUnloading) {
  fixture::DataDir dir("basic");
  dir.writeImage("assets/graphics/1x/font-42.png", 16, 16);
  fixture::useFolder(dir.root());
  auto data = std::make_shared<Data>();
  Data::instance = data;
  Engine::SCALE = 2;

  Font defaultFont(-1, 0, "", true);
  ASSERT_TRUE(Font::defaultFont);
  EXPECT_EQ(defaultFont.font, Font::defaultFont);
  EXPECT_EQ(defaultFont.fontScale, 2);
  EXPECT_EQ(defaultFont.getHeight(), 8);  // 7 high at y offset 1
  EXPECT_EQ(defaultFont.font->get_numLetters(), 2);

  data->resourceAssets["42.fnt"] = std::string(kDescription);
  Font font(42, 5, "Small", false);  // atlas 5 does not exist: fonts load anyway
  ASSERT_TRUE(font.font);
  EXPECT_NE(font.font, Font::defaultFont);
  EXPECT_EQ(font.getHeight(), 11);
  EXPECT_EQ(font.fontScale, 1.0);
  EXPECT_EQ(font.font->glyphs().at(66).xadvance, 6);  // an advance below the width becomes the width
  EXPECT_EQ(font.font->glyphs().at(66).xoffset, 0);
  EXPECT_TRUE(data->resourceAssets.count("42.png"));

  font.setLetterSpacing(2.9);
  EXPECT_EQ(font.letterSpacing, 2);
  font.setLetterSpacing(-1.5);
  EXPECT_EQ(font.letterSpacing, -1);
  font.unloadGraphics();
  EXPECT_EQ(font.font, Font::defaultFont);
  EXPECT_EQ(font.fontScale, 1.0);
  EXPECT_EQ(font.letterSpacing, 0);
  EXPECT_FALSE(data->resourceAssets.count("42.png"));
  EXPECT_TRUE(data->resourceAssets.count("42.fnt"));  // the description stays
  font.loadGraphics();
  EXPECT_EQ(font.getHeight(), 11);

  // A damaged or missing description is reported with its file; the font draws with the default glyphs.
  data->resourceAssets["43.fnt"] = std::string("<font><chars><char id=\"65\"");
  rt::TraceCapture traces;
  Font damaged(43, 0, "Damaged", false);
  EXPECT_TRUE(traces.contains("assets/graphics/1x/font-43.fnt")) << testing::PrintToString(traces.messages());
  EXPECT_EQ(damaged.font, Font::defaultFont);
  Font missing(44, 0, "Missing", false);
  EXPECT_TRUE(traces.contains("missing description assets/graphics/1x/font-44.fnt"));
  EXPECT_EQ(missing.font, Font::defaultFont);

  Engine::SCALE = 1;
  Data::reset();
  platform::Assets::reset();
}
