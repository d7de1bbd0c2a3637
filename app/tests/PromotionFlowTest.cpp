// A promotion pack in the running game, headless on the virtual clock
// against the embedded service and the campaign service on loopback: a sale
// campaign's pack is offered in the lobby with its countdown, stands behind
// the top bar's offer, is bought on the standalone page once (its tickets
// granted and the pack marked bought), and an offer left unbought is
// withdrawn once its countdown has run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "CampaignFiles.h"
#include "StartupWorld.h"
#include "app/store/PaymentDesk.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "crm/CampaignPopupScreen.h"
#include "framework/console/CoolConsole.h"
#include "runtime/data/Crypto.h"
#include "service/Save.h"
#include "service/Session.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "store/PromotionScreen.h"
#include "framework/screens/UIManager.h"
#include "lobby/EntryChain.h"

namespace {

namespace fs = std::filesystem;

const std::string kSiteSecret = "site-login-secret-of-the-promotion-tests";

// The shipped sale campaign as the GAME_LOAD campaign of promotion_990,
// with a countdown of the given seconds (without its ticket count when asked),
// held for the given trigger.
fs::path writeCampaigns(const fs::path& folder, int seconds, bool tickets, const std::string& trigger) {
    const auto at = apptest::campaignFolder(folder);
    nlohmann::json sale = apptest::shippedSaleCampaign("flow-sale");
    sale["data"] = {{"id", "promotion_990"}, {"tickets", 150}, {"price", 9.9}, {"itemIOS", "promotion_990"},
                    {"main_button_text", "150 tickets!"}, {"main_button_image", "sale150"}};
    if (!tickets) sale["data"].erase("tickets");
    for (auto& part : sale["popup"]["assets"])
        if (part.value("type", "") == "timer") part["time"] = seconds;
    std::ofstream(at / "campaigns.json") << nlohmann::json{{"triggers", {{trigger, {sale}}}}}.dump();
    return at / "campaigns.json";
}

struct World {
    World(const std::string& name, int seconds, bool tickets = true, const std::string& trigger = "GAME_LOAD")
        : w(name, options()) {
        w.shellOptions.campaignFile = writeCampaigns(w.folder, seconds, tickets, trigger);
        w.passGate = false;
    }
    static bingo::ShellOptions options() {
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile("web");
        o.siteLoginSecret = kSiteSecret;
        o.pageParameters = {{"guest", "false"}, {"userId", "buyer9"},
                            {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "buyer9")}};
        return o;
    }
    bool settled() {
        return w.runUntil([&] {
            auto* economy = w.shell->economy();
            return economy && economy->session() && economy->session()->connected() &&
                   economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
        }, 900);
    }
    // In the lobby as a returning player, past the starter pack's offer.
    bool toLobby() {
        if (!w.start() || !w.reachLobby() || !settled()) return false;
        if (!w.runUntil([&] { return w.shell->offers() && w.shell->offers()->starterPack().initialised(); }, 600))
            return false;
        w.shell->offers()->starterPack().setSessions(11);
        return true;
    }
    store::PromotionPackScreen* popups() { return w.shell->offers()->promotionPopup(); }
    bool popupOpen() { return popups() && popups()->openPopup() != nullptr; }
    apptest::StartupWorld w;
};

TEST(PromotionFlow, ASaleCampaignIsOfferedWithItsCountdownAndBoughtOnce) {
    World web("promotion-buy", 600);
    ASSERT_TRUE(web.toLobby()) << web.w.error;
    ASSERT_TRUE(web.w.runUntil([&] { return web.popupOpen(); }, 1500)) << "the lobby opens the sale's popup";
    EXPECT_EQ(web.popups()->source(), "initial_offer");
    auto offer = web.w.shell->offers()->currentOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->label, "150 tickets!");
    ASSERT_TRUE(offer->secondsLeft);
    EXPECT_GT(*offer->secondsLeft, 500);
    EXPECT_LE(*offer->secondsLeft, 600);
    EXPECT_EQ(offer->picture, "content/promo/sale150") << "the button's pictures come from the promotions' folder";

    // The operator prices the pack in the service's table, as the campaign sells it.
    gs::DbObject price;
    price.set("PriceCents", 990.0);
    web.w.shell->embeddedService()->objects().create("PayVaultItems", "promotion_990", std::move(price));
    web.w.shell->console()->sayCommand("payAnswer completed");
    const std::int64_t tickets = web.w.shell->economy()->tickets();
    ASSERT_TRUE(web.popups()->openPopup()->clickButton("buy"));
    auto& page = web.w.shell->platform().page();
    ASSERT_TRUE(web.w.runUntil([&] { return page.callCount("purchaseItem") == 1; }, 300));
    ASSERT_TRUE(web.w.runUntil([&] { return web.w.shell->store()->purchases().pendingOrder().empty(); }, 300));
    ASSERT_TRUE(web.settled());
    ASSERT_TRUE(web.w.runUntil([&] { return !web.popupOpen(); }, 60)) << "the popup closes after the sale";
    EXPECT_EQ(web.w.shell->economy()->tickets() - tickets, 150);
    const nlohmann::json packs = web.w.shell->save()->getAttribute("promotionPacks", nlohmann::json());
    EXPECT_EQ(packs.value("promotion_990", 0), 1);
    EXPECT_EQ(packs.value("firstShow", true), false);
    EXPECT_FALSE(web.w.shell->offers()->currentOffer()) << "a bought pack is not offered again";
    EXPECT_EQ(web.w.shell->offers()->vips().buys().size(), 1u);
}

