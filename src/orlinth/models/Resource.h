#pragma once
// Resource: the base of every resource of resources.xml (sprites, actor types, sounds, fonts, tilesets, backgrounds).
#include <memory>
#include <string>

#include "runtime/Object.h"
#include "runtime/Registry.h"

namespace orlinth {

// A resource's id, name and atlas, and the loading and unloading of its images, which each kind overrides.
// Resources are created once by the readers, owned by the data loader and live for the whole run.
class Resource : public rt::Object {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Resource";

  // Note the order: name before atlas id.
  Resource(int ID, std::string name, int atlasID);
  ~Resource() override = default;

  const rt::ClassInfo* classInfo() const override;
  // "12,Ship" for id 12 named Ship.
  std::string toString() const override { return sID; }

  // True when the game model holds an atlas under atlasID and that atlas is active.
  bool isAtlasActive() const;
  virtual void loadGraphics() {}
  virtual void unloadGraphics() {}

  int ID;
  int atlasID;
  std::string name;
  std::string sID;
};

using ResourcePtr = std::shared_ptr<Resource>;

}  // namespace orlinth
