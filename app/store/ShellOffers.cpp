/*
 * Joins the starter pack and the sale promotions to the save, the store, the campaigns and the
 * lobby. The constructor builds the managers on shared save hooks; startStarterPack and
 * startPromotions then load what is on offer. A purchase packs its goods into a JSON object, and
 * the grant functions read that object back, add the goods, mark the pack bought and stamp the
 * purchase time. Popups and the top bar's button reach other features through the neighbours in
 * m_n, many of which may be absent, so most steps test for them first.
 */
#include "app/store/ShellOffers.h"

#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "framework/assets/Assets.h"
#include "framework/config/Config.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "crm/QORCRMWrapperManager.h"
#include "framework/time/TimeStamp.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/store/ConfinedPath.h"
#include "service/FBManager.h"
#include "service/SavePlayerIO.h"
#include "store/BundleShop.h"
#include "store/Catalogue.h"
#include "store/PurchaseHooks.h"
#include "store/Purchases.h"

namespace bingo {

namespace {
// Reads 0 for a missing key, a non-object or a number stored as floating point (5.0 gives 0, 5
// gives 5). The grants take 0 as nothing to add.
std::int64_t integerOf(const nlohmann::json& object, const char* key) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

std::string textOf(const nlohmann::json& object, const char* key) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The starter pack's document with its blocks expanded for this player.
rt::XmlDocumentPtr starterDocument() {
    rt::XmlDocumentPtr loaded;
    try {
        // A failure to load is logged and leaves the pointer null, so the caller sees no document
        // instead of an exception.
        loaded = fw::Assets::getLibraryXml("starterPack");
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("starter pack: ") + e.what());
    }
    if (!loaded) return nullptr;
    // The library's document is written out and parsed again, so the expansion for this player
    // works on a private copy and cannot alter the one the library holds.
    auto copy = rt::XmlDocument::parse(loaded->toString(), "starterPack");
    if (!copy.ok()) return nullptr;
    try {
        return fw::Config::instance().process(copy.document, "starterPack");
    } catch (const fw::ConfigError& e) {
        fw::Dev::log(std::string("starter pack: ") + e.what());
        return nullptr;
    }
}
} // namespace

// The order of construction matters: the starter manager takes a reference to the VIP manager, and
// the promotion manager one to the starter manager. The neighbours are moved into m_n first
// because offerSave and the hooks read it.
ShellOffers::ShellOffers(OffersNeighbours neighbours) : m_n(std::move(neighbours)) {
    const auto now = [] { return fw::TimeStamp::utcTime(); };
    m_vips = std::make_unique<store::VipsManager>(offerSave(), now);
    m_segments = std::make_unique<store::UserSegments>(offerSave(), now);
    store::StarterPackHooks h;
    h.nowSeconds = now;
    svc::FBManager* login = m_n.login;
    // Without a login object nobody is excluded.
    h.excludedPlayer = [login] { return login && (login->isGuestWeb() || login->isPortava()); };
    h.boughtSaved = [this] {
        // On mobile the bought pack takes its offer button away; elsewhere the team board button
        // is hidden instead. lobbyCurrent is true only with a root, so the root needs no test of
        // its own.
        if (m_n.mobile) return offerButton(false);
        if (lobbyCurrent()) m_n.root->hideTeamBoardButton();
    };
    m_starter = std::make_unique<store::StarterPackManager>(offerSave(), *m_vips, std::move(h));
    m_promotions = std::make_unique<store::PromotionManager>(offerSave(), *m_starter, promotionHooks());
    if (m_n.login) m_promotions->promotionItems = m_n.login->switches().promotionItems;
}

