/*
 * Loads a font from an AngelCode description and a glyph image, and falls back to the shared
 * default font when either can't be used. The default font is built from its own asset files and
 * published in defaultFont, so it has to be constructed before other fonts can fall back to it.
 * Load problems are traced rather than thrown to the caller.
 */
#include "orlinth/models/Font.h"

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/io/Xml.h"
#include "platform/Assets.h"
#include "runtime/Trace.h"

namespace orlinth {
namespace {

// Parses a description, or traces why it cannot be and gives null.
std::shared_ptr<pugi::xml_document> parseDescription(const std::string* text, const std::string& file) {
  if (!text || text->empty()) {
    rt::trace("Font - missing description " + file);
    return nullptr;
  }
  try {
    return platform::Assets::parseXml(*text, file);
  } catch (const std::exception& e) {
    rt::trace(std::string("Font - damaged description: ") + e.what());
    return nullptr;
  }
}

bool usable(const platform::BitmapDataPtr& image) { return image && image->width() > 0 && image->height() > 0; }

// Loads the font from its description, or traces the bad glyph data and leaves it empty.
bool loadDescribed(BitmapFont& font, const platform::BitmapDataPtr& image, const pugi::xml_document& description,
                   const std::string& file) {
  try {
    // Bad data may be found after part of the font is filled in, so the handler resets it to leave
    // no half-loaded glyphs.
    font.loadAngelCode(image, description);
    return true;
  } catch (const DataError& e) {
    rt::trace(std::string("Font - bad data in ") + file + ": " + e.what());
    font.reset();
    return false;
  }
}

}  // namespace

Font::Font(int ID, int atlasID, std::string name, bool isDefault_)
    : Registered(ID, std::move(name), atlasID), isDefault(isDefault_) {
  // Loading happens during construction, so Engine::IMG_BASE and the cached descriptions must be
  // ready by then.
  loadGraphics();
}

std::string Font::imagePath() const {
  return "assets/graphics/" + Engine::IMG_BASE + "/font-" + std::to_string(ID) + ".png";
}

// Shares the default font's object but sets the scale to 1.0, not the Engine::SCALE that the
// default font uses for itself.
void Font::fallBack(const std::string& why) {
  rt::trace(why);
  letterSpacing = 0;
  fontScale = 1.0;
  font = defaultFont;
}

void Font::loadGraphics() {
  if (isDefault) {
    std::optional<std::string> text = platform::Assets::getText(DEFAULT_FNT);
    auto description = parseDescription(text ? &*text : nullptr, DEFAULT_FNT);
    platform::BitmapDataPtr image = platform::Assets::getBitmapData(DEFAULT_PNG);
    // Published even if loading fails, so defaultFont then points to an empty font, not to null.
    auto loaded = std::make_shared<BitmapFont>();
    if (description && usable(image))
      loadDescribed(*loaded, image, *description, DEFAULT_FNT);
    else if (description)
      rt::trace(std::string("Font - missing or damaged image ") + DEFAULT_PNG);
    letterSpacing = 0;
    font = loaded;
    defaultFont = loaded;
    fontScale = Engine::SCALE;
    return;
  }
  const std::string fntFile = "assets/graphics/" + Engine::IMG_BASE + "/font-" + std::to_string(ID) + ".fnt";
  Data* data = Data::instance.get();
  auto description = parseDescription(data ? data->getCachedText(descriptionKey()) : nullptr, fntFile);
  // This return also covers a missing Data instance: the description is null then, and data is not
  // dereferenced below.
  if (!description) return fallBack("Font " + sID + " uses the default font");
  platform::BitmapDataPtr image = data->getGraphicAsset(imageKey(), imagePath());
  if (!usable(image)) return fallBack("Font - missing or damaged image " + imagePath());
  auto loaded = std::make_shared<BitmapFont>();
  if (!loadDescribed(*loaded, image, *description, fntFile)) return fallBack("Font " + sID + " uses the default font");
  letterSpacing = 0;
  fontScale = 1.0;
  // Assigned only after a full load, so a failure never leaves a partly read font in use.
  font = loaded;
}

void Font::unloadGraphics() {
  letterSpacing = 0;
  fontScale = 1.0;
  // Text drawn after unloading still has a font to use. The glyph image is dropped from Data's
  // cache as well, and loadGraphics can bring the font back.
  font = defaultFont;
  if (Data::instance) Data::instance->resourceAssets.erase(imageKey());
}

RT_REGISTER {
  rt::ClassBuilder<Font>(Font::CLASS_NAME, Resource::CLASS_NAME)
      .field("fontScale", &Font::fontScale)
      .field("letterSpacing", &Font::letterSpacing)
      .field("isDefault", &Font::isDefault);
}

}  // namespace orlinth
