/*
 * Drives a login from the page parameters to the success callback. connect() stores the callbacks,
 * settles the ids and asks the bootstrap for the time; the answer leads to connectToPlayerIO(),
 * which picks the form of connection. Guests and site accounts connect under the watchdog and end
 * in handleConnectGuest(), which calls success without waiting for the subtasks. Social logins end
 * in handleConnect(), which starts the profile, friend and request reads and leaves success to
 * updateSubtask(), once loginComplete() accepts the finished subtasks.
 */
#include "service/FBManager.h"

#include <charconv>
#include <stdexcept>

#include "framework/config/Config.h"
#include "framework/dev/BuildFlags.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/data/Crypto.h"
#include "runtime/store/LocalStores.h"
#include "service/Guest.h"
#include "service/GuestWeb.h"
#include "service/StoredValues.h"
#include "standins/webpage/PageBridge.h"

namespace svc {

namespace {

// Not an owner: the constructor sets it and the destructor of the same hub clears it.
FBManager* s_instance = nullptr;

// Empty on a device and where there is no page bridge, so callers need no check of their own.
PageParameters pageParameters() {
    if (bingo::Platform::isMobile()) return {};
    const standin::PageBridge* page = bingo::Platform::services().page;
    if (!page) return {};
    const auto params = page->parameters();
    return PageParameters(params.begin(), params.end());
}

} // namespace

// Members are initialised in the header's declaration order, not in the order written here.
// m_credentials, m_slot and m_ownHound read m_ctx, and m_hound may bind to *m_ownHound, so these
// declarations must keep their order.
FBManager::FBManager(LoginContext context)
    : m_ctx(std::move(context)),
      m_credentials(m_ctx.secrets),
      m_slot(m_ctx.loop),
      m_ownHound(m_ctx.watchdog ? nullptr : std::make_unique<TaskHound>(m_ctx.loop)),
      m_hound(m_ctx.watchdog ? *m_ctx.watchdog : *m_ownHound),
      m_bootstrap(m_ctx.http, {}),
      m_privateData(m_slot, [this](const std::string& text) { setMsgLoading(text); }) {
    // Thrown before s_instance is written. A constructor that throws runs no destructor for its
    // object, so the first hub stays registered.
    if (s_instance) throw std::logic_error("one login hub at a time");
    s_instance = this;
    Bootstrap::Hooks hooks;
    // The current time in milliseconds makes the address differ from fetch to fetch, so a cached
    // copy does not match it.
    hooks.address = [this] { return bootstrapPath() + "?v=" + std::to_string(rt::EpochClock::nowMs()); };
    hooks.pageServerTime = [this] { return pageText("http_server_unixtime"); };
    hooks.reportError = [this](const std::string& message) {
        rt::debugOut("bootstrap: " + message);
        track("bug_track", {{"message", message}, {"name", "BootstrapError"}, {"number", 0}, {"s", m_userId},
                            {"room", ""}});
    };
    hooks.loaded = [this] {
        if (device()) bingo::Platform::trackEvent("asset_load", {{"subtype1", "load"}, {"subtype2", "bootstrap"}});
        else track("load", {{"subtype2", "bootstrap"}});
        if (useAkamai() && clientSetCallback) {
            auto cb = std::move(clientSetCallback);
            // Emptied before the call, so the callback runs once and may install a successor that
            // is not wiped afterwards.
            clientSetCallback = nullptr;
            cb();
        }
    };
    hooks.fetchFailed = [this] {
        auto cb = std::move(m_onBootstrapError);
        m_onBootstrapError = nullptr;
        if (cb) cb();
    };
    hooks.readContext = [this] {
        BootstrapReadContext c;
        c.amazon = device() && bingo::Platform::isAmazon();
        c.fbData = &fbData();
        return c;
    };
    m_bootstrap.setHooks(std::move(hooks));
}

// m_life is declared last in the class and therefore destroyed first: its tokens expire before the
// members that guarded callbacks use are gone.
FBManager::~FBManager() {
    if (s_instance == this) s_instance = nullptr;
}

FBManager& FBManager::instance() {
    if (!s_instance) throw std::logic_error("the login hub was not made");
    return *s_instance;
}

bool FBManager::exists() { return s_instance != nullptr; }

bool FBManager::device() const { return bingo::Platform::isMobile(); }
bool FBManager::isDev() const { return fw::BuildFlags::current().isDev; }
bool FBManager::isQA() const { return fw::BuildFlags::current().isQA; }
bool FBManager::hasSpecialCheats() { return fw::BuildFlags::current().isDev || fw::BuildFlags::current().isQA; }

rt::LocalStore& FBManager::fbData() { return m_ctx.stores.store("FBdata"); }

void FBManager::setMsgLoading(const std::string& text) {
    // Calling an empty std::function throws, so the optional hooks of the context are tested
    // first.
    if (m_ctx.showLoading) m_ctx.showLoading(text);
}

void FBManager::track(const std::string& event, const nlohmann::json& fields) {
    if (m_ctx.track) m_ctx.track(event, fields);
}

void FBManager::setRoot(void*) {
    m_params = pageParameters();
    // An absent parameter leaves the earlier value in place.
    if (auto it = m_params.find("fb_user_id"); it != m_params.end()) m_userId = it->second;
    if (auto it = m_params.find("http_user_country"); it != m_params.end()) m_country = it->second;
}

// ---- connect ----------------------------------------------------------

void FBManager::connect(const rt::Lifetime& owner, ConnectCallback onConnect, LoginErrorCallback onError,
                        std::string guestName, ConnectCallback errorCallback) {
    m_onConnect = rt::owned(owner, std::move(onConnect));
    m_onError = rt::owned(owner, std::move(onError));
    m_guestName = std::move(guestName);
    // A new attempt must not inherit the account that an earlier connection proved.
    m_authenticatedAccountId.clear();
    m_onBootstrapError = rt::owned(owner, std::move(errorCallback));
    fbData();
    readIds();
    // Has to follow readIds(), which fills m_page and clears the web flags that these steps set.
    if (!device()) webPageSteps();
    m_friends.clearLists();
    // Made before anything can connect, because handleConnect() uses m_reader without a null
    // check. A repeated connect() replaces the earlier reader.
    m_reader = std::make_unique<GetFriendsFB>(
        m_ctx.loop, m_ctx.graph, m_friends, device(),
        [this] {
            setMsgLoading("Loading Facebook Friends");
            if (device()) {
                updateSubtask(SUBTASK_2G_FRIEND_IDS);
                updateSubtask(SUBTASK_2H_FRIEND_PROFILES);
            }
        },
        [this] {
            if (device()) {
                bingo::Platform::trackEvent("asset_load", {{"subtype1", "load"}, {"subtype2", "facebook_friends"}});
                // The friend ids and profiles are known once the read ends, even
                // when no page held a friend; otherwise a player without friends
                // would never finish logging in.
                updateSubtask(SUBTASK_2G_FRIEND_IDS);
                updateSubtask(SUBTASK_2H_FRIEND_PROFILES);
            } else {
                track("load", {{"subtype2", "facebook_friends"}});
            }
            track("SessionTrack", {{"step", "getFriendsSuccess"}});
        });
    m_reader->setOnStart([this] {
        track("SessionTrack", {{"step", "getFriends"}});
    });
    if (m_isPortava && m_params.count("friends")) {
        m_friends.readPortavaFriends(pageText("friends"));
        m_friends.fbFriendsCompleted = true;
        m_friends.playerIOFriendsCompleted = true;
    }
    // Comes last: the answer runs onStartTime(), which connects with the ids, page kind and reader
    // prepared above.
    m_bootstrap.getTimeStamp(m_life.guard([this](double time) { onStartTime(time); }));
}

// Later sources win: first the development or production ids, then the QA set, then single ids
// from the page. An empty page value leaves the build's id as it was.
void FBManager::readIds() {
    const LoginSettings& s = m_ctx.settings;
    m_ids = isDev() ? s.dev : s.production;
    m_params = pageParameters();
    m_page = readPageKind(m_params);
    if (isQA()) m_ids = s.qa;
    if (auto v = pageText("sitebox_game_id"); !v.empty()) m_ids.gameId = v;
    if (auto v = pageText("fb_application_id"); !v.empty()) m_ids.appId = v;
    if (auto v = pageText("fb_app_root"); !v.empty()) m_ids.appUrl = v;
    m_isGuestWeb = m_page.isGuestWeb;
    m_isStandaloneWeb = false;
    m_isPortava = false;
    m_guestWebName.clear();
    m_qorWebName.clear();
    m_firstTime = false;
}

void FBManager::webPageSteps() {
    GuestWeb::init(m_ctx.stores);
    if (pageText("doruzozidaza") == "true") {
        m_isPortava = true;
        m_portavaPicture = pageText("image");
    }
    // The guest parameter must be present. "false" or an empty value is enough; "true" counts only
    // without a userId, so guest "true" with userId "7" does not match here.
    const bool standalone = m_page.guestParameterGiven &&
                            (m_page.guest == "false" || m_page.guest.empty() ||
                             (m_page.guest == "true" && pageText("userId").empty()));
    if (standalone) {
        m_isStandaloneWeb = true;
        // Empty in the case of guest "true", since that case requires an empty userId.
        m_userId = pageText("userId");
        if (m_page.siteAccountSteps) siteAccountSteps();
    }
    m_shortUniqueTag = pageText("shortUniqueTrackingTag");
    if (m_page.isGuestWeb) webGuestSteps();
    // Runs after webGuestSteps(), which can also set the flag, and replaces an application id
    // taken from the page in readIds().
    if (m_isStandaloneWeb) m_ids.appId = m_ctx.settings.ownWebAppId;
}

// The stored qoruid is the account used last, and qoruids is the list of accounts seen here.
// Switching back to a listed account updates the first without setting the first-time marks again.
// m_firstTime later makes the connection answer send its "apa" event.
void FBManager::siteAccountSteps() {
    m_qorWebName = m_userId;
    const auto stored = GuestWeb::qoruid();
    auto markNew = [this] {
        GuestWeb::setFirstTimeQOR(true);
        GuestWeb::setFirstTime(false);
        m_firstTime = true;
        // Each entry ends with a comma: adding "45" to "12," gives "12,45,". The search below
        // relies on that closing comma.
        GuestWeb::setQoruids(GuestWeb::qoruids().value_or("") + m_userId + ",");
    };
    if (!stored) {
        GuestWeb::setQoruid(m_userId);
        markNew();
    } else if (*stored != m_userId) {
        GuestWeb::setQoruid(m_userId);
        // A whole entry of the list: "45" is not known because "456," is.
        const std::string known = "," + GuestWeb::qoruids().value_or("");
        if (known.find("," + m_userId + ",") == std::string::npos) markNew();
    }
    m_webFirstName = pageText("screenname");
    m_webEmail = pageText("email");
}

void FBManager::webGuestSteps() {
    // A new guest's id, name and first-time marks reach the disk together,
    // when these steps end.
    const auto together = GuestWeb::holdWrites();
    m_isStandaloneWeb = true;
    // A returning guest keeps its id, because the credential is looked up under exactly that id.
    if (!GuestWeb::uid()) {
        GuestWeb::setUid(createGuestWebId());
        GuestWeb::setFirstTimeQOR(false);
    }
    GuestWeb::setFirstTime(true);
    const std::string id = *GuestWeb::uid();
    // Takes the last six characters, or the whole id when it is shorter: "ab12345678" gives
    // "Guest345678".
    GuestWeb::setName("Guest" + id.substr(id.size() >= 6 ? id.size() - 6 : 0));
    m_guestWebName = id;
    m_webFirstName = GuestWeb::name().value_or("");
}

std::string FBManager::bootstrapPath() const {
    std::string folder;
    if (device()) {
        folder = "ios";
        if (bingo::Platform::isAndroid()) folder = "google";
        // Tested after Android, so "amazon" wins where both tests are true.
        if (bingo::Platform::isAmazon()) folder = "amazon";
    } else {
        // Depends on webPageSteps() having run; before that the flag is still false and the folder
        // would be "facebook".
        folder = m_isStandaloneWeb ? "vavud" : "facebook";
    }
    // The content store maps the flavour's root ("/bingo/", "/bingoqa/", ...)
    // onto its folder.
    return m_ctx.connector.contentUrl(m_ids.gameId, m_ids.appPath + "config/" + folder + "/" + m_ctx.settings.contentVersion +
                                                        "/bootstrap.html");
}

void FBManager::onStartTime(double time) {
    connectToPlayerIO();
    m_connectTimeStamp = time;
    updateSubtask(SUBTASK_2D_TIMESTAMP);
}

void FBManager::connectToPlayerIO() {
    m_ctx.connector.setUseSecureApiRequests(true);
    if (!device()) {
        // On the web this method is also the slot's retry. The first pass fills the slot; a later
        // pass tries again while there is no client, and with one it stops the slot instead of
        // connecting twice.
        if (m_slot.empty()) {
            m_slot.start(m_life.guard([this] { connectToPlayerIO(); }));
        } else if (m_client) {
            m_slot.stop();
            return;
        }
    }
    setMsgLoading("Setting Up Rooms");
    m_hound.setStage(m_stage);
    // The watchdog may outlive this hub (it is the program's one instance).
    m_hound.setOnShowDialog(m_life.guard([this](TaskHound::RetryFunction retry) {
        // The hook is looked up when the dialog is needed, so the main game may set it after the
        // login has begun.
        if (device() && openNetworkError) openNetworkError(std::move(retry));
    }));
    m_hound.setOnHideDialog(m_life.guard([this] {
        if (device() && hideNetworkError) hideNetworkError();
    }));
    const Connection choice = chooseConnection({device(), m_guestName, m_page, m_guestWebName, m_qorWebName});
    switch (choice) {
    case Connection::DeviceGuest: {
        const std::string id = deviceGuestId();
        // A missing credential becomes an empty secret, which sendConnect() treats as a guest's
        // first connection.
        return connectSimple(id, m_credentials.secret(id).value_or(""), true, false);
    }
    case Connection::PageToken: return connectWithPageToken();
    case Connection::WebGuest:
        return connectSimple(m_guestWebName, m_credentials.secret(m_guestWebName).value_or(""), true, false);
    case Connection::SiteAccount:
        // The page's login proof takes the place of a stored secret. With guest false, neither the
        // secretless handling nor the change to a new guest applies.
        return connectSimple(m_qorWebName, pageText(m_ctx.settings.siteLoginProofParameter), false, false);
    case Connection::PlatformLogin: return platformLogin();
    }
}

// Reads back the id that guestRefused() wrote. Both must use the same store and key, or each start
// would ask for the refused guest again.
std::string FBManager::deviceGuestId() const {
    // A device whose first guest lost its credential plays as a new guest.
    if (Guest::isOpen())
        if (auto replaced = storedText(m_ctx.stores.store("guest"), "serviceUserId")) return *replaced;
    return "mb" + bingo::Platform::udid();
}

void FBManager::connectSimple(const std::string& userId, const std::string& auth, bool guest, bool retried) {
    // The wrapped answers test this token before they touch the hub, since the watchdog may
    // outlive it.
    auto life = m_life.token();
    m_hound.run("connect " + std::string(guest ? "guest" : "site account"), [this, userId, auth, guest, retried, life] {
        // A retry sends the secret the service gave in the meantime.
        std::string secret = auth;
        if (guest && secret.empty()) secret = m_credentials.secret(userId).value_or("");
        GuestAnswer answer{TaskHound::wrap([this, userId, guest, life](gs::ClientPtr client) {
                               if (!rt::alive(life)) return;
                               m_connectionUserId = userId;
                               // Filled only when a site account received a client; for a guest or
                               // a null client it stays empty.
                               m_authenticatedAccountId = guest || !client ? std::string() : userId;
                               handleConnectGuest(std::move(client));
                           }),
                           TaskHound::wrap([this, userId, guest, retried, life](const gs::Error& e, bool secretless) {
                               if (!rt::alive(life)) return;
                               // A new guest is started only when no secret was sent. A refused
                               // stored secret is reported as an error, and `retried` prevents a
                               // second replacement in a row.
                               if (guest && e.code == gs::ErrorCode::InvalidAuth && secretless && !retried)
                                   return guestRefused(userId, retried);
                               handleConnectError(e);
                           })};
        sendConnect(userId, secret, guest, std::move(answer));
    });
}

void FBManager::sendConnect(const std::string& userId, const std::string& secret, bool guest, GuestAnswer answer) {
    // A new guest's first connection without a secret makes the guest at the
    // service, which hands its secret to that connection only: another one
    // sent meanwhile without it is refused. Such a refusal is no reason for
    // a new guest: it takes the secret once it is here, or the first answer.
    const bool secretless = guest && secret.empty();
    // Raised before the call, so an answer delivered during connect() already finds itself
    // counted. A missing map entry starts at 0.
    if (secretless) ++m_secretlessConnects[userId];
    m_ctx.connector.connect(
        m_life, m_ids.gameId, "public", userId, secret,
        [this, userId, guest, secretless, answer](gs::ClientPtr client) mutable {
            if (secretless) --m_secretlessConnects[userId];
            // Kept even for an attempt a retry has replaced: it is the guest's one secret.
            if (guest && client && !client->issuedAuthSecret().empty() &&
                !m_credentials.keep(userId, client->issuedAuthSecret()))
                rt::debugOut("login: the guest's credential could not be kept; the next start makes a new guest");
            // A waiting attempt takes this client and the handlers of the present attempt are not
            // called, so one connection is reported once.
            if (secretless)
                if (auto waiting = takeWaitingAnswer(userId)) return waiting->onClient(std::move(client));
            answer.onClient(std::move(client));
        },
        [this, userId, guest, secretless, answer](const gs::Error& e) mutable {
            // Lowered first, so the test further down counts only the other attempts still out.
            if (secretless) --m_secretlessConnects[userId];
            if (secretless && e.code == gs::ErrorCode::InvalidAuth) {
                // The player is already connected, so this refusal must reach neither the error
                // callback nor guestRefused().
                if (m_client) {
                    rt::debugOut("login: a repeated attempt was refused after the guest connected; ignored");
                    return;
                }
                // The resend carries the stored secret. If that is refused too, a non-empty secret
                // makes the attempt not secretless, and the error goes straight to onError.
                if (auto kept = m_credentials.secret(userId)) return sendConnect(userId, *kept, guest, std::move(answer));
                // Example: attempt A is out and a retry sends B, so the count is 2. B is refused,
                // the count drops to 1 and B waits. When A's client arrives, B's handlers receive
                // it.
                if (m_secretlessConnects[userId] > 0) {
                    rt::debugOut("login: the guest's first connection has not answered yet; waiting for it");
                    // One waiting answer per guest: a later refusal replaces the one stored
                    // before.
                    m_waitingAnswers[userId] = std::move(answer);
                    return;
                }
            }
            if (secretless)
                if (auto waiting = takeWaitingAnswer(userId)) return waiting->onError(e, secretless);
            answer.onError(e, secretless);
        });
}

// Removes the entry before the caller runs it, so a waiting answer is used at most once, even if
// its handler connects again.
std::optional<FBManager::GuestAnswer> FBManager::takeWaitingAnswer(const std::string& userId) {
    auto it = m_waitingAnswers.find(userId);
    if (it == m_waitingAnswers.end()) return std::nullopt;
    GuestAnswer waiting = std::move(it->second);
    m_waitingAnswers.erase(it);
    return waiting;
}

void FBManager::guestRefused(const std::string& refusedId, bool) {
    // The service knows this guest but this device no longer holds its
    // credential: the old progress cannot be reached, so a new guest starts.
    std::string fresh;
    if (device()) {
        const auto suffix = rt::secureRandomBytes(4);
        // Four random bytes give eight hexadecimal digits, so the id has the form "mb<device
        // id>-1a2b3c4d" and differs from the refused one.
        fresh = "mb" + bingo::Platform::udid() + "-" + (suffix ? rt::toHex(*suffix) : std::string("0"));
        // Stored before the new connection is tried, so the next start finds this id through
        // deviceGuestId().
        writeFlushed(m_ctx.stores.store("guest"), "serviceUserId", fresh);
    } else {
        fresh = createGuestWebId();
        GuestWeb::setUid(fresh);
        m_guestWebName = fresh;
    }
    // Only a short tag of the device id goes to the debug output; substr(2) cuts off the "mb"
    // prefix.
    const std::string shown =
        refusedId.rfind("mb", 0) == 0 ? "mb" + shortDeviceTag(refusedId.substr(2)) : refusedId;
    rt::debugOut("login: the credential of guest " + shown +
                 " is missing on this device; continuing as a new guest");
    // Posted instead of called, so the refused attempt's handler returns before a new watchdog run
    // begins. The final true marks it as retried: another refusal ends in handleConnectError().
    m_ctx.loop.post(m_life.guard([this, fresh] { connectSimple(fresh, "", true, true); }));
}

void FBManager::connectWithPageToken() {
    const std::string token = pageText("fb_access_token");
    m_ctx.connector.authenticate(
        m_life, m_ids.gameId, token,
        [this, token](gs::ClientPtr client, std::string socialId) {
            handleConnect(std::move(client), token, socialId);
        },
        [this](const gs::Error& e) { handleConnectError(e); });
}

// When the client's id starts with "fb", the rest replaces the reported social id: "fb123" gives
// "123". Otherwise the reported id is kept.
void FBManager::platformLogin() {
    bingo::Platform::facebookConnect(
        m_life, m_ids.appId, m_ids.gameId, {"email", "publish_actions", "user_friends"},
        [this](gs::ClientPtr handle, std::string token, std::string socialId) {
            // The player is who the service's check of the token says, not
            // what the login reported.
            if (handle && handle->connectUserId().rfind("fb", 0) == 0) socialId = handle->connectUserId().substr(2);
            handleConnect(std::move(handle), token, socialId);
        },
        [this](std::optional<std::string> error, std::string reason) {
            // Without an error text no gs::Error is made; handleConnectError() then leaves the
            // connect subtask alone and only passes the reason on.
            handleConnectError(error ? std::optional<gs::Error>(gs::Error{gs::ErrorCode::GeneralError, *error})
                                     : std::nullopt,
                               reason);
        });
}

// Needs an earlier connect(): the ids come from there, and handleConnect() uses the reader made
// there. The new callbacks replace the stored ones.
void FBManager::facebookConnect(const rt::Lifetime& owner, ConnectCallback onConnect, LoginErrorCallback onError) {
    m_onConnect = rt::owned(owner, std::move(onConnect));
    m_onError = rt::owned(owner, std::move(onError));
    platformLogin();
}

// ---- connection answers ---------------------------------------------

void FBManager::afterClientSet() {
    if (clientSetCallback && !useAkamai()) {
        auto cb = std::move(clientSetCallback);
        clientSetCallback = nullptr;
        cb();
    }
}

void FBManager::handleConnect(gs::ClientPtr client, const std::string& accessToken, const std::string& socialId) {
    setMsgLoading("Connecting Profile");
    // A null client changes nothing: the slot keeps running and the identity stays as it was.
    if (!client) return;
    m_slot.stop();
    m_client = std::move(client);
    m_userId = socialId;
    m_connectionUserId = "fb" + socialId;
    m_authenticatedAccountId = socialId;
    m_analyticsId = m_userId;
    if (m_isStandaloneWeb)
        if (auto stored = GuestWeb::qoruid()) m_analyticsId = *stored;
    if (m_firstTime) track("apa", {{"s", m_userId}, {"su", m_shortUniqueTag}});
    fw::Config::instance().init({{"userId", m_userId}});
    // Follows the client and the ids, because switchesRead may run inside this call and read them.
    setBootstrap();
    afterClientSet();
    m_fbConneted = true;
    if (device()) Guest::setFbconnet(true);
    m_accessToken = accessToken;
    m_ogNamespace = m_isStandaloneWeb ? "bingoglimmoweb" : "bingoglimmo";
    callMe();
    m_reader->setUid(m_userId);
    // Set before the read starts, since updateSubtask() passes this flag to loginComplete().
    m_friends.firstLoadFriends = true;
    m_reader->startCallFriends();
    m_requests = std::make_unique<AppRequests>(m_ctx.loop, m_ctx.graph,
                                               [this] { updateSubtask(SUBTASK_2C_APP_REQUESTS); });
    // Marked at the end because an update that completes the login runs the success callback
    // inside this call; the reader and m_requests must exist by then.
    updateSubtask(SUBTASK_2A_CONNECT);
    updateSubtask(SUBTASK_2B_APP_TOKEN);
}

void FBManager::handleConnectGuest(gs::ClientPtr client) {
    if (!client) return;
    if (m_isStandaloneWeb && (m_page.guest == "false" || m_page.guest.empty()))
        if (auto stored = GuestWeb::qoruid()) m_analyticsId = *stored;
    if (m_firstTime) track("apa", {{"s", m_analyticsId}, {"su", m_shortUniqueTag}});
    m_slot.stop();
    if (device()) {
        // The device's number: four hexadecimal digits of its id, the same at every start.
        const std::string id = bingo::Platform::udid();
        int number = 0;
        // Reads the second to fifth characters: "A1B2C3" gives "1B2C", which is 6956. Parsing
        // stops at the first character that is not a hexadecimal digit, and an id of fewer than
        // five characters leaves 0.
        if (id.size() >= 5) std::from_chars(id.data() + 1, id.data() + 5, number, 16);
        fw::Config::instance().init({{"userId", number}});
    } else {
        fw::Config::instance().init({{"userId", rt::Random::instance().range(0, 999)}});
    }
    setBootstrap();
    m_client = std::move(client);
    afterClientSet();
    updateSubtask(SUBTASK_2A_CONNECT);
    if (device() && !bingo::Platform::isAmazon()) bingo::Platform::playHavenSendContentRequest("facebook_connected");
    // The update above may already have completed the login and taken the callback; then `success`
    // is empty and is not called a second time. Both members are cleared before the call, so the
    // callback may start a new login.
    auto success = std::move(m_onConnect);
    m_onConnect = nullptr;
    m_onError = nullptr;
    if (success) success();
    doPlayerIOFriendsLoaded();
}

void FBManager::handleConnectError(const std::optional<gs::Error>& error, const std::string& type) {
    // No error object means the login ended without a service failure to record, so the subtask is
    // not marked as failed.
    if (error) {
        rt::debugOut("login: the connection failed: " + error->message);
        updateSubtask(SUBTASK_2A_CONNECT, false);
    }
    // The callback stays stored, so a further failed attempt is reported as well. The web receives
    // an empty type whatever the reason was.
    if (m_onError) m_onError(device() ? type : std::string());
}

// ---- subtasks and completion -------------------------------------------

void FBManager::updateSubtask(std::uint32_t subtask, bool success, bool proceedOnFailure) {
    // Completion is checked after each update, so the subtasks may finish in any order.
    m_subtasks.update(subtask, success, proceedOnFailure);
    const bool upgrade = Guest::isOpen() && Guest::upSell();
    if (loginComplete(m_subtasks, {device(), m_friends.firstLoadFriends, upgrade})) completionHandler();
}

// Can be entered again when a subtask is updated after completion; the callback is taken out on
// the first pass, so success is reported once per stored callback.
void FBManager::completionHandler() {
    if (m_onConnect) m_onError = nullptr;
    if (device() && !bingo::Platform::isAmazon()) bingo::Platform::playHavenSendContentRequest("facebook_connected");
    if (m_onConnect) {
        auto success = std::move(m_onConnect);
        m_onConnect = nullptr;
        m_onError = nullptr;
        success();
    }
}

// Device ids are shortened to a tag, also before the first connection, when the tag comes from the
// device itself. Other ids are returned unchanged, and on the web the result is empty until a
// connection sets one.
std::string FBManager::displayPlayerId() const {
    if (m_connectionUserId.rfind("mb", 0) == 0) return "mb" + shortDeviceTag(m_connectionUserId.substr(2));
    if (device() && m_connectionUserId.empty()) return "mb" + shortDeviceTag(bingo::Platform::udid());
    return m_connectionUserId;
}

std::string FBManager::version() const {
    if (device()) return bingo::Platform::getVersion();
    const std::string& url = m_ctx.settings.clientUrl;
    const auto at = url.find("/game._v");
    if (at == std::string::npos) return "dev";
    // Skips the eight characters of "/game._v" and reads up to the next dot: "/game._v123.js"
    // gives "r123", or "d123" in a development build. Without the marker or the dot the result is
    // "dev".
    const auto start = at + 8;
    const auto dot = url.find('.', start);
    if (dot == std::string::npos) return "dev";
    return std::string(isDev() ? "d" : "r") + url.substr(start, dot - start);
}

// Judged by the start of the configured client address, not by the page's; an empty address gives
// "http".
std::string FBManager::protocol() const {
    return m_ctx.settings.clientUrl.rfind("https", 0) == 0 ? "https" : "http";
}

} // namespace svc
