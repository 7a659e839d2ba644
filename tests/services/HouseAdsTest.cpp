// House ads: the catalogue, the picture cache (first run, later runs, the stars it must never
// touch), the tiles, the icon slots, the house banner's size and the click.
#include <gtest/gtest.h>

#include <set>

#include "TestPng.h"
#include "VuqTestUtil.h"
#include "core/GameData.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/GameItem.h"
#include "services/IconGameController.h"
#include "services/MoreGameController.h"
#include "services/ResizeBanner.h"

namespace tavlo {
namespace {

using test::VuqTest;

using test::Png;

// The tests drive the house ads from the scripted catalogue to what the player sees. Bootstrap
// loads catalogue and pictures into PlayerPrefs and the static lists of VuqData; tiles, icon slots
// and the banner are then built from that shared state. Tests that need no download fill the lists
// or the store directly.
class HouseAdsTest : public VuqTest {
 protected:
  // Three ads with ids that are level numbers, one picture too small to be an ad.
  void ServeCatalogue() {
    // The sizes sit on both sides of the smallest picture accepted: 9 x 9 is cached, 8 x 8 is not.
    server.Script("GET", "/img/3.png", {200, Png(300, 300), "image/png"});
    server.Script("GET", "/img/5.png", {200, Png(9, 9), "image/png"});
    server.Script("GET", "/img/7.png", {200, Png(8, 8), "image/png"});
    const std::string b = server.base();
    // Of the five entries, the one with a text id and the one with adsType 99 are malformed, which
    // leaves ads 3, 5 and 7.
    server.Script("GET", "/api/v2/apps/0/ads",
                  {200, R"({"message":"success","result":[
        {"id":3,"adsType":16,"title":"Sky Run","uri":"https://store.example/sky","imageUrl":")" +
                            b + R"(/img/3.png"},
        {"id":5,"adsType":32,"title":"Deep Dive","uri":"https://store.example/deep","imageUrl":")" +
                            b + R"(/img/5.png"},
        {"id":7,"adsType":32,"title":"Tiny","uri":"https://store.example/tiny","imageUrl":")" +
                            b + R"(/img/7.png"},
        {"id":"x","adsType":32},{"id":9,"adsType":99}]})"});
  }
  // The template is set before the first frame runs. The wait lasts at most 300 frames and stops
  // as soon as an image cache is reported, so a test that starts with a stored cache has to wait
  // for new pictures itself. The two extra frames let the work after the cache is written finish.
  VuqInitAds* Bootstrap() {
    auto* init = GameObject::Create("VuqInitAds")->AddComponent<VuqInitAds>();
    init->vuq = Resources::Load(VuqInitAds::kServiceTemplate);
    for (int i = 0; i < 300 && !doneLoading(); ++i) Frames(1);
    Frames(2);
    return init;
  }
  bool doneLoading() const { return VuqData::HasImageCache(); }
};

TEST_F(HouseAdsTest, FirstRunCachesPicturesUnderPrefixedKeysAndNeverTouchesTheStars) {
  // Stars of levels 3, 5 and 7 are stored under "3", "5", "7".
  for (int level : {3, 5, 7}) GameData::SetLevelStars(level, 2);
  ServeCatalogue();
  int finished = 0;
  // Set before Bootstrap, since the load finishes inside that call. The count of 1 below means one
  // call per load, not one per picture.
  VuqInitAds::acFinishLoadIcon = [&] { ++finished; };
  Bootstrap();
  // Ad 7 counts here although its picture is refused: the size check affects the picture cache,
  // not the catalogue list.
  EXPECT_EQ(VuqData::lstItems.size(), 3u);  // malformed entries skipped
  for (int level : {3, 5, 7}) EXPECT_EQ(GameData::LevelStars(level), 2) << level;
  EXPECT_TRUE(PlayerPrefs::HasKey("Vuq-Img-3"));
  EXPECT_TRUE(PlayerPrefs::HasKey("Vuq-Img-5"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Vuq-Img-7"));  // 8 x 8: not an ad
  // The store holds the served bytes unchanged, as Base64. A failed decode becomes an empty string
  // and so a plain mismatch.
  EXPECT_EQ(Base64Decode(PlayerPrefs::GetString("Vuq-Img-3")).value_or(""), Png(300, 300));
  Json records = Json::parse(PlayerPrefs::GetString("Vuq-ImageCache"));
  ASSERT_EQ(records.size(), 2u);
  // The whole text is compared, so the order of the members matters as much as their names and
  // values.
  EXPECT_EQ(records[0].dump(),
            R"({"id_key":3,"id_value":3,"title":"Sky Run","uri":"https://store.example/sky","imageUrl":")" +
                server.base() + R"(/img/3.png","adsType":16})");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(VuqData::dicSpr.count(3), 1u);
  EXPECT_EQ(VuqData::dicSpr.count(5), 1u);
  // The first run only fills the pictures: the tiles come with the next run.
  EXPECT_TRUE(VuqData::lstIcon.empty());
  EXPECT_TRUE(VuqData::lstMoreGame.empty());
}

TEST_F(HouseAdsTest, ALaterRunBuildsTheTilesFromTheCacheAndFetchesOnlyWhatIsMissing) {
  // A cache from an earlier run: ad 3 as an icon, ad 5 with kind 4 (a more-games tile then).
  PlayerPrefs::SetString("Vuq-Img-3", Base64Encode(Png(40, 40)));
  // The stored pictures are 40 and 50 wide while the server offers 300 and 9. The width of 50
  // checked below therefore proves that the sprite came from the store and not from a download.
  PlayerPrefs::SetString("Vuq-Img-5", Base64Encode(Png(50, 50)));
  PlayerPrefs::SetString("Vuq-ImageCache",
                         R"([{"id_key":3,"id_value":3,"title":"Sky Run","uri":"u3","imageUrl":"i3","adsType":16},
                             {"id_key":5,"id_value":5,"title":"Deep Dive","uri":"u5","imageUrl":"i5","adsType":4}])");
  ServeCatalogue();
  server.Script("GET", "/img/11.png", {200, Png(64, 64), "image/png"});
  // Scripted again for the same path: ads 3 and 5 are already cached and only 11 is new.
  server.Script("GET", "/api/v2/apps/0/ads",
                {200, R"({"message":"success","result":[{"id":3,"adsType":16,"imageUrl":"i3"},
      {"id":5,"adsType":4,"imageUrl":"i5"},{"id":11,"adsType":32,"title":"New","imageUrl":")" +
                          server.base() + R"(/img/11.png"}]})"});
  Bootstrap();
  // Bootstrap can return before picture 11 has arrived, because the old cache already ends its
  // wait.
  for (int i = 0; i < 100 && !PlayerPrefs::HasKey("Vuq-Img-11"); ++i) Frames(1);
  Frames(3);
  ASSERT_EQ(VuqData::lstIcon.size(), 1u);
  EXPECT_EQ(VuqData::lstIcon[0].id, 3);
  // Ad 11 is in neither tile list although its picture and record are stored by now; the tiles
  // reflect the cache as it was at the start of the run.
  ASSERT_EQ(VuqData::lstMoreGame.size(), 1u);
  EXPECT_EQ(VuqData::lstMoreGame[0].id, 5);
  EXPECT_EQ(VuqData::dicSpr.at(5)->Width(), 50);
  EXPECT_TRUE(PlayerPrefs::HasKey("Vuq-Img-11"));
  EXPECT_EQ(Json::parse(PlayerPrefs::GetString("Vuq-ImageCache")).size(), 3u);
  int pictureRequests = 0;
  for (auto& r : server.requests())
    if (r.path.rfind("/img/", 0) == 0) ++pictureRequests;
  EXPECT_EQ(pictureRequests, 1);  // only the one that was missing
}

