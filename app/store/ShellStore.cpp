#include "app/store/ShellStore.h"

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
// The side of the collection shop's door place, which a door picture fits inside.
constexpr double kDoorSize = 150;

gs::Client* clientOf(svc::FBManager* login) { return login && login->client() ? login->client().get() : nullptr; }

// Every open popup of class T, topmost first.
template <class T>
std::vector<std::shared_ptr<T>> openPopups() {
    std::vector<std::shared_ptr<T>> out;
    const auto& list = fw::UIManager::i()->popupScreens();
    if (!list) return out;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (auto found = std::dynamic_pointer_cast<T>(*it)) out.push_back(found);
    return out;
}

// What a shop reports through the root (tracking, the lobby after a close),
// and what every completed purchase tells the offers.
auto trackHook(const std::shared_ptr<StoreRootServices>& root) {
    return [root](const std::string& event, const nlohmann::json& fields) { root->track(event, fields); };
}
auto lobbyRefreshHook(const std::shared_ptr<StoreRootServices>& root) {
    return [root] { root->refreshLobbyAfterShop(); };
}
auto purchaseTimeHook(const LateNeighbour<StoreOfferNeighbour>& offers) {
    return [offers] {
        if (StoreOfferNeighbour* o = offers.get()) o->purchaseCompleted();
    };
}
void storeAssetFail(const std::string& text) { showAssetFail(text, 5000); }
} // namespace

ShellStore::ShellStore(StoreNeighbours neighbours) : m_n(std::move(neighbours)) {
    const GameData* data = GameData::i();
    const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
    // The starter and promotion packs are not known yet: their suffixes are
    // set when the store's products are registered, once the offers start.
    m_catalogue.build(store::readCatalogueData(root), std::nullopt, std::nullopt);
    m_purchases = std::make_unique<store::Purchases>(m_catalogue, purchaseHooks());
    m_smileyPurchases = std::make_unique<SmileyPurchases>(*m_purchases);
    if (m_n.economy) m_n.economy->smilies().setPurchases(m_smileyPurchases.get());
}

ShellStore::~ShellStore() { release(); }

void ShellStore::release() {
    if (m_n.economy && m_n.economy->smilies().purchases() == m_smileyPurchases.get())
        m_n.economy->smilies().setPurchases(nullptr);
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

// A premium smiley is an order of the service for its key, at the service's
// price; the smiley is granted once the paid unit is taken (the recovery
// owner below), and only then does the buyer hear of it.
void ShellStore::SmileyPurchases::buyFBItemStandalone(const std::string& key, const std::string&, const std::string&,
                                                      const std::string&, Bought done) {
    buyFBItem(store::type::SMILEY, key, key + ".png", std::move(done));
}

void ShellStore::SmileyPurchases::buyFBItem(const std::string&, const std::string& key, const std::string&, Bought done) {
    store::PackRow row;
    row.id = key;
    m_purchases.buyItemPack(store::type::SMILEY, row, nlohmann::json::object(), std::move(done));
}

void ShellStore::SmileyPurchases::buyCoinItems(const std::string& itemKey, std::function<void()> done) {
    m_purchases.buyCoinItems(itemKey, true, [done](const std::string&) {
        if (done) done();
    });
}

store::PurchaseHooks ShellStore::purchaseHooks() {
    store::PurchaseHooks h;
    const bool mobile = m_n.mobile;
    svc::FBManager* login = m_n.login;
    h.mobile = [mobile] { return mobile; };
    h.standaloneWeb = [login] { return login && login->isStandaloneWeb(); };
    h.portal = [login] { return login && login->isPortava(); };
    h.portalSiteId = m_n.portalSiteId;
    h.playerName = [login] { return login ? login->name() : std::string(); };
    h.track = trackHook(m_n.root);
    h.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId) {
        trackTransaction(productId, dollars, orderId, "portal");
    };
    h.playerLevel = [this] { return playerLevel(); };
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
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
    auto tellBundleShops = [](store::BundleKind kind, const std::string& id) {
        bool told = false;
        for (const auto& shop : openPopups<store::BundleShop>())
            if (shop->kind() == kind) {
                shop->onBuySuccesMobile(id);
                told = true;
            }
        return told;
    };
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
        if (loop) loop->setTimeout(seconds * 1000.0, std::move(fn));
    };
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
        return t && t->tellDeviceGrant();
    };
    return h;
}

