#pragma once
#include "orlinth/io/AbstractReader.h"

namespace orlinth {

// BackgroundReader: builds the background records: image and scrolling backgrounds from the "background" elements
// of resources.xml, colour and gradient backgrounds from a scene's "color-bg" and "grad-bg" elements.
class BackgroundReader : public AbstractReader {
public:
  bool accepts(const std::string& type) const override { return type == "background"; }
  // Chooses by `type`: "color-bg", "grad-bg", or an image background for any other kind.
  ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                   const pugi::xml_node& xml) override;
};

}  // namespace orlinth
