/*
 * Runs the whole start of the app in a simulated world and checks how it gets from the loading
 * screen to the lobby, or where it stops. Each case builds an apptest::StartupWorld, changes its
 * options or files, calls start and then steps the loop until a condition holds. Changes have to
 * come before start when the first load is meant to see them. The connection, the library batch
 * and the configuration files are followed separately through the preloader, because the main
 * object must wait for them. Preloader, Main, UIManager and the screen hooks are reached through
 * process-wide accessors, so a pointer taken from them holds only for the stage of the start it
 * was read in.
 */
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/Main.h"
#include "app/startup/Preloader.h"
#include "framework/assets/Assets.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/MainMenu.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "app/startup/GameData.h"
#include "app/startup/UpdatePopup.h"
#include "framework/context/ScreenHooks.h"
#include "service/Guest.h"
#include "platform/Platform.h"
#include "platform/QORMobile.h"
#include "runtime/store/LocalStores.h"

#include <algorithm>
#include <optional>
#include <fstream>
#include <iterator>

namespace {

// Draws the stage as it stands, without stepping the loop. A failed write is recorded as a test
// failure here, and the result lets the caller fail on it too.
bool screenshot(rt::Stage& stage, const std::filesystem::path& file) {
    rt::Renderer renderer(stage);
    std::string error;
    const bool written = rt::writePng(renderer.render(), file.string(), &error);
    EXPECT_TRUE(written) << error;
    return written;
}

TEST(StartupFlow, ANewDevicePlayerReachesTheLobby) {
    apptest::StartupWorld w("new-device-player");
    ASSERT_TRUE(w.start()) << w.error;
    // Whether the in-room sounds were there when the lobby was first drawn.
    std::optional<bool> soundsLoadedAtFirstLobbyFrame;
    // Runs in the render phase and writes the value once, on the first pass that finds the menu
    // rendered; the empty optional marks that this has not happened yet. It captures a local by
    // reference, so it is removed before the test ends.
    const auto probe = w.loop.addPhaseHandler(rt::Phase::Render, [&] {
        if (!soundsLoadedAtFirstLobbyFrame && lobby::MainMenu::hasBeenRendered())
            soundsLoadedAtFirstLobbyFrame = fw::Assets::getLibraryContent("inGameSounds") != nullptr;
    });
    // The instance is tested first because the predicate can run while no loading screen exists.
    ASSERT_TRUE(w.runUntil([] {
        return bingo::Preloader::s_instance && bingo::Preloader::s_instance->screen()->shownPercent() == "40%";
    }));
    EXPECT_FALSE(w.shell->preloader().mainCreated());
    EXPECT_TRUE(screenshot(w.shell->stage(), w.folder / "preloader-40.png"));
    ASSERT_TRUE(w.reachLobby()) << "connected " << w.shell->preloader().connected() << " assets "
                                << w.shell->preloader().assetsLoaded() << " all " << w.shell->preloader().isLoadedAll()
                                << " main " << w.shell->preloader().mainCreated() << " client "
                                << (w.shell->login().client() != nullptr);
    EXPECT_EQ(bingo::Preloader::s_instance, nullptr);
    ASSERT_NE(bingo::Main::game(), nullptr);
    EXPECT_EQ(bingo::Main::game()->currentPage, "main_menu");
    ASSERT_NE(bingo::GameData::i(), nullptr);
    EXPECT_EQ(bingo::GameData::i()->data()->root().child("money").attribute("firstTime"), "5000");
    // The comparison is of pointers: GameData must hold its own document, so that changes to it do
    // not reach the one kept in the library.
    EXPECT_NE(bingo::GameData::i()->data(), fw::Assets::getLibraryXml("gameData")) << "the installed one is a copy";
    EXPECT_TRUE(screenshot(w.shell->stage(), w.folder / "lobby.png"));
    // Back to the main menu as a screen's menu button does it: a special
    // overlay stays until the rebuilt menu hides it.
    auto& hooks = fw::ScreenHooks::current();
    // The second argument makes the overlay a special one. The steps below show the difference: a
    // plain hide leaves it up, and only hide(true) takes it down.
    hooks.showLoading("", true);
    ASSERT_TRUE(bingo::Main::game()->loadingOverlay().showing());
    bingo::Main::game()->hideLoading();
    EXPECT_TRUE(bingo::Main::game()->loadingOverlay().showing()) << "a plain hide leaves a special overlay";
    // The hook is copied so that the callback owns what it calls when the menu renders later.
    auto hide = hooks.hideLoading;
    // Registered before the switch of screens, so that the render of the rebuilt menu is the one
    // that runs it.
    hooks.onMenuRendered([hide] { hide(true); });
    EXPECT_TRUE(bingo::Main::game()->loadingOverlay().showing()) << "it waits for the menu to come";
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    ASSERT_TRUE(w.runUntil([] { return !bingo::Main::game()->loadingOverlay().showing(); }, 120));
    // The in-room interface loads beside the lobby; its sounds only once the
    // lobby has drawn itself.
    EXPECT_TRUE(soundsLoadedAtFirstLobbyFrame.has_value()) << "the lobby drew a frame";
    // value_or(true) makes a missing value fail here as well, so a lobby that never drew cannot
    // pass as one without sounds.
    EXPECT_FALSE(soundsLoadedAtFirstLobbyFrame.value_or(true)) << "no room sound is decoded before the lobby shows";
    ASSERT_TRUE(w.runUntil([] {
        return fw::Assets::getLibraryContent("inGameSounds") && fw::Assets::getLibraryContent("ingameUI");
    }, 240));
    ASSERT_NE(fw::SfxMgr::i(), nullptr);
    w.loop.removePhaseHandler(probe);
}

} // namespace