void ShellStore::init() {
    if (m_initialised) return;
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
                for (std::size_t i = 0; i < objects.size() && i < keys.size(); ++i) {
                    if (!objects[i]) {
                        rows.emplace_back();
                        continue;
                    }
                    store::PriceRow row{keys[i], {}, {}};
                    if (const gs::Value* v = objects[i]->props().find("PriceFBC")) row.priceFBC = v->asNumber();
                    if (const gs::Value* v = objects[i]->props().find("PriceCoins")) row.priceCoins = v->asNumber();
                    rows.emplace_back(std::move(row));
                }
                m_catalogue.setPriceRows(std::move(rows));
            },
            [](const gs::Error& e) { fw::Dev::log("store: the price table did not answer: " + e.message); });
    }
}

void ShellStore::registerStoreProducts(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix,
                                       const std::vector<std::string>& promotionItems) {
    if (!m_n.mobile || m_productsRegistered) return;
    m_productsRegistered = true;
    m_catalogue.setPackSuffixes(std::move(starterSuffix), std::move(promotionSuffix));
    Platform::initPayments(m_life, m_catalogue.storeProductIds(m_n.productPrefix, promotionItems),
                           [this](int kind, const std::string& productId, PaymentsAck ack, const Record& tx) {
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
    if (m_purchases->portal()) return m_purchases->openPortavaPayments(store::kPortalTicketSku);
    openTicketShop(std::move(completeBuy), std::move(failBuy));
}

store::StoreTabActions ShellStore::tabActions() {
    store::StoreTabActions tabs;
    tabs.mobile = m_n.mobile;
    tabs.open["tabCoins"] = [this] { openCoins(); };
    tabs.open["tabTickets"] = [this] { openTickets(); };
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
        tracking::AdParlorMgr::singleton().trackEvent(static_cast<int>(std::lround(credits * 10)));
    }
    if (!m_n.save || !m_n.save->loadedData()) return;
    if (m_n.analytics) {
        // The tracking log records it, the page's pixel goes out and the lifetime spend grows.
        m_n.analytics->trackTransaction(productId, dollars, orderId, source);
    } else {
        const nlohmann::json spent = m_n.save->getAttribute("lifetimeSpend", 0);
        m_n.save->setAttribute("lifetimeSpend", (spent.is_number() ? spent.get<double>() : 0.0) + dollars);
    }
    m_n.save->save();
}

store::BundleShopHooks ShellStore::bundleHooks(store::BundleKind kind) {
    store::BundleShopHooks h;
    const bool tickets = kind == store::BundleKind::Tickets;
    const bool coins = kind == store::BundleKind::Coins;
    const auto& data = m_catalogue.data();
    h.packs = coins     ? store::listablePacks(data.tokens)
              : tickets ? store::listablePacks(data.tickets)
                        : store::listablePacks(data.spins, store::START_SPIN_PACK_NUMBER);
    svc::FBManager* login = m_n.login;
    h.host = m_n.mobile ? store::Host::Mobile
             : login && login->isStandaloneWeb() ? store::Host::StandalonePage
                                                 : store::Host::CanvasPage;
    h.amazon = m_n.mobile && Platform::isAmazon();
    h.socialConnected = login && login->fbConneted();
    h.abTest = store::StoreTabs::abTestStore();
    const GameData* gameData = GameData::i();
    const rt::XmlNode root = gameData && gameData->data() ? gameData->data()->root() : rt::XmlNode();
    const rt::XmlNode local = root ? root.child("localCurrency") : rt::XmlNode();
    if (local && local.attribute("active") == "1" && h.socialConnected && login->qorWebName().empty() && m_n.graph) {
        h.askCurrency = [graph = m_n.graph](std::function<void(std::optional<store::LocalCurrency>)> done) {
            graph("/me", {{"fields", "currency"}}, [done](nlohmann::json answer) {
                const nlohmann::json* c = answer.is_object() && answer.contains("currency") ? &answer["currency"] : nullptr;
                if (!c || !c->is_object()) return done(std::nullopt);
                auto number = [c](const char* name, double fallback) {
                    const auto it = c->find(name);
                    return it != c->end() && it->is_number() ? it->get<double>() : fallback;
                };
                const auto code = c->find("user_currency");
                done(store::LocalCurrency{code != c->end() && code->is_string() ? code->get<std::string>() : "",
                                          number("usd_exchange_inverse", 1), number("currency_offset", 1)});
            });
        };
    }
    // The level the service last told (it pays the same bonus on its side).
    h.vipLevel = [offers = m_n.offers] { return offers.get() ? offers.get()->storeVipLevel() : 0; };
    h.playerLevel = [this] { return playerLevel(); };
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
    h.isExpender = [ads = m_n.ads] { return ads.get() && ads.get()->recentSpender(); };
    h.buy = [this, tickets, coins](const store::PackRow& pack, nlohmann::json params,
                                   std::function<void(const std::string&, const std::string&)> done,
                                   std::function<void()> failed) {
        // A coin pack: the service credits the paid order's coins to the vault.
        if (coins)
            return m_purchases->buyCoinPack(pack, [done](std::int64_t amount, const std::string& orderId) {
                if (done) done(std::to_string(amount), orderId);
            });
        m_purchases->buyItemPack(tickets ? store::type::COINS_CONVERTER : store::type::WHEELSPIN, pack, std::move(params),
                                 std::move(done), std::move(failed));
    };
    h.countersChanged = [root = m_n.root, tickets, coins, economy = m_n.economy] {
        // The bought coins come with the vault's answer, which redraws the
        // coin displays (the top bar's, the room's player box).
        if (coins && economy) economy->coinMirror().update();
        root->refreshTopBar(coins ? "Money" : tickets ? "Tickets" : "Spins");
    };
    h.firstPurchase = [] { markWebPurchase(); };
    h.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId,
                                const std::string& source) { trackTransaction(productId, dollars, orderId, source); };
    h.track = trackHook(m_n.root);
    h.purchaseTime = purchaseTimeHook(m_n.offers);
    h.placement = [](const std::string& name) { Platform::playHavenSendContentRequest(name); };
    h.placementThen = [this](const std::string& name, std::function<void()> then) {
        Platform::playHavenSendContentRequest(m_life, name, std::move(then));
    };
    h.lobbyRefresh = lobbyRefreshHook(m_n.root);
    // Left without a purchase, the ticket shop hands the place back to the
    // offer button (on devices only while interstitial ads are off).
    h.showOfferButton = [root = m_n.root, mobile = m_n.mobile, login] {
        if (!(mobile && login && login->chartboostEnabled())) root->showOfferButton();
    };
    h.assetFail = storeAssetFail;
    h.tabs = tabActions();
    return h;
}