store::PromotionHooks ShellOffers::promotionHooks() {
    store::PromotionHooks h;
    h.crmReady = [this] {
        crm::QORCRMWrapperManager* campaigns = glue();
        return campaigns && campaigns->isInitializated();
    };
    // The answer has three forms: nullopt when there is no campaign for the trigger, a JSON null
    // when the campaign carries no "data", and otherwise a copy of that data.
    h.campaignData = [this](const std::string& trigger) -> std::optional<nlohmann::json> {
        crm::QORCRMWrapperManager* campaigns = glue();
        const crm::Campaign campaign = campaigns ? campaigns->getEventData(trigger) : nullptr;
        if (!campaign) return std::nullopt;
        const auto data = campaign->find("data");
        return data != campaign->end() ? *data : nlohmann::json();
    };
    h.allowPopupAgain = [this] {
        if (m_n.root) m_n.root->allowPromotionAgain();
    };
    svc::FBManager* login = m_n.login;
    h.webGuest = [login] { return login && login->isGuestWeb(); };
    // The popup is made later than these hooks, so it is looked up at each call; until it exists
    // there is no time to report.
    h.popupTimeLeft = [this]() -> std::optional<std::int64_t> {
        return m_promotionPopup ? m_promotionPopup->getTimeLeft() : std::nullopt;
    };
    // The countdown ran out: from the topmost popup down, the promotion's
    // popup above a tickets shop closes and the shop hides its promotion
    // button, which ends the walk; then the lobby's offer button goes.
    h.withdraw = [this] {
        const auto promotion = m_promotionPopup ? m_promotionPopup->openPopup() : nullptr;
        std::shared_ptr<store::BundleShop> shop;
        bool closePromotion = false;
        if (const auto& list = fw::UIManager::i()->popupScreens())
            for (auto it = list->rbegin(); it != list->rend() && !shop; ++it) {
                // The walk ends at the first tickets shop from the top. With the promotion above
                // the shop both are noted; with the promotion below it, the shop is met first and
                // the promotion popup stays open. With no such shop the whole list is searched for
                // the promotion.
                if (auto bundle = std::dynamic_pointer_cast<store::BundleShop>(*it); bundle && bundle->kind() == store::BundleKind::Tickets)
                    shop = bundle;
                else if (promotion && *it == promotion)
                    closePromotion = true;
            }
        // Acted on once the walk is over: closing changes the popup list.
        if (shop) shop->hidePromotion();
        // The flag can be set only when a promotion popup was open, so m_promotionPopup is not
        // null here.
        if (closePromotion) m_promotionPopup->closeOpen();
        if (lobbyCurrent()) offerButton(false);
    };
    h.boughtSaved = [this] { offerButton(false); };
    // Turns seconds into the loop's milliseconds: 1.5 becomes 1500. Without a loop the function is
    // dropped and never runs.
    h.after = [this](double seconds, std::function<void()> fn) {
        if (m_n.loop) m_n.loop->setTimeout(seconds * 1000.0, m_life.guard(std::move(fn)));
    };
    return h;
}

// Each call is counted, also one that ends early for want of a store. The promotions start before
// the packs are read, so a pack found by that start is registered with the rest.
void ShellOffers::startPromotions() {
    ++m_promotionStarts;
    m_promotions->init();
    // The store's products are registered right after the promotions' own
    // start, with the packs known then: waiting for a campaign client that
    // is slow to come would leave the device store unready, and every sale
    // offered meanwhile (a room's out-of-tickets offer) unshown.
    OfferStoreDoors* shop = m_n.store.get();
    if (!shop) return;
    // The starter pack is asked for only after its manager has initialised; before that its
    // product is passed on as absent.
    const store::WrpStarterPack* starter = m_starter->initialised() ? m_starter->pack() : nullptr;
    const store::WrpPromotion* promotion = m_promotions->loadedPack();
    shop->registerStoreProducts(starter ? std::optional(starter->itemIOS) : std::nullopt,
                                promotion ? std::optional(promotion->itemIOS) : std::nullopt,
                                m_promotions->promotionItems);
}

