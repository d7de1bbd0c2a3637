// A room's collection in the running game: the profile's collections tab
// opens the Ruby Room's page, an item tile opens the item popup, and its buy
// button buys the item for coins through the collection store: the coins go
// down once by the price (the service's charge), the count goes up once, the
// page shows the new count, the service records the item, the vault records
// the purchase and its debit is reported, and the count and the coins hold
// after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "profile/ItemPopup.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "runtime/data/Crypto.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileTabRoomCollections.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = apptest::kRoundFrames;
// The item keys below carry the same number, "r2_item2" and "r2_rare", and the tests look for
// "r2_item2" on this room's page, so the id and the keys have to change together.
constexpr std::int32_t kRubyRoom = 2;

const std::string kSiteSecret = "site-login-secret-of-the-collection-tests";

// A signed-in web player, so that the next start finds the same one.
bingo::ShellOptions options(const std::string& host) {
    // An unknown host name leaves the default profile in place, because findHostProfile's result
    // is used only when it holds one. The sign-in fields are set for "web" alone.
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(host)) o.profile = *profile;
    if (host == "web") {
        // The same secret goes to the shell and into the proof, and the proof is computed over the
        // very user id sent beside it. Changing the id in one of the two places, or the secret on
        // one side, leaves a proof that no longer fits.
        o.siteLoginSecret = kSiteSecret;
        o.pageParameters = {{"guest", "false"}, {"userId", "collector3"},
                            {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "collector3")}};
    }
    return o;
}

// Waits until client and service have nothing outstanding between them: a connected session, no
// coin change in flight, and no save still to be written. The economy and its session may still be
// null early on, which counts as not settled yet. Gives false if the limit of 900 runs out, so
// callers assert on it. Sales paid in medals are not among the conditions.
bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() &&
               economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
    }, 900);
}

std::string screenshotPath(const std::string& host, const std::string& moment) {
    // The host is part of the file name, so the web and phone runs of one test do not overwrite
    // each other's pictures. An existing directory is fine for create_directories.
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("profile-items-" + host + "-" + moment + ".png")).string();
}

// The profile on its collections tab.
profile::ProfileTabCollections* collectionsTab(apptest::StartupWorld& w) {
    // Gives nullptr if the popup is not built or the tab does not appear in time, so a caller must
    // assert before using it. The pointer is not owned: the tab belongs to the popup and goes when
    // another tab is chosen or the profile closes.
    bingo::ShellProfile* profiles = w.shell->profile();
    auto popup = profiles->open();
    if (!popup || !w.runUntil([&] { return popup->built(); }, kFrames * 20)) return nullptr;
    popup->pressTab("colectionsBtn");
    // Phones build this tab a moment after the press, so it cannot be read straight after
    // pressTab.
    if (!w.runUntil([&] { return popup->tabCollections() != nullptr; }, kFrames)) return nullptr;
    return popup->tabCollections();
}

// Dispatches the event on the clip itself, with no pointer position, so it works even for a clip
// that is hidden or covered. Whether a player could see the clip has to be checked separately. The
// cast is there because dispatching needs a mutable object while callers may hold a const one.
void click(const rt::DisplayObject& clip) {
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    const_cast<rt::DisplayObject&>(clip).dispatchEvent(e);
}