std::shared_ptr<store::BundleShop> ShellStore::openTicketShop(std::function<void()> completeBuy, std::function<void()> failBuy) {
    store::BundleShopHooks h = bundleHooks(store::BundleKind::Tickets);
    h.completeBuy = std::move(completeBuy);
    h.failBuy = std::move(failBuy);
    return store::BundleShop::show(store::BundleKind::Tickets, std::move(h));
}

std::shared_ptr<store::BundleShop> ShellStore::openSpinShop() {
    return store::BundleShop::show(store::BundleKind::Spins, bundleHooks(store::BundleKind::Spins));
}

store::PowerUpPacks ShellStore::powerUpPacks() const {
    const GameData* data = GameData::i();
    return store::readPowerUpPacks(data && data->data() ? data->data()->root() : rt::XmlNode());
}

std::shared_ptr<store::PowerUpShop> ShellStore::openPowerUpShop(std::function<void()> closed,
                                                                std::function<void()> leftForShop) {
    store::PowerUpShopHooks h;
    h.packs = powerUpPacks();
    ShellEconomy* economy = m_n.economy;
    h.powerUps = economy ? &economy->powerUpInventory() : nullptr;
    svc::FBManager* login = m_n.login;
    h.mobile = m_n.mobile;
    h.amazon = m_n.mobile && Platform::isAmazon();
    h.standaloneWeb = !m_n.mobile && login && login->isStandaloneWeb();
    h.abTest = store::StoreTabs::abTestStore();
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(""); };
    h.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    h.playerLevel = [this] { return playerLevel(); };
    h.buyCoinItem = [this](const std::string& item, std::function<void()> done, std::function<void()> failed) {
        m_purchases->buyCoinItems(item, true, [done](const std::string&) { if (done) done(); }, std::move(failed));
    };
    h.packPowerUps = [this] { return m_purchases->consumedPowerUps(); };
    h.coinsChanged = [economy, root = m_n.root] {
        if (economy) economy->coinMirror().update();
        root->refreshTopBar("Money");
    };
    h.powerUpsChanged = [root = m_n.root] { root->refreshTopBar("PowerUps"); };
    h.inRoomSaved = [root = m_n.root] { root->powerUpsBoughtInRoom(); };
    h.noMoney = [this](const std::string& toBuy) { noMoney({true, toBuy}); };
    h.buyPremium = [this](const store::PremiumPowerUpPack& pack,
                          std::function<void(const std::string&, const std::string&)> done) {
        store::PackRow row;
        row.id = pack.id;
        row.iosId = pack.idIos;
        row.amount = pack.amount;
        m_purchases->buyItemPack(store::type::POWERUP, row, {{"amount", pack.amount}}, std::move(done));
    };
    h.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId,
                                const std::string& source) { trackTransaction(productId, dollars, orderId, source); };
    const LateNeighbour<StoreSocialRequests> social = m_n.social;
    h.requestUnlocked = [social] { return social.get() && social.get()->powerUpRequestOpen(); };
    h.requestHoursLeft = [social] { return social.get() ? social.get()->powerUpRequestHoursLeft() : 0; };
    h.requestPowerUps = [social] {
        if (StoreSocialRequests* requests = social.get()) requests->requestPowerUps();
    };
    h.socialConnected = [login] { return login && login->fbConneted(); };
    h.playerId = [login] { return login ? login->playerKey() : std::string(); };
    h.guestPowerUp = [] {
        if (auto upsell = svc::GuestPowerUp::show()) fw::UIManager::i()->addPopUpScreen(upsell);
    };
    h.track = trackHook(m_n.root);
    h.purchaseTime = purchaseTimeHook(m_n.offers);
    h.placement = [](const std::string& name, std::function<void()> then) {
        Platform::playHavenSendContentRequest(name);
        if (then) then();
    };
    // The store screen that shows this shop as its page gives the lobby back itself.
    if (!closed) h.lobbyRefresh = lobbyRefreshHook(m_n.root);
    h.showOfferButton = offerButtonAfterShop();
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
    h.assetFail = storeAssetFail;
    h.closed = std::move(closed);
    h.leftForShop = std::move(leftForShop);
    h.tabs = tabActions();
    return store::PowerUpShop::show(std::move(h));
}

