#pragma once
// ResourceIds: writes the C++ header that names the id of every actor type, sound, font, group and scene of the
// data sources, so that a script naming a resource that was renamed or removed no longer builds.
#include <filesystem>
#include <string>

namespace databuild {

// The identifier a resource name becomes: its letters and digits, each word begun with a capital
// ("Intro lore 2" -> "IntroLore2", "WON_end" -> "WONEnd"); a name that starts with a digit, or has none of
// either, is prefixed with "Id".
std::string identifierOf(const std::string& name);

// The header's text for the sources in dataDir (resources.xml, game.xml, scenes.xml and their parts). Two
// resources of one kind whose names give the same identifier both get their id appended ("Shot_12", "Shot_40").
// Throws DataError for faulty sources.
std::string resourceIdsHeader(const std::filesystem::path& dataDir);

// Writes the header to path unless it already holds that text (a rebuild then recompiles nothing); true when
// the file was written.
bool writeResourceIdsHeader(const std::filesystem::path& dataDir, const std::filesystem::path& path);

// Writes text to path unless the file already holds it; true when the file was written.
bool writeIfChanged(const std::filesystem::path& path, const std::string& text);

}  // namespace databuild