// The parameter is a host profile's name. It picks the shell options and the web or device
// expectations, and it goes into each world's name to tell the runs apart.
class ProfileItemFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileItemFlow, AnItemBoughtForCoinsOnItsRoomPageIsChargedAndCountedOnceAcrossARestart) {
    const std::string host = GetParam();
    // These are declared outside the inner block because they must outlive the first world: that
    // world is destroyed at the closing brace, before the second one starts on the same data.
    std::filesystem::path home;
    std::int64_t coinsAfter = 0;
    const std::string key = "r2_item2";
    {
        apptest::StartupWorld w("profile-items-" + host, options(host));
        w.passGate = host != "web";
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(settled(w));
        home = w.shellOptions.dataHome;
        bingo::ShellEconomy* economy = w.shell->economy();
        eco::Collections& collections = w.shell->summary()->collections().collections();
        const std::int64_t toLevel5 = economy->experience().getXPByLevel(5) - economy->xp();
        // The guard matters because giveXp takes an unsigned amount: a player already 10 points
        // past level 5 would give -10, which the cast would turn into 4294967286.
        if (toLevel5 > 0) w.giveXp(static_cast<std::uint32_t>(toLevel5));
        const eco::CollectionItemPtr item = collections.getItem(key);
        ASSERT_NE(item, nullptr);
        const std::int64_t price = item->price;
        ASSERT_GT(price, 0);
        // The service's own credit: no client cause pays this much at once.
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        // Credits the price plus 250, so the purchase is affordable even from an empty purse and
        // leaves something over. A price of 1000, for example, credits 1250 and leaves at least
        // 250. The credit is made in the vault, so the client learns of it only through the mirror
        // update and the wait that follow.
        service->vault().credit(w.shell->login().connectionUserId(), price + 250, "test funds", 0);
        economy->coinMirror().update();
        ASSERT_TRUE(settled(w));
        // Read only after settling, since every later coin check is measured from this figure.
        const std::int64_t before = economy->coins();
        ASSERT_GE(before, price);
        ASSERT_EQ(collections.count(key), 0);

        profile::ProfileTabCollections* tab = collectionsTab(w);
        ASSERT_NE(tab, nullptr);
        const profile::ProfileEntryRoom* roomTile = nullptr;
        // The tile stays null if the room is not listed, and the assertion after the loop stops
        // the test before it is dereferenced.
        for (const auto& t : tab->tiles())
            if (t->facts().id == kRubyRoom) roomTile = t.get();
        ASSERT_NE(roomTile, nullptr);
        click(*roomTile->content());
        profile::ProfileTabRoomCollections* page = tab->roomPage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->screen(), nullptr);
        EXPECT_EQ(page->screen()->name(), "collectiblescreenMc");
        EXPECT_TRUE(page->screen()->visible());
        EXPECT_FALSE(profile::shown(tab->content().get(), "roomscreenMc")) << "the page replaces the list of rooms";
        // The expected total comes from the catalogue rather than a literal, so the page is
        // compared with the data it is built from.
        const std::size_t roomItems = collections.getItemsByArchitecture(kRubyRoom).size();
        ASSERT_EQ(page->items().size(), roomItems);
        EXPECT_EQ(profile::textOf(page->screen().get(), "panelcollectibleMc.numroom_title_incomplete"),
                  "0/" + std::to_string(roomItems));
        EXPECT_TRUE(profile::shown(page->screen().get(), "panelcollectibleMc.glowblueLock")) << "a live, incomplete room";
        // Finds the item's position on the page. A missing item leaves index equal to the size,
        // which the ASSERT_LT below catches before the list is indexed. The popup uses the same
        // zero-based position, and so does the clip's name.
        std::size_t index = 0;
        while (index < page->items().size() && page->items()[index]->item()->key != key) ++index;
        ASSERT_LT(index, page->items().size());
        EXPECT_EQ(page->items()[index]->content()->name(), "item" + std::to_string(index));
        EXPECT_EQ(profile::textOf(page->items()[index]->content().get(), "collectiblesNumbertTxt"), "0");

