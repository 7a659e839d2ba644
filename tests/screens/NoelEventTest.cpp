// The holiday gift window of the main menu: when it shows (the date and the stored claim), what a
// claim gives, and that the menu's coin text follows at once.
#include <optional>
#include <ostream>

#include "core/GameData.h"
#include "screens/ButtonMenuFixture.h"
#include "screens/NoelEvent.h"

namespace tavlo::test {
namespace {

struct GiftCase {
  const char* name;
  const char* now;
  std::optional<std::string> storedClaim;
  bool shown;
};
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

class GiftWindow : public MenuTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftWindow, ShowsByDateAndLastClaim) {
  const GiftCase& c = GetParam();
  SetClock(c.now);
  if (c.storedClaim) PlayerPrefs::SetString(GameData::KEY_CLAIM_GIFT, *c.storedClaim);
  OpenWithKept("mainMenu");
  EXPECT_EQ(Shown("PanelDailyGift"), c.shown);
  EXPECT_EQ(NoelEvent::GiftDue(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GiftWindow,
    ::testing::Values(GiftCase{"Dec14NeverClaimed", "2026-12-14T23:59:59", std::nullopt, false},
                      GiftCase{"Dec15NeverClaimed", "2026-12-15T00:00:00", std::nullopt, true},
                      GiftCase{"Dec30LateNeverClaimed", "2026-12-30T23:59:59", std::nullopt, true},
                      GiftCase{"Dec31NeverClaimed", "2026-12-31T10:00:00", std::nullopt, false},
                      GiftCase{"JuneWithAnOldClaim", "2026-06-01T12:00:00", "2025@12@20@10@0@0", false},
                      GiftCase{"Claimed23h59mAgo", "2026-12-20T10:00:00", "2026@12@19@10@1@0", false},
                      GiftCase{"ClaimedExactly24hAgo", "2026-12-20T10:00:00", "2026@12@19@10@0@0", true},
                      GiftCase{"ClaimedLastSeason", "2026-12-20T10:00:00", "2025@12@29@8@0@0", true},
                      // The clock was turned back past the claim: no whole day has passed.
                      GiftCase{"ClaimInTheFuture", "2026-12-20T10:00:00", "2026@12@22@10@0@0", false},
                      // A damaged claim reads as none: the menu still opens and the gift is offered.
                      GiftCase{"MalformedClaim", "2026-12-20T10:00:00", "20@xx@@1", true},
                      GiftCase{"MalformedClaimOutOfSeason", "2026-11-20T10:00:00", "20@xx@@1", false}),
    [](const ::testing::TestParamInfo<GiftCase>& i) { return std::string(i.param.name); });

TEST_F(MenuTest, AClaimGivesTheGiftOnceADay) {
  SetClock("2026-12-20T10:00:00");
  SetCoins(100);
  GameData::SetPowerItem(1, true);
  OpenWithKept("mainMenu");
  ASSERT_TRUE(Shown("PanelDailyGift"));
  EXPECT_EQ(TextOf("txtCoin"), "100");

  Tap("ClaimButton");
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(Bombs(), 3);
  EXPECT_EQ(Powers(), 3);
  EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_CLAIM_GIFT), "2026@12@20@10@0@0");
  EXPECT_FALSE(Shown("PanelDailyGift"));
  EXPECT_EQ(TextOf("txtCoin"), "600") << "the coin text follows the claim at once";

  // The same day, and 23 hours later: no second gift.
  Open("mainMenu");
  EXPECT_FALSE(Shown("PanelDailyGift"));
  SetClock("2026-12-21T09:00:00");
  Open("mainMenu");
  EXPECT_FALSE(Shown("PanelDailyGift"));
  // A whole day after the claim it is back, and gives the same again.
  SetClock("2026-12-21T10:00:00");
  Open("mainMenu");
  ASSERT_TRUE(Shown("PanelDailyGift"));
  Tap("ClaimButton");
  EXPECT_EQ(Coins(), 1100);
  EXPECT_EQ(Bombs(), 5);
  EXPECT_EQ(Powers(), 6);
}

}  // namespace
}  // namespace tavlo::test
