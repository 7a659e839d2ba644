// The shop's purchase road played by the runner with scripted taps: a coin pack through the local
// store's dialog, a cancelled combo, then a shield bought in the main menu that is still there when
// level 1 opens from the map.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

// Plays one scripted run of the game binary and returns its report as JSON. The folder serves as
// the run's data dir and carries the test's name and the process id, so each run starts without
// saved coins and parallel runs don't share files.
Json RunScript(const std::string& name, const std::string& script, int frames) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tavlo-shopjourney-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the game is started.
  std::ofstream(dir / "input.txt") << script;
  const std::string cmd = std::string(TAVLO_BINARY) + " --headless --report --frames " + std::to_string(frames) +
                          " --input " + (dir / "input.txt").string() + " --data-dir " + dir.string() + " 2>/dev/null";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
  }
  std::filesystem::remove_all(dir);
  // Parsing without exceptions turns empty or broken output, including a failed popen, into a
  // discarded value; that is why the tests check is_discarded first.
  return Json::parse(out, nullptr, false);
}

// The number on each line is the frame of the tap. The last one is at 60, so a test that appends
// more taps has to start later than that.
constexpr const char* kShopping =
    "20 tap CallShowShop\n"
    "25 tap 1000_coin\n"     // the store's dialog opens
    "30 tap Shield\n"        // covered by the dialog: swallowed
    "35 tap StoreConfirm\n"  // 1000 coins
    "40 tap CloseBuySuccess\n"
    "45 tap combo_2\n"
    "50 tap StoreCancel\n"  // nothing changes
    "55 tap CloseBuyFail\n"
    "60 tap Shield\n";  // 1000 -> 750

TEST(ShopJourney, APackThroughTheStoreDialogACancelledComboAndAShield) {
  Json r = RunScript("shop", kShopping, 80);
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["scene"], "mainMenu");
  // 1000 from the pack less 250 for the shield. A credited combo_2 would have added 2000 and left
  // 2750.
  EXPECT_EQ(r["prefs"]["Coins"], 750);
  // A key that was never saved reads as null here, so this asks for no bomb entry at all, not for
  // a zero.
  EXPECT_TRUE(r["prefs"]["ITEM_BOMB"].is_null()) << "the cancelled combo gave no boosters";
  EXPECT_TRUE(r["menus"]["shopOpen"].get<bool>());
  EXPECT_EQ(r["menus"]["shopResult"], "Buy Success");
  EXPECT_EQ(r["menus"]["storeCompleted"], 1);
  EXPECT_EQ(r["menus"]["storeFailed"], 1);
  EXPECT_TRUE(r["menus"]["storeDialog"].is_null());
  EXPECT_TRUE(r["gameData"]["playerHasSheild"].get<bool>());
  EXPECT_FALSE(r["ads"]["bannerShown"].get<bool>()) << "the shop hides the banner";
}

TEST(ShopJourney, AShieldBoughtInTheMenuIsOnWhenTheLevelOpens) {
  // The added taps go on from frame 65 in the same process, and 50 frames remain after the level
  // tap at 80 for the play screen to open.
  Json r = RunScript("shield", std::string(kShopping) + "65 tap ClosePanelShop\n70 tap ButtonPlay\n80 tap 1\n", 130);
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["scene"], "mainPlay");
  EXPECT_EQ(r["gameData"]["level"], 1);
  EXPECT_TRUE(r["gameData"]["playerHasSheild"].get<bool>());
  EXPECT_TRUE(r["hero"]["shield"].get<bool>()) << "the hero starts the level with the star shield";
}

TEST(ShopJourney, WithTooFewCoinsTheShopRefusesAndSaysSo) {
  Json r = RunScript("poor", "20 tap CallShowShop\n25 tap Shield\n30 tap Mush\n", 40);
  ASSERT_FALSE(r.is_discarded());
  // With no coins saved beforehand, null shows that neither refused purchase wrote a balance.
  EXPECT_TRUE(r["prefs"]["Coins"].is_null());
  EXPECT_EQ(r["menus"]["shopResult"], "You not enough coin to buy this item");
  EXPECT_FALSE(r["gameData"]["playerHasSheild"].get<bool>());
}

}  // namespace
}  // namespace tavlo::test
