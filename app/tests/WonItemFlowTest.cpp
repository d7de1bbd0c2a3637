// A collection item the service deals with a card, in the running game: the
// card the service told of hides it and shows its picture, the round's bingo
// on that card wins it, the summary's item popup shows it, the profile's
// collection counts it, and after a restart the player still holds it, as the service recorded it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "RoundPlay.h"
#include "ShownPath.h"
#include "StartupWorld.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "content/DownloadPopups.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/GameResume.h"
#include "economy/summary/WinningsCountUp.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileTabRoomCollections.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
using apptest::firstBitmap;
constexpr int kFrames = apptest::kRoundFrames;
constexpr std::int32_t kRubyRoom = 2;

class WonItemFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(WonItemFlow, TheServicesItemIsWonWithTheCardsBingoShownKeptAcrossARestartAndRecordedAlike) {
    const std::string host = GetParam();
    bingo::ShellOptions o = apptest::slowBotsOptions(host, "u1", 20270103);
    // Every card draws: the first card of a round hides an item on every device.
    o.embeddedBingo->achievementOnCardProbability = 1;
    apptest::StartupWorld w("won-item-" + host, o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    w.shell->save()->setAttribute("gotFreeSpins", 1);
    bingo::ShellSummary* summaries = w.shell->summary();
    eco::Collections& collections = summaries->collections().collections();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    const auto recorded = [&] { return gs::collectionItemsOf(service->ledger().database(), user); };

    rt::TestDriver driver(w.shell->stage());
    std::string hidden;
    bool giftBox = false;
    apptest::playToSummary(w, driver, [&](bingo::round::BingoWorld& world) {
        if (!world.fourCards() || world.fourCards()->cards().empty()) return;
        hidden = world.collectibles().getCollectible(0);
        giftBox = world.fourCards()->cards()[0]->hasCollectible();
    }, kRubyRoom, 1);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(hidden.empty()) << "the card hides the item the service told";
    EXPECT_TRUE(giftBox) << "the card carries its gift box";
    ASSERT_NE(collections.getItem(hidden), nullptr) << hidden;
    EXPECT_EQ(collections.getItem(hidden)->room, static_cast<std::uint32_t>(kRubyRoom)) << hidden;
    EXPECT_EQ(recorded(), (std::map<std::string, std::int64_t>{{hidden, 1}})) << "the service recorded the won item";
    EXPECT_EQ(collections.count(hidden), 1) << "added when won";

    // The summary's chain shows the item's popup, with the item's own
    // picture in its box; the player closes each popup as it comes.
    summaries->current()->press(eco::summary::GameResume::Button::BackToLobby);
    std::vector<std::string> shown;
    int waited = 0;
    bool pictured = false;
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) {
            if (unlocked->shown() && unlocked->shown()->key == hidden && !pictured) {
                // A phone's popup has its holder beside the item's frame, the others inside it.
                const auto& art = unlocked->content();
                for (const auto& box : {art ? art->getChildByName("item") : nullptr, art ? art->getChildByName("imagenHolder") : nullptr}) {
                    const auto bitmap = box ? firstBitmap(box) : nullptr;
                    pictured = pictured || (bitmap && bitmap->bitmapData() && bitmap->bitmapData()->width() > 0);
                }
                if (!pictured && ++waited < kFrames * 2) return false;
            }
            if (unlocked->shown()) shown.push_back(unlocked->shown()->key);
            unlocked->closePage();
        }
        if (auto complete = popupOf<eco::CollectionComplete>()) complete->pressContinue();
        if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (popupOf<content::DownloadComplete>()) driver.click("continueBtn");
        return screenName() == "MainMenu" && summaries->current() == nullptr && !fw::UIManager::i()->hasPopupScreen();
    }, kFrames * 40)) << screenName();
    EXPECT_NE(std::find(shown.begin(), shown.end(), hidden), shown.end()) << "the item popup showed the won item";
    EXPECT_TRUE(pictured) << "the item popup's box shows the item's picture";
    EXPECT_EQ(collections.count(hidden), 1) << "once, not again at the summary";

    // The profile's collections tab counts it on the room's tile.
    bingo::ShellProfile* profiles = w.shell->profile();
    ASSERT_TRUE(apptest::clickShown(driver, "xpBar/profileBtn") || apptest::clickShown(driver, "profileBtn"))
        << driver.lastError();
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = profiles->shown()) && popup->built(); }, kFrames * 20));
    ASSERT_TRUE(apptest::clickShown(driver, "tabs/colectionsBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return popup->tabCollections() != nullptr; }, kFrames));
    const profile::ProfileEntryRoom* tile = nullptr;
    for (const auto& t : popup->tabCollections()->tiles())
        if (t->facts().id == kRubyRoom) tile = t.get();
    ASSERT_NE(tile, nullptr);
    const std::size_t roomItems = collections.getItemsByArchitecture(kRubyRoom).size();
    EXPECT_EQ(profile::textOf(tile->content().get(), "roomfillBar.numbarTxt"), "1/" + std::to_string(roomItems));

    // After a restart the player's record holds it, as the service's does.
    popup.reset(); // the popup goes with the run that showed it
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    eco::Collections& again = w.shell->summary()->collections().collections();
    EXPECT_EQ(again.count(hidden), 1);
    service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(recorded(), (std::map<std::string, std::int64_t>{{hidden, again.count(hidden)}}));
}

// The card of a round whose service told an item shows that item's own
// picture: loaded from the item's art, sized as "collectibleSize", centred
// on the centre cell under the sparkles; a second later it fades to 40 %
// and goes under the cells, just above "bg". The summary's gold box keeps
// the same item's picture for that card.
TEST_P(WonItemFlow, TheCardOfAToldItemShowsThatItemsPictureOverItsCentreCell) {
    const std::string host = GetParam();
    bingo::ShellOptions o = apptest::slowBotsOptions(host, "u2", 20270104);
    o.embeddedBingo->achievementOnCardProbability = 1;
    apptest::StartupWorld w("card-item-picture-" + host, o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    eco::Collections& collections = w.shell->summary()->collections().collections();
    rt::TestDriver driver(w.shell->stage());
    w.reachLevelOf(kRubyRoom);
    w.enterRoom(kRubyRoom);
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->fourCards() && world->cardsView(); }, kFrames * 120));
    const std::string hidden = world->collectibles().getCollectible(0);
    ASSERT_FALSE(hidden.empty()) << "the service told the card an item";
    const auto item = collections.getItem(hidden);
    ASSERT_NE(item, nullptr) << hidden;

    std::shared_ptr<rt::DisplayObjectContainer> slot = world->cardsView()->slot(0);
    ASSERT_NE(slot, nullptr);
    std::shared_ptr<rt::DisplayObject> picture;
    ASSERT_TRUE(w.runUntil([&] { return (picture = slot->getChildByName("collectiblePicture")) != nullptr; }, kFrames * 10))
        << "the card never shows the item's picture";
    (void)w.runUntil([] { return false; }, kFrames / 2);
    const std::filesystem::path shots(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(driver.screenshot((shots / ("card-item-picture-" + host + ".png")).string()));
    EXPECT_EQ(eco::summary::CollectibleSlots::getCollectibleImage(0), std::optional<std::string>(item->path))
        << "the summary's gold box shows the card's item";

    // The item's own art, pixel for pixel.
    std::filesystem::path file;
    for (const auto& root : {o.contentFolder.value_or(o.dataFolder), o.dataFolder, o.dataFolder / "content"})
        if (std::filesystem::is_regular_file(root / item->path)) file = root / item->path;
    ASSERT_FALSE(file.empty()) << item->path;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const rt::DecodedImage art = rt::decodeImage(rt::Bytes(bytes.begin(), bytes.end()), file.string());
    ASSERT_TRUE(art.ok()) << art.error;
    const auto bitmap = firstBitmap(picture);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->bitmapData(), nullptr);
    const rt::BitmapData& shown = *bitmap->bitmapData();
    ASSERT_EQ(shown.width(), art.bitmap->width());
    ASSERT_EQ(shown.height(), art.bitmap->height());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.getPixel32(x, y) != art.bitmap->getPixel32(x, y);
    EXPECT_EQ(differing, 0) << "the picture is the item's art";

    // Sized as "collectibleSize", centred on the centre cell, under the sparkles.
    const auto size = slot->getChildByName("collectibleSize");
    const auto centre = slot->getChildByName("number_3_3");
    ASSERT_NE(size, nullptr);
    ASSERT_NE(centre, nullptr);
    const rt::Rect box = picture->getBounds(slot.get());
    const rt::Rect wanted = size->getBounds(slot.get());
    const rt::Rect cell = centre->getBounds(slot.get());
    EXPECT_NEAR(box.width, wanted.width, 0.5);
    EXPECT_NEAR(box.height, wanted.height, 0.5);
    EXPECT_NEAR(box.x + box.width / 2, cell.x + cell.width / 2, 0.5);
    EXPECT_NEAR(box.y + box.height / 2, cell.y + cell.height / 2, 0.5);
    if (auto sparkles = slot->getChildByName("collectibleSparkles")) {
        EXPECT_EQ(slot->getChildIndex(*picture) + 1, slot->getChildIndex(*sparkles));
        EXPECT_TRUE(sparkles->visible());
    }

    // Then faded to 40 % and moved under the cells, just above "bg".
    ASSERT_TRUE(w.runUntil([&] { return std::abs(picture->alpha() - 0.4) < 0.01; }, kFrames * 4))
        << "alpha " << picture->alpha();
    ASSERT_TRUE(w.runUntil([&] {
        auto bg = slot->getChildByName("bg");
        return picture->parent() == slot.get() && bg && slot->getChildIndex(*picture) == slot->getChildIndex(*bg) + 1;
    }, kFrames * 2)) << "the faded picture goes just above the card's background";
}

INSTANTIATE_TEST_SUITE_P(Hosts, WonItemFlow, ::testing::Values("desktop", "android-phone"));

} // namespace