        // The tile opens the popup on that item: its name, its condition with
        // the player's progress, its price; the arrows step to the neighbours.
        click(*page->items()[index]->content());
        auto popup = popupOf<profile::ItemPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->content(), nullptr);
        EXPECT_EQ(popup->index(), index);
        const rt::DisplayObjectContainer* c = popup->content().get();
        EXPECT_EQ(profile::textOf(c, "name_txt"), item->name);
        EXPECT_NE(profile::textOf(c, "info_txt").find("20"), std::string::npos) << profile::textOf(c, "info_txt");
        EXPECT_EQ(profile::textOf(c, "boxcollectiblePopup.collectiblesNumbertTxt"), "0");
        EXPECT_EQ(popup->buttons().value, profile::withThousands(price));
        // This item is sold for coins, so of the two buy buttons only the coin one may show.
        EXPECT_TRUE(profile::shown(c, "buyBtn"));
        EXPECT_FALSE(profile::shown(c, "buyTokenBtn"));
        // Stepping forward and back must end on the same item, as the purchase below buys
        // whichever item the popup is on. The check also needs a neighbour after this item in the
        // room.
        popup->next();
        EXPECT_EQ(popup->index(), index + 1);
        popup->previous();
        EXPECT_EQ(popup->item()->key, key);
        // A condition that is never true runs the whole number of frames, and the result is
        // ignored on purpose: this is a plain pause that lets the display settle before the
        // picture.
        w.runUntil([] { return false; }, kFrames);
        rt::TestDriver driver(w.shell->stage());
        EXPECT_TRUE(driver.screenshot(screenshotPath(host, "item")));

        // Buy: the popup closes, the page comes back with the new count.
        auto buy = profile::childAs<rt::DisplayObject>(c, "buyBtn");
        ASSERT_NE(buy, nullptr);
        // The checks that follow run no frames in between, so the popup's closing, the new count
        // and the lower coins must all happen within the click itself.
        click(*buy);
        EXPECT_EQ(popupOf<profile::ItemPopup>(), nullptr) << "the popup closes on a purchase";
        EXPECT_EQ(collections.count(key), 1);
        EXPECT_EQ(economy->coins(), before - price);
        // The purchase rebuilds the page, so the pointer taken earlier must not be used again; it
        // is fetched anew, and the item tiles are reached through the new page.
        page = tab->roomPage();
        ASSERT_NE(page, nullptr) << "the page is rebuilt";
        ASSERT_LT(index, page->items().size());
        EXPECT_EQ(page->items()[index]->getCount(), 1);
        EXPECT_EQ(profile::textOf(page->screen().get(), "panelcollectibleMc.numroom_title_incomplete"),
                  "1/" + std::to_string(roomItems));
        // The same totals are checked again once the service has answered, which is where a second
        // charge or a second count would show. With 1250 coins and a price of 1000, both readings
        // must be 250.
        ASSERT_TRUE(settled(w));
        EXPECT_EQ(economy->coins(), before - price) << "charged once";
        EXPECT_EQ(collections.count(key), 1);
        coinsAfter = economy->coins();
        // The service sold it: the vault charged the item's own price, and
        // the item is the player's by the service's record.
        const std::string user = w.shell->login().connectionUserId();
        EXPECT_EQ(service->vault().coins(user), coinsAfter) << "the client's coins are the vault's";
        // The whole map is compared, so any further item recorded for this player fails the test
        // as well as a wrong count.
        EXPECT_EQ(gs::collectionItemsOf(service->ledger().database(), user),
                  (std::map<std::string, std::int64_t>{{key, 1}}));
        // The vault keeps its record of the purchase, and then the price's
        // debit is reported once, in the host's form.
        ASSERT_TRUE(w.runUntil([&] { return !w.shell->trackedFields("coin_debit").is_null(); }, kFrames * 10))
            << "no debit reported";
        // The web and the devices report under different field names. A missing field falls back
        // to an empty string or zero, so it fails the comparison instead of throwing; the wait
        // above has already ruled out a null report.
        const nlohmann::json debit = w.shell->trackedFields("coin_debit");
        EXPECT_EQ(debit.value(host == "web" ? "st3" : "subtype3", std::string()), key) << debit.dump();
        EXPECT_EQ(debit.value(host == "web" ? "v" : "value", std::int64_t{0}), price) << debit.dump();
        // trackedFields gives one set of fields and cannot show a repeat, so the list of reported
        // names is counted too.
        EXPECT_EQ(std::count(w.shell->tracked().begin(), w.shell->tracked().end(), std::string("coin_debit")), 1);
        w.runUntil([] { return false; }, kFrames);
        EXPECT_TRUE(driver.screenshot(screenshotPath(host, "page")));

        // Back returns to the list of rooms.
        auto back = profile::childAs<rt::DisplayObject>(page->screen().get(), "backBtn");
        ASSERT_NE(back, nullptr);
        // The room page is gone after this click, so page must not be touched from here on.
        click(*back);
        EXPECT_EQ(tab->roomPage(), nullptr);
        EXPECT_TRUE(profile::shown(tab->content().get(), "roomscreenMc"));
    }
    // The world has a name of its own but takes over the first one's data home, which must be set
    // before start(). On the web options() also signs in the same user id, so the purchase is
    // looked for on the same player.
    apptest::StartupWorld again("profile-items-" + host + "-2", options(host));
    again.shellOptions.dataHome = home;
    again.passGate = host != "web";
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    ASSERT_TRUE(settled(again));
    // Asks for the coins again and allows time for the answer, so a late correction or a repeated
    // charge after the restart would change the figure compared below.
    again.shell->economy()->coinMirror().update();
    again.runUntil([] { return false; }, 30);
    EXPECT_EQ(again.shell->summary()->collections().collections().count(key), 1);
    EXPECT_EQ(again.shell->economy()->coins(), coinsAfter);
}