// A shop is destroyed while it is still on the popup list, where the offer
// button would see the store open: the button comes back once it is gone.
std::function<void()> ShellStore::offerButtonAfterShop() {
    return m_life.guard([this] {
        if (m_n.loop) m_n.loop->setTimeout(0, m_life.guard([root = m_n.root] { root->showOfferButton(); }));
    });
}

std::shared_ptr<store::SmileyShop> ShellStore::openSmileyShop() {
    store::SmileyShopHooks h;
    ShellEconomy* economy = m_n.economy;
    if (economy) h.smileys = economy->smilies().getSmilies(nullptr, true);
    h.web = !m_n.mobile;
    h.count = [economy](const std::string& key) { return economy ? economy->smilies().count(key) : 0; };
    h.picture = smileyPicture;
    h.buy = [economy, root = m_n.root](const std::string& key, std::function<void()> bought) {
        if (!economy) return false;
        return economy->smilies().buy(key, [bought, root] {
            root->refreshTopBar("Money");
            if (bought) bought();
        });
    };
    h.noMoney = [this] { noMoney({true, fw::Locale::i()->getString("IDS_TAVI_SMILEYS").value_or("Smileys")}); };
    h.lobbyRefresh = lobbyRefreshHook(m_n.root);
    h.showOfferButton = offerButtonAfterShop();
    h.assetFail = storeAssetFail;
    h.tabs = tabActions();
    return store::SmileyShop::show(std::move(h));
}

