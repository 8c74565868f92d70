#pragma once
// For the tests that run the programs the build makes: a shell command run to its end, a whole file read, and a
// value of the build's CMake cache.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and error together
};

inline CommandResult runCommand(const std::string& command) {
  CommandResult r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  const int st = ::pclose(pipe);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A value of the CMake cache of the build in `buildDir` ("CMAKE_CXX_COMPILER" and the like); empty when unset.
inline std::string cmakeCached(const std::filesystem::path& buildDir, const std::string& key) {
  const std::string cache = readFile(buildDir / "CMakeCache.txt");
  const size_t at = cache.find("\n" + key + ":");
  if (at == std::string::npos) return {};
  const size_t from = cache.find('=', at) + 1;
  return cache.substr(from, cache.find('\n', from) - from);
}

}  // namespace support
