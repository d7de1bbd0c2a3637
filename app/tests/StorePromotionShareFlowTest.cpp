// The store promotion's thank-you popup on the Amazon build, for a player
// connected through the social network: its share button posts the
// promotion to the player's feed before the coins come.
#include <gtest/gtest.h>

#include "GiftUpsellConnect.h"
#include "StartupWorld.h"
#include "app/Main.h"
#include "framework/screens/UIManager.h"
#include "lobby/EntryChain.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "store/PromotionScreen.h"

namespace {

constexpr int kShareFps = 24;

TEST(StorePromotionShareFlow, AConnectedPlayersShareGoesToTheirFeed) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("amazon");
    apptest::StartupWorld w("store-promotion-share", o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    // The condition is never true, so this simply lets the whole span pass, 24 * 3 = 72 steps. Its
    // result is ignored for the same reason.
    w.runUntil([] { return false; }, kShareFps * 3);
    fw::UIManager::i()->removeAllPopupScreens();
    auto& platform = w.shell->platform();
    // The login's answer is set up before the connection is started below. The id "7101" comes
    // back in two forms: as "fb7101" in the login's user id, and bare in the network's posts.
    apptest::scriptSocialLogin(platform, "7101", "Ida Social", "Ida");
    ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kShareFps * 5));
    ASSERT_TRUE(w.runUntil([&] {
        // The user id alone is not enough: the merge must also be over and the loading overlay
        // gone. `game()` is checked first because it may be null.
        return w.shell->login().connectionUserId() == "fb7101" && !svc::UpSell::isMerging() &&
               !(bingo::Main::game() && bingo::Main::game()->loadingOverlay().showing());
    }, kShareFps * 120));
    ASSERT_TRUE(w.shell->login().fbConneted());
    w.runUntil([] { return false; }, kShareFps);
    fw::UIManager::i()->removeAllPopupScreens();

    const standin::MemorySocialNetwork& network = platform.socialNetwork();
    // Counts afresh on each call, through a reference to the network, and takes only this player's
    // feed posts.
    const auto feedPosts = [&] {
        std::size_t n = 0;
        for (const auto& post : network.posts())
            if (post.kind == "feed" && post.userId == "7101") ++n;
        return n;
    };
    // Taken before the popup opens, so only a post made afterwards can satisfy the wait for a
    // higher count.
    const std::size_t before = feedPosts();
    w.shell->entryChain()->hooks().openStorePromotion("FREE COINS!", 800);
    auto popup = apptest::popupOf<store::PromotionScreen>();
    ASSERT_NE(popup, nullptr);
    popup->clicked("shareBtn");
    EXPECT_TRUE(w.runUntil([&] { return feedPosts() > before; }, kShareFps * 10)) << "the promotion reached the feed";
    // The test sends no close click, so the popup has to leave by itself after the share, within
    // 24 * 12 = 288 steps.
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<store::PromotionScreen>() == nullptr; }, kShareFps * 12));
}

} // namespace
