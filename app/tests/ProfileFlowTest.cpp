// The profile popup in the running game: after a round in the Ruby Room
// found one of its items, the top bar's profile button opens the popup,
// whose collections tab shows the room's tile with the item counted; the
// tabs switch pages and move the door the collections tab opens at; and
// Play on the highest unlocked room enters it. A profile asked for an id
// that is no friend's shows nobody's figures; a player who owns no item sees
// no room's collection complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "RoundPlay.h"
#include "ShownPath.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "content/DownloadPopups.h"
#include "content/Rooms.h"
#include "economy/PowerUps.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/GameResume.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "framework/assets/Assets.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileTabRoomCollections.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/TutorialState.h"
#include "store/PowerUpShop.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
constexpr int kFrames = apptest::kRoundFrames;

std::string screenshotPath(const std::string& profile, const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("profile-" + profile + "-" + moment + ".png")).string();
}

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    gs::BingoSettings rooms;
    rooms.seed = 20261231;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    // The round's item is the one its conditions find: no card hides one
    // (a round whose cards hid an item finds none by its conditions; with
    // two cards no device's rule gives one without a draw).
    rooms.achievementOnCardProbability = 0;
    o.embeddedBingo = rooms;
    return o;
}

using apptest::shownPath;
using apptest::clickShown;

class ProfileFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileFlow, AnItemFoundInARoundShowsOnItsTileAndPlayEntersTheHighestRoom) {
    const std::string host = GetParam();
    apptest::StartupWorld w("profile-" + host, options(host));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    // A player who has met the prize wheel's introduction: the lobby's entry
    // sequence, run again as the power-up shop closes, opens nothing over the profile.
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    bingo::ShellEconomy* economy = w.shell->economy();
    bingo::ShellSummary* summaries = w.shell->summary();
    bingo::ShellProfile* profiles = w.shell->profile();
    ASSERT_NE(profiles, nullptr) << "the profile is made with the summary";
    w.giveTickets(50);
    // At level 5, with five bingos in the Ruby Room so far: the round's first
    // bingo there finds its first item ("six bingos"). (The first room's items
    // are the prize wheel's, so that room has no tile.)
    const std::int64_t toLevel5 = economy->experience().getXPByLevel(5) - economy->xp();
    ASSERT_GT(toLevel5, 0);
    w.giveXp(static_cast<std::uint32_t>(toLevel5));
    ASSERT_EQ(economy->level(), 5);
    summaries->achievements().set(eco::Achievements::BINGOS, 2, 5);
    // The service counts the bingos it confirmed, and judges the item.
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    gs::setRoundCounter(w.shell->embeddedService()->ledger().database(), w.shell->login().connectionUserId(),
                        "bingos_2", 5);
    eco::Collections& collections = summaries->collections().collections();
    ASSERT_EQ(collections.count("r2_item1"), 0);

    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {}, 2);
    if (HasFatalFailure()) return;
    summaries->current()->press(eco::summary::GameResume::Button::BackToLobby);
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto complete = popupOf<eco::CollectionComplete>()) complete->pressContinue();
        if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        // On devices the rooms not installed finish downloading meanwhile.
        if (popupOf<content::DownloadComplete>()) driver.click("continueBtn");
        return screenName() == "MainMenu" && summaries->current() == nullptr && !fw::UIManager::i()->hasPopupScreen();
    }, kFrames * 30));
    ASSERT_EQ(collections.count("r2_item1"), 1) << "the round found the room's first item";
    const std::size_t roomItems = collections.getItemsByArchitecture(2).size();

    // Two kinds of power-up owned, one of them once per round: packs the
    // service drew of those kinds pay them.
    const auto givePowerUps = [&](const std::string& id, unsigned count) {
        w.shell->embeddedService()->ledger().record(w.shell->login().connectionUserId(), "a pack",
                                                    gs::Ledger::powerUp(id), count);
        economy->powerUpInventory().add(id, count);
    };
    givePowerUps(eco::PowerUps::SINGLE_COVER, 3);
    givePowerUps(eco::PowerUps::INSTANT_WIN, 1);

    // The top bar's profile button: the popup builds once its library is in,
    // on its profile tab, the door at room 1.
    w.runUntil([&] {
        if (popupOf<content::DownloadComplete>()) driver.click("continueBtn");
        return false;
    }, kFrames * 3);
    ASSERT_EQ(popupOf<content::DownloadComplete>(), nullptr);
    ASSERT_TRUE(clickShown(driver, "xpBar/profileBtn") || clickShown(driver, "profileBtn")) << driver.lastError();
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = profiles->shown()) && popup->built(); }, kFrames * 20));
    EXPECT_TRUE(profiles->libraryRequested());
    EXPECT_EQ(popup->tab(), profile::Profile::Tab::Profile);
    EXPECT_EQ(popup->door(), 1);
    w.runUntil([] { return false; }, kFrames);
    const auto page = profile::childAs<rt::DisplayObjectContainer>(popup->content().get(), "profileMc");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(profile::textOf(page.get(), "levelNumberTxt"), std::to_string(economy->level()));
    EXPECT_EQ(profile::textOf(page.get(), "allbingosNumberTxt"), std::to_string(economy->experience().bingos()));
    const std::int32_t highest = popup->highestRoomId();
    EXPECT_EQ(highest, 2) << "the highest classic room of level 5";
    EXPECT_EQ(profile::textOf(page.get(), "messageUnlockTxt"), "Highest Unlocked Room:\nRuby Room");
    EXPECT_EQ(profile::textOf(page.get(), "levelTxt"), "Level");
    ASSERT_NE(popup->roomIcon(), nullptr);
    EXPECT_TRUE(w.runUntil([&] { return popup->roomIcon()->image() != nullptr; }, kFrames * 10)) << "the room's door picture";
    EXPECT_TRUE(driver.screenshot(screenshotPath(host, "profile")));

    // The collections tab: the Ruby Room's tile counts the item found.
    ASSERT_TRUE(clickShown(driver, "tabs/colectionsBtn")) << driver.lastError();
    // Phones build the tab half a second later, behind the loading indicator.
    if (host != "web") {
        EXPECT_EQ(popup->tabCollections(), nullptr);
    }
    ASSERT_TRUE(w.runUntil([&] { return popup->tabCollections() != nullptr; }, kFrames));
    EXPECT_EQ(popup->tab(), profile::Profile::Tab::Collections);
    profile::ProfileTabCollections* tab = popup->tabCollections();
    const profile::ProfileEntryRoom* tile = nullptr;
    for (const auto& t : tab->tiles())
        if (t->facts().id == 2) tile = t.get();
    std::string doors;
    for (std::int32_t id : tab->doors()) doors += std::to_string(id) + " ";
    ASSERT_NE(tile, nullptr) << "room 2 has a tile; entries " << doors << "tiles " << tab->tiles().size();
    EXPECT_EQ(tile->facts().state.state, profile::RoomState::Active);
    EXPECT_EQ(profile::textOf(tile->content().get(), "roomfillBar.numbarTxt"), "1/" + std::to_string(roomItems));
    EXPECT_EQ(profile::textOf(tile->content().get(), "collectionBar.roomactiveTxt"), "Ruby Room");
    EXPECT_TRUE(tile->content()->stage() != nullptr) << "the tile is on show";
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot(screenshotPath(host, "collections")));

    // A locked tile does not react; the room's tile opens its page.
    const auto clickTile = [](const profile::ProfileEntryRoom& t) {
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        t.content()->dispatchEvent(click);
    };
    for (const auto& t : tab->tiles())
        if (t->locked()) {
            clickTile(*t);
            break;
        }
    EXPECT_FALSE(tab->pageOpen()) << "a locked tile opens nothing";
    clickTile(*tile);
    EXPECT_TRUE(tab->pageOpen());
    ASSERT_NE(tab->roomPage(), nullptr);
    EXPECT_EQ(tab->roomPage()->roomId(), 2);
    // Its back button returns to the list of rooms.
    ASSERT_TRUE(clickShown(driver, "collectiblescreenMc/backBtn")) << driver.lastError();
    EXPECT_FALSE(tab->pageOpen());
    EXPECT_TRUE(profile::shown(tab->content().get(), "roomscreenMc"));

    // Unticking the checkbox rebuilds the list without the rooms that are
    // not running (the entry-list table has the cases), from its first entry.
    ASSERT_TRUE(clickShown(driver, "showexpiredcheckBox/checkBoxBtn")) << driver.lastError();
    EXPECT_EQ(tab->indexDoor(), tab->doors().front());
    const content::Rooms* rooms = w.shell->profile()->services().rooms();
    for (const auto& t : tab->tiles()) {
        const std::int32_t id = t->facts().id;
        if (id == 0) continue;
        const rt::XmlNode room = rooms->room(id);
        EXPECT_TRUE(room.attribute("enabled") == "true" || room.hasAttribute("parentVintageId")) << id;
    }
    tile = nullptr;
    for (const auto& t : tab->tiles())
        if (t->facts().id == 2) tile = t.get();
    ASSERT_NE(tile, nullptr) << "the running room stays";

    // The power-ups tab, then back: leaving the collections tab in the lobby
    // sets the door to the lobby's collections id.
    ASSERT_TRUE(clickShown(driver, "tabs/powerUpsBtn")) << driver.lastError();
    EXPECT_EQ(popup->tab(), profile::Profile::Tab::PowerUps);
    EXPECT_EQ(popup->tabCollections(), nullptr);
    EXPECT_EQ(popup->door(), 0);
    ASSERT_NE(popup->tabPowerUps(), nullptr);
    ASSERT_NE(popup->tabPowerUps()->slot(0, 1), nullptr);
    EXPECT_EQ(popup->tabPowerUps()->slot(0, 1)->id(), eco::PowerUps::SINGLE_COVER);
    EXPECT_EQ(popup->tabPowerUps()->slot(1, 1)->id(), eco::PowerUps::INSTANT_WIN);
    EXPECT_TRUE(popup->tabPowerUps()->slot(0, 1)->clip()->visible());
    EXPECT_FALSE(popup->tabPowerUps()->slot(0, 2)->clip()->visible());
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot(screenshotPath(host, "powerups")));
    // Get More opens the power-up shop over the profile; once the shop
    // closes, the slots show what it left.
    ASSERT_TRUE(clickShown(driver, "powerupscreenMc/getMoreBtn")) << driver.lastError();
    std::shared_ptr<store::PowerUpShop> shop;
    ASSERT_TRUE(w.runUntil([&] { return (shop = popupOf<store::PowerUpShop>()) != nullptr; }, kFrames * 20))
        << "Get More opens the power-up shop";
    givePowerUps(eco::PowerUps::DOUBLE_COVER, 2);
    EXPECT_FALSE(popup->tabPowerUps()->slot(0, 2)->clip()->visible()) << "no refresh while the shop is open";
    shop->close();
    ASSERT_TRUE(w.runUntil([&] { return popupOf<store::PowerUpShop>() == nullptr; }, kFrames * 20));
    ASSERT_NE(popup->tabPowerUps(), nullptr);
    EXPECT_EQ(popup->tabPowerUps()->slot(0, 2)->id(), eco::PowerUps::DOUBLE_COVER);
    EXPECT_TRUE(popup->tabPowerUps()->slot(0, 2)->clip()->visible());
    EXPECT_EQ(profiles->shown(), popup) << "the profile stays open";
    ASSERT_TRUE(clickShown(driver, "tabs/profileBtn")) << driver.lastError();
    EXPECT_EQ(popup->tab(), profile::Profile::Tab::Profile);
    EXPECT_EQ(popup->tabPowerUps(), nullptr);

    // Play on the highest unlocked room enters it, and every popup goes.
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(clickShown(driver, "profileMc/playBtn")) << driver.lastError();
    EXPECT_FALSE(fw::UIManager::i()->hasPopupScreen());
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && screenName() == "GameUIDummy"; }, 4000));
    ASSERT_NE(link->world(), nullptr);
    EXPECT_EQ(link->world()->room().roomId, highest);
}