namespace {

namespace fs = std::filesystem;

// Takes a file out of the content store and puts it back.
struct Removed {
    // The parameter hides the member of the same name and is empty after the move, hence
    // this->path. The member path is declared before kept and so is ready when kept is built from
    // it. The rename throws if the file does not exist, which stops a test that names a wrong
    // path.
    Removed(fs::path path) : path(std::move(path)), kept(this->path.string() + ".kept") { fs::rename(this->path, kept); }
    // Nothing else puts the file back, and it can be called only once: a second rename would find
    // no .kept file and throw.
    void restore() { fs::rename(kept, path); }
    fs::path path;
    fs::path kept;
};

// Null before the preloader exists and again after the lobby has replaced it. Predicates that run
// across those moments have to test the result before using it.
bingo::PreloaderScreen* loadingScreen() {
    return bingo::Preloader::s_instance ? bingo::Preloader::s_instance->screen() : nullptr;
}

TEST(StartupFlow, TheLoadingScreenCountsTo40ThenTakesTheElevenStepsInOrder) {
    apptest::StartupWorld w("percentages");
    ASSERT_TRUE(w.start()) << w.error;
    std::vector<std::string> shown;
    // Adds a text only when it differs from the last one, so many frames at the same percentage
    // leave one entry. The handler refers to shown and is removed once the lobby is reached.
    const auto probe = w.loop.addPhaseHandler(rt::Phase::Render, [&] {
        if (auto* screen = loadingScreen(); screen && (shown.empty() || shown.back() != screen->shownPercent()))
            shown.push_back(screen->shownPercent());
    });
    ASSERT_TRUE(w.reachLobby());
    w.loop.removePhaseHandler(probe);
    std::vector<int> values;
    // stoi reads the leading digits and stops at the sign, so 40% becomes 40.
    for (const auto& text : shown) values.push_back(std::stoi(text));
    ASSERT_FALSE(values.empty());
    // Strictly greater, because repeats were already dropped: any failure here means that the
    // display went backwards.
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]) << "at " << i;
    // The library batch ends on 40; the main object and the lobby go on from 45.
    auto at40 = std::find(values.begin(), values.end(), 40);
    // This must hold before the next line, which starts one past the 40; from the end of the
    // vector that would be out of range.
    ASSERT_NE(at40, values.end());
    EXPECT_EQ(std::vector<int>(at40 + 1, values.end()), (std::vector<int>{45, 50, 55, 60, 65, 70, 75, 80, 85, 90}))
        << "100 shows in the frame that removes the loading screen";
    EXPECT_EQ(bingo::Main::game()->percentagePointer(), 10);
}

