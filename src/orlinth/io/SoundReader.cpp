/*
 * Makes a Sound from one element, pulling an out-of-range volume or pan back to the nearest limit
 * before the record is built.
 */
#include "orlinth/io/SoundReader.h"

#include <algorithm>

#include "orlinth/io/Xml.h"
#include "orlinth/models/Sound.h"
#include "runtime/Value.h"

namespace orlinth {

ResourcePtr SoundReader::read(int ID, int atlasID, const std::string&, const std::string& name,
                              const pugi::xml_node& xml) {
  bool stream = Xml::boolAttr(xml, "stream");
  bool loop = Xml::boolAttr(xml, "loop");
  double pan = Xml::floatAttr(xml, "pan");
  double volume = Xml::floatAttr(xml, "volume");
  // The report is made before the clamp because it quotes the value as read: a volume of 1.5 is
  // reported as such and then becomes 1.
  if (volume < 0 || volume > 1) {
    Xml::repaired("sound " + std::to_string(ID) + " " + name + " has the volume " + rt::formatNumber(volume) +
                  ", beyond 0..1: " + (volume < 0 ? "0" : "1") + " is used");
    volume = std::clamp(volume, 0.0, 1.0);
  }
  if (pan < -1 || pan > 1) {
    Xml::repaired("sound " + std::to_string(ID) + " " + name + " has the pan " + rt::formatNumber(pan) +
                  ", beyond -1..1: " + (pan < 0 ? "-1" : "1") + " is used");
    pan = std::clamp(pan, -1.0, 1.0);
  }
  std::string type = Xml::attr(xml, "type");
  auto sound = std::make_shared<Sound>(ID, name, stream, loop, pan, volume, type);
  // The atlas is not among the constructor's arguments, so it is set afterwards.
  sound->atlasID = atlasID;
  return sound;
}

}  // namespace orlinth
