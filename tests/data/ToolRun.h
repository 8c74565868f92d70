#pragma once
// Helpers of the data tests that read the files the data builder writes and run the builder as a command.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/CommandRun.h"

namespace datatest {

inline std::string slurp(const std::filesystem::path& p) { return support::readFile(p); }

using RunResult = support::CommandResult;

inline RunResult run(const std::string& command) { return support::runCommand(command); }

// A data folder of the test's own in the temporary folder (with one subfolder made), removed with it.
struct ScratchData {
  std::filesystem::path dir;
  ScratchData(const std::string& prefix, const std::string& name, const std::string& subfolder) {
    dir = std::filesystem::temp_directory_path() / (prefix + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / subfolder);
  }
  ~ScratchData() { std::filesystem::remove_all(dir); }
  void write(const std::string& file, const std::string& text) const {
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
  }
};

}  // namespace datatest
