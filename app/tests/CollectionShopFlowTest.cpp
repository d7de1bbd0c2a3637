// The collection shop over the lobby, headless: an item of the room the
// lobby's door panel shows, bought in the shop, counts on that panel as soon
// as the purchase is confirmed, with the shop still open; the shop shows the
// room's own door, and its close runs the lobby's entry sequence again.
// During a tutorial the cells stand in one column without their badges, a
// purchase runs the one-shot buy callback, and the close leaves the shop to
// the tutorial. On the web a confirmed purchase plays the count badge once;
// on a device a room whose content came by download shows its downloaded
// door picture and its whole catalogue, whose items can be bought; the rows
// below the shop's window scroll into view and buy from there.
#include <gtest/gtest.h>

#include "SiteShopper.h"
#include "StartupWorld.h"
#include "app/room/RoomContent.h"
#include "app/economy/ShellEconomy.h"
#include "content/AssetsCacheManager.h"
#include "content/DownloadPopups.h"
#include "content/RoomDLC.h"
#include "economy/collections/Collections.h"
#include "runtime/display/Bitmap.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/CollectionShop.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::findText;

bingo::ShellOptions collector(const std::string& id) {
    return apptest::siteAccount(id, "site-login-secret-of-the-collection-shop-test");
}

using apptest::startWithCoins;

std::shared_ptr<rt::DisplayObjectContainer> doorHolder(const store::CollectionShop& shop) {
    auto browser = shop.content()->getChildByNameAs<rt::DisplayObjectContainer>("perRoomMc");
    return browser ? browser->getChildByNameAs<rt::DisplayObjectContainer>("roomMc") : nullptr;
}

std::shared_ptr<rt::DisplayObject> bitmapIn(const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
    for (int i = 0; holder && i < holder->numChildren(); ++i)
        if (std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(i))) return holder->getChildAt(i);
    return nullptr;
}
bool hasBitmap(const std::shared_ptr<rt::DisplayObjectContainer>& holder) { return bitmapIn(holder) != nullptr; }

// The count badge's "mc", which plays once after a purchase on the web.
std::shared_ptr<rt::MovieClip> badgeMc(const store::CollectionShop& shop, std::size_t cell) {
    auto badge = shop.cellClip(cell)->getChildByNameAs<rt::DisplayObjectContainer>("countMc");
    return badge ? badge->getChildByNameAs<rt::MovieClip>("mc") : nullptr;
}

TEST(CollectionShopFlow, AnItemBoughtInTheShopCountsOnTheLobbysDoorPanelOnceConfirmed) {
    apptest::StartupWorld w("collection-shop-lobby", collector("collector1"));
    startWithCoins(w);
    if (HasFatalFailure()) return;

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->entry(), nullptr);
    auto shop = w.shell->store()->openCollectionShop();
    ASSERT_NE(shop, nullptr);
    // The carousel turns to an open door whose room the shop lists.
    for (int turn = 0; turn < 40; ++turn) {
        shop->gotoRoom(menu->entry()->roomId());
        if (shop->roomId() == menu->entry()->roomId() && menu->entry()->unlocked()) break;
        menu->acceptDoorMoves();
        menu->onChangeDoor(lobby::Arrow::Right);
        w.runUntil([] { return false; }, 2);
    }
    const std::int32_t roomId = menu->entry()->roomId();
    ASSERT_EQ(shop->roomId(), roomId) << "a door's room is listed in the shop";
    auto door = doorHolder(*shop);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->numChildren(), 1);
    EXPECT_EQ(door->getChildAt(0)->name(), "sDoor_" + std::to_string(roomId)) << "the store's door of the room";
    // The item pictures come through the content resolver.
    auto holder = shop->cellClip(0)->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(w.runUntil([&] { return hasBitmap(holder); }, 120)) << "the item's picture came";
    EXPECT_TRUE(rt::TestDriver(w.shell->stage()).screenshot((w.folder / "collection_shop.png").string()));
    auto progress = findText(menu->entry()->content(), "team_txt");
    ASSERT_NE(progress, nullptr);
    const std::string before = progress->text();
    std::size_t cell = 0;
    while (cell < shop->cells() && shop->shownCount(cell) > 0) ++cell;
    ASSERT_LT(cell, shop->cells()) << "an item the player has none of";
    shop->buy(cell);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    ASSERT_EQ(shop->shownCount(cell), 1);
    // The badge plays once and comes back to its first frame showing the count.
    auto mc = badgeMc(*shop, cell);
    ASSERT_NE(mc, nullptr);
    ASSERT_GT(mc->totalFrames(), 1);
    EXPECT_TRUE(mc->isPlaying());
    int frames = 0;
    ASSERT_TRUE(w.runUntil([&] { return ++frames && !mc->isPlaying(); }, 48));
    EXPECT_GE(frames, mc->totalFrames() - 2) << "the whole timeline played";
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_EQ(findText(shop->cellClip(cell), "countTxt")->text(), "x1");
    EXPECT_TRUE(shop->cellClip(cell)->getChildByName("countMc")->visible());
    w.runUntil([] { return false; }, 24);
    EXPECT_FALSE(mc->isPlaying()) << "once";
    EXPECT_NE(apptest::popupOf<store::CollectionShop>(), nullptr) << "the shop is still open";
    EXPECT_NE(progress->text(), before) << "the door panel counts the new item";
    EXPECT_EQ(w.shell->trackedFields("GAME_ITEMBUY").value("room_id", -1), 0) << "bought in the lobby";
    const std::size_t passes = w.shell->entryChain()->journal().size();
    shop->close();
    EXPECT_EQ(apptest::popupOf<store::CollectionShop>(), nullptr);
    EXPECT_EQ(w.shell->entryChain()->journal().size(), passes + 1) << "the lobby's entry sequence ran again";
}