INSTANTIATE_TEST_SUITE_P(Hosts, ProfileFlow, ::testing::Values("web", "android-phone"));

// Play pressed on the profile opened inside a room leaves that room first:
// cards bought for a round that has not started come back, then the highest
// unlocked room is entered.
TEST(ProfileFlowInRoom, PlayInsideARoomLeavesItWithItsTicketsBackAndEntersTheHighestRoom) {
    apptest::StartupWorld w("profile-play-in-room", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellEconomy* economy = w.shell->economy();
    w.giveTickets(50);
    bingo::RoomLink* link = w.shell->roomLink();
    rt::TestDriver driver(w.shell->stage());
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && screenName() == "GameUIDummy"; }, 4000));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    const std::int64_t before = economy->tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return economy->tickets() < before; }, kFrames * 10)) << "the cards were paid";
    ASSERT_FALSE(world->gameStarted());

    auto popup = w.shell->profile()->open();
    ASSERT_TRUE(w.runUntil([&] { return popup->built(); }, kFrames * 20));
    const std::int32_t highest = static_cast<std::int32_t>(
        w.shell->profile()->services().rooms()->highestClassicRoomUnlocked().attributeInt("id"));
    // Inside a room the profile opens on the room's collections.
    EXPECT_EQ(popup->tab(), profile::Profile::Tab::Collections);
    ASSERT_TRUE(w.runUntil([&] { return clickShown(driver, "tabs/profileBtn"); }, kFrames * 2)) << driver.lastError();
    ASSERT_TRUE(clickShown(driver, "profileMc/playBtn")) << driver.lastError();
    EXPECT_EQ(economy->tickets(), before) << "the round not started gave its tickets back";
    EXPECT_FALSE(fw::UIManager::i()->hasPopupScreen());
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && link->world() && screenName() == "GameUIDummy"; },
                           4000));
    EXPECT_EQ(link->world()->room().roomId, highest);
    EXPECT_FALSE(link->world()->gameStarted());
}

