// A premium smiley on a phone, headless: the device store does not sell it,
// so the smiley shop buys it through the social network's pay dialog of the
// device, as the web does; the service's order is paid, its unit taken once,
// and the smiley is the player's (the profile's and the chat's lists show
// the owned ones).
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "runtime/testdriver/TestDriver.h"
#include "economy/Smilies.h"
#include "framework/screens/UIManager.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/Purchases.h"

namespace {

constexpr const char* kHeart = "smiley_heart";  // premium in the game data, no store product

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

TEST(DeviceSmileyFlow, APremiumSmileyIsPaidInTheDevicesPayDialogOnce) {
    apptest::StartupWorld w("device-premium-smiley", phone());
    w.passGate = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    ASSERT_TRUE(w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900));
    auto& smilies = w.shell->economy()->smilies();
    ASSERT_TRUE(smilies.getItem(kHeart).premium);
    ASSERT_EQ(smilies.count(kHeart), 0);

    // The smiley shop (the store's smileys button opens it on a device):
    // the premium ones first, the heart in the first cell.
    ASSERT_NE(w.shell->store()->openSmileyShop(), nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("item_1/buyBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return smilies.count(kHeart) == 1; }, 600)) << "paid in the device's pay dialog";
    w.runUntil([] { return false; }, 48);
    EXPECT_EQ(smilies.count(kHeart), 1) << "granted once";
    const nlohmann::json pending = w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array());
    EXPECT_TRUE(pending.empty()) << pending.dump();
    auto* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->vault().state(w.shell->login().connectionUserId()).items.empty()) << "its unit was taken";

    ASSERT_TRUE(w.runUntil([&] { return !driver.find("item_1/buyBtn")->visible(); }, 30)) << "owned: no buy button";
    EXPECT_TRUE(driver.find("item_1/check")->visible());
    EXPECT_TRUE(driver.screenshot((w.folder / "device_smiley_shop.png").string()));
}

} // namespace