// A sale held for another trigger, asked for through the campaign popups
// (as the out-of-tickets offer is), opens as the promotion's popup, whose
// "buy" starts the pack's payment.
TEST(PromotionFlow, ASaleOfAnotherTriggerOpensAsThePromotionsPopupAndItsBuyPays) {
    World web("promotion-other-trigger", 600, true, "OUT_OF_TICKETS");
    ASSERT_TRUE(web.toLobby()) << web.w.error;
    auto& campaigns = *web.w.shell->campaigns();
    ASSERT_TRUE(web.w.runUntil([&] { return campaigns.glue().isInitializated(); }, 600));
    campaigns.loadCRMPopup("OUT_OF_TICKETS", false);
    ASSERT_TRUE(web.w.runUntil([&] { return web.popupOpen(); }, 600)) << "the sale opens as the promotion's popup";
    EXPECT_FALSE(campaigns.popup() && !campaigns.popup()->closed());

    gs::DbObject price;
    price.set("PriceCents", 990.0);
    web.w.shell->embeddedService()->objects().create("PayVaultItems", "promotion_990", std::move(price));
    web.w.shell->console()->sayCommand("payAnswer completed");
    ASSERT_TRUE(web.popups()->openPopup()->clickButton("buy"));
    auto& page = web.w.shell->platform().page();
    EXPECT_TRUE(web.w.runUntil([&] { return page.callCount("purchaseItem") == 1; }, 300)) << "the pack's payment starts";
}

// A sale whose campaign names no ticket count still shows its popup and
// button; its buy button starts no payment.
TEST(PromotionFlow, ASaleWithoutTicketsIsShownButCannotBeBought) {
    World web("promotion-no-tickets", 600, false);
    ASSERT_TRUE(web.toLobby()) << web.w.error;
    ASSERT_TRUE(web.w.runUntil([&] { return web.popupOpen(); }, 1500)) << "the lobby opens the sale's popup";
    auto offer = web.w.shell->offers()->currentOffer();
    ASSERT_TRUE(offer) << "the top bar offers the sale";
    EXPECT_EQ(offer->label, "150 tickets!");
    const std::int64_t tickets = web.w.shell->economy()->tickets();
    ASSERT_TRUE(web.popups()->openPopup()->clickButton("buy"));
    web.w.runUntil([] { return false; }, 120);
    EXPECT_EQ(web.w.shell->platform().page().callCount("purchaseItem"), 0);
    EXPECT_TRUE(web.w.shell->store()->purchases().pendingOrder().empty());
    EXPECT_EQ(web.w.shell->economy()->tickets(), tickets);
    EXPECT_TRUE(web.popupOpen()) << "the popup stays for its close button";
}

// The button picture's name is downloaded: it stays a file of the promotions' folder.
TEST(PromotionFlow, AButtonPictureNameLeavingThePromotionsFolderIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"sale150", "content/promo/sale150"}, {"winter/sale", "content/promo/winter/sale"},
        {"../secret", ""}, {"%2e%2e/secret", ""}, {"/etc/passwd", ""}, {"", ""}, {"a\\b", ""},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(bingo::ShellOffers::promotionPicture(name), path) << name;
}

TEST(PromotionFlow, AnUnboughtOfferIsWithdrawnWhenItsCountdownRunsOut) {
    World web("promotion-expiry", 20);
    ASSERT_TRUE(web.toLobby()) << web.w.error;
    ASSERT_TRUE(web.w.runUntil([&] { return web.popupOpen(); }, 1500));
    ASSERT_TRUE(web.popups()->openPopup()->clickButton("close"));
    ASSERT_TRUE(web.w.runUntil([&] { return !web.popupOpen(); }, 30));
    auto offer = web.w.shell->offers()->currentOffer();
    ASSERT_TRUE(offer && offer->secondsLeft) << "the offer runs on with its countdown";
    // The countdown goes on falling while the popup is closed.
    ASSERT_TRUE(web.w.runUntil([&] { return !web.w.shell->offers()->currentOffer(); }, 24 * 40))
        << "withdrawn once the countdown ran out";
    EXPECT_LE(web.w.shell->offers()->promotions().getTimeLeft(), 0);
}