// A level-30 player who has played no room owns no item: every room the
// collections tab lists counts its items still to find ("0/8"), none shows
// its collection complete, whichever room it is (a themed room's too).
TEST_P(ProfileFlow, APlayerWhoOwnsNoItemSeesNoRoomsCollectionComplete) {
    const std::string host = GetParam();
    apptest::StartupWorld w("profile-nothing-owned-" + host, options(host));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    bingo::ShellEconomy* economy = w.shell->economy();
    w.giveXp(static_cast<std::uint32_t>(economy->experience().getXPByLevel(30) - economy->xp()));
    ASSERT_EQ(economy->level(), 30);
    auto popup = w.shell->profile()->open();
    ASSERT_TRUE(w.runUntil([&] { return popup->built(); }, kFrames * 20));
    popup->pressTab("colectionsBtn");
    ASSERT_TRUE(w.runUntil([&] { return popup->tabCollections() != nullptr; }, kFrames));
    profile::ProfileTabCollections* tab = popup->tabCollections();
    ASSERT_GT(tab->tiles().size(), 10u) << "the catalogue's rooms have tiles";
    bool themed = false;
    for (const auto& t : tab->tiles()) {
        const profile::RoomTileFacts& f = t->facts();
        SCOPED_TRACE(f.name + " (" + std::to_string(f.id) + ")");
        themed = themed || f.type == "disco" || f.type == "blackout" || f.type == "seasonal";
        EXPECT_NE(f.state.state, profile::RoomState::Complete);
        EXPECT_FALSE(profile::shown(t->content().get(), "completeLabel")) << "the tile says it is done";
        EXPECT_GT(f.progress.goal, 0) << "the room has nothing to collect";
        // (A wheel collection whose wheel room has ended looks expired instead.)
        if (f.state.state == profile::RoomState::Active && !f.state.shownExpired) {
            EXPECT_EQ(profile::textOf(t->content().get(), "roomfillBar.numbarTxt"), "0/" + std::to_string(f.progress.goal));
        }
    }
    EXPECT_TRUE(themed) << "the themed rooms are listed";
}

// The avatar comes from the social network unless the player has no
// picture there: a device not connected, a guest of the portal.
TEST_P(ProfileFlow, TheAvatarIsTheNetworksPictureOrTheSilhouette) {
    const std::string host = GetParam();
    apptest::StartupWorld w("profile-avatar-" + host, options(host));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    svc::FBManager& login = w.shell->login();
    const std::string silhouette = login.settings().defaultAvatar;
    const std::string url = bingo::avatarUrl(&login, host != "web", "p7");
    if (host == "web") {
        ASSERT_FALSE(login.isPortava());
        EXPECT_EQ(url, login.getPictureUrl("p7")) << "the network's square picture on the web";
    } else {
        ASSERT_FALSE(login.fbConneted()) << "a new device player is a guest";
        EXPECT_EQ(url, bingo::Platform::getImageByURL(silhouette)) << "the silhouette, through the device cache";
    }
    EXPECT_EQ(bingo::avatarUrl(nullptr, false, "p7"), "");
}