TEST_F(HouseAdsTest, ADamagedCacheIsSkippedWithAMessage) {
  PlayerPrefs::SetString("Vuq-Img-3", "not base64!");
  PlayerPrefs::SetString("Vuq-ImageCache", R"([{"id_value":3,"adsType":16},{"nonsense":true},7])");
  auto* init = GameObject::Create("VuqInitAds")->AddComponent<VuqInitAds>();
  // Switched off before the first frame, so that only the coroutine started below reads the
  // damaged cache and no download repairs it.
  init->fetchAtStart = false;
  Frames(2);  // the bootstrap makes the lists first
  init->StartCoroutine(init->InitImageFromCache());
  Frames(2);
  // Record 0 still gives a tile although its picture cannot be decoded; only the sprite is
  // missing. The other two records are dropped, and the log counts from 0, so "record 1" is the
  // one with "nonsense".
  EXPECT_EQ(VuqData::lstIcon.size(), 1u);
  EXPECT_EQ(VuqData::dicSpr.count(3), 0u);
  EXPECT_TRUE(Logged("Vuq-Img-3: the stored picture cannot be read"));
  EXPECT_TRUE(Logged("record 1 is damaged"));

  PlayerPrefs::SetString("Vuq-ImageCache", "{{{");
  // Emptied by hand so that the tile from the first pass is not mistaken for a result of the
  // second.
  VuqData::lstIcon.clear();
  init->StartCoroutine(init->InitImageFromCache());
  Frames(2);
  EXPECT_TRUE(VuqData::lstIcon.empty());
  EXPECT_TRUE(Logged("not a JSON array"));
}

