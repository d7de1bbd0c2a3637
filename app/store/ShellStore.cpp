/*
 * Builds the purchase catalogue from the game data and joins one Purchases object to the rest of
 * the game through a table of hooks. The constructor makes the catalogue, then the purchase
 * service, then the smiley layer on top of it, and lends that layer to the economy until release
 * takes it back. init later starts the service and loads the price rows, and registerStoreProducts
 * hands a device the product list once the offers are known. A purchase then runs inside
 * Purchases, which calls back through the hooks to read the player's state, grant goods, tell open
 * shops and record the spend. Shop openers choose between the portal's payment page and the game's
 * own popups.
 */
#include "app/store/ShellStore.h"
#include "app/store/ShellStoreHooks.h"

#include <cmath>

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/profile/CollectionChanges.h"
#include "app/social/EconomySmileySource.h"
#include "app/startup/GameData.h"
#include "app/Main.h"
#include "app/economy/ShellEconomy.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "service/SavePlayerIO.h"
#include "service/Updates.h"
#include "standins/gameservice/client/GameClient.h"
#include "store/ResultNotices.h"
#include "tracking/Analytics.h"
#include "tracking/InertTrackers.h"

namespace bingo {

namespace {
// After a coin payment left "initiated": the balance is reloaded this many
// seconds later, as the provider settles it.
constexpr const char* kCoinsUpdateTime = "10-30-60";

// The pointer is borrowed from the login's own handle and is null without a login or a client, so
// callers test it and look it up again rather than keep it.
gs::Client* clientOf(svc::FBManager* login) { return login && login->client() ? login->client().get() : nullptr; }

// Every open popup of class T, topmost first.
template <class T>
std::vector<std::shared_ptr<T>> openPopups() {
    // The result holds shared pointers of its own, so a shop that closes itself while a caller
    // walks the result stays alive and does not disturb the loop.
    std::vector<std::shared_ptr<T>> out;
    const auto& list = fw::UIManager::i()->popupScreens();
    // With no popup list there is nothing open, and callers get an empty vector rather than a null
    // to test.
    if (!list) return out;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (auto found = std::dynamic_pointer_cast<T>(*it)) out.push_back(found);
    return out;
}

} // namespace

// The neighbours are moved into m_n first, because the code below and purchaseHooks read them from
// there; the parameter is spent after that.
ShellStore::ShellStore(StoreNeighbours neighbours) : m_n(std::move(neighbours)) {
    const GameData* data = GameData::i();
    // Without loaded game data the catalogue is built from an empty node, so construction still
    // completes.
    const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
    // The starter and promotion packs are not known yet: their suffixes are
    // set when the store's products are registered, once the offers start.
    m_catalogue.build(store::readCatalogueData(root), std::nullopt, std::nullopt);
    // purchaseHooks runs here while m_purchases is still null. The hooks must therefore reach it
    // through this when they are called, and not copy the pointer while they are being made.
    m_purchases = std::make_unique<store::Purchases>(m_catalogue, purchaseHooks());
    // The smiley layer keeps a reference to *m_purchases, so it must be made after it and go
    // before it; the order of the members in the class gives that.
    m_smileyPurchases = std::make_unique<SmileyPurchases>(*m_purchases);
    // The economy gets a raw pointer and no ownership, which is why release has to take it back
    // before this object goes.
    if (m_n.economy) m_n.economy->smilies().setPurchases(m_smileyPurchases.get());
}

// Calling release again after an earlier teardown does no harm: m_n is empty by then, so the
// economy is not touched a second time.
ShellStore::~ShellStore() { release(); }

void ShellStore::release() {
    // The pointer is cleared only while it is still this store's own; a purchase layer set by
    // someone else in the meantime stays in place.
    if (m_n.economy && m_n.economy->smilies().purchases() == m_smileyPurchases.get())
        m_n.economy->smilies().setPurchases(nullptr);
    // Helpers that read m_n through this, such as playerLevel, roomIdTrack and refreshTopBar, find
    // empty neighbours from here on and fall back to zero or do nothing. The economy step above
    // has to come first, as it needs m_n.
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

// A premium smiley is an order of the service for its key, at the service's
// price; the smiley is granted once the paid unit is taken (the recovery
// owner below), and only then does the buyer hear of it.
void ShellStore::SmileyPurchases::buyFBItemStandalone(const std::string& key, const std::string&, const std::string&,
                                                      const std::string&, Bought done) {
    // The kind and the picture name only fill the signature: the method below ignores both and
    // works from the key.
    buyFBItem(store::type::SMILEY, key, key + ".png", std::move(done));
}

void ShellStore::SmileyPurchases::buyFBItem(const std::string&, const std::string& key, const std::string&, Bought done) {
    store::PackRow row;
    row.id = key;
    m_purchases.buyItemPack(store::type::SMILEY, row, nlohmann::json::object(), std::move(done));
}

void ShellStore::SmileyPurchases::buyCoinItems(const std::string& itemKey, std::function<void()> done) {
    // The text handed back by the purchase is dropped, since the smileys' callback takes no
    // argument; an empty callback is allowed.
    m_purchases.buyCoinItems(itemKey, true, [done](const std::string&) {
        if (done) done();
    });
}

// Plain values and pointers such as mobile, login and economy are copied into the hooks as they
// are now. Features that may be made later (the wheel, the tournament, the room) are asked for
// with get() at each call, so a hook finds them once they exist and does nothing before.
store::PurchaseHooks ShellStore::purchaseHooks() {
    store::PurchaseHooks h;
    const bool mobile = m_n.mobile;
    svc::FBManager* login = m_n.login;
    h.mobile = [mobile] { return mobile; };
    h.standaloneWeb = [login] { return login && login->isStandaloneWeb(); };
    h.portal = [login] { return login && login->isPortava(); };
    h.portalSiteId = m_n.portalSiteId;
    h.playerName = [login] { return login ? login->name() : std::string(); };
    h.track = storehooks::track(m_n.root);
    h.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId) {
        trackTransaction(productId, dollars, orderId, "portal");
    };
    h.playerLevel = [this] { return playerLevel(); };
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
    // Looked up at each call, so a client that arrives after construction is found; null tells the
    // purchase service that there is no vault.
    h.vault = [login]() -> gs::GoodsVault* {
        gs::Client* client = clientOf(login);
        return client ? &client->vault() : nullptr;
    };
    h.save = [save = m_n.save]() -> svc::Save* { return save; };
    h.page = m_n.page;
    h.playerId = [login] { return login ? login->playerKey() : std::string(); };
    h.email = [login] { return login ? login->email() : std::string(); };
    h.buyStoreProduct = [this](const std::string& productId) {
        // Before the store's products are registered its reports would reach
        // nobody: the purchase fails at once, as a refused one does.
        if (!Platform::isPaymentsReady()) {
            fw::Dev::log("store: the device store is not set up yet; " + productId + " not bought");
            // The failure takes the same path as a report from the device store, with no product
            // id, an acknowledgement that does nothing and an empty record.
            return m_purchases->paymentsCallback(PAYMENTS_FAILURE, "", [](bool) {}, Record::object());
        }
        Platform::buyIOSItem(productId);
    };
    // An item the device store does not sell (a premium smiley): the social
    // network's pay dialog of the device.
    if (mobile)
        h.devicePayDialog = [this](const gs::TextMap& order,
                                   std::function<void(const std::string&, const std::string&)> done) {
            Platform::facebookPay(m_life, nlohmann::json(order), [done](const Record& answer) {
                // A field that is missing or is not text becomes an empty string, so done is told
                // of the answer even when the dialog returns nothing usable.
                auto text = [&answer](const char* name) {
                    const auto it = answer.find(name);
                    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
                };
                if (done) done(text("status"), text("payment_id"));
            });
        };
    h.openWaiting = [] {
        if (Bingo* game = Main::game()) game->openWaitingServer();
    };
    h.closeWaiting = [] {
        if (Bingo* game = Main::game()) game->closeWaitingServer();
    };
    h.showSuccess = [] { store::ResultNotice::showSuccess(); };
    h.showError = [] { store::ResultNotice::showError(); };
    ShellEconomy* economy = m_n.economy;
    h.coinsChanged = [economy] {
        if (economy) economy->coinMirror().update();
    };
    h.addTickets = [economy](std::int64_t delta) {
        if (economy) economy->ticketCounter().addTickets(delta);
    };
    h.ticketsChanged = [root = m_n.root] { root->refreshTopBar("Tickets"); };
    // Tells the open shops of one kind and returns whether at least one heard it. It captures
    // nothing, so the three hooks below can each keep a copy.
    auto tellBundleShops = [](store::BundleKind kind, const std::string& id) {
        bool told = false;
        for (const auto& shop : openPopups<store::BundleShop>())
            if (shop->kind() == kind) {
                shop->onBuySuccesMobile(id);
                told = true;
            }
        return told;
    };
    // Coin packs are named to the shop by their amount as text: 5000 coins are reported as "5000".
    h.tellCoinShop = [tellBundleShops](std::int64_t coins) {
        return tellBundleShops(store::BundleKind::Coins, std::to_string(coins));
    };
    h.tellTicketShop = [tellBundleShops](const std::string& id) { return tellBundleShops(store::BundleKind::Tickets, id); };
    h.tellSpinShop = [tellBundleShops](const std::string& id) { return tellBundleShops(store::BundleKind::Spins, id); };
    h.addSpins = [this](std::int64_t spins) {
        StoreSpinCounts* counts = m_n.spins.get();
        if (!counts) {
            fw::Dev::log("store: no prize wheel yet; " + std::to_string(spins) + " spins are not added");
            return;
        }
        // The count is raised before the top bar is refreshed, so the bar can show the new number.
        counts->addBoughtSpins(spins);
        refreshTopBar("Spins");
    };
    // The premium power-up pack bought in the device store: the power-ups
    // the service drew for its transaction, and the open power-up shop's success.
    h.addPowerUps = [this, economy](std::int64_t units) {
        if (economy && units > 0 && m_purchases)
            economy->powerUpInventory().addDrawn(m_purchases->consumedPowerUps(), static_cast<int>(units));
    };
    h.tellPowerUpShop = [this] {
        const auto shops = openPopups<store::PowerUpShop>();
        const std::optional<store::PremiumPowerUpPack> premium = powerUpPacks().premium;
        if (premium)
            for (const auto& shop : shops) shop->onBuySuccesMobile(*premium);
        // True only when the catalogue has a premium pack and at least one power-up shop was open
        // to hear of it.
        return premium && !shops.empty();
    };
    // A premium smiley paid on a web host.
    h.recoveryOwners[store::type::SMILEY] = [economy](const nlohmann::json& params) {
        const auto it = params.find("name");
        if (economy && it != params.end() && it->is_string()) economy->smilies().smiliesCallback(it->get<std::string>());
    };
    // A premium power-up pack paid on a web host: the power-ups the service
    // drew for its unit.
    h.recoveryOwners[store::type::POWERUP] = [this, economy](const nlohmann::json& params) {
        // The amount must be a positive JSON integer: 3 adds three units' worth of drawn
        // power-ups, while 3.0, "3", 0 or a missing field adds nothing.
        const auto it = params.find("amount");
        if (economy && m_purchases && it != params.end() && it->is_number_integer() && it->get<int>() > 0)
            economy->powerUpInventory().addDrawn(m_purchases->consumedPowerUps(), it->get<int>());
    };
    // A ticket pack paid on the web page and recovered: its tickets.
    h.recoveryOwners[store::type::COINS_CONVERTER] = [economy](const nlohmann::json& params) {
        const auto it = params.find("tickets");
        if (economy && it != params.end() && it->is_number_integer() && it->get<std::int64_t>() > 0)
            economy->ticketCounter().addTickets(it->get<std::int64_t>());
    };
    h.nowSeconds = [] { return fw::TimeStamp::currentTime(); };
    h.after = [loop = m_n.loop](double seconds, std::function<void()> fn) {
        // The loop counts in milliseconds, so 10 seconds become 10000. Without a loop the function
        // is dropped and never runs.
        if (loop) loop->setTimeout(seconds * 1000.0, std::move(fn));
    };
    // The offers add their hooks after the ones above and before the ones below, so for a key or
    // hook that both set, the later assignment wins. Moving this call changes which one that is.
    if (StoreOfferNeighbour* offers = m_n.offers.get()) offers->fillPurchaseHooks(h);
    // A spin paid on the page is owed until the daily spinner spins it.
    h.recoveryOwners[store::type::DAILYSPIN] = [spins = m_n.spins](const nlohmann::json&) {
        if (StoreSpinCounts* counts = spins.get()) counts->grantPaidDailySpin();
    };
    // The tournament's extra rounds, once it is made.
    h.recoveryOwners[store::type::TOURNAMENT] = [tournament = m_n.tournament](const nlohmann::json&) {
        if (StoreTournamentRounds* t = tournament.get()) t->addExtraRounds(1);
    };
    h.addExtraRounds = [tournament = m_n.tournament](std::int64_t rounds) {
        if (StoreTournamentRounds* t = tournament.get()) t->addExtraRounds(rounds);
    };
    h.tellTournament = [tournament = m_n.tournament] {
        StoreTournamentRounds* t = tournament.get();
        // Without a tournament the answer is false, the same as when the tournament did not take
        // the news.
        return t && t->tellDeviceGrant();
    };
    return h;
}

void ShellStore::init() {
    if (m_initialised) return;
    // Set before the work starts, so a call that comes back in while init runs returns at once.
    m_initialised = true;
    // The shops' layout, fixed for the session.
    if (m_n.login) store::StoreTabs::setAbTest(static_cast<int>(m_n.login->switches().store.abTest));
    m_purchases->init();
    m_purchases->setCoinsUpdateTime(kCoinsUpdateTime);
    // The price rows of the catalogue's keys, as the service's table holds them.
    if (gs::Client* client = clientOf(m_n.login)) {
        const std::vector<std::string> keys = m_catalogue.priceRequestKeys();
        client->objectDatabase().loadKeys(
            m_life, "PayVaultItems", keys,
            [this, keys](std::vector<gs::ObjectPtr> objects) {
                std::vector<std::optional<store::PriceRow>> rows;
                // Answers are matched to keys by position, and the shorter of the two lists ends
                // the loop, so keys[i] stays in range.
                for (std::size_t i = 0; i < objects.size() && i < keys.size(); ++i) {
                    if (!objects[i]) {
                        // A key without an object still takes a place. For keys A, B and C with B
                        // unknown, the rows are A, empty, C; skipping B would put C's price in B's
                        // position.
                        rows.emplace_back();
                        continue;
                    }
                    store::PriceRow row{keys[i], {}, {}};
                    // A price property that the object lacks leaves that field of the row at its
                    // default.
                    if (const gs::Value* v = objects[i]->props().find("PriceFBC")) row.priceFBC = v->asNumber();
                    if (const gs::Value* v = objects[i]->props().find("PriceCoins")) row.priceCoins = v->asNumber();
                    rows.emplace_back(std::move(row));
                }
                // The rows go in together once the loop is done. If the request fails, this is not
                // reached and the catalogue keeps what it had.
                m_catalogue.setPriceRows(std::move(rows));
            },
            [](const gs::Error& e) { fw::Dev::log("store: the price table did not answer: " + e.message); });
    }
}

void ShellStore::registerStoreProducts(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix,
                                       const std::vector<std::string>& promotionItems) {
    if (!m_n.mobile || m_productsRegistered) return;
    m_productsRegistered = true;
    // The suffixes go in before storeProductIds is called below, so the list of ids is drawn from
    // a catalogue that already knows the current packs.
    m_catalogue.setPackSuffixes(std::move(starterSuffix), std::move(promotionSuffix));
    Platform::initPayments(m_life, m_catalogue.storeProductIds(m_n.productPrefix, promotionItems),
                           [this](int kind, const std::string& productId, PaymentsAck ack, const Record& tx) {
                               // The acknowledgement is moved on to the purchase service, which
                               // from here decides when to call it.
                               m_purchases->paymentsCallback(kind, productId, std::move(ack), tx);
                           });
}

std::shared_ptr<store::BundleShop> ShellStore::openCoinShop() {
    return store::BundleShop::show(store::BundleKind::Coins, bundleHooks(store::BundleKind::Coins));
}

void ShellStore::openCoins() {
    if (m_purchases->portal()) return m_purchases->openPortavaPayments();
    openCoinShop();
}

void ShellStore::openTickets(std::function<void()> completeBuy, std::function<void()> failBuy) {
    // On the portal the payment page takes over and neither continuation is passed on, so a caller
    // must not count on completeBuy or failBuy running there.
    if (m_purchases->portal()) return m_purchases->openPortavaPayments(store::kPortalTicketSku);
    openTicketShop(std::move(completeBuy), std::move(failBuy));
}

store::StoreTabActions ShellStore::tabActions() {
    store::StoreTabActions tabs;
    tabs.mobile = m_n.mobile;
    tabs.open["tabCoins"] = [this] { openCoins(); };
    tabs.open["tabTickets"] = [this] { openTickets(); };
    // Coins and tickets leave the portal choice to their openers; the spins tab makes it here,
    // before the shop is opened.
    tabs.open["tabSpins"] = [this] {
        if (m_purchases->portal()) return m_purchases->openPortavaPayments();
        openSpinShop();
    };
    tabs.open["tabPowerUps"] = [this] { openPowerUpShop(); };
    tabs.open["tabSmileys"] = [this] { openSmileyShop(); };
    tabs.open["tabAchievements"] = [this] { openCollectionShop(); };
    return tabs;
}

void ShellStore::markWebPurchase() {
    if (svc::Updates::boughtFBItems()) return;
    // The flag is set before the report goes out, so later calls stop at the test above and the
    // first deposit is counted once.
    svc::Updates::setBoughtFBItems(true);
    tracking::SocialClicks::track(tracking::SocialClicks::FIRST_TIME_DEPOSIT, 1);
}

void ShellStore::trackTransaction(const std::string& productId, double dollars, const std::string& orderId,
                                  const std::string& source) {
    fw::Dev::log("store: " + source + " " + productId + " " + std::to_string(dollars) + " USD " + orderId);
    if (!m_n.mobile) {
        // Social-network credits are worth a tenth of a dollar; the ad network counts credit cents.
        const double credits = dollars * 10;
        tracking::SocialClicks::track(tracking::SocialClicks::DEPOSIT_AMOUNT, credits);
        // For 4.99 dollars the credits are 49.9 and the ad network gets 499. Rounding matters, as
        // the product can fall just under 499 in floating point and a plain cast would cut it to
        // 498.
        tracking::AdParlorMgr::singleton().trackEvent(static_cast<int>(std::lround(credits * 10)));
    }
    // Without a loaded save the trackers above have already been told, but no lifetime spend is
    // added and nothing is written.
    if (!m_n.save || !m_n.save->loadedData()) return;
    if (m_n.analytics) {
        // The tracking log records it, the page's pixel goes out and the lifetime spend grows.
        m_n.analytics->trackTransaction(productId, dollars, orderId, source);
    } else {
        // A stored value that is not a number counts as zero. With 12.5 stored, a purchase of 4.99
        // leaves 17.49.
        const nlohmann::json spent = m_n.save->getAttribute("lifetimeSpend", 0);
        m_n.save->setAttribute("lifetimeSpend", (spent.is_number() ? spent.get<double>() : 0.0) + dollars);
    }
    // Saved in both cases, because the analytics path changes the lifetime spend as well.
    m_n.save->save();
}

int ShellStore::playerLevel() const { return m_n.economy ? static_cast<int>(m_n.economy->level()) : 0; }

std::int32_t ShellStore::roomIdTrack() const {
    // The room is looked up at each call because the player moves between rooms; 0 stands for no
    // room.
    StoreRoomReads* room = m_n.room.get();
    return room ? room->trackedRoomId() : 0;
}

void ShellStore::refreshTopBar(const std::string& kind) {
    if (m_n.root) m_n.root->refreshTopBar(kind);
}

} // namespace bingo
