#pragma once
// The login hub of every build: it works out which kind of player runs,
// fetches the bootstrap document with the start time, connects to the game
// service in the form that player needs, applies the switches, and for a
// social-network player reads the profile, the friend lists and the app
// requests before it calls the start-up back. It then holds the player's
// identity, the client handle and the switches behind accessors that the
// rest of the client reads.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "service/AppRequests.h"
#include "service/Bootstrap.h"
#include "service/FriendLists.h"
#include "service/GetFriendsFB.h"
#include "service/GuestCredentials.h"
#include "service/LoginSettings.h"
#include "service/PlayerKind.h"
#include "service/PrivateData.h"
#include "service/Profile.h"
#include "service/RetrySlot.h"
#include "service/Subtasks.h"
#include "service/TaskHound.h"
#include "standins/gameservice/client/GameClient.h"

namespace rt {
class HttpClient;
class LocalStore;
class LocalStores;
class Loop;
class SecureStore;
} // namespace rt

namespace svc {

// What the login stands on; the shell makes one at start.
struct LoginContext {
    rt::Loop& loop;
    gs::ServiceConnector& connector;
    rt::HttpClient& http;
    rt::LocalStores& stores;
    rt::SecureStore& secrets;
    LoginSettings settings;
    // The social-network bridge's graph requests (profile, friends, requests).
    GraphRequest graph;
    // The tracking facade: an event name and its fields.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // The loading text of the preloader and the game's loading screen.
    std::function<void(const std::string& text)> showLoading;
    FriendCaches friendCaches;
    // The device's model text (low-memory lists).
    std::string deviceModel;
    // The call watchdog of the guest connections; the login makes its own on
    // the loop when none is handed in.
    TaskHound* watchdog = nullptr;
};

class FBManager {
public:
    static constexpr std::int64_t AVOID_CHEAT_DIFF = 1000;

    explicit FBManager(LoginContext context);
    ~FBManager();
    FBManager(const FBManager&) = delete;
    FBManager& operator=(const FBManager&) = delete;

    // The login hub the shell made; there is one at a time.
    static FBManager& instance();
    static bool exists();

    using ConnectCallback = std::function<void()>;
    // Devices get "cancel", "failed" or ""; the web always "".
    using LoginErrorCallback = std::function<void(const std::string& type)>;

    // The callbacks belong to `owner` (the screen that asked): once it is
    // gone, the login's outcome reaches nobody.
    void connect(const rt::Lifetime& owner, ConnectCallback onConnect, LoginErrorCallback onError,
                 std::string guestName = "", ConnectCallback errorCallback = {});
    // Only the platform's social login, with new callbacks.
    void facebookConnect(const rt::Lifetime& owner, ConnectCallback onConnect, LoginErrorCallback onError);
    std::string getPictureUrl(const std::string& uid = "", const std::string& type = "square", bool cache = true) const;
    void handleError(const std::function<void()>& errorCallback, const std::optional<std::string>& text = {});
    void getLike(std::function<void(nlohmann::json)> callback);
    // The friends the social network lets the player invite ("/me/invitable_friends",
    // one page of up to 2000); false, and no call, without an access token.
    // The answer reaches `done` only while `owner` lives; a failed call never answers.
    bool invitableFriends(const rt::Lifetime& owner, std::function<void(nlohmann::json)> done);
    static bool hasNext(const nlohmann::json& answer);
    void nextPage(const nlohmann::json& answer, std::function<void(nlohmann::json)> onNextPage);
    static bool hasSpecialCheats();

    // The start-up's stage and root; setting the root reads the page's
    // "fb_user_id" and "http_user_country".
    void setStage(void* stage) { m_stage = stage; }
    void* stage() const { return m_stage; }
    void setRoot(void* root);

    // Hooks set by the main game.
    std::function<void()> openWaitingServer;
    std::function<void()> closeWaitingServer;
    std::function<void(const std::string&)> openErrorPopup;
    std::function<void()> clientSetCallback;
    // The device's network-error popup: open with the retry, and hide.
    std::function<void(std::function<void()> retry)> openNetworkError;
    std::function<void()> hideNetworkError;
    // The bootstrap's switches were read for the connected player (the
    // settings other subsystems copy from them).
    std::function<void()> switchesRead;