TEST(CollectionShopFlow, DuringATutorialTheCellsStandInOneColumnWithoutBadgesAndABuyCallsBackOnce) {
    apptest::StartupWorld w("collection-shop-tutorial", collector("collector2"));
    startWithCoins(w);
    if (HasFatalFailure()) return;
    auto shop = w.shell->store()->openCollectionShop();
    ASSERT_NE(shop, nullptr);
    // A room of at least three cells, of which the player owns one.
    std::size_t owned = 0;
    for (int turn = 0; turn < 30 && shop->cells() < 3; ++turn) shop->step(1);
    ASSERT_GE(shop->cells(), 3u);
    shop->buy(0);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    ASSERT_EQ(shop->shownCount(owned), 1);

    w.shell->tutorialState()->flags.isShowingTutorial = true;
    shop->updateCollections();
    for (std::size_t k = 0; k < shop->cells(); ++k) {
        SCOPED_TRACE(k);
        const auto& cell = shop->cellClip(k);
        EXPECT_EQ(cell->x(), 0) << "one column on the web";
        EXPECT_EQ(cell->y(), 135.0 * static_cast<double>(k));
        auto badge = cell->getChildByName("countMc");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->visible()) << "no count badge during a tutorial";
    }
    int calls = 0;
    shop->setBuyCallBack([&calls] { ++calls; });
    shop->buy(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shop->buyCallBack()) << "called once, then forgotten";
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    w.runUntil([] { return false; }, 30);
    shop->buy(2);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    EXPECT_EQ(calls, 1);
    shop->close();
    EXPECT_NE(apptest::popupOf<store::CollectionShop>(), nullptr) << "the tutorial takes the shop away itself";

    w.shell->tutorialState()->flags.isShowingTutorial = false;
    shop->updateCollections();
    EXPECT_EQ(shop->cellClip(1)->x(), 135) << "two columns again";
    EXPECT_EQ(shop->cellClip(1)->y(), 0);
    EXPECT_TRUE(shop->cellClip(owned)->getChildByName("countMc")->visible());
    shop->close();
    EXPECT_EQ(apptest::popupOf<store::CollectionShop>(), nullptr);
}

