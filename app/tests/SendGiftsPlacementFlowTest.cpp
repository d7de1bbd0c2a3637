// The send-gifts popup's ads placement requests per device, opened from the
// message centre's tab by a phone player connected through the social network.
#include <gtest/gtest.h>

#include <string>

#include "GiftUpsellConnect.h"
#include "PlacementRequests.h"
#include "StartupWorld.h"
#include "app/StartupShell.h"
#include "framework/screens/UIManager.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestMerge.h"
#include "service/Session.h"
#include "app/economy/ShellEconomy.h"
#include "social/screens/Inbox.h"
#include "social/screens/SelectGift.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::PlacementRequests;
using apptest::popupOf;

// On devices other than the Amazon one the send-gifts popup, opened from the
// message centre's tab, asks for its ads placement as it opens and again as
// it closes.
TEST(SocialScreensFlow, TheSendGiftsPopupAsksForItsPlacementAsItOpensOnDevicesButTheAmazonOne) {
    struct Case {
        const char* profile;
        int opening, closing;
    };
    for (const Case& c : {Case{"android-phone", 1, 1}, Case{"amazon", 0, 0}}) {
        SCOPED_TRACE(c.profile);
        PlacementRequests placements("close_sendgifts");
        const int& asked = placements.count;
        {
            bingo::ShellOptions options;
            options.profile = *standin::findHostProfile(c.profile);
            apptest::StartupWorld w(std::string("send-gifts-placement-") + c.profile, options);
            ASSERT_TRUE(w.start()) << w.error;
            ASSERT_TRUE(w.reachLobby());
            w.loop.advanceMs(3000);
            fw::UIManager::i()->removeAllPopupScreens();
            // A device guest's mail button asks it to connect first: it connects, once its start has settled.
            const auto settled = [&w] {
                auto* economy = w.shell->economy();
                return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
            };
            ASSERT_TRUE(w.runUntil(settled, 3600));
            fw::UIManager::i()->removeAllPopupScreens();
            apptest::scriptSocialLogin(w.shell->platform(), "7001", "Mae Social", "Mae");
            ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w));
            ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == "fb7001" && !svc::UpSell::isMerging(); }, 3600));
            ASSERT_TRUE(w.runUntil(settled, 3600));
            rt::TestDriver driver(w.shell->stage());
            w.loop.advanceMs(3000);
            fw::UIManager::i()->removeAllPopupScreens();
            ASSERT_TRUE(w.shell->login().fbConneted());
            ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
            ASSERT_TRUE(w.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 60));
            ASSERT_TRUE(driver.click("tabSendGifts")) << driver.lastError();
            ASSERT_NE(popupOf<social::SelectGift>(), nullptr);
            EXPECT_EQ(asked, c.opening) << "on opening";
            popupOf<social::SelectGift>()->pressClose();
            EXPECT_EQ(popupOf<social::SelectGift>(), nullptr);
            EXPECT_EQ(asked, c.opening + c.closing) << "on closing";
        }
    }
}

}  // namespace