    // Identity.
    const std::string& userId() const { return m_userId; }
    const std::string& KTuserId() const { return m_analyticsId; }
    const std::string& gameId() const { return m_ids.gameId; }
    const std::string& appId() const { return m_ids.appId; }
    const std::string& appUrl() const { return m_ids.appUrl; }
    const std::string& appPath() const { return m_ids.appPath; }
    const std::string& appToken() const { return m_appToken; }
    bool isGuestWeb() const { return m_isGuestWeb; }
    bool isStandaloneWeb() const { return m_isStandaloneWeb; }
    bool isPortava() const { return m_isPortava; }
    const std::string& guestWebName() const { return m_guestWebName; }
    const std::string& qorWebName() const { return m_qorWebName; }
    const std::string& shortUniqueTag() const { return m_shortUniqueTag; }
    const PageParameters& parameters() const { return m_params; }
    const std::optional<std::string>& country() const { return m_country; }
    bool fbConneted() const { return m_fbConneted; }
    const LoginSettings& settings() const { return m_ctx.settings; }
    const gs::ClientPtr& client() const { return m_client; }
    // The player at the game service: "mb" + device id, "fb" + social id,
    // the web guest id or the site account.
    const std::string& connectionUserId() const { return m_connectionUserId; }
    // The account the service itself vouched for in this run, in the form a
    // page names accounts: the site account whose login proof it accepted,
    // or the social id its token check gave. Empty for a guest or before a
    // connection; never a page parameter taken on trust.
    const std::string& authenticatedAccountId() const { return m_authenticatedAccountId; }
    // The device guest's id at the service: "mb" + device id, or the id that
    // replaced it when this device lost the first guest's credential.
    std::string deviceGuestId() const;
    // The id that keys the player's local stores (transaction registry,
    // journal): the player's id, or the connection's for a device guest,
    // who has none.
    const std::string& playerKey() const { return m_userId.empty() ? m_connectionUserId : m_userId; }
    // How the help screen and analytics may show the player: never the
    // device guest's raw id.
    std::string displayPlayerId() const;
    bool isDev() const;
    bool isQA() const;
    bool useAkamai() const { return false; }
    const std::string& fbVersionRooms() const { return m_ctx.settings.contentVersion; }
    std::string version() const;
    std::string protocol() const;
    const std::string& accessToken() const { return m_accessToken; }
    const std::string& ogNamespace() const { return m_ogNamespace; }

    // Profile.
    std::string name() const;
    std::string firstName() const;
    std::string email() const;
    std::string gender() const;
    std::string birthday() const;
    const std::string& locationName() const { return m_profile.locationName; }
    const std::string& locationId() const { return m_profile.locationId; }
    bool premium() const { return m_premium; }
    void setPremium(bool on) { m_premium = on; }
    const gs::ObjectPtr& playerObject() const { return m_playerObject; }
    void setPlayerObject(gs::ObjectPtr object) { m_playerObject = std::move(object); }
    // The player's pending app requests, the one list of the client; null
    // until the player connects through the social network.
    AppRequests* appRequests() const { return m_requests.get(); }

    // Server time.
    double connectTimeStamp() const { return m_connectTimeStamp; }
    double lastTimeStamp() const { return m_bootstrap.lastTimeStamp(); }

    // Switches.
    Bootstrap& bootstrap() { return m_bootstrap; }
    const BootstrapSwitches& switches() const { return m_bootstrap.switches(); }
    BootstrapSwitches& switches() { return m_bootstrap.switches(); }
    void getTimeStamp(Bootstrap::TimeCallback callBack) { m_bootstrap.getTimeStamp(std::move(callBack)); }
    // Stage 2 of the bootstrap; `switchesRead` once it has read every switch.
    void setBootstrap() {
        if (m_bootstrap.setBootstrap() && switchesRead) switchesRead();
    }
    void setLastVersions(const rt::XmlNode& root) { readLastVersions(root, switches()); }
    bool chartboostEnabled() const { return switches().chartboostEnabled; }
    void setChartboostEnabled(bool on) { switches().chartboostEnabled = on; }
    bool hasCheckedForMobileAppUpdate() const { return m_checkedForUpdate; }
    void checkHasCheckedForMobileAppUpdate() { m_checkedForUpdate = true; }
    // The bootstrap address the login fetches (without its cache query).
    std::string bootstrapPath() const;

