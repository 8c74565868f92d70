#pragma once
// The data sources kept in files per area: data/resources/*.xml hold resources (root <data>) appended to resources.xml, and
// data/game/*.xml hold game.xml sections (groups, cgroups, attributes...) whose entries join the same sections.
#include <filesystem>
#include <string>
#include <vector>

namespace databuild {

// A file's whole text; an unreadable file stops the build naming it.
std::string readText(const std::filesystem::path& p);
// The folder of a data file's parts: data/resources for resources.xml, data/game for game.xml.
std::filesystem::path partsDirOf(const std::filesystem::path& dataFile);
// The data file's parts (the .xml files of its parts folder), in file name order.
std::vector<std::filesystem::path> partsOf(const std::filesystem::path& dataFile);
// The data file's text with its parts merged in, in file name order; the text unchanged when there are none.
// A damaged part stops the build with its name and line.
std::string mergeParts(const std::filesystem::path& dataFile, const std::string& text);

}  // namespace databuild