// Made on first use and then kept. While the campaigns do not exist it returns null and stores
// nothing, so a later call can still succeed.
store::PromotionPackScreen* ShellOffers::promotionPopup() {
    if (m_promotionPopup) return m_promotionPopup.get();
    OfferCampaigns* campaigns = m_n.campaigns.get();
    if (!campaigns) return nullptr;
    store::PromotionPackHooks h;
    h.kit = campaigns->kit();
    h.mobile = m_n.mobile;
    // The popup's hooks read the campaigns at each use too.
    const LateNeighbour<OfferCampaigns> late = m_n.campaigns;
    // The neighbour slot is copied, not the pointer in it, so campaigns that go away later read as
    // null here.
    h.campaign = [late](const std::string& trigger) {
        OfferCampaigns* c = late.get();
        return c ? c->glue().getEventData(trigger) : nullptr;
    };
    h.markCompleted = [late] {
        if (OfferCampaigns* c = late.get()) c->glue().markEventCompletion(crm::QORCRMWrapperManager::GAME_LOAD);
    };
    h.showNext = [late] {
        if (OfferCampaigns* c = late.get()) c->glue().showCRMPopup(crm::QORCRMWrapperManager::GAME_LOAD_2);
    };
    // The size hooks stay unset without a stage; the same holds for the lobby and bought hooks
    // without a root.
    if (rt::Stage* stage = m_n.stage) {
        h.stageWidth = [stage] { return static_cast<double>(stage->stageWidth()); };
        h.stageHeight = [stage] { return static_cast<double>(stage->stageHeight()); };
    }
    if (const std::shared_ptr<OffersModuleSide> root = m_n.root)
        h.lobbyCurrent = [root] { return root->lobbyCurrent(); };
    h.lobbyContinue = lobbyContinuer();
    h.closeTopSettings = [this] { closeTopSettings(); };
    h.hideOfferButton = [this] { offerButton(false); };
    h.buy = [this](const store::WrpPromotion& pack, std::function<void(const std::string&)> webDone) {
        buyPromotion(pack, std::move(webDone));
    };
    h.purchaseShown = [this] {
        refreshTopBar({"Tickets"});
    };
    if (const std::shared_ptr<OffersModuleSide> root = m_n.root) h.buyedPromotion = [root] { root->buyedPromotion(); };
    // Gives text such as {"xp":7}, with level 1 standing in while there is no economy.
    h.levelText = [this] { return nlohmann::json{{"xp", playerLevel(1)}}.dump(); };
    h.track = tracker();
    m_promotionPopup = std::make_unique<store::PromotionPackScreen>(*m_promotions, std::move(h));
    return m_promotionPopup.get();
}

// The popup is tested before anything is loaded, so a sale that cannot be drawn leaves the current
// pack alone. The pack must be loaded before the popup opens on it.
bool ShellOffers::openSale(const std::string& trigger, bool fromTrigger) {
    store::PromotionPackScreen* popup = promotionPopup();
    if (!popup) return false;
    m_promotions->loadPack(trigger, true);
    popup->loadCRMPopup(true, trigger, fromTrigger);
    return true;
}

// grantPromotion reads "boughtPack" and "tickets" back by these exact names, so a renamed key
// would make the grant refuse. The price and level are not used by the grant.
nlohmann::json ShellOffers::promotionContents(const store::WrpPromotion& pack) const {
    return {{"boughtPack", pack.id}, {"tickets", pack.tickets}, {"price", pack.price},
            {"xp", playerLevel(1)}};
}

// The grant of every route: the tickets, the pack marked bought and the
// purchase time. A pack that names no tickets grants nothing.
void ShellOffers::grantPromotion(const nlohmann::json& contents) {
    const std::string packId = textOf(contents, "boughtPack");
    const std::int64_t tickets = integerOf(contents, "tickets");
    // Everything is tested before the first change, so a refused grant neither adds tickets nor
    // marks the pack bought.
    if (packId.empty() || tickets <= 0 || !m_n.economy)
        return fw::Dev::log("promotions: a grant without its pack or tickets; nothing granted");
    // The tickets go in before the pack is marked and the time stamped; the top bar is redrawn
    // last, when the new count is in place.
    m_n.economy->ticketCounter().addTickets(tickets);
    m_promotions->saveBoughtPack(packId);
    purchaseCompleted();
    refreshTopBar({"Tickets"});
}

void ShellOffers::buyPromotion(const store::WrpPromotion& pack, std::function<void(const std::string&)> webDone) {
    OfferStoreDoors* shop = m_n.store.get();
    if (!shop) return fw::Dev::log("promotions: no purchase service yet; nothing bought");
    store::PackRow row;
    row.id = pack.id;
    // An empty item stays empty instead of becoming the bare prefix, which would pass for a
    // product id. The prefixed form is what offerGrant compares a reported product with.
    row.iosId = pack.itemIOS.empty() ? std::string() : m_n.productPrefix + pack.itemIOS;
    // The contents are fixed here, at the time of buying, so the grant does not depend on which
    // promotion is loaded when the payment ends. The completion passes on just the payment id, and
    // webDone may be empty.
    shop->purchases().buyItemPack(store::type::PROMOTION_PACK, row, promotionContents(pack),
                                  m_life.guard([webDone](const std::string&, const std::string& paymentId) {
                                      if (webDone) webDone(paymentId);
                                  }));
}