// A sale's popup built again once its countdown ran out opens already
// expired; the top bar's countdown then withdraws the offer, walking the
// popups from the topmost down: the promotion popups it meets close, and a
// tickets shop ends the walk, so a promotion popup under the shop stays.
TEST(PromotionFlow, AnExpiredOfferClosesThePromotionPopupsAboveTheTicketShop) {
    struct Case {
        const char* name;
        bool shopOnTop;
        bool promotionStays;
    };
    const Case cases[] = {{"promotion-expiry-under-shop", true, true}, {"promotion-expiry-over-shop", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World web(c.name, 20);
        ASSERT_TRUE(web.toLobby()) << web.w.error;
        ASSERT_TRUE(web.w.runUntil([&] { return web.popupOpen(); }, 1500));
        ASSERT_TRUE(web.popups()->openPopup()->clickButton("close"));
        ASSERT_TRUE(web.w.runUntil([&] { return web.w.shell->offers()->promotions().getTimeLeft() < 0; }, 24 * 40))
            << "the countdown runs out while the popup is closed";
        EXPECT_FALSE(web.w.shell->offers()->currentOffer());

        std::shared_ptr<store::BundleShop> shop;
        if (!c.shopOnTop) shop = web.w.shell->store()->openTicketShop();
        // The popup's opening shows as it hides the offer button; with the
        // shop on top the player opens the shop right then, before the top
        // bar's next look at the countdown.
        std::shared_ptr<crm::CampaignPopupScreen> promotion;
        std::optional<std::int64_t> leftAtOpen;
        auto& hideOfferButton = web.w.shell->offers()->hideOfferButton;
        const auto hide = hideOfferButton;
        hideOfferButton = [&] {
            if (hide) hide();
            if (promotion || !web.popupOpen()) return;
            promotion = web.popups()->openPopup();
            leftAtOpen = web.w.shell->offers()->promotions().getTimeLeft();
            if (c.shopOnTop) shop = web.w.shell->store()->openTicketShop();
        };
        // Asked again, as a campaign trigger asks for it.
        web.popups()->loadCRMPopup(true, "GAME_LOAD", false);
        const bool opened = web.w.runUntil([&] { return promotion != nullptr; }, 300);
        if (opened) web.w.runUntil([] { return false; }, 60);
        hideOfferButton = hide;
        ASSERT_TRUE(opened);
        ASSERT_LT(leftAtOpen.value_or(0), 0) << "its count ran out before";
        ASSERT_NE(shop, nullptr);

        EXPECT_EQ(web.popupOpen(), c.promotionStays);
        EXPECT_EQ(promotion->closed(), !c.promotionStays);
        const auto& list = fw::UIManager::i()->popupScreens();
        ASSERT_TRUE(list);
        EXPECT_NE(std::find(list->begin(), list->end(), shop), list->end()) << "the shop stays open";
        EXPECT_FALSE(web.w.shell->offers()->currentOffer());
    }
}

// The store promotion's thank-you popup on the Amazon build: its coins are
// credited by the service once per player, whatever the popup is asked.
TEST(PromotionFlow, TheStorePromotionsCoinsComeOnceFromTheService) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("amazon");
    apptest::StartupWorld w("store-promotion", o);
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    const auto settled = [&] {
        return w.runUntil([&] {
            auto* economy = w.shell->economy();
            return economy && economy->session() && economy->session()->connected() &&
                   economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
        }, 900);
    };
    ASSERT_TRUE(settled());
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const std::int64_t coins = w.shell->economy()->coins();
        // On its first start the lobby's entry popups end with it already.
        auto popup = apptest::popupOf<store::PromotionScreen>();
        if (!popup) w.shell->entryChain()->hooks().openStorePromotion("FREE COINS!", 800);
        popup = apptest::popupOf<store::PromotionScreen>();
        ASSERT_NE(popup, nullptr);
        popup->clicked("shareBtn");
        EXPECT_FALSE(popup->buttonsEnabled());
        popup->clicked("closeBtn");  // a second click while the claim is under way does nothing
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PromotionScreen>() == nullptr; }, 300));
        ASSERT_TRUE(settled());
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.shell->economy()->coins() - coins, time == 1 ? 800 : 0);
        EXPECT_EQ(w.shell->save()->getAttribute("amazonPromotion", 0), 1);
    }
}

} // namespace

// With the starter pack running beside a sale on show, the offer button
// stands for the starter pack: its label, no countdown, its popup.
TEST(PromotionFlow, ARunningStarterPackTakesTheOfferButtonFromASale) {
    World web("promotion-starter-first", 600);
    ASSERT_TRUE(web.toLobby()) << web.w.error;
    ASSERT_TRUE(web.w.runUntil([&] { return web.popupOpen(); }, 1500));
    ASSERT_TRUE(web.popups()->openPopup()->clickButton("close"));
    ASSERT_TRUE(web.w.runUntil([&] { return !web.popupOpen(); }, 30));
    auto& starter = web.w.shell->offers()->starterPack();
    starter.setSessions(3);
    ASSERT_TRUE(web.w.shell->offers()->starterPackOffered());
    ASSERT_NE(starter.pack(), nullptr);
    ASSERT_NE(web.w.shell->offers()->promotions().pack(), nullptr) << "the sale runs on beside it";
    auto offer = web.w.shell->offers()->currentOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->label, starter.pack()->main_button_text);
    EXPECT_FALSE(offer->secondsLeft) << "the starter pack has no countdown";
    EXPECT_EQ(offer->picture, "");
}