// The top bar's profile button waits for the basic tutorial; the popup it
// opened before goes either way.
TEST(ProfileFlowTopBar, TheProfileButtonOpensNothingBeforeTheBasicTutorialIsDone) {
    apptest::StartupWorld w("profile-before-tutorial", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellProfile* profiles = w.shell->profile();
    ASSERT_NE(profiles, nullptr);
    profiles->openFromTopBar();
    const auto first = profiles->shown();
    ASSERT_NE(first, nullptr);
    tutorial::TutorialState* state = w.shell->tutorialState();
    ASSERT_NE(state, nullptr);
    state->setHasDoneBasicTutorial(false);
    profiles->openFromTopBar();
    EXPECT_EQ(profiles->shown(), nullptr) << "no profile before the basic tutorial";
    EXPECT_TRUE(first->destroyed()) << "the one opened before is gone";
    EXPECT_EQ(popupOf<profile::Profile>(), nullptr);
    state->setHasDoneBasicTutorial(true);
    profiles->openFromTopBar();
    EXPECT_NE(profiles->shown(), nullptr);
}

// On the web a wheel collection's tile carries a help button: it explains the
// prize wheel and opens no page.
TEST(ProfileFlowWheelTile, TheWheelCollectionsHelpButtonOpensTheWheelsIntroduction) {
    apptest::StartupWorld w("profile-wheel-help", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellProfile* profiles = w.shell->profile();
    auto popup = profiles->open();
    ASSERT_TRUE(w.runUntil([&] { return popup->built(); }, kFrames * 20));
    popup->pressTab("colectionsBtn");
    profile::ProfileTabCollections* tab = popup->tabCollections();
    ASSERT_NE(tab, nullptr);
    const profile::ProfileEntryRoom* wheelTile = nullptr;
    for (const auto& t : tab->tiles())
        if (t->facts().type == "wheelCollection") wheelTile = t.get();
    ASSERT_NE(wheelTile, nullptr) << "the catalogue's wheel room has a tile";
    auto help = profile::childAt(wheelTile->content().get(), "helpBtn");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->visible());
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    help->dispatchEvent(click);
    EXPECT_NE(popupOf<bonus::SpinGameIntroductionPopup>(), nullptr) << "the wheel's introduction";
    EXPECT_FALSE(tab->pageOpen()) << "the help button opens no page";
}

TEST(ProfileFlowFriend, AnIdThatIsNoFriendsShowsAnEmptyProfile) {
    apptest::StartupWorld w("profile-stranger", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.giveXp(5000);
    bingo::ShellProfile* profiles = w.shell->profile();
    ASSERT_NE(profiles, nullptr);
    auto popup = profiles->open("stranger");
    ASSERT_TRUE(w.runUntil([&] { return popup->built(); }, kFrames * 20))
        << profiles->libraryRequested() << " " << (fw::Assets::getLibraryContent("profile") != nullptr);
    ASSERT_TRUE(popup->viewedFriend());
    EXPECT_EQ(popup->viewedId(), "stranger");
    const auto page = profile::childAs<rt::DisplayObjectContainer>(popup->content().get(), "profileMc");
    EXPECT_EQ(profile::textOf(page.get(), "nameTxt"), "");
    EXPECT_EQ(profile::textOf(page.get(), "levelNumberTxt"), "1") << "not the player's own level";
    EXPECT_EQ(profile::textOf(page.get(), "allbingosNumberTxt"), "0");
    // A friend's power-ups page has no way to the shop.
    popup->pressTab("powerUpsBtn");
    ASSERT_NE(popup->tabPowerUps(), nullptr);
    EXPECT_FALSE(profile::shown(popup->tabPowerUps()->content().get(), "powerupscreenMc.getMoreBtn"));
    // The close button takes it away, tabs and all.
    rt::TestDriver driver(w.shell->stage());
    w.runUntil([] { return false; }, kFrames);
    ASSERT_TRUE(clickShown(driver, "closeBtn")) << driver.lastError();
    // The lobby's own popup sequence runs again after it, so only the profile is asked to be gone.
    EXPECT_EQ(popupOf<profile::Profile>(), nullptr);
    EXPECT_EQ(popup->tabPowerUps(), nullptr);
    EXPECT_EQ(screenName(), "MainMenu");

    // Without its art the popup stays unbuilt and the player is told.
    fw::Assets::disposeLibrary(profile::kLibrary);
    auto broken = profiles->open();
    w.runUntil([] { return false; }, kFrames);
    EXPECT_FALSE(broken->built());
    auto notice = popupOf<lobby::AssetFail>();
    ASSERT_NE(notice, nullptr) << "the missing art is told to the player";
    ASSERT_NE(notice->content(), nullptr);
    EXPECT_EQ(profile::textOf(notice->content().get(), "text"), "Error loading Profile");
}

} // namespace