ShellOffers::~ShellOffers() = default;

void ShellOffers::release() {
    // With every neighbour emptied, the helpers that read m_n at each call, such as glue and
    // lobbyCurrent, find nobody and do nothing.
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

// Without a root the result is an empty function, so a caller must test it before use. Otherwise
// the lambda holds its own share of the root and does not read m_n again.
std::function<void(const std::string&, const nlohmann::json&)> ShellOffers::tracker() const {
    if (!m_n.root) return {};
    return [root = m_n.root](const std::string& event, const nlohmann::json& fields) { root->track(event, fields); };
}

std::function<void()> ShellOffers::lobbyContinuer() const {
    if (!m_n.root) return {};
    return [root = m_n.root] { root->lobbyContinue(); };
}

// The caller names the level to report while there is no economy.
int ShellOffers::playerLevel(int none) const { return m_n.economy ? m_n.economy->level() : none; }

// The save pointer is copied when the hooks are made, so a later change of m_n.save does not reach
// them.
store::OfferSave ShellOffers::offerSave() {
    store::OfferSave s;
    svc::SavePlayerIO* save = m_n.save;
    s.get = [save](const std::string& key) {
        // Until the player's data has loaded, reads give a JSON null and writes are dropped
        // without a log line.
        if (!save || !save->loadedData()) return nlohmann::json();
        return nlohmann::json(save->getAttribute(key, nlohmann::json()));
    };
    s.set = [save](const std::string& key, nlohmann::json value) {
        if (save && save->loadedData()) save->setAttribute(key, std::move(value));
    };
    s.save = [this, save](std::function<void()> saved) {
        // When there is nothing to save to, the callback is not called, so no step may count on it
        // to run. A failed save does not call it either.
        if (!save || !save->loadedData()) return;
        save->save(m_life.guard([saved] {
                       if (saved) saved();
                   }),
                   m_life.guard([](const std::optional<svc::SaveResult>&) {
                       fw::Dev::log("offers: the save failed; it is tried again");
                   }));
    };
    return s;
}

void ShellOffers::startStarterPack() {
    // Devices alone start the segments, which is why purchaseCompleted also tests for mobile
    // before touching them.
    if (m_n.mobile && m_n.login) m_segments->init(m_n.login->switches().userSegments);
    const rt::XmlDocumentPtr document = starterDocument();
    if (!document) fw::Dev::log("starter pack: no \"starterPack\" document; no offer in this run");
    // The manager is initialised even without a document or login, with an empty node and a switch
    // of 0, so it gets its start in every run.
    m_starter->init(m_n.login ? m_n.login->switches().starterPack : 0, document ? document->root() : rt::XmlNode());
}

std::optional<store::StarterPackRows> ShellOffers::starterRows(const store::WrpStarterPack& pack) const {
    const GameData* data = GameData::i();
    // Missing game data is passed as an empty node, and the search decides whether the pack's rows
    // exist. Callers must handle an empty result.
    return store::findStarterRows(data && data->data() ? data->data()->root() : rt::XmlNode(), pack);
}

// The amounts come from the game data rows, not from the pack itself. grantStarterPack reads
// pack_id, tickets, coins and powerups back by name, so both ends must change together.
nlohmann::json ShellOffers::starterContents(const store::WrpStarterPack& pack, const store::StarterPackRows& rows) const {
    return {{"pack_id", pack.id},
            {"tickets", rows.tickets.amount},
            {"coins", rows.coins.amount},
            {"powerups", rows.powerUps.amount},
            {"packPrice", store::numberText(pack.price, 2)},
            {"xp", playerLevel(1)}};
}

// The grant of every route: the goods, the pack marked bought and the
// purchase time, in the save that the purchase then stores.
void ShellOffers::grantStarterPack(const nlohmann::json& contents) {
    const std::string packId = textOf(contents, "pack_id");
    // Unlike a promotion, a starter pack may lack some goods. With tickets 10, coins 0 and
    // powerups 3, the coins are skipped, the rest is added and the pack still counts as bought.
    if (packId.empty() || !m_n.economy) return fw::Dev::log("starter pack: a grant without its pack; nothing granted");
    if (const std::int64_t tickets = integerOf(contents, "tickets"); tickets > 0)
        m_n.economy->ticketCounter().addTickets(tickets);
    if (const std::int64_t coins = integerOf(contents, "coins"); coins > 0)
        m_n.economy->coinMirror().addCoins(coins, "Starter Pack: " + packId);
    // The pack's power-ups are those the service drew for its transaction or unit.
    if (const std::int64_t powerUps = integerOf(contents, "powerups"); powerUps > 0) {
        // The drawn power-ups are taken from the purchase service at grant time. Without a store
        // an empty list goes to the inventory along with the count.
        OfferStoreDoors* shop = m_n.store.get();
        m_n.economy->powerUpInventory().addDrawn(shop ? shop->purchases().consumedPowerUps() : std::vector<std::string>{},
                                                   static_cast<int>(powerUps));
    }
    // Marking follows the goods, and both precede the tracking event, which reports a finished
    // grant.
    m_starter->saveBoughtPack(packId);
    purchaseCompleted();
    refreshTopBar({"Tickets", "Money", "PowerUps"});
    if (m_n.root) m_n.root->track("STARTERPACK_GRANTED", {{"pack_id", packId}});
}

// Both grants end here, so a bought offer moves the last purchase time like any other purchase.
void ShellOffers::purchaseCompleted() {
    m_starter->setLastPurchaseTime();
    if (m_n.mobile) m_segments->setLastPurchaseTime();
}

void ShellOffers::fillPurchaseHooks(store::PurchaseHooks& hooks) {
    // The starter pack is tested before the promotion pack.
    hooks.offerGrant = [this](const std::string& productId) -> std::function<void()> {
        // An empty function means the product belongs to no offer on hand. The pack is looked up
        // when the product is reported, not when the hooks are filled.
        const store::WrpStarterPack* pack = m_starter->initialised() ? m_starter->pack() : nullptr;
        if (pack && !pack->itemIOS.empty() && productId == m_n.productPrefix + pack->itemIOS) {
            // A product that matches the starter pack but has no rows ends the search here; the
            // promotion is not tried for it.
            const auto rows = starterRows(*pack);
            if (!rows) return {};
            // The contents are captured by value, so a pack replaced between this answer and the
            // grant does not change what is given.
            return [this, contents = starterContents(*pack, *rows)] { grantStarterPack(contents); };
        }
        if (const store::WrpPromotion* promotion = m_promotions->pack();
            promotion && !promotion->itemIOS.empty() && productId == m_n.productPrefix + promotion->itemIOS)
            return [this, contents = promotionContents(*promotion)] { grantPromotion(contents); };
        return {};
    };
    hooks.tellOfferPopup = [this](const std::string&) {
        // The promotion popup is told first; if it does not take the news, the topmost open
        // starter pack screen gets it. True means that one popup was told, and no second one is.
        if (m_promotionPopup && m_promotionPopup->onBuySuccesMobile()) return true;
        const auto& list = fw::UIManager::i()->popupScreens();
        if (!list) return false;
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (auto open = std::dynamic_pointer_cast<store::StarterPackScreen>(*it)) {
                open->onBuySuccesMobile();
                return true;
            }
        return false;
    };
    // A recovered payment runs the same grant as a fresh one, so its parameters need the key names
    // that starterContents and promotionContents write.
    hooks.recoveryOwners[store::type::STARTERPACK] = [this](const nlohmann::json& params) { grantStarterPack(params); };
    hooks.recoveryOwners[store::type::PROMOTION_PACK] = [this](const nlohmann::json& params) { grantPromotion(params); };
}

// The rows are passed in by the popup, so the goods sold are the ones it was opened with, without
// a second search of the game data.
void ShellOffers::buyStarterPack(const store::WrpStarterPack& pack, const store::StarterPackRows& rows,
                                 std::function<void(const std::string&)> webDone) {
    OfferStoreDoors* shop = m_n.store.get();
    if (!shop) return fw::Dev::log("starter pack: no purchase service yet; nothing bought");
    store::PackRow row;
    row.id = pack.id;
    row.iosId = pack.itemIOS.empty() ? std::string() : m_n.productPrefix + pack.itemIOS;
    shop->purchases().buyItemPack(store::type::STARTERPACK, row, starterContents(pack, rows),
                                  m_life.guard([webDone](const std::string&, const std::string& paymentId) {
                                      if (webDone) webDone(paymentId);
                                  }));
}

std::shared_ptr<store::StarterPackScreen> ShellOffers::openStarterPack(const std::string& source) {
    // Null comes back for a manager not yet initialised, no pack, or a pack whose rows are not
    // found. Whether the offer is still running is not tested here; callers that care ask
    // starterPackOffered first.
    const store::WrpStarterPack* pack = m_starter->initialised() ? m_starter->pack() : nullptr;
    if (!pack) return nullptr;
    const auto rows = starterRows(*pack);
    if (!rows) return nullptr;
    store::StarterPackScreenHooks h;
    h.mobile = m_n.mobile;
    h.amazon = m_n.amazon;
    h.source = source;
    // The pack and rows are copied because the popup outlives this call, while the rows are local
    // and the pack belongs to the manager.
    h.buy = [this, packCopy = *pack, rowsCopy = *rows](std::function<void(const std::string&)> webDone) {
        buyStarterPack(packCopy, rowsCopy, std::move(webDone));
    };
    if (const std::shared_ptr<OffersModuleSide> root = m_n.root)
        h.adPlacement = [root](const std::string& placement, std::function<void()> then) {
            root->adPlacement(placement, std::move(then));
        };
    h.closed = [this] {
        m_starter->popupShowed = true;
        // Read once before the lobby goes on, since continuing may open something else and change
        // the answer; the button below depends on where the player was when the popup closed.
        const bool lobby = lobbyCurrent();
        if (lobby) lobbyContinue();
        closeTopSettings();
        // The button returns only for an offer still active, so closing the popup after buying
        // does not bring it back once the manager has ended the offer.
        if (lobby && m_starter->active()) offerButton(true);
        // The next campaign after the starter pack ("GAME_LOAD_2").
        if (crm::QORCRMWrapperManager* campaigns = glue())
            campaigns->showCRMPopup(crm::QORCRMWrapperManager::GAME_LOAD_2, false, false, true);
    };
    h.hideOfferButton = [this] {
        if (lobbyCurrent() && m_starter->active()) offerButton(false);
    };
    h.purchaseShown = [this] { refreshTopBar({"Tickets", "Money", "PowerUps"}); };
    h.track = tracker();
    return store::StarterPackScreen::show(*pack, *rows, std::move(h));
}

std::optional<ShellOffers::CurrentOffer> ShellOffers::currentOffer() {
    // The starter pack wins while it runs, even over a sale on show.
    if (starterPackOffered()) {
        // If the manager is active but has no pack, the search goes on to the sale.
        if (const store::WrpStarterPack* pack = m_starter->pack())
            return CurrentOffer{pack->main_button_text, std::nullopt, [this] { openStarterPack("topbar"); }};
    }
    if (const store::WrpPromotion* promotion = m_promotions->show() ? m_promotions->pack() : nullptr) {
        // The sale's button waits for its popup to have been rendered and
        // goes once its time is up.
        if (!m_promotionPopup || !m_promotionPopup->currentPopupRendered()) return std::nullopt;
        const auto left = static_cast<double>(m_promotions->timeLeft());
        if (left <= 0) return std::nullopt;
        // The button reopens the popup with the "GAME_LOAD" trigger and does not load a pack
        // again, unlike openSale.
        CurrentOffer offer{promotion->main_button_text, std::nullopt, [this] {
                               if (auto* popup = promotionPopup()) popup->loadCRMPopup(true, "GAME_LOAD", false);
                           }};
        // A pack leading to a room shows no countdown.
        if (promotion->room < 0) offer.secondsLeft = left;
        // A refused picture leaves an empty path, and the offer is still returned with its label
        // and action.
        offer.picture = promotionPicture(promotion->mainButtonImage);
        return offer;
    }
    return std::nullopt;
}

std::string ShellOffers::promotionPicture(const std::string& name) {
    // The name comes from downloaded campaign data: it must stay a file
    // name inside the promotions' folder of the content store.
    const std::string refused = rt::confined::nameError(rt::confined::percentDecoded(name));
    if (!refused.empty()) {
        fw::Dev::log("offers: the promotion's button picture is not loaded: " + refused);
        return {};
    }
    return "content/promo/" + name;
}

void ShellOffers::offerButton(bool show) {
    // The lobby sets these callbacks, so they may be empty at any call; the request is then logged
    // and not remembered for later.
    const auto& action = show ? showOfferButton : hideOfferButton;
    if (action) return action();
    fw::Dev::log(std::string("offers: the top bar has no offer button to ") + (show ? "show" : "hide"));
}

} // namespace bingo