std::shared_ptr<store::CollectionShop> ShellStore::openCollectionShop() {
    eco::CollectionSource* source = m_n.collections.get();
    eco::Collections* collections = source ? &source->itemCollections() : nullptr;
    store::CollectionShopHooks h;
    const auto rooms = m_n.root->shopRooms();
    h.rooms = store::collectionShopRooms(rooms, [collections](std::int32_t id) {
        return !collections || collections->noPriceCollections(id);
    });
    h.mobile = m_n.mobile;
    h.amazon = m_n.mobile && Platform::isAmazon();
    h.playerLevel = [this] { return playerLevel(); };
    ShellEconomy* economy = m_n.economy;
    h.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    StoreRoomContent* content = m_n.content;
    const auto downloaded = [content](std::int32_t roomId) { return content && content->roomDownloaded(roomId); };
    h.items = [collections, downloaded](std::int32_t roomId) {
        if (!collections) return std::vector<eco::CollectionItemPtr>{};
        // A downloaded room may stand outside the current catalogue: the full one has its items.
        return downloaded(roomId) ? collections->getItemsByArchitecture(roomId, true, false)
                                                : collections->getItemsByRoom(roomId, true, false);
    };
    h.count = [collections](const std::string& key) { return collections ? collections->count(key) : 0; };
    h.buy = [collections, root = m_n.root](const std::string& key, std::function<void()> bought,
                                           std::function<void()> refused) {
        if (!collections) return false;
        root->refreshTopBar("Money");
        return collections->buy(key, std::move(bought), std::move(refused));
    };
    h.completedCollections = [collections] {
        if (collections && collections->CheckForCompletedCollections()) eco::openPopup<eco::CollectionComplete>();
    };
    h.noMoney = [this] { noMoney({true, fw::Locale::i()->getString("IDS_TAVI_PROFILE_COLLECTIONS").value_or("")}); };
    m_pictures.clear();
    const auto resolve = [content](const std::string& path) { return content ? content->resolve(path) : path; };
    h.picture = [this, resolve](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        m_pictures.push_back(std::make_shared<fw::LoadingImage>(resolve(path), holder, 42, 42, false));
    };
    h.downloaded = downloaded;
    h.doorPicture = [resolve](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        return std::make_shared<fw::LoadingImage>(resolve(path), holder, kDoorSize, kDoorSize, false);
    };
    // A room without a store door of its own shows its lobby door picture.
    h.door = [](std::int32_t roomId, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        return std::make_shared<fw::LoadingImage>("mobile/btn_main/btn_main_" + std::to_string(roomId) + "_carrousel.png",
                                                  holder, kDoorSize, kDoorSize, false);
    };
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    h.track = trackHook(m_n.root);
    h.after = [loop = m_n.loop](double seconds, std::function<void()> fn) {
        if (loop) loop->setTimeout(seconds * 1000.0, std::move(fn));
    };
    h.placement = [](const std::string& name) { Platform::playHavenSendContentRequest(name); };
    h.lobbyRefresh = lobbyRefreshHook(m_n.root);
    h.lobbyCollectionsChanged = showLobbyEntry;
    h.tutorialShowing = [root = m_n.root] { return root->tutorialShowing(); };
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
    h.assetFail = storeAssetFail;
    h.tabs = tabActions();
    return store::CollectionShop::show(std::move(h));
}

int ShellStore::playerLevel() const { return m_n.economy ? static_cast<int>(m_n.economy->level()) : 0; }

std::int32_t ShellStore::roomIdTrack() const {
    StoreRoomReads* room = m_n.room.get();
    return room ? room->trackedRoomId() : 0;
}

void ShellStore::refreshTopBar(const std::string& kind) {
    if (m_n.root) m_n.root->refreshTopBar(kind);
}

} // namespace bingo
