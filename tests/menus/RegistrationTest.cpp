// The pilot registration: the name typed through the keyboard (its cursor, Backspace, the length limit, any
// character a keyboard types), and the confirm and cancel buttons with their effects on the run's attributes.
#include <fstream>
#include <iterator>

#include "../support/DrawRecorder.h"
#include "../support/MenuBoot.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/menus/ActorEvents_972.h"

using orlinth::Script;

namespace {
constexpr int PilotRegistrationPanel = 966, ConfirmPilotButton = 972, CancelRegistrationButton = 974,
              StartMenuPanel = 848, TitleLogo = 149;
constexpr int Backspace = 8, Quote = 222, Backslash = 220, KeyE = 69, Left = 37;
}  // namespace

struct Registration : MenuBoot {
  // The registration panel as a confirmed difficulty creates it, open with its buttons.
  void openRegistration(const Attrs& attrs = {}) {
    enter(attrs);
    openMenu();
    ASSERT_TRUE(Script::createRecycledActorOnLayer(Script::getActorType(PilotRegistrationPanel), 86, 70, 1,
                                                   "ship_stats"));
    ASSERT_TRUE(player->waitFor(ConfirmPilotButton));
  }
  std::string typed() const { return attr("TempPilotNAME").toString(); }
  int playing(int channel) const {
    const auto& c = engine->channels.at(channel);
    return c && c->currentClip ? c->currentClip->ID : -1;
  }
  void key(int code, const std::string& text = "") {
    input->tap(code, text);
    steps(1);
  }
};

TEST_F(Registration, KeysEditTheNameBehindItsCursor) {
  openRegistration();
  EXPECT_EQ(typed(), "|");
  input->type("pilot 7");
  steps(1);
  EXPECT_EQ(typed(), "PILOT 7|");
  key(Backspace);
  key(Backspace);
  EXPECT_EQ(typed(), "PILOT|");
  key(Left);  // types nothing
  EXPECT_EQ(typed(), "PILOT|");
  for (int i = 0; i < 6; ++i) key(Backspace);  // past the empty name
  EXPECT_EQ(typed(), "|");
}

TEST_F(Registration, TheNameTakesAnyTypedCharacterButTheDoubleQuoteUpToSeventeen) {
  struct Case {
    std::vector<std::pair<int, std::string>> keys;
    std::string name;
  };
  const Case cases[] = {
      {{{Quote, "'"}, {KeyE, "e"}}, "'E|"},
      {{{KeyE, "é"}, {KeyE, "ж"}, {KeyE, "x"}}, "éжX|"},    // only a to z are upper-cased
      {{{Backslash, "|"}, {KeyE, "a"}}, "A|"},             // every bar goes before a character is added
      {{{KeyE, "b"}, {Backslash, "|"}}, "B||"},            // ... and a typed one stays until then
      {{{KeyE, "b"}, {Backslash, "|"}, {Backspace, ""}}, "||"},  // Backspace takes the one before the first bar
      {{{KeyE, "b"}, {Backslash, "|"}, {Backspace, ""}, {KeyE, "c"}}, "C|"},
      {{{KeyE, "🙂"}, {Backspace, ""}}, "|"},              // Backspace takes a whole character
  };
  openRegistration();
  for (const Case& c : cases) {
    set("TempPilotNAME", "|");
    for (const auto& [code, text] : c.keys) key(code, text);
    EXPECT_EQ(typed(), c.name);
  }
  // The double quote is refused at any length, with the denied sound after the key's own.
  for (const char* before : {"|", "AB|"}) {
    set("TempPilotNAME", before);
    key(Quote, "\"");
    EXPECT_EQ(typed(), before);
    EXPECT_EQ(playing(7), 574) << before;
    EXPECT_EQ(playing(6), 623) << before;
  }
  set("TempPilotNAME", "|");
  std::string full;
  for (int i = 0; i < 17; ++i) {
    key(KeyE, "ж");
    full += "ж";
  }
  key(KeyE, "z");
  EXPECT_EQ(typed(), full + "|") << "the eighteenth character is refused";
  key(Backspace);
  key(KeyE, "q");
  EXPECT_EQ(typed(), full.substr(0, full.size() - 2) + "Q|") << "Backspace still deletes";
}

TEST_F(Registration, ConfirmTakesTheTypedNameThePreviousOrARookie) {
  struct Case {
    const char* last;
    const char* typed;
    std::string pilot, lastAfter;
  };
  const Case cases[] = {
      {"null", "zed", "ZED", "ZED"},
      {"MAX", "", "MAX", "MAX"},
      {"MAX", "ñandú", "ñANDú", "ñANDú"},
      {"null", "", "Rookie", "null"},
      {"", "", "", ""},  // only "null" means no previous pilot: the empty name is one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " / " + c.typed);
    openRegistration({{"Last Pilot Name", c.last}, {"On Going GAME", true}, {"TUTORIAL", true}});
    if (std::string(c.last) != "null") {
      EXPECT_EQ(script<scripts::ActorEvents_972>(one(ConfirmPilotButton), "ActorEvents_972")._Text,
                std::string("[CONFIRM PILOT NAME OR USE PREVIOUS: ") + c.last + "]");
    }
    if (*c.typed) {
      // Typed through the keys; letters outside a to z carry their own text.
      const std::string t = c.typed;
      size_t i = 0;
      while (i < t.size()) {
        size_t n = (static_cast<unsigned char>(t[i]) < 0x80) ? 1 : (static_cast<unsigned char>(t[i]) >> 5) == 6 ? 2 : 3;
        input->tap(KeyE, t.substr(i, n));
        steps(1);
        i += n;
      }
    }
    input->tapControl("enter");
    ASSERT_TRUE(player->waitForScene(7));
    const std::string pilot = attr("Pilot NAME").toString();
    if (c.pilot == "Rookie") {
      ASSERT_EQ(pilot.rfind("Rookie ", 0), 0u) << pilot;
      const int n = std::stoi(pilot.substr(7));
      EXPECT_GE(n, 99);
      EXPECT_LE(n, 999);
      EXPECT_EQ(attr("TempPilotNAME").toString(), pilot);
    } else {
      EXPECT_EQ(pilot, c.pilot);
    }
    EXPECT_EQ(attr("Last Pilot Name").toString(), c.lastAfter);
    EXPECT_FALSE(attr("On Going GAME").toBool());
    EXPECT_FALSE(attr("TUTORIAL").toBool());
  }
}