TEST(StartupFlow, AMissingLibraryHoldsTheStartUntilARetryFindsIt) {
    apptest::StartupWorld w("missing-library");
    // Taken away before start, so the first pass of the library batch already misses it.
    Removed gift(w.copyContent() / "content" / "gift" / "library.xml");
    ASSERT_TRUE(w.start()) << w.error;
    // 20 s is longer than the 16 s between tries, so the start is held for more than a single
    // pause.
    w.loop.advanceMs(20000);
    EXPECT_FALSE(w.shell->preloader().assetsLoaded());
    EXPECT_EQ(w.shell->preloader().configurationStarts(), 0);
    EXPECT_LT(loadingScreen()->loadProgressShown(), 40);
    EXPECT_TRUE(w.shell->preloader().connected()) << "the connection came first";
    gift.restore();
    // The limit has to outlast the wait for the next try, as nothing here presses a retry button;
    // the batch picks the file up by itself.
    EXPECT_TRUE(w.reachLobby(24 * 40)) << "the batch resumes every 16 s";
    // One start only: the resumed batch must not set off the configuration a second time.
    EXPECT_EQ(w.shell->preloader().configurationStarts(), 1);
}

TEST(StartupFlow, AMissingConfigurationFileHoldsTheStartUntilARetryFindsIt) {
    apptest::StartupWorld w("missing-config");
    Removed game(w.copyContent() / "content" / "game.xml");
    ASSERT_TRUE(w.start()) << w.error;
    w.loop.advanceMs(20000);
    // Here the libraries are complete and just the configuration is held, the reverse of the case
    // with the missing library.
    EXPECT_TRUE(w.shell->preloader().assetsLoaded());
    EXPECT_FALSE(w.shell->preloader().isLoadedAll());
    EXPECT_FALSE(w.shell->preloader().mainCreated());
    game.restore();
    EXPECT_TRUE(w.reachLobby(24 * 40));
    // The missing file is tried again within the same configuration start, so the count stays at
    // 1.
    EXPECT_EQ(w.shell->preloader().configurationStarts(), 1);
}

// One way for the bootstrap file to fail. The name also names the world of the case, and popupText
// is the exact text that the popup must show.
struct BootstrapCase {
    const char* name;
    bool malformed; // else missing
    const char* popupText;
};

class BootstrapErrors : public ::testing::TestWithParam<BootstrapCase> {};

TEST_P(BootstrapErrors, ShowTheErrorPopupAndTheRetryGoesOn) {
    const auto& c = GetParam();
    apptest::StartupWorld w(c.name);
    const auto file = w.copyContent() / "config" / "google" / "3.4" / "bootstrap.html";
    // Read before the file is damaged or removed, so that the retry can be given the same contents
    // again.
    const std::string original = [&] {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    // The malformed text leaves both of its elements open: the file is found and read but cannot
    // be parsed. The two branches therefore reach different error texts.
    if (c.malformed)
        std::ofstream(file) << "<bootstrap><current_version>1";
    else
        fs::remove(file);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return loadingScreen() && loadingScreen()->errorPopupShown(); }, 240));
    EXPECT_EQ(loadingScreen()->errorText(), c.popupText);
    EXPECT_EQ(loadingScreen()->retryLabel(), "Retry");
    EXPECT_TRUE(loadingScreen()->inputEnabled());
    EXPECT_FALSE(w.shell->preloader().connected());
    // The popup does not stop the library batch, which finishes behind it. The configuration still
    // waits, as it needs the connection too.
    ASSERT_TRUE(w.runUntil([&] { return w.shell->preloader().assetsLoaded(); }));
    EXPECT_EQ(w.shell->preloader().configurationStarts(), 0) << "the libraries came first and wait";
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the retry reads it.
    std::ofstream(file) << original;
    loadingScreen()->pressRetry();
    EXPECT_FALSE(loadingScreen()->errorPopupShown());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->preloader().mainCreated(); }));
    // Libraries that were ready before the connection and a retry in between still lead to a
    // single configuration start.
    EXPECT_EQ(w.shell->preloader().configurationStarts(), 1);
    EXPECT_TRUE(w.reachLobby());
}

