#pragma once
// RunPlayer: plays whole runs as a person would, from the logo to an ending, through the real input path: it skips
// the story scenes, registers a pilot with a generated name and a random mode and difficulty, picks a ship, opens
// the radar at each station and jumps to a reachable point, flies every combat with the automated board player and
// answers the prompts on the way, all from its own seeded generator. It owns the generator and the run's record.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "EngineStatics.h"
#include "InputDriver.h"
#include "LiveActors.h"
#include "MenuPlayer.h"
#include "app/DefaultAssetLibrary.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/Scene.h"
#include "orlinth/record/InputRecorder.h"
#include "platform/Assets.h"
#include "scripts/GameAttributeIds.h"
#include "scripts/GameAttributes.h"
#include "scripts/shipchoice/Design_337_337_Chooseship.h"
#include "scripts/shipchoice/ShipChoiceIds.h"
#include "scripts/store/Design_324_324_UpgradeShopButtons.h"
#include "TestPaths.h"

struct RunPlayer {
  // The scenes a run passes through.
  enum Scene { Combat = 0, Station = 1, Died = 3, StartMenu = 4, Logo = 5, Won = 6, ShipSelect = 7, EnterBoss = 8,
               IntroLore = 9, Comic = 10, Credits = 14 };
  // The station's radar: its button, the panel, a jump point and the confirmation.
  static constexpr int JumpButton = 143, RadarPanel = 540, JumpPoint = 546, ConfirmJump = 610;
  // The station's events box and its two answers, and the rescue ship's button.
  static constexpr int EventsBox = 652, AnswerYes = 656, AnswerNo = 658, RescueShip = 693;
  // The events box's first answer (the rescue call after an ejection).
  static constexpr int AnswerZero = AnswerNo;

  struct Result {
    uint64_t seed = 0;
    std::string ending = "none";  // "won", "death", "soft-lock" or "none" (the frame budget ran out)
    std::string kind;             // the game's "Ending Type" at the ending ("destroy", "peace", "bankruptcy", ...)
    std::string personality;      // how the run meant to play: "careful", "reckless", "ejector", "peacemaker"
    int shots = 0, purchases = 0, ejections = 0;
    std::string killer;  // what destroyed the ship, for a death
    int jumps = 0, turns = 0, stations = 0, combats = 0;
    long frames = 0;
    std::string ship, mode, difficulty, pilot;
    std::string where;  // what the player saw when it stopped without an ending
    // A hash of every game attribute at each landing at a station: two runs of one seed give the same list.
    std::vector<uint64_t> stationHashes;
  };

