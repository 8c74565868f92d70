#pragma once
#include "orlinth/io/AbstractReader.h"

namespace orlinth {

// FontReader: reads the "font" elements of resources.xml into Font records (only the common attributes count).
class FontReader : public AbstractReader {
public:
  bool accepts(const std::string& type) const override { return type == "font"; }
  ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                   const pugi::xml_node& xml) override;
};

}  // namespace orlinth
