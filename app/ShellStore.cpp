/*
 * Builds the shop catalogue from the game data, sets the purchase flow over it, and connects that
 * flow to the login, the economy, the platform's payments and the popups through a set of hooks.
 * The constructor makes these parts; init must follow, to request the catalogue's price rows and,
 * on mobile, to receive payment results. Those results go to m_purchases, whose hooks reach the
 * wallet counters, the top bar and the open shops. The coin shop asks for its own prices through
 * loadPrices, and the no-money popup can lead on to that shop.
 */
#include "app/ShellStore.h"

#include "app/Bingo.h"
#include "app/GameData.h"
#include "app/Main.h"
#include "app/ShellEconomy.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"
#include "service/FBManager.h"
#include "service/SavePlayerIO.h"
#include "standins/gameservice/client/GameClient.h"
#include "store/ResultNotices.h"

namespace bingo {

namespace {
// The result is a plain pointer into what the login holds, so callers ask again at each use and
// treat null as having no service.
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
} // namespace

// The order matters: purchaseHooks reads m_ctx, m_purchases takes the built catalogue, and the
// smiley adapter wraps m_purchases. Missing game data gives an empty node, so the catalogue is
// still built.
ShellStore::ShellStore(ShellStoreContext context) : m_ctx(std::move(context)) {
    const GameData* data = GameData::i();
    const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
    // No starter or promotion pack is offered in this build.
    m_catalogue.build(store::readCatalogueData(root), std::nullopt, std::nullopt);
    m_purchases = std::make_unique<store::Purchases>(m_catalogue, purchaseHooks());
    m_smileyPurchases = std::make_unique<SmileyPurchases>(*m_purchases);
    if (m_ctx.economy) m_ctx.economy->smilies().setPurchases(m_smileyPurchases.get());
}

// The economy was given a plain pointer to m_smileyPurchases. It is withdrawn before the members
// are destroyed, so the economy has to outlive this store.
ShellStore::~ShellStore() {
    if (m_ctx.economy) m_ctx.economy->smilies().setPurchases(nullptr);
}

void ShellStore::SmileyPurchases::buyFBItemStandalone(const std::string& key, const std::string&, const std::string&,
                                                      const std::string&, Bought) {
    fw::Dev::log("store: the page purchase of the premium smiley " + key + " is not in this build");
}

void ShellStore::SmileyPurchases::buyFBItem(const std::string& kind, const std::string& key, const std::string&, Bought) {
    fw::Dev::log("store: the pay dialog for the " + kind + " " + key + " is not in this build");
}

void ShellStore::SmileyPurchases::buyCoinItems(const std::string& itemKey, std::function<void()> done) {
    // The text that comes with the result is dropped, because the smiley side takes a callback
    // without arguments. An empty done is tested first, since calling an empty std::function
    // throws.
    m_purchases.buyCoinItems(itemKey, true, [done](const std::string&) {
        if (done) done();
    });
}

// The lambdas capture copies of the context's pointers and callbacks rather than this. The login,
// economy, save and loop behind those pointers must therefore live as long as the hooks are used.
store::PurchaseHooks ShellStore::purchaseHooks() {
    store::PurchaseHooks h;
    const bool mobile = m_ctx.mobile;
    svc::FBManager* login = m_ctx.login;
    h.mobile = [mobile] { return mobile; };
    h.standaloneWeb = [login] { return login && login->isStandaloneWeb(); };
    // Looked up at each call, so a client that appears after the store was made is still found.
    h.vault = [login]() -> gs::GoodsVault* {
        gs::Client* client = clientOf(login);
        return client ? &client->vault() : nullptr;
    };
    h.save = [save = m_ctx.save]() -> svc::Save* { return save; };
    h.page = m_ctx.page;
    h.playerId = [login] { return login ? login->playerKey() : std::string(); };
    h.email = [login] { return login ? login->email() : std::string(); };
    h.buyStoreProduct = [](const std::string& productId) { Platform::buyIOSItem(productId); };
    h.openWaiting = [] {
        if (Bingo* game = Main::game()) game->openWaitingServer();
    };
    h.closeWaiting = [] {
        if (Bingo* game = Main::game()) game->closeWaitingServer();
    };
    h.showSuccess = [] { store::ResultNotice::showSuccess(); };
    h.showError = [] { store::ResultNotice::showError(); };
    ShellEconomy* economy = m_ctx.economy;
    // Coins carry no delta here: the mirror is told to update itself, whereas addTickets passes
    // the change on.
    h.coinsChanged = [economy] {
        if (economy) economy->coinMirror().update();
    };
    h.addTickets = [economy](std::int64_t delta) {
        if (economy) economy->ticketCounter().addTickets(delta);
    };
    h.ticketsChanged = [refresh = m_ctx.refreshTopBar] {
        if (refresh) refresh("Tickets");
    };
    h.tellCoinShop = [](std::int64_t coins) {
        // The vector shares ownership of the shops, so one that closes while being told neither
        // dies mid-call nor disturbs the loop. The return value says whether any shop was open to
        // hear it.
        const auto shops = openPopups<store::CoinShop>();
        for (const auto& shop : shops) shop->onBuySuccesMobile(std::to_string(coins));
        return !shops.empty();
    };
    h.tellTicketShop = [](const std::string&) { return false; };  // no ticket shop in this build
    // A ticket pack paid on the web page and recovered: its tickets.
    h.recoveryOwners[store::type::COINS_CONVERTER] = [economy](const nlohmann::json& params) {
        const auto it = params.find("tickets");
        // Only a positive whole number counts: 50 adds 50 tickets, while 0, -3, the text "50" or a
        // missing entry adds none.
        if (economy && it != params.end() && it->is_number_integer() && it->get<std::int64_t>() > 0)
            economy->ticketCounter().addTickets(it->get<std::int64_t>());
    };
    h.nowSeconds = [] { return fw::TimeStamp::currentTime(); };
    // The loop counts in milliseconds, so 1.5 seconds becomes 1500. Without a loop fn is not run.
    h.after = [loop = m_ctx.loop](double seconds, std::function<void()> fn) {
        if (loop) loop->setTimeout(seconds * 1000.0, std::move(fn));
    };
    return h;
}

void ShellStore::init() {
    // Later calls return here, so the login's client must exist by the first one, or the price
    // rows are not requested.
    if (m_initialised) return;
    m_initialised = true;
    // The shops' layout, fixed for the session.
    if (m_ctx.login) store::StoreTabs::setAbTest(static_cast<int>(m_ctx.login->switches().store.abTest));
    m_purchases->init();
    // The price rows of the catalogue's keys, as the service's table holds them.
    if (gs::Client* client = clientOf(m_ctx.login)) {
        // Answers are matched to keys by position, so the callback keeps its own copy of this
        // list.
        const std::vector<std::string> keys = m_catalogue.priceRequestKeys();
        client->objectDatabase().loadKeys(
            m_life, "PayVaultItems", keys,
            [this, keys](std::vector<gs::ObjectPtr> objects) {
                std::vector<std::optional<store::PriceRow>> rows;
                for (std::size_t i = 0; i < objects.size() && i < keys.size(); ++i) {
                    if (!objects[i]) {
                        // An empty row holds the place of a key without an object: if the second
                        // of three is missing, the third still lands in third place.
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
    // Registered after m_purchases->init(), so a payment result reaches an initialised object. The
    // ack is handed on with it; nothing here acknowledges a payment.
    if (m_ctx.mobile)
        Platform::initPayments(m_life, m_catalogue.storeProductIds(m_ctx.productPrefix, {}),
                               [this](int kind, const std::string& productId, PaymentsAck ack, const Record& tx) {
                                   m_purchases->paymentsCallback(kind, productId, std::move(ack), tx);
                               });
}

// Calls done only when the table answers; with no client or after an error it stays uncalled.
void ShellStore::loadPrices(std::vector<std::string> ids, std::function<void(std::map<std::string, std::int64_t>)> done) {
    gs::Client* client = clientOf(m_ctx.login);
    if (!client) return;
    client->objectDatabase().loadKeys(
        m_life, "PayVaultItems", ids,
        [ids, done](std::vector<gs::ObjectPtr> objects) {
            std::map<std::string, std::int64_t> cents;
            for (std::size_t i = 0; i < objects.size() && i < ids.size(); ++i) {
                const gs::Value* v = objects[i] ? objects[i]->props().find("PriceCents") : nullptr;
                // Ids without a positive number are left out of the map, so a price of 0 looks the
                // same as no price.
                if (auto n = v ? v->asNumber() : std::nullopt; n && *n > 0) cents[ids[i]] = static_cast<std::int64_t>(*n);
            }
            if (done) done(std::move(cents));
        },
        [](const gs::Error& e) { fw::Dev::log("store: the coin prices did not answer: " + e.message); });
}

std::shared_ptr<store::CoinShop> ShellStore::openCoinShop() {
    store::CoinShopHooks h;
    const auto& tokens = m_catalogue.data().tokens;
    // Offers the first five token packs at most, in catalogue order: seven give five, three give
    // three.
    for (std::size_t i = 0; i < tokens.size() && i < 5; ++i) h.packs.push_back(tokens[i]);
    // This hook and buy use this, so the store must outlive the shop that holds them.
    h.loadPrices = [this](std::vector<std::string> ids, std::function<void(std::map<std::string, std::int64_t>)> done) {
        loadPrices(std::move(ids), std::move(done));
    };
    h.buy = [this](const store::PackRow& pack) { m_purchases->buyCoinPack(pack); };
    h.tabs.mobile = m_ctx.mobile;
    h.closed = [refresh = m_ctx.refreshTopBar] {
        if (refresh) refresh("Money");
    };
    return store::CoinShop::show(std::move(h));
}

std::shared_ptr<store::NoMoney> ShellStore::noMoney(store::NoMoneyRequest request) {
    store::NoMoneyHooks h;
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id); };
    h.webGuest = [login = m_ctx.login] { return login && login->isStandaloneWeb() && login->isGuestWeb(); };
    h.openSignUp = [](const std::string& page) {
        fw::Dev::log("store: the account sign-up at its " + page + " page is not in this build");
    };
    h.openCoinShop = [this] { openCoinShop(); };
    return store::NoMoney::show(std::move(h), std::move(request));
}

} // namespace bingo
