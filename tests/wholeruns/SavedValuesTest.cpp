// The game's own saves pass their declarations: after whole runs every saved game attribute is of its declared
// kind and within its bounds, so that no load of a save the game wrote is ever repaired.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "../support/RunPlayer.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/GameAttributeDeclaration.h"
#include "platform/store/SharedObject.h"
#include "../support/TestPaths.h"

TEST(SavedValues, EveryValueOfTheGamesOwnSavePassesItsDeclaration) {
  const auto scratch = std::filesystem::temp_directory_path() / ("fd-savedvalues-" + std::to_string(getpid()));
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((std::filesystem::path(FD_BUILD_DIR) / "assets/data/game.xml").c_str()));
  const auto decls =
      orlinth::GameAttributeDeclarations::read(orlinth::Xml::elements(doc.child("game").child("attributes")));

  // Two runs on one save: a death report's save, then the next run's stations over it.
  for (uint64_t seed : {2, 15}) RunPlayer::playFromLogo(seed, 1'000'000);
  auto slot = platform::SharedObject::getLocal("mySave");
  ASSERT_FALSE(slot->data->empty()) << "the runs saved";
  int checked = 0;
  for (const auto& [name, value] : slot->data->entries()) {
    const orlinth::GameAttributeDeclaration* d = name.isText() ? decls.find(name.text()) : nullptr;
    if (!d) continue;
    ++checked;
    EXPECT_EQ(d->fault(value), "") << name.toString();
  }
  EXPECT_GT(checked, 100);
  std::filesystem::remove_all(scratch);
}
