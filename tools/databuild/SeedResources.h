#pragma once
// SeedResources: writes a first resources.xml from the preload table, for hand-editing afterwards.
#include <string>

namespace databuild {

// The resources.xml text: every sprite, font, tileset and background of the preload table, with
// placeholder sizes, and the game's sounds.
std::string seedResourcesXml();

}  // namespace databuild