// A rare item bought with bingo medals: the top bar's medal counter reads
// what is left at once.
TEST_P(ProfileItemFlow, AnItemBoughtWithMedalsLeavesTheTopBarsMedalsCounted) {
    const std::string host = GetParam();
    apptest::StartupWorld w("profile-medals-" + host, options(host));
    w.passGate = host != "web";
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(settled(w));
    bingo::ShellEconomy* economy = w.shell->economy();
    eco::Collections& collections = w.shell->summary()->collections().collections();
    const std::string key = "r2_rare";
    const eco::CollectionItemPtr item = collections.getItem(key);
    ASSERT_NE(item, nullptr);
    // Rare items are priced in medals by a field of their own; the plain price field is the coin
    // price used in the other tests.
    const std::int64_t price = item->rareItemPrice;
    ASSERT_GT(price, 0);
    // The medals are added on the client only, with no ledger entry, because this test looks at
    // the counter right after the purchase and not at what the service makes of it.
    economy->medals().addBingoMedals(price + 3);
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    // The bar is refreshed by hand only here, to give a known starting text. Nothing refreshes it
    // after the purchase below, so the purchase itself has to do it. Starting from no medals with
    // a price of 10, the counter goes from 13 to 3.
    bar->updateBingoMedals();
    // The cast gives null both when the part is missing and when it is not a text field, so the
    // one assertion covers both.
    auto counter = std::dynamic_pointer_cast<rt::TextField>(bar->part("money_2Bar.textCoin"));
    ASSERT_NE(counter, nullptr);
    const std::int64_t before = economy->medals().bingoMedals();
    ASSERT_EQ(counter->text(), lobby::counterText(before));
    ASSERT_TRUE(collections.buyRareItem(key));
    EXPECT_EQ(economy->medals().bingoMedals(), before - price);
    EXPECT_EQ(counter->text(), lobby::counterText(before - price)) << "the bar still shows the medals spent";
}

// A rare item bought with medals is sold by the service: the item is the
// player's by its record, the stored record's medals fall by its price, and
// the client holds what the service left it.
TEST_P(ProfileItemFlow, AnItemBoughtWithMedalsIsTheServicesSaleOfItsMedalPrice) {
    const std::string host = GetParam();
    apptest::StartupWorld w("profile-medal-sale-" + host, options(host));
    w.passGate = host != "web";
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(settled(w));
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    bingo::ShellEconomy* economy = w.shell->economy();
    eco::Collections& collections = w.shell->summary()->collections().collections();
    const std::string key = "r2_rare";
    const eco::CollectionItemPtr item = collections.getItem(key);
    ASSERT_NE(item, nullptr);
    const std::int64_t price = item->rareItemPrice;
    ASSERT_GT(price, 0);
    // Medals a round paid, saved by the client.
    service->ledger().record(user, "round medals", gs::Ledger::kMedals, price + 3);
    // The client gets the same amount as the ledger entry above. The two have to agree, since the
    // stored count is compared with the client's before the sale.
    economy->medals().addBingoMedals(price + 3);
    ASSERT_TRUE(settled(w));
    // Loads the player's record afresh on each call and walks down to the count, which sits in an
    // object of the same name. Any missing step gives -1, which differs from every real count and
    // so fails the comparison instead of dereferencing null. The record is held while the pointers
    // into it are used.
    const auto storedMedals = [&] {
        auto record = service->objects().load("PlayerObjects", user);
        const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
        const gs::DbObject* medals = data ? data->getObject("bingoMedals") : nullptr;
        const gs::Value* count = medals ? medals->find("bingoMedals") : nullptr;
        return count && count->asNumber() ? static_cast<std::int64_t>(*count->asNumber()) : -1;
    };
    const std::int64_t before = economy->medals().bingoMedals();
    ASSERT_EQ(storedMedals(), before);
    // The client's count is compared with what it was before, whereas the service's record must
    // stand at exactly one.
    const std::int64_t held = collections.count(key);
    ASSERT_TRUE(collections.buyRareItem(key));
    // settled() does not look at a medal sale still under way, so one wait could end before the
    // answer arrives. The pause gives the answer time, and the second wait covers any save it
    // causes.
    ASSERT_TRUE(settled(w));
    w.runUntil([] { return false; }, 30);
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(storedMedals(), before - price) << "the service took the price";
    EXPECT_EQ(economy->medals().bingoMedals(), before - price);
    // Indexing the returned map yields 0 for an item that is not recorded, so a missing sale fails
    // as 0 against 1.
    EXPECT_EQ(gs::collectionItemsOf(service->ledger().database(), user)[key], 1) << "the sale is the item's cause";
    EXPECT_EQ(collections.count(key), held + 1);
}

