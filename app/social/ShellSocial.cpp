/*
 * Builds the social features (requests, gifts, invites, messages, shares and posts) from one set
 * of neighbours, handing them contexts made mostly of callbacks. The callbacks read the login, the
 * economy and the other features when called, so the contexts can be made while the constructor is
 * still running. A collected gift goes out as a claim to the session; the answer leaves its
 * power-up ids in m_giftPowerUps, and credit then pays the gift into the economy. Session answers
 * are guarded by m_life, which release() resets after dropping the neighbours.
 */
#include "app/social/ShellSocial.h"

#include <cmath>

#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "content/FilesManager.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "economy/PowerUps.h"
#include "framework/assets/Assets.h"
#include "framework/config/Config.h"
#include "framework/dev/BuildFlags.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/time/TimeStamp.h"
#include "framework/util/StringUtil.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"
#include "runtime/data/TextSplit.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/tween/Tweener.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "service/Session.h"
#include "service/SocialGraphBridge.h"
#include "standins/social/MemorySocialNetwork.h"
#include "tracking/Analytics.h"

namespace bingo {

namespace {

// The id itself is the fallback, both with no locale and with no such string, so a missing text
// shows up as its id.
std::string localeText(const std::string& id) {
    auto* locale = fw::Locale::i();
    return locale ? locale->getString(id).value_or(id) : id;
}

// A missing node, a missing attribute and a text that is no number all give 0, as does a number
// out of range, since stod throws for the last two. Only the leading number is read: "12x" gives
// 12.
double attribute(const rt::XmlNode& node, const char* name) {
    try {
        return node ? std::stod(node.attribute(name, "0")) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

social::GiftAmounts giftAmounts() {
    social::GiftAmounts g;
    const GameData* data = GameData::i();
    // An empty node stands in for game data that is not there yet, and every amount then reads as
    // 0.
    const rt::XmlNode gifts = data && data->data() ? data->data()->root().child("gifts") : rt::XmlNode();
    g.tickets = attribute(gifts, "tickets"), g.powerUps = attribute(gifts, "powerUps");
    g.coins = attribute(gifts, "coins"), g.sendCoins = attribute(gifts, "sendCoins");
    g.maxTickets = attribute(gifts, "maxTickets"), g.maxPowerUps = attribute(gifts, "maxPowerUps");
    g.maxCoins = attribute(gifts, "maxCoins"), g.maxSendCoins = attribute(gifts, "maxSendCoins");
    return g;
}

// Members are initialised in the order the class declares them, whatever the order written here,
// so m_n and m_clock have to be declared before the features that use them. The save, the login
// and the stores are dereferenced here and must not be null. Several contexts capture this object
// before all of it is built, so a feature must not call such a callback from its own constructor.
ShellSocial::ShellSocial(SocialNeighbours neighbours)
    : m_n(std::move(neighbours)),
      m_clock(social::serviceClock([login = m_n.login] { return login->lastTimeStamp(); })),
      m_socialRequests(requestsContext()),
      m_gifts(*m_n.save, m_clock),
      m_nudge(*m_n.save, m_clock),
      m_invites(*m_n.save, m_clock),
      m_request(*m_n.save,
                    [login = m_n.login](const std::string& uid) { return login->friendLists().getFriend(uid); }),
      m_messages(messagesContext()),
      m_collect(collectContext()),
      m_action(actionContext()),
      m_sender(senderContext()),
      m_share(shareContext()),
      m_gameAction(gameActionContext()),
      m_friendsCache(*m_n.stores, m_n.login->userId(), m_n.login->switches().friendsLocalCache) {
    svc::FBManager& login = *m_n.login;
    m_invites.settings.inviteTime = static_cast<int>(login.switches().inviteTime);
    const svc::OgData& og = login.switches().og;
    m_action.setOgData({og.genericUrl, og.url, og.roomsAvailable});
    m_action.init(login.isStandaloneWeb() ? "bingoglimmoweb" : "bingoglimmo", login.accessToken());
    startFriends();
    // A social-network player on the web asks once whether the subscription
    // is active; the social features read the premium flag it sets.
    if (!Platform::isMobile() && login.fbConneted()) m_socialRequests.querySubscription();
}

// Picks one source for the friends: the cache files on a device, the page's own login for Portava,
// and elsewhere the local cache followed by a new read. Without a social connection nothing is
// loaded.
void ShellSocial::startFriends() {
    svc::FBManager& login = *m_n.login;
    if (!login.fbConneted()) return;
    svc::FriendLists& lists = login.friendLists();
    if (Platform::isMobile()) {
        // The cache files, unless this run's login already reads the list.
        if (!lists.firstLoadFriends) login.callFriendsFiles();
        return;
    }
    if (login.isPortava()) return; // the page's own friends, announced by the login
    // Registered before the reader starts, so the announcement of the loaded friends cannot be
    // missed. Both lists are then written back to the cache for the next start.
    lists.playerIOFriendsDispatcher.addListener(svc::PLAYERIO_FRIENDS_LOADED, m_life, [this, &lists] {
        m_friendsCache.saveFriends(lists.fbFriends);
        m_friendsCache.saveIOFriends(lists.friends);
    });
    // The cached lists go in and are announced before the reader starts. Done afterwards, these
    // assignments could replace newly read friends with old ones.
    lists.fbFriends = m_friendsCache.getFriends();
    lists.friends = m_friendsCache.getIOFriends();
    login.doLocalFriendsLoaded();
    if (svc::GetFriendsFB* reader = login.gfriendsFB()) reader->startCallFriends();
}

ShellSocial::~ShellSocial() = default;

// Once m_n is emptied, the callbacks that check a neighbour through this object find it missing
// and do nothing. Those that copied the login pointer into themselves do not notice the change, so
// the login has to outlive them.
void ShellSocial::release() {
    m_n = {};
    m_life.reset();
    // A released set is no wiring fault.
    m_wiring = {};
}

void ShellSocial::collectionItem(const std::string& item, bool add) {
    eco::CollectionSource* source = m_n.collections.get();
    if (!source) return;
    eco::Collections& collections = source->itemCollections();
    if (add) collections.add(item);
    else collections.remove(item);
}

// Anything unknown counts as costing a copy: a missing source or a missing item gives true. Only
// an item found with a freeGift other than 0 can be sent without giving up a copy.
bool ShellSocial::collectionCostsACopy(const std::string& item) {
    eco::CollectionSource* source = m_n.collections.get();
    if (!source) return true;
    const auto found = source->itemCollections().getItem(item);
    return !found || found->freeGift == 0;
}

// The features' screens may keep their hooks past this owner: they hold the
// root's services, not the owner.
std::function<void(const std::string&, const nlohmann::json&)> ShellSocial::tracker() const {
    return [root = m_n.root](const std::string& event, const nlohmann::json& fields) {
        if (root) root->track(event, fields);
    };
}

std::string ShellSocial::analyticsAppId() const { return m_n.analytics ? m_n.analytics->appId() : std::string(); }

social::AppRequests* ShellSocial::requests() { return m_n.login ? m_n.login->appRequests() : nullptr; }

void ShellSocial::initMessages() {
    m_messages.init();
    if (m_n.root) m_n.root->messagesChanged();
}

// With no request service, done is not called at all. Otherwise the messages are rebuilt first, so
// done already sees the new ones.
void ShellSocial::refreshMessages(std::function<void()> done) {
    social::AppRequests* requests = this->requests();
    if (!requests) return;
    requests->callAppRequestsBackGround(m_life.guard([this, done] {
        initMessages();
        if (done) done();
    }));
}

svc::SocialRequestsContext ShellSocial::requestsContext() {
    svc::SocialRequestsContext c;
    svc::FBManager* login = m_n.login;
    // Gathered again on each call, so a token, name or connection that arrives after construction
    // is still picked up.
    c.identity = [this, login] {
        svc::SocialIdentity who;
        who.device = Platform::isMobile();
        who.socialConnected = login->fbConneted();
        who.userId = login->userId();
        who.appUrl = login->appUrl();
        who.appId = login->appId();
        who.playerName = login->name();
        who.contentVersion = login->fbVersionRooms();
        who.appToken = login->appToken();
        who.analyticsAppId = analyticsAppId();
        return who;
    };
    // The bridges are made only if the network exists at this point; otherwise graph and dialog
    // keep their defaults. The token is handed over as a function, so it is not fixed at
    // construction.
    if (m_n.network) {
        c.graph = svc::socialSendingBridge(*m_n.network, [login] { return login->accessToken(); });
        c.dialog = svc::socialDialogBridge(*m_n.network, [login] { return login->accessToken(); });
    }
    c.text = localeText;
    // The share pictures' public address on the content server.
    c.serverUrl = [this](const std::string& path) { return m_n.files ? m_n.files->getURL(path, true) : path; };
    // A page's shareable object address (the subscription product's page).
    c.objectUrl = [this](const std::string& path) { return m_n.files ? m_n.files->getOGURL(path) : path; };
    // The link of the promotion post: the bootstrap's promotion address.
    c.promotionUrl = [login] { return login->switches().promotionUrl; };
    c.trackingTag = svc::makeTrackingTag;
    c.track = tracker();
    // Copies the tracker set on the line above, so it has to stay below it.
    c.analytics = c.track;
    c.trackError = [](const std::string& what) { fw::Dev::log("social: " + what); };
    c.errorPath = [login](const std::function<void()>& onError, const std::optional<std::string>& text) {
        login->handleError(onError, text);
    };
    // Reads the invites through this object at call time, because m_invites comes after
    // m_socialRequests in the constructor's list and does not exist yet when this context is made.
    c.onInviteScreen = [this] { return m_invites.onInviteScreen; };
    // On a device the requests, invites and posts go through the platform's
    // social dialogs, and its tracking hears of the invites and posts sent.
    c.deviceSocial.request = [this](const nlohmann::json& params, svc::DeviceSocial::Done done) {
        Platform::facebookRequest(m_life, params, std::move(done));
    };
    c.deviceSocial.invite = [this](const nlohmann::json& params, svc::DeviceSocial::Done done) {
        Platform::facebookInvite(m_life, params, std::move(done));
    };
    c.deviceSocial.publish = [this](const nlohmann::json& params, svc::DeviceSocial::Done done) {
        Platform::facebookPublish(m_life, params, std::move(done));
    };
    // The network's own analytics: on both hosts the platform takes these
    // and does nothing with them (and the device's invite dialog never
    // answers, so no invite is reported there).
    c.deviceSocial.trackInviteSent = [](const std::vector<std::string>& to, const std::string& tag,
                                        const nlohmann::json& params) { Platform::trackInviteSent(to, tag, params); };
    c.deviceSocial.trackStreamPost = [](const std::string& st1, const std::string& st2, const nlohmann::json& params) {
        Platform::trackStreamPost(st1, st2, params);
    };
    c.sessionExpired = [this] {
        if (m_n.session) m_n.session->sessionExpired();
    };
    // The subscription query switches it on; nothing switches it off in a run.
    c.setPremium = [login](bool on) { login->setPremium(on); };
    return c;
}

social::MessagesContext ShellSocial::messagesContext() {
    social::MessagesContext c;
    c.save = m_n.save;
    c.clock = m_clock;
    c.requests = [login = m_n.login] { return login->appRequests(); };
    c.gifts = giftAmounts;
    // The inbox size is worked out from the login's switches each time it is asked for, so a later
    // change of the switches counts.
    c.inboxSize = [login = m_n.login] { return social::inboxSize(login->switches().messagingCenter); };
    c.inTeam = [login = m_n.login](const std::string& uid) { return login->friendLists().getFriend(uid) != nullptr; };
    c.changed = [root = m_n.root] {
        if (root) root->messagesChanged();
    };
    // Asked once while the context is built, unlike the functions above, so the login must already
    // know the version.
    c.clientVersion = m_n.login->fbVersionRooms();
    return c;
}

// Pays one gift into the economy according to its kind. A missing economy or an amount of 0 or
// less pays nothing and refreshes nothing. For a collection kind the amount is not used further:
// one call adds the item once.
void ShellSocial::credit(const std::string& kind, int amount, bool coinsToo) {
    if (!m_n.economy || amount <= 0) return;
    ShellEconomy& economy = *m_n.economy;
    if (kind == social::TICKETS) {
        economy.ticketCounter().addTickets(amount);
    } else if (kind == social::POWER_UPS) {
        // The service drew the gift's power-ups and named them with its
        // answer: those are added, and no others.
        economy.powerUpInventory().addDrawn(m_giftPowerUps, amount);
    } else if (kind == social::COINS || kind == social::SEND_TEN_COINS) {
        // The service paid the coins into the vault with its answer: the
        // mirror only follows, nothing is sent back.
        if (coinsToo) economy.coinMirror().correct(amount);
    } else if (social::Gifts::isCollection(kind)) {
        collectionItem(social::Gifts::extractCollection(kind), true);
    }
    // Any kind other than tickets and power-ups refreshes under "Money". That includes collection
    // items, and coins even when coinsToo is false and the mirror was left alone.
    economy.refresh(kind == social::TICKETS ? "Tickets" : kind == social::POWER_UPS ? "PowerUps" : "Money");
}

social::GiftCollectContext ShellSocial::collectContext() {
    social::GiftCollectContext c;
    c.gifts = &m_gifts;
    c.messages = &m_messages;
    c.lastTimeStamp = [login = m_n.login] { return login->lastTimeStamp(); };
    c.claim = [this](const std::string& uid, auto answer) {
        svc::Session* session = svc::Session::instance();
        // False both when there is no session and when the session does not take the question.
        // Either way the caller hears OFFLINE at once instead of waiting for an answer.
        const bool asked =
            session && session->ask(gs::Message("claimGift").addString(uid), "giftClaimed", uid,
                                    m_life.guard([this, answer](const gs::Message& m) {
                                        const std::string told = m.stringAt(4).value_or("");
                                        // Stored before answer runs, because a credit that follows
                                        // reads the ids from here. Each claim replaces the whole
                                        // list, even with an empty one, so ids from an earlier
                                        // gift are not added again. A reply of "a,b" gives the two
                                        // ids a and b, while an empty text gives no ids.
                                        m_giftPowerUps =
                                            told.empty() ? std::vector<std::string>{} : rt::splitText(told, ",");
                                        // Fields missing from the reply become empty texts and an
                                        // amount of 0, for which credit pays nothing.
                                        answer(m.stringAt(1).value_or(""), m.stringAt(2).value_or(""),
                                               m.intAt(3).value_or(0));
                                    }));
        // No session room to ask: the gift stays unread for a later try.
        if (!asked) answer(social::GiftCollectContext::OFFLINE, "", 0);
    };
    c.credit = [this](const std::string& kind, int amount, bool coinsToo) { credit(kind, amount, coinsToo); };
    return c;
}

social::ActionContext ShellSocial::actionContext() {
    social::ActionContext c;
    svc::FBManager* login = m_n.login;
    c.connected = [login] { return login->fbConneted(); };
    c.userId = [login] { return login->userId(); };
    c.analyticsAppId = [analytics = m_n.analytics] { return analytics ? analytics->appId() : std::string(); };
    c.appId = [login] { return login->appId(); };
    c.dev = fw::BuildFlags::current().isDev;
    c.qa = fw::BuildFlags::current().isQA;
    if (m_n.network) c.graph = svc::socialSendingBridge(*m_n.network, [login] { return login->accessToken(); });
    // Without a tweener, later stays unset. The second check inside covers a call made after
    // release(), when the tweener is gone and fn is dropped.
    if (m_n.tweener)
        c.later = [this](double seconds, std::function<void()> fn) {
            if (m_n.tweener) m_n.tweener->delayedCall(seconds, std::move(fn), m_life);
        };
    c.trackingTag = svc::makeTrackingTag;
    c.track = tracker();
    return c;
}

social::GiftSenderContext ShellSocial::senderContext() {
    social::GiftSenderContext c;
    svc::FBManager* login = m_n.login;
    c.gifts = &m_gifts;
    c.action = &m_action;
    c.sendRequests = [this](const std::string& title, const std::string& message, const std::string& to,
                            const std::string& data, std::function<void(const nlohmann::json&)> answer,
                            std::function<void()> error, const std::string& objectId, bool help) {
        m_socialRequests.sendRequests(title, message, to, data, std::move(answer), std::move(error), objectId, help);
    };
    c.text = localeText;
    c.trackingTag = svc::makeTrackingTag;
    c.gameLink = [this, login] {
        // Without a connection or an address there is no link. The empty address must be caught
        // here, since size() - 1 below would wrap around to a huge number.
        if (!login->fbConneted() || login->appUrl().empty()) return std::string();
        const std::string& url = login->appUrl();
        const std::string appId = analyticsAppId();
        // The last character of the address is cut off before the query is added, so the address
        // is expected to end in a slash. One ending in "game/" gives, for user 7, a link with
        // "game?pfbid=7&app_id=" and the encoded app id.
        return url.substr(0, url.size() - 1) + "?pfbid=" + fw::StringUtil::urlEncode(login->userId()) +
               "&app_id=" + fw::StringUtil::urlEncode(appId);
    };
    c.userId = [login] { return login->userId(); };
    c.clientVersion = login->fbVersionRooms();
    // Answers whether a gift uses up the sender's own item; removeCopy below is the matching step
    // that takes the item out of the collections.
    c.costsACopy = [this](const std::string& item) { return collectionCostsACopy(item); };
    c.removeCopy = [this](const std::string& item) { collectionItem(item, false); };
    c.recordSend = [](const std::string& request, const std::string& kind, const std::vector<std::string>& to) {
        // Joins the receivers with commas and puts none before the first: 4 and 9 give "4,9", and
        // an empty list gives an empty text. Without a session the send is not reported.
        std::string ids;
        for (const auto& id : to) ids += (ids.empty() ? "" : ",") + id;
        if (svc::Session* session = svc::Session::instance())
            session->sendSocial(gs::Message("giftSent").addString(request).addString(kind).addString(ids));
    };
    c.track = tracker();
    // Set only off devices; on a device showError stays empty. The error path gets no retry
    // callback, only the text.
    if (!Platform::isMobile()) c.showError = [login](const std::string& text) { login->handleError({}, text); };
    return c;
}

social::ShareContext ShellSocial::shareContext() {
    social::ShareContext c;
    svc::FBManager* login = m_n.login;
    c.save = m_n.save;
    c.clock = m_clock;
    c.client = [login] { return login->client().get(); };
    c.userId = [login] { return login->userId(); };
    c.playerName = [login] { return login->name(); };
    // The service draws what a share owes (its saved receiveCount's rise)
    // and names the ids: those are added. The request names the payout, so
    // an answer lost and asked again (at a later start) tells the same ids
    // and pays no more, and the stock's record of the packs it added keeps
    // an answer told twice from adding twice.
    const auto sharePack = [](const std::string& key, std::int64_t received) {
        // The same key and count give the same name, for example "room" with 3 gives "room-3". The
        // request, the pack record and the later check are all built from this name, so its form
        // must stay the same in all of them.
        return key + "-" + std::to_string(received);
    };
    c.grantPowerUps = [this, sharePack](const std::string& key, std::int64_t received, int count) {
        svc::Session* session = svc::Session::instance();
        const std::string request = sharePack(key, received);
        const bool asked =
            session && session->ask(gs::Message("claimSharePowerUps").addString(request).addString(key), "sharePowerUps",
                                    request, m_life.guard([this, request, count](const gs::Message& m) {
                                        const std::string told = m.stringAt(1).value_or("");
                                        // Leaves before the pack is recorded or saved, so
                                        // powerUpsAdded does not report this payout as added.
                                        if (!m_n.economy) return;
                                        // Told no ids, the payout owes nothing: it is settled all the
                                        // same, so the next start goes on counting claims.
                                        const bool added = m_n.economy->powerUpInventory().addDrawnPack(
                                            "share " + request,
                                            told.empty() ? std::vector<std::string>{} : rt::splitText(told, ","), count);
                                        // Saved even when the pack was already known or empty,
                                        // while the refresh below runs only if addDrawnPack says
                                        // that it added something.
                                        m_n.save->save();
                                        if (added) m_n.economy->refresh("PowerUps");
                                    }));
        if (!asked) fw::Dev::log("sharing: no session room to ask for the share " + key + "'s power-ups");
    };
    // Looks for the pack under the same "share " prefix that grantPowerUps records it with; the
    // two must change together. With no economy the answer is also false, so false alone does not
    // prove that the pack is missing.
    c.powerUpsAdded = [this, sharePack](const std::string& key, std::int64_t received) {
        return m_n.economy && m_n.economy->powerUpInventory().packAdded("share " + sharePack(key, received));
    };
    c.data = [] {
        const auto item = fw::Assets::getLibraryContent("sharingData");
        rt::XmlDocumentPtr doc = item ? item->xml() : nullptr;
        if (!doc) {
            fw::Dev::log("sharing: no sharing configuration is loaded; shares expire at once and pay nothing");
            return social::SharingData{};
        }
        // The configured document replaces the raw one before its root is read, so the sharing
        // data comes from the processed version.
        doc = fw::Config::instance().process(doc, "sharingData");
        return social::readSharingData(doc->root());
    };
    return c;
}

social::GameActionContext ShellSocial::gameActionContext() {
    social::GameActionContext c;
    svc::FBManager* login = m_n.login;
    c.action = &m_action;
    // An unknown room and a missing catalogue both give an empty name.
    c.roomName = [this](int roomId) {
        content::Rooms* rooms = m_n.root ? m_n.root->catalogue() : nullptr;
        const rt::XmlNode room = rooms ? rooms->room(roomId) : rt::XmlNode();
        return room ? room.attribute("name") : std::string();
    };
    c.ogUrl = [this](const std::string& path) { return m_n.files ? m_n.files->getOGURL(path) : path; };
    // Read through m_share on each call, so this amount and the tickets below come from the
    // sharing data as it stands then.
    c.coinsAmount = [this] { return m_share.data().coinsAmount; };
    c.ticketsAmount = [this] { return m_share.data().ticketsAmount; };
    c.firstName = [login] { return login->firstName(); };
    // True only when all three hold: not a device, a standalone web page and no social connection.
    c.offSocialWeb = [login] { return !Platform::isMobile() && login->isStandaloneWeb() && !login->fbConneted(); };
    c.portava = [login] { return login->isPortava(); };
    c.postActivity = [](const std::string& text, const std::string& image) {
        PageScripts::call("postActivity", nlohmann::json::array({text, image}));
    };
    return c;
}

// The post is made for either kind of call, but only an explicit share is saved as a share. Its
// time is rounded down to a whole number, so 1000.7 is saved as 1000.
void ShellSocial::postDailyTickets(std::int64_t tickets, bool explicitShare) {
    m_gameAction.collectDailyTickets(static_cast<int>(tickets), explicitShare);
    if (explicitShare) m_share.saveCurrentShare(std::floor(fw::TimeStamp::utcTime()), social::Share::TICKETS);
}

void ShellSocial::requestPowerUps() {
    // Read once and cut to a whole number, so the request, the post and the saved share all carry
    // the same time. Reading the clock separately for each could give them different values.
    const auto t = static_cast<std::int64_t>(fw::TimeStamp::utcTime());
    m_socialRequests.requestShared(t, "power_up");
    m_gameAction.requestPowerUp(static_cast<double>(t));
    m_share.saveCurrentShare(static_cast<double>(t));
}

} // namespace bingo
