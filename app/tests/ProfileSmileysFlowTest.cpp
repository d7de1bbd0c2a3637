// The profile's smileys tab in the running game: every smiley of the game
// data in two rows, the title counting the player's shop smileys; a coin
// smiley bought from its cell costs its price once, the grid shows it owned
// at the same scroll position, and it is kept over a restart; a premium
// smiley counts only once the service confirmed its order; short coins open
// the not-enough-money popup and change nothing.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "service/Save.h"
#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileTabSmileys.h"
#include "runtime/data/Crypto.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/NoMoney.h"

namespace {

// Plays one player through two game worlds in turn, the second started with the first one's
// options. The helpers build a signed-in web player, wait until session and save are at rest, open
// the profile on its smileys tab and find a smiley's cell. Clicks go to the cells' buy buttons,
// while coins are credited at the embedded service and reach the game through the coin mirror. The
// order matters: the failed purchase comes first, then the coin purchase, then the premium one,
// since each title and balance checked builds on the step before.
constexpr int kFrames = apptest::kRoundFrames;
const std::string kSiteSecret = "site-login-secret-of-the-smiley-tests";

// The login proof is the hex HMAC-SHA256 of the user id, keyed with the same secret the shell is
// given. The id in the parameters and the one signed must stay equal, so change both together.
bingo::ShellOptions options() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = kSiteSecret;
    o.pageParameters = {{"guest", "false"}, {"userId", "grinner4"},
                        {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "grinner4")}};
    return o;
}

// At rest means a connected session and no unsaved data. The economy and its session are tested
// for null first, as the wait may begin before they exist. Gives false if 900 frames are not
// enough.
bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900);
}

// Sends the click straight to the clip, with no pointer position involved. The cast is needed
// because callers may hold only a const view of the clip.
void click(const rt::DisplayObject& clip) {
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    const_cast<rt::DisplayObject&>(clip).dispatchEvent(e);
}

// The popup is built over several frames, so the tab is pressed only once it reports itself built.
// Null stands for any step that failed: no popup, not built in time, or no smileys tab after the
// press.
std::shared_ptr<profile::Profile> smileysTab(apptest::StartupWorld& w) {
    auto popup = w.shell->profile()->open();
    if (!popup || !w.runUntil([&] { return popup->built(); }, kFrames * 20)) return nullptr;
    popup->pressTab("smileysBtn");
    return popup->tabSmileys() ? popup : nullptr;
}

// Cell k is taken to show items[k], so the list must be at least as long as the grid; the test
// asserts equal counts before calling this. Returns -1 for a key not found.
int indexOf(const profile::ProfileTabSmileys& tab, const std::vector<profile::SmileyItem>& items, const std::string& key) {
    for (int k = 0; k < tab.countSmileys(); ++k)
        if (items[static_cast<std::size_t>(k)].key == key) return k;
    return -1;
}

