#pragma once
#include "orlinth/behavior/BehaviorInstance.h"
#include "orlinth/io/AbstractReader.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Value.h"

namespace orlinth {

// ActorTypeReader: reads the "actor" elements of resources.xml into actor types; its statics read behaviour
// attachments, the one format of attachments in all game data (actor types, scenes, placed actors).
class ActorTypeReader : public AbstractReader {
public:
  bool accepts(const std::string& type) const override { return type == "actor"; }
  ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                   const pugi::xml_node& xml) override;

  // Children of a "snippets" element: behaviour id (text) to BehaviorInstance; disabled ones left out.
  static rt::MapPtr readBehaviors(const pugi::xml_node& xml);
  static std::shared_ptr<BehaviorInstance> readBehavior(const pugi::xml_node& xml);
  // "order" is an insertion position, as in the data's own list insertion.
  static rt::ListPtr readList(const pugi::xml_node& xml);
  static rt::MapPtr readMap(const pugi::xml_node& xml);
};

}  // namespace orlinth
