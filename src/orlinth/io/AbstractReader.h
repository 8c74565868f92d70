#pragma once
#include <string>

#include <pugixml.hpp>

#include "orlinth/models/Resource.h"

namespace orlinth {

// AbstractReader: the interface of the resources.xml readers; each builds one kind of resource from its element.
// Readers hold no state; the data loader files what they return.
class AbstractReader {
public:
  virtual ~AbstractReader() = default;
  // Whether this reader builds resources of that element name (exact, case-sensitive).
  virtual bool accepts(const std::string& type) const = 0;
  virtual ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                           const pugi::xml_node& xml) = 0;
};

}  // namespace orlinth
