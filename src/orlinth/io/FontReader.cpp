/*
 * Builds a Font from the id, atlas and name it is given.
 */
#include "orlinth/io/FontReader.h"

#include "orlinth/models/Font.h"

namespace orlinth {

ResourcePtr FontReader::read(int ID, int atlasID, const std::string&, const std::string& name, const pugi::xml_node&) {
  return std::make_shared<Font>(ID, atlasID, name, false);
}

}  // namespace orlinth
