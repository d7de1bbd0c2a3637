/*
 * Tests the guest popups on a test screen, with the gate's outward steps replaced by lambdas that
 * write to a log or hold their callbacks. A click makes the popup ask the gate to connect, which
 * stores the two answers; the test then calls connected or refused to play the login's reply.
 * After a successful reply the record is loaded and handed over and the startup continues, or the
 * switch to the social player runs. Popups open and close over frames, so the loop is advanced
 * before they are counted. The gate and Guest are shared between tests and are set up and reset
 * around each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/controls/CheckBox.h"
#include "framework/tests/display/ScreenFixture.h"
#include "framework/ui/Button.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStores.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

// The guest gate over a scripted login: each connect is held until the test
// answers it, and the record load fails as often as asked.
struct GuestPopups : fwtest::ScreenFixture {
    testing::FreshFolder folder{"svc_guest_popups"};
    std::unique_ptr<rt::LocalStores> stores;
    std::vector<std::string> log;
    // One entry for each connect, so its size counts login attempts. An empty name is a login
    // through the social network.
    std::vector<std::string> guestNames;
    // These belong to the latest connect; a new one replaces them.
    std::function<void()> connected;
    std::function<void(const std::string&)> refused;
    // Counts down with each load and may go below zero, from where loads succeed. Set to 2, it
    // gives two failures and then a record.
    int loadFailures = 0;
    std::optional<nlohmann::json> handed;

    void SetUp() override {
        // The base fixture goes first, as the loop, the library loading and the popup manager come
        // from it.
        fwtest::ScreenFixture::SetUp();
        stores = std::make_unique<rt::LocalStores>(folder.path);
        Guest::init(*stores);
        std::ifstream in(std::string(BINGO_DATA_DIR) + "/swf/upsell/library.xml");
        std::stringstream xml;
        xml << in.rdbuf();
        loadLibrary("upsell", xml.str());
        auto& g = guestGate();
        g = GuestGate{};
        g.loop = &loop;
        g.showLoading = [this] { log.push_back("loading"); };
        g.hideLoading = [this] { log.push_back("hideLoading"); };
        g.markUpsell = [this] { log.push_back("upsell"); };
        g.connect = [this](const rt::Lifetime& owner, std::function<void()> ok,
                           std::function<void(const std::string&)> err, const std::string& name) {
            guestNames.push_back(name);
            // The guard ties each answer to the owner the popup passed in, so that choice decides
            // whether a late answer still arrives. The upsell test depends on it when it drops its
            // popup before answering.
            connected = owner.guard(std::move(ok));
            refused = owner.guard(std::move(err));
        };
        g.loadOwnRecord = [this](const rt::Lifetime&, std::function<void(std::optional<nlohmann::json>)> loaded,
                                 std::function<void()> failed) {
            log.push_back("load");
            if (loadFailures-- > 0) failed();
            else loaded(nlohmann::json{{"coins", 5}});
        };
        g.handOver = [this](const nlohmann::json& data) { handed = data; };
        g.continueStartup = [this] { log.push_back("continue"); };
        g.text = [](const std::string& id) { return id == "IDS_TAVI_TYPE_GUEST" ? "Type your name" : id; };
        g.isBadWord = [](const std::string& n) { return n.find("rude") != std::string::npos; };
        g.contentRequest = [this](const std::string& p) { log.push_back(p); };
    }
    void TearDown() override {
        // The gate's lambdas capture this fixture, so they are removed before it is torn down.
        // Guest is closed while its store still exists.
        guestGate() = GuestGate{};
        Guest::close();
        fwtest::ScreenFixture::TearDown();
    }
    static void click(const std::shared_ptr<fw::Button>& button) {
        // A failed assertion here leaves just this helper; the calling test runs on.
        ASSERT_NE(button, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        // The event goes straight to the button's clip, so its place on the stage plays no part.
        button->clip()->dispatchEvent(event);
    }
    // The list may be null, which counts as no popups.
    std::size_t popups() const { return manager->popupScreens() ? manager->popupScreens()->size() : 0; }
    int count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

TEST_F(GuestPopups, GuestPlayConnectsLoadsUntilItHasTheRecordAndHandsItOver) {
    auto popup = GuestPlay::show();
    ASSERT_NE(popup, nullptr);
    // Without a close button the player has to choose one of the two ways on.
    EXPECT_EQ(popup->content()->getChildByName("closeBtn"), nullptr);
    click(popup->m_fbConnetBtn);
    EXPECT_FALSE(popup->m_fbConnetBtn->enabled());
    EXPECT_FALSE(popup->m_notNowBtn->enabled());
    EXPECT_EQ(guestNames, std::vector<std::string>{""}) << "a social-network login";
    EXPECT_EQ(count("upsell"), 1);
    // Set before the login is answered, because the answer is what starts the loading. Two
    // failures and one success make the three loads below.
    loadFailures = 2;
    connected();
    EXPECT_EQ(count("load"), 3) << "a failed load is started again";
    ASSERT_TRUE(handed);
    // The fake record holds just coins, so this flag was added on the way to the handover.
    EXPECT_EQ((*handed)["loadedFBManager"], true);
    EXPECT_EQ((*handed)["coins"], 5);
    EXPECT_EQ(count("continue"), 1);
    loop.advanceFrames(2);
    EXPECT_EQ(popups(), 0u);
}

TEST_F(GuestPopups, GuestPlayReenablesAfterTenSecondsOrAnErrorAndRetriesACancelOnIos) {
    auto popup = GuestPlay::show();
    click(popup->m_fbConnetBtn);
    // 9,900 ms and then 200 more put the two checks on either side of the ten seconds.
    loop.advanceMs(9900);
    EXPECT_FALSE(popup->m_fbConnetBtn->enabled());
    loop.advanceMs(200);
    EXPECT_TRUE(popup->m_fbConnetBtn->enabled());

    guestGate().ios = true;
    click(popup->m_fbConnetBtn);
    refused("cancel");
    // The three attempts are the first click, the click after the timeout and the restart that
    // follows the cancel.
    EXPECT_EQ(guestNames.size(), 3u) << "iOS starts the login again at once";
    // A refusal other than "cancel" starts no new login, even on iOS, and gives the buttons back.
    refused("failed");
    EXPECT_TRUE(popup->m_notNowBtn->enabled());
    EXPECT_EQ(guestNames.size(), 3u);
}

TEST_F(GuestPopups, NotNowOpensGuestLogin) {
    auto popup = GuestPlay::show();
    click(popup->m_notNowBtn);
    loop.advanceFrames(2);
    // One popup, not two: the first has closed and the guest login has taken its place.
    ASSERT_EQ(popups(), 1u);
    EXPECT_STREQ(manager->popupScreens()->front()->className(), "GuestLogin");
    EXPECT_EQ(count("facebook_notnow"), 1);
}

TEST_F(GuestPopups, GuestLoginRefusesBadNamesForThreeSecondsThenPlays) {
    auto popup = GuestLogin::show();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_guestTxt, nullptr);
    EXPECT_EQ(popup->m_guestTxt->text(), "Type your name");
    EXPECT_TRUE(popup->m_female->isChecked());
    EXPECT_FALSE(popup->shownError());

    // The field still shows the prompt, which does not count as a name.
    click(popup->m_playBtn);
    EXPECT_EQ(popup->shownError(), "Type a correct username");
    loop.advanceMs(3100);
    EXPECT_FALSE(popup->shownError());

    popup->m_guestTxt->setText("rude guy");
    click(popup->m_playBtn);
    EXPECT_EQ(popup->shownError(), "Type a valid username");
    // Neither refused name got as far as a connect.
    EXPECT_TRUE(guestNames.empty());

    popup->m_guestTxt->setText("Lou");
    popup->m_male->check();
    EXPECT_FALSE(popup->m_female->isChecked()) << "one gender at a time";
    click(popup->m_playBtn);
    EXPECT_EQ(guestNames, std::vector<std::string>{"Lou"});
    // Name and gender are already stored while the login is still unanswered.
    EXPECT_EQ(Guest::name(), "Lou");
    EXPECT_EQ(Guest::gender(), "Male");
    EXPECT_FALSE(popup->m_playBtn->enabled());

    refused("failed");
    EXPECT_EQ(popup->shownError(), "Connection problem");
    EXPECT_TRUE(popup->m_playBtn->enabled());
    // Well past the three seconds after which a name error disappears.
    loop.advanceMs(5000);
    EXPECT_EQ(popup->shownError(), "Connection problem") << "a connection problem stays up";

    click(popup->m_playBtn);
    connected();
    ASSERT_TRUE(handed);
    EXPECT_EQ(count("continue"), 1);
    EXPECT_EQ(popups(), 1u) << "the start-up closes it";
}

TEST_F(GuestPopups, GuestLoginConnectGoesThroughTheSocialNetwork) {
    auto popup = GuestLogin::show();
    click(popup->m_fbConnetBtn);
    EXPECT_EQ(guestNames, std::vector<std::string>{""});
    EXPECT_EQ(count("upsell"), 1);
    // Going through the social network stores no guest name on this device.
    EXPECT_FALSE(Guest::name());
}

TEST_F(GuestPopups, UpsellConnectClosesEveryPopupAndSwitchesInTheBackground) {
    auto& g = guestGate();
    g.inRoom = [] { return true; };
    g.leaveRoom = [this] { log.push_back("leaveRoom"); };
    g.disconnectSession = [this] { log.push_back("disconnect"); };
    g.switchToSocialPlayer = [this] { log.push_back("switch"); };
    g.showTopBarButtons = [this] { log.push_back("topBar"); };
    // The merging flag is static, so the test starts it from a known value and puts it back at the
    // end.
    UpSell::setMerging(false);
    // A second popup, so that closing applies to more than the one that was clicked.
    auto other = UpsellFacebook::show();
    auto popup = GuestGift::show();
    ASSERT_NE(popup, nullptr);
    manager->addPopUpScreen(popup);
    loop.advanceFrames(2);
    click(popup->m_fbConnetBtn);
    loop.advanceFrames(2);
    EXPECT_EQ(popups(), 0u) << "every popup closes, this one included";
    EXPECT_TRUE(UpSell::isMerging());
    // The whole log is compared, which checks the order and also that no other step ran.
    EXPECT_EQ(log, (std::vector<std::string>{"hideLoading", "leaveRoom", "loading", "upsell", "disconnect"}));
    EXPECT_EQ(guestNames, std::vector<std::string>{""});
    refused("failed");
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "topBar");
    EXPECT_EQ(log.back(), "hideLoading") << "the guest plays on: the overlay goes";
    EXPECT_FALSE(UpSell::isMerging());
    // Gives up the test's own hold on the popup. The answer kept from the connect must still reach
    // the gate, so it cannot be tied to the popup's lifetime.
    popup.reset();
    connected();
    EXPECT_EQ(log.back(), "switch") << "the switch outlives its popup";
    UpSell::setMerging(false);
}

TEST_F(GuestPopups, GuestSharedStaysOpenRetriesACancelAndItsCloseCallsBack) {
    auto& g = guestGate();
    g.leaveRoom = [this] { log.push_back("leaveRoom"); };
    int callbacks = 0;
    auto popup = GuestShared::show([&] { ++callbacks; });
    manager->addPopUpScreen(popup);
    loop.advanceFrames(2);
    click(popup->m_fbConnetBtn);
    EXPECT_EQ(popups(), 1u);
    EXPECT_EQ(count("leaveRoom"), 1);
    // The ios flag is not set here, so this popup repeats a cancelled login without it, unlike
    // GuestPlay.
    refused("cancel");
    EXPECT_EQ(guestNames.size(), 2u) << "a cancel while open connects again";
    refused("failed");
    EXPECT_TRUE(popup->m_closeBtn->enabled());
    click(popup->m_closeBtn);
    loop.advanceFrames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(popups(), 0u);
}

TEST_F(GuestPopups, RegisterStoresTheGuestFirstOnEveryButtonAndHidesSignInOnThePortal) {
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/ingameUI/library.xml");
    std::stringstream xml;
    xml << in.rdbuf();
    // The register popup comes from this second library, which has to be loaded before show.
    loadLibrary("ingameUI", xml.str());
    auto& g = guestGate();
    g.saveGuest = [this] { log.push_back("saveGuest"); };
    g.registerWeb = [this] { log.push_back("registerWeb"); };
    g.registerFacebook = [this] { log.push_back("registerFacebook"); };
    g.restartLobby = [this] { log.push_back("lobby"); };
    auto popup = Register::show("coins");
    ASSERT_NE(popup, nullptr);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(popup->content());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentLabel(), "coins");
    click(popup->m_signUpBtn);
    click(popup->m_signInBtn);
    click(popup->m_closeBtn);
    loop.advanceFrames(2);
    // Each button's own step has a saveGuest directly before it, so the guest's state is stored
    // before the flow moves on. Closing counts as a choice too and restarts the lobby.
    EXPECT_EQ(log, (std::vector<std::string>{"saveGuest", "registerWeb", "saveGuest", "registerFacebook", "saveGuest",
                                             "lobby"}));
    EXPECT_EQ(popups(), 0u);

    // On the portal the same reason leads to a different frame label, and the sign-in button is
    // absent rather than disabled.
    g.portava = true;
    auto portal = Register::show("tickets");
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(portal->content())->currentLabel(), "tickets_new");
    EXPECT_EQ(portal->m_signInBtn, nullptr);
}

TEST_F(GuestPopups, UpsellFacebookShowingFollowsThePopup) {
    auto popup = UpsellFacebook::show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UpsellFacebook::showing());
    click(popup->m_continueBtn);
    loop.advanceFrames(2);
    EXPECT_EQ(popups(), 0u);
    EXPECT_FALSE(UpsellFacebook::showing());

    // Replaces the library with an empty one, so the popup cannot be built. Show must then return
    // null without leaving showing() stuck at true.
    loadLibrary("upsell", R"(<library name="upsell"></library>)");
    EXPECT_EQ(UpsellFacebook::show(), nullptr);
    EXPECT_FALSE(UpsellFacebook::showing());
}

} // namespace
} // namespace svc
