/*
 * Drives the advert overlay through the local ads network and checks what a viewer would see. The
 * test shows an interstitial and then a rewarded video, runs frames so that the overlay copies the
 * network's state, and reads its objects and labels. Taps go through the UI system by button name,
 * so a hidden close button counts as not tappable.
 */
#include <gtest/gtest.h>

#include "ServicesTestUtil.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "services/platform/AdOverlay.h"

namespace tavlo::test {
namespace {

class AdOverlayTest : public ServicesTest {};

// The overlay mirrors the network: banner strip, full-screen panel, countdown, and a close button
// that a tap presses like the viewer would.
TEST_F(AdOverlayTest, ShowsTheAdvertAndItsCloseButtonClosesIt) {
  // Without automatic play the advert stays open until the test itself taps or finishes it.
  net().settings.autoPlay = false;
  AdmobAds* ads = StartAds();
  Frames(1);
  ASSERT_TRUE(AdOverlay::instance);
  AdOverlay* overlay = AdOverlay::instance.get();
  EXPECT_TRUE(overlay->banner->activeSelf());
  EXPECT_FALSE(overlay->fullScreen->activeSelf());

  ASSERT_TRUE(ads->ShowIntertitial());
  Frames(1);
  EXPECT_TRUE(overlay->fullScreen->activeSelf());
  EXPECT_FALSE(overlay->banner->activeSelf());
  EXPECT_FALSE(overlay->closeButton->activeSelf()) << "closable only after a moment";
  EXPECT_FALSE(UISystem::Tap("AdClose"));
  Frames(60);
  EXPECT_TRUE(overlay->closeButton->activeSelf());
  EXPECT_TRUE(UISystem::Tap("AdClose"));
  EXPECT_FALSE(net().showingKind().has_value());
  Frames(1);
  EXPECT_FALSE(overlay->fullScreen->activeSelf());

  ASSERT_TRUE(ads->IsRewardedLoaded());
  ads->ShowReward();
  // One second and one frame at 60 frames a second, which leaves 4 s on the countdown.
  Frames(61);
  EXPECT_EQ(overlay->title->text, "Rewarded video");
  EXPECT_EQ(overlay->countdown->text, "Reward in 4 s");
  EXPECT_EQ(overlay->closeLabel->text, "Skip");
  net().FinishVideo();
  Frames(1);
  EXPECT_EQ(overlay->countdown->text, "Reward earned!");
  EXPECT_EQ(overlay->closeLabel->text, "Close");
}

}  // namespace
}  // namespace tavlo::test