INSTANTIATE_TEST_SUITE_P(
    StartupFlow, BootstrapErrors,
    ::testing::Values(BootstrapCase{"missing-bootstrap", false, "Unable to connect.\nCheck your connection and try again."},
                      BootstrapCase{"malformed-bootstrap", true, bingo::Preloader::kSettingsError}),
    [](const ::testing::TestParamInfo<BootstrapCase>& param) {
        // Test names may hold only letters, digits and underscores, so the hyphenated case names
        // cannot be used here.
        return param.param.malformed ? std::string("Malformed") : std::string("Missing");
    });

TEST(StartupFlow, AnOutdatedDeviceAppStopsAtTheUpdatePopup) {
    bingo::ShellOptions options;
    options.installedVersion = "3.4.2"; // the bootstrap names 3.4.3 for this store
    apptest::StartupWorld w("outdated", options);
    ASSERT_TRUE(w.start()) << w.error;
    // Time enough for a start to go on if it were going to; the checks below then show that it
    // stayed where it was.
    w.loop.advanceMs(10000);
    EXPECT_TRUE(w.shell->preloader().updateRequired());
    EXPECT_EQ(w.shell->preloader().configurationStarts(), 0);
    EXPECT_FALSE(w.shell->preloader().mainCreated());
    EXPECT_NE(bingo::Preloader::s_instance, nullptr) << "the loading screen stays under the popup";
    auto* manager = fw::UIManager::i();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->popupScreens().has_value());
    ASSERT_EQ(manager->popupScreens()->size(), 1u);
    // The cast confirms that the only popup on the screen is the update one and not an error
    // popup.
    auto popup = std::dynamic_pointer_cast<bingo::UpdatePopup>(manager->popupScreens()->front());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->content()->getChildByName("closeBtn")->visible()) << "it cannot be closed";
    std::string opened;
    // Replaces the hook with one that records the address, so nothing is opened and the test can
    // compare it.
    fw::ScreenHooks::current().openUrl = [&](const std::string& url, const std::string&) { opened = url; };
    popup->pressUpdate();
    EXPECT_EQ(opened, w.shell->login().switches().updatePopup.marketUrl);
    // Two empty strings would satisfy the comparison above, so the address is also required to be
    // there.
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(manager->popupScreens()->size(), 1u) << "the popup stays open";
}

TEST(StartupFlow, NoLobbyRoomInTimeOffersARetry) {
    bingo::ShellOptions options;
    // Gives the wait 5 s before the popup, well inside the limit of the runUntil below.
    options.gateTimeoutMs = 5000;
    apptest::StartupWorld w("no-rooms", options);
    Removed rooms(w.copyContent() / "content" / "minimal_rooms.xml");
    ASSERT_TRUE(w.start()) << w.error;
    const bool shown = w.runUntil([] { return loadingScreen() && loadingScreen()->errorPopupShown(); }, 24 * 30);
    ASSERT_TRUE(shown) << "all " << w.shell->preloader().isLoadedAll() << " connected " << w.shell->preloader().connected()
                       << " doors " << w.shell->rooms().roomsDoor().size();
    EXPECT_EQ(loadingScreen()->errorText(), bingo::Preloader::kRoomsError);
    EXPECT_FALSE(w.shell->preloader().mainCreated());
    // The file goes back before the button is pressed, so that the retry finds it.
    rooms.restore();
    loadingScreen()->pressRetry();
    EXPECT_TRUE(w.reachLobby());
}

