#pragma once
// Where the test programs find the build and the sources, answered at run time so that no test object carries a
// path of its checkout (every test object of every checkout then compiles to the same bytes). A test or benchmark
// source that uses them includes this header.
namespace support {
// The build folder (the folder of the test program), the source tree and its test fixtures.
const char* buildDir();
const char* sourceDir();
const char* fixturesDir();
}  // namespace support

#define FD_BUILD_DIR (::support::buildDir())
#define FD_SOURCE_DIR (::support::sourceDir())
#define FD_TEST_FIXTURES (::support::fixturesDir())