  // A hash of the game attributes (names and values, in name order).
  static uint64_t attributeHash() {
    const orlinth::Engine* e = orlinth::Script::engine();
    if (!e || !e->gameAttributes()) return 0;
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [k, v] : e->gameAttributes()->entries()) all.emplace_back(k.toString(), v.toString());
    std::sort(all.begin(), all.end());
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
      for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
      h = (h ^ 0xff) * 1099511628211ull;
    };
    // FD_RUN_DUMP names a file that receives the attributes hashed, to find where two runs part.
    FILE* dump = std::getenv("FD_RUN_DUMP") ? std::fopen(std::getenv("FD_RUN_DUMP"), "a") : nullptr;
    for (const auto& [k, v] : all) {
      mix(k);
      mix(v);
      if (dump) std::fprintf(dump, "%s=%s\n", k.c_str(), v.c_str());
    }
    if (dump) std::fclose(dump);
    return h;
  }
  // The first landing at which two runs differ, or -1 when they agree.
  static int firstDivergence(const Result& a, const Result& b) {
    const size_t n = std::min(a.stationHashes.size(), b.stationHashes.size());
    for (size_t i = 0; i < n; ++i)
      if (a.stationHashes[i] != b.stationHashes[i]) return static_cast<int>(i);
    return a.stationHashes.size() == b.stationHashes.size() ? -1 : static_cast<int>(n);
  }

  // What a run aims for, drawn from the seed: the careful pilot fights its way to the mothership and shoots its
  // head, the peacemaker shoots only the batteries there, the ejector leaves its ship at every board until no rescue
  // can be called, and the reckless pilot flies at random.
  enum class Personality { Careful, Peacemaker, Ejector, Reckless };

  RunPlayer(InputDriver& input, uint64_t seed)
      : input_(input), menus_(input), rng_(seed), personality_(personalityOf(seed)),
        board_(input, seed, personality_ == Personality::Reckless ? AutoPlayer::Style::Random : AutoPlayer::Style::Careful) {
    result.seed = seed;
    static const char* const names[] = {"careful", "peacemaker", "ejector", "reckless"};
    result.personality = names[static_cast<int>(personality_)];
    board_.aim = personality_ == Personality::Peacemaker ? AutoPlayer::Aim::Batteries : AutoPlayer::Aim::Head;
  }
  static Personality personalityOf(uint64_t seed) {
    std::mt19937_64 g(seed * 0x9E3779B97F4A7C15ull + 1);
    const int roll = static_cast<int>(g() % 20);
    return roll < 9 ? Personality::Careful : roll < 15 ? Personality::Peacemaker : roll < 18 ? Personality::Ejector
                                                                                            : Personality::Reckless;
  }

  // Plays until an ending, a soft-lock (no scene change and no progress for `stallFrames`) or `maxFrames`.
  Result play(long maxFrames = 2'000'000, long stallFrames = 60'000) {
    int lastScene = -1;
    long sameSince = 0;
    double lastProgress = -1;
    while (result.frames < maxFrames) {
      const int id = sceneID();
      if (id != lastScene) {
        onEnter(id, lastScene);
        lastScene = id;
        sameSince = result.frames;
      }
      const double progress = progressMark();
      if (progress != lastProgress) {
        lastProgress = progress;
        sameSince = result.frames;
      }
      if (result.frames - sameSince > stallFrames) {
        result.ending = "soft-lock";
        result.where = describe();
        return result;
      }
      if (!result.ending.empty() && result.ending != "none") return result;
      act(id);
    }
    result.where = describe();
    return result;
  }

  Result result;

  // One whole run on a fresh engine, headless, on the built data (the caller chooses the save folder); with
  // `recordTo` the run's inputs are recorded to that file.
  static Result playFromLogo(uint64_t seed, long maxFrames, const std::string& recordTo = "") {
    auto root = support::startHeadless(1088, 672, 2, "2x");
    platform::Assets::initialize(
        std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
    orlinth::Script::seedRandom(seed);
    Result r;
    {
      std::unique_ptr<orlinth::InputRecorder> recorder;
      if (!recordTo.empty()) recorder = std::make_unique<orlinth::InputRecorder>(recordTo, seed, true);
      auto engine = std::make_unique<orlinth::Engine>(root, orlinth::EngineOptions{true, true});
      InputDriver input;
      RunPlayer player(input, seed);
      r = player.play(maxFrames);
    }
    support::resetEngineStatics();
    return r;
  }

  static int sceneID() { return MenuPlayer::sceneID(); }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }

  // The live actor types on show and the screen's state, for a report.
  static std::string describe() {
    std::ostringstream out;
    out << "scene " << sceneID() << (orlinth::Script::isTransitioning() ? " (transition)" : "")
        << ", MenuType=" << attr("MenuType").toString() << ", TempBuyType=" << attr("TempBuyType").toString()
        << ", Event Type=" << attr("Event Type").toString() << ", actors:";
    const orlinth::Engine* e = orlinth::Script::engine();
    if (e) {
      std::vector<int> seen;
      for (const auto& a : e->tables.allActors->values()) {
        if (!a || !a->isAlive() || !a->type) continue;
        const int t = a->typeID;
        bool dup = false;
        for (int s : seen) dup = dup || s == t;
        if (dup) continue;
        seen.push_back(t);
        out << ' ' << t << ':' << a->type->name;
      }
    }
    return out.str();
  }

