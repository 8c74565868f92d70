#pragma once
// Font: a font asset as the asset library hands it out: its name, its file and the file's bytes. The engine draws
// its text with bitmap fonts; this is the framework's plain font asset.
#include <memory>
#include <string>

#include "platform/AssetLibrary.h"

namespace platform {

class Font {
public:
  Font(std::string fontName, std::string path, ByteArrayPtr bytes)
      : fontName(std::move(fontName)), path(std::move(path)), bytes(std::move(bytes)) {}

  std::string fontName;  // the file's name without folder and extension
  std::string path;
  ByteArrayPtr bytes;  // null when the file could not be read
};

}  // namespace platform
