#pragma once
// GameAttributeIds: writes the C++ header of a typed handle for every game attribute that game.xml and its parts
// declare (a number, text, flag, list or map handle, named after the attribute), and of the patterns of the names
// the game builds at run time, so that a script naming an attribute that is declared nowhere, or using it as
// another kind, no longer builds.
#include <filesystem>
#include <string>

namespace databuild {

// The header's text for the declarations of dataDir/game.xml and its parts: <attributes> (later elements of one
// name replace earlier ones, as the game reads them) and <attributePatterns>, whose <pattern kind="list"
// name="Jump Point List {}"/> says that the game builds names of that form, each "{}" standing for the part it
// adds. Throws DataError naming the file and line for two names that give one identifier, for a name whose
// identifier the handles' own header uses, for a pattern without exactly one "{}", that matches no declared name or
// that matches one of another kind. A name that is a macro's stops the compiler on the header, naming the file.
std::string gameAttributeIdsHeader(const std::filesystem::path& dataDir);

// Writes the header to path unless it already holds that text; true when the file was written.
bool writeGameAttributeIdsHeader(const std::filesystem::path& dataDir, const std::filesystem::path& path);

}  // namespace databuild
