/*
 * Builds a resource's id text, looks up in the game model whether its atlas is active, and
 * registers the fields by name.
 */
#include "orlinth/models/Resource.h"

#include "orlinth/models/GameModel.h"

namespace orlinth {

// sID is built from the member name, because name_ has been moved from by then; name must stay
// declared before sID.
Resource::Resource(int ID_, std::string name_, int atlasID_)
    : ID(ID_), atlasID(atlasID_), name(std::move(name_)), sID(std::to_string(ID_) + "," + name) {}

const rt::ClassInfo* Resource::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

bool Resource::isAtlasActive() const {
  const auto& atlases = GameModel::get().atlases;
  auto it = atlases.find(atlasID);
  return it != atlases.end() && it->second && it->second->active;
}

RT_REGISTER {
  rt::ClassBuilder<Resource>(Resource::CLASS_NAME)
      .field("ID", &Resource::ID)
      .field("atlasID", &Resource::atlasID)
      .field("name", &Resource::name)
      .field("sID", &Resource::sID);
}

}  // namespace orlinth
