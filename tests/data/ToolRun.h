#pragma once
// Helpers of the data tests that read the files the data builder writes and run the builder as a command.
#include <filesystem>
#include <string>

#include "../support/CommandRun.h"

namespace datatest {

inline std::string slurp(const std::filesystem::path& p) { return support::readFile(p); }

using RunResult = support::CommandResult;

inline RunResult run(const std::string& command) { return support::runCommand(command); }

}  // namespace datatest