TEST(StartupFlow, ARoomListThatArrivesAfterTheTimeOutStillLetsTheStartGoOn) {
    bingo::ShellOptions options;
    options.gateTimeoutMs = 5000;
    apptest::StartupWorld w("late-rooms", options);
    Removed rooms(w.copyContent() / "content" / "minimal_rooms.xml");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return loadingScreen() && loadingScreen()->errorPopupShown(); }, 24 * 30));
    // No retry is pressed here, unlike in the test before. The popup may be up, but a list that
    // arrives behind it must still open the way to the lobby.
    rooms.restore(); // the room list's own retry finds it, 16 s after its failure
    EXPECT_TRUE(w.reachLobby(24 * 40));
}

// A start keeps each library's parsed form in its data home; a later start
// with those forms reads them instead of the XML (none is written again) and
// reaches the same lobby, and a damaged form is rebuilt on the way.
TEST(StartupFlow, AReturningStartReadsTheLibrariesKeptFormsAndRebuildsADamagedOne) {
    namespace fs = std::filesystem;
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    // Lies outside the folders of both worlds, so the copied forms survive the first world and
    // serve as the reference for the second.
    const fs::path kept = apptest::casePath("kept-forms") / "forms";
    {
        // The first world lives in its own block and is gone before the second is built; its forms
        // have to be copied out inside the block.
        apptest::StartupWorld first("kept-forms-first", options);
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        first.loop.advanceFrames(48);
        // Clears what an earlier run left. fs::copy without an overwrite option fails on files
        // that already exist.
        fs::remove_all(kept);
        fs::create_directories(kept.parent_path());
        fs::copy(first.shellOptions.dataHome / "library-cache", kept, fs::copy_options::recursive);
    }
    std::vector<fs::path> forms;
    for (const auto& e : fs::directory_iterator(kept)) forms.push_back(e.path().filename());
    ASSERT_GE(forms.size(), 10u) << "the start's libraries";
    // A directory is listed in no fixed order. Sorting makes the first and last names the same on
    // each run, and with at least ten forms they are two different files.
    std::sort(forms.begin(), forms.end());
    apptest::StartupWorld second("kept-forms-second", options);
    const fs::path cache = second.shellOptions.dataHome / "library-cache";
    // Only the parent is created; the recursive copy makes the library-cache folder itself.
    fs::create_directories(second.shellOptions.dataHome);
    fs::copy(kept, cache, fs::copy_options::recursive);
    const fs::path damaged = cache / forms.front();
    // Cuts the file in half, so 1000 bytes become 500: the form exists under its right name but is
    // incomplete.
    fs::resize_file(damaged, fs::file_size(damaged) / 2);
    // Taken after the copy and before the start, so any later write to this form changes it.
    const auto untouched = fs::last_write_time(cache / forms.back());
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.reachLobby());
    second.loop.advanceFrames(48); // as far as the first start went
    EXPECT_EQ(fs::last_write_time(cache / forms.back()), untouched) << "a good form is read, not written again";
    EXPECT_EQ(fs::file_size(damaged), fs::file_size(kept / forms.front())) << "the damaged form is written whole again";
}

TEST(StartupFlow, AReturningGuestConnectsBeforeTheMainObject) {
    {
        apptest::StartupWorld first("returning-guest");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
    }
    apptest::StartupWorld second("returning-guest-2");
    // Points the second world at the home of the first, which has already been shut down. It has
    // to be set before start for the stored guest to be found.
    second.shellOptions.dataHome = apptest::casePath("returning-guest") / "home";
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.runUntil([&] { return second.shell->preloader().connected(); }));
    EXPECT_NE(second.shell->login().client(), nullptr) << "a stored guest name connects at the preloader";
    // Checked in the same state as the connection above, which proves the order: the client is
    // there while the main object is not.
    EXPECT_FALSE(second.shell->preloader().mainCreated());
    EXPECT_TRUE(second.reachLobby());
    // The first start's time is kept, and a player of a few minutes sees no interstitials.
    const auto firstStart = second.shell->platform().localStores().store("chartboost").get("gameStartTime");
    ASSERT_TRUE(firstStart.is_string());
    EXPECT_FALSE(second.shell->login().chartboostEnabled());
}

} // namespace

