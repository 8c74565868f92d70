#include "orlinth/io/SoundReader.h"

#include "orlinth/io/Xml.h"
#include "orlinth/models/Sound.h"

namespace orlinth {

ResourcePtr SoundReader::read(int ID, int atlasID, const std::string&, const std::string& name,
                              const pugi::xml_node& xml) {
  bool stream = Xml::boolAttr(xml, "stream");
  bool loop = Xml::boolAttr(xml, "loop");
  double pan = Xml::floatAttr(xml, "pan");
  double volume = Xml::floatAttr(xml, "volume");
  std::string type = Xml::attr(xml, "type");
  auto sound = std::make_shared<Sound>(ID, name, stream, loop, pan, volume, type);
  sound->atlasID = atlasID;
  return sound;
}

}  // namespace orlinth
