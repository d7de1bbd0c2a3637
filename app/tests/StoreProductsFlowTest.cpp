// The device store's product list in the running game, headless on the
// virtual clock: once the offers are known the game registers every product
// it may sell there, the running starter pack's, the sale campaign's pack and
// the bootstrap's promotion items among them, each once, behind the store
// identifier. The device store knows each of them, and a sale's pack sold
// under a promotion item is bought there and paid by the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CampaignFiles.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "app/campaigns/ShellCampaigns.h"
#include "lobby/Notices.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "store/PromotionPackScreen.h"
#include "service/Save.h"
#include "service/Session.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;

// The shipped sale campaign as the lobby's first campaign, selling the pack
// "sale_120" under the store suffix "sale120".
fs::path productsSaleCampaigns(const fs::path& folder) {
    const auto at = apptest::campaignFolder(folder);
    nlohmann::json sale = apptest::shippedSaleCampaign("device-sale");
    sale["data"] = {{"id", "sale_120"}, {"tickets", 120}, {"price", 4.99}, {"itemIOS", "sale120"},
                    {"main_button_text", "120 tickets!"}};
    std::ofstream(at / "campaigns.json") << nlohmann::json{{"triggers", {{"GAME_LOAD", {sale}}}}}.dump();
    return at / "campaigns.json";
}

bingo::ShellOptions productsPhone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

TEST(StoreProductsFlow, TheOffersAndThePromotionItemsAreRegisteredWithTheDeviceStoreOnce) {
    apptest::StartupWorld w("store-products", productsPhone());
    w.shellOptions.campaignFile = productsSaleCampaigns(w.folder);
    w.starterPackOffer = true;
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    auto& deviceStore = w.shell->platform().store();
    ASSERT_TRUE(w.runUntil([&] { return !deviceStore.registeredProducts().empty(); }, 1500))
        << "the store's products are registered once the offers are known";
    const std::vector<std::string> ids = deviceStore.registeredProducts();
    const auto count = [&ids](const std::string& id) { return std::count(ids.begin(), ids.end(), id); };
    const std::string prefix = "com.bingo.client.";
    for (const std::string id : {"starter_pack_1", "sale120", "promo_coins_1", "promo_tickets_1", "promo_powerups_1",
                                 "extra_Round_Tourney", "coin_bundle_1", "tickets_pack_1"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count(prefix + id), 1);
    }
    // The coin packs first, then the first five ticket packs from the fifth to the first.
    EXPECT_EQ(ids.front(), prefix + "coin_bundle_1");
    const auto tickets5 = std::find(ids.begin(), ids.end(), prefix + "tickets_pack_4");
    const auto tickets1 = std::find(ids.begin(), ids.end(), prefix + "tickets_pack_1");
    EXPECT_LT(tickets5, tickets1);
    EXPECT_LT(tickets1, std::find(ids.begin(), ids.end(), prefix + "starter_pack_1"));

    // Registered once per run, however often the promotions start again.
    w.shell->offers()->startPromotions();
    w.runUntil([] { return false; }, 120);
    EXPECT_EQ(deviceStore.registeredProducts().size(), ids.size());
    // The device store knows every product the game registered.
    for (const std::string& id : ids) EXPECT_TRUE(deviceStore.product(id)) << id << " is unknown to the device store";
}

// The shipped out-of-tickets sale sells its pack under the promotion item
// "promo_tickets_1": on a phone its buy goes through the device store's
// payment sheet, and the pack's tickets come, as the service paid them for
// the receipt (its stored record holds them).
TEST(StoreProductsFlow, ASalesPackBoughtInTheDeviceStoreIsPaidByTheService) {
    apptest::StartupWorld w("store-products-sale", productsPhone());
    const auto at = apptest::campaignFolder(w.folder);
    // The shipped sale alone, as the data folder holds it.
    std::ifstream shipped(fs::path(BINGO_DATA_DIR) / "crm" / "campaigns.json");
    const nlohmann::json sale = nlohmann::json::parse(shipped)["triggers"]["OUT_OF_TICKETS"];
    std::ofstream(at / "campaigns.json") << nlohmann::json{{"triggers", {{"OUT_OF_TICKETS", sale}}}}.dump();
    w.shellOptions.campaignFile = at / "campaigns.json";
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    const auto settled = [&w] {
        return w.runUntil([&] {
            auto* economy = w.shell->economy();
            return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
        }, 900);
    };
    ASSERT_TRUE(settled());
    auto& deviceStore = w.shell->platform().store();
    ASSERT_TRUE(w.runUntil([&] { return !deviceStore.registeredProducts().empty(); }, 1500));
    const std::string product = "com.bingo.client.promo_tickets_1";
    ASSERT_TRUE(deviceStore.product(product)) << "the promotion item is a product of the device store";
    EXPECT_EQ(deviceStore.product(product)->price, "$1.99") << "at the price its sale sells it";

    // Past the starter pack's first session, which holds the campaigns back.
    ASSERT_TRUE(w.runUntil([&] { return w.shell->offers()->starterPack().initialised(); }, 600));
    w.shell->offers()->starterPack().setSessions(11);
    auto& campaigns = *w.shell->campaigns();
    ASSERT_TRUE(w.runUntil([&] { return campaigns.glue().isInitializated(); }, 600));
    campaigns.loadCRMPopup("OUT_OF_TICKETS", false);
    const auto popups = [&w] { return w.shell->offers()->promotionPopup(); };
    ASSERT_TRUE(w.runUntil([&] { return popups() && popups()->openPopup(); }, 600)) << "the sale opens";
    const std::int64_t tickets = w.shell->economy()->tickets();
    const std::int64_t stored = w.storedTickets();
    ASSERT_TRUE(popups()->openPopup()->clickButton("buy"));
    auto& sheet = w.shell->platform().paySheet();
    ASSERT_TRUE(w.runUntil([&] { return sheet.showing(); }, 60)) << "the device store asks the player";
    rt::TestDriver driver(w.shell->stage());
    EXPECT_EQ(driver.text("storePaySheet/panel/sheetProduct"), "50 tickets");
    ASSERT_TRUE(driver.click("storePaySheet/panel/payBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return deviceStore.queue().empty(); }, 600)) << "the purchase is acknowledged";
    ASSERT_TRUE(settled());
    EXPECT_EQ(w.shell->economy()->tickets() - tickets, 50);
    EXPECT_EQ(w.storedTickets() - stored, 50) << "the service took the pack's tickets into the player's record";
    const nlohmann::json packs = w.shell->save()->getAttribute("promotionPacks", nlohmann::json());
    EXPECT_EQ(packs.value("promo_tickets_50", 0), 1) << "the pack is marked bought";
    for (const auto& p : *fw::UIManager::i()->popupScreens())
        EXPECT_FALSE(std::dynamic_pointer_cast<lobby::WaitingServer>(p)) << "the wait ends";
}

} // namespace