namespace {

// One row of the table: the error type passed in, who is stored on the device, and the three
// results expected. An empty stored value means that no player was set.
struct ConnectErrorCase {
    const char* name;
    const char* type;
    const char* stored; // "", "guest" or "social"
    bool popup;
    bool connected;
    bool socialFailure;
};

class ConnectErrors : public ::testing::TestWithParam<ConnectErrorCase> {};

TEST_P(ConnectErrors, FollowTheTableOfTypesAndStoredPlayers) {
    const auto& c = GetParam();
    apptest::StartupWorld w(std::string("connect-error-") + c.name);
    ASSERT_TRUE(w.start()) << w.error;
    // The rows check whether the error itself leads to a connection, so the world must not be
    // connected yet. That also rules out stepping the loop before the call.
    ASSERT_FALSE(w.shell->preloader().connected()) << "the bootstrap is still on its way";
    // Stored after start and just before the error, because the same error type is treated
    // differently for a new player, a guest and a social player.
    if (std::string(c.stored) == "guest") svc::Guest::setName("Ann");
    if (std::string(c.stored) == "social") svc::Guest::setFbconnet(true);
    // Called directly and followed by no loop step, so the popup and the connected state have to
    // be settled when it returns.
    w.shell->preloader().onConnectError(c.type);
    auto* screen = loadingScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->errorPopupShown(), c.popup);
    EXPECT_EQ(w.shell->preloader().connected(), c.connected);
    EXPECT_EQ(screen->socialFailure(), c.socialFailure);
    if (c.socialFailure) {
        EXPECT_EQ(screen->errorText(), bingo::PreloaderScreen::kSocialFailureText);
        EXPECT_EQ(screen->retryLabel(), "End");
    }
}

// A new player goes on after both failed and cancel, with a popup only for failed. A stored guest
// is not connected in either case. A stored social player gets the social text and an End button,
// and an empty type changes none of the three results.
INSTANTIATE_TEST_SUITE_P(
    StartupFlow, ConnectErrors,
    ::testing::Values(ConnectErrorCase{"FailedNewPlayer", "failed", "", true, true, false},
                      ConnectErrorCase{"FailedGuest", "failed", "guest", true, false, false},
                      ConnectErrorCase{"FailedSocial", "failed", "social", true, false, true},
                      ConnectErrorCase{"CancelNewPlayer", "cancel", "", false, true, false},
                      ConnectErrorCase{"CancelGuest", "cancel", "guest", false, false, false},
                      ConnectErrorCase{"ServiceError", "", "", false, false, false}),
    [](const ::testing::TestParamInfo<ConnectErrorCase>& param) { return std::string(param.param.name); });

} // namespace

namespace {

TEST(StartupFlow, AWebPlayerConnectsAtTheStartAndReachesTheLobby) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("web-player", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NE(loadingScreen(), nullptr);
    EXPECT_EQ(loadingScreen()->layout()->getChildByName("errorPopUp"), nullptr) << "no error popup on the web";
    // Raises the connection error by hand to show that on the web it neither opens a popup nor
    // adds one to the layout.
    w.shell->preloader().errorConnection();
    EXPECT_FALSE(loadingScreen()->errorPopupShown());
    EXPECT_EQ(loadingScreen()->layout()->getChildByName("errorPopUp"), nullptr);
    ASSERT_TRUE(w.reachLobby()) << "connected " << w.shell->preloader().connected() << " assets "
                                << w.shell->preloader().assetsLoaded() << " all " << w.shell->preloader().isLoadedAll();
    EXPECT_NE(w.shell->login().client(), nullptr);
    // The whole object is compared, so an extra field in the event fails as well as a wrong value.
    EXPECT_EQ(w.shell->trackedFields("APP_INIT_END"), (nlohmann::json{{"country_code", "en_US"}}));
    // The loading screen is gone: its calls change nothing.
    bingo::Preloader::updateProgressText(50, std::string("late"));
    EXPECT_EQ(bingo::Preloader::s_instance, nullptr);
}

} // namespace