TEST_F(Registration, ANameOfSpacesOrOfBarsIsTakenAsTyped) {
  struct Case {
    std::vector<std::pair<int, std::string>> keys;
    std::string pilot;
  };
  // Confirmed with a click: Enter's own key-down would reach the name entry first, which clears the bars. No run is
  // going on, so the main menu's continue button, still under the panel here, refuses the same click.
  const Case cases[] = {{{{32, " "}, {32, " "}, {32, " "}}, "   "}, {{{Backslash, "|"}}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.pilot + "\"");
    openRegistration({{"On Going GAME", false}, {"Pilot NAME", "OLD"}, {"Last Pilot Name", "OLD"}});
    for (const auto& [code, text] : c.keys) key(code, text);
    ASSERT_TRUE(player->click(ConfirmPilotButton));
    ASSERT_TRUE(player->waitForScene(7));
    EXPECT_EQ(attr("Pilot NAME").toString(), c.pilot);
    EXPECT_EQ(attr("Last Pilot Name").toString(), c.pilot);

    // The next registration offers that name as the previous pilot's and takes it when nothing is typed.
    openRegistration();
    EXPECT_EQ(script<scripts::ActorEvents_972>(one(ConfirmPilotButton), "ActorEvents_972")._Text,
              "[CONFIRM PILOT NAME OR USE PREVIOUS: " + c.pilot + "]");
    input->tapControl("enter");
    ASSERT_TRUE(player->waitForScene(7));
    EXPECT_EQ(attr("Pilot NAME").toString(), c.pilot) << "the previous pilot, not a rookie";
    EXPECT_EQ(attr("Last Pilot Name").toString(), c.pilot);
  }
}

// The two buttons give their labels the left alignment in place of the middle one: the caption's top stands at
// the label's own offset, the button's top edge, not centred in its box.
TEST_F(Registration, TheButtonsCaptionsAreAlignedLeftAtTheirTopEdge) {
  openRegistration({{"Last Pilot Name", "null"}});
  auto rec = DrawRecorder::installOn(*engine);
  steps(2);
  for (int type : {ConfirmPilotButton, CancelRegistrationButton})
    EXPECT_EQ(script<scripts::Design_111_111_Label>(one(type), "Label")._HorizontalAlignment, "Left") << type;
  int captions = 0;
  for (const auto& c : rec->of("text")) {
    if (c.text != "[CONFIRM PILOT NAME]" && c.text != "[CANCEL PILOT REGISTRATION]") continue;
    ++captions;
    EXPECT_EQ(c.x, 0) << c.text;
    EXPECT_EQ(c.y, 0) << c.text;
  }
  EXPECT_GE(captions, 2);
}

TEST_F(Registration, TheSaveKeepsTheNameAsTypedInUtf8) {
  openRegistration();
  input->tap(KeyE, "ö");
  input->tap(Quote, "\"");  // refused
  input->tap(Quote, "'");
  steps(1);
  input->tapControl("enter");
  ASSERT_TRUE(player->waitForScene(7));
  Script::saveGame("mySave");
  std::ifstream in(platform::SharedObject::slotPath("mySave"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("ö'"), std::string::npos);
  EXPECT_EQ(saved("Pilot NAME").toString(), "ö'");
}

TEST_F(Registration, CancelBringsBackTheMenuAndDropsAPendingConfirm) {
  openRegistration({{"TUTORIAL", true}, {"Pilot NAME", "OLD"}, {"On Going GAME", true}});
  input->type("new");
  steps(1);
  input->tapControl("enter");  // the run is reset at once, the name taken 210 ms later
  steps(5);
  input->tapControl("ESC QUIT");
  steps(60);
  EXPECT_EQ(MenuPlayer::sceneID(), 4);
  EXPECT_FALSE(Script::isTransitioning()) << "the name step and its scene switch were dropped with the button";
  EXPECT_EQ(attr("Pilot NAME").toString(), "OLD");
  EXPECT_FALSE(attr("On Going GAME").toBool());
  EXPECT_FALSE(attr("TUTORIAL").toBool());
  EXPECT_TRUE(actorsOf(PilotRegistrationPanel).empty());
  EXPECT_TRUE(actorsOf(ConfirmPilotButton).empty());
  EXPECT_TRUE(actorsOf(CancelRegistrationButton).empty());
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 2u) << "the main menu left open here, and the one the cancel brings";
  EXPECT_EQ(actorsOf(TitleLogo).size(), 2u) << "the start screen's logo, and the one the cancel brings";
}
