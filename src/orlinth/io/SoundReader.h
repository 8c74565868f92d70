#pragma once
#include "orlinth/io/AbstractReader.h"

namespace orlinth {

// SoundReader: reads the "sound" and "music" elements of resources.xml into Sound records.
class SoundReader : public AbstractReader {
public:
  bool accepts(const std::string& type) const override { return type == "sound" || type == "music"; }
  ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                   const pugi::xml_node& xml) override;
};

}  // namespace orlinth