TEST(ProfileSmileysFlow, SmileysAreBoughtFromTheirCellsOnceAndKeptOverARestart) {
    bingo::ShellOptions first;
    std::int64_t coinsAfter = 0;
    const std::string coinKey = "smiley_wink", premiumKey = "smiley_heart";
    {
        apptest::StartupWorld w("profile-smileys", options());
        ASSERT_TRUE(w.start() && w.reachLobby() && settled(w)) << w.error;
        // Copied after the start, so the second world gets the options this one actually ran with.
        first = w.shellOptions;
        auto& smilies = w.shell->economy()->smilies();
        const rt::XmlNode root = bingo::GameData::i()->data()->root();
        const std::vector<profile::SmileyItem> items = profile::smileyItems(root.child("smiliesFree"), root.child("smiliesShop"));
        const std::size_t shopCount = root.child("smiliesShop").children("smilie").size();
        // Two smileys are bought below, so with more than two in the shop the title's count stays
        // under its total.
        ASSERT_GT(shopCount, 2u);

        // Coins one short of the wink's 500.
        auto* service = w.shell->embeddedService();
        const std::string user = w.shell->login().connectionUserId();
        const std::int64_t start = w.shell->economy()->coins();
        ASSERT_LT(start, 499) << "the test needs a player below the price";
        // Tops the balance up to exactly 499: a player starting with 100 gets 399. The credit is
        // made at the service, so the mirror must update before the game sees it.
        service->vault().credit(user, 499 - start, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() == 499; }, 120));

        auto popup = smileysTab(w);
        ASSERT_NE(popup, nullptr);
        profile::ProfileTabSmileys* tab = popup->tabSmileys();
        ASSERT_EQ(tab->countSmileys(), static_cast<int>(items.size()));
        // The total counts shop smileys alone, although the grid shows the free ones as well.
        EXPECT_EQ(tab->title(), profile::localeText("IDS_TAVI_PROFILE_MYSMILYE") + " 0 / " + std::to_string(shopCount));
        const int wink = indexOf(*tab, items, coinKey);
        ASSERT_GE(wink, 0);
        const profile::SmiliesEntry* cell = tab->cell(wink);
        EXPECT_TRUE(cell->greyed());
        ASSERT_TRUE(cell->buyButton());
        EXPECT_TRUE(cell->buyButton()->content()->visible());
        EXPECT_EQ(cell->buyButton()->text(), std::optional<std::string>("Buy"));
        EXPECT_EQ(cell->buyButton()->value(), std::optional<std::string>("500"));

        click(*cell->buyButton()->content());
        // The condition is never true, so this simply lets 10 frames pass for the popup to open.
        w.runUntil([] { return false; }, 10);
        EXPECT_NE(apptest::popupOf<store::NoMoney>(), nullptr) << "the not-enough-money popup";
        EXPECT_EQ(smilies.count(coinKey), 0);
        EXPECT_EQ(w.shell->economy()->coins(), 499);
        // Taken away so that it does not stay over the profile during the purchases that follow.
        if (auto noMoney = apptest::popupOf<store::NoMoney>()) fw::UIManager::i()->removePopupScreen(noMoney);

        service->vault().credit(user, 1000, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        // 499 + 1000 = 1499, enough for the price of 500.
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() == 1499; }, 120));
        // Scrolled along; the rebuilt grid stays there.
        tab->panel()->target()->setX(-120);
        click(*tab->cell(wink)->buyButton()->content());
        // The tab object outlives the purchase, and the count is right without running a frame.
        // The cell is fetched anew below, because the grid was rebuilt and the earlier cell
        // pointer belongs to the old one.
        ASSERT_EQ(popup->tabSmileys(), tab);
        EXPECT_EQ(smilies.count(coinKey), 1);
        EXPECT_DOUBLE_EQ(tab->panel()->target()->x(), -120);
        const profile::SmiliesEntry* bought = tab->cell(wink);
        EXPECT_FALSE(bought->greyed());
        EXPECT_FALSE(bought->buyButton()->content()->visible());
        EXPECT_TRUE(profile::shown(bought->content().get(), "check"));
        EXPECT_EQ(bought->content()->currentFrameLabel(), "owned");
        auto holder = bought->content()->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->numChildren(), 1) << "the owned look shows the smiley's picture";
        EXPECT_EQ(tab->title(), profile::localeText("IDS_TAVI_PROFILE_MYSMILYE") + " 1 / " + std::to_string(shopCount));

        // A premium smiley: an order is started, nothing is counted until
        // the service confirmed it.
        const int heart = indexOf(*tab, items, premiumKey);
        ASSERT_GE(heart, 0);
        // A premium button carries the amount in its text and the currency in its value, whereas a
        // coin button has a plain "Buy" and the price as its value.
        EXPECT_EQ(tab->cell(heart)->buyButton()->text(), std::optional<std::string>("Buy 3"));
        EXPECT_EQ(tab->cell(heart)->buyButton()->value(), std::optional<std::string>("USD"));
        EXPECT_FALSE(profile::shown(tab->cell(heart)->buyButton()->content().get(), "coinIcon"));
        click(*tab->cell(heart)->buyButton()->content());
        EXPECT_EQ(smilies.count(premiumKey), 0);
        ASSERT_TRUE(w.runUntil([&] { return smilies.count(premiumKey) == 1; }, 600));
        ASSERT_TRUE(settled(w));
        // Brings in the service's balance before comparing: 1499 - 500 = 999. The premium order
        // leaves the coins alone.
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        coinsAfter = w.shell->economy()->coins();
        EXPECT_EQ(coinsAfter, 999) << "the wink's price, once";
        // Pressing the tab again shows the title with both purchases, so the tab is asked for
        // anew.
        popup->pressTab("smileysBtn");
        ASSERT_NE(popup->tabSmileys(), nullptr);
        EXPECT_EQ(popup->tabSmileys()->title(),
                  profile::localeText("IDS_TAVI_PROFILE_MYSMILYE") + " 2 / " + std::to_string(shopCount));
        popup->pressClose();
    }
    apptest::StartupWorld again("profile-smileys-2", options());
    // Must be set before the start. The first world has ended with its block by now, so the two
    // never run side by side.
    again.shellOptions = first;
    ASSERT_TRUE(again.start() && again.reachLobby() && settled(again)) << again.error;
    // Gives anything that arrives after the login 120 frames to show up, such as a purchase
    // counted twice or a second charge.
    again.runUntil([] { return false; }, 120);
    EXPECT_EQ(again.shell->economy()->smilies().count(coinKey), 1);
    EXPECT_EQ(again.shell->economy()->smilies().count(premiumKey), 1);
    EXPECT_EQ(again.shell->economy()->coins(), coinsAfter);
}

} // namespace