TEST_F(HouseAdsTest, Base64RoundTripsAndRefusesWhatIsNotBase64) {
  // Lengths 0 to 3 cover each form of padding. The last string passes its length because it begins
  // with a zero byte, which would otherwise end it. The "?" keeps a refused decode from passing as
  // the empty string.
  for (std::string s :
       {std::string(""), std::string("a"), std::string("ab"), std::string("abc"), std::string("\x00\xff\x10", 3)})
    EXPECT_EQ(Base64Decode(Base64Encode(s)).value_or("?"), s);
  EXPECT_EQ(Base64Encode("Man"), "TWFu");
  EXPECT_EQ(Base64Encode("Ma"), "TWE=");
  // In order: a length that is no multiple of four, a character after the padding, a character
  // outside the alphabet, and padding before the last group.
  for (const char* bad : {"abc", "TW=u", "TW!u", "TWE=TWFu"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST_F(HouseAdsTest, TheMoreGamesPanelShowsOneTilePerEntryAndAClickReportsAndOpensItsLink) {
  VuqData::dicSpr[5] = std::make_shared<SpriteAsset>();
  VuqData::lstMoreGame = {
      HouseAdTile{5, VuqCrossAds::ADS_TYPE::MOREGAME, "Deep Dive", "https://store.example/deep", ""},
      HouseAdTile{8, VuqCrossAds::ADS_TYPE::MOREGAME, "No Picture", "https://x", ""},
      HouseAdTile{9, VuqCrossAds::ADS_TYPE::MOREGAME, "Bad Link", "file:///etc/passwd", ""}};
  // Tile 9 gets a picture so that it stays switched on and can be tapped; what sets it apart from
  // tile 5 is its link.
  VuqData::dicSpr[9] = std::make_shared<SpriteAsset>();
  VuqScripts* vuq = MakeService();
  vuq->ShowMoreGame();
  Frames(2);
  GameObject* tile = GameObject::Find("MoreGame_5");
  ASSERT_NE(tile, nullptr);
  // Children are taken by position, 2 for the title and 0 for the picture, so reordering the
  // tile's children breaks these checks.
  EXPECT_EQ(tile->transform().children()[2]->gameObject()->GetComponent<Text>()->text, "Deep Dive");
  EXPECT_EQ(tile->transform().children()[0]->gameObject()->GetComponent<Image>()->sprite, VuqData::dicSpr[5]);
  EXPECT_EQ(GameObject::Find("MoreGame_8"), nullptr);  // no picture: switched off

  std::vector<std::string> clicks;
  size_t requestsAtClick = 0;
  // Noting the number of requests at the moment of the event makes the order checkable: if it
  // still equals the count from before the tap, the report had not gone out yet.
  VuqScripts::actionClick.Add([&](VuqCrossAds::ADS_TYPE kind, const std::string& id) {
    clicks.push_back(std::to_string(static_cast<int>(kind)) + ":" + id);
    requestsAtClick = server.requests().size();
  });
  // The impression must have arrived before the count is taken, or it would pass for the first
  // click's report.
  WaitRequests(1);  // the impression of the list
  const size_t before = server.requests().size();
  tile->GetComponent<GameItem>()->OpenURL();
  EXPECT_EQ(requestsAtClick, before);
  WaitRequests(before + 1);
  GameObject::Find("MoreGame_9")->GetComponent<GameItem>()->OpenURL();
  EXPECT_EQ(requestsAtClick, before + 1);  // raised before its own report went out
  WaitRequests(before + 2);
  // Both taps are reported, but only the https link is opened; the file link of ad 9 never reaches
  // the device.
  EXPECT_EQ(clicks, (std::vector<std::string>{"32:5", "32:9"}));
  auto seen = server.requests();
  EXPECT_EQ(seen[before].path, "/api/v2/apps/0/ads/click");
  EXPECT_EQ(seen[before].body, R"({"adIds":[5]})");
  EXPECT_EQ(DeviceBridge::openedUrls(), std::vector<std::string>{"https://store.example/deep"});
  EXPECT_TRUE(Logged("Success: not scripted vs 1 vs 5"));
}

TEST_F(HouseAdsTest, IconSlotsGetDistinctIconsAndCollectTheirIds) {
  auto* ctl = GameObject::Create("Icons")->AddComponent<IconGameController>();
  for (int i = 0; i < 2; ++i) {
    GameObject* slot = GameObject::Create("Slot" + std::to_string(i));
    slot->AddComponent<GameItem>();
    // The slots start switched off, so the activeSelf check below shows that the controller turned
    // them on.
    slot->SetActive(false);
    ctl->icons.push_back(slot);
  }
  for (int id = 1; id <= 5; ++id)
    VuqData::lstIcon.push_back(HouseAdTile{id * 10, VuqCrossAds::ADS_TYPE::ICON, "", "", ""});
  // One frame lets the controller register its handler, which the test then calls itself in place
  // of a real load.
  Frames(1);
  ASSERT_TRUE(VuqInitAds::acFinishLoadIcon);
  VuqInitAds::acFinishLoadIcon();
  ASSERT_TRUE(ctl->dp_.adIds);
  ASSERT_EQ(ctl->dp_.adIds->size(), 2u);
  EXPECT_NE((*ctl->dp_.adIds)[0], (*ctl->dp_.adIds)[1]);
  std::set<int> shown;
  for (auto& slot : ctl->icons) {
    EXPECT_TRUE(slot->activeSelf());
    shown.insert(slot->GetComponent<GameItem>()->id);
  }
  // Five icons compete for two slots and the test does not fix which ones win, so the ids are
  // compared as sets.
  EXPECT_EQ(shown, std::set<int>(ctl->dp_.adIds->begin(), ctl->dp_.adIds->end()));
}

TEST_F(HouseAdsTest, TheHouseBannerIsClampedAndPlacedAtTheFootOrTheTop) {
  struct Case {
    float w, h;
    bool bottom;
    float ew, eh, ey;
  };
  // Widths are held between 350 and 1200 and heights between 50 and 628. The y is half the height
  // given before clamping: 20 / 2 = 10 at the foot, and 720 - 700 / 2 = 370 at the top.
  for (const Case& c : {Case{1400, 20, true, 1200, 50, 10}, Case{600, 90, true, 600, 90, 45},
                        Case{100, 700, false, 350, 628, 720 - 350}}) {
    VuqData::isShowBannerBottom = c.bottom;
    GameObject* g = GameObject::Create("Banner");
    auto* rt = g->AddComponent<RectTransform>(Vector2{c.w, c.h});
    g->transform().SetLocalPosition({640, 0, 3});
    // The object is off while ResizeBanner is added, and size, position and the bottom flag are
    // already set. The checks follow without a frame in between, so the resize must be done when
    // SetActive(true) returns.
    g->SetActive(false);
    g->AddComponent<ResizeBanner>();
    g->SetActive(true);
    EXPECT_EQ(rt->sizeDelta.x, c.ew);
    EXPECT_EQ(rt->sizeDelta.y, c.eh);
    EXPECT_EQ(g->transform().localPosition().y, c.ey);
    EXPECT_EQ(g->transform().localPosition().x, 640);
  }
}

}  // namespace
}  // namespace tavlo