    // Friends.
    FriendLists& friendLists() { return m_friends; }
    std::vector<FbFriend>& fbFriends() { return m_friends.fbFriends; }
    std::vector<Friend>& friends() { return m_friends.friends; }
    GetFriendsFB* gfriendsFB() { return m_reader.get(); }
    void callFriendsFiles();
    void doPlayerIOFriendsLoaded();
    void doLocalFriendsLoaded() { m_friends.doLocalFriendsLoaded(); }
    void callPlayerIOData(const std::string& key, std::function<void()> callback,
                          std::function<void(const gs::Error&)> callbackError);

    // Permission asks.
    bool shouldAskForPerms();
    // The device's model is one of the bootstrap's "lowMemoryDevicesPowerUps":
    // power-up animations finish at once (never on the web, which has no model).
    bool lowMemoryForPowerUps() const;
    void askedForPerms() {}

    // Subtasks.
    std::uint32_t completedSubtasks() const { return m_subtasks.completed; }
    std::uint32_t failedSubtasks() const { return m_subtasks.failed; }
    void updateSubtask(std::uint32_t subtask, bool success = true, bool proceedOnFailure = false);

    // The profile answer (the page's or the graph's); public for the page's
    // late answers.
    void onGetMe(const std::optional<nlohmann::json>& answer);

    RetrySlot& retrySlot() { return m_slot; }
    PrivateData& privateData() { return m_privateData; }

private:
    void readIds();
    void webPageSteps();
    void siteAccountSteps();
    void webGuestSteps();
    void onStartTime(double time);
    void connectToPlayerIO();
    void connectSimple(const std::string& userId, const std::string& auth, bool guest, bool retried);
    void connectWithPageToken();
    void platformLogin();
    void guestRefused(const std::string& userId, bool retried);
    void handleConnect(gs::ClientPtr client, const std::string& accessToken, const std::string& socialId);
    void handleConnectGuest(gs::ClientPtr client);
    void handleConnectError(const std::optional<gs::Error>& error, const std::string& type = "");
    void completionHandler();
    void afterClientSet();
    void callMe();
    void setMsgLoading(const std::string& text);
    void track(const std::string& event, const nlohmann::json& fields);
    bool device() const;
    rt::LocalStore& fbData();
    std::string pageText(const std::string& name) const { return parameter(m_params, name); }

    LoginContext m_ctx;
    GuestCredentials m_credentials;
    RetrySlot m_slot;
    // A connection's answer, and whether it was sent without a secret.
    struct GuestAnswer {
        std::function<void(gs::ClientPtr)> onClient;
        std::function<void(const gs::Error&, bool secretless)> onError;
    };
    void sendConnect(const std::string& userId, const std::string& secret, bool guest, GuestAnswer answer);
    std::optional<GuestAnswer> takeWaitingAnswer(const std::string& userId);
    // Per guest: connections without a secret still out, and the refused
    // attempt that takes the first one's answer.
    std::map<std::string, int> m_secretlessConnects;
    std::map<std::string, GuestAnswer> m_waitingAnswers;
    std::unique_ptr<TaskHound> m_ownHound; // when the context brought none
    TaskHound& m_hound;
    Bootstrap m_bootstrap;
    FriendLists m_friends;
    std::unique_ptr<GetFriendsFB> m_reader;
    PrivateData m_privateData;

    ConnectCallback m_onConnect;
    LoginErrorCallback m_onError;
    ConnectCallback m_onBootstrapError;
    std::string m_guestName;

    BuildIds m_ids;
    PageParameters m_params;
    PageKind m_page;
    std::string m_userId;
    std::string m_analyticsId;
    std::string m_appToken;
    bool m_isGuestWeb = false;
    bool m_isStandaloneWeb = false;
    bool m_isPortava = false;
    std::string m_portavaPicture;
    std::string m_guestWebName;
    std::string m_qorWebName;
    std::string m_webFirstName;
    std::string m_webEmail;
    bool m_firstTime = false;
    std::string m_shortUniqueTag;
    std::optional<std::string> m_country;
    bool m_fbConneted = false;
    gs::ClientPtr m_client;
    std::string m_connectionUserId;
    std::string m_authenticatedAccountId;
    std::string m_accessToken;
    std::string m_ogNamespace;
    double m_connectTimeStamp = 0;
    bool m_checkedForUpdate = false;
    bool m_premium = false;
    gs::ObjectPtr m_playerObject;
    std::unique_ptr<AppRequests> m_requests;

    Profile m_profile;
    bool m_profileArrived = false;
    int m_profileStarts = 0;
    SubtaskMask m_subtasks;
    void* m_stage = nullptr;
    rt::Lifetime m_life;
};

} // namespace svc