namespace {

// Each start on the same device reads and rewrites the stored version.
TEST(StartupFlow, TheSessionTypeFollowsTheStoredVersionAndTheDeviceIdsAreSent) {
    const auto home = apptest::casePath("session-type") / "home";
    struct Run {
        const char* storedBefore; // null: leave the store as the last run left it
        const char* sessionType;
    };
    // The order matters because the runs share one home. The first finds no version and is IN. The
    // second finds 3.0 and is UP. The third finds the current version that the second wrote and is
    // None.
    for (const Run run : {Run{nullptr, "IN"}, Run{"3.0", "UP"}, Run{nullptr, "None"}}) {
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile("android-phone"); // a device with its extension
        apptest::StartupWorld w(std::string("session-type-") + run.sessionType, options);
        // Set before start, in place of the world's own home, so that the stores carry over from
        // run to run.
        w.shellOptions.dataHome = home;
        if (std::string(run.sessionType) == "IN") fs::remove_all(home);
        if (run.storedBefore) {
            // The stores object lives only in this block, and flush puts the older version on disk
            // before the app opens the same folder.
            rt::LocalStores stores(home / "localstores");
            stores.store("analytics").set("gameVersion", run.storedBefore);
            stores.store("analytics").flush();
        }
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.runUntil([&] { return w.shell->preloader().connected(); })) << run.sessionType;
        const auto fields = w.shell->trackedFields("SESSION_DATA");
        ASSERT_TRUE(fields.is_object()) << run.sessionType;
        EXPECT_EQ(fields.value("session_type", ""), run.sessionType);
        const auto device = bingo::QORMobile::deviceInfo();
        const std::string vendor = device.value("identifierForVendor", "");
        EXPECT_FALSE(vendor.empty());
        auto& analytics = w.shell->platform().localStores().store("analytics");
        // The default is a JSON null, so a key that was never written cannot equal the expected
        // text.
        EXPECT_EQ(analytics.get("qorIDFV", nlohmann::json()), vendor);
        EXPECT_EQ(analytics.get("gameVersion", nlohmann::json()), bingo::Platform::getVersionNumber());
        // The defaults differ on purpose: a device without a token gives an empty text, while a
        // missing token_id gives a question mark and fails.
        EXPECT_EQ(fields.value("token_id", "?"), device.value("deviceToken", ""));
    }
}

TEST(StartupFlow, ABadServiceAddressStopsTheStartWithTheReason) {
    // The bad forms are a port above 65535, a port that is no number, an empty host, and too many
    // colon-separated parts. Each must make start return false and leave the reason in error.
    for (const char* address : {"127.0.0.1:99999", "127.0.0.1:x", ":47100", "127.0.0.1:47100:0", "a:1:2:3"}) {
        bingo::ShellOptions options;
        options.service = address;
        apptest::StartupWorld w("bad-service", options);
        EXPECT_FALSE(w.start()) << address;
        EXPECT_NE(w.error.find("--service wants HOST:PORT"), std::string::npos) << address << ": " << w.error;
    }
}

} // namespace

namespace {

class EveryDevice : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryDevice, ReachesTheLobbyWithItsOwnLayout) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w(std::string("device-") + GetParam(), options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NE(loadingScreen(), nullptr);
    const std::string profile = GetParam();
    // Only the retina tablet and the iphone5 have a design width of their own; ios-tablet is
    // expected at 960 like the phones.
    const double designWidth = profile == "ios-retina-tablet" ? 2048 : profile == "iphone5" ? 1136 : 960;
    EXPECT_DOUBLE_EQ(loadingScreen()->layout()->getChildByName("bg")->width(), designWidth) << "the device's layout";
    // The message guards against null because the loading screen may already be gone when a
    // failure is reported.
    EXPECT_TRUE(w.reachLobby()) << GetParam() << " at " << (loadingScreen() ? loadingScreen()->shownPercent() : "-");
}

INSTANTIATE_TEST_SUITE_P(StartupFlow, EveryDevice,
                         ::testing::Values("ios-phone", "iphone5", "ios-tablet", "ios-retina-tablet", "android-phone",
                                           "amazon"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Hyphens are not allowed in test names, so ios-retina-tablet becomes
                             // iosretinatablet. The names have to stay distinct without their
                             // hyphens.
                             std::string name = param.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