private:
  void frames(int n) {
    input_.frames(n);
    result.frames += n;
  }
  // What changes when the run moves on inside one scene.
  static double progressMark() {
    namespace ga = scripts::ga;
    return ga::asNumber(ga::AmountOfJUMPS) * 1e6 + ga::asNumber(ga::TurnsLeft) * 1e3 + ga::asNumber(ga::ShipHull) +
           ga::asNumber(ga::ShipEnergy) * 0.01 + (ga::get(ga::MenuType).toString() == "null" ? 0 : 0.5);
  }

  void onEnter(int id, int from) {
    if (id == Combat) {
      ++result.combats;
      boardStart_ = board_.presses;
    }
    if (id == Station) {
      ++result.stations;
      pendingHash_ = true;
    }
    if (id == Died && from != Died) {
      result.jumps = static_cast<int>(orlinth::Script::asNumber(attr("Amount of JUMPS")));
      result.kind = attr("Ending Type").toString();
      result.killer = attr("KillerActorName").toString();
      deathSeen_ = true;
    }
    if (id == Won && from != Won) {
      result.jumps = static_cast<int>(orlinth::Script::asNumber(attr("Amount of JUMPS")));
      result.kind = attr("Ending Type").toString();
      wonSeen_ = true;
    }
    // The reports give the start menu (or the credits, after a first victory) back once the save is written: the
    // run is over.
    if (id == StartMenu && deathSeen_) result.ending = "death";
    if ((id == StartMenu || id == Credits) && wonSeen_) result.ending = "won";
  }

  void act(int id) {
    if (orlinth::Script::isTransitioning()) return frames(5);
    switch (id) {
      case Logo:
      case IntroLore:
      case Comic:
      case Credits:
      case Died:
      case Won:
      case EnterBoss:
        // Story scenes and reports: a press after their first second skips on.
        frames(120);
        input_.click(272, 168);
        return frames(5);
      case StartMenu: return startMenu();
      case ShipSelect: return shipSelect();
      case Station: return station();
      case Combat: return combat();
      default: return frames(10);
    }
  }

  void startMenu() {
    if (registered_) return frames(20);
    // The pilot has done the training once (the main menu asks for it first otherwise).
    orlinth::Script::setGameAttribute("TUTORIAL DONE", true);
    orlinth::InputRecorder::noteSet("TUTORIAL DONE", true);
    if (!menus_.openMainMenu()) return frames(20);
    static const char* const words[] = {"ace", "nova", "vex", "orin", "kato", "lyra", "zed", "rho"};
    result.pilot = std::string(words[pick(8)]) + " " + std::to_string(pick(100));
    // A new pilot plays the original mode (the bets are locked out for beginners), and the hard difficulty only
    // once a dragon has been defeated.
    const bool hardOpen = orlinth::Script::asNumber(attr("Dragons Defeated")) >= 1;
    const int mode = 1048, difficulty = 1052 + 2 * static_cast<int>(pick(hardOpen ? 3 : 2));
    if (menus_.registerPilot(result.pilot, mode, difficulty)) {
      registered_ = true;
      result.mode = attr("Game MODE").toString();
      result.difficulty = attr("Dificulty MODE").toString();
    }
    frames(10);
  }

  void shipSelect() {
    frames(250);  // the first row opens
    namespace sc = scripts::shipchoice;
    std::vector<orlinth::ActorPtr> icons;
    for (int type : {sc::FedShipIcon1, sc::FedShipIcon2, sc::FedShipIcon3, sc::FedShipIcon4})
      for (const auto& a : liveOf(type))
        if (a->getAnimation() != "bp") icons.push_back(a);
    if (icons.empty()) return frames(20);
    const orlinth::ActorPtr icon = icons[pick(icons.size())];
    clickOn(icon);
    frames(200);
    result.ship = attr("ship_type").toString();
  }

  void station() {
    // The landing's hash, once the station has set itself up (its first second).
    if (pendingHash_) {
      frames(100);
      result.stationHashes.push_back(attributeHash());
      pendingHash_ = false;
      shopped_ = false;
      // FD_AUTOPLAY_BOSS ("boss", or "final_boss" with ":a", ":b" or ":c") makes the first jump land on that board.
      if (result.stations == 1) bossStart();
    }
    // The events box: the ejection's dialog is answered by what the run aims for, another event's by the generator
    // (the careful pilots say no to a risk they can ill afford), once its buttons are there.
    if (MenuPlayer::live(EventsBox)) {
      frames(40);
      if (attr("Event Type").toString() == "eject") return ejectDialog();
      std::vector<orlinth::ActorPtr> answers;
      for (int type : {AnswerYes, AnswerNo})
        for (const auto& a : liveOf(type)) answers.push_back(a);
      if (!answers.empty()) clickOn(answers[pick(answers.size())]);
      return frames(40);
    }
    // The rescue ship on offer after an ejection: taken.
    if (MenuPlayer::live(RescueShip)) {
      menus_.click(RescueShip);
      return frames(60);
    }
    if (attr("MenuType").toString() != "null" && !MenuPlayer::live(RadarPanel)) return frames(60);
    if (!shopped_ && !MenuPlayer::live(RadarPanel)) {
      shopped_ = true;
      if (personality_ == Personality::Careful || personality_ == Personality::Peacemaker) return shop();
    }
    if (!MenuPlayer::live(RadarPanel)) {
      if (!menus_.click(JumpButton)) return frames(20);
      return frames(70);
    }
    const double range = orlinth::Script::asNumber(attr("Ship_Engines")) + 2;
    std::vector<orlinth::ActorPtr> reachable;
    for (const auto& n : liveOf(JumpPoint))
      if (n->getActorValue("JumpNumber").toFloat() <= range) reachable.push_back(n);
    if (reachable.empty()) return frames(20);
    clickOn(reachable[pick(reachable.size())]);
    frames(30);
    if (!menus_.click(ConfirmJump)) return frames(10);
    frames(30);
  }

  static void bossStart() {
    const char* text = std::getenv("FD_AUTOPLAY_BOSS");
    if (!text || !*text) return;
    const std::string value = text;
    const size_t colon = value.find(':');
    const auto set = [](const char* name, const rt::Value& v) {
      orlinth::Script::setGameAttribute(name, v);
      orlinth::InputRecorder::noteSet(name, v);
    };
    set("BossAmbient", value.substr(0, colon) == "final_boss" ? "boss" : "null");
    set("Distance To BOSS", 1);
    if (colon != std::string::npos) set("Boss Type", value.substr(colon + 1));
  }

  // After an ejection: a new ship is chosen from the row (when the rescue can be called) and the rescue is
  // called, or, with no rescue possible, the mission ends in bankruptcy.
  void ejectDialog() {
    const bool canCall = attr("CanCallShip").toBool();
    const std::string next = attr("NextShipType").toString();
    if (canCall && (next == "null" || next.empty())) {
      const auto ships = liveOf(RescueShip);
      if (ships.empty()) return frames(40);
      clickOn(ships[pick(ships.size())]);
      return frames(30);
    }
    if (const auto answer = MenuPlayer::live(AnswerZero)) {
      clickOn(answer);
      ++result.ejections;
    }
    frames(60);
  }

  // The store: repairs while the hull is down, then the hull, battery and engine levels the scrap pays for, each
  // press checked against what it changed, and the store closed again.
  void shop() {
    input_.tapControl("COM");
    frames(130);
    if (attr("MenuType").toString() != "shop") return frames(20);
    for (int tries = 0; tries < 8; ++tries) {
      const auto offer = bestOffer();
      if (!offer) break;
      const uint64_t before = attributeHash();
      clickOn(offer, true);
      frames(30);
      if (attributeHash() == before) break;
      ++result.purchases;
    }
    input_.tapControl("COM");
    frames(80);
  }
  orlinth::ActorPtr bestOffer() {
    using orlinth::Script;
    const double scrap = Script::asNumber(attr("Scrap")), bank = Script::asNumber(attr("Scrap Bank"));
    const double hull = Script::asNumber(attr("ship hull")), hullMax = Script::asNumber(attr("ship hull MAX"));
    const orlinth::Engine* e = Script::engine();
    if (!e || !e->tables.allActors) return nullptr;
    orlinth::ActorPtr best;
    int bestRank = 0;
    for (const auto& a : e->tables.allActors->values()) {
      if (!a || !a->isAlive() || a->getLayerName() != "interface_2") continue;
      auto b = a->behaviors ? a->behaviors->find("Upgrade Shop Buttons") : nullptr;
      if (!b || !b->script) continue;
      const auto& o = static_cast<const scripts::Design_324_324_UpgradeShopButtons&>(*b->script);
      if (!(o._ScrapCost <= std::max(scrap, bank)) || o._ScrapCost < 0) continue;
      // An upgrade button sells the level in its actor value "level"; the next one above the ship's is for sale.
      const rt::Value level = a->getActorValue("level");
      const auto next = [&](double now) { return level.isNumber() && Script::asNumber(level) == now + 1; };
      int rank = 0;
      const std::string& k = o._UpgradeType;
      if (k == "hull" && next(hullMax)) rank = 5;
      else if (k == "repairs" && hull < hullMax) rank = 4;
      else if (k == "batteries" && next(Script::asNumber(attr("Ship Batteries")))) rank = 3;
      else if (k == "engine" && next(Script::asNumber(attr("Ship_Engines")))) rank = 2;
      if (rank > bestRank) bestRank = rank, best = a;
    }
    return best;
  }

  void combat() {
    const int before = board_.presses;
    // The ejector leaves every ship; the others leave one at its last hull point while the bank can pay a rescue.
    using orlinth::Script;
    const std::string ambience = attr("BossAmbient").toString();
    const bool lastPoint = Script::asNumber(attr("ship hull")) <= 1 && Script::asNumber(attr("Scrap Bank")) >= 0 &&
                           ambience == "null" && personality_ != Personality::Reckless;
    // The mothership's boards count no turns and its ships keep coming: a fight there that goes on without an end
    // is given up, as a person would, and the pilot ejects.
    const bool endless = ambience != "null" && board_.presses - boardStart_ > kLongestBossFight;
    board_.wantEject = personality_ == Personality::Ejector || lastPoint || endless;
    // The ejector leaves its last ship next to the part it aims at; the others fight on to the end, the ship left
    // behind dealing no blast of its own.
    board_.kamikaze = ambience == "final_boss" && Script::asNumber(attr("ship hull")) <= 1 &&
                      personality_ == Personality::Ejector;
    board_.act();
    result.shots = board_.shots;
    result.turns += board_.presses - before;
    result.frames += 10;  // about what one decision runs
    result.jumps = static_cast<int>(orlinth::Script::asNumber(attr("Amount of JUMPS")));
  }

  // A click on the actor's middle after hovering it; with `held`, the button stays down for a few frames, as a
  // person's does: the store's buttons act on the press, which a click that goes down and up in one step never
  // shows them.
  void clickOn(const orlinth::ActorPtr& a, bool held = false) {
    const double x = a->getX() + a->getWidth() / 2, y = a->getY() + a->getHeight() / 2;
    input_.moveTo(x, y);
    frames(3);
    if (held) {
      input_.mouseDown(x, y);
      frames(4);
      input_.mouseUp(x, y);
    } else {
      input_.click(x, y);
    }
    frames(2);
  }
  static std::vector<orlinth::ActorPtr> liveOf(int type) { return aliveOfType(type); }
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  InputDriver& input_;
  MenuPlayer menus_;
  std::mt19937_64 rng_;
  Personality personality_;
  AutoPlayer board_;
  bool registered_ = false, deathSeen_ = false, wonSeen_ = false, pendingHash_ = false, shopped_ = false;
  int boardStart_ = 0;  // the board's presses when the combat scene was entered
  static constexpr int kLongestBossFight = 150;
};