// An item bought in the profile opened over the lobby: the lobby's door of
// the item's room counts it at once, under the profile, and still once the
// profile has closed.
TEST_P(ProfileItemFlow, AnItemBoughtOverTheLobbyIsCountedOnItsRoomsDoor) {
    const std::string host = GetParam();
    apptest::StartupWorld w("profile-item-door-" + host, options(host));
    w.passGate = host != "web";
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(settled(w));
    bingo::ShellEconomy* economy = w.shell->economy();
    eco::Collections& collections = w.shell->summary()->collections().collections();
    const std::int64_t toLevel5 = economy->experience().getXPByLevel(5) - economy->xp();
    if (toLevel5 > 0) w.giveXp(static_cast<std::uint32_t>(toLevel5));
    const std::string key = "r2_item2";
    const eco::CollectionItemPtr item = collections.getItem(key);
    ASSERT_NE(item, nullptr);
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    service->vault().credit(w.shell->login().connectionUserId(), item->price + 250, "test funds", 0);
    economy->coinMirror().update();
    ASSERT_TRUE(settled(w));
    ASSERT_EQ(collections.count(key), 0);

    // The Ruby Room's door in the middle of the carousel.
    ASSERT_TRUE(w.shell->updateMainRooms("jewel"));
    // Looks the screen up anew on each use and gives null when something other than the lobby is
    // showing, so no pointer to an old menu is kept.
    auto menu = [] { return std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen()); };
    ASSERT_NE(menu(), nullptr);
    // The carousel must be ready for a change before an arrow is pressed, which is why this wait
    // stands before the first press and after each one.
    ASSERT_TRUE(w.runUntil([&] { return menu()->canChangeDoor(); }, kFrames * 2));
    // Presses only the right arrow until the room is in the middle. The limit of 40 keeps a room
    // that never arrives from looping for ever; the assertion after the loop then reports it.
    for (int i = 0; i < 40 && menu()->centreRoom() != kRubyRoom; ++i) {
        rt::MouseEvent press(rt::MouseEvent::CLICK);
        menu()->rightArrow()->clip()->dispatchEvent(press);
        ASSERT_TRUE(w.runUntil([&] { return menu()->canChangeDoor(); }, kFrames * 2));
    }
    ASSERT_EQ(menu()->centreRoom(), kRubyRoom);
    // The slash and the closing space fix both ends of the total: with 8 items the text looked for
    // is "0/8 ", which "0/80 " does not match.
    const std::string total = "/" + std::to_string(collections.getItemsByArchitecture(kRubyRoom).size()) + " ";
    // Finds the field again on every call, so a door redrawn in the meantime is read as it is now.
    // A missing field gives a readable text that fails the starts-with checks and shows up in
    // their messages.
    const auto doorCount = [&] {
        auto field = apptest::findText(menu()->entry()->content(), "team_txt");
        return field ? field->text() : std::string("(no team_txt)");
    };
    // rfind with position 0 can match only at the start, so this is a starts-with test: the door's
    // text must begin with "0/8 " for a room of 8 items.
    ASSERT_EQ(doorCount().rfind("0" + total, 0), 0u) << doorCount();

    profile::ProfileTabCollections* tab = collectionsTab(w);
    ASSERT_NE(tab, nullptr);
    const profile::ProfileEntryRoom* roomTile = nullptr;
    for (const auto& t : tab->tiles())
        if (t->facts().id == kRubyRoom) roomTile = t.get();
    ASSERT_NE(roomTile, nullptr);
    click(*roomTile->content());
    profile::ProfileTabRoomCollections* page = tab->roomPage();
    ASSERT_NE(page, nullptr);
    std::size_t index = 0;
    while (index < page->items().size() && page->items()[index]->item()->key != key) ++index;
    ASSERT_LT(index, page->items().size());
    click(*page->items()[index]->content());
    auto popup = popupOf<profile::ItemPopup>();
    ASSERT_NE(popup, nullptr);
    auto buy = profile::childAs<rt::DisplayObject>(popup->content().get(), "buyBtn");
    ASSERT_NE(buy, nullptr);
    click(*buy);
    ASSERT_EQ(collections.count(key), 1);
    // No frames run between the click and this check, so the door must be updated by the purchase
    // itself while the profile is still open above it.
    EXPECT_EQ(doorCount().rfind("1" + total, 0), 0u) << "the door under the profile counts the item: " << doorCount();

    auto shown = w.shell->profile()->shown();
    ASSERT_NE(shown, nullptr);
    auto close = profile::childAs<rt::DisplayObject>(shown->content().get(), "closeBtn");
    ASSERT_NE(close, nullptr);
    click(*close);
    // The menu and its middle door are tested for null inside the wait, because doorCount() below
    // dereferences both.
    ASSERT_TRUE(w.runUntil([&] { return menu() && menu()->entry() && menu()->canChangeDoor(); }, kFrames * 2));
    EXPECT_EQ(doorCount().find("0" + total), std::string::npos) << doorCount();
}

// Each of the four tests runs once per host, eight runs in all: the web with its signed-in user,
// the phone with passGate set.
INSTANTIATE_TEST_SUITE_P(Hosts, ProfileItemFlow, ::testing::Values("web", "android-phone"));

} // namespace
