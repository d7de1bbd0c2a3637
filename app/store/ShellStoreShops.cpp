// The store's shops in the running game: the coin, ticket and spin bundle
// shops, the power-up shop, the smiley shop and the collection shop, each
// made with what it needs of the store's neighbours.
#include "app/store/ShellStore.h"
#include "app/store/ShellStoreHooks.h"

#include "app/economy/ShellEconomy.h"
#include "app/profile/CollectionChanges.h"
#include "app/social/EconomySmileySource.h"
#include "app/startup/GameData.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"

namespace bingo {

namespace {
// The side of the collection shop's door place, which a door picture fits inside.
constexpr double kDoorSize = 150;
} // namespace

// Builds the hooks the coin, ticket and spin shops share. The kind picks the pack list, the
// purchase route and the top bar counter; whatever is neither Tickets nor Coins is handled as
// spins. Values such as the host and the social connection are fixed here, at opening, while the
// lambdas read theirs at each call.
store::BundleShopHooks ShellStore::bundleHooks(store::BundleKind kind) {
    store::BundleShopHooks h;
    const bool tickets = kind == store::BundleKind::Tickets;
    const bool coins = kind == store::BundleKind::Coins;
    const auto& data = m_catalogue.data();
    h.packs = coins     ? store::listablePacks(data.tokens)
              : tickets ? store::listablePacks(data.tickets)
                        : store::listablePacks(data.spins, store::START_SPIN_PACK_NUMBER);
    svc::FBManager* login = m_n.login;
    // Mobile is tested first, so the login's page type matters only on the web. A web game without
    // a login counts as the canvas page.
    h.host = m_n.mobile ? store::Host::Mobile
             : login && login->isStandaloneWeb() ? store::Host::StandalonePage
                                                 : store::Host::CanvasPage;
    h.amazon = m_n.mobile && Platform::isAmazon();
    h.socialConnected = login && login->fbConneted();
    h.abTest = store::StoreTabs::abTestStore();
    const GameData* gameData = GameData::i();
    // An empty node stands in for missing game data, so the lookups below fall through and the
    // currency question is simply not offered.
    const rt::XmlNode root = gameData && gameData->data() ? gameData->data()->root() : rt::XmlNode();
    const rt::XmlNode local = root ? root.child("localCurrency") : rt::XmlNode();
    // The order matters: socialConnected is true only with a non-null login, which is what allows
    // login to be used right after it. If one condition fails, askCurrency stays empty.
    if (local && local.attribute("active") == "1" && h.socialConnected && login->qorWebName().empty() && m_n.graph) {
        h.askCurrency = [graph = m_n.graph](std::function<void(std::optional<store::LocalCurrency>)> done) {
            graph("/me", {{"fields", "currency"}}, [done](nlohmann::json answer) {
                // The pointer refers into answer, this callback's own copy, so it must not be kept
                // beyond the callback.
                const nlohmann::json* c = answer.is_object() && answer.contains("currency") ? &answer["currency"] : nullptr;
                if (!c || !c->is_object()) return done(std::nullopt);
                // Only a JSON number is taken; a missing field or a number sent as text gives the
                // fallback.
                auto number = [c](const char* name, double fallback) {
                    const auto it = c->find(name);
                    return it != c->end() && it->is_number() ? it->get<double>() : fallback;
                };
                const auto code = c->find("user_currency");
                // Gaps are filled field by field. An answer with user_currency "EUR",
                // usd_exchange_inverse 0.9 and no currency_offset gives "EUR", 0.9 and 1.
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
    // Coins and the other two kinds take different routes: a coin pack returns from its own
    // branch, so the call at the end serves tickets and spins alone.
    h.buy = [this, tickets, coins](const store::PackRow& pack, nlohmann::json params,
                                   std::function<void(const std::string&, const std::string&)> done,
                                   std::function<void()> failed) {
        // A coin pack: the service credits the paid order's coins to the vault.
        if (coins)
            return m_purchases->buyCoinPack(pack, [done](std::int64_t amount, const std::string& orderId) {
                // The amount becomes text to fit the shared callback: 500 coins on order A1 reach
                // done as "500" and "A1".
                if (done) done(std::to_string(amount), orderId);
            });
        m_purchases->buyItemPack(tickets ? store::type::COINS_CONVERTER : store::type::WHEELSPIN, pack, std::move(params),
                                 std::move(done), std::move(failed));
    };
    h.countersChanged = [root = m_n.root, tickets, coins, economy = m_n.economy] {
        // The bought coins come with the vault's answer, which redraws the
        // coin displays (the top bar's, the room's player box).
        if (coins && economy) economy->coinMirror().update();
        // The counter's name must match the kind sold, since this one hook serves all three shops.
        root->refreshTopBar(coins ? "Money" : tickets ? "Tickets" : "Spins");
    };
    h.firstPurchase = [] { markWebPurchase(); };
    h.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId,
                                const std::string& source) { trackTransaction(productId, dollars, orderId, source); };
    h.track = storehooks::track(m_n.root);
    h.purchaseTime = storehooks::purchaseTime(m_n.offers);
    h.placement = [](const std::string& name) { Platform::playHavenSendContentRequest(name); };
    h.placementThen = [this](const std::string& name, std::function<void()> then) {
        Platform::playHavenSendContentRequest(m_life, name, std::move(then));
    };
    h.lobbyRefresh = storehooks::lobbyRefresh(m_n.root);
    // Left without a purchase, the ticket shop hands the place back to the
    // offer button (on devices only while interstitial ads are off).
    h.showOfferButton = [root = m_n.root, mobile = m_n.mobile, login] {
        // On the web the button is shown in all cases. On a device a null login counts as ads
        // being off, so it is shown there too.
        if (!(mobile && login && login->chartboostEnabled())) root->showOfferButton();
    };
    h.assetFail = storehooks::assetFail;
    h.tabs = tabActions();
    return h;
}

// Takes the shared ticket hooks and adds the caller's two callbacks, which belong to this opening
// alone; openSpinShop passes the shared hooks on unchanged.
std::shared_ptr<store::BundleShop> ShellStore::openTicketShop(std::function<void()> completeBuy, std::function<void()> failBuy) {
    store::BundleShopHooks h = bundleHooks(store::BundleKind::Tickets);
    h.completeBuy = std::move(completeBuy);
    h.failBuy = std::move(failBuy);
    return store::BundleShop::show(store::BundleKind::Tickets, std::move(h));
}

std::shared_ptr<store::BundleShop> ShellStore::openSpinShop() {
    return store::BundleShop::show(store::BundleKind::Spins, bundleHooks(store::BundleKind::Spins));
}

// Reads the packs anew at each call. Without game data the reader gets an empty node instead of a
// null document.
store::PowerUpPacks ShellStore::powerUpPacks() const {
    const GameData* data = GameData::i();
    return store::readPowerUpPacks(data && data->data() ? data->data()->root() : rt::XmlNode());
}

// Serves both as a shop of its own and as the page of the full-screen store. A non-empty closed
// marks the second case, and the lobby refresh is then left out of the hooks.
std::shared_ptr<store::PowerUpShop> ShellStore::openPowerUpShop(std::function<void()> closed,
                                                                std::function<void()> leftForShop) {
    store::PowerUpShopHooks h;
    h.packs = powerUpPacks();
    ShellEconomy* economy = m_n.economy;
    // A plain pointer into the economy, which keeps ownership; it is null when there is no
    // economy.
    h.powerUps = economy ? &economy->powerUpInventory() : nullptr;
    svc::FBManager* login = m_n.login;
    h.mobile = m_n.mobile;
    h.amazon = m_n.mobile && Platform::isAmazon();
    // False on devices whatever the login says, so mobile and standaloneWeb are never both true.
    h.standaloneWeb = !m_n.mobile && login && login->isStandaloneWeb();
    h.abTest = store::StoreTabs::abTestStore();
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(""); };
    h.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    h.playerLevel = [this] { return playerLevel(); };
    // These packs are paid in coins, not money. The string the purchase reports is dropped because
    // the shop's callback takes no argument.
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
        // The premium pack is reshaped as a PackRow so that it can go through the same buyItemPack
        // as tickets and spins. Only the id, the iOS id and the amount are set; the other fields
        // keep their defaults. The amount also travels in the parameters.
        store::PackRow row;
        row.id = pack.id;
        row.iosId = pack.idIos;
        row.amount = pack.amount;
        m_purchases->buyItemPack(store::type::POWERUP, row, {{"amount", pack.amount}}, std::move(done));
    };
    h.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId,
                                const std::string& source) { trackTransaction(productId, dollars, orderId, source); };
    // A copy of the handle, so the lambdas below need no this and each asks for the neighbour at
    // its own call. Until it is there, requests read as closed with 0 hours left.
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
    h.track = storehooks::track(m_n.root);
    h.purchaseTime = storehooks::purchaseTime(m_n.offers);
    h.placement = [](const std::string& name, std::function<void()> then) {
        Platform::playHavenSendContentRequest(name);
        // Runs straight after the request is sent, without waiting for the placement. An empty
        // then is allowed.
        if (then) then();
    };
    // The store screen that shows this shop as its page gives the lobby back itself.
    if (!closed) h.lobbyRefresh = storehooks::lobbyRefresh(m_n.root);
    // Deferred, unlike the button hook of the bundle shops, which shows it at once.
    h.showOfferButton = offerButtonAfterShop();
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
    h.assetFail = storehooks::assetFail;
    // closed may be moved only here, after the lobbyRefresh test above has read it. Moved earlier,
    // it could look empty and the lobby would be refreshed by the shop as well.
    h.closed = std::move(closed);
    h.leftForShop = std::move(leftForShop);
    h.tabs = tabActions();
    return store::PowerUpShop::show(std::move(h));
}

// A shop is destroyed while it is still on the popup list, where the offer
// button would see the store open: the button comes back once it is gone.
std::function<void()> ShellStore::offerButtonAfterShop() {
    return m_life.guard([this] {
        // A zero timeout puts the button off to a later turn of the loop. The inner guard is
        // needed besides the outer one, because the store may go away between the shop's close and
        // that turn. Without a loop the button is not shown.
        if (m_n.loop) m_n.loop->setTimeout(0, m_life.guard([root = m_n.root] { root->showOfferButton(); }));
    });
}

std::shared_ptr<store::SmileyShop> ShellStore::openSmileyShop() {
    store::SmileyShopHooks h;
    ShellEconomy* economy = m_n.economy;
    // Taken once at opening; without an economy the list stays empty, count gives 0 and buy
    // returns false.
    if (economy) h.smileys = economy->smilies().getSmilies(nullptr, true);
    h.web = !m_n.mobile;
    h.count = [economy](const std::string& key) { return economy ? economy->smilies().count(key) : 0; };
    h.picture = smileyPicture;
    h.buy = [economy, root = m_n.root](const std::string& key, std::function<void()> bought) {
        if (!economy) return false;
        // The top bar is refreshed inside the success callback, before the shop's own bought runs,
        // so the coins shown are redrawn when the purchase is confirmed.
        return economy->smilies().buy(key, [bought, root] {
            root->refreshTopBar("Money");
            if (bought) bought();
        });
    };
    h.noMoney = [this] { noMoney({true, fw::Locale::i()->getString("IDS_TAVI_SMILEYS").value_or("Smileys")}); };
    h.lobbyRefresh = storehooks::lobbyRefresh(m_n.root);
    h.showOfferButton = offerButtonAfterShop();
    h.assetFail = storehooks::assetFail;
    h.tabs = tabActions();
    return store::SmileyShop::show(std::move(h));
}

// Fills the hooks from two neighbours, either of which may be null: the collections give the
// items, counts and purchases, and the room content tells which rooms are downloaded and where
// their pictures lie. Both pointers are taken at opening and kept by the hooks.
std::shared_ptr<store::CollectionShop> ShellStore::openCollectionShop() {
    eco::CollectionSource* source = m_n.collections.get();
    eco::Collections* collections = source ? &source->itemCollections() : nullptr;
    store::CollectionShopHooks h;
    const auto rooms = m_n.root->shopRooms();
    // The predicate also answers true for every room when there are no collections, the same
    // answer as for a room without priced ones.
    h.rooms = store::collectionShopRooms(rooms, [collections](std::int32_t id) {
        return !collections || collections->noPriceCollections(id);
    });
    h.mobile = m_n.mobile;
    h.amazon = m_n.mobile && Platform::isAmazon();
    h.playerLevel = [this] { return playerLevel(); };
    ShellEconomy* economy = m_n.economy;
    h.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    StoreRoomContent* content = m_n.content;
    // Shared by the items hook and the downloaded hook, so both judge a room alike. Without room
    // content no room counts as downloaded, and items come by room from the current catalogue.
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
        // The check comes first, so the completion popup opens only when it reports a finished
        // collection.
        if (collections && collections->CheckForCompletedCollections()) eco::openPopup<eco::CollectionComplete>();
    };
    h.noMoney = [this] { noMoney({true, fw::Locale::i()->getString("IDS_TAVI_PROFILE_COLLECTIONS").value_or("")}); };
    // The picture hook below appends to this list, which keeps the loading images alive. It is
    // emptied before the shop is shown; otherwise pictures from earlier openings would pile up.
    m_pictures.clear();
    // Without room content the path is used as given.
    const auto resolve = [content](const std::string& path) { return content ? content->resolve(path) : path; };
    h.picture = [this, resolve](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        m_pictures.push_back(std::make_shared<fw::LoadingImage>(resolve(path), holder, 42, 42, false));
    };
    h.downloaded = downloaded;
    // Unlike the item pictures, a door picture is handed to the caller and not kept in m_pictures,
    // so it lives as long as the caller holds it.
    h.doorPicture = [resolve](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        return std::make_shared<fw::LoadingImage>(resolve(path), holder, kDoorSize, kDoorSize, false);
    };
    // A room without a store door of its own shows its lobby door picture.
    h.door = [](std::int32_t roomId, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        // The path is built from the room id and does not go through resolve: room 12 gives
        // "mobile/btn_main/btn_main_12_carrousel.png".
        return std::make_shared<fw::LoadingImage>("mobile/btn_main/btn_main_" + std::to_string(roomId) + "_carrousel.png",
                                                  holder, kDoorSize, kDoorSize, false);
    };
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    h.track = storehooks::track(m_n.root);
    h.after = [loop = m_n.loop](double seconds, std::function<void()> fn) {
        // The shop counts in seconds and the loop in milliseconds, so 0.5 becomes 500. Without a
        // loop fn is dropped, not run at once.
        if (loop) loop->setTimeout(seconds * 1000.0, std::move(fn));
    };
    h.placement = [](const std::string& name) { Platform::playHavenSendContentRequest(name); };
    h.lobbyRefresh = storehooks::lobbyRefresh(m_n.root);
    h.lobbyCollectionsChanged = showLobbyEntry;
    h.tutorialShowing = [root = m_n.root] { return root->tutorialShowing(); };
    h.roomIdTrack = [this] { return static_cast<int>(roomIdTrack()); };
    h.assetFail = storehooks::assetFail;
    h.tabs = tabActions();
    return store::CollectionShop::show(std::move(h));
}

} // namespace bingo