TEST(CollectionShopFlow, ADevicePlayerSeesTheDownloadedRoomsDoorAndBuysFromItsWholeCatalogue) {
    bingo::ShellOptions phone;
    phone.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("collection-shop-downloaded", phone);
    startWithCoins(w);
    if (HasFatalFailure()) return;
    constexpr std::int32_t kDownloaded = 5;
    const content::RoomDLC& rooms = w.shell->rooms();
    ASSERT_FALSE(rooms.isDownloading(kDownloaded)) << "room 5 is not installed";
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<content::DownloadComplete>() != nullptr; }, 60 * 24))
        << "the download-complete popup";
    ASSERT_TRUE(rt::TestDriver(w.shell->stage()).click("continueBtn"));
    ASSERT_TRUE(w.runUntil([&] { return rooms.isDownloading(kDownloaded); }, 48)) << "room 5 came by download";
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 48);

    auto shop = w.shell->store()->openCollectionShop();
    ASSERT_NE(shop, nullptr);
    // A door picture still on its way when the player steps on stays out of
    // the next room's door place.
    const std::int32_t first = shop->roomId();
    ASSERT_NE(first, kDownloaded);
    shop->gotoRoom(kDownloaded);
    shop->gotoRoom(first);
    w.runUntil([] { return false; }, 120);
    ASSERT_NE(doorHolder(*shop), nullptr);
    EXPECT_EQ(doorHolder(*shop)->numChildren(), 1);
    EXPECT_FALSE(hasBitmap(doorHolder(*shop))) << "only the room's own door";
    shop->gotoRoom(kDownloaded);
    ASSERT_EQ(shop->roomId(), kDownloaded) << "the downloaded room is listed";
    // Its door is the downloaded picture, fitted inside the door's place.
    auto door = doorHolder(*shop);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return hasBitmap(door); }, 120)) << "the door picture came";
    EXPECT_LE(bitmapIn(door)->width(), 150.5);
    EXPECT_LE(bitmapIn(door)->height(), 150.5);
    const std::string path = store::downloadedDoorPath(kDownloaded);
    EXPECT_EQ(path, "mobile/store/store_5.png");
    EXPECT_TRUE(w.runUntil([&] { return w.shell->roomContent().assets().isCached(w.shell->files().getURL(path, true)); }, 120))
        << "the picture is kept in the downloaded-asset cache";
    // Every ordinary item of the room's whole catalogue that is shown.
    eco::Collections& collections = w.shell->summary()->collections().collections();
    std::size_t shown = 0;
    for (const auto& item : collections.getItemsByArchitecture(kDownloaded, true, false))
        if (item->rarity.empty() || item->price != 0) ++shown;
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(shop->cells(), shown);
    EXPECT_TRUE(rt::TestDriver(w.shell->stage()).screenshot((w.folder / "collection_shop_downloaded.png").string()));

    const std::int64_t coins = w.shell->economy()->coins();
    const eco::CollectionItemPtr item = collections.getItemsByArchitecture(kDownloaded, true, false).front();
    ASSERT_EQ(collections.count(item->key), 0);
    shop->buy(0);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    EXPECT_EQ(shop->shownCount(0), 1);
    EXPECT_EQ(collections.count(item->key), 1);
    EXPECT_EQ(w.shell->economy()->coins(), coins - item->price);
    auto mc = badgeMc(*shop, 0);
    ASSERT_NE(mc, nullptr);
    EXPECT_FALSE(mc->isPlaying()) << "a device's badge does not play";
    EXPECT_EQ(mc->currentFrame(), 1);
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), coins - item->price);

    // The cells stand in the panel's window, inside the shop's frame; the
    // rows below it come into view by dragging the scroll bar (a phone of
    // this system takes no swipes), and the last cell can be bought there.
    const auto& panel = shop->panel();
    ASSERT_NE(panel, nullptr);
    const std::size_t last = shop->cells() - 1;
    const auto& lastCell = shop->cellClip(last);
    EXPECT_EQ(lastCell->parent(), panel->target().get()) << "the cells go into the panel";
    rt::Stage& stage = w.shell->stage();
    const rt::Rect window = panel->content()->getChildByName("mask_mc")->getRect(&stage);
    const rt::Rect frame = shop->content()->getChildByName("panel")->getRect(&stage);
    EXPECT_GE(window.y, frame.y);
    EXPECT_LE(window.y + window.height, frame.y + frame.height) << "the window ends inside the shop's frame";
    ASSERT_TRUE(panel->scrollBar()->visible()) << "more rows than the window holds";
    auto below = [&] { const rt::Rect r = lastCell->getRect(&stage); return r.y + r.height > window.y + window.height; };
    EXPECT_TRUE(below()) << "the last row starts out of view";
    const rt::Rect ruler = panel->sruler()->getRect(&stage);
    const double x = ruler.x + ruler.width / 2, y = ruler.y + ruler.height / 2;
    stage.pointerMove(x, y);
    stage.pointerDown(x, y);
    stage.pointerMove(x, y + 600);
    stage.pointerUp(x, y + 600);
    w.runUntil([] { return false; }, 2);
    EXPECT_FALSE(below()) << "dragged to the end, the last row is in view";
    EXPECT_GE(lastCell->getRect(&stage).y, window.y);
    EXPECT_TRUE(rt::TestDriver(stage).screenshot((w.folder / "collection_shop_scrolled.png").string()));
    eco::CollectionItemPtr lastItem;
    for (const auto& shownItem : collections.getItemsByArchitecture(kDownloaded, true, false))
        if (shownItem->rarity.empty() || shownItem->price != 0) lastItem = shownItem;
    ASSERT_NE(lastItem, nullptr);
    ASSERT_EQ(collections.count(lastItem->key), 0);
    const rt::Rect buy = lastCell->getChildByName("buyBtn")->getRect(&stage);
    rt::TestDriver(stage).clickAt(buy.x + buy.width / 2, buy.y + buy.height / 2);
    ASSERT_TRUE(store::CollectionShop::lock().buying) << "the click on the scrolled cell buys";
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    EXPECT_EQ(shop->shownCount(last), 1);
    EXPECT_EQ(collections.count(lastItem->key), 1);
}

} // namespace
